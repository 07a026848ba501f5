// Checking numeric fields when they are left or their dialog is confirmed: the typed text
// (a number with "," or ".", or an arithmetic expression, see eingabeberechnen)
// becomes a number in the program's notation, held to [min, max]. No message is shown; the
// control gets the focus when its text was no number.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class TFSpinEdit;

// Evaluates and clamps an edit's text. Out of range: the nearer limit in the shortest form;
// in range: the evaluated text; no number at all: "0" without clamping. With min > max every
// value out of range ends at max.
void editwert_begrenzen(QLineEdit *control, double min, double max);

// As editwert_begrenzen for a float spin edit; an out-of-range value is assigned as the
// control's Value (its own Precision, MinValue and MaxValue apply), a text that is no number
// sets Value 0. Finally the Value is rounded to four decimals.
void spinwert_begrenzen(TFSpinEdit *control, double min, double max);

// For combo boxes with typed numbers: no expressions, only the decimal separator is brought to
// the program's; a text that is no number counts as 0. The text always becomes the clamped
// value in the shortest form.
void combowert_begrenzen(QComboBox *control, double min, double max);


