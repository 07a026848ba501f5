// Drawings from outside that are larger than they look or name what is no picture: the
// reader reads no more than the drawing holds, refuses what cannot be one with a message and
// leaves the open drawing, and never waits on a FIFO or reads a device. Groups take their
// extents from their members, however deep they nest.
#include "dateitest.h"

#include "editing/gruppenmarken.h"
#include "files/zeichnungsdatei.h"
#include "kernel/bildspeicher.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "testhilfen.h"

#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include <string>

namespace {

void schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(inhalt), inhalt.size());
}

} // namespace

class Fremddateien : public DateiTest {};

// A drawing of a few hundred bytes in a file of 4 GiB (the rest a hole of zeros) opens after
// reading a small piece; a file of that size whose first bytes are no drawing is refused
// after its signature, and the open drawing stays.
TEST_F(Fremddateien, AHugeFileIsReadOnlyAsFarAsItsDrawingGoes)
{
    ASSERT_GE(gelesene_bytes(), 0);
    neue_linie(10, 20, 30, 40, 3);
    neue_linie(50, 60, 70, 80, 4);
    const QStringList vorher = elemente();
    const QString datei = pfad(QStringLiteral("gross.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    const qint64 riesig = qint64(4) << 30;
    ASSERT_TRUE(QFile::resize(datei, riesig));
    zeichnung_zuruecksetzen();
    MeldungsRecorder meldungen;
    qint64 anfang = gelesene_bytes();
    zeichnungsdatei_lesen(datei);
    EXPECT_LT(gelesene_bytes() - anfang, qint64(64) << 20);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    EXPECT_EQ(elemente(), vorher);
    EXPECT_TRUE(meldungen.meldungen().empty());

    const QString fremd = pfad(QStringLiteral("fremd.kdz"));
    schreiben(fremd, QByteArray("\x06KEINE!", 7) + QByteArray(64, 'x'));
    ASSERT_TRUE(QFile::resize(fremd, riesig));
    anfang = gelesene_bytes();
    zeichnungsdatei_lesen(fremd);
    EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
    EXPECT_EQ(ladenfehlgeschlagen, 1);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!"));
    EXPECT_EQ(elemente(), vorher);
}

// The oldest variants name a picture file beside the drawing: a link to a device and a FIFO
// of that name give no picture, and reading neither blocks nor runs without end; the pictures
// that are there but cannot be read are named in one message, a missing one is no loss.
TEST_F(Fremddateien, APictureBesideTheDrawingIsOnlyARegularFile)
{
    QImage bild(3, 2, QImage::Format_RGB888);
    bild.fill(QColor(10, 20, 30));
    schreiben(pfad(QStringLiteral("echt.png")), bild_als_png(bild, 9));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pfad(QStringLiteral("null.png"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad(QStringLiteral("rohr.png"))).constData(), 0600), 0);
    TDateibau b;
    b.signatur = "tI1.02";
    b.formatwort = 4;
    b.rahmen();
    for (const char *name : {"null.png", "rohr.png", "fehlt.png", "echt.png"}) {
        b.p.byte('I');
        for (double v : {1.0, 2.0, 30.0, 40.0})
            b.p.dbl(v);
        b.p.kurztext(QString::fromLatin1(name));
    }
    b.linie(1, 1, 5, 5);
    b.ende();
    const QString datei = pfad(QStringLiteral("alt.pla"));
    schreiben(datei, b.p.daten);
    MeldungsRecorder meldungen;
    zeichnungsdatei_lesen(datei);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Diese Bilder neben der Zeichnung können nicht gelesen werden und fehlen in ihr:\r\n") +
                  pfad(QStringLiteral("null.png")) + QStringLiteral("\r\n") + pfad(QStringLiteral("rohr.png")));
    const QStringList gelesen = elemente();
    ASSERT_EQ(gelesen.size(), 2);
    EXPECT_TRUE(gelesen[0].startsWith(QStringLiteral("art=16 "))) << gelesen[0].toStdString();
    EXPECT_TRUE(gelesen[1].startsWith(QStringLiteral("art=1 "))) << gelesen[1].toStdString();
}

// Each group read from a file holds the extents of its live members, nested groups and
// groups left open included: the same extents the group routine computes over the store.
TEST_F(Fremddateien, GroupsReadTakeTheExtentsOfTheirMembers)
{
    TDateibau b;
    b.rahmen();
    auto gruppe = [&b] {
        b.p.byte('G');
        for (double v : {0.0, 0.0, 1.0, 1.0})
            b.p.dbl(v);
        b.p.kurztext(QString());
        b.abschluss();
    };
    auto ende = [&b] {
        b.p.byte('Y');
        b.abschluss();
    };
    // ( l ( l ( ) l ) ( text ) ) l ( l ( l   — the last two left open.
    gruppe();
    b.linie(100, 200, 110, 190);
    gruppe();
    b.linie(120, 150, 300, 170);
    gruppe();
    ende();
    b.linie(90, 250, 95, 255);
    ende();
    gruppe();
    b.p.byte('T');
    for (double v : {500.0, 500.0})
        b.p.dbl(v);
    for (float v : {3.5f, 0.0f, 0.0f})
        b.p.single(v);
    for (int k = 0; k < 6; ++k)
        b.p.byte(0);
    b.p.kurztext(QStringLiteral("Text"));
    b.p.kurztext(QStringLiteral("Arial"));
    b.abschluss();
    ende();
    ende();
    b.linie(1000, 1000, 1001, 1001);
    gruppe();
    b.linie(400, 410, 420, 430);
    gruppe();
    b.linie(600, 610, 620, 630);
    b.ende();
    zeichnungsdaten_lesen(b.p.daten);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    ASSERT_EQ(objektanzahl, 19);
    struct TRahmen {
        double x1, y1, x2, y2;
    };
    std::vector<std::pair<int32_t, TRahmen>> gelesen;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektarten[size_t(i)] == art_gruppenanfang) {
            TRahmen r{};
            gruppenrahmen(i, r.x1, r.y1, r.x2, r.y2);
            gelesen.emplace_back(i, r);
        }
    ASSERT_EQ(gelesen.size(), 6u);
    const TRahmen erwartet[] = {{90, 150, 300, 255}, {90, 150, 300, 255}, {1e9, 1e9, -1e9, -1e9},
                                {1e9, 1e9, -1e9, -1e9}, {400, 410, 620, 630}, {600, 610, 620, 630}};
    for (size_t k = 0; k < gelesen.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(gelesen[k].second.x1, erwartet[k].x1);
        EXPECT_DOUBLE_EQ(gelesen[k].second.y1, erwartet[k].y1);
        EXPECT_DOUBLE_EQ(gelesen[k].second.x2, erwartet[k].x2);
        EXPECT_DOUBLE_EQ(gelesen[k].second.y2, erwartet[k].y2);
    }
    // The group routine over the whole store agrees with every one of them.
    for (int32_t i = objektanzahl; i >= 1; --i)
        if (objektarten[size_t(i)] == art_gruppenende)
            gruppenausdehnung_aktualisieren(i);
    for (const auto &[i, r] : gelesen) {
        SCOPED_TRACE(i);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        gruppenrahmen(i, x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ(x1, r.x1);
        EXPECT_DOUBLE_EQ(y1, r.y1);
        EXPECT_DOUBLE_EQ(x2, r.x2);
        EXPECT_DOUBLE_EQ(y2, r.y2);
    }
}
