#include "layers/ansichten.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "mainwindow/blaetter.h"
#include "platform/rundung.h"
#include "render/sichtbarkeitsschalter.h"
#include "windowfunctions/anzeigeschalter.h"

#include <QByteArray>

#include <bit>
#include <cstring>

std::array<TAnsichtdaten, 25> ansichten;
std::array<QString, 25> ansichtsnamen;
uint8_t ansichtaufrufaktiv = 0;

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

// Will give the tab strip ansichtencontrol a tab per named view and name the recall items.
void ansichtenanzeigen() {}
