// The files of the text editor: a bounded subset of RTF, and plain text.
//
// RTF read: groups, control words, \'hh (Windows-1252), \uN with \ucN, the colour table;
// the destinations \*, \fonttbl, \stylesheet, \info, \pict and \object are skipped. Taken
// are \b \i \ul \ulnone \strike \super \sub \nosupersub \up \dn \plain \highlight \cb
// \chcbpat \par \line; \tab is dropped, everything else ignored. Written: the same set, \up6
// and \dn6 for raised and lowered, \highlight for the background.
// Plain text is written in Windows-1252 with CR LF; read as UTF-8 when it starts with the
// UTF-8 mark or is valid multibyte UTF-8, else as Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// One paragraph: its characters and one attribute value per character (the bits of the
// flowing-text attribute code: 1 bold, 2 italic, 4 underlined, 8 struck out, 16 background,
// 32 raised, 64 lowered).
struct TFormatabsatz {
    QString text;
    std::vector<uint8_t> werte;
    friend bool operator==(const TFormatabsatz &, const TFormatabsatz &) = default;
};
using TFormattext = std::vector<TFormatabsatz>;

// Files larger than this are refused.
constexpr qsizetype textdateigrenze = 4 * 1024 * 1024;
// Groups nested deeper are refused.
constexpr int rtfgruppentiefe = 200;

// Reads at most maxabsaetze paragraphs (more sets abgeschnitten). False with a German message
// in fehler for a file that cannot be read; the text is then empty.
bool rtf_lesen(const QByteArray &daten, TFormattext &text, QString &fehler,
               int maxabsaetze = 1 << 20, bool *abgeschnitten = nullptr);
bool textdatei_lesen(const QByteArray &daten, TFormattext &text, QString &fehler,
                     int maxabsaetze = 1 << 20, bool *abgeschnitten = nullptr);
// RTF when the data start with "{\rtf", plain text otherwise.
bool formattext_lesen(const QByteArray &daten, TFormattext &text, QString &fehler,
                      int maxabsaetze = 1 << 20, bool *abgeschnitten = nullptr);

// schrift names the font of the whole text, punkte its size in points.
QByteArray rtf_schreiben(const TFormattext &text, const QString &schrift, double punkte);
QByteArray textdatei_schreiben(const TFormattext &text);
