/*
 * Supplies the shared helpers of the drawing-tool families: geometry that turns picked
 * surface-pixel points into corners, radii and polygon vertices, and the frame of the rubber-band
 * protocol built on the globals gummibandx/gummibandy, where −1/−1 means nothing is drawn. A
 * family's painter calls gummiband_malen, which draws the cross-hair and the figure with XOR, so
 * each preview paints once at the old position to erase and once at the new one. Click handlers
 * begin with klick_beginnen or weiter_zu_phase and may first hand the click to the coordinate
 * panel through panelpfad.
 */
#include "tools/werkzeughilfen.h"

#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/koordinatensystem.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "render/boegen.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/gummiband.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

// Only both coordinates negative counts as not drawn; a position with one negative coordinate
// counts as drawn.
bool gummiband_gezeichnet() { return !(gummibandx < 0 && gummibandy < 0); }

bool bedienelement_sichtbar(const char *name)
{
    // False also when the control cannot be looked up.
    bool wert = false;
    return element_sichtbar(QString::fromLatin1(name), wert) && wert;
}

void bogen_vorschau(TCanvas &c, double cx, double cy, double rx, double ry, float start, float ende,
                    float drehung)
{
    // vorschaumodus is 1 only during the renderer call and 0 afterwards, whatever it was before.
    vorschaumodus = 1;
    bogen_zeichnen(c, 0, cx, cy, rx, ry, start, ende, drehung, 1, c.Pen.Color);
    vorschaumodus = 0;
}

void dreipunktkreis(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!dreipunktkreis_berechnen(x1, y1, x2, y2, x3, y3))
        return;
    const double r = abstand;
    TCanvas *c = flaechencanvas();
    if (werkzeugcode == wz_kreis_dreipunkte || werkzeugcode == wz_flaeche_kreis_dreipunkte) {
        // The full circle is drawn as the ellipse in its bounding box, each edge rounded to a
        // pixel: centre (50,40) and r 10.4 give the box 40,30 to 60,50.
        if (koordinateneingabeaktiv != 1 && c)
            c->Ellipse(int32_t(Round(kreismittex - r)), int32_t(Round(kreismittey - r)),
                       int32_t(Round(kreismittex + r)), int32_t(Round(kreismittey + r)));
        return;
    }
    // For the arc tools vorschaumodus is set to 1 before the typed-point and canvas checks, so an
    // early return leaves it at 1; after bogen_vorschau it is 0.
    vorschaumodus = 1;
    if (koordinateneingabeaktiv == 1 || !c)
        return;
    bogen_vorschau(*c, kreismittex, kreismittey, r, r, bogenstartwinkel, bogendrehwinkel, 0);
    if (werkzeugcode == wz_flaeche_bogen_dreipunkte) {
        xor_linie(*c, x1, y1, kreismittex, kreismittey);
        xor_linie(*c, kreismittex, kreismittey, x3, y3);
    } else if (werkzeugcode == wz_kreissegment) {
        xor_linie(*c, x1, y1, x3, y3);
    }
}

void richtungspunkt(double x, double y, float w, double d, double &px, double &py)
{
    px = x + d * cosinusgrad(w);
    // y is subtracted because surface y grows downwards: w = 90 and d = 10 from (0,0) give
    // (0,−10).
    py = y - d * sinusgrad(w);
}

void achsenschnitt(double ax, double ay, float wa, double bx, double by, float wb, double &x,
                   double &y)
{
    double a2x = 0, a2y = 0, b2x = 0, b2y = 0;
    // Each line gets a second point 100 pixels along its direction; schnittpunkt then intersects
    // the two lines.
    richtungspunkt(ax, ay, wa, 100, a2x, a2y);
    richtungspunkt(bx, by, wb, 100, b2x, b2y);
    schnittpunkt(x, y, ax, ay, a2x, a2y, bx, by, b2x, b2y);
}

