#include "layers/ansichten.h"

#include "layers/blattverschiebung.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "layers/projektmanager.h"
#include "platform/rundung.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QByteArray>

#include <bit>
#include <cmath>
#include <exception>
#include <cstring>

std::array<TAnsichtdaten, 25> ansichten;
std::array<QString, 25> ansichtsnamen;

QByteArray ansicht_als_bytes(const TAnsichtdaten &ansicht)
{
    static_assert(std::endian::native == std::endian::little);
    return QByteArray(reinterpret_cast<const char *>(&ansicht), ansichtdatengroesse);
}

TAnsichtdaten ansicht_aus_bytes(const QByteArray &bytes)
{
    TAnsichtdaten a;
    if (bytes.size() == ansichtdatengroesse)
        std::memcpy(&a, bytes.constData(), ansichtdatengroesse);
    return a;
}

void ansichtmerken(int n)
{
    if (n < 0 || n > 24)
        return;
    ansichtsnamen[0] = QStringLiteral("Originalansicht");
    TAnsichtdaten &a = ansichten[size_t(n)];
    a.links = int32_t(Round(ansichtlinks));
    a.oben = int32_t(Round(ansichtoben));
    a.pixelgroesse = pixelgroesse;
    a.flaechen = flaechenanzeigen;
    a.schraffuren = schraffurenanzeigen;
    a.texte = beschriftungenanzeigen;
    a.bemassungen = bemassungenanzeigen;
    a.bitmaps = bitmapsanzeigen;
    a.verlaeufe = verlaeufeanzeigen;
    a.blattrand = blattrandanzeigen;
    a.stiftbreiten = stiftbreitenanzeigen;
    a.hilfslinien = hilfslinienanzeigen;
    a.editiertebemassung = editiertebemassunganzeigen;
    a.platzhalter = platzhalteranzeigen;
    for (int l = 1; l <= 64; ++l) {
        a.sichtbarkeit[0][size_t(l - 1)] = ebenensichtbarkeit[0][size_t(l)];
        for (int s = 1; s <= 64; ++s)
            a.sichtbarkeit[size_t(l)][size_t(s - 1)] = ebenensichtbarkeit[size_t(l)][size_t(s)];
        a.aktiveunterebenen[size_t(l - 1)] = aktiveunterebenen[size_t(l)];
        a.unterebenenanzeigemodi[size_t(l - 1)] = unterebenenanzeigemodi[size_t(l)];
    }
    a.ebenenanzeigemodus = ebenenanzeigemodus;
    a.aktiveunterebene = aktiveunterebene;
    a.aktiveebene = aktiveebene;
    a.blatt = aktivesblatt == 0 ? uint8_t(1) : uint8_t(aktivesblatt);
    a.heftrandlinks = heftrandlinks;
}

void ansichtloeschen(int n)
{
    if (n >= 0 && n <= 24)
        ansichtsnamen[size_t(n)].clear();
}

void ansichtenloeschen()
{
    for (int n = 1; n <= 24; ++n)
        ansichtloeschen(n);
    ansichtenanzeigen();
}

void ansichtenanzeigen()
{
    fensterdienste().ansichtenanzeigen();
    projektmanager_auffrischen();
}

int ansichtsreiter(int n)
{
    if (n < 1 || n > 24 || ansichtsnamen[size_t(n)].isEmpty())
        return 0;
    int reiter = 0;
    for (int k = 1; k <= n; ++k)
        if (!ansichtsnamen[size_t(k)].isEmpty())
            ++reiter;
    return reiter;
}

int ansicht_des_reiters(int reiter)
{
    for (int k = 1; k <= 24; ++k)
        if (!ansichtsnamen[size_t(k)].isEmpty() && --reiter == 0)
            return k;
    return 0;
}

namespace {

bool modus_gueltig(uint8_t m) { return m <= 2; }
bool nummer_gueltig(uint8_t n) { return n >= 1 && n <= 64; }

// The stored record comes from a file: a value out of range is skipped, the current one stays.
void ansicht_uebernehmen(const TAnsichtdaten &a)
{
    if (std::isfinite(a.pixelgroesse) && a.pixelgroesse > 0)
        pixelgroesse = a.pixelgroesse;
    flaechenanzeigen = a.flaechen;
    schraffurenanzeigen = a.schraffuren;
    beschriftungenanzeigen = a.texte;
    bemassungenanzeigen = a.bemassungen;
    bitmapsanzeigen = a.bitmaps;
    verlaeufeanzeigen = a.verlaeufe;
    blattrandanzeigen = a.blattrand;
    stiftbreitenanzeigen = a.stiftbreiten;
    hilfslinienanzeigen = a.hilfslinien;
    editiertebemassunganzeigen = a.editiertebemassung;
    platzhalteranzeigen = a.platzhalter;
    heftrandlinks = a.heftrandlinks;
    for (int l = 1; l <= 64; ++l) {
        ebenensichtbarkeit[0][size_t(l)] = a.sichtbarkeit[0][size_t(l - 1)];
        for (int s = 1; s <= 64; ++s)
            ebenensichtbarkeit[size_t(l)][size_t(s)] = a.sichtbarkeit[size_t(l)][size_t(s - 1)];
        if (modus_gueltig(a.unterebenenanzeigemodi[size_t(l - 1)]))
            unterebenenanzeigemodi[size_t(l)] = a.unterebenenanzeigemodi[size_t(l - 1)];
        const uint8_t u = a.aktiveunterebenen[size_t(l - 1)];
        if (nummer_gueltig(u) && !unterebenennamen[size_t(l)][u].isEmpty())
            aktiveunterebenen[size_t(l)] = u;
    }
    if (modus_gueltig(a.ebenenanzeigemodus))
        ebenenanzeigemodus = a.ebenenanzeigemodus;
    const uint8_t b = a.aktiveebene;
    if (nummer_gueltig(b) && !ebenennamen[b].isEmpty()) {
        aktiveebene = b;
        const uint8_t c = a.aktiveunterebene;
        if (nummer_gueltig(c) && !unterebenennamen[b][c].isEmpty())
            aktiveunterebene = c;
    }
}

} // namespace

void ansichtaufrufen(int n)
{
    ansichtaufrufaktiv = 1;
    try {
        if (n >= 0 && n <= 24 && !ansichtsnamen[size_t(n)].isEmpty()) {
            const TAnsichtdaten &a = ansichten[size_t(n)];
            const int reiter = ansichtsreiter(n);
            ansicht_uebernehmen(a);
            // A sheet the drawing does not have reads as sheet 1, as 0 does.
            const int32_t blatt = a.blatt >= 1 && a.blatt <= blattanzahl ? a.blatt : 1;
            if (blattanzahl > 1 && blatt != aktivesblatt) {
                aktivesblatt = blatt;
                for (int k = 1; k <= blattanzahl && k <= 64; ++k)
                    fensterdienste().blattmenue_beschriften(k);
                blatt_zentrieren();
            }
            // Read again: the shift has moved the pan of this view as well.
            ansichtlinks = ansichten[size_t(n)].links;
            ansichtoben = ansichten[size_t(n)].oben;
            fensterdienste().ansicht_abgleichen(reiter);
        }
    } catch (const std::exception &) {
    }
    ansichtaufrufaktiv = 0;
}
