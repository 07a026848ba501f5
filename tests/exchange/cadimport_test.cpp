// The CAD import on the real store: small DXF drawings written here, each turned into elements
// as the entity table says; damaged and hostile files refused with a message and nothing
// changed; the layout choice and the import layers.
#include "testhilfen.h"

#include "exchange/dwg2007.h"
#include "exchange/symbolkonverter.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/einlesezustand.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace {

// ---- DXF written in the test: group code and value lines.

QString gruppe(int code, const QString &wert) { return QString::number(code) + u'\n' + wert + u'\n'; }
QString gruppe(int code, double wert) { return gruppe(code, QString::number(wert, 'g', 17)); }

QString punkt(int basis, double x, double y, double z = 0)
{
    return gruppe(basis, x) + gruppe(basis + 10, y) + gruppe(basis + 20, z);
}

QString linie(double x1, double y1, double z1, double x2, double y2, double z2, const QString &ebene = "0",
              const QString &extra = {})
{
    return gruppe(0, "LINE") + gruppe(8, ebene) + extra + punkt(10, x1, y1, z1) + punkt(11, x2, y2, z2);
}

QString bogen(double x, double y, double r, double a1, double a2, const QString &extra = {})
{
    return gruppe(0, "ARC") + gruppe(8, "0") + extra + punkt(10, x, y) + gruppe(40, r) + gruppe(50, a1) +
           gruppe(51, a2);
}

// A light-weight polyline of (x, y, bulge) vertices.
QString lwpolylinie(const std::vector<std::array<double, 3>> &ecken, bool geschlossen)
{
    QString s = gruppe(0, "LWPOLYLINE") + gruppe(8, "0") + gruppe(90, double(ecken.size())) +
                gruppe(70, geschlossen ? "1" : "0");
    for (const auto &e : ecken) {
        s += gruppe(10, e[0]) + gruppe(20, e[1]);
        if (e[2] != 0)
            s += gruppe(42, e[2]);
    }
    return s;
}

QString dxfdatei(const QString &elemente, const QString &kopf = {}, const QString &tabellen = {},
                 const QString &bloecke = {})
{
    QString s;
    if (!kopf.isEmpty())
        s += gruppe(0, "SECTION") + gruppe(2, "HEADER") + kopf + gruppe(0, "ENDSEC");
    if (!tabellen.isEmpty())
        s += gruppe(0, "SECTION") + gruppe(2, "TABLES") + tabellen + gruppe(0, "ENDSEC");
    if (!bloecke.isEmpty())
        s += gruppe(0, "SECTION") + gruppe(2, "BLOCKS") + bloecke + gruppe(0, "ENDSEC");
    s += gruppe(0, "SECTION") + gruppe(2, "ENTITIES") + elemente + gruppe(0, "ENDSEC") + gruppe(0, "EOF");
    return s;
}

QString block(const QString &name, const QString &inhalt)
{
    return gruppe(0, "BLOCK") + gruppe(8, "0") + gruppe(2, name) + gruppe(70, "0") + punkt(10, 0, 0) +
           gruppe(3, name) + inhalt + gruppe(0, "ENDBLK") + gruppe(8, "0");
}

QString einfuegung(const QString &name, double x, double y, double sx = 1, double sy = 1, double winkel = 0,
                   const QString &extra = {})
{
    return gruppe(0, "INSERT") + gruppe(8, "0") + gruppe(2, name) + punkt(10, x, y) + gruppe(41, sx) +
           gruppe(42, sy) + gruppe(50, winkel) + extra;
}

class CadImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        ASSERT_TRUE(ordner.isValid());
        dxfzungefiltert = 0;
        dxfachsentausch = 0;
        dxfcliprahmenignorieren = 0;
        symbolkonvertierung = 0;
        zeichenfarbe = 0;
        linienstil = 1;
        zeichenstift = 1;
    }
    void TearDown() override
    {
        dxfzungefiltert = 0;
        importlaeuft = 0;
    }

    QString datei(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    // Imports the DXF text as "plan.dxf"; true when it was read.
    bool importieren(const QString &dxf, const QString &name = QStringLiteral("plan.dxf"))
    {
        const bool gelesen = dwg2007dialog().importieren(datei(name, dxf.toUtf8()));
        importlaeuft = 0;
        return gelesen;
    }

    // Live elements made by the import, per kind.
    std::map<int, int> arten() const
    {
        std::map<int, int> n;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objekt_lebt(i))
                ++n[objektart(i)];
        return n;
    }

    QTemporaryDir ordner;
    MeldungsRecorder meldungen;
};

