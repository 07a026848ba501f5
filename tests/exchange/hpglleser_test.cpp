// The HP-GL reader: each command on a small plot, hp2xx's test plots against the coordinate
// range hp2xx itself reports, damaged and hostile files refused or read bounded.
#include "cadlesertest.h"

#include "exchange/cadsammler.h"
#include "platform/canvas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace {

TDxfZeichnung gelesen(const QByteArray &hpgl)
{
    TDxfZeichnung z;
    QString fehler;
    EXPECT_TRUE(hpgl_lesen(hpgl, z, fehler)) << fehler.toStdString();
    return z;
}

// A number as PE writes it: the sign in the lowest bit, base 64 (or 32) digits, lowest first.
QByteArray pe_zahl(int64_t v, int basis = 64)
{
    uint64_t w = v < 0 ? (uint64_t(-v) << 1) | 1 : uint64_t(v) << 1;
    QByteArray t;
    do {
        const int ziffer = int(w % uint64_t(basis));
        w /= uint64_t(basis);
        if (w == 0)
            t.append(char(basis == 64 ? 191 + ziffer : 95 + ziffer));
        else
            t.append(char(63 + ziffer));
    } while (w != 0);
    return t;
}


// Plotter units are 0.025 mm: 40 units make one millimetre.
TEST(HpglLeser, BefehleErgebenDieElemente)
{
    const QByteArray pe = "IN;PE<=" + pe_zahl(400) + pe_zahl(400) + pe_zahl(400) + pe_zahl(0) + ">" + pe_zahl(1) +
                          pe_zahl(80) + pe_zahl(-80) + ";";
    const QByteArray pe7 = "IN;PE7" + pe_zahl(40, 32) + pe_zahl(0, 32) + ":" + pe_zahl(3, 32) + pe_zahl(0, 32) +
                           pe_zahl(-40, 32) + ";";
    const std::vector<TFall> faelle = {
        {"absolute Linienzuege", "IN;PU0,0;PD400,0,400,400;", "L 0,0 10,0 10,10"},
        {"relative Zuege", "IN;PA0,0;PD;PR400,0,0,400;", "L 0,0 10,0 10,10"},
        {"Stift hoch trennt", "IN;PU0,0;PD40,0;PU80,0;PD120,0;", "L 0,0 1,0 | L 2,0 3,0"},
        {"Zahlen ohne Trenner", "IN;PA0,0;PD40-40 80 0;", "L 0,0 1,-1 2,0"},
        {"Stiftwahl ist Ebene", "IN;SP2;PD40,0;SP1;PD80,0;", "[Stift 2] L 0,0 1,0 | L 1,0 2,0"},
        {"Punkt bei PD ohne Zug", "IN;PA400,400;PD;PU;", "P 10,10"},
        {"Skalierung", "IN;IP0,0,4000,4000;SC0,100,0,100;PU10,10;PD20,10;", "L 10,10 20,10"},
        {"isotrope Skalierung", "IN;IP0,0,8000,4000;SC0,100,0,100,1;PU0,0;PD100,100;", "L 50,0 150,100"},
        {"Punktfaktor", "IN;IP400,400;SC0,2,0,4,2;PU0,0;PD20,10;", "L 10,10 11,11"},
        {"Kreis", "IN;PA400,400;CI200;", "K 10,10 5"},
        {"Kreis bei ungleicher Skalierung", "IN;IP0,0,4000,2000;SC0,100,0,100;PA50,50;CI10;", "E 50,25 10,0 0.5"},
        {"Viertelbogen", "IN;PA400,0;PD;AA0,0,90;", "L 10,0 b0.4142 0,10"},
        {"Halbkreis in zwei Teilen", "IN;PA400,0;PD;AR-400,0,180;", "L 10,0 b0.4142 0,10 b0.4142 -10,0"},
        {"gespiegelter Bogen", "IN;IP0,0,4000,4000;SC0,100,100,0;PA10,0;PD;AA0,0,90;", "L 10,100 b-0.4142 0,90"},
        {"Bogen mit Stift oben", "IN;PA400,0;AA0,0,90;PD0,0;", "L 0,10 0,0"},
        {"Dreipunktbogen", "IN;PA400,0;PD;AT0,400,-400,0;", "L 10,0 b0.4142 0,10 b0.4142 -10,0"},
        {"relativer Dreipunktbogen im Uhrzeigersinn", "IN;PA0,0;PD;RT400,400,800,0;",
         "L 0,0 b-0.4142 10,10 b-0.4142 20,0"},
        {"Dreipunktbogen auf einer Geraden", "IN;PA0,0;PD;AT40,0,80,0;", "L 0,0 2,0"},
        {"gerade Bezierkurve", "IN;PA0,0;PD;BZ40,0,80,0,120,0;", "L 0,0 3,0"},
        {"Rechteckkante", "IN;PA0,0;EA400,200;", "L 0,0 10,0 10,5 0,5 zu"},
        {"gefuelltes Rechteck relativ", "IN;PA40,40;RR400,200;", "S 1,1 11,1 11,6 1,6"},
        {"Polygon gefuellt und umrandet", "IN;PA0,0;PM0;PD400,0,400,400;PM2;FP;EP;",
         "S 0,0 10,0 10,10 | L 0,0 10,0 10,10 zu"},
        {"Polygon mit zwei Ringen", "IN;PA0,0;PM0;PD400,0,0,400,0,0;PM1;PU40,40;PD80,40,40,80;PM2;FP;",
         "S 0,0 10,0 0,10 1,1 2,1 1,2"},
        {"Polygon mit Stift oben beendet bleibt offen", "IN;PA0,0;PM0;PD400,0,400,400;PU;PM2;EP;", "L 0,0 10,0 10,10"},
        {"zurueckgefuehrtes Polygon", "IN;PA0,0;PM0;PD400,0,400,400,0,0;PM2;PU;EP;", "L 0,0 10,0 10,10 zu"},
        {"Beschriftung", "IN;SI0.2,0.4;PA400,400;LBAB\x03", "T 10,10 h4 w0 'AB'"},
        {"eigener Terminator ungedruckt", "IN;DT*,1;SI0.2,0.4;PA0,0;LBHallo*PD40,0;", "T 0,0 h4 w0 'Hallo' | L 15,0 1,0"},
        {"Zeilenwechsel", "IN;SI0.1,0.2;PA0,0;LBA\r\nB\x03", "T 0,0 h2 w0 'A' | T 0,-4 h2 w0 'B'"},
        {"Richtung", "IN;DI0,1;SI0.1,0.2;PA0,0;LBX\x03", "T 0,0 h2 w90 'X'"},
        {"Beschriftung zentriert", "IN;LO5;SI0.2,0.4;PA400,400;LBAB\x03", "T 7.5,8 h4 w0 'AB'"},
        {"Kommentar mit Befehlswoertern", "CO \"PD 400,400;\";IN;PD40,0;", "L 0,0 1,0"},
        {"PE mit Bruchbits", pe, "L 10,10 20,10 21,9"},
        {"PE 7 Bit mit Stiftwahl", pe7, "L 0,0 1,0 | [Stift 3] L 1,0 1,-1"},
        {"PCL und PJL ringsum",
         "\x1b" "E\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=HPGL2\r\nIN;PD40,0;\x1b%0APD999,999\x1b*b3WPD;\x1b%0BPU0,0;PD0,40;",
         "L 0,0 1,0 | L 0,0 0,1"},
        {"Geraetesteuerung", "\x1b.(;\x1b.I81;;17:\x1b.N;19:IN;PD40,0;", "L 0,0 1,0"},
        {"Fenster schneidet", "IN;IW0,0,400,400;PA-400,200;PD800,200;", "L 0,5 10,5"},
        {"Fenster laesst Teile aus", "IN;IW0,0,400,400;PA-400,200;PD200,200,200,800,-400,800;", "L 0,5 5,5 5,10"},
        {"Drehung", "IN;RO90;PA400,0;PD800,0;", "L 0,10 0,20"},
        {"Fenster schneidet Fuellungen", "IN;IW0,0,400,400;PA-400,200;RA200,600;", "S 0,10 0,5 5,5 5,10"},
    };
    faelle_pruefen(hpgl_lesen, faelle, QStringLiteral("Stift 1"));
}

