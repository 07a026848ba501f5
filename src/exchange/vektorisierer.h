// "In &Vektoren umwandeln": the picture of the selected bitmap or area fill traced into line
// elements laid over it. Sparse pictures go through the line tracer (straight runs of one exact
// colour in four directions), dense ones through the area tracer (despeckled, then horizontal
// and vertical runs of similar colour). Eight passes join vectors that continue each other;
// every remaining vector becomes one line in its colour, all in one undo step.
#pragma once

#include "platform/grundtypen.h"

#include <QImage>

#include <cstdint>
#include <vector>

// One pixel vector.
struct TVektordaten {
    uint16_t x1 = 0, y1 = 0; // start column and row (0 = left, top)
    uint16_t x2 = 0, y2 = 0; // end
    uint8_t richtung = 0;    // 1 horizontal, 2 vertical, 3 down-right, 4 down-left
    uint16_t laenge = 0;     // Int of the distance (line tracer), 0 (area tracer)
    int32_t farbe = 0;       // TColor of the run
    uint8_t entfernt = 0;    // 1 once merged into a later vector
};

// The vector list, 1-based (entry 0 unused), one contiguous array.
extern std::vector<TVektordaten> vektorliste;
extern int32_t vektoranzahl;
extern int32_t vektorkapazitaet;
// Merges counted by the passes; the progress window shows vektoranzahl - vektorenentfernt.
extern int32_t vektorenentfernt;

// Empties the list and grows it once (1000 entries).
void vektorliste_leeren();
// 1000 entries more; std::bad_alloc when the memory cannot be had.
void vektorliste_erweitern();
void vektor_anlegen(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t laenge,
                    uint8_t richtung, int32_t farbe);

// Red, green and blue each differ by less than 24.
bool farbe_aehnlich(TColor farbe1, TColor farbe2);
// Sum of the absolute differences of red, green and blue.
int farbabstand(TColor farbe1, TColor farbe2);

// The largest picture the tracers take: pixel positions are 16-bit.
constexpr int vektorbild_hoechstkante = 65535;

// The tracers alone on a picture (24 bits per pixel; converted otherwise): they fill the vector
// list, showing their progress in TBitmapstatus, and stop after the row in which the abort is
// seen. The list keeps what was found.
void linien_verfolgen(const QImage &bild);
void flaechen_verfolgen(const QImage &bild);
// The eight joining passes on the vector list. Pass 1 clears the abort request first.
// optimierungslaeufe runs pass 1, then each of the others while no abort is requested.
void optimierungslaeufe();
void optimierungslauf1();
void optimierungslauf2();
void optimierungslauf3();
void optimierungslauf4();
void optimierungslauf5();
void optimierungslauf6();
void optimierungslauf7();
void optimierungslauf8();

// The line tracer and the area tracer on the picture of auswahlbild: trace, join, transfer.
void linienverfolgung(const QImage &bild);
void flaechenverfolgung(const QImage &bild);
// The passes and the transfer of the live vectors into line elements over auswahlbild, one
// undo step. std::bad_alloc when a line cannot be made: the lines already made are taken
// back first.
void vektorenuebertragen();

// The command on auswahlbild. Refuses metafiles and pictures too large to trace with a
// message, before anything changes.
void vektorisieren();
