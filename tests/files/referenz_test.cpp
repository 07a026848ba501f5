// Reference drawings in tests/daten, written once by this program and checked in beside the
// dump of what reading each must give: the losses, every element, the drawing state. They
// are the seeds of the reader's fuzz target too. With KORVIDA_REFERENZ_SCHREIBEN=1 the test
// writes them afresh instead (only when the format or the dump changes on purpose).
#include "dateitest.h"

#include "files/zeichnungsdatei.h"
#include "kernel/bildaufbau.h"
#include "kernel/bildspeicher.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/schraffurordner.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>

namespace {

struct TReferenz {
    const char *datei;
    std::function<QByteArray(const QString &ordner)> bauen; // ordner: for hatch files
};

QByteArray png_bild()
{
    QImage bild(3, 2, QImage::Format_RGB888);
    bild.fill(QColor(10, 20, 30));
    bild.setPixelColor(2, 1, QColor(200, 100, 0));
    return bild_als_png(bild, 9);
}

// The full drawing, stored without a preview as the emergency copy is.
QByteArray voll(const QString &ordner)
{
    vollstaendige_zeichnung_anlegen(ordner);
    notsicherung_aktiv = 1;
    const QByteArray d = zeichnungsdaten_erzeugen();
    notsicherung_aktiv = 0;
    return d;
}

// Every record kind in an older variant.
QByteArray altvariante(const char *signatur, uint16_t formatwort)
{
    TDateibau b;
    b.signatur = signatur;
    b.formatwort = formatwort;
    b.rahmen();
    alle_datensaetze(b, 0, 0, png_bild());
    return b.p.daten;
}

const TReferenz referenzen[] = {
    {"voll.kdz", voll},
    // A small drawing with its preview.
    {"vorschau.kdz",
     [](const QString &) {
         neue_linie(4800, 4900, 5100, 5000, 0xFF);
         neue_linie(4800, 5000, 5100, 4900, 0xFF00);
         return zeichnungsdaten_erzeugen();
     }},
    // The oldest variant and a later one without terminators, relative to the sheet corner.
    {"tiroka.pla", [](const QString &) { return altvariante("Tiroka", 0); }},
    {"ti102.pla", [](const QString &) { return altvariante("tI1.02", 4); }},
    // The full drawing with the first byte of its twelfth element destroyed, cut behind the
    // last member of its group: a lost record, a group left open, no end.
    {"beschaedigt.kdz",
     [](const QString &ordner) {
         const QByteArray gut = voll(ordner);
         notsicherung_aktiv = 1;
         const TDateilage lage = dateilage(gut);
         notsicherung_aktiv = 0;
         QByteArray d = gut;
         d[lage.elementenden[10]] = char(0xEE);
         return d.left(lage.elementenden[24]);
     }},
};

QStringList auszug()
{
    QStringList t;
    t << QStringLiteral("schaeden datensaetze=%1 ohneende=%2 offenegruppen=%3")
             .arg(ladenschaeden.datensaetze)
             .arg(int(ladenschaeden.ohneende))
             .arg(ladenschaeden.offenegruppen);
    for (const QString &e : elemente())
        t << QStringLiteral("element ") + e;
    for (const QString &z : zeichnungszustand())
        t << QStringLiteral("zustand ") + z;
    // One line each, whatever a text holds.
    for (QString &z : t)
        z.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return t;
}

} // namespace

class Referenzzeichnungen : public DateiTest {};

TEST_F(Referenzzeichnungen, ReadAsRecorded)
{
    const QDir daten(testdatenordner());
    const bool schreiben = qEnvironmentVariable("KORVIDA_REFERENZ_SCHREIBEN") == QLatin1String("1");
    if (schreiben) {
        QDir().mkpath(daten.path());
        QFile bild(daten.filePath(QStringLiteral("bild.png")));
        ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
        bild.write(png_bild());
    }
    for (const TReferenz &r : referenzen) {
        const QString datei = daten.filePath(QString::fromLatin1(r.datei));
        const QString auszugsdatei = datei.left(datei.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".txt");
        if (schreiben) {
            zeichnung_zuruecksetzen();
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(r.bauen(pfad(QStringLiteral("quelle"))));
        }
        // Hatch definitions the file carries are written where the reader puts them.
        zeichnung_zuruecksetzen();
        ebenennamen[1].clear();
        schraffurpfad = pfad(QStringLiteral("schraffuren"));
        zeichnungsschraffurverzeichnis = schraffurpfad;
        zeichnungsdatei_lesen(datei);
        ASSERT_EQ(ladenfehlgeschlagen, 0) << r.datei;
        const QStringList ist = auszug();
        QFile a(auszugsdatei);
        if (schreiben) {
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write(ist.join(QLatin1Char('\n')).toUtf8() + '\n');
            continue;
        }
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << auszugsdatei.toStdString();
        const QStringList soll = QString::fromUtf8(a.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(ist.size(), soll.size()) << r.datei;
        for (qsizetype k = 0; k < ist.size(); ++k)
            ASSERT_EQ(ist[k], soll[k]) << r.datei << " Zeile " << k + 1;
    }
}
