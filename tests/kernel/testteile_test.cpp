// The test entries ctest runs: each executable is cut into parts of units (whole suites, or
// single tests of a value-parameterised or divisible suite), every part runs tests, every test
// runs in exactly one part and a heavy divisible suite spreads over several; a part that does
// not end by itself leaves no folder behind.
#include "testhilfen.h"
#include "testteile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QPair>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

struct TZuordnung {
    std::vector<int> groessen;
    int anzahl;
};

void PrintTo(const TZuordnung &z, std::ostream *aus)
{
    for (int n : z.groessen)
        *aus << n << ' ';
    *aus << "in " << z.anzahl;
}

class Teilzuordnung : public ::testing::TestWithParam<TZuordnung> {};

TEST_P(Teilzuordnung, JederTeilBekommtReihenInIhrerFolge)
{
    const TZuordnung &z = GetParam();
    const std::vector<int> teile = teile_zuordnen(z.groessen, z.anzahl);
    ASSERT_EQ(teile.size(), z.groessen.size());
    std::vector<int> je_teil(size_t(z.anzahl), 0);
    int voriger = 0;
    for (size_t i = 0; i < teile.size(); ++i) {
        ASSERT_GE(teile[i], 0);
        ASSERT_LT(teile[i], z.anzahl);
        // Whole suites in their order, no part skipped.
        EXPECT_GE(teile[i], voriger);
        EXPECT_LE(teile[i], i == 0 ? 0 : voriger + 1);
        voriger = teile[i];
        je_teil[size_t(teile[i])] += z.groessen[i];
    }
    for (int t = 0; t < z.anzahl; ++t)
        EXPECT_GT(je_teil[size_t(t)], 0) << "Teil " << t << " läuft leer";
}

