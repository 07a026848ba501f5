// libFuzzer target of the CGM reader (see cadleser_fuzzpruefung.h).
#include "cadleser_fuzzpruefung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    cadleser_pruefen(&cgm_lesen, daten, groesse);
    return 0;
}
