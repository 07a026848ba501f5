// The texture dialog opened through "Te&xturen..." on the selection and by an information
// dialog for its element: factors, reused and appended textures, the thumbnails and captions,
// the library buttons, and texture folders with broken and oversized pictures.
#include "dateidialoghilfen.h"
#include "dialoghelfer.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/global.h"
#include "layers/ordnereinstellungen.h"
#include "mainwindow/formulare.h"
#include "palettes/katalog.h"
#include "properties/texturdialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// The fixture points the texture folder at a temporary folder holding two pictures and starts with
// no drawing textures. TearDown puts the folder and libraries back and empties every texture list
// it touched.
class Texturdialog : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The dialog object is created with the other forms only if it does not exist yet.
        if (!Texturendialog)
            formulare_anlegen();
        // The folder and the four library slots are saved, because tests change both, and TearDown
        // restores them.
        altordner = texturverzeichnis;
        altbibliotheken = texturbibliotheken;
        texturverzeichnis = ordner.path() + QStringLiteral("/");
        // The 140 × 70 red picture gives the "breit" caption and the thumbnail checks. The 16 × 16
        // blue one gives the shortened caption "ziegel..siert".
        bild(QStringLiteral("breit.png"), 140, 70, Qt::red);
        bild(QStringLiteral("ziegel_rot_glasiert.bmp"), 16, 16, Qt::blue);
        // The texture lists are read from the folder, so they must be refreshed after the pictures
        // are written.
        fensterdienste().refreshtexturen();
        bildtexturnamen.clear();
        zeichnungstexturen.clear();
        zeichnungstexturanzahl = 0;
        elementtexturnummer = 0;
    }
    void TearDown() override
    {
        texturverzeichnis = altordner;
        texturbibliotheken = altbibliotheken;
        bildtexturnamen.clear();
        zeichnungstexturen.clear();
        zeichnungstexturanzahl = 0;
        elementtexturnummer = 0;
        // These lists were filled from the temporary folder, which is deleted with the fixture.
        texturbilder.clear();
        texturdateien.clear();
        FensterTest::TearDown();
    }
    void bild(const QString &name, int b, int h, Qt::GlobalColor farbe, const QString &unterordner = QString())
    {
        QImage i(b, h, QImage::Format_RGB32);
        i.fill(farbe);
        // An empty subfolder writes straight into the temporary folder. Otherwise mkpath creates
        // the subfolder first.
        const QString pfad = ordner.path() + QLatin1Char('/') + (unterordner.isEmpty() ? QString() : unterordner + QLatin1Char('/'));
        QDir().mkpath(pfad);
        // As a gtest ASSERT inside a void helper, a failed save ends only this helper, not the
        // test.
        ASSERT_TRUE(i.save(pfad + name));
    }
    // Opens the dialog (through the menu item unless direkt); schritte works and closes it.
    void oeffnen(const std::function<void(TTexturendialog &)> &schritte, bool direkt = false)
    {
        bool gesehen = false;
        // The handler rejects a dialog that the steps left open, so exec returns and the test
        // cannot hang on the modal dialog.
        bei_dialog<TTexturendialog>([&](TTexturendialog &d) {
            gesehen = true;
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
            schritte(d);
            if (d.isVisible()) {
                ADD_FAILURE() << "Texturdialog blieb offen";
                d.done(QDialog::Rejected);
            }
        });
        // With direkt, exec is called without the menu action, which is disabled when nothing is
        // selected.
        if (direkt)
            Texturendialog->exec();
        else
            fenster->findChild<QAction *>(QStringLiteral("Texturen1"))->trigger();
        EXPECT_TRUE(gesehen);
    }
    static void waehlen(TTexturendialog &d, const QString &beschriftung)
    {
        // Captions are matched exactly and must be unique, so a shortened caption like
        // "ziegel..siert" is looked up as shown.
        const QList<QListWidgetItem *> treffer = d.texturListBox->findItems(beschriftung, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << beschriftung.toStdString();
        const QRect r = d.texturListBox->visualItemRect(treffer[0]);
        // A real mouse click at the item's centre, so the selection comes from the view's own
        // mouse handling.
        QTest::mouseClick(d.texturListBox->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(d.texturListBox->selectedItems().value(0), treffer[0]);
    }
    // A filled area with the texture, selected alone.
    int32_t texturierte_flaeche(int16_t nummer, uint8_t groesse)
    {
        // The outline is closed by repeating its first point.
        const int32_t i = polygon({{10, 10}, {100, 10}, {100, 100}, {10, 10}}, 0, -1);
        textur_setzen(i, nummer, groesse, 0);
        // The mark alone does not update the selection state. auswahl_aktualisieren does, and that
        // enables the menu item.
        auswahlmarken[size_t(i)] = 1;
        auswahl_aktualisieren();
        return i;
    }
    static void textur_von(int32_t i, int16_t &nummer, uint8_t &groesse)
    {
        int16_t drehung = 0;
        // The rotation is read but not returned, since no test checks it.
        textur(i, nummer, groesse, drehung);
    }

    QTemporaryDir ordner;
    QString altordner;
    std::array<QString, 4> altbibliotheken;
};

} // namespace

