#include "properties/schraffurordner.h"

#include <QDir>

QString schraffurpfad;
QString zeichnungsschraffurverzeichnis;
QString schraffurkennzahl = QStringLiteral("999999");

namespace {

QString im_ordner(const QString &ordner, const QString &datei)
{
    if (ordner.isEmpty())
        return QString();
    return QDir(ordner).filePath(datei);
}

} // namespace

QString schraffurdateiname(const QString &name)
{
    if (!schraffurkennzahl.isEmpty() && name.contains(schraffurkennzahl))
        return im_ordner(schraffurpfad, name + QStringLiteral(".KSC"));
    if (name.contains(QStringLiteral("()")))
        return im_ordner(zeichnungsschraffurverzeichnis, name + QStringLiteral(".KSC"));
    return im_ordner(schraffurpfad, name + QStringLiteral("()") + schraffurkennzahl +
                                        QStringLiteral(".KSC"));
}
