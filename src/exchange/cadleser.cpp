#include "exchange/cadleser.h"

#include "platform/dateiinhalt.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A drawing in SVG of this size is beyond what the import can place in reasonable time.
constexpr qint64 svg_hoechstgroesse = qint64(128) << 20;
// Where the first tag must have begun.
constexpr qint64 svg_signaturbereich = qint64(1) << 20;

// Whether the bytes can begin an XML document: a byte order mark, or blanks and a tag.
bool svg_signatur(const QByteArray &kopf)
{
    if (kopf.startsWith("\xFE\xFF") || kopf.startsWith("\xFF\xFE"))
        return true;
    qsizetype i = kopf.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < kopf.size() && (kopf[i] == ' ' || kopf[i] == '\t' || kopf[i] == '\r' || kopf[i] == '\n'))
        ++i;
    return i < kopf.size() && kopf[i] == '<';
}

} // namespace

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

namespace {

bool laden(const QString &datei, TCadformat format, TDxfZeichnung &z, QString &fehler)
{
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
    // Only a regular file, and never more than the format can sensibly hold: its size and
    // signature decide before the bytes are read.
    const qint64 grenze = format == TCadformat::svg ? svg_hoechstgroesse : dxf_hoechstgroesse;
    TDateiinhalt inhalt;
    if (!inhalt.oeffnen(datei, grenze)) {
        const TDateifehler &f = inhalt.fehler();
        fehler = f.art == TDateifehler::zugross
                     ? QString::fromUtf8("Die Datei \"%1\" ist zu groß für den Import.").arg(datei)
                     : f.text(datei);
        return false;
    }
    if (format == TCadformat::svg && (!inhalt.nachlesen(svg_signaturbereich) || !svg_signatur(inhalt.bytes()))) {
        fehler = inhalt.fehler() ? inhalt.fehler().text(datei)
                                 : QString::fromUtf8("Die Datei \"%1\" ist keine SVG-Datei.").arg(datei);
        return false;
    }
    if (!inhalt.nachlesen(inhalt.groesse()) || !inhalt.vollstaendig()) {
        fehler = QString::fromUtf8("Die Datei \"%1\" kann nicht gelesen werden.").arg(datei);
        return false;
    }
    const QByteArray &daten = inhalt.bytes();
    if (format == TCadformat::hpgl)
        return hpgl_lesen(daten, z, fehler);
    if (format == TCadformat::svg)
        return svg_lesen(daten, z, fehler);
    return cgm_lesen(daten, z, fehler);
}

} // namespace

bool cad_laden(const QString &datei, TCadformat format, TDxfZeichnung &z, QString &fehler)
{
    z = {};
    try {
        return laden(datei, format, z, fehler);
    } catch (const std::bad_alloc &) {
        // A file that needs more memory than there is ends its own reading, not the program.
        z = {};
        fehler = TDateifehler{TDateifehler::speicher}.text(datei);
        return false;
    }
}
