// The bars around the drawing: the snap, grid, visibility and keyboard-entry bars at the right
// edge, the file and edit bar above with its undo memory and layer controls, and the two
// whole-view buttons of the zoom panel. Nearly every button runs a menu command of the form;
// the snap buttons and the angle grid decide for themselves.
#include "mainwindow/fenster.h"

#include "kernel/anzeigeschalter.h"
#include "kernel/darstellung.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/raster.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "layers/einstellungsdatei.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/symbole.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/objektfang.h"
#include "windowfunctions/startinit.h"
#include "view/bedienzustand.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QSet>
#include <QSlider>

#include <algorithm>
#include <vector>

namespace {

QAbstractButton *knopf(const char *name)
{
    return qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name)));
}

// The help test of a bar button: its Tag becomes the help context; in help mode the topic is
// shown instead of the command (the mode stays on).
bool knopfhilfe(int tag)
{
    hilfekontext = tag;
    if (!Fenster || !Fenster->hilfemodus())
        return false;
    hilfe_zeigen(tag);
    return true;
}

// The snap buttons in the order of the snap kinds.
constexpr const char *fangknoepfe[9] = {"ToolButton24", "ToolButton25", "ToolButton26",
                                        "ToolButton44", "ToolButton45", "ToolButton46",
                                        "ToolButton194", "ToolButton195", "ToolButton47"};

// A check-style button that runs a display command; the button shows the switch afterwards,
// also when help mode kept the command from running. Tag 0: the handler makes the help test.
struct TSchalterknopf {
    const char *name;
    int tag;
    void (TFenster::*befehl)(QObject *);
    uint8_t *schalter;
};

const std::vector<TSchalterknopf> &schalterknoepfe()
{
    static const std::vector<TSchalterknopf> t = {
        {"ToolButton10", 10712, &TFenster::Lineal1Click, &linealanzeigen},
        {"ToolButton11", 527, &TFenster::Raster3Click, &rasteranzeigen},
        {"ToolButton12", 10708, &TFenster::Hilfslinien2Click, &hilfslinienanzeigen},
        {"ToolButton14", 10708, &TFenster::Flchen1Click, &flaechenanzeigen},
        {"ToolButton15", 10708, &TFenster::Schraffuren1Click, &schraffurenanzeigen},
        {"ToolButton178", 0, &TFenster::ToolButton178Click, &texturenanzeigen},
        {"ToolButton152", 10708, &TFenster::Farbverlufe1Click, &verlaeufeanzeigen},
        {"ToolButton18", 10708, &TFenster::Bitmaps1Click, &bitmapsanzeigen},
        {"ToolButton16", 10708, &TFenster::Beschriftungen1Click, &beschriftungenanzeigen},
        {"ToolButton17", 10708, &TFenster::Vermaung1Click, &bemassungenanzeigen},
        {"ToolButton84", 0, &TFenster::ToolButton84Click, &symboleanzeigen},
        {"ToolButton19", 10709, &TFenster::StiftbreitenFarben1Click, &stiftbreitenanzeigen},
    };
    return t;
}

// Buttons of the top bar and the zoom panel that run a command after the help test.
struct TBefehlsknopf {
    const char *name;
    int tag;
    void (TFenster::*befehl)(QObject *);
};

constexpr TBefehlsknopf befehlsknoepfe[] = {
    {"ToolButton1", 10101, &TFenster::Neu1Click},
    {"ToolButton2", 10102, &TFenster::ffnen1Click},
    {"ToolButton4", 10112, &TFenster::Drucken1Click},
    {"ToolButton138", 10203, &TFenster::Ausschneiden1Click},
    {"ToolButton139", 10204, &TFenster::Kopieren1Click},
    {"ToolButton140", 10205, &TFenster::Einfgen1Click},
    {"ToolButton8", 10706, &TFenster::GesamtesBlatt1Click},
    {"ToolButton75", 10705, &TFenster::AllesZeigen1Click},
};

