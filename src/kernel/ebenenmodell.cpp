#include "kernel/ebenenmodell.h"

#include "kernel/global.h"

uint8_t aktiveebene = 1, aktiveunterebene = 1;
std::array<uint8_t, 65> aktiveunterebenen = [] {
    std::array<uint8_t, 65> a{};
    a.fill(1);
    return a;
}();
uint8_t ebenenanzeigemodus = 1;
std::array<uint8_t, 65> unterebenenanzeigemodi = [] {
    std::array<uint8_t, 65> a{};
    a.fill(1);
    return a;
}();
std::array<std::array<uint8_t, 65>, 65> ebenensichtbarkeit = [] {
    std::array<std::array<uint8_t, 65>, 65> a{};
    for (auto &zeile : a)
        zeile.fill(1);
    return a;
}();
std::array<std::array<uint8_t, 65>, 65> ebenenschutz{};
std::array<double, 65> ebenenmassstaebe{};
uint8_t alleebenensichtbar = 0;

void ebenenmodell_zuruecksetzen()
{
    for (size_t l = 0; l <= 64; ++l) {
        ebenennamen[l].clear();
        for (QString &name : unterebenennamen[l])
            name.clear();
    }
    ebenennamen[1] = ebenenbezeichnung + QLatin1Char('1');
    unterebenennamen[1][1] = unterebenenbezeichnung + QLatin1Char('1');
    aktiveebene = 1;
    aktiveunterebene = 1;
    aktiveunterebenen.fill(1);
    for (auto &zeile : ebenensichtbarkeit)
        zeile.fill(1);
    for (auto &zeile : ebenenschutz)
        zeile.fill(0);
    ebenenmassstaebe.fill(0);
    alleebenensichtbar = 0;
}
