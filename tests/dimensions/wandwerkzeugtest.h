// Fixture of the wall tools on the real window.
// The test and the picture tool share it.
#pragma once

#include "oberflaechentest.h"
#include "wandfixtur.h"
#include "dimensions/architektureinstellungen.h"
#include "dimensions/oeffnungswerkzeuge.h"
#include "dimensions/wandverschnitt.h"
#include "dimensions/wandwerkzeuge.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektzugriff.h"
#include "kernel/stifte.h"
#include "kernel/wandoptionen.h"
#include "platform/bedienelemente.h"
#include "palettes/architekturpanel.h"
#include "platform/farbauswahl.h"
#include <QAction>
#include <QComboBox>
#include <cmath>
#include <map>


class Wandwerkzeuge : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // Each test starts with these four settings at zero, so values left by an earlier test
        // cannot reach the next one; the base SetUp runs first because the buttons and fields
        // looked up below need its window.
        wandbezugsseite = 0;
        tueranschlag = 0;
        nischenlinien = 0;
        wandstaerke = 0;
        // The button is pressed before the thickness is typed, and every test then begins with the
        // edit text "10".
        knopf("Toolbutton76");
        dicke("10");
    }
    void TearDown() override
    {
        // wandstaerke is zeroed before the base teardown, mirroring SetUp.
        wandstaerke = 0;
        OberflaechenTest::TearDown();
    }

    void dicke(const QString &text)
    {
        auto *b = element<QComboBox>("ComboBox14");
        // A failing ASSERT_NE leaves only this helper, not the calling test, so the test goes on
        // without the text being set.
        ASSERT_NE(b, nullptr);
        b->setEditText(text);
    }

    // The live group begins by name.
    std::map<QString, int> gruppen() const
    {
        // Counts live group starts per name read back: two groups with the same name give that
        // name a count of 2, and no groups give an empty map.
        std::map<QString, int> n;
        for (int32_t i : lebende_der_art(art_gruppenanfang)) {
            QString name;
            gruppenname_lesen(i, name);
            ++n[name];
        }
        return n;
    }

    // Sums the straight lengths of the given lines; an empty list gives 0, and one line from (0,
    // 0) to (3, 4) gives 5.
    static double laenge(const std::vector<int32_t> &kanten)
    {
        double s = 0;
        for (int32_t i : kanten) {
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            s += std::hypot(x2 - x1, y2 - y1);
        }
        return s;
    }

    // A wall from (100, 100) to (300, 100), 20 thick, centred; returns with tool 100.
    void wand_zeichnen(int x1 = 100, int y1 = 100, int x2 = 300, int y2 = 100)
    {
        // The thickness is typed before the button and the two clicks, so the wall is drawn 20
        // thick and not with the fixture's 10.
        dicke("20");
        knopf("ToolButton135");
        klick(x1, y1);
        klick(x2, y2);
    }
};
