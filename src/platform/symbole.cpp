/*
 * Loads the program's SVG icons from the resource folder and caches each name. Under a dark
 * palette the SVG text is recoloured first and then drawn into pixmaps of fixed sizes, instead of
 * being loaded directly.
 */
#include "platform/symbole.h"

#include "platform/dienste.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// On a dark desktop theme the set's dark outline would vanish into the button: it is drawn
// light instead, the colours of the set stay.
bool dunkles_thema()
{
    // Without a QGuiApplication, as in a console test, the palette is not asked and the theme
    // counts as light.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
           QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QIcon hell_gezeichnet(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QIcon();
    // At most 1 MiB of the file is read; the replacement below works on the text before parsing
    // and matches only that exact spelling.
    QByteArray svg = f.read(1 << 20);
    svg.replace("#2b2b2b", "#e6e6e6");
    QSvgRenderer zeichner(svg);
    if (!zeichner.isValid())
        return QIcon();
    QIcon symbol;
    // Each size is drawn from the same renderer over the whole square, giving the icon sharp
    // pixmaps for the usual button sizes.
    for (int groesse : {16, 20, 24, 32, 48, 64}) {
        QPixmap bild(groesse, groesse);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        zeichner.render(&p);
        p.end();
        symbol.addPixmap(bild);
    }
    return symbol;
}

} // namespace

QIcon programmsymbol(const QString &name)
{
    static QHash<QString, QIcon> geladen;
    const auto gefunden = geladen.constFind(name);
    if (gefunden != geladen.constEnd())
        return *gefunden;
    const QString datei = ressourcenordner() + QLatin1String("/icons/") + name + QLatin1String(".svg");
    QIcon symbol;
    if (QFileInfo(datei).isFile())
        symbol = dunkles_thema() ? hell_gezeichnet(datei) : QIcon(datei);
    // A missing file is cached too, as an empty icon, so it is looked up once; the theme is judged
    // at first load and never again.
    geladen.insert(name, symbol);
    return symbol;
}
