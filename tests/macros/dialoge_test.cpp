// Dialogs a macro builds: the controls as the macro placed them, filled and clicked as the
// user does, the variables the click writes, the close box, a second dialog, SETDEFAULT, the
// item order of lists, and the errors of the dialog commands.
#include "makrotest.h"
#include "modalhilfe.h"

#include "macros/makrodialog.h"
#include "platform/radiogruppe.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Looks up a control of the dialog by its object name and type, as the macro numbers them (Edit1,
// Button2, ...). findChild returns null when no child of that type has the name, so the tests
// assert on the pointer before they use it.
template <class T>
T *kind(QDialog &d, const char *name)
{
    return d.findChild<T *>(QString::fromLatin1(name));
}

TEST_F(MakroTest, DialogMitZweiFeldernUndKnopf)
{
    // The handler drives the dialog that the macro in lauf opens, so it is registered before the
    // macro runs.
    bei_dialog<QDialog>([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Titel"));
        // The size is the "300 200" given before BEGINDIALOG; the title is the word before it.
        EXPECT_EQ(d.size(), QSize(300, 200));
        auto *e1 = kind<QLineEdit>(d, "Edit1"), *e2 = kind<QLineEdit>(d, "Edit2");
        ASSERT_TRUE(e1 && e2);
        // EDIT takes the width first and then the place, so "100 10 10 EDIT" puts Edit1 at (10,
        // 10).
        EXPECT_EQ(e1->pos(), QPoint(10, 10));
        EXPECT_EQ(e2->text(), QStringLiteral("vorgabe"));
        // The typed text is what zqedit1 reports after the click ("Tor" on the stack).
        QTest::keyClicks(e1, QStringLiteral("Tor"));
        // Enter and Esc do not close the dialog: it has no default and no cancel button.
        QTest::keyClick(e1, Qt::Key_Return);
        QTest::keyClick(e1, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // Buttons are numbered in the order they are defined: "Abbruch" is Button1, "OK" is
        // Button2, and the number of the clicked one is what zqbutton pushes.
        auto *knopf = kind<QPushButton>(d, "Button2");
        ASSERT_NE(knopf, nullptr);
        EXPECT_EQ(knopf->text(), QStringLiteral("OK"));
        QTest::mouseClick(knopf, Qt::LeftButton);
    });
    lauf(QString::fromUtf8("Titel 300 200 BEGINDIALOG 100 10 10 EDIT 100 10 40 vorgabe DEFAULTEDIT Abbruch 10 80 BUTTON "
                           "OK 100 80 BUTTON ENDDIALOG zqbutton zqimagebutton zqedit1 zqedit2"));
    EXPECT_EQ(meldung(), QString());
    // zqbutton gives 2 for the clicked OK, zqimagebutton gives 0 because no image button exists,
    // zqedit1 gives the typed text and zqedit2 the untouched default.
    EXPECT_EQ(stapel(), (std::vector<QString>{"2", "0", "Tor", "vorgabe"}));
    // Once ENDDIALOG has run its dialog, the definition state is back to 0 and no form is kept.
    EXPECT_EQ(makrodialogdefinition, 0);
    EXPECT_TRUE(makrodialog.form.isNull());
}

TEST_F(MakroTest, SchliessfeldUndZweiterDialog)
{
    bei_dialog<QDialog>([](QDialog &d) {
        QTest::keyClicks(kind<QLineEdit>(d, "Edit1"), QStringLiteral("a"));
        QTest::keyClicks(kind<QLineEdit>(d, "Edit2"), QStringLiteral("b"));
        // The second dialog of the run is closed by its close box.
        bei_dialog<QDialog>([](QDialog &zweiter) { zweiter.close(); });
        QTest::mouseClick(kind<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    lauf(QStringLiteral("T 200 100 BEGINDIALOG 50 1 1 EDIT 50 1 30 EDIT OK 1 60 BUTTON ENDDIALOG "
                        "T 200 100 BEGINDIALOG 50 1 1 EDIT X 1 60 BUTTON ENDDIALOG zqbutton zqedit1 zqedit2"));
    // No variables beyond the three zeros; a second dialog keeps the first's of higher numbers.
    EXPECT_EQ(meldung(), QString());
    // The close box gives button number 0 but writes no field. zqedit1 therefore still holds "a"
    // from the first dialog, and zqedit2 still holds "b".
    EXPECT_EQ(stapel(), (std::vector<QString>{"0", "a", "b"}));
}

TEST_F(MakroTest, ZweiterDialogUeberschreibtGleicheNummern)
{
    bei_dialog<QDialog>([](QDialog &d) {
        QTest::keyClicks(kind<QLineEdit>(d, "Edit1"), QStringLiteral("eins"));
        QTest::keyClicks(kind<QLineEdit>(d, "Edit2"), QStringLiteral("zwei"));
        bei_dialog<QDialog>([](QDialog &zweiter) {
            QTest::keyClicks(kind<QLineEdit>(zweiter, "Edit1"), QStringLiteral("neu"));
            QTest::mouseClick(kind<QPushButton>(zweiter, "Button1"), Qt::LeftButton);
        });
        QTest::mouseClick(kind<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    lauf(QStringLiteral("T 200 100 BEGINDIALOG 50 1 1 EDIT 50 1 30 EDIT OK 1 60 BUTTON ENDDIALOG "
                        "T 200 100 BEGINDIALOG 50 1 1 EDIT OK 1 60 BUTTON ENDDIALOG zqedit1 zqedit2"));
    // Pressing OK in the second dialog overwrites variable 1 with "neu". Variable 2 keeps "zwei"
    // because the second dialog has only one field.
    EXPECT_EQ(stapel(), (std::vector<QString>{"neu", "zwei"}));
}

TEST_F(MakroTest, ListenKnoepfeUndVorgaben)
{
    bei_dialog<QDialog>([](QDialog &d) {
        auto *kombi = kind<QComboBox>(d, "ComboBox1");
        ASSERT_NE(kombi, nullptr);
        // The items are the words pushed before the width, in reverse: "c b a" yields a, b, c.
        ASSERT_EQ(kombi->count(), 3);
        EXPECT_EQ(kombi->itemText(0), QStringLiteral("a"));
        EXPECT_EQ(kombi->itemText(2), QStringLiteral("c"));
        EXPECT_EQ(kombi->currentIndex(), 2); // SETDEFAULT 3
        auto *liste = kind<QListWidget>(d, "ListBox1");
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->item(0)->text(), QStringLiteral("x"));
        // This selects the second row, "y", which zqlistbox1 reports as 2, counting from 1.
        liste->setCurrentRow(1);
        auto *gruppe = kind<TRadioGroup>(d, "RadioGroup1");
        ASSERT_NE(gruppe, nullptr);
        EXPECT_EQ(gruppe->title(), QStringLiteral("Art"));
        // No SETDEFAULT follows the group, so its first item, "q", is chosen; zqradiogroup1
        // reports it as 1.
        EXPECT_EQ(gruppe->ItemIndex(), 0);
        auto *a = kind<QRadioButton>(d, "RadioButton1"), *b = kind<QRadioButton>(d, "RadioButton2");
        ASSERT_TRUE(a && b);
        EXPECT_FALSE(a->isChecked());
        // "2 SETDEFAULT" after the second RADIOBUTTON checks B, so zqradiobutton gives 2.
        EXPECT_TRUE(b->isChecked());
        auto *kasten = kind<QCheckBox>(d, "CheckBox1");
        ASSERT_NE(kasten, nullptr);
        EXPECT_TRUE(kasten->isChecked());
        auto *spin = kind<TFSpinEdit>(d, "SpinEdit1");
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->text(), QStringLiteral("1,00"));
        // The increment 0.5 comes from SETSPINEDIT, which is given before the SPINEDIT it applies
        // to. The start value 1 is shown as "1,00".
        EXPECT_EQ(spin->Increment(), 0.5f);
        // SETDEFAULT after a DEFAULTEDIT does not replace its text: "anders" is not shown.
        EXPECT_EQ(kind<QLineEdit>(d, "Edit1")->text(), QStringLiteral("fest"));
        QTest::mouseClick(kind<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    lauf(QStringLiteral("T 400 400 BEGINDIALOG "
                        "c b a 100 10 10 3 COMBOBOX 3 SETDEFAULT "
                        "y x 100 50 10 40 2 LISTBOX "
                        "r q Art 100 80 10 100 2 RADIOGROUP "
                        "A 200 10 RADIOBUTTON B 200 30 RADIOBUTTON 2 SETDEFAULT "
                        "Ja 200 60 CHECKBOX 1 SETDEFAULT "
                        "2 0.5 SETSPINEDIT 80 200 90 1 0 10 SPINEDIT "
                        "100 200 120 fest DEFAULTEDIT anders SETDEFAULT "
                        "OK 10 300 BUTTON ENDDIALOG "
                        "zqcombobox1 zqlistbox1 zqradiogroup1 zqradiobutton zqcheck1 zqspinedit1"));
    EXPECT_EQ(meldung(), QString());
    // In order: combo item 3, list row 2, group item 1, radio button 2, checked box -1, spin value
    // 1.
    EXPECT_EQ(stapel(), (std::vector<QString>{"3", "2", "1", "2", "-1", "1"}));
}

TEST_F(MakroTest, HilfeknopfNimmtEineKnopfnummer)
{
    bei_dialog<QDialog>([](QDialog &d) {
        EXPECT_NE(kind<QPushButton>(d, "Hilfeknopf"), nullptr);
        QTest::mouseClick(kind<QPushButton>(d, "Button3"), Qt::LeftButton);
    });
    // The help button takes part in the numbering: A is Button1, the help button takes number 2,
    // and B is Button3, so clicking B gives 3.
    lauf(QStringLiteral("T 200 100 BEGINDIALOG A 1 1 BUTTON hilfe.pdf 1 30 HELPBUTTON B 1 60 BUTTON ENDDIALOG zqbutton"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"3"}));
}

// One error case: the macro source, the message expected from it, and the stack expected after it.
struct TDialogfehler {
    const char *quelltext;
    const char *meldung;
    std::vector<const char *> stapel;
};

// Failing parameterised cases are printed by their macro source instead of as raw bytes.
void PrintTo(const TDialogfehler &f, std::ostream *aus) { *aus << f.quelltext; }

class Dialogfehler : public MakroTest, public ::testing::WithParamInterface<TDialogfehler> {};

TEST_P(Dialogfehler, Meldung)
{
    const TDialogfehler &f = GetParam();
    lauf(QString::fromUtf8(f.quelltext));
    const QString text = QString::fromUtf8(f.meldung);
    // A message ending in ": " is compared only by its start, because the rest of the message
    // varies.
    if (text.endsWith(QLatin1String(": ")))
        EXPECT_TRUE(meldung().startsWith(text)) << meldung().toStdString();
    else
        EXPECT_EQ(meldung(), text);
    std::vector<QString> erwartet;
    for (const char *s : f.stapel)
        erwartet.push_back(QString::fromUtf8(s));
    EXPECT_EQ(stapel(), erwartet);
    // A failed definition leaves no form behind.
    EXPECT_TRUE(makrodialog.form.isNull());
}

// Commands used outside a definition report the error and leave their operands on the stack. The
// same holds for a non-numeric place, for a negative item count, and for a LABEL that is repeated
// 101 times inside a loop.
const TDialogfehler dialogfehler[] = {
    {"x 10 10 LABEL", "LABEL außerhalb von Dialogdefintionen nicht erlaubt", {"x", "10", "10"}},
    {"ENDDIALOG", "ENDDIALOG außerhalb von Dialogdefintionen nicht erlaubt", {}},
    {"1 SETDEFAULT", "SETDEFAULT außerhalb von Dialogdefintionen nicht erlaubt", {"1"}},
    {"T 200 100 BEGINDIALOG T 200 100 BEGINDIALOG", "BEGINDIALOG innerhalb von Dialogdefintionen nicht erlaubt",
     {"T", "200", "100"}},
    {"T 200 100 BEGINDIALOG b a 100 50 10 10 3 LISTBOX", "Zuwenig Parameter für LISTBOX",
     {"b", "a", "100", "50", "10", "10", "3"}},
    {"T 200 100 BEGINDIALOG 10 10 LABEL", "Zuwenig Parameter für LABEL", {"10", "10"}},
    {"T 200 100 BEGINDIALOG bild.bmp 10 10 50 50 1 IMAGE", "Fehlende Datei: ", {}},
    {"T 200 100 BEGINDIALOG x 10 y LABEL", "Schwerer Fehler bei LABEL", {"x", "10", "y"}},
    {"T 200 100 BEGINDIALOG 101 { x 1 1 LABEL }", "Schwerer Fehler bei LABEL", {"x", "1", "1"}},
    {"T 200 100 BEGINDIALOG a 100 1 1 -1 COMBOBOX", "Ungültiger Parameter bei COMBOBOX", {"a", "100", "1", "1", "-1"}},
};

// Each table entry runs as its own test in a fresh fixture.
INSTANTIATE_TEST_SUITE_P(Makro, Dialogfehler, ::testing::ValuesIn(dialogfehler));

} // namespace
