// "In &Vektoren umwandeln" through its menu item on the real main window: the status area
// while it runs, the state timers paused during the passes, the lines over the picture as one
// undo step, and the help mode.
#include "oberflaechentest.h"

#include "exchange/bitmapstatus.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "platform/dienste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>

#include <vector>

namespace {

// Both undostufe and hoechsteundostufe start at 1, so the test can show that the command adds
// exactly one undo step.
class Vektorisieren : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        undostufe = hoechsteundostufe = 1;
    }
    // Places the picture as a bitmap object whose corner is at (100, 100) and whose size is the
    // image's, gives it the current undo step, marks it selected and refreshes the selection, so
    // the menu item finds a selected picture; the returned index is objektanzahl, the object just
    // made.
    int32_t bitmap(const QImage &b)
    {
        bitmap_anlegen(0, b, 100, 100, 100 + b.width(), 100, 100, 100 + b.height(), 0);
        const int32_t i = objektanzahl;
        undozustand_setzen(i, undostufe);
        undotauschzustand_setzen(i, 0);
        auswahlmarken[size_t(i)] = 1;
        auswahl_aktualisieren();
        return i;
    }
    // Finds the item by its shown text under B&itmaps; null when that menu is missing, so callers
    // can assert on it.
    QAction *punkt() const
    {
        QAction *bitmaps = fenster->menuepunkt_suchen(nullptr, QStringLiteral("B&itmaps"));
        return bitmaps ? fenster->menuepunkt_suchen(bitmaps->menu(), QStringLiteral("In &Vektoren umwandeln"))
                       : nullptr;
    }
    // A QLabel gives its text directly, any other widget its "text" property, and an unknown name
    // gives an empty string.
    QString text(const char *name) const
    {
        auto *w = fenster->findChild<QWidget *>(QString::fromLatin1(name));
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        return w ? w->property("text").toString() : QString();
    }
    bool sichtbar(const char *name) const
    {
        auto *w = fenster->findChild<QWidget *>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
};

// Staircases of three runs: each becomes one line.
QImage treppen(int anzahl)
{
    // Each staircase is three runs of 4 pixels, one row apart and 4 pixels further right at each
    // step, laid six to a row, 19 pixels apart across and 9 down. For 48 the last row starts at y
    // = 66 and the rightmost pixel is x = 109, well inside the 120 by 120 picture.
    QImage b(120, 120, QImage::Format_RGB888);
    b.fill(Qt::white);
    for (int t = 0; t < anzahl; ++t) {
        const int x = 3 + (t % 6) * 19, y = 3 + (t / 6) * 9;
        for (int s = 0; s < 3; ++s)
            for (int k = 0; k < 4; ++k)
                b.setPixel(x + 4 * s + k, y + s, qRgb(0, 0, 160));
    }
    // A lone pixel at the bottom-left, away from every staircase.
    b.setPixel(2, 118, qRgb(0, 0, 160));
    return b;
}

} // namespace

