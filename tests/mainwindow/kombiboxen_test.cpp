// The owner-drawn layer and guide-line style boxes and the construction panel's pen box, on the
// real widgets of the main form.
#include "oberflaechentest.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/zeichenattribute.h"
#include "mainwindow/kombiboxen.h"
#include "platform/grundtypen.h"
#include "view/ebenenlisten.h"
#include "view/bedienzustand.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QTest>

namespace {

// Collects the Qt messages that arrive while meldung_merken is installed as the handler; each case
// clears it first.
QStringList qtmeldungen;

// What Qt writes to the console, but for the offscreen platform's notes on what it cannot do.
void meldung_merken(QtMsgType, const QMessageLogContext &, const QString &text)
{
    // Messages with this prefix come from the offscreen platform and are dropped, so only other
    // messages count.
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        qtmeldungen << text;
}

// Fixture on the main form; it keeps the drawing scale and resets the layer model in tear-down,
// since the tests change both globals.
class Kombiboxen : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        altermassstab = zeichnungsmassstab;
    }
    void TearDown() override
    {
        ebenenmodell_zuruecksetzen();
        zeichnungsmassstab = altermassstab;
        OberflaechenTest::TearDown();
    }
    QComboBox *box(const char *name) const
    {
        return fenster->findChild<QComboBox *>(QString::fromLatin1(name));
    }
    // Counts strongly red pixels (red above 200, green and blue below 60), which takes in pure red
    // but not black or the orange (255, 128, 0).
    static int rote_pixel(const QImage &bild)
    {
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return n;
    }
    double altermassstab = 100;
};

} // namespace

TEST_F(Kombiboxen, EbenentextZeigtNurEinenEigenenMassstab)
{
    zeichnungsmassstab = 100;
    ebenennamen[1] = QStringLiteral("Grundriss");
    struct Fall {
        double massstab;
        const char *text;
    };
    // A layer's own scale is shown as "[M 1:n]" only when it is non-zero and differs from the
    // drawing's 100; 2.5 is shown with a comma.
    for (const Fall &f : {Fall{50, "Grundriss   [M 1:50]"}, Fall{0, "Grundriss"}, Fall{100, "Grundriss"},
                          Fall{2.5, "Grundriss   [M 1:2,5]"}}) {
        SCOPED_TRACE(f.massstab);
        ebenenmassstaebe[1] = f.massstab;
        EXPECT_EQ(ebeneneintrag_text(0), QString::fromUtf8(f.text));
    }
}

TEST_F(Kombiboxen, FarbenNachSchutz)
{
    aktiveebene = 1;
    EXPECT_EQ(ebeneneintrag_farbe(0), QColor(Qt::black));
    EXPECT_EQ(unterebeneneintrag_farbe(1), QColor(Qt::black));
    // With layer 1 active, ebenenschutz[1][2] reds sub-layer item 1 only; adding
    // ebenenschutz[0][1] reds layer item 0 and turns sub-layer item 0 orange, while layer item 1
    // stays black.
    ebenenschutz[1][2] = 1;
    EXPECT_EQ(unterebeneneintrag_farbe(1), QColor(Qt::red));
    EXPECT_EQ(unterebeneneintrag_farbe(0), QColor(Qt::black));
    ebenenschutz[0][1] = 1;
    EXPECT_EQ(ebeneneintrag_farbe(0), QColor(Qt::red));
    EXPECT_EQ(unterebeneneintrag_farbe(0), QColor(255, 128, 0));
    EXPECT_EQ(unterebeneneintrag_farbe(1), QColor(Qt::red));
    EXPECT_EQ(ebeneneintrag_farbe(1), QColor(Qt::black));
}

TEST_F(Kombiboxen, GeschuetzteEbeneErscheintRotInDerGeschlossenenBox)
{
    QComboBox *k = box("ComboBox5");
    ASSERT_NE(k, nullptr);
    // A fixed size gives the grab of the closed box a known picture.
    k->resize(180, 24);
    aktiveebene = 1;
    ebenenlistefuellen();
    ASSERT_GE(k->count(), 1);
    EXPECT_EQ(rote_pixel(k->grab().toImage()), 0);
    ebenenschutz[0][1] = 1;
    // Protecting the layer must put red pixels into the closed box.
    EXPECT_GT(rote_pixel(k->grab().toImage()), 0);
}

