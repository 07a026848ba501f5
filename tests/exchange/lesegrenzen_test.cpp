// Every reader takes a file the same way: a FIFO or a device of the drawing's name is refused
// at once with a message and the open drawing stays; a huge file is refused by its size or
// its first bytes before it is read; a DXF opened whole reports what it leaves out, as the
// CAD import does.
#include "testhilfen.h"

#include "altformatbau.h"
#include "metafileschreiber.h"
#include "rohr.h"

#include "exchange/altformate.h"
#include "exchange/cadbild.h"
#include "exchange/dwg2007.h"
#include "exchange/dxfleser.h"
#include "exchange/fremdformate.h"
#include "exchange/symbolkonverter.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/auswahlzustand.h"
#include "kernel/einlesezustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dateidialog.h"
#include "view/dateidialoge.h"
#include "windowfunctions/dateibefehle.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

QString gruppe(int code, const char *wert) { return QString::number(code) + u'\n' + QLatin1String(wert) + u'\n'; }

QString dxflinie(const char *x2)
{
    return gruppe(0, "LINE") + gruppe(8, "0") + gruppe(10, "0") + gruppe(20, "0") + gruppe(30, "0") +
           gruppe(11, x2) + gruppe(21, "10") + gruppe(31, "0");
}

QByteArray dxf(const QString &elemente)
{
    return (gruppe(0, "SECTION") + gruppe(2, "ENTITIES") + elemente + gruppe(0, "ENDSEC") + gruppe(0, "EOF")).toUtf8();
}

// A minimal file of each format with one line, what a reader that waits on a FIFO would get.
QByteArray inhalt_von(const QString &endung)
{
    if (endung == QLatin1String("dxf"))
        return dxf(dxflinie("10"));
    if (endung == QLatin1String("svg"))
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><line x1=\"0\" y1=\"0\" "
               "x2=\"50\" y2=\"50\" stroke=\"black\"/></svg>";
    if (endung == QLatin1String("plt"))
        return "IN;SP1;PU0,0;PD400,400;";
    return "keine Zeichnung";
}

class Lesegrenzen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        ASSERT_GE(gelesene_bytes(), 0);
        symbolkonvertierung = 0;
        offene_zeichnung();
    }
    void TearDown() override
    {
        SaveDialog1().SetFileName(QString());
        importlaeuft = 0;
    }
    QString pfad(const QString &name) const { return ordner.filePath(name); }
    // One line, under a name of its own.
    void offene_zeichnung()
    {
        leere_zeichnung_fuer_test();
        linie_anlegen(0, 1, 1, 2, 2);
        undozustand_setzen(1, 1);
        SaveDialog1().SetFileName(pfad(QStringLiteral("offen.KDZ")));
    }

    // A link to /dev/zero of that name.
    QString nullgeraet(const QString &name)
    {
        const QString p = pfad(name);
        EXPECT_EQ(::symlink("/dev/zero", QFile::encodeName(p).constData()), 0);
        return p;
    }
    // A file of groesse bytes that begins with anfang, the rest a hole of zeros.
    QString duenn(const QString &name, const QByteArray &anfang, qint64 groesse)
    {
        const QString p = pfad(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anfang);
        f.close();
        EXPECT_EQ(::truncate(QFile::encodeName(p).constData(), off_t(groesse)), 0);
        return p;
    }
    // The drawing is the one line of SetUp, under its name.
    void unveraendert()
    {
        EXPECT_EQ(objektanzahl, 1);
        EXPECT_EQ(SaveDialog1().FileName(), pfad(QStringLiteral("offen.KDZ")));
    }

    QTemporaryDir ordner;
};

constexpr qint64 zweigib = qint64(2) << 30;
const QString ungueltig = QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

