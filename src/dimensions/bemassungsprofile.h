// Dimension-style profiles: the state of the dimension dialog's controls in a small text file
// (".kdb", one value a line). Profiles are found in the shipped resources and in the user's
// configuration folder; they are saved to the latter.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The values of a profile in the order of its lines.
struct TBemassungsprofil {
    std::array<uint8_t, 13> radio{};    // RadioButton1..13: terminator, position, format
    std::array<uint8_t, 12> kaesten{};  // CheckBox1..12
    double edit1 = 0, fspinedit2 = 0, edit2 = 0, edit3 = 0, edit4 = 0, edit5 = 0;
    double mastexthoehe = 0, toleranztexthoehe = 0;
    QString edit7, edit8;               // tolerance texts
    int32_t shape1 = 0, shape2 = 0;     // colours of the dimension and of edited numbers
    int32_t combobox1 = -1;             // terminator pen
    QString combobox3;                  // font: a name, or an item index written as a number
    int32_t combobox4 = -1, combobox7 = -1; // extension-line and dimension-line pens
    uint8_t checkbox13 = 0, checkbox14 = 0;
    // Optional blocks of later versions; bloecke counts those the file held (0..4).
    uint8_t checkbox16 = 0, checkbox17 = 0;
    QString edit9, edit10;
    uint8_t checkbox18 = 0;
    int32_t radiogroup2 = -1;
    uint8_t checkbox19 = 0;
    double fspinedit4 = 0, fspinedit3 = 0;
    std::array<uint8_t, 4> textstil{};  // CheckBox20..23
    int bloecke = 4;
};

// The 56 lines, CR LF, Windows-1252, numbers with the program's decimal separator.
QByteArray bemassungsprofil_text(const TBemassungsprofil &p);
// Reads a profile whole; false with a German message for damaged content (then p is untouched).
// Numbers may have "." or "," as separator. Files of fewer blocks read; the missing blocks
// keep the values p had.
bool bemassungsprofil_lesen(const QByteArray &daten, TBemassungsprofil &p, QString &fehler);

// Names of the profiles (file names less ".kdb"), each once whatever its case, sorted.
QStringList bemassungsprofilnamen();
// The file of the named profile (case-insensitive), the user's before the shipped one; empty
// when there is none.
QString bemassungsprofildatei(const QString &name);
// Where a profile of that name is saved: the user's folder, keeping the case of a file there.
QString bemassungsprofilziel(const QString &name);
