// The selection: the per-element selection bytes and everything derived from them (extents,
// counts, content flags), and the routines that select all, deselect and remove elements.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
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

// Recomputes the selection state from the selection and part-mark bytes and switches the
// selection commands of the main window.
void auswahl_aktualisieren();
// The extents of element i alone, into the selection extents, as the update computes them.
void objektgrenzen_berechnen(int32_t i);
// The selection extents, auswahlvorhanden, auswahlbild and auswahlmitmetafile only.
void auswahlgrenzen_berechnen();
// Extents of the live members of the group that begins at element i, into its record.
void gruppengrenzen_berechnen(int32_t i);
// Extents of the edit points of the element under point edit.
void bearbeitungsgrenzen_berechnen();
void auswahlgrenzen_erweitern(double x, double y);
void teilmarkengrenzen_erweitern(double x, double y);

// Deselects everything and repaints the area the selection occupied.
void alles_abwaehlen();
// The same without the repaint.
void auswahl_aufheben();
// Selects every live element (during an import only the imported ones).
void alles_auswaehlen();
// Removes the selected elements from the store for good, closing the gaps.
void auswahl_entfernen();
// Removes element i (1 ≤ i ≤ objektanzahl) for good.
void objekt_entfernen(int32_t i);
// Releases the record of element i; its slot becomes free.
void objektdaten_freigeben(int32_t i);
// Releases every element and empties the store.
void zeichnung_leeren();
// No selection, no picked element and no fence: the selection as an empty drawing starts.
void auswahl_zuruecksetzen();
// Removes for good every element k of 1..objektanzahlgesamt for which weg(k) holds: releases
// its record and closes the gaps, moving every kept stretch of the arrays once. weg is asked
// once per element, in order, before anything behind it moves. Returns how many went.
int32_t objekte_entfernen_wenn(const std::function<bool(int32_t)> &weg);

// Routines of the editing subsystem that the extents call; hooks until they are built.
struct TAuswahlhaken {
    // Preview of the selection moved by (dx, dy); the timing pass calls it with (0, 0).
    std::function<void(double dx, double dy)> auswahlvorschau_zeichnen;
    // Label boxes of dimensions: widen the selection extents by the number box.
    std::function<void(uint8_t unterart, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4)> bemassungsgrenzen_linear;
    std::function<void(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4)> bemassungsgrenzen_kote;
    std::function<void(uint8_t unterart, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4)> bemassungsgrenzen_winkel;
};
extern TAuswahlhaken auswahlhaken;
