/*
 * Tests drive the spin-edit field through its setters, its text, simulated keys and mouse clicks,
 * and small forms built around it. The fixture swaps the signal tone for a counter, so each test
 * can assert exactly how many beeps an action caused. Values are checked through text(), which
 * shows a comma as decimal separator unless a test changes the shared FormatSettings. TearDown
 * restores both the tone and those settings. Dialog builds a form with a default and a cancel
 * button, so Return and Escape can be checked against the buttons the field finds.
 */
#include "platform/fspinedit.h"

#include "platform/dienste.h"
#include "platform/zahlenformat.h"
#include "testhilfen.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// Counts the beeps of every spin edit while a test runs.
class FSpinEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every beep from any field during the test now adds one to toene instead of sounding.
        signalton_ersetzen([this] { ++toene; });
    }
    void TearDown() override
    {
        // Resetting the format settings undoes the separators that the GetValue and IsValidChar
        // tests write into the shared FormatSettings, so the next test sees the comma again.
        signalton_ersetzen(nullptr);
        formateinstellungen_zuruecksetzen();
    }
    // Beeps since SetUp; tests compare it to a value taken before an action, so earlier beeps do
    // not count.
    int toene = 0;
};

TEST_F(FSpinEditTest, NeuesFeld)
{
    TFSpinEdit spin;
    // A fresh field shows the bare "0", not "0,00", although its precision is 2.
    EXPECT_EQ(spin.text(), QStringLiteral("0"));
    EXPECT_EQ(spin.GetValue(), 0.0f);
    EXPECT_EQ(spin.Increment(), 1.0f);
    EXPECT_EQ(spin.Precision(), 2);
    EXPECT_TRUE(spin.EditorEnabled());
    ASSERT_NE(spin.Button(), nullptr);
    // The button is exactly knopfbreite wide.
    EXPECT_EQ(spin.Button()->width(), TFSpinEdit::knopfbreite);
    EXPECT_NE(spin.findChild<QToolButton *>(QStringLiteral("UpButton")), nullptr);
    EXPECT_NE(spin.findChild<QToolButton *>(QStringLiteral("DownButton")), nullptr);
}

// One SetValue case: the bounds and precision set first, the value, and the text expected
// afterwards.
struct Setzfall {
    float min, max;
    int precision;
    double wert;
    const char16_t *text;
};

TEST_F(FSpinEditTest, SetValueBegrenztUndRundet)
{
    // Worked cases: 2.345678 gives "2,35" at precision 2 and "2,3457" at precision 4; precision 0
    // rounds 3.7 to "4"; with bounds 0..10, 12 becomes "10,00" and -1 becomes "0,00"; equal bounds
    // 5 and 5 bound nothing, so 12 stays; MinValue 0.01 lifts 0.001 to "0,0100". 1000000 stays in
    // fixed notation without thousand separators.
    const Setzfall faelle[] = {
        {0, 0, 2, 12, u"12,00"},
        {0, 0, 2, -3.25, u"-3,25"},
        {0, 0, 2, 2.345678, u"2,35"},
        {0, 0, 4, 2.345678, u"2,3457"},
        {0, 0, 0, 3.7, u"4"},
        {0, 0, 1, 1000000, u"1000000,0"},
        {0, 10, 2, 12, u"10,00"},
        {0, 10, 2, -1, u"0,00"},
        {0, 10, 2, 10, u"10,00"},
        {-360, 360, 0, 400, u"360"},
        {5, 5, 2, 12, u"12,00"}, // equal bounds: not bounded
        {0.01f, 1000, 4, 0.001, u"0,0100"},
    };
    for (const Setzfall &f : faelle) {
        // A fresh field per case, so bounds and precision from the previous case cannot carry
        // over.
        TFSpinEdit spin;
        spin.SetMinValue(f.min);
        spin.SetMaxValue(f.max);
        spin.SetPrecision(f.precision);
        spin.SetValue(f.wert);
        EXPECT_EQ(spin.text(), QString::fromUtf16(f.text)) << f.wert;
    }

    // 1.005 shows two decimals, whichever way its binary value rounds.
    TFSpinEdit spin;
    // 1.005 has no exact binary value, so both roundings are accepted; only the two-decimal form
    // is checked.
    spin.SetValue(1.005);
    EXPECT_TRUE(spin.text() == QStringLiteral("1,00") || spin.text() == QStringLiteral("1,01"))
        << spin.text().toStdString();
}