// "Öffnen" of a FIFO or a device link by every extension it takes: refused with a message at
// once, the open drawing stays.
TEST_F(Lesegrenzen, OeffnenNimmtKeinRohrUndKeinGeraet)
{
    struct Fall {
        const char *endung;
        QString meldung; // empty: "… ist keine gewöhnliche Datei …"
    };
    const Fall faelle[] = {{"kdz", ungueltig}, {"bak", ungueltig}, {"kvg", ungueltig}, {"dvg", ungueltig},
                           {"dxf", {}},        {"wmf", {}},        {"rwa", {}}};
    for (const Fall &f : faelle) {
        for (const bool rohr : {true, false}) {
            SCOPED_TRACE(std::string(f.endung) + (rohr ? " Rohr" : " /dev/zero"));
            const QString name = QStringLiteral("%1.%2").arg(rohr ? "rohr" : "null", f.endung);
            std::unique_ptr<TRohr> r;
            QString datei;
            if (rohr) {
                r = std::make_unique<TRohr>(pfad(name), inhalt_von(QString::fromLatin1(f.endung)));
                ASSERT_TRUE(r->angelegt());
                datei = pfad(name);
            } else {
                datei = nullgeraet(name);
            }
            MeldungsRecorder meldungen;
            const qint64 anfang = gelesene_bytes();
            EXPECT_FALSE(dateioeffnen(datei));
            EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
            ASSERT_EQ(meldungen.meldungen().size(), 1u);
            const QString text = meldungen.meldungen()[0].text;
            if (f.meldung.isEmpty())
                EXPECT_TRUE(text.contains(QStringLiteral("keine gewöhnliche Datei"))) << text.toStdString();
            else
                EXPECT_EQ(text, f.meldung);
            unveraendert();
        }
    }
}

// 2 GiB that are no drawing are refused after their first bytes; a DXF larger than the reader
// takes is refused by its size. Neither is read.
TEST_F(Lesegrenzen, OeffnenLiestGrosseDateienNichtGanz)
{
    struct Fall {
        const char *name;
        QByteArray anfang;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"null.kdz", {}, nullptr},
        {"null.kvg", {}, nullptr},
        {"null.dvg", {}, nullptr},
        {"fast.dvg", "Strichkontor", nullptr},
        {"gross.dxf", dxf(dxflinie("10")), "zu groß"},
        {"gross.wmf", {}, "zu groß"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = duenn(QString::fromLatin1(f.name), f.anfang, zweigib);
        MeldungsRecorder meldungen;
        const qint64 anfang = gelesene_bytes();
        EXPECT_FALSE(dateioeffnen(datei));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        const QString text = meldungen.meldungen()[0].text;
        if (f.meldung)
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.meldung))) << text.toStdString();
        else if (QByteArray(f.name) != "fast.dvg")
            EXPECT_EQ(text, ungueltig);
        // The DVG with its signature is read on as far as a drawing can be, no further.
        if (QByteArray(f.name) != "fast.dvg")
            EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
        unveraendert();
    }
}

// A drawing of a few lines in a file of 2 GiB, zeros after its end tag: "Öffnen" reads a
// piece and stops at the end.
TEST_F(Lesegrenzen, OeffnenHoertAmEndeDerZeichnungAuf)
{
    const QString datei = pfad(QStringLiteral("plan.kdz"));
    linie_anlegen(0, 5, 5, 9, 9);
    undozustand_setzen(2, 1);
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    ASSERT_EQ(::truncate(QFile::encodeName(datei).constData(), off_t(zweigib)), 0);
    leere_zeichnung_fuer_test();
    MeldungsRecorder meldungen;
    const qint64 anfang = gelesene_bytes();
    EXPECT_TRUE(dateioeffnen(datei));
    EXPECT_LT(gelesene_bytes() - anfang, qint64(64) << 20);
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(objektanzahl, 2);
}

