// The creators: fields filled, view conversion, angle normalisation, closing rules.
#include "speichertest.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildspeicher.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/gruppenmarken.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektkopieren.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Ersteller = SpeicherTest;

template <class T>
T &datensatz_von(TObjektliste<T> &liste, int32_t i)
{
    T *d = liste[datensatznummern[size_t(i)]];
    EXPECT_NE(d, nullptr);
    return *d;
}

void punkte_setzen(const std::vector<std::pair<double, double>> &punkte)
{
    for (size_t k = 0; k < punkte.size(); ++k) {
        punktlistex[k] = punkte[k].first;
        punktlistey[k] = punkte[k].second;
    }
    punktanzahl = uint16_t(punkte.size());
}

// A zoomed and scrolled view: drawing = view × 0.5 + (100, 200).
void ansicht_verschieben()
{
    pixelgroesse = 0.5;
    ansichtlinks = 100;
    ansichtoben = 200;
}

TEST_F(Ersteller, LinieUebernimmtAnsichtUndAttribute)
{
    ansicht_verschieben();
    aktiveebene = 7;
    aktiveunterebene = 3;
    zeichenstift = 4;
    linienstil = 5;
    linienanfang = 9;
    linie_anlegen(0x123456, 10, 20, 30, 40);
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(objektart(1), art_linie);
    const Tliniendaten &l = datensatz_von(linienliste, 1);
    EXPECT_DOUBLE_EQ(l.x1, 105);
    EXPECT_DOUBLE_EQ(l.y1, 210);
    EXPECT_DOUBLE_EQ(l.x2, 115);
    EXPECT_DOUBLE_EQ(l.y2, 220);
    double z1 = -1, z2 = -1;
    linien_z(1, z1, z2);
    EXPECT_EQ(z1, 0);
    EXPECT_EQ(z2, 0);
    EXPECT_EQ(l.farbe, 0x123456);
    EXPECT_EQ(l.linienstil, 5);
    EXPECT_EQ(l.stift, 4);
    EXPECT_EQ(l.linienanfang, 0); // plain lines take no end markers
    EXPECT_EQ(l.ebene, 7);
    EXPECT_EQ(l.unterebene, 3);
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Ersteller, LinienstilUnterEinsWirdEins)
{
    for (int16_t stil : {int16_t(0), int16_t(-3)}) {
        linienstil = stil;
        linie_anlegen(0, 0, 0, 1, 1);
        EXPECT_EQ(datensatz_von(linienliste, objektanzahl).linienstil, 1) << stil;
        EXPECT_EQ(linienstil, 1) << stil;
    }
}

TEST_F(Ersteller, Linie3dMitZUndEndmarken)
{
    ansicht_verschieben();
    linienanfang = 3;
    linienende = 4;
    linie3d_anlegen(0, 0, 0, 10, 2, 2, -6);
    const Tliniendaten &l = datensatz_von(linienliste, 1);
    double z1 = 0, z2 = 0;
    linien_z(1, z1, z2);
    EXPECT_DOUBLE_EQ(z1, 5);
    EXPECT_DOUBLE_EQ(z2, -3);
    EXPECT_EQ(l.linienanfang, 3);
    EXPECT_EQ(l.linienende, 4);
}

TEST_F(Ersteller, LinienartenDerWeiterenErsteller)
{
    struct Fall {
        void (*anlegen)(int32_t, double, double, double, double);
        TObjektart art;
    };
    const Fall faelle[] = {{mauerlinie_anlegen, art_mauerlinie},
                           {mauerkante_anlegen, art_mauerkante},
                           {linie14_anlegen, art_linie14},
                           {linie15_anlegen, art_linie15}};
    for (const Fall &f : faelle) {
        f.anlegen(7, 1, 2, 3, 4);
        EXPECT_EQ(objektart(objektanzahl), f.art);
        EXPECT_DOUBLE_EQ(datensatz_von(linienliste, objektanzahl).x2, 3);
    }
}

