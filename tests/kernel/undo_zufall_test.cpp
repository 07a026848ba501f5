// Random sequences of creating, changing (copy-on-modify), deleting, undoing and redoing:
// after every operation, undoing as far as possible and redoing everything must give back
// the live drawing recorded after every step, and no record may leak or be shared.
#include "undotest.h"

#include "kernel/auswahlzustand.h"
#include "kernel/gruppenmarken.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <random>
#include <set>

namespace {

// One live element as the drawing shows it.
struct Element {
    TObjektart art;
    uint8_t fixiert;
    int32_t farbe;
    std::vector<double> werte;
    QString name;
    // The defaulted equality compares every field, so a difference in colour, fixed mark, any
    // value or the group name makes two drawings unequal.
    bool operator==(const Element &) const = default;
};
using Zeichnung = std::vector<Element>;

// Walks the numbers 1..objektanzahl in order and skips dead entries; element numbers are not
// stored, so two drawings match only by order and content.
Zeichnung lebende_zeichnung()
{
    Zeichnung z;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (!lebt(i))
            continue;
        Element e{objektart(i), fixiermarke(i), 0, {}, {}};
        objektfarbe(i, e.farbe);
        switch (e.art) {
        case art_linie: {
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            e.werte = {x1, y1, x2, y2};
            break;
        }
        case art_bogen: {
            double mx, my, rx, ry;
            float s, en, d;
            bogendaten(i, mx, my, rx, ry, s, en, d);
            // The three float arc values are widened to double to share one value list with the
            // other kinds.
            e.werte = {mx, my, rx, ry, s, en, d};
            break;
        }
        case art_polygon: {
            uint16_t n = 0;
            // polygonpunkte sets n and fills the shared lists punktlistex and punktlistey, which
            // are read straight after.
            polygonpunkte(i, n);
            for (int k = 0; k < n; ++k) {
                e.werte.push_back(punktlistex[size_t(k)]);
                e.werte.push_back(punktlistey[size_t(k)]);
            }
            break;
        }
        // A group start carries only its name; a group end adds nothing beyond kind and fixed
        // mark.
        case art_gruppenanfang:
            gruppenname_lesen(i, e.name);
            break;
        default:
            break;
        }
        z.push_back(std::move(e));
    }
    return z;
}

// Covers every entry up to objektanzahlgesamt, dead ones included, and skips group ends. Being a
// set, duplicate (kind, record) pairs collapse, so a size below elemente_mit_datensatz in pruefen
// shows two entries sharing one record.
std::set<std::pair<TObjektart, int32_t>> benutzte_plaetze()
{
    std::set<std::pair<TObjektart, int32_t>> p;
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i) {
        TObjektart tabelle = objektart(i);
        if (tabelle == art_gruppenende)
            continue;
        p.insert({tabelle, datensatznummern[size_t(i)]});
    }
    return p;
}

// The test parameter is the seed for zufall, so each seed replays one fixed random sequence.
class Zufall : public UndoTest, public ::testing::WithParamInterface<unsigned> {
protected:
    std::mt19937 zufall;
    int zaehler = 0; // distinct values for new and changed elements
    // verlauf[u]: the live drawing at undostufe u of the current branch.
    std::vector<Zeichnung> verlauf;

