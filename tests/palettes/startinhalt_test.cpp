// The starter content shipped in resources/: a few bathroom symbols for the catalogue folder
// the settings name at first, a few textures for the texture folder. A new user's catalogue
// and texture lists show them. With KORVIDA_STARTINHALT naming the resources folder the
// first test draws the files anew with the program's own symbol writer.
#include "oberflaechentest.h"

#include "files/symboldatei.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "mainwindow/programm.h"
#include "platform/dienste.h"
#include "properties/texturdialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace {

// In drawing millimetres at 1:50.
struct TStartsymbol {
    // Also used as the file name, with ".KDS" appended.
    const char *name;
    // Each line is given as x1, y1, x2, y2.
    std::vector<std::array<double, 4>> linien;
    std::vector<std::array<double, 4>> ellipsen; // centre, radii
};

// Returns four edges that run round from (x,y) back to the start. For example, rechteck(0,0,8,3.6)
// gives (0,0)-(8,0), (8,0)-(8,3.6), (8,3.6)-(0,3.6) and (0,3.6)-(0,0).
std::vector<std::array<double, 4>> rechteck(double x, double y, double b, double h)
{
    return {{x, y, x + b, y}, {x + b, y, x + b, y + h}, {x + b, y + h, x, y + h}, {x, y + h, x, y}};
}

// A fold expression appends each part in the order it is given.
template <class... T>
std::vector<std::array<double, 4>> zusammen(T... teile)
{
    std::vector<std::array<double, 4>> alle;
    (alle.insert(alle.end(), teile.begin(), teile.end()), ...);
    return alle;
}

const std::vector<TStartsymbol> &startsymbole()
{
    // Built once on the first call. The returned reference stays valid until the program ends.
    static const std::vector<TStartsymbol> s = {
        {"Badewanne", zusammen(rechteck(0, 0, 34, 15), rechteck(1.5, 1.5, 31, 12)), {{30, 7.5, 0.8, 0.8}}},
        {"Dusche", zusammen(rechteck(0, 0, 18, 18), std::vector<std::array<double, 4>>{{0, 0, 18, 18}, {0, 18, 18, 0}}),
         {{9, 9, 1, 1}}},
        {"Waschbecken", rechteck(0, 0, 12, 9), {{6, 4, 4.5, 3}, {6, 8, 0.6, 0.6}}},
        {"WC", rechteck(0, 0, 8, 3.6), {{4, 9, 3.6, 5.4}}},
        {"Bidet", rechteck(0, 0, 7.6, 2), {{3.8, 7.6, 3.4, 5}, {3.8, 4.4, 0.5, 0.5}}},
    };
    return s;
}

// Small tileable pictures drawn here, 64 pixels square.
QImage starttextur(const QString &name)
{
    QImage bild(64, 64, QImage::Format_RGB32);
    QPainter p(&bild);
    // A fixed seed makes each picture identical on every run. Each call returns 15 bits, from 0 to
    // 32767.
    uint32_t zufall = 12345;
    const auto naechste = [&zufall] {
        zufall = zufall * 1103515245u + 12345u;
        return int((zufall >> 16) & 0x7fff);
    };
    if (name == QLatin1String("Ziegel")) {
        bild.fill(QColor(200, 200, 195));
        for (int reihe = 0; reihe < 4; ++reihe)
            for (int k = -1; k < 2; ++k) {
                // Rows are 16 pixels high, and every odd row is shifted by 16. Starting k at -1
                // covers the left edge: in row 1, bricks start at x = -15, 17 and 49, so the
                // picture tiles seamlessly.
                const int x = k * 32 + (reihe % 2) * 16;
                p.fillRect(x + 1, reihe * 16 + 1, 30, 14, QColor(165 + naechste() % 30, 70 + naechste() % 20, 50));
            }
    } else if (name == QLatin1String("Fliesen")) {
        bild.fill(QColor(150, 150, 150));
        // Four 30-pixel tiles with 1-pixel joints, in alternating colours.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                p.fillRect(x * 32 + 1, y * 32 + 1, 30, 30, (x + y) % 2 ? QColor(235, 235, 225) : QColor(90, 120, 160));
    } else if (name == QLatin1String("Holz")) {
        for (int y = 0; y < 64; ++y) {
            // The sine has a period of 16 rows, giving exactly 4 periods in 64 rows, so the top
            // and bottom rows match when tiled. The tone ranges from 120 to 160.
            const int ton = 140 + int(20 * std::sin(y * 2 * M_PI / 16.0));
            p.setPen(QColor(ton + 40, ton, ton / 2));
            p.drawLine(0, y, 63, y);
        }
    } else {
        // Rasen gets green noise. Any other name, such as Beton, gets grey noise.
        const bool rasen = name == QLatin1String("Rasen");
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int d = naechste() % 40;
                bild.setPixelColor(x, y, rasen ? QColor(40 + d / 2, 120 + d, 40) : QColor(150 + d, 150 + d, 145 + d));
            }
    }
    return bild;
}

// Already in alphabetical order, so the sorted lists from the panel and the dialog can be compared
// against it directly.
const char *const starttexturen[] = {"Beton", "Fliesen", "Holz", "Rasen", "Ziegel"};

class StartinhaltTest : public OberflaechenTest {};

} // namespace

