// Format of what the copy command puts on the clipboard.
#pragma once

#include <cstdint>

extern uint8_t zwischenablageformat; // 0 own format, 1 metafile, 2 bitmap
