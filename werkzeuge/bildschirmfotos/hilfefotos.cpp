// Pictures of the help viewer, for a look at it: the contents, a tool group's page at the
// topic of one button, and the key assignment.
#include "fotoziel.h"
#include "fenstertest.h"

#include "platform/dienste.h"
#include "platform/hilfefenster.h"

#include <QAction>
#include <QTest>
#include <QTextBrowser>

TEST_F(FensterTest, FotosDerHilfe)
{
    const QString ordner = fotoordner();
    fenster->move(0, 0);
    QAction *themen = fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Hilfethemen..."));
    ASSERT_TRUE(themen);
    themen->trigger();
    THilfefenster &hilfe = THilfefenster::fenster();
    hilfe.move(80, 60);
    QTest::qWait(300);
    EXPECT_TRUE(hilfe.grab().save(ordner + QStringLiteral("/hilfe_inhalt.png")));
    hilfe_zeigen(1305);
    QTest::qWait(300);
    EXPECT_TRUE(hilfe.grab().save(ordner + QStringLiteral("/hilfe_zeichnen.png")));
    hilfe_zeigen(2);
    QTest::qWait(300);
    EXPECT_TRUE(hilfe.grab().save(ordner + QStringLiteral("/hilfe_tasten.png")));
    hilfe.close();
}
