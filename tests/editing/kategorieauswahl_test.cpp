// Selection by kind and attribute: the fourteen categories selected, deselected and kept, the
// three current attributes, inversion with groups, fixing.
#include "auswahltest.h"

#include "editing/auswahl.h"
#include "editing/kategorieauswahl.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/zeichenattribute.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <cstring>
#include <map>

namespace {

class Kategorien : public AuswahlTest {
protected:
    // Turns all nine display switches on after the base setup, so every test starts from the same
    // display state.
    void SetUp() override
    {
        AuswahlTest::SetUp();
        for (uint8_t *s : {&linienanzeigen, &flaechenanzeigen, &schraffurenanzeigen,
                           &beschriftungenanzeigen, &bemassungenanzeigen, &bitmapsanzeigen,
                           &verlaeufeanzeigen, &texturenanzeigen, &hilfslinienanzeigen})
            *s = 1;
    }

    // One element of each interesting sort, named by letter.
    std::map<char, int32_t> e;
    // Builds the ten elements named in the faelle table and stores each element's index under its
    // letter.
    void fixture()
    {
        e['a'] = neue_linie(0, 0, 10, 0, 1);
        e['b'] = neue_linie(0, 5, 10, 5, 51);          // guide line
        e['c'] = neuer_bogen(50, 50, 10, 0, 360, 1);    // circle
        e['d'] = neuer_bogen(50, 50, 20, 0, 360, 55);   // guide circle
        e['e'] = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1); // solid area
        e['f'] = neues_polygon({{0, 0}, {6, 0}, {6, 6}}, -1); // hatched area
        schraffurname_setzen(e['f'], QStringLiteral("Kreuz()1"));
        e['g'] = neues_polygon({{0, 0}, {7, 0}, {7, 7}}, -1); // textured, transparent
        textur_setzen(e['g'], 3, 100, 0);
        transparenz_setzen(e['g'], 1);
        e['h'] = neues_polygon({{0, 0}, {8, 0}, {8, 8}}, 1);  // open outline
        e['k'] = neue_bitmap(0, 0, 10, 0, 0, 10);
        e['t'] = neuer_text();                                // single-line text: no category
    }
    // std::map iterates by key, so the letters always come out alphabetically, which is how the
    // expected strings in faelle are written.
    std::string gewaehlt() const
    {
        std::string s;
        for (const auto &[name, i] : e)
            if (auswahlmarke(i) != 0)
                s += name;
        return s;
    }
    void alle_waehlen()
    {
        for (const auto &[name, i] : e)
            auswahlmarke_setzen(i, 1);
    }
};

// An empty string means the category takes no element of the fixture.
struct TFall {
    TKategorie k;
    const char *auswahl;  // select, and what deselect takes away
    const char *behalten; // keep-only
};

// Some letters sit in more than one category: g counts as area, texture and transparency, and the
// guide circle d is both circle and guide line but is dropped from kreise by keep-only. h and t
// appear in no row.
const TFall faelle[] = {
    {TKategorie::bemassungen, "", ""},
    {TKategorie::bitmaps, "k", "k"},
    {TKategorie::flaechen, "eg", "eg"},
    {TKategorie::fuellungen, "", ""},
    {TKategorie::hilfslinien, "bd", "bd"},
    {TKategorie::kreise, "cd", "c"},
    {TKategorie::linien, "a", "a"},
    {TKategorie::metafiles, "", ""},
    {TKategorie::schraffuren, "f", "f"},
    {TKategorie::splines, "", ""},
    {TKategorie::texte, "", ""},
    {TKategorie::texturen, "g", "g"},
    {TKategorie::transparenzen, "g", "g"},
    {TKategorie::verlaeufe, "", ""},
};

} // namespace

TEST_F(Kategorien, AuswaehlenAbwaehlenBehaltenJeKategorie)
{
    fixture();
    // Every letter of the fixture in alphabetical order, the order gewaehlt also uses.
    const std::string alle = "abcdefghkt";
    for (const TFall &f : faelle) {
        SCOPED_TRACE(int(f.k));
        // Each of the three calls starts from all ten selected, so no result depends on the one
        // before.
        alle_waehlen();
        kategorie_auswaehlen(f.k);
        EXPECT_EQ(gewaehlt(), f.auswahl);
        // auswahlvorhanden must be 1 exactly when the expected selection is not empty.
        EXPECT_EQ(auswahlvorhanden, *f.auswahl ? 1 : 0);

        alle_waehlen();
        kategorie_abwaehlen(f.k);
        // Deselecting removes exactly the category's letters from the full set; for kreise that
        // leaves abefghkt.
        std::string rest;
        for (char c : alle)
            if (!std::strchr(f.auswahl, c))
                rest += c;
        EXPECT_EQ(gewaehlt(), rest);

        alle_waehlen();
        kategorie_behalten(f.k);
        EXPECT_EQ(gewaehlt(), f.behalten);
    }
}

// A hatched polygon inside a group named Mauerlinien is passed over when selecting hatches but
// still deselected, while the free hatched polygon q follows both calls.
TEST_F(Kategorien, MauerlinienGruppeZaehltNurBeimAbwaehlen)
{
    const int32_t anfang = neuer_gruppenanfang();
    gruppenname_setzen(anfang, QStringLiteral("Mauerlinien"));
    const int32_t p = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    schraffurname_setzen(p, QStringLiteral("Kreuz()1"));
    neues_gruppenende();
    const int32_t q = neues_polygon({{0, 0}, {9, 0}, {9, 9}}, -1);
    schraffurname_setzen(q, QStringLiteral("Kreuz()1"));
    kategorie_auswaehlen(TKategorie::schraffuren);
    EXPECT_EQ(auswahlmarke(p), 0);
    EXPECT_EQ(auswahlmarke(q), 1);
    auswahlmarke_setzen(p, 1);
    kategorie_abwaehlen(TKategorie::schraffuren);
    EXPECT_EQ(auswahlmarke(p), 0);
    EXPECT_EQ(auswahlmarke(q), 0);
}

