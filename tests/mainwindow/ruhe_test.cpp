// The program at rest and after a modal dialog: timer ticks that change nothing paint nothing,
// a ruler asked to paint paints once, and when a dialog closes the rulers show what they
// showed before and the keyboard is back on the surface's stand-in. The polling timers sleep
// while nothing they watch changes and still show every change the user makes.
#include "einstellungshilfen.h"
#include "modalhilfe.h"
#include "fenstertest.h"
#include "oberflaechentest.h"

#include "kernel/fensterdienste.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "view/ansichtshilfen.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>

#include <functional>

namespace {

// Counts the paint events of every widget, by object name.
class Malzaehler : public QObject {
public:
    Malzaehler() { qApp->installEventFilter(this); }
    ~Malzaehler() override { qApp->removeEventFilter(this); }
    int gesamt() const
    {
        int n = 0;
        for (int k : je_name)
            n += k;
        return n;
    }
    QHash<QString, int> je_name;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Paint)
            ++je_name[objekt->objectName()];
        return false;
    }
};

void ruhig_werden()
{
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
}

class Ruhe : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // The rulers on, as the program starts.
        linealanzeigen = 0;
        QAction *lineal = fenster->findChild<QAction *>(QStringLiteral("Lineal1"));
        ASSERT_NE(lineal, nullptr);
        lineal->trigger();
        ASSERT_EQ(linealanzeigen, 1);
        ASSERT_TRUE(fenster->Linealoben->isVisible());
        fenster->Figurzeichnen();
        fenster->setdummyfocus();
        ruhig_werden();
    }

    // What the window shows of a widget (not a fresh rendering of it).
    QImage gezeigt(const QWidget *w) const
    {
        const QPixmap fenster_bild = fenster->screen()->grabWindow(fenster->winId());
        return fenster_bild.copy(QRect(w->mapTo(fenster.get(), QPoint()), w->size())).toImage();
    }
};

} // namespace

TEST_F(Ruhe, TicksOhneAenderungMalenNichts)
{
    const auto ticks = [this] {
        fenster->Timer6Timer();
        fenster->Timer1Timer();
        fenster->Timer8Timer();
        fenster->cursortimerTimer();
        QApplication::processEvents();
    };
    // The first round brings the controls in step with the drawing.
    ticks();
    ruhig_werden();
    Malzaehler zaehler;
    for (int k = 0; k < 20; ++k)
        ticks();
    ruhig_werden();
    EXPECT_EQ(zaehler.gesamt(), 0) << zaehler.je_name.keys().join(QLatin1Char(' ')).toStdString();
    // Without a held arrow key the scrolling timer sleeps; an arrow key wakes it.
    EXPECT_FALSE(fenster->cursortimer->isActive());
    QTest::keyPress(fenster->findChild<QWidget *>(QStringLiteral("dummy")), Qt::Key_Right);
    EXPECT_TRUE(fenster->cursortimer->isActive());
    QTest::keyRelease(fenster->findChild<QWidget *>(QStringLiteral("dummy")), Qt::Key_Right);
}

// A ruler asked to paint paints once; it does not ask the other ruler, which would ask back.
TEST_F(Ruhe, EinLinealMaltEinmal)
{
    Malzaehler zaehler;
    fenster->Linealoben->update();
    ruhig_werden();
    EXPECT_EQ(zaehler.je_name.value(QStringLiteral("Linealoben")), 1);
    EXPECT_EQ(zaehler.je_name.value(QStringLiteral("Lineallinks")), 0);
    fenster->linealzeichnen();
    ruhig_werden();
    EXPECT_EQ(zaehler.je_name.value(QStringLiteral("Linealoben")), 2);
    EXPECT_EQ(zaehler.je_name.value(QStringLiteral("Lineallinks")), 1);
}

// A modal dialog comes up while a command runs (beschaeftigt, as the file commands have it),
// the window system asks the rulers to paint meanwhile, and the dialog is closed: the rulers
// show their scales as before, and the keyboard is on "dummy" again.
TEST_F(Ruhe, NachEinemDialogLinealeUndTastaturWieVorher)
{
    const QImage oben = gezeigt(fenster->Linealoben), links = gezeigt(fenster->Lineallinks);
    ASSERT_GT(pixel_mit_farbe(oben, RGB(0, 0, 0)), 20); // the ticks are there
    const TMeldungshaken meldungen = meldungshaken();
    const TDateidialoghaken dateidialoge = dateidialoghaken();
    meldungshaken_setzen(nullptr);
    dateidialoghaken_setzen(nullptr);

    const struct {
        const char *name;
        std::function<void()> dialog;
    } faelle[] = {
        {"Fehlermeldung",
         [] {
             beschaeftigt = 1;
             MessageDlg(QStringLiteral("Die Datei ist beschädigt."), mtError, mbOK, 0);
             beschaeftigt = 0;
         }},
        {"Öffnen abgebrochen",
         [this] { fenster->findChild<QAction *>(QStringLiteral("ffnen1"))->trigger(); }},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        bool gesehen = false;
        modal_erwarten(
            "modal", [](QWidget *) { return true; },
            [this, &gesehen](QWidget *dialog) {
                gesehen = true;
                fenster->Linealoben->update();
                fenster->Lineallinks->update();
                QApplication::processEvents();
                dialog->close();
            });
        f.dialog();
        ruhig_werden();
        EXPECT_TRUE(gesehen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(gezeigt(fenster->Linealoben) == oben);
        EXPECT_TRUE(gezeigt(fenster->Lineallinks) == links);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("dummy"));
        EXPECT_TRUE(fenster->isActiveWindow());
    }
    meldungshaken_setzen(meldungen);
    dateidialoghaken_setzen(dateidialoge);
}

