// Exporting the drawing (or its active layer or sub-layer) as DXF, Windows metafile or
// exchange file, and importing DXF and WMF files into the open drawing.
#pragma once

#include <QString>

class TDateidialog;

// "Zeichnung exportieren" (filter "Autocad (*.DXF)", "Windows-Metafile (*.WMF)",
// "RWA-Dateien (*.rwa)") and "DXF importieren" ("Autocad (*.DXF)", "Metafiles (*.WMF)").
TDateidialog &SaveDialog4();
TDateidialog &OpenDialog4();

// Asks for a name in SaveDialog4 and writes the file by its extension (or the chosen filter):
// DXF through an exchange file and the converter, WMF drawn by the renderer, RWA as an exchange
// file. With exportaktiveebene or exportaktiveunterebene only that layer or sub-layer.
void zeichnungexportieren();
// Asks for a DXF or WMF file in OpenDialog4 and merges it into the drawing on a new layer named
// after it. Other extensions do nothing.
void fremdformat_importieren();
// Asks for an exchange file and merges it into the drawing ("&Dorix (RWA-Format)...").
void rwa_zuladen();

// The drawing (the active layer or sub-layer with the export flags) drawn into a metafile of
// the sheet's size: 32000 logical units along its longer side. Whether it was written.
bool wmf_exportieren(const QString &datei);
