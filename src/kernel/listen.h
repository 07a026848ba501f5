// Arrays kept as one settings value: each entry followed by ";" ("1;0;1;", "5,00;12,50;").
// Readers fill at most the caller's array; further entries are ignored.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

// Entry k read with inizahl_lesen into werte[k]. Raises EConvertError on an entry that is no
// number; the entries before it stay stored.
bool realliste_lesen(const QString &liste, std::span<double> werte);
// werte[0..n-1] with two decimals (precision 7) and the current decimal separator.
bool realliste_schreiben(QString &liste, std::span<const double> werte, int32_t n);
// Sets werte[0..n-1] to 0, then stores every entry that is a valid integer; an empty or
// invalid entry leaves its place at 0.
bool ganzzahlliste_lesen(const QString &liste, std::span<int32_t> werte, int32_t n);
bool ganzzahlliste_schreiben(QString &liste, std::span<const int32_t> werte, int32_t n);
// Entry k as integer; raises EConvertError on an invalid entry.
bool zahlenliste_lesen(const QString &liste, std::span<int32_t> werte);
// Entry k as integer, stored as its low 8 bits; raises EConvertError on an invalid entry.
bool byteliste_lesen(const QString &liste, std::span<uint8_t> werte);
// werte[k] = 1 when entry k is the integer 1, else 0; raises EConvertError on a non-integer.
bool schalterliste_lesen(const QString &liste, std::span<uint8_t> werte);

// A number written with "." or "," as decimal separator; the empty text is 0.
double inizahl_lesen(const QString &text);

// True when abschnitt/schluessel of the settings file holds exactly the text version.
bool iniversion_pruefen(const QString &dateiname, const QString &abschnitt,
                        const QString &schluessel, const QString &version);
