// The coordinate-entry panel Koordinateneingabe: its layout for the running tool and phase,
// and the typed point, which acts exactly like a click there (take-over) and is previewed by
// the tool's rubber band while it is typed.
#pragma once

#include "platform/grundtypen.h"

#include <array>
#include <cstdint>

class QLineEdit;
class QObject;
class QString;

// The reference line picked by the construction tools in phase 1 (x1, y1, x2, y2, drawing
// units); the typed length of a perpendicular or parallel is measured from its foot point.
extern std::array<double, 4> referenzlinie;

// Rebuilds and shows the panel for the current tool code and phase: captions, axis labels,
// which edits and boxes are shown and enabled; copies the phase's klickaktiv flag into
// klickinbearbeitung.
void koordinateneingabe_anpassen();
// An edit of the panel disabled (grey) or enabled (window colour).
void eingabefeld_sperren(QLineEdit *feld);
void eingabefeld_freigeben(QLineEdit *feld);
// The colour of a panel edit (kept as its "Color" property and shown as its background).
void eingabefeld_faerben(QLineEdit *feld, TColor farbe);

// OK of the panel: the typed values of the current phase become its point (or radius, angle,
// length) and the phase's click handler runs as after a click there.
void koordinateneingabe_uebernehmen(QObject *Sender);
// While the user types: the computed point goes to the phase's rubber-band routine.
void koordinateneingabe_vorschau(QObject *Sender);

// Two typed numbers as a point in drawing units: absolute from the coordinate origin or
// relative to the reference point, cartesian or polar (distance, angle), in the user's units,
// scale and turned axes with y upwards.
void eingabepunkt_berechnen(const QString &xtext, const QString &ytext, bool polar, bool relativ,
                            double &x, double &y);
// One edit as a number without changing its text: expressions evaluated, "," or "." accepted,
// unreadable text 0, held to [min, max].
double eingabewert_lesen(QLineEdit *feld, double min, double max);

// Lays the panel's controls out in their groups (once the form exists).
void koordinateneingabe_einrichten(QObject *form);
// The panel keeps the highest height it has needed; it learns the height of its boxes
// with all its rows, so the drawing surface does not shrink the first time a tool needs them.
void koordinateneingabe_hoehe_lernen(QObject *form = nullptr);
