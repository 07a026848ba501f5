/*
 * Drives the wall, wall-chain and room tools and passes opening tools on to the opening code. The
 * first click reads sizes from the panel and moves to phase 2. The phase-2 preview erases and
 * redraws an XOR outline around every mouse move. The second click builds the elements. Each wall
 * piece comes from wandpunkte, which shifts the drawn line by the half thickness wandmass into two
 * face lines and a centre line. Each piece becomes one undo step and one "Mauerlinien" group,
 * while a room becomes four three-line walls in nested groups. After each wall or room click the
 * wall intersection runs on the active layer.
 */
#include "dimensions/wandwerkzeuge.h"

#include "dimensions/oeffnungswerkzeuge.h"
#include "dimensions/wandverschnitt.h"
#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/architektureinstellungen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zahlentext.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "kernel/schraffur.h"
#include "render/objektfang.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

// Which wall line the drawn line becomes: 0 the centre line, 1 the second face line, 2 the first
// face line (see wandpunkte). wandbezugsseite_setzen keeps it in 0..2.
uint8_t wandbezugsseite = 0;
// Half the wall thickness in screen pixels, set by dicke_lesen.
double wandmass = 0;
// Door and window widths in screen pixels, set by breiten_lesen.
double tuerbreitepixel = 0, fensterbreitepixel = 0;
double oeffnungswanddicke = 0;
float wandwinkel = 0;
double mauerseite1[4] = {}, mauerseite2[4] = {};
uint8_t tueranschlag = 0;
uint8_t nischenlinien = 0;

namespace {

bool ist_wand() { return werkzeugcode == wz_wand || werkzeugcode == wz_wandzug; }

// The scale denominator of the active layer, else of the drawing.
double massstab()
{
    const double s = (aktiveebene >= 1 && aktiveebene <= 64) ? ebenenmassstaebe[aktiveebene] : 0;
    // A zero or non-finite layer scale falls back to the drawing scale, and that to 1, so the
    // divisions by the scale below are never by zero.
    const double m = s != 0 && std::isfinite(s) ? s : zeichnungsmassstab;
    return std::isfinite(m) && m != 0 ? m : 1;
}

double pixel() { return std::isfinite(pixelgroesse) && pixelgroesse > 0 ? pixelgroesse : 1; }

// A size entry of the panel in the drawing unit, as real millimetres; the default (real mm)
// when it is no number, which is then written back in the drawing unit.
double groesse_lesen(const char *name, double vorgabe)
{
    auto *box = qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name)));
    const double faktor = std::isfinite(einheitenfaktor) && einheitenfaktor > 0 ? einheitenfaktor : 1;
    if (!box)
        return vorgabe;
    try {
        // The entry is in the drawing unit, so dividing by the factor gives millimetres, e.g.
        // "36.5" with a factor of 0.1 gives 365.
        const double wert = textzuzahl(box->currentText()) / faktor;
        if (std::isfinite(wert) && wert > 0)
            return wert;
    } catch (const EConvertError &) {
    }
    // Only a non-positive, non-finite or unreadable entry gets here; a missing box returns the
    // default above without writing anything.
    box->setEditText(FloatToStr(vorgabe * faktor));
    return vorgabe;
}

void dicke_lesen()
{
    wanddicke = groesse_lesen("ComboBox14", 365);
    // Real millimetres become pixels, halved: 365 mm at scale 50 with pixel size 1 gives 365 / 50
    // / 1 / 2 = 3.65.
    wandmass = wanddicke / massstab() / pixel() / 2;
}

void breiten_lesen()
{
    fensterbreite = groesse_lesen("ComboBox17", 1260);
    fensterbreitepixel = fensterbreite / massstab() / pixel();
    tuerbreite = groesse_lesen("ComboBox16", 1010);
    tuerbreitepixel = tuerbreite / massstab() / pixel();
}

void markieren(int32_t i)
{
    // Ties the new element to the current undo step and selects it, so that the grouping calls
    // after it take it in.
    undozustand_setzen(i, undostufe);
    undotauschzustand_setzen(i, 0);
    auswahlmarke_setzen(i, 1);
}

// ---- Outlines.

