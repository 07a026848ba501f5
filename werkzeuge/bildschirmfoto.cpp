// A picture of the program at work, for a look at the real window: the program started as
// its entry starts it, a drawing made through the tool buttons and clicks on the drawing
// surface, then a line being drawn with its first point typed into the coordinate panel.
// The window is saved as a PNG. Settings and user data go to a fresh temporary folder, so
// the picture does not depend on whoever runs it.
// With a folder as second argument it first writes one picture per tool group into it: the
// group's button pressed, the upper part of the window with its tool panel.
//   bildschirmfoto <picture.png> [<folder>]  (make bildschirmfoto: build/bildschirmfoto.png, under Xvfb)
#include "kernel/bildaufbau.h"
#include "mainwindow/fenster.h"
#include "mainwindow/programm.h"
#include "kernel/zeichenattribute.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "kernel/fangoptionen.h"
#include "kernel/mehrfachlinien.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <initializer_list>

namespace {

class TBediener {
public:
    explicit TBediener(TFenster &f) : fenster(f)
    {
        flaeche = fenster.findChild<TZeichenflaeche *>(QStringLiteral("Zeichenflaeche"));
        // The cursor is where the mouse was last moved.
        mauszeiger_ersetzen([this] {
            const QPoint g = flaeche->mapToGlobal(maus);
            return TPoint{g.x(), g.y()};
        }, [](TPoint) {});
    }
    ~TBediener() { mauszeiger_ersetzen(nullptr, nullptr); }

    bool bereit() const { return flaeche != nullptr; }
    bool sichtbar(const char *name) const
    {
        const auto *w = fenster.findChild<QWidget *>(QString::fromLatin1(name));
        return w && w->isVisible();
    }