TEST(HpglLeser, StifteWerdenEbenenMitFarbeUndBreite)
{
    const TDxfZeichnung z = gelesen("IN;PC1,0,0,255;PW0.5,1;WU1;PW1,3;SP1;PD40,0;SP3;LT2;PD80,0;");
    ASSERT_EQ(z.ebenen.size(), 2u);
    EXPECT_EQ(z.ebenen[0].name, QStringLiteral("Stift 1"));
    EXPECT_EQ(z.ebenen[0].echtfarbe, 0x0000FF);
    EXPECT_EQ(z.ebenen[0].linienstaerke, 50);
    EXPECT_EQ(z.ebenen[1].name, QStringLiteral("Stift 3"));
    EXPECT_EQ(z.ebenen[1].echtfarbe, 0x00FF00);
    // WU1: 1 % of the diagonal of the default 840 x 1188 mm area.
    EXPECT_NEAR(z.ebenen[1].linienstaerke, std::lround(std::hypot(840.0, 1188.0)), 1);
    ASSERT_EQ(z.elemente.size(), 2u);
    EXPECT_EQ(z.elemente[0].attribute.echtfarbe, 0x0000FF);
    EXPECT_TRUE(z.elemente[0].attribute.linientyp.isEmpty());
    EXPECT_EQ(z.elemente[1].attribute.linientyp, QStringLiteral("DASHED"));
    // The table names the dashes, so the line draws dashed.
    EXPECT_EQ(dxf_stiftstil(z, z.elemente[0]), psSolid);
    EXPECT_EQ(dxf_stiftstil(z, z.elemente[1]), psDash);
}

