// Hatch definitions: a named fill pattern of up to six families of parallel lines ("Muster 1"
// to "Muster 6"), each with one direction and up to five lines of its own distance, style and
// pen; the family repeats at the sum of its line distances. One definition per text file
// (".KSC", 26 lines) in the hatch folders (kernel/schraffurordner.h), and the old single
// store "Schraffur.ini" read by iniladen.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

struct Schraffurlinie {
    uint8_t aktiv = 0;          // 1: drawn; other values take room but draw nothing
    double linienabstand = 5.0; // mm from the previous drawn line (the first: from the start)
    uint8_t linienart = 0;      // line-style code minus one
    uint8_t linienstift = 0;    // pen number
};

struct Schraffurmuster {
    // Degrees counter-clockwise, 0 horizontal. Any whole number: the drawing reduces it (and
    // an added rotation) into 0..359.
    int32_t richtung = 0;
    std::array<Schraffurlinie, 5> linien; // "Linie 1" .. "Linie 5"
};

class TRWSchraffur {
public:
    // The defaults of zuruecksetzen, but the name "<Keine Angaben>" and pen 0 everywhere.
    TRWSchraffur();

    QString name; // as passed to laden, usually with the installation's hatch code appended
    uint8_t massstabsabhaengig = 0; // distances are divided by the element's drawing scale
    std::array<Schraffurmuster, 6> muster;
    QString inipfad; // the old store read by iniladen

    // name := neuername; directions 0, 45, 90, 135, 30, 60, pens 0, 1, 2, 3, 3, 3, every line
    // inactive at 5 mm with style 0; not scale-dependent. inipfad stays.
    void zuruecksetzen(const QString &neuername);
    void name_setzen(const QString &neuername) { name = neuername; }
    void inipfad_setzen(const QString &pfad) { inipfad = pfad; }

    // Writes the definition file of name (a name without "()" is first cleaned as a hatch
    // name). False when nothing was written, e.g. for a name that cannot become a file name.
    bool speichern();
    // Reads the definition file of neuername. On success the object holds the file's values
    // and name = neuername; on any failure (missing, empty, 32000 bytes or more, damaged) it
    // is left exactly as it was and the result is false.
    bool laden(const QString &neuername);
    // Deletes the definition file of the name when it exists.
    void dateiloeschen(const QString &name_) const;
    // Reads the hatch neuername from the old store at inipfad; a name the store does not list
    // reads "Windows-Standard 1" under neuername. Fails for an empty path or name and for a
    // store that cannot be read; the object is then left as it was.
    bool iniladen(const QString &neuername);

    // The 26 lines of the definition file (CR LF, Windows-1252).
    QByteArray dateiinhalt() const;
    // The file's text read into this object; false (the object unchanged) when it is damaged.
    bool dateiinhalt_lesen(const QByteArray &inhalt);
};

// The hatch chosen in the hatch dialog and the side list: the areas, walls, information
// dialogs and the selection's hatch command take it.
extern TRWSchraffur dialogschraffur;
// Set when the dialog's hatch was handed out; its next showing then reloads it.
extern uint8_t schraffurausgegeben;
// The current hatch (dialogschraffur); sets schraffurausgegeben.
TRWSchraffur *aktuelleschraffur();
// Its name, which new and re-hatched areas take; empty while no hatch was chosen (the object
// still holds its defaults).
QString aktuelleschraffurname();
// Selected hatched areas take aktuelleschraffurname(); one undo step unless an element
// information dialog is open.
void auswahlschraffieren();

// Definition files of 32000 bytes or more are not read (drawing files embed no larger ones).
constexpr qint64 schraffurdateigrenze = 32000;

struct TDateifehler;
// The definition file datei as it is now, read whole into inhalt: false, inhalt empty, when it
// cannot be read, is empty or holds schraffurdateigrenze bytes or more; fehler then tells why
// (no error for an empty file).
bool schraffurdatei_ganz_lesen(const QString &datei, QByteArray &inhalt, TDateifehler *fehler = nullptr);
