#include "palettes/farbpalette.h"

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