TEST_F(Texturdialog, NurEinFaktor)
{
    bildtexturnamen = {QStringLiteral("ALT.PNG")};
    zeichnungstexturen = {QImage(8, 8, QImage::Format_RGB32)};
    zeichnungstexturanzahl = 1;
    const int32_t i = texturierte_flaeche(1, 100);
    oeffnen([&](TTexturendialog &d) {
        // With only the factor in mind, the field opens empty, and the checkbox shows in selection
        // mode.
        EXPECT_TRUE(d.SpinEdit2->text().isEmpty());
        EXPECT_TRUE(d.CheckBox1->isVisibleTo(&d));
        EXPECT_TRUE(d.texturListBox->selectedItems().isEmpty());
        d.SpinEdit2->setFocus();
        EXPECT_EQ(d.SpinEdit2->text(), QStringLiteral("100")); // entering the empty field
        d.SpinEdit2->clear();
        QTest::keyClicks(d.SpinEdit2, QStringLiteral("50"));
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    int16_t nummer = 0;
    uint8_t groesse = 0;
    textur_von(i, nummer, groesse);
    // No texture was chosen, so the number stays 1, no texture is appended, and only the typed
    // factor 50 is applied.
    EXPECT_EQ(nummer, 1);
    EXPECT_EQ(groesse, 50);
    EXPECT_EQ(zeichnungstexturanzahl, 1);
}

TEST_F(Texturdialog, TexturWiederverwendetOderAngehaengt)
{
    // The names are stored in capitals. Choosing ziegel_rot_glasiert.bmp finds the second entry,
    // so the area gets number 2, with numbers counting from 1.
    bildtexturnamen = {QStringLiteral("ANDERE.PNG"), QStringLiteral("ZIEGEL_ROT_GLASIERT.BMP")};
    zeichnungstexturen = {QImage(8, 8, QImage::Format_RGB32), QImage(16, 16, QImage::Format_RGB32)};
    zeichnungstexturanzahl = 2;
    const int32_t i = texturierte_flaeche(1, 80);
    oeffnen([&](TTexturendialog &d) {
        waehlen(d, QStringLiteral("ziegel..siert"));
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    int16_t nummer = 0;
    uint8_t groesse = 0;
    textur_von(i, nummer, groesse);
    EXPECT_EQ(nummer, 2);
    EXPECT_EQ(groesse, 80); // no factor typed: unchanged
    EXPECT_EQ(zeichnungstexturanzahl, 2);

    oeffnen([&](TTexturendialog &d) {
        // "breit" is not among the drawing textures yet, so it is appended as number 3 under the
        // name BREIT.PNG with its full 140 × 70 picture.
        waehlen(d, QStringLiteral("breit"));
        EXPECT_EQ(d.Panel1->text(), QStringLiteral(" breit"));
        EXPECT_EQ(d.Image1->size(), QSize(140, 70));
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    textur_von(i, nummer, groesse);
    EXPECT_EQ(nummer, 3);
    EXPECT_EQ(zeichnungstexturanzahl, 3);
    ASSERT_EQ(bildtexturnamen.size(), 3);
    EXPECT_EQ(bildtexturnamen[2], QStringLiteral("BREIT.PNG"));
    EXPECT_EQ(zeichnungstexturen[2].size(), QSize(140, 70));
}

TEST_F(Texturdialog, VorschaubilderUndBeschriftungen)
{
    // The longer side is scaled to 70 and the ratio kept: 140 × 70 gives 70 × 35, and 16 × 16 is
    // enlarged to 70 × 70.
    EXPECT_EQ(TTexturendialog::vorschaugroesse(140, 70), QSize(70, 35));
    EXPECT_EQ(TTexturendialog::vorschaugroesse(70, 140), QSize(35, 70));
    EXPECT_EQ(TTexturendialog::vorschaugroesse(16, 16), QSize(70, 70));
    // A base name over 13 characters keeps its first 6 and last 5 around "..":
    // "ziegel_rot_glasiert" gives "ziegel..siert". "kurz13zeichen" has exactly 13 and stays whole.
    EXPECT_EQ(TTexturendialog::beschriftung(QStringLiteral("/x/ziegel_rot_glasiert.bmp")), QStringLiteral("ziegel..siert"));
    EXPECT_EQ(TTexturendialog::beschriftung(QStringLiteral("/x/Ziegelmauer_rot_hell.jpg")), QStringLiteral("Ziegel.._hell"));
    EXPECT_EQ(TTexturendialog::beschriftung(QStringLiteral("/x/kurz13zeichen.png")), QStringLiteral("kurz13zeichen"));
    oeffnen([&](TTexturendialog &d) {
        ASSERT_EQ(d.texturListBox->count(), 2);
        QListWidgetItem *breit = d.texturListBox->findItems(QStringLiteral("breit"), Qt::MatchExactly).value(0);
        ASSERT_TRUE(breit);
        const QImage bild = d.texturListBox->viewport()->grab().toImage();
        // The offset of 6 × 6 is where the thumbnail starts in the item. The points checked lie
        // inside 70 × 35, just below it at row 37, and just right of it at column 72.
        const QPoint ecke = d.texturListBox->visualItemRect(breit).topLeft() + QPoint(6, 6);
        // The red picture fills 70 × 35 pixels of the box, nothing below.
        EXPECT_EQ(QColor(bild.pixel(ecke + QPoint(1, 1))), QColor(Qt::red));
        EXPECT_EQ(QColor(bild.pixel(ecke + QPoint(68, 33))), QColor(Qt::red));
        EXPECT_NE(QColor(bild.pixel(ecke + QPoint(35, 37))), QColor(Qt::red));
        EXPECT_NE(QColor(bild.pixel(ecke + QPoint(72, 10))), QColor(Qt::red));
        QTest::mouseClick(d.Button2, Qt::LeftButton);
    }, true);
}

TEST_F(Texturdialog, OhneAuswahlNurSchliessen)
{
    // Without a selection the menu item is disabled; a fence or an old state may still open it.
    EXPECT_FALSE(fenster->findChild<QAction *>(QStringLiteral("Texturen1"))->isEnabled());
    oeffnen(
        [&](TTexturendialog &d) {
            waehlen(d, QStringLiteral("breit"));
            QTest::keyClicks(d.SpinEdit2, QStringLiteral("70"));
            QTest::mouseClick(d.Button1, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        },
        true);
    // Without a selection, OK closes the dialog and appends nothing, even though a texture and a
    // factor were chosen.
    EXPECT_EQ(zeichnungstexturanzahl, 0);
    EXPECT_TRUE(bildtexturnamen.isEmpty());
}

TEST_F(Texturdialog, ElementmodusAusEinemInformationsdialog)
{
    bildtexturnamen = {QStringLiteral("ALT.PNG")};
    zeichnungstexturen = {QImage(30, 20, QImage::Format_RGB32)};
    zeichnungstexturanzahl = 1;
    const int32_t i = texturierte_flaeche(1, 100);
    // A texture number set before opening puts the dialog in element mode. It shows the element's
    // factor and current texture and hides CheckBox1.
    elementtexturnummer = 1;
    elementtexturfaktor = 120;
    oeffnen(
        [&](TTexturendialog &d) {
            EXPECT_EQ(d.SpinEdit2->text(), QStringLiteral("120"));
            EXPECT_FALSE(d.CheckBox1->isVisibleTo(&d));
            EXPECT_EQ(d.Panel1->text(), QStringLiteral(" ALT.PNG"));
            EXPECT_EQ(d.Image1->size(), QSize(30, 20));
            waehlen(d, QStringLiteral("breit"));
            d.SpinEdit2->setText(QStringLiteral("60"));
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        },
        true);
    // In element mode the choice goes only to these two values. "breit" is appended, so it becomes
    // number 2.
    EXPECT_EQ(elementtexturnummer, 2);
    EXPECT_EQ(elementtexturfaktor, 60);
    // The element itself is the information dialog's to change.
    int16_t nummer = 0;
    uint8_t groesse = 0;
    textur_von(i, nummer, groesse);
    EXPECT_EQ(nummer, 1);
    EXPECT_EQ(groesse, 100);
}

TEST_F(Texturdialog, KaputteUndZuGrosseBilderFehlen)
{
    const QString sub = QStringLiteral("gemischt");
    // The sizes lie on either side of what is accepted: 1025 and 7 pixels wide are left out, while
    // 1024 and 8 are kept.
    bild(QStringLiteral("breit.bmp"), 1025, 10, Qt::green, sub);
    bild(QStringLiteral("schmal.png"), 7, 10, Qt::green, sub);
    bild(QStringLiteral("gut.jpg"), 1024, 10, Qt::green, sub);
    bild(QStringLiteral("acht.PNG"), 8, 8, Qt::green, sub);
    QFile kaputt(ordner.path() + QStringLiteral("/gemischt/kaputt.png"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // A real PNG signature followed by 200 bytes of 0xFF, so the file looks like a PNG but cannot
    // be decoded.
    kaputt.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, '\xff'));
    kaputt.close();
    QFile leer(ordner.path() + QStringLiteral("/gemischt/leer.jpg"));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    // A header that claims a huge picture is not decoded.
    QFile riesig(ordner.path() + QStringLiteral("/gemischt/riesig.bmp"));
    ASSERT_TRUE(riesig.open(QIODevice::WriteOnly));
    QByteArray kopf(54, '\0');
    kopf[0] = 'B';
    kopf[1] = 'M';
    // Writes a 32-bit value little-endian: 1000, that is 0x3E8, becomes E8 03 00 00.
    auto setzen = [&](int pos, int32_t wert) {
        for (int k = 0; k < 4; ++k)
            kopf[pos + k] = char((wert >> (8 * k)) & 0xFF);
    };
    // Data offset 54, info header size 40, width 1000, height 1000000, one plane and 24 bits per
    // pixel, with no pixel data after the header.
    setzen(10, 54);
    setzen(14, 40);
    setzen(18, 1000);
    setzen(22, 1000000);
    kopf[26] = 1;
    kopf[28] = 24;
    riesig.write(kopf);
    riesig.close();
    texturverzeichnis = ordner.path() + QStringLiteral("/gemischt/");
    fensterdienste().refreshtexturen();
    QStringList namen;
    for (const QString &d : texturdateien)
        namen << QFileInfo(d).fileName();
    // Only the two readable pictures of allowed size remain, and texturbilder holds one picture
    // for each.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("acht.PNG"), QStringLiteral("gut.jpg")}));
    EXPECT_EQ(texturbilder.size(), 2);
    // A folder that does not exist empties the lists.
    texturverzeichnis = ordner.path() + QStringLiteral("/gibtsnicht/");
    fensterdienste().refreshtexturen();
    EXPECT_TRUE(texturdateien.isEmpty());
    EXPECT_TRUE(texturbilder.isEmpty());
}

TEST_F(Texturdialog, BibliothekenUndOrdnerknopf)
{
    bild(QStringLiteral("stein.png"), 20, 20, Qt::gray, QStringLiteral("zweite"));
    const QString erste = texturverzeichnis;
    const QString zweite = ordner.path() + QStringLiteral("/zweite/");
    DateidialogRecorder dialoge;
    // The recorder answers the next folder dialog with the "zweite" folder and keeps each request
    // for the checks below.
    dialoge.waehlen(ordner.path() + QStringLiteral("/zweite"));
    const int32_t i = texturierte_flaeche(0, 100);
    oeffnen([&](TTexturendialog &d) {
        // Right click: the current folder is stored on the button.
        QTest::mouseClick(d.SpeedButton36, Qt::RightButton);
        EXPECT_EQ(texturbibliotheken[1], erste);
        QTest::mouseClick(d.SpeedButton4, Qt::LeftButton);
        ASSERT_EQ(dialoge.anfragen.size(), 1u);
        EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Ordner für Texturen auswählen"));
        // The chosen folder is stored with a trailing slash and the list is reloaded at once, so
        // it shows only "stein".
        EXPECT_EQ(texturverzeichnis, zweite);
        ASSERT_EQ(d.texturListBox->count(), 1);
        EXPECT_EQ(d.texturListBox->item(0)->text(), QStringLiteral("stein"));
        QTest::mouseClick(d.SpeedButton37, Qt::RightButton);
        EXPECT_EQ(texturbibliotheken[2], zweite);
        // Left click: the library's folder becomes current.
        QTest::mouseClick(d.SpeedButton36, Qt::LeftButton);
        EXPECT_EQ(texturverzeichnis, erste);
        // Back in the first folder, the list shows its two pictures again.
        EXPECT_EQ(d.texturListBox->count(), 2);
        // An empty library changes nothing.
        texturbibliotheken[3].clear();
        QTest::mouseClick(d.SpeedButton38, Qt::LeftButton);
        EXPECT_EQ(texturverzeichnis, erste);
        QTest::mouseClick(d.Button2, Qt::LeftButton);
    });
}

TEST_F(Texturdialog, DerOrdnerdialogNenntDenGewaehltenOrdnerInDerStatuszeile)
{
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("unter")));
    const QString unter = QDir(ordner.path()).filePath(QStringLiteral("unter"));
    const TDateidialoghaken vorher = dateidialoghaken();
    // The hook is cleared so the real QFileDialog opens. The saved hook is put back after the
    // dialog closes.
    dateidialoghaken_setzen(nullptr);
    QString status;
    texturierte_flaeche(0, 100);
    oeffnen([&](TTexturendialog &d) {
        DialogHelfer helfer("QFileDialog", [&](QWidget *w) {
            auto *dialog = static_cast<QFileDialog *>(w);
            // The change of folder is sent by hand, as the dialog would send it when a folder is
            // picked.
            emit dialog->currentChanged(unter);
            // The dialog answers the change when it gets to it.
            auto *zeile = dialog->findChild<QLabel *>(QStringLiteral("Statuszeile"));
            (void)QTest::qWaitFor([&] { return zeile && zeile->text() == unter; }, 5000);
            if (zeile)
                status = zeile->text();
            // Rejecting the file dialog leaves the texture folder as it was. Button2 then closes
            // the texture dialog.
            dialog->reject();
        });
        QTest::mouseClick(d.SpeedButton4, Qt::LeftButton);
        QTest::mouseClick(d.Button2, Qt::LeftButton);
    });
    dateidialoghaken_setzen(vorher);
    EXPECT_EQ(status, unter);
}