// A drawing of each kind "Öffnen" reads, and a symbol, padded with zeros to almost 2 GiB (a
// hole, as a disk tool or a broken copy leaves it): the padding is not read, nor is the file
// held twice. What ends before its end says so (answered "Nein", the open drawing stays); a
// whole drawing opens; a symbol is read up to its end tag and inserted.
TEST_F(Lesegrenzen, GepolsterteDateienWerdenNurBisZuIhrenDatenGelesen)
{
    linie_anlegen(0, 5, 5, 9, 9);
    undozustand_setzen(2, 1);
    const QByteArray kdz = [&] {
        const QString datei = pfad(QStringLiteral("quelle.kdz"));
        EXPECT_TRUE(zeichnungsdatei_schreiben(datei));
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auswahlmarken[1] = 1;
    auswahlmarken[2] = 1;
    auswahlvorhanden = 1;
    const QByteArray symbol = symboldaten_erzeugen();
    TKvgBau kvg;
    kvg.kopf();
    kvg.linie('L', 1, 2, 3, 4);
    kvg.linie('L', 5, 6, 7, 8);
    TDvgBau dvg;
    dvg.kopf();
    dvg.linie(1, 2, 3, 4);
    dvg.linie(5, 6, 7, 8);
    QString fehler;
    const QByteArray rwa = dxf_zu_rwa(dxf(dxflinie("10") + dxflinie("20")), fehler);
    ASSERT_FALSE(rwa.isEmpty()) << fehler.toStdString();

    enum Ergebnis { beschaedigt, geoeffnet, abgelehnt };
    struct Fall {
        const char *name;
        QByteArray anfang;
        Ergebnis ergebnis;
        const char *meldung; // the beginning of the one message
    };
    const Fall faelle[] = {
        {"ganz.kdz", kdz, geoeffnet, nullptr},
        {"kurz.kdz", kdz.left(kdz.size() - 40), beschaedigt, "Die Datei „"},
        {"kurz.kvg", kvg.p.daten, beschaedigt, "Die Datei „"},
        {"ganz.kvg", kvg.p.daten + "Z", geoeffnet, nullptr},
        {"ganz.dvg", dvg.d, geoeffnet, nullptr},
        {"kurz.rwa", rwa.left(rwa.size() - 20), abgelehnt, "Die gewählte Austauschdatei ist fehlerhaft"},
        {"ganz.kds", symbol, geoeffnet, nullptr},
        {"kurz.kds", symbol.left(symbol.size() - 1), abgelehnt, "Das Symbol ist beschädigt oder unvollständig"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        offene_zeichnung();
        const QString name = QString::fromLatin1(f.name);
        const QString datei = duenn(name, f.anfang, zweigib - 4096);
        MeldungsRecorder meldungen(mrNo);
        const qint64 anfang = gelesene_bytes();
        const bool geoeffnet =
            name.endsWith(QLatin1String(".kds")) ? symboldatei_lesen(datei) : dateioeffnen(datei);
        EXPECT_LT(gelesene_bytes() - anfang, qint64(2) << 20);
        EXPECT_EQ(geoeffnet, f.ergebnis == Ergebnis::geoeffnet);
        if (!f.meldung) {
            EXPECT_TRUE(meldungen.meldungen().empty());
            EXPECT_GT(objektanzahl, 1);
            continue;
        }
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        const QString text = meldungen.meldungen()[0].text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.meldung))) << text.toStdString();
        if (f.ergebnis == beschaedigt)
            EXPECT_TRUE(text.contains(QStringLiteral("Die Datei endet vorzeitig"))) << text.toStdString();
        unveraendert();
    }
}

