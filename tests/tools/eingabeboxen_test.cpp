// The numeric and text entry boxes as a command uses them: texts and limits set, the box shown,
// the user types and confirms or cancels, the result read from the program-wide variables.
#include "kernel/bildaufbau.h"
#include "view/eingabeboxen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Fall {
    const char *name;
    QString getippt;
    Qt::Key taste; // Enter confirms, Esc cancels
    double minimum, maximum;
    double erwartet;
    QString feld; // the edit afterwards; empty: not checked
};

} // namespace

TEST(Eingabefenster, GetippteZahlenBegrenztUndGerundet)
{
    const Fall faelle[] = {
        {"Komma", QStringLiteral("2,5"), Qt::Key_Return, -100, 100, 2.5, QStringLiteral("2,5")},
        {"vier Stellen", QStringLiteral("12.345678"), Qt::Key_Return, -100, 100, 12.3457, {}},
        {"über dem Maximum", QStringLiteral("250"), Qt::Key_Return, -100, 100, 100, QStringLiteral("100")},
        {"unter dem Minimum", QStringLiteral("-250"), Qt::Key_Return, -100, 100, -100, QStringLiteral("-100")},
        {"Ausdruck", QStringLiteral("3*4+0,5"), Qt::Key_Return, -100, 100, 12.5, {}},
        {"keine Zahl", QStringLiteral("abc"), Qt::Key_Return, -100, 100, 0, QStringLiteral("0")},
        {"Esc", QStringLiteral("42"), Qt::Key_Escape, -100, 100, 0, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TEingabefenster box;
        box.setWindowTitle(QStringLiteral("Parallele"));
        box.Label1->setText(QStringLiteral("Abstand paralleler Linien"));
        box.Label2->setText(QStringLiteral("mm"));
        box.Edit1->setText(QStringLiteral("10"));
        eingabeminimum = f.minimum;
        eingabemaximum = f.maximum;
        eingabewert = 10;
        fadenkreuzverdeckt = 0;
        box.show();
        // The box opens with the whole proposal selected, so typing replaces it.
        EXPECT_TRUE(box.Edit1->hasSelectedText());
        QTest::keyClicks(box.Edit1, f.getippt);
        QTest::keyClick(box.Edit1, f.taste);
        EXPECT_DOUBLE_EQ(eingabewert, f.erwartet);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), f.taste == Qt::Key_Escape ? 2 : 1);
        if (!f.feld.isEmpty())
            EXPECT_EQ(box.Edit1->text(), f.feld);
        // The next mouse move on the surface draws the cross-hair afresh.
        EXPECT_EQ(fadenkreuzverdeckt, 1);
    }
}

TEST(Eingabefenster, SchliessenUeberDieTitelleisteLaesstDenVorschlag)
{
    TEingabefenster box;
    eingabewert = 7;
    eingabeminimum = 0;
    eingabemaximum = 100;
    box.show();
    QTest::keyClicks(box.Edit1, QStringLiteral("55"));
    box.close();
    EXPECT_DOUBLE_EQ(eingabewert, 7);
}

TEST(Maseingabe, OkUebernimmtAbbrechenLeert)
{
    for (const bool ok : {true, false}) {
        Tmaseingabe box;
        eingabetext = QStringLiteral("vorher");
        box.show();
        QTest::keyClicks(box.Edit1, QStringLiteral("Wand Nord"));
        (ok ? box.BitBtn1 : box.BitBtn2)->click();
        EXPECT_EQ(eingabetext, ok ? QStringLiteral("Wand Nord") : QString());
        EXPECT_FALSE(box.isVisible());
    }
}
