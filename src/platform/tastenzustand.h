// Which keys are held down now, as the message loop has seen them (in place of the
// platform's asynchronous key state). Tests may answer instead.
#pragma once

#include <functional>

// Starts watching the application's key presses and releases (once; needs the application).
void tastenzustand_einrichten();
// The Qt key is held down now.
bool taste_gehalten(int qttaste);
// Answers taste_gehalten instead of the watched keys; nullptr restores them.
void tastenzustand_ersetzen(std::function<bool(int qttaste)> abfrage);
