// Readers of the foreign vector formats the CAD import takes besides DXF. Each fills the same
// model as the DXF reader (millimetres, y upwards), so the import, the picture import and the
// symbol converter treat every format alike. Each checks the whole input before it fills z;
// false with a German message in fehler leaves z empty.
#pragma once

#include "exchange/dxfleser.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// HP-GL and HP-GL/2 plot files (PCL and PJL around them skipped). Where bytes that belong to no
// plot follow readable commands, what came before is read: true, and fehler says where it stopped.
bool hpgl_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler);
// SVG drawings (px at 96 dpi); nothing outside the file is read.
bool svg_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler);
// Binary CGM, versions 1 to 4; clear-text CGM gets a message.
bool cgm_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler);
// DWG drawings, read by a bounded child process.
bool dwg_lesen(const QString &datei, TDxfZeichnung &z, QString &fehler);

enum class TCadformat : uint8_t { keins, dxf, dwg, hpgl, svg, cgm };

// The format by the file name's extension, case ignored (".plt", ".hgl", ".hpgl" ... are HP-GL).
TCadformat cad_format(const QString &datei);
// Reads the file by its format into z. False with a German message in fehler (empty when the
// extension names no format); z is then empty. True with a message: read up to damage, the
// message says where it stopped.
bool cad_laden(const QString &datei, TDxfZeichnung &z, QString &fehler);
// The same for a format given by the caller (a plot file under any name, say).
bool cad_laden(const QString &datei, TCadformat format, TDxfZeichnung &z, QString &fehler);
