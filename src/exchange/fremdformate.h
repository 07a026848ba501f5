// The readers of foreign drawing formats the open commands use: DXF and WMF files by way of the
// exchange format RWA (KVG and DVG drawings: exchange/altformate.h).
#pragma once

#include <QString>

// Whether the reader of the format (".DXF", ".WMF") is there; the open
// commands refuse the file with a message, before the drawing changes, while it is not.
bool fremdformat_vorhanden(const QString &endung);

// Convert a DXF or WMF file into an exchange file rwa.
void dxfzuascii(const QString &dxf, const QString &rwa);
void wmfzuascii(const QString &wmf, const QString &rwa);
// Read an exchange file into the drawing.
void asciidatei_lesen(const QString &rwa);
