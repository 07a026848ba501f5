// The kind table against the creators: every kind's record lies in the table the dispatch
// names for it, copies are deep and land in new slots, and the point visitor hands out
// exactly the defining points of each record.
#include "speichertest.h"

#include "kernel/artentabelle.h"
#include "kernel/bemassungselement.h"
#include "kernel/global.h"
#include "kernel/gruppenmarken.h"
#include "kernel/objektanlegen.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"

#include <QImage>

#include <utility>
#include <vector>

namespace {

// One element of every kind, made by its creator.
std::vector<int32_t> jede_art_anlegen()
{
    // neu records objektanzahl right after each creator runs, through the comma operator. That
    // relies on each creator appending exactly one element.
    std::vector<int32_t> e;
    auto neu = [&] { e.push_back(objektanzahl); };
    linie_anlegen(0, 1, 2, 3, 4), neu();
    mauerlinie_anlegen(0, 1, 2, 3, 4), neu();
    mauerkante_anlegen(0, 1, 2, 3, 4), neu();
    linie14_anlegen(0, 1, 2, 3, 4), neu();
    linie15_anlegen(0, 1, 2, 3, 4), neu();
    bogen_anlegen(0, 5, 5, 2, 1, 0, 90, 0), neu();
    bezier_anlegen(0, 0, 0, 1, 2, 3, 2, 4, 0), neu();
    // The corners are (0,0), (2,1) and (4,2). punktanzahl is set again before each of the three
    // point-list creators instead of being trusted to keep its value.
    for (int k = 0; k < 3; ++k)
        punktlistex[size_t(k)] = k * 2, punktlistey[size_t(k)] = k;
    punktanzahl = 3;
    polygon_anlegen(0), neu();
    punktanzahl = 3;
    spline_anlegen(0), neu();
    punktanzahl = 3;
    verlauf_anlegen(1, 0, 255, 0, 0), neu();
    bemassung_anlegen(1, 0, 0, 0, 10, 0, 10, 5, 0, 5, 0, 0), neu();
    gruppenanfang_anlegen(), neu();
    gruppenende_anlegen(), neu();
    text_anlegen(QStringLiteral("T"), QStringLiteral("Arial"), 1, 1, 2, 100, 0, 0, 0, 0, 0, 0, 0, 0),
        neu();
    textzeilen[1] = QStringLiteral("Zeile");
    // The format line has five characters, one for each character of "Zeile".
    textformatzeilen[1] = QStringLiteral("00000");
    fliesstext_anlegen(QStringLiteral("Arial"), 1, 1, 1, 20, 2, 0, 0, 0, 0, 0, 0, 0, 0), neu();
    QImage bild(2, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    bitmap_anlegen(0, bild, 0, 0, 4, 0, 0, 4, 0), neu();
    // The same bitmap creator, called with this flag set, makes the area-fill kind (39 in the list
    // the test expects). TearDown clears the flag again.
    flaechenfuellungaktiv = 1;
    bitmap_anlegen(0, bild, 0, 0, 4, 0, 0, 4, 0), neu();
    metafile_anlegen(0, QByteArray("\xd7\xcd\xc6\x9a", 4), 0, 0, 4, 0, 0, 4), neu();
    return e;
}

// The record type each kind's creator fills, as a table of the kinds.
TDatensatzliste erwartete_tabelle(TObjektart art)
{
    // Group ends fall to the default case and expect no table, because they keep no record.
    switch (art) {
    case art_linie: case art_mauerlinie: case art_mauerkante: case art_linie14: case art_linie15:
        return TDatensatzliste::linien;
    case art_bogen: return TDatensatzliste::boegen;
    case art_polygon: case art_spline: case art_verlauf: return TDatensatzliste::polygone;
    case art_bezier: return TDatensatzliste::beziers;
    case art_bemassung: return TDatensatzliste::bemassungen;
    case art_gruppenanfang: return TDatensatzliste::gruppen;
    case art_text: return TDatensatzliste::texte;
    case art_fliesstext: return TDatensatzliste::fliesstexte;
    case art_bitmap: case art_flaechenfuellung: return TDatensatzliste::bitmaps;
    case art_metafile: return TDatensatzliste::metafiles;
    default: return TDatensatzliste::keine;
    }
}

// True when the look-up typed for T finds a record for element i.
template <class T>
bool hat_satz(int32_t i)
{
    return objektsatz<T>(i) != nullptr;
}

// Which typed look-up finds element i's record.
TDatensatzliste gefunden_in(int32_t i)
{
    // All ten typed look-ups are asked. A record that none of them finds, or that two of them
    // find, both give keine, so a record reachable under a wrong type cannot pass.
    std::vector<TDatensatzliste> treffer;
    if (hat_satz<Tliniendaten>(i)) treffer.push_back(TDatensatzliste::linien);
    if (hat_satz<tbogendaten>(i)) treffer.push_back(TDatensatzliste::boegen);
    if (hat_satz<Tpolygondaten>(i)) treffer.push_back(TDatensatzliste::polygone);
    if (hat_satz<Tbezierdaten>(i)) treffer.push_back(TDatensatzliste::beziers);
    if (hat_satz<tmessdaten>(i)) treffer.push_back(TDatensatzliste::bemassungen);
    if (hat_satz<tgruppendaten>(i)) treffer.push_back(TDatensatzliste::gruppen);
    if (hat_satz<Ttextdaten>(i)) treffer.push_back(TDatensatzliste::texte);
    if (hat_satz<Tfliestextdaten>(i)) treffer.push_back(TDatensatzliste::fliesstexte);
    if (hat_satz<Tbitmapdaten>(i)) treffer.push_back(TDatensatzliste::bitmaps);
    if (hat_satz<Tmetafiledaten>(i)) treffer.push_back(TDatensatzliste::metafiles);
    return treffer.size() == 1 ? treffer[0] : TDatensatzliste::keine;
}

// The visited points are flattened as x, y, x, y, so two point sets can be compared in one
// expression.
std::vector<double> punkte(int32_t i)
{
    std::vector<double> p;
    objektpunkte_besuchen(i, [&](double &x, double &y) {
        p.push_back(x);
        p.push_back(y);
    });
    return p;
}

class Artentabelle : public SpeicherTest {
protected:
    // Clears the fill flag even when an assertion ends the test early, so it cannot change the
    // kind made in later tests.
    void TearDown() override
    {
        flaechenfuellungaktiv = 0;
        SpeicherTest::TearDown();
    }
};

} // namespace

TEST_F(Artentabelle, JedeArtFindetDenSatzIhresErzeugers)
{
    const std::vector<int32_t> elemente = jede_art_anlegen();
    // Eighteen creators run, so eighteen indices are expected.
    ASSERT_EQ(elemente.size(), 18u);
    std::vector<TObjektart> arten;
    for (int32_t i : elemente) {
        const TObjektart art = objektart(i);
        arten.push_back(art);
        SCOPED_TRACE(int(art));
        EXPECT_EQ(datensatzliste(art), erwartete_tabelle(art));
        EXPECT_EQ(gefunden_in(i), erwartete_tabelle(art));
        EXPECT_TRUE(datensatz_vorhanden(i));
        // The applied function should run for every kind except the group end, the only kind
        // without a record.
        EXPECT_EQ(datensatz_anwenden(i, [](auto &) {}), art != art_gruppenende);
    }
    // Kind numbers in creation order; the two bitmap calls give 16 and then 39.
    EXPECT_EQ(arten, (std::vector<TObjektart>{1, 11, 12, 14, 15, 2, 4, 3, 5, 6, 7, 8, 9, 10, 17,
                                              16, 39, 38}));
}

TEST_F(Artentabelle, FehlenderSatzWirdErkannt)
{
    // The line becomes element 1 and the group end element 2. Freeing element 1's line slot leaves
    // its entry pointing at a free slot.
    linie_anlegen(0, 1, 2, 3, 4);
    gruppenende_anlegen();
    linienliste.freigeben(datensatznummern[1]);
    EXPECT_FALSE(datensatz_vorhanden(1));
    EXPECT_TRUE(datensatz_vorhanden(2)); // a group end keeps no record
    EXPECT_EQ(objektsatz<Tliniendaten>(1), nullptr);
    // Visiting the points of an element whose record is gone reports false.
    EXPECT_FALSE(objektpunkte_besuchen(1, [](double &, double &) {}));
}

TEST_F(Artentabelle, KopieIstEigenstaendigUndFreigabeLeertDenPlatz)
{
    for (int32_t i : jede_art_anlegen()) {
        const TObjektart art = objektart(i);
        SCOPED_TRACE(int(art));
        // platz is the element's slot in the table of its kind, not its element index.
        const int32_t platz = datensatznummern[size_t(i)];
        const int32_t kopie = datensatz_kopieren(art, platz);
        // A group end has no slot to copy, so the copy result is 0 and the rest of the loop is
        // skipped.
        if (art == art_gruppenende) {
            EXPECT_EQ(kopie, 0);
            continue;
        }
        ASSERT_GT(kopie, 0);
        EXPECT_NE(kopie, platz);
        const std::vector<double> vorher = punkte(i);
        ASSERT_FALSE(vorher.empty());

        // The copy as an element of its own: same points; moving it leaves the source alone.
        const int32_t k = objekt_platzieren(art, kopie);
        ASSERT_GT(k, 0);
        EXPECT_EQ(punkte(k), vorher);
        // The copy is moved by (+100, -100). The source keeps its points, which shows the copy
        // shares no point storage with it.
        objektpunkte_besuchen(k, [](double &x, double &y) { x += 100, y -= 100; });
        EXPECT_EQ(punkte(i), vorher);
        EXPECT_NE(punkte(k), vorher);

        datensatz_freigeben(art, kopie);
        EXPECT_FALSE(datensatz_vorhanden(k));
        // Copying from the slot just freed has to return 0.
        EXPECT_EQ(datensatz_kopieren(art, kopie), 0); // a free source slot copies nothing
        objektart_setzen(k, art_gruppenende); // the entry no longer claims the slot
    }
}

// The visitor hands out the addresses of the defining fields, in record order.
TEST(Datensatzpunkte, JedeArtIhreFelder)
{
    using Paare = std::vector<std::pair<double *, double *>>;
    // Collects the addresses of the visited fields rather than their values, so each comparison
    // checks which fields are handed out and in what order.
    auto besucht = [](auto &satz) {
        Paare p;
        datensatzpunkte_besuchen(satz, [&](double &x, double &y) { p.push_back({&x, &y}); });
        return p;
    };

    Tliniendaten l;
    EXPECT_EQ(besucht(l), (Paare{{&l.x1, &l.y1}, {&l.x2, &l.y2}}));
    tbogendaten b;
    EXPECT_EQ(besucht(b), (Paare{{&b.mx, &b.my}}));
    Tbezierdaten z;
    EXPECT_EQ(besucht(z), (Paare{{&z.x1, &z.y1}, {&z.x2, &z.y2}, {&z.x3, &z.y3}, {&z.x4, &z.y4}}));
    tgruppendaten g;
    EXPECT_EQ(besucht(g), (Paare{{&g.x1, &g.y1}, {&g.x2, &g.y2}}));
    Ttextdaten t;
    EXPECT_EQ(besucht(t), (Paare{{&t.x, &t.y}}));
    Tfliestextdaten f;
    EXPECT_EQ(besucht(f), (Paare{{&f.x, &f.y}}));
    Tbitmapdaten bm;
    EXPECT_EQ(besucht(bm), (Paare{{&bm.x1, &bm.y1}, {&bm.x2, &bm.y2}, {&bm.x3, &bm.y3}}));
    Tmetafiledaten mf;
    EXPECT_EQ(besucht(mf), (Paare{{&mf.x1, &mf.y1}, {&mf.x2, &mf.y2}, {&mf.x3, &mf.y3}}));

    // Dimensions: point 4 except for angle dimensions, the number position only when placed.
    tmessdaten m;
    const Paare drei{{&m.x1, &m.y1}, {&m.x2, &m.y2}, {&m.x3, &m.y3}};
    Paare vier = drei;
    vier.push_back({&m.x4, &m.y4});
    // With art 1 four points are handed out; with art 10 the fourth is dropped. With zahly still
    // at its default the number position is left out; once zahly is -0.5 it follows point 3.
    m.art = 1;
    EXPECT_EQ(besucht(m), vier);
    m.art = 10;
    EXPECT_EQ(besucht(m), drei);
    m.zahly = -0.5;
    Paare mit_zahl = drei;
    mit_zahl.push_back({&m.zahlx, &m.zahly});
    EXPECT_EQ(besucht(m), mit_zahl);

    // Polygons: punktzahl points, never beyond the shorter array.
    Tpolygondaten p;
    // The x array holds 5 values and the y array 4. With punktzahl 3 exactly three corners come
    // back; with punktzahl 9 the visit stops at 4, the length of the shorter array.
    p.xwerte.assign(5, 0);
    p.ywerte.assign(4, 0);
    p.punktzahl = 3;
    Paare drei_ecken;
    for (size_t k = 0; k < 3; ++k)
        drei_ecken.push_back({&p.xwerte[k], &p.ywerte[k]});
    EXPECT_EQ(besucht(p), drei_ecken);
    p.punktzahl = 9;
    EXPECT_EQ(besucht(p).size(), 4u);
}
