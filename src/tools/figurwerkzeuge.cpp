#include "tools/figurwerkzeuge.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "editing/punktabfragen.h"
#include "kernel/clipping.h"
#include "kernel/geometrie.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "layers/ebenenmodell.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "mainwindow/ansichtszustand.h"
#include "mainwindow/bedienelemente.h"
#include "mainwindow/eingabehaken.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensterzustand.h"
#include "mainwindow/werkzeug.h"
#include "palettes/zeichenattribute.h"
#include "platform/canvas.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "render/textfunktionen.h"
#include "tools/eingabepunkte.h"
#include "tools/hilfslinienoptionen.h"
#include "tools/mehrfachlinien.h"
#include "tools/objektfang.h"
#include "tools/polylinien.h"
#include "tools/werkzeugzustand.h"
#include "windowfunctions/ansicht.h"
#include "windowfunctions/ansichtsziele.h"
#include "windowfunctions/koordinateneingabe.h"
#include "windowfunctions/koordinatensystem.h"
#include "windowfunctions/overlays.h"
#include "windowfunctions/raster.h"
#include "windowfunctions/statuszeile.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

uint8_t eckenzahl = 6;
uint8_t rastermitdrehen = 0;
float referenzbogenstartwinkel = 0, referenzbogenendwinkel = 0;
uint8_t &makromaustaste = makroklickart;
int32_t makroobjekt = 0;

