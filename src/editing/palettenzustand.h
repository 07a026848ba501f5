// Click flags of the colour palette, and the tool code a palette sets while it gives the
// selection an attribute.
#pragma once

#include <cstdint>

// Set when the line-colour or the fill-colour half of a palette field was clicked; cleared
// when the selection is dropped.
extern uint8_t palettenklickmerker, palettenklickmerker2;

// For its lifetime the tool code names the attribute a palette gives the selection (901 a
// colour, 902 a pen or line style), which tells the assigners what the selection takes; a
// drawn fence's extents are computed first. The code before comes back at the end.
class TPalettencode {
public:
    explicit TPalettencode(uint16_t code);
    ~TPalettencode();
    TPalettencode(const TPalettencode &) = delete;
    TPalettencode &operator=(const TPalettencode &) = delete;

private:
    uint16_t vorher_;
};
