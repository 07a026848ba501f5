// The main form's "&Rahmen heraustrennen": copy or cut out what lies inside the frame.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/neuzeichnen.h"
#include "editing/rahmenausschnitt.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/undo.h"
#include "platform/bedienelemente.h"
#include "view/overlays.h"

#include <cmath>

namespace {

// Example: a zero-width frame (x1 == x2) passes. NaN, an infinite value or reversed corners fail.
bool gueltig(double x1, double y1, double x2, double y2)
{
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2) &&
           x1 <= x2 && y1 <= y2;
}

// With the dragged frame shown it is the frame; otherwise the selection's extents are.
void heraustrennen(bool ausschneiden)
{
    // Either frame flag makes the dragged frame the area. Otherwise the selection's extents are
    // used.
    const bool gezogen = rahmenanzeigen == 1 || rahmenvorhanden == 1;
    const double x1 = gezogen ? auswahlrahmenminx : auswahlminx;
    const double y1 = gezogen ? auswahlrahmenminy : auswahlminy;
    const double x2 = gezogen ? auswahlrahmenmaxx : auswahlmaxx;
    const double y2 = gezogen ? auswahlrahmenmaxy : auswahlmaxy;
    // An invalid area returns before the undo step begins, so nothing is recorded.
    if (!gueltig(x1, y1, x2, y2))
        return;
    undoschritt_beginnen();
    TNeuzeichnen neu;
    // A dragged frame marks the partly covered objects. The selection case marks the selection.
    if (gezogen)
        neu.teilmarken();
    else
        neu.auswahl();
    if (ausschneiden)
        rahmen_ausschneiden(x1, y1, x2, y2);
    else
        rahmen_kopieren(x1, y1, x2, y2);
    // The box is added only when the frame variables themselves are valid, whichever extents were
    // cut.
    if (gueltig(auswahlrahmenminx, auswahlrahmenminy, auswahlrahmenmaxx, auswahlrahmenmaxy))
        neu.box(auswahlrahmenminx, auswahlrahmenminy, auswahlrahmenmaxx, auswahlrahmenmaxy);
    neu.festlegen();
    auswahl_aktualisieren();
    // Both frame flags and both menu items are cleared, and the figure is then redrawn partially.
    teilverschieben = 0;
    rahmenanzeigen = 0;
    rahmenvorhanden = 0;
    element_druecken(QStringLiteral("VerschiebenteilmarkierterObjekte1"), false);
    element_druecken(QStringLiteral("AufgezogenenRahmenanzeigen1"), false);
    teilneuzeichnen = 1;
    fensterdienste().Figurzeichnen();
}

} // namespace

void TFenster::Ausschneiden2Click(QObject *Sender)
{
    if (!hilfetest(Sender))
        heraustrennen(true);
}

void TFenster::Kopieren2Click(QObject *Sender)
{
    if (!hilfetest(Sender))
        heraustrennen(false);
}

void TFenster::Ausschneiden3Click(QObject *Sender) { Ausschneiden2Click(Sender); }

void TFenster::Kopieren3Click(QObject *Sender) { Kopieren2Click(Sender); }

// This item runs only the help check. Its sub-items do the work.
void TFenster::Rahmenheraustrennen1Click(QObject *Sender) { hilfetest(Sender); }