TEST_F(StartinhaltTest, Erzeugen)
{
    const QString ziel = qEnvironmentVariable("KORVIDA_STARTINHALT");
    if (ziel.isEmpty())
        GTEST_SKIP() << "KORVIDA_STARTINHALT is not set";
    const QDir symbole(QDir(ziel).filePath(QStringLiteral("Symbole/Architektur/Bad")));
    const QDir texturen(QDir(ziel).filePath(QStringLiteral("Texturen")));
    ASSERT_TRUE(QDir().mkpath(symbole.path()) && QDir().mkpath(texturen.path()));
    for (const TStartsymbol &s : startsymbole()) {
        leeren();
        // Scale 50 matches the 1:50 in which the symbol coordinates are given.
        zeichnungsmassstab = 50;
        undoschritt_beginnen();
        for (const auto &l : s.linien) {
            linie_anlegen(0, l[0], l[1], l[2], l[3]);
            undozustand_setzen(objektanzahl, undostufe);
        }
        for (const auto &e : s.ellipsen) {
            // A sweep from 0 to 360 draws a full ellipse with the given centre and radii.
            bogen_anlegen(0, e[0], e[1], e[2], e[3], 0, 360, 0);
            undozustand_setzen(objektanzahl, undostufe);
        }
        // Every object numbered from 1 to objektanzahl is selected before symboldaten_erzeugen
        // builds the file.
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarke_setzen(i, 1);
        QFile f(symbole.filePath(QString::fromLatin1(s.name) + QStringLiteral(".KDS")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(symboldaten_erzeugen());
    }
    for (const char *name : starttexturen)
        ASSERT_TRUE(starttextur(QString::fromLatin1(name)).save(texturen.filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}

// A new user: no settings file yet; the catalogue, the texture panel and the texture dialog
// list the shipped files, and every symbol reads back as a drawing.
TEST(Startinhalt, NeuerBenutzerSiehtSymboleUndTexturen)
{
    TEinstellungsumgebung umgebung(false);
    // Replaced with a no-op for the test's run and reset to nullptr after the window is destroyed.
    programmende_ersetzen([] {});
    auto fenster = programm_starten({QStringLiteral("korvida")});
    fenster->resize(1280, 800);
    QApplication::processEvents();

    QStringList erwartet;
    for (const TStartsymbol &s : startsymbole())
        erwartet << QString::fromLatin1(s.name) + QStringLiteral(".KDS");
    fenster->findChild<QAction *>(QStringLiteral("Symbolmanager1"))->trigger();
    auto *katalog = fenster->findChild<QListWidget *>(QStringLiteral("Symbollistbox"));
    ASSERT_NE(katalog, nullptr);
    QStringList gezeigt;
    for (int k = 0; k < katalog->count(); ++k)
        gezeigt << QFileInfo(katalog->item(k)->data(Qt::UserRole).toString()).fileName();
    gezeigt.sort();
    erwartet.sort();
    EXPECT_EQ(gezeigt, erwartet);
    for (const QString &datei : erwartet) {
        QFile f(QDir(programmpfad + QStringLiteral("Symbole/Architektur/Bad")).filePath(datei));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        const QByteArray daten = f.readAll();
        EXPECT_TRUE(symboldaten_lesbar(daten, 14)) << datei.toStdString();
        const QImage vorschau = symbolvorschau_lesen(daten);
        ASSERT_FALSE(vorschau.isNull()) << datei.toStdString();
        // The preview shows the symbol: black on white.
        int schwarz = 0;
        for (int y = 0; y < vorschau.height(); ++y)
            for (int x = 0; x < vorschau.width(); ++x)
                schwarz += qGray(vorschau.pixel(x, y)) < 128;
        EXPECT_GT(schwarz, 40) << datei.toStdString();
    }

    QStringList texturen;
    for (const char *t : starttexturen)
        texturen << QString::fromLatin1(t);
    const auto namen = [](const QListWidget *liste, int rolle) {
        QStringList n;
        // A null list yields an empty list, so the comparison fails rather than crashing.
        // completeBaseName drops the extension.
        for (int k = 0; liste && k < liste->count(); ++k)
            n << QFileInfo(liste->item(k)->data(rolle).toString()).completeBaseName();
        n.sort();
        return n;
    };
    EXPECT_EQ(namen(fenster->findChild<QListWidget *>(QStringLiteral("texturListBox")), Qt::DisplayRole), texturen);
    // A picture of the catalogue and of the texture panel for a look at them.
    if (const QString ziel = qEnvironmentVariable("KORVIDA_DIALOGFOTOS"); !ziel.isEmpty()) {
        QTest::qWait(100);
        fenster->grab().save(ziel + QStringLiteral("/startkatalog.png"));
        fenster->findChild<QAbstractButton *>(QStringLiteral("Toolbutton163"))->click();
        auto *fuellart = fenster->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        fuellart->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // choice would be.
        emit fuellart->activated(2);
        QTest::qWait(100);
        fenster->grab().save(ziel + QStringLiteral("/starttexturen.png"));
    }
    ASSERT_NE(Texturendialog, nullptr);
    Texturendialog->show();
    QApplication::processEvents();
    // The dialog's list holds the paths in UserRole, whereas the panel's list was read through
    // DisplayRole.
    EXPECT_EQ(namen(Texturendialog->findChild<QListWidget *>(QStringLiteral("texturListBox")), Qt::UserRole), texturen);
    Texturendialog->reject();
    fenster.reset();
    programmende_ersetzen(nullptr);
}
