// The update check and the program's web addresses.
#pragma once

#include "kernel/startwerte.h" // updatesautomatisch

#include <QString>

#include <cstdint>

// The program line's own version (7.53).
constexpr int32_t eigeneversion = 7530;

// The addresses of the settings file's section "Updates": the update page ("Adresse"), the
// download page ("Download") and the product's web site ("Webseite"). Shipped empty; an
// empty or malformed address makes no request and opens nothing.
extern QString updateadresse;
extern QString downloadadresse;
extern QString webseitenadresse;
// The time limit of the update request in milliseconds (10 s).
extern int32_t updatezeitlimit;

// Reads the three addresses from the settings file (read only: the file is not written).
void updateadressen_lesen();
// Opens a well-formed https address in the desktop's browser; false (and nothing opened) for
// any other text.
bool webseite_oeffnen(const QString &adresse);

// The newest versions an update page names: c after "P75", b after "PAV" (each the four
// characters behind the token and one separator, all digits). False when the page gives no
// usable answer; then no question is put.
struct TUpdateantwort {
    int32_t frei = 0;    // c, the newest free version of this program line
    int32_t angebot = 0; // b, the newest version offered at all
};
bool updateseite_lesen(const QString &text, TUpdateantwort &antwort);
// The question to put for the answer, or an empty text when none is due.
QString updatefrage(const TUpdateantwort &antwort);
