// The CAD import on the real store: small DXF drawings written here, each turned into elements
// as the entity table says; damaged and hostile files refused with a message and nothing
// changed; the layout choice and the import layers.
#include "cadlesertest.h"
#include "dialoghelfer.h"
#include "dwgbau.h"
#include "modalhilfe.h"
#include "testhilfen.h"
#include "testteile.h"

#include "exchange/dwg2007.h"
#include "exchange/dwgleser.h"
#include "exchange/cadbild.h"
#include "exchange/dxfleser.h"
#include "exchange/fremdformate.h"
#include "exchange/rwa.h"
#include "exchange/symbolkonverter.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/einlesezustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "render/renderer.h"
#include "render/textfunktionen.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <cmath>
#include <map>
#include <set>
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

// Each test sets up the store and options it needs and passes alone and in any order.
KORVIDA_TESTREIHE_TEILBAR("CadImport");
// A DWG read starts the WebAssembly reader under node (about a second of processor time), an
// ezdxf oracle python twice.
KORVIDA_TESTGEWICHT("CadImport.JedesFormatNenntWasFehlt", 30);
KORVIDA_TESTGEWICHT("CadImport.FlaechenUndMasspfeileAusDwg", 15);
KORVIDA_TESTGEWICHT("CadImport.MasspfeileVonEzdxf", 6);
KORVIDA_TESTGEWICHT("CadImport.MehrzeiligeTexteUmbrechenWieEzdxf", 6);
KORVIDA_TESTGEWICHT("CadImport.MehrspaltigeTexteNeuererDateien", 6);
KORVIDA_TESTGEWICHT("CadImport.LayoutsHeissenWieInDerDatei", 6);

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

    // Imports the file, taking the model where the file offers its (empty) paper space too;
    // true when it was read.
    bool modell_importieren(const QString &pfad)
    {
        DialogHelfer modell("TDWG2007Dialog", [](QWidget *w) { static_cast<TDWG2007Dialog *>(w)->Button1->click(); });
        const bool gelesen = dwg2007_importieren(pfad);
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
    // What the height filter dropped and the two damaged entities (NaN, beyond 1e15) are named,
    // each once.
    const QString option = QStringLiteral(" Mit der Option „Z-Koordinaten in DXF/DWG nicht filtern“ werden sie ganz übernommen.");
    std::vector<QString> texte;
    for (const TMeldung &m : meldungen.meldungen())
        texte.push_back(m.text);
    EXPECT_EQ(texte, (std::vector<QString>{
                         QStringLiteral("Wegen ihrer Z-Koordinaten nicht übernommen: 1 Linie.") + option,
                         QStringLiteral("Wegen ihrer Z-Koordinaten nur mit den Ecken in Höhe 0 übernommen: 1 Fläche.") + option,
                         QStringLiteral("Nicht übernommen: 1 beschädigtes Element."),
                         QStringLiteral("Nicht übernommen: 1 beschädigtes Element.")}));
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
        bei_dialog<TDWG2007Dialog>([&](TDWG2007Dialog &d) {
            gezeigt = true;
            EXPECT_EQ(d.cbLayouts->count(), 2);
            d.cbLayouts->setCurrentIndex(wahl);
            d.Button1->click();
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

TEST_F(CadImport, AndereFormateGehenDenselbenWeg)
{
    // An SVG line of 96 px is an inch long; y turns upwards in the model and down again here.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                           "<line x1='0' y1='0' x2='96' y2='0' stroke='black'/></svg>";
    ASSERT_TRUE(dwg2007dialog().importieren(datei(QStringLiteral("linie.svg"), svg)));
    importlaeuft = 0;
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(objektart(1), art_linie);
    double x1, y1, x2, y2;
    linienpunkte(1, x1, y1, x2, y2);
    EXPECT_NEAR(std::abs(x2 - x1), 25.4, 1e-6);
    EXPECT_NEAR(y2 - y1, 0, 1e-9);
    EXPECT_EQ(ebenennamen[2], QStringLiteral("linie.svg"));
}

TEST_F(CadImport, KleineTexteFeinGemessen)
{
    // Below 0.1 the width is measured at 10000 times the height, so a small text keeps its
    // proportions.
    const QString text = gruppe(0, "TEXT") + gruppe(8, "0") + punkt(10, 0, 0) + gruppe(40, 0.05) +
                         gruppe(1, "Schraube M4");
    ASSERT_TRUE(importieren(dxfdatei(text + linie(0, 0, 0, 1, 1, 0))));
    int32_t t = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_fliesstext)
            t = i;
    ASSERT_GT(t, 0);
    static TCanvas &mess = *new TCanvas(new QImage(8, 8, QImage::Format_RGB32));
    textzeilen[1] = QStringLiteral("Schraube M4");
    textformatzeilen[1] = QStringLiteral("00000000000");
    const double erwartet = std::round(formattextbreite(mess, 1, 0, 690, QStringLiteral("Arial")) + 345.0) / 10000;
    QString schrift;
    float hoehe = 0, breite = 0, winkel = 0;
    uint8_t absatz = 0, verlauf = 0, schattenrichtung = 0, schattengroesse = 0, zeilenabstand = 0;
    fliesstextformat(t, schrift, hoehe, breite, winkel, absatz, verlauf, schattenrichtung, schattengroesse,
                     zeilenabstand);
    EXPECT_NEAR(breite, erwartet, 1e-6);
    EXPECT_GT(erwartet, 0.2);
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

// ---- Fills, multi-line texts and what an import leaves out.

// A hatch of polyline loops (each a list of corners); pattern: one family of lines along x,
// abstand apart.
QString schraffur(const std::vector<std::vector<std::pair<double, double>>> &schleifen, bool voll,
                  double abstand = 1, int farbe = 1)
{
    QString s = gruppe(0, "HATCH") + gruppe(8, "0") + gruppe(62, QString::number(farbe)) + punkt(10, 0, 0) +
                gruppe(210, 0.0) + gruppe(220, 0.0) + gruppe(230, 1.0) + gruppe(2, voll ? "SOLID" : "LINIEN") +
                gruppe(70, voll ? "1" : "0") + gruppe(71, "0") + gruppe(91, QString::number(schleifen.size()));
    for (size_t i = 0; i < schleifen.size(); ++i) {
        s += gruppe(92, i == 0 ? "3" : "2") + gruppe(72, "0") + gruppe(73, "1") +
             gruppe(93, QString::number(schleifen[i].size()));
        for (const auto &[x, y] : schleifen[i])
            s += gruppe(10, x) + gruppe(20, y);
        s += gruppe(97, "0");
    }
    s += gruppe(75, "0") + gruppe(76, "1");
    if (!voll)
        s += gruppe(52, 0.0) + gruppe(41, 1.0) + gruppe(77, "0") + gruppe(78, "1") + gruppe(53, 0.0) +
             gruppe(43, 0.0) + gruppe(44, 0.0) + gruppe(45, 0.0) + gruppe(46, abstand) + gruppe(79, "0");
    return s + gruppe(98, "0");
}

// A donut as CAD programs write it: two half circles of the centre line, with a width.
QString ring(double x, double y, double mittelradius, double breite)
{
    return gruppe(0, "LWPOLYLINE") + gruppe(8, "0") + gruppe(90, "2") + gruppe(70, "1") + gruppe(43, breite) +
           gruppe(10, x - mittelradius) + gruppe(20, y) + gruppe(42, 1.0) + gruppe(10, x + mittelradius) +
           gruppe(20, y) + gruppe(42, 1.0);
}

QString ecken(const char *art, const std::vector<std::array<double, 3>> &p)
{
    QString s = gruppe(0, art) + gruppe(8, "0");
    for (size_t i = 0; i < p.size(); ++i)
        s += punkt(10 + int(i), p[i][0], p[i][1], p[i][2]);
    return s;
}

// The element of a kind, its point count, whether it is filled, its colour.
struct TFlaeche {
    uint16_t punkte = 0;
    bool gefuellt = false;
    int32_t farbe = 0;
};
std::vector<TFlaeche> polygone()
{
    std::vector<TFlaeche> l;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i) && objektart(i) == art_polygon) {
            TFlaeche f;
            polygonpunkte_laden(i, f.punkte);
            int16_t stil = 0;
            objektlinienstil(i, stil);
            f.gefuellt = stil < 0;
            objektfarbe(i, f.farbe);
            l.push_back(f);
        }
    return l;
}

TEST_F(CadImport, FuellungenWerdenGefuelltePolygone)
{
    const std::vector<std::pair<double, double>> aussen = {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                                  loch = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
    // A solid hatch with a hole: one area in its colour, both loops in one outline (out to the
    // hole and back), no outline drawn.
    ASSERT_TRUE(importieren(dxfdatei(schraffur({aussen, loch}, true))));
    auto p = polygone();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].gefuellt);
    EXPECT_EQ(p[0].punkte, 4 + 1 + 4 + 1 + 1);
    EXPECT_EQ(p[0].farbe, int32_t(dxf_aci_farbe(1)));
    uint8_t mitrand = 1;
    rand(1, mitrand);
    EXPECT_EQ(mitrand, 0);

    // A pattern hatch: its outline, unfilled, and its lines (y = 1 .. 9 across the square).
    leere_zeichnung_fuer_test();
    ASSERT_TRUE(importieren(dxfdatei(schraffur({aussen}, false, 1))));
    p = polygone();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_FALSE(p[0].gefuellt);
    EXPECT_GE(arten()[art_linie], 9);

    // Donuts: a ring (two loops) and, when the width closes the middle, a disc.
    for (const auto &[breite, schleifen] : {std::pair{2.0, 2}, std::pair{10.0, 1}}) {
        SCOPED_TRACE(breite);
        leere_zeichnung_fuer_test();
        ASSERT_TRUE(importieren(dxfdatei(ring(0, 0, 5, breite))));
        EXPECT_EQ(arten(), (std::map<int, int>{{art_polygon, 1}}));
        p = polygone();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(p[0].gefuellt);
        EXPECT_GT(p[0].punkte, 16 * schleifen);
    }

    // A 3D face is a wire frame, its outline closed; a four-cornered solid stays filled.
    leere_zeichnung_fuer_test();
    ASSERT_TRUE(importieren(dxfdatei(ecken("3DFACE", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}) +
                                     ecken("SOLID", {{20, 0, 0}, {30, 0, 0}, {20, 10, 0}, {30, 10, 0}}))));
    p = polygone();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].punkte, 5);
    EXPECT_FALSE(p[0].gefuellt);
    EXPECT_TRUE(p[1].gefuellt);
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// The solid areas the other readers fill the model with come in the same way: an SVG's filled
// rectangle and circle, each a filled polygon in its fill colour.
TEST_F(CadImport, FlaechenAndererFormateGefuellt)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect x="10" y="10" width="50" height="30" fill="#ff0000"/>
<circle cx="120" cy="50" r="20" fill="#0000ff" stroke="none"/>
<line x1="0" y1="0" x2="200" y2="100" stroke="black"/>
</svg>)";
    ASSERT_TRUE(dwg2007_importieren(datei(QStringLiteral("flaechen.svg"), svg)));
    importlaeuft = 0;
    const auto p = polygone();
    ASSERT_EQ(p.size(), 2u);
    for (const TFlaeche &f : p)
        EXPECT_TRUE(f.gefuellt);
    EXPECT_EQ(p[0].farbe, int32_t(RGB(255, 0, 0)));
    EXPECT_EQ(p[1].farbe, int32_t(RGB(0, 0, 255)));
}

