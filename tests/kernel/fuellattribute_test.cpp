// Fill attributes of closed shapes and their selection setters.
#include "speichertest.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "properties/schraffur.h"
#include "render/sichtbarkeit.h"
#include "render/sichtbarkeitsschalter.h"
#include "view/overlays.h"

#include <QImage>

namespace {

using Fuellung = SpeicherTest;

int32_t flaeche(int16_t stil = -1)
{
    linienstil = stil;
    punktlistex[0] = 0, punktlistey[0] = 0;
    punktlistex[1] = 10, punktlistey[1] = 0;
    punktlistex[2] = 10, punktlistey[2] = 10;
    punktanzahl = 3;
    polygon_anlegen(0x112233);
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

int32_t kreis()
{
    bogen_anlegen(0x445566, 5, 5, 2, 2, 0, 360, 0);
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

TEST_F(Fuellung, TexturSetzenUndLesen)
{
    const int32_t p = flaeche();
    textur_setzen(p, 4, 50, 0);
    struct Fall {
        int16_t nummer;
        uint8_t groesse;
        int16_t drehung;
        int16_t enummer;
        uint8_t egroesse;
        int16_t edrehung;
    };
    for (const Fall f : {Fall{-1, 0, 90, 4, 50, 90}, Fall{7, 0, 180, 7, 50, 180},
                         Fall{-5, 80, -90, 7, 80, -90}}) {
        textur_setzen(p, f.nummer, f.groesse, f.drehung);
        int16_t n = 0, d = 0;
        uint8_t g = 0;
        textur(p, n, g, d);
        EXPECT_EQ(n, f.enummer);
        EXPECT_EQ(g, f.egroesse);
        EXPECT_EQ(d, f.edrehung);
    }
}

TEST_F(Fuellung, TexturGroesseNullLiestHundert)
{
    const int32_t p = flaeche();
    const int32_t l = testlinie(0, 0, 1, 1);
    int16_t n = 3, d = 45;
    uint8_t g = 0;
    textur(p, n, g, d);
    EXPECT_EQ(g, 100);
    EXPECT_EQ(n, 0);
    // Other kinds leave the arguments, except a scale of 0.
    n = 3;
    d = 45;
    g = 0;
    textur(l, n, g, d);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(d, 45);
    EXPECT_EQ(g, 100);
}

TEST_F(Fuellung, NegativeTexturnummerIstKeineTextur)
{
    const int32_t p = flaeche();
    polygonliste[datensatznummern[size_t(p)]]->texturnummer = -3;
    int16_t n = 9, d = 0;
    uint8_t g = 0;
    textur(p, n, g, d);
    EXPECT_EQ(n, 0);
}

TEST_F(Fuellung, SchraffurnameUmgesetztUndEinmalGelistet)
{
    const int32_t l = testlinie(0, 0, 1, 1);
    const int32_t p = flaeche();
    schraffurname_setzen(l, "a/b.c*?\\d_KSC");
    EXPECT_EQ(bildschraffurnamen, QStringList{"a-b_cx--d.KSC"});
    schraffurname_setzen(l, "a/b.c*?\\d_KSC");
    EXPECT_EQ(bildschraffurnamen.size(), 1);
    QString name = "unverändert";
    schraffurname(l, name);
    EXPECT_EQ(name, "unverändert");
    schraffurname_setzen(p, "Beton");
    schraffurname(p, name);
    EXPECT_EQ(name, "Beton");
    EXPECT_EQ(bildschraffurnamen.size(), 2);
}

TEST_F(Fuellung, GetterNeutralFuerAndereArten)
{
    const int32_t l = testlinie(0, 0, 1, 1);
    const int32_t b = kreis();
    rand_setzen(l, 1);
    fuellfarbe_setzen(l, 5);
    transparenz_setzen(l, 9);
    schraffurdrehung_setzen(l, 30);
    uint8_t r = 7, t = 7;
    int32_t f = 7;
    float drehung = 12;
    rand(l, r);
    fuellfarbe(l, f);
    transparenz(l, t);
    schraffurdrehung(l, drehung);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(drehung, 12);
    rand_setzen(b, 1);
    fuellfarbe_setzen(b, 5);
    transparenz_setzen(b, 9);
    schraffurdrehung_setzen(b, 30);
    rand(b, r);
    fuellfarbe(b, f);
    transparenz(b, t);
    schraffurdrehung(b, drehung);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(f, 5);
    EXPECT_EQ(t, 9);
    EXPECT_EQ(drehung, 30);
}

TEST_F(Fuellung, TransparenzAuchFuerVerlaeufe)
{
    punktanzahl = 0;
    verlauf_anlegen(1, 0, 0, 0, 0);
    transparenz_setzen(1, 40);
    uint8_t t = 0;
    transparenz(1, t);
    EXPECT_EQ(t, 40);
    // but no other fill attribute
    rand_setzen(1, 1);
    rand(1, t);
    EXPECT_EQ(t, 0);
}

TEST_F(Fuellung, AuswahltexturNurSchonTexturierte)
{
    infodialogaktiv = 1; // no copy-on-modify: the numbers stay where they are
    const int32_t ohne = flaeche();
    const int32_t mit = flaeche();
    const int32_t nicht_gewaehlt = flaeche();
    textur_setzen(mit, 2, 0, 0);
    textur_setzen(nicht_gewaehlt, 2, 0, 0);
    auswahlmarken[size_t(ohne)] = 1;
    auswahlmarken[size_t(mit)] = 1;
    auswahltextur_setzen(5, 70, 0);
    int16_t n = 0, d = 0;
    uint8_t g = 0;
    textur(ohne, n, g, d);
    EXPECT_EQ(n, 0);
    textur(mit, n, g, d);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(g, 70);
    textur(nicht_gewaehlt, n, g, d);
    EXPECT_EQ(n, 2);
    auswahltextur_setzen(6, 0, 1);
    textur(ohne, n, g, d);
    EXPECT_EQ(n, 6);
}

TEST_F(Fuellung, AuswahlverlaufsfarbenNurDieGegebenen)
{
    infodialogaktiv = 1;
    punktanzahl = 0;
    verlauf_anlegen(1, 0x10, 0x20, 0, 0);
    fliesstext_anlegen("Arial", 0, 0, 0, 10, 2, 0, 4, 0x30, 0x40, 0, 0, 0, 0);
    const int32_t p = flaeche();
    for (int32_t i = 1; i <= 3; ++i)
        auswahlmarken[size_t(i)] = 1;
    auswahlverlaufsfarben_setzen(-1, 255);
    int32_t f1 = 0, f2 = 0;
    verlaufsfarben(1, f1, f2);
    EXPECT_EQ(f1, 0x10);
    EXPECT_EQ(f2, 255);
    verlaufsfarben(2, f1, f2);
    EXPECT_EQ(f1, 0x30);
    EXPECT_EQ(f2, 255);
    int32_t f = 0;
    objektfarbe(p, f);
    EXPECT_EQ(f, 0x112233);
}

TEST_F(Fuellung, AuswahltransparenzNurGewaehlte)
{
    const int32_t a = flaeche();
    auswahlmarken[size_t(a)] = 1;
    auswahltransparenz_setzen(77);
    // Copy-on-modify keeps the changed element at its number.
    uint8_t t = 0;
    transparenz(a, t);
    EXPECT_EQ(t, 77);
    EXPECT_EQ(teilneuzeichnen, 1);
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (i != a && objektart(i) == art_polygon && undozustand(i) > 0) {
            transparenz(i, t);
            EXPECT_EQ(t, 0) << i;
        }
}

TEST_F(Fuellung, TransparenzpruefenOhneAnzeigeLoescht)
{
    const int32_t a = flaeche();
    transparenz_setzen(a, 10);
    transparenzsichtbar = 1;
    transparenzanzeige = 0;
    transparenz_pruefen(nullptr);
    EXPECT_EQ(transparenzsichtbar, 0);
    transparenzanzeige = 1;
    transparenz_pruefen(nullptr);
    EXPECT_EQ(transparenzsichtbar, 1);
    // A transparent area that is not shown does not count.
    flaechenanzeigen = 0;
    transparenz_pruefen(nullptr);
    flaechenanzeigen = 1;
    EXPECT_EQ(transparenzsichtbar, 0);
}

TEST_F(Fuellung, TransparenteBitmapZaehlt)
{
    QImage bild(2, 2, QImage::Format_RGB888);
    bild.fill(Qt::white);
    bitmap_anlegen(0, bild, 0, 0, 1, 0, 0, 1, 0);
    undozustand_setzen(objektanzahl, undostufe);
    transparenz_pruefen(nullptr);
    EXPECT_EQ(transparenzsichtbar, 0);
    bitmaptransparenz_setzen(1, 1);
    transparenz_pruefen(nullptr);
    EXPECT_EQ(transparenzsichtbar, 1);
}

TEST_F(Fuellung, DarstellungsfuellfarbeTabelle)
{
    stiftfarben[2] = 0x020202;
    const int32_t p = flaeche();
    rand_setzen(p, 1);
    fuellfarbe_setzen(p, 0x00AA00);
    polygonliste[datensatznummern[size_t(p)]]->stift = 2;
    struct Fall {
        const char *name;
        uint8_t gewaehlt, modus, stiftbreiten, export_;
        int32_t rand, element;
    };
    const Fall faelle[] = {
        {"stift", 0, 0, 0, 0, 0x020202, 0x020202},
        {"eigene", 0, 0, 1, 0, 0x00AA00, 0x112233},
        {"rot", 1, 0, 0, 0, 255, 255},
        // "Nicht einfärben": the outline turns black, the fill keeps its colour.
        {"modus3", 1, 3, 1, 0, 0, 0x112233},
        {"export", 1, 0, 1, 1, 0x00AA00, 0x112233},
    };
    for (const Fall &f : faelle) {
        auswahlmarken[size_t(p)] = f.gewaehlt;
        markierungsfarbmodus = f.modus;
        stiftbreitenanzeigen = f.stiftbreiten;
        exportieren_aktiv = f.export_;
        int32_t randfarbe = -1, elementfarbe = -1;
        darstellungsfuellfarbe(p, randfarbe);
        darstellungsfarbe(p, elementfarbe);
        EXPECT_EQ(randfarbe, f.rand) << f.name;
        EXPECT_EQ(elementfarbe, f.element) << f.name;
    }
    // A negative pen draws with pen 0.
    stiftfarben[0] = 0x0F0F0F;
    auswahlmarken[size_t(p)] = 0;
    stiftbreitenanzeigen = 0;
    exportieren_aktiv = 0;
    polygonliste[datensatznummern[size_t(p)]]->stift = -4;
    int32_t randfarbe = -1;
    darstellungsfuellfarbe(p, randfarbe);
    EXPECT_EQ(randfarbe, 0x0F0F0F);
    EXPECT_EQ(objektstift, uint8_t(-4));
}

TEST_F(Fuellung, AuswahlschraffierenNurSchraffierte)
{
    infodialogaktiv = 1;
    const int32_t a = flaeche();
    const int32_t b = flaeche();
    schraffurname_setzen(a, "Alt");
    auswahlmarken[size_t(a)] = 1;
    auswahlmarken[size_t(b)] = 1;
    int neuzeichnen = 0;
    fenster.beim.Figurzeichnen = [&] { ++neuzeichnen; };
    const TRWSchraffur vorher = dialogschraffur;
    dialogschraffur.name_setzen("Neu.ksc");
    auswahlschraffieren();
    QString name;
    schraffurname(a, name);
    EXPECT_EQ(name, "Neu_ksc");
    name.clear();
    schraffurname(b, name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(neuzeichnen, 1);
    fenster.beim.Figurzeichnen = nullptr;
    dialogschraffur = vorher;
}

} // namespace