TEST_F(FSpinEditTest, NichtDarstellbareWerteWerdenIgnoriert)
{
    TFSpinEdit spin;
    spin.SetValue(2);
    for (double wert : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
        // NaN and both infinities leave the earlier text "2,00" as it was.
        spin.SetValue(wert);
        EXPECT_EQ(spin.text(), QStringLiteral("2,00"));
    }
}

// One GetValue case: the raw text put into the field, MinValue, and the float expected back.
struct Lesefall {
    const char16_t *text;
    float min;
    float wert;
};

TEST_F(FSpinEditTest, GetValue)
{
    // Both ',' and '.' read as decimal point, and surrounding spaces are ignored. Text that is no
    // single number ("abc", "2*3", "1.2.3") or too large for a float ("1e50") gives MinValue, e.g.
    // 3; empty text gives 0 even with MinValue 3. "1e10" still fits a float.
    const Lesefall faelle[] = {
        {u"2,5", 0, 2.5f},   {u"2.5", 0, 2.5f},   {u"-1,25", 0, -1.25f}, {u"", 3, 0.0f},
        {u"abc", 3, 3.0f},   {u"2*3", 3, 3.0f},   {u"1e50", 3, 3.0f},    {u"1e10", 0, 1e10f},
        {u" 7 ", 0, 7.0f},   {u"1.2.3", -1, -1.0f}, {u"0,1", 0, 0.1f},
    };
    for (const Lesefall &f : faelle) {
        TFSpinEdit spin;
        spin.SetMinValue(f.min);
        spin.setText(QString::fromUtf16(f.text));
        EXPECT_EQ(spin.GetValue(), f.wert) << QString::fromUtf16(f.text).toStdString();
    }

    // With '.' as decimal and ',' as thousand separator, "2,5" still reads as 2.5, and SetValue
    // then writes "2.50".
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    FormatSettings.ThousandSeparator = QLatin1Char(',');
    TFSpinEdit spin;
    for (const char16_t *text : {u"2.5", u"2,5"}) {
        spin.setText(QString::fromUtf16(text));
        EXPECT_EQ(spin.GetValue(), 2.5f);
    }
    spin.SetValue(2.5);
    EXPECT_EQ(spin.text(), QStringLiteral("2.50"));
}

TEST_F(FSpinEditTest, IsValidChar)
{
    TFSpinEdit spin;
    // Accepted: digits, the operators and brackets of an expression, both separators, lower-case
    // letters, and codes 8, 3, 10 and 27.
    const QString gueltig = QStringLiteral("()*+,-./0123456789abcxyz") + QChar(8) + QChar(3) + QChar(10) + QChar(27);
    for (const QChar c : gueltig)
        EXPECT_TRUE(spin.IsValidChar(c)) << int(c.unicode());
    // Rejected: upper case, other punctuation, space, 13, 0xe4 and 127.
    const QString ungueltig = QStringLiteral("XA;: '&=^") + QChar(13) + QChar(0xe4) + QChar(127);
    for (const QChar c : ungueltig)
        EXPECT_FALSE(spin.IsValidChar(c)) << int(c.unicode());

    // With the editor off, every editing character, code 8 and 13 included, is rejected, while 3,
    // 10 and 27 still pass.
    spin.SetEditorEnabled(false);
    for (const QChar c : QStringLiteral("x5(,") + QChar(8) + QChar(13))
        EXPECT_FALSE(spin.IsValidChar(c)) << int(c.unicode());
    for (const QChar c : {QChar(3), QChar(10), QChar(27)})
        EXPECT_TRUE(spin.IsValidChar(c)) << int(c.unicode());
}

