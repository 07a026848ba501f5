#include "kernel/zahlentext.h"

#include "platform/zahlenformat.h"

double textzuzahl(const QString &text)
{
    // Only the first foreign separator is exchanged.
    QString t = text;
    dezimaltrenner_angleichen(t);
    if (t.isEmpty())
        t = QStringLiteral("0");
    return StrToFloat(t);
}

QString wahrheitstext(uint8_t wert) { return wert != 0 ? QStringLiteral("-1") : QStringLiteral("0"); }

bool textwahrheitswert(const QString &text) { return StrToInt(text) != 0; }