    // Returns 0..n-1 inclusive; wuerfel(3) yields 0, 1 or 2.
    int wuerfel(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); }

    std::vector<int32_t> lebende_nummern()
    {
        std::vector<int32_t> n;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i))
                n.push_back(i);
        return n;
    }

    // Selects a random part of the live elements (never group markers: the editing
    // commands select whole groups).
    bool zufallsauswahl()
    {
        std::vector<int32_t> wahl;
        // Each eligible element is picked with chance one in three, so the selection may be empty.
        for (int32_t i : lebende_nummern())
            if (objektart(i) != art_gruppenanfang && objektart(i) != art_gruppenende &&
                wuerfel(3) == 0)
                wahl.push_back(i);
        waehle(wahl);
        // On an empty selection the callers return before any undo step is begun.
        return !wahl.empty();
    }

    // Begins the bookkeeping of a new step: the redo entries go, and when the store shifted
    // its steps down by 10, so do the entries of the first 10 steps.
    void schritt_begonnen(int vorher)
    {
        verlauf.resize(size_t(vorher) + 1);
        // Without a shift, vorher 4 gives undostufe 5 and versatz 0. With undostufen 10 and vorher
        // 10, the store shifts and undostufe becomes 1, so versatz is 10+1-1 = 10, and of the 11
        // kept entries only the drawing of old step 10 stays, now at index 0.
        const int versatz = vorher + 1 - undostufe;
        ASSERT_TRUE(versatz == 0 || versatz == 10) << versatz;
        verlauf.erase(verlauf.begin(), verlauf.begin() + versatz);
    }

    void anlegen()
    {
        const int vorher = undostufe;
        undoschritt_beginnen();
        schritt_begonnen(vorher);
        const int anzahl = 1 + wuerfel(3);
        const bool gruppe = wuerfel(4) == 0;
        // Called after each single creation, group markers included, to give the newest entry the
        // current step and a swap state of 0.
        auto stempeln = [] {
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
        };
        if (gruppe) {
            // zaehler makes every name and value unique, so a mix-up between elements shows as a
            // mismatch.
            neuergruppenname = QStringLiteral("G%1").arg(++zaehler);
            gruppenanfang_anlegen();
            stempeln();
        }
        for (int k = 0; k < anzahl; ++k) {
            const double v = ++zaehler;
            switch (wuerfel(3)) {
            case 0:
                linie_anlegen(int32_t(v), v, 0, v, 1);
                break;
            case 1:
                bogen_anlegen(int32_t(v), v, v, 1 + wuerfel(5), 2, 0, float(wuerfel(90)), 0);
                break;
            default:
                // The polygon's three points go through the shared lists and punktanzahl before
                // polygon_anlegen reads them.
                punktlistex[0] = v, punktlistey[0] = 0;
                punktlistex[1] = v + 1, punktlistey[1] = 0;
                punktlistex[2] = v, punktlistey[2] = 2;
                punktanzahl = 3;
                polygon_anlegen(int32_t(v));
                break;
            }
            stempeln();
            fixiermarke_setzen(objektanzahl, uint8_t(wuerfel(2)));
        }
        if (gruppe) {
            gruppenende_anlegen();
            stempeln();
        }
        verlauf.push_back(lebende_zeichnung());
    }

    void aendern()
    {
        if (!zufallsauswahl())
            return;
        const int vorher = undostufe;
        // undostufe is read before aenderung_vorbereiten, which begins the step, so
        // schritt_begonnen can see whether the store shifted.
        aenderung_vorbereiten();
        schritt_begonnen(vorher);
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            if (!auswahlmarke(i))
                continue;
            const double v = ++zaehler;
            objektfarbe_setzen(i, int32_t(v));
            switch (objektart(i)) {
            case art_linie:
                linienpunkte_setzen(i, v, v, v, v);
                break;
            case art_bogen:
                bogendaten_setzen(i, v, v, 3, 3, 0, 360, 0);
                break;
            case art_polygon:
                // Every changed polygon drops to two points, so a stale point count would also
                // show.
                punktlistex[0] = v, punktlistey[0] = v;
                punktlistex[1] = v, punktlistey[1] = 0;
                polygonpunkte_setzen(i, 2);
                break;
            default:
                break;
            }
        }
        verlauf.push_back(lebende_zeichnung());
    }

    void loeschen()
    {
        if (!zufallsauswahl())
            return;
        const int vorher = undostufe;
        // As in aendern, the step begins inside auswahl_loeschen, after vorher is taken.
        auswahl_loeschen();
        schritt_begonnen(vorher);
        verlauf.push_back(lebende_zeichnung());
    }

    // Undo is possible down to step 1 while later steps exist (the deletions of step 1 are
    // freed when step 2 begins), else down to 0.
    int unterste_stufe() const { return hoechsteundostufe > 1 ? 1 : 0; }

    void pruefen(const char *wo)
    {
        // verlauf must hold exactly one drawing for each step 0..hoechsteundostufe.
        ASSERT_EQ(verlauf.size(), size_t(hoechsteundostufe) + 1) << wo;
        ASSERT_EQ(lebende_zeichnung(), verlauf[size_t(undostufe)]) << wo;
        // Every record belongs to exactly one element.
        const auto plaetze = benutzte_plaetze();
        ASSERT_EQ(int32_t(plaetze.size()), elemente_mit_datensatz()) << wo;
        ASSERT_EQ(belegte_plaetze(), elemente_mit_datensatz()) << wo;
        // The live count must equal the total count, so no dead entry may remain in the table
        // while the drawing is checked.
        ASSERT_EQ(objektanzahl, objektanzahlgesamt) << wo;
    }

    void alles_zurueck_und_vor()
    {
        const int stufe = undostufe;
        while (undostufe > unterste_stufe()) {
            rueckgaengig();
            pruefen("beim Zurueckgehen");
        }
        while (undostufe < hoechsteundostufe) {
            wiederherstellen();
            pruefen("beim Vorgehen");
        }
        // The redo loop ends at the top step, so this undoes down to the starting step and the
        // random sequence continues from where it was.
        while (undostufe > stufe)
            rueckgaengig();
        pruefen("zurueck an der Ausgangsstufe");
    }
};

TEST_P(Zufall, AllesZurueckUndVorGibtDieAufgezeichnetenZeichnungen)
{
    zufall.seed(GetParam());
    // With only 10 steps, 150 iterations pass the limit many times and exercise the shift in
    // schritt_begonnen.
    undostufen = 10; // shifts come often
    // Entry 0 is the drawing before any step.
    verlauf = {lebende_zeichnung()};
    for (int schritt = 0; schritt < 150; ++schritt) {
        SCOPED_TRACE(schritt);
        // Clearing the selection keeps one iteration's choice from leaking into the next.
        waehle({});
        // Weights: 3 in 10 create, 2 change, 2 delete, 2 undo and 1 redo.
        const int was = wuerfel(10);
        if (was < 3) {
            anlegen();
        } else if (was < 5) {
            aendern();
        } else if (was < 7) {
            loeschen();
        } else if (was < 9) {
            if (undostufe > unterste_stufe())
                rueckgaengig();
        } else if (undostufe < hoechsteundostufe) {
            wiederherstellen();
        }
        pruefen("nach dem Schritt");
        // ASSERT failures inside the helpers only leave the helper, so the test stops here
        // explicitly.
        if (HasFatalFailure())
            return;
        alles_zurueck_und_vor();
        if (HasFatalFailure())
            return;
    }
}

// Eight seeds, each running its own 150 random steps.
INSTANTIATE_TEST_SUITE_P(Saaten, Zufall, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

} // namespace
