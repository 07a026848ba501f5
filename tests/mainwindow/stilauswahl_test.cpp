// The pen, line-style, line-end and fill selectors of the tool panels, chosen as a user
// chooses them: the twins follow, the globals get the numbers of the style tables, the lists
// show what the renderer draws, and the held right button opens the pens dialog.
#include "fenstertest.h"
#include "modalhilfe.h"

#include "kernel/zeichenattribute.h"
#include "layers/stiftdialog.h"
#include "mainwindow/formulare.h"
#include "palettes/stilauswahl.h"
#include "platform/canvas.h"
#include "platform/tastenzustand.h"
#include "render/linienenden.h"
#include "render/musterlinien.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/linienstile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QSlider>
#include <QTest>

namespace {

class Stilauswahl : public FensterTest {
protected:
    // Finds a combo box by object name; EXPECT_NE rather than ASSERT_NE because ASSERT_* needs a
    // void function, so on a miss a failure is recorded and the null pointer reaches the caller.
    QComboBox *liste(const char *name)
    {
        auto *k = fenster->findChild<QComboBox *>(QString::fromLatin1(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }
    // A user's choice of the entry.
    void waehlen(const char *name, int index)
    {
        QComboBox *k = liste(name);
        k->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so it
        // is emitted by hand to run the handlers a user's choice would run.
        emit k->activated(index);
    }
    int index(const char *name) { return liste(name)->currentIndex(); }
    bool sichtbar(const char *name)
    {
        auto *w = fenster->findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        // isVisibleTo asks about visibility relative to the main window, so the answer does not
        // depend on whether the window itself is on screen.
        return w && w->isVisibleTo(fenster.get());
    }
};

// The picture a list entry must show: the style across 80 × 14 pixels, as the renderer draws.
QImage stilbild(int16_t stil)
{
    QImage bild(80, 14, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas c(&bild);
    // The line runs from x 2 to 77 along row 7, the vertical middle of the 14 rows.
    musterlinie_zeichnen(c, vorschaustift, 2, 7, 77, 7, stil, 0);
    c.End();
    return bild;
}

QImage eintragsbild(QComboBox *k, int i)
{
    // Converted to RGB32 so the comparison with stilbild, also RGB32, compares pixels of like
    // format.
    return k->itemIcon(i).pixmap(k->iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(Stilauswahl, EigeneLinienstileNachListenplatz)
{
    // Pairs of list place and style number: places 0–30 give place+1, from 31 on place+40, e.g.
    // 31→71 and 84→124; the 85 places thus cover styles 1–31 and 71–124.
    const std::pair<int, int16_t> faelle[] = {{0, 1}, {1, 2}, {9, 10}, {30, 31}, {31, 71}, {32, 72},
                                              {50, 90}, {51, 91}, {84, 124}};
    ASSERT_EQ(liste("ComboBox6")->count(), 85);
    for (const char *box : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"})
        for (const auto &[i, stil] : faelle) {
            // linienstil is cleared before each choice so a value left by the previous choice
            // cannot pass the check.
            linienstil = 0;
            waehlen(box, i);
            EXPECT_EQ(linienstil, stil) << box << " " << i;
            // The four boxes are twins: a choice in any one moves all four to the same place.
            for (const char *zwilling : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"})
                EXPECT_EQ(index(zwilling), i) << zwilling;
        }
}

TEST_F(Stilauswahl, FremdeLinienstileNachListenplatz)
{
    // This list's places map to styles without a single rule, so the table pins samples, among
    // them 34→41, 35→42 and 40→124.
    const std::pair<int, int16_t> faelle[] = {{0, 1}, {1, 3}, {2, 4}, {3, 6}, {4, 8}, {5, 91}, {33, 119},
                                              {34, 41}, {35, 42}, {36, 120}, {40, 124}};
    ASSERT_EQ(liste("ComboBox22")->count(), 41);
    for (const char *box : {"ComboBox22", "ComboBox23", "ComboBox24", "ComboBox25"})
        for (const auto &[i, stil] : faelle) {
            linienstil = 0;
            waehlen(box, i);
            EXPECT_EQ(linienstil, stil) << box << " " << i;
            for (const char *zwilling : {"ComboBox22", "ComboBox23", "ComboBox24", "ComboBox25"})
                EXPECT_EQ(index(zwilling), i) << zwilling;
        }
}

TEST_F(Stilauswahl, StiftlistenFolgenEinander)
{
    // The four pen boxes share zeichenstift, and each choice must move all of them.
    for (const char *box : {"ComboBox9", "ComboBox3", "ComboBox4", "ComboBox10"}) {
        for (int i : {5, 0, 24}) {
            waehlen(box, i);
            EXPECT_EQ(zeichenstift, i) << box;
            for (const char *zwilling : {"ComboBox9", "ComboBox3", "ComboBox4", "ComboBox10"})
                EXPECT_EQ(index(zwilling), i) << zwilling;
        }
    }
    // ComboBox34 sets freihandstift alone; zeichenstift keeps the 24 from the last choice above.
    waehlen("ComboBox34", 7);
    EXPECT_EQ(freihandstift, 7);
    EXPECT_EQ(zeichenstift, 24);
}

TEST_F(Stilauswahl, LinienendenMitGroessenklasse)
{
    auto *regler = fenster->findChild<QSlider *>(QStringLiteral("TrackBar5"));
    ASSERT_NE(regler, nullptr);
    // Slider positions -2 to 2, the class each adds to the chosen line-end number, and the tooltip
    // naming the size; position 0, 100%, adds nothing.
    const struct {
        int stellung;
        uint8_t klasse;
        const char *hinweis;
    } faelle[] = {{-2, 32, "Größe der Linienenden 50%"}, {-1, 64, "Größe der Linienenden 75%"},
                  {0, 0, "Größe der Linienenden 100%"}, {1, 96, "Größe der Linienenden 150%"},
                  {2, 128, "Größe der Linienenden 200%"}};
    waehlen("ComboBox27", 3);
    waehlen("ComboBox28", 5);
    for (const auto &f : faelle) {
        regler->setValue(f.stellung);
        // Start 3 at position -2 gives 3 + 32 = 35; the end box's 5 gets the same class.
        EXPECT_EQ(linienanfang, 3 + f.klasse) << f.stellung;
        EXPECT_EQ(linienende, 5 + f.klasse) << f.stellung;
        EXPECT_EQ(regler->toolTip(), QString::fromUtf8(f.hinweis));
        // A new start choice under the current position gets the class too, 4 + class; the start
        // is set back to 3 for the next position.
        waehlen("ComboBox27", 4);
        EXPECT_EQ(linienanfang, 4 + f.klasse);
        waehlen("ComboBox27", 3);
    }
}

TEST_F(Stilauswahl, FuellmodusUndRand)
{
    auto *rand = fenster->findChild<QAbstractButton *>(QStringLiteral("Randcheckbox"));
    ASSERT_NE(rand, nullptr);
    // The area panel is shown so that sichtbar reflects only the hiding of its own boxes.
    fenster->findChild<QWidget *>(QStringLiteral("Flaechen1panel"))->show();
    // click toggles, so the border is ticked only if it is not ticked at the start.
    if (!rand->isChecked())
        rand->click();
    ASSERT_TRUE(rand->isChecked());
    EXPECT_TRUE(sichtbar("ComboBox3"));
    EXPECT_TRUE(sichtbar("ComboBox20"));

    // Hatches hidden: choosing them switches their display on and shows their panel.
    schraffurenanzeigen = 0;
    waehlen("ComboBox1", 1);
    EXPECT_EQ(flaechenfuellart, 2);
    EXPECT_EQ(schraffurenanzeigen, 1);
    EXPECT_TRUE(fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton15"))->isChecked());
    EXPECT_TRUE(sichtbar("Schraffurpanel"));
    EXPECT_FALSE(sichtbar("Texturpanel"));

    // Each display flag is cleared before its fill is chosen, so the check shows the choice sets
    // it to 1; textures, entry 2, give mode 6 and swap the hatch panel for the texture panel.
    texturenanzeigen = 0;
    waehlen("ComboBox1", 2);
    EXPECT_EQ(flaechenfuellart, 6);
    EXPECT_EQ(texturenanzeigen, 1);
    EXPECT_TRUE(sichtbar("Texturpanel"));
    EXPECT_FALSE(sichtbar("Schraffurpanel"));

    // Entry 3 gives mode 4, as does entry 0 below, but only entry 3 shows the transparency panel.
    waehlen("ComboBox1", 3);
    EXPECT_EQ(flaechenfuellart, 4);
    EXPECT_TRUE(sichtbar("transparenzpanel"));
    EXPECT_FALSE(sichtbar("Texturpanel"));

    flaechenanzeigen = 0;
    waehlen("ComboBox1", 0);
    EXPECT_EQ(flaechenfuellart, 4);
    EXPECT_EQ(flaechenanzeigen, 1);
    EXPECT_FALSE(sichtbar("transparenzpanel"));

    // Without the border: filled without border, the area panel's pen and style boxes go.
    rand->click();
    // Unticking the border while entry 0 is chosen turns mode 4 into 1; entries 1 and 2 then give
    // 3 and 5 instead of 2 and 6.
    EXPECT_EQ(flaechenfuellart, 1);
    EXPECT_FALSE(sichtbar("ComboBox3"));
    EXPECT_FALSE(sichtbar("ComboBox20"));
    waehlen("ComboBox1", 1);
    EXPECT_EQ(flaechenfuellart, 3);
    waehlen("ComboBox1", 2);
    EXPECT_EQ(flaechenfuellart, 5);
}

TEST_F(Stilauswahl, LinienstilfamilieWechselt)
{
    auto *fremd = fenster->findChild<QAbstractButton *>(QStringLiteral("SpeedButton63"));
    auto *eigen = fenster->findChild<QAbstractButton *>(QStringLiteral("SpeedButton66"));
    ASSERT_TRUE(fremd && eigen);
    // Both panels are shown so sichtbar can tell the own and the foreign boxes apart.
    fenster->findChild<QWidget *>(QStringLiteral("Linienpanel"))->show();
    fenster->findChild<QWidget *>(QStringLiteral("Konstruieren1panel"))->show();
    EXPECT_TRUE(eigen->isChecked());
    // Place 34 is picked in the foreign list while the own family is active; switching family
    // applies it, giving style 41 by the foreign table.
    waehlen("ComboBox22", 34);
    fremd->click();
    EXPECT_EQ(linienstil, 41);
    EXPECT_TRUE(sichtbar("ComboBox22"));
    EXPECT_TRUE(sichtbar("ComboBox24"));
    EXPECT_FALSE(sichtbar("ComboBox6"));
    EXPECT_FALSE(sichtbar("ComboBox7"));
    // The family buttons move together: the odd-numbered four follow the foreign family, the
    // even-numbered four the own.
    for (const char *n : {"SpeedButton63", "SpeedButton65", "SpeedButton67", "SpeedButton69"})
        EXPECT_TRUE(fenster->findChild<QAbstractButton *>(QString::fromLatin1(n))->isChecked()) << n;
    for (const char *n : {"SpeedButton62", "SpeedButton64", "SpeedButton66", "SpeedButton68"})
        EXPECT_FALSE(fenster->findChild<QAbstractButton *>(QString::fromLatin1(n))->isChecked()) << n;
    // Likewise place 31 of the own list becomes style 71 on switching back.
    waehlen("ComboBox6", 31);
    eigen->click();
    EXPECT_EQ(linienstil, 71);
    EXPECT_TRUE(sichtbar("ComboBox6"));
    EXPECT_FALSE(sichtbar("ComboBox22"));
    EXPECT_TRUE(eigen->isChecked());
    EXPECT_FALSE(fremd->isChecked());
}

TEST_F(Stilauswahl, ListenbilderSindDieDesRenderers)
{
    // Samples of both rules of the own list, places below 31 and from 31 on.
    const std::pair<int, int16_t> eigene[] = {{0, 1}, {1, 2}, {4, 5}, {8, 9}, {31, 71}, {60, 100}, {84, 124}};
    // (The freehand styles 10, 41 and 42 wobble at random; they are left out.)
    for (const auto &[i, stil] : eigene)
        EXPECT_EQ(eintragsbild(liste("ComboBox6"), i), stilbild(stil)) << i;
    const std::pair<int, int16_t> fremde[] = {{1, 3}, {3, 6}, {5, 91}, {40, 124}};
    for (const auto &[i, stil] : fremde)
        EXPECT_EQ(eintragsbild(liste("ComboBox23"), i), stilbild(stil)) << i;
    // Line ends: the end marker at the right end of a solid line.
    for (int marker : {1, 7, 19}) {
        QImage bild(48, 14, QImage::Format_RGB32);
        bild.fill(Qt::white);
        TCanvas c(&bild);
        musterlinie_zeichnen(c, 0, 10, 7, 38, 7, 1, 0);
        // The marker number is also its place in ComboBox28; it is drawn at the right end of the
        // solid line from x 10 to 38.
        linienenden_zeichnen(c, 0, 10, 7, 38, 7, 0, uint8_t(marker), 0);
        c.End();
        EXPECT_EQ(eintragsbild(liste("ComboBox28"), marker), bild) << marker;
    }
    // Different styles give different pictures (the pictures are not all one line).
    EXPECT_NE(eintragsbild(liste("ComboBox6"), 0), eintragsbild(liste("ComboBox6"), 1));
    // The style tables change: the pictures follow when the style pictures are drawn anew.
    const int gewaehlt = index("ComboBox6");
    // Style 2 is rewritten by hand, its stroke sequence cleared except entries 1 and 2 and a new
    // stroke pair set; list place 1 shows style 2 and must show the new picture after
    // linienstillisten_fuellen.
    strichfolge[2].fill(0.0);
    strichfolge[2][1] = 1;
    strichfolge[2][2] = 1;
    strichpaar[2] = {0.0, 2.0, 2.0};
    linienstillisten_fuellen();
    EXPECT_EQ(eintragsbild(liste("ComboBox6"), 1), stilbild(2));
    EXPECT_EQ(index("ComboBox6"), gewaehlt);
    // linienstile_init runs again after the tables were changed by hand.
    linienstile_init();
}

TEST_F(Stilauswahl, RechteMaustasteInStiftlisteOeffnetStiftdialog)
{
    // The key-state query is replaced so the right mouse button reads as held for every key press
    // that follows.
    tastenzustand_ersetzen([](int taste) { return taste == taste_rechte_maustaste; });
    for (const char *box : {"ComboBox9", "ComboBox4", "ComboBox10"}) {
        bool gesehen = false;
        // The handler takes the next dialog, records whether it is the pens dialog, and rejects it
        // so keyClick can return.
        bei_dialog<QDialog>([&gesehen](QDialog &d) {
            gesehen = dynamic_cast<TStifte *>(&d) != nullptr;
            d.reject();
        });
        QTest::keyClick(liste(box), Qt::Key_Shift);
        EXPECT_TRUE(gesehen) << box;
    }
    // Without the button held a key does nothing of the kind.
    tastenzustand_ersetzen([](int) { return false; });
    // zeichenstift is kept to show that the key press leaves the pen alone as well.
    const int vorher = zeichenstift;
    QTest::keyClick(liste("ComboBox9"), Qt::Key_Shift);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(zeichenstift, vorher);
    tastenzustand_ersetzen(nullptr);
}
