#include "editing/massstabsumrechnung.h"

#include "editing/ebenenauswahl.h"
#include "editing/transformationen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "platform/dienste.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

bool faktor_gueltig(double f) { return f > 0 && std::isfinite(f); }

void meldung()
{
    MessageDlg(QString::fromUtf8("Die Elemente konnten nicht auf den neuen Maßstab umgerechnet werden."),
               mtError, mbOK, 0);
}

} // namespace

bool ebenen_umrechnen(const std::array<bool, 65> &ebenen, double faktor)
{
    if (!faktor_gueltig(faktor)) {
        meldung();
        return false;
    }
    if (faktor == 1.0)
        return true;
    const double ox = koordinatenursprungx, oy = koordinatenursprungy;
    if (!std::isfinite(ox) || !std::isfinite(oy)) {
        meldung();
        return false;
    }
    const double dx = (1 - faktor) * ox, dy = (1 - faktor) * oy;
    const uint8_t vorher = ebenenumrechnung;
    ebenenumrechnung = 1;
    bool gelungen = true;
    try {
        const int32_t bis = std::min(objektanzahl, objektkapazitaet);
        for (int32_t i = 1; i <= bis; ++i) {
            uint8_t l = 0;
            ebene(i, l);
            if (!ebenen[l])
                continue;
            // About the origin: p' = o + f (p - o) = f p + (1 - f) o.
            objekt_skalieren(i, faktor, faktor);
            objekt_verschieben(i, dx, dy);
        }
    } catch (const std::exception &) {
        gelungen = false;
    }
    ebenenumrechnung = vorher;
    if (!gelungen)
        meldung();
    return gelungen;
}

bool zeichnungsmassstab_umrechnen(double alt, double neu)
{
    std::array<bool, 65> ebenen{};
    for (size_t l = 1; l <= 64; ++l)
        ebenen[l] = ebenenmassstaebe[l] == 0.0;
    return ebenen_umrechnen(ebenen, alt / neu);
}

bool ebenenmassstab_umrechnen(uint8_t l, double alt, double neu)
{
    std::array<bool, 65> ebenen{};
    ebenen[ebene_gueltig(l)] = true;
    return ebenen_umrechnen(ebenen, alt / neu);
}
