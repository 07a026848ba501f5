/*
 * Turns the running tool's state into status text. The current point of the phase, converted to
 * drawing units, becomes cartesian or polar user coordinates in fields 1 and 2, and per-phase
 * routines put lengths, radii, angles or a scale percentage into fields 3 to 5.
 * statuszeile_schreiben clears the fields, fills them, joins them into the status panel and then
 * has koordinateneingabe_aktualisieren write such values as bare numbers into the entry edits.
 * Both of them set massnachkommastellen, so the decimals shown depend on which ran last.
 */
#include "view/statuszeile.h"

#include "kernel/bruchtext.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/koordinatensystem.h"
#include "kernel/laengentexte.h"
#include "kernel/textfunktionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/bedienelemente.h"
#include "platform/rundung.h"
#include "kernel/werkzeugzustand.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

#include <cmath>
#include <initializer_list>

QString statusfeld1, statusfeld2, statusfeld3, statusfeld4, statusfeld5;
QString statuszeile;
uint8_t drehwinkelsperre = 0;
// These are references, so the labels follow any later change to the system texts.
QString &laengetext = systemtext60048;
QString &winkeltext = systemtext60049;
QString &breitetext = systemtext60050;
QString &hoehetext = systemtext60051;
QString &abstandtext = systemtext60052;
QString &radiustext = systemtext60054;
QString &anfangswinkeltext = systemtext60055;
QString &endwinkeltext = systemtext60056;

namespace {

const QString grad = QStringLiteral("°");

// Truncation keeps each field to 20 characters, so a long label can cut off the number behind it.
void setzen(QString &feld, const QString &text) { feld = text.left(20); }

bool ist(TWerkzeugcode c, std::initializer_list<int> codes)
{
    for (int k : codes)
        if (int(c) == k)
            return true;
    return false;
}

// An inclusive range test, which relies on the numeric order of the tool-code enumeration.
bool zwischen(TWerkzeugcode c, int von, int bis) { return c >= von && c <= bis; }

// A NaN or infinite layer scale yields 0, so every scaled length then shows as 0 rather than nan
// or inf.
double massstab()
{
    const double s = ebenenmassstab(aktiveebene);
    return std::isfinite(s) ? s : 0;
}

// A pixel quantity as the user's length: × pixelgroesse, the layer's scale and the unit factor.
double skaliert(double pixel) { return pixel * pixelgroesse * massstab() * einheitenfaktor; }
// A quantity already in drawing units.
double zeichnungsskaliert(double wert) { return wert * massstab() * einheitenfaktor; }

QString laenge_mit_einheit(double wert) { return statuslaenge(wert) + QLatin1Char(' ') + einheitenname; }

QString winkelzahl(double w) { return statuszahl(w, massnachkommastellen); }

// Point n of the running command in pixels.
void punkt(int n, double &x, double &y)
{
    switch (n) {
    case 1: x = punktx1; y = punkty1; break;
    case 2: x = punktx2; y = punkty2; break;
    case 3: x = punktx3; y = punkty3; break;
    case 4: x = punktx4; y = punkty4; break;
    default: x = 0; y = 0; break;
    }
}

// The current point in drawing units: point N of the phase (the dimension tools' own points,
// point 2 of which they hold in drawing units already).
void aktueller_punkt(double &x, double &y)
{
    const int phase = aktuelle_phase();
    const TWerkzeugcode code = werkzeugcode;
    // Dimension tools read masspunkt N for phase N, so phase must not exceed 5. Phase 2 returns as
    // it is because that point is already in drawing units. All other points go through the pixel
    // conversion below.
    if (bemassungscode(code) && phase >= 1) {
        const double xs[5] = {masspunktx1, masspunktx2, masspunktx3, masspunktx4, masspunktx5};
        const double ys[5] = {masspunkty1, masspunkty2, masspunkty3, masspunkty4, masspunkty5};
        x = xs[phase - 1];
        y = ys[phase - 1];
        if (phase == 2)
            return;
    } else {
        punkt(phase, x, y);
    }
    // Pixels to drawing units: x 100 with pixelgroesse 0.5 and ansichtlinks 20 gives 70.
    x = x * pixelgroesse + ansichtlinks;
    y = y * pixelgroesse + ansichtoben;
}

// The user's coordinates of a drawing point (algorithm of the cartesian display).
void benutzerpunkt(double x, double y, double &ux, double &uy)
{
    const double ox = koordinatenursprungx, oy = koordinatenursprungy;
    // In a turned system the point is first rotated about the origin by the angle in degrees, so
    // the differences below lie along the turned axes.
    const float a = koordinatensystemwinkel;
    if (a != 0) {
        const double dx = x - ox, dy = y - oy;
        x = ox + cosinusgrad(a) * dx - sinusgrad(a) * dy;
        y = oy + sinusgrad(a) * dx + cosinusgrad(a) * dy;
    }
    const double s = massstab();
    // y is negated, so a point with a smaller y than the origin gets a positive value. For
    // example, origin (10, 10), point (30, 5), scale and factor 1 and no angle give (20, 5).
    ux = (x - ox) * s * einheitenfaktor;
    uy = -((y - oy) * s) * einheitenfaktor;
}

double pixelabstand(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// A drawing point in pixels of the view.
double pixelx(double x) { return pixelgroesse > 0 ? (x - ansichtlinks) / pixelgroesse : 0; }
// Like pixelx, this is the inverse of the conversion in aktueller_punkt; a pixelgroesse of 0 or
// less gives 0 instead of a division.
double pixely(double y) { return pixelgroesse > 0 ? (y - ansichtoben) / pixelgroesse : 0; }

// The rectangle's width and height (tools 3, 16, 700): along the screen, or along the turned
// axes through the rubber band's corners.
void rechteckmasse(double &w, double &h)
{
    // Unturned, the size is the coordinate differences of points 1 and 2. Turned, corner 3 to 2 is
    // the width and 2 to 4 the height, so points 3 and 4 must hold those rubber-band corners.
    if (koordinatensystemwinkel == 0) {
        w = std::fabs(punktx2 - punktx1);
        h = std::fabs(punkty2 - punkty1);
    } else {
        w = pixelabstand(punktx3, punkty3, punktx2, punkty2);
        h = pixelabstand(punktx2, punkty2, punktx4, punkty4);
    }
}

double endwinkel_anzeige()
{
    // Wraps by a single step: -30 gives 330 and 400 gives 40, while a value more than one turn out
    // stays out of range.
    double e = referenzbogenendwinkel;
    if (e < 0)
        e += 360;
    else if (e > 360)
        e -= 360;
    return e;
}

QWidget *widget(const char *name) { return qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name))); }

