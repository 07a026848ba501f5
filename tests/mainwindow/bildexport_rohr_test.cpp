// A picture exported into a FIFO whose reader goes in the middle: the export fails with the
// cause, and the program lives on with SIGPIPE at its default.
#include "bildexporttest.h"
#include "rohr.h"

#include <sys/stat.h>

TEST_F(BildexportTest, FifoDessenLeserMittendrinGeht)
{
    TSigpipeStandard standard;
    zeichnen();
    const QString fifo = pfad(QStringLiteral("rohr.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // 320 × 200 as BMP: 192,054 bytes into a pipe of 4 KiB.
    TFifoleser leser(fifo, true);
    ASSERT_TRUE(leser.offen());
    TUhrSteht uhr;
    dateidialoge.waehlen(fifo);
    bedienen([&](TBilddialog &d) {
        d.RadioButton[10]->click();
        d.Button1->click();
    });
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen().back().text,
              QStringLiteral("Das Bild konnte nicht als ") + fifo +
                  QStringLiteral(" gespeichert werden.\r\n\r\nDas Programm, das aus „") + fifo +
                  QStringLiteral("“ las, hat die Verbindung beendet, bevor alles geschrieben war.\r\n\r\nDie Datei "
                                 "wurde an Ort und Stelle beschrieben und ist nun eventuell unvollständig."));
    EXPECT_FALSE(sigpipe_wartet());
}
