// The drawing surface's place in the form: choosing a tool leaves its size and the view's
// scale alone, and at the form's smallest size every bar and the status line lie inside the
// window, each at least as large as it needs, and the surface overlaps none of them. A new
// element shows in its pen's colour, read in the settings' byte order.
#include "oberflaechentest.h"

#include "kernel/stifte.h"
#include "layers/stifteinstellungen.h"

#include <QAction>

#include <QToolButton>

#include <string>

namespace {

// A test that meets an unexpected dialog closes it and fails instead of hanging.
void dialoge_schliessen()
{
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unerwarteter Dialog " << w->objectName().toStdString();
            w->close();
        }
    });
}

class Flaeche : public OberflaechenTest {
protected:
    QWidget *w(const char *name) const { return fenster->findChild<QWidget *>(QString::fromLatin1(name)); }
    QRect im_fenster(const QWidget *e) const { return QRect(e->mapTo(fenster.get(), QPoint()), e->size()); }
};

} // namespace

// Every tool of the groups the left column switches to, with the coordinate entry hidden
// and shown: the surface keeps its size, the view its scale.
TEST_F(Flaeche, WerkzeugwahlLaesstDieFlaecheStehen)
{
    for (const bool koordinaten : {false, true}) {
        SCOPED_TRACE(koordinaten ? "mit Koordinateneingabe" : "ohne Koordinateneingabe");
        if (koordinaten != w("Koordinateneingabe")->isVisible())
            knopf("ToolButton83");
        ASSERT_EQ(w("Koordinateneingabe")->isVisible(), koordinaten);
        QApplication::processEvents();
        const QSize groesse = flaeche->size();
        const double massstab = pixelgroesse;
        int gewaehlt = 0;
        for (QToolButton *gruppe : w("Panel21")->findChildren<QToolButton *>()) {
            if (!gruppe->isEnabled())
                continue;
            dialoge_schliessen();
            gruppe->click();
            QApplication::processEvents();
            EXPECT_EQ(flaeche->size(), groesse) << gruppe->toolTip().toStdString();
            // The tools of the panel the group shows.
            for (QToolButton *b : w("Werkzeugzeile")->findChildren<QToolButton *>()) {
                // The whole-view buttons of the zoom panel change the view on purpose.
                if (!b->isVisible() || !b->isEnabled() || b->objectName() == QLatin1String("ToolButton8") ||
                    b->objectName() == QLatin1String("ToolButton75"))
                    continue;
                dialoge_schliessen();
                b->click();
                QApplication::processEvents();
                ++gewaehlt;
                EXPECT_EQ(flaeche->size(), groesse) << b->objectName().toStdString() << " "
                                                    << b->toolTip().toStdString();
                EXPECT_EQ(pixelgroesse, massstab) << b->objectName().toStdString();
            }
        }
        EXPECT_GT(gewaehlt, 20);
        // The rectangle shows "Erzeugen als" and the surface stays where it is.
        knopf("Toolbutton161");
        knopf("ToolButton125");
        QApplication::processEvents();
        EXPECT_TRUE(w("RadioGroup2")->isVisible());
        EXPECT_EQ(flaeche->size(), groesse);
    }
}

TEST_F(Flaeche, KleinstesFensterHaeltAlleLeistenInnen)
{
    const struct {
        const char *name;
        const char *zusatz; // a panel that adds to the bars, or none
    } faelle[] = {{"schlicht", nullptr}, {"Koordinateneingabe", "Koordinateneingabe"},
                  {"Texturpanel", "Texturpanel"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.zusatz)
            w(f.zusatz)->show();
        fenster->resize(200, 150);
        QApplication::processEvents();
        EXPECT_GE(fenster->width(), 640);
        EXPECT_GE(fenster->height(), 453);
        EXPECT_EQ(fenster->size(), fenster->minimumSize());
        std::vector<const char *> leisten = {"Panel3",        "Hauptmenue",     "Fangenpanel",
                                             "statusanzeige", "hscrollpanel",   "vscrollpanel",
                                             "linealobenpanel", "lineallinkspanel"};
        if (f.zusatz)
            leisten.push_back(f.zusatz);
        const QRect fensterflaeche = fenster->rect();
        const QRect zeichenflaeche = im_fenster(flaeche);
        EXPECT_GE(flaeche->width(), flaeche->minimumWidth());
        EXPECT_GE(flaeche->height(), flaeche->minimumHeight());
        for (const char *name : leisten) {
            const QWidget *leiste = w(name);
            ASSERT_NE(leiste, nullptr) << name;
            ASSERT_TRUE(leiste->isVisible()) << name;
            const QRect r = im_fenster(leiste);
            EXPECT_TRUE(fensterflaeche.contains(r)) << name;
            const QSize noetig = leiste->minimumSizeHint();
            EXPECT_GE(r.width(), noetig.width()) << name;
            EXPECT_GE(r.height(), noetig.height()) << name;
            EXPECT_FALSE(zeichenflaeche.intersects(r)) << name;
        }
        // The option panel of the tool keeps its height; a narrow window cuts its right end.
        const QRect optionen = im_fenster(w("pfeilpanel"));
        EXPECT_TRUE(fensterflaeche.contains(optionen));
        EXPECT_GE(optionen.height(), w("pfeilpanel")->minimumSizeHint().height());
        EXPECT_FALSE(zeichenflaeche.intersects(optionen));
        if (f.zusatz)
            w(f.zusatz)->hide();
        fenster->resize(1200, 900);
        QApplication::processEvents();
    }
}

// The start settings draw with pen 3, and without "Stiftbrei&ten && Farben" an element shows in
// its pen's colour: pen 3's 65535 ($00BBGGRR) is yellow (red and green 255), not cyan. With the
// switch on, the element's own colour shows.
TEST_F(Flaeche, NeuesElementInDerFarbeSeinesStifts)
{
    ASSERT_TRUE(stiftbreiten_lesen(stiftbreiten, stiftfarben, normbreite));
    ASSERT_EQ(zeichenstift, 3);
    ASSERT_EQ(stiftfarben[3], 65535);
    zeichenfarbe = 0;
    stiftbreitenanzeigen = 0;
    knopf("Toolbutton161");
    knopf("ToolButton119");
    klick(100, 100);
    klick(300, 200);
    bewegen(500, 400);
    EXPECT_GT(pixel_mit_farbe(bildschirm(), RGB(255, 255, 0)), 150);
    EXPECT_EQ(pixel_mit_farbe(bildschirm(), RGB(0, 255, 255)), 0);
    fenster->findChild<QAction *>(QStringLiteral("StiftbreitenFarben1"))->trigger();
    EXPECT_EQ(stiftbreitenanzeigen, 1);
    EXPECT_EQ(pixel_mit_farbe(bildschirm(), RGB(255, 255, 0)), 0);
}
