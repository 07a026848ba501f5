// The drawing file's limits: at each limit what is saved reopens identical; beyond it nothing
// is created that the file cannot hold, a save is refused before anything is written, and a
// file that holds more loses that record alone. Pens outside the pen table travel as stored.
#include "dateitest.h"

#include "files/zeichnungsdatei.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "layers/ansichten.h"
#include "platform/canvas_aufzeichnung.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/renderer.h"
#include "testhilfen.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace {

void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void punkte_fuellen(int n)
{
    punktliste_platz(size_t(n) + 1);
    punktanzahl = uint16_t(n);
    for (int k = 0; k < n; ++k) {
        punktlistex[size_t(k)] = k % 1000;
        punktlistey[size_t(k)] = k / 1000 + (k % 7) * 0.125;
    }
}

uint16_t punktzahl(int32_t i) { return polygonliste[datensatznummern[size_t(i)]]->punktzahl; }

// A file of a line behind the given records, which must be lost alone.
QByteArray mit_linie_dahinter(TDateibau &b)
{
    b.linie(1, 2, 3, 4);
    b.ende();
    return b.p.daten;
}

} // namespace

class Grenzen : public DateiTest {
protected:
    // Saves, empties, reopens: every element and the drawing state come back identical.
    void rundgang(const char *fall)
    {
        const QStringList vorher = elemente();
        const QStringList zustand = zeichnungszustand();
        const QString datei = pfad(QStringLiteral("grenze.kdz"));
        ASSERT_TRUE(zeichnungsdatei_schreiben(datei)) << fall;
        zeichnung_zuruecksetzen();
        ebenennamen[1].clear();
        unterebenennamen[1][1].clear();
        zeichnungsdatei_lesen(datei);
        ASSERT_EQ(ladenfehlgeschlagen, 0) << fall;
        EXPECT_FALSE(ladenschaeden.vorhanden()) << fall;
        EXPECT_EQ(elemente(), vorher) << fall;
        EXPECT_EQ(zeichnungszustand(), zustand) << fall;
    }
    // A save that must be refused: the message names the reason, the old file stays.
    void verweigert(const QString &grund)
    {
        const QString datei = pfad(QStringLiteral("alt.kdz"));
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("die alte Zeichnung");
        }
        MeldungsRecorder meldungen;
        EXPECT_FALSE(zeichnungsdatei_schreiben(datei));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(QStringLiteral("Die Zeichnung kann so nicht gespeichert werden:")));
        EXPECT_TRUE(meldungen.meldungen()[0].text.contains(grund)) << meldungen.meldungen()[0].text.toStdString();
        EXPECT_EQ(lesen(datei), QByteArray("die alte Zeichnung"));
    }
    // Reads a file whose one record is beyond a limit: that record alone is lost.
    void einer_verloren(const QByteArray &daten, const char *fall)
    {
        zeichnung_zuruecksetzen();
        zeichnungsdaten_lesen(daten);
        EXPECT_EQ(ladenfehlgeschlagen, 0) << fall;
        EXPECT_EQ(ladenschaeden.datensaetze, 1) << fall;
        EXPECT_FALSE(ladenschaeden.ohneende) << fall;
        ASSERT_EQ(objektanzahl, 1) << fall;
        EXPECT_EQ(objektart(1), art_linie) << fall;
    }
};

