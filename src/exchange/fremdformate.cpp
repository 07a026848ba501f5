#include "exchange/fremdformate.h"

// Will answer true for each format as its reader is built; none is yet.
bool fremdformat_vorhanden(const QString &) { return false; }

// Will convert the DXF entities into exchange records.
void dxfzuascii(const QString &, const QString &) {}
// Will convert the metafile's records into exchange records.
void wmfzuascii(const QString &, const QString &) {}
// Will create the elements of the exchange records.
void asciidatei_lesen(const QString &) {}