bool gedrueckt(const char *name)
{
    // True only when the control exists and reports itself pressed; a missing control counts as
    // unpressed.
    bool wert = false;
    return element_gedrueckt(QString::fromLatin1(name), wert) && wert;
}

bool hat_fokus(const char *name)
{
    const QWidget *w = widget(name);
    return w && w->hasFocus();
}

void feld_schreiben(const char *name, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(bedienelement(QString::fromLatin1(name))))
        e->setText(text);
}

} // namespace

QString statuszahl(double wert, int stellen)
{
    // With decimals clamped to 0..3, (2.5, 7) gives "2.500"; a NaN or infinite value shows as 0.
    stellen = std::clamp(stellen, 0, 3);
    if (!std::isfinite(wert))
        wert = 0;
    QString text = QString::number(wert, 'f', stellen);
    // A negative value that rounds to all zeros loses its sign: -0.0004 with 3 decimals prints
    // "-0.000" and returns "0.000".
    bool null = true;
    for (const QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0'))
            null = false;
    if (null && text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    return text;
}

QString statuslaenge(double wert)
{
    // Units from 5 up show fractions unless objektenglischdezimal is 1. bruchtext gets the length
    // in rounded ten-thousandths, so 1.5 becomes 15000, and a non-finite product becomes 0.
    if (einheit >= 5 && objektenglischdezimal != 1) {
        QString text;
        const double v = wert * 10000;
        bruchtext(text, std::isfinite(v) ? Round(v) : 0);
        return text;
    }
    return statuszahl(wert, massnachkommastellen);
}

void statusfelder_kartesisch()
{
    // Setting 4 maps to 2 decimals and the others are capped at 3, so 1 gives 1 and 5 gives 3.
    massnachkommastellen = nachkommastellen == 4 ? 2 : std::min<uint8_t>(nachkommastellen, 3);
    double x = 0, y = 0, ux = 0, uy = 0;
    aktueller_punkt(x, y);
    benutzerpunkt(x, y, ux, uy);
    setzen(statusfeld1, stringtabelle_text(30040) + laenge_mit_einheit(ux));
    setzen(statusfeld2, stringtabelle_text(30041) + laenge_mit_einheit(uy));
}

void statusfelder_polar()
{
    massnachkommastellen = nachkommastellen == 4 ? 2 : std::min<uint8_t>(nachkommastellen, 3);
    double x = 0, y = 0;
    aktueller_punkt(x, y);
    const double ox = koordinatenursprungx, oy = koordinatenursprungy;
    // The distance from the origin uses the same scaling as benutzerpunkt without turning, since a
    // rotation keeps distances.
    const double d = std::hypot(x - ox, y - oy) * massstab() * einheitenfaktor;
    float a = 0;
    koordinatenwinkel(a, ox, oy, x, y);
    setzen(statusfeld1, abstandtext + laenge_mit_einheit(d));
    setzen(statusfeld2, winkeltext + winkelzahl(a) + grad);
}

void statusfelder_punkt1()
{
    // Only the rotate tool shows anything in phase 1: the angle from the selection's centre to
    // point 1, both in drawing units.
    if (werkzeugcode != wz_drehen)
        return;
    double x = 0, y = 0;
    punkt(1, x, y);
    float a = 0;
    koordinatenwinkel(a, (auswahlminx + auswahlmaxx) / 2, (auswahlminy + auswahlmaxy) / 2,
                      x * pixelgroesse + ansichtlinks, y * pixelgroesse + ansichtoben);
    setzen(statusfeld3, winkeltext + winkelzahl(a) + grad);
}

void statusfelder_punkt2()
{
    const TWerkzeugcode c = werkzeugcode;
    // For the arc length, abstand is shown unscaled with a fixed " mm", and fields 1 and 2 are
    // emptied.
    if (c == wz_bogenlaenge) {
        setzen(statusfeld3, abstandtext + statuszahl(abstand, massnachkommastellen) + QStringLiteral(" mm"));
        statusfeld1.clear();
        statusfeld2.clear();
    } else if (ist(c, {wz_linie, wz_linie_orthogonal, wz_polygonzug, wz_polygon, wz_figur_29, wz_flaeche_33,
                       wz_koordinatensystem_drehen, wz_winkel, wz_mittige_linie, wz_strecke, wz_bemassung_317,
                       wz_masskette_referenz, wz_wand}) ||
               zwischen(c, wz_hilfslinie_horizontal, wz_hilfslinie_winklig)) {
        // Dimension tools hold drawing units, so only the scale and unit factor apply; their
        // angles between 180 and 360 fold to negative, so 270 becomes -90.
        const bool mass = ist(c, {wz_strecke, wz_bemassung_317, wz_masskette_referenz});
        double l = 0;
        float a = 0;
        if (mass) {
            l = zeichnungsskaliert(std::hypot(masspunktx2 - masspunktx1, masspunkty2 - masspunkty1));
            koordinatenwinkel(a, masspunktx1, masspunkty1, masspunktx2, masspunkty2);
            if (a > 180 && a < 360)
                a -= 360;
        } else {
            l = skaliert(pixelabstand(punktx1, punkty1, punktx2, punkty2));
            koordinatenwinkel(a, punktx1, punkty1, punktx2, punkty2);
        }
        // wz_figur_29 and wz_flaeche_33 use label 30042 and a length without the unit name; the
        // coordinate-system tool shows no length.
        if (c == wz_figur_29 || c == wz_flaeche_33)
            setzen(statusfeld3, stringtabelle_text(30042) + statuslaenge(l));
        else if (c != wz_koordinatensystem_drehen)
            setzen(statusfeld3, laengetext + laenge_mit_einheit(l));
        setzen(statusfeld4, winkeltext + winkelzahl(a) + grad);
        // The spin edit gets the angle in -180..180, so 270 becomes -90; drehwinkelsperre brackets
        // just this write.
        if (c == wz_koordinatensystem_drehen) {
            drehwinkelsperre = 1;
            element_wert_setzen(QStringLiteral("FSpinEdit4"), a > 180 ? a - 360.0 : double(a));
            drehwinkelsperre = 0;
        }
    } else if (ist(c, {wz_rechteck, wz_flaeche_rechteck, wz_griff_untenlinks, wz_griff_obenlinks,
                       wz_griff_untenrechts, wz_griff_obenrechts, wz_griff_oben, wz_griff_unten,
                       wz_griff_links, wz_griff_rechts, wz_auswahl_ziehen, wz_raum})) {
        double w = 0, h = 0;
        // The grips and the selection drag measure points 1 and 3 directly; the range test relies
        // on their codes lying together in the enumeration.
        if (zwischen(c, wz_griff_untenlinks, wz_auswahl_ziehen)) {
            w = std::fabs(punktx3 - punktx1);
            h = std::fabs(punkty3 - punkty1);
        } else {
            rechteckmasse(w, h);
        }
        w = skaliert(w);
        h = skaliert(h);
        if (c == wz_auswahl_ziehen) {
            setzen(statusfeld3, stringtabelle_text(30043) + laenge_mit_einheit(w));
            setzen(statusfeld4, stringtabelle_text(30044) + laenge_mit_einheit(h));
        } else if (c == wz_raum) {
            setzen(statusfeld3, stringtabelle_text(30045) + statuslaenge(w));
            setzen(statusfeld4, stringtabelle_text(30046) + statuslaenge(h));
        } else {
            setzen(statusfeld3, breitetext + laenge_mit_einheit(w));
            setzen(statusfeld4, hoehetext + laenge_mit_einheit(h));
        }
        // For the grips, f is the dragged position's share of the selection span, measured from
        // the opposite edge; corner grips use the horizontal share. For example, with left 100 and
        // right 300, the right grip at 350 gives (350 - 100) / 200 = 1.25, which shows as 125 %; a
        // zero span gives 0.
        if (zwischen(c, wz_griff_untenlinks, wz_griff_rechts)) {
            const double l = pixelx(auswahlminx), t = pixely(auswahlminy);
            const double r = pixelx(auswahlmaxx), b = pixely(auswahlmaxy);
            double f = 0;
            if (ist(c, {wz_griff_untenlinks, wz_griff_obenlinks, wz_griff_links}))
                f = r - l != 0 ? (r - punktx2) / (r - l) : 0;
            else if (ist(c, {wz_griff_untenrechts, wz_griff_obenrechts, wz_griff_rechts}))
                f = r - l != 0 ? (punktx2 - l) / (r - l) : 0;
            else if (c == wz_griff_oben)
                f = b - t != 0 ? (b - punkty2) / (b - t) : 0;
            else if (c == wz_griff_unten)
                f = b - t != 0 ? (punkty2 - t) / (b - t) : 0;
            setzen(statusfeld5, QStringLiteral("Größe: ") + statuszahl(100 * f, massnachkommastellen) +
                                    QLatin1Char('%'));
        }
    } else if (ist(c, {wz_kreis_mittelpunkt, wz_kreisbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger,
                       wz_vollkreis, wz_flaeche_bogen, wz_flaeche_20, wz_ring, wz_ringsegment,
                       wz_kreis_zweipunkte, wz_konzentrisch, wz_verlauf_kreis, wz_hilfskreis})) {
        // wz_konzentrisch holds abstand in drawing units and the other circle tools hold it in
        // pixels.
        const double r = c == wz_konzentrisch ? zeichnungsskaliert(abstand) : skaliert(abstand);
        setzen(statusfeld3, radiustext + laenge_mit_einheit(r));
    } else if (ist(c, {wz_ellipse_mittelpunkt, wz_ellipsenbogen_gegenuhrzeiger, wz_ellipsenbogen_uhrzeiger,
                       wz_flaeche_ellipse, wz_flaeche_ellipsenbogen, wz_flaeche_22, wz_ellipse_rechteck,
                       wz_flaeche_32})) {
        setzen(statusfeld3, stringtabelle_text(30047) + radiustext + laenge_mit_einheit(skaliert(radiusx)));
        setzen(statusfeld4, stringtabelle_text(30048) + radiustext + laenge_mit_einheit(skaliert(radiusy)));
    } else if (ist(c, {wz_lot, wz_parallele, wz_parallelogramm, wz_mittige_linie_laenge,
                       wz_hilfslinie_parallel, wz_hilfslinie_mittig_laenge})) {
        // schnittpunkt is in drawing units and is converted to pixels before measuring its
        // distance from point 2.
        const double d = skaliert(pixelabstand(punktx2, punkty2, pixelx(schnittpunktx), pixely(schnittpunkty)));
        const QString &text =
            ist(c, {wz_lot, wz_mittige_linie_laenge, wz_hilfslinie_mittig_laenge}) ? laengetext : abstandtext;
        setzen(statusfeld3, text + laenge_mit_einheit(d));
    } else if (c == wz_bemassung_300 || c == wz_durchmesser) {
        setzen(statusfeld3, abstandtext + laenge_mit_einheit(zeichnungsskaliert(abstand)));
    } else if (c == wz_tangente_kreis) {
        const double tx = pixelx(schnittpunktx), ty = pixely(schnittpunkty);
        setzen(statusfeld3, laengetext + laenge_mit_einheit(skaliert(pixelabstand(tx, ty, punktx2, punkty2))));
        float a = 0;
        koordinatenwinkel(a, tx, ty, punktx2, punkty2);
        setzen(statusfeld4, winkeltext + winkelzahl(a) + grad);
    }
    // These overrides run after the branches: these tools show no angle, and with hilfsgeraden 1
    // the guide tools show no length either.
    if (ist(c, {wz_winkel, wz_hilfslinie_senkrecht, wz_hilfslinie_winklig}))
        statusfeld4.clear();
    if (ist(c, {wz_hilfslinie, wz_hilfslinie_senkrecht, wz_hilfslinie_winklig}) && hilfsgeraden == 1)
        statusfeld3.clear();
}

void statusfelder_punkt3()
{
    const TWerkzeugcode c = werkzeugcode;
    // Arcs show the start angle, parallel guides the length from point 3 to 4, dimension chains
    // the unscaled abstand in mm with fields 1 and 2 emptied, and rings both radii.
    if (ist(c, {wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger,
                wz_ellipsenbogen_uhrzeiger, wz_flaeche_bogen, wz_flaeche_20, wz_flaeche_ellipsenbogen,
                wz_flaeche_22})) {
        setzen(statusfeld3, anfangswinkeltext + winkelzahl(referenzbogenstartwinkel) + grad);
    } else if (c == wz_hilfslinie_parallel || c == wz_hilfslinie_parallel_abstand) {
        setzen(statusfeld3, laengetext + laenge_mit_einheit(skaliert(pixelabstand(punktx3, punkty3, punktx4, punkty4))));
        statusfeld4.clear();
    } else if (ist(c, {wz_strecke, wz_masskette, wz_mehrfachbemassung, wz_bemassung_317,
                       wz_masskette_referenz})) {
        statusfeld1.clear();
        statusfeld2.clear();
        setzen(statusfeld3, abstandtext + statuszahl(abstand, massnachkommastellen) + QStringLiteral(" mm"));
    } else if (ist(c, {wz_ring, wz_ringsegment, wz_figur_29, wz_flaeche_33})) {
        setzen(statusfeld3, stringtabelle_text(30047) + radiustext + laenge_mit_einheit(skaliert(abstand)));
        setzen(statusfeld4, stringtabelle_text(30048) + radiustext + laenge_mit_einheit(skaliert(abstand2)));
        if (c == wz_ringsegment)
            setzen(statusfeld5, anfangswinkeltext + winkelzahl(referenzbogenstartwinkel) + grad);
    }
}

void statusfelder_punkt4()
{
    const TWerkzeugcode c = werkzeugcode;
    // Arcs and the ring segment get the end angle wrapped by endwinkel_anzeige; the bisector gets
    // the length from point 3 to 4.
    if (ist(c, {wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger,
                wz_ellipsenbogen_uhrzeiger, wz_flaeche_bogen, wz_flaeche_20, wz_flaeche_ellipsenbogen,
                wz_flaeche_22, wz_ringsegment})) {
        setzen(statusfeld3, anfangswinkeltext + winkelzahl(referenzbogenstartwinkel) + grad);
        setzen(statusfeld4, endwinkeltext + winkelzahl(endwinkel_anzeige()) + grad);
    } else if (c == wz_winkelhalbierende) {
        setzen(statusfeld3, laengetext + laenge_mit_einheit(skaliert(pixelabstand(punktx3, punkty3, punktx4, punkty4))));
        statusfeld4.clear();
    }
}

void statuszeile_schreiben()
{
    // With both displays off the status panel keeps its old text; the entry panel below is still
    // refreshed.
    if (koordinatenanzeige != 0 || groessenangaben == 1) {
        statusfeld1.clear();
        statusfeld2.clear();
        statusfeld3.clear();
        statusfeld4.clear();
        statusfeld5.clear();
        // If koordinatenanzeige is neither 1 nor 2, the size routines use massnachkommastellen as
        // last set, possibly by the entry panel.
        if (koordinatenanzeige == 1)
            statusfelder_kartesisch();
        else if (koordinatenanzeige == 2)
            statusfelder_polar();
        if (groessenangaben == 1) {
            switch (aktuelle_phase()) {
            case 1: statusfelder_punkt1(); break;
            case 2: statusfelder_punkt2(); break;
            case 3: statusfelder_punkt3(); break;
            case 4: statusfelder_punkt4(); break;
            default: break;
            }
        }
        // Empty fields keep their three-space gap, so later fields shift with the lengths of
        // earlier ones.
        const QString abstand3 = QStringLiteral("   ");
        statuszeile = QStringLiteral("  ") + statusfeld1 + abstand3 + statusfeld2 + abstand3 +
                      statusfeld3 + abstand3 + statusfeld4 + abstand3 + statusfeld5;
        // The caption of the status panel, repainted at once.
        element_text_setzen(QStringLiteral("statusanzeige"), statuszeile);
        if (QWidget *panel = widget("statusanzeige"); panel && panel->isVisible())
            panel->repaint();
    }
    bool sichtbar = false;
    if (element_sichtbar(QStringLiteral("Koordinateneingabe"), sichtbar) && sichtbar)
        koordinateneingabe_aktualisieren();
}

void koordinateneingabe_aktualisieren()
{
    // These decimals depend on the unit name and stay set after the call returns.
    if (einheitenname == QLatin1String("mm"))
        massnachkommastellen = 1;
    else if (einheitenname == QLatin1String("cm") || einheitenname == QLatin1String("in"))
        massnachkommastellen = 2;
    else
        massnachkommastellen = 3;

    const TWerkzeugcode c = werkzeugcode;
    const int phase = aktuelle_phase();
    double px = 0, py = 0;
    aktueller_punkt(px, py);
    bool relativ = false, polar = false;
    // Dimension tools never use relative or polar entry. For the others, phases 1 to 3 each have a
    // pair of check boxes, relative first and polar second.
    if (!bemassungscode(c)) {
        static const char *const kaesten[3][2] = {
            {"CheckBox1", "CheckBox3"}, {"CheckBox4", "CheckBox5"}, {"CheckBox6", "CheckBox7"}};
        if (phase >= 1 && phase <= 3) {
            relativ = gedrueckt(kaesten[phase - 1][0]);
            polar = gedrueckt(kaesten[phase - 1][1]);
        }
    }
    const bool boegen =
        ist(c, {wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger,
                wz_ellipsenbogen_uhrzeiger, wz_flaeche_bogen, wz_flaeche_ellipsenbogen});
    QString f1, f2;
    bool f2_neu = true;
    const double rp = pixelgroesse;
    // Relative entry measures from the reference point scaled by pixelgroesse, otherwise from the
    // origin.
    const double bx = relativ ? referenzpunktx * rp : koordinatenursprungx;
    const double by = relativ ? referenzpunkty * rp : koordinatenursprungy;
    // The branches are tried in order, so a tool's own value wins over polar or relative entry.
    // Here the circle radius goes into the first edit, and f2_neu leaves the second untouched.
    if (phase == 2 &&
        ist(c, {wz_kreis_mittelpunkt, wz_kreisbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger, wz_vollkreis,
                wz_flaeche_bogen, wz_konzentrisch, wz_verlauf_kreis, wz_hilfskreis})) {
        f1 = statuslaenge(c == wz_konzentrisch ? zeichnungsskaliert(abstand) : skaliert(abstand));
        f2_neu = false;
    } else if (phase == 3 && boegen) {
        f1 = statuszahl(referenzbogenstartwinkel, massnachkommastellen);
    } else if (phase == 4 && boegen) {
        // Unlike endwinkel_anzeige, this wraps only above 360, so a negative end angle shows as it
        // is.
        double e = referenzbogenendwinkel;
        if (e > 360)
            e -= 360;
        f1 = statuszahl(referenzbogenstartwinkel, massnachkommastellen);
        f2 = statuszahl(e, massnachkommastellen);
    } else if (phase == 2 && (c == wz_rechteck || c == wz_flaeche_rechteck) && relativ &&
               koordinatensystemwinkel != 0) {
        // With a turned system and relative entry, the rectangle's side lengths along the turned
        // axes take the place of coordinates.
        f1 = statuslaenge(skaliert(pixelabstand(punktx3, punkty3, punktx2, punkty2)));
        f2 = statuslaenge(skaliert(pixelabstand(punktx4, punkty4, punktx2, punkty2)));
    } else if (phase == 2 && ist(c, {wz_ellipse_mittelpunkt, wz_ellipsenbogen_gegenuhrzeiger,
                                     wz_ellipsenbogen_uhrzeiger, wz_flaeche_ellipse,
                                     wz_flaeche_ellipsenbogen})) {
        f1 = statuslaenge(skaliert(radiusx));
        f2 = statuslaenge(skaliert(radiusy));
    } else if (phase == 2 && ist(c, {wz_lot, wz_parallele, wz_hilfslinie_parallel})) {
        f1 = statuslaenge(skaliert(pixelabstand(punktx2, punkty2, pixelx(schnittpunktx), pixely(schnittpunkty))));
    } else if (polar) {
        f1 = statuslaenge(std::hypot(px - bx, py - by) * massstab() * einheitenfaktor);
        float a = 0;
        koordinatenwinkel(a, bx, by, px, py);
        f2 = statuszahl(a, massnachkommastellen);
    } else if (relativ) {
        double x = px, y = py;
        const float a = koordinatensystemwinkel;
        // This applies the turning and sign flip of benutzerpunkt, but about the base point.
        if (a != 0) {
            const double dx = x - bx, dy = y - by;
            x = bx + cosinusgrad(a) * dx - sinusgrad(a) * dy;
            y = by + sinusgrad(a) * dx + cosinusgrad(a) * dy;
        }
        f1 = statuslaenge((x - bx) * massstab() * einheitenfaktor);
        f2 = statuslaenge(-((y - by) * massstab()) * einheitenfaktor);
    } else {
        double ux = 0, uy = 0;
        benutzerpunkt(px, py, ux, uy);
        f1 = statuslaenge(ux);
        f2 = statuslaenge(uy);
    }

    // A pair of edits is skipped when either one has the keyboard focus, so typing is never
    // overwritten by the moving point.
    switch (phase) {
    case 1:
        if (!hat_fokus("x1eingabe") && !hat_fokus("y1eingabe")) {
            feld_schreiben("x1eingabe", f1);
            feld_schreiben("y1eingabe", f2);
        }
        break;
    case 2:
        if (!hat_fokus("x2eingabe") && !hat_fokus("y2eingabe")) {
            feld_schreiben("x2eingabe", f1);
            if (f2_neu)
                feld_schreiben("y2eingabe", f2);
        }
        break;
    case 3:
    case 4:
    case 5:
        // Arcs share x3 and y3 across phases: phase 3 writes the start angle into x3 and phase 4
        // the end angle into y3, each checked against its own focus.
        if (boegen) {
            if (phase == 3 && !hat_fokus("x3eingabe"))
                feld_schreiben("x3eingabe", f1);
            if (phase == 4 && !hat_fokus("y3eingabe"))
                feld_schreiben("y3eingabe", f2);
        } else if (!hat_fokus("x3eingabe") && !hat_fokus("y3eingabe")) {
            feld_schreiben("x3eingabe", f1);
            feld_schreiben("y3eingabe", f2);
        }
        break;
    default:
        break;
    }
}