namespace {

// Counts the timer events of objects below a widget (a line edit's caret blinks in a helper
// object of its own).
class Weckerzaehler : public QObject {
public:
    explicit Weckerzaehler(const QObject *wurzel) : wurzel_(wurzel) { qApp->installEventFilter(this); }
    ~Weckerzaehler() override { qApp->removeEventFilter(this); }
    int anzahl = 0;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Timer)
            for (const QObject *o = objekt; o; o = o->parent())
                if (o == wurzel_) {
                    ++anzahl;
                    break;
                }
        return false;
    }

private:
    const QObject *wurzel_;
};

// The program as started, its timers running, driven by real keys, clicks and the clipboard.
class Schlaf : public ::testing::Test {
protected:
    void SetUp() override
    {
        umgebung = std::make_unique<TEinstellungsumgebung>(false);
        fenster = programmlauf_starten({});
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        flaeche = fenster->findChild<QWidget *>(QStringLiteral("Zeichenflaeche"));
        ASSERT_NE(flaeche, nullptr);
        fangaktiv = 0;
    }
    void TearDown() override
    {
        fenster.reset();
        umgebung.reset();
    }

    // The timer has found nothing new for a while and sleeps.
    bool schlaeft(QTimer *t) const
    {
        return QTest::qWaitFor([&] { return !t->isActive(); }, 5000) && fenster->zeitgeber_schlaeft(t);
    }
    void klick(int x, int y)
    {
        QTest::mouseMove(flaeche, QPoint(x + 1, y));
        QTest::mouseMove(flaeche, QPoint(x, y));
        QTest::mousePress(flaeche, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, QPoint(x, y));
    }
    void knopf(const char *name)
    {
        auto *b = fenster->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    QString undoanzeige() const { return fenster->findChild<QLabel *>(QStringLiteral("Panel_undoanzeige"))->text(); }

    std::unique_ptr<TEinstellungsumgebung> umgebung;
    std::unique_ptr<TFenster> fenster;
    QWidget *flaeche = nullptr;
};

} // namespace

