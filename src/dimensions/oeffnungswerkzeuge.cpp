#include "dimensions/oeffnungswerkzeuge.h"

#include "dimensions/architektureinstellungen.h"
#include "dimensions/wandwerkzeuge.h"
#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "tools/werkzeughilfen.h"
#include "view/ansichtsbefehle.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t weiss = 0xFFFFFF;

// What the first click took from the picked edge: pen, colour and line style.
uint8_t kantenstift = 0;
int32_t kantenfarbe = 0;
int16_t kantenstil = 1;
bool gewaehlt = false;
// The direction across the wall as a unit vector, from the second edge to the first; wandwinkel
// holds it as an angle, this keeps it exact for the placing.
double querx = 0, query = 1;

double pixel() { return std::isfinite(pixelgroesse) && pixelgroesse > 0 ? pixelgroesse : 1; }

double massstab()
{
    const double s = (aktiveebene >= 1 && aktiveebene <= 64) ? ebenenmassstaebe[aktiveebene] : 0;
    const double m = s != 0 && std::isfinite(s) ? s : zeichnungsmassstab;
    return std::isfinite(m) && m != 0 ? m : 1;
}

double px(double x) { return (x - ansichtlinks) / pixel(); }
double py(double y) { return (y - ansichtoben) / pixel(); }

// The wall's measure from the two edges as they stand: thickness and the direction from the
// second edge across to the first.
void messen()
{
    double gx = 0, gy = 0;
    lotfusspunkt(gx, gy, mauerseite1[0], mauerseite1[1], mauerseite1[2], mauerseite1[3],
                 mauerseite2[0], mauerseite2[1]);
    oeffnungswanddicke = std::hypot(gx - mauerseite2[0], gy - mauerseite2[1]);
    wandwinkel = float(double(richtung(mauerseite2[0], mauerseite2[1], gx, gy)) * std::numbers::pi / 180);
    if (oeffnungswanddicke > 0) {
        querx = (gx - mauerseite2[0]) / oeffnungswanddicke;
        query = (gy - mauerseite2[1]) / oeffnungswanddicke;
    } else {
        querx = std::cos(double(wandwinkel));
        query = -std::sin(double(wandwinkel));
    }
}

// Moves F so that F .. F + b·u lies within the edge A1 A2.
void platzieren(double &fx, double &fy, double b, double ux, double uy, double a1x, double a1y,
                double a2x, double a2y)
{
    double e1 = 0, e2 = 0, k = 0;
    bool inx = true;
    if (a1x != a2x) {
        e1 = a1x;
        e2 = a2x;
        k = ux;
    } else if (a1y != a2y) {
        e1 = a1y;
        e2 = a2y;
        k = uy;
        inx = false;
    } else {
        return;
    }
    auto f = [&] { return inx ? fx : fy; };
    auto auf_a1 = [&] { fx = a1x; fy = a1y; };
    auto auf_a2 = [&] { fx = a2x; fy = a2y; };
    auto vor_a1 = [&] { fx = a1x - b * ux; fy = a1y - b * uy; };
    auto vor_a2 = [&] { fx = a2x - b * ux; fy = a2y - b * uy; };
    if (e1 < e2) {
        if (k * b > 0) {
            if (f() < e1)
                auf_a1();
            if (f() + k * b > e2)
                vor_a2();
        } else {
            if (f() + k * b < e1)
                vor_a1();
            if (f() > e2)
                auf_a2();
        }
    } else if (e1 > e2) {
        if (k * b > 0) {
            if (f() + k * b > e1)
                vor_a1();
            if (f() < e2)
                auf_a2();
        } else {
            if (f() > e1)
                auf_a1();
            if (f() + k * b < e2)
                vor_a2();
        }
    }
}

void markieren(int32_t i)
{
    undozustand_setzen(i, undostufe);
    undotauschzustand_setzen(i, 0);
    auswahlmarke_setzen(i, 1);
}

void linie(int32_t farbe, const double *a, const double *b)
{
    const int32_t vorher = objektanzahl;
    linie_anlegen(farbe, a[0], a[1], b[0], b[1]);
    if (objektanzahl > vorher)
        markieren(objektanzahl);
}

// The white cover over the wall between its edges; style is the polygon's (negative) style.
void abdeckung(const double (&q)[5][2], int16_t stil)
{
    punktliste_aus(q, 5);
    const int32_t farbe = zeichenfarbe;
    const int16_t stilvorher = linienstil;
    zeichenfarbe = weiss;
    linienstil = stil;
    const int32_t vorher = objektanzahl;
    polygon_anlegen(weiss);
    zeichenfarbe = farbe;
    linienstil = stilvorher;
    if (objektanzahl <= vorher)
        return;
    const int32_t i = objektanzahl;
    rand_setzen(i, 0);
    schraffurname_setzen(i, QString());
    fuellfarbe_setzen(i, 0);
    textur_setzen(i, 0, 0, 0);
    transparenz_setzen(i, 0);
    markieren(i);
}

