// The values of the macro language and the three tables a run works on: the stack, the
// variables and the compiled program. Every value is a text. The editor's debug view shows
// these tables; they live here so that a run needs no window.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

// A table that would outgrow its bound, or a number the program cannot use (no finite
// number, beyond the integer range): the command ends with error 13.
class EMakroschwer : public std::runtime_error {
public:
    EMakroschwer() : std::runtime_error("makro") {}
};

// Only the letters A to Z change case; umlauts keep theirs.
QString ascii_gross(const QString &text);
QString ascii_klein(const QString &text);

// ---- Numbers in values.
// Reads "." or "," as decimal separator; the empty text is 0. EConvertError for other text.
double makrozahl(const QString &text);
// A 32-bit signed integer: sign and digits, "$" before hexadecimal digits. EConvertError else.
int32_t makroganzzahl(const QString &text);
// The general float text (15 significant digits, the program's decimal separator).
// EMakroschwer for a value that is no finite number.
QString makrozahltext(double wert);
QString makroganzzahltext(int64_t wert);
// Round with halves to even; EMakroschwer beyond the 64-bit range or for no finite number.
int64_t makrorunden(double wert);
// The same for a count that must fit 32 bits.
int32_t makrorunden32(double wert);
// Truncated toward zero into 32 bits; EMakroschwer beyond.
int32_t makroabschneiden32(double wert);

// ---- The stack: rows 0 .. height-1, the top last.
extern std::vector<QString> makrostapel;
inline int32_t makrostapelhoehe() { return int32_t(makrostapel.size()); }
// Characters held by the stack and the variables together.
extern int64_t makrozeichenanzahl;

// Push; EMakroschwer when the stack is full or the characters would exceed their bound.
void stapel_schieben(const QString &wert);
// The value n places from the top without popping (n = 1 is the top).
const QString &stapelwert(int32_t n);
// Pop n values; the caller has made sure the stack holds them.
void stapel_entfernen(int32_t n);
// Replaces the value n places from the top; EMakroschwer beyond the character bound.
void stapel_setzen(int32_t n, const QString &wert);
void stapel_leeren();

// ---- The variables: rows 0..42 the system variables, then the user's in order of definition.
struct TMakrovariable {
    QString name; // lower-cased (A to Z only)
    QString wert;
};
extern std::vector<TMakrovariable> makrovariablen;
inline int32_t makrovariablenanzahl() { return int32_t(makrovariablen.size()); }
// Rows of the variables grid of the debug view: 50 at first, 50 more whenever a definition
// leaves fewer than two free; it never shrinks.
extern int32_t makrovariablenzeilen;

// Row of the variable with this name (compared lower-cased); makrovariablenanzahl when absent.
int32_t variable_suchen(const QString &name);
// Row of an already lower-cased name, or -1.
int32_t variable_zeile(const QString &kleinername);
// The DEF: the lower-cased name gets the value, appended when absent (the grid grows).
// EMakroschwer beyond the bounds.
void variable_setzen(const QString &name, const QString &wert);
// The same without the grid's growth, as a dialog's results are written.
void variable_schreiben(const QString &name, const QString &wert);
// Appends a row without looking for the name (the system variables at run start).
void variable_anhaengen(const QString &name, const QString &wert);
// Writes the value of an existing row; EMakroschwer beyond the character bound.
void variable_wert_setzen(int32_t zeile, const QString &wert);
void variablen_leeren();

// ---- The compiled program ("Programm"), one token a line, with what a run asks of each line
// worked out once when the line is added.
enum class TZeilenart : uint8_t { sonst, wenn, sonstwenn, endewenn, schleifenanfang, schleifenende };
struct TMakrozeile {
    QString text;
    QString klein;            // text lower-cased (A to Z), for the variables
    int16_t befehl = -1;      // the command it names, or -1
    TZeilenart art = TZeilenart::sonst;
    bool ende = false;        // empty, or its first "#" is its last character
    bool index = false;       // holds "[" before "]"
    bool literal = false;     // holds the literal mark
};
extern std::vector<TMakrozeile> makroprogramm;
// The editor's compiled program kept while a macro file runs ("Programmbackup").
extern std::vector<QString> makroprogrammbackup;
// Lines that CALL, IF, ELSE and EXIT look at; the line being executed.
extern int32_t makroprogrammlaenge, makroprogrammzeiger;

void programm_leeren();
void programm_anhaengen(const QString &zeile);
std::vector<QString> programm_zeilen();
void programm_setzen(const std::vector<QString> &zeilen);
// True when line i is an end line or lies beyond the program.
bool programm_endzeile(int32_t i);

// The mark of a text literal's token: dollar sign, commercial at, section sign.
extern const QString makroliteralmarke;
