// The option fields of the tool panels: the numbers some tools take before their first click
// (angles, dividing ratios and counts, fixed distances, chamfer length, fillet radius, pieces,
// the turn of the coordinate system), shown in the display unit and kept in drawing units, and
// the guide-line panel's colour, kind and move switches. While a field is typed in the Delete
// key belongs to it, and Esc puts back the value it had when it was entered.
#pragma once

class QObject;

// Limits, start values and captions of the fields below form, and their handlers.
void optionsfelder_einrichten(QObject *form);

// The limits (and for chamfer and fillet the value) of the distance, second distance, chamfer
// and fillet fields from the unit and the scale of the active layer; their unit captions.
void abstandpanel_einstellen();
void abstandpanel2_einstellen();
void fasenpanel_einstellen();
void abrundenpanel_einstellen();

// The exit handlers, by the field's object name ("FSpinEdit1" .. "FSpinEdit10", "hlanzahl",
// "lanzahl"): evaluate and clamp the text, store the value. Others call them to commit a value
// typed into a field.
void optionsfeld_verlassen(const char *name);
