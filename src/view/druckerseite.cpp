/*
 * Reads the printer's page geometry into the global margins and, when blattvomdrucker is 1, into
 * the sheet size; otherwise it turns the printer to the sheet's orientation first. Device values
 * are converted to millimetres with the horizontal resolution for both axes, and any
 * std::exception sets the margins to 10.
 */
#include "view/druckerseite.h"

#include "kernel/ansicht.h"
#include "platform/drucker.h"
#include "platform/rundung.h"

#include <exception>

int32_t druckrandoben = 0, druckrandunten = 0, druckrandlinks = 0, druckrandrechts = 0;
uint8_t druckrandfrei = 0;
// randkorrekturaus is a reference to druckrandfrei, so both names read and write the same byte.
uint8_t &randkorrekturaus = druckrandfrei;
uint8_t blattvomdrucker = 0;

void druckerseite_lesen()
{
    // Margins start at zero so that the early return below leaves no margins from an earlier call.
    druckrandoben = druckrandunten = druckrandlinks = druckrandrechts = 0;
    try {
        TDrucker &drucker = Printer();
        TDruckergeraet g = drucker.Geraet();
        if (g.logpixelsx <= 0)
            throw EPrinter("no resolution");
        if (blattvomdrucker == 1) {
            // Pixels over dots per inch give inches, times 25.4 millimetres; e.g. 4960 pixels at
            // 600 dpi give 209.97, rounded 210, minus 2 makes a 208 mm sheet.
            blattbreite = double(Round(g.horzres / double(g.logpixelsx) * 25.4) - 2);
            blatthoehe = double(Round(g.vertres / double(g.logpixelsx) * 25.4) - 2);
        } else {
            drucker.SetQuerformat(blatthoehe < blattbreite);
            g = drucker.Geraet(); // the orientation turns the page
            if (g.logpixelsx <= 0)
                throw EPrinter("no resolution");
        }
        // One resolution for both directions, as the page set-up always did.
        const double d = g.logpixelsx / 25.4;
        const int64_t pw = Round(g.physicalwidth / d);
        const int64_t ph = Round(g.physicalheight / d);
        const int64_t hr = Round(g.horzres / d);
        const int64_t vr = Round(g.vertres / d);
        // Margins stay zero when the sheet is larger than the physical page, or when the printable
        // area is exactly the sheet plus 2 mm both ways, as it is right after the sheet was taken
        // from the printer above.
        if (blattbreite > double(pw) || blatthoehe > double(ph) ||
            (double(hr) == blattbreite + 2 && double(vr) == blatthoehe + 2))
            return;
        // druckrandfrei is reset only past the early return, so on that return it keeps its
        // earlier value.
        druckrandfrei = 0;
        if (double(hr) < blattbreite) {
            druckrandlinks = int32_t(Round(g.physicaloffsetx / d));
            // The right margin is what is left of the sheet width after the printable width and
            // the left offset; e.g. sheet 210, printable 200 and left 4 give 6.
            druckrandrechts = int32_t(Round(blattbreite - double(hr) - druckrandlinks));
        } else {
            druckrandlinks = druckrandrechts = 0;
            druckrandfrei = 1;
        }
        if (double(vr) < blatthoehe) {
            druckrandoben = int32_t(Round(g.physicaloffsety / d));
            druckrandunten = int32_t(Round(blatthoehe - double(vr) - druckrandoben));
        } else {
            druckrandoben = druckrandunten = 0;
            druckrandfrei = 1;
        }
    } catch (const std::exception &) {
        // Any failure, a missing resolution included, sets all four margins to 10 and leaves
        // druckrandfrei as it was.
        druckrandoben = druckrandunten = druckrandlinks = druckrandrechts = 10;
    }
}