TEST_F(CadImport, EntitaetenNachDerTabelle)
{
    struct Fall {
        const char *name;
        QString dxf;
        uint8_t zungefiltert;
        std::map<int, int> erwartet;
    };
    const QString rechteck = lwpolylinie({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}, {{0, 10, 0}}}, true);
    const QString mitwoelbung = lwpolylinie({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}, {{0, 10, 0.5}}}, true);
    const QString solid = gruppe(0, "SOLID") + gruppe(8, "0") + punkt(10, 0, 0) + punkt(11, 10, 0) +
                          punkt(12, 10, 10) + punkt(13, 0, 10, 5);
    const Fall faelle[] = {
        {"Polylinie mit einer Ecke", dxfdatei(lwpolylinie({{{0, 0, 0}}}, false) + linie(0, 0, 0, 1, 1, 0)), 0,
         {{art_linie, 1}}},
        {"geschlossenes Rechteck", dxfdatei(rechteck), 0, {{art_linie, 4}}},
        {"Rechteck, letzte Ecke gewoelbt", dxfdatei(mitwoelbung), 0, {{art_linie, 3}, {art_bogen, 1}}},
        {"Halbkreiswoelbung: zwei Boegen", dxfdatei(lwpolylinie({{{0, 0, 1}}, {{10, 0, 0}}}, false)), 0,
         {{art_bogen, 2}}},
        {"Dreiviertelkreis: zwei Boegen", dxfdatei(lwpolylinie({{{0, 0, 2.414213562}}, {{10, 0, 0}}}, false)), 0,
         {{art_bogen, 2}}},
        {"schraege 3D-Linie gefiltert", dxfdatei(linie(0, 0, 0, 10, 0, 5) + linie(0, 0, 0, 1, 0, 0)), 0,
         {{art_linie, 1}}},
        {"schraege 3D-Linie ungefiltert", dxfdatei(linie(0, 0, 0, 10, 0, 5) + linie(0, 0, 0, 1, 0, 0)), 1,
         {{art_linie, 2}}},
        {"Solid mit hoher vierter Ecke", dxfdatei(solid), 0, {{art_polygon, 1}}},
        {"Punkt mit Kreis und Plus",
         dxfdatei(gruppe(0, "POINT") + gruppe(8, "0") + punkt(10, 5, 5) + linie(0, 0, 0, 10, 10, 0),
                  gruppe(9, "$PDMODE") + gruppe(70, "34")),
         0, {{art_linie, 3}, {art_bogen, 1}}},
        {"Kreis, Bogen, Ellipse, Text",
         dxfdatei(gruppe(0, "CIRCLE") + gruppe(8, "0") + punkt(10, 0, 0) + gruppe(40, 5) + bogen(0, 0, 3, 0, 90) +
                  gruppe(0, "ELLIPSE") + gruppe(8, "0") + punkt(10, 0, 0) + punkt(11, 4, 0) + gruppe(40, 0.5) +
                  gruppe(41, 0) + gruppe(42, 2 * std::numbers::pi) + gruppe(0, "TEXT") + gruppe(8, "0") +
                  punkt(10, -5, -5) + gruppe(40, 1) + gruppe(1, "Achse")),
         0, {{art_bogen, 3}, {art_fliesstext, 1}}},
        {"Kreis mit NaN-Radius", dxfdatei(gruppe(0, "CIRCLE") + gruppe(8, "0") + punkt(10, 0, 0) +
                                          gruppe(40, "nan") + linie(0, 0, 0, 1, 1, 0)),
         0, {{art_linie, 1}}},
        {"Linie jenseits 1e15", dxfdatei(linie(0, 0, 0, 1e16, 0, 0) + linie(0, 0, 0, 1, 1, 0)), 0,
         {{art_linie, 1}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leere_zeichnung_fuer_test();
        dxfzungefiltert = f.zungefiltert;
        ASSERT_TRUE(importieren(f.dxf));
        EXPECT_EQ(arten(), f.erwartet);
        // One undo step takes it all back.
        rueckgaengig();
        EXPECT_TRUE(arten().empty());
    }
    EXPECT_TRUE(meldungen.meldungen().empty());
}

TEST_F(CadImport, PunktfigurUndSolidGeometrie)
{
    ASSERT_TRUE(importieren(dxfdatei(gruppe(0, "POINT") + gruppe(8, "0") + punkt(10, 5, 5) +
                                         linie(0, 0, 0, 10, 10, 0),
                                     gruppe(9, "$PDMODE") + gruppe(70, "34"))));
    // m is a tenth of punktzeichengroesse: the frame's height (10) times 0.025.
    const double m = 10 * 0.025 / 10;
    EXPECT_NEAR(punktzeichengroesse, 10 * 0.025, 1e-6);
    int kreise = 0, halbelinien = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) == art_bogen) {
            double mx, my, rx, ry;
            float s, e, d;
            bogendaten(i, mx, my, rx, ry, s, e, d);
            EXPECT_NEAR(rx, 2 * m / 3, 1e-9);
            ++kreise;
        } else {
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            if (std::abs(std::hypot(x2 - x1, y2 - y1) - 2 * m) < 1e-9)
                ++halbelinien;
        }
    }
    EXPECT_EQ(kreise, 1);
    EXPECT_EQ(halbelinien, 2);

    leere_zeichnung_fuer_test();
    const QString solid = gruppe(0, "SOLID") + gruppe(8, "0") + punkt(10, 0, 0) + punkt(11, 10, 0) +
                          punkt(12, 10, 10) + punkt(13, 0, 10, 5);
    ASSERT_TRUE(importieren(dxfdatei(solid)));
    ASSERT_EQ(objektanzahl, 1);
    uint16_t n = 0;
    polygonpunkte_laden(1, n);
    EXPECT_EQ(n, 3); // a triangle, not filled
    int16_t stil = 0;
    objektlinienstil(1, stil);
    EXPECT_GT(stil, 0);
}