void gruppieren(const QString &name)
{
    auswahl_aktualisieren();
    neuergruppenname = name;
    werkzeuggruppe = 1;
    auswahl_gruppieren();
    alles_abwaehlen();
}

void fenster_anlegen(const TOeffnungspunkte &o)
{
    const double d = o.d, s = o.s;
    const double t = std::min(d / 2, 100 / massstab() / pixel());
    const double l = 120 / massstab() / pixel();
    const auto &w = o.p;
    auto quer = [&](const double *p, double f, double out[2]) {
        out[0] = p[0] - f * o.vx;
        out[1] = p[1] - f * o.vy;
    };
    double g1[2], g2[2], h1[2], h2[2], i1[2], j1[2], i2[2], j2[2];
    quer(w[0], d / 2 - t / 2, g1);
    quer(w[1], d / 2 - t / 2, g2);
    quer(w[0], d / 2 + t / 2, h1);
    quer(w[1], d / 2 + t / 2, h2);
    i1[0] = g1[0] + l * o.ux;
    i1[1] = g1[1] + l * o.uy;
    j1[0] = h1[0] + l * o.ux;
    j1[1] = h1[1] + l * o.uy;
    i2[0] = g2[0] - l * o.ux;
    i2[1] = g2[1] - l * o.uy;
    j2[0] = h2[0] - l * o.ux;
    j2[1] = h2[1] - l * o.uy;
    alles_abwaehlen();
    undoschritt_beginnen();
    const double q[5][2] = {{w[0][0] + s * o.vx, w[0][1] + s * o.vy}, {w[1][0] + s * o.vx, w[1][1] + s * o.vy},
                            {w[2][0] - s * o.vx, w[2][1] - s * o.vy}, {w[3][0] - s * o.vx, w[3][1] - s * o.vy},
                            {w[0][0] + s * o.vx, w[0][1] + s * o.vy}};
    abdeckung(q, int16_t(-linienstil));
    const uint8_t stiftvorher = zeichenstift;
    const int16_t stilvorher = linienstil;
    zeichenstift = bruestungsstift;
    linie(zeichenfarbe, w[0], w[1]);
    linie(zeichenfarbe, w[2], w[3]);
    linienstil = fensterstil;
    zeichenstift = fensterstift;
    linie(zeichenfarbe, g1, g2);
    linie(zeichenfarbe, h1, h2);
    linie(zeichenfarbe, i1, j1);
    linie(zeichenfarbe, i2, j2);
    zeichenstift = kantenstift;
    linie(kantenfarbe, w[1], w[2]);
    linie(kantenfarbe, w[3], w[0]);
    zeichenstift = stiftvorher;
    linienstil = stilvorher;
    gruppieren(QStringLiteral("Fenster"));
}

void tuer_anlegen(const TOeffnungspunkte &o)
{
    const double s = o.s;
    const auto &dd = o.p;
    alles_abwaehlen();
    undoschritt_beginnen();
    const double q[5][2] = {{dd[0][0] + s * o.vx, dd[0][1] + s * o.vy}, {dd[1][0] + s * o.vx, dd[1][1] + s * o.vy},
                            {dd[2][0] - s * o.vx, dd[2][1] - s * o.vy}, {dd[3][0] - s * o.vx, dd[3][1] - s * o.vy},
                            {dd[0][0] + s * o.vx, dd[0][1] + s * o.vy}};
    abdeckung(q, -1);
    const uint8_t stiftvorher = zeichenstift;
    const int16_t stilvorher = linienstil;
    zeichenstift = kantenstift;
    linienstil = tuerstil;
    linie(kantenfarbe, dd[1], dd[2]);
    linie(kantenfarbe, dd[3], dd[0]);
    zeichenstift = tuerstift;
    linie(zeichenfarbe, dd[0], o.k);
    zeichenstift = tuerbogenstift;
    float alpha = richtung(dd[0][0], dd[0][1], dd[1][0], dd[1][1]);
    float beta = richtung(dd[0][0], dd[0][1], o.k[0], o.k[1]);
    float a1 = alpha, a2 = beta;
    if (tueranschlag == 0) {
        if (beta < alpha)
            a2 = beta + 360;
    } else {
        a1 = beta;
        a2 = alpha < beta ? alpha + 360 : alpha;
    }
    const double b = std::hypot(o.k[0] - dd[0][0], o.k[1] - dd[0][1]);
    const int32_t vorher = objektanzahl;
    bogen_anlegen(zeichenfarbe, dd[0][0], dd[0][1], b, b, a1, a2, 0);
    if (objektanzahl > vorher)
        markieren(objektanzahl);
    zeichenstift = stiftvorher;
    linienstil = stilvorher;
    gruppieren(QStringLiteral("Tür"));
}

