/*
 * Runs the group buttons at the top of the tool column. gruppenknopf_klicken takes a button's
 * object name. It sends "Toolbutton158" to the edit group's own routine and looks any other name
 * up in the static table gruppen(). gruppe_klicken then handles a table row in a fixed order: the
 * before hook, the colour panels, the tool panel, the side panels, clr, the after-clr hook, the
 * tool restart, the late colours and the after hook. A group's tool code is read through its
 * gedaechtnis pointer at each click, so the group restarts whatever code that variable holds then.
 * gruppenknoepfe_einrichten puts the direct child buttons of Panel21 into one exclusive group and
 * wires each named button to gruppenknopf_klicken.
 */
#include "palettes/gruppenknoepfe.h"

#include "kernel/architektureinstellungen.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/punktliste.h"
#include "kernel/startwerte.h"
#include "kernel/textvorgaben.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "palettes/architekturpanel.h"
#include "palettes/farbpanel.h"
#include "palettes/schraffurliste.h"
#include "palettes/werkzeugknoepfe.h"
#include "platform/grundtypen.h"
#include "properties/texteditor.h"
#include "view/ebenenlisten.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPalette>
#include <QWidget>

#include <cstring>
#include <functional>
#include <utility>

namespace {

void zeigen(const char *name, bool an) { element_sichtbar_setzen(QString::fromLatin1(name), an); }

// A name the lookup does not find counts as hidden, because the result is true only when
// element_sichtbar succeeds and reports the element visible.
bool sichtbar(const char *name)
{
    bool wert = false;
    return element_sichtbar(QString::fromLatin1(name), wert) && wert;
}

// Null when no element has that name or the element is not a QWidget.
QWidget *widget(const char *name) { return qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name))); }

void neu_anordnen()
{
    // Called after each side panel is shown or hidden, so the column's layout takes up the changed
    // size.
    fensterdienste().layout_anpassen();
}

// The tool panels the group buttons switch between.
constexpr const char *werkzeugpanels[] = {
    "pfeilpanel",       "Nullpunktpanel", "Hilfslinienpanel",   "Linienpanel",    "Flaechen1panel",
    "Architekturpanel", "Verlaufpanel",   "Konstruieren1panel", "werkzeug1panel", "Textpanel",
    "Messen1panel",     "Bitmappanel",    "Lupenpanel",         "Freihandpanel"};

// Shows the named panel and hides every other entry of werkzeugpanels, matching by string compare.
// A name that is not in the list hides all fourteen panels.
void panel_zeigen(const char *panel)
{
    for (const char *p : werkzeugpanels)
        zeigen(p, std::strcmp(p, panel) == 0);
}

// What a group button does with the texture and hatch panels at the right edge: hide both,
// hide the texture panel only, show the one the area fill mode needs (hiding none), or hide
// the texture panel and show the hatch panel for hatched walls.
enum TSeitenpanels { seiten_aus, textur_aus, nach_fuellmodus, nach_wandfuellung };