namespace {

// The scale denominator of the active layer, as the click handlers of phases 1 to 3 and the
// previews of phases 1 and 2 last found it.
double massstab = 1;

void massstab_auffrischen()
{
    const double s = ebenenmassstab(aktiveebene);
    massstab = (std::isfinite(s) && s > 0) ? s : 1;
}

float theta() { return koordinatensystemwinkel; }

int32_t pixel(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int32_t(std::clamp<int64_t>(Round(v), -(int64_t(1) << 24), int64_t(1) << 24));
}

bool gezeichnet() { return !(gummibandx < 0 && gummibandy < 0); }

bool sichtbar(const char *name)
{
    bool wert = false;
    return element_sichtbar(QString::fromLatin1(name), wert) && wert;
}

// The XOR pen of the rubber bands: white, one pixel, solid, no fill.
void xor_stift(TCanvas &c)
{
    c.Pen.Mode = pmXor;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = clWhite;
    c.Brush.Style = bsClear;
}

void linie(TCanvas &c, double x1, double y1, double x2, double y2)
{
    c.MoveTo(pixel(x1), pixel(y1));
    c.LineTo(pixel(x2), pixel(y2));
}

void kreis(TCanvas &c, double cx, double cy, double rx, double ry)
{
    c.Ellipse(pixel(cx - rx), pixel(cy - ry), pixel(cx + rx), pixel(cy + ry));
}

// An ellipse or arc through the renderer in its preview manner (the canvas's pen).
void bogen_vorschau(TCanvas &c, double cx, double cy, double rx, double ry, float start, float ende,
                    float drehung)
{
    vorschaumodus = 1;
    bogen_zeichnen(c, 0, cx, cy, rx, ry, start, ende, drehung, 1, c.Pen.Color);
    vorschaumodus = 0;
}

// The point at distance d from (x, y) in direction w (degrees, counter-clockwise on screen).
void richtungspunkt(double x, double y, float w, double d, double &px, double &py)
{
    px = x + d * cosinusgrad(w);
    py = y - d * sinusgrad(w);
}

// Where the line through (ax, ay) with direction wa meets the line through (bx, by) with
// direction wb.
void achsenschnitt(double ax, double ay, float wa, double bx, double by, float wb, double &x,
                   double &y)
{
    double a2x = 0, a2y = 0, b2x = 0, b2y = 0;
    richtungspunkt(ax, ay, wa, 100, a2x, a2y);
    richtungspunkt(bx, by, wb, 100, b2x, b2y);
    schnittpunkt(x, y, ax, ay, a2x, a2y, bx, by, b2x, b2y);
}

// The axis direction of codes 7, 800 and 801 in a turned coordinate system.
float achsrichtung(TWerkzeugcode code, double x1, double y1, double x2, double y2)
{
    const float t = theta();
    if (code == 800)
        return t;
    if (code == 801)
        return t + 90;
    float a = 0;
    richtungswinkel(a, x1, y1, x2, y2);
    for (int n = 0; n < 4 && a < t; ++n)
        a += 360;
    if (a < t + 45)
        return t;
    if (a < t + 135)
        return t + 90;
    if (a < t + 225)
        return t + 180;
    if (a < t + 315)
        return t + 270;
    return t;
}

// Point 2 of codes 7, 800 and 801 moved onto the axis through point 1 (turned system).
void achsenfusspunkt(TWerkzeugcode code, double x2, double y2, double &fx, double &fy)
{
    const float d = achsrichtung(code, punktx1, punkty1, x2, y2);
    double ax = 0, ay = 0;
    richtungspunkt(punktx1, punkty1, d, 100, ax, ay);
    lotfusspunkt(fx, fy, punktx1, punkty1, ax, ay, x2, y2);
}

// The corners C1 and C2 of the rectangle over point 1 and (x2, y2); in a turned system the
// rectangle stands along the turned axes. Written into point 3 and point 4.
void rechteckecken(double x2, double y2)
{
    const float t = theta();
    if (t == 0) {
        punktx3 = x2;
        punkty3 = punkty1;
        punktx4 = punktx1;
        punkty4 = y2;
        return;
    }
    achsenschnitt(punktx1, punkty1, t - 90, x2, y2, t, punktx3, punkty3);
    achsenschnitt(punktx1, punkty1, t, x2, y2, t - 90, punktx4, punkty4);
}

// The vertices 0..n of the regular polygon round point 1 through (x2, y2), the last equal to
// the first.
void vieleckecken(double x2, double y2, std::vector<double> &xs, std::vector<double> &ys)
{
    const int n = std::clamp<int>(eckenzahl, 3, 99);
    double r = std::hypot(x2 - punktx1, y2 - punkty1);
    bool innenkreis = false;
    element_gedrueckt(QStringLiteral("CheckBox28"), innenkreis);
    const double halbwinkel = 180.0 / n;
    if (innenkreis)
        r = 2 * r * std::tan(halbwinkel * M_PI / 180) / (2 * std::sin(halbwinkel * M_PI / 180));
    radiusx = radiusy = abstand = r;
    float a0 = 0;
    koordinatenwinkel(a0, punktx1, punkty1, x2, y2);
    if (innenkreis)
        a0 += float(halbwinkel);
    const float schritt = 360.0f / float(n);
    bogenstartwinkel = bogenendwinkel = schritt;
    xs.assign(size_t(n + 1), 0);
    ys.assign(size_t(n + 1), 0);
    for (int k = 0; k <= n; ++k)
        richtungspunkt(punktx1, punkty1, a0 + float(k % n) * schritt, r, xs[size_t(k)], ys[size_t(k)]);
}

// The radii of the ellipse tools 4, 6 and 12 for point 2 = (x2, y2).
void ellipsenradien(double x2, double y2)
{
    const float t = theta();
    if (t == 0) {
        radiusx = std::fabs(x2 - punktx1);
        radiusy = std::fabs(y2 - punkty1);
        return;
    }
    double fx = 0, fy = 0;
    achsenschnitt(punktx1, punkty1, t - 90, x2, y2, t, fx, fy);
    radiusx = std::hypot(x2 - fx, y2 - fy);
    radiusy = std::hypot(punktx1 - fx, punkty1 - fy);
}

// ---- Creating elements.

void stempeln_und_zeichnen(int32_t i, uint8_t blit = 1)
{
    undozustand_setzen(i, undostufe);
    undotauschzustand_setzen(i, 0);
    haken_rufen(fensterhaken.objektzeichnen, i, blit);
}

// Creates one line in zeichenfarbe; its number, 0 when none was made.
int32_t neue_linie(double x1, double y1, double x2, double y2, int32_t farbe = -1)
{
    const int32_t vorher = objektanzahl;
    linie_anlegen(farbe < 0 ? zeichenfarbe : farbe, x1, y1, x2, y2);
    return objektanzahl > vorher ? objektanzahl : 0;
}

void neuer_bogen(int32_t farbe, double cx, double cy, double rx, double ry, float start, float ende,
                 float drehung)
{
    const int32_t vorher = objektanzahl;
    bogen_anlegen(farbe, cx, cy, rx, ry, start, ende, drehung);
    if (objektanzahl > vorher)
        stempeln_und_zeichnen(objektanzahl);
}

void werkzeuggruppe_bilden()
{
    auswahl_aktualisieren();
    werkzeuggruppe = 1;
    auswahl_gruppieren();
    alles_abwaehlen();
}

// A closed figure over the corners (pixels), as "Erzeugen als" says: grouped lines, one
// closed polygon, or single lines.
void umriss_anlegen(const std::vector<double> &xs, const std::vector<double> &ys, bool namenlos)
{
    const size_t n = xs.size();
    if (n < 2)
        return;
    const uint8_t art = erzeugungsart();
    undoschritt_beginnen();
    if (art == 1) {
        punktliste_platz(n + 1);
        for (size_t k = 0; k < n; ++k) {
            punktlistex[k] = xs[k];
            punktlistey[k] = ys[k];
        }
        punktanzahl = uint16_t(n);
        const int32_t vorher = objektanzahl;
        polygon_anlegen(zeichenfarbe);
        if (objektanzahl > vorher)
            stempeln_und_zeichnen(objektanzahl);
        return;
    }
    bool gruppe = false;
    for (size_t k = 0; k + 1 < n; ++k) {
        const int32_t i = neue_linie(xs[k], ys[k], xs[k + 1], ys[k + 1]);
        if (i == 0)
            continue;
        stempeln_und_zeichnen(i);
        if (art == 0) {
            auswahlmarke_setzen(i, 1);
            gruppe = true;
        }
    }
    if (gruppe) {
        if (namenlos)
            neuergruppenname.clear();
        werkzeuggruppe_bilden();
    }
}

// Keeps the current style and pen across the creation of a guide line.
class Attributwaechter {
public:
    Attributwaechter() : stil_(linienstil), stift_(zeichenstift) {}
    ~Attributwaechter()
    {
        linienstil = stil_;
        zeichenstift = stift_;
    }

private:
    int16_t stil_;
    uint8_t stift_;
};

// ---- The keyboard panel.

uint8_t *klickaktiv(int n)
{
    static uint8_t *const flaggen[5] = {&klickaktiv1, &klickaktiv2, &klickaktiv3, &klickaktiv4,
                                        &klickaktiv5};
    return flaggen[std::clamp(n, 1, 5) - 1];
}

void punkt_von(int n, double &x, double &y)
{
    switch (n) {
    case 1: x = punktx1; y = punkty1; break;
    case 2: x = punktx2; y = punkty2; break;
    case 3: x = punktx3; y = punkty3; break;
    default: x = punktx4; y = punkty4; break;
    }
}

// A click with the coordinate panel open only becomes the panel's reference: the reference
// cross moves to the point, the phase's edit gets the focus and the phase stays. True when the
// click was taken that way.
bool panelpfad(int n)
{
    static const char *const felder[4] = {"x1eingabe", "x2eingabe", "x3eingabe", "y3eingabe"};
    const char *feld = felder[std::clamp(n, 1, 4) - 1];
    if (!sichtbar("Koordinateneingabe") || koordinateneingabeaktiv != 0 || !sichtbar(feld))
        return false;
    double x = 0, y = 0;
    punkt_von(n, x, y);
    referenzpunktzeichnen();
    if (pixelgroesse > 0) {
        referenzpunktx = ansichtlinks / pixelgroesse + x;
        referenzpunkty = ansichtoben / pixelgroesse + y;
    }
    referenzpunktzeichnen();
    statuszeile_schreiben();
    *klickaktiv(n) = 1;
    koordinateneingabe_anpassen();
    if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(feld))); w && !w->isHidden())
        w->setFocus(Qt::OtherFocusReason);
    return true;
}

