// The selection state: what the selection and part-mark bytes amount to (extents, counts,
// content flags), the picked elements, the fence points and the preview switches. The
// editing code keeps it up to date (editing/auswahl.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Extents in drawing units; empty while minx > maxx.
extern double auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy;
extern double teilmarkenminx, teilmarkenminy, teilmarkenmaxx, teilmarkenmaxy;

extern uint8_t auswahlvorhanden;      // something is selected
extern uint8_t teilmarkenvorhanden;   // an unselected element carries a part mark
extern int32_t gefundenesobjekt;      // the first selected (or picked) element; 0 = none
extern int32_t zweitesobjekt;         // the second picked element of two-element tools
extern int32_t auswahleinheiten;      // top-level selected items (a group counts once)
extern uint16_t ausgewaehltegruppen;  // selected top-level groups
extern int32_t auswahlbild;           // the last selected bitmap, area fill or metafile
extern uint8_t auswahlmitfliesstext, auswahlmitverlauf, auswahlmitfuellung,
    auswahlmitschraffur, auswahlmitmetafile;
extern uint8_t hilfslinie_begrenzt;   // an endless construction line was clipped
// 1 = the previews of move and scale, rotate, mirror show only the outline.
extern uint8_t umrissvorschau, umrissvorschaudrehen, umrissvorschauspiegeln;
extern uint8_t nurvermessen;          // the renderer measures and records, draws nothing
extern uint8_t vorschaumessung;       // 1 during the timing pass of the preview

// Edit and fence points (scaled units: drawing units / pixelgroesse), 1-based.
extern std::vector<double> zaunpunktex, zaunpunktey;
extern int32_t zaunpunktanzahl;
extern uint8_t zaunaktiv, zaungezeichnet;
// Elements just inserted (pasted, or placed by a tool) that still follow the mouse: no
// selection frame is drawn for them.
extern uint8_t eingefuegteauswahl, eingefuegteauswahlwerkzeug;
// The frame of the last area selection as dragged: x1, y1, x2, y2 (drawing units).
extern std::array<double, 4> auswahlrechteck;
// 1 when the selection holds what rotating and mirroring cannot handle.
extern uint8_t auswahlsonderfall;
// 1 while the elements of layers are rescaled to another layer scale; a layer selection then
// takes the layer's construction lines too.
extern uint8_t ebenenumrechnung;

// The point widens the selection extents (runaway values and NaN are skipped), or the
// part-marked extents.
void auswahlgrenzen_erweitern(double x, double y);
void teilmarkengrenzen_erweitern(double x, double y);

// No selection, no picked element and no fence: the selection as an empty drawing starts.
void auswahl_zuruecksetzen();
