#include "exchange/zahlentext.h"

#include "platform/zahlenformat.h"

double textzuzahl(const QString &text)
{
    // The separator the writers use right now; only the first foreign separator is exchanged.
    const QString probe = FloatToStr(9.9);
    QString t = text;
    if (probe.contains(QLatin1Char('.'))) {
        const qsizetype i = t.indexOf(QLatin1Char(','));
        if (i >= 0)
            t[i] = QLatin1Char('.');
    } else if (probe.contains(QLatin1Char(','))) {
        const qsizetype i = t.indexOf(QLatin1Char('.'));
        if (i >= 0)
            t[i] = QLatin1Char(',');
    }
    if (t.isEmpty())
        t = QStringLiteral("0");
    return StrToFloat(t);
}

QString wahrheitstext(uint8_t wert) { return wert != 0 ? QStringLiteral("-1") : QStringLiteral("0"); }

bool textwahrheitswert(const QString &text) { return StrToInt(text) != 0; }