// The layer buttons run their command without a help test; the two delete buttons pass
// themselves as sender, the others the form.
struct TEbenenknopf {
    const char *name;
    void (TFenster::*befehl)(QObject *);
    bool selbst;
};

constexpr TEbenenknopf ebenenknoepfe[] = {
    {"SpeedButton46", &TFenster::AktiverPlanteil1Click, false},
    {"SpeedButton47", &TFenster::AktuellenPlanteilverschieben1Click, false},
    {"SpeedButton48", &TFenster::AktuellenPlanteillschen1Click, true},
    {"SpeedButton49", &TFenster::AktiveEbene2Click, false},
    {"SpeedButton50", &TFenster::N52Click, false},
    {"SpeedButton51", &TFenster::AktuelleFolielschen1Click, true},
};

// The icons of the bar buttons.
constexpr std::pair<const char *, const char *> leistensymbole[] = {
    {"ToolButton24", "fangen_endpunkt"},
    {"ToolButton25", "fangen_mittelpunkt"},
    {"ToolButton26", "fangen_quadrant"},
    {"ToolButton44", "fangen_linie_linie"},
    {"ToolButton45", "fangen_linie_kreis"},
    {"ToolButton46", "fangen_kreis_kreis"},
    {"ToolButton194", "fangen_linie_polygon"},
    {"ToolButton195", "fangen_polygon_polygon"},
    {"ToolButton47", "fangen_kante"},
    {"ToolButton10", "randlineale"},
    {"ToolButton11", "raster"},
    {"ToolButton185", "winkelraster"},
    {"ToolButton12", "sichtbar_hilfslinien"},
    {"ToolButton14", "sichtbar_flaechen"},
    {"ToolButton15", "sichtbar_schraffuren"},
    {"ToolButton178", "sichtbar_texturen"},
    {"ToolButton152", "sichtbar_verlaeufe"},
    {"ToolButton18", "sichtbar_grafiken"},
    {"ToolButton16", "sichtbar_text"},
    {"ToolButton17", "sichtbar_bemassung"},
    {"ToolButton84", "sichtbar_symbole"},
    {"ToolButton19", "sichtbar_stifte"},
    {"ToolButton83", "numerische_eingabe"},
    {"ToolButton8", "gesamtes_blatt"},
    {"ToolButton75", "alles_zeigen"},
    {"SpeedButton46", "ebene_markieren"},
    {"SpeedButton47", "ebene_verschieben"},
    {"SpeedButton48", "ebene_loeschen"},
    {"SpeedButton49", "unterebene_markieren"},
    {"SpeedButton50", "unterebene_verschieben"},
    {"SpeedButton51", "unterebene_loeschen"},
    {"SpeedButton74", "ebene_nur_aktive"},
    {"SpeedButton75", "ebene_ausgewaehlte"},
    {"SpeedButton76", "ebene_alle"},
    {"SpeedButton77", "unterebene_nur_aktive"},
    {"SpeedButton78", "unterebene_ausgewaehlte"},
    {"SpeedButton79", "unterebene_alle"},
    // The colour palette's load, save and swap, the text panel's style families.
    {"SpeedButton1", "palette_laden"},
    {"SpeedButton2", "palette_speichern"},
    {"SpeedButton3", "farbentauschen"},
    {"SpeedButton70", "linienstile_eigen"},
    {"SpeedButton71", "linienstile_fremd"},
};

