// The clipboard commands and the symbol menu through the main form's menus, buttons and
// keys: the own format travels as bytes on the clipboard, pictures as pictures; damaged
// clipboard contents and failed copies change nothing.
#include "dateidialoghilfen.h"
#include "fenstertest.h"
#include "testhilfen.h"
#include "verlaufsringe.h"

#include "editing/auswahl.h"
#include "files/symboldatei.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zwischenablageformat.h"
#include "palettes/katalog.h"
#include "platform/canvas.h"
#include "render/metafile.h"
#include "windowfunctions/symboleinfuegen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

namespace {

// Fixture for the clipboard and symbol tests: it puts the drawing and clipboard globals into a
// known state around each test, triggers commands by object name or Ctrl key, and offers helpers
// to select, read and count objects.
class Zwischenablage : public FensterTest {
protected:
    // The drawing scale, every layer scale, the reference point, the pixel size and the clipboard
    // format are set before each test because the tests below change them. Clearing the clipboard
    // keeps one test from pasting what another copied.
    void SetUp() override
    {
        FensterTest::SetUp();
        zeichnungsmassstab = 100;
        ebenenmassstaebe.fill(0);
        referenzpunktx = referenzpunkty = 0;
        pixelgroesse = 1;
        zwischenablageformat = 0;
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The clipboard format and the reference point are reset before the base class tears the
        // form down, so later tests start from format 0 and the origin.
        zwischenablageformat = 0;
        referenzpunktx = referenzpunkty = 0;
        FensterTest::TearDown();
    }
    // Accepts three kinds of name: "Ctrl+<capital letter>" is sent as a key press, a QAction name
    // is triggered, and any other name must be a button, which is clicked. Actions and buttons are
    // enabled first so a stale enabled state cannot block the step. An unknown name fails the
    // assertion and reports the name.
    void ausloesen(const char *weg)
    {
        const QString name = QString::fromLatin1(weg);
        if (name.startsWith(QLatin1String("Ctrl+"))) {
            // The key works through its menu item, which the selection state may have left
            // disabled between the steps of a test.
            const char *punkte[][2] = {{"Ctrl+X", "Ausschneiden1"}, {"Ctrl+C", "Kopieren1"},
                                       {"Ctrl+V", "Einfgen1"}, {"Ctrl+Z", "Undo1"}};
            // Only these four keys get their menu item enabled; any other Ctrl key is sent without
            // that.
            for (const auto &p : punkte)
                if (name == QLatin1String(p[0]))
                    if (auto *a = fenster->findChild<QAction *>(QString::fromLatin1(p[1])))
                        a->setEnabled(true);
            // The key is sent only after the form is active; if it never becomes active, the
            // assertion ends the helper without pressing the key.
            fenster->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
            // Maps the letter after "Ctrl+" (index 5) onto Qt's consecutive letter keys: for
            // "Ctrl+V", 'V' − 'A' = 21 and Key_A + 21 = Key_V. Lowercase letters would not map.
            const auto taste = Qt::Key(Qt::Key_A + (name.at(5).unicode() - 'A'));
            QTest::keyClick(fenster.get(), taste, Qt::ControlModifier);
            return;
        }
        if (auto *a = fenster->findChild<QAction *>(name)) {
            a->setEnabled(true);
            a->trigger();
            return;
        }
        auto *b = fenster->findChild<QAbstractButton *>(name);
        ASSERT_NE(b, nullptr) << weg;
        b->setEnabled(true);
        b->click();
    }
    // Objects are numbered from 1 to objektanzahl. Live ones get mark 1 and removed ones get mark
    // 0, then the selection state is rebuilt from these marks.
    static void alles_waehlen()
    {
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarke_setzen(i, objekt_lebt(i) ? 1 : 0);
        auswahl_aktualisieren();
    }
    // Formats the line's two end points with QString::arg's default for doubles, so whole values
    // print without decimals, e.g. "100 50 130 90", and compare as plain text.
    static QString punkte(int32_t i)
    {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        return QStringLiteral("%1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    // objektanzahl can still count objects that are no longer live, for example after an undo.
    // This counts only the live ones.
    static int32_t lebende()
    {
        int32_t n = 0;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            n += objekt_lebt(i) ? 1 : 0;
        return n;
    }
};

TEST_F(Zwischenablage, CopyAndPasteByMenuButtonAndKeyPlaceTheCopyAtTheSheetCorner)
{
    struct TFall {
        const char *kopieren, *einfuegen;
    };
    // The same copy and paste pair is tried through menu items, toolbar buttons, keys and a second
    // pair of menu items.
    for (const TFall f : {TFall{"Kopieren1", "Einfgen1"}, TFall{"ToolButton139", "ToolButton140"},
                          TFall{"Ctrl+C", "Ctrl+V"}, TFall{"Kopieren4", "Einfgen2"}}) {
        SCOPED_TRACE(f.kopieren);
        zeichnung_leeren();
        linie(100, 50, 130, 90, 0xFF);
        linie(110, 60, 120, 70, 0xFF00);
        alles_waehlen();
        ausloesen(f.kopieren);
        // The own format is checked only by its leading bytes, not by its whole content.
        const QMimeData *daten = QApplication::clipboard()->mimeData();
        ASSERT_NE(daten, nullptr);
        ASSERT_TRUE(daten->hasFormat(QStringLiteral("KDC-Format")));
        EXPECT_TRUE(daten->data(QStringLiteral("KDC-Format")).startsWith("\x0dKorvida650Sym"));
        EXPECT_EQ(objektanzahl, 2) << "copying leaves the drawing as it is";

        MeldungsRecorder meldungen;
        ausloesen(f.einfuegen);
        EXPECT_TRUE(meldungen.meldungen().empty());
        // Two originals plus two pasted copies.
        ASSERT_EQ(objektanzahl, 4);
        // The symbol's origin (the copied selection's corner) lands on the sheet corner.
        EXPECT_EQ(punkte(3), QStringLiteral("%1 %2 %3 %4").arg(blattlinks).arg(blattoben).arg(blattlinks + 30).arg(blattoben + 40));
        // The paste moves the selection from the originals to the pasted objects.
        EXPECT_EQ(auswahlmarke(1), 0);
        EXPECT_EQ(auswahlmarke(3), 1);
        EXPECT_EQ(auswahlmarke(4), 1);
        EXPECT_EQ(werkzeugcode, 100);
        // One undo step takes the paste back.
        ausloesen("Ctrl+Z");
        // lebende() is used because the undone objects may still be counted in objektanzahl.
        EXPECT_EQ(lebende(), 2);
    }
}

TEST_F(Zwischenablage, ReferencePointAndLayerScalesPlaceAndScaleThePaste)
{
    struct TFall {
        double refx, refy;       // scaled units
        double quellmassstab, zielmassstab;
        const char *erwartet;    // the pasted line
    };
    const double bl = blattlinks, bo = blattoben;
    const QString sheet = QStringLiteral("%1 %2 %3 %4").arg(bl).arg(bo).arg(bl + 30).arg(bo + 40);
    // With reference points (0, 0) and (0, 25) the paste goes to the sheet corner. At (20, 30) it
    // starts there instead. Scales give the factor source/target: 100→50 turns 30 × 40 into 60 ×
    // 80 (20..80, 30..110), and 50→100 turns it into 15 × 20.
    for (const TFall f : {TFall{0, 0, 100, 100, nullptr}, TFall{0, 25, 100, 100, nullptr},
                          TFall{20, 30, 100, 100, "20 30 50 70"}, TFall{20, 30, 100, 50, "20 30 80 110"},
                          TFall{20, 30, 50, 100, "20 30 35 50"}}) {
        SCOPED_TRACE(f.refx);
        zeichnung_leeren();
        // The copy is made with the reference point at the origin; only the paste sees the case's
        // reference point.
        referenzpunktx = referenzpunkty = 0;
        ebenenmassstaebe[1] = f.quellmassstab;
        linie(100, 50, 130, 90, 0xFF);
        alles_waehlen();
        ausloesen("Kopieren1");
        // Layer 1's scale is changed between copying and pasting, so the paste has to convert from
        // the copy's scale to the current one.
        ebenenmassstaebe[1] = f.zielmassstab;
        referenzpunktx = f.refx;
        referenzpunkty = f.refy;
        ausloesen("Einfgen1");
        // The original and exactly one pasted line.
        ASSERT_EQ(objektanzahl, 2);
        EXPECT_EQ(punkte(2), f.erwartet ? QString::fromLatin1(f.erwartet) : sheet);
    }
}

TEST_F(Zwischenablage, CutRemovesOnlyWhatReachedTheClipboard)
{
    linie(100, 50, 130, 90, 0xFF);
    alles_waehlen();
    ausloesen("Ctrl+X");
    EXPECT_EQ(lebende(), 0);
    ausloesen("Ctrl+Z");
    EXPECT_EQ(lebende(), 1);
    // The cut data is still on the clipboard after the undo, so pasting adds a second live line.
    ausloesen("Ctrl+V");
    EXPECT_EQ(lebende(), 2);

    // A picture too large for the clipboard: message 64003, nothing removed.
    zeichnung_leeren();
    // At pixel size 0.5, 9000 units become 18000 pixels on each side, and clipboard format 2 asks
    // for a picture.
    linie(0, 0, 9000, 9000, 0xFF);
    alles_waehlen();
    pixelgroesse = 0.5;
    zwischenablageformat = 2;
    // Cleared so that any image found afterwards could only come from this cut.
    QApplication::clipboard()->clear();
    MeldungsRecorder meldungen;
    ausloesen("Ausschneiden1");
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, systemtext64003);
    EXPECT_EQ(lebende(), 1);
    const QMimeData *ablage = QApplication::clipboard()->mimeData();
    // Either the clipboard holds nothing, or what it holds is no image.
    EXPECT_TRUE(!ablage || !ablage->hasImage());
}

TEST_F(Zwischenablage, DamagedOwnFormatIsReportedAndPastesNothing)
{
    linie(100, 50, 130, 90, 0xFF);
    alles_waehlen();
    ausloesen("Kopieren1");
    // Valid bytes of one line, used as the base for the damaged variants.
    const QByteArray gut = QApplication::clipboard()->mimeData()->data(QStringLiteral("KDC-Format"));
    zeichnung_leeren();
    // One line on the drawing, so a failed paste shows up as any count other than 1.
    linie(1, 1, 2, 2, 0xFF);
    QByteArray fremd = gut;
    // Overwrites the 13 bytes after the first one with a text of the same length. The data keeps
    // its size but carries a header the reader does not accept.
    fremd.replace(1, 13, "Korvida999Sym");
    // Cut to half, one byte short, two unrelated bytes, and the foreign header. Each must give
    // exactly one message and leave both the object count and undostufe unchanged.
    for (const QByteArray &daten : {gut.left(gut.size() / 2), gut.chopped(1), QByteArray("\xff\xfe"), fremd}) {
        // setMimeData hands ownership of the object to the clipboard, so it is not deleted here.
        auto *mime = new QMimeData;
        mime->setData(QStringLiteral("KDC-Format"), daten);
        QApplication::clipboard()->setMimeData(mime);
        MeldungsRecorder meldungen;
        ausloesen("Ctrl+V");
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(objektanzahl, 1);
        EXPECT_EQ(undostufe, 1);
    }
    // The earlier product's format is read alike.
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("KVG-Format"), gut);
    QApplication::clipboard()->setMimeData(mime);
    ausloesen("Einfgen1");
    EXPECT_EQ(objektanzahl, 2);
}

TEST_F(Zwischenablage, PicturesAreCopiedFromTheirPlaceAndPastedPixelForPixel)
{
    // 10 × 10 units at pixel size 0.5: 20 pixels and 5 on each side.
    kreis(1000.3, 2000.7, 5, 0xFF);
    pixelgroesse = 0.5;
    alles_waehlen();
    double mx, my, rx, ry;
    float s, e, d;
    // The centre is read before the copy; its fractional coordinates would show any snapping to
    // the pixel grid.
    bogendaten(1, mx, my, rx, ry, s, e, d);
    ausloesen("AlsBildkopieren1");
    // "Copy as picture" uses a picture regardless of the format setting and leaves that setting as
    // it was.
    EXPECT_EQ(zwischenablageformat, 0) << "the chosen format comes back";
    const QImage bild = QApplication::clipboard()->image();
    EXPECT_EQ(bild.size(), QSize(30, 30));
    double mx2, my2, rx2, ry2;
    bogendaten(1, mx2, my2, rx2, ry2, s, e, d);
    EXPECT_EQ(mx2, mx) << "the selection is not moved for the picture";
    EXPECT_EQ(my2, my);

    // A picture of 200 × 100 pixels at pixel size 0.5 covers 100 × 50 units.
    zeichnung_leeren();
    pixelgroesse = 0.5;
    QImage fremd(200, 100, QImage::Format_RGB32);
    fremd.fill(Qt::red);
    QApplication::clipboard()->setImage(fremd);
    ausloesen("Einfgen1");
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(objektart(1), art_bitmap);
    double x1, y1, x2, y2, x3, y3;
    QByteArray png;
    uint8_t transparent = 0;
    // The three corners are returned: x2 − x1 is the width and y3 − y1 is the height, both in
    // units.
    bitmapstrom(1, x1, y1, x2, y2, x3, y3, png, transparent);
    EXPECT_EQ(x2 - x1, 100);
    EXPECT_EQ(y3 - y1, 50);
    EXPECT_EQ(x1, blattlinks);
    // The pasted picture becomes the selection.
    EXPECT_EQ(auswahlmarke(1), 1);
}

TEST_F(Zwischenablage, MetafilesCarryTheExtentsWithTwoUnitsOfMarginAndComeBackAtTheirSize)
{
    linie(100, 50, 130, 90, 0xFF);
    alles_waehlen();
    // Format 1 puts a WMF metafile on the clipboard.
    zwischenablageformat = 1;
    ausloesen("Kopieren1");
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(daten && daten->hasFormat(QStringLiteral("image/x-wmf")));
    const QByteArray wmf = daten->data(QStringLiteral("image/x-wmf"));
    ASSERT_EQ(metafileformat(wmf), TMetafileformat::wmf);
    double b = 0, h = 0;
    ASSERT_TRUE(metafilegroesse(wmf, b, h));
    // 3400 × 4400 is 100 times the 34 × 44 units the pasted copy has below: 30 × 40 plus two units
    // of margin on each side.
    EXPECT_NEAR(b, 3400, 1);
    EXPECT_NEAR(h, 4400, 1);
    // Drawn: the line crosses the picture.
    TBitmap bild(170, 220, pf24bit);
    bild.Canvas().Brush.Color = clWhite;
    bild.Canvas().FillRect(Rect(0, 0, 170, 220));
    // The metafile is played into the whole bitmap, with its corners at (0, 0), (170, 0) and (0,
    // 220).
    ASSERT_TRUE(metafile_abspielen(bild.Canvas(), wmf, 0, 0, 170, 0, 0, 220));
    // More than 50 pixels in the line's colour show that the line was drawn and not only the white
    // fill.
    EXPECT_GT(pixel_der_farbe(bild.Bild(), QRect(0, 0, 170, 220), 0xFF), 50);

    // The format is reset before pasting, yet the pasted object is still a metafile.
    zwischenablageformat = 0;
    ausloesen("Einfgen1");
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(objektart(2), art_metafile);
    double x1, y1, x2, y2, x3, y3;
    QByteArray inhalt;
    metafiledaten(2, x1, y1, x2, y2, x3, y3, inhalt);
    EXPECT_EQ(x1, blattlinks);
    EXPECT_NEAR(x2 - x1, 34, 0.01);
    EXPECT_NEAR(y3 - y1, 44, 0.01);

    // Bytes that are no metafile: a message, nothing pasted.
    auto *mime = new QMimeData;
    // Bytes under the WMF format name that form no valid metafile.
    mime->setData(QStringLiteral("image/x-wmf"), QByteArray("\xd7\xcd\xc6\x9a kaputt"));
    QApplication::clipboard()->setMimeData(mime);
    MeldungsRecorder meldungen;
    ausloesen("Einfgen1");
    EXPECT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(objektanzahl, 2);
}

// Gradients of two outlines stored without the count of the first (value 7 with both colour
// flags): a round room of 2 × 512 corners with an off-centre hole whose first corner lies
// 1 rad on, a square room with a square hole, and an L-shaped room whose hole no order of its
// points brings back from a symbol file. The round room once spent the reader's whole work
// bound, and the square room after it came back split at five corners.
std::vector<verlaufsringe::Verlaufspunkte> verlaufsringe_anlegen()
{
    using namespace verlaufsringe;
    // An L-shaped outline of seven corners, with one corner cut off.
    const Umriss l_raum = {{320, 360}, {300, 360}, {300, 300}, {350, 300},
                           {360, 310}, {360, 320}, {320, 320}};
    // A 5 × 5 square hole inside the L.
    const Umriss l_loch = {{322.5, 312.5}, {327.5, 312.5}, {327.5, 317.5}, {322.5, 317.5}};
    // The gradients are created in this order, so entry k belongs to object k + 1.
    return {verlaufspunkte(zweiumriss_verlauf(kreis(200, 200, 60, 512), kreis(225, 200, 20, 512, 1))),
            verlaufspunkte(zweiumriss_verlauf(quadrat(300, 100, 40), quadrat(310, 110, 20))),
            verlaufspunkte(zweiumriss_verlauf(l_raum, l_loch))};
}

// The gradient came back with the outlines it was drawn with, moved as a whole.
void wie_gezeichnet(const verlaufsringe::Verlaufspunkte &vorher, int32_t i)
{
    // Each point is compared relative to the first point of the same object, so a copy moved as a
    // whole still matches. The field m must be equal exactly, and the point counts must match.
    const verlaufsringe::Verlaufspunkte nachher = verlaufsringe::verlaufspunkte(i);
    ASSERT_EQ(nachher.m, vorher.m) << i;
    ASSERT_EQ(nachher.p.size(), vorher.p.size()) << i;
    for (size_t k = 0; k < vorher.p.size(); ++k)
        for (size_t a : {0, 1})
            ASSERT_NEAR(nachher.p[k][a] - nachher.p[0][a], vorher.p[k][a] - vorher.p[0][a], 1e-9)
                << i << " " << k;
}

TEST_F(Zwischenablage, GradientRingsComeBackAsDrawn)
{
    const auto vorher = verlaufsringe_anlegen();
    alles_waehlen();
    ausloesen("Kopieren1");
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    ASSERT_NE(daten, nullptr);
    // "KDC-Format" keeps its form for every other reader: the round room's record of 1,025
    // points and option byte 157 goes on with its first colour, without a count.
    const QByteArray kdc = daten->data(QStringLiteral("KDC-Format"));
    EXPECT_EQ(kdc.count(QByteArray("V\x01\x04\x9d\xff\x00\x00\x00", 8)), 1);
    // Kept so that a later paste can offer only this format.
    const QByteArray nurkdc = kdc;

    zeichnung_leeren();
    MeldungsRecorder meldungen;
    ausloesen("Einfgen1");
    EXPECT_TRUE(meldungen.meldungen().empty());
    // Every one of the three gradients is compared with its drawn outlines.
    ASSERT_EQ(objektanzahl, 3);
    for (int32_t i = 1; i <= 3; ++i)
        wie_gezeichnet(vorher[size_t(i - 1)], i);

    // "KDC-Format" alone, as another run would read it, brings back the rings its form can
    // hold.
    zeichnung_leeren();
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("KDC-Format"), nurkdc);
    QApplication::clipboard()->setMimeData(mime);
    ausloesen("Einfgen1");
    // All three gradients are pasted, but only the round and square rooms are compared; the
    // L-shaped room's outlines are not checked here.
    ASSERT_EQ(objektanzahl, 3);
    for (int32_t i = 1; i <= 2; ++i)
        wie_gezeichnet(vorher[size_t(i - 1)], i);
}

