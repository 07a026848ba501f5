#include "kernel/laengentexte.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/koordinatensystem.h"
#include "kernel/textfunktionen.h"
#include "kernel/zahlentext.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"

#include <algorithm>
#include <cmath>

namespace {

double aktiver_massstab() { return ebenenmassstab(aktiveebene); }

// Three decimals, then held to the limits and written in general format, as the numeric
// fields check their values. A value that cannot be written becomes 0.
QString begrenzter_text(double wert, double grenze)
{
    TFormatSettings punkt = FormatSettings;
    punkt.DecimalSeparator = QLatin1Char('.');
    double v = 0.0;
    if (!std::isfinite(wert) || !TryStrToFloat(FloatToStrF(wert, ffFixed, 18, 3, punkt), v, punkt) ||
        !std::isfinite(v))
        v = 0.0;
    v = std::min(std::max(v, -grenze), grenze);
    return FloatToStr(v);
}

// Cut to millionths before the value is written with three decimals.
double millionstel(double wert)
{
    return double(Round(wert * 1000000.0 + 0.000001)) / 1000000.0;
}

} // namespace

double ebenenmassstab(int ebene)
{
    const double s = ebenenmassstaebe[ebene_gueltig(ebene)];
    return s == 0.0 ? zeichnungsmassstab : s;
}

void laengentext(QString &text, double laenge)
{
    const double v = millionstel(laenge * einheitenfaktor * aktiver_massstab());
    text = begrenzter_text(v, 2e9);
}

void benutzerkoordinaten(double &ux, double &uy, double x, double y)
{
    const double ox = koordinatenursprungx, oy = koordinatenursprungy;
    const float theta = float(koordinatensystemwinkel);
    if (theta != 0.0f) {
        const double c = cosinusgrad(-theta);
        const double n = sinusgrad(-theta);
        const double xg = ox + (x - ox) * c + (y - oy) * n;
        const double yg = oy + (y - oy) * c - (x - ox) * n;
        x = xg;
        y = yg;
    }
    const double s = aktiver_massstab();
    ux = (x - ox) * einheitenfaktor * s;
    uy = -(y - oy) * einheitenfaktor * s;
}

void koordinatentext(QString &textx, QString &texty, double x, double y)
{
    double ux, uy;
    benutzerkoordinaten(ux, uy, x, y);
    textx = begrenzter_text(ux, 20000000.0);
    texty = begrenzter_text(uy, 20000000.0);
}

void koordinatentext_lesen(const QString &textx, const QString &texty, double &x, double &y)
{
    const double tx = textzuzahl(textx);
    const double ty = textzuzahl(texty);
    const double ox = koordinatenursprungx, oy = koordinatenursprungy;
    const double s = aktiver_massstab();
    double px = tx / einheitenfaktor / s + ox;
    double py = -ty / einheitenfaktor / s + oy;
    const float theta = float(koordinatensystemwinkel);
    if (theta != 0.0f) {
        const double c = cosinusgrad(theta);
        const double n = sinusgrad(theta);
        const double xg = ox + (px - ox) * c + (py - oy) * n;
        const double yg = oy + (py - oy) * c - (px - ox) * n;
        px = xg;
        py = yg;
    }
    x = px;
    y = py;
}

double zahl_lesen(const QString &text)
{
    // The program's separator, probed as the number 9.9 is written.
    const QString probe = FloatToStr(9.9);
    QString t = text;
    if (!probe.contains(QLatin1Char('.')) && probe.contains(QLatin1Char(','))) {
        const int k = t.indexOf(QLatin1Char('.'));
        if (k >= 0)
            t[k] = QLatin1Char(',');
    } else if (probe.contains(QLatin1Char('.'))) {
        const int k = t.indexOf(QLatin1Char(','));
        if (k >= 0)
            t[k] = QLatin1Char('.');
    }
    if (t.isEmpty())
        t = QStringLiteral("0");
    return StrToFloat(t);
}
