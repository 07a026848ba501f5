// Small commands of the main window: the shown frame and the partial move, the display toggles
// for edited dimensions and the angle grid, and the walk through overlapping elements (the
// drawing overview's command lives with the layer windows).
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/trefferpruefung.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "mainwindow/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "platform/symbole.h"
#include "render/sichtbarkeitsschalter.h"

#include <QAbstractButton>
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
