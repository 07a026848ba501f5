// Which keys are held down, as the message loop has seen them (in place of the platform's
// asynchronous key state): held now, or pressed since the last question about that key.
// Tests may answer instead.
#pragma once

#include <functional>

// The mouse buttons held down count as keys of these codes (below every Qt key code).
constexpr int taste_linke_maustaste = 0x01, taste_rechte_maustaste = 0x02, taste_mittlere_maustaste = 0x04;

// Starts watching the application's key presses and releases (needs the application); called
// again, it puts the watcher before the filters installed since, so it sees what they hold back.
void tastenzustand_einrichten();
// The Qt key is held down now.
bool taste_gehalten(int qttaste);
// The Qt key is held down now or was pressed since the last call for it; the call forgets
// that earlier press.
bool taste_gedrueckt(int qttaste);
// Answers both questions instead of the watched keys; nullptr restores them.
void tastenzustand_ersetzen(std::function<bool(int qttaste)> abfrage);
