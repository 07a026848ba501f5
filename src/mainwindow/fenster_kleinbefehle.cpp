// Small commands of the main window: the shown frame and the partial move, the display toggles
// for edited dimensions, the angle grid, textures and the reference point, the walk through
// overlapping elements, and the items that only open a window (the drawing overview's command
// lives with the layer windows).
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/trefferpruefung.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "platform/symbole.h"
#include "kernel/zwischenablageformat.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/werkzeugzustand.h"
#include "kernel/anzeigeschalter.h"
#include "view/overlays.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

namespace {

void neu_zeichnen(TFenster *f)
{
    teilneuzeichnen = 0;
    f->Figurzeichnen();
}

// "&Rahmen heraustrennen" is usable while a selection exists and the dragged frame stays.
void heraustrennen_freigeben()
{
    element_aktiv_setzen(QStringLiteral("Rahmenheraustrennen1"), auswahlvorhanden == 1 && rahmenanzeigen == 1);
}

void pfeilbild(bool rot)
{
    if (auto *knopf = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("Toolbutton9"))))
        knopf->setIcon(programmsymbol(rot ? QStringLiteral("pfeilrot") : QStringLiteral("pfeilblau")));
}

bool dummy_hat_fokus()
{
    const auto *dummy = qobject_cast<QWidget *>(bedienelement(QStringLiteral("dummy")));
    return dummy && dummy->hasFocus();
}

} // namespace

void TFenster::AufgezogenenRahmenanzeigen1Click(QObject *)
{
    rahmenanzeigen = rahmenanzeigen == 1 ? 0 : 1;
    element_druecken(QStringLiteral("AufgezogenenRahmenanzeigen1"), rahmenanzeigen == 1);
    neu_zeichnen(this);
    heraustrennen_freigeben();
}

void TFenster::VerschiebenteilmarkierterObjekte1Click(QObject *)
{
    clr();
    teilverschieben = teilverschieben == 1 ? 0 : 1;
    element_druecken(QStringLiteral("VerschiebenteilmarkierterObjekte1"), teilverschieben == 1);
    pfeilbild(teilverschieben == 1);
    rahmenanzeigen = teilverschieben;
    element_druecken(QStringLiteral("AufgezogenenRahmenanzeigen1"), rahmenanzeigen == 1);
    auswahl_aktualisieren();
    neu_zeichnen(this);
    heraustrennen_freigeben();
    if (auswahlvorhanden == 1)
        bereichsfunktionen_aktiv();
    else
        bereichsfunktionen_inaktiv();
}

void TFenster::EditierteVermaung1Click(QObject *)
{
    if (hilfetest(10710))
        return;
    editiertebemassunganzeigen = editiertebemassunganzeigen == 1 ? 0 : 1;
    neu_zeichnen(this);
    element_druecken(QStringLiteral("EditierteVermaung1"), editiertebemassunganzeigen == 1);
}

void TFenster::Winkelraster1Click(QObject *)
{
    winkelraster = winkelraster == 1 ? 0 : 1;
    element_druecken(QStringLiteral("ToolButton185"), winkelraster == 1);
}

void TFenster::NchstesObjektsuchen1Click(QObject *)
{
    if (dummy_hat_fokus() && gefundenesobjekt != 0)
        naechstesobjekt_suchen();
}

void TFenster::Referenzpunkt1Click(QObject *Sender)
{
    if (hilfetest(Sender))
        return;
    // The marker is drawn inverting: drawing it again erases it.
    referenzpunktzeichnen();
    referenzpunktanzeigen = referenzpunktanzeigen == 1 ? 0 : 1;
    element_druecken(QStringLiteral("Referenzpunkt1"), referenzpunktanzeigen == 1);
    referenzpunktzeichnen();
}

// Also the command of the button "Texturen sichtbar" and of the texture side panel.
void TFenster::Texturen5Click(QObject *Sender)
{
    if (hilfetest(Sender))
        return;
    texturenanzeigen = texturenanzeigen == 1 ? 0 : 1;
    neu_zeichnen(this);
    element_druecken(QStringLiteral("Texturen5"), texturenanzeigen == 1);
    element_druecken(QStringLiteral("ToolButton178"), texturenanzeigen == 1);
}

void TFenster::Symbolleiste1Click(QObject *)
{
    if (hilfetest(10715))
        return;
    auto *leiste = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Panel3")));
    if (!leiste)
        return;
    // The strip itself is the state: off leaves one pixel of it, on its natural height.
    const bool an = leiste->maximumHeight() == 1;
    if (an) {
        leiste->setMinimumHeight(0);
        leiste->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        leiste->setFixedHeight(1);
    }
    element_druecken(QStringLiteral("Symbolleiste1"), an);
}

void TFenster::Klemmbrett1Click(QObject *)
{
    klemmbrettsichtbar = klemmbrettsichtbar == 1 ? 0 : 1;
    element_druecken(QStringLiteral("Klemmbrett1"), klemmbrettsichtbar == 1);
}

void TFenster::Einschalten1Click(QObject *)
{
    for (const char *name : {"Konvertierentrenner1", "Konvertieren1"})
        if (auto *a = findChild<QAction *>(QString::fromLatin1(name)))
            a->setVisible(true);
}

void TFenster::Konvertieren1Click(QObject *)
{
    if (hilfetest(10503))
        return;
    if (Symbolkonverterdialog)
        Symbolkonverterdialog->exec();
}

void TFenster::Stckliste1Click(QObject *)
{
    if (hilfetest(540) || !Stueckliste)
        return;
    if (Stueckliste->isMinimized())
        Stueckliste->showNormal();
    else if (!Stueckliste->isVisible())
        Stueckliste->show();
    Stueckliste->raise();
    Stueckliste->activateWindow();
}

void TFenster::EigeneLinienstile1Click(QObject *)
{
    if (hilfetest(541) || !linien_form)
        return;
    linien_form->show();
}

void TFenster::Mehrfachlinien1Click(QObject *) { hilfetest(542); }

void TFenster::AlternativeDruckroutine1Click(QObject *)
{
    if (Druckeinstellungen)
        Druckeinstellungen->exec();
}

// The paste items of the context menus.
void TFenster::Einfgen2Click(QObject *Sender)
{
    Einfgen1Click(Sender);
    kontextmenuoffen = 0;
}

void TFenster::AlsBildkopieren1Click(QObject *Sender)
{
    kontextmenuoffen = 0;
    // The copy runs as a picture; the chosen format comes back also when the copy throws.
    struct TFormatzurueck {
        uint8_t alt = zwischenablageformat;
        ~TFormatzurueck() { zwischenablageformat = alt; }
    } zurueck;
    zwischenablageformat = 2;
    Kopieren1Click(Sender);
    pfeilaktiv();
}
