// The per-user settings file: its path, and the readers and writers of the general sections.
// Every routine opens the file, handles its keys and releases it again; nothing is cached.
// A reader returns false (and touches nothing) when there is no settings path, true
// otherwise; a writer also returns true when the file could not be written.
//
// A damaged value (a strict integer or a number that does not convert) gives that key's
// default and the reading goes on, so a broken file never stops the start-up.
#pragma once

#include "view/einstellungspfad.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QObject;

extern uint8_t editorzoom; // zoom step of the text editor

// The project options as stored.
struct TProjektopt {
    int16_t blattbreite = 390;  // drawing units (paper millimetres)
    int16_t blatthoehe = 270;
    int8_t einheit = 3;         // 1 mm, 2 cm, 3 m, 4 km, 5 inch, 6 feet, 7 yard, 8 miles
    QString einheitenname = QStringLiteral("m");
    double einheitenfaktor = 0.001;
    double massstab = 100;
};

// The tool buttons whose states "FangenButtons" and "SichtbarButtons" keep, in key order.
extern const QStringList fangenknoepfe;
extern const QStringList sichtbarknoepfe;

// "Projektoptionen"; also selects the printer named under "Druckereinstellungen" and sets
// the main form's check boxes CheckBox11, CheckBox27, CheckBox28, CheckBox29.
bool projektoptionen_lesen(TProjektopt &optionen);
bool projektoptionen_schreiben(const TProjektopt &optionen);
// The name of the printer chosen last ("Druckereinstellungen", "Aktiver Drucker)").
bool aktiverdrucker_schreiben(const QString &druckername);

// Button states of the section (default up), then "Texteinstellungen", three keys of
// "Vermassung", "Symbolkatalog", "Gruppen", "Zoom" and "Schutz".
bool texteinstellungen_lesen(const QString &abschnitt, const QStringList &knoepfe);
bool texteinstellungen_schreiben(const QString &abschnitt, const QStringList &knoepfe);
// Button states of the section (default down).
bool knopfzustaende_lesen(const QString &abschnitt, const QStringList &knoepfe);
// Button states, then the tool pens of "Stifte".
bool knopfzustaende_schreiben(const QString &abschnitt, const QStringList &knoepfe);

// Recent files, entries 1..anzahl (at most 6), most recent first.
bool dateiliste_lesen(std::array<QString, 7> &namen, int anzahl);
bool dateiliste_schreiben(const std::array<QString, 7> &namen, int anzahl);

bool undoschritte_schreiben(const uint8_t &stufe);

// "Graueinstellungen"; the reader also sets the spin edits FSpinEdit3, FSpinEdit5,
// FSpinEdit6 and FSpinEdit7 from four keys of "Hilfslinien".
bool graueinstellungen_lesen(uint8_t &unterebenengrau_wert, uint8_t &ebenengrau_wert);
bool graueinstellungen_schreiben(const uint8_t &unterebenengrau_wert, const uint8_t &ebenengrau_wert);

// "Hauptfenster" "Maximiert": whether the main window was maximised when the program ended.
bool hauptfenster_lesen(uint8_t &maximiert);
bool hauptfenster_schreiben(const uint8_t &maximiert);

// zwischenablageformat.
bool clipboardexport_lesen();
bool clipboardexport_schreiben();
// The layer activation dialog's RadioGroup1, CheckBox1 and CheckBox2.
bool objekttransfer_lesen(QObject *dialog);
bool objekttransfer_schreiben(QObject *dialog);
// fadenkreuzfarbe, referenzpunktfarbe, objektfarbmodus, markierungsfarbmodus,
// optimiertzeichnen (the display dialog sets them before it writes).
bool darstellung_lesen();
bool darstellung_schreiben();
