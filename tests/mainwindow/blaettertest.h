// Fixture of the sheets, the stored views and their printing.
// The test and the picture tool share it.
#pragma once

#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"
#include "editing/auswahl.h"
#include "layers/blattverschiebung.h"
#include "editing/transformationen.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/auswahlzustand.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "layers/ansichten.h"
#include "layers/projektmanager.h"
#include "editing/projektoptionen.h"
#include "kernel/blaetter.h"
#include "mainwindow/formulare.h"
#include "platform/dateidialog.h"
#include "platform/drucker.h"
#include "platform/druckdialog.h"
#include "platform/inidatei.h"
#include "platform/radiogruppe.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "kernel/anzeigeschalter.h"
#include "windowfunctions/dateibefehle.h"
#include "windowfunctions/druckauftrag.h"
#include "windowfunctions/druckdialoge.h"
#include "kernel/raster.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <cstring>
#include <map>
#include <vector>


// Every stored entry with its kind, undo state and points: the store as undo sees it.
struct TEintrag {
    // partner holds the undo swap state of the entry.
    int art, zustand, partner;
    std::vector<double> punkte;
    bool operator==(const TEintrag &) const = default;
};

inline std::vector<TEintrag> speicherbild()
{
    std::vector<TEintrag> bild;
    // Every entry up to objektanzahlgesamt is included, dead ones too, so the undo bookkeeping is
    // compared as well as the geometry.
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i) {
        TEintrag e{int(objektart(i)), int(undozustaende[size_t(i)]), int(undotauschzustaende[size_t(i)]), {}};
        objektpunkte_besuchen(i, [&](double &x, double &y) {
            e.punkte.push_back(x);
            e.punkte.push_back(y);
        });
        bild.push_back(e);
    }
    return bild;
}

// The live drawing relative to sheet 1, which every shift moves with it.
inline std::vector<std::vector<double>> zeichnung()
{
    std::vector<std::vector<double>> z;
    // Points are taken relative to sheet 1's origin, so shifts from sheet activation cancel out.
    const double x0 = blatttabelle[1].x, y0 = blatttabelle[1].y;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        // Dead objects are left out, so undone deletions and creations show in the count.
        if (!objekt_lebt(i))
            continue;
        std::vector<double> p;
        objektpunkte_besuchen(i, [&](double &x, double &y) {
            p.push_back(x - x0);
            p.push_back(y - y0);
        });
        z.push_back(p);
    }
    return z;
}

// Sheets, views, origins and pan as bytes: what a print must give back unchanged.
inline QByteArray welt()
{
    QByteArray b;
    // The data are compared as raw bytes, so even a difference in the last bit of a double fails.
    b.append(reinterpret_cast<const char *>(&blatttabelle), sizeof(blatttabelle));
    for (const TAnsichtdaten &a : ansichten)
        b.append(ansicht_als_bytes(a));
    for (double v : {ansichtlinks, ansichtoben, koordinatenursprungx, koordinatenursprungy, rasterursprungx,
                     rasterursprungy, blattbreite, blatthoehe})
        b.append(reinterpret_cast<const char *>(&v), sizeof v);
    for (int32_t v : {blattlinks, blattoben, aktivesblatt, blattanzahl, weltbreite, welthoehe})
        b.append(reinterpret_cast<const char *>(&v), sizeof v);
    return b;
}

class Blaetter : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The dialogs are created only if they do not exist yet.
        if (!Projektmanager)
            formulare_anlegen();
        ansichtsnamen.fill(QString());
        ansichten.fill(TAnsichtdaten{});
        blattanzahl = 1;
        aktivesblatt = 1;
        for (int k = 1; k <= 64; ++k) {
            blattnamen[size_t(k)].clear();
            blatttabelle[size_t(k)] = {};
        }
        // Each test starts with one A4 portrait sheet, centred and active.
        blaetter({{210, 297, 0, 0}});
        koordinatenursprungx = koordinatenursprungy = rasterursprungx = rasterursprungy = 0;
        angepasstdrucken = 1;
        nurauswahldrucken = blattunabhaengig = 0;
        druckmethode = 1;
        blattrandanzeigen = 0;
        // A picture printer with fixed device geometry; drucker_setzen takes ownership, and the
        // fixture keeps only a raw pointer for inspection.
        drucker = new TBilddrucker(TDruckergeraet{20, 20, 165, 234, 165, 234, 0, 0});
        drucker_setzen(std::unique_ptr<TDrucker>(drucker));
        fenster->ansichten_zeigen();
    }
    void TearDown() override
    {
        // The hooks are reset so they do not carry over into the next test.
        druckdialoghaken_setzen(nullptr);
        dateidialoghaken_setzen(nullptr);
        drucker_setzen(nullptr);
        FensterTest::TearDown();
    }

    struct TBlatt {
        int breite, hoehe, versatzx, versatzy; // offset from the centred place
    };
    // The sheets, each away from the centre by its offset; sheet 1 active and centred.
    void blaetter(std::initializer_list<TBlatt> liste)
    {
        int k = 0;
        for (const TBlatt &b : liste) {
            ++k;
            blattnamen[size_t(k)] = QStringLiteral("Blatt %1").arg(k);
            // Integer halving: a height of 297 with offset 0 starts at 5000 - 148 = 4852.
            blatttabelle[size_t(k)] = {5000 - b.breite / 2 + b.versatzx, 5000 - b.hoehe / 2 + b.versatzy, b.breite,
                                       b.hoehe};
        }
        blattanzahl = k;
        // Activating sheet 1 centres it and shifts the other sheets along with it.
        blatt_aktivieren(1);
        fenster->blaetter_zeigen(); // as a drawing of several sheets opens
    }
    void klicken(const char *punkt)
    {
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(punkt));
        // On a missing item, the assertion returns with the item's name in the message.
        ASSERT_NE(a, nullptr) << punkt;
        a->trigger();
    }
    void ansicht(int n, const QString &name)
    {
        // The current view is captured into slot n before it is named; ansichtenanzeigen then
        // refreshes the tabs and the menu.
        ansichtmerken(n);
        ansichtsnamen[size_t(n)] = name;
        ansichtenanzeigen();
    }

    TBilddrucker *drucker = nullptr;
};