// Menu items that carry a bar button's command show its icon.
constexpr std::pair<const char *, const char *> menuesymbole[] = {
    {"Neu1", "neu"},
    {"ffnen1", "oeffnen"},
    {"Sichern1", "speichern"},
    {"Drucken1", "drucker"},
    {"Ausschneiden1", "ausschneiden"},
    {"Kopieren1", "kopieren"},
    {"Einfgen1", "einfuegen"},
    {"Undo1", "schritt_zurueck"},
    {"Redo1", "schritt_vor"},
    {"GesamtesBlatt1", "gesamtes_blatt"},
    {"AllesZeigen1", "alles_zeigen"},
    {"Lineal1", "randlineale"},
    {"Raster3", "raster"},
    {"Hilfslinien2", "sichtbar_hilfslinien"},
    {"Flchen1", "sichtbar_flaechen"},
    {"Schraffuren1", "sichtbar_schraffuren"},
    {"Texturen5", "sichtbar_texturen"},
    {"Farbverlufe1", "sichtbar_verlaeufe"},
    {"Bitmaps1", "sichtbar_grafiken"},
    {"Beschriftungen1", "sichtbar_text"},
    {"Vermaung1", "sichtbar_bemassung"},
    {"Details1", "sichtbar_symbole"},
    {"StiftbreitenFarben1", "sichtbar_stifte"},
    {"AktiverPlanteil1", "ebene_markieren"},
    {"AktuellenPlanteilverschieben1", "ebene_verschieben"},
    {"AktuellenPlanteillschen1", "ebene_loeschen"},
    {"AktiveEbene2", "unterebene_markieren"},
    {"N52", "unterebene_verschieben"},
    {"AktuelleFolielschen1", "unterebene_loeschen"},
    {"SichtbarePlanteile1", "ebene_ausgewaehlte"},
    {"SichtbareFolien1", "unterebene_ausgewaehlte"},
};

void druecken(const char *name, bool unten)
{
    if (QAbstractButton *b = knopf(name))
        b->setChecked(unten);
}

// "Winkelraster": the angle grid flips; the rectangular grid display goes off when both would
// be on (and a redraw follows also when both are off).
void winkelrasterknopf()
{
    if (!knopfhilfe(527)) {
        winkelraster = winkelraster == 1 ? 0 : 1;
        if ((rasteranzeigen == 1) == (winkelraster == 1)) {
            rasteranzeigen = 0;
            if (Fenster)
                if (auto *punkt = Fenster->findChild<QAction *>(QStringLiteral("Raster3")))
                    punkt->setChecked(false);
            druecken("ToolButton11", false);
            if (Fenster) {
                teilneuzeichnen = 0;
                Fenster->Figurzeichnen();
            }
        }
    }
    druecken("ToolButton185", winkelraster == 1);
}

// The undo memory: position 1 keeps 100 steps, 2 keeps 50, 3 keeps 10.
constexpr uint8_t undospeicher[3] = {100, 50, 10};

void undospeicher_einrichten(QWidget *panel3)
{
    auto *regler = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar2")));
    if (!regler)
        return;
    regler->setOrientation(Qt::Vertical);
    regler->setRange(1, 3);
    regler->setInvertedAppearance(true);
    regler->setFixedHeight(24);
    const auto *stelle = std::find(std::begin(undospeicher), std::end(undospeicher), undostufen);
    regler->setValue(stelle == std::end(undospeicher) ? 1 : int(stelle - undospeicher) + 1);
    QObject::connect(regler, &QSlider::valueChanged, regler, [regler](int position) {
        if (knopfhilfe(regler->property("Tag").toInt()))
            return;
        if (position >= 1 && position <= 3)
            undostufen = undospeicher[position - 1];
    });
    // The colour strips beside it: many, more, few steps.
    auto *leiste = qobject_cast<QBoxLayout *>(panel3 ? panel3->layout() : nullptr);
    if (!leiste || panel3->findChild<QFrame *>(QStringLiteral("Undostreifen")))
        return;
    auto *streifen = new QFrame(panel3);
    streifen->setObjectName(QStringLiteral("Undostreifen"));
    auto *spalte = new QVBoxLayout(streifen);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    const struct {
        const char *farbe;
        const char *hinweis;
    } farben[] = {{"lime", "Viele mögliche Undoschritte"},
                  {"yellow", "mehr mögliche Undoschritte"},
                  {"red", "wenige mögliche Undoschritte"}};
    for (const auto &f : farben) {
        auto *s = new QFrame(streifen);
        s->setFixedSize(4, 8);
        s->setStyleSheet(QStringLiteral("background: %1").arg(QLatin1String(f.farbe)));
        s->setToolTip(QString::fromUtf8(f.hinweis));
        spalte->addWidget(s);
    }
    leiste->insertWidget(leiste->indexOf(regler), streifen);
}

} // namespace

