// The scanner service over SANE's test backend: the devices, the source choice, pictures of
// every frame kind against scanimage's, the size bound, the device's faults and "Abbrechen";
// over a backend that hangs or crashes: the scan still ends.
#include "modalhilfe.h"
#include "saneumgebung.h"
#include "testhilfen.h"

#include "platform/fortschrittsfenster.h"
#include "platform/scanner.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>

#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>
#include <thread>
#include <optional>
#include <utility>

namespace {

// What scanimage makes of the same device and settings, in the format of ours.
QImage scanimage_bild(const QString &geraet, QImage::Format format)
{
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("SANE_CONFIG_DIR"), sane_testordner());
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral("scanimage"), {QStringLiteral("-d"), geraet, QStringLiteral("--format=pnm")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "scanimage: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QImage::fromData(p.readAllStandardOutput()).convertToFormat(format);
}

// The largest difference of one sample between two pictures of one size and format.
int abweichung(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return 256;
    int groesste = 0;
    const int bytes = a.width() * (a.format() == QImage::Format_Grayscale8 ? 1 : 3);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < bytes; ++x)
            groesste = std::max(groesste, std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x])));
    return groesste;
}

} // namespace

TEST(Scanner, GeraeteDesTestbackends)
{
    struct Fall {
        QByteArray zusatz, backends;
        QStringList namen;
    };
    const Fall faelle[] = {
        {"", "test\n", {QStringLiteral("test:0"), QStringLiteral("test:1")}},
        {"number_of_devices 3\n", "test\n", {QStringLiteral("test:0"), QStringLiteral("test:1"), QStringLiteral("test:2")}},
        {"", "", {}},
    };
    for (const Fall &f : faelle) {
        sane_einrichten(f.zusatz, f.backends);
        QList<TScangeraet> liste;
        ASSERT_TRUE(scannerdienst().geraete(liste));
        QStringList namen;
        for (const TScangeraet &g : liste) {
            namen << g.name;
            EXPECT_TRUE(g.beschreibung.contains(QStringLiteral("frontend-tester"))) << g.beschreibung.toStdString();
        }
        EXPECT_EQ(namen, f.namen);
    }
}

TEST(Scanner, QuellenauswahlBehaeltDenNamen)
{
    const QList<TScangeraet> liste = {{QStringLiteral("test:0"), QStringLiteral("Noname A")},
                                      {QStringLiteral("test:1"), QStringLiteral("Noname B")}};
    struct Fall {
        QString vorwahl;
        int zeile;            // chosen before OK; -1 leaves the preset
        const char *knopf;
        QString ergebnis;
        int vorgewaehlt;      // the row chosen when the dialog opens
    };
    const Fall faelle[] = {
        {QStringLiteral("test:1"), -1, "Button1", QStringLiteral("test:1"), 1},
        {QString(), -1, "Button1", QStringLiteral("test:0"), 0},
        {QStringLiteral("weg:0"), 1, "Button1", QStringLiteral("test:1"), 0},
        {QStringLiteral("test:1"), 0, "Button2", QString(), 1},
    };
    for (const Fall &f : faelle) {
        int vorgewaehlt = -2;
        bei_dialog<TScannerquellen>([&](TScannerquellen &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Quelle auswählen"));
            EXPECT_EQ(d.Geraeteliste->count(), 2);
            EXPECT_FALSE(d.Button1->icon().isNull());
            EXPECT_FALSE(d.Button2->icon().isNull());
            vorgewaehlt = d.Geraeteliste->currentRow();
            if (f.zeile >= 0)
                d.Geraeteliste->setCurrentRow(f.zeile);
            d.findChild<QPushButton *>(QString::fromLatin1(f.knopf))->click();
        });
        EXPECT_EQ(scannerdienst().quelle_waehlen(liste, f.vorwahl), f.ergebnis);
        EXPECT_EQ(vorgewaehlt, f.vorgewaehlt);
    }
}