void wandumriss(TCanvas &c, double x2, double y2)
{
    // A zero-length line has no direction, and wandpunkte would collapse the outline to a point.
    if (x2 == punktx1 && y2 == punkty1)
        return;
    const TWandpunkte w = wandpunkte(punktx1, punkty1, x2, y2, wandmass, wandbezugsseite);
    // The four sides in the same order as the wall edges of wandstueck_anlegen: first face, end
    // cap, second face, start cap.
    xor_linie(c, w.a1x, w.a1y, w.a2x, w.a2y);
    xor_linie(c, w.a2x, w.a2y, w.b2x, w.b2y);
    xor_linie(c, w.b2x, w.b2y, w.b1x, w.b1y);
    xor_linie(c, w.b1x, w.b1y, w.a1x, w.a1y);
}

// The least size of a room per side, in multiples of h.
double raumgroesse(double h) { return wandbezugsseite == 1 ? 2 * h : (wandbezugsseite == 2 ? 6 * h : 4 * h); }

void rechteck(TCanvas &c, double x1, double y1, double x2, double y2)
{
    c.Rectangle(werkzeugpixel(x1), werkzeugpixel(y1), werkzeugpixel(x2), werkzeugpixel(y2));
}

void raumumriss(TCanvas &c, double x2, double y2)
{
    const double h = wandmass;
    const double lx = std::min(punktx1, x2), ly = std::min(punkty1, y2);
    double hx = std::max(punktx1, x2), hy = std::max(punkty1, y2);
    // The least size keeps the inner rectangle at least 2h wide per side. With side 0 and m = 4h,
    // the inner rectangle is m - 2h = 2h wide; with side 2 and m = 6h it is m - 4h = 2h; with side
    // 1 and m = 2h it is the drawn rectangle itself.
    const double m = raumgroesse(h);
    hx = std::max(hx, lx + m);
    hy = std::max(hy, ly + m);
    c.Brush.Style = bsClear;
    if (wandbezugsseite == 0) {
        rechteck(c, lx - h, ly - h, hx + h, hy + h);
        rechteck(c, lx + h, ly + h, hx - h, hy - h);
    } else if (wandbezugsseite == 1) {
        rechteck(c, lx, ly, hx, hy);
        rechteck(c, lx - 2 * h, ly - 2 * h, hx + 2 * h, hy + 2 * h);
    } else {
        rechteck(c, lx, ly, hx, hy);
        rechteck(c, lx + 2 * h, ly + 2 * h, hx - 2 * h, hy - 2 * h);
    }
}

void kein_umriss(TCanvas &, double, double) {}

void umriss(TCanvas &c, double x2, double y2)
{
    switch (werkzeugcode) {
    case wz_raum: raumumriss(c, x2, y2); break;
    case wz_wand:
    case wz_wandzug: wandumriss(c, x2, y2); break;
    default: oeffnungsumriss(c, x2, y2); break;
    }
}

// ---- Walls.

// The previous piece of a chain: the last live wall line and the two before it.
bool vorheriges_stueck(int32_t &i1, int32_t &i2, int32_t &i3)
{
    // Stops above 2 so that k - 2 stays a valid index. It takes the last live wall line as the
    // centre line, with the two face lines created just before it by wandstueck_anlegen.
    for (int32_t k = std::min(objektanzahl, objektanzahlgesamt); k > 2; --k) {
        if (objektart(k) == art_mauerlinie && objekt_lebt(k)) {
            i1 = k - 2;
            i2 = k - 1;
            i3 = k;
            return true;
        }
    }
    return false;
}

double zeichnungx(double px) { return px * pixelgroesse + ansichtlinks; }
double zeichnungy(double py) { return py * pixelgroesse + ansichtoben; }