TEST_F(CadImport, GespiegelterBogenUndEllipse)
{
    // An arc of 90 degrees, inserted mirrored in x: it keeps its sweep and lands on the left.
    const QString bloecke = block("B", bogen(10, 0, 5, 0, 90) + gruppe(0, "ELLIPSE") + gruppe(8, "0") +
                                           punkt(10, 0, 0) + punkt(11, 4, 0) + gruppe(40, 0.5) + gruppe(41, 0) +
                                           gruppe(42, std::numbers::pi / 2));
    ASSERT_TRUE(importieren(dxfdatei(einfuegung("B", 0, 0, -1, 1), {}, {}, bloecke)));
    ASSERT_EQ(objektanzahl, 2);
    double mx, my, rx, ry;
    float s, e, drehung;
    bogendaten(1, mx, my, rx, ry, s, e, drehung);
    EXPECT_NEAR(mx - ansichtlinks, -10, 1e-9);
    EXPECT_NEAR(rx, 5, 1e-9);
    EXPECT_NEAR(std::fmod(e - s + 360, 360), 90, 1e-3);
    EXPECT_NEAR(s, 90, 1e-3);
    // The mirrored quarter ellipse: from its major axis turned by 180 degrees, its parameters
    // reversed.
    bogendaten(2, mx, my, rx, ry, s, e, drehung);
    EXPECT_NEAR(rx, 4, 1e-9);
    EXPECT_NEAR(ry, 2, 1e-9);
    EXPECT_NEAR(std::fmod(e - s + 360, 360), 90, 1e-3);
}

