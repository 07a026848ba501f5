// The bill of materials: the symbols and named groups placed in the drawing, one row per
// distinct name with its count, optionally with the data fields of a symbol data mask, and
// its HTML and CSV files.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The list kind remembered between showings (0 all symbols, 1 all named groups, 2.. masks).
extern int32_t stuecklistenmaske;

struct TStuecklistenzeile {
    int32_t anzahl = 0;
    QString name;
    std::array<QString, 10> felder; // e1 .. e10 of the symbol's data (masks only)
};

// Symbol data live in settings files of the folders ordner, the user's before the shipped ones:
// the mask list "Mask_List.ini", the masks "MASK_<name>.ini" and one file "<name>.ini" per
// symbol. The file of a name in the first folder that has it (found in any case), else in the
// first folder; empty for a name with a folder part or "..", which has no data.
QString symboldatendatei(const QStringList &ordner, const QString &name);
// The list kinds: "Alle Symbole", "Alle benannten Gruppen", then the masks of the mask list
// (its "Anzahl", at most 1000; "Standard" for a missing entry).
QStringList stuecklistenarten(const QStringList &ordner);
// The captions l1 .. l10 of a mask (empty where the mask has none).
std::array<QString, 10> maskenfelder(const QStringList &ordner, const QString &maske);
// The rows in the order of the names' first occurrence: art 0 symbol and detail files, 1 every
// named group (nested ones prefixed by their depth), 2 the symbols whose data names maske.
QList<TStuecklistenzeile> stueckliste_erstellen(int art, const QString &maske, const QStringList &ordner);

// The file as written: rows of cells, the header row first. The HTML is Windows-1252 with
// & < > " escaped and characters outside the code page as references; CSV fields holding ; " or
// a line break are quoted.
QByteArray stueckliste_html(const QList<QStringList> &zeilen, const QString &zeichnung);
QByteArray stueckliste_csv(const QList<QStringList> &zeilen);
// The chosen name with the extension of the format (".htm" or ".csv") in place of another.
QString stuecklistendatei(const QString &gewaehlt, bool html);
