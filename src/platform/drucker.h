// The printer object in place of the platform's: the list of installed printers with a
// current one, its orientation and the device values the page set-up needs. Tests put a
// fake in its place.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// Device values of the current printer at its resolution, named as the device
// capabilities they replace (all in printer dots).
struct TDruckergeraet {
    int logpixelsx = 0;      // dots per inch, horizontally
    int logpixelsy = 0;
    int horzres = 0;         // printable width
    int vertres = 0;         // printable height
    int physicalwidth = 0;   // paper width
    int physicalheight = 0;
    int physicaloffsetx = 0; // left edge of the printable area on the paper
    int physicaloffsety = 0;
    bool bitmap64 = true;    // RC_BITMAP64: bitmaps over 64 KB are accepted
};

// Raised where the platform's printer object raised (no printer installed, printer error).
class EPrinter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TDrucker {
public:
    virtual ~TDrucker() = default;
    // Names of the installed printers as the system spells them.
    virtual QStringList Printers() = 0;
    // Index of the current printer in Printers(), -1 when there is none.
    virtual int PrinterIndex() = 0;
    virtual void SetPrinterIndex(int index) = 0;
    virtual bool Querformat() = 0;
    virtual void SetQuerformat(bool quer) = 0;
    // Raises EPrinter when there is no printer.
    virtual TDruckergeraet Geraet() = 0;
    // Page width and height in dots (the printable area, as the platform reports them).
    int PageWidth() { return Geraet().horzres; }
    int PageHeight() { return Geraet().vertres; }
};

// The program's printer object: the system's printers unless a test set another.
TDrucker &Printer();
// Takes over the given object; null restores the system's printers.
void drucker_setzen(std::unique_ptr<TDrucker> drucker);
