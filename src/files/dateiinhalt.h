// The bound of picture files, beside the routine every reader opens its files with.
#pragma once

#include "kernel/bildspeicher.h"
#include "platform/dateiinhalt.h"

// The most bytes a picture file may hold: an uncompressed picture of bild_hoechstpixel pixels.
constexpr qint64 bilddateigrenze = qint64(bild_hoechstpixel) * 4 + (qint64(1) << 20);
