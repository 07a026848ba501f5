// The pictures of the user line styles and of the further styles from code 71 on, which every
// line-style list of the program shows, and the routine that paints them anew.
#pragma once

#include <QImage>

#include <array>

// Picture 1..20: complex pattern n (code 11 + n); picture 21..74: code n + 50 (71..124).
// 112 × 12 pixels each.
extern std::array<QImage, 75> linienbilder;

// Paints all 74 pictures from the current tables, then lets the main window's style lists and
// the open line-style form take them. Called when the tables changed: at start, after the
// line-style form's Cancel and loading, and after a drawing brought its own styles.
void RenderLines();
// Paints picture n (1..20, or a code 71..124) alone.
void linienbild_zeichnen(int n);
// The picture of any line-style code as the style lists show it (112 × 12).
QImage linienstilbild(int code);

// The line-style lists of the dialogs: list position to line-style code and back.
int linienstilcode(int position);
int linienstilposition(int code);
// Number of entries of such a list (codes 1..31, 71..124, 41 and 42).
constexpr int linienstillistenlaenge = 87;
