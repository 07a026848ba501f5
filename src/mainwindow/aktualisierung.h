// The update check.
#pragma once

#include <cstdint>

extern uint8_t updatesautomatisch; // the check runs by itself at start
