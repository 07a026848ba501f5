#include "editing/kategorieauswahl.h"

#include "kernel/objektverwaltung.h"

void auswahl_fixieren()
{
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        if (auswahlmarken[size_t(i)] != 0)
            fixiermarke_setzen(i, 1);
}

void fixierung_aufheben()
{
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        fixiermarke_setzen(i, 0);
}
