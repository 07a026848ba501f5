// The test entries ctest runs: each executable is cut into parts of units (whole suites, or
// single cases of a value-parameterised suite), every part runs tests, and every test runs in
// exactly one part.
#include "testteile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QPair>
#include <QTemporaryDir>

#include <string>
#include <vector>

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

// It starts ctest and each test executable once.
KORVIDA_TESTGEWICHT("Testeintraege.JederEintragLaeuftTests", 20);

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
        for (const QString &zeile : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            belegt.insert(zeile.section(u' ', 0, 0).toInt());
        for (int n = 0; n < anzahl; ++n)
            EXPECT_TRUE(belegt.contains(n)) << programm << ": Teil " << n << " von " << anzahl << " läuft leer";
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
    // The ctest entries' test weighs as its declaration says, the other tests of its suite 1.
    const ::testing::TestSuite *reihe = ::testing::UnitTest::GetInstance()->current_test_suite();
    ASSERT_EQ(reihe->name(), std::string("Testeintraege"));
    EXPECT_TRUE(einheiten.contains(QStringLiteral("0 Testeintraege.* %1").arg(reihe->total_test_count() + 19)));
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
    EXPECT_EQ(gewicht, ::testing::UnitTest::GetInstance()->total_test_count() + 19);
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
} // namespace
