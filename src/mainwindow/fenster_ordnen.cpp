// The main form's commands of groups and element order, the immediate buttons of the selection
// panel and the undo and redo buttons of the top bar.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/gruppendialoge.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "editing/neuzeichnen.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektzugriff.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "platform/dienste.h"
#include "platform/symbole.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/overlays.h"
#include "view/punktmarker.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>

namespace {

QAbstractButton *knopf(const char *name)
{
    // The lookup is made without a parent. The result is null when no widget has that name or the
    // widget is not a button.
    return qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name)));
}

void klicken(const char *name)
{
    // click() emits clicked as a user press would, so the button's own connected handler runs. A
    // missing button is ignored.
    if (QAbstractButton *b = knopf(name))
        b->click();
}

// The common start of the selection panel's buttons: in help mode the topic (the mode stays
// on); otherwise an open transform panel is cancelled first. False: the button does no more.
bool knopfanfang(TFenster &f, int tag)
{
    // The topic is stored even when help mode is off.
    hilfekontext = tag;
    if (f.hilfemodus()) {
        hilfe_zeigen(tag);
        return false;
    }
    // Clicking the open panel's button runs that panel's own handler. The four tests are made one
    // after another against the current werkzeugcode, which such a handler may change.
    if (werkzeugcode == wz_drehen)
        klicken("SpeedButton24");
    if (werkzeugcode == wz_verschieben)
        klicken("SpeedButton26");
    if (werkzeugcode == wz_skalieren)
        klicken("SpeedButton28");
    if (werkzeugcode == wz_spiegeln)
        klicken("SpeedButton30");
    return true;
}

// Grouping as the context menu and the group button do it: the name dialog, or at once as
// "unbenannte Gruppe", as "Gruppen mit Namen" and Ctrl decide.
void gruppieren(TFenster &f)
{
    bool mitnamen = false;
    // mitnamen stays false when CheckBox18 cannot be read. Ctrl inverts the checkbox: checked with
    // Ctrl up opens the dialog, checked with Ctrl down groups at once, and unchecked with Ctrl
    // down opens the dialog.
    element_gedrueckt(QStringLiteral("CheckBox18"), mitnamen);
    if (mitnamen != (strgtaste == 1)) {
        f.dialog_anlegen(QStringLiteral("gruppendialog"));
        if (Gruppendialog) {
            // The name field is cleared so the dialog opens empty each time. After exec this
            // function returns without grouping anything itself.
            Gruppendialog->Edit1->clear();
            Gruppendialog->exec();
        }
        return;
    }
    // The name is set before the grouping call. aenderung_vorbereiten comes before each change
    // made in this file.
    neuergruppenname = QStringLiteral("unbenannte Gruppe");
    aenderung_vorbereiten();
    auswahl_gruppieren();
    alles_abwaehlen();
    fensterdienste().rahmenloeschen();
    ganz_neuzeichnen();
}

// Ungrouping as the context menu does it.
void aufloesen(uint8_t untergruppen)
{
    aenderung_vorbereiten();
    auswahl_aktualisieren();
    // The global is read by gruppe_aufloesen, so it must be set first. Here 0 keeps subgroups and
    // 1 dissolves them too, as the two menu commands pass them.
    gruppeaufloesenuntergruppen = untergruppen;
    gruppe_aufloesen();
    ganz_neuzeichnen();
}

// Bring to front or send to back; a selection holding part of a group asks first.
void ordnen(bool nachvorne)
{
    // The question is asked only when part of a group is selected. Any answer other than Yes
    // leaves the drawing unchanged.
    if (gruppenteil_ausgewaehlt() &&
        MessageDlg(QStringLiteral("Ihre Auswahl enthält Gruppen, die nur teilweise markiert sind.\n\r"
                                  "Bei Ausführung der Funktion werden die markierten Objekte aus der "
                                  "Gruppe gelöst.\n\rWollen Sie die Funktion trotzdem ausführen?"),
                   mtWarning, mbYesNo, 0) != mrYes)
        return;
    aenderung_vorbereiten();
    if (nachvorne)
        nachvorne_bringen();
    else
        nachhinten_bringen();
    ganz_neuzeichnen();
}

// The buttons of the top bar and of the selection panel with their icons.
struct TKnopf {
    const char *name;
    const char *symbol;
    void (TFenster::*handler)(QObject *);
};

} // namespace

