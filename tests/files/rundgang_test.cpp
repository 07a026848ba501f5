// Drawings written and read back are identical, element by element; saving is safe.
#include "dateitest.h"
#include "metafileschreiber.h"

#include "files/binaerstrom.h"
#include "files/elementstrom.h"
#include "files/zeichnungsdatei.h"
#include "kernel/bildspeicher.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/metafile.h"
#include "lesestoerung.h"
#include "testhilfen.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Writes the drawing, empties everything and reads the file back.
void speichern_und_laden(const QString &datei)
{
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    zeichnung_zuruecksetzen();
    ebenennamen[1].clear();
    zeichnungsdatei_lesen(datei);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
}

} // namespace

class Rundgang : public DateiTest {};

TEST_F(Rundgang, JedeElementartUndJederZeichnungswertKommtUnveraendertZurueck)
{
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("schraffuren")));
    const QStringList vorher = elemente();
    const QStringList zustand = zeichnungszustand();
    ASSERT_GE(vorher.size(), 30);

    speichern_und_laden(pfad(QStringLiteral("voll.kdz")));
    EXPECT_EQ(elemente(), vorher);
    EXPECT_EQ(zeichnungszustand(), zustand);

    // And a second round gives the same file.
    const QByteArray eins = lesen(pfad(QStringLiteral("voll.kdz")));
    ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("zwei.kdz"))));
    EXPECT_EQ(lesen(pfad(QStringLiteral("zwei.kdz"))), eins);
}

TEST_F(Rundgang, HatchFilesTravelWithTheDrawing)
{
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("quelle")));
    ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("s.kdz"))));
    zeichnung_zuruecksetzen();
    schraffurpfad = pfad(QStringLiteral("ziel"));
    zeichnungsschraffurverzeichnis = schraffurpfad;
    zeichnungsdatei_lesen(pfad(QStringLiteral("s.kdz")));
    const QString datei = schraffurdateiname(QStringLiteral("Ziegel()999999"));
    ASSERT_TRUE(QFileInfo::exists(datei));
    EXPECT_EQ(lesen(datei), QByteArray("KSC\r\n1;2;3\r\n"));
    EXPECT_TRUE(fehlendeschraffuren.isEmpty());
}

// A hatch folder that takes no file (here a path through a plain file, which stops the
// super-user too): the drawing's definition is named in one warning, kept, saved with the
// drawing, and comes back where a folder takes it.
TEST_F(Rundgang, HatchDefinitionsSurviveAFolderThatTakesNone)
{
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("quelle")));
    ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("s.kdz"))));
    zeichnung_zuruecksetzen();
    QFile sperre(pfad(QStringLiteral("sperre")));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    schraffurpfad = pfad(QStringLiteral("sperre/ziel"));
    zeichnungsschraffurverzeichnis = schraffurpfad;
    {
        MeldungsRecorder meldungen;
        zeichnungsdatei_lesen(pfad(QStringLiteral("s.kdz")));
        ASSERT_EQ(ladenfehlgeschlagen, 0);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("„Ziegel“")))
            << meldungen.meldungen()[0].text.toStdString();
    }
    ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("t.kdz"))));

    zeichnung_zuruecksetzen();
    schraffurpfad = pfad(QStringLiteral("ziel"));
    zeichnungsschraffurverzeichnis = schraffurpfad;
    zeichnungsdatei_lesen(pfad(QStringLiteral("t.kdz")));
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    EXPECT_EQ(lesen(schraffurdateiname(QStringLiteral("Ziegel()999999"))), QByteArray("KSC\r\n1;2;3\r\n"));
    EXPECT_TRUE(fehlendeschraffuren.isEmpty());
}

