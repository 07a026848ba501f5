// The pen table dialog on its own: what it shows, the standard widths, the width fields when
// left or confirmed by Enter, the colours, and what OK, "als Standard" and Cancel keep.
#include "einstellungshilfen.h"
#include "testhilfen.h"

#include "kernel/stifte.h"
#include "layers/stiftdialog.h"
#include "layers/stifteinstellungen.h"
#include "platform/farbauswahl.h"
#include "platform/shape.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Fixture for one TStifte dialog over the global pen tables. SetUp saves stiftbreiten, stiftfarben
// and normbreite, gives pens 0 to 24 known values, clears normbreite and builds the dialog.
// TearDown puts the saved values back so that no test leaves its tables to the next one.
class Stiftdialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        breiten_vorher = stiftbreiten;
        farben_vorher = stiftfarben;
        norm_vorher = normbreite;
        for (size_t n = 0; n <= 24; ++n) {
            // The asserts show 10000 units per millimetre: pen 1 holds 1000 and shows "0,1", and
            // pen 24 holds 24000 and shows "2,4".
            stiftbreiten[n] = int64_t(n) * 1000; // 0.1 mm steps
            stiftfarben[n] = RGB(int(n), 2 * int(n), 3 * int(n));
        }
        normbreite = 0;
        // The dialog is built only after the tables are filled, because the fields must show these
        // values once it is shown.
        dialog = std::make_unique<TStifte>();
    }
    void TearDown() override
    {
        dialog.reset();
        farbauswahlhaken_setzen(nullptr);
        stiftbreiten = breiten_vorher;
        stiftfarben = farben_vorher;
        normbreite = norm_vorher;
    }
    void zeigen()
    {
        dialog->show();
        QApplication::processEvents();
    }
    // What the settings file holds now.
    void gelesen(std::array<int64_t, 25> &breiten, std::array<int32_t, 25> &farben, uint8_t &norm)
    {
        // An ASSERT in a void helper only leaves the helper, so a failed read stops this helper,
        // not the calling test.
        ASSERT_TRUE(stiftbreiten_lesen(breiten, farben, norm));
    }

    TEinstellungsumgebung umgebung{false};
    std::unique_ptr<TStifte> dialog;
    std::array<int64_t, 25> breiten_vorher;
    std::array<int32_t, 25> farben_vorher;
    uint8_t norm_vorher;
};

} // namespace

TEST_F(Stiftdialog, ZeigtBreitenUndFarben)
{
    zeigen();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Stiftbreiten"));
    EXPECT_EQ(dialog->edit[1]->text(), QStringLiteral("0,1"));
    EXPECT_EQ(dialog->edit[24]->text(), QStringLiteral("2,4"));
    EXPECT_EQ(dialog->Shape[7]->Farbe(), RGB(7, 14, 21));
    EXPECT_FALSE(dialog->CheckBox1->isChecked());
    EXPECT_TRUE(dialog->edit[1]->isEnabled());
    EXPECT_EQ(dialog->CheckBox1->toolTip(), QStringLiteral("Setzt die Breite von Stift 1 bis 8 auf Werte nach DIN"));
    EXPECT_TRUE(dialog->BitBtn2->hasFocus() || dialog->BitBtn2->isDefault());
    for (QPushButton *k : dialog->findChildren<QPushButton *>())
        EXPECT_FALSE(k->icon().isNull()) << k->objectName().toStdString();
    dialog->BitBtn3Click();
}

TEST_F(Stiftdialog, NormstifteSetzenDieErstenAchtBreiten)
{
    zeigen();
    // The click lands 6 pixels from the left at mid-height, where the box's indicator is.
    QTest::mouseClick(dialog->CheckBox1, Qt::LeftButton, {}, QPoint(6, dialog->CheckBox1->height() / 2));
    const char *texte[] = {"0,18", "0,25", "0,35", "0,5", "0,7", "1", "1,4", "2"};
    for (size_t n = 1; n <= 8; ++n) {
        EXPECT_EQ(dialog->edit[n]->text(), QString::fromLatin1(texte[n - 1])) << n;
        EXPECT_FALSE(dialog->edit[n]->isEnabled()) << n;
    }
    EXPECT_TRUE(dialog->edit[9]->isEnabled());
    // The box sets normbreite as soon as it is clicked, before OK.
    EXPECT_EQ(normbreite, 1);
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    const int64_t erwartet[] = {1800, 2500, 3500, 5000, 7000, 10000, 14000, 20000};
    for (size_t n = 1; n <= 8; ++n)
        EXPECT_EQ(stiftbreiten[n], erwartet[n - 1]) << n;
    // Pen 9 is outside the DIN eight, so it keeps its setup value of 9 × 1000.
    EXPECT_EQ(stiftbreiten[9], 9000);
    std::array<int64_t, 25> b{};
    std::array<int32_t, 25> f{};
    uint8_t norm = 0;
    // OK wrote the settings file as well as the globals.
    gelesen(b, f, norm);
    EXPECT_EQ(norm, 1);
    EXPECT_EQ(b[1], 1800);
    EXPECT_EQ(b[8], 20000);

    // Shown again, the box is checked and the eight fields greyed.
    dialog = std::make_unique<TStifte>();
    zeigen();
    EXPECT_TRUE(dialog->CheckBox1->isChecked());
    EXPECT_FALSE(dialog->edit[8]->isEnabled());
    dialog->BitBtn3Click();
}

