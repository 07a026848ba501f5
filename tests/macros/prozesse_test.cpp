// Programs a macro starts: real programs as argument lists, never through a shell; the wait
// ends with the program or with Esc, which leaves the program running; documents and web
// addresses go to the desktop opener.
#include "makrotest.h"

#include "macros/makroablauf.h"
#include "platform/prozesse.h"
#include "platform/shelloeffner.h"
#include "platform/tastenzustand.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

// The real starter, remembering what it started.
class Mitschrift : public TProzessdienst {
public:
    Mitschrift() { prozessdienst_setzen(this); }
    ~Mitschrift() override { prozessdienst_setzen(nullptr); }
    int64_t starten(const QString &programm, const QStringList &argumente) override
    {
        programme.push_back(programm);
        argumentlisten.push_back(argumente);
        const int64_t p = TProzessdienst::starten(programm, argumente);
        prozesse.push_back(p);
        return p;
    }
    std::vector<QString> programme;
    std::vector<QStringList> argumentlisten;
    std::vector<int64_t> prozesse;
};

// The desktop opener, recorded.
class Oeffner {
public:
    Oeffner()
    {
        shelloeffner_setzen([this](const QUrl &u) {
            adressen.push_back(u);
            return antwort;
        });
    }
    ~Oeffner() { shelloeffner_setzen(nullptr); }
    std::vector<QUrl> adressen;
    bool antwort = true;
};

} // namespace

TEST_F(MakroTest, ProgrammStartenUndAbwarten)
{
    Mitschrift start;
    Oeffner oeffner;
    EXPECT_EQ(ExecuteAndWait(QStringLiteral("true"), QString()), 1);
    EXPECT_EQ(ExecuteAndWait(QStringLiteral("gibt_es_nicht_4711"), QString()), -2);
    EXPECT_EQ(ExecuteAndWait(QStringLiteral("C:\\Programme\\werkzeug.exe"), QString()), -2);
    EXPECT_EQ(ExecuteAndWait(QStringLiteral("https://example.org/hilfe"), QString()), 0);
    const QString text = datei(QStringLiteral("brief.txt"), "Hallo");
    EXPECT_EQ(ExecuteAndWait(text, QString()), 0);
    oeffner.antwort = false;
    EXPECT_EQ(ExecuteAndWait(text, QString()), -3);
    ASSERT_EQ(oeffner.adressen.size(), 3u);
    EXPECT_EQ(oeffner.adressen[0], QUrl(QStringLiteral("https://example.org/hilfe")));
    EXPECT_EQ(oeffner.adressen[1], QUrl::fromLocalFile(text));
    EXPECT_EQ(start.programme.size(), 1u);
    lauf(QStringLiteral("true () 1 RUNFILE 5"));
    EXPECT_EQ(stapel(), std::vector<QString>{QStringLiteral("5")});
    EXPECT_EQ(meldung(), QString());
}

// Parameters reach the program as arguments, with ";", quotes and "$(...)" as written.
TEST_F(MakroTest, ParameterKommenWoertlichAn)
{
    Mitschrift start;
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    ASSERT_FALSE(touch.isEmpty());
    const QString d = ordner.path();
    lauf(QStringLiteral("%1 (\"%2/a;b\" %2/$(id) \"%2/c d\" %2/e`id`) 1 RUNFILE").arg(touch, d));
    EXPECT_EQ(meldung(), QString());
    QStringList namen = QDir(d).entryList(QDir::Files);
    namen.sort();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("$(id)"), QStringLiteral("a;b"), QStringLiteral("c d"),
                                  QStringLiteral("e`id`")}));
}

// Esc ends the wait and the run; the program it waited for lives on.
TEST_F(MakroTest, EscBeendetWartenProgrammLebt)
{
    Mitschrift start;
    TasteImLauf esc(editor->Quelltext, Qt::Key_Escape);
    lauf(QStringLiteral("sleep 30 1 RUNFILE 9"));
    EXPECT_EQ(makroabbruch, 1);
    EXPECT_EQ(stapel(), std::vector<QString>{});
    ASSERT_EQ(start.prozesse.size(), 1u);
    ASSERT_GT(start.prozesse[0], 0);
    EXPECT_TRUE(prozessdienst().laeuft(start.prozesse[0]));
    ::kill(pid_t(start.prozesse[0]), SIGKILL);
}

// Without waiting: the program starts and the run goes on; a file that cannot be started is
// tried again in the macro folder, then error 22 names that path.
TEST_F(MakroTest, ProgrammOhneWarten)
{
    Mitschrift start;
    const QString skript = datei(QStringLiteral("werkzeug.sh"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(skript, QFile::permissions(skript) | QFile::ExeOwner);
    lauf(QStringLiteral("werkzeug.sh ( ) 0 RUNFILE 1"));
    EXPECT_EQ(meldung(), QString());
    ASSERT_EQ(start.programme.size(), 1u);
    EXPECT_EQ(start.programme[0], QFileInfo(skript).absoluteFilePath());
    EXPECT_EQ(start.argumentlisten[0], QStringList());
    lauf(QStringLiteral("true 0 0 RUNFILE"));
    ASSERT_EQ(start.argumentlisten.size(), 2u);
    EXPECT_EQ(start.argumentlisten[1], QStringList{QStringLiteral("0")});
    lauf(QStringLiteral("gibt_es_nicht_4711 () 0 RUNFILE 1"));
    EXPECT_EQ(meldung(), QStringLiteral("Die aufgerufene Datei ") + makropfad +
                             QStringLiteral("gibt_es_nicht_4711 konnte nicht gestartet werden."));
    EXPECT_EQ(stapel(), std::vector<QString>{});
}

// An Esc pressed before the run does not end the wait: only Esc during the wait counts.
TEST_F(MakroTest, EscVorDemLaufZaehltNicht)
{
    Mitschrift start;
    tastenzustand_einrichten();
    QTest::keyClick(editor->Quelltext, Qt::Key_Escape);
    lauf(QStringLiteral("sleep 0.3 1 RUNFILE 9"));
    EXPECT_EQ(makroabbruch, 0);
    EXPECT_EQ(stapel(), std::vector<QString>{QStringLiteral("9")});
}