    // Qt drops a move to where the cursor already is; a step aside first makes every move
    // reach the surface.
    void bewegen(int x, int y)
    {
        maus = QPoint(x + 1, y);
        QTest::mouseMove(flaeche, maus);
        maus = QPoint(x, y);
        QTest::mouseMove(flaeche, maus);
    }
    // The form's clock shows the cross-hair once the cursor is over the surface; until then
    // the surface takes no points. A hand is never faster than that.
    void auf_fadenkreuz_warten()
    {
        for (int n = 0; n < 200 && fadenkreuzverdeckt != 0; ++n)
            QTest::qWait(10);
    }
    void klick(int x, int y, Qt::MouseButton knopf = Qt::LeftButton)
    {
        bewegen(x, y);
        auf_fadenkreuz_warten();
        bewegen(x, y);
        QTest::mousePress(flaeche, knopf, {}, maus);
        QTest::mouseRelease(flaeche, knopf, {}, maus);
    }
    void klicks(std::initializer_list<QPoint> punkte)
    {
        for (const QPoint &p : punkte)
            klick(p.x(), p.y());
    }
    void knopf(const char *name)
    {
        if (auto *b = fenster.findChild<QAbstractButton *>(QString::fromLatin1(name))) {
            b->click();
        }
        else
            std::fprintf(stderr, "bildschirmfoto: kein Knopf %s\n", name);
    }
    void tippen(const char *feld, const QString &text)
    {
        auto *e = fenster.findChild<QLineEdit *>(QString::fromLatin1(feld));
        if (!e) {
            std::fprintf(stderr, "bildschirmfoto: kein Feld %s\n", feld);
            return;
        }
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }

private:
    TFenster &fenster;
    TZeichenflaeche *flaeche = nullptr;
    QPoint maus{0, 0};
};

void farbe(int r, int g, int b) { zeichenfarbe = r | (g << 8) | (b << 16); }

void zeichnen(TBediener &b)
{
    // Points where the clicks are: no snapping, and the coordinate panel out of the way (a
    // click would only fill its fields).
    fangaktiv = 0;
    if (b.sichtbar("Koordinateneingabe"))
        b.knopf("ToolButton83");
    b.knopf("Toolbutton161");
    zeichenstift = 3;
    farbe(200, 0, 0);
    b.knopf("ToolButton119");
    b.klicks({{40, 40}, {260, 120}});
    farbe(0, 120, 0);
    b.knopf("ToolButton125");
    b.klicks({{300, 40}, {460, 150}});
    farbe(0, 0, 200);
    b.knopf("ToolButton28");
    b.klicks({{580, 100}, {640, 100}});
    farbe(160, 0, 160);
    b.knopf("ToolButton33");
    b.klicks({{120, 300}, {200, 300}, {200, 250}, {40, 320}});
    farbe(0, 140, 140);
    b.knopf("ToolButton52");
    b.klicks({{360, 290}, {450, 240}});
    farbe(120, 60, 0);
    b.knopf("ToolButton48");
    b.klicks({{580, 280}, {640, 250}});
    farbe(0, 0, 0);
    b.knopf("ToolButton122");
    b.klicks({{40, 420}, {120, 380}, {200, 460}, {280, 400}});
    b.klick(300, 500, Qt::RightButton);
    farbe(200, 100, 0);
    b.knopf("ToolButton184");
    b.klicks({{330, 420}, {400, 370}, {470, 470}});
    b.bewegen(540, 400);
    b.klick(540, 400, Qt::RightButton);
    farbe(0, 0, 0);
    b.knopf("ToolButton82");
    b.klicks({{580, 460}, {760, 460}, {620, 360}, {740, 540}});
    mehrfachlinienfarben = {0, 0, 0x0000C0, 0x00A000, 0xC00000, 0x008080, 0x800080};
    b.knopf("ToolButton123");
    b.klicks({{80, 540}, {300, 540}, {200, 620}});
    b.klick(400, 620, Qt::RightButton);

    // A line being drawn: its first point typed into the coordinate panel, the rubber band
    // following the mouse, the status line showing length and angle.
    b.knopf("ToolButton119");
    b.knopf("ToolButton83");
    b.tippen("x1eingabe", QStringLiteral("420"));
    b.tippen("y1eingabe", QStringLiteral("-560"));
    b.knopf("Button2");
    b.bewegen(560, 610);
}

// One picture per group button: the bars, the group buttons and the group's tool panel.
bool panels_fotografieren(TFenster &fenster, TBediener &b, const QString &ordner)
{
    const char *gruppen[] = {"Toolbutton158", "Toolbutton23",  "Toolbutton165", "Toolbutton166",
                             "Toolbutton161", "Toolbutton163", "Toolbutton159", "Toolbutton160",
                             "Toolbutton164", "Toolbutton35",  "Toolbutton162", "Toolbutton167",
                             "Toolbutton76",  "SpeedButton59"};
    for (const char *g : gruppen) {
        b.knopf(g);
        QTest::qWait(100);
        const QString datei = ordner + QStringLiteral("/panel_") + QString::fromLatin1(g) + QStringLiteral(".png");
        if (!fenster.grab(QRect(0, 0, fenster.width(), 260)).save(datei)) {
            std::fprintf(stderr, "bildschirmfoto: %s nicht geschrieben\n", qPrintable(datei));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "Aufruf: %s <bild.png> [<ordner>]\n", argv[0]);
        return 2;
    }
    QTemporaryDir umgebung;
    if (!umgebung.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(umgebung.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(umgebung.filePath(QStringLiteral("data"))));
    QApplication app(argc, argv);
    const QString datei = QString::fromLocal8Bit(argv[1]);
    const auto fenster = programm_starten({QApplication::applicationFilePath(), QStringLiteral("-i"), umgebung.path() + QStringLiteral("/")});
    fenster->move(0, 0);
    fenster->resize(1280, 900);
    QTest::qWait(200);
    TBediener bediener(*fenster);
    if (!bediener.bereit()) {
        std::fprintf(stderr, "bildschirmfoto: keine Zeichenfläche\n");
        return 1;
    }
    if (argc == 3 && !panels_fotografieren(*fenster, bediener, QString::fromLocal8Bit(argv[2])))
        return 1;
    zeichnen(bediener);
    QTest::qWait(300);
    if (!fenster->grab().save(datei)) {
        std::fprintf(stderr, "bildschirmfoto: %s nicht geschrieben\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", argv[1]);
    return 0;
}
