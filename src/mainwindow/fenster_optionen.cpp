// The commands that open the settings dialogs: drawing options, pens, snap, grid, display,
// clipboard, selection scope, freehand lines and the printer set-up; and the right mouse
// button on tool buttons, which opens the settings behind them.
#include "mainwindow/fenster.h"

#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "layers/einstellungsdatei.h"
#include "platform/bedienelemente.h"
#include "mainwindow/blaetter.h"
#include "mainwindow/formulare.h"
#include "platform/drucker.h"
#include "platform/druckereinstellung.h"
#include "windowfunctions/anzeigeschalter.h"
#include "windowfunctions/druckdialoge.h"
#include "view/druckerseite.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <exception>

namespace {

// Tool buttons whose right mouse button opens a settings dialog, and the command that does.
struct TRechtsklick {
    const char *knopf;
    // Called on the filter's window with the pressed widget as the sender, so the command can tell
    // which button opened it.
    void (TFenster::*befehl)(QObject *);
};

// Several buttons share one command, and each right press runs the command of the first entry
// whose name matches. The names are compared exactly as spelled here, so "toolbutton3" and
// "ToolButton1" differ in case and each must match its widget's objectName.
const TRechtsklick rechtsklicks[] = {
    {"ToolButton1", &TFenster::Projektoptionen1Click},    // "Neue Zeichnung"
    {"toolbutton3", &TFenster::Speichern1Click},          // "Speichern"
    {"ToolButton4", &TFenster::DruckerInstallation1Click}, // "Drucken"
    {"ToolButton11", &TFenster::Raster2Click},            // "Raster"
    {"ToolButton185", &TFenster::Raster2Click},           // "Winkelraster"
    {"Toolbutton158", &TFenster::Auswahl2Click},          // "Bearbeitungsfunktionen"
    {"Toolbutton167", &TFenster::Vermaung2Click},         // "Bemaßungsfunktionen"
    {"ToolButton138", &TFenster::Zwischenablage1Click},   // "Ausschneiden"
    {"ToolButton139", &TFenster::Zwischenablage1Click},   // "Kopieren"
    {"ToolButton140", &TFenster::Zwischenablage1Click},   // "Einfügen"
    // The snap buttons but the two of polygon edges.
    {"ToolButton24", &TFenster::Fangen2Click},
    {"ToolButton25", &TFenster::Fangen2Click},
    {"ToolButton26", &TFenster::Fangen2Click},
    {"ToolButton44", &TFenster::Fangen2Click},
    {"ToolButton45", &TFenster::Fangen2Click},
    {"ToolButton46", &TFenster::Fangen2Click},
    {"ToolButton47", &TFenster::Fangen2Click},
    // The layer display buttons open the visible-layers dialogs.
    {"SpeedButton74", &TFenster::SichtbarePlanteile1Click},
    {"SpeedButton75", &TFenster::SichtbarePlanteile1Click},
    {"SpeedButton76", &TFenster::SichtbarePlanteile1Click},
    {"SpeedButton77", &TFenster::SichtbareFolien1Click},
    {"SpeedButton78", &TFenster::SichtbareFolien1Click},
    {"SpeedButton79", &TFenster::SichtbareFolien1Click},
};

// optionen_einrichten creates one instance for all the buttons in the table. It is parented to the
// window, so Qt deletes it together with the window.
class TRechtsklickfilter : public QObject {
public:
    TRechtsklickfilter(TFenster *fenster) : QObject(fenster), fenster_(fenster) {}

    // A right press on a listed button runs its command and returns true, so Qt drops the event
    // and the button never sees the press. Any other event, any other mouse button and any
    // unlisted object pass on unchanged. The cast to QMouseEvent rests on the type test before it.
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::MouseButtonPress ||
            static_cast<QMouseEvent *>(ereignis)->button() != Qt::RightButton)
            return false;
        // A linear search of the table on every right press.
        for (const TRechtsklick &r : rechtsklicks)
            if (objekt->objectName() == QLatin1String(r.knopf)) {
                (fenster_->*r.befehl)(objekt);
                return true;
            }
        return false;
    }

private:
    TFenster *fenster_;
};

} // namespace

// Installs the single filter on every table entry that bedienelement finds. A name it cannot find
// is skipped without notice, and that button then has no right-click command. The buttons must
// exist before this runs.
void TFenster::optionen_einrichten()
{
    auto *filter = new TRechtsklickfilter(this);
    for (const TRechtsklick &r : rechtsklicks)
        if (QObject *knopf = bedienelement(QString::fromLatin1(r.knopf), this))
            knopf->installEventFilter(filter);
}

