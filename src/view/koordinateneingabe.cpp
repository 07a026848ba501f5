/*
 * Lets the user type the points of the current tool's phases instead of clicking them.
 * koordinateneingabe_anpassen titles, shows, hides, enables and locks the three groups' controls
 * according to werkzeugcode and aktuelle_phase(). koordinateneingabe_vorschau turns the fields
 * into pixel points while the user types and calls the tool family's preview.
 * koordinateneingabe_uebernehmen clamps the fields, writes the shared point, radius and angle
 * variables, hands the phase's click to the family and then adapts the panel again. Typed numbers
 * are user units, converted with einheitenfaktor and the active layer's scale.
 */
#include "view/koordinateneingabe.h"

#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/laengentexte.h"
#include "kernel/textfunktionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/ausdruck.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "view/zahleneingabe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>
#include <string>

// Four values passed to lotfusspunkt, together with the foot point and point 2 of the
// construction, when the perpendicular and parallel tools preview a typed length.
std::array<double, 4> referenzlinie{};

namespace {

// Null when no element has the name or the element is no widget; every caller below checks for
// that.
QWidget *widget(const char *name)
{
    return qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name)));
}

QLineEdit *feld(const char *name) { return qobject_cast<QLineEdit *>(bedienelement(QString::fromLatin1(name))); }

// An unknown name, or one whose pressed state can't be read, counts as not pressed.
bool gedrueckt(const char *name)
{
    bool wert = false;
    return element_gedrueckt(QString::fromLatin1(name), wert) && wert;
}

// isHidden reads only the widget's own flag, so a field inside a hidden group still counts as
// visible.
bool sichtbar(const char *name)
{
    const QWidget *w = widget(name);
    return w && !w->isHidden();
}

// Inclusive at both ends; it relies on the numeric order of the tool codes.
bool zwischen(TWerkzeugcode c, int von, int bis) { return c >= von && c <= bis; }

bool ist(TWerkzeugcode c, std::initializer_list<int> codes)
{
    for (int k : codes)
        if (int(c) == k)
            return true;
    return false;
}

// The arc tools, whose phases 3 and 4 take the start and end angle in x3eingabe and y3eingabe
// instead of a point.
bool ist_bogen(TWerkzeugcode c)
{
    return ist(c, {wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger,
                   wz_ellipsenbogen_uhrzeiger, wz_flaeche_bogen, wz_flaeche_ellipsenbogen});
}

double massstab()
{
    // A scale that is no finite number gives 0. grenze and pixellaenge then become 0 instead of
    // spreading NaN into the points.
    const double s = ebenenmassstab(aktiveebene);
    return std::isfinite(s) ? s : 0;
}

// The limit of typed coordinates and lengths: the drawing world in user units.
double grenze() { return 10000.0 * einheitenfaktor * massstab(); }

// A typed user length as pixels (radii, widths).
double pixellaenge(double wert)
{
    // Example: einheitenfaktor 10, scale 50 and pixelgroesse 0.02 give d = 10, so a typed 35 is
    // 3.5 pixels. A divisor of 0 yields 0.
    const double d = einheitenfaktor * massstab() * pixelgroesse;
    const double v = d != 0 ? wert / d : 0;
    return std::isfinite(v) ? v : 0;
}

// The same reading as the number box uses: exceptions and non-finite values become 0.
double zahl(const QString &text)
{
    try {
        const double v = zahl_lesen(text);
        return std::isfinite(v) ? v : 0;
    } catch (...) {
        return 0;
    }
}

double feldzahl(const char *name)
{
    const QLineEdit *e = feld(name);
    // A missing field reads as 0.
    return e ? zahl(e->text()) : 0;
}

bool leer(const char *name)
{
    const QLineEdit *e = feld(name);
    // A missing field counts as empty, so the preview returns before reading it.
    return !e || e->text().isEmpty();
}

void begrenzen(const char *name, double min, double max)
{
    // editwert_begrenzen holds the field's text to min..max; a missing field is skipped.
    if (QLineEdit *e = feld(name))
        editwert_begrenzen(e, min, max);
}

// The typed point from two numbers (see eingabepunkt_berechnen).
void punkt_aus_zahlen(double a, double b, bool polar, bool relativ, double &x, double &y)
{
    // teiler is the number of user units per drawing unit. The base is the coordinate origin or,
    // for relative input, the reference point. The reference point is kept as drawing units
    // divided by the pixel size, so it is multiplied back here.
    const double s = massstab(), f = einheitenfaktor;
    const double teiler = f * s;
    const float r = koordinatensystemwinkel;
    const double bx = relativ ? referenzpunktx * pixelgroesse : koordinatenursprungx;
    const double by = relativ ? referenzpunkty * pixelgroesse : koordinatenursprungy;
    // Without a usable divisor the point falls on its base, whatever was typed.
    if (teiler == 0 || !std::isfinite(teiler)) {
        x = bx;
        y = by;
        return;
    }
    // Polar input: a is the length and b the angle in degrees from the turned axis; y is
    // subtracted because it grows downwards. Example: a 2 and b 90, with no turn, factor and scale
    // 1 and origin (0, 0), give (0, -2).
    if (polar) {
        const double l = a / teiler;
        const float w = float(b) + r;
        x = bx + cosinusgrad(w) * l;
        y = by - sinusgrad(w) * l;
        return;
    }
    // Cartesian input: a 3 and b 4 with the same values give (3, -4) before any turn.
    x = bx + a / teiler;
    y = by - b / teiler;
    // The offset is turned about the base by the coordinate system's angle, so the typed axes
    // follow the turned system.
    if (r != 0) {
        const double dx = x - bx, dy = y - by;
        x = bx + cosinusgrad(r) * dx + sinusgrad(r) * dy;
        y = by + cosinusgrad(r) * dy - sinusgrad(r) * dx;
    }
}

