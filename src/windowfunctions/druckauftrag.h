// The print job: sheets of the drawing or the selection onto the printer object's current
// printer, fitted on one page or 1:1 on tiles, rastered by the printer driver or by the
// program in bands, with the sheet frame, fold and cut marks.
#pragma once

#include <QString>

#include <cstdint>

struct TDruckauftrag {
    double randversatzx = 0, randversatzy = 0; // mm: physical page offset of a one-page 1:1 print
    double massfaktor = 0;                     // mm per printer pixel
    int32_t spaltenpixel = 0;                  // printer pixels of the columns printed
    int32_t zeilenpixel = 0;                   // ... of the rows printed in this column
    int32_t seitenquer = 0, seitenhoch = 0;
    uint8_t gekachelt = 0;                     // 1 = 1:1, 0 = fitted
    uint8_t ausrichtungvorher = 0;             // 1 = landscape when the job began
    // Device values of the job, read once per orientation.
    int32_t logpixelsx = 0, physicalwidth = 0, physicalheight = 0;
};
extern TDruckauftrag druckauftrag;

// Prints sheets ersteblatt..letztesblatt (1-based) as one printer document by the switches of
// render/druckzustand.h (with blattunabhaengig the numbers only count passes). Asks before
// several pages; a failure (no printer, no resolution, a page count over 10 000, an output
// file that cannot be written, no memory at the smallest band) ends it with a German message.
// Every end aborts a document left open and restores the world size, the shift, the drawing
// scale, the cursor and the job flags; a band level stepped down stays. False after a failure.
bool drucken(int32_t ersteblatt, int32_t letztesblatt);
// The sheet frame, binding margin and fold marks on the current page (only while
// blattrandanzeigen is 1).
void seitedrucken();

// The spool name of a job: the drawing's file name, or "Neue Zeichnung".
QString druckname();
// A printer that writes files: asks for the file the next document goes to (the drawing's
// name with ".pdf" proposed). False when the user cancelled; true at once for other printers.
bool pdfziel_erfragen();