TEST(HpglLeser, SeitenWerdenLayouts)
{
    const TDxfZeichnung z = gelesen("IN;PD40,0;PG;PU0,0;PD0,40;PG;PU;PG;");
    ASSERT_EQ(z.layouts.size(), 2u);
    EXPECT_TRUE(z.layouts[0].block.isEmpty());
    EXPECT_EQ(z.layouts[1].name, QStringLiteral("Seite 2"));
    ASSERT_EQ(z.bloecke.size(), 1u);
    EXPECT_EQ(z.bloecke[0].name, z.layouts[1].block);
    EXPECT_EQ(modelltext(z.elemente, QStringLiteral("Stift 1")), "L 0,0 1,0");
    EXPECT_EQ(modelltext(z.bloecke[0].elemente, QStringLiteral("Stift 1")), "L 0,0 0,1");
    // The extents are the model's, the paper is not named.
    EXPECT_TRUE(z.hatausdehnung);
    EXPECT_EQ(z.ausdehnungmax, (TDxfPunkt{1, 0}));
    EXPECT_FALSE(z.hatgrenzen);
}

// A PCL raster picture between the plot's parts is skipped and counted once for the import's
// report; its rows, whatever bytes they hold, end nothing.
TEST(HpglLeser, RasterbilderWerdenGezaehlt)
{
    static const char plot[] = "\x1b" "E\x1b%1BIN;PD40,0;PU;\x1b%0A\x1b*r2A\x1b*b2W;P\x1b*b2W\x1b" "E\x1b*rB"
                               "\x1b%0BPU0,0;PD0,40;PU;\x1b*r1A\x1b*b1WX\x1b*rC";
    const TDxfZeichnung z = gelesen(QByteArray(plot, sizeof plot - 1));
    EXPECT_EQ(modelltext(z.elemente, QStringLiteral("Stift 1")), "L 0,0 1,0 | L 0,0 0,1");
    EXPECT_EQ(z.auslassungen, (std::map<QString, int64_t>{{QStringLiteral("IMAGE"), 2}}));
    EXPECT_TRUE(gelesen("IN;PD40,0;").auslassungen.empty());
}

// Curves without a kind of their own keep their chords within 0.01 mm.
TEST(HpglLeser, KurvenSehnenBleibenImHundertstel)
{
    struct Kurve {
        const char *name;
        QByteArray hpgl;
        std::function<double(TDxfPunkt)> abstand;
    };
    const Kurve kurven[] = {
        {"Bezier", "IN;PA0,0;PD;BZ0,4000,4000,4000,4000,0;",
         [](TDxfPunkt p) {
             // Distance to the curve by a coarse search over its parameter, then a fine one.
             auto kurve = [](double t) {
                 const double u = 1 - t;
                 return TDxfPunkt{3 * u * t * t * 100 + t * t * t * 100, 3 * u * u * t * 100 + 3 * u * t * t * 100};
             };
             double best = 1e9, beste_t = 0;
             for (int i = 0; i <= 1000; ++i) {
                 const TDxfPunkt q = kurve(i / 1000.0);
                 if (std::hypot(p.x - q.x, p.y - q.y) < best) {
                     best = std::hypot(p.x - q.x, p.y - q.y);
                     beste_t = i / 1000.0;
                 }
             }
             for (int i = -20000; i <= 20000; ++i) {
                 const TDxfPunkt q = kurve(std::clamp(beste_t + i / 1e7, 0.0, 1.0));
                 best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
             }
             return best;
         }},
        {"Ellipsenbogen", "IN;IP0,0,4000,2000;SC-100,100,-100,100;PA100,0;PD;AA0,0,90;",
         [](TDxfPunkt p) {
             const double t = std::atan2((p.y - 25) / 25, (p.x - 50) / 50);
             return std::hypot(p.x - (50 + 50 * std::cos(t)), p.y - (25 + 25 * std::sin(t)));
         }},
    };
    for (const Kurve &k : kurven) {
        SCOPED_TRACE(k.name);
        const TDxfZeichnung z = gelesen(k.hpgl);
        ASSERT_EQ(z.elemente.size(), 1u);
        const TDxfPunkte &p = z.elemente[0].punkte;
        ASSERT_GT(p.size(), 20u);
        for (size_t i = 1; i < p.size(); ++i) {
            const TDxfPunkt mitte{(p[i - 1].x + p[i].x) / 2, (p[i - 1].y + p[i].y) / 2};
            EXPECT_LE(k.abstand(p[i]), 1e-4);
            EXPECT_LE(k.abstand(mitte), 0.0101);
        }
    }
}

