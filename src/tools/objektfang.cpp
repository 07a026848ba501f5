#include "tools/objektfang.h"

#include "kernel/objektzugriff.h"

uint8_t hilfslinie_erkannt = 0, endloshilfslinie_erkannt = 0;
uint8_t hilfslinienbegrenzung_aus = 0;

std::function<void(int32_t, double &, double &, double &, double &)> hilfslinie_begrenzen_haken;

void hilfslinie_begrenzen(int32_t i, double &x1, double &y1, double &x2, double &y2)
{
    if (hilfslinie_begrenzen_haken) {
        hilfslinie_begrenzen_haken(i, x1, y1, x2, y2);
        return;
    }
    int16_t stil = 0;
    objektlinienstil(i, stil);
    hilfslinie_erkannt = stil >= 50 ? 1 : 0;
    endloshilfslinie_erkannt = (stil >= 60 && stil <= 69) ? 1 : 0;
}
