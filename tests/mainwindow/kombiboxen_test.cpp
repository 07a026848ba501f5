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
#include <QPainter>
#include <QTest>

namespace {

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
    k->resize(180, 24);
    aktiveebene = 1;
    ebenenlistefuellen();
    ASSERT_GE(k->count(), 1);
    EXPECT_EQ(rote_pixel(k->grab().toImage()), 0);
    ebenenschutz[0][1] = 1;
    EXPECT_GT(rote_pixel(k->grab().toImage()), 0);
}

TEST_F(Kombiboxen, HilfslinienstilAlsMusterlinie)
{
    QComboBox *k = box("ComboBox2");
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->count(), 5);
    k->setCurrentIndex(2);
    EXPECT_EQ(hilfslinienstift, 3);
    k->setCurrentIndex(0);
    EXPECT_EQ(hilfslinienstift, 1);

    hilfslinienfarbe = RGB(0, 0, 255);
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