// hp2xx's test plots: the reader's range (drawing and named paper) equals the coordinate range
// hp2xx reports. Plots whose range hp2xx takes from its own stroked characters or chords, or
// that it rotates its own way, are read but not compared.
TEST(HpglLeser, Hp2xxPlotsHabenDessenKoordinatenbereich)
{
    const QString ordner = QStringLiteral("/usr/share/doc/hp2xx/hp-tests");
    if (!QDir(ordner).exists() || QStandardPaths::findExecutable(QStringLiteral("hp2xx")).isEmpty())
        GTEST_SKIP() << "hp2xx fehlt";
    struct Plot {
        const char *datei;
        double toleranz; // plotter units
    };
    const Plot vergleich[] = {
        {"286x192.5_lq.hpg.gz", 0.01}, {"286x192.5_qq.hpg.gz", 0.01}, {"acad.hp.gz", 0.01},
        {"arcs.hp", 300},              {"at.hpg", 0.01},              {"bz.hp", 0.5},
        {"ci.hp", 0.01},               {"colors.hp", 0.01},           {"ew.hpg", 0.01},
        {"fill.plt", 0.01},            {"fwedges.plt", 0.5},          {"inter.hp.gz", 0.01},
        {"iw.hp", 0.01},               {"la.hp", 0.01},               {"lt.hp", 0.01},
        {"miter.hp", 0.01},            {"mycolors.hp", 0.01},         {"pw.hpg", 0.01},
        {"thick.hp", 0.01},
    };
    // Some plots come packed.
    auto plot = [&](const QString &name) {
        const QString pfad = ordner + QLatin1Char('/') + name;
        if (pfad.endsWith(QStringLiteral(".gz")))
            return programm(QStringLiteral("gzip"), {QStringLiteral("-dc"), pfad}, {}, QProcessEnvironment::systemEnvironment(), false);
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QTemporaryDir tmp;
    for (const Plot &p : vergleich) {
        SCOPED_TRACE(p.datei);
        const QByteArray daten = plot(QLatin1String(p.datei));
        ASSERT_FALSE(daten.isEmpty());
        const QString kopie = tmp.filePath(QStringLiteral("plot.hp"));
        {
            QFile f(kopie);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(daten);
        }
        const QByteArray bericht = programm(QStringLiteral("hp2xx"),
                                            {QStringLiteral("-m"), QStringLiteral("eps"), QStringLiteral("-f"),
                                             tmp.filePath(QStringLiteral("plot.eps")), kopie});
        const QRegularExpression muster(QStringLiteral(
            R"(Coordinate range: \(([-0-9.e+]+), ([-0-9.e+]+)\) \.\.\. \(([-0-9.e+]+), ([-0-9.e+]+)\))"));
        const QRegularExpressionMatch m = muster.match(QString::fromLatin1(bericht));
        ASSERT_TRUE(m.hasMatch()) << bericht.toStdString();
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(hpgl_lesen(daten, z, fehler)) << fehler.toStdString();
        TDxfPunkt min, max;
        modellbereich(z, min, max);
        const double erwartet[4] = {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                    m.captured(4).toDouble()};
        const double ist[4] = {min.x / 0.025, min.y / 0.025, max.x / 0.025, max.y / 0.025};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(ist[i], erwartet[i], p.toleranz + 1e-5 * std::abs(erwartet[i])) << "Wert " << i;
    }
    // The others read too, each whole.
    const QStringList alle = QDir(ordner).entryList({QStringLiteral("*.hp*"), QStringLiteral("*.plt*")}, QDir::Files);
    EXPECT_GE(alle.size(), 30);
    for (const QString &name : alle) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray daten = plot(name);
        TDxfZeichnung z;
        QString fehler;
        EXPECT_TRUE(hpgl_lesen(daten, z, fehler)) << fehler.toStdString();
        // Real plots read to their end.
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        EXPECT_FALSE(z.elemente.empty());
    }
}

