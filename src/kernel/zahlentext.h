// How numbers and truth values appear in the program's text files, so that a file written on
// a machine with one decimal separator reads back on a machine with the other.
#pragma once

#include <QString>

#include <cstdint>

// Reads a real number written with "." or "," as decimal separator. The empty text is 0.
// Raises EConvertError for text that is no number.
double textzuzahl(const QString &text);
// "-1" for true (any non-zero byte), "0" for false.
QString wahrheitstext(uint8_t wert);
// True when the text is a non-zero integer; raises EConvertError when it is no integer.
bool textwahrheitswert(const QString &text);