TEST_F(Ersteller, LeerlinieIstNull)
{
    linienstil = 7;
    leerlinie_anlegen();
    const Tliniendaten &l = datensatz_von(linienliste, 1);
    EXPECT_EQ(l.linienstil, 0);
    EXPECT_EQ(l.ebene, 0);
    EXPECT_EQ(objektart(1), art_linie);
}

struct TWinkelfall {
    float start, ende, erwartetstart, erwartetende;
};

class Bogenwinkel : public SpeicherTest, public ::testing::WithParamInterface<TWinkelfall> {};

TEST_P(Bogenwinkel, WerdenNormiert)
{
    const TWinkelfall f = GetParam();
    bogen_anlegen(0, 0, 0, 1, 1, f.start, f.ende, 0);
    const tbogendaten &b = datensatz_von(bogenliste, 1);
    EXPECT_FLOAT_EQ(b.startwinkel, f.erwartetstart);
    EXPECT_FLOAT_EQ(b.endwinkel, f.erwartetende);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Bogenwinkel,
                         ::testing::Values(TWinkelfall{30, 30, 0, 360},
                                           TWinkelfall{400, 20, 40, 380},
                                           TWinkelfall{10, 800, 10, 80},
                                           TWinkelfall{90, 45, 90, 405},
                                           TWinkelfall{-90, 90, -90, 90},
                                           TWinkelfall{720, 750, 0, 30},
                                           TWinkelfall{0, 360, 0, 360},
                                           // Huge and broken angles end, and stay inside
                                           // one turn.
                                           TWinkelfall{1e7f, 0, 280, 360},
                                           TWinkelfall{NAN, 10, 0, 360},
                                           TWinkelfall{0, INFINITY, 0, 360}));

TEST_F(Ersteller, RiesigeWinkelEndenInEinerUmdrehung)
{
    for (float s : {3e9f, -3e9f, 1e30f}) {
        float start = s, ende = 0;
        bogenwinkel_normieren(start, ende);
        EXPECT_LE(ende - start, 360.0f) << s;
        EXPECT_GE(ende, start) << s;
    }
}

TEST_F(Ersteller, BogenRadienUndNullradius)
{
    ansicht_verschieben();
    zeichenstift = 2;
    linienstil = -1; // arcs take the style as it is
    bogen_anlegen(5, 10, 10, -4, 6, 0, 90, 30);
    const tbogendaten &b = datensatz_von(bogenliste, 1);
    EXPECT_DOUBLE_EQ(b.mx, 105);
    EXPECT_DOUBLE_EQ(b.my, 205);
    EXPECT_DOUBLE_EQ(b.rx, 2);
    EXPECT_DOUBLE_EQ(b.ry, 3);
    EXPECT_FLOAT_EQ(b.drehung, 30);
    EXPECT_EQ(b.linienstil, -1);
    EXPECT_EQ(b.stift, 2);
    EXPECT_EQ(linienstil, -1);

    zeichnunggeaendert = 0;
    bogen_anlegen(5, 10, 10, 0, 6, 0, 90, 0);
    bogen_anlegen(5, 10, 10, 6, 0, 0, 90, 0);
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Ersteller, BezierPunkte)
{
    ansicht_verschieben();
    bezier_anlegen(1, 0, 2, 4, 6, 8, 10, 12, 14);
    const Tbezierdaten &b = datensatz_von(bezierliste, 1);
    EXPECT_DOUBLE_EQ(b.x1, 100);
    EXPECT_DOUBLE_EQ(b.y1, 201);
    EXPECT_DOUBLE_EQ(b.x4, 106);
    EXPECT_DOUBLE_EQ(b.y4, 207);
}

struct TPolygonfall {
    const char *name;
    int16_t stil;
    std::vector<std::pair<double, double>> punkte;
    uint16_t erwartetezahl;
};

class Polygonschliessen : public SpeicherTest,
                          public ::testing::WithParamInterface<TPolygonfall> {};

