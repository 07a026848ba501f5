#include "mainwindow/fenster.h"

void TFenster::clrschraffurbezeichnung(QString &name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    name.replace(QLatin1Char('?'), QLatin1Char('-'));
    name.replace(QLatin1Char('*'), QLatin1Char('x'));
    // The extension of hatch files stays readable.
    name.replace(QStringLiteral("_KSC"), QStringLiteral(".KSC"));
}
