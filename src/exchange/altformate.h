// Drawings and symbols of the earlier products: DVG drawings and symbols, KVG drawings. Nothing
// is written in these formats. Each reader checks the whole file before the drawing changes:
// a wrong signature or a damaged header reads nothing; a file damaged further on (a record
// cut off, a KVG without its end tag) reads up to the damage, and ladenschaeden says what is
// lost, so that the open commands can ask first.
#pragma once

#include <QByteArray>
#include <QString>

// Whether the bytes can be read: false for a wrong signature or a damaged header. Sets
// ladenschaeden to what a reading would lose (a KVG's pictures that cannot be read count as
// damaged records; named ones are looked for beside dateiname).
bool dvgdaten_lesbar(const QByteArray &daten);
bool kvgdaten_lesbar(const QByteArray &daten, const QString &dateiname);

// Read the checked bytes of a file into the emptied drawing: sheet, scale, unit, pens, layers, elements.
// Esc offers the load-abort dialog; "Alles verwerfen" sets ladenfehlgeschlagen. A KVG names
// its pictures beside dateiname.
void dvgladen(const QByteArray &daten);
void kvgladen(const QByteArray &daten, const QString &dateiname);

// Whether the first altsignaturlaenge bytes of a file begin a DVG drawing or symbol, a KVG
// drawing: the rest of a file is read only then.
constexpr qint64 altsignaturlaenge = 16;
bool dvgsignatur(const QByteArray &kopf, bool symbol);
bool kvgsignatur(const QByteArray &kopf);

// Reads the DVG symbol file datei as dvgsymboldaten_lesen does; one that is no regular file,
// too large or of another kind says "Falsches Dateiformat" and reads nothing.
bool dvgsymboldatei_lesen(const QString &datei);
// Reads the DVG symbol named by OpenDialog2 into the current drawing as one undo step: its
// elements selected and moved to the drawing origin, symbolmassstab set. A wrong header says
// "Falsches Dateiformat" and reads nothing. Whether elements came in.
bool dvgsymbolladen();
// The same from bytes (the symbol's damage is reported, not asked about).
bool dvgsymboldaten_lesen(const QByteArray &daten);