// What the import made whose points all lie between x0 and x1 (CAD units), sorted: "L" a line,
// "P<n>" a polygon of n points, "f" after it when filled.
std::vector<std::string> gemacht_zwischen(double x0, double x1)
{
    std::vector<std::string> r;
    auto drin = [&](double x) { return x - ansichtlinks >= x0 && x - ansichtlinks <= x1; };
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objekt_lebt(i))
            continue;
        if (objektart(i) == art_linie) {
            double xa, ya, xb, yb;
            linienpunkte(i, xa, ya, xb, yb);
            if (drin(xa) && drin(xb))
                r.push_back("L");
        } else if (objektart(i) == art_polygon) {
            uint16_t n = 0;
            polygonpunkte_laden(i, n);
            if (n == 0 || !std::all_of(punktlistex.begin(), punktlistex.begin() + n, drin))
                continue;
            int16_t stil = 0;
            objektlinienstil(i, stil);
            r.push_back("P" + std::to_string(n) + (stil < 0 ? "f" : ""));
        }
    }
    std::sort(r.begin(), r.end());
    return r;
}

// Solids and 3D faces as CAD programs write them, dimension arrowheads above all: three
// corners with the fourth repeating the third. From a DXF file and from a DWG file alike a
// solid becomes its outline filled and closed, a 3D face its closed outline without the edges
// it hides, or each run of visible edges, whichever corner comes first.
struct TFlaechenfall {
    const char *name;
    TDwgFlaeche flaeche;
    std::vector<std::string> ergebnis;
};

const TFlaechenfall flaechenfaelle[] = {
    {"Pfeil, Spitze zuerst", {false, {{{0, 0}, {3, 0.5}, {3, -0.5}, {3, -0.5}}}, 0}, {"P4f"}},
    {"Pfeil, Spitze als zweite Ecke", {false, {{{13, 0.5}, {10, 0}, {13, -0.5}, {13, -0.5}}}, 0}, {"P4f"}},
    {"Pfeil nach oben", {false, {{{20.5, -3}, {21, 0}, {21.5, -3}, {21.5, -3}}}, 0}, {"P4f"}},
    {"Solid mit vier Ecken", {false, {{{30, 0}, {33, 0}, {30, 3}, {33, 3}}}, 0}, {"P5f"}},
    {"Dreieck als 3D-Fläche", {true, {{{43, 0.5}, {40, 0}, {43, -0.5}, {43, -0.5}}}, 0}, {"P4"}},
    {"3D-Fläche mit vier Ecken", {true, {{{50, 0}, {53, 0}, {53, 3}, {50, 3}}}, 0}, {"P5"}},
    {"3D-Fläche, vierte Kante verdeckt", {true, {{{60, 0}, {63, 0}, {63, 3}, {60, 3}}}, 8}, {"P4"}},
    {"3D-Fläche, erste und dritte Kante verdeckt", {true, {{{70, 0}, {73, 0}, {73, 3}, {70, 3}}}, 5}, {"L", "L"}},
    {"3D-Dreieck, Schlusskante verdeckt", {true, {{{80, 0}, {83, 0}, {83, 3}, {83, 3}}}, 8}, {"P3"}},
};

// The cases as DXF entities.
QString flaechen_dxf()
{
    QString s;
    for (const TFlaechenfall &f : flaechenfaelle) {
        s += gruppe(0, f.flaeche.dreid ? "3DFACE" : "SOLID") + gruppe(8, "0");
        for (int i = 0; i < 4; ++i)
            s += punkt(10 + i, f.flaeche.ecken[size_t(i)].x, f.flaeche.ecken[size_t(i)].y, f.flaeche.ecken[size_t(i)].z);
        if (f.flaeche.verdeckt)
            s += gruppe(70, QString::number(f.flaeche.verdeckt));
    }
    return s;
}

void flaechen_pruefen()
{
    for (const TFlaechenfall &f : flaechenfaelle) {
        SCOPED_TRACE(f.name);
        const double x0 = std::min({f.flaeche.ecken[0].x, f.flaeche.ecken[1].x, f.flaeche.ecken[2].x});
        EXPECT_EQ(gemacht_zwischen(x0, x0 + 4), f.ergebnis);
    }
    // The arrowhead whose tip is its second corner: the triangle itself, closed.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        uint16_t n = 0;
        if (objektart(i) != art_polygon || (polygonpunkte_laden(i, n), punktlistex[0] - ansichtlinks != 13))
            continue;
        ASSERT_EQ(n, 4);
        const double x[] = {13, 10, 13, 13}, y[] = {0.5, 0, -0.5, 0.5};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(punktlistex[size_t(k)] - ansichtlinks, x[k], 1e-9);
            EXPECT_NEAR(ansichtoben - punktlistey[size_t(k)], y[k], 1e-9);
        }
    }
}