TEST_F(CadImport, LinientypenStifteUndFarben)
{
    const QString ltype = gruppe(0, "TABLE") + gruppe(2, "LTYPE") + gruppe(70, "3") +
                          gruppe(0, "LTYPE") + gruppe(2, "GESTRICHELT") + gruppe(70, "0") + gruppe(3, "") +
                          gruppe(72, "65") + gruppe(73, "2") + gruppe(40, 1.5) + gruppe(49, 1.0) +
                          gruppe(49, -0.5) +
                          gruppe(0, "LTYPE") + gruppe(2, "STRICHPUNKT2") + gruppe(70, "0") + gruppe(3, "") +
                          gruppe(72, "65") + gruppe(73, "6") + gruppe(40, 3.0) + gruppe(49, 1.0) +
                          gruppe(49, -0.5) + gruppe(49, 0.0) + gruppe(49, -0.5) + gruppe(49, 0.0) +
                          gruppe(49, -0.5) +
                          gruppe(0, "ENDTAB");
    const QString elemente = linie(0, 0, 0, 1, 0, 0, "0", gruppe(6, "GESTRICHELT") + gruppe(62, "1")) +
                             linie(0, 1, 0, 1, 1, 0, "0", gruppe(6, "STRICHPUNKT2") + gruppe(62, "7")) +
                             linie(0, 2, 0, 1, 2, 0, "0", gruppe(420, "65280") + gruppe(62, "1") + gruppe(370, "50"));
    ASSERT_TRUE(importieren(dxfdatei(elemente, {}, ltype)));
    ASSERT_EQ(objektanzahl, 3);
    int16_t stil = 0;
    int32_t farbe = 0;
    objektlinienstil(1, stil);
    EXPECT_EQ(stil, 2);
    objektfarbe(1, farbe);
    EXPECT_EQ(farbe, int32_t(clRed));
    // Dash-dot-dot has no style of its own: the one before stays; ACI 7 is black.
    objektlinienstil(2, stil);
    EXPECT_EQ(stil, 2);
    objektfarbe(2, farbe);
    EXPECT_EQ(farbe, int32_t(clBlack));
    // The true colour before the ACI; the pen nearest to 0.5 mm.
    objektfarbe(3, farbe);
    EXPECT_EQ(farbe, int32_t(RGB(0, 255, 0)));
    uint8_t nr = 0;
    stift(3, nr);
    EXPECT_EQ(nr, stiftnummer(0.5));
}

TEST_F(CadImport, EbenenUndUnterebenen)
{
    // Everything on "0": one layer after the file, one sub-layer "0".
    ASSERT_TRUE(importieren(dxfdatei(linie(0, 0, 0, 1, 1, 0) + linie(1, 1, 0, 2, 0, 0))));
    EXPECT_EQ(ebenenversatz, 2);
    EXPECT_EQ(ebenennamen[2], QStringLiteral("plan.dxf"));
    EXPECT_EQ(unterebenennamen[2][1], QStringLiteral("0"));
    EXPECT_TRUE(unterebenennamen[2][2].isEmpty());

    // 65 CAD layers: the 65th goes to sub-layer 1 of the next free layer, named after the file
    // with "1"; a layer of the user's between them is left alone.
    leere_zeichnung_fuer_test();
    ebenennamen[3] = QStringLiteral("Eigene");
    QString elemente;
    for (int k = 1; k <= 65; ++k)
        elemente += linie(0, k, 0, 1, k, 0, QStringLiteral("L%1").arg(k));
    ASSERT_TRUE(importieren(dxfdatei(elemente)));
    EXPECT_EQ(unterebenennamen[2][64], QStringLiteral("L64"));
    EXPECT_TRUE(unterebenennamen[3][1].isEmpty());
    EXPECT_EQ(ebenennamen[3], QStringLiteral("Eigene"));
    EXPECT_EQ(ebenennamen[4], QStringLiteral("plan.dxf2"));
    EXPECT_EQ(unterebenennamen[4][1], QStringLiteral("L65"));
    uint8_t l = 0, u = 0;
    ebene(objektanzahl, l);
    unterebene(objektanzahl, u);
    EXPECT_EQ(l, 4);
    EXPECT_EQ(u, 1);
    EXPECT_EQ(importebenen, (std::vector<uint8_t>{2, 4}));
}

TEST_F(CadImport, AlleEbenenBelegtGibtMeldung)
{
    for (int l = 1; l <= 64; ++l)
        ebenennamen[size_t(l)] = QStringLiteral("E%1").arg(l);
    EXPECT_FALSE(importieren(dxfdatei(linie(0, 0, 0, 1, 1, 0))));
    EXPECT_EQ(objektanzahl, 0);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("64")));
}

TEST_F(CadImport, LayoutWahlUndRahmen)
{
    // Two lines in the model, one far away in the paper space: the chosen sheet alone counts,
    // and the frame is its extents.
    const QString elemente = linie(0, 0, 0, 10, 0, 0) + linie(0, 0, 0, 0, 5, 0) +
                             linie(100, 100, 0, 200, 100, 0, "0", gruppe(67, "1"));
    for (const int wahl : {0, 1}) {
        SCOPED_TRACE(wahl);
        leere_zeichnung_fuer_test();
        bool gezeigt = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TDWG2007Dialog *>(QApplication::activeModalWidget());
            if (!d) {
                if (QWidget *w = QApplication::activeModalWidget())
                    modal_schliessen(w);
                return;
            }
            gezeigt = true;
            EXPECT_EQ(d->cbLayouts->count(), 2);
            d->cbLayouts->setCurrentIndex(wahl);
            d->Button1->click();
        });
        ASSERT_TRUE(importieren(dxfdatei(elemente)));
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(objektanzahl, wahl == 0 ? 2 : 1);
        const double links = wahl == 0 ? 0 : 100, rechts = wahl == 0 ? 10 : 200;
        EXPECT_NEAR(importrahmen.links, links, 1e-6);
        EXPECT_NEAR(importrahmen.rechts, rechts, 1e-6);
    }
}

