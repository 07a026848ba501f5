// Damaged files: no crash, no hang, the message, and the open drawing as it was.
#include "dateitest.h"

#include "files/zeichnungsdatei.h"
#include "kernel/objektverwaltung.h"
#include "layers/ebenenmodell.h"
#include "kernel/global.h"
#include "testhilfen.h"

#include <QRandomGenerator>

namespace {

const QString meldung = QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

QByteArray gute_datei()
{
    zeichnung_zuruecksetzen();
    vollstaendige_zeichnung_anlegen(QString());
    return zeichnungsdaten_erzeugen();
}

// Reads data over a small open drawing; the outcome must be a clean load or the message
// with the drawing untouched.
void pruefen(const QByteArray &daten, const char *fall, bool muss_melden)
{
    zeichnung_zuruecksetzen();
    ebenennamen[2] = QStringLiteral("Offen");
    neue_linie(1, 2, 3, 4, 99);
    const QStringList vorher = elemente();
    const QStringList zustand = zeichnungszustand();
    MeldungsRecorder m;
    zeichnungsdaten_lesen(daten);
    const bool gemeldet = !m.meldungen().empty() && m.meldungen()[0].text == meldung;
    if (muss_melden)
        EXPECT_TRUE(gemeldet) << fall;
    if (gemeldet) {
        EXPECT_EQ(ladenfehlgeschlagen, 1) << fall;
        EXPECT_EQ(elemente(), vorher) << fall;
        EXPECT_EQ(zeichnungszustand(), zustand) << fall;
    }
}

} // namespace

class Beschaedigt : public DateiTest {};

TEST_F(Beschaedigt, UnknownSignatureAndTooShort)
{
    pruefen(QByteArray(), "leer", true);
    pruefen(QByteArray("\x06ZEI.0", 6), "kurz", true);
    pruefen(QByteArray("\x06XYZ.01\0\0\x08\0", 11), "fremd", true);
}

TEST_F(Beschaedigt, TruncatedAnywhere)
{
    const QByteArray d = gute_datei();
    // Every cut inside the header, preview and sections, then steps through the elements.
    QList<qsizetype> schnitte;
    for (qsizetype k = 1; k < 400; k += 7)
        schnitte << k;
    for (qsizetype k = 84900; k < d.size(); k += 97)
        schnitte << k;
    for (qsizetype k : schnitte) {
        const QByteArray teil = d.left(k);
        const bool melden = !teil.endsWith("{|}");
        pruefen(teil, "abgeschnitten", false);
        if (melden && k < 85000)
            EXPECT_FALSE(zeichnungsdaten_lesbar(teil)) << k;
    }
}

TEST_F(Beschaedigt, GarbageAfterAValidSignature)
{
    QRandomGenerator zufall(12345);
    for (int n = 0; n < 40; ++n) {
        QByteArray d("\x06ZEI.01\0\0", 9);
        const int laenge = 10 + int(zufall.bounded(5000));
        for (int k = 0; k < laenge; ++k)
            d.append(char(zufall.bounded(256)));
        pruefen(d, "zufall", false);
    }
}

TEST_F(Beschaedigt, FlippedBytesInAGoodFile)
{
    const QByteArray gut = gute_datei();
    QRandomGenerator zufall(777);
    for (int n = 0; n < 60; ++n) {
        QByteArray d = gut;
        for (int k = 0; k < 4; ++k) {
            const qsizetype pos = 84939 + zufall.bounded(d.size() - 84939);
            d[pos] = char(zufall.bounded(256));
        }
        pruefen(d, "gekippt", false);
    }
}

// Counts and sizes far beyond the data or the tables.
TEST_F(Beschaedigt, HugeCountsAreRefused)
{
    struct TFall {
        const char *name;
        QByteArray stream;
    };
    auto tag = [](char t, std::initializer_list<uint8_t> bytes) {
        QByteArray q(1, t);
        for (uint8_t v : bytes)
            q.append(char(v));
        return q;
    };
    const TFall faelle[] = {
        {"Ansicht mit 4 GB", tag('Q', {1, 'A', 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Ansicht kurz", tag('Q', {1, 'A', 0x10, 0, 0, 0})},
        {"Milliarde Blaetter", tag('u', {0x00, 0xCA, 0x9A, 0x3B})},
        {"negative Blaetter", tag('u', {0xFF, 0xFF, 0xFF, 0xFF})},
        {"Infozeile 65535", tag('p', {0xFF, 0xFF})},
        {"Textur 4 GB", tag('X', {0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Schraffur 4 GB", tag('=', {1, 'a', 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Polygon 65535 Punkte", tag('F', {0xFF, 0xFF, 0, 0})},
        {"Verlauf 65535", tag('V', {0xFF, 0xFF, 7, 0xFF, 0xFF})},
        {"Rohbild 65535 breit", tag('i', {})},
        {"Bitmap negativ", tag('I', {})},
        {"Fliesstext 255 Zeilen", tag('D', {})},
        {"Maske ohne Bild", tag(char(0xDC), {0xFF, 0xFF, 0xFF, 0x7F, 'B', 'M', 0xFF, 0xFF, 0xFF, 0x7F})},
        {"Metafile 2 GB", tag('J', {})},
    };
    for (const TFall &f : faelle) {
        TDateibau b;
        b.rahmen();
        b.p.bytes(f.stream);
        // Records that take coordinates first get them, then the huge field.
        if (f.stream[0] == 'i') {
            for (int k = 0; k < 4; ++k)
                b.p.dbl(1);
            b.p.word(65535);
            b.p.word(65535);
        } else if (f.stream[0] == 'I' || f.stream[0] == 'J') {
            for (int k = 0; k < 4; ++k)
                b.p.dbl(1);
            b.p.long32(f.stream[0] == 'I' ? -5 : 0x7FFFFFFF);
        } else if (f.stream[0] == 'D') {
            for (int k = 0; k < 2; ++k)
                b.p.dbl(1);
            for (int k = 0; k < 3; ++k)
                b.p.single(1);
            b.p.byte(0);
            b.p.byte(255);
        }
        b.p.bytes("nur noch wenige Bytes");
        pruefen(b.p.daten, f.name, true);
    }
}

TEST_F(Beschaedigt, TooManyLayersAndSubLayers)
{
    for (int fall = 0; fall < 2; ++fall) {
        TSchreibpuffer p;
        p.byte(6);
        p.bytes("ZEI.01\0\0", 8);
        p.word(8);
        p.byte(1);
        p.word(100);
        p.word(100);
        p.byte(0);
        p.trenner();
        p.bytes(QByteArray(18, '\0'));
        p.trenner();
        p.byte(1);
        const int ebenen = fall == 0 ? 70 : 1;
        for (int l = 0; l < ebenen; ++l) {
            p.kurztext(QStringLiteral("E"));
            p.byte(1);
            p.dbl(0);
            p.byte(1);
            p.byte(1);
            for (int s = 0; s < (fall == 1 ? 80 : 0); ++s) {
                p.kurztext(QStringLiteral("U"));
                p.byte(1);
            }
            p.byte(0);
        }
        p.byte(0);
        p.byte(1);
        p.byte(1);
        // No terminator anywhere behind: the section cannot be recovered.
        pruefen(p.daten, "ebenen", true);
    }
}