TEST(HpglLeser, BeschaedigtesGibtMeldungOderBegrenztesErgebnis)
{
    QByteArray riesig = "IN;PA";
    riesig += QByteArray(400, '9');
    riesig += ",0;PD1,1;";
    QByteArray pe_lang = "IN;PE";
    pe_lang += QByteArray(20, '?');
    pe_lang += char(200);
    pe_lang += ";";
    QByteArray viele_pcl = "\x1b*b2000000000W";
    viele_pcl += "IN;PD40,0;";
    const std::vector<TSchlecht> faelle = {
        {"leer", "", "keine HP-GL-Befehle"},
        {"Zeichensalat", QByteArray::fromHex("0102fffe7b7d5b5d3c3e213f31323334"), "keine HP-GL-Befehle"},
        {"nur Einstellungen", "IN;SP1;PU0,0;SP0;", "nichts Zeichenbares"},
        {"zu grosse Zahl", riesig, "Zahl außerhalb"},
        {"PE-Zahl zu lang", pe_lang, "Zahl außerhalb"},
        {"PCL-Daten laenger als die Datei", viele_pcl, "keine HP-GL-Befehle"},
        {"abgeschnitten mitten im Befehl", "IN;PD400,400;PD40", ""},
        {"Beschriftung ohne Ende", "IN;PD40,0;LBnie zu Ende", ""},
        {"Bogen ohne Radius", "IN;PD;AA0,0,90;CI0;PD40,0;", ""},
        {"Skalierung durch null", "IN;SC0,0,0,0;PD40,0;", ""},
        {"unbekannte Befehle", "IN;ZZ1,2,3;XY;PD40,0;", ""},
    };
    schlechtes_pruefen(hpgl_lesen, faelle);
}

// Commands whose figures hp2xx draws alike, computed by hand (cell 1.5 widths, line 2 heights).
TEST(HpglLeser, WieHp2xx)
{
    const std::vector<TFall> faelle = {
        // The window of the page: IP alone and IR take the frame turned by RO.
        {"RO 90 mit PS, IP und SC", "IN;PS4000,2000;RO90;IP;SC0,100,0,100;PU0,0;PD100,0,100,100;",
         "L 0,0 0,50 -100,50"},
        {"RO 90 mit IR", "IN;PS4000,2000;RO90;IR0,0,50,50;SC0,100,0,100;PU0,0;PD100,100;", "L 0,0 -50,25"},
        {"senkrechte Beschriftung", "IN;SI0.1,0.2;PA0,0;DV1;LBA B\x03", "T 0,0 h2 w0 'A' | T 0,-8 h2 w0 'B'"},
        {"senkrecht, neue Spalte links", "IN;SI0.1,0.2;PA0,0;DV1;LBA\n\rB\x03", "T 0,0 h2 w0 'A' | T -1.5,0 h2 w0 'B'"},
        {"DV0 waagrecht", "IN;SI0.1,0.2;PA0,0;DV1;DV0;LBAB\x03", "T 0,0 h2 w0 'AB'"},
        {"CP in Schreibrichtung", "IN;SI0.1,0.2;DI0,1;PA0,0;CP2,1;LBX\x03", "T -4,3 h2 w90 'X'"},
        {"CP ohne Zahlen ist neue Zeile", "IN;SI0.1,0.2;PA0,0;LBA\x03" "CP;LBB\x03", "T 0,0 h2 w0 'A' | T 0,-4 h2 w0 'B'"},
        {"Wagenruecklauf ueber Beschriftungen", "IN;SI0.1,0.2;PA0,0;LBAB\x03LB\r\nC\x03", "T 0,0 h2 w0 'AB' | T 0,-4 h2 w0 'C'"},
        {"CS7 ist Roman-8", "IN;SI0.1,0.2;PA0,0;CS7;LBH[\x03", "T 0,0 h2 w0 'àÜ'"},
        {"8 Bit im Standardsatz nach Roman-8", "IN;SI0.1,0.2;PA0,0;LB\xCC\xDE\x03", "T 0,0 h2 w0 'äß'"},
        {"Ersatzsatz mit SO und SI", "IN;SI0.1,0.2;PA0,0;CA7;LBa\x0eH\x0f" "b\x03", "T 0,0 h2 w0 'aàb'"},
        {"SA und SS", "IN;SI0.1,0.2;PA0,0;CA7;SA;LBH\x03SS;LBH\x03", "T 0,0 h2 w0 'à' | T 1.5,0 h2 w0 'H'"},
    };
    faelle_pruefen(hpgl_lesen, faelle, QStringLiteral("Stift 1"));

    // The paper lies where the frame drawn on it lies.
    const TDxfZeichnung z = gelesen("IN;PS4000,2000;RO90;IP;SC0,100,0,100;PU0,0;PD100,0,100,100,0,100,0,0;");
    EXPECT_TRUE(z.hatgrenzen);
    EXPECT_EQ(z.grenzenmin, (TDxfPunkt{-100, 0}));
    EXPECT_EQ(z.grenzenmax, (TDxfPunkt{0, 50}));
    EXPECT_EQ(z.ausdehnungmin, z.grenzenmin);
    EXPECT_EQ(z.ausdehnungmax, z.grenzenmax);

    // A wedge's arc runs from its start ray, turned by a negative radius: a quarter from 270 to
    // 360 degrees, edged or filled.
    for (const char *keil : {"IN;PA4000,4000;EW-400,90,90;", "IN;PA4000,4000;WG-400,90,90;"}) {
        SCOPED_TRACE(keil);
        const TDxfZeichnung k = gelesen(keil);
        ASSERT_EQ(k.elemente.size(), 1u);
        const TDxfPunkte &p = k.elemente[0].punkte;
        ASSERT_GT(p.size(), 3u);
        EXPECT_EQ(punkttext(p[0]), "100,100");
        EXPECT_EQ(punkttext(p[1]), "100,90");
        EXPECT_EQ(punkttext(p[p.size() - 1]), "110,100");
        for (const TDxfPunkt &q : p) {
            EXPECT_GE(q.x, 100 - 1e-9);
            EXPECT_LE(q.y, 100 + 1e-9);
        }
    }
}

