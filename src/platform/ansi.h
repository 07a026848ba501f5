// Windows-1252, the encoding of every text file and string field the program writes as ANSI.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

QString ansi_zu_text(const QByteArray &bytes);
// Characters outside Windows-1252 become "?".
QByteArray text_zu_ansi(const QString &text);

// One character: the character of a byte, and the byte of a character (false when the
// character has none; a surrogate half never has one).
QChar ansi_zeichen(uint8_t byte);
bool ansi_byte(QChar zeichen, uint8_t &byte);
