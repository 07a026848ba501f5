/*
 * Holds the shared input state of the tools and routes clicks, previews and aborts from a tool
 * code to the routines each family registers in werkzeugfamilien. The current phase is kept as
 * five point-waiting flags; phase_setzen leaves at most one set and aktuelle_phase reads them
 * back. Dispatch first asks the tool-code table whether the code's row admits the phase or abort,
 * then calls the family's slot for it. A slot the family left empty is skipped.
 */
#include "kernel/werkzeugzustand.h"

#include "kernel/ansichtszustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/startwerte.h"
#include "platform/bedienelemente.h"

#include <QAbstractButton>

uint8_t fangenlaeuft = 0;
uint8_t kontextmenuoffen = 0;
uint8_t klickverwerfen = 0;
// A second name for the same flag, so writing either changes both; the other reference aliases
// below work the same way.
uint8_t &klickignorieren = klickverwerfen;
uint8_t optionsfeldaktiv = 0;
uint8_t &spinwerteingabe = optionsfeldaktiv;
std::array<double, 20> spinwertvorher{};
uint8_t abbruchunterdruecken = 0;
uint8_t &abbruchsperre = abbruchunterdruecken;
// Aliases abbruchlaeuft, which funktionsabbruch holds at 1 while a family abort runs.
uint8_t &funktionsabbruchaktiv = abbruchlaeuft;
TPoint cursorposition{};
int32_t panletztex = 0, panletztey = 0, panstartx = 0, panstarty = 0;
uint8_t freihandaktiv = 0;
uint8_t auswahlergaenzen = 0;
uint8_t blattkantenmodus = 0;
uint8_t makroklickart = 0;
uint8_t makrolinienwahl = 0;
uint8_t makrobogenwahl = 0;
uint8_t mausgezogen = 0;
uint8_t zaunauswahlmodus = 0;
uint8_t griffpunktwechseln = 0;
uint8_t &rahmenvorschauneu = griffpunktwechseln;
uint8_t massaddierenfenster = 0;

// One routine set per family, indexed by TWerkzeugfamilie. None of the functions here call the
// wf_keine row.
std::array<TFamilienroutinen, wf_anzahl> werkzeugfamilien;

// Tests the flags from 1 upward, so if several were set the lowest wins. 0 means no point is
// awaited.
int aktuelle_phase()
{
    if (wartetaufpunkt1 == 1)
        return 1;
    if (wartetaufpunkt2 == 1)
        return 2;
    if (wartetaufpunkt3 == 1)
        return 3;
    if (wartetaufpunkt4 == 1)
        return 4;
    if (wartetaufpunkt5 == 1)
        return 5;
    return 0;
}

// Sets flag n and clears the other four. An n outside 1..5 clears all five, which aktuelle_phase
// reads as phase 0.
void phase_setzen(int n)
{
    wartetaufpunkt1 = n == 1;
    wartetaufpunkt2 = n == 2;
    wartetaufpunkt3 = n == 3;
    wartetaufpunkt4 = n == 4;
    wartetaufpunkt5 = n == 5;
}

// The families and their phases are rows of the tool-code table.
TWerkzeugfamilie klickfamilie(TWerkzeugcode code, int phase)
{
    return phasenfamilie(code, &TWerkzeugeintrag::klick, phase);
}

TWerkzeugfamilie vorschaufamilie(TWerkzeugcode code, int phase)
{
    return phasenfamilie(code, &TWerkzeugeintrag::vorschau, phase);
}

TWerkzeugfamilie eingabefamilie(TWerkzeugcode code, int phase)
{
    return phasenfamilie(code, &TWerkzeugeintrag::eingabe, phase);
}

TWerkzeugfamilie eingabevorschaufamilie(TWerkzeugcode code, int phase)
{
    return phasenfamilie(code, &TWerkzeugeintrag::eingabevorschau, phase);
}

TWerkzeugfamilie rechtsklickfamilie(TWerkzeugcode code) { return abbruchweg_familie(code, ab_rechtsklick); }

TWerkzeugfamilie abbruchfamilie(TWerkzeugcode code) { return abbruchweg_familie(code, ab_funktionsabbruch); }

TWerkzeugfamilie panelabbruchfamilie(TWerkzeugcode code) { return abbruchweg_familie(code, ab_panelabbruch); }

TWerkzeugfamilie loeschfamilie(TWerkzeugcode code) { return abbruchweg_familie(code, ab_loeschen); }

