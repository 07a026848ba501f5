// Layers, sub-layers and dimension profiles chosen by macros: named layers made in the first
// free slot or activated, their scale in the system variables, the menus following, all 64
// layers used; profiles looked for in the macro folder and its subfolders.
#include "makrofenstertest.h"

#include "dimensions/bemassungsprofile.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "macros/makrointerpreter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

TEST_F(MakroFensterTest, EbenenNachNamen)
{
    for (int i = 1; i <= 3; ++i)
        ebenennamen[size_t(i)] = QStringLiteral("E%1").arg(i);
    lauf(QString::fromUtf8("Möbel 50 CREATELAYER maßstab"));
    EXPECT_EQ(meldung(), QString());
    EXPECT_EQ(aktiveebene, 4);
    EXPECT_EQ(ebenennamen[4], QString::fromUtf8("Möbel"));
    EXPECT_EQ(ebenenmassstaebe[4], 50);
    EXPECT_EQ(unterebenennamen[4][1], QStringLiteral("Unterebene 1"));
    EXPECT_EQ(aktiveunterebene, 1);
    EXPECT_EQ(stapel(), (std::vector<QString>{"50"}));
    // The layer menu and the layer box follow.
    ASSERT_NE(fenster->ebenenmenue[4], nullptr);
    EXPECT_EQ(fenster->ebenenmenue[4]->text(), QString::fromUtf8("Möbel"));
    EXPECT_TRUE(fenster->ebenenmenue[4]->isChecked());
    // The second call activates the layer and keeps its scale.
    lauf(QStringLiteral("E2 1 CREATELAYER"));
    EXPECT_EQ(aktiveebene, 2);
    lauf(QString::fromUtf8("Möbel 100 CREATELAYER maßstab workb"));
    EXPECT_EQ(aktiveebene, 4);
    EXPECT_EQ(ebenenmassstaebe[4], 50);
    ASSERT_EQ(stapel().size(), 2u);
    EXPECT_EQ(stapel()[0], QStringLiteral("50"));
    // Elements drawn now lie on the new layer.
    lauf(QStringLiteral("Schnitt CREATESUBLAYER 0 0 MOVETO 1 1 LINETO"));
    EXPECT_EQ(unterebenennamen[4][2], QStringLiteral("Schnitt"));
    EXPECT_EQ(aktiveunterebene, 2);
    ASSERT_EQ(lebende().size(), 1u);
    uint8_t e = 0, u = 0;
    ebene(lebende()[0], e);
    unterebene(lebende()[0], u);
    EXPECT_EQ(e, 4);
    EXPECT_EQ(u, 2);
    lauf(QStringLiteral("(Unterebene 1) CREATESUBLAYER Schnitt CREATESUBLAYER"));
    EXPECT_EQ(aktiveunterebene, 2);
    EXPECT_EQ(unterebenennamen[4][3], QString());
    lauf(QStringLiteral("() 0 CREATELAYER () CREATESUBLAYER"));
    EXPECT_EQ(ebenennamen[5], QStringLiteral("Ebene 5"));
    EXPECT_EQ(unterebenennamen[5][2], QStringLiteral("Unterebene 2"));
}

TEST_F(MakroFensterTest, VierundsechzigEbenen)
{
    lauf(QStringLiteral("64 { () 0 CREATELAYER 64 { () CREATESUBLAYER } }"));
    EXPECT_EQ(meldung(), QString::fromUtf8("Die maximale Anzahl von Unterebenen ist bereits erreicht, eine neue "
                                           "Unterebene kann nicht angelegt werden."));
    lauf(QStringLiteral("70 { () 0 CREATELAYER }"));
    EXPECT_EQ(meldung(), QString::fromUtf8("Die maximale Anzahl von Ebenen ist bereits erreicht, eine neue Ebene "
                                           "kann nicht angelegt werden."));
    for (int i = 1; i <= 64; ++i)
        EXPECT_FALSE(ebenennamen[size_t(i)].isEmpty()) << i;
    lauf(QStringLiteral("x CREATELAYER"));
    EXPECT_EQ(meldung(), QString::fromUtf8("Zuwenig Parameter für CREATELAYER"));
    lauf(QStringLiteral("x y CREATELAYER"));
    EXPECT_EQ(meldung(), QString::fromUtf8("Schwerer Fehler bei CREATELAYER"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"x", "y"}));
}

TEST_F(MakroFensterTest, BemassungsprofilAusDemMakroordner)
{
    lauf(QStringLiteral("norm SETMASPROFILE"));
    EXPECT_EQ(meldung(), QString::fromUtf8("Das Bemaßungsprofil norm.KDB konnte nicht gefunden werden."));
    // A profile in a subfolder of the macro folder becomes the current style.
    TBemassungsprofil p;
    p.edit1 = 7.5;
    p.mastexthoehe = 4.5;
    QDir(ordner.path()).mkdir(QStringLiteral("profile"));
    QFile f(ordner.filePath(QStringLiteral("profile/norm.KDB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bemassungsprofil_text(p));
    f.close();
    lauf(QStringLiteral("norm SETMASPROFILE"));
    EXPECT_EQ(meldung(), QString());
    EXPECT_EQ(masstexthoehe, 4.5);
}

} // namespace
