// The exchange file RWA and the own converters between it and DXF and WMF files, which the
// file commands combine: DXF and WMF are read by converting them into an exchange file first,
// exported by writing one and converting it (WMF exports draw through the renderer instead).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

extern QString asciiversion;    // the version line of the exchange file read last
extern QString importdateiname; // the imported file's name without folder: the merge layer's name
extern int32_t asciischraffurwinkel; // hatch angle of the last negative "C" record
extern int32_t gruppenzaehler;       // group balance of the file read last

// Reads an exchange file into the drawing: plain mode, or merge mode while importeinfuegen is
// 1 (a new layer named importdateiname takes everything). A damaged file shows the message
// 60104 " CodeFeld: " and the record letter and changes nothing; ladenfehlgeschlagen is 1
// then. A file without the signature "RW" reads nothing, without a message.
void asciidatei_lesen(const QString &rwa);
// The same from bytes; pictures named by "I" records are looked for in ordner. Whether the
// drawing took the file.
bool asciidaten_lesen(const QByteArray &daten, const QString &ordner);
// Writes the drawing to SaveDialog1's name: plain mode, or export mode for the DXF converter
// while exportieren_aktiv is 1; only the active layer or sub-layer with exportaktiveebene or
// exportaktiveunterebene. Whether the file was written (the old one stays otherwise).
bool asciidatei_schreiben();

// The converters. The readers say what is wrong in a German message and return false, leaving
// no exchange file behind. asciizudxf returns 0 or an error number.
bool dxfzuascii(const QString &dxf, const QString &rwa);
bool wmfzuascii(const QString &wmf, const QString &rwa);
uint16_t asciizudxf(const QString &rwa, const QString &dxf);
bool asciizuwmf(const QString &rwa, const QString &wmf);
// The exchange file's bytes of a DXF file's bytes (sheet from the limits, else the extents,
// y mirrored so that a drawing exported as DXF reads back in place).
QByteArray dxf_zu_rwa(const QByteArray &dxf, QString &fehler);
// The same; ausgelassen says what was left out (damaged elements and inserts), as the CAD
// import reports it, or is empty.
QByteArray dxf_zu_rwa(const QByteArray &dxf, QString &fehler, QString &ausgelassen);
QByteArray wmf_zu_rwa(const QByteArray &wmf, QString &fehler);
// The same; ausgelassen says which records were left out as unreadable or damaged.
QByteArray wmf_zu_rwa(const QByteArray &wmf, QString &fehler, QString &ausgelassen);
// The largest metafile these read.
constexpr qint64 wmf_hoechstgroesse = qint64(256) * 1024 * 1024;
