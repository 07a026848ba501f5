// The printer's page: the sheet from the printer, the printer's orientation, the margins.
#include "view/druckerseite.h"

#include "einstellungshilfen.h"
#include "kernel/ansicht.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

namespace {

// One case of the printer page test: the installed printer and its upright geometry, the flag that
// takes the sheet from the printer, the sheet before, and what the sheet, orientation, margins and
// druckrandfrei must be afterwards.
struct Seitenfall {
    const char *name;
    bool drucker;           // a printer is installed
    TDruckergeraet geraet;  // upright
    uint8_t vomdrucker;
    double breite, hoehe;   // the sheet before
    // expected
    double neue_breite, neue_hoehe;
    bool quer;
    int links, rechts, oben, unten;
    int frei;               // druckrandfrei afterwards (7 = unchanged)
};

// 600 dots per inch: 23.622 dots per millimetre.
constexpr TDruckergeraet a4{600, 600, 4724, 6780, 4960, 7016, 118, 130};

// Only the two "a printable area…" cases and "only the width fits" expect druckrandfrei to change,
// to 1; those that give margins expect 0.
const Seitenfall seitenfaelle[] = {
    {"the sheet takes the printer's page", true, {600, 600, 4960, 7016, 5100, 7200, 0, 0}, 1, 100, 100,
     208, 295, false, 0, 0, 0, 0, 7},
    {"a printable area 2 mm larger than the sheet leaves everything", true,
     {600, 600, 4772, 6661, 4960, 7016, 94, 177}, 0, 200, 280, 200, 280, false, 0, 0, 0, 0, 7},
    {"margins where the printable area is smaller", true, a4, 0, 208, 295, 208, 295, false, 5, 3, 6, 2, 0},
    {"a landscape sheet turns the printer", true, a4, 0, 295, 205, 295, 205, true, 6, 2, 5, 0, 0},
    {"a sheet larger than the paper has no margins", true, a4, 0, 420, 297, 420, 297, true, 0, 0, 0, 0, 7},
    {"a printable area not smaller than the sheet", true, a4, 0, 190, 280, 190, 280, false, 0, 0, 0, 0, 1},
    {"only the width fits", true, a4, 0, 190, 295, 190, 295, false, 0, 0, 6, 2, 1},
    {"no printer gives 10 mm everywhere", false, a4, 0, 210, 297, 210, 297, false, 10, 10, 10, 10, 7},
    {"a printer without resolution counts as none", true, {0, 0, 4724, 6780, 4960, 7016, 118, 130}, 0, 210,
     297, 210, 297, false, 10, 10, 10, 10, 7},
};

class DruckerseiteTest : public ::testing::TestWithParam<Seitenfall> {};

TEST_P(DruckerseiteTest, Seite)
{
    const Seitenfall &f = GetParam();
    TEinstellungsumgebung umgebung(false);
    // Without a name in the list there is no printer, and the expected margins are 10 mm on every
    // side.
    if (f.drucker)
        umgebung.drucker->namen = {QStringLiteral("Laser")};
    umgebung.drucker->index = 0;
    umgebung.drucker->hochformat = f.geraet;
    blattvomdrucker = f.vomdrucker;
    blattbreite = f.breite;
    blatthoehe = f.hoehe;
    // Sentinels: druckrandfrei 7 and margins of -99 show which values druckerseite_lesen writes
    // and which it leaves alone.
    druckrandfrei = 7;
    druckrandlinks = druckrandrechts = druckrandoben = druckrandunten = -99;
    druckerseite_lesen();
    EXPECT_EQ(blattbreite, f.neue_breite);
    EXPECT_EQ(blatthoehe, f.neue_hoehe);
    // Orientation is checked only when a printer exists and the sheet is not taken from it.
    if (f.drucker && f.vomdrucker == 0)
        EXPECT_EQ(umgebung.drucker->quer, f.quer);
    EXPECT_EQ(druckrandlinks, f.links);
    EXPECT_EQ(druckrandrechts, f.rechts);
    EXPECT_EQ(druckrandoben, f.oben);
    EXPECT_EQ(druckrandunten, f.unten);
    EXPECT_EQ(druckrandfrei, f.frei);
    // Both names must refer to one variable, so setting randkorrekturaus sets druckrandfrei.
    EXPECT_EQ(&randkorrekturaus, &druckrandfrei);
    // The flag is global; reset it so later tests start from 0.
    blattvomdrucker = 0;
}

// Named by index because the descriptive names contain spaces, which gtest does not allow in test
// names.
INSTANTIATE_TEST_SUITE_P(Faelle, DruckerseiteTest, ::testing::ValuesIn(seitenfaelle),
                         [](const auto &info) { return "Fall" + std::to_string(info.index); });

} // namespace