// Big suites beside small ones, where cutting by the suites' middles leaves parts empty.
INSTANTIATE_TEST_SUITE_P(Faelle, Teilzuordnung,
                         ::testing::Values(TZuordnung{{30, 1, 1}, 3}, TZuordnung{{1, 1, 1, 40}, 4},
                                           TZuordnung{{1, 60, 1, 1, 1}, 5}, TZuordnung{{10, 10, 10, 10}, 4},
                                           TZuordnung{{5}, 1}, TZuordnung{{3, 90, 3, 2, 50, 1, 1}, 7},
                                           TZuordnung{{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 3}));

// Its tests each start processes of their own and share nothing.
KORVIDA_TESTREIHE_TEILBAR("Testeintraege");
// It starts ctest and each test executable once.
KORVIDA_TESTGEWICHT("Testeintraege.JederEintragLaeuftTests", 20);
// They start this executable five times, or ctest once.
KORVIDA_TESTGEWICHT("Testeintraege.*OrdnerNichtZurueck", 3);

// The build's log of a ctest run: the log of the run around this test, which only grows while
// it runs.
QByteArray protokoll()
{
    QFile f(QStringLiteral(KORVIDA_BAUORDNER "/Testing/Temporary/LastTest.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of this build, as ctest lists it: each executable's entries are its parts 0 to
// n-1 of one n, and each part gets units when the executable cuts itself into n parts. ctest
// lists them from a folder of the test's own, so that the build's log of the run around this
// test stays as it is.
TEST(Testeintraege, JederEintragLaeuftTests)
{
    QTemporaryDir ort;
    ASSERT_TRUE(ort.isValid());
    QFile testdatei(ort.filePath(QStringLiteral("CTestTestfile.cmake")));
    ASSERT_TRUE(testdatei.open(QIODevice::WriteOnly));
    testdatei.write("include(\"" KORVIDA_BAUORDNER "/CTestTestfile.cmake\")\n");
    testdatei.close();
    const QByteArray protokoll_vorher = protokoll();
    QProcess ctest;
    ctest.setWorkingDirectory(ort.path());
    ctest.start(QStringLiteral(KORVIDA_CTEST), {QStringLiteral("--show-only=json-v1")});
    ASSERT_TRUE(ctest.waitForFinished(300000));
    EXPECT_TRUE(protokoll().startsWith(protokoll_vorher)) << "ctest schrieb das Protokoll des Laufs neu";
    const QJsonArray eintraege = QJsonDocument::fromJson(ctest.readAllStandardOutput()).object()
                                     .value(QStringLiteral("tests")).toArray();
    ASSERT_GT(eintraege.size(), 0);

    QMap<QString, QList<QPair<int, int>>> teile; // program -> (part, of parts) of its entries
    for (const QJsonValue &v : eintraege) {
        const QJsonObject e = v.toObject();
        const std::string name = e.value(QStringLiteral("name")).toString().toStdString();
        const QJsonArray befehl = e.value(QStringLiteral("command")).toArray();
        ASSERT_FALSE(befehl.isEmpty()) << name;
        QString teil;
        for (const QJsonValue &eigenschaft : e.value(QStringLiteral("properties")).toArray())
            if (eigenschaft.toObject().value(QStringLiteral("name")).toString() == QLatin1String("ENVIRONMENT"))
                for (const QJsonValue &wert : eigenschaft.toObject().value(QStringLiteral("value")).toArray())
                    if (wert.toString().startsWith(QLatin1String("KORVIDA_TEIL=")))
                        teil = wert.toString().section(u'=', 1);
        ASSERT_FALSE(teil.isEmpty()) << name << " ist kein Teil einer Testdatei";
        teile[befehl.at(0).toString()].append({teil.section(u'/', 0, 0).toInt(), teil.section(u'/', 1).toInt()});
    }

    for (auto it = teile.cbegin(); it != teile.cend(); ++it) {
        const std::string programm = it.key().toStdString();
        const int anzahl = it.value().first().second;
        QSet<int> nummern;
        for (const auto &[nummer, von] : it.value()) {
            EXPECT_EQ(von, anzahl) << programm;
            nummern.insert(nummer);
        }
        EXPECT_EQ(nummern.size(), anzahl) << programm;
        for (int n = 0; n < anzahl; ++n)
            EXPECT_TRUE(nummern.contains(n)) << programm << ": Teil " << n << " fehlt";

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVIDA_TEILE_ZEIGEN"), QString::number(anzahl));
        p.setProcessEnvironment(env);
        p.start(it.key(), {});
        ASSERT_TRUE(p.waitForFinished(300000)) << programm;
        QSet<int> belegt;
        // The suites cut into single tests: their weight and the parts their tests run in.
        QMap<QString, QPair<int, QSet<int>>> einzeln;
        QMap<QString, int> einheitenzahl;
        int gesamt = 0;
        for (const QString &zeile : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const int teil = zeile.section(u' ', 0, 0).toInt(), gewicht = zeile.section(u' ', 2, 2).toInt();
            const QString einheit = zeile.section(u' ', 1, 1);
            belegt.insert(teil);
            gesamt += gewicht;
            if (einheit.endsWith(QLatin1String(".*")))
                continue;
            const QString reihe = einheit.section(u'.', 0, 0);
            einzeln[reihe].first += gewicht;
            einzeln[reihe].second.insert(teil);
            ++einheitenzahl[reihe];
        }
        for (int n = 0; n < anzahl; ++n)
            EXPECT_TRUE(belegt.contains(n)) << programm << ": Teil " << n << " von " << anzahl << " läuft leer";
        // A suite of several tests that weighs as much as two parts runs in more than one.
        for (auto r = einzeln.cbegin(); r != einzeln.cend(); ++r)
            if (einheitenzahl[r.key()] > 1 && r.value().first * anzahl >= 2 * gesamt)
                EXPECT_GT(r.value().second.size(), 1) << programm << ": " << r.key().toStdString() << " wiegt "
                                                      << r.value().first << " von " << gesamt << " in " << anzahl
                                                      << " Teilen und läuft doch in einem";
        // The heavy suites, whole each the longest entry beside a load, are cut between their tests.
        for (const auto &[datei, reihe] : {std::pair{"test_exchange", "CadImport"}, std::pair{"test_kernel", "Testeintraege"}})
            if (QFileInfo(it.key()).fileName() == QLatin1String(datei))
                EXPECT_GT(einzeln.value(QLatin1String(reihe)).second.size(), 1) << programm << ": " << reihe;
    }
}

// This executable's units in one part: a suite whole, a value-parameterised suite case by case,
// each weighing what its tests weigh, and the count ctest sizes the parts by agrees with them.
TEST(Testeintraege, ParametrisierteFaelleSindEinzelneEinheiten)
{
    const auto fragen = [](const char *variable) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(variable), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {});
        EXPECT_TRUE(p.waitForFinished(300000)) << variable;
        EXPECT_EQ(p.exitCode(), 0) << variable;
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    };
    const QStringList einheiten = fragen("KORVIDA_TEILE_ZEIGEN");
    // This suite is declared divisible: each test a unit, weighing as declared, else 1; the
    // test that runs only when asked for by name is none.
    const ::testing::TestSuite *reihe = ::testing::UnitTest::GetInstance()->current_test_suite();
    ASSERT_EQ(reihe->name(), std::string("Testeintraege"));
    EXPECT_TRUE(einheiten.filter(QRegularExpression(QStringLiteral("^0 Testeintraege\\.\\* "))).isEmpty());
    EXPECT_TRUE(einheiten.contains(QStringLiteral("0 Testeintraege.JederEintragLaeuftTests 20")));
    EXPECT_TRUE(einheiten.contains(QStringLiteral("0 Testeintraege.MusterDerTestgewichte 1")));
    EXPECT_TRUE(einheiten.contains(QStringLiteral("0 Testeintraege.EinAbgebrochenerTeilLaesstSeinenOrdnerNichtZurueck 3")));
    EXPECT_TRUE(einheiten.filter(QStringLiteral("DISABLED_")).isEmpty());
    EXPECT_FALSE(einheiten.contains(QStringLiteral("0 Faelle/Teilzuordnung.* 7")));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(einheiten.contains(QStringLiteral("0 Faelle/Teilzuordnung.JederTeilBekommtReihenInIhrerFolge/%1 1").arg(i)))
            << i;
    int gewicht = 0;
    for (const QString &zeile : einheiten)
        gewicht += zeile.section(u' ', 2, 2).toInt();
    const QStringList zahl = fragen("KORVIDA_EINHEITEN_ZAEHLEN");
    ASSERT_EQ(zahl.size(), 1);
    EXPECT_EQ(zahl[0], QStringLiteral("Gewicht %1 Einheiten %2").arg(gewicht).arg(einheiten.size()));
    // All tests but the disabled one, the ctest entries' test 19 more, the two of killed parts 2 more each.
    EXPECT_EQ(gewicht, ::testing::UnitTest::GetInstance()->total_test_count() - 1 + 19 + 2 * 2);
}

TEST(Testeintraege, MusterDerTestgewichte)
{
    const struct {
        const char *muster, *name;
        bool passt;
    } faelle[] = {
        {"Reihe.Test", "Reihe.Test", true},          {"Reihe.Test", "Reihe.Tests", false},
        {"Reihe.*", "Reihe.Test", true},             {"Reihe.*", "Reihen.Test", false},
        {"*/Reihe.Test/*", "Z88/Reihe.Test/b16_n", true}, {"*/Reihe.Test/*", "Reihe.Test/b16_n", false},
        {"*Test*", "Reihe.Testfall", true},          {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYc d", false},                 {"*", "", true},
        {"", "", true},                              {"", "x", false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(muster_passt(f.muster, f.name), f.passt) << f.muster << " " << f.name;
}

// Run by the two tests below as a part of its own, never by the entries: leaves a file in the
// part's folder, names the folder and ends as KORVIDA_TEILENDE says.
TEST(Testeintraege, DISABLED_EndetWieVerlangt)
{
    const QByteArray ordner = qgetenv("TMPDIR");
    ASSERT_TRUE(QFileInfo(QString::fromLocal8Bit(ordner)).fileName().startsWith(QLatin1String("korvida-teil-")));
    QFile datei(QString::fromLocal8Bit(ordner + "/angefangen"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // The run's folder in memory, where the machine has one, holds a file too.
    const QString speicher = speicherordner();
    if (speicher != QDir::tempPath()) {
        QFile auch(speicher + QStringLiteral("/angefangen"));
        ASSERT_TRUE(auch.open(QIODevice::WriteOnly));
        std::printf("Speicherordner %s\n", QFile::encodeName(speicher).constData());
    }
    std::printf("Laufordner %s\n", ordner.constData());
    std::fflush(stdout);
    // No core file from the ends that would write one.
    const rlimit keine{0, 0};
    setrlimit(RLIMIT_CORE, &keine);
    const QByteArray ende = qgetenv("KORVIDA_TEILENDE");
    if (ende == "abbruch")
        std::abort();
    if (ende == "speicherfehler")
        std::raise(SIGSEGV);
    if (ende == "sofort")
        std::_Exit(3);
    if (ende == "haengen")
        for (;;)
            pause();
    // Otherwise it ends as a test does, its file left behind.
}

// The part's folder as the part named it, from its output (its folder in memory with
// "Speicherordner").
QString laufordner_aus(const QByteArray &ausgabe, const char *welcher = "Laufordner")
{
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(welcher) + QStringLiteral(" (\\S+)"))
                                          .match(QString::fromLocal8Bit(ausgabe));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Whether the folder goes: after the part it is removed by what outlives the part. Waited for
// by the folder's change, within the test entry's limit.
bool verschwindet(const QString &ordner)
{
    QFileSystemWatcher waechter;
    QSignalSpy geaendert(&waechter, &QFileSystemWatcher::directoryChanged);
    waechter.addPath(ordner);
    const QDeadlineTimer frist(240000);
    while (QFileInfo::exists(ordner)) {
        if (frist.hasExpired())
            return false;
        // A change that came before the watch began is looked for again after a while.
        geaendert.wait(int(std::min<qint64>(frist.remainingTime(), 1000)));
    }
    return true;
}

const QStringList nur_der_helfer = {QStringLiteral("--gtest_filter=Testeintraege.DISABLED_EndetWieVerlangt"),
                                    QStringLiteral("--gtest_also_run_disabled_tests")};

// A part that crashes, ends without its exit handlers or is killed leaves no folder behind, and
// ends as it ended; one that ends by itself still fails for what its tests left in its folder.
TEST(Testeintraege, EinAbgebrochenerTeilLaesstSeinenOrdnerNichtZurueck)
{
    const struct {
        const char *ende;
        bool abgestuerzt; // else its exit code
        int code;
        const char *meldung;
    } faelle[] = {
        {"abbruch", true, 0, ""},
        {"speicherfehler", true, 0, ""},
        {"getoetet", true, 0, ""},
        {"sofort", false, 3, ""},
        {"zuruecklassen", false, 1, "Die Tests ließen im temporären Ordner zurück: angefangen"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.ende);
        QProcess teil;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVIDA_TEIL"), QStringLiteral("0/1"));
        // Killed from outside, as ctest does on the part's time limit, while it waits.
        env.insert(QStringLiteral("KORVIDA_TEILENDE"), QString::fromLatin1(f.ende == std::string("getoetet") ? "haengen" : f.ende));
        teil.setProcessEnvironment(env);
        teil.start(QCoreApplication::applicationFilePath(), nur_der_helfer);
        ASSERT_TRUE(teil.waitForStarted());
        QByteArray ausgabe;
        if (f.ende == std::string("getoetet")) {
            while (laufordner_aus(ausgabe).isEmpty() && teil.waitForReadyRead(300000))
                ausgabe += teil.readAllStandardOutput();
            ASSERT_FALSE(laufordner_aus(ausgabe).isEmpty()) << teil.readAllStandardError().toStdString();
            ::kill(pid_t(teil.processId()), SIGKILL);
        }
        ASSERT_TRUE(teil.waitForFinished(300000));
        ausgabe += teil.readAllStandardOutput();
        const QByteArray fehler = teil.readAllStandardError();
        const QString ordner = laufordner_aus(ausgabe);
        ASSERT_FALSE(ordner.isEmpty()) << ausgabe.toStdString() << fehler.toStdString();
        EXPECT_EQ(QFileInfo(ordner).dir(), QDir(QDir::tempPath()));
        EXPECT_EQ(teil.exitStatus() == QProcess::CrashExit, f.abgestuerzt);
        if (!f.abgestuerzt)
            EXPECT_EQ(teil.exitCode(), f.code);
        EXPECT_TRUE(fehler.contains(f.meldung)) << fehler.toStdString();
        EXPECT_TRUE(verschwindet(ordner)) << ordner.toStdString();
        const QString speicher = laufordner_aus(ausgabe, "Speicherordner");
        if (speicherordner_im_speicher()) {
            EXPECT_TRUE(speicher.startsWith(QLatin1String("/dev/shm/korvida-teil-"))) << ausgabe.toStdString();
            EXPECT_TRUE(verschwindet(speicher)) << speicher.toStdString();
        }
    }
}

// A part that ctest kills on its time limit leaves no folder behind.
TEST(Testeintraege, EinTeilUeberSeinerZeitLaesstSeinenOrdnerNichtZurueck)
{
    QTemporaryDir ort;
    ASSERT_TRUE(ort.isValid());
    QFile testdatei(ort.filePath(QStringLiteral("CTestTestfile.cmake")));
    ASSERT_TRUE(testdatei.open(QIODevice::WriteOnly));
    QByteArray befehl = "add_test(teil \"" + QCoreApplication::applicationFilePath().toUtf8() + "\"";
    for (const QString &a : nur_der_helfer)
        befehl += " \"" + a.toUtf8() + "\"";
    // Its time runs out a moment after it named its folder.
    testdatei.write(befehl + ")\nset_tests_properties(teil PROPERTIES TIMEOUT 250 TIMEOUT_AFTER_MATCH \"0.1;Laufordner \" "
                             "ENVIRONMENT \"KORVIDA_TEIL=0/1;KORVIDA_TEILENDE=haengen\")\n");
    testdatei.close();
    QProcess ctest;
    ctest.setWorkingDirectory(ort.path());
    ctest.start(QStringLiteral(KORVIDA_CTEST), {QStringLiteral("-V")});
    ASSERT_TRUE(ctest.waitForFinished(300000));
    const QByteArray ausgabe = ctest.readAllStandardOutput();
    EXPECT_TRUE(ausgabe.contains("***Timeout")) << ausgabe.toStdString();
    const QString ordner = laufordner_aus(ausgabe);
    ASSERT_FALSE(ordner.isEmpty()) << ausgabe.toStdString();
    EXPECT_TRUE(verschwindet(ordner)) << ordner.toStdString();
}
} // namespace