TEST(Scanner, BilderJederArtWieScanimage)
{
    struct Fall {
        const char *was;
        QByteArray zusatz;
        QImage::Format format;
        int toleranz;
        int hoehe; // -1: as scanimage's
        // scanimage takes rows as packed: for padded rows it scans without the padding and
        // its picture is cut to this width.
        QByteArray orakel = {};
        int breite = 0;
    };
    const Fall faelle[] = {
        {"grau", "", QImage::Format_Grayscale8, 0, 98},
        {"grau 16 bit", "depth 16\n", QImage::Format_Grayscale8, 1, 98},
        {"strich", "depth 1\n", QImage::Format_Grayscale8, 0, 98},
        {"farbe", "mode Color\n", QImage::Format_RGB888, 0, 98},
        {"farbe 16 bit", "mode Color\ndepth 16\n", QImage::Format_RGB888, 1, 98},
        {"drei durchgaenge", "mode Color\nthree-pass true\nthree-pass-order GBR\n", QImage::Format_RGB888, 0, 98},
        {"handscanner", "hand-scanner true\n", QImage::Format_Grayscale8, 0, -1},
        {"kleine haeppchen", "mode Color\nread-limit true\nread-limit-size 7\n", QImage::Format_RGB888, 0, 98},
        {"zeilen mit fuellbytes", "mode Color\nppl-loss 5\n", QImage::Format_RGB888, 0, 98, "mode Color\n", 73},
    };
    for (const Fall &f : faelle) {
        sane_einrichten(f.zusatz);
        const TScanergebnis e = scannerdienst().scannen(QStringLiteral("test:1"));
        ASSERT_EQ(e.ende, TScanende::bild) << f.was << " " << e.fehlertext.toStdString();
        EXPECT_EQ(e.bild.format(), f.format) << f.was;
        if (f.breite > 0)
            sane_einrichten(f.orakel);
        QImage erwartet = scanimage_bild(QStringLiteral("test:1"), f.format);
        if (f.breite > 0)
            erwartet = erwartet.copy(0, 0, f.breite, erwartet.height());
        ASSERT_FALSE(erwartet.isNull()) << f.was;
        EXPECT_EQ(e.bild.size(), erwartet.size()) << f.was;
        if (f.hoehe > 0)
            EXPECT_EQ(e.bild.height(), f.hoehe) << f.was;
        EXPECT_LE(abweichung(e.bild, erwartet), f.toleranz) << f.was;
    }
}

TEST(Scanner, ZuGrossFehlerUndUnbekanntesGeraet)
{
    struct Fall {
        const char *was;
        QByteArray zusatz;
        QString geraet;
        TScanende ende;
        const char *text; // part of the fault's text
    };
    const Fall faelle[] = {
        // 200 * 200 mm at 1200 dpi: 9448 * 9448 pixels, refused before a byte is read.
        {"zu gross", "resolution 1200.0\nbr_x 200.0\nbr_y 200.0\n", QStringLiteral("test:0"), TScanende::zugross, ""},
        {"e/a-fehler", "read-status-code \"SANE_STATUS_IO_ERROR\"\n", QStringLiteral("test:0"), TScanende::fehler, "Übertragung"},
        {"papierstau", "read-status-code \"SANE_STATUS_JAMMED\"\n", QStringLiteral("test:0"), TScanende::fehler, "Papierstau"},
        {"vom geraet abgebrochen", "read-status-code \"SANE_STATUS_CANCELLED\"\n", QStringLiteral("test:0"), TScanende::abgebrochen, ""},
        {"unbekannt", "", QStringLiteral("test:7"), TScanende::unbekannt, ""},
        {"fremder name", "", QStringLiteral("gibtsnicht:0"), TScanende::unbekannt, ""},
    };
    for (const Fall &f : faelle) {
        sane_einrichten(f.zusatz);
        const TScanergebnis e = scannerdienst().scannen(f.geraet);
        EXPECT_EQ(e.ende, f.ende) << f.was;
        EXPECT_TRUE(e.bild.isNull()) << f.was;
        EXPECT_TRUE(e.fehlertext.contains(QString::fromUtf8(f.text))) << f.was << ": " << e.fehlertext.toStdString();
        if (f.ende == TScanende::zugross) {
            EXPECT_EQ(e.breite, 9448);
            EXPECT_EQ(e.hoehe, 9448);
        }
    }
}