// "Öffnen" of a metafile names the records it cannot read, as it does for a DXF; a metafile of
// nothing but such records is not opened as an empty drawing, and the open drawing stays.
TEST_F(Lesegrenzen, OeffnenEinesMetafilesMeldetBeschaedigteDatensaetze)
{
    // Records cut off at the file's end: all the rest is lost.
    auto abgeschnitten = [](const QByteArray &wmf) {
        TBytes b;
        b.bytes(wmf.left(wmf.size() - 6)).u32(0x7FFF).u16(0x0418);
        return b.daten();
    };
    TWmfSchreiber teils(0, 0, 1440, 1440);
    teils.fenster(0, 0, 1440, 1440).stift(0, 0, 0x0000FF).waehlen(0).bewegen(0, 0).linie(720, 720);
    teils.satz(0x0999, {1, 2});
    TWmfSchreiber nichts(0, 0, 1440, 1440);
    nichts.fenster(0, 0, 1440, 1440).satz(0x0999, {1}).satz(0x0998, {2, 3});
    struct Fall {
        const char *name;
        QByteArray daten;
        bool geoeffnet;
        QString meldung;
    };
    const Fall faelle[] = {
        {"teils.wmf", teils.fertig(), true, QStringLiteral("Nicht übernommen: 1 unlesbarer oder beschädigter Datensatz.")},
        {"nichts.wmf", abgeschnitten(nichts.fertig()), false,
         QStringLiteral("enthält nichts, was importiert werden kann.\nNicht übernommen: 2 unlesbare oder beschädigte "
                        "Datensätze, 1 beschädigter Datensatz mit allem, was ihm folgt.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        offene_zeichnung();
        const QString datei = duenn(QString::fromLatin1(f.name), f.daten, f.daten.size());
        MeldungsRecorder meldungen;
        EXPECT_EQ(dateioeffnen(datei), f.geoeffnet);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.endsWith(f.meldung)) << meldungen.meldungen()[0].text.toStdString();
        if (f.geoeffnet)
            EXPECT_EQ(objektanzahl, 1); // the metafile's line in place of the open drawing
        else
            unveraendert();
    }
}

// The CAD import and the CAD picture of each format they read: a FIFO, a device link and a
// sparse file of 2 GiB each give a message, and nothing is read.
TEST_F(Lesegrenzen, CadImportUndCadBildNehmenNurGewoehnlicheDateien)
{
    for (const char *endung : {"dxf", "svg", "plt", "cgm", "dwg"}) {
        const QString e = QString::fromLatin1(endung);
        for (int art = 0; art < 3; ++art) {
            SCOPED_TRACE(std::string(endung) + " " + std::to_string(art));
            leere_zeichnung_fuer_test();
            linie_anlegen(0, 1, 1, 2, 2);
            undozustand_setzen(1, 1);
            const QString name = QStringLiteral("%1%2.%3").arg(e).arg(art).arg(e);
            std::unique_ptr<TRohr> r;
            QString datei;
            if (art == 0) {
                r = std::make_unique<TRohr>(pfad(name), inhalt_von(e));
                ASSERT_TRUE(r->angelegt());
                datei = pfad(name);
            } else if (art == 1) {
                datei = nullgeraet(name);
            } else {
                datei = duenn(name, inhalt_von(e), zweigib);
            }
            const qint64 anfang = gelesene_bytes();
            {
                MeldungsRecorder meldungen;
                EXPECT_FALSE(dwg2007dialog().importieren(datei));
                importlaeuft = 0;
                ASSERT_EQ(meldungen.meldungen().size(), 1u);
                const QString text = meldungen.meldungen()[0].text;
                EXPECT_TRUE(text.contains(art == 2 ? QStringLiteral("zu groß") : QStringLiteral("keine gewöhnliche Datei")))
                    << text.toStdString();
                EXPECT_EQ(objektanzahl, 1);
            }
            TCadbild bild;
            QString fehler;
            EXPECT_FALSE(bild.laden(datei, fehler));
            EXPECT_TRUE(fehler.contains(art == 2 ? QStringLiteral("zu groß") : QStringLiteral("keine gewöhnliche Datei")))
                << fehler.toStdString();
            EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
        }
    }
}

// An SVG of 512 MiB is beyond what the import takes; 100 MiB of blanks are no SVG after the
// first MiB.
TEST_F(Lesegrenzen, SvgWirdNachGroesseUndAnfangAbgelehnt)
{
    struct Fall {
        const char *name;
        qint64 groesse;
        const char *meldung;
    };
    const Fall faelle[] = {{"gross.svg", qint64(512) << 20, "zu groß"}, {"leer.svg", qint64(100) << 20, "keine SVG-Datei"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = duenn(QString::fromLatin1(f.name), QByteArray(), f.groesse);
        MeldungsRecorder meldungen;
        const qint64 anfang = gelesene_bytes();
        EXPECT_FALSE(dwg2007dialog().importieren(datei));
        importlaeuft = 0;
        EXPECT_LT(gelesene_bytes() - anfang, qint64(2) << 20);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QString::fromUtf8(f.meldung)))
            << meldungen.meldungen()[0].text.toStdString();
        EXPECT_EQ(objektanzahl, 1);
    }
}