TEST_F(CadImport, FlaechenUndMasspfeileAusDxf)
{
    ASSERT_TRUE(importieren(dxfdatei(flaechen_dxf())));
    flaechen_pruefen();
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// The same faces in a DWG file: z88's drawing with its first lines made these faces.
TEST_F(CadImport, FlaechenUndMasspfeileAusDwg)
{
    QFile quelle(QStringLiteral("/usr/share/z88/b16step1.dwg"));
    if (!quelle.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "z88-data fehlt";
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() || dwg_skript().isEmpty())
        GTEST_SKIP() << "node oder resources/dwg/node_modules fehlen (make deps)";
    QByteArray dwg = quelle.readAll();
    std::vector<TDwgFlaeche> flaechen;
    for (const TFlaechenfall &f : flaechenfaelle)
        flaechen.push_back(f.flaeche);
    ASSERT_EQ(dwg_linien_zu_flaechen(dwg, flaechen), flaechen.size());
    ASSERT_TRUE(modell_importieren(datei(QStringLiteral("flaechen.dwg"), dwg)));
    flaechen_pruefen();
}

// A process whose environment is one text: its /proc file "environ" tells the length 0 and holds
// the text. The process echoes its input and ends when that closes, with this object; one byte
// echoed tells that it runs, its environment in place.
class TUmgebungsdatei {
public:
    explicit TUmgebungsdatei(QByteArray inhalt)
    {
        int ein[2], aus[2];
        if (::pipe2(ein, O_CLOEXEC) != 0)
            return;
        if (::pipe2(aus, O_CLOEXEC) != 0) {
            ::close(ein[0]);
            ::close(ein[1]);
            return;
        }
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
        posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
        char programm[] = "cat";
        char *argumente[] = {programm, nullptr};
        char *umgebung[] = {inhalt.data(), nullptr};
        if (::posix_spawn(&kind_, "/bin/cat", &aktionen, nullptr, argumente, umgebung) != 0)
            kind_ = -1;
        posix_spawn_file_actions_destroy(&aktionen);
        ::close(ein[0]);
        ::close(aus[1]);
        eingabe_ = ein[1];
        ausgabe_ = aus[0];
        char c = 'x';
        if (kind_ > 0 && (::write(eingabe_, &c, 1) != 1 || ::read(ausgabe_, &c, 1) != 1))
            laeuft_ = false;
    }
    ~TUmgebungsdatei()
    {
        if (eingabe_ >= 0)
            ::close(eingabe_);
        if (ausgabe_ >= 0)
            ::close(ausgabe_);
        int status = 0;
        if (kind_ > 0)
            ::waitpid(kind_, &status, 0);
    }
    TUmgebungsdatei(const TUmgebungsdatei &) = delete;
    TUmgebungsdatei &operator=(const TUmgebungsdatei &) = delete;
    QString pfad() const { return kind_ > 0 && laeuft_ ? QStringLiteral("/proc/%1/environ").arg(kind_) : QString(); }

private:
    pid_t kind_ = -1;
    int eingabe_ = -1, ausgabe_ = -1;
    bool laeuft_ = true;
};

// A DXF file behind a link to a /proc file, which tells the length 0: the import and the
// picture read it to its real end, as the other readers do.
TEST_F(CadImport, DateiOhneGenannteLaenge)
{
    const QByteArray dxf = dxfdatei(linie(0, 0, 0, 10, 5, 0)).toUtf8();
    TUmgebungsdatei quelle(dxf);
    ASSERT_FALSE(quelle.pfad().isEmpty());
    EXPECT_EQ(QFileInfo(quelle.pfad()).size(), 0);
    std::ifstream echt(QFile::encodeName(quelle.pfad()).toStdString(), std::ios::binary);
    ASSERT_EQ(std::string(std::istreambuf_iterator<char>(echt), {}), (dxf + '\0').toStdString());
    const QString link = ordner.filePath(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(QFile::link(quelle.pfad(), link));
    EXPECT_TRUE(dwg2007dialog().importieren(link));
    importlaeuft = 0;
    EXPECT_EQ(arten(), (std::map<int, int>{{art_linie, 1}}));
    EXPECT_TRUE(meldungen.meldungen().empty());
    TCadbild bild;
    QString fehler;
    EXPECT_TRUE(bild.laden(link, fehler)) << fehler.toStdString();
    EXPECT_NEAR(bild.Breite(), 10, 1e-9);
}

// A plot that turns into rubbish halfway imports what came before and says where it stopped.
TEST_F(CadImport, AbgebrochenerPlotWirdGemeldet)
{
    const size_t vorher = meldungen.meldungen().size();
    ASSERT_TRUE(dwg2007_importieren(datei(QStringLiteral("halb.plt"), QByteArray("IN;SP1;PD400,0;\x01\x02PD800,0;"))));
    importlaeuft = 0;
    EXPECT_EQ(arten(), (std::map<int, int>{{art_linie, 1}}));
    ASSERT_EQ(meldungen.meldungen().size(), vorher + 1);
    EXPECT_TRUE(meldungen.meldungen().back().text.contains(QStringLiteral("nur der Teil davor wurde gelesen")))
        << meldungen.meldungen().back().text.toStdString();
}

QString mtext(double x, double y, double h, int anhang, const QString &text, const QString &extra = {})
{
    return gruppe(0, "MTEXT") + gruppe(8, "0") + punkt(10, x, y) + gruppe(40, h) + gruppe(41, 50.0) +
           gruppe(71, QString::number(anhang)) + gruppe(1, text) + extra;
}

// The flowing texts made, in order: position and first line.
struct TTextzeile {
    double x, y;
    QString text;
};
std::vector<TTextzeile> textzeilen_gemacht()
{
    std::vector<TTextzeile> l;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i) && objektart(i) == art_fliesstext) {
            TTextzeile t;
            uint8_t n = 0;
            fliesstextzeilen(i, t.x, t.y, n);
            t.text = textzeilen[1];
            l.push_back(t);
        }
    return l;
}

TEST_F(CadImport, MehrzeiligeTexte)
{
    // A line from the insertion point shows where that lies in the drawing.
    const QString bezug = linie(0, 0, 0, 1, 0, 0);
    const double h = 2, abstand = 5.0 / 3.0 * h;
    auto ursprung = [] {
        double x1, y1, x2, y2;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objektart(i) == art_linie) {
                linienpunkte(i, x1, y1, x2, y2);
                return std::pair{x1, y1};
            }
        return std::pair{0.0, 0.0};
    };
    struct Fall {
        int anhang;
        double oben; // the first line's baseline above the insertion point
    };
    const Fall faelle[] = {{1, -h}, {4, -h + (h + 2 * abstand) / 2}, {7, 2 * abstand}, {3, -h}, {2, -h}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.anhang);
        leere_zeichnung_fuer_test();
        ASSERT_TRUE(importieren(dxfdatei(bezug + mtext(0, 0, h, f.anhang, "{\\fArial|b1;Erste}\\PZweite\\P\\A1;dritte %%d"))));
        const auto [x0, y0] = ursprung();
        const auto t = textzeilen_gemacht();
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[0].text, QStringLiteral("Erste"));
        EXPECT_EQ(t[1].text, QStringLiteral("Zweite"));
        EXPECT_EQ(t[2].text, QStringLiteral("dritte °"));
        for (size_t i = 0; i < 3; ++i) {
            // Top left of each line: 1.05 heights above its baseline, the lines 5/3 h apart.
            const double grundlinie = f.oben - abstand * double(i);
            EXPECT_NEAR(t[i].y, y0 - (grundlinie + 1.05 * h) / pixelgroesse, 1e-6);
            const int spalte = (f.anhang - 1) % 3;
            if (spalte == 0)
                EXPECT_NEAR(t[i].x, x0, 1e-9);
            else
                EXPECT_LT(t[i].x, x0 - (spalte == 2 ? 1.0 : 0.5) * h / pixelgroesse);
        }
    }

    // Columns in one text (the newer files): a text per column, the second one column's width
    // and gap to the right; the columns' own numbers do not move the text.
    leere_zeichnung_fuer_test();
    const QString spalten = gruppe(101, "Embedded Object") + gruppe(70, "1") + punkt(10, 1, 0) + punkt(11, 0, 0) +
                            gruppe(40, 8.0) + gruppe(41, 0.0) + gruppe(42, 18.0) + gruppe(43, 5.0) +
                            gruppe(71, "1") + gruppe(72, "2") + gruppe(44, 8.0) + gruppe(45, 2.0) + gruppe(73, "0") +
                            gruppe(74, "0") + gruppe(46, 5.0) + gruppe(46, 5.0);
    ASSERT_TRUE(importieren(dxfdatei(bezug + mtext(0, 0, h, 1, "Links\\NRechts", spalten))));
    const auto [x0, y0] = ursprung();
    const auto t = textzeilen_gemacht();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("Links"));
    EXPECT_EQ(t[1].text, QStringLiteral("Rechts"));
    EXPECT_NEAR(t[0].x, x0, 1e-9);
    EXPECT_NEAR(t[1].x - t[0].x, 10 / pixelgroesse, 1e-9);
    EXPECT_NEAR(t[0].y, y0 - 0.05 * h / pixelgroesse, 1e-6);

    // A file of multi-line texts only imports them.
    leere_zeichnung_fuer_test();
    ASSERT_TRUE(importieren(dxfdatei(mtext(0, 0, h, 1, "nur Text"))));
    EXPECT_EQ(arten(), (std::map<int, int>{{art_fliesstext, 1}}));
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// The width of a line of text at height h as the import measures it (Arial, at 100 times the
// size), in drawing units.
double importbreite(const QString &zeile, double h)
{
    static TCanvas &mess = *new TCanvas(new QImage(8, 8, QImage::Format_RGB32));
    textzeilen[1] = zeile;
    textformatzeilen[1] = QString(zeile.size(), QLatin1Char('0'));
    return formattextbreite(mess, 1, 0, int32_t(std::lround(h * 1.38 * 100)), QStringLiteral("Arial")) / 100.0;
}