// Whether the new chain piece would end on the previous piece.
bool kette_verweigert(const TWandpunkte &w)
{
    int32_t i1 = 0, i2 = 0, i3 = 0;
    if (!vorheriges_stueck(i1, i2, i3))
        return false;
    // The tolerances follow the piece being drawn, not whatever an earlier run left.
    const double vorher = wandstaerke;
    // The full wall thickness in drawing units: twice the half thickness in pixels, times the
    // pixel size.
    wandstaerke = 2 * wandmass * pixelgroesse;
    int32_t x = 0, y = 0, z = 0;
    // Own indices 0 exclude nothing, since the new piece does not exist yet. Only its far end (a2,
    // b2, c2) is tested, turned from pixels into drawing coordinates.
    const bool gefunden = Wandtest(aktiveebene, 0, 0, 0, zeichnungx(w.a2x), zeichnungy(w.a2y),
                                   zeichnungx(w.b2x), zeichnungy(w.b2y), zeichnungx(w.c2x),
                                   zeichnungy(w.c2y), x, y, z);
    wandstaerke = vorher;
    if (!gefunden)
        return false;
    // A found index of 0 means nothing was found for that point, so it never matches.
    for (int32_t n : {x, y, z})
        if (n != 0 && (n == i1 || n == i2 || n == i3))
            return true;
    return false;
}

void wandstueck_anlegen(const TWandpunkte &w)
{
    alles_abwaehlen();
    // Every element of the piece below goes into this one step, so one undo removes the whole
    // piece.
    undoschritt_beginnen();
    mauerlinie_anlegen(zeichenfarbe, w.a1x, w.a1y, w.a2x, w.a2y);
    markieren(objektanzahl);
    mauerlinie_anlegen(zeichenfarbe, w.b1x, w.b1y, w.b2x, w.b2y);
    markieren(objektanzahl);
    mauerlinie_anlegen(zeichenfarbe, w.c1x, w.c1y, w.c2x, w.c2y);
    markieren(objektanzahl);
    // The four corners plus the midpoint of each end, giving each end cap three polygon points.
    const double p[6][2] = {{w.a1x, w.a1y}, {w.a2x, w.a2y}, {(w.a2x + w.b2x) / 2, (w.a2y + w.b2y) / 2},
                            {w.b2x, w.b2y}, {w.b1x, w.b1y}, {(w.b1x + w.a1x) / 2, (w.b1y + w.a1y) / 2}};
    punktliste_aus(p, 6);
    const int32_t vorher = objektanzahl;
    // linienstil is negated only for the polygon's creation and restored at once, so the wall
    // lines and edges keep the wall style.
    linienstil = int16_t(-linienstil);
    polygon_anlegen(flaechenfarbe);
    linienstil = int16_t(-linienstil);
    // The fill settings are applied only when a polygon was actually created.
    if (objektanzahl > vorher) {
        const int32_t i = objektanzahl;
        rand_setzen(i, 0);
        transparenz_setzen(i, 0);
        textur_setzen(i, 0, 0, 0);
        bool schraffiert = false;
        element_gedrueckt(QStringLiteral("RadioButton6"), schraffiert);
        if (schraffiert) {
            schraffurname_setzen(i, aktuelleschraffurname());
            double drehung = 0;
            // An unreadable or non-finite rotation is taken as 0.
            if (!element_wert(QStringLiteral("SpinEdit4"), drehung) || !std::isfinite(drehung))
                drehung = 0;
            schraffurdrehung_setzen(i, float(drehung));
        } else {
            schraffurname_setzen(i, QString());
        }
        fuellfarbe_setzen(i, flaechenfarbe);
        markieren(i);
    }
    // The four wall edges: first face, end cap (a2 to b2), second face, start cap (b1 to a1).
    const double k[4][4] = {{w.a1x, w.a1y, w.a2x, w.a2y}, {w.a2x, w.a2y, w.b2x, w.b2y},
                            {w.b1x, w.b1y, w.b2x, w.b2y}, {w.b1x, w.b1y, w.a1x, w.a1y}};
    for (const auto &e : k) {
        mauerkante_anlegen(zeichenfarbe, e[0], e[1], e[2], e[3]);
        markieren(objektanzahl);
    }
    auswahl_aktualisieren();
    werkzeuggruppe = 1;
    neuergruppenname = QStringLiteral("Mauerlinien");
    // Groups everything marked since alles_abwaehlen: three wall lines, the polygon and four
    // edges.
    auswahl_gruppieren();
    alles_abwaehlen();
}

