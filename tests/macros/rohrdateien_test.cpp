// A macro's text file that is a FIFO: a reader that goes before FILEWRITE fails the write with
// its cause at FILECLOSE and ends nothing; a reader that takes nothing leaves "Abbrechen".
#include "makrotest.h"
#include "rohr.h"

#include "platform/dienste.h"
#include "platform/fortschrittsfenster.h"

#include <sys/stat.h>

namespace {

const QString vor_ort = QStringLiteral("\r\n\r\nDie Datei wurde an Ort und Stelle beschrieben und ist nun eventuell "
                                       "unvollständig.");

TEST_F(MakroTest, FifoDessenLeserGeht)
{
    TSigpipeStandard standard;
    const QString fifo = makropfad + QStringLiteral("rohr.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TFifoleser leser(fifo, false);
    ASSERT_TRUE(leser.offen());
    // The reader goes while the macro's message is shown.
    std::vector<QString> texte;
    const TMeldungshaken vorher = meldungshaken();
    meldungshaken_setzen([&](const TMeldung &m) {
        texte.push_back(m.text);
        leser.schliessen();
        return int(mrOk);
    });
    lauf(QStringLiteral("rohr.txt () 1 FILEOPEN (Leser geht) ALERT (Zeile) FILEWRITE 1 FILECLOSE"));
    meldungshaken_setzen(vorher);
    const QString fehler = QStringLiteral("Die Datei „") + fifo +
                           QStringLiteral("“ konnte nicht geschrieben werden.\r\n\r\nDas Programm, das aus „") + fifo +
                           QStringLiteral("“ las, hat die Verbindung beendet, bevor alles geschrieben war.") + vor_ort;
    EXPECT_EQ(texte, (std::vector<QString>{QStringLiteral("Leser geht"), fehler}));
    EXPECT_EQ(stapel(), std::vector<QString>{fifo});
    EXPECT_FALSE(sigpipe_wartet());
}

// The pipe holds 4 KiB; a line of 10,000 characters waits until "Abbrechen" of the window.
TEST_F(MakroTest, FifoDessenLeserNichtsNimmt)
{
    TSigpipeStandard standard;
    const QString fifo = makropfad + QStringLiteral("rohr.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TFifoleser leser(fifo, false);
    ASSERT_TRUE(leser.offen());
    TUhrSteht uhr;
    TFortschrittsfenster::verzoegerung = 0;
    {
        ModalKlicker klicker("QProgressDialog", "Abbrechen");
        lauf(QStringLiteral("rohr.txt () 1 FILEOPEN (") + QString(10000, QLatin1Char('x')) +
             QStringLiteral(") FILEWRITE (mehr) FILEWRITE 1 FILECLOSE"));
        EXPECT_EQ(klicker.geklickt(), 1);
    }
    TFortschrittsfenster::verzoegerung = 400;
    EXPECT_EQ(meldungsanzahl(), 1u);
    EXPECT_EQ(meldung(), QStringLiteral("Die Datei „") + fifo +
                             QStringLiteral("“ konnte nicht geschrieben werden.\r\n\r\nDas Schreiben in „") + fifo +
                             QStringLiteral("“ wurde abgebrochen, weil das lesende Programm keine Daten annahm.") +
                             vor_ort);
    EXPECT_EQ(leser.wartend(), 4096);
}

} // namespace
