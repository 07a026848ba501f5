// The freehand dialog: it keeps the values the renderer and the drawing files use, takes the
// fields only with OK (which also writes them as the next start's defaults), and holds what a
// drawing or the settings file brings to the fields' ranges.
#include "einstellungshilfen.h"

#include "layers/stifteinstellungen.h"
#include "platform/inidatei.h"
#include "platform/radiogruppe.h"
#include "kernel/freihand.h"
#include "tools/freihanddialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

class Freihanddialog : public ::testing::Test {
protected:
    TEinstellungsumgebung umgebung{false};
};

} // namespace

TEST_F(Freihanddialog, OhneAbschnittDieVorgaben)
{
    Tfreihand_form f;
    EXPECT_DOUBLE_EQ(f.ueberstand_teiler(), 10);
    EXPECT_DOUBLE_EQ(f.ueberstand_absolut(), 3);
    EXPECT_DOUBLE_EQ(f.ueberstand(), 3);
    EXPECT_FALSE(f.ueberstand_relativ());
    EXPECT_DOUBLE_EQ(f.auslenkungen(), 8);
    EXPECT_DOUBLE_EQ(f.auslenkungsfaktor(), 3);
    EXPECT_EQ(freihandschnell, 1);
}

TEST_F(Freihanddialog, AbbrechenAendertNichtsOkSchreibtDieEinstellungen)
{
    {
        Tfreihand_form f;
        f.show();
        f.ausl_val->setText(QStringLiteral("12"));
        f.freihandart_radiogrp->SetItemIndex(0);
        f.CheckBox1->click(); // the display switch follows at once
        EXPECT_EQ(freihandschnell, 0);
        f.BitBtn2->click();
        EXPECT_DOUBLE_EQ(f.auslenkungen(), 8);
        EXPECT_FALSE(f.ueberstand_relativ());
        EXPECT_EQ(freihandschnell, 0);
        // Shown again: the kept values, not the cancelled fields.
        f.show();
        EXPECT_EQ(f.ausl_val->text(), QStringLiteral("8"));
        EXPECT_EQ(f.freihandart_radiogrp->ItemIndex(), 1);
        f.ausl_val->setText(QStringLiteral("12"));
        f.ueb_val->setText(QStringLiteral("20"));
        f.freihandart_radiogrp->SetItemIndex(0);
        f.BitBtn1->click();
        EXPECT_DOUBLE_EQ(f.auslenkungen(), 12);
        EXPECT_DOUBLE_EQ(freihandueberstand, 20);
        EXPECT_EQ(freihandueberstandrelativ, 1);
    }
    // The next start reads them.
    freihandauslenkungen = 0;
    Tfreihand_form neu;
    EXPECT_DOUBLE_EQ(neu.auslenkungen(), 12);
    EXPECT_DOUBLE_EQ(neu.ueberstand(), 20);
    EXPECT_TRUE(neu.ueberstand_relativ());
    EXPECT_EQ(freihandschnell, 0);
}

TEST_F(Freihanddialog, FeindlicheWerteAusZeichnungUndEinstellungen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        uint8_t relativ;
        double faktor, auslenkungen, ueberstand;
        double teiler, absolut, ausl, fak;
    };
    for (const Fall &f : {Fall{1, 0, -5, 0, 1, 0, 0, 1}, Fall{1, 99, 1e9, 1e300, 30, 30, 20, 15},
                          Fall{0, nan, nan, nan, 10, 3, 8, 3}, Fall{0, -1e9, 7, -2, 1, 0, 7, 1}}) {
        SCOPED_TRACE(f.ueberstand);
        freihandwerte_aus_zeichnung(f.relativ, f.faktor, f.auslenkungen, f.ueberstand, 1);
        EXPECT_DOUBLE_EQ(freihandteiler, f.teiler);
        EXPECT_DOUBLE_EQ(freihandueberstandabsolut, f.absolut);
        EXPECT_DOUBLE_EQ(freihandauslenkungen, f.ausl);
        EXPECT_DOUBLE_EQ(freihandauslenkungsfaktor, f.fak);
        EXPECT_DOUBLE_EQ(freihandueberstand, f.relativ ? f.teiler : f.absolut);
    }
    // The same from the settings file.
    {
        TIniFile ini(umgebung.datei());
        ini.WriteString(QStringLiteral("FreihandLinien"), QString::fromUtf8("Überstand relativ"), QStringLiteral("0"));
        ini.WriteString(QStringLiteral("FreihandLinien"), QStringLiteral("Faktor"), QStringLiteral("-4"));
        ini.WriteString(QStringLiteral("FreihandLinien"), QStringLiteral("Relativer Überstand"), QStringLiteral("1"));
        ini.UpdateFile();
    }
    Tfreihand_form f;
    EXPECT_DOUBLE_EQ(f.ueberstand_teiler(), 1);
    EXPECT_DOUBLE_EQ(f.ueberstand(), 1);
    EXPECT_DOUBLE_EQ(f.auslenkungsfaktor(), 1);
}
