#include "render/exportbild.h"

#include "platform/canvas.h"
#include "render/renderer.h"

TBitmap &PMultiImage1()
{
    static TBitmap bild(0, 0, pf24bit);
    zeichenziele.multiimage = &bild.Canvas();
    return bild;
}