void wand_klick()
{
    const int16_t stilvorher = linienstil;
    linienstil = wandstil;
    // A click on the start point lays no piece. The chain only moves on to phase 2, and the
    // intersection below still runs.
    if (punktx1 == punktx2 && punkty1 == punkty2) {
        if (werkzeugcode == wz_wandzug) {
            weiter_zu_phase(2);
            cursorclip(1);
        }
    } else {
        const double x2 = punktx2, y2 = punkty2;
        const TWandpunkte w = wandpunkte(punktx1, punkty1, x2, y2, wandmass, wandbezugsseite);
        // punktanzahl is 1 until a chain piece has been laid: wandklick1 sets it, and each laid
        // piece raises it. So only the second and later pieces are tested against the piece before
        // them.
        const bool verweigert = werkzeugcode == wz_wandzug && punktanzahl > 1 && kette_verweigert(w);
        if (!verweigert) {
            wandstueck_anlegen(w);
            cursorclip(0);
        }
        if (werkzeugcode == wz_wandzug) {
            weiter_zu_phase(2);
            if (!verweigert) {
                // The next chain piece starts where this one ended; after a refused piece the
                // start point stays.
                punktx1 = x2;
                punkty1 = y2;
                punktanzahl = uint16_t(std::max<int>(punktanzahl, 1) + 1);
            }
        }
    }
    // Runs after every click, including a refused or zero-length one, so that new pieces get their
    // joins and gaps.
    waendeverschneiden(aktiveebene);
    alles_abwaehlen();
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
    linienstil = stilvorher;
}

// ---- Room.

void raumlinie(double x1, double y1, double x2, double y2)
{
    mauerlinie_anlegen(flaechenfarbe, x1, y1, x2, y2);
    markieren(objektanzahl);
}

// Selects every live element from start + 1 on.
void ab_auswaehlen(int32_t start)
{
    for (int32_t i = start + 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i))
            auswahlmarke_setzen(i, 1);
    auswahl_aktualisieren();
}

void raum_klick()
{
    const double h = wandmass;
    double x1 = std::min(punktx1, punktx2), y1 = std::min(punkty1, punkty2);
    double x2 = std::max(punktx1, punktx2), y2 = std::max(punkty1, punkty2);
    const double m = raumgroesse(h);
    if (x2 - x1 < m)
        x2 = x1 + m;
    if (y2 - y1 < m)
        y2 = y1 + m;
    // The normalised and enlarged rectangle is written back to the click points.
    punktx1 = x1;
    punkty1 = y1;
    punktx2 = x2;
    punkty2 = y2;
    struct R {
        double x1, y1, x2, y2;
    };
    R r{x1, y1, x2, y2};
    // r is the drawn rectangle, except with side 0, where the drawn rectangle becomes the centre.
    // e is r moved 2h outwards (inwards with side 2), and c lies halfway between them. E.g. side
    // 0, h = 1, x1 = 0: r.x1 = 1, e.x1 = -1, c.x1 = 0.
    if (wandbezugsseite == 0)
        r = {x1 + h, y1 + h, x2 - h, y2 - h};
    const double aussen = wandbezugsseite == 2 ? -2 * h : 2 * h;
    const R e{r.x1 - aussen, r.y1 - aussen, r.x2 + aussen, r.y2 + aussen};
    const R c{(r.x1 + e.x1) / 2, (r.y1 + e.y1) / 2, (r.x2 + e.x2) / 2, (r.y2 + e.y2) / 2};

    alles_abwaehlen();
    // One undo step of its own, so that one undo takes the room and nothing before it.
    undoschritt_beginnen();
    const int32_t raumstart = objektanzahl;
    for (int wand = 0; wand < 4; ++wand) {
        const int32_t start = objektanzahl;
        // Each wall gets three lines, outer (e), reference (r) and centre (c). All three run
        // between the centre corners, walking the rectangle top, left, bottom, right.
        for (const R *q : {&e, static_cast<const R *>(&r), &c}) {
            switch (wand) {
            case 0: raumlinie(c.x2, q->y1, c.x1, q->y1); break;
            case 1: raumlinie(q->x1, c.y1, q->x1, c.y2); break;
            case 2: raumlinie(c.x1, q->y2, c.x2, q->y2); break;
            default: raumlinie(q->x2, c.y2, q->x2, c.y1); break;
            }
        }
        auswahl_aktualisieren();
        // Reserved names: no group of a room is taken for a wall piece.
        neuergruppenname = QStringLiteral("Wand");
        auswahl_gruppieren();
        // For the left and right walls only, rahmenloeschen runs when a selection is left.
        if ((wand == 1 || wand == 3) && auswahlvorhanden != 0)
            rahmenloeschen();
        alles_abwaehlen();
        // Wraps everything created for this wall since start into a "Mauer" group.
        ab_auswaehlen(start);
        neuergruppenname = QStringLiteral("Mauer");
        auswahl_gruppieren();
        alles_abwaehlen();
    }
    // Wraps the four walls into one "Raum" group.
    ab_auswaehlen(raumstart);
    neuergruppenname = QStringLiteral("Raum");
    auswahl_gruppieren();
    alles_abwaehlen();
    cursorclip(0);
    waendeverschneiden(aktiveebene);
    alles_abwaehlen();
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

} // namespace

