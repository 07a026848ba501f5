// The program at rest and after a modal dialog: timer ticks that change nothing paint nothing,
// a ruler asked to paint paints once, and when a dialog closes the rulers show what they
// showed before and the keyboard is back on the surface's stand-in.
#include "oberflaechentest.h"

#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "view/ansichtshilfen.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QPixmap>
#include <QScreen>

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
        QTimer::singleShot(0, [this, &gesehen] {
            QWidget *dialog = QApplication::activeModalWidget();
            gesehen = dialog != nullptr;
            fenster->Linealoben->update();
            fenster->Lineallinks->update();
            QApplication::processEvents();
            if (dialog)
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