double *punkt_x(int n)
{
    // n outside 1..4 is clamped: 0 gives point 1 and 7 gives point 4.
    static double *const xs[4] = {&punktx1, &punktx2, &punktx3, &punktx4};
    return xs[std::clamp(n, 1, 4) - 1];
}

double *punkt_y(int n)
{
    static double *const ys[4] = {&punkty1, &punkty2, &punkty3, &punkty4};
    return ys[std::clamp(n, 1, 4) - 1];
}

// The point (drawing units) becomes point n of the phase, and the reference point.
void punkt_anwenden(int n, double x, double y)
{
    // The test is also false for NaN. Then neither the phase point nor the reference point moves.
    if (!(pixelgroesse > 0))
        return;
    *punkt_x(n) = (x - ansichtlinks) / pixelgroesse;
    *punkt_y(n) = (y - ansichtoben) / pixelgroesse;
    // The marker is drawn once at the old reference point and once at the new one, around the
    // change. The reference point is stored without ansichtlinks or ansichtoben, unlike the phase
    // points.
    referenzpunktzeichnen();
    referenzpunktx = x / pixelgroesse;
    referenzpunkty = y / pixelgroesse;
    referenzpunktzeichnen();
}

int32_t gerundet(double v)
{
    // Held within ±10^9 so that the cast to int32_t can't overflow; NaN and infinities give 0.
    return std::isfinite(v) ? int32_t(std::clamp<int64_t>(Round(v), -1000000000, 1000000000)) : 0;
}

void gummiband_weg()
{
    // Clears through the window services and sets the band's last position to -1, -1.
    fensterdienste().clr();
    gummibandx = -1;
    gummibandy = -1;
}

void uebergeben(QObject *Sender, int phase, int32_t X, int32_t Y)
{
    // The family is chosen from the tool and the phase. koordinateneingabeaktiv is 1 only while
    // the family's click handler runs and is 0 again afterwards. When there is no family, nothing
    // is called.
    const TWerkzeugfamilie f = eingabefamilie(werkzeugcode, phase);
    koordinateneingabeaktiv = 1;
    if (f != wf_keine)
        familienklick(f, phase, Sender, X, Y);
    koordinateneingabeaktiv = 0;
}

void vorschau_rufen(QObject *Sender, int phase, double x, double y)
{
    // The preview family is looked up on its own and may differ from the click family. The pixel
    // point is rounded with gerundet.
    const TWerkzeugfamilie f = eingabevorschaufamilie(werkzeugcode, phase);
    if (f != wf_keine)
        familienvorschau(f, phase, Sender, gerundet(x), gerundet(y));
}

// The arc point at angle w of the ellipse round point 1 (turned with the coordinate system).
void bogenpunkt_bei(float w, int32_t &X, int32_t &Y)
{
    const float a = koordinatensystemwinkel;
    // A parametric point on the ellipse with radii radiusx and radiusy, with y negated for the
    // downward axis and then turned by the system angle. Example: w 0 with no turn gives (punktx1
    // + radiusx, punkty1); w 90 gives (punktx1, punkty1 - radiusy).
    const double u = cosinusgrad(w) * radiusx, v = -sinusgrad(w) * radiusy;
    X = gerundet(punktx1 + cosinusgrad(a) * u + sinusgrad(a) * v);
    Y = gerundet(punkty1 + cosinusgrad(a) * v - sinusgrad(a) * u);
}

// Width w and height h along the turned axes (pixels): point 3 and point 2 of the rectangle.
void gedrehtes_rechteck(double w, double h)
{
    const float a = koordinatensystemwinkel;
    // Point 3 lies w along the turned x axis, and point 2 lies h beyond it at a right angle.
    // Example: at angle 0, point 3 is (x1 + w, y1) and point 2 is (x1 + w, y1 + h).
    punktx3 = punktx1 + cosinusgrad(-a) * w;
    punkty3 = punkty1 + sinusgrad(-a) * w;
    punktx2 = punktx3 + cosinusgrad(90 - a) * h;
    punkty2 = punkty3 + sinusgrad(90 - a) * h;
}

// The point at length l (drawing units) from the foot point towards the current point 2 of a
// construction.
void laengenpunkt(double l)
{
    float w = 0;
    // The angle from the foot point to the old point 2 is kept in referenzbogenstartwinkel. The
    // new point 2 is put at distance l along that angle plus the system angle. Its pixel copy is
    // updated only when the pixel size is positive.
    koordinatenwinkel(w, schnittpunktx, schnittpunkty, masspunktx2, masspunkty2);
    referenzbogenstartwinkel = w;
    const float a = koordinatensystemwinkel;
    masspunktx2 = schnittpunktx + sinusgrad(w + 90 + a) * l;
    masspunkty2 = schnittpunkty + cosinusgrad(w + 90 + a) * l;
    if (pixelgroesse > 0) {
        punktx2 = (masspunktx2 - ansichtlinks) / pixelgroesse;
        punkty2 = (masspunkty2 - ansichtoben) / pixelgroesse;
    }
}

// The three groups share the index g in all these tables: group g's fields, axis labels, relative
// and polar boxes, and mouse-only label.
const char *const gruppen[3] = {"GroupBox1", "GroupBox2", "GroupBox3"};
const char *const xfelder[3] = {"x1eingabe", "x2eingabe", "x3eingabe"};
const char *const yfelder[3] = {"y1eingabe", "y2eingabe", "y3eingabe"};
const char *const xlabels[3] = {"Label17", "Label19", "Label21"};
const char *const ylabels[3] = {"Label18", "Label20", "Label22"};
const char *const relativkaesten[3] = {"CheckBox1", "CheckBox4", "CheckBox6"};
const char *const polarkaesten[3] = {"CheckBox3", "CheckBox5", "CheckBox7"};
const char *const mauslabels[3] = {"Label3", "Label4", "Label23"};

} // namespace

