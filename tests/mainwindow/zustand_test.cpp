// The interface-state tick: menu and button states follow the drawing, the layers, the sheet
// and the clipboard; the survey of the elements runs only after a change.
#include "fenstertest.h"
#include "view/ebenenlisten.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "editing/palettenzustand.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include <functional>

namespace {

// Every test object is drawn in colour 0; the tests look at categories, not colours.
constexpr int32_t schwarz = 0;

// The texts with their & marks, as menuepunkt_suchen is given them for each of the three submenus
// below.
const char *const kategorien[] = {
    "&Bemaßungen", "B&itmaps", "&Flächen", "F&üllungen", "&Hilfslinien",
    "&Kreise && Ellipsen", "&Linien", "&Metafiles", "&Schraffuren", "S&plines && Bezíerkurven",
    "&Texte", "Te&xturen", "T&ransparenzen", "&Verläufe"};
// The three submenus that carry one item for each category.
const char *const kategoriemenues[] = {"A&uswahl aller sichtbaren", "Löschen aller sichtbaren",
                                       "Auswahl aufheben für alle"};

// The menu texts hold non-ASCII letters, so they are read as UTF-8.
QString u(const char *text) { return QString::fromUtf8(text); }

} // namespace

class Zustand : public FensterTest {
protected:
    // Finds an item by the top-level menu's text and the item's text; null when the menu is
    // missing or has no submenu.
    QAction *punkt(const char *menue, const char *text) const
    {
        QAction *m = fenster->menuepunkt_suchen(nullptr, u(menue));
        return m && m->menu() ? fenster->menuepunkt_suchen(m->menu(), u(text)) : nullptr;
    }
    // The category's items of the three submenus agree; returns their state.
    bool kategorie_aktiv(const char *text) const
    {
        // The first submenu's state is the reference; EXPECT rather than ASSERT reports each
        // submenu that differs and still returns that reference.
        const bool erster = punkt(kategoriemenues[0], text)->isEnabled();
        for (const char *m : kategoriemenues)
            EXPECT_EQ(punkt(m, text)->isEnabled(), erster) << m << " " << text;
        return erster;
    }
    // The name must belong to an existing action.
    bool aktiv(const char *name) const
    {
        return fenster->findChild<QAction *>(QString::fromLatin1(name))->isEnabled();
    }
    // Returns the state of the first widget whose tooltip is the hint; an unknown hint records a
    // failure and counts as disabled.
    bool knopf_aktiv(const char *hinweis) const
    {
        for (QWidget *w : fenster->findChildren<QWidget *>())
            if (w->toolTip() == u(hinweis))
                return w->isEnabled();
        ADD_FAILURE() << hinweis;
        return false;
    }
};

// One drawing case: what is drawn, and which categories must be enabled afterwards.
struct Kategoriefall {
    const char *name;
    std::function<void(FensterTest &)> zeichnen;
    std::vector<std::string> aktiv; // every other category is disabled
};

class Kategorien : public Zustand, public ::testing::WithParamInterface<Kategoriefall> {};

TEST_P(Kategorien, FolgenDenSichtbarenElementen)
{
    const Kategoriefall &f = GetParam();
    // First everything enabled, so that the tick has to switch.
    for (const char *m : kategoriemenues)
        for (const char *k : kategorien)
            punkt(m, k)->setEnabled(true);
    // The two items of the duplicate-deletion menu are enabled too; they have to follow the Linien
    // and Kreise categories.
    punkt("Löschen aller doppelten", "&Linien...")->setEnabled(true);
    punkt("Löschen aller doppelten", "&Kreise && Ellipsen...")->setEnabled(true);
    f.zeichnen(*this);
    // One tick of the state timer works out the states from the drawing.
    fenster->Timer6Timer();
    const auto erwartet = [&f](const std::string &k) {
        return std::find(f.aktiv.begin(), f.aktiv.end(), k) != f.aktiv.end();
    };
    for (const char *k : kategorien)
        EXPECT_EQ(kategorie_aktiv(k), erwartet(k)) << k;
    // The duplicate items carry "..." in their texts but follow the category named without it.
    EXPECT_EQ(punkt("Löschen aller doppelten", "&Linien...")->isEnabled(), erwartet("&Linien"));
    EXPECT_EQ(punkt("Löschen aller doppelten", "&Kreise && Ellipsen...")->isEnabled(),
              erwartet("&Kreise && Ellipsen"));
}

// A triangle made by the fixture's polygon helper; it gets a hatch name only when schraffur is not
// empty and a texture only when textur is not 0.
void flaeche(FensterTest &t, const QString &schraffur, int16_t textur)
{
    const int32_t i = t.polygon({{10, 10}, {90, 10}, {50, 80}}, schwarz, -1);
    if (!schraffur.isEmpty())
        schraffurname_setzen(i, schraffur);
    if (textur)
        textur_setzen(i, textur, 100, 0);
}

