#include "palettes/katalog.h"

#include "kernel/global.h"
#include "layers/ordnereinstellungen.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

uint8_t katalogziehen = 0;
int32_t texturfaktor = 100;
int16_t texturdrehung = 0;
QList<QImage> texturbilder;
QStringList texturdateien;
QString symboldatei;
uint8_t symbolmassstabanpassen = 0;
uint8_t symbolgezogen = 0;
uint8_t symboleinfuegen = 0;
int8_t gesicherteundostufe = 0;
uint8_t gesichertehoechsteundostufe = 0;

void texturen_lesen()
{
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
        QImageReader leser(d.absoluteFilePath());
        // The header decides before anything is decoded.
        const QSize groesse = leser.size();
        if (!groesse.isValid() || groesse.width() > 1024 || groesse.width() < 8)
            continue;
        QImage bild;
        if (!leser.read(&bild) || bild.isNull() || bild.width() > 1024 || bild.width() < 8)
            continue;
        texturbilder.append(bild);
        texturdateien.append(d.absoluteFilePath());
    }
}
