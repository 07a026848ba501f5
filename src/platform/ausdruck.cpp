// Arithmetic in numeric fields.
//
// What a field accepts (muparser with its standard set, "." as decimal separator, no
// thousands separator):
// - numbers such as 12, 1.5, .5, 1e3, 2.5E-2; the constants _pi and _e;
// - + - * / ^ (power), unary minus and plus, parentheses;
// - comparisons < > <= >= == != and && || (giving 1 or 0) and the choice a ? b : c;
// - the functions sin cos tan asin acos atan sinh cosh tanh asinh acosh atanh (all in
//   radians, so sin(_pi/2) = 1), sqrt exp, ln and log (both natural), log2 log10 abs sign
//   rint, and min max sum avg with arguments separated by ",". The numeric fields turn every
//   "," into a decimal point before they get here, so the functions with several arguments
//   are not reachable through them.
// - -2^2 is -4: the unary minus binds weaker than the power.
// Anything else (letters that are no function, several results at top level, a result that is
// not a finite number) gives "0".
#include "platform/ausdruck.h"

#include "platform/zahlenformat.h"

#include <muParser.h>

#include <cmath>
#include <mutex>
#include <string>

namespace {

// muparser keeps its decimal and thousands separators in a static locale shared by every
// parser of the process, so the program holds exactly one configured parser.
class Rechenwerk {
public:
    Rechenwerk()
    {
        parser_.SetDecSep('.');
        parser_.SetThousandsSep(0);
        parser_.SetArgSep(',');
    }

    // False when the expression cannot be evaluated to one finite number.
    bool berechnen(const std::string &ausdruck, double &ergebnis)
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        try {
            parser_.SetExpr(ausdruck);
            int anzahl = 0;
            const double *werte = parser_.Eval(anzahl);
            if (anzahl != 1 || werte == nullptr || !std::isfinite(werte[0]))
                return false;
            ergebnis = werte[0] + 0.0; // no "-0"
            return true;
        } catch (const mu::Parser::exception_type &) {
            return false;
        } catch (const std::exception &) {
            return false;
        }
    }

private:
    mu::Parser parser_;
    std::mutex mutex_;
};

Rechenwerk &rechenwerk()
{
    static Rechenwerk werk;
    return werk;
}

// Only printable ASCII can form a valid expression; this also keeps embedded NULs and
// control characters away from the parser.
bool nur_druckbares_ascii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

} // namespace

bool ausdruck_berechnen(const QString &text, double &ergebnis)
{
    return nur_druckbares_ascii(text) && rechenwerk().berechnen(text.toStdString(), ergebnis);
}

void eingabeberechnen(QString &text)
{
    double ergebnis = 0.0;
    if (!nur_druckbares_ascii(text) || !rechenwerk().berechnen(text.toStdString(), ergebnis)) {
        text = QStringLiteral("0");
        return;
    }
    try {
        text = FloatToStr(ergebnis);
    } catch (...) {
        text = QStringLiteral("0");
    }
}
