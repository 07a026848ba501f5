/*
 * Builds the path of a named SVG icon in the resource folder and loads it only when that file
 * exists.
 */
#include "macros/makrosymbole.h"

#include "platform/dienste.h"

#include <QFileInfo>

QIcon makrosymbol(const QString &name)
{
    const QString datei = ressourcenordner() + QLatin1String("/icons/") + name + QLatin1String(".svg");
    return QFileInfo(datei).isFile() ? QIcon(datei) : QIcon();
}