// hp2xx's picture of small plots: the coordinate range it reports (plotter units) against the
// reader's elements. Buffered labels print where PB stands; each corner pair of RA and RR is a
// rectangle from the pen (a first corner where the pen is adds none); labels keep the default
// size hp2xx gives them, so that lines of labels placed by CP do not run into each other; a
// centred or right-set label leaves the pen where hp2xx does.
TEST(HpglLeser, WieHp2xxsBild)
{
    struct Fall {
        const char *name;
        QByteArray daten;
        const char *erwartet;
        bool ganz; // the whole range compares; otherwise only its lower left (labels)
    };
    const Fall faelle[] = {
        {"PB druckt den Puffer", "IN;SP1;PA0,0;BLAB\x03PA400,400;PB;", "T 10,10 h8.91 w0 'AB'", false},
        {"RA mit vier Zahlen", "IN;SP1;PA100,100;RA100,100,400,300;",
         "S 2.5,2.5 10,2.5 10,7.5 2.5,7.5", true},
        {"RR mit vier Zahlen", "IN;SP1;PA0,0;PD;PU;PA1000,1000;RR100,100,400,300;",
         "P 0,0 | S 25,25 27.5,25 27.5,27.5 25,27.5 | S 25,25 35,25 35,32.5 25,32.5", true},
        {"Standardgroesse im Rahmen", "IN;SP1;IP0,0,4000,4000;PA0,0;CP2,1;LBA\x03", "T 1.5,1.5 h0.75 w0 'A'", false},
        // The pen after a centred label: 1060 (the text from 950), after one set right 1000.
        {"Stift nach zentrierter Beschriftung", "IN;SP1;SI0.1,0.2;PA1000,1000;LO4;LBAB\x03PD0,0;PU;",
         "T 23.75,25 h2 w0 'AB' | L 26.5,25 0,0", false},
        {"Stift nach rechtsbuendiger Beschriftung", "IN;SP1;SI0.1,0.2;PA1000,1000;LO7;LBAB\x03PD0,0;PU;",
         "T 22.5,25 h2 w0 'AB' | L 25,25 0,0", false},
    };
    const bool hp2xx = !QStandardPaths::findExecutable(QStringLiteral("hp2xx")).isEmpty();
    QTemporaryDir tmp;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const TDxfZeichnung z = gelesen(f.daten);
        EXPECT_EQ(modelltext(z.elemente, QStringLiteral("Stift 1")), f.erwartet);
        if (!hp2xx || z.elemente.empty())
            continue;
        const QString kopie = tmp.filePath(QStringLiteral("plot.hp"));
        {
            QFile d(kopie);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.daten);
        }
        const QByteArray bericht = programm(QStringLiteral("hp2xx"), {QStringLiteral("-m"), QStringLiteral("eps"), QStringLiteral("-f"),
                                                                    tmp.filePath(QStringLiteral("plot.eps")), kopie});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(R"(Coordinate range: \(([-0-9.e+]+), ([-0-9.e+]+)\) \.\.\. \(([-0-9.e+]+), ([-0-9.e+]+)\))"))
                .match(QString::fromLatin1(bericht));
        ASSERT_TRUE(m.hasMatch()) << bericht.toStdString();
        TDxfPunkt min{1e300, 1e300}, max{-1e300, -1e300};
        for (const TDxfElement &e : z.elemente) {
            std::vector<TDxfPunkt> p(e.punkte.begin(), e.punkte.end());
            if (e.art == TDxfArt::text)
                p.push_back(e.mitte);
            for (const TDxfPunkt &q : p) {
                min = {std::min(min.x, q.x), std::min(min.y, q.y)};
                max = {std::max(max.x, q.x), std::max(max.y, q.y)};
            }
        }
        EXPECT_NEAR(min.x / 0.025, m.captured(1).toDouble(), 0.01);
        EXPECT_NEAR(min.y / 0.025, m.captured(2).toDouble(), 0.01);
        if (f.ganz) {
            EXPECT_NEAR(max.x / 0.025, m.captured(3).toDouble(), 0.01);
            EXPECT_NEAR(max.y / 0.025, m.captured(4).toDouble(), 0.01);
        }
    }

    // hp2xx's cp.hp as written by hand: lines placed by CP, carriage returns and a new label
    // below them; no label's line reaches into the next one's.
    const TDxfZeichnung z = gelesen("IN;SP1;IP380,430,15580,10430;PA2000,7000;CP0,-.95;LBBELOW\r\n\r\nWITH A NEAT\x03"
                                    "CP;LBMARGIN\x03PA2000,6000;LO14;LBEMBEDDED\r\nCARRIAGE-RETURN\x03");
    std::vector<std::pair<double, double>> zeilen; // baseline, height
    for (const TDxfElement &e : z.elemente)
        if (e.art == TDxfArt::text)
            zeilen.push_back({e.mitte.y, e.zusatz().hoehe});
    ASSERT_EQ(zeilen.size(), 5u);
    std::sort(zeilen.begin(), zeilen.end());
    for (size_t i = 1; i < zeilen.size(); ++i)
        EXPECT_GE(zeilen[i].first - zeilen[i - 1].first, zeilen[i - 1].second) << i;
    // Two lines of 2 heights below the carriage-return point, and one more for CP.
    EXPECT_NEAR(zeilen[4].first, 7000 * 0.025 - 0.95 * 2 * zeilen[4].second, 1e-9);
    EXPECT_NEAR(zeilen[3].first, 7000 * 0.025 - 2 * 2 * zeilen[3].second, 1e-9);
    EXPECT_NEAR(zeilen[2].first, 7000 * 0.025 - 3 * 2 * zeilen[2].second, 1e-9);
}

