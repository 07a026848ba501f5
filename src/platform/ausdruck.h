// Arithmetic in numeric fields (what a field accepts: see ausdruck.cpp).
#pragma once

#include <QString>

// Evaluates the arithmetic expression of a numeric field in place: the text becomes the
// result in the general format (15 significant digits, the program's decimal separator), or
// "0" when it cannot be evaluated. Needs no window: the numeric fields of dialogs call it
// before the main form exists.
void eingabeberechnen(QString &text);
// The same with the answer whether the text is one finite number at all.
bool ausdruck_berechnen(const QString &text, double &ergebnis);