// A dead element (undo state -1) and a fixed one keep their marks through the deselect, but
// keep-only clears both and leaves only the circle.
TEST_F(Kategorien, BehaltenLoeschtAuchToteUndFixierteAbwaehlenNicht)
{
    const int32_t tot = neue_linie(0, 0, 1, 1);
    const int32_t fest = neue_linie(0, 2, 1, 2);
    const int32_t kreis = neuer_bogen(5, 5, 1, 0, 360, 1);
    undozustand_setzen(tot, -1);
    fixiermarke_setzen(fest, 1);
    auswaehlen({tot, fest, kreis});
    kategorie_abwaehlen(TKategorie::linien);
    EXPECT_EQ(auswahlmarke(tot), 1);
    EXPECT_EQ(auswahlmarke(fest), 1);
    kategorie_behalten(TKategorie::kreise);
    EXPECT_EQ(auswahlmarke(tot), 0);
    EXPECT_EQ(auswahlmarke(fest), 0);
    EXPECT_EQ(auswahlmarke(kreis), 1);
}

// Only the red line matches the colour; the bitmap with the same colour stays unselected.
TEST_F(Kategorien, AktuelleFarbeStiftUndLinienstil)
{
    zeichenfarbe = 255;
    const int32_t rot = neue_linie(0, 0, 1, 1);
    objektfarbe_setzen(rot, 255);
    const int32_t bild = neue_bitmap(0, 0, 10, 0, 0, 10);
    objektfarbe_setzen(bild, 255);
    const int32_t schwarz = neue_linie(0, 2, 1, 2);
    objektfarbe_setzen(schwarz, 0);
    farbe_auswaehlen();
    EXPECT_EQ(auswahlmarke(rot), 1);
    EXPECT_EQ(auswahlmarke(bild), 0);
    EXPECT_EQ(auswahlmarke(schwarz), 0);

    zeichenstift = 3;
    const int32_t bogen = neuer_bogen(5, 5, 1, 0, 360, 1);
    stift_setzen(bogen, 3);
    const int32_t voll = neuer_bogen(5, 5, 2, 0, 360, -1);
    stift_setzen(voll, 3);
    const int32_t poly = neues_polygon({{0, 0}, {1, 0}, {1, 1}}, 1);
    stift_setzen(poly, 3);
    // Only the open arc matches pen 3; the filled arc, the polygon and the red line selected
    // before all end unselected.
    stift_auswaehlen();
    EXPECT_EQ(auswahlmarke(bogen), 1);
    EXPECT_EQ(auswahlmarke(voll), 0);
    EXPECT_EQ(auswahlmarke(poly), 0);
    EXPECT_EQ(auswahlmarke(rot), 0);

    const int32_t gestrichelt = neue_linie(0, 3, 1, 3, 5);
    const int32_t hilfe = neue_linie(0, 4, 1, 4, 55);
    linienstil = 5;
    // Style 5 picks the dashed line; style 55, which the guide line uses, picks nothing at all.
    linienstil_auswaehlen();
    EXPECT_EQ(auswahlmarke(gestrichelt), 1);
    EXPECT_EQ(auswahlmarke(hilfe), 0);
    linienstil = 55;
    linienstil_auswaehlen();
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(auswahlmarke(hilfe), 0);
    // Restores the style so later tests start from 1.
    linienstil = 1;
}

// A fully selected group acts as one block: inverting clears all four of its elements and selects
// the free line, and inverting again restores the group.
TEST_F(Kategorien, UmkehrenNimmtGruppenAlsBlock)
{
    const int32_t anfang = neuer_gruppenanfang();
    const int32_t m1 = neue_linie(0, 0, 1, 1);
    const int32_t m2 = neue_linie(0, 2, 1, 2);
    const int32_t ende = neues_gruppenende();
    const int32_t frei = neue_linie(5, 5, 6, 6);
    auswaehlen({anfang, m1, m2, ende});
    auswahl_umkehren();
    EXPECT_EQ(auswahlmarke(anfang), 0);
    EXPECT_EQ(auswahlmarke(m1), 0);
    EXPECT_EQ(auswahlmarke(m2), 0);
    EXPECT_EQ(auswahlmarke(ende), 0);
    EXPECT_EQ(auswahlmarke(frei), 1);
    auswahl_umkehren();
    EXPECT_EQ(auswahlmarke(anfang), 1);
    EXPECT_EQ(auswahlmarke(ende), 1);
    EXPECT_EQ(auswahlmarke(frei), 0);
}

TEST_F(Kategorien, FixierenUndLoesen)
{
    const int32_t a = neue_linie(0, 0, 1, 1);
    const int32_t b = neue_linie(0, 2, 1, 2);
    auswaehlen({a});
    auswahl_fixieren();
    EXPECT_EQ(fixiermarke(a), 1);
    EXPECT_EQ(fixiermarke(b), 0);
    // A fixed element drops out of every selection.
    kategorie_auswaehlen(TKategorie::linien);
    EXPECT_EQ(auswahlmarke(a), 0);
    EXPECT_EQ(auswahlmarke(b), 1);
    // Lifting the fixing sets the mark of a back to 0.
    fixierung_aufheben();
    EXPECT_EQ(fixiermarke(a), 0);
}
