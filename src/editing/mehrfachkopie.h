// Copies of the selection: the duplicate in place, and the multiple copies in a row, a grid or
// a circle. Each routine works inside the undo step its caller has begun; the copies are new
// elements behind all others, stamped with the current step.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class TFortschrittsfenster;

// What the three multiple-copy dialogs leave for their commands (drawing units, y downwards).
extern int32_t linearanzahl;                             // 0: cancelled
extern double linearverschiebungx, linearverschiebungy;  // from one copy to the next
extern int32_t matrixanzahlx, matrixanzahly;             // both 0: cancelled
extern double matrixverschiebungx, matrixverschiebungy;  // between columns and rows
extern int32_t zirkularanzahl;                           // 0: cancelled
extern float zirkularwinkel;                             // degrees per copy

// The colour, line style and pen the creators take, given back when it goes out of scope.
class Zeichenattribute {
public:
    Zeichenattribute();
    ~Zeichenattribute();
    Zeichenattribute(const Zeichenattribute &) = delete;
    Zeichenattribute &operator=(const Zeichenattribute &) = delete;

private:
    int32_t farbe_;
    int16_t stil_;
    uint8_t stift_;
};

// Appends a copy of element i of any kind, its record whole (a curve that is not filled
// without fill attributes, a gradient made anew); the new element number, 0 when none was
// made.
int32_t objekt_duplizieren(int32_t i);

// Copies every selected element (walking the elements there were when it began); the copies end
// selected, their sources deselected. A group is copied as a block with its markers.
void auswahl_duplizieren();

// anzahl copies, each (dx, dy) from the one before; the sources stay selected.
void auswahl_linearkopieren(int32_t anzahl, double dx, double dy);
// ny + 1 rows of nx + 1 places, the source at column 0 of row 0: (nx + 1)(ny + 1) − 1 copies,
// copy (c, r) at (c × dx, r × dy) along the user's axes (turned by koordinatensystemwinkel).
// The sources stay selected.
void auswahl_matrixkopieren(int32_t nx, int32_t ny, double dx, double dy);
// anzahl copies about (cx, cy), copy k turned by k × winkel: modus 0 (radial) moves each copy
// so that the centre of its extents turns and keeps its orientation, modus 1 (rotation) turns
// the copy itself. The sources stay selected.
void auswahl_zirkularkopieren(uint8_t modus, int32_t anzahl, double winkel, double cx, double cy);

// One long copy run: clears abbruchangefordert, shows the status text and the gauge of the
// main window and, once the run takes a while, the modal progress window; at its end the gauge
// is hidden.
class TKopierlauf {
public:
    explicit TKopierlauf(const QString &statustext);
    ~TKopierlauf();
    TKopierlauf(const TKopierlauf &) = delete;
    TKopierlauf &operator=(const TKopierlauf &) = delete;
    // gemacht of gesamt steps are done: when the rounded percentage changed it is shown and
    // pending messages run. True once the run is to stop (abbruchangefordert).
    bool schritt(int64_t gemacht, int64_t gesamt);

private:
    std::unique_ptr<TFortschrittsfenster> fenster_;
    int prozent_ = 0;
};
