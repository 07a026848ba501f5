#include "exchange/cadleser.h"

#include <QFile>
#include <QFileInfo>

TCadformat cad_format(const QString &datei)
{
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung == QLatin1String("dxf"))
        return TCadformat::dxf;
    if (endung == QLatin1String("dwg"))
        return TCadformat::dwg;
    if (endung == QLatin1String("svg"))
        return TCadformat::svg;
    if (endung == QLatin1String("cgm"))
        return TCadformat::cgm;
    static const char *const plotendungen[] = {"plt", "hgl", "rtl", "hg", "plo", "hp", "hp1",
                                               "hp2", "hpg", "hpgl", "hpgl2", "gl2", "prn", "spl"};
    for (const char *e : plotendungen)
        if (endung == QLatin1String(e))
            return TCadformat::hpgl;
    return TCadformat::keins;
}

bool cad_laden(const QString &datei, TDxfZeichnung &z, QString &fehler)
{
    return cad_laden(datei, cad_format(datei), z, fehler);
}

bool cad_laden(const QString &datei, TCadformat format, TDxfZeichnung &z, QString &fehler)
{
    z = {};
    fehler.clear();
    switch (format) {
    case TCadformat::keins:
        return false;
    case TCadformat::dxf:
        return dxf_lesen(datei, z, fehler);
    case TCadformat::dwg:
        return dwg_lesen(datei, z, fehler);
    default:
        break;
    }
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QString::fromUtf8("Die Datei \"%1\" kann nicht geöffnet werden.").arg(datei);
        return false;
    }
    if (f.size() > dxf_hoechstgroesse) {
        fehler = QString::fromUtf8("Die Datei \"%1\" ist zu groß für den Import.").arg(datei);
        return false;
    }
    const QByteArray daten = f.readAll();
    if (daten.size() != f.size()) {
        fehler = QString::fromUtf8("Die Datei \"%1\" kann nicht gelesen werden.").arg(datei);
        return false;
    }
    if (format == TCadformat::hpgl)
        return hpgl_lesen(daten, z, fehler);
    if (format == TCadformat::svg)
        return svg_lesen(daten, z, fehler);
    return cgm_lesen(daten, z, fehler);
}
