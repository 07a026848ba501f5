// Main-window display state that the store's colour getters read.
#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

#include <cstdint>

extern uint8_t bildaufbaulaeuft;  // 1 while a repaint draws
extern uint8_t rahmenvorhanden;   // 1 while the frame dragged with the select tool stays shown
extern uint8_t blinkphase;        // 1 while selected elements blink in markierungsfarbe
// The hatch names in use in the drawing (the main window's list box).
extern QStringList bildschraffurnamen;
// The drawing's textures: names (the main window's list box) and pictures, in parallel.
extern QStringList bildtexturnamen;
extern QList<QImage> zeichnungstexturen;
extern int32_t zeichnungstexturanzahl;
