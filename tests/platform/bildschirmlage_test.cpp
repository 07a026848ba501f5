// Windows placed on a screen keep their whole frame, title bar included, within the screen's
// free area; the help viewer opens there, from the main window or from a dialog.
#include "platform/bildschirmlage.h"
#include "platform/hilfefenster.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QRect klein(0, 0, 1280, 800), gross(0, 0, 1920, 1080);
const QMargins titelleiste(4, 30, 4, 4);

QRect aussen(const QRect &innen, const QMargins &rahmen) { return innen.marginsAdded(rahmen); }

struct Lage {
    const char *name;
    QRect innen;
    QMargins rahmen;
    QRect frei;
    QRect erwartet;
};

class Einpassen : public ::testing::TestWithParam<Lage> {};

TEST_P(Einpassen, RahmenLiegtGanzImFreienBereich)
{
    const Lage &l = GetParam();
    const QRect ist = fenster_einpassen(l.innen, l.rahmen, l.frei);
    EXPECT_EQ(ist, l.erwartet);
    EXPECT_TRUE(l.frei.contains(aussen(ist, l.rahmen)));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Einpassen,
    ::testing::Values(
        // Already inside: unchanged.
        Lage{"innen_1280", QRect(100, 100, 220, 480), titelleiste, klein, QRect(100, 100, 220, 480)},
        // The bottom edge below an 800-pixel screen: moved up by the overhang and the frame.
        Lage{"unten_drueber_1280", QRect(1000, 339, 220, 480), titelleiste, klein, QRect(1000, 316, 220, 480)},
        Lage{"unten_drueber_1920", QRect(1600, 619, 220, 480), titelleiste, gross, QRect(1600, 596, 220, 480)},
        // Off to the left and above.
        Lage{"links_oben", QRect(-50, -10, 220, 480), titelleiste, gross, QRect(4, 30, 220, 480)},
        // Larger than the screen: as large as the screen allows, frame included.
        Lage{"zu_gross_1280", QRect(0, 0, 1435, 837), titelleiste, klein, QRect(4, 30, 1272, 766)},
        Lage{"zu_gross_1920", QRect(0, 0, 2500, 1200), titelleiste, gross, QRect(4, 30, 1912, 1046)},
        // Without a frame (not shown yet).
        Lage{"ohne_rahmen", QRect(1200, 700, 220, 480), QMargins(), klein, QRect(1060, 320, 220, 480)},
        // A second screen to the right of the first.
        Lage{"zweiter_schirm", QRect(3000, 900, 760, 640), titelleiste, QRect(1920, 0, 1280, 800),
             QRect(2436, 156, 760, 640)}),
    [](const ::testing::TestParamInfo<Lage> &i) { return std::string(i.param.name); });

TEST(Zentrieren, FormGroesseWoSiePasstSonstDerFreieBereich)
{
    EXPECT_EQ(fenster_zentrieren(QSize(1037, 837), titelleiste, gross),
              QRect((1920 - 1045) / 2 + 4, (1080 - 871) / 2 + 30, 1037, 837));
    const QRect r = fenster_zentrieren(QSize(1037, 837), titelleiste, klein);
    EXPECT_EQ(r.size(), QSize(1037, 766));
    EXPECT_TRUE(klein.contains(aussen(r, titelleiste)));
    EXPECT_EQ(aussen(r, titelleiste).center().x(), klein.center().x());
    // A minimum larger than the screen keeps the title bar on it.
    const QRect m = fenster_zentrieren(QSize(1037, 837), titelleiste, klein, QSize(1500, 900));
    EXPECT_EQ(m.topLeft(), QPoint(4, 30));
    EXPECT_EQ(m.size(), QSize(1500, 900));
}

// The help viewer at its first showing: 760 × 640 centred; afterwards where it was, pulled
// onto the screen when it would end below it.
TEST(Hilfefenster, LiegtAufDemBildschirm)
{
    THilfefenster &hilfe = THilfefenster::fenster();
    for (const QRect &frei : {klein, gross}) {
        hilfe.einpassen(frei);
        EXPECT_TRUE(frei.contains(hilfe.frameGeometry()));
        hilfe.setGeometry(QRect(frei.right() - 300, frei.bottom() - 200, 760, 640));
        hilfe.einpassen(frei);
        EXPECT_TRUE(frei.contains(hilfe.frameGeometry()));
        EXPECT_EQ(hilfe.size(), QSize(760, 640));
    }
    hilfe.setGeometry(QRect(0, 0, 760, 640));
    hilfe.einpassen(QRect(0, 0, 640, 480));
    EXPECT_TRUE(QRect(0, 0, 640, 480).contains(hilfe.frameGeometry()));
}

// Asked from a modal dialog, the viewer opens on the screen, whole.
TEST(Hilfefenster, AusEinemDialogAufDemBildschirm)
{
    QTemporaryDir ordner;
    const QString seite = QDir(ordner.path()).filePath(QStringLiteral("2.html"));
    QFile f(seite);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Seite</title></head><body>Text</body></html>");
    f.close();
    THilfefenster &hilfe = THilfefenster::fenster();
    // Where a dialog low on the screen might leave it.
    hilfe.setGeometry(QRect(200, 500, 760, 640));
    QDialog dialog;
    bool gezeigt = false;
    QRect lage;
    QTimer::singleShot(0, &dialog, [&] {
        hilfe.zeigen(QUrl::fromLocalFile(seite));
        gezeigt = QTest::qWaitFor([&] { return hilfe.isVisible(); });
        lage = hilfe.frameGeometry();
        hilfe.close();
        dialog.reject();
    });
    dialog.exec();
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(freie_flaeche(&hilfe).contains(lage)) << lage.x() << "," << lage.y() << " " << lage.width() << "x" << lage.height() << " in " << freie_flaeche(&hilfe).width() << "x" << freie_flaeche(&hilfe).height();
}

} // namespace
