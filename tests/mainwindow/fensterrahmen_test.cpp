// The main window and the macro editor lie on the screen with their whole frame, title bar and
// status line included, once the window manager has framed them; the main window is
// maximised again when it was maximised at the end of the last run. Offscreen the platform's
// frame is known at once; the same tests run again on screens of their own under a window
// manager, which frames a window only some time after it is mapped.
#include "einstellungshilfen.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "macros/makroeditor.h"
#include "macros/makrozustand.h"
#include "mainwindow/fenster.h"
#include "mainwindow/programm.h"
#include "platform/bildschirmlage.h"
#include "platform/dienste.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <sstream>
#include <string>

namespace {

std::string text(const QRect &r)
{
    std::ostringstream s;
    s << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
    return s.str();
}

// The window is framed (where a window manager frames it) and its frame lies in the free area.
bool ganz_auf_dem_schirm(const QWidget *w)
{
    return w->isVisible() && !fensterrahmen(w).isNull() && freie_flaeche(w).contains(w->frameGeometry());
}

// Maximised as the window manager shows it: higher than at the start place (the frame a
// window manager reports for a maximised window may lag behind).
bool maximiert(const QWidget *w, const QSize &startplatz)
{
    return w->isMaximized() && w->isVisible() && w->height() > startplatz.height();
}

// At the start place: as wide as the free area and five pixels less high, frame included, at
// its top left.
bool am_startplatz(const QWidget *w)
{
    const QRect frei = freie_flaeche(w);
    return !w->isMaximized() && ganz_auf_dem_schirm(w) &&
           w->frameGeometry() == QRect(frei.topLeft(), QSize(frei.width(), frei.height() - 5));
}

class Fensterrahmen : public ::testing::Test {
protected:
    void SetUp() override { programmende_ersetzen([] {}); }
    void TearDown() override
    {
        fenster.reset();
        programmende_ersetzen(nullptr);
    }
    void starten() { fenster = programm_starten({QStringLiteral("korvida")}); }
    void beenden()
    {
        ASSERT_TRUE(fenster->close());
        fenster.reset();
    }

    TEinstellungsumgebung umgebung{false};
    std::unique_ptr<TFenster> fenster;
};

} // namespace

// At the start: as wide as the free area and five pixels less high, frame included, at its
// top left; the status line whole on the screen.
TEST_F(Fensterrahmen, HauptfensterBeimStartGanzAufDemSchirm)
{
    starten();
    EXPECT_TRUE(QTest::qWaitFor([this] { return am_startplatz(fenster.get()); }))
        << text(fenster->frameGeometry()) << " in " << text(freie_flaeche(fenster.get()));
    auto *status = fenster->findChild<QWidget *>(QStringLiteral("statusanzeige"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(freie_flaeche(fenster.get()).contains(QRect(status->mapToGlobal(QPoint()), status->size())));
}

// Maximised at the end, maximised at the next start; back to normal, it comes to the start
// place; ended so, the next start is not maximised.
TEST_F(Fensterrahmen, MaximiertBleibtMaximiert)
{
    starten();
    ASSERT_TRUE(QTest::qWaitFor([this] { return am_startplatz(fenster.get()); }));
    const QSize startplatz = fenster->size();
    fenster->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return maximiert(fenster.get(), startplatz); }));
    beenden();
    starten();
    EXPECT_TRUE(QTest::qWaitFor([&] { return maximiert(fenster.get(), startplatz); }))
        << text(fenster->geometry()) << " in " << text(freie_flaeche(fenster.get()));
    fenster->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([this] { return am_startplatz(fenster.get()); }))
        << text(fenster->frameGeometry()) << " in " << text(freie_flaeche(fenster.get()));
    beenden();
    starten();
    EXPECT_TRUE(QTest::qWaitFor([this] { return am_startplatz(fenster.get()); }));
}

// The macro editor opened from its menu item fits with its own frame.
TEST_F(Fensterrahmen, MakroeditorGanzAufDemSchirm)
{
    starten();
    // The main window framed, and the active window.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !fensterrahmen(fenster.get()).isNull(); }, 60000));
    bool ganz = false;
    QRect lage, frei;
    bei_dialog<TMakroeditor>([&](TMakroeditor &editor) {
        ganz = QTest::qWaitFor([&editor] { return ganz_auf_dem_schirm(&editor); });
        lage = editor.frameGeometry();
        frei = freie_flaeche(&editor);
        editor.close();
    });
    QAction *editor = fenster->findChild<QAction *>(QStringLiteral("Editor1"));
    ASSERT_NE(editor, nullptr);
    editor->trigger();
    EXPECT_TRUE(ganz) << text(lage) << " in " << text(frei);
}

// Framed where it asked to be (the window manager sends no move then), the macro editor is
// placed with its own frame at once; a run, which moves it out of the way meanwhile, leaves it
// where it was.
TEST_F(Fensterrahmen, MakroeditorBleibtNachDemLaufWoErWar)
{
    starten();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !fensterrahmen(fenster.get()).isNull(); }, 60000));
    bool platziert = false;
    QRect vorher, ziel, nachher;
    bei_dialog<TMakroeditor>([&](TMakroeditor &editor) {
        platziert = QTest::qWaitFor([&editor, &ziel] {
            ziel = fenster_zentrieren(QSize(1037, 837), fensterrahmen(&editor), freie_flaeche(&editor),
                                      editor.layout()->minimumSize());
            return ganz_auf_dem_schirm(&editor) && editor.geometry() == ziel;
        }, 60000);
        vorher = editor.frameGeometry();
        editor.spbNew->click();
        editor.Quelltext->setPlainText(QStringLiteral("1 2"));
        editor.Button1->click();
        QApplication::processEvents();
        nachher = editor.frameGeometry();
        editor.close();
    });
    makroeditorlinks = -1;
    fenster->findChild<QAction *>(QStringLiteral("Editor1"))->trigger();
    EXPECT_TRUE(platziert) << text(vorher) << ", wanted " << text(ziel);
    EXPECT_EQ(makroeditorlinks, vorher.x()) << "the run did not move the editor away";
    EXPECT_EQ(text(nachher), text(vorher));
}

namespace {

class UnterFenstermanager : public ::testing::TestWithParam<const char *> {};

} // namespace

// This executable's frame tests under Xvfb of the given size with openbox
// (scripts/mit_fenstermanager.sh, which bounds the run).
TEST_P(UnterFenstermanager, Fensterrahmen)
{
    QProcess lauf;
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    const QString skript = QDir::cleanPath(testdatenordner() + QStringLiteral("/../../scripts/mit_fenstermanager.sh"));
    lauf.start(QStringLiteral("bash"), {skript,
                                        QString::fromLatin1(GetParam()), QCoreApplication::applicationFilePath(),
                                        QStringLiteral("--gtest_brief=1"),
                                        QStringLiteral("--gtest_filter=Fensterrahmen.*")});
    const bool fertig = lauf.waitForFinished(240000);
    if (!fertig) {
        lauf.kill();
        lauf.waitForFinished();
    }
    const std::string ausgabe = QString::fromUtf8(lauf.readAll()).toStdString();
    ASSERT_TRUE(fertig) << ausgabe;
    EXPECT_EQ(lauf.exitStatus(), QProcess::NormalExit) << ausgabe;
    EXPECT_EQ(lauf.exitCode(), 0) << ausgabe;
}

INSTANTIATE_TEST_SUITE_P(Bildschirme, UnterFenstermanager, ::testing::Values("1280x800", "1920x1080"),
                         [](const ::testing::TestParamInfo<const char *> &i) {
                             return "b" + std::string(i.param);
                         });
