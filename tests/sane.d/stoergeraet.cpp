// A SANE backend for the scanner tests that misbehaves on purpose, as KORVIDA_STOERUNG says:
// "lesen_haengt" never returns from a read, "abbruch_haengt" sends a 4 * 2 grey picture and
// then never returns from its cancel, "absturz" ends the process in a read, as a crashing driver would. The device is
// "stoer:0"; the dll backend finds the library through LD_LIBRARY_PATH.
#include <sane/sane.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

const SANE_Device geraet{"0", "Korvida", "Stoergeraet", "flatbed scanner"};
const SANE_Device *liste[] = {&geraet, nullptr};
int gesendet = 0;

bool stoerung(const char *art)
{
    const char *s = std::getenv("KORVIDA_STOERUNG");
    return s && std::strcmp(s, art) == 0;
}

[[noreturn]] void haengen()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

} // namespace

extern "C" {

SANE_Status sane_stoer_init(SANE_Int *version, SANE_Auth_Callback)
{
    if (version)
        *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

void sane_stoer_exit() {}

SANE_Status sane_stoer_get_devices(const SANE_Device ***geraete, SANE_Bool)
{
    *geraete = liste;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_stoer_open(SANE_String_Const name, SANE_Handle *h)
{
    if (std::strcmp(name, "0") != 0 && *name)
        return SANE_STATUS_INVAL;
    *h = const_cast<SANE_Device *>(&geraet);
    return SANE_STATUS_GOOD;
}

void sane_stoer_close(SANE_Handle) {}

SANE_Status sane_stoer_start(SANE_Handle)
{
    gesendet = 0;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_stoer_get_parameters(SANE_Handle, SANE_Parameters *p)
{
    *p = SANE_Parameters{SANE_FRAME_GRAY, SANE_TRUE, 4, 4, 2, 8};
    return SANE_STATUS_GOOD;
}

SANE_Status sane_stoer_read(SANE_Handle, SANE_Byte *daten, SANE_Int laenge, SANE_Int *n)
{
    *n = 0;
    if (stoerung("lesen_haengt"))
        haengen();
    if (stoerung("absturz"))
        std::_Exit(134);
    if (gesendet == 8)
        return SANE_STATUS_EOF;
    while (*n < laenge && gesendet < 8)
        daten[(*n)++] = SANE_Byte(gesendet++ * 30);
    return SANE_STATUS_GOOD;
}

void sane_stoer_cancel(SANE_Handle)
{
    if (stoerung("abbruch_haengt"))
        haengen();
}

} // extern "C"
