// The tool buttons that start the outline-figure tools (drawing group, guide lines, the turn of
// the coordinate system), the area, gradient and flowing-text tools, the group buttons that
// show their panels, the option fields the tools read ("Ecken:", "Definition über
// Innenkreis", "Erzeugen als").
#pragma once

#include <cstdint>

class QObject;

// The common protocol of a tool button, by its object name: help topic, context help, erasing
// the rubber band, the variant options, the code, the tool start and the group memory. False
// for a button this table does not know.
bool werkzeugknopf_klicken(const char *name);

// The help test of a tool or group button: hilfekontext := tag; in help mode the topic is
// shown (and with aus the mode ends) and true returned.
bool knopfhilfe(int tag, bool aus);

// Connects the buttons of the main form (below form) and fills the option fields.
void werkzeugknoepfe_einrichten(QObject *form);
