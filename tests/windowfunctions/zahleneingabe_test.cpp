/*
 * Tests the routines that read a number from a line edit, a spin field or an editable combo box,
 * clamp it to a range and write it back in the current decimal format. The fixture builds a shown
 * form whose neutral field holds the focus, and each case puts the focus back there first, so a
 * focus check sees only the call under test. Each test walks a table of cases through one routine
 * and compares the text afterwards. The default format uses a decimal comma; dezimalpunkt()
 * switches to a decimal point, and TearDown restores the defaults so the next test starts from
 * them.
 */
#include "view/zahleneingabe.h"

#include "platform/zahlenformat.h"
#include "platform/fspinedit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A shown form with a neutral field holding the focus, so that a test sees whether a routine
// moved the focus to the control it checked.
class Zahleneingabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every widget and the layout are parented to the form, so the form owns and deletes them.
        auto *spalte = new QVBoxLayout(&form);
        neutral = new QLineEdit(&form);
        neutral->setObjectName(QStringLiteral("neutral"));
        edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("edit1"));
        spin = new TFSpinEdit(&form);
        spin->setObjectName(QStringLiteral("FSpinEdit1"));
        combo = new QComboBox(&form);
        combo->setObjectName(QStringLiteral("TexthoeheCL"));
        combo->setEditable(true);
        // The items only fill the box's list; the cases set the edit text directly with
        // setEditText.
        combo->addItems({QStringLiteral("10"), QStringLiteral("12,5")});
        for (QWidget *w : {static_cast<QWidget *>(neutral), static_cast<QWidget *>(edit),
                           static_cast<QWidget *>(spin), static_cast<QWidget *>(combo)})
            spalte->addWidget(w);
        // The form is shown before the neutral field takes the focus, so focusWidget() reports
        // real focus changes on a visible form.
        form.show();
        neutral->setFocus();
    }
    // Undoes dezimalpunkt() and any other change to FormatSettings, which is shared by all tests.
    void TearDown() override { formateinstellungen_zuruecksetzen(); }

    // Decimal point with a comma as thousands separator, the mirror of the default format.
    void dezimalpunkt()
    {
        FormatSettings.DecimalSeparator = QLatin1Char('.');
        FormatSettings.ThousandSeparator = QLatin1Char(',');
    }

    QWidget form;
    QLineEdit *neutral = nullptr;
    QLineEdit *edit = nullptr;
    TFSpinEdit *spin = nullptr;
    QComboBox *combo = nullptr;
};

// One edit case: the input text, the range passed to editwert_begrenzen, the text expected
// afterwards and whether the edit should end up with the focus.
struct Editfall {
    const char16_t *text;
    double min, max;
    const char16_t *ergebnis;
    bool fokus; // the text was no number: the edit gets the focus
};

// Expressions are evaluated before clamping: "3*4" gives 12, which max 10 cuts to "10". Empty
// text, "abc" and "1/0" yield 0 and are then clamped, so min 1 gives "1". With the comma format
// "1.000,5" is not read as a thousand and ends as "0". Large results keep their size: "1e20" is
// written "1E20" within 1e30 and as "2000000000" when max is 2e9.
const Editfall editfaelle[] = {
    {u"2*(3+4,5)", 0, 100, u"15", false},
    {u"abc", 0, 100, u"0", false},
    {u"abc", 1, 5, u"1", false},
    {u"1,5", 0, 10, u"1,5", false},
    {u"1.5", 0, 10, u"1,5", false},
    {u"1,5/2", 0, 10, u"0,75", false},
    {u".5", 0, 10, u"0,5", false},
    {u",5", 0, 10, u"0,5", false},
    {u"-.5", -1, 1, u"-0,5", false},
    {u"3*4", 0, 10, u"10", false},
    {u"3*4", 0, 100, u"12", false},
    {u"-3*4", 0, 100, u"0", false},
    {u"2,25", 0.5, 1.75, u"1,75", false},
    {u"", 0, 5, u"0", false},
    {u"", 1, 5, u"1", false},
    {u"0", 1, 5, u"1", false},
    {u"1/0", 1, 5, u"1", false},
    {u"1.000,5", 0, 2000, u"0", false},
    {u"1e20", 0, 1e30, u"1E20", false},
    {u"1e20", 0, 2e9, u"2000000000", false},
    // min above max: whatever is out of range ends at max.
    {u"3", 10, 5, u"5", false},
    {u"7", 10, 5, u"5", false},
    {u"12", 10, 5, u"5", false},
    // Not evaluated and no number: "0" without clamping, and the focus.
    {u"-", 1, 5, u"0", true},
};

