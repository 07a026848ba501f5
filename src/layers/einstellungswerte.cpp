#include "layers/einstellungswerte.h"

#include "kernel/listen.h"
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"

#include <cmath>

namespace {

bool zahl_aus_text(const QString &text, double &wert)
{
    try {
        const double w = inizahl_lesen(text.trimmed());
        if (!std::isfinite(w))
            return false;
        wert = w;
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

} // namespace

bool zahlwert_versuchen(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                        const QString &vorgabe, double &wert)
{
    return zahl_aus_text(ini.ReadString(abschnitt, schluessel, vorgabe), wert);
}

double zahlwert(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                const QString &vorgabe)
{
    double wert = 0;
    if (zahlwert_versuchen(ini, abschnitt, schluessel, vorgabe, wert))
        return wert;
    double standard = 0;
    zahl_aus_text(vorgabe, standard);
    return standard;
}

bool ganzzahlwert_versuchen(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                            const QString &vorgabe, int32_t &wert)
{
    return TryStrToInt(ini.ReadString(abschnitt, schluessel, vorgabe), wert);
}

int32_t ganzzahlwert(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                     const QString &vorgabe)
{
    int32_t wert = 0;
    if (ganzzahlwert_versuchen(ini, abschnitt, schluessel, vorgabe, wert))
        return wert;
    int32_t standard = 0;
    TryStrToInt(vorgabe, standard);
    return standard;
}

void zahlwert_schreiben(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                        double wert)
{
    ini.WriteString(abschnitt, schluessel, FloatToStr(wert));
}
