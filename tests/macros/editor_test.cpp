// The macro editor as the user works in it: ten sources, closing one in the middle, the
// colouring half a second after typing (none with the check off), the search, the command
// list and the debug view of the last run.
#include "makrotest.h"

#include "macros/makrobefehle.h"
#include "platform/dienste.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

TEST_F(MakroTest, ZehnQuelltexteUndSchliessenInDerMitte)
{
    const QString texte[] = {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")};
    for (int i = 0; i < 3; ++i) {
        // The fixture starts with one source already open, so only the second and third sources
        // need "Neu".
        if (i > 0)
            editor->spbNewClick();
        editor->Quelltext->setPlainText(texte[i]);
        editor->PageControl1->setTabText(i, QStringLiteral("Q%1").arg(i + 1));
        // Each tab keeps its own macro path; selecting a tab restores both its text and its path.
        makropfad = QStringLiteral("/ordner%1/").arg(i + 1);
    }
    editor->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(editor->Quelltext->toPlainText(), QStringLiteral("zwei"));
    EXPECT_EQ(makropfad, QStringLiteral("/ordner2/"));
    editor->spbclose->click();
    EXPECT_EQ(editor->makroquelltextanzahl, 2);
    // Closing the middle tab keeps the index, which now shows the former third source with its
    // text and its path.
    EXPECT_EQ(editor->PageControl1->currentIndex(), 1);
    EXPECT_EQ(editor->PageControl1->tabText(1), QStringLiteral("Q3"));
    EXPECT_EQ(editor->Quelltext->toPlainText(), QStringLiteral("drei"));
    EXPECT_EQ(makropfad, QStringLiteral("/ordner3/"));
    // The closed slot is hidden rather than removed, so the tab bar keeps its count.
    EXPECT_FALSE(editor->PageControl1->isTabVisible(2));
    editor->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(editor->Quelltext->toPlainText(), QStringLiteral("eins"));

    // These 8 sources join the 2 left open, which makes the limit of 10.
    for (int i = 3; i <= 10; ++i)
        editor->spbNewClick();
    EXPECT_EQ(editor->makroquelltextanzahl, 10);
    EXPECT_FALSE(editor->spbNew->isEnabled());
    EXPECT_FALSE(editor->spbOpen->isEnabled());
    // One close below the limit enables New and Open again.
    editor->spbclose->click();
    EXPECT_TRUE(editor->spbNew->isEnabled());
    EXPECT_TRUE(editor->spbOpen->isEnabled());
    while (editor->makroquelltextanzahl > 0)
        editor->spbclose->click();
    EXPECT_FALSE(editor->spbclose->isEnabled());
    EXPECT_FALSE(editor->Button1->isEnabled());
    // With no source left, the close button and Button1 are disabled and the text field is hidden.
    EXPECT_FALSE(editor->Quelltext->isVisibleTo(editor.get()));
}

// What is typed after "Neu" goes into the new source: the keyboard does not stay on the
// button, where blanks and Return would open further empty sources.
TEST_F(MakroTest, NachNeuGehtDieTastaturInDenNeuenQuelltext)
{
    // This closes the fixture's source so that the click below makes the only one.
    editor->spbclose->click();
    ASSERT_EQ(editor->makroquelltextanzahl, 0);
    editor->show();
    QApplication::setActiveWindow(editor.get());
    // Focus can only be checked in an active window, so the test waits for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::mouseClick(editor->spbNew, Qt::LeftButton);
    ASSERT_EQ(editor->makroquelltextanzahl, 1);
    QWidget *tastatur = QApplication::focusWidget();
    ASSERT_NE(tastatur, nullptr);
    QTest::keyClicks(tastatur, QStringLiteral("2 2 MOVETO"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(editor->makroquelltextanzahl, 1);
    // The Return arrives as a newline in the text.
    EXPECT_EQ(editor->Quelltext->toPlainText(), QStringLiteral("2 2 MOVETO\n"));
    EXPECT_EQ(QApplication::focusWidget(), editor->Quelltext);
    editor->hide();
}

TEST_F(MakroTest, FarbeEineHalbeSekundeNachDemTippen)
{
    uint32_t uhr = 5000;
    // A fake clock replaces the real time, so the test decides how much time has passed;
    // uhr_setzen(nullptr) at the end takes it away again.
    uhr_setzen([&uhr] { return uhr; });
    const auto fett = [this](int spalte) {
        const QTextBlock b = editor->Quelltext->document()->firstBlock();
        QTextCursor c(b);
        // charFormat gives the format of the character before the cursor, so position + 1 checks
        // the character at that column. Column 4 is the "A" of ADD.
        c.setPosition(b.position() + spalte + 1);
        return c.charFormat().fontWeight() == QFont::Bold;
    };
    editor->Quelltext->setFocus();
    QTest::keyClicks(editor->Quelltext, QStringLiteral("1 2 ADD"));
    EXPECT_TRUE(editor->Timer1->isActive());
    uhr += 500;
    editor->Timer1Timer();
    // At exactly 500 ms after the last key nothing is coloured yet and the timer keeps running;
    // only 501 ms colours the text.
    EXPECT_FALSE(fett(4));
    EXPECT_TRUE(editor->Timer1->isActive());
    uhr += 1;
    editor->Timer1Timer();
    EXPECT_TRUE(fett(4));
    // Commands turn bold and numbers do not; after colouring, the timer stops.
    EXPECT_FALSE(fett(0));
    EXPECT_FALSE(editor->Timer1->isActive());
    // With the check off nothing is coloured, and the whole source turns plain.
    editor->Quelltextpruefung->setChecked(false);
    EXPECT_FALSE(fett(4));
    QTest::keyClicks(editor->Quelltext, QStringLiteral(" DUP"));
    uhr += 1000;
    editor->Timer1Timer();
    // Column 9 lies in "DUP", which stays plain even after 1000 ms while the check is off.
    EXPECT_FALSE(fett(9));
    editor->Quelltextpruefung->setChecked(true);
    // Turning the check back on colours the text at once, without waiting for the timer.
    EXPECT_TRUE(fett(9));
    EXPECT_TRUE(editor->Label10->text().endsWith(QStringLiteral(" s")));
    uhr_setzen(nullptr);
}

TEST_F(MakroTest, SuchenUndBefehlsliste)
{
    editor->Quelltext->setPlainText(QStringLiteral("abc ABC xabc"));
    editor->Suchtext->setText(QStringLiteral("aBc"));
    // The search ignores case and also finds text inside a word ("xabc"). It does not wrap around,
    // so a fourth click leaves the last match selected.
    const std::pair<int, int> funde[] = {{0, 3}, {4, 7}, {9, 12}, {9, 12}};
    for (const auto &[anfang, ende] : funde) {
        editor->Suchen->click();
        EXPECT_EQ(editor->Quelltext->textCursor().selectionStart(), anfang);
        EXPECT_EQ(editor->Quelltext->textCursor().selectionEnd(), ende);
    }
    // A click on a command shows its place in the list.
    QListWidgetItem *add = editor->Memo1->findItems(QStringLiteral("ADD"), Qt::MatchExactly).value(0);
    ASSERT_NE(add, nullptr);
    const QRect r = editor->Memo1->visualItemRect(add);
    // The editor must be shown for the click on the list to reach the viewport.
    editor->show();
    QTest::mouseClick(editor->Memo1->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(editor->Label9->text(), QString::number(makrobefehlsliste().indexOf(QStringLiteral("ADD"))));
    editor->Memo1->setCurrentRow(-1);
    editor->Hilfe->click();
    // With no command selected, Hilfe shows -1.
    EXPECT_EQ(editor->Label9->text(), QStringLiteral("-1"));
    editor->hide();
}

TEST_F(MakroTest, DebugansichtDesLetztenLaufs)
{
    editor->Debugmodus->setChecked(true);
    lauf(QStringLiteral("1 2 /x 5 DEF"));
    ASSERT_EQ(editor->Stack->rowCount(), 2);
    // The top of the stack is in the first row: 2 was pushed last.
    EXPECT_EQ(editor->Stack->item(0, 0)->text(), QStringLiteral("2"));
    // Row 43 of the variable table holds the variable x defined by the run.
    EXPECT_EQ(editor->Variablen->item(43, 0)->text(), QStringLiteral("x"));
    EXPECT_EQ(editor->Variablen->item(43, 1)->text(), QStringLiteral("5"));
    EXPECT_EQ(editor->Programm->item(0)->text(), QStringLiteral("1"));
    editor->Variablensuchtext->setText(QStringLiteral("X"));
    editor->Variablensuchen->click();
    const QList<QTableWidgetItem *> gewaehlt = editor->Variablen->selectedItems();
    ASSERT_FALSE(gewaehlt.isEmpty());
    // The variable search ignores case: "X" finds row 43.
    EXPECT_EQ(gewaehlt.front()->row(), 43);
    // With the debug mode off the view is not refreshed.
    editor->Debugmodus->setChecked(false);
    lauf(QStringLiteral("7"));
    EXPECT_EQ(editor->Stack->rowCount(), 2);
}

} // namespace