TEST_F(Zahleneingabe, EditwertBegrenzen)
{
    for (const Editfall &f : editfaelle) {
        // Reset per case, because a case with fokus true leaves the focus on the edit.
        neutral->setFocus();
        edit->setText(QString::fromUtf16(f.text));
        editwert_begrenzen(edit, f.min, f.max);
        // The input text is streamed with each failure to name the failing case.
        const std::string fall = QString::fromUtf16(f.text).toStdString();
        EXPECT_EQ(edit->text(), QString::fromUtf16(f.ergebnis)) << fall;
        EXPECT_EQ(form.focusWidget() == edit, f.fokus) << fall;
    }
}

// With a decimal point, input with either separator is accepted and written back with '.'; "4,5"
// inside an expression still counts as 4.5, so the result is 15. These cases expect no focus
// change, so neither the focus nor focusWidget is checked here.
TEST_F(Zahleneingabe, EditwertMitDezimalpunkt)
{
    dezimalpunkt();
    const Editfall faelle[] = {
        {u"1,5", 0, 10, u"1.5", false},
        {u"1.5", 0, 10, u"1.5", false},
        {u"2*(3+4,5)", 0, 100, u"15", false},
        {u"3*4", 0, 10, u"10", false},
        {u"0,25", 0.5, 1, u"0.5", false},
    };
    for (const Editfall &f : faelle) {
        edit->setText(QString::fromUtf16(f.text));
        editwert_begrenzen(edit, f.min, f.max);
        EXPECT_EQ(edit->text(), QString::fromUtf16(f.ergebnis)) << QString::fromUtf16(f.text).toStdString();
    }
}

// spinMin and spinMax are the field's own limits, set through SetMinValue and SetMaxValue; the
// cases with 0 for both behave as if the field had no limits. precision is the number of decimals
// the field shows.
struct Spinfall {
    const char16_t *text;
    double min, max;
    float spinMin, spinMax;
    int precision;
    const char16_t *ergebnis;
    bool fokus;
};

// "1.23456" with precision 6 gives "1,234600": the value is first rounded to four decimals and
// then padded to six. With precision 0, "3.7" is rounded to "4".
const Spinfall spinfaelle[] = {
    {u"2*(3+4,5)", 0, 100, 0, 0, 2, u"15,00", false},
    {u"abc", 0, 100, 0, 0, 2, u"0,00", false},
    {u"1,5", 0, 10, 0, 0, 2, u"1,50", false},
    {u"1.5", 0, 10, 0, 0, 2, u"1,50", false},
    {u".5", 0, 10, 0, 0, 2, u"0,50", false},
    {u"3*4", 0, 10, 0, 0, 2, u"10,00", false},
    {u"3*4", 0, 100, 0, 0, 2, u"12,00", false},
    // Four decimals first, then the field's own precision.
    {u"1.23456", 0, 10, 0, 0, 6, u"1,234600", false},
    {u"1,23456", 0, 10, 0, 0, 4, u"1,2346", false},
    {u"1.23456", 0, 10, 0, 0, 2, u"1,23", false},
    {u"", 1, 5, 0, 0, 2, u"1,00", false},
    {u"", 0, 5, 0, 0, 2, u"0,00", false},
    {u"7", 10, 5, 0, 0, 2, u"5,00", false},
    {u"3", 10, 5, 0, 0, 2, u"5,00", false},
    {u"3.7", 2, 100, 0, 0, 0, u"4", false},
    // The field's own limits apply on top.
    {u"50", 0, 100, 0, 10, 2, u"10,00", false},
    {u"-20", -100, 100, -5, 10, 2, u"-5,00", false},
    // No number: Value 0, held by the field's own limits, and the focus.
    {u"-", 1, 5, 0, 0, 2, u"0,00", true},
    {u"-", 1, 5, 2, 4, 2, u"2,00", true},
};

TEST_F(Zahleneingabe, SpinwertBegrenzen)
{
    for (const Spinfall &f : spinfaelle) {
        neutral->setFocus();
        // The limits and precision are set before the text, and each case overwrites all of them,
        // so no case inherits another's settings.
        spin->SetMinValue(f.spinMin);
        spin->SetMaxValue(f.spinMax);
        spin->SetPrecision(f.precision);
        spin->setText(QString::fromUtf16(f.text));
        spinwert_begrenzen(spin, f.min, f.max);
        const std::string fall = QString::fromUtf16(f.text).toStdString();
        EXPECT_EQ(spin->text(), QString::fromUtf16(f.ergebnis)) << fall;
        EXPECT_EQ(form.focusWidget() == spin, f.fokus) << fall;
    }
}

// GetValue returns a float, so values near the float limit must come through unclamped and finite:
// 1e20 within 0..1e30, and -3e38 within ±1e300.
TEST_F(Zahleneingabe, SpinwertGrosseWerteUeberlaufenNicht)
{
    spin->SetPrecision(0);
    spin->setText(QStringLiteral("1e20"));
    spinwert_begrenzen(spin, 0, 1e30);
    EXPECT_FLOAT_EQ(spin->GetValue(), 1e20f);

    spin->setText(QStringLiteral("-3e38"));
    spinwert_begrenzen(spin, -1e300, 1e300);
    EXPECT_FLOAT_EQ(spin->GetValue(), -3e38f);
}

