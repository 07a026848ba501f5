/*
 * Lists a catalogue folder's symbol files and metafiles, makes the tile previews and the drag
 * pictures for them, and loads the texture pictures. Metafiles are recognised by their suffix and
 * played onto a canvas. All other files go through the symbol readers. Sizes are capped before
 * reading: a stored preview may be at most 1 MiB and a metafile at most 64 MiB.
 */
#include "palettes/katalog.h"

#include "kernel/global.h"
#include "layers/ordnereinstellungen.h"
#include "kernel/bildspeicher.h"
#include "platform/dateiinhalt.h"
#include "files/symboldatei.h"
#include "platform/canvas.h"
#include "render/metafile.h"
#include "render/ziehbild.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/laengentexte.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

namespace {
// Preview pictures larger than this are no preview of a symbol.
constexpr qsizetype vorschaugrenze = 1 << 20;
// Metafiles of the catalogue are read up to this size.
constexpr qint64 metafilegrenze = qint64(64) << 20;
} // namespace

// An empty folder name gives an empty list without touching the file system. The list holds
// regular files only, as absolute paths, sorted by name without regard to case.
QStringList katalogdateien(const QString &ordner)
{
    QStringList dateien;
    if (ordner.isEmpty())
        return dateien;
    QDir d(ordner);
    d.setNameFilters({QStringLiteral("*.kds"), QStringLiteral("*.wmf"), QStringLiteral("*.det"), QStringLiteral("*.sy1")});
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &i : d.entryInfoList())
        dateien << i.absoluteFilePath();
    return dateien;
}

// The tile's picture: the symbol's stored preview, or the metafile drawn into 64 × 64 pixels.
// A null picture leaves the file out of the catalogue.
QImage katalogvorschau(const QString &datei)
{
    QFile f;
    TDateifehler fehler;
    if (!datei_regulaer_oeffnen(datei, f, fehler))
        return QImage();
    // The suffix is compared in upper case, so "x.wmf" and "X.WMF" both take the metafile path.
    if (QFileInfo(datei).suffix().toUpper() == QLatin1String("WMF")) {
        QByteArray daten;
        // The file size is checked first, and then the read itself is capped at the same limit.
        if (f.size() > metafilegrenze || !datei_begrenzt_lesen(datei, metafilegrenze, daten))
            return QImage();
        TBitmap bild(64, 64, pf24bit);
        bild.Canvas().Brush.Color = clWhite;
        bild.Canvas().Brush.Style = bsSolid;
        bild.Canvas().FillRect(Rect(0, 0, 64, 64));
        // The three points (2,2), (62,2) and (2,62) give the origin and the ends of the two axes.
        // The metafile fills 60 × 60 pixels and leaves a 2-pixel white margin inside the 64 × 64
        // square.
        if (!metafile_abspielen(bild.Canvas(), daten, 2, 2, 62, 2, 2, 62))
            return QImage();
        return bild.Bild();
    }
    // The 18-byte header carries the preview's length as 4 bytes at offset 14, copied in host byte
    // order. Anything above 1 MiB is rejected. For n = 5000, kopf ends up holding 18 bytes plus up
    // to 5000 more; a short file simply gives fewer bytes to symbolvorschau_lesen.
    QByteArray kopf = f.read(18);
    if (kopf.size() < 18)
        return QImage();
    uint32_t n = 0;
    std::memcpy(&n, kopf.constData() + 14, 4);
    if (n > vorschaugrenze)
        return QImage();
    kopf += f.read(qint64(n));
    return symbolvorschau_lesen(kopf);
}

QImage katalogziehbild(const QString &datei, QPointF anteil, QSize grenze, QPoint &punkt)
{
    const double pg = pixelgroesse;
    // This test also fails for NaN, so a zoom that is not a positive number gives a null picture.
    if (!(pg > 0))
        return QImage();
    if (QFileInfo(datei).suffix().toUpper() != QLatin1String("WMF"))
        return symbolbild_zeichnen(datei, pg, symbolmassstabanpassen == 1 ? ebenenmassstab(aktiveebene) : 0, anteil,
                                   grenze, punkt);
    // A metafile lands at its own size in drawing units.
    QByteArray daten;
    double b = 0, h = 0;
    if (!datei_begrenzt_lesen(datei, metafilegrenze, daten) || !metafilegroesse(daten, b, h))
        return QImage();
    // The metafile's extents are divided by 100 and then by the pixel size. For example, b = 2000
    // and pg = 0.5 give 2000 / 100 / 0.5 = 40 pixels of width.
    const double breite = b / 100 / pg, hoehe = h / 100 / pg;
    TZiehbild bild(breite, hoehe, anteil, grenze);
    const QPointF o = bild.ursprung();
    if (!bild.gueltig() ||
        !metafile_abspielen(bild.canvas(), daten, o.x(), o.y(), o.x() + breite, o.y(), o.x(), o.y() + hoehe))
        return QImage();
    // punkt is written only when the picture was drawn.
    punkt = bild.punkt();
    return bild.bild();
}

void texturen_lesen()
{
    // Both lists are cleared first, so every early return leaves them empty.
    texturbilder.clear();
    texturdateien.clear();
    if (texturverzeichnis.isEmpty())
        return;
    const QDir ordner(texturverzeichnis);
    if (!ordner.exists())
        return;
    const QFileInfoList dateien = ordner.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &d : dateien) {
        const QString endung = d.suffix().toUpper();
        if (endung != QLatin1String("BMP") && endung != QLatin1String("PNG") && endung != QLatin1String("JPG"))
            continue;
        TBilddateileser bilddatei(d.absoluteFilePath(), bilddateigrenze);
        QImageReader &leser = bilddatei.leser();
        // The header decides before anything is decoded.
        const QSize groesse = leser.size();
        // Only the width is limited, and it is checked once from the header and again on the
        // decoded picture. A header with no readable size skips the file.
        if (!groesse.isValid() || groesse.width() > 1024 || groesse.width() < 8)
            continue;
        QImage bild;
        if (!leser.read(&bild) || bild.isNull() || bild.width() > 1024 || bild.width() < 8)
            continue;
        // Both lists are appended together, so entry i of texturbilder comes from entry i of
        // texturdateien.
        texturbilder.append(bild);
        texturdateien.append(d.absoluteFilePath());
    }
}
