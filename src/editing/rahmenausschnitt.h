// The frame cut-out: copy or cut the parts of elements inside a rectangle.
#pragma once

#include <cstdint>

// The pieces inside the frame (minimum and maximum corner, drawing units) of every pickable
// line, polygon, curve and arc become new elements, as do copies of the selected bitmaps,
// area fills, metafiles, dimensions and texts. The new pieces end selected, everything else
// deselected. Runs inside the undo step the caller has begun.
void rahmen_kopieren(double x1, double y1, double x2, double y2);
// As the copy, and the elements that reach into the frame are split along it: their pieces
// outside stay unselected, the pieces inside end selected, the sources are deleted in the
// current undo step.
void rahmen_ausschneiden(double x1, double y1, double x2, double y2);