TEST_F(Zwischenablage, GradientRingsAsSymbolsComeBackOrAreNamed)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("raeume.kds"));
    const auto vorher = verlaufsringe_anlegen();
    alles_waehlen();
    DateidialogRecorder dialoge;
    // The file dialog answer is queued before the command that opens the dialog.
    dialoge.waehlen(datei);
    {
        MeldungsRecorder meldungen;
        ausloesen("Definieren1");
        // Exactly one gradient, the L-shaped room, is named as not storable exactly.
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text,
                  QStringLiteral("1 Farbverlauf über zwei Polygone lässt sich im Symbol nicht genau speichern: "
                                 "Beim Laden werden seine beiden Umrisse anders aufgeteilt."));
    }
    ASSERT_TRUE(QFile::exists(datei));
    zeichnung_leeren();
    // Loading opens its own dialog, so the answer is queued again.
    dialoge.waehlen(datei);
    ausloesen("Laden1");
    // The loaded gradients are objects 2..4, inside the group. Only the first two are compared,
    // because the message said the third comes back split differently.
    ASSERT_EQ(objektanzahl, 5) << "group begin, three gradients, group end";
    for (int32_t i = 2; i <= 3; ++i)
        wie_gezeichnet(vorher[size_t(i - 2)], i);
}