// Dimensions as ezdxf draws them, with closed filled arrowheads (a block of one solid whose
// first and third corners share x, inserted turned): each arrowhead a filled triangle with its
// tip at the end of the dimension line.
TEST_F(CadImport, MasspfeileVonEzdxf)
{
    const QString python = ezdxf_python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    const QString datei = ordner.filePath(QStringLiteral("masse.dxf"));
    ezdxf_ausfuehren(python, QStringLiteral(R"(
import sys, json, ezdxf
doc = ezdxf.new('R2010', setup=True)
msp = doc.modelspace()
pfeil = {'dimblk': ezdxf.ARROWS.closed_filled, 'dimasz': 1}
msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(30, 0), override=pfeil).render()
msp.add_linear_dim(base=(-5, 0), p1=(0, 0), p2=(0, 20), angle=90, override=pfeil).render()
doc.saveas(sys.argv[1])
print(json.dumps({}))
)"),
                     {datei});
    ASSERT_TRUE(modell_importieren(datei));
    std::vector<std::pair<long, long>> spitzen;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objekt_lebt(i) || objektart(i) != art_polygon)
            continue;
        uint16_t n = 0;
        polygonpunkte_laden(i, n);
        int16_t stil = 0;
        objektlinienstil(i, stil);
        EXPECT_EQ(n, 4);
        EXPECT_LT(stil, 0);
        // The tip: the corner farthest from the other two's middle.
        double beste = -1;
        std::pair<long, long> spitze;
        for (int k = 0; k < 3; ++k) {
            const int a = (k + 1) % 3, b = (k + 2) % 3;
            const double d = std::hypot(punktlistex[size_t(k)] - (punktlistex[size_t(a)] + punktlistex[size_t(b)]) / 2,
                                        punktlistey[size_t(k)] - (punktlistey[size_t(a)] + punktlistey[size_t(b)]) / 2);
            if (d > beste) {
                beste = d;
                spitze = {std::lround(punktlistex[size_t(k)] - ansichtlinks), std::lround(ansichtoben - punktlistey[size_t(k)])};
            }
        }
        spitzen.push_back(spitze);
    }
    std::sort(spitzen.begin(), spitzen.end());
    EXPECT_EQ(spitzen, (std::vector<std::pair<long, long>>{{-5, 0}, {-5, 20}, {0, 5}, {30, 5}}));
}

// An MTEXT made by ezdxf, 40 wide, wraps into the lines ezdxf's own wrapping makes of its plain
// text (with the program's glyph widths), each line within the width and one glyph.
TEST_F(CadImport, MehrzeiligeTexteUmbrechenWieEzdxf)
{
    const QString python = ezdxf_python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    const double h = 2.5, breite = 40;
    const QString inhalt = QStringLiteral(
        "Die Außenwände werden aus Kalksandstein mit einer Wärmedämmung von sechzehn Zentimetern "
        "hergestellt und außen wie innen verputzt.\\PDie Decken sind aus Stahlbeton.\\P"
        "\u2022^IDer erste Punkt einer Liste, die länger ist als eine Zeile.^JUnd danach.");
    // The glyph widths the script measures with.
    QJsonObject glyphen;
    for (const QChar c : dxf_text_bereinigen(inhalt, true) + u'M')
        glyphen.insert(QString(c), importbreite(QString(c), h));
    const QString datei = ordner.filePath(QStringLiteral("absatz.dxf"));
    const QJsonObject o = ezdxf_ausfuehren(python, QStringLiteral(R"(
import sys, json, ezdxf
from ezdxf.tools.text import plain_mtext, text_wrap
datei, inhalt, breite, hoehe, glyphen = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), json.loads(sys.argv[5])
doc = ezdxf.new('R2010')
m = doc.modelspace().add_mtext(inhalt, dxfattribs={'char_height': hoehe, 'width': breite, 'insert': (0, 0)})
doc.saveas(datei)
absaetze = plain_mtext(ezdxf.readfile(datei).modelspace().query('MTEXT')[0].text, split=True)
def mass(t):
    return sum(glyphen.get(c, glyphen['M']) for c in t)
# Paragraph by paragraph: the explicit breaks stay breaks.
def umbrechen(b):
    return [z for a in absaetze for z in (text_wrap(a, b, mass) or [''])]
zeilen = umbrechen(breite)
# No break may lie so close to the width that the measure decides it.
stabil = umbrechen(breite * 0.99) == zeilen == umbrechen(breite * 1.01)
print(json.dumps({'zeilen': zeilen, 'stabil': stabil}))
)"),
                                           {datei, inhalt, QString::number(breite), QString::number(h),
                                            QString::fromUtf8(QJsonDocument(glyphen).toJson(QJsonDocument::Compact))});
    ASSERT_TRUE(o["stabil"].toBool()) << QJsonDocument(o).toJson().toStdString();
    QStringList erwartet;
    for (const QJsonValue &z : o["zeilen"].toArray())
        erwartet << z.toString();
    ASSERT_GE(erwartet.size(), 6);
    ASSERT_TRUE(modell_importieren(datei));
    QStringList gemacht;
    for (const TTextzeile &t : textzeilen_gemacht()) {
        gemacht << t.text;
        EXPECT_LE(importbreite(t.text, h), breite + importbreite(QStringLiteral("M"), h)) << t.text.toStdString();
    }
    ASSERT_EQ(gemacht.size(), erwartet.size()) << gemacht.join(u'|').toStdString() << "\n" << erwartet.join(u'|').toStdString();
    for (qsizetype i = 0; i < gemacht.size(); ++i)
        EXPECT_EQ(gemacht[i].trimmed(), erwartet[i].trimmed());
    // Without a width nothing wraps: one line per paragraph.
    leere_zeichnung_fuer_test();
    ASSERT_TRUE(importieren(dxfdatei(gruppe(0, "MTEXT") + gruppe(8, "0") + punkt(10, 0, 0) + gruppe(40, h) +
                                     gruppe(41, 0.0) + gruppe(1, inhalt))));
    EXPECT_EQ(textzeilen_gemacht().size(), 4u);
}

// One layout for the import, "Öffnen" and the picture: an MTEXT 30 wide with twice the line
// spacing wraps into the same lines in the import and in "Öffnen", each within the box, the
// lines twice 5/3 heights apart, and a space no line breaks at holds its words together; the
// picture spaces its lines by the factor as well.
TEST_F(CadImport, MehrzeiligeTexteUeberallGleichGesetzt)
{
    const double h = 2.5, breite = 30;
    auto mtext_mit = [&](double faktor, const QString &inhalt) {
        return dxfdatei(gruppe(0, "MTEXT") + gruppe(8, "0") + punkt(10, 0, 0) + gruppe(40, h) + gruppe(41, breite) +
                        gruppe(44, faktor) + gruppe(71, "1") + gruppe(1, inhalt));
    };
    const QString dxf = mtext_mit(2, QStringLiteral("Die Wand ist L\\~=\\~12,50\\~m lang, H\\~=\\~2,75\\~m hoch und "
                                                     "d\\~=\\~24\\~cm dick; sie wird verputzt."));
    const QString laenge = QStringLiteral("L\u00A0=\u00A012,50\u00A0m");

    ASSERT_TRUE(importieren(dxf));
    const std::vector<TTextzeile> importiert = textzeilen_gemacht();
    QString fehler;
    TRwaDatei rwa;
    QString buchstabe;
    ASSERT_EQ(rwa_lesen(dxf_zu_rwa(dxf.toUtf8(), fehler), true, rwa, buchstabe), TRwaErgebnis::gelesen);
    std::vector<const TRwaSatz *> geoeffnet;
    for (const TRwaSatz &satz : rwa.saetze)
        if (satz.art == 'D')
            geoeffnet.push_back(&satz);

    ASSERT_GE(importiert.size(), 3u);
    ASSERT_EQ(geoeffnet.size(), importiert.size());
    bool ganz = false;
    for (size_t i = 0; i < importiert.size(); ++i) {
        SCOPED_TRACE(i);
        const QString &zeile = importiert[i].text;
        ASSERT_EQ(geoeffnet[i]->zeilen.size(), 1u);
        EXPECT_EQ(geoeffnet[i]->zeilen[0].first, zeile);
        EXPECT_LE(importbreite(zeile, h), breite + importbreite(QStringLiteral("M"), h));
        ganz = ganz || zeile.contains(laenge);
        EXPECT_FALSE(zeile.endsWith(QStringLiteral("L")) || zeile.startsWith(QStringLiteral("=")));
        if (i > 0) {
            EXPECT_NEAR(importiert[i - 1].y - importiert[i].y, -2 * 5.0 / 3.0 * h / pixelgroesse, 1e-6);
            EXPECT_NEAR(std::abs(geoeffnet[i]->z[1] - geoeffnet[i - 1]->z[1]), 2 * 5.0 / 3.0 * h, 1e-6);
            EXPECT_NEAR(geoeffnet[i]->z[0], geoeffnet[0]->z[0], 1e-9);
        }
    }
    EXPECT_TRUE(ganz);

    // The picture: three lines from the descent below the last to the top of the first.
    for (const double faktor : {1.0, 2.0}) {
        SCOPED_TRACE(faktor);
        TCadbild bild;
        ASSERT_TRUE(bild.laden(datei(QStringLiteral("bild.dxf"), mtext_mit(faktor, QStringLiteral("Eins\\PZwei\\PDrei")).toUtf8()),
                               fehler))
            << fehler.toStdString();
        EXPECT_NEAR(bild.Hoehe(), 2 * 5.0 / 3.0 * h * faktor + 1.3 * h, 1e-6);
    }
}