TEST_F(Stiftdialog, BreitenfeldVerlassen)
{
    // Leaving the field reformats it with two decimals. "12" is capped at 10 mm, "-1" goes up to
    // 0, a point counts as the decimal sign, and text that cannot be read, or an empty field,
    // gives 0. "2*0,5" is worked out to 1.
    const struct {
        const char *text, *danach;
    } faelle[] = {{"12", "10,00"}, {"-1", "0,00"}, {"0.35", "0,35"}, {"abc", "0,00"}, {"2*0,5", "1,00"}, {"", "0,00"}};
    zeigen();
    for (const auto &f : faelle) {
        dialog->edit[5]->setText(QString::fromLatin1(f.text));
        // EditExit is called directly, as the focus-leave handler would call it.
        dialog->EditExit(5);
        EXPECT_EQ(dialog->edit[5]->text(), QString::fromLatin1(f.danach)) << f.text;
    }
    dialog->BitBtn3Click();
}

TEST_F(Stiftdialog, EnterNimmtAlleStifteAuchNichtVerlasseneFelder)
{
    const struct {
        const char *text;
        int64_t breite;
    } faelle[] = {{"abc", 0}, {"1e400", 0}, {"2*3", 60000}, {"", 0}, {"-4", 0}, {"0,25", 2500}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        // All widths are set back to 1000 in each case, so pen 6 can show that untouched pens keep
        // their value.
        for (size_t n = 1; n <= 24; ++n)
            stiftbreiten[n] = 1000;
        // A new dialog is built for each case, because Enter accepts and ends the last one.
        dialog = std::make_unique<TStifte>();
        zeigen();
        dialog->edit[5]->setText(QString::fromLatin1(f.text));
        dialog->edit[24]->setFocus();
        dialog->edit[24]->selectAll();
        QTest::keyClicks(dialog->edit[24], QStringLiteral("0,7"));
        QTest::keyClick(dialog->edit[24], Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(stiftbreiten[5], f.breite);
        EXPECT_EQ(stiftbreiten[24], 7000);
        EXPECT_EQ(stiftbreiten[6], 1000);
        for (size_t n = 1; n <= 24; ++n)
            EXPECT_TRUE(stiftbreiten[n] >= 0 && stiftbreiten[n] <= 100000) << n;
        std::array<int64_t, 25> b{};
        std::array<int32_t, 25> c{};
        uint8_t norm = 0;
        gelesen(b, c, norm);
        EXPECT_EQ(b[5], f.breite);
        EXPECT_EQ(b[24], 7000);
    }
}

TEST_F(Stiftdialog, BeschaedigteBreitenZeigenSichImBereich)
{
    // Widths outside the range in the tables are brought into range by OK: -50000 becomes 0 and
    // 2^50 becomes 100000.
    stiftbreiten[2] = -50000;
    stiftbreiten[3] = int64_t(1) << 50;
    zeigen();
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(stiftbreiten[2], 0);
    EXPECT_EQ(stiftbreiten[3], 100000);
}

TEST_F(Stiftdialog, FarbenAusDemFarbdialog)
{
    // -1 is not a pen's colour, so a changed value shows that the hook received pen 3's colour.
    TColor vorgabe = -1;
    bool bestaetigen = false;
    farbauswahlhaken_setzen([&](TColor v) {
        vorgabe = v;
        return TFarbantwort{bestaetigen, RGB(200, 10, 20)};
    });
    zeigen();
    QTest::mousePress(dialog->Shape[3], Qt::LeftButton);
    EXPECT_EQ(vorgabe, RGB(3, 6, 9));
    EXPECT_EQ(dialog->Shape[3]->Farbe(), RGB(3, 6, 9));
    bestaetigen = true;
    QTest::mousePress(dialog->Shape[3], Qt::RightButton);
    EXPECT_EQ(dialog->Shape[3]->Farbe(), RGB(200, 10, 20));
    // Pen 0 stays as it is.
    stiftbreiten[0] = 0;
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(stiftfarben[3], RGB(200, 10, 20));
    // Pen 0 keeps RGB(0, 0, 0), its setup value for n = 0.
    EXPECT_EQ(stiftfarben[0], RGB(0, 0, 0));
    std::array<int64_t, 25> b{};
    std::array<int32_t, 25> c{};
    uint8_t norm = 0;
    gelesen(b, c, norm);
    EXPECT_EQ(c[3], RGB(200, 10, 20));
}

TEST_F(Stiftdialog, AlsStandardBleibtAuchNachAbbrechen)
{
    zeigen();
    dialog->edit[4]->setText(QStringLiteral("0,9"));
    // "als Standard" stores 0,9 as 9000 at once and leaves the dialog open.
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stiftbreiten[4], 9000);
    dialog->edit[4]->setText(QStringLiteral("1,5"));
    // Cancel after that drops the typed 1,5. The 9000 already stored stays in the globals and in
    // the file.
    QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(stiftbreiten[4], 9000);
    std::array<int64_t, 25> b{};
    std::array<int32_t, 25> c{};
    uint8_t norm = 0;
    gelesen(b, c, norm);
    EXPECT_EQ(b[4], 9000);

    // Cancel without "als Standard" keeps the table; the box's choice stays in force.
    dialog = std::make_unique<TStifte>();
    zeigen();
    dialog->edit[10]->setText(QStringLiteral("3"));
    QTest::mouseClick(dialog->CheckBox1, Qt::LeftButton, {}, QPoint(6, dialog->CheckBox1->height() / 2));
    QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
    // The "3" typed into field 10 is dropped; 10000 is its setup value, 10 × 1000.
    EXPECT_EQ(stiftbreiten[10], 10000);
    EXPECT_EQ(normbreite, 1);
}