TEST_P(Polygonschliessen, NurOffeneFlaechenWerdenGeschlossen)
{
    const TPolygonfall &f = GetParam();
    linienstil = f.stil;
    punkte_setzen(f.punkte);
    polygon_anlegen(3);
    EXPECT_EQ(punktanzahl, 0);
    const Tpolygondaten &p = datensatz_von(polygonliste, 1);
    EXPECT_EQ(p.punktzahl, f.erwartetezahl);
    ASSERT_GE(p.xwerte.size(), size_t(p.punktzahl));
    if (p.punktzahl > f.punkte.size()) {
        EXPECT_EQ(p.xwerte[p.punktzahl - 1], p.xwerte[0]);
        EXPECT_EQ(p.ywerte[p.punktzahl - 1], p.ywerte[0]);
    }
    EXPECT_EQ(p.linienstil, f.stil);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Polygonschliessen,
    ::testing::Values(TPolygonfall{"gefuellt_offen", -1, {{0, 0}, {4, 0}, {4, 4}}, 4},
                      TPolygonfall{"gefuellt_null_offen", 0, {{0, 0}, {4, 0}, {4, 4}}, 4},
                      TPolygonfall{"gefuellt_geschlossen", -1, {{0, 0}, {4, 0}, {4, 4}, {0, 0}}, 4},
                      TPolygonfall{"gefuellt_nur_y_anders", -2, {{0, 0}, {4, 0}, {0, 3}}, 4},
                      TPolygonfall{"umriss_offen", 1, {{0, 0}, {4, 0}, {4, 4}}, 3},
                      TPolygonfall{"leer", -1, {}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Ersteller, PolygonAnsichtUndMauerhintergrund)
{
    ansicht_verschieben();
    mauerhintergrund = 1;
    mauerhintergrundfarbe = 0xABCDEF;
    struct Fall {
        uint16_t werkzeug;
        uint8_t datei;
        bool erwartet;
    };
    for (const Fall f : {Fall{0, 0, false}, Fall{701, 0, true}, Fall{702, 0, true},
                         Fall{703, 0, false}, Fall{0, 1, true}}) {
        werkzeugcode = f.werkzeug;
        dateizugriff = f.datei;
        punkte_setzen({{2, 4}, {6, 8}});
        polygon_anlegen(0);
        const Tpolygondaten &p = datensatz_von(polygonliste, objektanzahl);
        EXPECT_EQ(p.mauerhintergrund, f.erwartet ? 1 : 0) << f.werkzeug;
        EXPECT_EQ(p.mauerhintergrundfarbe, f.erwartet ? 0xABCDEF : 0) << f.werkzeug;
        EXPECT_DOUBLE_EQ(p.xwerte[1], 103);
        EXPECT_DOUBLE_EQ(p.ywerte[1], 204);
    }
}

TEST_F(Ersteller, PolygonMitZuVielenPunktenLiestNurDieListe)
{
    punktanzahl = 65535; // more than the list holds: only the list is read
    for (size_t k = 0; k < punktlistex.size(); ++k)
        punktlistex[k] = punktlistey[k] = 1;
    linienstil = 1;
    polygon_anlegen(0);
    EXPECT_EQ(datensatz_von(polygonliste, 1).punktzahl, punktlistex.size());
}

TEST_F(Ersteller, SplineLaesstDoppeltenEndpunktWeg)
{
    punkte_setzen({{0, 0}, {5, 5}, {9, 1}, {9, 1}});
    spline_anlegen(4);
    const Tpolygondaten &s = datensatz_von(polygonliste, 1);
    EXPECT_EQ(objektart(1), art_spline);
    EXPECT_EQ(s.punktzahl, 3);
    EXPECT_EQ(punktanzahl, 3); // lowered, not reset
    ASSERT_GE(s.xwerte.size(), 4u);
    EXPECT_EQ(s.xwerte[3], 9); // the dropped point is still held
    EXPECT_EQ(s.splineart, 0);

    punkte_setzen({{0, 0}, {5, 5}, {9, 1}});
    spline_anlegen(4);
    EXPECT_EQ(datensatz_von(polygonliste, 2).punktzahl, 3);
    EXPECT_EQ(punktanzahl, 3);
}

struct TVerlauffall {
    uint8_t wert, hls, gegenuhrzeiger;
    uint8_t option;
    uint16_t punkte;
    int16_t punktzahl2;
};

class Verlauf : public SpeicherTest, public ::testing::WithParamInterface<TVerlauffall> {};

TEST_P(Verlauf, OptionUndPunkte)
{
    const TVerlauffall f = GetParam();
    punkte_setzen({{0, 0}, {4, 0}, {4, 4}, {1, 1}, {2, 1}, {2, 2}});
    punktanzahl = 3;  // first outline
    punktanzahl2 = 6; // both outlines
    verlauf_anlegen(f.wert, 0x11, 0x22, f.hls, f.gegenuhrzeiger);
    EXPECT_EQ(punktanzahl, 0);
    const Tpolygondaten &v = datensatz_von(polygonliste, 1);
    EXPECT_EQ(objektart(1), art_verlauf);
    EXPECT_EQ(v.verlaufsart, f.option);
    EXPECT_EQ(v.punktzahl, f.punkte);
    EXPECT_EQ(v.punktzahl2, f.punktzahl2);
    EXPECT_EQ(v.farbe, 0x11);
    EXPECT_EQ(v.farbe2, 0x22);
    EXPECT_EQ(v.linienstil, 0);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Verlauf,
                         ::testing::Values(TVerlauffall{1, 0, 0, 1, 3, 0},
                                           TVerlauffall{1, 1, 0, 51, 3, 0},
                                           TVerlauffall{1, 1, 1, 151, 3, 0},
                                           TVerlauffall{1, 0, 1, 1, 3, 0}, // counter-clockwise alone adds nothing
                                           TVerlauffall{7, 0, 0, 7, 6, 3},
                                           TVerlauffall{57, 0, 0, 57, 6, 3},
                                           TVerlauffall{107, 0, 0, 107, 6, 3},
                                           TVerlauffall{7, 1, 1, 157, 6, 3}));

TEST_F(Ersteller, TextFelder)
{
    ansicht_verschieben();
    aktiveebene = 2;
    text_anlegen("Hallo", "Arial", 4, 6, 2.5f, 100, 30, 1, 0, 1, 7, 8, 9, 0xFF);
    const Ttextdaten &t = datensatz_von(textliste, 1);
    EXPECT_DOUBLE_EQ(t.x, 102);
    EXPECT_DOUBLE_EQ(t.y, 203);
    EXPECT_EQ(t.text, "Hallo");
    EXPECT_EQ(t.schrift, "Arial");
    EXPECT_FLOAT_EQ(t.hoehe, 2.5f);
    EXPECT_FLOAT_EQ(t.textwert, 100);
    EXPECT_FLOAT_EQ(t.winkel, 30);
    EXPECT_EQ(t.fett, 1);
    EXPECT_EQ(t.kursiv, 0);
    EXPECT_EQ(t.unterstrichen, 1);
    EXPECT_EQ(t.textbyte3, 9);
    EXPECT_EQ(t.ebene, 2);
}

struct TZeilenfall {
    const char *zeile, *format, *erwartetezeile, *erwartetesformat;
};

class Fliesstextzeilen : public SpeicherTest, public ::testing::WithParamInterface<TZeilenfall> {};

TEST_P(Fliesstextzeilen, ZeilenendenUndFormatlaenge)
{
    const TZeilenfall f = GetParam();
    textzeilen[1] = QString::fromUtf8(f.zeile);
    textformatzeilen[1] = QString::fromUtf8(f.format);
    fliesstext_anlegen("Arial", 1, 0, 0, -30, 2.5f, 0, 4, 1, 2, 0, 0, 0, 0);
    const Tfliestextdaten &t = datensatz_von(fliesstextliste, 1);
    EXPECT_EQ(t.zeilen[1], QString::fromUtf8(f.erwartetezeile));
    EXPECT_EQ(t.formatzeilen[1], QString::fromUtf8(f.erwartetesformat));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Fliesstextzeilen,
                         ::testing::Values(TZeilenfall{"abc\r", "1234", "abc", "123"},
                                           TZeilenfall{"ab\rc", "1234", "abc", "124"},
                                           TZeilenfall{"abc", "1", "abc", "100"},
                                           TZeilenfall{"abc", "12345", "abc", "123"},
                                           TZeilenfall{"", "99", "", ""},
                                           TZeilenfall{"\r", "", "", ""}));

TEST_F(Ersteller, FliesstextFelder)
{
    ansicht_verschieben();
    textzeilen[1] = "eins";
    textzeilen[2] = "zwei";
    textformatzeilen[1] = "0000";
    textformatzeilen[2] = "0000";
    fliesstext_anlegen("Arial", 2, 2, 4, -30, 2.5f, 45, 1, 0xFF, 0xFF00, 3, 2, 10, 120);
    const Tfliestextdaten &t = datensatz_von(fliesstextliste, 1);
    EXPECT_DOUBLE_EQ(t.x, 101);
    EXPECT_DOUBLE_EQ(t.y, 202);
    EXPECT_EQ(t.zeilenzahl, 2);
    EXPECT_EQ(t.zeilen[2], "zwei");
    EXPECT_FLOAT_EQ(t.boxbreite, 30);
    EXPECT_FLOAT_EQ(t.breite, -30);
    EXPECT_EQ(t.absatzformat, 1);
    EXPECT_EQ(t.farbe2, 0xFF00);
    EXPECT_EQ(t.textverlauf, 3);
    EXPECT_EQ(t.schattenrichtung, 2);
    EXPECT_EQ(t.schattengroesse, 10);
    EXPECT_EQ(t.zeilenabstand, 120);
}

QImage testbild()
{
    QImage bild(3, 2, QImage::Format_RGB888);
    bild.fill(Qt::white);
    bild.setPixelColor(0, 0, Qt::red);
    bild.setPixelColor(2, 1, Qt::blue);
    return bild;
}

TEST_F(Ersteller, BitmapAlsPngUndArt)
{
    pixelgroesse = 0.5;
    ansichtlinks = 1000; // corners take no view origin
    struct Fall {
        uint16_t werkzeug;
        uint8_t flag;
        TObjektart art;
    };
    for (const Fall f : {Fall{0, 0, art_bitmap}, Fall{141, 0, art_flaechenfuellung},
                         Fall{0, 1, art_flaechenfuellung}}) {
        werkzeugcode = f.werkzeug;
        flaechenfuellungaktiv = f.flag;
        bitmap_anlegen(9, testbild(), 2, 4, 8, 4, 2, 10, 1);
        EXPECT_EQ(objektart(objektanzahl), f.art);
        EXPECT_EQ(flaechenfuellungaktiv, 0);
        const Tbitmapdaten &b = datensatz_von(bitmapliste, objektanzahl);
        EXPECT_DOUBLE_EQ(b.x1, 1);
        EXPECT_DOUBLE_EQ(b.y3, 5);
        EXPECT_EQ(b.transparent, 1);
        EXPECT_EQ(b.bildcachegueltig, 0);
        EXPECT_EQ(b.maskevorhanden, 0);
        EXPECT_TRUE(b.bilddaten.startsWith("\x89PNG"));
        EXPECT_EQ(bild_aus_daten(b.bilddaten), testbild());
    }
}

TEST_F(Ersteller, BitmapstromNimmtDieBytesUndLaesstDasFlag)
{
    const QByteArray png = bild_als_png(testbild(), 1);
    werkzeugcode = 141;
    bitmapstrom_anlegen(0, png, 0, 0, 1, 0, 0, 1, 0);
    EXPECT_EQ(objektart(1), art_bitmap);
    flaechenfuellungaktiv = 1;
    bitmapstrom_anlegen(0, png, 0, 0, 1, 0, 0, 1, 0);
    EXPECT_EQ(objektart(2), art_flaechenfuellung);
    EXPECT_EQ(flaechenfuellungaktiv, 1);
    EXPECT_EQ(datensatz_von(bitmapliste, 2).bilddaten, png);
}

TEST_F(Ersteller, MetafileKopieAufAktiverEbene)
{
    pixelgroesse = 2;
    aktiveebene = 3;
    aktiveunterebene = 4;
    metafile_anlegen(0x77, QByteArray("\xD7\xCD\xC6\x9A metafile", 14), 1, 2, 3, 4, 5, 6);
    aktiveebene = 5;
    aktiveunterebene = 6;
    pixelgroesse = 3; // the copy keeps the corners, whatever the zoom
    metafile_kopieren(1);
    const Tmetafiledaten &q = datensatz_von(metafileliste, 1);
    const Tmetafiledaten &k = datensatz_von(metafileliste, 2);
    EXPECT_EQ(q.ebene, 3);
    EXPECT_EQ(k.ebene, 5);
    EXPECT_EQ(k.unterebene, 6);
    EXPECT_EQ(k.farbe, 0);
    EXPECT_DOUBLE_EQ(k.x1, 2);
    EXPECT_DOUBLE_EQ(k.y3, 12);
    EXPECT_EQ(k.metafiledaten, q.metafiledaten);
    EXPECT_NE(k.metafiledaten.constData(), q.metafiledaten.constData());

    // The undo copy keeps where the metafile was and its colour.
    metafile_kopieren(1, true);
    const Tmetafiledaten &u = datensatz_von(metafileliste, 3);
    EXPECT_EQ(u.ebene, 3);
    EXPECT_EQ(u.unterebene, 4);
    EXPECT_EQ(u.farbe, 0x77);
}

TEST_F(Ersteller, GruppenmarkenAusAuswahlgrenzen)
{
    auswahlminx = 1;
    auswahlminy = 2;
    auswahlmaxx = 3;
    auswahlmaxy = 4;
    aktiveebene = 9;
    neuergruppenname = "Fenster";
    gruppenanfang_anlegen();
    gruppenende_anlegen();
    EXPECT_EQ(objektart(1), art_gruppenanfang);
    EXPECT_EQ(objektart(2), art_gruppenende);
    EXPECT_EQ(datensatznummern[2], 0);
    const tgruppendaten &g = datensatz_von(gruppenliste, 1);
    EXPECT_DOUBLE_EQ(g.x1, 1);
    EXPECT_DOUBLE_EQ(g.y2, 4);
    EXPECT_EQ(g.ebene, 9);
    EXPECT_EQ(g.name, "Fenster");
    EXPECT_EQ(neuergruppenname, "Fenster");
}

TEST_F(Ersteller, BitmapkopieHatEigeneBilddaten)
{
    aktiveebene = 4;
    bitmap_anlegen(5, testbild(), 1, 2, 3, 4, 5, 6, 1);
    QImage maske(2, 2, QImage::Format_Mono);
    maske.fill(1);
    bitmapmaske_setzen(1, &maske);
    aktiveebene = 8;
    objekt_kopieren(1);
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(objektart(2), art_bitmap);
    const Tbitmapdaten &q = datensatz_von(bitmapliste, 1);
    const Tbitmapdaten &k = datensatz_von(bitmapliste, 2);
    EXPECT_EQ(k.ebene, 4);
    EXPECT_EQ(k.farbe, 5);
    EXPECT_EQ(k.maskevorhanden, 1);
    EXPECT_EQ(k.transparent, 1);
    EXPECT_EQ(k.maske, q.maske);
    EXPECT_EQ(k.bildcachegueltig, 0);
    EXPECT_DOUBLE_EQ(k.y3, 6);

    QImage anders(5, 5, QImage::Format_RGB888);
    anders.fill(Qt::green);
    bitmapbild_setzen(2, anders);
    QImage bild;
    uint8_t transparent = 0;
    bitmapbild(1, bild, transparent);
    EXPECT_EQ(bild, testbild());
    bitmapbild(2, bild, transparent);
    EXPECT_EQ(bild.size(), QSize(5, 5));
}

TEST_F(Ersteller, BitmapkopieNurVonBitmaps)
{
    testlinie(0, 0, 1, 1);
    objekt_kopieren(1);
    objekt_kopieren(0);
    objekt_kopieren(99999999);
    EXPECT_EQ(objektanzahl, 1);
}

} // namespace