void seitenpanels(TSeitenpanels seiten)
{
    switch (seiten) {
    case nach_fuellmodus: {
        int modus = -1;
        // modus stays -1 when ComboBox1 is not found, and then neither branch runs. Index 2 shows
        // the texture panel. Index 1 shows the hatch panel. Any other index leaves both panels as
        // they are, because this case never hides a panel.
        element_index(QStringLiteral("ComboBox1"), modus);
        if (modus == 2) {
            zeigen("Texturpanel", true);
            neu_anordnen();
        } else if (modus == 1) {
            // The hatch list is filled (argument true) only when the panel goes from hidden to
            // shown, so a panel that is already open keeps its list.
            if (!sichtbar("Schraffurpanel")) {
                zeigen("Schraffurpanel", true);
                schraffurpanel_fuellen(true);
            }
            neu_anordnen();
        }
        return;
    }
    case nach_wandfuellung:
        if (sichtbar("Texturpanel")) {
            zeigen("Texturpanel", false);
            neu_anordnen();
        }
        // A hidden hatch panel is shown only while RadioButton6 is down, and then filled with
        // argument false. The layout is adjusted whenever the panel was hidden, whether or not it
        // was shown now.
        if (!sichtbar("Schraffurpanel")) {
            bool schraffiert = false;
            if (element_gedrueckt(QStringLiteral("RadioButton6"), schraffiert) && schraffiert) {
                zeigen("Schraffurpanel", true);
                schraffurpanel_fuellen(false);
            }
            neu_anordnen();
        }
        return;
    case seiten_aus:
    case textur_aus:
        // seiten_aus hides both panels and textur_aus hides only the texture panel. Each panel
        // actually hidden triggers its own layout pass.
        for (const char *seite : {"Texturpanel", "Schraffurpanel"})
            if (sichtbar(seite) && (seiten == seiten_aus || std::strcmp(seite, "Texturpanel") == 0)) {
                zeigen(seite, false);
                neu_anordnen();
            }
        return;
    }
}

// The colour panels show the line and the fill colour.
void hauptfarben()
{
    panelfarbe_setzen(widget("Primaerfarbe"), zeichenfarbe);
    panelfarbe_setzen(widget("Sekundaerfarbe"), flaechenfarbe);
}

// The text group shows the text colours in the editor's colour fields instead.
void textfarben()
{
    // Each editor colour field gets the colour in two places: as its palette's Window colour,
    // which is what the field shows, and as its "Color" property, which holds the value as an int.
    TfTextEditor &editor = texteditor();
    for (const auto &[feld, farbe] : {std::pair{editor.primaerfarbe, textfarbe},
                                      std::pair{editor.sekundaerfarbe, textzweitfarbe}}) {
        QPalette p = feld->palette();
        p.setColor(QPalette::Window, farbe_zu_qcolor(farbe));
        feld->setPalette(p);
        feld->setProperty("Color", int(farbe));
    }
}

// When a group sets the colour panels: before its panel shows; after the tool started; the
// origin group before its panel shows and again before the rubber band is erased; the text
// group the editor's fields after the start.
enum TFarben { farben_vorher, farben_nachher, farben_ursprung, farben_text };

// One row of the group table. It holds the button's object name, the help tag passed to
// knopfhilfe, the tool panel to show, the tool code (remembered or fixed), the side-panel and
// colour modes, and up to three optional hooks. gruppe_klicken runs each hook only when it is set.
struct Gruppe {
    const char *name;
    int tag;
    const char *panel;
    const int32_t *gedaechtnis; // null: the fixed code
    int code;
    TSeitenpanels seiten;
    TFarben farben;
    std::function<void()> vorher; // before the colours
    std::function<void()> danach; // after the start
    std::function<void()> nach_clr = {}; // after the rubber band is erased
};

