// Menu, keyboard and status-panel commands that lie with the palettes: display switches,
// layer protection, snapping and cross-hair keys, the refresh modes, the sub-layer controls
// and the restart of the program.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/trefferpruefung.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/objektverwaltung.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/grundtypen.h"
#include "platform/prozesse.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "kernel/anzeigeschalter.h"
#include "view/ebenenlisten.h"
#include "view/bedienzustand.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <exception>

namespace {

QAction *punkt(const char *name)
{
    // The search goes through the global Fenster, not through the calling form. It returns null
    // when Fenster is null or no action has that name.
    return Fenster ? Fenster->findChild<QAction *>(QString::fromLatin1(name)) : nullptr;
}

void haken(const char *name, bool an)
{
    // A missing action is ignored.
    if (QAction *a = punkt(name))
        a->setChecked(an);
}

// 1 becomes 0, and any other value (0, 2 or 255) becomes 1.
void umschalten(uint8_t &schalter) { schalter = schalter == 1 ? 0 : 1; }

void ganz_neu(TFenster &f)
{
    // Zero selects a full rather than a partial redraw.
    teilneuzeichnen = 0;
    f.Figurzeichnen();
}

// A display switch of the "Sichtbare Elemente" menu with its tool button.
void anzeige(TFenster &f, uint8_t &schalter, const char *menuepunkt, const char *knopf)
{
    // The switch is toggled and the drawing redrawn. The menu check and the tool button state then
    // both follow the new value.
    umschalten(schalter);
    ganz_neu(f);
    haken(menuepunkt, schalter == 1);
    element_druecken(QString::fromLatin1(knopf), schalter == 1);
}

bool eigene_hilfe(TFenster &f, QObject *Sender, const char *name)
{
    // A QAction sender goes to hilfetest as it is. A tool button or a null sender is replaced by
    // the named menu action, so a click on the button counts as a click on the item.
    return f.hilfetest(Sender && qobject_cast<QAction *>(Sender) ? Sender : static_cast<QObject *>(punkt(name)));
}

// Protection of the active layer (row 0) or of the active sub-layer (its layer's row).
void schuetzen(TFenster &f, uint8_t &schutz, bool unterebene)
{
    // Switching protection on while something is selected or fenced clears that and redraws.
    // Switching it off changes nothing else.
    umschalten(schutz);
    if (schutz == 1 && (auswahlvorhanden == 1 || zaungezeichnet == 1)) {
        TFenster::clr();
        alles_abwaehlen();
        ganz_neu(f);
    }
    // The matching list is refilled so it shows the new protection state.
    if (unterebene)
        unterebenenlistefuellen();
    else
        ebenenlistefuellen();
}

// The sub-layer controls shown or hidden together.
void unterebenen_zeigen(bool an)
{
    // The combo box, the menu items, the export item and the speed buttons are shown or hidden
    // together. Missing ones are skipped.
    element_sichtbar_setzen(QStringLiteral("ComboBox8"), an);
    for (const char *name : {"Aktivieren1", "SichtbareFolien1", "AktuelleFolielschen1", "AktuelleFoliebearbeiten1",
                             "Unterebenensortieren1", "AktiveEbene2"})
        if (QAction *a = punkt(name))
            a->setVisible(an);
    if (Fenster)
        if (QAction *a = Fenster->menuepunkt_suchen(nullptr, QStringLiteral("Aktuelle Unterebene exportieren...")))
            a->setVisible(an);
    for (const char *name : {"SpeedButton49", "SpeedButton50", "SpeedButton51", "SpeedButton77", "SpeedButton78",
                             "SpeedButton79"})
        element_sichtbar_setzen(QString::fromLatin1(name), an);
}

// The status panels "Aktuelles Blatt" and "Aktueller Maßstab" answer a click.
class TStatusklick : public QObject {
public:
    explicit TStatusklick(TFenster *f) : QObject(f), f_(f) {}

protected:
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        // Only a left-button release counts. The filter always returns false, so the panel still
        // receives the event after its command has run.
        if (ereignis->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent *>(ereignis)->button() != Qt::LeftButton)
            return false;
        if (ziel->objectName() == QLatin1String("Panel24"))
            f_->Panel24Click(ziel);
        else if (ziel->objectName() == QLatin1String("Panel1"))
            f_->Panel1Click(ziel);
        return false;
    }

private:
    TFenster *f_;
};

} // namespace