TEST_F(Kombiboxen, HilfslinienstilAlsMusterlinie)
{
    QComboBox *k = box("ComboBox2");
    ASSERT_NE(k, nullptr);
    // Five style rows; row 2 selects pen 3 and row 0 pen 1, so the stored pen is the row plus one.
    ASSERT_EQ(k->count(), 5);
    k->setCurrentIndex(2);
    EXPECT_EQ(hilfslinienstift, 3);
    k->setCurrentIndex(0);
    EXPECT_EQ(hilfslinienstift, 1);

    hilfslinienfarbe = RGB(0, 0, 255);
    // Paints one row through the box's delegate into a grey 100x16 image with a white base and
    // counts pure-blue pixels on row 7; x 2 and x 80 on that row and (30, 12) below it must stay
    // white.
    const auto muster = [k](int zeile) {
        QImage bild(100, 16, QImage::Format_RGB32);
        bild.fill(Qt::gray);
        QPainter maler(&bild);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 100, 16);
        option.palette.setColor(QPalette::Base, Qt::white);
        k->itemDelegate()->paint(&maler, option, k->model()->index(zeile, 0));
        maler.end();
        int blau = 0;
        for (int x = 0; x < 100; ++x)
            blau += bild.pixelColor(x, 7) == QColor(0, 0, 255);
        EXPECT_EQ(bild.pixelColor(2, 7), QColor(Qt::white));
        EXPECT_EQ(bild.pixelColor(80, 7), QColor(Qt::white));
        EXPECT_EQ(bild.pixelColor(30, 12), QColor(Qt::white));
        return blau;
    };
    const int voll = muster(0), gestrichelt = muster(1), gepunktet = muster(2);
    // A solid line gives at least 65 blue pixels; dashes give fewer but more than 20, dots fewer
    // but more than 10.
    EXPECT_GE(voll, 65);
    EXPECT_LT(gestrichelt, voll);
    EXPECT_GT(gestrichelt, 20);
    EXPECT_LT(gepunktet, voll);
    EXPECT_GT(gepunktet, 10);
}

TEST_F(Kombiboxen, ZeichenstiftGiltFuerAlleSchwesterboxen)
{
    QComboBox *k = box("ComboBox4");
    ASSERT_NE(k, nullptr);
    zeichenstift = 0;
    stiftlisten_fuellen();
    ASSERT_GE(k->count(), 5);
    // From row 3, one Down key moves to row 4, which sets zeichenstift to 4, and every sibling pen
    // box must then show row 4 too.
    k->setCurrentIndex(3);
    k->setFocus();
    QTest::keyClick(k, Qt::Key_Down);
    EXPECT_EQ(zeichenstift, 4);
    for (const char *name : {"ComboBox3", "ComboBox9", "ComboBox10", "ComboBox4"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(box(name), nullptr);
        EXPECT_EQ(box(name)->currentIndex(), 4);
    }
    zeichenstift = 0;
}

// The painted layer boxes, once they had the keyboard (clicked, their list closed with Esc),
// let the focus go without a word on the console: their painter is no item editor.
TEST_F(Kombiboxen, EbenenboxGibtDenFokusOhneMeldungAb)
{
    aktiveebene = 1;
    aktiveunterebene = 1;
    unterebenennamen[1][1] = QStringLiteral("Wände");
    unterebenennamen[1][2] = QStringLiteral("Möbel");
    ebenenlistefuellen();
    unterebenenlistefuellen();
    auto *feld = element<QLineEdit>("x1eingabe");
    ASSERT_NE(feld, nullptr);
    struct Fall {
        const char *name;
        uint8_t eltern; // the protection that paints the item red: of the layer, of the sub-layer
    };
    for (const Fall &f : {Fall{"ComboBox5", 0}, Fall{"ComboBox8", 1}}) {
        const char *name = f.name;
        SCOPED_TRACE(name);
        QComboBox *k = box(name);
        ASSERT_NE(k, nullptr);
        ASSERT_TRUE(k->isVisible());
        ASSERT_GE(k->count(), 1);
        qtmeldungen.clear();
        // The handler is swapped only for the click, the popup and the focus moves, and the
        // previous one is put back before the expectations run.
        const QtMessageHandler vorher = qInstallMessageHandler(meldung_merken);
        QTest::mouseClick(k, Qt::LeftButton);
        QAbstractItemView *liste = k->view();
        // Waits up to 60 s each for the popup list to open and then close after Esc.
        const bool offen = QTest::qWaitFor([liste] { return liste->isVisible(); }, 60000);
        QTest::keyClick(liste, Qt::Key_Escape);
        const bool zu = QTest::qWaitFor([liste] { return !liste->isVisible(); }, 60000);
        // Offscreen the closed list may keep the activation, which a desktop gives back.
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get(), 60000));
        bool fokus = true;
        // Focus moves to the box by tab and away to the text field by mouse twice, covering a
        // first and a repeated hand-over; any console message on the way fails the case.
        for (int runde = 0; runde < 2; ++runde) {
            k->setFocus(Qt::TabFocusReason);
            fokus = fokus && k->hasFocus();
            feld->setFocus(Qt::MouseFocusReason);
        }
        QApplication::processEvents();
        qInstallMessageHandler(vorher);
        EXPECT_TRUE(offen);
        EXPECT_TRUE(zu);
        EXPECT_TRUE(fokus);
        EXPECT_TRUE(qtmeldungen.isEmpty()) << qtmeldungen.join(QLatin1Char('\n')).toStdString();
        // The closed box still shows its item in the layer's colour.
        ebenenschutz[f.eltern][1] = 1;
        EXPECT_GT(rote_pixel(k->grab().toImage()), 0);
        // Cleared so the next case starts with its layer unprotected.
        ebenenschutz[f.eltern][1] = 0;
    }
}
