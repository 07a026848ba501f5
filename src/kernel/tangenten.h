// Tangent constructions of the construction tools 202, 203 and 205. Drawing units; the
// user coordinate system's rotation does not enter. A circle is an element of kind 2 whose
// two radii are equal.
#pragma once

// Of the two touching points of the tangents from E = (ex, ey) to the circle (mx, my, r),
// the one nearer to pick point 1 (masspunktx1, masspunkty1); unchanged when E is not outside.
void tangentenpunkt(double &tx, double &ty, double mx, double my, double r, double ex, double ey);
// Tool 203: the tangent line to the circles gefundenesobjekt and zweitesobjekt, as one undo
// step; nothing for ellipses and for one circle inside the other.
void zweikreistangente_anlegen();
// Tool 205: the half circle joining the two picked circles; the caller begins the undo step
// before and stamps the new element afterwards.
void tangentialbogen_anlegen();
