// The dimension and measuring family (codes 301 to 319): clicks that pick elements or fix
// points, the XOR previews of every phase, and the dimension each command creates as one undo
// step. Points 1 to 4 (masspunktx1 ..) arrive in surface pixels and become drawing units as
// the command goes on; point 5, the hand-placed number, stays in pixels.
#pragma once

#include <QString>

#include <cstdint>

class QObject;

// The polygon edges that came with the first and the second picked line.
extern uint16_t erstekante, zweitekante;
// First point pair taken from the picked element (line ends, diameter ends D1 and D2, centre
// and circle point, first leg; for 306 the radial points C + r·u1 and C + R'·u1).
extern double objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2;
// Second point pair (second leg; for 306 C + r·u2 and C + R'·u2; the segment ends E1, E2 of
// the chains).
extern double masslinienpunktx1, masslinienpunkty1, masslinienpunktx2, masslinienpunkty2;
// Centre of the picked circle or arc, vertex of an angle; its two radii (for 306 the second
// becomes the radius of the dimension arc).
extern double bogenmittelpunktx, bogenmittelpunkty, bogenradius, massbogenradius;
// Start, end and rotation of the picked arc, leg angles, and scratch angles (degrees; the
// linear rubber band leaves the direction towards the dimension line + 90° in messwinkel2, in
// radians).
extern float messwinkel1, messwinkel2, messwinkel3;
// Offsets from the foot of the cursor on the measured line to the two measured points.
extern double massversatzx1, massversatzy1, massversatzx2, massversatzy2;
// Direction from the base line towards the dimension line of a chain (radians; the unit
// vector is (sin, cos) of it), and where the extension lines of its links start.
extern double masslinienrichtung;
extern double masshilfslinienanfang;
// The reference line of 318 and the foot of point 1 on it.
extern double referenzlinienx1, referenzlinieny1, referenzlinienx2, referenzlinieny2;
extern double referenzfusspunktx, referenzfusspunkty;
// Variant of the chain 311: horizontal, vertical, or diagonal when both are 0.
extern uint8_t masskettehorizontal, masskettevertikal;
// State flag of the dimension tools, reset by some buttons.
extern uint8_t bemassungsschrittmerker;
// Number of links placed by hand in the running chain.
extern int32_t kettensegmentnummer;
// Size of the number box of phase 5 (pixels).
extern int32_t masszahlbreite, masszahlhoehe;
// The fixed figure of phase 5 (pixels): knee and shoulder end of a leader, the foot of the
// cursor on the shoulder, the direction from the arc centre to the cursor (degrees).
extern int32_t vorschaupunktx1, vorschaupunkty1, vorschaupunktx2, vorschaupunkty2;
extern double hilfspunktx;
extern float masstextwinkel;
// Texts of the last area measurement.
extern QString flaechentext, umfangtext;

// The steps of phases 1 to 5 (x, y: the mouse on the surface, used where an element is
// picked; the phase's point is in masspunktxN).
void bemassungsklick1(QObject *Sender, int32_t x, int32_t y);
void bemassungsklick2(QObject *Sender, int32_t x, int32_t y);
void bemassungsklick3(QObject *Sender, int32_t x, int32_t y);
void bemassungsklick4(QObject *Sender, int32_t x, int32_t y);
void bemassungsklick5(QObject *Sender, int32_t x, int32_t y);
// The mouse-move previews of phases 1 to 5.
void bemassungsvorschau1(QObject *Sender, int32_t x, int32_t y);
void bemassungsvorschau2(QObject *Sender, int32_t x, int32_t y);
void bemassungsvorschau3(QObject *Sender, int32_t x, int32_t y);
void bemassungsvorschau4(QObject *Sender, int32_t x, int32_t y);
void bemassungsvorschau5(QObject *Sender, int32_t x, int32_t y);
// Erases the preview, phase 1, the mouse freed, the group's last tool active again.
void bemassungsabbruch();
// Erases whatever preview is on the screen; the phase stays.
void bemassungsvorschau_loeschen();

// The value of dimension i in the user's unit; false when it has none (angles, level marks,
// an edited text that is no number).
bool masswert(int32_t i, double &wert);
// Size of the text eingabetext in the dimension font (masszahlbreite, masszahlhoehe).
void masszahl_vermessen();

// Enters the family into the dispatch tables.
void bemassungswerkzeuge_einrichten();