TWandpunkte wandpunkte(double x1, double y1, double x2, double y2, double h, uint8_t seite)
{
    TWandpunkte w{};
    // A zero-length line gives a zero offset, so all points lie on the start and end points.
    const double l = std::hypot(x2 - x1, y2 - y1);
    // o points to the right of the direction of drawing on the screen (y grows downwards).
    const double ox = l > 0 ? -(y2 - y1) / l : 0, oy = l > 0 ? (x2 - x1) / l : 0;
    // Offsets in multiples of h along o. Side 0: first face +h, second face -h, centre 0. Side 1:
    // +2h, 0, +h. Side 2: 0, -2h, -h. E.g. from (0,0) to (10,0) with h = 2 and side 0: o = (0,1),
    // first face y = 2, second face y = -2, centre y = 0.
    double fa = 1, fb = -1, fc = 0;
    if (seite == 1) {
        fa = 2;
        fb = 0;
        fc = 1;
    } else if (seite == 2) {
        fa = 0;
        fb = -2;
        fc = -1;
    }
    w.a1x = x1 + fa * h * ox;
    w.a1y = y1 + fa * h * oy;
    w.a2x = x2 + fa * h * ox;
    w.a2y = y2 + fa * h * oy;
    w.b1x = x1 + fb * h * ox;
    w.b1y = y1 + fb * h * oy;
    w.b2x = x2 + fb * h * ox;
    w.b2y = y2 + fb * h * oy;
    w.c1x = x1 + fc * h * ox;
    w.c1y = y1 + fc * h * oy;
    w.c2x = x2 + fc * h * ox;
    w.c2y = y2 + fc * h * oy;
    return w;
}

void wandbreiten_lesen() { breiten_lesen(); }

void punktliste_aus(const double (*p)[2], uint16_t n)
{
    // One entry more than n is reserved. punktanzahl is overwritten with n, which the wall chain's
    // count then builds on.
    punktliste_platz(size_t(n) + 1);
    for (size_t k = 0; k < n; ++k) {
        punktlistex[k] = p[k][0];
        punktlistey[k] = p[k][1];
    }
    punktanzahl = n;
}

void wandgummiband1() { gummiband_malen(kein_umriss); }
void wandgummiband2() { gummiband_malen(umriss); }

void wandklick1(QObject *, int32_t X, int32_t Y)
{
    // The rest runs only when panelpfad(1) does not take the click.
    if (!panelpfad(1)) {
        klickaktiv1 = 0;
        if (gummiband_gezeichnet())
            wandgummiband1();
        weiter_zu_phase(2);
        if (TCanvas *c = flaechencanvas())
            xor_stift(*c);
        breiten_lesen();
        if (werkzeugcode >= wz_raum && werkzeugcode <= wz_wandzug)
            dicke_lesen();
        if (werkzeugcode == wz_wandzug)
            punktanzahl = 1;
        // An opening tool needs an existing opening at the click. Without one it stays in phase 1
        // and leaves the cursor unclipped.
        if (werkzeugcode >= wz_wandoeffnung && werkzeugcode <= wz_fenster && !oeffnung_waehlen(X, Y)) {
            phase_setzen(1);
            return;
        }
    }
    cursorclip(1);
}