// Step 4 of a preview: the cursor is held to the surface; on or beyond its inner border the
// rubber band counts as not drawn and the cursor is freed. False then.
bool cursor_im_bereich()
{
    if (cursorbegrenzt == 0)
        TFenster::cursorclip(1);
    cursorposition = GetCursorPos();
    const TRect &r = cursorbereich;
    if (cursorposition.x <= r.Left || cursorposition.y <= r.Top || cursorposition.x >= r.Right - 1 ||
        cursorposition.y >= r.Bottom - 1) {
        gummibandx = -1;
        gummibandy = -1;
        TFenster::cursorclip(0);
        return false;
    }
    return true;
}

bool ist(TWerkzeugcode c, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), int(c)) != codes.end();
}

// ---- The figures of the phases, drawn with XOR at the pixel (x, y).

void figur1_zeichnen(TCanvas &c, double x, double y)
{
    if ((werkzeugcode == 800 || werkzeugcode == 801) && hilfsgeraden == 1) {
        const float d = werkzeugcode == 800 ? theta() : theta() + 90;
        const double w = 2.0 * flaechenbreite();
        double ax = 0, ay = 0, bx = 0, by = 0;
        richtungspunkt(x, y, d, -w, ax, ay);
        richtungspunkt(x, y, d, w, bx, by);
        linie(c, ax, ay, bx, by);
    }
}

