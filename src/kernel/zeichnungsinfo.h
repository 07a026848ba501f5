// The drawing information: 54 rows of placeholder name (column 0), value (column 1) and
// meaning (column 2). Rows 0..46 are stored in the drawing file, 47..53 are computed.
// Row numbers are an interface: the file, the renderer, the text editor and the macro
// language address fields by row. The dialog "Zeichnungsinformationen" edits this table.
#pragma once

#include <QString>

#include <array>

constexpr int zeichnungsinfozeilen = 54;
constexpr int zeichnungsinfogespeichert = 47; // rows 0..46 are stored
constexpr int zeichnungsinfoalt = 35;         // files of the older formats hold rows 0..34

struct TZeichnungsinfo {
    std::array<std::array<QString, zeichnungsinfozeilen>, 3> zellen; // [spalte][zeile]

    QString &name(int zeile) { return zellen[0][size_t(zeile)]; }
    QString &wert(int zeile) { return zellen[1][size_t(zeile)]; }
    QString &bedeutung(int zeile) { return zellen[2][size_t(zeile)]; }
    // Names and meanings of all rows; row 32 := the macro language's version text.
    void init();
    // Empties the values of rows 0..46.
    void clear();
};

extern TZeichnungsinfo zeichnungsinfo;
// The macro language's version text copied into row 32.
extern QString makroversion;

// Placeholder name and meaning of a row as the table defines them.
QString zeichnungsinfo_platzhalter(int zeile);
QString zeichnungsinfo_bedeutung(int zeile);
// A cell for readers that do not know the table (empty outside it).
QString zeichnungsinfo_zelle(int zeile, int spalte);