// A file of the hatch's name in the hatch folder that cannot be read: the drawing's definition
// is named in one warning with that file, kept, saved with the drawing, and comes back where a
// folder takes it; the file in the way stays as it was. A readable file wins, unsaid. The
// missing read permission is injected, so that it stops the super-user too.
TEST_F(Rundgang, HatchDefinitionsSurviveAFileInTheWay)
{
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("quelle")));
    ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("s.kdz"))));
    const QByteArray eigene("KSC\r\n1;2;3\r\n"), fremde("KSC\r\n9;9;9\r\n");
    struct THindernis {
        const char *name;
        std::function<bool(const QString &)> anlegen;
        bool unlesbar; // read permission taken away
        const char *grund;
    };
    const auto datei = [](const QByteArray &inhalt) {
        return [inhalt](const QString &d) {
            QFile f(d);
            return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
        };
    };
    const THindernis faelle[] = {
        {"ohne Leserecht", datei(fremde), true, "Leseberechtigung"},
        {"FIFO", [](const QString &d) { return ::mkfifo(QFile::encodeName(d).constData(), 0600) == 0; }, false,
         "keine gewöhnliche Datei"},
        {"Ordner", [](const QString &d) { return QDir().mkpath(d); }, false, "keine gewöhnliche Datei"},
        {"leer", datei(QByteArray()), false, "ist leer"},
        {"Verweis auf ein Gerät", [](const QString &d) { return QFile::link(QStringLiteral("/dev/zero"), d); }, false,
         "keine gewöhnliche Datei"},
        {"zu groß", datei(QByteArray(schraffurdateigrenze, 'x')), false, "zu groß"},
        {"lesbar", datei(fremde), false, nullptr},
    };
    int k = 0;
    for (const THindernis &f : faelle) {
        SCOPED_TRACE(f.name);
        ++k;
        zeichnung_zuruecksetzen();
        schraffurpfad = pfad(QStringLiteral("ordner%1").arg(k));
        zeichnungsschraffurverzeichnis = schraffurpfad;
        ASSERT_TRUE(QDir().mkpath(schraffurpfad));
        const QString hindernis = schraffurdateiname(QStringLiteral("Ziegel()999999"));
        ASSERT_TRUE(f.anlegen(hindernis));
        if (f.unlesbar)
            ASSERT_TRUE(QFile::setPermissions(hindernis, QFileDevice::Permissions()));
        struct stat vorher{};
        ASSERT_EQ(::lstat(QFile::encodeName(hindernis).constData(), &vorher), 0);
        {
            std::optional<TLesestoerungAn> stoerung;
            if (f.unlesbar)
                stoerung.emplace(Aufruf::oeffnen, EACCES, QFile::encodeName(QFileInfo(hindernis).fileName()));
            MeldungsRecorder meldungen;
            zeichnungsdatei_lesen(pfad(QStringLiteral("s.kdz")));
            ASSERT_EQ(ladenfehlgeschlagen, 0);
            if (f.grund) {
                ASSERT_EQ(meldungen.meldungen().size(), 1u);
                const QString &text = meldungen.meldungen()[0].text;
                EXPECT_TRUE(text.contains(QStringLiteral("„Ziegel“")) && text.contains(hindernis) &&
                            text.contains(QString::fromUtf8(f.grund)))
                    << text.toStdString();
            } else {
                EXPECT_TRUE(meldungen.meldungen().empty());
            }
            ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("t.kdz"))));
            if (stoerung)
                EXPECT_GT(stoerung->treffer(), 0);
        }
        struct stat nachher{};
        ASSERT_EQ(::lstat(QFile::encodeName(hindernis).constData(), &nachher), 0);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(nachher.st_size, vorher.st_size);
        QFile::setPermissions(hindernis, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        zeichnung_zuruecksetzen();
        schraffurpfad = pfad(QStringLiteral("frei%1").arg(k));
        zeichnungsschraffurverzeichnis = schraffurpfad;
        zeichnungsdatei_lesen(pfad(QStringLiteral("t.kdz")));
        ASSERT_EQ(ladenfehlgeschlagen, 0);
        EXPECT_EQ(lesen(schraffurdateiname(QStringLiteral("Ziegel()999999"))), f.grund ? eigene : fremde);
    }
}

// Styles and fills that the older encoding (format word 8) rewrites on reading: whatever
// word the writer picks, every element comes back with its own style and hatch.
struct TStilfall {
    int16_t stil;
    bool schraffur;
    bool rand;
    uint16_t formatwort; // the word the writer must choose
};

