// Whether the user may pick or select an element at this moment: fixing, undo state, layer
// and sub-layer protection, the selection scope of the dialog "Auswahl", shown layers and
// sub-layers, shown symbols and the display switches of the element kinds.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Name of the last group begin that the predicate saw with group context 0 or 1 (or that the
// window selection read); members judged with a positive context follow it.
extern QString letztergruppenname;
// 1 while the select tool's own pick runs: it reaches other shown sub-layers and layers.
extern uint8_t pfeilsuche;

// 1 when element i may be picked; gruppenkontext > 0 means that i lies inside a group
// (0 from callers that do not track groups). Changes nothing but letztergruppenname.
uint8_t objekt_waehlbar(int32_t i, int32_t gruppenkontext);
// The stricter test of the group-selection dialog, for group begins. Changes nothing.
uint8_t gruppe_waehlbar(int32_t i);
// The names the group-selection dialog offers: live outermost groups that gruppe_waehlbar
// accepts, in element order, each once, empty names left out, "Mauerlinien" as "Wand".
QStringList waehlbare_gruppennamen();

// The main window's check box "Hilfslinien auf Ebenen" (CheckBox10); false without it.
bool hilfslinien_auf_ebenen();
// The state of that check box as the current scan remembered it (or read now outside a scan).
bool hilfslinien_merken();
// -1 outside a scan; 0 or 1 while a scan (or a test) fixes the state of the check box.
extern int8_t hilfslinienmerker;
// Scans over many elements read the check box once: while one of these lives, the predicate
// uses the state it found when it was made.
class TWahldurchlauf {
public:
    TWahldurchlauf();
    ~TWahldurchlauf();
    TWahldurchlauf(const TWahldurchlauf &) = delete;
    TWahldurchlauf &operator=(const TWahldurchlauf &) = delete;

private:
    int8_t vorher_;
};
