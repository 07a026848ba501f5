// Value kinds of the settings file, shared by its readers and writers.
#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <variant>

class QObject;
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

// ---- Key tables: one table per section lists each key once, with its kind, its default and
// where its value lives; the section's reader and writer both walk it.

// How a key's value is read and written.
enum class TWertart : uint8_t {
    ganzzahl,          // an integer as the profile functions read it; anything else the default
    strenge_ganzzahl,  // "strict integer": a damaged value gives the default
    zahl,              // "number", written with the program's decimal separator
    schalter,          // "1" / "0"
    text,              // the value as written
    text_oder_vorgabe, // the value as written; empty reads as the default
};

// A control that holds the value, found by name below the reader's or writer's root.
enum class TElementart : uint8_t {
    kaestchen,     // checked state
    drehfeld,      // value of a float spin edit
    auswahlgruppe, // item index
    sichtbar,      // visibility
};
struct TSteuerelement {
    TElementart art;
    const char *name;
};
constexpr TSteuerelement kaestchen(const char *name) { return {TElementart::kaestchen, name}; }
constexpr TSteuerelement drehfeld(const char *name) { return {TElementart::drehfeld, name}; }

// Where a key's value lives. A variable of another width than the value takes it converted.
using TWertort = std::variant<uint8_t *, int8_t *, int16_t *, uint16_t *, int32_t *, float *,
                              double *, QString *, bool *, TSteuerelement>;

enum class TRichtung : uint8_t { beide, nur_lesen, nur_schreiben };

struct TEinstellung {
    const char *abschnitt;  // UTF-8
    const char *schluessel; // UTF-8
    TWertart art;
    const char *vorgabe; // the default, as text
    TWertort ort;
    TRichtung richtung = TRichtung::beide;
    // The key is written only while this is true (a control the form lacks, a value the
    // file does not keep).
    const bool *schreiben_wenn = nullptr;
    // Keys of one group (not 0) are valid only together: one damaged value gives every key
    // of its group the default.
    uint8_t gruppe = 0;
};

// Reads the keys in table order into their places; keys to be written only are left out.
// A damaged value gives its default and the reading goes on.
void einstellungen_lesen(TIniFile &ini, std::span<const TEinstellung> tabelle,
                         QObject *wurzel = nullptr);
// Writes the keys in table order; keys to be read only are left out, and so is a key whose
// control does not exist.
void einstellungen_schreiben(TIniFile &ini, std::span<const TEinstellung> tabelle,
                             QObject *wurzel = nullptr);
// The same on the settings file itself, opened for this once (the writer's keys go to disk
// together); false when there is no settings path, true otherwise.
bool einstellungsdatei_lesen(std::span<const TEinstellung> tabelle, QObject *wurzel = nullptr);
bool einstellungsdatei_schreiben(std::span<const TEinstellung> tabelle, QObject *wurzel = nullptr);