class StilRundgang : public DateiTest, public ::testing::WithParamInterface<TStilfall> {};

TEST_P(StilRundgang, StilUndSchraffurBleiben)
{
    const TStilfall f = GetParam();
    schraffurpfad = pfad(QStringLiteral("s"));
    linienstil = f.stil;
    punktanzahl = 3;
    punktlistex[0] = 0, punktlistey[0] = 0;
    punktlistex[1] = 5, punktlistey[1] = 0;
    punktlistex[2] = 5, punktlistey[2] = 5;
    polygon_anlegen(1);
    undozustand_setzen(objektanzahl, undostufe);
    if (f.schraffur)
        schraffurname_setzen(objektanzahl, QStringLiteral("Kreuz()999999"));
    if (f.rand)
        rand_setzen(objektanzahl, 1);
    // A plain line of the same style behind it must keep its style too.
    linienstil = f.stil;
    neue_linie(0, 0, 3, 3);
    EXPECT_EQ(formatwort_bestimmen(), f.formatwort);
    const QStringList vorher = elemente();
    MeldungsRecorder meldungen;
    speichern_und_laden(pfad(QStringLiteral("stil.kdz")));
    EXPECT_EQ(elemente(), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, StilRundgang,
    ::testing::Values(TStilfall{1, false, false, 8}, TStilfall{127, false, false, 8},
                      TStilfall{-1, true, false, 8}, TStilfall{-7, true, true, 8},
                      TStilfall{-90, true, false, 8}, TStilfall{3, true, true, 9},
                      TStilfall{0, true, false, 9}, TStilfall{-1, false, true, 8},
                      TStilfall{-150, false, true, 9}, TStilfall{99, false, false, 9},
                      TStilfall{150, false, false, 9}, TStilfall{-120, false, false, 9},
                      TStilfall{200, false, false, 9}, TStilfall{60, false, false, 8}));

TEST_F(Rundgang, NearlyAxisParallelBitmapsKeepTheirCorners)
{
    const QImage bild = QImage(2, 2, QImage::Format_RGB888);
    const double faelle[][6] = {
        {10, 10, 50, 10.3, 10, 40},   // top edge rises by 0.3
        {10, 10, 50, 10, 10.4, 40},   // left edge leans by 0.4
        {10.2, 10, 50, 10.1, 10.2, 40},
        {10, 10, 50, 10, 10, 40},     // exactly axis-parallel
    };
    for (const auto &e : faelle) {
        bitmap_anlegen(0, bild, e[0], e[1], e[2], e[3], e[4], e[5], 0);
        undozustand_setzen(objektanzahl, undostufe);
    }
    const QStringList vorher = elemente();
    speichern_und_laden(pfad(QStringLiteral("b.kdz")));
    EXPECT_EQ(elemente(), vorher);
}

// Metafiles keep their bytes as stored: an EMF and a WMF (placeable and plain) come back
// byte for byte, and they still play.
TEST_F(Rundgang, MetafilesComeBackByteForByte)
{
    TEmfSchreiber emf(200, 150);
    emf.stift(1, 0, 3, 0x0000C0).waehlen(1).rechteck(10, 10, 120, 80).ellipse(90, 50, 190, 140);
    TWmfSchreiber wmf(0, 0, 2000, 1500);
    wmf.fenster(0, 0, 2000, 1500).stift(0, 30, 0xC00000).waehlen(0).rechteck(100, 100, 1200, 800);
    TWmfSchreiber schlicht(0, 0, 2000, 1500, false);
    schlicht.fenster(0, 0, 2000, 1500).ellipse(100, 100, 1900, 1400);
    const QByteArray daten[3] = {emf.fertig(), wmf.fertig(), schlicht.fertig()};
    for (const QByteArray &d : daten) {
        metafile_anlegen(0, d, 10, 10, 60, 20, 5, 40);
        undozustand_setzen(objektanzahl, undostufe);
    }
    speichern_und_laden(pfad(QStringLiteral("m.kdz")));
    int k = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) != art_metafile)
            continue;
        ASSERT_LT(k, 3);
        double x1, y1, x2, y2, x3, y3;
        QByteArray zurueck;
        metafiledaten(i, x1, y1, x2, y2, x3, y3, zurueck);
        EXPECT_EQ(zurueck, daten[k]) << k;
        QRectF rahmen;
        EXPECT_TRUE(metafilerahmen(zurueck, rahmen)) << k;
        ++k;
    }
    EXPECT_EQ(k, 3);
}

