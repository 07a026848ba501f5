// The keyboard as the program asks it outside its key handlers: is a key down now, or was it
// pressed since the last question about it. An application-wide event filter watches every
// key; tests replace the answers.
#pragma once

#include <functional>

// Watches the keys from now on (once per application; later calls do nothing).
void tastenzustand_einrichten();

// True when the key (a Qt::Key) is down now or was pressed since the last query of that key;
// the query forgets the earlier press.
bool taste_gedrueckt(int taste);

// Tests answer instead of the keyboard; nullptr restores it.
void tastenzustand_ersetzen(std::function<bool(int taste)> antwort);