void TFenster::ToolButton178Click(QObject *Sender)
{
    const bool hilfe = knopfhilfe(10708);
    if (!hilfe)
        Texturen5Click(Sender);
    druecken("ToolButton178", texturenanzeigen == 1);
}

void TFenster::ToolButton84Click(QObject *Sender)
{
    const bool hilfe = knopfhilfe(10708);
    if (!hilfe)
        Details1Click(Sender);
    druecken("ToolButton84", symboleanzeigen == 1);
}

void TFenster::leisten_einrichten()
{
    for (size_t k = 0; k < 9; ++k)
        if (QAbstractButton *b = knopf(fangknoepfe[k]))
            connect(b, &QAbstractButton::clicked, this, [b, k] {
                if (!knopfhilfe(507))
                    fangarten[k] = fangarten[k] == 1 ? 0 : 1;
                b->setChecked(fangarten[k] == 1);
            });
    for (const TSchalterknopf &s : schalterknoepfe())
        if (QAbstractButton *b = knopf(s.name))
            connect(b, &QAbstractButton::clicked, this, [this, b, &s] {
                if (s.tag == 0 || !knopfhilfe(s.tag))
                    (this->*s.befehl)(b);
                b->setChecked(*s.schalter == 1);
            });
    if (QAbstractButton *b = knopf("ToolButton185"))
        connect(b, &QAbstractButton::clicked, this, [] { winkelrasterknopf(); });
    for (const TBefehlsknopf &k : befehlsknoepfe)
        if (QAbstractButton *b = knopf(k.name))
            connect(b, &QAbstractButton::clicked, this, [this, b, &k] {
                if (!knopfhilfe(k.tag))
                    (this->*k.befehl)(b);
            });
    // "Speichern" saves under the drawing's name when it has one.
    if (QAbstractButton *b = knopf("toolbutton3"))
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            if (knopfhilfe(10104))
                return;
            const QAction *sichern = findChild<QAction *>(QStringLiteral("Sichern1"));
            if (sichern && sichern->isEnabled())
                Sichern1Click(b);
            else
                Sichernunter1Click(b);
        });
    for (const TEbenenknopf &e : ebenenknoepfe)
        if (QAbstractButton *b = knopf(e.name))
            connect(b, &QAbstractButton::clicked, this,
                    [this, b, &e] { (this->*e.befehl)(e.selbst ? static_cast<QObject *>(b) : this); });
    // The layer boxes choose through the layer menus (a user's choice only, not the lists
    // being filled).
    if (auto *ebenen = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("ComboBox5"))))
        connect(ebenen, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && size_t(index) + 1 < ebenenmenue.size() && ebenenmenue[size_t(index) + 1])
                ebenenmenue[size_t(index) + 1]->trigger();
        });
    if (auto *unterebenen = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("ComboBox8"))))
        connect(unterebenen, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && size_t(index) + 1 < unterebenenmenue.size() && unterebenenmenue[size_t(index) + 1])
                unterebenenmenue[size_t(index) + 1]->trigger();
        });
    undospeicher_einrichten(qobject_cast<QWidget *>(bedienelement(QStringLiteral("Panel3"))));
    for (const auto &[name, symbol] : leistensymbole)
        if (QAbstractButton *b = knopf(name))
            b->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    for (const auto &[name, symbol] : menuesymbole)
        if (auto *punkt = findChild<QAction *>(QString::fromLatin1(name)))
            punkt->setIcon(programmsymbol(QString::fromLatin1(symbol)));
}
