#include "kernel/bruchtext.h"

#include "kernel/ansicht.h"
#include "platform/rundung.h"

#include <cmath>

namespace {

// k/d reduced; true when it came to a whole unit.
bool kuerzen(int64_t &k, int64_t &d)
{
    while (k % 2 == 0 && d > 1) {
        k /= 2;
        d /= 2;
    }
    return k == 1 && d == 1;
}

} // namespace

void bruchtext(QString &text, int64_t wert)
{
    // A negative length is written as its magnitude with a minus in front.
    if (wert < 0) {
        bruchtext(text, wert == INT64_MIN ? INT64_MAX : -wert);
        if (text != QLatin1String("0"))
            text.prepend(QLatin1Char('-'));
        return;
    }
    const double einheiten = double(wert) / 10000.0;
    int64_t n = Trunc(einheiten);
    int64_t f = Round(Frac(einheiten) * 10000.0);
    if (std::abs(10000.0 - double(f)) / 10000.0 < 0.001) {
        f = 0;
        ++n;
    }
    if (std::abs(double(f)) / 10000.0 < 0.001)
        f = 0;
    text = n >= 1 ? QString::number(n) : QString();
    int64_t d = 4;
    switch (massnachkommastellen) {
    case 1: d = 16; break;
    case 2: d = 64; break;
    case 3: d = 256; break;
    default: break;
    }
    if (einheit != 6) {
        int64_t k = Round(double(d) * double(f) / 10000.0);
        if (k >= 1) {
            if (kuerzen(k, d))
                text = QString::number(n + 1);
            else
                text += QLatin1Char(' ') + QString::number(k) + QLatin1Char('/') +
                        QString::number(d);
        }
    } else {
        if (n >= 1)
            text += QStringLiteral("'-");
        if (f > 0) {
            const int64_t i = Round(double(f) * 12.0);
            const double zoll = double(i) / 10000.0;
            const int64_t ni = Trunc(zoll);
            const int64_t fi = Round(Frac(zoll) * 10000.0);
            int64_t k = Round(double(d) * double(fi) / 10000.0);
            const bool ganz = k >= 1 && kuerzen(k, d);
            const int64_t gezeigt = ganz ? ni + 1 : ni;
            if (gezeigt >= 1)
                text += QString::number(gezeigt);
            if (k >= 1 && !ganz)
                text += QLatin1Char(' ') + QString::number(k) + QLatin1Char('/') +
                        QString::number(d);
            text += QLatin1Char('"');
        }
    }
    if (text.isEmpty())
        text = QStringLiteral("0");
}
