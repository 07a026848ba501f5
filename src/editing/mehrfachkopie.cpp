/*
 * Makes copies of the selected elements and runs the linear, grid and circular multiple copies
 * that the dialogs set up. objekt_duplizieren appends one copy of an element. auswahl_duplizieren
 * copies every selected element and moves the selection onto the copies, so the next duplicate
 * starts from them. The multiple copies repeat duplicate-and-move between auswahl_sichern and
 * auswahl_wiederherstellen, and a TKopierlauf shows progress and reads the cancel request before
 * each step.
 */
#include "editing/mehrfachkopie.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/transformationen.h"
#include "kernel/artentabelle.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektkopieren.h"
#include "kernel/objektverwaltung.h"
#include "kernel/textfunktionen.h"
#include "kernel/zeichenattribute.h"
#include "platform/fortschrittsfenster.h"
#include "platform/rundung.h"

#include <cmath>

int32_t linearanzahl = 0;
double linearverschiebungx = 0, linearverschiebungy = 0;
int32_t matrixanzahlx = 0, matrixanzahly = 0;
double matrixverschiebungx = 0, matrixverschiebungy = 0;
int32_t zirkularanzahl = 0;
float zirkularwinkel = 0;

// Takes the current global values; the destructor writes them back, which undoes whatever the
// creators change in between.
Zeichenattribute::Zeichenattribute() : farbe_(zeichenfarbe), stil_(linienstil), stift_(zeichenstift)
{
}

Zeichenattribute::~Zeichenattribute()
{
    zeichenfarbe = farbe_;
    linienstil = stil_;
    zeichenstift = stift_;
}

namespace {

// A curve that is not filled keeps no fill attributes in its copy.
void fuellung_leeren(Tpolygondaten &p)
{
    p.schraffurname.clear();
    p.schraffurdrehung = 0;
    p.rand = 0;
    p.randfarbe = 0;
    p.texturnummer = 0;
    p.texturgroesse = 0;
    p.texturdrehung = 0;
}

// A gradient area is made again from its outlines, its two colours and its options; of the
// rest it keeps layer, sub-layer and transparency.
void verlauf_neu(Tpolygondaten &p)
{
    // Fields not set below keep the values of a default-built Tpolygondaten. The point arrays are
    // moved rather than copied, and p is overwritten at the end.
    Tpolygondaten neu;
    neu.xwerte = std::move(p.xwerte);
    neu.ywerte = std::move(p.ywerte);
    neu.punktzahl = p.punktzahl;
    neu.punktzahl2 = p.punktzahl2;
    neu.farbe = p.farbe;
    neu.farbe2 = p.farbe2;
    neu.verlaufsart = p.verlaufsart;
    neu.unterebene = p.unterebene;
    neu.ebene = p.ebene;
    neu.transparenz = p.transparenz;
    p = std::move(neu);
}

} // namespace

int32_t objekt_duplizieren(int32_t i)
{
    const TObjektart art = objektart(i);
    // Every successful creation appends, so a grown objektanzahl is taken as the number of the
    // copy.
    const int32_t vorher = objektanzahl;
    if (art == art_bitmap || art == art_flaechenfuellung) {
        objekt_kopieren(i);
    } else if (art == art_metafile) {
        metafile_kopieren(i);
    } else if (art == art_gruppenende) {
        gruppenende_anlegen();
    } else {
        const int32_t platz = datensatz_kopieren(art, datensatznummern[size_t(i)]);
        if (platz <= 0)
            return 0;
        if (objekt_platzieren(art, platz) == 0) {
            // Gives the copied record back when no element could be placed on it.
            datensatz_freigeben(art, platz);
            return 0;
        }
        // Spline copies with a linienstil of 0 or above lose their fill attributes; gradient
        // copies are rebuilt by verlauf_neu.
        if (art == art_spline || art == art_verlauf) {
            Tpolygondaten *p = polygonliste[platz];
            if (art == art_verlauf)
                verlauf_neu(*p);
            else if (p->linienstil >= 0)
                fuellung_leeren(*p);
        }
    }
    return objektanzahl > vorher ? objektanzahl : 0;
}

namespace {

// The copies of the current selection, moved by (dx, dy).
void duplizieren_und_verschieben(double dx, double dy)
{
    auswahl_duplizieren();
    auswahl_verschieben(dx, dy);
}

} // namespace

void auswahl_duplizieren()
{
    Zeichenattribute attribute;
    // Taken once, before the loop: copies are appended after n, so they are never reached and
    // copied again.
    const int32_t n = objektanzahl;
    for (int32_t i = 1; i <= n; ++i) {
        if (auswahlmarken[size_t(i)] != 1)
            continue;
        const int32_t kopie = objekt_duplizieren(i);
        // The source is deselected even when its copy fails.
        auswahlmarke_setzen(i, 0);
        if (kopie == 0)
            continue;
        auswahlmarke_setzen(kopie, 1);
        undozustand_setzen(kopie, undostufe);
        undotauschzustand_setzen(kopie, 0);
    }
}

