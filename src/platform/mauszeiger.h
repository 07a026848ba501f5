// The screen cursor: where it is and moving it, in screen pixels. Tests replace both.
#pragma once

#include "platform/grundtypen.h"

#include <functional>

TPoint GetCursorPos();
void SetCursorPos(int32_t x, int32_t y);
// Replaces reading and moving the cursor; nullptr for both restores the real cursor.
void mauszeiger_ersetzen(std::function<TPoint()> lesen, std::function<void(TPoint)> setzen);