void figur2_zeichnen(TCanvas &c, double x2, double y2)
{
    const TWerkzeugcode code = werkzeugcode;
    const float t = theta();
    const double x1 = punktx1, y1 = punkty1;
    if (code == 802 && hilfsgeraden == 1) {
        float a = 0;
        koordinatenwinkel(a, x1, y1, x2, y2);
        richtungspunkt(x1, y1, a, 2000, punktx3, punkty3);
        richtungspunkt(x1, y1, a, -2000, punktx4, punkty4);
        double ax = punktx3, ay = punkty3, bx = punktx4, by = punkty4;
        if (streckeclip(ax, ay, bx, by, 0, 0, flaechenbreite(), flaechenhoehe()))
            linie(c, ax, ay, bx, by);
        return;
    }
    if (code == 8 || code == 25) {
        kette_zeichnen(c, x2, y2, massstab);
        return;
    }
    if (code == 1 && mehrfachmodus == 1) {
        mehrfachlinie_zeichnen(c, x1, y1, x2, y2, massstab);
        return;
    }
    if (ist(code, {7, 800, 801}) && t != 0) {
        double fx = 0, fy = 0;
        achsenfusspunkt(code, x2, y2, fx, fy);
        linie(c, x1, y1, fx, fy);
        return;
    }
    if (ist(code, {1, 7, 800, 801, 802, 135, 10})) {
        linie(c, x1, y1, x2, y2);
    } else if (ist(code, {2, 810, 5, 11})) {
        abstand = std::hypot(x2 - x1, y2 - y1);
        radiusx = radiusy = abstand;
        kreis(c, x1, y1, abstand, abstand);
    } else if (ist(code, {4, 6, 12})) {
        ellipsenradien(x2, y2);
        if (t == 0)
            kreis(c, x1, y1, radiusx, radiusy);
        else
            bogen_vorschau(c, x1, y1, radiusx, radiusy, 0, 360, t);
    } else if (code == 26) {
        kreismittelpunktx = (x1 + x2) / 2;
        kreismittelpunkty = (y1 + y2) / 2;
        abstand = std::hypot(x2 - x1, y2 - y1) / 2;
        kreis(c, kreismittelpunktx, kreismittelpunkty, abstand, abstand);
    } else if (code == 28) {
        kreismittelpunktx = (x1 + x2) / 2;
        kreismittelpunkty = (y1 + y2) / 2;
        radiusx = std::fabs(x2 - kreismittelpunktx);
        radiusy = std::fabs(y2 - kreismittelpunkty);
        kreis(c, kreismittelpunktx, kreismittelpunkty, radiusx, radiusy);
    } else if (code == 36) {
        std::vector<double> xs, ys;
        vieleckecken(x2, y2, xs, ys);
        for (size_t k = 0; k + 1 < xs.size(); ++k)
            linie(c, xs[k], ys[k], xs[k + 1], ys[k + 1]);
    } else if (code == 3) {
        rechteckecken(x2, y2);
        linie(c, x1, y1, punktx3, punkty3);
        linie(c, punktx3, punkty3, x2, y2);
        linie(c, x2, y2, punktx4, punkty4);
        linie(c, punktx4, punkty4, x1, y1);
    } else if (code == 14 || code == 15) {
        TFenster::marker(x1 * pixelgroesse, y1 * pixelgroesse);
    }
}

void figur3_zeichnen(TCanvas &c, double x3, double y3)
{
    const TWerkzeugcode code = werkzeugcode;
    const double x1 = punktx1, y1 = punkty1;
    if (code == 10) {
        punktx4 = (x1 + punktx2) - x3;
        punkty4 = (y1 + punkty2) - y3;
        vorschaumodus = 1;
        bezier_zeichnen(c, 0, x1, y1, x3, y3, punktx4, punkty4, punktx2, punkty2, 1, c.Pen.Color);
        vorschaumodus = 0;
        linie(c, x1, y1, x3, y3);
        linie(c, x3, y3, punktx4, punkty4);
        linie(c, punktx4, punkty4, punktx2, punkty2);
    } else if (ist(code, {5, 6, 11, 12})) {
        koordinatenwinkel(bogenstartwinkel, x1, y1, x3, y3);
        referenzbogenstartwinkel = bogenstartwinkel;
        const float drehung = (code == 5 || code == 6) ? theta() : 0.0f;
        bogen_vorschau(c, x1, y1, radiusx, radiusy, 0, 360, drehung);
        linie(c, x1, y1, x3, y3);
    } else if (code == 14 || code == 15) {
        TFenster::marker(x1 * pixelgroesse, y1 * pixelgroesse);
        TFenster::marker(punktx2 * pixelgroesse, punkty2 * pixelgroesse);
        dreipunktkreis(x1, y1, punktx2, punkty2, x3, y3);
        vorschaumodus = 0;
    }
}