// Single-line texts with caret codes: a line break makes two lines, the second 5/3 heights
// below the first; a tab is spacing.
TEST_F(CadImport, TextMitSteuerzeichen)
{
    const double h = 2;
    auto text = [&](double y, const char *inhalt) {
        return gruppe(0, "TEXT") + gruppe(8, "0") + punkt(10, 0, y) + gruppe(40, h) + gruppe(1, QString::fromUtf8(inhalt));
    };
    ASSERT_TRUE(importieren(dxfdatei(text(0, "a^Jb") + text(-20, "Spalte^IWert"))));
    const auto t = textzeilen_gemacht();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, QStringLiteral("a"));
    EXPECT_EQ(t[1].text, QStringLiteral("b"));
    EXPECT_EQ(t[2].text, QStringLiteral("Spalte    Wert"));
    EXPECT_NEAR(t[1].x, t[0].x, 1e-9);
    EXPECT_NEAR(t[1].y - t[0].y, 5.0 / 3.0 * h / pixelgroesse, 1e-6);
}

// The lines of texts of height 1 by column (its left edge in CAD units from the start of the
// file's one line), each top down and within the column width and one glyph.
std::map<long, std::vector<TTextzeile>> spaltenzeilen(double spaltenbreite)
{
    double x0 = 0, y0 = 0, x1, y1;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_linie)
            linienpunkte(i, x0, y0, x1, y1);
    const double m = importbreite(QStringLiteral("M"), 1);
    std::map<long, std::vector<TTextzeile>> nachspalte;
    for (const TTextzeile &t : textzeilen_gemacht()) {
        EXPECT_LE(importbreite(t.text, 1), spaltenbreite + m) << t.text.toStdString();
        nachspalte[std::lround((t.x - x0) * pixelgroesse)].push_back(t);
    }
    return nachspalte;
}