// "Symbol laden" of a FIFO, a device link or 2 GiB of zeros named as a symbol: "Falsches
// Dateiformat" or "kann nicht gelesen werden", nothing read, nothing inserted.
TEST_F(Lesegrenzen, SymbolLadenNimmtNurGewoehnlicheDateien)
{
    struct Fall {
        const char *name;
        int art; // 0 FIFO, 1 /dev/zero, 2 2 GiB of zeros
    };
    const Fall faelle[] = {{"rohr.kds", 0}, {"null.kds", 1}, {"duenn.kds", 2}, {"rohr.sym", 0},
                           {"null.sym", 1}, {"duenn.sym", 2}, {"duenn.det", 2}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = QString::fromLatin1(f.name);
        std::unique_ptr<TRohr> r;
        QString datei = pfad(name);
        if (f.art == 0) {
            r = std::make_unique<TRohr>(datei, QByteArray(64, 'x'));
            ASSERT_TRUE(r->angelegt());
        } else if (f.art == 1) {
            datei = nullgeraet(name);
        } else {
            duenn(name, {}, zweigib);
        }
        MeldungsRecorder meldungen;
        const qint64 anfang = gelesene_bytes();
        OpenDialog2().SetFileName(datei);
        const bool gelesen = name.endsWith(QLatin1String(".sym")) ? dvgsymbolladen() : symboldatei_lesen(datei);
        EXPECT_FALSE(gelesen);
        EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        const QString text = meldungen.meldungen()[0].text;
        EXPECT_TRUE(text == QStringLiteral("Falsches Dateiformat") ||
                    text.startsWith(QStringLiteral("Die Symboldatei kann nicht gelesen werden:")))
            << text.toStdString();
        EXPECT_EQ(objektanzahl, 1);
    }
}

// "Öffnen" of a DXF reports a damaged element it leaves out, as the CAD import does; a file
// of nothing but damaged elements is not opened as an empty drawing.
TEST_F(Lesegrenzen, OeffnenEinerDxfMeldetBeschaedigteElemente)
{
    const QString nicht = QStringLiteral("Nicht übernommen: 1 beschädigtes Element.");
    {
        const QString datei = pfad(QStringLiteral("teils.dxf"));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dxf(dxflinie("10") + dxflinie("1e20")));
        f.close();
        MeldungsRecorder meldungen;
        EXPECT_TRUE(dateioeffnen(datei));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text, nicht);
        EXPECT_EQ(objektanzahl, 1);
    }
    leere_zeichnung_fuer_test();
    linie_anlegen(0, 1, 1, 2, 2);
    undozustand_setzen(1, 1);
    SaveDialog1().SetFileName(pfad(QStringLiteral("offen.KDZ")));
    const QString datei = pfad(QStringLiteral("kaputt.dxf"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dxf(dxflinie("1e20")));
    f.close();
    MeldungsRecorder meldungen;
    EXPECT_FALSE(dateioeffnen(datei));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Die Datei „%1“ enthält nichts, was importiert werden kann.\n").arg(datei) + nicht);
    unveraendert();
}

} // namespace
