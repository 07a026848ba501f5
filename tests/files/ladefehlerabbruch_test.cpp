// The store debugger's switch "Laden im Fehlerfall abbrechen": the reader stops at the first
// damaged record instead of leaving it behind and reading on.
#include "dateitest.h"

#include "files/zeichnungsdatei.h"
#include "kernel/ebenenschutz.h"
#include "kernel/objektverwaltung.h"

TEST(Ladefehlerabbruch, AmErstenBeschaedigtenDatensatzSchluss)
{
    TDateibau b;
    b.rahmen();
    b.linie(1, 2, 3, 4);
    b.p.byte(0xEE); // no record of this kind
    b.p.byte(0x01);
    b.p.trenner();
    b.linie(5, 6, 7, 8);
    b.ende();
    for (uint8_t abbruch : {uint8_t(0), uint8_t(1)}) {
        zeichnung_zuruecksetzen();
        ladefehlerabbruch = abbruch;
        zeichnungsdaten_lesen(b.p.daten);
        ladefehlerabbruch = 0;
        EXPECT_EQ(ladenschaeden.datensaetze, 1) << int(abbruch);
        EXPECT_EQ(objektanzahl, abbruch == 1 ? 1 : 2) << int(abbruch);
    }
}