void wandklick2(QObject *, int32_t, int32_t)
{
    if (panelpfad(2))
        return;
    const uint8_t stiftvorher = zeichenstift;
    if (ist_wand())
        zeichenstift = wandstift;
    else if (werkzeugcode == wz_tuer)
        zeichenstift = tuerstift;
    else if (werkzeugcode == wz_fenster)
        zeichenstift = fensterstift;
    // Erases the preview before the elements are built.
    klick_beginnen(2, wandgummiband2);
    if (ist_wand())
        wand_klick();
    else if (werkzeugcode == wz_raum)
        raum_klick();
    else
        oeffnung_anlegen();
    if (TCanvas *c = flaechencanvas()) {
        // Restores XOR drawing, which the preview routines rely on.
        c->Pen.Mode = pmXor;
        c->Brush.Style = bsClear;
    }
    // -1 marks that no preview is on screen, so the next preview draws without erasing first.
    gummibandx = -1;
    gummibandy = -1;
    if (wartetaufpunkt2 == 1)
        cursorclip(1);
    zeichenstift = stiftvorher;
}

void wandvorschau1(QObject *, int32_t X, int32_t Y) { fadenkreuz_vorschau(wandgummiband1, X, Y, true); }

void wandvorschau2(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx2, punkty2);
    // With Shift a wall is locked to one axis: the end point takes the start's x when the vertical
    // distance is at least the horizontal one, else the start's y.
    if (ist_wand() && shifttaste == 1) {
        if (std::fabs(X - punktx1) <= std::fabs(Y - punkty1))
            punktx2 = punktx1;
        else
            punkty2 = punkty1;
    }
    // Erased with the state it was drawn with; only then the state may change.
    wandgummiband2();
    cursor_im_bereich();
    if (ist_wand())
        dicke_lesen();
    else if (werkzeugcode >= wz_wandoeffnung)
        oeffnung_vorbereiten(punktx2, punkty2);
    gummibandx = punktx2;
    gummibandy = punkty2;
    wandgummiband2();
    statuszeile_schreiben();
}

void wandabbruch()
{
    alles_abwaehlen();
    maler_der_phase(wandgummiband1, wandgummiband2, wandgummiband2, wandgummiband2);
    abbruch_beenden();
    if (werkzeugcode == wz_wandzug) {
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
        alles_abwaehlen();
    }
    punktanzahl = 0;
}

void wandvorschau_loeschen()
{
    maler_der_phase(wandgummiband1, wandgummiband2, wandgummiband2, wandgummiband2);
    gummibandx = -1;
    gummibandy = -1;
}

void wandbezugsseite_setzen(uint8_t seite)
{
    // The room's outline depends on the side as well: erased before the side changes.
    const bool neu_zeichnen = werkzeugcode >= wz_raum && werkzeugcode <= wz_wandzug && wartetaufpunkt2 == 1;
    if (neu_zeichnen)
        wandgummiband2();
    // Any value is folded into 0..2, e.g. 4 becomes 1.
    wandbezugsseite = uint8_t(seite % 3);
    if (neu_zeichnen) {
        gummibandx = -1;
        gummibandy = -1;
        // Redraws the preview at the last point, so the outline shows the new side at once.
        wandvorschau2(nullptr, int32_t(Round(punktx2)), int32_t(Round(punkty2)));
    }
}

// Cycles the side 0, 1, 2, 0.
void mauerseite_wechseln() { wandbezugsseite_setzen(uint8_t((wandbezugsseite + 1) % 3)); }

void wandwerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_wand];
    // Only phases 1 and 2 have click and preview routines in the wall family; the later phases are
    // empty.
    f.klick = {wandklick1, wandklick2, nullptr, nullptr, nullptr};
    f.vorschau = {wandvorschau1, wandvorschau2, nullptr, nullptr, nullptr};
    f.abbruch = wandabbruch;
    f.vorschau_loeschen = wandvorschau_loeschen;
}
