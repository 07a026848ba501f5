// The macro compiler: one source line becomes tokens (numbers, names, commands, labels and
// text literals) and the spans that colour it. The compiler checks nothing else: an unknown
// word is an operand that a run pushes.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

enum class TMakrofarbe { befehl, kommentar, literal, klammer };

// Characters anfang .. anfang + laenge - 1 of the line take the colour.
struct TFarbspanne {
    qsizetype anfang = 0;
    qsizetype laenge = 0;
    TMakrofarbe farbe = TMakrofarbe::befehl;
};

struct TZeilentokens {
    std::vector<QString> tokens;
    std::vector<TFarbspanne> spannen;
};

// Tokens and colours of one line: tabs act as blanks, "%" starts a comment, "(" a literal
// that runs to its matching ")" (or the line's end), commands are bold.
TZeilentokens checkzeile(const QString &zeile);

// Compiles the lines into the program, followed by two "#" lines; makroprogrammlaenge counts
// the tokens. False, with the program empty, when source or program would exceed
// makroprogrammgrenze lines, or when weiter (asked after every line with its index) says stop.
bool quelltext_compilieren(const QStringList &zeilen, const std::function<bool(qsizetype zeile)> &weiter = {});
