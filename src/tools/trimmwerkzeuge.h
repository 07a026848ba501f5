// The trim family (codes 101 to 106, 123, 125 to 127, 137): two picks on existing lines,
// circles and arcs; trimming and extending, fillets and chamfers, dividing a line into equal
// pieces, closing an arc and cutting a piece out of a line or a circle. Between the picks only
// the cross-hair moves and the first picked element blinks. Each change is one undo step.
#pragma once

#include <cstdint>

class QObject;

void trimmklick1(QObject *Sender, int32_t X, int32_t Y);
void trimmklick2(QObject *Sender, int32_t X, int32_t Y);
void trimmvorschau1(QObject *Sender, int32_t X, int32_t Y);
void trimmvorschau2(QObject *Sender, int32_t X, int32_t Y);
// Right click or tool switch: the cross-hair goes; lines collected for the multiple trim keep
// blinking in phase 2 but the list is emptied.
void trimmabbruch();
// Erases the cross-hair; the phase stays.
void trimmvorschau_loeschen();
// The XOR cross-hair at gummibandx/gummibandy; nothing when none is drawn.
void trimmgummiband();

// Enters the family into the dispatch tables.
void trimmwerkzeuge_einrichten();