TEST_F(Vektorisieren, UeberDasMenue)
{
    bitmap(treppen(48));
    QAction *a = punkt();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    // The timers run before the command, so the snapshots can show them stopped during a pass and
    // the end can show Timer6 running again.
    for (QTimer *t : {fenster->Timer1, fenster->Timer2, fenster->Timer6})
        t->start();

    // What the window shows while the command runs, seen from the progress window's steps.
    struct Blick {
        QString titel, status, label;
        bool balken = false, timer = false;
    };
    std::vector<Blick> blicke;
    // A zero-interval timer fires each time the event loop runs, so inside the command it takes
    // snapshots of the window while the progress window is up.
    QTimer sonde;
    sonde.setInterval(0);
    QObject::connect(&sonde, &QTimer::timeout, [&] {
        TBitmapstatus &s = bitmapstatus();
        // Skipping a hidden progress window and a repeated title leaves one snapshot per pass, so
        // the three passes give exactly three entries.
        if (!s.isVisible() || (!blicke.empty() && blicke.back().titel == s.windowTitle()))
            return;
        blicke.push_back({s.windowTitle(), text("statusanzeige"), text("Label16"), sichtbar("Fortschrittsanzeige"),
                          fenster->Timer1->isActive() || fenster->Timer2->isActive() || fenster->Timer6->isActive()});
    });
    sonde.start();
    const int8_t stufe = undostufe;
    a->trigger();
    sonde.stop();

    ASSERT_EQ(blicke.size(), 3u);
    EXPECT_EQ(blicke[0].titel, QStringLiteral("Bild analysieren"));
    EXPECT_EQ(blicke[0].status, QStringLiteral(" Bitmap umwandeln"));
    EXPECT_EQ(blicke[0].label, QStringLiteral("Bild optimieren"));
    EXPECT_TRUE(blicke[0].balken);
    EXPECT_EQ(blicke[1].titel, QStringLiteral("Bild vektorisieren"));
    EXPECT_EQ(blicke[2].titel, QStringLiteral("Vektoren optimieren"));
    EXPECT_FALSE(blicke[2].timer);

    // 48 staircases and the lone pixel; one undo takes them away, the picture stays selected.
    EXPECT_EQ(lebende_der_art(art_linie).size(), 49u);
    EXPECT_EQ(undostufe, stufe + 1);
    int32_t farbe = -1;
    objektfarbe(lebende_der_art(art_linie)[0], farbe);
    // A line keeps the colour of its pixels, qRgb(0, 0, 160) in the picture, RGB(0, 0, 160) in the
    // drawing.
    EXPECT_EQ(farbe, RGB(0, 0, 160));
    EXPECT_TRUE(text("statusanzeige").isEmpty());
    EXPECT_FALSE(sichtbar("Fortschrittsanzeige"));
    EXPECT_FALSE(sichtbar("Label16"));
    EXPECT_FALSE(bitmapstatus().isVisible());
    EXPECT_TRUE(fenster->Timer6->isActive());
    EXPECT_EQ(beschaeftigt, 0);
    EXPECT_EQ(lebende_der_art(art_bitmap).size(), 1u);
    // Undo through the menu removes all 49 lines in one step and leaves the picture.
    fenster->findChild<QAction *>(QStringLiteral("Undo1"))->trigger();
    EXPECT_TRUE(lebende_der_art(art_linie).empty());
    EXPECT_EQ(lebende_der_art(art_bitmap).size(), 1u);
}

TEST_F(Vektorisieren, HilfemodusZeigtNurDasThema)
{
    // An empty page 10808.html in a temporary resource folder and an opener that only records the
    // topic let the help call be seen without opening anything.
    QTemporaryDir ressourcen;
    QDir(ressourcen.path()).mkpath(QStringLiteral("hilfe"));
    QFile seite(ressourcen.path() + QStringLiteral("/hilfe/10808.html"));
    ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    seite.close();
    ressourcenordner_setzen(ressourcen.path());
    std::vector<int> themen;
    hilfeoeffner_setzen([&](int thema, const QString &) { themen.push_back(thema); });

    bitmap(treppen(6));
    // ToolButton50 switches help mode on, as the next line asserts.
    knopf("ToolButton50");
    ASSERT_TRUE(fenster->hilfemodus());
    punkt()->trigger();
    // In help mode the item only opens its topic and ends help mode: no lines, no status text, no
    // progress bar and undo step still 1.
    EXPECT_EQ(themen, std::vector<int>{10808});
    EXPECT_FALSE(fenster->hilfemodus());
    EXPECT_TRUE(lebende_der_art(art_linie).empty());
    EXPECT_TRUE(text("statusanzeige").isEmpty());
    EXPECT_FALSE(sichtbar("Fortschrittsanzeige"));
    EXPECT_EQ(undostufe, 1);

    // The opener and the resource folder are reset, so later tests get the defaults.
    hilfeoeffner_setzen(nullptr);
    ressourcenordner_setzen(QString());
}
