// The store's arrays, tables, growth and insert mode.
#include "speichertest.h"

#include "kernel/artentabelle.h"
#include "kernel/gruppenmarken.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektkopieren.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/speichervorrat.h"
#include "kernel/undo.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using SpeicherAufbau = SpeicherTest;

template <class T>
void pruefe_tabelle(const TObjektliste<T> &liste, int32_t schritt)
{
    EXPECT_EQ(liste.kapazitaet, schritt);
    EXPECT_EQ(liste.belegte(), 0);
    for (int32_t platz = 0; platz <= schritt + 1; ++platz)
        EXPECT_FALSE(liste[platz]);
}

TEST_F(SpeicherAufbau, NachInitLeerMitErstemSchritt)
{
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(objektanzahlgesamt, 0);
    EXPECT_EQ(objektkapazitaet, 65535);
    for (auto *a : {&objektarten, &auswahlmarken, &gesicherteauswahl, &teilmarken, &fixiermarken,
                    &gezeichnetmarken, &fangmarken, &schnittkandidaten, &gruppenauswahlkopie})
        EXPECT_EQ(a->size(), 65536u);
    EXPECT_EQ(datensatznummern.size(), 65536u);
    EXPECT_EQ(undozustaende.size(), 65536u);
    EXPECT_EQ(undotauschzustaende.size(), 65536u);
    pruefe_tabelle(linienliste, 32767);
    pruefe_tabelle(bogenliste, 2047);
    pruefe_tabelle(bezierliste, 2047);
    pruefe_tabelle(polygonliste, 1023);
    pruefe_tabelle(textliste, 1023);
    pruefe_tabelle(fliesstextliste, 1023);
    pruefe_tabelle(bemassungsliste, 1023);
    pruefe_tabelle(gruppenliste, 4095);
    pruefe_tabelle(bitmapliste, 1023);
    pruefe_tabelle(metafileliste, 1023);
}

TEST_F(SpeicherAufbau, InitVergisstAlteEintraege)
{
    testlinie(0, 0, 1, 1);
    auswahlmarken[1] = 1;
    fixiermarken[1] = 1;
    auswahlmarken[40000] = 1;
    speicher_zuruecksetzen();
    undostufe = 7;
    systemkern_init();
    EXPECT_EQ(undostufe, 0);
    EXPECT_EQ(auswahlmarken[1], 0);
    EXPECT_EQ(fixiermarken[1], 0);
    EXPECT_EQ(auswahlmarken[40000], 0);
}

// Creating the element that reaches the capacity grows every array by 65535.
TEST_F(SpeicherAufbau, WachstumAufDenZweitenSchritt)
{
    for (int32_t i = 1; i <= 65534; ++i)
        leerlinie_anlegen();
    EXPECT_EQ(objektkapazitaet, 65535);
    // Old entries carry bytes that must survive the growth.
    const TEintrag alt{art_linie, 17, 3, -2, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int32_t i : {1, 2, 30000, 65534})
        eintrag_setzen(i, alt);
    leerlinie_anlegen();
    EXPECT_EQ(objektanzahl, 65535);
    EXPECT_EQ(objektkapazitaet, 131070);
    EXPECT_EQ(auswahlmarken.size(), 131071u);
    EXPECT_EQ(datensatznummern.size(), 131071u);
    for (int32_t i : {1, 2, 30000, 65534})
        EXPECT_EQ(eintrag(i), alt) << i;
    for (int32_t i = 65536; i <= 131070; ++i)
        ASSERT_TRUE(eintrag_leer(i)) << i;
    // The new element itself starts clean.
    EXPECT_EQ(objektart(65535), art_linie);
    EXPECT_EQ(auswahlmarke(65535), 0);
    EXPECT_EQ(fixiermarke(65535), 0);
}

TEST_F(SpeicherAufbau, LinientabelleWaechstUmIhrenSchritt)
{
    for (int32_t i = 1; i <= 32767; ++i)
        leerlinie_anlegen();
    EXPECT_EQ(linienliste.kapazitaet, 32767);
    leerlinie_anlegen();
    EXPECT_EQ(linienliste.kapazitaet, 65534);
    EXPECT_EQ(datensatznummern[32768], 32768);
    EXPECT_NE(linienliste[32768], nullptr);
}

TEST_F(SpeicherAufbau, FreierPlatzWirdWiederBenutzt)
{
    for (int i = 0; i < 3; ++i)
        bogen_anlegen(0, i, i, 1, 1, 0, 360, 0);
    bogenliste.freigeben(datensatznummern[2]);
    bogen_anlegen(0, 9, 9, 1, 1, 0, 360, 0);
    EXPECT_EQ(datensatznummern[4], 2);
    bogen_anlegen(0, 9, 9, 1, 1, 0, 360, 0);
    EXPECT_EQ(datensatznummern[5], 4);
}

