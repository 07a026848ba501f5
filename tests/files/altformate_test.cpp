// The older file variants store the elements relative to the sheet's top-left corner, with
// no terminators: read back, every element kind lies exactly where the same record stored
// absolutely in the newest variant lies, moved by the sheet corner once.
#include "dateitest.h"

#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/bildspeicher.h"
#include "kernel/blaetter.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "testhilfen.h"

#include <QFile>
#include <QImage>

class Altformate : public DateiTest {};

TEST_F(Altformate, EveryKindMovesByTheSheetCornerOnce)
{
    QImage bild(3, 2, QImage::Format_RGB888);
    bild.fill(QColor(10, 20, 30));
    const QByteArray png = bild_als_png(bild, 9);
    {
        QFile f(pfad(QStringLiteral("bild.png")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png);
    }
    struct TFall {
        const char *signatur;
        uint16_t formatwort;
    };
    for (const TFall f : {TFall{"Tiroka", 0}, TFall{"tIroka", 0}, TFall{"tI1.01", 0},
                          TFall{"tI1.02", 1}, TFall{"tI1.02", 4}, TFall{"tI1.02", 8}}) {
        const QString fall = QStringLiteral("%1/%2").arg(QLatin1String(f.signatur)).arg(f.formatwort);
        TDateibau alt;
        alt.signatur = f.signatur;
        alt.formatwort = f.formatwort;
        alt.rahmen();
        alle_datensaetze(alt, 0, 0, png);
        const QString datei = pfad(QStringLiteral("alt.pla"));
        {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(alt.p.daten);
        }
        zeichnung_zuruecksetzen();
        zeichnungsdatei_lesen(datei);
        ASSERT_EQ(ladenfehlgeschlagen, 0) << fall.toStdString();
        EXPECT_FALSE(ladenschaeden.vorhanden()) << fall.toStdString();
        const QStringList gelesen = elemente();
        // The sheet the file sets (420 × 297 in a world of 10000 × 10000).
        const double links = blattlinks, oben = blattoben;
        ASSERT_EQ(links, 4790);
        ASSERT_EQ(oben, 4852);
        ASSERT_EQ(gelesen.size(), 29) << fall.toStdString();
        EXPECT_TRUE(gelesen[0].startsWith(QStringLiteral("art=1 fix=0 4791 4854 0 4793 4856 0 ")))
            << gelesen[0].toStdString();

        // The same records, absolute, in the newest variant.
        TDateibau neu;
        neu.formatwort = f.formatwort;
        neu.rahmen();
        alle_datensaetze(neu, links, oben, png);
        zeichnung_zuruecksetzen();
        zeichnungsdaten_lesen(neu.p.daten);
        ASSERT_EQ(ladenfehlgeschlagen, 0) << fall.toStdString();
        EXPECT_FALSE(ladenschaeden.vorhanden()) << fall.toStdString();
        const QStringList erwartet = elemente();
        ASSERT_EQ(gelesen.size(), erwartet.size()) << fall.toStdString();
        for (qsizetype k = 0; k < gelesen.size(); ++k)
            EXPECT_EQ(gelesen[k], erwartet[k]) << fall.toStdString() << " Element " << k + 1;
    }
}