void TFenster::bearbeitung_einrichten()
{
    // Each entry gives a button name, the icon key for programmsymbol, and the command the click
    // runs.
    static const TKnopf knoepfe[] = {
        {"ToolButton21", "schritt_zurueck", &TFenster::ToolButton21Click},
        {"ToolButton22", "schritt_vor", &TFenster::ToolButton22Click},
        {"Toolbutton144", "loeschen", &TFenster::Toolbutton144Click},
        {"toolbutton124", "nach_vorne", &TFenster::toolbutton124Click},
        {"Toolbutton134", "nach_hinten", &TFenster::Toolbutton134Click},
        {"Toolbutton136", "gruppieren", &TFenster::Toolbutton136Click},
        {"Toolbutton137", "gruppe_aufloesen", &TFenster::Toolbutton137Click},
    };
    // Buttons that are not found are skipped. Every call adds one more connection to each button
    // that is found.
    for (const TKnopf &k : knoepfe) {
        QAbstractButton *b = knopf(k.name);
        if (!b)
            continue;
        b->setIcon(programmsymbol(QString::fromLatin1(k.symbol)));
        const auto handler = k.handler;
        // The handler is copied out of the table entry, and the lambda passes the button itself as
        // the sender.
        connect(b, &QAbstractButton::clicked, this, [this, handler, b] { (this->*handler)(b); });
    }
}

// ---- Groups

void TFenster::Gruppieren1Click(QObject *)
{
    kontextmenuoffen = 0;
    gruppieren(*this);
}

void TFenster::Gruppieren2Click(QObject *Sender)
{
    // A click that passes the help check goes through the button path, including knopfanfang with
    // the same topic.
    if (!hilfetest(10211))
        Toolbutton136Click(Sender);
}

void TFenster::Toolbutton136Click(QObject *)
{
    if (!knopfanfang(*this, 10211))
        return;
    gruppieren(*this);
    pfeilaktiv();
}

void TFenster::Gruppeauflsen1Click(QObject *)
{
    kontextmenuoffen = 0;
    aufloesen(0);
}

void TFenster::GruppeauflseninklUntergruppen1Click(QObject *)
{
    kontextmenuoffen = 0;
    aufloesen(1);
}

void TFenster::Gruppeauflsen2Click(QObject *Sender)
{
    if (!hilfetest(10212))
        Toolbutton137Click(Sender);
}

void TFenster::GruppeauflseninklUntergruppen2Click(QObject *)
{
    // Unlike Toolbutton137Click this does not go through knopfanfang, so an open transform panel
    // stays as it is.
    if (!hilfetest(10212))
        aufloesen(1);
}

void TFenster::Toolbutton137Click(QObject *)
{
    // Unlike aufloesen there is no auswahl_aktualisieren call here, and subgroups are kept (0).
    // The cursor is reset through wartecursor(0) before the redraw.
    if (!knopfanfang(*this, 10212))
        return;
    aenderung_vorbereiten();
    gruppeaufloesenuntergruppen = 0;
    gruppe_aufloesen();
    wartecursor(0);
    ganz_neuzeichnen();
    pfeilaktiv();
}

void TFenster::Gruppe1Click(QObject *)
{
    if (hilfetest(513))
        return;
    dialog_anlegen(QStringLiteral("gruppenauswahl"));
    // The markers are cleared before the dialog. If gruppenauswahl is null, the gruppenname left
    // from earlier is used below.
    clr();
    punktmarkerloeschen();
    if (gruppenauswahl) {
        gruppenauswahl->setWindowTitle(QStringLiteral("Gruppe auswählen"));
        gruppenauswahl->exec();
    }
    if (!gruppenname.isEmpty()) {
        // A chosen "Wand" selects the group "Mauerlinien". Any other name is used as it stands.
        gruppe_auswaehlen(gruppenname == QLatin1String("Wand") ? QStringLiteral("Mauerlinien")
                                                               : gruppenname);
        auswahl_aktualisieren();
        // The frame is set to the new selection's extents. It is drawn only when a selection
        // exists.
        auswahlrahmenminx = auswahlminx;
        auswahlrahmenminy = auswahlminy;
        auswahlrahmenmaxx = auswahlmaxx;
        auswahlrahmenmaxy = auswahlmaxy;
        if (auswahlvorhanden == 1) {
            TNeuzeichnen neu;
            neu.auswahl();
            neu.neuzeichnen();
            rahmenzeichnen();
        }
        pfeilaktiv();
    }
    // The cursor timer runs only while the selection tool is active, whatever the dialog did.
    if (werkzeugcode == wz_auswahl)
        cursortimer->start();
    else
        cursortimer->stop();
}

// ---- Order

void TFenster::Nachvornebringen1Click(QObject *) { ordnen(true); }

void TFenster::Nachhintenbringen1Click(QObject *) { ordnen(false); }

void TFenster::toolbutton124Click(QObject *Sender)
{
    // Both order buttons share help topic 10214.
    if (knopfanfang(*this, 10214))
        Nachvornebringen1Click(Sender);
}

void TFenster::Toolbutton134Click(QObject *Sender)
{
    if (knopfanfang(*this, 10214))
        Nachhintenbringen1Click(Sender);
}

// ---- Delete button

void TFenster::Toolbutton144Click(QObject *Sender)
{
    // The delete button starts the way the other panel buttons do, then hands over to the
    // marked-area command.
    if (knopfanfang(*this, 10209))
        MarkiertenBereich1Click(Sender);
}