// Wraps one line between a group start and a group end carrying the name; both markers get the
// current undo step, and the name is cleared afterwards so a later group does not take it over.
void gruppe(FensterTest &t, const char *name)
{
    neuergruppenname = u(name);
    gruppenanfang_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    t.linie(10, 10, 20, 20, schwarz);
    gruppenende_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    neuergruppenname.clear();
}

// The style-70 and style-71 cases differ only in the line style, which alone decides between
// Hilfslinien and Linien.
INSTANTIATE_TEST_SUITE_P(
    Zeichnungen, Kategorien,
    ::testing::Values(
        Kategoriefall{"leer", [](FensterTest &) {}, {}},
        Kategoriefall{"Stil70IstHilfslinie", [](FensterTest &t) { t.linie(10, 10, 90, 10, schwarz, 70); }, {"&Hilfslinien"}},
        Kategoriefall{"Stil71IstLinie", [](FensterTest &t) { t.linie(10, 10, 90, 10, schwarz, 71); }, {"&Linien"}},
        Kategoriefall{"Kreis", [](FensterTest &t) { t.kreis(50, 50, 20, schwarz); }, {"&Kreise && Ellipsen"}},
        Kategoriefall{"Schraffur", [](FensterTest &t) { flaeche(t, QStringLiteral("Beton"), 0); }, {"&Schraffuren"}},
        Kategoriefall{"Textur", [](FensterTest &t) { flaeche(t, QString(), 3); }, {"&Flächen", "Te&xturen"}},
        Kategoriefall{"Wand", [](FensterTest &t) { gruppe(t, "Mauerlinien"); }, {"&Wände", "&Linien"}}),
    [](const auto &i) { return std::string(i.param.name); });

// Groups named Tür and Fenster enable their items in the select menu but leave Wände off; the
// delete menu has no Türe&n item, so the lookup gives null.
TEST_F(Zustand, WaendeTuerenFensterNurInDerAuswahl)
{
    gruppe(*this, "Tür");
    gruppe(*this, "Fenster");
    fenster->Timer6Timer();
    EXPECT_FALSE(punkt("A&uswahl aller sichtbaren", "&Wände")->isEnabled());
    EXPECT_TRUE(punkt("A&uswahl aller sichtbaren", "Türe&n")->isEnabled());
    EXPECT_TRUE(punkt("A&uswahl aller sichtbaren", "F&enster")->isEnabled());
    EXPECT_EQ(punkt("Löschen aller sichtbaren", "Türe&n"), nullptr);
}

// The survey visits every element; without a change since the last one it does not run.
TEST_F(Zustand, UmschauNurNachAenderung)
{
    // The survey ends with the transparency check, which always sets transparenzsichtbar
    // anew: a value it cannot give shows whether the survey ran.
    const auto lief = [this] {
        // 7 is a value the survey never leaves, so any other value after the tick means the survey
        // ran.
        transparenzsichtbar = 7;
        fenster->Timer6Timer();
        return transparenzsichtbar != 7;
    };
    // Five new lines are a change, so the first tick surveys; the next two, with nothing changed,
    // do not.
    for (int k = 0; k < 5; ++k)
        linie(10, 10 + k, 90, 10 + k, schwarz);
    EXPECT_TRUE(lief());
    EXPECT_FALSE(lief());
    EXPECT_FALSE(lief());

    struct Aenderung {
        const char *was;
        std::function<void()> tun;
    };
    // Each change on its own must start exactly one more survey; they run in this order, each
    // after the survey of the one before, so linienstil_setzen(1, 71) and ebene_setzen(2, 7)
    // change elements that already exist.
    const Aenderung aenderungen[] = {
        {"neues Element", [this] { linie(1, 1, 2, 2, schwarz); }},
        {"Stil", [] { linienstil_setzen(1, 71); }},
        {"Undo-Stufe", [] { undostufe = 0; }},
        {"Ebenenmodus", [] { ebenenanzeigemodus = 0; }},
        {"Sichtbarkeit", [] { ebenensichtbarkeit[0][5] = 0; }},
        {"Anzeigeschalter", [] { linienanzeigen = 0; }},
        {"Ebene des Elements", [] { ebene_setzen(2, 7); }},
    };
    for (const Aenderung &a : aenderungen) {
        a.tun();
        EXPECT_TRUE(lief()) << a.was;
        EXPECT_FALSE(lief()) << a.was;
    }
    // Reset so no later test sees the marker.
    transparenzsichtbar = 0;
}

