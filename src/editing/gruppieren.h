// Dissolving groups of the selection (grouping itself: kernel/gruppieren.h).
#pragma once

#include "kernel/gruppieren.h"

#include <cstdint>

// 1: ungrouping dissolves the nested groups of the selection as well.
extern uint8_t gruppeaufloesenuntergruppen;
// Dissolves the outermost selected groups (all of them with gruppeaufloesenuntergruppen): their
// markers leave the drawing order, their wall lines (kind 11) too, and their wall faces
// (kind 12) become lines. Then everything is deselected and the frame erased. Undo works
// through the caller's copy-on-modify.
void gruppe_aufloesen();