void figur4_zeichnen(TCanvas &c, double x4, double y4)
{
    const TWerkzeugcode code = werkzeugcode;
    const double x1 = punktx1, y1 = punkty1;
    if (code == 10) {
        vorschaumodus = 1;
        bezier_zeichnen(c, 0, x1, y1, punktx3, punkty3, x4, y4, punktx2, punkty2, 1, c.Pen.Color);
        vorschaumodus = 0;
        linie(c, x1, y1, punktx3, punkty3);
        linie(c, punktx3, punkty3, x4, y4);
        linie(c, x4, y4, punktx2, punkty2);
    } else if (code == 5 || code == 6) {
        koordinatenwinkel(bogenendwinkel, x1, y1, x4, y4);
        if (bogenendwinkel < bogenstartwinkel)
            bogenendwinkel += 360;
        referenzbogenendwinkel = bogenendwinkel;
        bogen_vorschau(c, x1, y1, radiusx, radiusy, bogenstartwinkel, bogenendwinkel, theta());
        linie(c, x1, y1, punktx3, punkty3);
        linie(c, x1, y1, x4, y4);
    } else if (code == 11 || code == 12) {
        koordinatenwinkel(bogenendwinkel, x1, y1, x4, y4);
        if (bogenstartwinkel < bogenendwinkel)
            bogenendwinkel -= 360;
        referenzbogenendwinkel = bogenendwinkel;
        bogen_vorschau(c, x1, y1, radiusx, radiusy, bogenendwinkel, bogenstartwinkel, 0);
        linie(c, x1, y1, punktx3, punkty3);
        linie(c, x1, y1, x4, y4);
    }
}

using Figurzeichner = void (*)(TCanvas &, double, double);

// A painter: the cross-hair and the phase's figure at the remembered position.
void gummiband(Figurzeichner zeichner)
{
    if (!gezeichnet())
        return;
    TCanvas *c = flaechencanvas();
    if (!c)
        return;
    const double x = gummibandx, y = gummibandy;
    fadenkreuzzeichnen(x, y);
    xor_stift(*c);
    zeichner(*c, x, y);
    flaeche_aktualisieren();
}

// Steps 3 to 5 of a preview of phases 2 to 4: erase, hold the cursor, draw at (x, y).
void vorschau_zeichnen(Figurzeichner zeichner, double x, double y)
{
    gummiband(zeichner);
    cursor_im_bereich();
    gummibandx = x;
    gummibandy = y;
    gummiband(zeichner);
    statuszeile_schreiben();
}

// The common start of the click handlers of phases 2 to 4 on the normal path.
void klickanfang(int n, void (*maler)())
{
    *klickaktiv(n) = 0;
    if (gezeichnet())
        maler();
    phase_setzen(1);
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmCopy;
}

// A handler that continues to a further phase.
void weiter_zu(int n)
{
    phase_setzen(n);
    if (TCanvas *c = flaechencanvas()) {
        c->Pen.Mode = pmXor;
        c->Brush.Style = bsClear;
    }
    gummibandx = -1;
    gummibandy = -1;
}

void eckenzahl_lesen()
{
    double n = 6;
    if (!element_wert(QStringLiteral("FSpinEdit16"), n) || !std::isfinite(n))
        return;
    eckenzahl = uint8_t(std::clamp<int64_t>(Round(n), 3, 99));
}

// The three-point rubber band of the geometry kernel, drawn with the surface's current pen.
void dreipunkt_einrichten()
{
    dreipunktvorschau.kreis = [](int32_t l, int32_t o, int32_t r, int32_t u) {
        if (TCanvas *c = flaechencanvas())
            c->Ellipse(l, o, r, u);
    };
    dreipunktvorschau.bogen = [](double mx, double my, double r, float start, float ende) {
        if (TCanvas *c = flaechencanvas())
            bogen_vorschau(*c, mx, my, r, r, start, ende, 0);
    };
    dreipunktvorschau.linie = [](double x1, double y1, double x2, double y2) {
        if (TCanvas *c = flaechencanvas())
            linie(*c, x1, y1, x2, y2);
    };
}

} // namespace

uint8_t erzeugungsart()
{
    int art = 0;
    if (!element_index(QStringLiteral("RadioGroup2"), art))
        return 0;
    return uint8_t(std::clamp(art, 0, 2));
}