TEST_F(FSpinEditTest, IsValidCharKenntDasTrennzeichenDesProgramms)
{
    TFSpinEdit spin;
    // ';' is rejected until it becomes the program's decimal separator, so acceptance follows
    // FormatSettings and not a fixed list.
    EXPECT_FALSE(spin.IsValidChar(QLatin1Char(';')));
    FormatSettings.DecimalSeparator = QLatin1Char(';');
    EXPECT_TRUE(spin.IsValidChar(QLatin1Char(';')));
}

// Typing goes through the real key handling.
TEST_F(FSpinEditTest, TippenFiltertZeichen)
{
    QWidget form;
    // The field needs a parent form; it is then found by its name, as forms address their fields.
    auto *spin = new TFSpinEdit(&form);
    spin->setObjectName(QStringLiteral("edit1"));
    form.show();
    auto *feld = form.findChild<TFSpinEdit *>(QStringLiteral("edit1"));
    feld->clear();

    // An expression with brackets and comma is typed in full and does not beep.
    QTest::keyClicks(feld, QStringLiteral("2*x(1,5)"));
    EXPECT_EQ(feld->text(), QStringLiteral("2*x(1,5)"));
    EXPECT_EQ(toene, 0);

    // Each rejected key beeps exactly once and leaves the text unchanged.
    for (const QString &zeichen : {QStringLiteral("X"), QStringLiteral(";"), QStringLiteral(" ")}) {
        const int vorher = toene;
        QTest::keyClicks(feld, zeichen);
        EXPECT_EQ(feld->text(), QStringLiteral("2*x(1,5)")) << zeichen.toStdString();
        EXPECT_EQ(toene, vorher + 1) << zeichen.toStdString();
    }

    // Backspace is allowed while the editor is on.
    QTest::keyClick(feld, Qt::Key_Backspace);
    EXPECT_EQ(feld->text(), QStringLiteral("2*x(1,5"));

    // Only stepping when the editor is off.
    feld->SetEditorEnabled(false);
    // With the editor off, the typed '5', Backspace and Delete are each refused with a beep, three
    // in all; Home only moves the cursor and does not beep. Up still steps "1,00" to "2,00" by the
    // default increment 1.
    feld->setText(QStringLiteral("1,00"));
    feld->setCursorPosition(4);
    const int vorher = toene;
    QTest::keyClicks(feld, QStringLiteral("5"));
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClick(feld, Qt::Key_Home);
    QTest::keyClick(feld, Qt::Key_Delete);
    EXPECT_EQ(feld->text(), QStringLiteral("1,00"));
    EXPECT_EQ(toene, vorher + 3);
    QTest::keyClick(feld, Qt::Key_Up);
    EXPECT_EQ(feld->text(), QStringLiteral("2,00"));
}

TEST_F(FSpinEditTest, EinfuegenUndAusschneidenNurWennBearbeitbar)
{
    QWidget form;
    auto *feld = new TFSpinEdit(&form);
    form.show();
    // The clipboard holds "42", so a paste that is allowed replaces the selected "7".
    QApplication::clipboard()->setText(QStringLiteral("42"));

    struct Fall {
        bool editor, readOnly, erlaubt;
    };
    // Paste and cut work only with the editor on and the field writable; turning off either the
    // editor or writing blocks both.
    for (const Fall &f : {Fall{true, false, true}, Fall{false, false, false}, Fall{true, true, false}}) {
        // Read-only is cleared first so the starting text and editor state of each case do not
        // depend on the previous case.
        feld->setReadOnly(false);
        feld->setText(QStringLiteral("7"));
        feld->SetEditorEnabled(f.editor);
        feld->setReadOnly(f.readOnly);
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(feld->text(), f.erlaubt ? QStringLiteral("42") : QStringLiteral("7"));

        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_X, Qt::ControlModifier);
        // The whole text was selected, so an allowed cut leaves the field empty.
        EXPECT_EQ(feld->text().isEmpty(), f.erlaubt);
    }
}

