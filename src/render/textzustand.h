// The text tool's state shared by the text tools, the text editor and the text properties,
// the attribute code of flowing texts (one character per text character) and the layout of
// formatted lines: measuring and re-wrapping to a line width.
//
// Attribute value, a set of bits: 1 bold, 2 italic, 4 underlined, 8 struck out, 16 background
// in the text's second colour, 32 raised, 64 lowered. Its character: "0".."9" for 0..9, the
// Windows-1252 character of code value + 55 from 10 on ("A" = 10, 73 = "€", 127 = "¶").
#pragma once

#include <QString>

#include <cstdint>

// Lines and format lines of the text being created or edited are textzeilen and
// textformatzeilen (kernel/global.h), lines 1..255.
constexpr int textzeilenmaximum = 255;

extern uint8_t textzeilenanzahl;   // lines in use, 1..255
extern int32_t textzeilenbreite;   // line-width limit in layout pixels
extern uint16_t textschrifthoehe;  // font height in layout pixels
extern uint16_t textwinkel;        // text angle in 0.1 degree, used by the layout
extern uint8_t textabsatzformat;   // 0 left, 1 centred, 2 right (wrapped), 4 free lines
extern QString textschriftname;    // font of the text being created and of the measuring
// Current values of the text tool that every new flowing text takes: line spacing in percent,
// 3D depth (percent of the height), 3D direction (0 none, 1..8 the angles 0°..315°) and the
// gradient code (direction 1 horizontal, 2 vertical; + 50 "HLS 1", + 100 "HLS 2").
extern uint8_t textzeilenabstand, text3dtiefe, text3drichtung, textverlauf;
extern uint8_t texteditorabgebrochen; // 1 when the editor was last left with "Abbrechen"
// Current style flags (1 = set) of the text properties and the style digit.
extern uint8_t textfett, textkursiv, textunterstrichen, textdurchgestrichen, texthochgestellt,
    texttiefgestellt, texthintergrund;

// The attribute character of a value (0..127) and the value of a character; an invalid or
// missing character is 0 (plain).
QString formatziffer(uint8_t wert);
QChar formatzeichen(uint8_t wert);
uint8_t formatzifferwert(const QString &zeichen);
uint8_t formatzifferwert(QChar zeichen);
// "0".."7": 1 bold + 2 italic + 4 underlined from textfett, textkursiv, textunterstrichen.
QString textstilziffer();

// Width in layout pixels of a formatted line (font textschriftname at textschrifthoehe), with
// a margin of 2 %; 0 for an empty line.
int32_t textzeilenbreite_messen(const QString &zeile, const QString &format);
// The same for the first n characters of textzeilen[i] in the layout font.
int32_t pufferzeilenbreite_messen(int i, int n);
// Re-wraps textzeilen/textformatzeilen 1..textzeilenanzahl to textzeilenbreite layout pixels
// with the font schrift at hoehe pixels: paragraphs end at carriage returns, words (up to and
// including a blank) are never split, a line as wide as the limit moves on. Sets
// textzeilenanzahl and textschrifthoehe. At most 255 lines: the words beyond go onto line 255.
void textschrift_setzen(int16_t hoehe, const QString &schrift);
