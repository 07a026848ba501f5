// State of the symbol catalogue and the texture panel.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

extern uint8_t katalogziehen; // 1 while a catalogue symbol is dragged
extern int32_t texturfaktor;  // texture scale of new fills, percent
extern int16_t texturdrehung; // texture rotation of new fills: -270, -180, -90, 0, 90, 180, 270
// The pictures of the texture list's items (texturListBox), in its order, and their files.
extern QList<QImage> texturbilder;
extern QStringList texturdateien;
// The symbol picked in the catalogue, which follows the mouse onto the drawing surface; empty
// when none is picked.
extern QString symboldatei;
// 1: an inserted symbol is fitted from its own scale to the active layer's ("Anpassen").
extern uint8_t symbolmassstabanpassen;
extern uint8_t symbolgezogen;   // 1 once the picked symbol is being placed by the mouse
extern uint8_t symboleinfuegen; // 1 while tool 119 places an inserted symbol
// The undo steps when the placing began, for taking an abandoned insertion back.
extern int8_t gesicherteundostufe;
extern uint8_t gesichertehoechsteundostufe;
