// Panel mode on the real main form: what a transform panel and a macro run take away, and that
// one panelmodusaus gives everything back however often panelmodusein ran.
#include "oberflaechentest.h"

#include "platform/bedienelemente.h"
#include "palettes/panelmodus.h"

#include <string_view>

#include <QAction>
#include <QButtonGroup>
#include <QMenuBar>

namespace {

// Each name is looked up with element(); alles_aktiv expects every one of them to share the same
// enabled state, off in panel mode and on after panelmodusaus.
const char *const gruppen[] = {"Toolbutton23",  "Toolbutton165", "Toolbutton166", "Toolbutton161",
                               "Toolbutton163", "Toolbutton159", "Toolbutton160", "Toolbutton164",
                               "Toolbutton35",  "Toolbutton162", "Toolbutton167", "Toolbutton76"};
// Checked the same way as gruppen. Object names are matched exactly as written, including their
// case.
const char *const leiste[] = {"ToolButton1",   "ToolButton2",   "toolbutton3", "ToolButton4", "ToolButton138",
                              "ToolButton139", "ToolButton140", "ComboBox5",   "ComboBox8"};
// While a macro runs, all of these must be hidden. After panelmodusaus, the second test expects
// only Konstruieren1panel back.
const char *const werkzeugpanels[] = {"pfeilpanel",     "Nullpunktpanel", "Hilfslinienpanel",   "Linienpanel",
                                      "Flaechen1panel", "Architekturpanel", "Verlaufpanel",     "Konstruieren1panel",
                                      "werkzeug1panel", "Textpanel",      "Messen1panel",       "Bitmappanel",
                                      "Lupenpanel"};

class PanelmodusTest : public OberflaechenTest {
protected:
    bool aktiv(const char *name) const { return element(name)->isEnabled(); }
    // isHidden only reflects an explicit hide, so the check also works for panels whose window or
    // parent is not on screen, where isVisible would be false anyway.
    bool zu_sehen(const char *name) const { return !element(name)->isHidden(); }
    // Top-level menu entries match either by caption, including the & mnemonic, or by object name.
    // An entry that matches neither gives nullptr.
    QAction *menue(const char *text) const
    {
        for (QAction *a : fenster->findChild<QMenuBar *>()->actions())
            if (a->text() == QString::fromUtf8(text) || a->objectName() == QLatin1String(text))
                return a;
        return nullptr;
    }
    void alles_aktiv(bool erwartet)
    {
        for (const char *g : gruppen)
            EXPECT_EQ(aktiv(g), erwartet) << g;
        for (const char *l : leiste)
            EXPECT_EQ(aktiv(l), erwartet) << l;
        for (const char *m : {"&Datei", "&Bearbeiten", "&Ebenen", "&Symbole", "A&nsicht", "&Optionen"}) {
            // The ASSERT only leaves this helper, but it keeps the next line from dereferencing
            // nullptr.
            ASSERT_NE(menue(m), nullptr) << m;
            EXPECT_EQ(menue(m)->isEnabled(), erwartet) << m;
        }
        // SpeedButton59 must stay enabled in both states, unlike everything above.
        EXPECT_TRUE(aktiv("SpeedButton59"));
    }
};

TEST_F(PanelmodusTest, OhneMakroBleibenDieWerkzeugpanels)
{
    // Pressing Toolbutton161 makes Linienpanel the tool panel that must stay visible through a
    // panel mode without a macro.
    knopf("Toolbutton161");
    // A visible Parameterpanel, without Makropanel, is the non-macro case. Panel mode hides it
    // while leaving the tool panel alone.
    element_sichtbar_setzen(QStringLiteral("Parameterpanel"), true);
    panelmodusein();
    alles_aktiv(false);
    EXPECT_TRUE(aktiv("Toolbutton158"));
    EXPECT_FALSE(zu_sehen("Parameterpanel"));
    EXPECT_TRUE(zu_sehen("Linienpanel"));
    EXPECT_FALSE(zu_sehen("Makro1panel"));
    // Three panelmodusein calls followed by one panelmodusaus must restore everything, so the
    // calls are not counted as nesting.
    panelmodusein();
    panelmodusein();
    panelmodusaus();
    alles_aktiv(true);
    EXPECT_TRUE(zu_sehen("Linienpanel"));
}

TEST_F(PanelmodusTest, MakrolaufNimmtAlleWerkzeugpanelsUndGibtDieDesGedruecktenKnopfsZurueck)
{
    knopf("Toolbutton165");
    // A visible Makropanel marks a macro run. In this case Toolbutton158 is disabled too, and
    // every tool panel is hidden.
    element_sichtbar_setzen(QStringLiteral("Makropanel"), true);
    panelmodusein();
    panelmodusein();
    alles_aktiv(false);
    EXPECT_FALSE(aktiv("Toolbutton158"));
    for (const char *p : werkzeugpanels)
        EXPECT_FALSE(zu_sehen(p)) << p;
    EXPECT_TRUE(zu_sehen("Makro1panel"));
    panelmodusaus();
    alles_aktiv(true);
    EXPECT_TRUE(aktiv("Toolbutton158"));
    EXPECT_FALSE(zu_sehen("Makro1panel"));
    for (const char *p : werkzeugpanels)
        EXPECT_EQ(zu_sehen(p), std::string_view(p) == "Konstruieren1panel") << p;
}

TEST_F(PanelmodusTest, OhneGedrueckteGruppeZeigtPanelmodusausKeinPanel)
{
    auto *gruppe = element("Panel21")->findChild<QButtonGroup *>();
    ASSERT_NE(gruppe, nullptr);
    // An exclusive QButtonGroup refuses to uncheck its checked button. Exclusivity is switched off
    // so that every button can be cleared, and then switched back on with none checked.
    gruppe->setExclusive(false);
    for (QAbstractButton *b : gruppe->buttons())
        b->setChecked(false);
    gruppe->setExclusive(true);
    element_sichtbar_setzen(QStringLiteral("Makropanel"), true);
    panelmodusein();
    panelmodusaus();
    // With no pressed button to return to, panelmodusaus must leave every tool panel hidden.
    for (const char *p : werkzeugpanels)
        EXPECT_FALSE(zu_sehen(p)) << p;
}

TEST_F(PanelmodusTest, BlattmenueNurBeiBlattdarstellung)
{
    QAction *blaetter = fenster->findChild<QAction *>(QStringLiteral("Bltter1"));
    QAction *blatt = fenster->findChild<QAction *>(QStringLiteral("Layoutansicht1"));
    ASSERT_NE(blaetter, nullptr);
    ASSERT_NE(blatt, nullptr);
    // While Layoutansicht1 is unchecked, Bltter1 stays disabled after panelmodusaus as well. It
    // comes back enabled only once Layoutansicht1 is checked.
    blatt->setChecked(false);
    panelmodusein();
    EXPECT_FALSE(blaetter->isEnabled());
    panelmodusaus();
    EXPECT_FALSE(blaetter->isEnabled());
    blatt->setChecked(true);
    panelmodusein();
    panelmodusaus();
    EXPECT_TRUE(blaetter->isEnabled());
}

} // namespace