void rechteckecken(double x2, double y2)
{
    const float t = koordinatensystemwinkel;
    // In an unturned system the corners come straight from the coordinates; otherwise each corner
    // is where a line in one axis direction through point 1 meets a line in the other axis
    // direction through (x2, y2).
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

void vieleckecken(int n, bool innenkreis, double x2, double y2, std::vector<double> &xs,
                  std::vector<double> &ys)
{
    n = std::clamp(n, 3, 99);
    double r = std::hypot(x2 - punktx1, y2 - punkty1);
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
    // k % n makes the last point an exact copy of the first, which closes the outline.
    for (int k = 0; k <= n; ++k)
        richtungspunkt(punktx1, punkty1, a0 + float(k % n) * schritt, r, xs[size_t(k)], ys[size_t(k)]);
}

void ellipsenradien(double x2, double y2)
{
    const float t = koordinatensystemwinkel;
    // Unturned, the radii are the absolute coordinate differences; otherwise they are measured
    // from the point where the axis lines through point 1 and (x2, y2) meet.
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

void kreisradius_vom_punkt2()
{
    abstand = std::hypot(punktx2 - punktx1, punkty2 - punkty1);
    radiusx = radiusy = abstand;
}

uint8_t &klickaktiv(int n)
{
    static uint8_t *const flaggen[5] = {&klickaktiv1, &klickaktiv2, &klickaktiv3, &klickaktiv4,
                                        &klickaktiv5};
    // An n outside 1..5 is clamped, so 0 gives klickaktiv1 and 9 gives klickaktiv5.
    return *flaggen[std::clamp(n, 1, 5) - 1];
}

void punkt_von(int n, double &x, double &y)
{
    switch (n) {
    case 1: x = punktx1; y = punkty1; break;
    case 2: x = punktx2; y = punkty2; break;
    case 3: x = punktx3; y = punkty3; break;
    // Any n other than 1 to 3 gives point 4.
    default: x = punktx4; y = punkty4; break;
    }
}

bool panelpfad(int n)
{
    // The edit that each phase's panel field must show; phase 4 uses y3eingabe.
    static const char *const felder[4] = {"x1eingabe", "x2eingabe", "x3eingabe", "y3eingabe"};
    const char *feld = felder[std::clamp(n, 1, 4) - 1];
    // The click stays a normal click when the panel is hidden, when koordinateneingabeaktiv is
    // set, or when the phase's edit is hidden.
    if (!bedienelement_sichtbar("Koordinateneingabe") || koordinateneingabeaktiv != 0 ||
        !bedienelement_sichtbar(feld))
        return false;
    double x = 0, y = 0;
    punkt_von(n, x, y);
    // The reference cross is drawn before and after the reference point changes, as the XOR rubber
    // band is.
    referenzpunktzeichnen();
    // With a pixel size of 0 or less the reference point keeps its old value; otherwise it is the
    // view's origin in pixels plus the point.
    if (pixelgroesse > 0) {
        referenzpunktx = ansichtlinks / pixelgroesse + x;
        referenzpunkty = ansichtoben / pixelgroesse + y;
    }
    referenzpunktzeichnen();
    statuszeile_schreiben();
    klickaktiv(n) = 1;
    koordinateneingabe_anpassen();
    if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(feld))); w && !w->isHidden())
        w->setFocus(Qt::OtherFocusReason);
    return true;
}

bool cursor_im_bereich()
{
    // The cursor is held to the surface first if it is not held already.
    if (cursorbegrenzt == 0)
        cursorclip(1);
    cursorposition = GetCursorPos();
    const TRect &r = cursorbereich;
    // The border counts as outside, with a one-pixel inner margin: for Left 0 and Right 800, x
    // must lie in 1 to 798.
    if (cursorposition.x <= r.Left || cursorposition.y <= r.Top || cursorposition.x >= r.Right - 1 ||
        cursorposition.y >= r.Bottom - 1) {
        gummibandx = -1;
        gummibandy = -1;
        cursorclip(0);
        return false;
    }
    return true;
}