// At rest no timer of the form ticks; the interface-state tick still shows what the clipboard,
// a key and a click change, as soon as it did when it ticked ten times a second.
TEST_F(Schlaf, ZustandstickSchlaeftUndZeigtJedeAenderung)
{
    for (QTimer *t : {fenster->Timer1, fenster->Timer6})
        EXPECT_TRUE(schlaeft(t)) << t->objectName().toStdString();
    EXPECT_FALSE(fenster->Timer8->isActive());
    for (QTimer *t : fenster->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();

    // A new clipboard content: paste follows it.
    QAction *einfuegen = fenster->findChild<QAction *>(QStringLiteral("Einfgen1"));
    ASSERT_NE(einfuegen, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("nur Text"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !einfuegen->isEnabled(); }, 3000));
    ASSERT_TRUE(schlaeft(fenster->Timer6));
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QApplication::clipboard()->setImage(bild);
    EXPECT_TRUE(QTest::qWaitFor([&] { return einfuegen->isEnabled(); }, 3000));

    // A line drawn with the mouse, then undone by its key: the undo counter follows both.
    ASSERT_TRUE(schlaeft(fenster->Timer6));
    const QString vorher = undoanzeige();
    knopf("Toolbutton161");
    knopf("ToolButton119");
    ASSERT_EQ(werkzeugcode, 1);
    klick(100, 100);
    klick(300, 200);
    knopf("Toolbutton9");
    const auto gezeigt = [] { return QString::number(hoechsteundostufe > 1 ? undostufe - 1 : undostufe); };
    EXPECT_NE(gezeigt(), vorher);
    EXPECT_TRUE(QTest::qWaitFor([&] { return undoanzeige() == gezeigt(); }, 3000));
    ASSERT_TRUE(schlaeft(fenster->Timer6));
    const QString gezeichnet = undoanzeige();
    QTest::keyClick(fenster->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(gezeigt(), gezeichnet);
    EXPECT_TRUE(QTest::qWaitFor([&] { return undoanzeige() == gezeigt(); }, 3000)) << undoanzeige().toStdString();
    EXPECT_EQ(undoanzeige(), vorher);
}

// A timer stopped on purpose while it slept is not woken by input; started again, it ticks.
TEST_F(Schlaf, AngehaltenBleibtAngehalten)
{
    ASSERT_TRUE(schlaeft(fenster->Timer6));
    fensterdienste().zustandstimer_anhalten(true);
    QTest::keyClick(fenster->windowHandle(), Qt::Key_Shift);
    QTest::mouseMove(flaeche, QPoint(200, 200));
    QTest::qWait(100);
    for (QTimer *t : {fenster->Timer1, fenster->Timer2, fenster->Timer6})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    fensterdienste().zustandstimer_anhalten(false);
    EXPECT_TRUE(fenster->Timer6->isActive());
}

// The form counts as active again shortly after the window system says so; the watch ends
// then. A cross-hair hidden while the form was inactive is drawn again after it.
TEST_F(Schlaf, AktivierungUndFadenkreuz)
{
    ASSERT_TRUE(schlaeft(fenster->Timer1));
    EXPECT_FALSE(fenster->Timer8->isActive());
    fenster->FormDeactivate(fenster.get());
    EXPECT_EQ(fensteraktiv, 0);
    EXPECT_EQ(fadenkreuzverdeckt, 1);
    EXPECT_TRUE(fenster->Timer8->isActive());
    // The window is still the active one: the watch sees it.
    EXPECT_TRUE(QTest::qWaitFor([] { return fensteraktiv == 1; }, 3000));
    EXPECT_FALSE(fenster->Timer8->isActive());
    fenster->ApplicationActivate(fenster.get());
    EXPECT_TRUE(fenster->Timer1->isActive());
    EXPECT_TRUE(QTest::qWaitFor([] { return fadenkreuzverdeckt == 0; }, 3000));

    // Hidden by a mouse move's handler while the timer slept: the move woke it.
    ASSERT_TRUE(schlaeft(fenster->Timer1));
    QTest::mouseMove(flaeche, QPoint(150, 150));
    fadenkreuzverdeckt = 1;
    EXPECT_TRUE(QTest::qWaitFor([] { return fadenkreuzverdeckt == 0; }, 3000));
}

// The hidden edit that holds the keyboard for the surface does not blink; an edit the user
// types into does, at the desktop's rate.
TEST_F(Schlaf, NurEinSichtbaresFeldBlinkt)
{
    const auto blinkt = [](QWidget *feld, int zeit) {
        Weckerzaehler zaehler(feld);
        QTest::qWait(2 * zeit);
        return zaehler.anzahl;
    };
    klick(400, 300);
    QWidget *dummy = QApplication::focusWidget();
    ASSERT_NE(dummy, nullptr);
    ASSERT_EQ(dummy->objectName(), QStringLiteral("dummy"));
    EXPECT_EQ(blinkt(dummy, 1000), 0);

    knopf("Toolbutton161");
    knopf("ToolButton119");
    ASSERT_EQ(werkzeugcode, 1);
    knopf("ToolButton83"); // "Numerische Eingabe"
    auto *x1 = fenster->findChild<QLineEdit *>(QStringLiteral("x1eingabe"));
    ASSERT_NE(x1, nullptr);
    ASSERT_TRUE(x1->isVisible());
    QTest::mouseClick(x1, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), x1);
    const int blinkzeit = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(blinkzeit, 1);
    EXPECT_GE(blinkt(x1, blinkzeit), 2);
}

// The catalogue's buttons follow the selected symbol while the catalogue is shown; closed, its
// timer stays stopped whatever the user does.
TEST_F(Schlaf, KatalogknoepfeFolgenDerWahl)
{
    fenster->Symbolmanager1Click(nullptr);
    auto *liste = fenster->findChild<QListWidget *>(QStringLiteral("Symbollistbox"));
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->isVisible());
    if (liste->count() == 0)
        liste->addItems({QStringLiteral("Eins"), QStringLiteral("Zwei")});
    liste->setCurrentRow(-1);
    QWidget *knopf1 = fenster->findChild<QWidget *>(QStringLiteral("Button1"));
    ASSERT_NE(knopf1, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !knopf1->isEnabled(); }, 3000));
    ASSERT_TRUE(schlaeft(fenster->Timer3));
    const QRect zeile = liste->visualItemRect(liste->item(0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
    ASSERT_EQ(liste->currentRow(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return knopf1->isEnabled(); }, 3000));

    ASSERT_TRUE(schlaeft(fenster->Timer3));
    fenster->Symbolmanager1Click(nullptr);
    EXPECT_FALSE(fenster->Timer3->isActive());
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::qWait(100);
    EXPECT_FALSE(fenster->Timer3->isActive());
}