// Returns false when the row admits no click in this phase or the family's slot is empty, so the
// caller can handle the click itself. The slot is picked by phase - 1, so phase 1 uses klick[0].
bool werkzeugklick(TWerkzeugcode code, int phase, QObject *Sender, int32_t x, int32_t y)
{
    const TWerkzeugfamilie f = klickfamilie(code, phase);
    if (f == wf_keine)
        return false;
    const TPunkthandler h = werkzeugfamilien[f].klick[size_t(phase - 1)];
    if (!h)
        return false;
    h(Sender, x, y);
    return true;
}

// Returns false only when the row does not admit the phase. Unlike werkzeugklick, an empty slot
// still returns true.
bool werkzeugvorschau(TWerkzeugcode code, int phase, QObject *Sender, int32_t x, int32_t y)
{
    const TWerkzeugfamilie f = vorschaufamilie(code, phase);
    if (f == wf_keine)
        return false;
    const TPunkthandler h = werkzeugfamilien[f].vorschau[size_t(phase - 1)];
    if (h)
        h(Sender, x, y);
    // A code of a family counts as handled even while the family is not set up.
    return true;
}

// Calls a family's click slot directly, without asking the table. An out-of-range family or a
// phase outside 1..5 does nothing.
void familienklick(TWerkzeugfamilie familie, int phase, QObject *Sender, int32_t x, int32_t y)
{
    if (familie == wf_keine || familie >= wf_anzahl || phase < 1 || phase > 5)
        return;
    if (const TPunkthandler h = werkzeugfamilien[familie].klick[size_t(phase - 1)])
        h(Sender, x, y);
}

void familienvorschau(TWerkzeugfamilie familie, int phase, QObject *Sender, int32_t x, int32_t y)
{
    if (familie == wf_keine || familie >= wf_anzahl || phase < 1 || phase > 5)
        return;
    if (const TPunkthandler h = werkzeugfamilien[familie].vorschau[size_t(phase - 1)])
        h(Sender, x, y);
}

// Runs the family's abort action if it registered one; otherwise does nothing.
void familienabbruch(TWerkzeugfamilie familie)
{
    if (familie == wf_keine || familie >= wf_anzahl)
        return;
    if (const TFamilienaktion abbruch = werkzeugfamilien[familie].abbruch)
        abbruch();
}

void familienvorschau_loeschen(TWerkzeugfamilie familie)
{
    if (familie == wf_keine || familie >= wf_anzahl)
        return;
    if (const TFamilienaktion loeschen = werkzeugfamilien[familie].vorschau_loeschen)
        loeschen();
}

// The abort reaches the family only if the current code's row carries ab_funktionsabbruch. The
// flag is cleared again even when no family was called.
void funktionsabbruch()
{
    abbruchlaeuft = 1;
    familienabbruch(abbruchfamilie(werkzeugcode));
    abbruchlaeuft = 0;
}

// Returns to the select tool: clicks Toolbutton158 if it is a button, shows it and Toolbutton9
// pressed, and sets code 100 in phase 1.
void pfeilaktiv()
{
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("Toolbutton158"))))
        b->click();
    element_druecken(QStringLiteral("Toolbutton9"), true);
    element_druecken(QStringLiteral("Toolbutton158"), true);
    werkzeugcode = wz_auswahl;
    phase_setzen(1);
    nachtextpfeil = 1;
}

namespace {

// Only these modifier and mouse-button bits count; any other bits of the state are dropped before
// comparing.
constexpr TShiftState tastenmaske = ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle;

} // namespace

// A flag is set only for an exact combination with the left button. Shift+Ctrl+left sets none, and
// Ctrl+Alt+left sets only alttaste. Each call overwrites all three flags.
void klicktasten_setzen(TShiftState shift)
{
    shift &= tastenmaske;
    shifttaste = shift == (ssShift | ssLeft);
    strgtaste = shift == (ssCtrl | ssLeft);
    alttaste = shift == (ssAlt | ssLeft) || shift == (ssAlt | ssCtrl | ssLeft);
}

// Mouse buttons are ignored, and a flag is set only when its key is the sole modifier held, so
// Shift+Ctrl sets none.
void tastentasten_setzen(TShiftState shift)
{
    shift &= ssShift | ssAlt | ssCtrl;
    shifttaste = shift == ssShift;
    strgtaste = shift == ssCtrl;
    alttaste = shift == ssAlt;
}

// Never sets a flag. Each flag survives only when its key is exactly the modifier still held. For
// example, Shift still held keeps shifttaste and clears the other two, and nothing held clears all
// three.
void tastentasten_loesen(TShiftState shift)
{
    shift &= ssShift | ssAlt | ssCtrl;
    if (shift != ssShift)
        shifttaste = 0;
    if (shift != ssAlt)
        alttaste = 0;
    if (shift != ssCtrl)
        strgtaste = 0;
}