TEST(Scanner, AbbrechenImFortschrittsfenster)
{
    sane_einrichten(sane_langsam);
    TFortschrittsfenster::verzoegerung = 0;
    TScanergebnis e;
    {
        ModalKlicker klicker("QProgressDialog", "Abbrechen");
        e = scannerdienst().scannen(QStringLiteral("test:0"));
        EXPECT_EQ(klicker.geklickt(), 1);
    }
    TFortschrittsfenster::verzoegerung = 400;
    EXPECT_EQ(e.ende, TScanende::abgebrochen);
    EXPECT_TRUE(e.bild.isNull());
    // The device is free again afterwards.
    sane_einrichten();
    EXPECT_EQ(scannerdienst().scannen(QStringLiteral("test:0")).ende, TScanende::bild);
}

// A backend loaded at run time that asks for asynchronous cancellation of its reader thread gets
// deferred cancellation: a cancel landing inside free() would deadlock the thread's end.
TEST(Scanner, LeserfaedenWerdenNurAnAbbruchpunktenBeendet)
{
    using TArt = int (*)(int, int *);
    const auto wie_ein_backend = reinterpret_cast<TArt>(dlsym(RTLD_DEFAULT, "pthread_setcanceltype"));
    ASSERT_NE(wie_ein_backend, nullptr);
    int art = -1;
    std::thread([&] {
        int alt = -1;
        wie_ein_backend(PTHREAD_CANCEL_ASYNCHRONOUS, &alt);
        wie_ein_backend(PTHREAD_CANCEL_DEFERRED, &art);
    }).join();
    EXPECT_EQ(art, PTHREAD_CANCEL_DEFERRED);
}

TEST(Scanner, HaengenderOderAbstuerzenderTreiberBeendetDenScan)
{
    struct Fall {
        const char *stoerung;
        bool abbrechen; // "Abbrechen" pressed in the progress window
        TScanende ende;
        const char *text;
    };
    const Fall faelle[] = {
        // The picture is read before the backend hangs in its cancel: it still arrives.
        {"abbruch_haengt", false, TScanende::bild, ""},
        {"lesen_haengt", true, TScanende::abgebrochen, ""},
        {"absturz", false, TScanende::fehler, "unerwartet beendet"},
        // Nobody presses "Abbrechen": the silence bound ends it.
        {"lesen_haengt", false, TScanende::fehler, "keine Daten"},
    };
    sane_einrichten({}, "stoer\n");
    TFortschrittsfenster::verzoegerung = 0;
    const int32_t abbruchfrist = std::exchange(TScannerdienst::abbruchfrist_ms, 300);
    const int32_t endefrist = std::exchange(TScannerdienst::endefrist_ms, 300);
    const int32_t stillefrist = std::exchange(TScannerdienst::stillefrist_ms, 1500);
    for (const Fall &f : faelle) {
        qputenv("KORVIDA_STOERUNG", f.stoerung);
        TScanergebnis e;
        {
            std::optional<ModalKlicker> klicker;
            if (f.abbrechen)
                klicker.emplace("QProgressDialog", "Abbrechen");
            e = scannerdienst().scannen(QStringLiteral("stoer:0"));
            if (klicker)
                EXPECT_EQ(klicker->geklickt(), 1) << f.stoerung;
        }
        EXPECT_EQ(e.ende, f.ende) << f.stoerung;
        EXPECT_TRUE(e.fehlertext.contains(QString::fromUtf8(f.text))) << f.stoerung << ": " << e.fehlertext.toStdString();
        if (f.ende == TScanende::bild) {
            ASSERT_EQ(e.bild.size(), QSize(4, 2)) << f.stoerung;
            ASSERT_EQ(e.bild.format(), QImage::Format_Grayscale8);
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(e.bild.constScanLine(i / 4)[i % 4], i * 30) << i;
        } else {
            EXPECT_TRUE(e.bild.isNull()) << f.stoerung;
        }
    }
    qunsetenv("KORVIDA_STOERUNG");
    TFortschrittsfenster::verzoegerung = 400;
    TScannerdienst::abbruchfrist_ms = abbruchfrist;
    TScannerdienst::endefrist_ms = endefrist;
    TScannerdienst::stillefrist_ms = stillefrist;
}
