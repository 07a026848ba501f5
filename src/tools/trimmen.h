// The routines behind the trim tools. Each works on the two picked elements gefundenesobjekt
// and zweitesobjekt with their pick points (masspunktx1, masspunkty1) and
// (masspunktx2, masspunkty2), drawing units, and records one undo step.
#pragma once

// 101: the first line cut or extended to the crossing with the second (with beidetrimmen
// the second as well), keeping the side of its pick point.
void linien_trimmen();
// 102: a fillet arc of radius abrundungsradius between the two lines, right behind the first
// line; the lines trimmed by abrundungsmodus.
void abrunden();
// 103: a chamfer line of length fasenlaenge; the lines trimmed by fasenmodus.
void befasen();
// 104: the line ends at its crossing with the circle, ellipse or arc.
void linieankreis_trimmen();
// 105: the circle or arc shortened at its crossings with the second (both with
// kreisebeidetrimmen).
void kreise_trimmen();
// 106: the circle, ellipse or arc shortened or extended at its two crossings with the line.
void kreisanlinie_trimmen();
// 137, 138: the line ends at its crossing with the polyline or curve.
void linieankurve_trimmen();