void TFenster::Projektoptionen1Click(QObject *)
{
    if (hilfetest(526))
        return;
    // The measuring tool's reference size keeps its real length in the new unit.
    bool ursprung = false;
    double bezug = 0;
    // The reference size is converted only when element_sichtbar succeeds and reports true in
    // ursprung, the unit factor is positive and finite, and FSpinEdit20 can be read. Otherwise the
    // measuring tool is left untouched.
    const bool umrechnen = element_sichtbar(QStringLiteral("CheckBox20"), ursprung) && ursprung &&
                           einheitenfaktor > 0 && std::isfinite(einheitenfaktor) &&
                           element_wert(QStringLiteral("FSpinEdit20"), bezug);
    // This divides by the factor from before the dialog, which may change einheitenfaktor.
    // Example: a factor of 1000 and a value of 2500 give 2.5 here. With a new factor of 10 the
    // field then shows 25.
    if (umrechnen)
        bezug /= einheitenfaktor;
    blattbearbeitung = 0;
    dialog_anlegen(QStringLiteral("projektoptionen"));
    // If the dialog was not created, this step is skipped. An accepted dialog marks the drawing as
    // changed.
    if (Projektoptionen && Projektoptionen->exec() == QDialog::Accepted)
        zeichnunggeaendert = 1;
    // The flag may already be 1 from earlier edits, so the printer page is also read again after a
    // cancelled dialog.
    if (zeichnunggeaendert == 1)
        druckerseite_lesen();
    if (umrechnen) {
        // Multiplies by the factor the dialog left behind, and the label then names the new unit.
        element_wert_setzen(QStringLiteral("FSpinEdit20"), bezug * einheitenfaktor);
        element_text_setzen(QStringLiteral("Label68"), einheitenname);
    }
    // The margin item is shown only for sheets whose height is less than their width, whose width
    // is under 300, and whose margin display is on. It is recomputed after every dialog because
    // the sheet size may have changed.
    if (auto *heftrand = findChild<QAction *>(QStringLiteral("Heftrand")))
        heftrand->setVisible(blattbreite < 300 && blatthoehe < blattbreite && blattrandanzeigen == 1);
}

void TFenster::Vermaung2Click(QObject *)
{
    if (hilfetest(534))
        return;
    dialog_anlegen(QStringLiteral("vermassung"));
    if (!Vermassung)
        return;
    // The title and both modes are set on every opening, before exec. Only an accepted dialog
    // redraws the figure.
    Vermassung->setWindowTitle(QStringLiteral("Bemaßungseinstellungen"));
    Vermassung->stilmodus = 1;
    Vermassung->winkelbemassung = 1;
    if (Vermassung->exec() == QDialog::Accepted)
        Figurzeichnen();
}

void TFenster::Zeichenstifte1Click(QObject *)
{
    if (hilfetest(530))
        return;
    dialog_anlegen(QStringLiteral("stifte"));
    if (Stifte)
        Stifte->exec();
}

void TFenster::Fangen2Click(QObject *Sender)
{
    if (hilfetest(507))
        return;
    // Fangen4Click opens the dialog without a help check. This command adds that check in front.
    Fangen4Click(Sender);
}

void TFenster::Fangen4Click(QObject *)
{
    dialog_anlegen(QStringLiteral("fangendialog"));
    if (Fangendialog)
        Fangendialog->exec();
}

void TFenster::Raster2Click(QObject *Sender)
{
    if (hilfetest(527))
        return;
    // Raster5Click likewise opens the grid dialog without a help check.
    Raster5Click(Sender);
}

void TFenster::Raster5Click(QObject *)
{
    dialog_anlegen(QStringLiteral("rasterdialog"));
    if (Rasterdialog)
        Rasterdialog->exec();
}

void TFenster::Linienstilbearbeiten1Click(QObject *)
{
    if (hilfetest(511))
        return;
    // A missing freihand_form still leads to the full redraw below.
    if (freihand_form)
        freihand_form->exec();
    // Whatever the window's result.
    teilneuzeichnen = 0;
    Figurzeichnen();
}

void TFenster::Darstellung1Click(QObject *)
{
    if (hilfetest(505))
        return;
    if (Darstellung)
        Darstellung->exec();
}

void TFenster::Zwischenablage1Click(QObject *)
{
    if (hilfetest(536))
        return;
    if (zwischenablage)
        zwischenablage->exec();
}

void TFenster::Auswahl2Click(QObject *)
{
    if (hilfetest(539))
        return;
    if (Auswahldialog)
        Auswahldialog->exec();
}

void TFenster::DruckerInstallation1Click(QObject *)
{
    if (hilfetest(10113))
        return;
    // The printer set-up follows after the same help check as the other commands.
    druckereinrichtung();
}