struct Ebenenfall {
    const char *name;
    bool zweite_ebene;
    uint8_t ebene_geschuetzt, unterebene_geschuetzt;
    bool ebene_loeschbar, unterebene_loeschbar;
};

class Ebenenschutz : public Zustand, public ::testing::WithParamInterface<Ebenenfall> {};

TEST_P(Ebenenschutz, LoeschenUndVerschiebenNachSchutz)
{
    const Ebenenfall f = GetParam();
    ebenennamen[1] = QStringLiteral("Ebene 1");
    // Layer 2 is named only in the two-layer cases; with only layer 1 named, the layer cannot be
    // deleted although nothing is protected.
    ebenennamen[2] = f.zweite_ebene ? QStringLiteral("Ebene 2") : QString();
    aktiveebene = 1;
    aktiveunterebene = 3;
    // The layer has several sub-layers, so their controls show.
    for (int s : {1, 2, 3})
        unterebenennamen[1][size_t(s)] = QStringLiteral("Unterebene %1").arg(s);
    unterebenenlistefuellen();
    ebenenschutz[0][1] = f.ebene_geschuetzt;
    // The layer case sets [0][1] and the sub-layer case [1][3], matching the active layer 1 and
    // sub-layer 3 set above.
    ebenenschutz[1][3] = f.unterebene_geschuetzt;
    fenster->Timer6Timer();
    // Deleting a layer needs a second named layer and no protection, moving and marking only no
    // protection; a protected layer also blocks the sub-layer controls, as EbeneGeschuetzt
    // expects.
    EXPECT_EQ(aktiv("AktuellenPlanteillschen1"), f.ebene_loeschbar);
    EXPECT_EQ(knopf_aktiv("Aktuelle Ebene löschen"), f.ebene_loeschbar);
    EXPECT_EQ(aktiv("AktuellenPlanteilverschieben1"), !f.ebene_geschuetzt);
    EXPECT_EQ(aktiv("AktiverPlanteil1"), !f.ebene_geschuetzt);
    EXPECT_EQ(knopf_aktiv("Aktuelle Ebene markieren"), !f.ebene_geschuetzt);
    for (const char *name : {"AktuelleFolielschen1", "N52", "AktiveEbene2"})
        EXPECT_EQ(aktiv(name), f.unterebene_loeschbar) << name;
    for (const char *hinweis : {"Aktuelle Unterebene markieren", "Aktuelle Unterebene verschieben",
                                "Aktuelle Unterebene löschen"})
        EXPECT_EQ(knopf_aktiv(hinweis), f.unterebene_loeschbar) << hinweis;
    // The names are cleared so later tests start without these layers.
    ebenennamen[1].clear();
    ebenennamen[2].clear();
    for (int s : {1, 2, 3})
        unterebenennamen[1][size_t(s)].clear();
}

INSTANTIATE_TEST_SUITE_P(Faelle, Ebenenschutz,
                         ::testing::Values(Ebenenfall{"EineEbene", false, 0, 0, false, true},
                                           Ebenenfall{"ZweiEbenen", true, 0, 0, true, true},
                                           Ebenenfall{"EbeneGeschuetzt", true, 1, 0, false, false},
                                           Ebenenfall{"UnterebeneGeschuetzt", true, 0, 1, true, false}),
                         [](const auto &i) { return std::string(i.param.name); });

struct Blattfall {
    const char *name;
    double breite, hoehe;
    uint8_t rand;
    bool heftrand;
};

class Heftrand : public Zustand, public ::testing::WithParamInterface<Blattfall> {};

// The binding-margin item shows only for an A4 landscape sheet with its frame shown; A3 landscape,
// A4 portrait and a hidden frame hide it.
TEST_P(Heftrand, NurBeiSchmalemQuerformat)
{
    const Blattfall f = GetParam();
    blattbreite = f.breite;
    blatthoehe = f.hoehe;
    blattrandanzeigen = f.rand;
    fenster->Timer6Timer();
    EXPECT_EQ(fenster->findChild<QAction *>(QStringLiteral("Heftrand"))->isVisible(), f.heftrand);
}

INSTANTIATE_TEST_SUITE_P(Blaetter, Heftrand,
                         ::testing::Values(Blattfall{"A4quer", 297, 210, 1, true},
                                           Blattfall{"A4querOhneRand", 297, 210, 0, false},
                                           Blattfall{"A3quer", 420, 297, 1, false},
                                           Blattfall{"A4hoch", 210, 297, 1, false}),
                         [](const auto &i) { return std::string(i.param.name); });

struct Ablagefall {
    const char *name;
    std::function<QMimeData *()> inhalt;
    bool einfuegbar;
};

