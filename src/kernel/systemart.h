// What the platform offers. The program runs on one modern platform, which has everything
// the Windows NT family had (rotated pictures, large textures).
#pragma once

#include <cstdint>

extern uint8_t windowsnt; // always 1
