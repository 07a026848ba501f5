// Settings sections of the default folders, the save options, the print switches, the image
// export and the import scaling. Conventions as in einstellungsdatei.h.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The default folders.
extern QString zeichnungsverzeichnis; // drawings
extern QString importverzeichnis;
extern QString bildverzeichnis;       // pictures
extern QString symbolverzeichnis;     // current symbol catalogue folder
extern QString texturverzeichnis;     // current texture folder
extern QString makropfad;             // macro sources
extern QString autostartmakro;        // run by the new-drawing command; empty for none

// The save options as stored.
struct TSpeicherOptionen {
    uint8_t autosave = 1;
    int32_t intervall = 600000;  // milliseconds
    uint8_t sicherheitskopie = 1;
    uint8_t autosaveloeschen = 0;
    int32_t beiprogrammende = 1; // 0 save without asking, 1 ask, 2 do not save
    int32_t dxfsplinemodus = 1;  // 0 definition points, 1 coarse, 2 exact
    uint8_t dxfschraffur = 1;
    uint8_t dxfhilfslinien = 1;
    uint8_t dxfunsichtbar = 1;
    uint8_t autosaveverzeichnis = 0; // own autosave folder
    QString autosavepfad;
    uint8_t bogen360 = 0;            // arcs in high resolution
};

// The image export settings as stored. The colour and quality indexes count in the lists that
// the stored format shows: colours BMP "Truecolor", "256 Farben", "16 Farben", "Monochrom",
// GIF "256 Farben", JPG "Truecolor", "Graustufen", PNG and TIF "Truecolor"; quality JPG
// "Minimum" .. "Maximum", PNG "Niedrig", "Mittel", "Hoch", BMP, GIF and TIF the list "Optimum"
// .. "Minimum".
struct TBildexportOptionen {
    int32_t breite = 640;   // the fields "Breite:" and "Höhe:", 100..4800
    int32_t hoehe = 480;
    uint8_t aufloesung = 4; // the chosen size button 1..10, or 14 for a free size
    uint8_t format = 0;     // BMP, GIF, JPG, PNG, TIF
    uint8_t farben = 0;
    uint8_t qualitaet = 0;
    uint8_t alsblatt = 0;   // save the sheet
    uint8_t dpi = 0;        // 75 DPI .. 600 DPI
};

// The import scaling as stored.
struct TImporteinheit {
    int32_t index = 0;      // the chosen scaling factor
    double faktor = 1000;
};

// "Standardpfade", also makropfad and autostartmakro; enables the main form's
// Autostartmakroentfernen1 exactly when there is an autostart macro.
bool standardpfade_lesen(QString &zeichnungen, QString &importe, QString &bilder,
                         QString &symbole, QString &bibliothek1, QString &bibliothek2,
                         QString &bibliothek3, QString &texturen, QString &texturbibliothek1,
                         QString &texturbibliothek2, QString &texturbibliothek3);
// Also "Importfilter" from the FilterIndex of the main form's OpenDialog3.
bool standardpfade_schreiben(const QString &zeichnungen, const QString &importe,
                             const QString &bilder, const QString &symbole,
                             const QString &bibliothek1, const QString &bibliothek2,
                             const QString &bibliothek3, const QString &texturen,
                             const QString &texturbibliothek1, const QString &texturbibliothek2,
                             const QString &texturbibliothek3);

// "Speichern", then "PLA-Export" (shows the main form's Pla1) and "Drucken" into the print
// switches.
bool speicheroptionen_lesen(TSpeicherOptionen &optionen);
bool speicheroptionen_schreiben(const TSpeicherOptionen &optionen);
// The save-option variables from the record and back.
void speicheroptionen_anwenden(const TSpeicherOptionen &optionen);
TSpeicherOptionen speicheroptionen_sammeln();

// A stored value the dialog cannot show (a size out of its fields' range, no such size button,
// format, list entry or resolution) reads as its default.
bool bitmapspeichern_lesen(TBildexportOptionen &optionen);
bool bitmapspeichern_schreiben(const TBildexportOptionen &optionen);

// "Skalierungs-Maßstab oder Blattformat einstellen"; the reader also sets the FilterIndex of
// the main form's OpenDialog3.
bool importeinheit_lesen(TImporteinheit &einheit);
bool importeinheit_schreiben(const TImporteinheit &einheit);