void figurgummiband1() { gummiband(figur1_zeichnen); }
void figurgummiband2() { gummiband(figur2_zeichnen); }
void figurgummiband3() { gummiband(figur3_zeichnen); }
void figurgummiband4() { gummiband(figur4_zeichnen); }

// ---- Phase 1.

void figurklick1(QObject *, int32_t X, int32_t Y)
{
    eckenzahl_lesen();
    massstab_auffrischen();
    TFenster::cursorclip(0);
    if (panelpfad(1)) {
        mittelpunktx = punktx1;
        mittelpunkty = punkty1;
        return;
    }
    if (gezeichnet())
        figurgummiband1();
    klickaktiv1 = 0;
    phase_setzen(2);
    gummibandx = -1;
    gummibandy = -1;
    if (TCanvas *c = flaechencanvas())
        xor_stift(*c);
    const TWerkzeugcode code = werkzeugcode;
    if (code == 8 || code == 25) {
        kette_beginnen();
    }
    if (code == 39) {
        phase_setzen(1);
        makromaustaste = 1;
        int32_t nr = 0;
        if (makrolinienwahl == 1) {
            linie_suchen(X, Y, 0, nr);
            gefundenesobjekt = nr;
        }
        if (makrobogenwahl == 1) {
            nr = 0;
            bogen_an_punkt(X, Y, nr, 0);
            gefundenesobjekt = nr;
        }
        makroobjekt = gefundenesobjekt;
        mittelpunktx = punktx1;
        mittelpunkty = punkty1;
        makro_fortsetzen();
        return;
    }
    if ((code == 800 || code == 801) && hilfsgeraden == 1) {
        undoschritt_beginnen();
        {
            const Attributwaechter waechter;
            zeichenstift = 0;
            linienstil = int16_t(hilfslinienstift + 60);
            const float d = code == 800 ? theta() : theta() + 90;
            double x2 = 0, y2 = 0;
            richtungspunkt(punktx1, punkty1, d, 100, x2, y2);
            if (const int32_t i = neue_linie(punktx1, punkty1, x2, y2, hilfslinienfarbe))
                stempeln_und_zeichnen(i);
        }
        phase_setzen(1);
    } else {
        TFenster::cursorclip(1);
    }
    mittelpunktx = punktx1;
    mittelpunkty = punkty1;
}

void figurvorschau1(QObject *, int32_t X, int32_t Y)
{
    massstab_auffrischen();
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx1, punkty1);
    statuszeile_schreiben();
    figurgummiband1();
    gummibandx = -1;
    gummibandy = -1;
    if (!cursor_im_bereich()) {
        bool fokus = false;
        for (const char *feld : {"x1eingabe", "y1eingabe"})
            if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(feld))))
                fokus = fokus || w->hasFocus();
        if (!fokus)
            return;
    }
    gummibandx = punktx1;
    gummibandy = punkty1;
    figurgummiband1();
}

// ---- Phase 2.