void gummiband_malen(TFigurzeichner zeichner)
{
    if (!gummiband_gezeichnet())
        return;
    TCanvas *c = flaechencanvas();
    if (!c)
        return;
    const double x = gummibandx, y = gummibandy;
    // The cross-hair goes first, then the figure with the XOR pen, then flaeche_aktualisieren.
    fadenkreuzzeichnen(x, y);
    xor_stift(*c);
    zeichner(*c, x, y);
    flaeche_aktualisieren();
}

void gummiband_verschieben(TFigurzeichner zeichner, double x, double y)
{
    gummiband_malen(zeichner);
    // Its result is not used: the new position is set and drawn either way.
    cursor_im_bereich();
    gummibandx = x;
    gummibandy = y;
    gummiband_malen(zeichner);
    statuszeile_schreiben();
}

void klick_beginnen(int n, void (*maler)())
{
    klickaktiv(n) = 0;
    if (gummiband_gezeichnet())
        maler();
    phase_setzen(1);
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmCopy;
}

void weiter_zu_phase(int n)
{
    phase_setzen(n);
    if (TCanvas *c = flaechencanvas()) {
        c->Pen.Mode = pmXor;
        // A clear brush keeps the XOR figures as outlines only.
        c->Brush.Style = bsClear;
    }
    gummibandx = -1;
    gummibandy = -1;
}

void fadenkreuz_vorschau(void (*maler)(), int32_t X, int32_t Y, bool felder_halten)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx1, punkty1);
    statuszeile_schreiben();
    // Erases the cross-hair at the old position before it is marked as not drawn.
    maler();
    gummibandx = -1;
    gummibandy = -1;
    if (!cursor_im_bereich()) {
        bool fokus = false;
        for (const char *feld : {"x1eingabe", "y1eingabe"})
            if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(feld))))
                fokus = fokus || w->hasFocus();
        if (!felder_halten || !fokus)
            return;
    }
    gummibandx = punktx1;
    gummibandy = punkty1;
    maler();
}

void abbruch_beenden()
{
    phase_setzen(1);
    vorschaumodus = 0;
    gummibandx = -1;
    gummibandy = -1;
    cursorclip(0);
    if (bedienelement_sichtbar("Koordinateneingabe")) {
        klickaktiv1 = klickaktiv2 = klickaktiv3 = klickaktiv4 = klickaktiv5 = 0;
        koordinateneingabe_anpassen();
    }
}

void maler_der_phase(void (*maler1)(), void (*maler2)(), void (*maler3)(), void (*maler4)())
{
    switch (aktuelle_phase()) {
    case 1: maler1(); break;
    case 2: maler2(); break;
    case 3: maler3(); break;
    case 4: maler4(); break;
    default: break;
    }
}

void stempeln_und_zeichnen(int32_t i, uint8_t blit)
{
    // The element gets the current undostufe as its undo state and swap state 0 before it is
    // drawn.
    undozustand_setzen(i, undostufe);
    undotauschzustand_setzen(i, 0);
    fensterdienste().objektzeichnen(i, blit);
}

bool code_ist(std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), int(werkzeugcode)) != codes.end();
}

// Captures the five attributes at construction; the destructor writes them back, so a change made
// to them while the object lives lasts only until it goes.
TZeichenattributsicherung::TZeichenattributsicherung()
    : farbe_(zeichenfarbe), stift_(zeichenstift), stil_(linienstil), ebene_(aktiveebene),
      unterebene_(aktiveunterebene)
{
}

TZeichenattributsicherung::~TZeichenattributsicherung()
{
    zeichenfarbe = farbe_;
    zeichenstift = stift_;
    linienstil = stil_;
    aktiveebene = ebene_;
    aktiveunterebene = unterebene_;
}

void TZeichenattributsicherung::uebernehmen(int32_t i)
{
    objektfarbe(i, zeichenfarbe);
    stift(i, zeichenstift);
    objektlinienstil(i, linienstil);
    ebene(i, aktiveebene);
    unterebene(i, aktiveunterebene);
}