TEST_F(Rundgang, EmergencyCopyHasNoPreviewAndKeepsEveryElementAtStepZero)
{
    neue_linie(0, 0, 1, 1);
    neue_linie(0, 0, 2, 2);
    undozustand_setzen(2, int8_t(-1)); // deleted
    undostufe = 0;
    notsicherung_aktiv = 1;
    const QByteArray daten = zeichnungsdaten_erzeugen();
    notsicherung_aktiv = 0;
    ASSERT_GT(daten.size(), 212);
    EXPECT_EQ(daten.mid(209, 3), QByteArray("{|}"));
    zeichnung_zuruecksetzen();
    zeichnungsdaten_lesen(daten);
    EXPECT_EQ(objektanzahl, 2);
}

TEST_F(Rundgang, EmergencySaveWritesThroughTheWriter)
{
    // The main form writes the emergency copy with the drawing writer.
    fenster.beim.notsicherung_schreiben = [](const QString &d) { return zeichnungsdatei_schreiben(d); };
    neue_linie(0, 0, 10, 10, 77);
    const QString datei = notsicherung_dateiname();
    QFile::remove(datei);
    MeldungsRecorder meldungen;
    notsicherung_speichern();
    ASSERT_TRUE(QFileInfo::exists(datei));
    const QByteArray daten = lesen(datei);
    QFile::remove(datei);
    EXPECT_EQ(daten.mid(209, 3), QByteArray("{|}"));
    zeichnung_zuruecksetzen();
    zeichnungsdaten_lesen(daten);
    ASSERT_EQ(objektanzahl, 1);
    int32_t farbe = 0;
    objektfarbe(1, farbe);
    EXPECT_EQ(farbe, 77);
    notsicherung_aktiv = 0;
}

TEST_F(Rundgang, AFailedWriteKeepsTheOldFileAndReportsIt)
{
    const QString datei = pfad(QStringLiteral("alt.kdz"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("die alte Zeichnung");
    }
    for (int k = 0; k < 200; ++k)
        neue_linie(k, 0, k, 100);
    zeichnunggeaendert = 1;
    // A file-size limit makes the write fail even for root.
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    rlimit eng = alt;
    eng.rlim_cur = 4096;
    auto signal_vorher = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    MeldungsRecorder meldungen;
    const bool ok = zeichnungsdatei_schreiben(datei);
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, signal_vorher);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lesen(datei), QByteArray("die alte Zeichnung"));
    EXPECT_EQ(zeichnunggeaendert, 1);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    // Not an automatic save: the report names the drawing and the cause.
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Die Zeichnung „") + QDir::toNativeSeparators(datei) +
                  QStringLiteral("“ konnte nicht gespeichert werden.\r\n\r\nDie Datei ist zu groß für den "
                                 "Datenträger.\r\n\r\nEs wurde nichts überschrieben."));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.kdz")});
}

