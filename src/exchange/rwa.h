// The RWA exchange file as data: its header (sheet, pens, layers, dimension settings) and its
// records in order. One reader turns the text into this (checking all of it first, so that a
// damaged file changes nothing), one writer turns it back into text; the drawing's reader and
// writer and the DXF and WMF converters all go through these two.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class TDateiinhalt;

struct TRwaPunkt {
    double x = 0;
    double y = 0;
};

struct TRwaUnterebene {
    QString name;
    bool sichtbar = true;
};

struct TRwaEbene {
    QString name;
    bool sichtbar = true;
    double massstab = 0;
    int anzeigemodus = 1;       // sub-layers: 0 the active one, 1 all, 2 those flagged visible
    int aktiveunterebene = 1;
    std::vector<TRwaUnterebene> unterebenen;
};

struct TRwaKopf {
    QString version = QStringLiteral("V 2.00");
    int32_t blattbreite = 297;
    int32_t blatthoehe = 210;
    std::vector<double> stifte; // mm
    int ebenenanzeigemodus = 1;
    std::vector<TRwaEbene> ebenen;
    int aktiveebene = 1;
    int aktiveunterebene = 1;
    // The dimension settings block.
    int einheit = 1;
    double einheitenfaktor = 1;
    bool toleranzplusminus = false, toleranznichthochstellen = false, tildezeichen = false;
    double massstab = 100;
    bool masseinheitanzeigen = false, englischdezimal = false, radiusbuchstabe = false,
         durchmesserbuchstabe = false, durchmessersymbol = false, gradzeichen = false;
};

// Fill lines of the lower-case records.
struct TRwaFuellung {
    QString name;      // hatch name, "Alpha" and a transparency, or empty
    bool rand = false; // "Mit Rand"
    int32_t farbe = 0;
};

struct TRwaSatz {
    char art = 'Z';
    // "C", "P", "S", "E", "H": the value.
    int32_t wert = 0;
    // Reals in the record's order: L R W O I G (4), K k (8), B b (7), T D (x, y, height,
    // second value or width, angle), M (the eight points, the number position x and y, text
    // height, terminator size, the three overhangs and lengths).
    std::vector<double> z;
    // F f A a V: the points.
    std::vector<TRwaPunkt> punkte;
    // Integers: M (sub-kind, terminator kind, number position, decimals, terminator pen),
    // T (the six truth values), D (the format byte), V (the three integers).
    std::vector<int32_t> ganz;
    QString text;    // I file, G and X name, T text, M edited value
    QString schrift; // T, M, D
    std::vector<std::pair<QString, QString>> zeilen; // D: text line and format line
    TRwaFuellung fuellung;                           // k f a b
};

struct TRwaDatei {
    TRwaKopf kopf;
    std::vector<TRwaSatz> saetze; // up to but without "Z"
};

constexpr int rwa_hoechstpunkte = 32768;
constexpr int rwa_hoechstebenen = 64;
constexpr int rwa_hoechstzeilen = 255;
constexpr qint64 rwa_hoechstgroesse = qint64(1) << 30;

// What a reading found.
enum class TRwaErgebnis : uint8_t { gelesen, keinesignatur, fehlerhaft };

// Reads the bytes of an exchange file into inhalt (inhalt.bytes()), whole only after its first
// line was found to be the signature "RW": anything else (an empty file too) is keinesignatur
// without reading further; a file that cannot be opened or whose text is larger than
// rwa_hoechstgroesse is fehlerhaft. meldung then says why in German. Zeros padding the file
// are not read.
TRwaErgebnis rwa_datei_laden(const QString &datei, TDateiinhalt &inhalt, QString &meldung);

// Reads the whole text. einzeiligerzahlort: the "M" records carry their number position on one
// line (the converters' files). fehlerhaft: bletter is the record letter being read (empty in
// the header); d is then incomplete and must not be used. Pens outside 0..24 read as 0.
TRwaErgebnis rwa_lesen(const QByteArray &text, bool einzeiligerzahlort, TRwaDatei &d,
                       QString &buchstabe);

// The text of the file: Windows-1252, CR LF, reals with the program's decimal separator.
// A line feed inside a value is written as a blank, so the line structure holds.
QByteArray rwa_text(const TRwaDatei &d);

// The message of a damaged file: 60104, " CodeFeld: " and the letter.
QString rwa_fehlermeldung(const QString &buchstabe);