TEST_F(FSpinEditTest, KnoepfeUndPfeiltastenSchalten)
{
    QWidget form;
    auto *feld = new TFSpinEdit(&form);
    // Bounds 0..2, step 0.5, starting at 1, so the steps below reach the upper bound.
    feld->SetMinValue(0);
    feld->SetMaxValue(2);
    feld->SetIncrement(0.5f);
    feld->SetValue(1);
    form.show();
    QSignalSpy schritte(feld, &TFSpinEdit::upDownClick);

    // Trace: Up gives 1,50; two Ups give 2,00, the second clamped at MaxValue; Down and Down give
    // 1,00. All five steps emit upDownClick, the clamped one included, and none beeps.
    QTest::mouseClick(feld->UpButton(), Qt::LeftButton);
    EXPECT_EQ(feld->text(), QStringLiteral("1,50"));
    QTest::keyClick(feld, Qt::Key_Up);
    QTest::keyClick(feld, Qt::Key_Up);
    EXPECT_EQ(feld->text(), QStringLiteral("2,00"));
    QTest::mouseClick(feld->DownButton(), Qt::LeftButton);
    QTest::keyClick(feld, Qt::Key_Down);
    EXPECT_EQ(feld->text(), QStringLiteral("1,00"));
    EXPECT_EQ(schritte.count(), 5);
    EXPECT_EQ(toene, 0);

    // Stepping from a text that is no number starts at MinValue.
    feld->setText(QStringLiteral("abc"));
    // "abc" counts as MinValue 0, so one step up gives 0,50.
    feld->UpClick(feld);
    EXPECT_EQ(feld->text(), QStringLiteral("0,50"));
}

TEST_F(FSpinEditTest, ReadOnlyPiepstUndBehaeltDenWert)
{
    QWidget form;
    auto *feld = new TFSpinEdit(&form);
    feld->SetValue(3);
    feld->setReadOnly(true);
    form.show();
    QSignalSpy schritte(feld, &TFSpinEdit::upDownClick);

    // In a read-only field each step attempt beeps, keeps "3,00" and emits no upDownClick.
    QTest::mouseClick(feld->UpButton(), Qt::LeftButton);
    QTest::keyClick(feld, Qt::Key_Down);
    EXPECT_EQ(feld->text(), QStringLiteral("3,00"));
    EXPECT_EQ(toene, 2);
    EXPECT_EQ(schritte.count(), 0);
}

