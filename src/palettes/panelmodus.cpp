#include "palettes/panelmodus.h"

#include "editing/auswahl.h"
#include "kernel/bildaufbau.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "view/punktmarker.h"

#include <QAction>
#include <QMenuBar>

namespace {

// The group buttons but "Bearbeitungsfunktionen" and "Freihandfunktionen", each with its
// tool panel.
const char *const gruppen[][2] = {
    {"Toolbutton23", "Lupenpanel"},         {"Toolbutton165", "Konstruieren1panel"},
    {"Toolbutton166", "werkzeug1panel"},    {"Toolbutton161", "Linienpanel"},
    {"Toolbutton163", "Flaechen1panel"},    {"Toolbutton159", "Nullpunktpanel"},
    {"Toolbutton160", "Hilfslinienpanel"},  {"Toolbutton164", "Verlaufpanel"},
    {"Toolbutton35", "Bitmappanel"},        {"Toolbutton162", "Textpanel"},
    {"Toolbutton167", "Messen1panel"},      {"Toolbutton76", "Architekturpanel"},
};

const char *const leistenelemente[] = {"ToolButton1",   "ToolButton2",   "toolbutton3",
                                       "ToolButton4",   "ToolButton138", "ToolButton139",
                                       "ToolButton140", "ComboBox5",     "ComboBox8"};

// The main menus by caption or name.
const char *const menues[] = {"&Datei", "&Bearbeiten", "&Ebenen", "Bltter1", "&Symbole",
                              "Auswahl", "A&nsicht", "B&itmaps", "&Optionen", "&Unterebenen",
                              "Makros1", "M11", "M21", "M31", "M41", "M51"};

QString n(const char *name) { return QString::fromUtf8(name); }

bool makrolauf()
{
    bool sichtbar = false;
    return element_sichtbar(QStringLiteral("Makropanel"), sichtbar) && sichtbar;
}

void menues_aktiv(bool aktiv)
{
    auto *leiste = qobject_cast<QMenuBar *>(bedienelement(QStringLiteral("Vektorgrafikmenu")));
    if (!leiste)
        return;
    bool blatt = false;
    element_gedrueckt(QStringLiteral("Layoutansicht1"), blatt);
    for (QAction *a : leiste->actions())
        for (const char *m : menues)
            if (a->objectName() == n(m) || (a->objectName().isEmpty() && a->text() == n(m))) {
                a->setEnabled(aktiv && (a->objectName() != QLatin1String("Bltter1") || blatt));
                break;
            }
}

} // namespace

void panelmodusein()
{
    for (const auto &g : gruppen)
        element_aktiv_setzen(n(g[0]), false);
    for (const char *e : leistenelemente)
        element_aktiv_setzen(n(e), false);
    menues_aktiv(false);
    for (const char *p : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel"})
        element_sichtbar_setzen(n(p), false);
    if (makrolauf()) {
        element_aktiv_setzen(QStringLiteral("Toolbutton158"), false);
        element_sichtbar_setzen(QStringLiteral("pfeilpanel"), false);
        for (const auto &g : gruppen)
            element_sichtbar_setzen(n(g[1]), false);
        element_sichtbar_setzen(QStringLiteral("Makro1panel"), true);
    }
}

void panelmodusaus()
{
    for (const auto &g : gruppen)
        element_aktiv_setzen(n(g[0]), true);
    for (const char *e : leistenelemente)
        element_aktiv_setzen(n(e), true);
    menues_aktiv(true);
    if (makrolauf()) {
        element_aktiv_setzen(QStringLiteral("Toolbutton158"), true);
        element_sichtbar_setzen(QStringLiteral("Makro1panel"), false);
        bool unten = false;
        if (element_gedrueckt(QStringLiteral("Toolbutton158"), unten) && unten)
            element_sichtbar_setzen(QStringLiteral("pfeilpanel"), true);
        for (const auto &g : gruppen)
            if (element_gedrueckt(n(g[0]), unten) && unten)
                element_sichtbar_setzen(n(g[1]), true);
    }
    int32_t w = 0, h = 0;
    if (pufferzeichnen != 1 || !fensterdienste().zeichenflaechengroesse(w, h))
        return;
    fensterdienste().bildpuffer_zeigen();
    rahmengezeichnet = 0;
    if (auswahlvorhanden == 1 && !makrolauf() && werkzeugcode != wz_doppelklick && eingefuegteauswahl == 0 &&
        eingefuegteauswahlwerkzeug == 0 && importlaeuft == 0)
        rahmenzeichnen();
    zaungezeichnet = 0;
    if (zaunaktiv == 1)
        punktmarkerzeichnen();
    if (TCanvas *c = flaechencanvas()) {
        c->Pen.Mode = pmXor;
        c->Pen.Width = 1;
        c->Brush.Style = bsClear;
    }
}