TEST_F(Rundgang, AnElementThatCannotBeWrittenIsLeftOutWhole)
{
    neue_linie(0, 0, 1, 1, 1);
    linienstil = 7;
    zeichenstift = 5;
    bogen_anlegen(2, 5, 5, 3, 3, 0, 360, 0);
    undozustand_setzen(objektanzahl, undostufe);
    linienstil = 1;
    zeichenstift = 1;
    neue_linie(2, 2, 3, 3, 3);
    // The arc's record is lost from the store.
    bogenliste.freigeben(datensatznummern[2]);
    MeldungsRecorder meldungen;
    ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("t.kdz"))));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(QStringLiteral("Speichern unvollständig: 1 Objekte")));
    zeichnung_zuruecksetzen();
    zeichnungsdatei_lesen(pfad(QStringLiteral("t.kdz")));
    ASSERT_EQ(objektanzahl, 2);
    // The line behind it keeps its own attributes (no tags of the arc were left).
    int16_t stil = 0;
    uint8_t st = 0;
    objektlinienstil(2, stil);
    stift(2, st);
    EXPECT_EQ(stil, 1);
    EXPECT_EQ(st, 1);
}

TEST_F(Rundgang, MergingAppendsLayersBehindTheNamedOnes)
{
    ebenennamen[2] = QStringLiteral("Zwei");
    neue_linie(0, 0, 1, 1);
    ASSERT_TRUE(zeichnungsdatei_schreiben(pfad(QStringLiteral("m.kdz"))));
    // The open drawing has layers 1..3.
    zeichnung_zuruecksetzen();
    ebenennamen[2] = QStringLiteral("B");
    ebenennamen[3] = QStringLiteral("C");
    neue_linie(5, 5, 6, 6);
    zuladen = 1;
    zeichnungsdatei_lesen(pfad(QStringLiteral("m.kdz")));
    zuladen = 0;
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(ebenennamen[4], QStringLiteral("Ebene 1"));
    EXPECT_EQ(ebenennamen[5], QStringLiteral("Zwei"));
    uint8_t e = 0;
    ebene(2, e);
    EXPECT_EQ(e, 4);
}

// A value-7 gradient with both colour flags (option byte 157) is written without a second
// count, byte for byte as laid out below, and opens with its two outlines apart; files that
// carry the count all the same still open with it.
TEST_F(Rundgang, TwoOutlineGradientWithBothFlagsKeepsItsOutlines)
{
    ASSERT_EQ(zweiumrissverlauf_anlegen(), 1);
    transparenz_setzen(1, 3);
    uint16_t n2 = 0;
    polygonpunktzahl2(1, n2);
    ASSERT_EQ(n2, 4);
    const QStringList vorher = elemente();
    ASSERT_EQ(vorher.size(), 1);

    // 'V', word n, option byte, longs colour 1 and 2, the points, transparency, terminator;
    // the end tag follows.
    QByteArray satz;
    auto anhaengen = [&satz](const auto &w) { satz.append(reinterpret_cast<const char *>(&w), sizeof(w)); };
    satz.append('V');
    anhaengen(uint16_t(9));
    satz.append(char(157));
    anhaengen(int32_t(0x102030));
    anhaengen(int32_t(0x405060));
    for (const auto &p : zweiumrisspunkte) {
        anhaengen(p[0]);
        anhaengen(p[1]);
    }
    satz.append(char(3));
    satz.append("{|}Z");

    const QString datei = pfad(QStringLiteral("verlauf.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    const QByteArray bytes = lesen(datei);
    EXPECT_EQ(bytes.count(satz), 1);
    speichern_und_laden(datei);
    EXPECT_EQ(elemente(), vorher);
    n2 = 0;
    polygonpunktzahl2(1, n2);
    EXPECT_EQ(n2, 4);
    uint8_t wert = 0, hls = 0, gu = 0;
    verlaufsoptionen(1, wert, hls, gu);
    EXPECT_EQ(wert, 7);
    EXPECT_EQ(hls, 1);
    EXPECT_EQ(gu, 1);

    // The same record with a second count, as this program once wrote it.
    QByteArray mitzahl = bytes;
    const qsizetype stelle = mitzahl.indexOf(satz);
    ASSERT_GE(stelle, 0);
    mitzahl.insert(stelle + 4, QByteArray("\x04\x00", 2));
    const QString alt = pfad(QStringLiteral("alt.kdz"));
    QFile f(alt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mitzahl);
    f.close();
    zeichnung_zuruecksetzen();
    zeichnungsdatei_lesen(alt);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    EXPECT_EQ(elemente(), vorher);
}
