// Fixture part of the snap tests: layers, display switches and snap settings as a plain
// drawing session has them, every grid and helper off, the line tool in its first phase.
#pragma once

void fangeinstellungen_fuer_test();