TEST_F(Grenzen, PointsUpToTheLimit)
{
    constexpr int grenze = maxpolygonpunkte;
    ASSERT_EQ(grenze, 32768);
    linienstil = 1;
    punkte_fuellen(grenze);
    polygon_anlegen(1);
    stempeln();
    // A filled outline that is open stays open at the limit rather than grow beyond it.
    linienstil = -1;
    punkte_fuellen(grenze);
    polygon_anlegen(2);
    stempeln();
    linienstil = 1;
    punkte_fuellen(grenze);
    spline_anlegen(3);
    stempeln();
    punkte_fuellen(grenze);
    verlauf_anlegen(20, 4, 5, 0, 0);
    stempeln();
    punkte_fuellen(grenze);
    punktanzahl2 = uint16_t(grenze);
    punktanzahl = 100;
    verlauf_anlegen(7, 4, 5, 0, 0);
    stempeln();
    for (int32_t i = 1; i <= objektanzahl; ++i)
        EXPECT_EQ(punktzahl(i), grenze) << i;
    rundgang("an der Grenze");

    // One point more: the creators keep to the limit.
    zeichnung_zuruecksetzen();
    for (int8_t stil : {1, -1}) {
        linienstil = stil;
        punkte_fuellen(grenze + 1);
        polygon_anlegen(1);
        stempeln();
        EXPECT_EQ(punktzahl(objektanzahl), grenze);
    }
    punkte_fuellen(grenze + 1);
    spline_anlegen(1);
    stempeln();
    EXPECT_EQ(punktzahl(objektanzahl), grenze);
    punkte_fuellen(grenze + 1);
    polygonpunkte_setzen(1, uint16_t(grenze + 1));
    EXPECT_EQ(punktzahl(1), grenze);

    // A store that holds more anyway is not saved.
    Tpolygondaten &p = *polygonliste[datensatznummern[1]];
    p.xwerte.resize(size_t(grenze) + 2, 0.0);
    p.ywerte.resize(size_t(grenze) + 2, 0.0);
    p.punktzahl = uint16_t(grenze + 1);
    verweigert(QStringLiteral("1 Polygon, Spline oder Verlauf hat mehr als 32768 Punkte."));

    // A file that holds more loses that record.
    TDateibau b;
    b.rahmen();
    b.p.byte('F');
    b.p.word(uint16_t(grenze + 1));
    for (int k = 0; k <= grenze; ++k) {
        b.p.dbl(k);
        b.p.dbl(0);
    }
    b.p.byte(0);
    b.p.trenner();
    einer_verloren(mit_linie_dahinter(b), "Polygon");
}

TEST_F(Grenzen, SixtyFourSheets)
{
    blattanzahl = maxblaetter;
    for (int i = 1; i <= maxblaetter; ++i) {
        blattnamen[size_t(i)] = QStringLiteral("Blatt %1").arg(i);
        blatttabelle[size_t(i)] = {i * 10, i * 20, 420 + i, 297 + i};
    }
    aktivesblatt = maxblaetter;
    neue_linie(0, 0, 1, 1);
    rundgang("64 Blaetter");

    blattanzahl = maxblaetter + 1;
    blattnamen[65] = QStringLiteral("zu viel");
    verweigert(QStringLiteral("Die Zeichnung hat 65 Blätter; eine Zeichnungsdatei fasst höchstens 64."));

    TDateibau b;
    b.rahmen();
    b.p.byte('u');
    b.p.long32(maxblaetter + 1);
    for (int i = 1; i <= maxblaetter + 1; ++i) {
        b.p.kurztext(QStringLiteral("B%1").arg(i));
        for (int k = 0; k < 4; ++k)
            b.p.long32(100 * k + i);
    }
    b.p.long32(1);
    b.p.trenner();
    einer_verloren(mit_linie_dahinter(b), "65 Blaetter");
    EXPECT_EQ(blattanzahl, 1);
}

TEST_F(Grenzen, SixtyFourLayersOfSixtyFourSubLayers)
{
    for (int l = 1; l <= 64; ++l) {
        ebenennamen[size_t(l)] = QStringLiteral("Ebene %1").arg(l);
        ebenensichtbarkeit[0][size_t(l)] = uint8_t(l % 2);
        for (int u = 1; u <= 64; ++u) {
            unterebenennamen[size_t(l)][size_t(u)] = QStringLiteral("U %1.%2").arg(l).arg(u);
            ebenensichtbarkeit[size_t(l)][size_t(u)] = uint8_t((l + u) % 2);
        }
    }
    aktiveebene = 64;
    aktiveunterebene = 64;
    neue_linie(0, 0, 1, 1);
    rundgang("64 Ebenen");

    // A file may list one layer more, which lands on the last; two more lose the section.
    TDateibau b;
    b.ebenen = 65;
    b.rahmen();
    zeichnung_zuruecksetzen();
    zeichnungsdaten_lesen(mit_linie_dahinter(b));
    EXPECT_FALSE(ladenschaeden.vorhanden());
    EXPECT_EQ(ebenennamen[64], QStringLiteral("Ebene 65"));
    EXPECT_EQ(objektanzahl, 1);

    TDateibau c;
    c.ebenen = 66;
    c.rahmen();
    einer_verloren(mit_linie_dahinter(c), "66 Ebenen");
}