// Same layout as Editfall, for editable combo boxes.
struct Combofall {
    const char16_t *text;
    double min, max;
    const char16_t *ergebnis;
    bool fokus;
};

TEST_F(Zahleneingabe, CombowertBegrenzen)
{
    // The box accepts plain numbers only and normalises them: "12,50" becomes "12,5". An
    // expression such as "2+3" counts as no number, so the box gets the focus and 0 is clamped:
    // 0.5 with min 0.5, and 0 with range -10..10. This differs from the edit, where "-" leaves an
    // unclamped 0.
    const Combofall faelle[] = {
        {u"12,5", 0.5, 100, u"12,5", false},
        {u"12.5", 0.5, 100, u"12,5", false},
        {u"12,50", 0.5, 100, u"12,5", false},
        {u"200", 0.5, 100, u"100", false},
        {u"0,1", 0.5, 100, u"0,5", false},
        {u"-400", -360, 360, u"-360", false},
        {u"", 0.5, 100, u"0,5", false},
        {u"", -10, 10, u"0", false},
        {u"7", 10, 5, u"5", false},
        // No expressions here: the box gets the focus and 0, clamped.
        {u"2+3", 0.5, 100, u"0,5", true},
        {u"2+3", -10, 10, u"0", true},
        {u"abc", 1, 100, u"1", true},
    };
    for (const Combofall &f : faelle) {
        neutral->setFocus();
        combo->setEditText(QString::fromUtf16(f.text));
        combowert_begrenzen(combo, f.min, f.max);
        const std::string fall = QString::fromUtf16(f.text).toStdString();
        EXPECT_EQ(combo->currentText(), QString::fromUtf16(f.ergebnis)) << fall;
        EXPECT_EQ(form.focusWidget() == combo, f.fokus) << fall;
    }
}

TEST_F(Zahleneingabe, CombowertMitDezimalpunkt)
{
    // With a decimal point, the combo box writes '.' and still takes a comma in the input.
    dezimalpunkt();
    const Combofall faelle[] = {
        {u"12,5", 0.5, 100, u"12.5", false},
        {u"12.5", 0.5, 100, u"12.5", false},
        {u"2+3", 1, 100, u"1", true},
    };
    for (const Combofall &f : faelle) {
        neutral->setFocus();
        combo->setEditText(QString::fromUtf16(f.text));
        combowert_begrenzen(combo, f.min, f.max);
        EXPECT_EQ(combo->currentText(), QString::fromUtf16(f.ergebnis)) << QString::fromUtf16(f.text).toStdString();
        EXPECT_EQ(form.focusWidget() == combo, f.fokus);
    }
}

// Every other field holds text that a routine would change, so a null control that fell back to
// another field would show up here.
TEST_F(Zahleneingabe, OhneControlGeschiehtNichts)
{
    edit->setText(QStringLiteral("abc"));
    spin->setText(QStringLiteral("-"));
    combo->setEditText(QStringLiteral("2+3"));
    neutral->setText(QStringLiteral("7"));
    neutral->setFocus();
    editwert_begrenzen(nullptr, 0, 1);
    spinwert_begrenzen(nullptr, 0, 1);
    combowert_begrenzen(nullptr, 0, 1);
    // No other field is touched in its place, and the focus stays.
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_EQ(spin->text(), QStringLiteral("-"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("2+3"));
    EXPECT_EQ(neutral->text(), QStringLiteral("7"));
    EXPECT_EQ(form.focusWidget(), neutral);
}

// dezimaltrenner_angleichen replaces only the first foreign separator with the current decimal
// separator: with ',' as separator "1.2.3" becomes "1,2.3". Empty text stays empty.
TEST(Dezimaltrenner, NurDasErsteTrennzeichenWirdAngeglichen)
{
    struct Fall {
        QChar trenner;
        const char16_t *text, *ergebnis;
    };
    const Fall faelle[] = {
        {u',', u"2.5", u"2,5"},      {u',', u"1.2.3", u"1,2.3"}, {u',', u"2,5", u"2,5"},
        {u',', u"", u""},            {u'.', u"2,5", u"2.5"},     {u'.', u"1,2,3", u"1.2,3"},
        {u'.', u"2.5", u"2.5"},
    };
    for (const Fall &f : faelle) {
        FormatSettings.DecimalSeparator = f.trenner;
        // The thousands separator is always the other character, so the two never clash.
        FormatSettings.ThousandSeparator = f.trenner == u',' ? QLatin1Char('.') : QLatin1Char(',');
        QString text = QString::fromUtf16(f.text);
        dezimaltrenner_angleichen(text);
        EXPECT_EQ(text, QString::fromUtf16(f.ergebnis));
    }
    // Needed here because a plain TEST has no fixture TearDown to restore the format.
    formateinstellungen_zuruecksetzen();
}

} // namespace