class Einfuegen : public Zustand, public ::testing::WithParamInterface<Ablagefall> {};

TEST_P(Einfuegen, NachDemInhaltDerZwischenablage)
{
    const Ablagefall &f = GetParam();
    // setMimeData takes ownership of the object, so each call of inhalt has to build a new one.
    QApplication::clipboard()->setMimeData(f.inhalt());
    fenster->Timer6Timer();
    // The menu action, the context-menu item and the button must all agree.
    EXPECT_EQ(aktiv("Einfgen1"), f.einfuegbar);
    EXPECT_EQ(fenster->menuepunkt_suchen(fenster->kontextmenu(QStringLiteral("Kontextmenu")), u("Einfügen"))->isEnabled(),
              f.einfuegbar);
    EXPECT_EQ(knopf_aktiv("Einfügen"), f.einfuegbar);
    QApplication::clipboard()->clear();
}

INSTANTIATE_TEST_SUITE_P(
    Inhalte, Einfuegen,
    ::testing::Values(Ablagefall{"Text", [] {
                                     auto *d = new QMimeData;
                                     d->setText(QStringLiteral("nur Text"));
                                     return d;
                                 }, false},
                      Ablagefall{"Bild", [] {
                                     auto *d = new QMimeData;
                                     QImage bild(4, 4, QImage::Format_RGB32);
                                     bild.fill(Qt::red);
                                     d->setImageData(bild);
                                     return d;
                                 }, true},
                      Ablagefall{"EigenesFormat", [] {
                                     auto *d = new QMimeData;
                                     // A payload of one byte is enough to enable pasting.
                                     d->setData(QStringLiteral("KDC-Format"), QByteArray(1, '\1'));
                                     return d;
                                 }, true},
                      Ablagefall{"FruehereFormat", [] {
                                     auto *d = new QMimeData;
                                     d->setData(QStringLiteral("KVG-Format"), QByteArray(1, '\1'));
                                     return d;
                                 }, true}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Zustand, UndoZaehlerUndDateizugriff)
{
    // At step 4 of 6 the panels show 3 undo steps, undostufe - 1, and 2 redo steps,
    // hoechsteundostufe - undostufe.
    undostufe = 4;
    hoechsteundostufe = 6;
    fenster->Timer6Timer();
    EXPECT_EQ(fenster->findChild<QLabel *>(QStringLiteral("Panel_undoanzeige"))->text(), "3");
    EXPECT_EQ(fenster->findChild<QLabel *>(QStringLiteral("Panel_redoanzeige"))->text(), "2");
    EXPECT_EQ(zustandstimerbereit, 1);
    EXPECT_TRUE(fenster->Timer6->isActive());

    // While a file is read or written the tick does nothing and leaves the timer running.
    undostufe = 1;
    dateizugriff = 1;
    // Although undostufe is now 1, the labels keep 3, and only zustandstimerbereit is cleared.
    fenster->Timer6Timer();
    EXPECT_EQ(zustandstimerbereit, 0);
    EXPECT_TRUE(fenster->Timer6->isActive());
    EXPECT_EQ(fenster->findChild<QLabel *>(QStringLiteral("Panel_undoanzeige"))->text(), "3");
    dateizugriff = 0;
    // The timer is stopped so it does not fire during later tests.
    fenster->Timer6->stop();
}

// With an area tool and a selection, the current-colour panels show only the halves the
// palette was clicked in.
TEST_F(Zustand, FarbfelderBeiFlaechenwerkzeugen)
{
    QWidget *primaer = fenster->findChild<QWidget *>(QStringLiteral("Primaerfarbe"));
    QWidget *sekundaer = fenster->findChild<QWidget *>(QStringLiteral("Sekundaerfarbe"));
    werkzeugcode = 16;
    auswahlvorhanden = 1;
    // The palette was clicked only in the primary half, so only the primary panel stays visible
    // while there is a selection.
    palettenklickmerker = 1;
    palettenklickmerker2 = 0;
    fenster->Timer6Timer();
    EXPECT_FALSE(primaer->isHidden());
    EXPECT_TRUE(sekundaer->isHidden());
    auswahlvorhanden = 0;
    // Without a selection the secondary panel shows again.
    fenster->Timer6Timer();
    EXPECT_FALSE(sekundaer->isHidden());
    // Another tool leaves them as they are.
    werkzeugcode = 1;
    auswahlvorhanden = 1;
    fenster->Timer6Timer();
    EXPECT_FALSE(sekundaer->isHidden());
    auswahlvorhanden = 0;
    palettenklickmerker = 0;
    // Reset so later tests start without a selection, a palette click or this tool.
    werkzeugcode = 100;
}