// Columns of an MTEXT side by side at their width, as AutoCAD 2013 keeps them (ezdxf's
// mtext_framed_columns has the same form): static columns whose further parts are texts of
// their own, named in the first's extended data, with the whole width as their box; dynamic
// columns with their heights given, the whole text in the first and the further ones empty.
// Dynamic columns whose heights are all 0 have none: one column.
TEST_F(CadImport, MehrspaltigeTexteNebeneinander)
{
    const QString wort = QStringLiteral("Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy eirmod "
                                        "tempor invidunt ut labore et dolore magna aliquyam erat. ");
    auto mtext_r2013 = [](const QString &kennung, double x, double breite, const QString &inhalt, const QString &xdaten) {
        // The text in pieces of 250 characters, the last in group 1.
        QString stuecke;
        for (qsizetype i = 0; i + 250 < inhalt.size(); i += 250)
            stuecke += gruppe(3, inhalt.mid(i, 250));
        stuecke += gruppe(1, inhalt.mid(inhalt.size() > 250 ? (inhalt.size() - 1) / 250 * 250 : 0));
        return gruppe(0, "MTEXT") + gruppe(5, kennung) + gruppe(8, "0") + gruppe(100, "AcDbMText") + punkt(10, x, 0) +
               gruppe(40, 1.0) + gruppe(41, breite) + gruppe(46, 0.0) + gruppe(71, "1") + gruppe(72, "1") + stuecke +
               gruppe(73, "1") + gruppe(44, 1.0) + xdaten;
    };
    auto info = [](int art, const std::vector<double> &hoehen) {
        QString s = gruppe(1000, "ACAD_MTEXT_COLUMN_INFO_BEGIN") + gruppe(1070, "75") + gruppe(1070, QString::number(art)) +
                    gruppe(1070, "79") + gruppe(1070, "0") + gruppe(1070, "76") + gruppe(1070, "3") + gruppe(1070, "78") +
                    gruppe(1070, "0") + gruppe(1070, "48") + gruppe(1040, 20.0) + gruppe(1070, "49") + gruppe(1040, 2.0);
        if (!hoehen.empty()) {
            s += gruppe(1070, "50") + gruppe(1070, QString::number(hoehen.size()));
            for (const double v : hoehen)
                s += gruppe(1040, v);
        }
        return s + gruppe(1000, "ACAD_MTEXT_COLUMN_INFO_END");
    };
    auto spalten = [](const QString &a, const QString &b) {
        return gruppe(1000, "ACAD_MTEXT_COLUMNS_BEGIN") + gruppe(1070, "47") + gruppe(1070, "3") + gruppe(1005, a) +
               gruppe(1005, b) + gruppe(1000, "ACAD_MTEXT_COLUMNS_END");
    };
    const QString acad = gruppe(1001, "ACAD");
    const QString statisch = mtext_r2013("2D", 0, 20, wort + "\\N", acad + info(1, {}) + spalten("71", "72")) +
                             mtext_r2013("71", 22, 64, wort + wort + "\\N", {}) + mtext_r2013("72", 44, 64, wort, {});
    const QString text = wort.repeated(8);
    const QString dynamisch = mtext_r2013("33", 134, 20, text, acad + info(2, {12, 18, 0}) + spalten("76", "77")) +
                              mtext_r2013("76", 156, 64, {}, {}) + mtext_r2013("77", 178, 64, {}, {});
    const QString ohnehoehen = mtext_r2013("3A", 300, 20, text, acad + info(2, {0, 0, 0}) + spalten("7A", "7B")) +
                               mtext_r2013("7A", 322, 64, {}, {}) + mtext_r2013("7B", 344, 64, {}, {});
    ASSERT_TRUE(importieren(dxfdatei(linie(0, 0, 0, 1, 0, 0) + statisch + dynamisch + ohnehoehen,
                                     gruppe(9, "$ACADVER") + gruppe(1, "AC1027"))));
    std::map<long, std::vector<TTextzeile>> nachspalte = spaltenzeilen(20);
    ASSERT_EQ(nachspalte.size(), 7u);
    for (const long x : {0L, 22L, 44L, 134L, 156L, 178L, 300L})
        EXPECT_TRUE(nachspalte.count(x)) << x;
    // Without heights: every line in the one column, each below the one before.
    const std::vector<TTextzeile> &eine = nachspalte[300];
    QStringList alle;
    for (size_t i = 0; i < eine.size(); ++i) {
        if (i > 0)
            EXPECT_NEAR(eine[i].y - eine[i - 1].y, 5.0 / 3.0 / pixelgroesse, 1e-6);
        alle << eine[i].text.split(u' ', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(alle, text.split(u' ', Qt::SkipEmptyParts));
    // The dynamic columns: each ends where the next line would reach below its height, the last
    // takes the rest, and every word comes in.
    QStringList woerter;
    const double abstand = 5.0 / 3.0;
    for (const auto &[x, grenze] : {std::pair{134L, 12.0}, std::pair{156L, 18.0}, std::pair{178L, 1e9}}) {
        SCOPED_TRACE(x);
        const std::vector<TTextzeile> &zeilen = nachspalte[x];
        const double unten = abstand * double(zeilen.size() - 1) + 1;
        EXPECT_LE(unten, grenze);
        if (grenze < 1e9)
            EXPECT_GT(unten + abstand, grenze);
        for (const TTextzeile &t : zeilen)
            woerter << t.text.split(u' ', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(woerter, text.split(u' ', Qt::SkipEmptyParts));
}

// The columns of the newer files (an embedded object in the MTEXT) as ezdxf writes them:
// static ones after each column break, dynamic ones by a common height, side by side at the
// column width and gutter.
TEST_F(CadImport, MehrspaltigeTexteNeuererDateien)
{
    const QString python = ezdxf_python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    const QString datei = ordner.filePath(QStringLiteral("spalten.dxf"));
    ezdxf_ausfuehren(python, QStringLiteral(R"(
import sys, json, ezdxf
doc = ezdxf.new('R2018')
msp = doc.modelspace()
msp.add_line((0, 0), (1, 0))
wort = 'Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy eirmod tempor. '
msp.add_mtext_static_columns([wort, wort * 2, wort], 20, 2, 100, dxfattribs={'char_height': 1, 'insert': (0, 0)})
msp.add_mtext_dynamic_auto_height_columns(wort * 5, 20, 2, 12, 4, dxfattribs={'char_height': 1, 'insert': (200, 0)})
doc.saveas(sys.argv[1])
print(json.dumps({}))
)"),
                     {datei});
    ASSERT_TRUE(modell_importieren(datei));
    const std::map<long, std::vector<TTextzeile>> nachspalte = spaltenzeilen(20);
    for (const long x : {0L, 22L, 44L, 200L, 222L})
        EXPECT_TRUE(nachspalte.count(x)) << x;
    // A column 12 high holds seven lines of height 1 (the seventh's foot at 11).
    EXPECT_EQ(nachspalte.at(200).size(), 7u);
}

// The sheets are offered under the names the file gives its layouts.
TEST_F(CadImport, LayoutsHeissenWieInDerDatei)
{
    const QString python = ezdxf_python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    const QString datei = ordner.filePath(QStringLiteral("blaetter.dxf"));
    ezdxf_ausfuehren(python, QStringLiteral(R"(
import sys, json, ezdxf
doc = ezdxf.new('R2010')
doc.modelspace().add_line((0, 0), (10, 0))
doc.layouts.rename('Layout1', 'Erdgeschoss')
doc.layouts.get('Erdgeschoss').add_line((0, 0), (5, 5))
doc.layouts.new('Schnitt Ä-Ä').add_line((0, 0), (7, 7))
doc.saveas(sys.argv[1])
print(json.dumps({}))
)"),
                     {datei});
    QStringList namen;
    DialogHelfer helfer("TDWG2007Dialog", [&](QWidget *w) {
        auto *d = static_cast<TDWG2007Dialog *>(w);
        for (int i = 0; i < d->cbLayouts->count(); ++i)
            namen << d->cbLayouts->itemText(i);
        d->cbLayouts->setCurrentIndex(2);
        d->Button1->click();
    });
    ASSERT_TRUE(dwg2007dialog().importieren(datei));
    importlaeuft = 0;
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Modell"), QStringLiteral("Erdgeschoss"), QStringLiteral("Schnitt Ä-Ä")}));
    // The chosen sheet is the one of that name.
    EXPECT_EQ(arten(), (std::map<int, int>{{art_linie, 1}}));
    EXPECT_NEAR(importrahmen.rechts - importrahmen.links, importrahmen.unten - importrahmen.oben, 1e-6);
}

// A MINSERT's attributes come once per cell, moved as the cell is.
TEST_F(CadImport, MinsertAttributeJeZelle)
{
    const QString bloecke = block("B", linie(0, 0, 0, 1, 0, 0));
    const QString minsert = einfuegung("B", 0, 0, 1, 1, 0, gruppe(66, "1") + gruppe(70, "3") + gruppe(71, "2") +
                                                                gruppe(44, 5.0) + gruppe(45, 7.0)) +
                            gruppe(0, "ATTRIB") + gruppe(8, "0") + punkt(10, 0, 2) + gruppe(40, 1.0) +
                            gruppe(1, "A-1") + gruppe(2, "NR") + gruppe(70, "0") + gruppe(0, "SEQEND") + gruppe(8, "0");
    ASSERT_TRUE(importieren(dxfdatei(minsert, {}, {}, bloecke)));
    const auto t = textzeilen_gemacht();
    ASSERT_EQ(t.size(), 6u);
    std::set<std::pair<long, long>> orte;
    for (const TTextzeile &z : t) {
        EXPECT_EQ(z.text, QStringLiteral("A-1"));
        orte.insert({std::lround((z.x - t[0].x) * pixelgroesse), std::lround((z.y - t[0].y) * pixelgroesse)});
    }
    EXPECT_EQ(orte, (std::set<std::pair<long, long>>{{0, 0}, {5, 0}, {10, 0}, {0, -7}, {5, -7}, {10, -7}}));
    EXPECT_EQ(arten()[art_linie], 6);
}

TEST_F(CadImport, WasFehltWirdGenannt)
{
    const QString bild = gruppe(0, "IMAGE") + gruppe(8, "Bilder") + punkt(10, 0, 0);
    const QString bemassung = gruppe(0, "DIMENSION") + gruppe(8, "0") + punkt(10, 0, 0) + gruppe(70, "0");
    const QString xlinie = gruppe(0, "XLINE") + gruppe(8, "0") + punkt(10, 0, 0) + punkt(11, 1, 0);
    ASSERT_TRUE(importieren(dxfdatei(linie(0, 0, 0, 5, 5, 0) + bild + bild + bild + bemassung + xlinie)));
    EXPECT_EQ(arten(), (std::map<int, int>{{art_linie, 1}}));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Nicht übernommen: 1 Bemaßung, 3 Bilder, 1 Konstruktionslinie."));
    // The layer of what was left out gets no sub-layer.
    for (uint8_t b = 1; b <= 64; ++b)
        EXPECT_NE(unterebenennamen[ebenenversatz][b], QStringLiteral("Bilder"));

    // Files that yield nothing say so, and leave no layer behind; the drawing stays as it was.
    struct Fall {
        const char *name;
        QString dxf;
        QString grund;
    };
    QString tief;
    const int ebenen = 2000;
    for (int i = 0; i < ebenen; ++i)
        tief += block(QStringLiteral("T%1").arg(i), i + 1 < ebenen ? einfuegung(QStringLiteral("T%1").arg(i + 1), 0, 0)
                                                                  : linie(0, 0, 0, 1, 1, 0));
    const Fall faelle[] = {
        {"nur Bilder", dxfdatei(bild + bild), QStringLiteral("Nicht übernommen: 2 Bilder.")},
        {"Blöcke zu tief", dxfdatei(einfuegung("T0", 0, 0), {}, {}, tief),
         QStringLiteral("Nicht übernommen: 1 zu tief verschachtelte Blockeinfügung.")},
        {"leere Koordinate", QStringLiteral("0\nSECTION\n0\nLINE\n20\n\n0\nEOF\n"),
         QStringLiteral("Nicht übernommen: 1 beschädigtes Element.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leere_zeichnung_fuer_test();
        linie_anlegen(0, 1, 1, 2, 2);
        const auto namen = ebenennamen;
        const size_t vorher = meldungen.meldungen().size();
        EXPECT_FALSE(importieren(f.dxf));
        EXPECT_EQ(objektanzahl, 1);
        EXPECT_EQ(ebenennamen, namen);
        ASSERT_EQ(meldungen.meldungen().size(), vorher + 1);
        EXPECT_EQ(meldungen.meldungen().back().text,
                  QStringLiteral("Die Datei „plan.dxf“ enthält nichts, was importiert werden kann.\n") + f.grund);
    }

    // A block that inserts itself: what it holds comes once, the cycle is named.
    leere_zeichnung_fuer_test();
    ASSERT_TRUE(importieren(dxfdatei(einfuegung("S", 0, 0), {}, {},
                                     block("S", linie(0, 0, 0, 1, 1, 0) + einfuegung("S", 2, 0)))));
    EXPECT_EQ(arten(), (std::map<int, int>{{art_linie, 1}}));
    EXPECT_EQ(meldungen.meldungen().back().text, QStringLiteral("Nicht übernommen: 1 Blockeinfügung in sich selbst."));
}

// The drawing the import made, rendered: the sheet of breite x hoehe millimetres (the file's
// lower left corner at the view origin) into a white picture of pixel x pixel/2 ... pixels.
QImage importbild(double breite, double hoehe, int pixel)
{
    const double p = breite / pixel;
    const int h = int(std::lround(hoehe / p));
    QImage bild(pixel, h, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas c(&bild);
    objekte_zeichnen(c, 1, objektanzahl, ansichtlinks, ansichtoben - hoehe, pixel, h, 0, 0, pixel, h, p, 100);
    return bild;
}

// Share of the picture's pixels that pass the test.
template <class Test> double anteil(const QImage &bild, Test test)
{
    int64_t n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += test(QColor(bild.pixel(x, y)));
    return double(n) / (double(bild.width()) * bild.height());
}

// Paints the drawing cannot hold never paint black: a gradient comes in one colour, a pattern
// laid over a text leaves only its outline, and the text under it stays visible.
TEST_F(CadImport, VerlaufUndMusterVerdeckenNichts)
{
    const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<defs>
<linearGradient id="v"><stop offset="0" stop-color="#ffff00"/><stop offset="1" stop-color="#ff0000"/></linearGradient>
<pattern id="m" width="8" height="8" patternUnits="userSpaceOnUse"><rect width="4" height="4" fill="black"/></pattern>
</defs>
<rect width="200" height="100" fill="url(#v)"/>
<text x="30" y="75" font-size="60" fill="#0000ff">HH</text>
<rect x="10" y="10" width="180" height="80" fill="url(#m)"/>
</svg>)svg";
    ASSERT_TRUE(dwg2007_importieren(datei(QStringLiteral("muster.svg"), svg)));
    importlaeuft = 0;
    const QImage bild = importbild(200 * 25.4 / 96, 100 * 25.4 / 96, 400);
    const double schwarz = anteil(bild, [](const QColor &c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; });
    const double orange = anteil(bild, [](const QColor &c) { return c.red() > 200 && c.green() > 100 && c.green() < 160 && c.blue() < 60; });
    const double blau = anteil(bild, [](const QColor &c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; });
    // Black is only the pattern's thin outline.
    EXPECT_LT(schwarz, 0.03);
    EXPECT_GT(orange, 0.5);
    EXPECT_GT(blau, 0.02);
    ASSERT_FALSE(meldungen.meldungen().empty());
    EXPECT_EQ(meldungen.meldungen().back().text,
              QStringLiteral("Nicht übernommen: 1 Füllmuster (nur der Umriss), 1 Farbverlauf (als eine Farbe)."));
}

// A filter that floods the area over a text leaves only the shape's outline, and the text under
// it stays visible; a blur is drawn without it. Both are named.
TEST_F(CadImport, FilterVerdeckenNichts)
{
    const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<defs>
<filter id="f"><feFlood flood-color="yellow" flood-opacity="0.3" result="flut"/><feOffset dx="2" dy="2"/></filter>
<filter id="w"><feGaussianBlur stdDeviation="0.5"/></filter>
</defs>
<text x="30" y="75" font-size="60" fill="#0000ff">HH</text>
<rect x="10" y="10" width="180" height="80" filter="url(#f)"/>
<rect x="0" y="95" width="200" height="5" fill="#00ff00" filter="url(#w)"/>
</svg>)svg";
    ASSERT_TRUE(dwg2007_importieren(datei(QStringLiteral("filter.svg"), svg)));
    importlaeuft = 0;
    const QImage bild = importbild(200 * 25.4 / 96, 100 * 25.4 / 96, 400);
    const double schwarz = anteil(bild, [](const QColor &c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; });
    const double blau = anteil(bild, [](const QColor &c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; });
    const double gruen = anteil(bild, [](const QColor &c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; });
    EXPECT_LT(schwarz, 0.03);
    EXPECT_GT(schwarz, 0);
    EXPECT_GT(blau, 0.02);
    EXPECT_GT(gruen, 0.03);
    ASSERT_FALSE(meldungen.meldungen().empty());
    EXPECT_EQ(meldungen.meldungen().back().text,
              QStringLiteral("Nicht übernommen: 1 Filter, 1 flächiger Filter (nur der Umriss)."));
}

// Every reader feeds the same report: an SVG's style sheet, gradient, clip path, marker and
// dashes; a CGM's picture and symbols; a DWG of construction lines and rays only, as its DXF twin.
TEST_F(CadImport, JedesFormatNenntWasFehlt)
{
    const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<style>path:hover { stroke: red }</style>
<defs><linearGradient id="v"><stop offset="0" stop-color="#00ff00"/></linearGradient>
<clipPath id="c"><rect width="50" height="50"/></clipPath><marker id="m"><path d="M0 0 L2 2"/></marker></defs>
<rect width="50" height="50" fill="url(#v)" clip-path="url(#c)"/>
<path d="M0 0 L90 90" stroke="black" stroke-dasharray="4 2" marker-end="url(#m)"/>
</svg>)svg";
    ASSERT_TRUE(dwg2007_importieren(datei(QStringLiteral("bericht.svg"), svg)));
    importlaeuft = 0;
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen().back().text,
              QStringLiteral("Nicht übernommen: 1 Clip-Pfad, 1 Marker, 1 nicht unterstützte Stilregel, 1 Strichmuster (durchgezogen), "
                             "1 Farbverlauf (als eine Farbe)."));

    // A CGM (VDC 0..100, 1 mm each) with a polyline, two cell arrays and a polysymbol.
    const auto element = [](int klasse, int id, const QByteArray &p) {
        QByteArray d;
        const int kopf = (klasse << 12) | (id << 5) | int(p.size());
        d += char(kopf >> 8);
        d += char(kopf & 0xFF);
        d += p;
        if (p.size() % 2)
            d += char(0);
        return d;
    };
    const auto i16 = [](std::initializer_list<int> v) {
        QByteArray d;
        for (const int x : v) {
            d += char((x >> 8) & 0xFF);
            d += char(x & 0xFF);
        }
        return d;
    };
    const QByteArray zelle = i16({0, 0, 10, 10, 10, 0, 1, 1, 8, 1}) + QByteArray(2, '\0');
    const QByteArray cgm = element(0, 1, QByteArray("\x01k", 2)) + element(1, 1, i16({1})) + element(0, 3, QByteArray("\x01" "b", 2)) +
                           element(2, 6, i16({0, 0, 100, 100})) + element(0, 4, {}) + element(4, 1, i16({0, 0, 50, 50})) +
                           element(4, 9, zelle) + element(4, 9, zelle) + element(4, 27, i16({1, 5, 5})) + element(0, 5, {}) +
                           element(0, 2, {});
    leere_zeichnung_fuer_test();
    ASSERT_TRUE(dwg2007_importieren(datei(QStringLiteral("bericht.cgm"), cgm)));
    importlaeuft = 0;
    EXPECT_EQ(arten(), (std::map<int, int>{{art_linie, 1}}));
    ASSERT_EQ(meldungen.meldungen().size(), 2u);
    EXPECT_EQ(meldungen.meldungen().back().text, QStringLiteral("Nicht übernommen: 1 Symbol, 2 Bilder."));

    // z88's drawing and its DXF twin with the kinds of lines and arcs changed: in the DWG each
    // object's type code rewritten in place (a bit short "01" and 8 bits, so the length stays)
    // and its check sum renewed; in the DXF the entity names. Construction lines and rays leave
    // nothing to import; regions, polyline meshes and polyface meshes are kinds the DWG reader's
    // library does not convert at all.
    const QString z88 = QStringLiteral("/usr/share/z88/b16step1");
    QFile quelle(z88 + QStringLiteral(".dwg")), zwilling(z88 + QStringLiteral(".dxf"));
    if (!quelle.open(QIODevice::ReadOnly) || !zwilling.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "z88-data fehlt";
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() || dwg_skript().isEmpty())
        GTEST_SKIP() << "node oder resources/dwg/node_modules fehlen (make deps)";
    const QByteArray dwg = quelle.readAll();
    const QString dxf = QString::fromLatin1(zwilling.readAll());
    const auto pruefsumme = [](const char *d, qsizetype n) { return dwg_pruefsumme(d, n); };
    // Every object of type von (one size word, type, data, check sum over size and data) made
    // zu, or the first hoechstens of them.
    const auto umschreiben = [&](QByteArray &d, int von, int zu, int hoechstens = -1) {
        int n = 0;
        for (qsizetype p = 0; p + 4 < d.size() && n != hoechstens; ++p) {
            const int groesse = uint8_t(d[p]);
            if (groesse >= 0x80 || d[p + 1] != 0 || uint8_t(d[p + 2]) != (0x40 | (von >> 2)) ||
                (uint8_t(d[p + 3]) >> 6) != (von & 3) || p + 4 + groesse > d.size())
                continue;
            if (uint16_t(uint8_t(d[p + 2 + groesse]) | (uint8_t(d[p + 3 + groesse]) << 8)) !=
                pruefsumme(d.constData() + p, 2 + groesse))
                continue;
            d[p + 2] = char(0x40 | (zu >> 2));
            d[p + 3] = char((uint8_t(d[p + 3]) & 0x3F) | ((zu & 3) << 6));
            const uint16_t neu = pruefsumme(d.constData() + p, 2 + groesse);
            d[p + 2 + groesse] = char(neu & 0xFF);
            d[p + 3 + groesse] = char(neu >> 8);
            ++n;
        }
        return n;
    };
    const auto umbenennen = [](QString d, const char *von, const char *zu) {
        return d.replace(QRegularExpression(QStringLiteral("(^|\\n)(\\s*0\\r?\\n)%1(\\r?\\n)").arg(QLatin1String(von))),
                         QStringLiteral("\\1\\2%1\\3").arg(QLatin1String(zu)));
    };
    constexpr int linie = 19, bogen = 17, strahl = 40, konstruktionslinie = 41, region = 37, flaechennetz = 29,
                  netz = 30;
    QByteArray strahlen = dwg, regionen_und_netze = dwg;
    ASSERT_EQ(umschreiben(strahlen, linie, konstruktionslinie), 18);
    ASSERT_EQ(umschreiben(strahlen, bogen, strahl), 6);
    // The three kinds in one file, six lines each: each DWG read costs a start of the reader.
    ASSERT_EQ(umschreiben(regionen_und_netze, linie, region, 6), 6);
    ASSERT_EQ(umschreiben(regionen_und_netze, linie, netz, 6), 6);
    ASSERT_EQ(umschreiben(regionen_und_netze, linie, flaechennetz), 6);
    struct Fall {
        QString name;
        QByteArray inhalt;
        bool importiert;
        QString bericht;
    };
    const QString nichts = QStringLiteral("Die Datei „%1“ enthält nichts, was importiert werden kann.\n");
    const Fall faelle[] = {
        {QStringLiteral("strahlen.dwg"), strahlen, false, nichts + QStringLiteral("Nicht übernommen: 6 Strahlen, 18 Konstruktionslinien.")},
        {QStringLiteral("strahlen.dxf"), umbenennen(umbenennen(dxf, "LINE", "XLINE"), "ARC", "RAY").toLatin1(), false,
         nichts + QStringLiteral("Nicht übernommen: 6 Strahlen, 18 Konstruktionslinien.")},
        {QStringLiteral("regionen_und_netze.dwg"), regionen_und_netze, true,
         QStringLiteral("Nicht übernommen: 12 Netze, 6 Regionen.")},
        {QStringLiteral("regionen.dxf"), umbenennen(dxf, "LINE", "REGION").toLatin1(), true,
         QStringLiteral("Nicht übernommen: 18 Regionen.")},
        {QStringLiteral("netze.dxf"), umbenennen(dxf, "LINE", "MESH").toLatin1(), true,
         QStringLiteral("Nicht übernommen: 18 Netze.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        leere_zeichnung_fuer_test();
        const size_t vorher = meldungen.meldungen().size();
        EXPECT_EQ(modell_importieren(datei(f.name, f.inhalt)), f.importiert);
        EXPECT_EQ(arten(), f.importiert ? (std::map<int, int>{{art_bogen, 6}}) : (std::map<int, int>{}));
        ASSERT_EQ(meldungen.meldungen().size(), vorher + 1);
        EXPECT_EQ(meldungen.meldungen().back().text, f.bericht.contains(u'%') ? f.bericht.arg(f.name) : f.bericht);
    }
}

// What the height filter drops is named, by kind, whether all or part of the file fell to it,
// with the option that keeps it; with the option everything named comes in. An upright face is
// from above a line, with the option too, and named so either way. A file that is empty for
// other reasons does not blame the heights.
TEST_F(CadImport, HoehenfilterWirdGenannt)
{
    const QString option = QStringLiteral(" Mit der Option „Z-Koordinaten in DXF/DWG nicht filtern“ werden sie ganz übernommen.");
    const QString nichts = QStringLiteral("Die Datei „plan.dxf“ enthält nichts, was importiert werden kann.\n");
    const QString weg = QStringLiteral("Wegen ihrer Z-Koordinaten nicht übernommen: ");
    const QString schraeg = linie(0, 0, 0, 10, 0, 5) + linie(0, 5, 1, 10, 5, 2);
    const QString gerade = linie(0, 0, 0, 1, 1, 0);
    const QString flaeche = ecken("3DFACE", {{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}});
    const QString solid_hoch = ecken("SOLID", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 5}});
    const QString polylinie = gruppe(0, "POLYLINE") + gruppe(8, "0") + gruppe(66, "1") + gruppe(70, "8") + punkt(10, 0, 0) +
                              gruppe(0, "VERTEX") + gruppe(8, "0") + punkt(10, 0, 0, 0) + gruppe(70, "32") +
                              gruppe(0, "VERTEX") + gruppe(8, "0") + punkt(10, 5, 0, 3) + gruppe(70, "32") +
                              gruppe(0, "SEQEND") + gruppe(8, "0");
    // Upright: a wall standing on height 0, an arrowhead standing above it.
    const QString wand = ecken("3DFACE", {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {0, 0, 5}});
    const QString pfeil = ecken("3DFACE", {{0, 0, 1}, {10, 0, 1}, {5, 0, 6}, {5, 0, 6}});
    const QString senkrecht = QStringLiteral("Senkrecht stehend, von oben nur als Linie zu sehen: 1 Fläche. Übernommen ist "
                                             "davon nur, was in Höhe 0 liegt; mit der Option „Z-Koordinaten in DXF/DWG "
                                             "nicht filtern“ die ganze Linie.");
    const QString alslinie = QStringLiteral("Senkrecht stehend, von oben nur als Linie zu sehen und so übernommen: 1 Fläche.");
    struct Fall {
        const char *name;
        QString dxf;
        bool importiert;
        QString meldung;
        std::map<int, int> mitoption; // what comes in with the option
        QString meldungmitoption = {};
    };
    const Fall faelle[] = {
        {"schraege Linien", schraeg, false, nichts + weg + QStringLiteral("2 Linien.") + option, {{art_linie, 2}}},
        {"3D-Flaeche in Hoehe 1", flaeche, false, nichts + weg + QStringLiteral("1 Fläche.") + option, {{art_polygon, 1}}},
        {"Linie und 3D-Flaeche", linie(0, 0, 0, 10, 0, 5) + flaeche, false,
         nichts + weg + QStringLiteral("1 Linie, 1 Fläche.") + option, {{art_linie, 1}, {art_polygon, 1}}},
        {"teils", schraeg + gerade + polylinie, true, weg + QStringLiteral("2 Linien, 1 Polyliniensegment.") + option,
         {{art_linie, 4}}},
        {"Solid mit hoher Ecke", solid_hoch, true,
         QStringLiteral("Wegen ihrer Z-Koordinaten nur mit den Ecken in Höhe 0 übernommen: 1 Fläche.") + option,
         {{art_polygon, 1}}},
        {"senkrechte Wand", wand, true, senkrecht, {{art_linie, 1}}, alslinie},
        {"senkrechter Pfeil", pfeil, false, nichts + senkrecht, {{art_linie, 1}}, alslinie},
        {"Linie und senkrechter Pfeil", linie(0, 0, 0, 10, 0, 5) + pfeil, false,
         nichts + weg + QStringLiteral("1 Linie.") + option + u' ' + senkrecht, {{art_linie, 2}}, alslinie},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leere_zeichnung_fuer_test();
        const size_t vorher = meldungen.meldungen().size();
        EXPECT_EQ(importieren(dxfdatei(f.dxf)), f.importiert);
        ASSERT_EQ(meldungen.meldungen().size(), vorher + 1);
        EXPECT_EQ(meldungen.meldungen().back().text, f.meldung);
        leere_zeichnung_fuer_test();
        dxfzungefiltert = 1;
        EXPECT_TRUE(importieren(dxfdatei(f.dxf)));
        dxfzungefiltert = 0;
        EXPECT_EQ(arten(), f.mitoption);
        ASSERT_EQ(meldungen.meldungen().size(), vorher + (f.meldungmitoption.isEmpty() ? 1 : 2));
        if (!f.meldungmitoption.isEmpty())
            EXPECT_EQ(meldungen.meldungen().back().text, f.meldungmitoption);
    }
    // The wall with the option: the line from end to end.
    leere_zeichnung_fuer_test();
    dxfzungefiltert = 1;
    ASSERT_TRUE(importieren(dxfdatei(wand)));
    dxfzungefiltert = 0;
    ASSERT_EQ(objektanzahl, 1);
    double x1, y1, x2, y2;
    linienpunkte(1, x1, y1, x2, y2);
    EXPECT_NEAR(std::abs(x2 - x1), 10, 1e-9);
    EXPECT_NEAR(y2 - y1, 0, 1e-9);
    // Flat lines alone: nothing said.
    leere_zeichnung_fuer_test();
    const size_t vorher = meldungen.meldungen().size();
    EXPECT_TRUE(importieren(dxfdatei(gerade)));
    EXPECT_EQ(meldungen.meldungen().size(), vorher);
    leere_zeichnung_fuer_test();
    EXPECT_FALSE(importieren(dxfdatei(gruppe(0, "IMAGE") + gruppe(8, "0") + punkt(10, 0, 0))));
    EXPECT_FALSE(meldungen.meldungen().back().text.contains(QStringLiteral("Z-Koordinaten")));
}

// The sentence for what was left out, and the note on DWG files older than R13, whose reader
// loses dimensions, solids and the transforms of inserts before the import sees them.
TEST(CadImportBericht, SatzUndAlteDwgDateien)
{
    for (const char *v : {"AC1009", "AC1006", "AC1.50", "AC2.10", "ac1004"})
        EXPECT_TRUE(dwg_vor_r13(QLatin1String(v))) << v;
    for (const char *v : {"AC1012", "AC1015", "AC1018", "AC1032", ""})
        EXPECT_FALSE(dwg_vor_r13(QLatin1String(v))) << v;
    const std::array<int64_t, 4> keine{};
    EXPECT_TRUE(importauslassungen({}, keine, false).isEmpty());
    EXPECT_EQ(importauslassungen({}, keine, true),
              QStringLiteral("Aus DWG-Dateien vor R13 gehen Bemaßungen, Solids und die Drehung, Skalierung und Lage "
                             "von Blockeinfügungen schon beim Lesen verloren."));
    EXPECT_EQ(importauslassungen({{QStringLiteral("IMAGE"), 1}, {QStringLiteral("3DSOLID"), 2}, {QStringLiteral("MESH"), 1},
                                  {QStringLiteral("FOO"), 3}, {QStringLiteral("ARC_DIMENSION"), 1},
                                  {QStringLiteral("DIMENSION"), 11}},
                                 {1, 0, 0, 2}, false),
              QStringLiteral("Nicht übernommen: 2 3D-Körper, 12 Bemaßungen, 1 Bild, 1 Netz, 3 Objekte vom Typ FOO, "
                             "1 beschädigtes Element, 2 Blockeinfügungen ohne Block."));
}

} // namespace