void figurklick2(QObject *, int32_t, int32_t)
{
    if (punktx2 == punktx1 && punkty2 == punkty1)
        return;
    massstab_auffrischen();
    TFenster::cursorclip(0);
    const TWerkzeugcode code = werkzeugcode;
    if (code != 135 && panelpfad(2))
        return;
    klickanfang(2, figurgummiband2);
    const float t = theta();

    if (ist(code, {1, 7, 800, 801, 802})) {
        undoschritt_beginnen();
        if (ist(code, {7, 800, 801}) && t != 0) {
            double fx = 0, fy = 0;
            achsenfusspunkt(code, punktx2, punkty2, fx, fy);
            punktx2 = fx;
            punkty2 = fy;
        }
        int32_t letzte = 0;
        if (code >= 800) {
            const Attributwaechter waechter;
            zeichenstift = 0;
            linienstil = int16_t(hilfslinienstift + (hilfsgeraden == 1 ? 60 : 50));
            letzte = neue_linie(punktx1, punkty1, punktx2, punkty2, hilfslinienfarbe);
        } else if (mehrfachmodus == 0) {
            letzte = neue_linie(punktx1, punkty1, punktx2, punkty2);
            if (letzte != 0)
                linienenden_setzen(letzte, linienanfang, linienende);
        } else {
            mehrfachlinie_anlegen(punktx1, punkty1, punktx2, punkty2, massstab);
        }
        if (letzte != 0)
            stempeln_und_zeichnen(letzte);
    } else if (code == 3) {
        rechteckecken(punktx2, punkty2);
        umriss_anlegen({punktx1, punktx3, punktx2, punktx4, punktx1},
                       {punkty1, punkty3, punkty2, punkty4, punkty1}, true);
    } else if (code == 36) {
        punktanzahl = 0;
        std::vector<double> xs, ys;
        vieleckecken(punktx2, punkty2, xs, ys);
        umriss_anlegen(xs, ys, false);
    } else if (ist(code, {2, 4, 810})) {
        undoschritt_beginnen();
        if (code == 810) {
            const Attributwaechter waechter;
            zeichenstift = 0;
            linienstil = int16_t(hilfslinienstift + 50);
            neuer_bogen(hilfslinienfarbe, punktx1, punkty1, radiusx, radiusy, 0, 360, t);
        } else {
            neuer_bogen(zeichenfarbe, punktx1, punkty1, radiusx, radiusy, 0, 360, t);
        }
    } else if (code == 26) {
        undoschritt_beginnen();
        kreismittelpunktx = (punktx1 + punktx2) / 2;
        kreismittelpunkty = (punkty1 + punkty2) / 2;
        abstand = std::hypot(punktx2 - punktx1, punkty2 - punkty1) / 2;
        neuer_bogen(zeichenfarbe, kreismittelpunktx, kreismittelpunkty, abstand, abstand, 0, 360, 0);
        punktx1 = kreismittelpunktx;
        punkty1 = kreismittelpunkty;
        radiusx = radiusy = abstand;
    } else if (code == 28) {
        undoschritt_beginnen();
        kreismittelpunktx = (punktx1 + punktx2) / 2;
        kreismittelpunkty = (punkty1 + punkty2) / 2;
        radiusx = std::fabs(punktx2 - kreismittelpunktx);
        radiusy = std::fabs(punkty2 - kreismittelpunkty);
        neuer_bogen(zeichenfarbe, kreismittelpunktx, kreismittelpunkty, radiusx, radiusy, 0, 360, 0);
    } else if (ist(code, {5, 6, 11, 12, 14, 15})) {
        abstand = std::fabs(abstand);
        radiusx = std::fabs(radiusx);
        radiusy = std::fabs(radiusy);
        weiter_zu(3);
    } else if (code == 10) {
        weiter_zu(3);
    } else if (code == 8 || code == 25) {
        kette_fortsetzen();
        weiter_zu(2);
    } else if (code == 135) {
        float w = 0;
        koordinatenwinkel(w, punktx1, punkty1, punktx2, punkty2);
        koordinatensystemwinkel += w;
        if (rastermitdrehen == 1)
            rasterwinkel = koordinatensystemwinkel;
        teilneuzeichnen = 0;
        haken_rufen(fensterhaken.Figurzeichnen);
        if (sichtbar("Koordinateneingabe"))
            koordinateneingabe_anpassen();
    }
    TFenster::cursorclip(0);
    mittelpunktx = punktx1;
    mittelpunkty = punkty1;
}

void figurvorschau2(QObject *, int32_t X, int32_t Y)
{
    massstab_auffrischen();
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx2, punkty2);
    const TWerkzeugcode code = werkzeugcode;
    if (theta() == 0) {
        if (code == 7) {
            if (std::fabs(X - punktx1) <= std::fabs(Y - punkty1))
                punktx2 = punktx1;
            else
                punkty2 = punkty1;
        } else if (code == 801) {
            punktx2 = punktx1;
        } else if (code == 800) {
            punkty2 = punkty1;
        }
    }
    vorschau_zeichnen(figur2_zeichnen, punktx2, punkty2);
}

// ---- Phase 3.

void figurklick3(QObject *, int32_t X, int32_t Y)
{
    massstab_auffrischen();
    TFenster::cursorclip(0);
    if (panelpfad(3))
        return;
    klickanfang(3, figurgummiband3);
    const TWerkzeugcode code = werkzeugcode;
    if (ist(code, {5, 6, 11, 12}) && koordinateneingabeaktiv == 1) {
        // A typed start angle: the panel hands over the arc point at that angle.
        bogenstartwinkel = referenzbogenstartwinkel;
        punktx3 = X;
        punkty3 = Y;
    }
    if (ist(code, {10, 5, 6, 11, 12})) {
        weiter_zu(4);
    } else if (code == 15) {
        undoschritt_beginnen();
        neuer_bogen(zeichenfarbe, kreismittelpunktx, kreismittelpunkty, abstand, abstand, 0, 360, 0);
        punktx1 = kreismittelpunktx;
        punkty1 = kreismittelpunkty;
        radiusx = radiusy = abstand;
    } else if (code == 14) {
        undoschritt_beginnen();
        neuer_bogen(zeichenfarbe, kreismittelpunktx, kreismittelpunkty, abstand, abstand,
                    bogenstartwinkel, bogendrehwinkel, 0);
        bogenendwinkel = bogendrehwinkel;
    }
    // The painters switch the renderer's preview manner on only around their own calls, so
    // that no repaint between two clicks draws the drawing in it.
    vorschaumodus = 0;
}

