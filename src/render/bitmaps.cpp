#include "render/bitmaps.h"

// Will draw the picture into the parallelogram, leaving out its transparent colour when asked.
void bitmap_zeichnen(TCanvas &, int32_t, double, double, double, double, double, double,
                     QImage &, uint8_t, TColor)
{
}

// Will play the metafile's records into the parallelogram.
void metafile_zeichnen(TCanvas &, int32_t, double, double, double, double, double, double,
                       const QByteArray &)
{
}
