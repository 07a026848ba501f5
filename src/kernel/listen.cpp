#include "kernel/listen.h"

#include "platform/inidatei.h"
#include "platform/zahlenformat.h"

#include <algorithm>

namespace {

// Calls eintrag(k, text) for each entry while more than one character of the list is left.
// A remainder without ";" is read as the last entry (taking the empty text before a missing
// ";" again and again would never end); a single leftover character is ignored, as the loop
// condition says. Stops once the caller's array is full.
template <typename F>
void eintraege(const QString &liste, size_t platz, F eintrag)
{
    qsizetype pos = 0;
    const qsizetype laenge = liste.size();
    for (size_t k = 0; k < platz && laenge - pos > 1; ++k) {
        qsizetype ende = liste.indexOf(QLatin1Char(';'), pos);
        const qsizetype weiter = ende < 0 ? laenge : ende + 1;
        if (ende < 0)
            ende = laenge;
        eintrag(k, liste.mid(pos, ende - pos));
        pos = weiter;
    }
}

size_t begrenzt(int32_t n, size_t groesse) { return n <= 0 ? 0 : std::min(size_t(n), groesse); }

} // namespace

double inizahl_lesen(const QString &text)
{
    QString t = text;
    dezimaltrenner_angleichen(t);
    if (t.isEmpty())
        return 0.0;
    return StrToFloat(t);
}

bool realliste_lesen(const QString &liste, std::span<double> werte)
{
    eintraege(liste, werte.size(), [&](size_t k, const QString &e) { werte[k] = inizahl_lesen(e); });
    return true;
}

bool realliste_schreiben(QString &liste, std::span<const double> werte, int32_t n)
{
    liste.clear();
    const size_t anzahl = begrenzt(n, werte.size());
    for (size_t k = 0; k < anzahl; ++k)
        liste += FloatToStrF(werte[k], ffFixed, 7, 2) + QLatin1Char(';');
    return true;
}

bool ganzzahlliste_lesen(const QString &liste, std::span<int32_t> werte, int32_t n)
{
    std::fill_n(werte.begin(), begrenzt(n, werte.size()), 0);
    eintraege(liste, werte.size(), [&](size_t k, const QString &e) {
        int32_t w = 0;
        if (!e.isEmpty() && TryStrToInt(e, w))
            werte[k] = w;
    });
    return true;
}

bool ganzzahlliste_schreiben(QString &liste, std::span<const int32_t> werte, int32_t n)
{
    liste.clear();
    const size_t anzahl = begrenzt(n, werte.size());
    for (size_t k = 0; k < anzahl; ++k)
        liste += IntToStr(werte[k]) + QLatin1Char(';');
    return true;
}

bool zahlenliste_lesen(const QString &liste, std::span<int32_t> werte)
{
    eintraege(liste, werte.size(), [&](size_t k, const QString &e) { werte[k] = StrToInt(e); });
    return true;
}

bool byteliste_lesen(const QString &liste, std::span<uint8_t> werte)
{
    eintraege(liste, werte.size(),
              [&](size_t k, const QString &e) { werte[k] = uint8_t(StrToInt(e) & 0xFF); });
    return true;
}

bool schalterliste_lesen(const QString &liste, std::span<uint8_t> werte)
{
    eintraege(liste, werte.size(),
              [&](size_t k, const QString &e) { werte[k] = StrToInt(e) == 1 ? 1 : 0; });
    return true;
}

bool iniversion_pruefen(const QString &dateiname, const QString &abschnitt,
                        const QString &schluessel, const QString &version)
{
    TIniFile ini(dateiname);
    return ini.ReadString(abschnitt, schluessel, QStringLiteral("keine Version")) == version;
}