void eingabefeld_faerben(QLineEdit *feld, TColor farbe)
{
    if (!feld)
        return;
    // The colour is also kept as the Color property. clWindow takes the style's base colour and
    // clBtnFace the style's button colour, so both follow the palette; any other value is
    // converted.
    feld->setProperty("Color", int(farbe));
    QPalette p = feld->palette();
    const QPalette standard = QApplication::palette(feld);
    QColor c = standard.color(QPalette::Base);
    if (farbe == clBtnFace)
        c = standard.color(QPalette::Button);
    else if (farbe != clWindow)
        c = farbe_zu_qcolor(farbe);
    p.setColor(QPalette::Base, c);
    feld->setPalette(p);
}

void eingabefeld_sperren(QLineEdit *feld)
{
    if (!feld)
        return;
    // A locked field is disabled and shows the button face colour; eingabefeld_freigeben undoes
    // both.
    feld->setEnabled(false);
    eingabefeld_faerben(feld, clBtnFace);
}

void eingabefeld_freigeben(QLineEdit *feld)
{
    if (!feld)
        return;
    feld->setEnabled(true);
    eingabefeld_faerben(feld, clWindow);
}

void koordinateneingabe_anpassen()
{
    // What each control ends up as; applied once at the end, so that no control that keeps
    // its state is hidden and shown again (and loses the keyboard focus on the way).
    std::map<std::string, bool> zeigen;
    std::map<std::string, QString> texte;
    for (int g = 0; g < 3; ++g) {
        for (const char *n : {gruppen[g], xfelder[g], yfelder[g], xlabels[g], ylabels[g],
                              relativkaesten[g], polarkaesten[g]})
            zeigen[n] = true;
        zeigen[mauslabels[g]] = false;
        // The start state for every tool: all three groups shown with their fields, labels and
        // boxes, the mouse-only labels hidden, and default titles that the tool branches below
        // override.
        texte[gruppen[g]] = stringtabelle_text(30071 + g);
    }
    zeigen["Button2"] = zeigen["BitBtn2"] = true;
    // ok_aktiv is cleared only from phase 3 onwards, and only when Label23 is shown, which only
    // the Bezier tools do.
    bool ok_aktiv = true;

    // Axis labels from the boxes of each group.
    for (int g = 0; g < 3; ++g) {
        const bool relativ = gedrueckt(relativkaesten[g]), polar = gedrueckt(polarkaesten[g]);
        // Four label pairs, for polar relative, polar absolute, Cartesian relative and Cartesian
        // absolute. The y label is always the entry after the x label, so polar absolute takes
        // 30051 and 30052.
        const int id = polar ? (relativ ? 30053 : 30051) : (relativ ? 30043 : 30049);
        texte[xlabels[g]] = stringtabelle_text(id);
        texte[ylabels[g]] = stringtabelle_text(id + 1);
    }

    const TWerkzeugcode c = werkzeugcode;
    const auto t = stringtabelle_text;
    const auto verbergen = [&zeigen](std::initializer_list<const char *> namen) {
        for (const char *n : namen)
            zeigen[n] = false;
    };
    // Each branch sets the titles and hides what the tool can't take. Where a group's point can
    // only be picked by clicking, its fields are hidden and its mouse-only label (Label3, Label4,
    // Label23) is shown instead. Circles keep only x2eingabe, relabelled, for the radius.
    if (ist(c, {wz_linie, wz_polygonzug, wz_polygon, wz_wand, wz_wandzug})) {
        texte["GroupBox1"] = t(30055);
        texte["GroupBox2"] = t(30056);
        zeigen["GroupBox3"] = false;
    } else if (ist(c, {wz_rechteck, wz_flaeche_rechteck, wz_ellipse_rechteck})) {
        texte["GroupBox1"] = t(30057);
        texte["GroupBox2"] = t(30058);
        zeigen["GroupBox3"] = false;
    } else if (ist(c, {wz_kreis_mittelpunkt, wz_vollkreis, wz_verlauf_kreis, wz_hilfskreis})) {
        texte["GroupBox1"] = t(30059);
        texte["GroupBox2"] = t(30060);
        zeigen["GroupBox3"] = false;
        texte["Label19"] = t(30061);
        verbergen({"y2eingabe", "Label20", "CheckBox4", "CheckBox5"});
    } else if (c == wz_konzentrisch) {
        texte["GroupBox1"] = t(30062);
        texte["GroupBox2"] = t(30060);
        zeigen["GroupBox3"] = false;
        texte["Label19"] = t(30061);
        zeigen["Label3"] = true;
        verbergen({"x1eingabe", "y1eingabe", "Label18", "CheckBox1", "CheckBox3", "y2eingabe", "Label20",
                   "CheckBox4", "CheckBox5"});
    } else if (c == wz_tangente_kreis || c == wz_parallelogramm) {
        texte["GroupBox1"] = t(c == wz_tangente_kreis ? 30062 : 30063);
        texte["GroupBox2"] = t(30064);
        zeigen["GroupBox3"] = false;
        zeigen["Label3"] = true;
        verbergen({"x1eingabe", "y1eingabe", "Label18", "CheckBox1", "CheckBox3"});
    } else if (c == wz_lot || c == wz_winkel) {
        texte["GroupBox1"] = t(30063);
        texte["GroupBox2"] = QStringLiteral("Länge bestimmen");
        zeigen["GroupBox3"] = false;
        texte["Label19"] = t(30045);
        zeigen["Label3"] = true;
        verbergen({"x1eingabe", "y1eingabe", "Label18", "CheckBox1", "CheckBox3", "y2eingabe", "Label20",
                   "CheckBox4", "CheckBox5"});
    } else if (ist(c, {wz_kreisbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger, wz_flaeche_bogen})) {
        texte["GroupBox1"] = t(30059);
        texte["GroupBox2"] = t(30060);
        texte["GroupBox3"] = t(30068);
        texte["Label19"] = t(30061);
        texte["Label21"] = t(30069);
        texte["Label22"] = t(30070);
        verbergen({"y2eingabe", "Label20", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"});
    } else if (ist(c, {wz_kreisbogen_dreipunkte, wz_kreis_dreipunkte, wz_kreis_zweipunkte,
                       wz_flaeche_kreis_dreipunkte, wz_flaeche_bogen_dreipunkte, wz_vieleck,
                       wz_flaeche_vieleck, wz_kreissegment, wz_verlauf_linear, wz_verlauf_n_ecken})) {
        texte["GroupBox1"] = t(ist(c, {wz_vieleck, wz_flaeche_vieleck, wz_verlauf_n_ecken}) ? 30059 : 30071);
        texte["GroupBox2"] = t(30072);
        texte["GroupBox3"] = t(30073);
        if (ist(c, {wz_kreis_zweipunkte, wz_vieleck, wz_flaeche_vieleck, wz_verlauf_n_ecken}))
            zeigen["GroupBox3"] = false;
    } else if (ist(c, {wz_ellipse_mittelpunkt, wz_flaeche_ellipse})) {
        texte["GroupBox1"] = t(30059);
        texte["GroupBox2"] = t(30060);
        zeigen["GroupBox3"] = false;
        texte["Label19"] = t(30074);
        texte["Label20"] = t(30075);
        verbergen({"CheckBox4", "CheckBox5"});
    } else if (ist(c,
                   {wz_ellipsenbogen_gegenuhrzeiger, wz_ellipsenbogen_uhrzeiger, wz_flaeche_ellipsenbogen})) {
        texte["GroupBox1"] = t(30059);
        texte["GroupBox2"] = t(30076);
        texte["GroupBox3"] = t(30068);
        texte["Label19"] = t(30074);
        texte["Label20"] = t(30075);
        texte["Label21"] = t(30069);
        texte["Label22"] = t(30070);
        verbergen({"CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"});
    } else if (zwischen(c, wz_linien_trimmen, wz_kreis_an_linie_trimmen) || c == wz_tangente_zwei_kreise ||
               c == wz_tangentialbogen) {
        if (ist(c, {wz_kreise_trimmen, wz_tangente_zwei_kreise, wz_tangentialbogen})) {
            texte["GroupBox1"] = t(30077);
            texte["GroupBox2"] = t(30078);
        } else if (c == wz_linie_an_kreis_trimmen) {
            texte["GroupBox1"] = t(30079);
            texte["GroupBox2"] = t(30080);
        } else if (c == wz_kreis_an_linie_trimmen) {
            texte["GroupBox1"] = QStringLiteral("1.) Kreis wählen");
            texte["GroupBox2"] = QStringLiteral("2.) Linie wählen");
        } else {
            texte["GroupBox1"] = t(30081);
            texte["GroupBox2"] = t(30082);
        }
        zeigen["GroupBox3"] = false;
        zeigen["Label3"] = zeigen["Label4"] = true;
        verbergen({"x1eingabe", "y1eingabe", "x2eingabe", "y2eingabe", "Label17", "Label18", "Label19",
                   "Label20", "CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5"});
    } else if (c == wz_bezierkurve || c == wz_flaeche_bezierkurve) {
        texte["GroupBox1"] = t(30055);
        texte["GroupBox2"] = t(30056);
        texte["GroupBox3"] = t(30083);
        zeigen["Label23"] = true;
        verbergen({"x3eingabe", "y3eingabe", "Label21", "Label22", "CheckBox6", "CheckBox7"});
    } else if (c == wz_spline || c == wz_flaeche_spline) {
        texte["GroupBox1"] = t(30055);
        texte["GroupBox2"] = t(30084);
        zeigen["GroupBox3"] = false;
    } else if (c == wz_auswahl) {
        texte["GroupBox1"] = t(30085);
        zeigen["GroupBox2"] = zeigen["GroupBox3"] = false;
        zeigen["Label3"] = zeigen["Label4"] = true;
        verbergen({"x1eingabe", "y1eingabe", "Label17", "Label18", "CheckBox1", "CheckBox3"});
    } else if (c == wz_auswahl_ziehen || c == wz_punktbearbeitung) {
        texte["GroupBox1"] = t(30086);
        texte["GroupBox2"] = t(c == wz_punktbearbeitung ? 30088 : 30087);
        zeigen["GroupBox3"] = false;
        zeigen["Label3"] = true;
        verbergen({"x1eingabe", "y1eingabe", "Label17", "Label18", "CheckBox1", "CheckBox3"});
    } else if (c == wz_ursprung || c == wz_referenzpunkt) {
        // The title depends on which of ursprungsetzen and koordinatenursprungsetzen is 1: both,
        // only one of them, or neither each pick their own text.
        const bool raster = ursprungsetzen == 1, koordinaten = koordinatenursprungsetzen == 1;
        texte["GroupBox1"] = t(raster && koordinaten ? 30090 : raster ? 30089 : koordinaten ? 30091 : 30092);
        zeigen["GroupBox2"] = zeigen["GroupBox3"] = false;
    } else {
        // Any other tool gets a single group, whose point is picked with the mouse.
        texte["GroupBox1"] = t(30093);
        zeigen["GroupBox2"] = zeigen["GroupBox3"] = false;
        zeigen["Label3"] = zeigen["Label4"] = true;
        verbergen({"x1eingabe", "y1eingabe", "x2eingabe", "y2eingabe", "Label17", "Label18", "CheckBox1",
                   "CheckBox3"});
    }

    // The Left value for the buttons follows the last visible group: 168 with group 1 alone, 332
    // with two groups and 496 with all three.
    const int links = !zeigen["GroupBox2"] ? 168 : !zeigen["GroupBox3"] ? 332 : 496;

    // The phase.
    std::map<std::string, bool> frei;
    // Only the current phase's fields are freed. In phases 1 and 2 the OK and Cancel buttons are
    // hidden when that phase's group takes the mouse only. At phase 0 or below frei stays empty,
    // so no field is locked or freed and klickinbearbeitung keeps its value.
    const int phase = aktuelle_phase();
    if (phase == 1) {
        frei = {{"x1eingabe", true}, {"y1eingabe", true}, {"x2eingabe", false},
                {"y2eingabe", false}, {"x3eingabe", false}, {"y3eingabe", false}};
        klickinbearbeitung = klickaktiv1;
        if (zeigen["Label3"])
            zeigen["Button2"] = zeigen["BitBtn2"] = false;
    } else if (phase == 2) {
        frei = {{"x1eingabe", false}, {"y1eingabe", false}, {"x2eingabe", true},
                {"y2eingabe", true}, {"x3eingabe", false}, {"y3eingabe", false}};
        klickinbearbeitung = klickaktiv2;
        if (zeigen["Label4"])
            zeigen["Button2"] = zeigen["BitBtn2"] = false;
    } else if (phase >= 3) {
        frei = {{"x1eingabe", false}, {"y1eingabe", false}, {"x2eingabe", false},
                {"y2eingabe", false}};
        klickinbearbeitung = klickaktiv3;
        if (zeigen["Label23"])
            ok_aktiv = false;
        // Arcs take the start angle in phase 3 (x3eingabe only) and the end angle in phase 4
        // (y3eingabe only, with klickaktiv4). Other tools take a full third point.
        if (ist_bogen(c)) {
            if (phase == 3) {
                frei["x3eingabe"] = true;
                frei["y3eingabe"] = false;
            } else {
                frei["x3eingabe"] = false;
                frei["y3eingabe"] = true;
                klickinbearbeitung = klickaktiv4;
            }
        } else {
            frei["x3eingabe"] = frei["y3eingabe"] = true;
        }
    }

    // Group boxes get their title; any other control gets its text.
    for (const auto &[name, text] : texte) {
        QObject *o = bedienelement(QString::fromStdString(name));
        if (auto *g = qobject_cast<QGroupBox *>(o))
            g->setTitle(text);
        else
            element_text_setzen(QString::fromStdString(name), text);
    }
    // Only controls whose shown state actually changes are touched, as the note at the top
    // explains.
    for (const auto &[name, an] : zeigen)
        if (QWidget *w = widget(name.c_str()); w && w->isHidden() == an)
            w->setVisible(an);
    for (const auto &[name, an] : frei) {
        if (an)
            eingabefeld_freigeben(feld(name.c_str()));
        else
            eingabefeld_sperren(feld(name.c_str()));
    }
    for (const char *knopf : {"Button2", "BitBtn2"})
        if (QWidget *w = widget(knopf))
            w->setProperty("Left", links);
    element_aktiv_setzen(QStringLiteral("Button2"), ok_aktiv);
    // The panel itself is shown last if it was hidden.
    if (QWidget *panel = widget("Koordinateneingabe"); panel && panel->isHidden())
        panel->show();
}

void eingabepunkt_berechnen(const QString &xtext, const QString &ytext, bool polar, bool relativ,
                            double &x, double &y)
{
    punkt_aus_zahlen(zahl(xtext), zahl(ytext), polar, relativ, x, y);
}

// An empty field, a lone 0 or a lone minus sign (as while a negative number is being typed) gives
// 0 without evaluation. Otherwise commas become points, eingabeberechnen rewrites the text, an
// empty result reads as 0, and the value is clamped. Example: "1,5" reads as 1.5.
double eingabewert_lesen(QLineEdit *e, double min, double max)
{
    if (!e)
        return 0;
    QString text = e->text();
    double wert = 0;
    if (!(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("-"))) {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        eingabeberechnen(text);
        if (text.isEmpty())
            text = QStringLiteral("0");
        wert = zahl(text);
    }
    if (wert < min)
        wert = min;
    if (wert > max)
        wert = max;
    return wert;
}

void koordinateneingabe_uebernehmen(QObject *Sender)
{
    const TWerkzeugcode c = werkzeugcode;
    // Fields are clamped to ±L before they are read. Unlike the preview, this path reads plain
    // numbers with feldzahl.
    const double L = grenze();
    const double f = einheitenfaktor, s = massstab();
    const float a = koordinatensystemwinkel;
    double x = 0, y = 0;
    switch (aktuelle_phase()) {
    case 1: {
        begrenzen("x1eingabe", -L, L);
        begrenzen("y1eingabe", -L, L);
        punkt_aus_zahlen(feldzahl("x1eingabe"), feldzahl("y1eingabe"), gedrueckt("CheckBox3"),
                         gedrueckt("CheckBox1"), x, y);
        // Point 1 becomes both the phase point and the reference point, and is then handed over as
        // its rounded pixel position.
        punkt_anwenden(1, x, y);
        uebergeben(Sender, 1, gerundet(punktx1), gerundet(punkty1));
        break;
    }
    case 2: {
        // When ebenenverschiebemodus is 1, the flag is raised before the point is computed;
        // uebergeben clears it after the click in any case.
        if (ebenenverschiebemodus == 1)
            koordinateneingabeaktiv = 1;
        gummiband_weg();
        begrenzen("x2eingabe", -L, L);
        // y2eingabe is clamped only when visible, since the circle tools hide it.
        if (sichtbar("y2eingabe"))
            begrenzen("y2eingabe", -L, L);
        const double wx = feldzahl("x2eingabe"), wy = feldzahl("y2eingabe");
        if (ist(c, {wz_kreis_mittelpunkt, wz_kreisbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger, wz_vollkreis,
                    wz_flaeche_bogen, wz_konzentrisch, wz_verlauf_kreis, wz_hilfskreis})) {
            gummiband_weg();
            // Only x2eingabe counts here: both radii become the typed radius in pixels. For
            // concentric arcs, abstand gets the radius in drawing units and abstand2 the same
            // radius in pixels.
            radiusx = radiusy = pixellaenge(wx);
            if (c == wz_konzentrisch) {
                abstand = radiusx * pixelgroesse;
                abstand2 = radiusy;
            }
            // The point the live preview would have left: the click ahead must not see point 2
            // on point 1 when the value was never previewed.
            punktx2 = punktx1 + radiusx;
            punkty2 = punkty1;
        } else if (ist(c, {wz_ellipse_mittelpunkt, wz_ellipsenbogen_gegenuhrzeiger,
                           wz_ellipsenbogen_uhrzeiger, wz_flaeche_ellipse, wz_flaeche_ellipsenbogen})) {
            gummiband_weg();
            radiusx = pixellaenge(wx);
            radiusy = pixellaenge(wy);
            // In a turned system point 2 keeps its value; only the radii change.
            if (a == 0) {
                punktx2 = punktx1 + radiusx;
                punkty2 = punkty1 + radiusy;
            }
            gummibandx = gummibandy = -1;
        } else if (ist(c, {wz_rechteck, wz_flaeche_rechteck, wz_ellipse_rechteck}) &&
                   gedrueckt("CheckBox4") && !gedrueckt("CheckBox5") && a != 0) {
            // A rectangle typed as relative Cartesian width and height in a turned system. Points
            // 3 and 2 follow the turned axes, and the reference point moves to point 2 without the
            // view offset. Two edges, from point 1 through point 3 to point 2, are drawn on the
            // surface canvas at once.
            radiusx = pixellaenge(wx);
            radiusy = pixellaenge(wy);
            gedrehtes_rechteck(radiusx, radiusy);
            gummibandx = gummibandy = -1;
            referenzpunktzeichnen();
            referenzpunktx = punktx2 + ansichtlinks / pixelgroesse;
            referenzpunkty = punkty2 + ansichtoben / pixelgroesse;
            referenzpunktzeichnen();
            if (TCanvas *cv = flaechencanvas()) {
                cv->MoveTo(gerundet(punktx1), gerundet(punkty1));
                cv->LineTo(gerundet(punktx3), gerundet(punkty3));
                cv->LineTo(gerundet(punktx2), gerundet(punkty2));
                flaeche_aktualisieren();
            }
        } else if (ist(c, {wz_lot, wz_parallele, wz_hilfslinie_parallel})) {
            // The typed length is turned from user units into drawing units; a factor or scale of
            // 0 gives length 0.
            laengenpunkt(f * s != 0 ? wx / f / s : 0);
        } else {
            // For any other tool, the point typed with group 2's boxes becomes point 2 and the
            // reference point. Tangent and parallelogram also keep it, in drawing units, as
            // masspunkt2.
            punkt_aus_zahlen(wx, wy, gedrueckt("CheckBox5"), gedrueckt("CheckBox4"), x, y);
            punkt_anwenden(2, x, y);
            if (c == wz_tangente_kreis || c == wz_parallelogramm) {
                masspunktx2 = x;
                masspunkty2 = y;
            }
        }
        // The coordinates passed are 0, 0; the values set above stay in the shared point
        // variables.
        uebergeben(Sender, 2, 0, 0);
        break;
    }
    case 3: {
        begrenzen("x3eingabe", -L, L);
        begrenzen("y3eingabe", -L, L);
        if (ist_bogen(c)) {
            // After the ±L bounds, arc angles are clamped again to 0..360.
            begrenzen("x3eingabe", 0, 360);
            begrenzen("y3eingabe", 0, 360);
            gummiband_weg();
            referenzbogenstartwinkel = float(feldzahl("x3eingabe"));
            referenzbogenendwinkel = float(feldzahl("y3eingabe"));
            int32_t X = 0, Y = 0;
            bogenpunkt_bei(referenzbogenstartwinkel, X, Y);
            // The end is moved past the start, so start 300 and end 30 become end 390.
            if (referenzbogenendwinkel < referenzbogenstartwinkel)
                referenzbogenendwinkel += 360;
            // The click goes to the arc point at the start angle.
            uebergeben(Sender, 3, X, Y);
            break;
        }
        gummiband_weg();
        // For other tools, group 3's boxes (CheckBox7 for polar, CheckBox6 for relative) shape
        // point 3.
        punkt_aus_zahlen(feldzahl("x3eingabe"), feldzahl("y3eingabe"), gedrueckt("CheckBox7"),
                         gedrueckt("CheckBox6"), x, y);
        punkt_anwenden(3, x, y);
        // Three-point circles are solved from points 1, 2 and 3. For the segment, point 3 is
        // passed as the middle point.
        if (ist(c, {wz_kreisbogen_dreipunkte, wz_kreis_dreipunkte, wz_flaeche_kreis_dreipunkte,
                    wz_flaeche_bogen_dreipunkte, wz_verlauf_linear}))
            dreipunktkreis_berechnen(punktx1, punkty1, punktx2, punkty2, punktx3, punkty3);
        else if (c == wz_kreissegment)
            dreipunktkreis_berechnen(punktx1, punkty1, punktx3, punkty3, punktx2, punkty2);
        // Both flags are cleared before the handover, and uebergeben clears
        // koordinateneingabeaktiv again afterwards.
        koordinateneingabeaktiv = 0;
        vorschaumodus = 0;
        uebergeben(Sender, 3, 0, 0);
        break;
    }
    case 4: {
        begrenzen("x3eingabe", -L, L);
        begrenzen("y3eingabe", -L, L);
        if (ist_bogen(c)) {
            // In phase 4 arc angles may be negative, down to -360.
            begrenzen("x3eingabe", -360, 360);
            begrenzen("y3eingabe", -360, 360);
            gummiband_weg();
            referenzbogenstartwinkel = float(feldzahl("x3eingabe"));
            referenzbogenendwinkel = float(feldzahl("y3eingabe"));
            if (referenzbogenendwinkel < referenzbogenstartwinkel)
                referenzbogenendwinkel += 360;
        } else {
            // The fourth point of the tools that have one (the gradients), typed like the
            // others and handed to the phase's own handler.
            gummiband_weg();
            punkt_aus_zahlen(feldzahl("x3eingabe"), feldzahl("y3eingabe"), gedrueckt("CheckBox7"),
                             gedrueckt("CheckBox6"), x, y);
            punkt_anwenden(4, x, y);
        }
        uebergeben(Sender, 4, 0, 0);
        break;
    }
    default:
        break;
    }
    // The panel is adapted to the phase that the handover has left.
    koordinateneingabe_anpassen();
}

void koordinateneingabe_vorschau(QObject *Sender)
{
    const TWerkzeugcode c = werkzeugcode;
    const double L = grenze();
    const double f = einheitenfaktor, s = massstab();
    const float a = koordinatensystemwinkel;
    // The preview reads with eingabewert_lesen, clamped to ±L, which evaluates expressions and
    // lets a half-typed minus count as 0.
    const auto lesen = [L](const char *name) { return eingabewert_lesen(feld(name), -L, L); };
    double x = 0, y = 0;
    switch (aktuelle_phase()) {
    case 1:
        // Nothing is previewed while a needed field is empty.
        if (leer("x1eingabe") || leer("y1eingabe"))
            return;
        punkt_aus_zahlen(lesen("x1eingabe"), lesen("y1eingabe"), gedrueckt("CheckBox3"),
                         gedrueckt("CheckBox1"), x, y);
        // Point 1 is written only when the pixel size is positive; otherwise the old point 1 is
        // previewed.
        if (pixelgroesse > 0) {
            punktx1 = (x - ansichtlinks) / pixelgroesse;
            punkty1 = (y - ansichtoben) / pixelgroesse;
        }
        vorschau_rufen(Sender, 1, punktx1, punkty1);
        break;
    case 2: {
        if (leer("x2eingabe") || (sichtbar("y2eingabe") && leer("y2eingabe")))
            return;
        const double wx = lesen("x2eingabe"), wy = lesen("y2eingabe");
        if (ist(c, {wz_kreis_mittelpunkt, wz_kreisbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger, wz_vollkreis,
                    wz_flaeche_bogen, wz_konzentrisch, wz_verlauf_kreis, wz_hilfskreis})) {
            radiusx = pixellaenge(wx);
            // The preview uses radiusy 0 and abstand2 0, while the handover sets both radii to the
            // typed value.
            radiusy = 0;
            if (c == wz_konzentrisch) {
                abstand = radiusx * pixelgroesse;
                abstand2 = 0;
            }
            punktx2 = punktx1 + radiusx;
            punkty2 = punkty1 + radiusy;
        } else if (ist(c, {wz_ellipse_mittelpunkt, wz_ellipsenbogen_gegenuhrzeiger,
                           wz_ellipsenbogen_uhrzeiger, wz_flaeche_ellipse, wz_flaeche_ellipsenbogen})) {
            radiusx = pixellaenge(wx);
            radiusy = pixellaenge(wy);
            // In a turned system, the two radii set points 2 and 3 along the turned axes.
            if (a != 0) {
                gedrehtes_rechteck(radiusx, radiusy);
            } else {
                punktx2 = punktx1 + radiusx;
                punkty2 = punkty1 + radiusy;
            }
        } else if (ist(c, {wz_rechteck, wz_flaeche_rechteck, wz_ellipse_rechteck}) && gedrueckt("CheckBox4") &&
                   !gedrueckt("CheckBox5") && a != 0) {
            radiusx = pixellaenge(wx);
            radiusy = pixellaenge(wy);
            gedrehtes_rechteck(radiusx, radiusy);
        } else if (ist(c, {wz_lot, wz_parallele, wz_hilfslinie_parallel})) {
            // The foot point is computed from referenzlinie first, because laengenpunkt measures
            // its angle from it.
            lotfusspunkt(schnittpunktx, schnittpunkty, referenzlinie[0], referenzlinie[1],
                         referenzlinie[2], referenzlinie[3], masspunktx2, masspunkty2);
            laengenpunkt(f * s != 0 ? wx / f / s : 0);
        } else {
            punkt_aus_zahlen(wx, wy, gedrueckt("CheckBox5"), gedrueckt("CheckBox4"), x, y);
            if (pixelgroesse > 0) {
                punktx2 = (x - ansichtlinks) / pixelgroesse;
                punkty2 = (y - ansichtoben) / pixelgroesse;
            }
            if (c == wz_tangente_kreis || c == wz_parallelogramm) {
                masspunktx2 = x;
                masspunkty2 = y;
            }
        }
        vorschau_rufen(Sender, 2, punktx2, punkty2);
        break;
    }
    case 3: {
        const bool bogen = ist_bogen(c);
        // In phase 3, arcs need only x3eingabe.
        if (leer("x3eingabe") || (!bogen && leer("y3eingabe")))
            return;
        punkt_aus_zahlen(lesen("x3eingabe"), lesen("y3eingabe"), gedrueckt("CheckBox7"),
                         gedrueckt("CheckBox6"), x, y);
        if (pixelgroesse > 0) {
            punktx3 = (x - ansichtlinks) / pixelgroesse;
            punkty3 = (y - ansichtoben) / pixelgroesse;
        }
        if (bogen) {
            // The start angle is read within ±360 and the end is preset to 360. The preview goes
            // to the arc point at the start angle.
            referenzbogenstartwinkel = float(eingabewert_lesen(feld("x3eingabe"), -360, 360));
            referenzbogenendwinkel = 360;
            int32_t X = 0, Y = 0;
            bogenpunkt_bei(referenzbogenstartwinkel, X, Y);
            vorschau_rufen(Sender, 3, X, Y);
        } else {
            vorschau_rufen(Sender, 3, punktx3, punkty3);
        }
        break;
    }
    case 4: {
        if (leer("x3eingabe") || leer("y3eingabe"))
            return;
        if (ist_bogen(c)) {
            referenzbogenstartwinkel = float(eingabewert_lesen(feld("x3eingabe"), -360, 360));
            referenzbogenendwinkel = float(eingabewert_lesen(feld("y3eingabe"), -360, 360));
            int32_t X = 0, Y = 0;
            // Phase 4 previews the arc point at the end angle.
            bogenpunkt_bei(referenzbogenendwinkel, X, Y);
            vorschau_rufen(Sender, 4, X, Y);
            break;
        }
        punkt_aus_zahlen(lesen("x3eingabe"), lesen("y3eingabe"), gedrueckt("CheckBox7"),
                         gedrueckt("CheckBox6"), x, y);
        if (pixelgroesse > 0) {
            punktx4 = (x - ansichtlinks) / pixelgroesse;
            punkty4 = (y - ansichtoben) / pixelgroesse;
        }
        vorschau_rufen(Sender, 4, punktx4, punkty4);
        break;
    }
    default:
        break;
    }
}

// Runs once per form. Each group gets a four-row grid in place of its layout: x, y, the relative
// and polar boxes, and the mouse-only label. The label is created when the form has none. The
// fields get a fixed width of 90, and the panel's height is measured at the end.
void koordinateneingabe_einrichten(QObject *form)
{
    QWidget *panel = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Koordinateneingabe"), form));
    if (!panel)
        return;
    const auto finden = [form](const char *name) {
        return qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name), form));
    };
    for (int g = 0; g < 3; ++g) {
        auto *gruppe = qobject_cast<QGroupBox *>(finden(gruppen[g]));
        if (!gruppe)
            continue;
        QWidget *maus = finden(mauslabels[g]);
        if (!maus)
            maus = new QLabel(QStringLiteral("Eingabe nur mit der Maus"), gruppe);
        maus->setObjectName(QString::fromLatin1(mauslabels[g]));
        maus->setParent(gruppe);
        maus->hide();
        // A widget takes no second layout, so the old one is deleted first; its widgets stay
        // children of the group.
        delete gruppe->layout();
        auto *raster = new QGridLayout(gruppe);
        raster->setContentsMargins(4, 2, 4, 2);
        raster->setSpacing(2);
        const auto setzen = [&](const char *name, int zeile, int spalte) {
            if (QWidget *w = finden(name)) {
                w->setParent(gruppe);
                raster->addWidget(w, zeile, spalte);
            }
        };
        setzen(xlabels[g], 0, 0);
        setzen(xfelder[g], 0, 1);
        setzen(ylabels[g], 1, 0);
        setzen(yfelder[g], 1, 1);
        setzen(relativkaesten[g], 2, 0);
        setzen(polarkaesten[g], 2, 1);
        raster->addWidget(maus, 3, 0, 1, 2);
        for (const char *name : {xfelder[g], yfelder[g]})
            if (QWidget *w = finden(name))
                w->setFixedWidth(90);
    }
    // Removing and adding again puts the three groups and the two buttons in this order at the end
    // of the row, and the stretch after them keeps them together at the start.
    if (auto *reihe = qobject_cast<QBoxLayout *>(panel->layout())) {
        for (const char *name : {"GroupBox1", "GroupBox2", "GroupBox3", "Button2", "BitBtn2"})
            if (QWidget *w = finden(name)) {
                reihe->removeWidget(w);
                reihe->addWidget(w);
            }
        reihe->addStretch(1);
    }
    // A button without text gets the style's standard OK or Cancel icon.
    if (auto *ok = qobject_cast<QAbstractButton *>(finden("Button2")); ok && ok->text().isEmpty())
        ok->setIcon(ok->style()->standardIcon(QStyle::SP_DialogOkButton));
    if (auto *ab = qobject_cast<QAbstractButton *>(finden("BitBtn2")); ab && ab->text().isEmpty())
        ab->setIcon(ab->style()->standardIcon(QStyle::SP_DialogCancelButton));
    koordinateneingabe_hoehe_lernen(form);
}

