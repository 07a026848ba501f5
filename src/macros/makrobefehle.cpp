/*
 * Maps each command name of the macro language to a routine through one table whose index is the
 * command number, and runs commands by that number. The lookups are built once from the table, so
 * command numbers, the editor's list and the names in messages all follow the table's order.
 * Before each routine runs, the executor stores the command's name and the active layer's scale in
 * globals that routines and error messages read. It turns any exception the routine throws into
 * error 13. makrooperanden and makroergebnis give routines one way to check and replace their
 * stack operands.
 */
#include "macros/makrobefehle.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "macros/makroablauf.h"
#include "macros/makrobefehlsfamilien.h"
#include "macros/makrodaten.h"
#include "macros/makrofehler.h"
#include "macros/makrorechnen.h"
#include "platform/zahlenformat.h"

#include <QHash>


// Set by the executor before each routine, so an error raised inside names the running command;
// empty until a first command runs.
QString makrobefehlsname;
// The scale of the last command run, refreshed by the executor from aktiver_massstab; 1 until a
// first command runs.
double makromassstab = 1;

namespace {

// Routine of the "%" entry: running it changes nothing.
void kommentar() {}

// One table entry: the upper-case name a token must match once upper-cased, and the routine that
// runs it.
struct TMakrobefehl {
    const char *name;
    void (*routine)();
};

// The editor's command list: the signs first, then the names in alphabetical order.
const TMakrobefehl befehle[] = {
    {"!", befehl_fakultaet},
    {"%", kommentar},
    {"{", befehl_schleifenanfang},
    {"}", befehl_schleifenende},
    {"ABS", befehl_abs},
    {"ACOS", befehl_acos},
    {"ADD", befehl_add},
    {"ALERT", befehl_alert},
    {"AND", befehl_and},
    {"ANGLE", befehl_angle},
    {"ARC", befehl_arc},
    {"ARCN", befehl_arcn},
    {"AREA", befehl_area},
    {"ASIN", befehl_asin},
    {"ATN", befehl_atn},
    {"BEGINDIALOG", befehl_begindialog},
    {"BEGINGROUP", befehl_begingroup},
    {"BOX", befehl_box},
    {"BUTTON", befehl_button},
    {"CALL", befehl_call},
    {"CHECKBOX", befehl_checkbox},
    {"CIRCLE", befehl_circle},
    {"CLEAR", befehl_clear},
    {"CLOSEPATH", befehl_closepath},
    {"CMYCOLOR", befehl_cmycolor},
    {"COMBOBOX", befehl_combobox},
    {"COS", befehl_cos},
    {"CREATELAYER", befehl_createlayer},
    {"CREATEMASK", befehl_createmask},
    {"CREATESUBLAYER", befehl_createsublayer},
    {"CREATESYMLIST", befehl_createsymlist},
    {"CURVETO", befehl_curveto},
    {"DEC", befehl_dec},
    {"DEF", befehl_def},
    {"DEFAULTEDIT", befehl_defaultedit},
    {"DISTANCE", befehl_distance},
    {"DIV", befehl_div},
    {"DUP", befehl_dup},
    {"EDIT", befehl_edit},
    {"ELLIPSE", befehl_ellipse},
    {"ELSE", befehl_else},
    {"ENDDIALOG", befehl_enddialog},
    {"ENDGROUP", befehl_endgroup},
    {"ENDIF", befehl_endif},
    {"EQ", befehl_eq},
    {"EQV", befehl_eqv},
    {"EVEN", befehl_even},
    {"EXCH", befehl_exch},
    {"EXIT", befehl_exit},
    {"FBOX", befehl_fbox},
    {"FCIRCLE", befehl_fcircle},
    {"FELLIPSE", befehl_fellipse},
    {"FILECLOSE", befehl_fileclose},
    {"FILEOPEN", befehl_fileopen},
    {"FILEREAD", befehl_fileread},
    {"FILEWRITE", befehl_filewrite},
    {"FINDPEN", befehl_findpen},
    {"FORMAT", befehl_format},
    {"FSPLINE", befehl_fspline},
    {"GE", befehl_ge},
    {"GETARC", befehl_getarc},
    {"GETCURSOR", befehl_getcursor},
    {"GETCURSORBOX", befehl_getcursorbox},
    {"GETCURSORMOVE", befehl_getcursormove},
    {"GETCURSORPLUS", befehl_getcursorplus},
    {"GETDATE", befehl_getdate},
    {"GETFKEY", befehl_getfkey},
    {"GETLINE", befehl_getline},
    {"GETLISTINFO", befehl_getlistinfo},
    {"GETPINFO", befehl_getpinfo},
    {"GETSYMINFO", befehl_getsyminfo},
    {"GETTIME", befehl_gettime},
    {"GT", befehl_gt},
    {"HELPBUTTON", befehl_helpbutton},
    {"HIDEHINT", befehl_hidehint},
    {"HLSCOLOR", befehl_hlscolor},
    {"IDIV", befehl_idiv},
    {"IF", befehl_if},
    {"IMAGE", befehl_image},
    {"IMAGEBUTTON", befehl_imagebutton},
    {"INC", befehl_inc},
    {"INCLUDE", befehl_include},
    {"INPUT", befehl_input},
    {"INT", befehl_int},
    {"ISTEXT", befehl_istext},
    {"LABEL", befehl_label},
    {"LE", befehl_le},
    {"LEFTSTR", befehl_leftstr},
    {"LENGTH", befehl_length},
    {"LINETO", befehl_lineto},
    {"LISTBOX", befehl_listbox},
    {"LOADSYM", befehl_loadsym},
    {"LOG", befehl_log},
    {"LOG10", befehl_log10},
    {"LOG2", befehl_log2},
    {"LT", befehl_lt},
    {"MAX", befehl_max},
    {"MEASURE", befehl_measure},
    {"MEASURELINE", befehl_measureline},
    {"MIDSTR", befehl_midstr},
    {"MIN", befehl_min},
    {"MOD", befehl_mod},
    {"MOVETO", befehl_moveto},
    {"MUL", befehl_mul},
    {"MULTIDUP", befehl_multidup},
    {"NE", befehl_ne},
    {"NEG", befehl_neg},
    {"NEWUNDO", befehl_newundo},
    {"NOT", befehl_not},
    {"ODD", befehl_odd},
    {"OR", befehl_or},
    {"PIE", befehl_pie},
    {"POP", befehl_pop},
    {"POS", befehl_pos},
    {"RADIOBUTTON", befehl_radiobutton},
    {"RADIOGROUP", befehl_radiogroup},
    {"RBOX", befehl_rbox},
    {"RETURN", befehl_return},
    {"RFBOX", befehl_rfbox},
    {"RGBCOLOR", befehl_rgbcolor},
    {"RIGHTSTR", befehl_rightstr},
    {"RLINETO", befehl_rlineto},
    {"RMOVETO", befehl_rmoveto},
    {"RND", befehl_rnd},
    {"ROTATE", befehl_rotate},
    {"ROUND", befehl_round},
    {"RUNFILE", befehl_runfile},
    {"SCALEFONT", befehl_scalefont},
    {"SETBORDER", befehl_setborder},
    {"SETBORDERCOLOR", befehl_setbordercolor},
    {"SETDASH", befehl_setdash},
    {"SETDEFAULT", befehl_setdefault},
    {"SETDIALOGCOLOR", befehl_setdialogcolor},
    {"SETFONT", befehl_setfont},
    {"SETFORMAT", befehl_setformat},
    {"SETGRAY", befehl_setgray},
    {"SETMASK", befehl_setmask},
    {"SETMASPROFILE", befehl_setmasprofile},
    {"SETPATTERN", befehl_setpattern},
    {"SETPEN", befehl_setpen},
    {"SETSPINEDIT", befehl_setspinedit},
    {"SETSYMINFO", befehl_setsyminfo},
    {"SETSYMMASK", befehl_setsymmask},
    {"SETTEXTSTYLE", befehl_settextstyle},
    {"SETTRANS", befehl_settrans},
    {"SHOW", befehl_show},
    {"SHOWBLOCK", befehl_showblock},
    {"SHOWHINT", befehl_showhint},
    {"SIN", befehl_sin},
    {"SPINEDIT", befehl_spinedit},
    {"SPLINE", befehl_spline},
    {"SQR", befehl_sqr},
    {"STRADD", befehl_stradd},
    {"SUB", befehl_sub},
    {"TAN", befehl_tan},
    {"TEXTROTATE", befehl_textrotate},
    {"TEXTWIDTH", befehl_textwidth},
    {"TIMER", befehl_timer},
    {"XOR", befehl_xor},
};

// Command numbers are int16_t, so the table must stay within that range; each number from 0 to
// befehlsanzahl - 1 indexes befehle.
constexpr int16_t befehlsanzahl = int16_t(std::size(befehle));

// Three views of the same names in table order: the hash from name to number for lookup, the list
// handed to the editor, and the vector read by number when a command runs. A name given twice
// would map to its later entry.
struct TBefehlsnamen {
    QHash<QString, int16_t> nummern;
    QStringList liste;
    std::vector<QString> namen;
    TBefehlsnamen()
    {
        for (int16_t i = 0; i < befehlsanzahl; ++i) {
            const QString name = QString::fromLatin1(befehle[i].name);
            nummern.insert(name, i);
            liste.append(name);
            namen.push_back(name);
        }
    }
};

const TBefehlsnamen &befehlsnamen()
{
    // A function-local static is built once, on the first call, so the views exist before any
    // lookup, even one made during other static initialisation.
    static const TBefehlsnamen n;
    return n;
}

} // namespace

