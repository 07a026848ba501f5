// Value kinds of the settings file, shared by its readers and writers.
#pragma once

#include <QString>

#include <cstdint>

class TIniFile;

// "number": the text (default given as text) read with either decimal separator, empty as 0.
// false when the text is no finite number.
bool zahlwert_versuchen(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                        const QString &vorgabe, double &wert);
// The same; a damaged value gives the default.
double zahlwert(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                const QString &vorgabe);
// "strict integer": the whole text as an integer; empty or malformed is damaged.
bool ganzzahlwert_versuchen(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                            const QString &vorgabe, int32_t &wert);
int32_t ganzzahlwert(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                     const QString &vorgabe);
// A number in the general format with the program's decimal separator.
void zahlwert_schreiben(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                        double wert);