void TFenster::palettenbefehle_einrichten()
{
    auto *filter = new TStatusklick(this);
    // A panel that is not found gets no filter and does not react to clicks.
    for (const char *name : {"Panel24", "Panel1"})
        if (QObject *panel = bedienelement(QString::fromLatin1(name), this))
            panel->installEventFilter(filter);
}

void TFenster::Drehen3Click(QObject *Sender)
{
    kontextmenuoffen = 0;
    // The context menu's flag is cleared before the shared rotate command runs.
    Drehen1Click(Sender);
}

void TFenster::Hilfslinien2Click(QObject *Sender)
{
    if (eigene_hilfe(*this, Sender, "Hilfslinien2"))
        return;
    umschalten(hilfslinienanzeigen);
    // While the guide-line group is chosen its lines stay visible.
    bool gruppe = false;
    // Example: guide lines were shown (1) and are toggled to 0. With Toolbutton160 pressed they
    // are set back to 1, so the click changes nothing. The redraw, the menu check and the tool
    // button still follow.
    if (element_gedrueckt(QStringLiteral("Toolbutton160"), gruppe) && gruppe)
        hilfslinienanzeigen = 1;
    ganz_neu(*this);
    haken("Hilfslinien2", hilfslinienanzeigen == 1);
    element_druecken(QStringLiteral("ToolButton12"), hilfslinienanzeigen == 1);
}

// Passing the action means eigene_hilfe sees a QAction and uses it directly.
void TFenster::Hilfslinie1Click(QObject *) { Hilfslinien2Click(punkt("Hilfslinien2")); }

void TFenster::Farbverlufe1Click(QObject *Sender)
{
    if (eigene_hilfe(*this, Sender, "Farbverlufe1"))
        return;
    anzeige(*this, verlaeufeanzeigen, "Farbverlufe1", "ToolButton152");
}

void TFenster::Details1Click(QObject *Sender)
{
    if (eigene_hilfe(*this, Sender, "Details1"))
        return;
    anzeige(*this, symboleanzeigen, "Details1", "ToolButton84");
}

void TFenster::Projektdaten1Click(QObject *)
{
    if (hilfetest(10711))
        return;
    umschalten(platzhalteranzeigen);
    ganz_neu(*this);
    // The item says that the placeholders themselves show, not their values.
    haken("Projektdaten1", platzhalteranzeigen != 1);
}

void TFenster::Transparenz1Click(QObject *)
{
    if (hilfetest(10714))
        return;
    umschalten(transparenzanzeige);
    ganz_neu(*this);
    haken("Transparenz1", transparenzanzeige == 1);
}

void TFenster::AllesichtbarClick(QObject *)
{
    if (hilfetest(10716))
        return;
    // an is true when the layers are not all visible yet. While all are visible, the menus for
    // single visible layers and sub-layers are disabled.
    const bool an = alleebenensichtbar != 1;
    haken("Allesichtbar", an);
    alleebenensichtbar = an ? 1 : 0;
    for (const char *name : {"SichtbarePlanteile1", "SichtbareFolien1"})
        if (QAction *p = punkt(name))
            p->setEnabled(!an);
    ganz_neu(*this);
}

void TFenster::HeftrandClick(QObject *)
{
    // There is no help check here. The drawing is redrawn only in layout mode.
    umschalten(heftrandlinks);
    haken("Heftrand", heftrandlinks == 1);
    if (layoutmodus == 1)
        ganz_neu(*this);
}

void TFenster::Alleszeigen2Click(QObject *Sender)
{
    if (hilfetest(10705))
        return;
    // A null sender is replaced by the menu action before the call is passed on.
    AllesZeigen1Click(Sender ? Sender : punkt("Alleszeigen2"));
}

void TFenster::AktuelleEbeneschtzen1Click(QObject *)
{
    // Row 0 holds the protection of the layers themselves, indexed by the active layer. An index
    // outside the row does nothing.
    if (aktiveebene < ebenenschutz[0].size())
        schuetzen(*this, ebenenschutz[0][aktiveebene], false);
}

void TFenster::AktuelleUnterebeneschtzen1Click(QObject *)
{
    // Both indices are checked: the row of the active layer, then the sub-layer inside that row.
    if (aktiveebene < ebenenschutz.size() && aktiveunterebene < ebenenschutz[aktiveebene].size())
        schuetzen(*this, ebenenschutz[aktiveebene][aktiveunterebene], true);
}

void TFenster::NeuesindieserVersion1Click(QObject *) { hilfe_zeigen(8); }

// The maker's pages do not exist: the items stay hidden and do nothing.
void TFenster::Newsletterabonnieren1Click(QObject *) {}
void TFenster::Feedbacksenden1Click(QObject *) {}

