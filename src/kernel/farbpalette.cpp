#include "kernel/farbpalette.h"

namespace {
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
} // namespace

const std::array<int32_t, 46> standardfarbpalette{
    0,
    rgb(0, 0, 0), rgb(64, 64, 64), rgb(128, 128, 128), rgb(192, 192, 192), rgb(255, 255, 255),
    rgb(255, 192, 192), rgb(255, 128, 128), rgb(255, 64, 64), rgb(255, 0, 0), rgb(192, 0, 0),
    rgb(128, 0, 0),
    rgb(128, 64, 0), rgb(192, 128, 0), rgb(255, 128, 0), rgb(255, 192, 0), rgb(255, 255, 0),
    rgb(255, 255, 128), rgb(255, 255, 192),
    rgb(192, 255, 192), rgb(128, 255, 128), rgb(64, 255, 64), rgb(0, 255, 0), rgb(0, 192, 0),
    rgb(0, 128, 0), rgb(0, 128, 64),
    rgb(0, 192, 128), rgb(0, 255, 192), rgb(0, 255, 255), rgb(128, 255, 255), rgb(192, 255, 255),
    rgb(192, 192, 255), rgb(128, 128, 255), rgb(64, 64, 255), rgb(0, 0, 255), rgb(0, 0, 192),
    rgb(0, 0, 128),
    rgb(64, 0, 128), rgb(128, 0, 192), rgb(192, 0, 255), rgb(255, 0, 255), rgb(255, 64, 255),
    rgb(255, 128, 255), rgb(255, 192, 255), rgb(255, 0, 192), rgb(255, 0, 128)};

std::array<int32_t, 46> farbpalette = standardfarbpalette;

const QString keinepalettetext = QStringLiteral("Die gewählte Datei ist keine gültige Farbpalette.");

QByteArray farbpalette_daten(const std::array<int32_t, 46> &palette)
{
    QByteArray daten;
    daten.reserve(9 + 45 * 4);
    daten.append(char(5));
    daten.append("PAPAL", 5);
    daten.append(char(0));
    daten.append(char(0));
    daten.append(char(45));
    for (size_t n = 1; n <= 45; ++n) {
        const uint32_t w = uint32_t(palette[n]);
        for (int b = 0; b < 4; ++b)
            daten.append(char((w >> (8 * b)) & 0xFF));
    }
    return daten;
}

bool farbpalette_lesen(const QByteArray &daten, std::array<int32_t, 46> &palette, QString &fehler)
{
    if (daten.size() < 8 || uint8_t(daten[0]) != 5 || daten.mid(1, 5) != "PAPAL") {
        fehler = keinepalettetext;
        return false;
    }
    if (daten.size() < 9) {
        fehler = QStringLiteral("Die Farbpalette ist unvollständig und wurde nicht geladen.");
        return false;
    }
    int anzahl = uint8_t(daten[8]);
    if (anzahl > 44)
        anzahl = 45;
    if (daten.size() < 9 + 4 * qsizetype(anzahl)) {
        fehler = QStringLiteral("Die Farbpalette ist unvollständig und wurde nicht geladen.");
        return false;
    }
    for (int n = 1; n <= anzahl; ++n) {
        const qsizetype o = 9 + 4 * qsizetype(n - 1);
        uint32_t w = 0;
        for (int b = 0; b < 4; ++b)
            w |= uint32_t(uint8_t(daten[o + b])) << (8 * b);
        palette[size_t(n)] = int32_t(w);
    }
    return true;
}
