// libFuzzer target of the wall intersection: the bytes describe a sequence of elements (wall
// lines, wall edges, polygons, group begins with several names, group ends and plain lines)
// on a few layers, with points that may be huge, zero-length or not finite. Every layer is
// intersected. Findings are crashes, sanitizer reports, hangs and a store that fails its
// integrity check or keeps cutting edges (abort).
#include "dimensions/wandverschnitt.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"

#include <QApplication>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Writes the finding to stderr and aborts, so libFuzzer records the input as a crash.
void pruefen(bool bedingung, const char *was)
{
    if (!bedingung) {
        std::fprintf(stderr, "Befund: %s\n", was);
        std::abort();
    }
}

// Reads the input front to back; past the end byte() yields 0 instead of reading beyond n, so a
// short input still builds complete elements.
struct Leser {
    const uint8_t *d;
    size_t n, k = 0;
    bool ende() const { return k >= n; }
    uint8_t byte() { return k < n ? d[k++] : 0; }
    // One selector byte picks the kind of value: NaN, infinity, 1e12 and zero use only that byte,
    // and every other selector reads one byte more. Past the end the selector is 0, so the value
    // is NaN.
    double zahl()
    {
        const uint8_t a = byte();
        switch (a % 16) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return std::numeric_limits<double>::infinity();
        case 2: return 1e12;
        case 3: return 0;
        // Worked example: selector 0x25 falls to this case (0x25 % 16 is 5), its high half is 2,
        // and a next byte of 10 gives 10*4 + 2 - 200 = -158. The results range from -200 to 835.
        default: return double(int(byte()) * 4 + (a >> 4)) - 200.0;
        }
    }
};

// Stamps the element with the highest index with the chosen undo mark and a swap mark of 0.
void stempeln(uint8_t zustand)
{
    undozustand_setzen(objektanzahl, TUndomarke(zustand));
    undotauschzustand_setzen(objektanzahl, 0);
}

} // namespace

// libFuzzer's arguments are ignored. The static argc and argv outlive the QApplication, which
// keeps references to them.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "waende_fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    // Every message is answered with OK, so no message box waits for a click.
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    // The three record lists are emptied before systemkern_init, so nothing from the previous
    // input stays in the store.
    linienliste.alle_freigeben();
    polygonliste.alle_freigeben();
    gruppenliste.alle_freigeben();
    systemkern_init();
    // The element marks drawn below run from 1 to 3, so they fall below, at and above this undo
    // level of 2.
    undostufe = 2;
    hoechsteundostufe = 3;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    punktliste_platz(16);
    wandstaerke = 0;
    Leser l{daten, groesse};
    static const char *const namen[] = {"Mauerlinien", "mauerlinien", "Wand", "Mauer", ""};
    int tiefe = 0;
    // At most 400 elements are made per input, which bounds the run time; the loop also ends once
    // the bytes run out.
    for (int k = 0; k < 400 && !l.ende(); ++k) {
        const uint8_t art = l.byte();
        aktiveebene = uint8_t(1 + (l.byte() % 3));
        const uint8_t zustand = uint8_t(1 + l.byte() % 3);
        // Style 127 is the value the check after the intersection rejects on a surviving wall
        // edge.
        linienstil = int16_t(l.byte() % 2 ? 1 : 127);
        switch (art % 7) {
        case 0:
        case 1:
            mauerlinie_anlegen(0, l.zahl(), l.zahl(), l.zahl(), l.zahl());
            stempeln(zustand);
            break;
        case 2:
            mauerkante_anlegen(0, l.zahl(), l.zahl(), l.zahl(), l.zahl());
            stempeln(zustand);
            break;
        case 3: {
            // One to seven corners, within the 16 places reserved above.
            const int n = 1 + l.byte() % 7;
            for (int p = 0; p < n; ++p) {
                punktlistex[size_t(p)] = l.zahl();
                punktlistey[size_t(p)] = l.zahl();
            }
            punktanzahl = uint16_t(n);
            linienstil = -1;
            polygon_anlegen(0);
            stempeln(zustand);
            break;
        }
        case 4:
            neuergruppenname = QString::fromLatin1(namen[l.byte() % 5]);
            gruppenanfang_anlegen();
            stempeln(zustand);
            // tiefe counts the open group begins. An end is written only while one is open, and
            // the loop below closes the rest, so every input leaves the groups balanced.
            ++tiefe;
            break;
        case 5:
            if (tiefe > 0) {
                gruppenende_anlegen();
                stempeln(zustand);
                --tiefe;
            }
            break;
        default:
            linie_anlegen(0, l.zahl(), l.zahl(), l.zahl(), l.zahl());
            stempeln(zustand);
            break;
        }
    }
    while (tiefe-- > 0) {
        gruppenende_anlegen();
        stempeln(1);
    }
    linienstil = 1;
    // Every layer is marked as a wall layer before the walls are computed and intersected.
    wandebenen.fill(1);
    waendeberechnen();
    waendeverschneiden(2);
    // Looks only at live wall edges: any of them that still carries style 127 is a finding.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) != art_mauerkante || !objekt_lebt(i))
            continue;
        int16_t stil = 0;
        objektlinienstil(i, stil);
        pruefen(stil < 127, "Schnittkante geblieben");
    }
    // strukturfehlergemeldet is reset before the check, and each message the check sends is
    // counted through a temporary hook.
    strukturfehlergemeldet = 0;
    int meldungen = 0;
    meldungshaken_setzen([&meldungen](const TMeldung &) {
        ++meldungen;
        return int(mrOk);
    });
    datenstruktur_pruefen();
    // The counting hook captures a local by reference, so the quiet hook has to replace it before
    // this function returns.
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    pruefen(meldungen == 0, "Integritaetspruefung");
    return 0;
}