// Raw pictures of the oldest record: one row holds at most 10922 pixels.
TEST_F(Grenzen, WidestRawPicture)
{
    for (int breite : {10922, 10923}) {
        TDateibau b;
        b.rahmen();
        b.p.byte('i');
        for (double v : {0.0, 0.0, 100.0, 10.0})
            b.p.dbl(v);
        b.p.word(uint16_t(breite));
        b.p.word(1);
        QByteArray zeile(breite * 3, '\0');
        for (int x = 0; x < breite * 3; ++x)
            zeile[x] = char(x % 251);
        b.p.bytes(zeile);
        b.p.trenner();
        const QByteArray daten = mit_linie_dahinter(b);
        if (breite > 10922) {
            einer_verloren(daten, "10923 breit");
            continue;
        }
        zeichnung_zuruecksetzen();
        zeichnungsdaten_lesen(daten);
        EXPECT_FALSE(ladenschaeden.vorhanden());
        ASSERT_EQ(objektanzahl, 2);
        const QImage bild = QImage::fromData(bitmapliste[datensatznummern[1]]->bilddaten);
        EXPECT_EQ(bild.width(), breite);
        EXPECT_EQ(bild.pixelColor(1, 0), QColor(5, 4, 3));
        rundgang("10922 breit");
    }
}

TEST_F(Grenzen, HatchDefinitionsBelow32000Bytes)
{
    schraffurpfad = pfad(QStringLiteral("schraffuren"));
    zeichnungsschraffurverzeichnis = schraffurpfad;
    QDir().mkpath(schraffurpfad);
    const QString name = QStringLiteral("Gross()999999");
    const QString datei = schraffurdateiname(name);
    QByteArray inhalt(int(schraffurdateigrenze) - 1, 'k');
    inhalt.replace(0, 5, "KSC\r\n");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    linienstil = -1;
    punkte_fuellen(3);
    polygon_anlegen(1);
    stempeln();
    schraffurname_setzen(1, name);
    bildschraffurnamen << name;
    // 31999 bytes travel with the drawing: the reader writes them where they are missing.
    ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("s.kdz"))));
    QFile::remove(datei);
    zeichnung_zuruecksetzen();
    schraffurpfad = pfad(QStringLiteral("schraffuren"));
    zeichnungsschraffurverzeichnis = schraffurpfad;
    zeichnungsdatei_lesen(pfad(QStringLiteral("s.kdz")));
    EXPECT_FALSE(ladenschaeden.vorhanden());
    EXPECT_EQ(lesen(datei), inhalt);

    // The folder's file grows to 32000 bytes: the drawing that brought the definition saves its
    // own 31999 bytes in its place.
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("k");
    }
    {
        MeldungsRecorder meldungen;
        ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("t.kdz"))));
        EXPECT_TRUE(meldungen.meldungen().empty());
    }
    QFile::rename(datei, datei + QStringLiteral(".gross"));
    zeichnung_zuruecksetzen();
    schraffurpfad = pfad(QStringLiteral("schraffuren"));
    zeichnungsschraffurverzeichnis = schraffurpfad;
    zeichnungsdatei_lesen(pfad(QStringLiteral("t.kdz")));
    EXPECT_EQ(lesen(datei), inhalt);
    QFile::remove(datei);
    QFile::rename(datei + QStringLiteral(".gross"), datei);

    // A drawing that brought none would save it empty: the save is refused and says which
    // hatch.
    zeichnung_zuruecksetzen();
    schraffurpfad = pfad(QStringLiteral("schraffuren"));
    zeichnungsschraffurverzeichnis = schraffurpfad;
    linienstil = -1;
    punkte_fuellen(3);
    polygon_anlegen(1);
    stempeln();
    schraffurname_setzen(1, name);
    verweigert(QStringLiteral("Die Schraffurdefinition „Gross()999999“ ist mit 32000 Bytes zu groß"));

    // A file that carries one is read without it.
    TDateibau b;
    b.rahmen();
    b.p.byte('=');
    b.p.kurztext(QStringLiteral("Riesig"));
    b.p.ulong32(uint32_t(schraffurdateigrenze));
    b.p.bytes(QByteArray(int(schraffurdateigrenze), 'k'));
    b.p.trenner();
    einer_verloren(mit_linie_dahinter(b), "Schraffur 32000");
    EXPECT_TRUE(bildschraffurnamen.isEmpty());
}