// Expects the name already upper-cased: "moveto" finds -1, and "MOVETO" finds its index.
int16_t makrobefehlsnummer(const QString &grossname) { return befehlsnamen().nummern.value(grossname, -1); }

const QStringList &makrobefehlsliste() { return befehlsnamen().liste; }

double aktiver_massstab()
{
    // A layer index past the end of ebenenmassstaebe counts as a layer without a scale. Example:
    // with layer scales {0, 50} and zeichnungsmassstab 100, layer 0 gives 100, layer 1 gives 50
    // and layer 5 gives 100.
    const double m = aktiveebene < ebenenmassstaebe.size() ? ebenenmassstaebe[aktiveebene] : 0;
    return m == 0 ? zeichnungsmassstab : m;
}

// Example: with two values on the stack, makrooperanden(3) reports error 1 naming the command and
// returns false, so a routine can stop before it pops anything.
bool makrooperanden(int32_t k)
{
    if (makrostapelhoehe() >= k)
        return true;
    zqfehler(1, makrobefehlsname);
    return false;
}

void makroergebnis(int32_t k, const QString &wert)
{
    // The bound on characters counts the stack as it will be.
    const QString behalten = wert;
    // Example with k = 3 and a stack x y z (z on top): two entries go, leaving x, and x is
    // overwritten. One result now stands where three operands were. The value is copied before the
    // removal.
    stapel_entfernen(k - 1);
    stapel_setzen(1, behalten);
}

void makrobefehl_ausfuehren(int16_t nummer)
{
    // The -1 for an unknown name lands here and does nothing; makrobefehlsname and makromassstab
    // keep their old values.
    if (nummer < 0 || nummer >= befehlsanzahl)
        return;
    // Name and scale are set before the routine runs, so both hold for everything it calls,
    // including its error messages.
    makrobefehlsname = befehlsnamen().namen[size_t(nummer)];
    makromassstab = aktiver_massstab();
    // Whatever a command raises ends it with error 13; what it did before stays done.
    try {
        befehle[nummer].routine();
    } catch (...) {
        // Any exception type lands here, not only std::exception.
        zqfehler(13, makrobefehlsname);
    }
}

void makrobefehl_ausfuehren(const QString &befehl)
{
    // Upper-cases the token through ascii_gross before the lookup, so "moveTo" runs MOVETO.
    makrobefehl_ausfuehren(makrobefehlsnummer(ascii_gross(befehl)));
}
