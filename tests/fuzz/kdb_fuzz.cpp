// libFuzzer target of the dimension-style profiles (".kdb"): the bytes are a profile file,
// read whole or refused; what was read is written and read back to the same values.
// Findings are crashes, sanitizer reports, hangs and a read that does not survive its own
// writing (abort).
#include "dimensions/bemassungsprofile.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "kdb_fuzz";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    TBemassungsprofil p;
    QString fehler;
    if (!bemassungsprofil_lesen(QByteArray(reinterpret_cast<const char *>(daten), qsizetype(groesse)), p, fehler))
        return 0;
    const QByteArray text = bemassungsprofil_text(p);
    TBemassungsprofil q;
    if (!bemassungsprofil_lesen(text, q, fehler) || bemassungsprofil_text(q) != text) {
        std::fprintf(stderr, "Befund: ein gelesenes Profil liest sich nach dem Schreiben anders\n");
        std::abort();
    }
    return 0;
}