// Text that CAD programs plot as filled glyphs: each glyph a polygon of PE-encoded outlines, filled
// without an edge. It arrives as one solid hatch per glyph in the pen's colour, a loop per outline.
TEST(HpglLeser, GefuellteZeichenKommenAlsVollschraffur)
{
    auto rel = [](std::initializer_list<int> v) {
        QByteArray t;
        for (int x : v)
            t += pe_zahl(x);
        return t;
    };
    QByteArray plot = "IN;SP2;";
    for (int k = 0; k < 3; ++k) {
        // An "O": the outer square, then with the pen up into the inner one.
        plot += "PA" + QByteArray::number(40 + 800 * k) + ",40;PM0;PE" + rel({400, 0, 0, 400, -400, 0, 0, -400}) + "<" +
                rel({100, 100}) + rel({200, 0, 0, 200, -200, 0, 0, -200}) + ";PM2;FP;";
    }
    plot += "SP3;PA0,0;PM0;PD400,0,400,400,0,400;PM2;FP1;PU0,0;RA800,800;WG200,0,90;";
    const TDxfZeichnung z = gelesen(plot);
    ASSERT_EQ(z.elemente.size(), 6u);
    for (size_t i = 0; i < z.elemente.size(); ++i) {
        SCOPED_TRACE(i);
        const TDxfElement &e = z.elemente[i];
        EXPECT_EQ(e.art, TDxfArt::schraffur);
        EXPECT_TRUE(e.zusatz().voll);
        EXPECT_EQ(e.attribute.echtfarbe, i < 3 ? 0xFF0000 : 0x00FF00);
    }
    EXPECT_EQ(modelltext({z.elemente[1]}, QStringLiteral("Stift 2")), "S 21,1 31,1 31,11 21,11 23.5,3.5 28.5,3.5 28.5,8.5 23.5,8.5");
    EXPECT_EQ(z.elemente[1].zusatz().schleifen, (std::vector<int>{4, 4}));
    EXPECT_EQ(modelltext({z.elemente[3], z.elemente[4]}, QStringLiteral("Stift 3")), "S 0,0 10,0 10,10 0,10 | S 0,0 20,0 20,20 0,20");
}

