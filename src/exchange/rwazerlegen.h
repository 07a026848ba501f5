// The exchange file's record output in export mode, and the routines that write dimensions and
// line-end symbols as plain lines, arcs and texts for the DXF converter, which knows nothing else.
// Coordinates are sheet millimetres (y down), angles degrees counter-clockwise on the screen.
#pragma once

#include "exchange/rwa.h"
#include "platform/grundtypen.h"

#include <QString>

#include <cstdint>

class TCanvas;

// The records being written and what was written last: the attribute records go out only when
// their value changes.
struct TRwaAusgabe {
    TRwaDatei d;
    int32_t geschriebenefarbe = -1;
    int geschriebenerstift = 127;
    int geschriebenerstil = 127; // the element style whose "S" was written last
    int16_t elementstil = 0;     // style of the element being written
    bool exportmodus = true;     // "S" carries construction styles as plain ones
    TCanvas *messcanvas = nullptr; // texts are measured on it

    void satz(char art, int32_t wert);
    void farbe(int32_t f);
    void stift(int s);
    void stil(int16_t s);
    void caches_zuruecksetzen();
};

// Where asciilinie_schreiben (the hatch renderer's sink) writes; nullptr: nowhere.
void rwaausgabe_setzen(TRwaAusgabe *a);

// The style written for s in export mode: construction styles become plain ones.
int16_t stil_export(int16_t s);

// "P" when the pen changed, "S" with the element's style when that changed, then "L" rounded
// to 4 decimals.
void asciistiftlinie_schreiben(TRwaAusgabe &a, uint8_t stift, double x1, double y1, double x2,
                               double y2);
// A bare "L", the values as they are.
void asciistrecke_schreiben(TRwaAusgabe &a, double x1, double y1, double x2, double y2);
// One-line "D" record; in export mode the anchor moves as flowing texts' do.
void asciitext_schreiben(TRwaAusgabe &a, const QString &text, const QString &schrift, double x,
                         double y, double hoehe, double winkel);
// An arc, circle or ellipse: "B" where the converter takes it (round, unturned), else its
// outline as "F"; a hatch over the outline as lines when hatches are exported. Resets the
// attribute caches afterwards.
void asciibogen_schreiben(TRwaAusgabe &a, uint8_t stift, bool geschlossen, double cx, double cy,
                          double rx, double ry, double start, double ende, double drehung,
                          const QString &schraffur, int32_t farbe, int32_t fuellfarbe,
                          bool mitrand);
// A dimension terminator (0 arrow, 1 slash, 2 circle) at (x, y) given in hundredths of a unit.
void asciibegrenzung_schreiben(TRwaAusgabe &a, uint8_t art, double x, double y, double winkel,
                               double groesse);

// The hatch over the first anzahl points of the point list (sheet millimetres), written as
// line records.
void asciischraffur_schreiben(TRwaAusgabe &a, int32_t anzahl, uint8_t stift, TColor farbe,
                              const QString &schraffur);

// The dimension read last (bemassungsdaten; manual number position sheet-relative) of sub-kind
// art with its points, in the scale massstab of its layer; pen objektstift.
void asciibemassung_zerlegen(TRwaAusgabe &a, uint8_t art, TRwaPunkt p1, TRwaPunkt p2,
                             TRwaPunkt p3, TRwaPunkt p4, int32_t farbe, double massstab);
// Angle symbol (sub-kind 10): vertex is the number position, groesse the symbol's size.
void asciiwinkelbemassung_zerlegen(TRwaAusgabe &a, TRwaPunkt p1, TRwaPunkt p2, TRwaPunkt p3,
                                   double groesse, int32_t farbe);
// Angle dimension with a dimension arc (sub-kind 14).
void asciiwinkelbogen_zerlegen(TRwaAusgabe &a, TRwaPunkt p1, TRwaPunkt p2, TRwaPunkt p3,
                               TRwaPunkt p4, uint8_t stift, int32_t farbe);
// Level mark (sub-kinds 12, 13).
void asciikote_zerlegen(TRwaAusgabe &a, TRwaPunkt p1, TRwaPunkt p2, TRwaPunkt p3, TRwaPunkt p4,
                        uint8_t stift, int32_t farbe, double massstab);
// Arc-length dimension (sub-kind 11).
void asciibogenbemassung_zerlegen(TRwaAusgabe &a, TRwaPunkt p1, TRwaPunkt p2, TRwaPunkt p3,
                                  TRwaPunkt p4, uint8_t stift, int32_t farbe, double massstab);
// The start and end symbols of a line from p1 to p2 (shape 1..16 plus a size class taken
// from the start byte, as the display draws them), after its "L" record.
void asciilinienenden_zerlegen(TRwaAusgabe &a, uint8_t anfang, uint8_t ende, TRwaPunkt p1,
                               TRwaPunkt p2);