// A dialog as the later forms build it: the field, OK (default) and "Abbrechen" (Cancel)
// directly on the form, or the field inside a group box.
struct Dialog {
    // inGruppe puts the field into a group box; okInGruppe, used together with inGruppe, puts the
    // OK button into that box as well.
    explicit Dialog(bool inGruppe = false, bool okInGruppe = false)
    {
        dialog.setObjectName(QStringLiteral("TRasterdialog"));
        auto *spalte = new QVBoxLayout(&dialog);
        QWidget *traeger = &dialog;
        if (inGruppe) {
            gruppe = new QGroupBox(QStringLiteral("Raster"), &dialog);
            gruppe->setObjectName(QStringLiteral("GroupBox1"));
            new QVBoxLayout(gruppe);
            spalte->addWidget(gruppe);
            traeger = gruppe;
        }
        auto *feld = new TFSpinEdit(traeger);
        feld->setObjectName(QStringLiteral("edit2"));
        traeger->layout()->addWidget(feld);
        ok = new QPushButton(QStringLiteral("OK"), okInGruppe ? static_cast<QWidget *>(gruppe) : &dialog);
        ok->setObjectName(QStringLiteral("Button1"));
        ok->setDefault(true);
        abbrechen = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
        abbrechen->setObjectName(QStringLiteral("Button2"));
        // Only OK is the default button; Abbrechen must not take over Return.
        abbrechen->setAutoDefault(false);
        // The "Cancel" property marks the button that Escape clicks; one test clears it to leave
        // the form without one.
        abbrechen->setProperty("Cancel", true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(abbrechen, &QPushButton::clicked, &dialog, &QDialog::reject);
        dialog.show();
        // Focus on the field so the key clicks of the tests reach it.
        dialog.findChild<TFSpinEdit *>(QStringLiteral("edit2"))->setFocus();
    }
    TFSpinEdit *feld() const { return dialog.findChild<TFSpinEdit *>(QStringLiteral("edit2")); }

    QDialog dialog;
    QGroupBox *gruppe = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *abbrechen = nullptr;
};

// Return, and keypad Enter, click the default OK, whether the field sits directly on the dialog or
// in a group box, and do not beep.
TEST_F(FSpinEditTest, EnterDruecktDenStandardknopf)
{
    for (bool inGruppe : {false, true}) {
        Dialog d(inGruppe);
        QTest::keyClick(d.feld(), Qt::Key_Return);
        EXPECT_FALSE(d.dialog.isVisible());
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    }
    Dialog d;
    QTest::keyClick(d.feld(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(toene, 0);
}

TEST_F(FSpinEditTest, EscapeDruecktDenAbbrechknopf)
{
    for (bool inGruppe : {false, true}) {
        Dialog d(inGruppe);
        // Escape must click Abbrechen exactly once, which rejects and hides the dialog.
        QSignalSpy geklickt(d.abbrechen, &QPushButton::clicked);
        QTest::keyClick(d.feld(), Qt::Key_Escape);
        EXPECT_EQ(geklickt.count(), 1);
        EXPECT_FALSE(d.dialog.isVisible());
        EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
    }
}

// Without a button marked Cancel, Escape closes nothing and does not beep.
TEST_F(FSpinEditTest, EscapeOhneAbbrechknopfSchliesstNichts)
{
    Dialog d;
    d.abbrechen->setProperty("Cancel", false);
    QTest::keyClick(d.feld(), Qt::Key_Escape);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(toene, 0);
}

// A default button inside the field's group box is not used: Return clicks nothing and stays
// silent.
TEST_F(FSpinEditTest, StandardknopfInDerGruppeZaehltNicht)
{
    Dialog d(true, true);
    ASSERT_TRUE(d.ok->isDefault());
    QSignalSpy geklickt(d.ok, &QPushButton::clicked);
    QTest::keyClick(d.feld(), Qt::Key_Return);
    EXPECT_EQ(geklickt.count(), 0);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(toene, 0);
}

// A plain form without a default button: Return clicks nothing, does not beep, and leaves "5"
// unformatted.
TEST_F(FSpinEditTest, FormularOhneStandardknopf)
{
    QWidget form;
    auto *feld = new TFSpinEdit(&form);
    feld->setObjectName(QStringLiteral("edit1"));
    auto *knopf = new QPushButton(QStringLiteral("OK"), &form);
    QSignalSpy geklickt(knopf, &QPushButton::clicked);
    form.show();
    feld->setText(QStringLiteral("5"));
    QTest::keyClick(form.findChild<TFSpinEdit *>(QStringLiteral("edit1")), Qt::Key_Return);
    EXPECT_EQ(geklickt.count(), 0);
    EXPECT_EQ(toene, 0);
    EXPECT_EQ(feld->text(), QStringLiteral("5"));
}

// A parent named fTextEditor refuses Return with a beep although it has a default button; a field
// with no parent beeps as well.
TEST_F(FSpinEditTest, TexteditorUndFeldOhneFormularLehnenEnterAb)
{
    QWidget editor;
    editor.setObjectName(QStringLiteral("fTextEditor"));
    auto *feld = new TFSpinEdit(&editor);
    auto *knopf = new QPushButton(QStringLiteral("OK"), &editor);
    knopf->setDefault(true);
    QSignalSpy geklickt(knopf, &QPushButton::clicked);
    editor.show();
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(geklickt.count(), 0);
    EXPECT_EQ(toene, 1);

    TFSpinEdit allein;
    allein.show();
    QTest::keyClick(&allein, Qt::Key_Return);
    EXPECT_EQ(toene, 2);
}

TEST_F(FSpinEditTest, FehlerImStandardknopfWirdGeschlucktUndPiepst)
{
    MeldungsRecorder meldungen;
    Dialog d;
    // The dialog's accept connection is dropped, so only the throwing handler runs.
    QObject::disconnect(d.ok, nullptr, nullptr, nullptr);
    int aufrufe = 0;
    QObject::connect(d.ok, &QPushButton::clicked, &d.dialog, [&aufrufe] {
        ++aufrufe;
        throw std::runtime_error("Ungültiger Wert");
    });
    // The exception is caught inside the key handling: one beep, no message, and the dialog stays
    // open.
    EXPECT_NO_THROW(QTest::keyClick(d.feld(), Qt::Key_Return));
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(toene, 1);
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_TRUE(d.dialog.isVisible());
}

TEST_F(FSpinEditTest, VerlassenBegrenztErneut)
{
    QWidget form;
    auto *spalte = new QVBoxLayout(&form);
    auto *feld = new TFSpinEdit(&form);
    feld->setObjectName(QStringLiteral("edit1"));
    feld->SetMinValue(0);
    feld->SetMaxValue(10);
    auto *anderes = new QLineEdit(&form);
    spalte->addWidget(feld);
    spalte->addWidget(anderes);
    form.show();
    // The window must be active, or setFocus sends no focus events and the field is never entered
    // or left.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    anderes->setFocus(Qt::TabFocusReason);

    QSignalSpy eintritte(feld, &TFSpinEdit::entered);
    QSignalSpy austritte(feld, &TFSpinEdit::exited);
    struct Fall {
        const char16_t *text, *danach;
    };
    // Leaving the field bounds its value again: 15 becomes "10,00" and -3 becomes "0,00"; an
    // in-range "7" and the non-number "abc" stay as typed. Each of the four rounds emits entered
    // and exited once.
    for (const Fall &f : {Fall{u"15", u"10,00"}, Fall{u"-3", u"0,00"}, Fall{u"7", u"7"}, Fall{u"abc", u"abc"}}) {
        feld->setFocus(Qt::TabFocusReason);
        feld->setText(QString::fromUtf16(f.text));
        anderes->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(feld->text(), QString::fromUtf16(f.danach));
    }
    EXPECT_EQ(eintritte.count(), 4);
    EXPECT_EQ(austritte.count(), 4);
}

TEST_F(FSpinEditTest, AutoSelectBeimEintreten)
{
    QWidget form;
    auto *spalte = new QVBoxLayout(&form);
    auto *anderes = new QLineEdit(&form);
    auto *feld = new TFSpinEdit(&form);
    spalte->addWidget(anderes);
    spalte->addWidget(feld);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    feld->SetValue(12.5);

    for (Qt::FocusReason grund : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
        anderes->setFocus();
        // Any selection from the previous round is cleared first so it cannot pass for the new
        // one.
        feld->deselect();
        feld->SetAutoSelect(true);
        feld->setFocus(grund);
        // With AutoSelect on, gaining focus selects the whole text, for both tab and other focus
        // reasons.
        EXPECT_EQ(feld->selectedText(), QStringLiteral("12,50"));

        anderes->setFocus();
        feld->deselect();
        feld->SetAutoSelect(false);
        feld->setFocus(grund);
        EXPECT_FALSE(feld->hasSelectedText());
    }
}

} // namespace
