// The fixture of the information dialogs' tests: an empty drawing at 1:1 in millimetres,
// the user system at the origin, layer 1 active; elements found among the live ones.
#pragma once

#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "properties/infodialoge.h"

#include <QAbstractButton>
#include <QWidget>

#include <gtest/gtest.h>

// Clicks the dialog's button of that name.
inline void druecken(QWidget &d, const char *name)
{
    auto *knopf = d.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(knopf, nullptr) << name;
    knopf->click();
}

class InfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        undo_zuruecksetzen();
        ansichtlinks = ansichtoben = 0;
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        zeichnungsmassstab = 1;
        ebenenmassstaebe.fill(0);
        koordinatenursprungx = koordinatenursprungy = 0;
        koordinatensystemwinkel = 0;
        aktiveebene = 1;
        aktiveunterebene = 1;
        werkzeugcode = 100;
        linienstil = 1;
        gefundenesobjekt = 0;
        auswahlvorhanden = 0;
    }
    void TearDown() override
    {
        ebenenmassstaebe.fill(0);
        zeichnungsmassstab = 1;
        koordinatensystemwinkel = 0;
        for (auto &n : unterebenennamen[1])
            n.clear();
    }
    int32_t stempeln()
    {
        undozustand_setzen(objektanzahl, undostufe);
        return objektanzahl;
    }
    // The n-th live element of the kind; 0 when there is none.
    int32_t lebend(TObjektart art, int n = 0) const
    {
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objektart(i) == art && undozustand(i) > 0 && undozustand(i) <= undostufe && n-- == 0)
                return i;
        return 0;
    }
    int lebende(TObjektart art) const
    {
        int n = 0;
        while (lebend(art, n))
            ++n;
        return n;
    }
    void oeffnen(int32_t i)
    {
        gefundenesobjekt = i;
        information_zeigen();
    }
};
