// libFuzzer target of the HP-GL reader (see cadleser_fuzzpruefung.h).
#include "cadleser_fuzzpruefung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    cadleser_pruefen(&hpgl_lesen, daten, groesse);
    return 0;
}
