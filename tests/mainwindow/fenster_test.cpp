#include "kernel/global.h"
#include "mainwindow/fenster.h"

#include <gtest/gtest.h>

TEST(Hauptfenster, ZeigtDenProgrammtitelDerProgrammtexte)
{
    systemtexte_laden();
    TFenster fenster;
    EXPECT_EQ(Fenster, &fenster);
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Korvida 7.5 - <Neue Zeichnung>"));
    EXPECT_EQ(fenster.objectName(), QStringLiteral("Fenster"));
}