// Hatched fill types are pattern hatches, not solid areas: parallel lines at the given spacing and
// angle (type 3), crossed (type 4); shading lightens the pen's colour.
TEST(HpglLeser, FuellartenSchraffurUndSchattierung)
{
    const TDxfZeichnung z = gelesen("IN;SP2;PA0,0;FT3,100,30;RA800,400;FT4,40,0;RA800,400;FT10,50;RA800,400;FT;RA800,400;"
                                    "IP0,0,4000,4000;SC0,100,0,100;FT3,5,0;RA20,10;");
    ASSERT_EQ(z.elemente.size(), 5u);
    const TDxfZusatz &a = z.elemente[0].zusatz(), &b = z.elemente[1].zusatz();
    EXPECT_FALSE(a.voll);
    ASSERT_EQ(a.musterlinien.size(), 1u);
    EXPECT_EQ(a.musterlinien[0].winkel, 30);
    EXPECT_EQ(punkttext(a.musterlinien[0].versatz), "-1.25,2.1651");
    EXPECT_FALSE(dxf_schraffurlinien(z.elemente[0]).empty());
    EXPECT_FALSE(b.voll);
    ASSERT_EQ(b.musterlinien.size(), 2u);
    EXPECT_EQ(b.musterlinien[1].winkel, 90);
    EXPECT_EQ(punkttext(b.musterlinien[1].versatz), "-1,0");
    EXPECT_TRUE(z.elemente[2].zusatz().voll);
    EXPECT_EQ(z.elemente[2].attribute.echtfarbe, 0xFF8080);
    EXPECT_TRUE(z.elemente[3].zusatz().voll);
    EXPECT_EQ(z.elemente[3].attribute.echtfarbe, 0xFF0000);
    // Scaled: the spacing in user units, 5 of them 5 mm.
    ASSERT_EQ(z.elemente[4].zusatz().musterlinien.size(), 1u);
    EXPECT_EQ(punkttext(z.elemente[4].zusatz().musterlinien[0].versatz), "0,5");
}

// Numbers beyond int where an integer is meant are clamped, never converted as they are
// (2^32 + 90 would wrap to RO 90).
TEST(HpglLeser, GanzzahlenAusserhalbWerdenBegrenzt)
{
    const std::vector<TFall> faelle = {
        {"RO", "IN;RO4294967386;PA400,0;PD800,0;", "L 10,0 20,0"},
        {"LO, LT, DV, CS, CA", "IN;LO8488448484;LT-8488448484;DV0.1;DV-0;CS8488448484;CA-8488448484;SA;SI0.1,0.2;PA0,0;LBA\x03",
         "T 0,0 h2 w0 'A'"},
        {"SC-Art", "IN;IP0,0,4000,4000;SC0,100,0,100,8488448484;PU10,10;PD20,10;", "L 10,10 20,10"},
        {"PM", "IN;PA0,0;PM8488448484;PM-8488448484;PM0;PD400,0,400,400;PM2;FP;", "S 0,0 10,0 10,10"},
    };
    faelle_pruefen(hpgl_lesen, faelle, QStringLiteral("Stift 1"));
}

// Bytes that belong to no plot: before any command the file is refused, after some it is read
// up to them and the message says so.
TEST(HpglLeser, UngueltigeZeichenBeendenDasLesen)
{
    for (const uint32_t saat : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(saat);
        std::mt19937 zufall(saat);
        QByteArray daten(4096, 0);
        for (char &c : daten)
            c = char(zufall() & 0xFF);
        TDxfZeichnung z;
        QString fehler;
        EXPECT_FALSE(hpgl_lesen(daten, z, fehler));
        EXPECT_TRUE(fehler.contains(QStringLiteral("keine HP-GL-Befehle"))) << fehler.toStdString();
        EXPECT_TRUE(z.elemente.empty());
    }
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(hpgl_lesen("IN;PD40,0;\x01\x02LBxyz\x03PD80,0;", z, fehler));
    EXPECT_EQ(modelltext(z.elemente, QStringLiteral("Stift 1")), "L 0,0 1,0");
    EXPECT_EQ(fehler, QStringLiteral("Die HP-GL-Datei enthält ab Byte 11 ungültige Zeichen; nur der Teil davor wurde gelesen."));
    // DOS's end mark, NUL padding and 8-bit label text are no damage.
    for (const QByteArray &gut : {QByteArray("IN;PD40,0;\x1a\x01\x02", 13), QByteArray("IN;PD40,0;\0\0\0", 13),
                                  QByteArray("IN;PD40,0;LB\xe4\x01\x03")}) {
        ASSERT_TRUE(hpgl_lesen(gut, z, fehler));
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
}

// A huge circle flattened by a non-uniform scale stays within its segment bound.
TEST(HpglLeser, RiesigeKurvenBleibenBegrenzt)
{
    const TDxfZeichnung z = gelesen("IN;IP0,0,4000,2000;SC0,1,0,1;PA0,0;PD;AA1000000000,0,360;");
    ASSERT_EQ(z.elemente.size(), 1u);
    EXPECT_LE(z.elemente[0].punkte.size(), size_t(cad_hoechstschritte) + 1);
}

} // namespace
