// The picture of the main window's hidden image PMultiImage1 (24 bits per pixel): the image
// export and the clipboard's bitmap copy render the drawing into it, the print job rasterises
// its pages in it. The renderer knows its canvas as the target multiimage.
#pragma once

class TBitmap;

// Empty (0 × 0) until a caller gives it a size; registered as the renderer's target on first use.
TBitmap &PMultiImage1();