TEST_F(Zwischenablage, SymbolsAreSavedAndLoadedThroughTheSymbolMenu)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("tisch.kds"));
    linie(100, 50, 130, 90, 0xFF);
    alles_waehlen();
    DateidialogRecorder dialoge;
    dialoge.waehlen(datei);
    ausloesen("Definieren1");
    ASSERT_TRUE(QFile::exists(datei));
    // Defining a symbol leaves nothing selected.
    EXPECT_EQ(auswahlvorhanden, 0);

    struct TFall {
        const char *name;
        uint8_t anpassen;
        double massstab;
        double breite; // of the loaded line
    };
    // With adjusting on, the 30 units of width become 60 at layer scale 50 and stay 30 at 100.
    // With adjusting off, the width stays 30 at scale 50.
    for (const TFall f : {TFall{"tisch.kds", 1, 50, 60}, TFall{"tisch.kds", 0, 50, 30},
                          TFall{"tisch.kds", 1, 100, 30}}) {
        zeichnung_leeren();
        symbolmassstabanpassen = f.anpassen;
        ebenenmassstaebe[1] = f.massstab;
        dialoge.waehlen(ordner.filePath(QString::fromLatin1(f.name)));
        ausloesen("Laden1");
        // A loaded symbol arrives framed by a group begin and a group end, so the line is object
        // 2.
        ASSERT_EQ(objektanzahl, 3) << "group begin, line, group end";
        double x1, y1, x2, y2;
        linienpunkte(2, x1, y1, x2, y2);
        // The symbol is placed at the sheet's left edge.
        EXPECT_EQ(x1, blattlinks);
        EXPECT_EQ(x2 - x1, f.breite);
    }

    // Only the extension decides: a folder named DET holds no symbol of another extension.
    QDir(ordner.path()).mkdir(QStringLiteral("DET"));
    // A text file inside the folder named DET; it must be refused because of its extension.
    const QString text = ordner.filePath(QStringLiteral("DET/liste.txt"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("kein Symbol");
    t.close();
    zeichnung_leeren();
    dialoge.waehlen(text);
    MeldungsRecorder meldungen;
    ausloesen("Laden1");
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    // The file is refused with "Falsches Dateiformat", and nothing is added to the empty drawing.
    EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Falsches Dateiformat"));
    EXPECT_EQ(objektanzahl, 0);
}

} // namespace
