#include "kernel/global.h"
#include "mainwindow/fenster.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

TEST(Hauptfenster, ZeigtDenProgrammtitelDerProgrammtexte)
{
    systemtexte_laden();
    TFenster fenster;
    EXPECT_EQ(Fenster, &fenster);
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Korvida 7.5 - <Neue Zeichnung>"));
    EXPECT_EQ(fenster.objectName(), QStringLiteral("Fenster"));
}

// The top bar's file, clipboard and help buttons and the architecture panel's line-style
// switches show icons of our set.
TEST(Hauptfenster, LeistenknoepfeZeigenSymbole)
{
    systemtexte_laden();
    TFenster fenster;
    for (const char *name : {"ToolButton1", "ToolButton2", "toolbutton3", "ToolButton4", "ToolButton138",
                             "ToolButton139", "ToolButton140", "ToolButton50", "SpeedButton72",
                             "SpeedButton73"}) {
        auto *b = fenster.findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
    }
}
