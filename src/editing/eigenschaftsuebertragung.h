// "Eigenschaften übertragen": the properties of one element picked up into a store and
// written into others. A property travels only between elements that both have it.
#pragma once

#include <cstdint>

// Fills the store from element i.
void eigenschaften_aufnehmen(int32_t i);
// Writes the store into element i.
void eigenschaften_uebertragen(int32_t i);
