// Main-window display state: the repaint through the back buffer and what the store's colour
// getters read while it runs.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QStringList>

#include <cstdint>

extern uint8_t bildaufbaulaeuft;  // 1 while a repaint draws
extern uint8_t rahmenvorhanden;   // 1 while the frame dragged with the select tool stays shown
extern uint8_t blinkphase;        // 1 while selected elements blink in markierungsfarbe
// The hatch names in use in the drawing (the main window's list box).
extern QStringList bildschraffurnamen;
// Every definition that came with the drawing, by hatch name: a save writes it in place of
// the hatch folder's file when that cannot be read whole (never placed, in the way, or gone,
// emptied or locked since), so that the drawing loses none.
extern QHash<QString, QByteArray> bildschraffurdefinitionen;
// The drawing's textures: names (the main window's list box) and pictures, in parallel.
extern QStringList bildtexturnamen;
extern QList<QImage> zeichnungstexturen;
extern int32_t zeichnungstexturanzahl;
// Empties the hatch and texture lists above, as a new drawing starts.
void zeichnungslisten_zuruecksetzen();
// The lists above as one value. The reset puts an empty one in place, a look at a symbol
// takes the drawing's and puts them back: a list added here is reset and given back alike.
struct TZeichnungslisten {
    QStringList schraffurnamen;
    QHash<QString, QByteArray> schraffurdefinitionen;
    QStringList texturnamen;
    QList<QImage> texturen;
    int32_t texturanzahl = 0;

    // The drawing's lists as they are.
    static TZeichnungslisten aktuell();
    // These lists in place of the drawing's.
    void setzen() const;
};

// 1: repaints draw into the back buffer and copy it to the surface; 0: straight onto the
// surface.
extern uint8_t pufferzeichnen;
extern uint8_t paintaufruf;        // 1 while a paint of the surface runs a repaint
extern uint8_t fadenkreuzverdeckt; // 1: the cursor cross is to be drawn afresh
extern uint8_t weisszeichnen;      // 1 while elements are erased (drawn white)
extern int16_t elementstil;        // style of the element just drawn; 0 after a repaint
// Surface size at the end of the last repaint, and of the last full one (the back buffer
// holds a valid picture of at least that size).
extern int32_t zeichenflaechenbreite, zeichenflaechenhoehe;
extern int32_t pufferbreite, pufferhoehe;
// A repaint asked for later: served by Timer1 250 ms after the request.
extern uint8_t neuzeichnenangefordert;
extern uint32_t neuzeichnenanforderungszeit;
