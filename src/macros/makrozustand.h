// The program-wide state of the macro language: run flags, the loop table, the return stack
// with its label cache and call names, the IF counters, the two text files and the drawing
// attributes of a run. The stack, the variables and the program are in makrodaten.h.
#pragma once

#include <QFile>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>

class TSichereDatei; // platform/dateiersatz.h

// How far the tables of a run may grow; a run that would go beyond ends with error 13.
constexpr int32_t makrostapelgrenze = 65535;         // values on the stack
constexpr int32_t makrovariablengrenze = 65535;      // variables, the 43 system variables included
constexpr int32_t makroschleifengrenze = 1000;       // nested loops
constexpr int32_t makroruecksprunggrenze = 1001;     // pending subroutine calls
constexpr int32_t makrosprungzielgrenze = 1000;      // labels in the cache
constexpr int32_t makroaufrufgrenze = 1000;          // names in the call-name list
constexpr int32_t makroprogrammgrenze = 65535;       // lines of a program, included code too
constexpr int64_t makrozeichengrenze = 64ll << 20;   // characters of stack and variables together
constexpr int64_t makrodateigrenze = 16ll << 20;     // bytes of a macro file

extern QString makrodatei;       // the macro file being run; empty for the editor's own text
extern uint8_t makroabbruch;     // 1: the run stops after the current token
extern uint8_t makrowartet;      // 1 from a pick command until the run takes up the point
extern int16_t makrowerkzeugcode; // tool code saved by a pick command, restored on resume
extern int32_t &makrofangobjekt; // element taken by the last pick (the drawing window's makroobjekt)
extern uint8_t makroundoschritt;        // 1 once the run has begun its undo step
extern uint8_t makrodialogdefinition;   // 1 inside a dialog definition
extern uint8_t makrogruppeoffen;        // 1 between BEGINGROUP and ENDGROUP
extern uint8_t makrostuecklisteerzeugt; // 1 once the run has made a bill of materials
// makropfad as it was before a macro file run changed it to the file's folder.
extern QString makropfadsicherung;
extern QString &vorherigermakropfad;
extern int32_t flaechenfarbesicherung;  // flaechenfarbe at the start of the run
extern int32_t makroeditorlinks;        // the editor's left edge before a run moved it away
extern int32_t makrofkeyzeile;          // row of the variable "fkey"

// Loops: entries 1..makroschleifentiefe, the innermost last.
struct TMakroschleife {
    int32_t anfang = 0;    // line of the "{"
    int32_t anzahl = 0;    // rounds asked for
    int32_t durchlauf = 0; // rounds completed
};
extern std::array<TMakroschleife, makroschleifengrenze + 1> makroschleifen;
extern int32_t makroschleifentiefe;

// Subroutine calls: return lines 1..makroruecksprungtiefe.
extern std::array<int32_t, makroruecksprunggrenze + 1> makroruecksprungzeilen;
extern int32_t makroruecksprungtiefe;
// Label cache: lower-cased name + "#" to its line, makrosprungzielanzahl entries.
extern QHash<QString, int32_t> makrosprungziele;
extern int32_t makrosprungzielanzahl;
// Call names: entry 1 is the innermost subroutine as CALL received it; entries up to two
// beyond the depth are moved by CALL and RETURN.
extern std::array<QString, makroaufrufgrenze + 3> makroaufrufnamen;
extern int32_t makroaufruftiefe;

extern int32_t makroiftiefe, makroifziel;

// The text files of FILEOPEN, FILEREAD, FILEWRITE and FILECLOSE; the end of a run closes them.
// The written file takes the place of an older one only when it is closed whole.
extern QFile makrolesedatei;
extern TSichereDatei makroschreibdatei;
extern uint8_t makrolesedateioffen, makroschreibdateioffen;

// Drawing attributes of a run.
extern QString makroschriftart;
extern float makroschrifthoehe, makroschriftwinkel;
extern uint8_t makroschriftstil;
extern int16_t makrolinienstil;
extern QString makroschraffur;
extern int32_t makrofuellfarbe;
extern uint8_t makrotransparenz;
extern int16_t makrospinstellen;
extern double makrospinschritt;
extern int32_t makrodialogfarbe;
// The current point of the drawing commands and the start of the path (drawing units); they
// keep their values from run to run. makrorand: closed shapes get an outline.
extern double makropunktx, makropunkty;
extern double makropfadanfangx, makropfadanfangy;
extern uint8_t makrorand;
// The name BEGINGROUP gives the group ENDGROUP makes.
extern QString makrogruppenname;
// The current point in view pixels, as the pick feedback draws from it.
extern int32_t makrozeigerpixelx, makrozeigerpixely;

// While 1 a run is inside its run start (also during its dialogs and pauses); a second start
// is refused then, and while a pick is pending.
extern uint8_t makrolaeuft;
// Set when the pick a run waits for has been answered: the next start resumes it.
extern uint8_t makroantwortda;
// Tokens a run may execute before it stops as by the abort button; 0 for no limit
// (tests and fuzzing).
extern uint64_t makroschrittgrenze;