// The edit group: the selection panel's buttons, the pen lists of its boxes, code 100 with
// "Markieren" down; while a layer is moved the running command is not reset.
void bearbeitungsgruppe()
{
    // A true result from knopfhilfe for tag 1100 ends the click before anything changes. The table
    // groups behave the same way with their own tags.
    if (knopfhilfe(1100, false))
        return;
    for (const char *k : {"Toolbutton9", "Toolbutton36", "Toolbutton72", "Toolbutton77", "Toolbutton146",
                          "Toolbutton144", "SpeedButton61", "toolbutton124", "Toolbutton134",
                          "Toolbutton136", "Toolbutton137"})
        zeigen(k, true);
    // The three target boxes are refilled with the item texts of ComboBox9, and only when
    // ComboBox9 exists. A target box that is missing is skipped.
    if (auto *quelle = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("ComboBox9")))) {
        QStringList stifte;
        for (int i = 0; i < quelle->count(); ++i)
            stifte << quelle->itemText(i);
        for (const auto &[name, stift] : {std::pair{"ComboBox12", -1}, std::pair{"ComboBox29", int(hinweisstift)},
                                          std::pair{"ComboBox34", int(freihandstift)}})
            if (auto *ziel = qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name)))) {
                // The blocker keeps clear, addItems and setCurrentIndex from emitting change
                // signals, so handlers connected to the box do not fire at each of these steps.
                const QSignalBlocker still(ziel);
                const int vorher = ziel->currentIndex();
                ziel->clear();
                ziel->addItems(stifte);
                // ComboBox12 comes with -1, so it gets back the index it had before clear: a box
                // at index 3 is still at 3 afterwards. ComboBox29 takes hinweisstift and
                // ComboBox34 takes freihandstift.
                ziel->setCurrentIndex(stift >= 0 ? stift : vorher);
            }
    }
    panel_zeigen("pfeilpanel");
    seitenpanels(seiten_aus);
    // While a layer is being moved (ebenenverschiebemodus 1), both clr and startparameter are
    // skipped, so the running command goes on.
    const bool ebenewirdverschoben = ebenenverschiebemodus == 1;
    if (!ebenewirdverschoben)
        fensterdienste().clr();
    // The edit group always starts the fixed selection code. Unlike the table groups, it keeps no
    // remembered tool.
    werkzeugcode = wz_auswahl;
    element_druecken(QStringLiteral("Toolbutton9"), true);
    zeigen("CheckBox16", false);
    if (!ebenewirdverschoben)
        fensterdienste().startparameter();
    hauptfarben();
}

const std::vector<Gruppe> &gruppen()
{
    // The table is built once, at the first call. Names are unique, so a lookup finds at most one
    // row. The lens row uses its fixed code wz_lupe and sets the colours only after the start. The
    // area row resets punktanzahl after clr, and the measuring row resets kotenmerker before the
    // colours.
    static const std::vector<Gruppe> tabelle = {
        {"Toolbutton23", 1150, "Lupenpanel", nullptr, wz_lupe, seiten_aus, farben_nachher, {}, {}},
        {"Toolbutton165", 1400, "Konstruieren1panel", &gruppenwerkzeug_konstruieren, wz_kein, seiten_aus,
         farben_vorher, {}, {}},
        {"Toolbutton166", 1450, "werkzeug1panel", &gruppenwerkzeug_werkzeuge, wz_kein, seiten_aus,
         farben_vorher, {}, {}},
        {"Toolbutton161", 1300, "Linienpanel", &gruppenwerkzeug_zeichnen, wz_kein, seiten_aus, farben_vorher,
         {}, {}},
        {"Toolbutton163", 1350, "Flaechen1panel", &gruppenwerkzeug_flaechen, wz_kein, nach_fuellmodus,
         farben_vorher, {}, [] { punktanzahl = 0; }},
        {"Toolbutton159", 1200, "Nullpunktpanel", &gruppenwerkzeug_nullpunkt, wz_kein, seiten_aus,
         farben_ursprung, {}, {}},
        {"Toolbutton160", 1250, "Hilfslinienpanel", &gruppenwerkzeug_hilfslinien, wz_kein, seiten_aus,
         farben_vorher, {}, {}},
        {"Toolbutton164", 1500, "Verlaufpanel", &gruppenwerkzeug_verlaeufe, wz_kein, textur_aus, farben_vorher,
         {}, {}},
        {"Toolbutton35", 1550, "Bitmappanel", &gruppenwerkzeug_bitmaps, wz_kein, textur_aus, farben_vorher, {},
         {}},
        {"Toolbutton162", 1600, "Textpanel", &gruppenwerkzeug_text, wz_kein, seiten_aus, farben_text, {}, {}},
        {"Toolbutton167", 1650, "Messen1panel", &gruppenwerkzeug_messen, wz_kein, seiten_aus, farben_vorher,
         [] { kotenmerker = 0; }, {}, [] {
             // The palette flags are re-read after clr and before the measuring tool's code is
             // set.
             farbpalette_auffrischen();
         }},
        {"Toolbutton76", 1700, "Architekturpanel", &gruppenwerkzeug_architektur, wz_kein, nach_wandfuellung,
         farben_vorher, [] { architekturpanel_fuellen(); }, [] {
             // The background of walls is for hatched walls.
             bool schraffiert = false;
             // The result of the lookup is ignored. If RadioButton6 is not found, schraffiert
             // stays false and CheckBox23 is disabled.
             element_gedrueckt(QStringLiteral("RadioButton6"), schraffiert);
             element_druecken(QStringLiteral("CheckBox23"), mauerhintergrund == 1);
             element_aktiv_setzen(QStringLiteral("CheckBox23"), schraffiert);
         }},
        {"SpeedButton59", 1750, "Freihandpanel", &gruppenwerkzeug_freihand, wz_kein, seiten_aus, farben_vorher,
         {}, {}},
    };
    return tabelle;
}