TKopierlauf::TKopierlauf(const QString &statustext)
    : fenster_(std::make_unique<TFortschrittsfenster>(statustext))
{
    // Without this, a cancel left over from an earlier run would stop this one at its first step.
    abbruchangefordert = 0;
    fensterdienste().statuszeile_setzen(statustext);
    fensterdienste().fortschritt_zeigen(0);
}

TKopierlauf::~TKopierlauf() { fensterdienste().fortschritt_beenden(); }

bool TKopierlauf::schritt(int64_t gemacht, int64_t gesamt)
{
    if (gesamt > 0) {
        // Example: 1 of 3 gives 33. The displays are touched only when this differs from the last
        // value, which starts at 0.
        const int p = int(Round(double(gemacht) / double(gesamt) * 100.0));
        if (p != prozent_) {
            prozent_ = p;
            fensterdienste().fortschritt_zeigen(p);
            if (fenster_->setzen(p))
                abbruchangefordert = 1;
        }
    }
    // abbruchangefordert is global, so a cancel set elsewhere also ends the run.
    return abbruchangefordert != 0;
}

void auswahl_linearkopieren(int32_t anzahl, double dx, double dy)
{
    // Each pass duplicates the current selection, which after the first pass is the previous copy,
    // so copy i lands at i × (dx, dy).
    auswahl_sichern();
    {
        // Its own scope hides the gauge before the selection is restored.
        TKopierlauf lauf(QStringLiteral("  Mehrfachkopie Linear"));
        for (int32_t i = 1; i <= anzahl; ++i) {
            if (lauf.schritt(i, anzahl))
                break;
            duplizieren_und_verschieben(dx, dy);
        }
    }
    auswahl_wiederherstellen();
}

void auswahl_matrixkopieren(int32_t nx, int32_t ny, double dx, double dy)
{
    // Columns along the user's x axis, rows along its y axis.
    double sx = dx, sy = 0, zx = 0, zy = dy;
    // The grid turns with the user's axes. For 90°, s = 1 and c = 0, so a column step is (0, −dx)
    // and a row step is (dy, 0).
    if (const float a = float(koordinatensystemwinkel); a != 0) {
        const double s = sinusgrad(a), c = cosinusgrad(a);
        sx = dx * c;
        sy = -dx * s;
        zx = dy * s;
        zy = dy * c;
    }
    // The source takes one place: nx = 2, ny = 1 gives 3 × 2 − 1 = 5 copies.
    const int64_t gesamt = int64_t(nx + 1) * int64_t(ny + 1) - 1;
    int64_t gemacht = 0;
    auswahl_sichern();
    {
        TKopierlauf lauf(QStringLiteral("  Mehrfachkopie Matrix"));
        // A break in the column loop ends only that loop; the test of abbruchangefordert here
        // stops the remaining rows.
        for (int32_t r = 0; r <= ny && abbruchangefordert == 0; ++r) {
            auswahl_sichern();
            if (r > 0) {
                if (lauf.schritt(++gemacht, gesamt))
                    break;
                // The first place of row r is copied from the selection saved at the row's start
                // and moved r row steps at once.
                duplizieren_und_verschieben(r * zx, r * zy);
            }
            for (int32_t c = 1; c <= nx; ++c) {
                if (lauf.schritt(++gemacht, gesamt))
                    break;
                duplizieren_und_verschieben(sx, sy);
            }
            auswahl_wiederherstellen();
        }
    }
    auswahl_wiederherstellen();
}

void auswahl_zirkularkopieren(uint8_t modus, int32_t anzahl, double winkel, double cx, double cy)
{
    const float w = float(winkel);
    const double s = sinusgrad(w), c = cosinusgrad(w);
    auswahl_sichern();
    TKopierlauf lauf(modus == 0 ? QStringLiteral("  Mehrfachkopie radial")
                                : QStringLiteral("  Mehrfachkopie Rotation"));
    // Each pass copies the previous copy, so copy k is turned by k × winkel.
    for (int32_t i = 1; i <= anzahl; ++i) {
        if (lauf.schritt(i, anzahl))
            break;
        auswahl_duplizieren();
        if (modus == 0) {
            // The extents of the new copies are needed before their centre is taken.
            auswahlgrenzen_berechnen();
            const double mx = (auswahlminx + auswahlmaxx) / 2, my = (auswahlminy + auswahlmaxy) / 2;
            const double ax = mx - cx, ay = my - cy;
            // For winkel 90 (s = 1, c = 0), a centre at (10, 0) from (cx, cy) goes to (0, −10).
            // With y downwards, this turns it counter-clockwise on screen.
            const double nx = cx + ax * c + ay * s, ny = cy - ax * s + ay * c;
            auswahl_verschieben(nx - mx, ny - my);
        } else {
            auswahl_drehen(0, winkel, cx, cy);
        }
        auswahl_aktualisieren();
    }
    auswahl_wiederherstellen();
}