// Lines continue behind the slot of the line before the last element.
TEST_F(SpeicherAufbau, LinienSuchenHinterDerVorigenLinie)
{
    for (int i = 0; i < 5; ++i)
        testlinie(i, 0, i, 1);
    linienliste.freigeben(datensatznummern[2]);
    testlinie(9, 9, 9, 9);
    EXPECT_EQ(datensatznummern[6], 6);
    // When the element before the last is no line the search starts at slot 1 and finds the
    // free slot.
    bogen_anlegen(0, 1, 1, 1, 1, 0, 360, 0);
    testlinie(9, 9, 9, 9);
    EXPECT_EQ(datensatznummern[8], 7);
    testlinie(9, 9, 9, 9);
    EXPECT_EQ(datensatznummern[9], 2);
}

// Insert mode: every creator puts its element right behind the insert mark; the entries
// above move up with all their bytes; the new entry starts clean.
struct TEinfuegefall {
    const char *name;
    TObjektart art;
    std::function<void()> anlegen;
};

class Einfuegemodus : public SpeicherTest, public ::testing::WithParamInterface<TEinfuegefall> {};

TEST_P(Einfuegemodus, NeuesObjektHinterDerMarkeOhneGeerbteBytes)
{
    // Five elements, each entry with distinct bytes; a bitmap at 1 for the copy case.
    QImage bild(4, 4, QImage::Format_RGB888);
    bild.fill(Qt::red);
    bitmap_anlegen(0, bild, 0, 0, 4, 0, 0, 4, 0);
    for (int i = 2; i <= 5; ++i)
        testlinie(i, i, i + 1, i + 1);
    std::vector<TEintrag> vorher(6);
    for (int32_t i = 1; i <= 5; ++i) {
        TEintrag e = eintrag(i);
        e.zustand = TUndomarke(i);
        e.tauschzustand = TUndomarke(-i);
        e.auswahl = e.gesichert = e.teil = e.fixiert = e.gezeichnet = e.fang = 1;
        e.schnitt = e.gruppenkopie = uint8_t(i);
        eintrag_setzen(i, e);
        vorher[size_t(i)] = e;
    }
    objektanzahl = 2; // insert mark
    GetParam().anlegen();
    EXPECT_EQ(objektanzahl, 3);
    EXPECT_EQ(objektanzahlgesamt, 6);
    EXPECT_EQ(objektart(3), GetParam().art);
    for (int32_t i = 1; i <= 2; ++i)
        EXPECT_EQ(eintrag(i), vorher[size_t(i)]) << i;
    for (int32_t i = 3; i <= 5; ++i)
        EXPECT_EQ(eintrag(i + 1), vorher[size_t(i)]) << i;
    const TEintrag neu = eintrag(3);
    EXPECT_EQ(neu.auswahl, 0);
    EXPECT_EQ(neu.gesichert, 0);
    EXPECT_EQ(neu.teil, 0);
    EXPECT_EQ(neu.fixiert, 0);
    EXPECT_EQ(neu.gezeichnet, 0);
    EXPECT_EQ(neu.fang, 0);
    EXPECT_EQ(neu.schnitt, 0);
    EXPECT_EQ(neu.gruppenkopie, 0);
    EXPECT_EQ(neu.zustand, 0);
    EXPECT_EQ(neu.tauschzustand, 0);
    // The entry behind the moved ones is untouched.
    EXPECT_TRUE(eintrag_leer(7));
}

const TEinfuegefall einfuegefaelle[] = {
    {"linie", art_linie, [] { linie_anlegen(0, 0, 0, 1, 1); }},
    {"mauerkante", art_mauerkante, [] { mauerkante_anlegen(0, 0, 0, 1, 1); }},
    {"leerlinie", art_linie, [] { leerlinie_anlegen(); }},
    {"bogen", art_bogen, [] { bogen_anlegen(0, 5, 5, 2, 2, 0, 90, 0); }},
    {"bezier", art_bezier, [] { bezier_anlegen(0, 0, 0, 1, 1, 2, 2, 3, 3); }},
    {"polygon", art_polygon,
     [] {
         punktanzahl = 3;
         punktlistex[0] = 0, punktlistey[0] = 0, punktlistex[1] = 1, punktlistey[1] = 0;
         punktlistex[2] = 1, punktlistey[2] = 1;
         polygon_anlegen(0);
     }},
    {"text", art_text,
     [] { text_anlegen("a", "Arial", 1, 1, 2.5f, 100, 0, 0, 0, 0, 0, 0, 0, 0); }},
    {"fliesstext", art_fliesstext,
     [] { fliesstext_anlegen("Arial", 0, 1, 1, 10, 2.5f, 0, 4, 0, 0, 0, 0, 0, 100); }},
    {"metafile", art_metafile, [] { metafile_anlegen(0, QByteArray("WMF"), 0, 0, 1, 0, 0, 1); }},
    {"gruppenanfang", art_gruppenanfang, [] { gruppenanfang_anlegen(); }},
    {"gruppenende", art_gruppenende, [] { gruppenende_anlegen(); }},
    {"bitmapkopie", art_bitmap, [] { objekt_kopieren(1); }},
};

