// The commands that ask the user for a point, a line or an arc: they prepare the drawing
// window's pick tool and return; the run goes on when the window has taken the click.
#include "macros/makrobefehlsfamilien.h"

#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/overlayzustand.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugzustand.h"
#include "macros/makrobefehle.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrozustand.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest whole pixel and clamps to plus or minus 2147483647, so the cast to int32_t
// cannot overflow; NaN or an infinite value gives 0.
int32_t pixel(double wert)
{
    if (!std::isfinite(wert))
        return 0;
    return int32_t(std::clamp(std::nearbyint(wert), -2147483647.0, 2147483647.0));
}

// Saves the current tool code in makrowerkzeugcode before switching to wz_makropunkt. It puts the
// pointer at the macro point's pixel offset from the view's top-left corner and sets makrowartet
// so the run waits. With referenz, the reference point gets that same position in absolute pixels.
void pick(uint8_t linie, uint8_t rahmen, uint8_t verschieben, bool referenz)
{
    fensterdienste().clr();
    makrowerkzeugcode = int16_t(werkzeugcode);
    makrozeigerlinie = linie;
    makrozeigerrahmen = rahmen;
    makrozeigerverschieben = verschieben;
    makrozeigerpixelx = pixel((makropunktx - ansichtlinks) / pixelgroesse);
    makrozeigerpixely = pixel((makropunkty - ansichtoben) / pixelgroesse);
    if (referenz) {
        referenzpunktx = ansichtlinks / pixelgroesse + makrozeigerpixelx;
        referenzpunkty = ansichtoben / pixelgroesse + makrozeigerpixely;
    }
    werkzeugcode = TWerkzeugcode(wz_makropunkt);
    fensterdienste().startparameter();
    makrowartet = 1;
    // The editor's own macro closes the editor. A macro file only stops Timer1, so the run cannot
    // resume before the pick is answered.
    if (!Makroeditor)
        return;
    if (makrodatei.isEmpty())
        Makroeditor->close();
    else if (Makroeditor->Timer1)
        Makroeditor->Timer1->stop();
}

} // namespace

void befehl_getcursor() { pick(0, 0, 0, false); }
void befehl_getcursorplus() { pick(1, 0, 0, true); }
void befehl_getcursorbox() { pick(0, 1, 0, false); }

void befehl_getcursormove()
{
    if (!makrooperanden(4))
        return;
    double versatz[4];
    for (int32_t i = 0; i < 4; ++i) {
        // The deepest of the four operands becomes x1 and the top one y2, each converted from user
        // units and the scale. A non-finite offset throws before the stack is touched.
        versatz[i] = makrozahl(stapelwert(4 - i)) / einheitenfaktor / makromassstab;
        if (!std::isfinite(versatz[i]))
            throw EMakroschwer();
    }
    stapel_entfernen(4);
    makrozeigerx1 = versatz[0];
    makrozeigery1 = versatz[1];
    makrozeigerx2 = versatz[2];
    makrozeigery2 = versatz[3];
    pick(0, 0, 1, true);
}

void befehl_getline()
{
    pick(0, 0, 0, false);
    // Set after pick(), which prepares the same plain pick as GETCURSOR; only this flag tells the
    // two commands apart.
    makrolinienwahl = 1;
}

void befehl_getarc()
{
    pick(0, 0, 0, false);
    makrobogenwahl = 1;
}