void durchbruch_anlegen(const TOeffnungspunkte &o)
{
    const int32_t farbe = zeichenfarbe;
    const int16_t stilvorher = linienstil;
    const uint8_t stiftvorher = zeichenstift;
    const double s = o.s;
    const auto &p = o.p;
    alles_abwaehlen();
    undoschritt_beginnen();
    double q[5][2] = {{p[0][0] + s * o.vx, p[0][1] + s * o.vy}, {p[1][0] + s * o.vx, p[1][1] + s * o.vy},
                      {p[2][0], p[2][1]}, {p[3][0], p[3][1]}, {p[0][0] + s * o.vx, p[0][1] + s * o.vy}};
    if (o.durch) {
        q[2][0] -= s * o.vx;
        q[2][1] -= s * o.vy;
        q[3][0] -= s * o.vx;
        q[3][1] -= s * o.vy;
    }
    abdeckung(q, int16_t(-linienstil));
    linienstil = kantenstil;
    zeichenstift = kantenstift;
    if (nischenlinien == 1) {
        zeichenstift = nischenstift;
        linienstil = nischenstil;
        linie(farbe, p[0], p[1]);
    }
    if (!o.durch) {
        zeichenstift = kantenstift;
        linienstil = 1;
        linie(kantenfarbe, p[2], p[3]);
    } else {
        linie(nischenlinien == 1 ? farbe : weiss, p[2], p[3]);
    }
    zeichenstift = kantenstift;
    linienstil = 1;
    linie(kantenfarbe, p[1], p[2]);
    linie(kantenfarbe, p[3], p[0]);
    gruppieren(QStringLiteral("Mauerdurchbruch"));
    zeichenfarbe = farbe;
    linienstil = stilvorher;
    zeichenstift = stiftvorher;
}

} // namespace

bool oeffnung_waehlen(int32_t x, int32_t y)
{
    alles_abwaehlen();
    gewaehlt = false;
    int32_t erste = 0, zweite = 0;
    mauerseiten_suchen(x, y, erste, zweite);
    if (erste == 0 || zweite == 0)
        return false;
    gefundenesobjekt = erste;
    zweitesobjekt = zweite;
    auswahlmarke_setzen(erste, 1);
    auswahlmarke_setzen(zweite, 1);
    linienpunkte(erste, mauerseite1[0], mauerseite1[1], mauerseite1[2], mauerseite1[3]);
    linienpunkte(zweite, mauerseite2[0], mauerseite2[1], mauerseite2[2], mauerseite2[3]);
    stift(erste, kantenstift);
    objektfarbe(erste, kantenfarbe);
    objektlinienstil(erste, kantenstil);
    // Across the wall from the first edge's start along its normal (a fixed point off the
    // drawing would give no measuring line when it lies on the edge's line).
    const double ex = mauerseite1[2] - mauerseite1[0], ey = mauerseite1[3] - mauerseite1[1];
    const double l = std::hypot(ex, ey);
    if (!(l > 0))
        return false;
    const double hx = mauerseite1[0] - ey / l, hy = mauerseite1[1] + ex / l;
    double s2x = 0, s2y = 0;
    if (!schnittpunkt_finden(s2x, s2y, hx, hy, mauerseite1[0], mauerseite1[1], mauerseite2[0],
                             mauerseite2[1], mauerseite2[2], mauerseite2[3]))
        return false;
    const double dx = s2x - mauerseite1[0], dy = s2y - mauerseite1[1];
    // The second edge becomes the first moved across: equal extent, exactly parallel.
    for (int k = 0; k < 4; k += 2) {
        mauerseite2[k] = mauerseite1[k] + dx;
        mauerseite2[k + 1] = mauerseite1[k + 1] + dy;
    }
    messen();
    // Set at the first click too, so that a typed second point without a move measures right.
    wandmass = oeffnungswanddicke / pixel();
    gewaehlt = true;
    return true;
}

void oeffnung_vorbereiten(double x2, double y2)
{
    wandmass = oeffnungswanddicke / pixel();
    if (werkzeugcode == wz_tuer) {
        if (gewaehlt) {
            // The door opens to the side of the wall the cursor is on.
            const double zx = x2 * pixel() + ansichtlinks, zy = y2 * pixel() + ansichtoben;
            double f1x = 0, f1y = 0, f2x = 0, f2y = 0;
            lotfusspunkt(f1x, f1y, mauerseite1[0], mauerseite1[1], mauerseite1[2], mauerseite1[3], zx, zy);
            lotfusspunkt(f2x, f2y, mauerseite2[0], mauerseite2[1], mauerseite2[2], mauerseite2[3], zx, zy);
            if (std::hypot(zx - f1x, zy - f1y) > std::hypot(zx - f2x, zy - f2y)) {
                std::swap(mauerseite1, mauerseite2);
                messen();
                wandmass = oeffnungswanddicke / pixel();
            }
        }
    }
    // The widths as the panel now holds them.
    wandbreiten_lesen();
}