void koordinateneingabe_hoehe_lernen(QObject *form)
{
    QWidget *panel = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Koordinateneingabe"), form));
    if (!panel)
        return;
    const auto finden = [form](const char *name) {
        return qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name), form));
    };
    // Measured as shown: with the style's fonts and margins.
    panel->ensurePolished();
    for (QWidget *w : panel->findChildren<QWidget *>())
        w->ensurePolished();
    // Every row is shown for the measurement, with its hidden flag saved, so the layouts size for
    // the fullest group. Afterwards the flags are put back as they were.
    std::vector<std::pair<QWidget *, bool>> vorher;
    for (int g = 0; g < 3; ++g)
        for (const char *name : {xlabels[g], xfelder[g], ylabels[g], yfelder[g], relativkaesten[g],
                                 polarkaesten[g], mauslabels[g]})
            if (QWidget *w = finden(name)) {
                vorher.emplace_back(w, w->isHidden());
                w->setHidden(false);
            }
    // Invalidating the group layouts drops their cached sizes, both before and after the restore,
    // so the next layout pass sees the current rows.
    const auto neu_messen = [&finden] {
        for (const char *g : gruppen)
            if (QWidget *gruppe = finden(g); gruppe && gruppe->layout())
                gruppe->layout()->invalidate();
    };
    neu_messen();
    panel->sizeHint();
    for (const auto &[w, verborgen] : vorher)
        w->setHidden(verborgen);
    neu_messen();
    panel->updateGeometry();
}
