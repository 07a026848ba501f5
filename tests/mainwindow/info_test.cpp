// The about box through "&Info...": its fields, the switch of the update check, help, the
// addresses under the mouse and the links, and "Produktwebseite...".
#include "fenstertest.h"
#include "modalhilfe.h"

#include "kernel/bildaufbau.h"
#include "kernel/global.h"
#include "mainwindow/aktualisierung.h"
#include "mainwindow/formulare.h"
#include "platform/shelloeffner.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {

class InfoTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // Each URL that would go to the desktop is recorded as text instead, and reported as
        // opened; TearDown passes nullptr so no later test calls this lambda, which captures the
        // fixture.
        shelloeffner_setzen([this](const QUrl &u) {
            geoeffnet.push_back(u.toString());
            return true;
        });
    }
    void TearDown() override
    {
        shelloeffner_setzen(nullptr);
        // The tests change the update switch and the addresses, both global, so TearDown puts the
        // switch back on and rereads the addresses from the settings as they now stand.
        updatesautomatisch = 1;
        updateadressen_lesen();
        FensterTest::TearDown();
    }

    void adressen(const QString &webseite, const QString &download)
    {
        // The settings text turns the automatic check on, leaves Adresse empty and sets the two
        // given addresses; they take effect only once updateadressen_lesen has reread them, so the
        // order of these two calls matters.
        umgebung->von_hand(QStringLiteral("[Updates]\nautomatisch=1\nAdresse=\nDownload=") + download +
                           QStringLiteral("\nWebseite=") + webseite + QStringLiteral("\n"));
        updateadressen_lesen();
    }

    // "&Info..." opens the about box, schritte works on it; the box must have closed.
    void info_bedienen(const std::function<void(Tinfo &)> &schritte)
    {
        // gesehen shows that the about box appeared at all; without it a menu item that opens
        // nothing would pass every check made inside schritte.
        bool gesehen = false;
        // The handler is registered before the menu item fires because the box is modal and
        // trigger returns only once it has closed.
        bei_dialog<Tinfo>([&](Tinfo &d) {
            gesehen = true;
            schritte(d);
            if (d.isVisible()) {
                ADD_FAILURE() << "the about box stayed open";
                // Rejecting a box that stayed open lets trigger return, so the test fails instead
                // of hanging.
                d.reject();
            }
        });
        fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Info..."))->trigger();
        EXPECT_TRUE(gesehen);
    }

    // The URLs in the order the shell opener received them.
    std::vector<QString> geoeffnet;
};

} // namespace

