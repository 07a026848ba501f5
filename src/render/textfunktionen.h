// Text functions shared by the whole program: the font description, measuring formatted runs.
#pragma once

#include "kernel/textfunktionen.h"
#include "platform/canvas.h"

#include <QString>

#include <cstdint>

// The font description the text routines build and select.
extern TLogFont textlogfont;

// Fills textlogfont: character height hoehe pixels, average width breite (0: the face's own),
// escapement and orientation in 0.1 degree, bold/italic/underline/strikeout when their
// argument is 1, the face name (at most 31 characters). Also clears beschaeftigt.
void schrift_setzen(int32_t hoehe, int32_t breite, int32_t escapement, uint8_t fett, uint8_t kursiv,
                    uint8_t unterstrichen, uint8_t durchgestrichen, const QString &schrift);

// The summed widths of the runs of equal attribute value in text (format holds one attribute
// character per character; missing ones count as plain), each measured in a font of height
// hoehe pixels with the run's bold, italic, underline and strike-out; carriage returns have
// no width. The canvas is left with the last run's font.
double laeufe_messen(TCanvas &canvas, QStringView text, QStringView format, int32_t hoehe,
                     int32_t escapement, const QString &schrift);

// Width in pixels of line zeile of textzeilen with its attribute characters from
// textformatzeilen, at font height hoehe pixels; 0 for an empty line. Measured at a larger
// size (20 × hoehe, at most 2000 pixels) and scaled back, so narrow fonts keep their width.
// The canvas keeps its font.
int32_t formattextbreite(TCanvas &canvas, int zeile, int32_t escapement, int32_t hoehe,
                         const QString &schrift);
