#include "platform/symbole.h"

#include "platform/dienste.h"

#include <QFileInfo>
#include <QHash>

QIcon programmsymbol(const QString &name)
{
    static QHash<QString, QIcon> geladen;
    const auto gefunden = geladen.constFind(name);
    if (gefunden != geladen.constEnd())
        return *gefunden;
    const QString datei = ressourcenordner() + QLatin1String("/icons/") + name + QLatin1String(".svg");
    QIcon symbol;
    if (QFileInfo(datei).isFile())
        symbol = QIcon(datei);
    geladen.insert(name, symbol);
    return symbol;
}