INSTANTIATE_TEST_SUITE_P(Ersteller, Einfuegemodus, ::testing::ValuesIn(einfuegefaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpeicherAufbau, VerschiebenUndLeerenBetreffenAlleArrays)
{
    const TEintrag e{art_bogen, 9, 4, -4, 1, 1, 1, 1, 1, 1, 7, 8};
    eintrag_setzen(10, e);
    objekteintraege_verschieben(10, 10, 3);
    EXPECT_EQ(eintrag(13), e);
    objekteintraege_verschieben(13, 13, -12);
    EXPECT_EQ(eintrag(1), e);
    objekteintraege_leeren(1, 1);
    EXPECT_TRUE(eintrag_leer(1));
}

TEST_F(SpeicherAufbau, ReservierenWaechstMehrfach)
{
    ASSERT_TRUE(objektplaetze_reservieren(200000));
    EXPECT_EQ(objektanzahlgesamt, 200000);
    EXPECT_EQ(objektkapazitaet, 4 * 65535);
    EXPECT_FALSE(objektplaetze_reservieren(-1));
}

// Room for a counted number of elements comes in one growth of whole steps; what fits
// already changes nothing, and the elements then placed need no further growth.
TEST_F(SpeicherAufbau, VorsehenWaechstEinmalInGanzenSchritten)
{
    struct Fall {
        int32_t vorhanden;
        int64_t anzahl;
        int32_t kapazitaet;
    };
    for (const Fall f : {Fall{0, 0, 65535}, Fall{0, 65534, 65535}, Fall{0, 65535, 2 * 65535},
                         Fall{10, 200000, 4 * 65535}, Fall{70000, 1, 2 * 65535}}) {
        speicher_zuruecksetzen();
        systemkern_init();
        for (int32_t k = 0; k < f.vorhanden; ++k)
            objektplaetze_reservieren(1);
        const int32_t vorher = objektkapazitaet;
        ASSERT_TRUE(objektkapazitaet_vorsehen(f.anzahl));
        EXPECT_EQ(objektkapazitaet, std::max(vorher, f.kapazitaet)) << f.anzahl;
        for (auto *a : {&objektarten, &auswahlmarken, &gruppenauswahlkopie})
            EXPECT_EQ(a->size(), size_t(objektkapazitaet) + 1);
        EXPECT_EQ(undozustaende.size(), size_t(objektkapazitaet) + 1);
        const int32_t danach = objektkapazitaet;
        ASSERT_TRUE(objektplaetze_reservieren(int32_t(f.anzahl)));
        EXPECT_EQ(objektkapazitaet, danach) << "no step more for what was counted";
    }
    speicher_zuruecksetzen();
    systemkern_init();
    testlinie(0, 0, 1, 1);
    ASSERT_TRUE(datensatzplaetze_vorsehen(linienliste, 32767));
    EXPECT_EQ(linienliste.kapazitaet, 2 * 32767) << "one record held already";
    ASSERT_TRUE(datensatzplaetze_vorsehen(linienliste, 100));
    EXPECT_EQ(linienliste.kapazitaet, 2 * 32767);
    EXPECT_NE(linienliste[1], nullptr);
}

// Line records lie side by side: a record keeps its place while the table grows past many
// blocks, a freed slot reads as free and takes the next record, and a record put into a slot
// replaces what it held.
TEST_F(SpeicherAufbau, LiniensaetzeBleibenBeimWachsenAnIhremPlatz)
{
    testlinie(1, 2, 3, 4);
    const int32_t erster = datensatznummern[1];
    const Tliniendaten *satz = linienliste[erster];
    ASSERT_NE(satz, nullptr);
    for (int32_t k = 0; k < 70000; ++k)
        testlinie(k, 0, k + 1, 1);
    EXPECT_GE(linienliste.kapazitaet, 70001);
    EXPECT_EQ(linienliste[erster], satz);
    EXPECT_EQ(satz->x2, 3);
    EXPECT_EQ(linienliste.belegte(), 70001);
    const int32_t mitte = datensatznummern[40000];
    EXPECT_EQ(linienliste[mitte]->x1, 39998);
    linienliste.freigeben(mitte);
    EXPECT_EQ(linienliste[mitte], nullptr);
    EXPECT_EQ(linienliste.freien_platz_suchen(), mitte);
    Tliniendaten neu;
    neu.x1 = 7;
    EXPECT_EQ(linienliste.einsetzen(mitte, neu)->x1, 7);
    neu.x1 = 8;
    linienliste.einsetzen(mitte, std::make_unique<Tliniendaten>(neu));
    EXPECT_EQ(linienliste[mitte]->x1, 8);
    EXPECT_EQ(linienliste.belegte(), 70001);
    linienliste.alle_freigeben();
    EXPECT_EQ(linienliste.belegte(), 0);
    EXPECT_EQ(linienliste[erster], nullptr);
}

// z lies beside the line records: it goes with its slot through growth, copies, freeing and
// reuse, in every block, and lines without z read 0 next to lines with.
TEST_F(SpeicherAufbau, ZWerteGehenMitIhremLiniensatz)
{
    const std::vector<int32_t> mitz = {1, 8191, 8192, 8193, 16384, 30000};
    std::vector<int32_t> elemente;
    for (int32_t k = 1; k <= 30001; ++k)
        elemente.push_back(testlinie(k, 0, k + 1, 1));
    auto z_von = [](int32_t i) {
        double z1 = -1, z2 = -1;
        linien_z(i, z1, z2);
        return std::pair{z1, z2};
    };
    for (int32_t k : mitz)
        linien_z_setzen(elemente[size_t(k - 1)], k + 0.5, -k);
    // Growth past many more blocks keeps every value.
    for (int32_t k = 0; k < 40000; ++k)
        testlinie(k, 2, k, 3);
    for (int32_t k = 1; k <= 30001; ++k) {
        const bool da = std::find(mitz.begin(), mitz.end(), k) != mitz.end();
        const std::pair<double, double> erwartet = da ? std::pair(k + 0.5, double(-k)) : std::pair(0.0, 0.0);
        EXPECT_EQ(z_von(elemente[size_t(k - 1)]), erwartet) << k;
    }
    // A copy takes its z along; the copy's slot is a new one.
    const int32_t quelle = elemente[8191];
    const int32_t platz = datensatz_kopieren(art_linie, datensatznummern[size_t(quelle)]);
    ASSERT_GT(platz, 0);
    double z1 = 0, z2 = 0;
    linienliste.zwerte(platz, z1, z2);
    EXPECT_EQ(std::pair(z1, z2), std::pair(8192.5, -8192.0));
    // A freed slot forgets its z, and so does a slot given a new record.
    const int32_t frei = datensatznummern[size_t(elemente[0])];
    linienliste.freigeben(frei);
    linienliste.zwerte(frei, z1, z2);
    EXPECT_EQ(std::pair(z1, z2), std::pair(0.0, 0.0));
    linienliste.einsetzen(platz, Tliniendaten{});
    linienliste.zwerte(platz, z1, z2);
    EXPECT_EQ(std::pair(z1, z2), std::pair(0.0, 0.0));
    EXPECT_EQ(z_von(elemente[8191]), std::pair(8192.5, -8192.0));
    // Other kinds have none; nor has anything after all records are freed.
    const int32_t bogen = objektanzahl + 1;
    bogen_anlegen(0, 0, 0, 1, 1, 0, 360, 0);
    ASSERT_EQ(objektanzahl, bogen);
    linien_z_setzen(bogen, 4, 4);
    EXPECT_EQ(z_von(bogen), std::pair(0.0, 0.0));
    linienliste.alle_freigeben();
    linienliste.zwerte(datensatznummern[size_t(elemente[29999])], z1, z2);
    EXPECT_EQ(std::pair(z1, z2), std::pair(0.0, 0.0));
}

TEST_F(SpeicherAufbau, AuswahlmarkeSetzenVergisstLetzteAenderung)
{
    testlinie(0, 0, 1, 1);
    letzteaenderungscode = 119;
    auswahlmarke_setzen(1, 1);
    EXPECT_EQ(auswahlmarke(1), 1);
    EXPECT_EQ(letzteaenderungscode, -1);
}

} // namespace
