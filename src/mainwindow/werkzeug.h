// The running tool.
#pragma once

#include <cstdint>

using TWerkzeugcode = uint16_t;

// 0 no command, 100 the select tool; ranges by family (1 basic figures, 100 selection,
// 200 constructions, 300 dimensions, 400 gradients, 450 bitmaps, 500 texts,
// 600 transforms, 700 walls, 800 guide lines).
extern TWerkzeugcode werkzeugcode;