TEST_F(CadImport, FeindlicheDateienAendernNichts)
{
    const QString gut = dxfdatei(linie(0, 0, 0, 1, 1, 0));
    QByteArray binaer("AutoCAD Binary DXF\r\n\x1a");
    binaer.append(QByteArray(64, '\0'));
    QString zehnhochzehn = dxfdatei(einfuegung("B", 0, 0, 1, 1, 0, gruppe(70, "100000") + gruppe(71, "100000")),
                                    {}, {}, block("B", linie(0, 0, 0, 1, 1, 0)));
    const QString zyklisch = dxfdatei(einfuegung("A", 0, 0), {}, {},
                                      block("A", einfuegung("B", 0, 0) + linie(0, 0, 0, 1, 1, 0)) +
                                          block("B", einfuegung("A", 1, 1)));
    struct Fall {
        const char *name;
        QByteArray daten;
        bool gelesen;
    };
    const Fall faelle[] = {
        {"abgeschnitten", gut.toUtf8().left(gut.size() / 2), false},
        {"Unsinn", QByteArray("Dies ist keine Zeichnung\n\x01\x02\x03"), false},
        {"binaer", binaer, false},
        {"leer", QByteArray(), false},
        {"zehn hoch zehn Einfuegungen", zehnhochzehn.toUtf8(), false},
        {"riesige Anzahl", dxfdatei(gruppe(0, "LWPOLYLINE") + gruppe(8, "0") + gruppe(90, "2000000000") +
                                    gruppe(70, "0") + gruppe(10, 0.0) + gruppe(20, 0.0)).toUtf8(), false},
        // A block within itself is left out, the rest imports.
        {"zyklisch", zyklisch.toUtf8(), true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leere_zeichnung_fuer_test();
        linie_anlegen(0, 1, 1, 2, 2);
        undozustand_setzen(1, 1);
        const QString vorher = ebenennamen[2];
        MeldungsRecorder eigene;
        const bool gelesen = dwg2007dialog().importieren(datei(QStringLiteral("feind.dxf"), f.daten));
        importlaeuft = 0;
        EXPECT_EQ(gelesen, f.gelesen);
        if (!f.gelesen) {
            EXPECT_EQ(objektanzahl, 1);
            EXPECT_EQ(ebenennamen[2], vorher);
            ASSERT_EQ(eigene.meldungen().size(), 1u);
            EXPECT_FALSE(eigene.meldungen()[0].text.isEmpty());
        } else {
            EXPECT_EQ(objektanzahl, 2);
        }
    }
}

TEST_F(CadImport, UnbekannteEndungMachtNichts)
{
    EXPECT_FALSE(dwg2007dialog().importieren(datei(QStringLiteral("plan.xyz"), dxfdatei(linie(0, 0, 0, 1, 1, 0)).toUtf8())));
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_TRUE(ebenennamen[2].isEmpty());
}

TEST_F(CadImport, SymbolkonverterOhneEigeneEbenen)
{
    symbolkonvertierung = 1;
    aktiveebene = 1;
    aktiveunterebene = 3;
    EXPECT_TRUE(dwg2007_importieren(datei(QStringLiteral("sym.dxf"), dxfdatei(linie(0, 0, 0, 1, 1, 0, "Rahmen")).toUtf8())));
    symbolkonvertierung = 0;
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_TRUE(ebenennamen[2].isEmpty());
    uint8_t l = 0, u = 0;
    ebene(1, l);
    unterebene(1, u);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(u, 3);
    EXPECT_EQ(importlaeuft, 0);
    // A file it cannot read: false, and no message in the middle of a batch.
    symbolkonvertierung = 1;
    EXPECT_FALSE(dwg2007_importieren(datei(QStringLiteral("kaputt.dxf"), "0\nSECTION\n")));
    symbolkonvertierung = 0;
    EXPECT_TRUE(meldungen.meldungen().empty());
}

} // namespace