TOeffnungspunkte oeffnungspunkte(double x2, double y2)
{
    TOeffnungspunkte o{};
    // v = (cos ω, −sin ω), u = (sin ω, cos ω): u is v turned a quarter clockwise on screen.
    o.vx = querx;
    o.vy = query;
    o.ux = -query;
    o.uy = querx;
    o.d = wandmass;
    const double breite = std::clamp<double>(double(stiftbreiten[size_t(stift_gueltig(kantenstift))]), 0, 1e9);
    o.s = breite / 10000 / pixel() / 2 + 2;
    const double a1x = px(mauerseite1[0]), a1y = py(mauerseite1[1]);
    const double a2x = px(mauerseite1[2]), a2y = py(mauerseite1[3]);
    double fx = 0, fy = 0;
    if (werkzeugcode == wz_wandoeffnung) {
        double gx = 0, gy = 0;
        lotfusspunkt(fx, fy, a1x, a1y, a2x, a2y, x2, y2);
        lotfusspunkt(gx, gy, a1x, a1y, a2x, a2y, punktx1, punkty1);
        const double e = std::min(std::hypot(x2 - fx, y2 - fy), o.d);
        o.durch = e >= o.d;
        const double p[4][2] = {{fx, fy}, {gx, gy}, {gx - e * o.vx, gy - e * o.vy}, {fx - e * o.vx, fy - e * o.vy}};
        std::copy(&p[0][0], &p[0][0] + 8, &o.p[0][0]);
        return o;
    }
    lotfusspunkt(fx, fy, a1x, a1y, a2x, a2y, x2, y2);
    const double b = werkzeugcode == wz_tuer ? tuerbreitepixel : fensterbreitepixel;
    // A door hinged on the other side is placed with u reversed.
    const double r = werkzeugcode == wz_tuer && tueranschlag == 1 ? -1 : 1;
    platzieren(fx, fy, b, r * o.ux, r * o.uy, a1x, a1y, a2x, a2y);
    if (werkzeugcode == wz_tuer) {
        const double d2x = fx + r * b * o.ux, d2y = fy + r * b * o.uy;
        const double p[4][2] = {{fx, fy}, {d2x, d2y}, {d2x - o.d * o.vx, d2y - o.d * o.vy},
                                {fx - o.d * o.vx, fy - o.d * o.vy}};
        std::copy(&p[0][0], &p[0][0] + 8, &o.p[0][0]);
        o.k[0] = fx + b * o.vx;
        o.k[1] = fy + b * o.vy;
    } else {
        const double w2x = fx + b * o.ux, w2y = fy + b * o.uy;
        const double p[4][2] = {{fx, fy}, {w2x, w2y}, {w2x - o.d * o.vx, w2y - o.d * o.vy},
                                {fx - o.d * o.vx, fy - o.d * o.vy}};
        std::copy(&p[0][0], &p[0][0] + 8, &o.p[0][0]);
    }
    return o;
}

void oeffnungsumriss(TCanvas &c, double x2, double y2)
{
    if (!gewaehlt)
        return;
    const TOeffnungspunkte o = oeffnungspunkte(x2, y2);
    const auto &p = o.p;
    auto strich = [&](const double *a, const double *b) { xor_linie(c, a[0], a[1], b[0], b[1]); };
    if (werkzeugcode == wz_tuer) {
        strich(p[0], p[1]);
        strich(p[1], p[2]);
        strich(p[2], p[3]);
        strich(p[3], o.k);
        return;
    }
    strich(p[0], p[1]);
    strich(p[1], p[2]);
    strich(p[2], p[3]);
    strich(p[3], p[0]);
    if (werkzeugcode == wz_fenster)
        xor_linie(c, p[1][0] - o.d / 2 * o.vx, p[1][1] - o.d / 2 * o.vy, p[0][0] - o.d / 2 * o.vx,
                  p[0][1] - o.d / 2 * o.vy);
}

void oeffnung_anlegen()
{
    if (!gewaehlt)
        return;
    const int32_t flaeche = flaechenfarbe;
    flaechenfarbe = kantenfarbe;
    const TOeffnungspunkte o = oeffnungspunkte(punktx2, punkty2);
    if (werkzeugcode == wz_fenster)
        fenster_anlegen(o);
    else if (werkzeugcode == wz_tuer)
        tuer_anlegen(o);
    else
        durchbruch_anlegen(o);
    cursorclip(0);
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
    flaechenfarbe = flaeche;
    gewaehlt = false;
}
