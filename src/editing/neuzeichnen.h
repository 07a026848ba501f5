// The dirty rectangle of a partial repaint after an edit: boxes in drawing units, each widened
// by 10 pixels, collected into one rectangle in scaled units (drawing units / pixelgroesse).
#pragma once

#include <cstdint>

class TNeuzeichnen {
public:
    void box(double minx, double miny, double maxx, double maxy);
    void auswahl();    // the selection extents
    void rahmen();     // the frame last dragged (auswahlrechteck)
    void teilmarken(); // the extents of the part-marked elements
    // Makes it the dirty rectangle of the next repaint.
    void festlegen();
    // Repaints that rectangle (everything when nothing was collected).
    void neuzeichnen();
    bool gesetzt() const { return gesetzt_; }

    // A drawing coordinate in scaled units, rounded (0 for a value that is not finite).
    static int32_t skaliert(double v);

private:
    bool gesetzt_ = false;
    int32_t l_ = 0, o_ = 0, r_ = 0, u_ = 0;
};

// A full repaint.
void ganz_neuzeichnen();
// The frame last dragged takes the selection's extents.
void rahmen_auf_auswahl();
// After a selection command: the frame takes the selection's extents and, when something is
// selected, the drawing is repainted with the selection's frame.
void auswahl_zeigen();
