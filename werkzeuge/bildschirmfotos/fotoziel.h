// Where the pictures of the picture tool go: the folder KORVIDA_BILDSCHIRMFOTOS names (make
// bildschirmfotos sets build/fotos), else "fotos" in the current folder.
#pragma once

#include <QDir>
#include <QString>

inline QString fotoordner(const QString &unterordner = QString())
{
    QString ordner = qEnvironmentVariable("KORVIDA_BILDSCHIRMFOTOS");
    if (ordner.isEmpty())
        ordner = QStringLiteral("fotos");
    if (!unterordner.isEmpty())
        ordner += QLatin1Char('/') + unterordner;
    QDir().mkpath(ordner);
    return ordner;
}

inline QString fotodatei(const QString &name) { return fotoordner() + QLatin1Char('/') + name; }