void gruppe_klicken(const Gruppe &g)
{
    if (knopfhilfe(g.tag, false))
        return;
    if (g.vorher)
        g.vorher();
    // farben_ursprung sets the colour panels twice: once before the tool panel shows and again
    // after the side panels, before clr.
    if (g.farben == farben_vorher || g.farben == farben_ursprung)
        hauptfarben();
    panel_zeigen(g.panel);
    seitenpanels(g.seiten);
    if (g.farben == farben_ursprung)
        hauptfarben();
    fensterdienste().clr();
    if (g.nach_clr)
        g.nach_clr();
    // The remembered code is read at click time. If gruppenwerkzeug_zeichnen holds some code c,
    // the drawing group restarts c. Only the lens row, whose pointer is null, uses its fixed code.
    werkzeugcode = TWerkzeugcode(g.gedaechtnis ? *g.gedaechtnis : g.code);
    fensterdienste().startparameter();
    if (g.farben == farben_nachher)
        hauptfarben();
    else if (g.farben == farben_text)
        textfarben();
    if (g.danach)
        g.danach();
}

} // namespace

// Toolbutton158 is checked first because it has no table row. The other names go through a linear
// strcmp search, and a name that matches nothing returns false with nothing changed.
bool gruppenknopf_klicken(const char *name)
{
    if (std::strcmp(name, "Toolbutton158") == 0) {
        bearbeitungsgruppe();
        return true;
    }
    for (const Gruppe &g : gruppen())
        if (std::strcmp(g.name, name) == 0) {
            gruppe_klicken(g);
            return true;
        }
    return false;
}

void gruppenknoepfe_einrichten(QObject *form)
{
    auto *block = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Panel21"), form));
    // The function returns when Panel21 is missing, or when it already has a direct-child
    // QButtonGroup. A second call therefore adds neither a second group nor a second set of
    // connections.
    if (!block || block->findChild<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *gruppe = new QButtonGroup(block);
    gruppe->setExclusive(true);
    // Only direct children are taken, and each becomes checkable. Together with setExclusive, this
    // keeps exactly one button of the block down once one has been pressed.
    for (QAbstractButton *b : block->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        b->setCheckable(true);
        gruppe->addButton(b);
    }
    // name points to a string literal or to a name in the static table, and both last for the
    // whole program. The connection uses b as its context, so it goes away with the button.
    const auto verbinden = [form](const char *name) {
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form)))
            QObject::connect(b, &QAbstractButton::clicked, b, [name] { gruppenknopf_klicken(name); });
    };
    verbinden("Toolbutton158");
    for (const Gruppe &g : gruppen())
        verbinden(g.name);
}

// Each panel that exists is asked to repaint through update, which schedules the paint. Missing
// names are skipped.
void werkzeugpanels_auffrischen()
{
    for (const char *p : {"Nullpunktpanel", "Hilfslinienpanel", "Linienpanel", "Flaechen1panel",
                          "Konstruieren1panel", "werkzeug1panel", "Messen1panel", "Verlaufpanel",
                          "Bitmappanel", "Architekturpanel", "Panel3"})
        if (QWidget *w = widget(p))
            w->update();
}