TEST_F(InfoTest, FelderUndSchalter)
{
    // With the switch off the box shows it unchecked and OK, after the toggle, stores 1; with the
    // switch on it stores 0.
    for (uint8_t vorher : {uint8_t(0), uint8_t(1)}) {
        updatesautomatisch = vorher;
        // Cleared first, so that the check on 1 after OK shows that the closing set it.
        fadenkreuzverdeckt = 0;
        info_bedienen([&](Tinfo &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Info"));
            EXPECT_EQ(d.version->text(), QStringLiteral("Version 7.53"));
            EXPECT_EQ(d.subversion->text(), QStringLiteral("Korvida 7.5"));
            EXPECT_EQ(d.Label4->text(), QStringLiteral("Build 16.11.2016"));
            EXPECT_EQ(d.Label3->text(), QString::fromUtf8("Nach verfügbaren Updates suchen"));
            EXPECT_FALSE(d.Label1->text().isEmpty());
            // The licence notice of the two string-table entries, read only.
            const QString notiz = d.RichEdit1->toPlainText();
            EXPECT_TRUE(notiz.startsWith(stringtabelle_text(50030))) << notiz.toStdString();
            EXPECT_TRUE(notiz.endsWith(stringtabelle_text(50040)));
            EXPECT_TRUE(notiz.contains(QLatin1String("GNU General Public License")));
            EXPECT_TRUE(d.RichEdit1->isReadOnly());
            // The credit line names the libraries of this build with their licences.
            EXPECT_TRUE(d.Label5->isVisible());
            EXPECT_TRUE(d.Label5->font().underline());
            for (const char *teil : {"Qt 6 (LGPL-3.0)", "dxflib (GPL-2.0-or-later)", "muparser (BSD-2-Clause)"})
                EXPECT_TRUE(d.Label5->text().contains(QLatin1String(teil))) << teil;
            EXPECT_EQ(d.CheckBox1->text(),
                      QString::fromUtf8("Beim Start automatisch nach neuen Versionen suchen (erfordert Internetzugang)"));
            EXPECT_EQ(d.CheckBox1->isChecked(), vorher == 1);
            EXPECT_TRUE(d.Button1->isDefault());
            EXPECT_FALSE(d.Button1->icon().isNull());
            EXPECT_FALSE(d.Button2->icon().isNull());
            // OK keeps the switch as the box shows it.
            d.CheckBox1->setChecked(vorher == 0);
            QTest::mouseClick(d.Button1, Qt::LeftButton);
            // Closing marks the cross-hair as covered; read as the box has closed, since the
            // main window's timer clears the mark once it has looked at it.
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(fadenkreuzverdeckt, 1);
        });
        EXPECT_EQ(updatesautomatisch, vorher == 0 ? 1 : 0);
    }
    // Escape answers as OK: the switch is kept as well.
    updatesautomatisch = 1;
    // The switch starts on here, so the 0 afterwards can only come from the box keeping the
    // unchecked box on Escape.
    info_bedienen([](Tinfo &d) {
        d.CheckBox1->setChecked(false);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(updatesautomatisch, 0);
}

TEST_F(InfoTest, HilfeZeigtThema10904)
{
    // Topic 10904 is made available as a help page; Button2 shows it while the box stays open, and
    // gezeigte_themen records each topic shown.
    hilfeseiten({10904});
    info_bedienen([&](Tinfo &d) {
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.Button1->click();
    });
    EXPECT_EQ(gezeigte_themen, std::vector<int>{10904});
}

TEST_F(InfoTest, AdressenUnterDerMausUndLinks)
{
    adressen(QStringLiteral("https://example.org/korvida"), QStringLiteral("https://example.org/download"));
    info_bedienen([&](Tinfo &d) {
        struct Fall {
            QWidget *element;
            const char *panel;
        };
        // Labels with a link show their address, padded by one space, in Panel1; every other
        // element shows a single space.
        const Fall faelle[] = {
            {d.Label2, " https://example.org/korvida"},
            {d.CheckBox1, " "},
            {d.Label3, " https://example.org/download"},
            {d.RichEdit1->viewport(), " "},
            {d.logo, " https://example.org/korvida"},
            {d.version, " "},
            {d.Label5, " https://www.gnu.org/licenses/gpl-3.0.html"},
            {&d, " "},
        };
        for (const Fall &f : faelle) {
            // Through the window, as the desktop delivers the mouse.
            QTest::mouseMove(d.windowHandle(), f.element->mapTo(&d, QPoint(2, 2)));
            // A second move to another point inside the element delivers a move over it and not
            // only the entry into it.
            QTest::mouseMove(d.windowHandle(), f.element->mapTo(&d, QPoint(3, 3)));
            EXPECT_EQ(d.Panel1->text(), QString::fromLatin1(f.panel)) << f.element->objectName().toStdString();
        }
        // Clicked in this order the links give the expected list: the logo opens the product page
        // as Label2 does, and Label5 opens the GPL page.
        for (QWidget *link : {static_cast<QWidget *>(d.Label2), static_cast<QWidget *>(d.Label3),
                              static_cast<QWidget *>(d.logo), static_cast<QWidget *>(d.Label5)})
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
        // Not a link: opens nothing.
        QTest::mouseClick(d.version, Qt::LeftButton, {}, QPoint(3, 3));
        d.Button1->click();
    });
    EXPECT_EQ(geoeffnet, (std::vector<QString>{QStringLiteral("https://example.org/korvida"),
                                               QStringLiteral("https://example.org/download"),
                                               QStringLiteral("https://example.org/korvida"),
                                               QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")}));
}

TEST_F(InfoTest, LeereOderFremdeAdressenOeffnenNichts)
{
    // None of these is an https address with a host and no user part, so neither the product page
    // nor the download link may open any of them.
    const char *const adressen_faelle[] = {
        "", "http://example.org/", "ftp://example.org/", "https://", "javascript:alert(1)",
        "file:///etc/passwd", "https://benutzer@example.org/", "example.org",
    };
    for (const char *a : adressen_faelle) {
        adressen(QString::fromLatin1(a), QString::fromLatin1(a));
        // "Produktwebseite..." is tried as well before the box opens; geoeffnet is cleared after
        // each case so one case cannot hide another.
        fenster->findChild<QAction *>(QStringLiteral("Produktwebseite1"))->trigger();
        info_bedienen([](Tinfo &d) {
            QTest::mouseClick(d.Label2, Qt::LeftButton, {}, QPoint(3, 3));
            QTest::mouseClick(d.Label3, Qt::LeftButton, {}, QPoint(3, 3));
            d.Button1->click();
        });
        EXPECT_TRUE(geoeffnet.empty()) << a;
        geoeffnet.clear();
    }
}

TEST_F(InfoTest, ProduktwebseiteOeffnetDieWebseite)
{
    // An empty list of help pages still lets the help mode be entered through ToolButton50.
    hilfeseiten({});
    adressen(QStringLiteral("https://example.org/produkt"), QString());
    QAction *punkt = fenster->findChild<QAction *>(QStringLiteral("Produktwebseite1"));
    ASSERT_NE(punkt, nullptr);
    EXPECT_EQ(punkt->text(), QStringLiteral("Produktwebseite..."));
    punkt->trigger();
    EXPECT_EQ(geoeffnet, std::vector<QString>{QStringLiteral("https://example.org/produkt")});
    // In help mode it leaves the mode and opens nothing.
    fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton50"))->click();
    ASSERT_TRUE(fenster->hilfemodus());
    punkt->trigger();
    EXPECT_FALSE(fenster->hilfemodus());
    // The count stays at the one URL opened before help mode, so the second trigger opened
    // nothing.
    EXPECT_EQ(geoeffnet.size(), 1u);
}