void figurvorschau3(QObject *, int32_t X, int32_t Y)
{
    const TWerkzeugcode code = werkzeugcode;
    if (klickinbearbeitung != 1) {
        punkt_fangen(X, Y, punktx3, punkty3);
    } else if (code == 5 || code == 6) {
        punktx3 = X;
        punkty3 = Y;
    }
    vorschau_zeichnen(figur3_zeichnen, punktx3, punkty3);
}

// ---- Phase 4.

void figurklick4(QObject *, int32_t, int32_t)
{
    vorschaumodus = 0;
    TFenster::cursorclip(0);
    if (panelpfad(4))
        return;
    klickanfang(4, figurgummiband4);
    const TWerkzeugcode code = werkzeugcode;
    if (ist(code, {5, 6, 11, 12}) && koordinateneingabeaktiv == 1) {
        // The typed angles stand for the directions of the clicks.
        bogenstartwinkel = referenzbogenstartwinkel;
        bogenendwinkel = referenzbogenendwinkel;
    }
    if (code == 10) {
        undoschritt_beginnen();
        const int32_t vorher = objektanzahl;
        bezier_anlegen(zeichenfarbe, punktx1, punkty1, punktx3, punkty3, punktx4, punkty4, punktx2,
                       punkty2);
        if (objektanzahl > vorher)
            stempeln_und_zeichnen(objektanzahl);
    } else if (code == 5 || code == 6) {
        undoschritt_beginnen();
        neuer_bogen(zeichenfarbe, punktx1, punkty1, radiusx, radiusy, bogenstartwinkel,
                    bogenendwinkel, theta());
    } else if (code == 11 || code == 12) {
        undoschritt_beginnen();
        neuer_bogen(zeichenfarbe, punktx1, punkty1, radiusx, radiusy, bogenendwinkel,
                    bogenstartwinkel, 0);
    }
    vorschaumodus = 0;
}

void figurvorschau4(QObject *, int32_t X, int32_t Y)
{
    const TWerkzeugcode code = werkzeugcode;
    if (klickinbearbeitung != 1) {
        punkt_fangen(X, Y, punktx4, punkty4);
    } else if (code == 5 || code == 6) {
        punktx4 = X;
        punkty4 = Y;
    }
    vorschau_zeichnen(figur4_zeichnen, punktx4, punkty4);
}

// ---- Abort and erase.

namespace {

void maler_der_phase()
{
    switch (aktuelle_phase()) {
    case 1: figurgummiband1(); break;
    case 2: figurgummiband2(); break;
    case 3: figurgummiband3(); break;
    case 4: figurgummiband4(); break;
    default: break;
    }
}

} // namespace

void figurabbruch()
{
    // Only the figure of the current phase is on the screen; painting the others at the same
    // place would draw them instead of erasing.
    maler_der_phase();
    if (funktionsabbruchaktiv == 0) {
        const TWerkzeugcode code = werkzeugcode;
        if (code == 8 || code == 25) {
            if (aktuelle_phase() == 2)
                kette_abschliessen(massstab);
            punktanzahl = 0;
        } else if (code == 39) {
            phase_setzen(1);
            makromaustaste = 2;
            // GETLINE hands over no line.
            if (makrolinienwahl == 1)
                gefundenesobjekt = makroobjekt = 0;
            makro_fortsetzen();
        }
    }
    phase_setzen(1);
    vorschaumodus = 0;
    gummibandx = -1;
    gummibandy = -1;
    TFenster::cursorclip(0);
    if (sichtbar("Koordinateneingabe")) {
        klickaktiv1 = klickaktiv2 = klickaktiv3 = klickaktiv4 = klickaktiv5 = 0;
        koordinateneingabe_anpassen();
    }
}

void figurvorschau_loeschen()
{
    maler_der_phase();
    gummibandx = -1;
    gummibandy = -1;
}

void figurwerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_figur];
    f.klick = {figurklick1, figurklick2, figurklick3, figurklick4, nullptr};
    f.vorschau = {figurvorschau1, figurvorschau2, figurvorschau3, figurvorschau4, nullptr};
    f.abbruch = figurabbruch;
    vorschauloescher.figurvorschau_loeschen = figurvorschau_loeschen;
    dreipunkt_einrichten();
}