// Pens outside the table: -1 on closed shapes and arcs, 30 and 255 anywhere. They are stored
// byte for byte and drawn as pen 0.
TEST_F(Grenzen, PensOutsideTheTableTravelAsStoredAndDrawAsPenZero)
{
    for (uint8_t stift : {uint8_t(255), uint8_t(30)}) {
        zeichenstift = stift;
        neue_linie(10, 10 + stift % 7, 100, 10 + stift % 7);
    }
    for (uint8_t stift : {uint8_t(255), uint8_t(30)}) { // 255 is pen -1 on these kinds
        zeichenstift = stift;
        linienstil = -1;
        bogen_anlegen(1, 50, 50, 20, 20, 0, 360, 0);
        stempeln();
        punkte_fuellen(4);
        polygon_anlegen(1);
        stempeln();
        linienstil = 1;
        bezier_anlegen(1, 10, 80, 30, 60, 60, 100, 90, 80);
        stempeln();
    }
    zeichenstift = 1;
    EXPECT_EQ(bogenliste[datensatznummern[3]]->stift, -1);
    // The file carries the stored pens.
    const QByteArray daten = zeichnungsdaten_erzeugen();
    EXPECT_TRUE(daten.contains(QByteArray("P\xFF", 2)));
    EXPECT_TRUE(daten.contains(QByteArray("P\x1E", 2)));
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        uint8_t nr = 0;
        stift(i, nr);
        EXPECT_TRUE(nr == 255 || nr == 30) << i;
    }
    rundgang("Stifte");
    EXPECT_EQ(bogenliste[datensatznummern[3]]->stift, -1);
    EXPECT_EQ(polygonliste[datensatznummern[4]]->stift, -1);
    EXPECT_EQ(linienliste[datensatznummern[1]]->stift, 255);

    // Drawn with pen widths shown: pen 0 is one pixel wide, the pens of the table are wide.
    const auto breiten = stiftbreiten;
    const uint8_t anzeigen = stiftbreitenanzeigen;
    const uint8_t modus = ebenenanzeigemodus;
    for (int k = 1; k <= 24; ++k)
        stiftbreiten[size_t(k)] = 20000;
    stiftbreiten[0] = 0;
    stiftbreitenanzeigen = 1;
    ebenenanzeigemodus = 1;
    TRecordingCanvas c;
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, 300, 200, 0, 0, 300, 200, 1.0, 100);
    EXPECT_GE(c.befehle().size(), size_t(objektanzahl));
    for (const TZeichenbefehl &b : c.befehle())
        if (b.art.rfind("Clip", 0) != 0)
            EXPECT_LE(b.stift.Width, 1) << b.art;
    // The same elements with a pen of the table are drawn wide.
    stift_setzen(1, 3);
    c.leeren();
    objekte_zeichnen(c, 1, 1, 0, 0, 300, 200, 0, 0, 300, 200, 1.0, 100);
    ASSERT_FALSE(c.befehle().empty());
    EXPECT_GT(c.befehle().back().stift.Width, 1);
    stiftbreiten = breiten;
    stiftbreitenanzeigen = anzeigen;
    ebenenanzeigemodus = modus;
}

// A stored view of another length than the view record is none of this program's: that
// record alone is lost, the views before it stay.
TEST_F(Grenzen, AViewOfAnotherLengthIsLostAlone)
{
    TDateibau b;
    b.rahmen();
    for (uint32_t laenge : {4320u, 100u}) {
        b.p.byte('Q');
        b.p.kurztext(QStringLiteral("Ansicht %1").arg(laenge));
        b.p.ulong32(laenge);
        b.p.bytes(QByteArray(int(laenge), '\x01'));
        b.p.trenner();
    }
    einer_verloren(mit_linie_dahinter(b), "Ansicht mit 100 Bytes");
    EXPECT_EQ(ansichtsnamen[1], QStringLiteral("Ansicht 4320"));
    EXPECT_TRUE(ansichtsnamen[2].isEmpty());
}
