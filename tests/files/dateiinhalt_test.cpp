// Files read whole: every byte as in the file, at every size, and large drawings load as
// small ones do.
#include "dateitest.h"

#include "platform/dateiinhalt.h"
#include "files/zeichnungsdatei.h"
#include "kernel/objektverwaltung.h"

#include <QFile>

namespace {

QByteArray muster(qint64 n)
{
    QByteArray b(qsizetype(n), Qt::Uninitialized);
    uint32_t s = 12345;
    for (char &c : b) {
        s = s * 1664525u + 1013904223u;
        c = char(s >> 24);
    }
    return b;
}

QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class Dateiinhalt : public DateiTest {};

TEST_F(Dateiinhalt, JedeGroesseKommtByteFuerByte)
{
    const qint64 mb = qint64(1) << 20;
    for (const qint64 n : {qint64(0), qint64(1), 4 * mb - 1, 4 * mb, 6 * mb + 4097, 9 * mb + 3}) {
        SCOPED_TRACE(n);
        const QString datei = pfad(QStringLiteral("d%1").arg(n));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray b = muster(n);
        ASSERT_EQ(f.write(b), n);
        f.close();
        TDateiinhalt inhalt;
        ASSERT_TRUE(inhalt.lesen(datei, qint64(1) << 31));
        EXPECT_TRUE(inhalt.bytes() == b);
        // Read again into the same object.
        ASSERT_TRUE(inhalt.lesen(datei, n));
        EXPECT_TRUE(inhalt.bytes() == b);
        if (n > 0)
            EXPECT_FALSE(inhalt.lesen(datei, n - 1));
    }
}

TEST_F(Dateiinhalt, FehlendeDateiUndOrdnerSindNichtLesbar)
{
    TDateiinhalt inhalt;
    EXPECT_FALSE(inhalt.lesen(pfad(QStringLiteral("fehlt.kdz")), qint64(1) << 31));
    EXPECT_FALSE(inhalt.lesen(ordner.path(), qint64(1) << 31));
}

// A drawing far beyond the size the small path takes comes back as it was written: saved
// again, it gives the same file.
TEST_F(Dateiinhalt, GrosseZeichnungKommtUnveraendertZurueck)
{
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("schraffuren")));
    for (int k = 0; k < 150000; ++k)
        neue_linie(k % 997, k % 389, k % 991 + 0.5, k % 383 + 0.25, k % 7);
    const QString eins = pfad(QStringLiteral("eins.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(eins));
    ASSERT_GT(QFile(eins).size(), qint64(5) << 20);
    zeichnung_zuruecksetzen();
    zeichnungsdatei_lesen(eins);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    EXPECT_FALSE(ladenschaeden.vorhanden());
    const QString zwei = pfad(QStringLiteral("zwei.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(zwei));
    EXPECT_TRUE(lesen(zwei) == lesen(eins));
}
