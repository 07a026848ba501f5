#include "properties/linienstildialog.h"

#include "kernel/ansicht.h"
#include "kernel/fensterdienste.h"
#include "platform/canvas.h"
#include "render/musterlinien.h"

std::array<QImage, 75> linienbilder;

namespace {

constexpr int bildbreite = 112, bildhoehe = 12;

// The line across a white picture, drawn as the dialogs preview lines: 0.125 mm per pixel.
QImage linienbild(int code, uint8_t stift)
{
    QImage bild(bildbreite, bildhoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    const double pixel = pixelgroesse;
    pixelgroesse = 0.125;
    {
        TCanvas c(&bild);
        musterlinie_zeichnen(c, stift, 0, bildhoehe / 2, bildbreite, bildhoehe / 2, int16_t(code), 1);
    }
    pixelgroesse = pixel;
    return bild;
}

} // namespace

void linienbild_zeichnen(int n)
{
    if (n >= 1 && n <= 20)
        linienbilder[size_t(n)] = linienbild(n + 11, vorschaustift);
    else if (n >= 71 && n <= 124)
        linienbilder[size_t(n - 50)] = linienbild(n, vorschaustift);
}

void RenderLines()
{
    for (int n = 1; n <= 20; ++n)
        linienbild_zeichnen(n);
    for (int n = 71; n <= 124; ++n)
        linienbild_zeichnen(n);
    fensterdienste().linienstillisten_fuellen();
}

QImage linienstilbild(int code)
{
    size_t n = 0;
    if (code >= 12 && code <= 31)
        n = size_t(code - 11);
    else if (code >= 71 && code <= 124)
        n = size_t(code - 50);
    if (n > 0) {
        if (linienbilder[n].isNull())
            linienbild_zeichnen(code >= 71 ? code : code - 11);
        return linienbilder[n];
    }
    return linienbild(code, vorschaustift);
}

int linienstilcode(int position)
{
    if (position <= 30)
        return position + 1;
    if (position <= 79)
        return position + 40;
    if (position == 80)
        return 41;
    if (position == 81)
        return 42;
    return position + 38;
}

int linienstilposition(int code)
{
    if (code >= 1 && code <= 31)
        return code - 1;
    if (code == 41 || code == 42)
        return code + 39;
    if (code < 120)
        return code - 40;
    return code - 38;
}