// Submenu heads: only the help branch.
void TFenster::AktuellerPlanteil1Click(QObject *) { hilfetest(10301); }
void TFenster::Aktivieren1Click(QObject *) { hilfetest(10401); }
void TFenster::Elemente1Click(QObject *) { hilfetest(10708); }
void TFenster::Zeichenhilfen1Click(QObject *) { hilfetest(10712); }
void TFenster::Pla1Click(QObject *) { hilfetest(10120); }

void TFenster::Fangeneinaus1Click(QObject *)
{
    // The buttons are updated from the toggled flag.
    umschalten(fangaktiv);
    fangenknoepfe_anwenden();
}

void TFenster::Fadenkreuz2Click(QObject *)
{
    // The cross-hair state is cleared before either branch runs.
    clr();
    if (fadenkreuz == 1) {
        // The confinement goes, the flag stays for the next time the cross comes on.
        if (cursorbegrenzt == 1) {
            cursorclip(0);
            cursorbegrenzt = 1;
        }
        fadenkreuz = 0;
    } else {
        // Switching on sets cursorbegrenzt to 0 before cursorclip(1) is called.
        fadenkreuz = 1;
        cursorbegrenzt = 0;
        cursorclip(1);
    }
    haken("Fadenkreuz1", fadenkreuz == 1);
}

void TFenster::NchstesObjektsuchen2Click(QObject *)
{
    naechstesobjekt_suchen();
    ganz_neu(*this);
}

void TFenster::SchnellerRefresh1Click(QObject *)
{
    // The corner panel shows the mode: the normal button colour for buffered drawing, and a
    // different colour for direct drawing.
    pufferzeichnen = 1;
    ganz_neu(*this);
    if (auto *eck = findChild<QWidget *>(QStringLiteral("Eckpanel")))
        panelfarbe_setzen(eck, qcolor_zu_farbe(palette().color(QPalette::Button)));
}

void TFenster::LangsamerRefresh1Click(QObject *)
{
    pufferzeichnen = 0;
    ganz_neu(*this);
    if (auto *eck = findChild<QWidget *>(QStringLiteral("Eckpanel")))
        panelfarbe_setzen(eck, 0xFF0000); // blue
}

void TFenster::Reset1Click(QObject *)
{
    // Nothing happens while a file is being accessed.
    if (dateizugriff == 1)
        return;
    fensterdienste().statuszeile_setzen(QStringLiteral("Das Programm wird neu gestartet..."));
    pause(1);
    if (zeichnunggeaendert == 1) {
        // The plain save is used when its item is enabled. Otherwise "save as" runs, which may be
        // cancelled.
        const QAction *sichern = punkt("Sichern1");
        if (sichern && sichern->isEnabled())
            Sichern1Click(this);
        else
            Sichernunter1Click(this);
        // A cancelled or failed save keeps the program and the drawing as they are.
        if (zeichnunggeaendert == 1) {
            fensterdienste().statuszeile_setzen(QString());
            return;
        }
    }
    // An exception from the clean-up is swallowed, so the menu is saved and the restart still goes
    // ahead.
    try {
        Aufraeumen();
    } catch (const std::exception &) {
    }
    Menspeichern1Click(this);
    // The program's own executable again, with the single parameter "RESET".
    if (prozessdienst().starten(QCoreApplication::applicationFilePath(), {QStringLiteral("RESET")}) == 0) {
        fensterdienste().statuszeile_setzen(QString());
        MessageDlg(QStringLiteral("Das Programm konnte nicht neu gestartet werden."), mtError, mbOK, 0);
        return;
    }
    programm_beenden();
}

void TFenster::Panel24Click(QObject *Sender) { AktuellesBlattbearbeiten1Click(Sender); }

void TFenster::Panel1Click(QObject *Sender)
{
    // Example: a layer scale of 50 with a drawing scale of 100 opens the layer editor. A layer
    // scale of 0, a scale equal to the drawing's, or an active index outside the list opens the
    // project options.
    const double eigener = aktiveebene < ebenenmassstaebe.size() ? ebenenmassstaebe[aktiveebene] : 0;
    if (eigener != 0 && eigener != zeichnungsmassstab)
        AktuellenPlanteilbearbeiten1Click(Sender);
    else
        Projektoptionen1Click(Sender);
}

void TFenster::unterebenen_ein() { unterebenen_zeigen(true); }
void TFenster::unterebenen_aus() { unterebenen_zeigen(false); }
