// The printer object in place of the platform's: the list of installed printers with a
// current one, its orientation, paper size and the device values the page set-up needs.
// Tests put a fake in its place.
#pragma once

#include <QList>
#include <QPageSize>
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
    // The paper sizes printer i of Printers() offers (empty where it tells none), and the
    // paper size of the current printer (invalid where it tells none).
    virtual QList<QPageSize> Papierformate(int index) { return {}; }
    virtual QPageSize Papierformat() { return {}; }
    virtual void SetPapierformat(const QPageSize &format) {}
};

// The entry of every printer list of the program after the system's printers: a printer that
// writes PDF files.
extern const QString pdfdruckername; // "PDF-Datei"

// The program's printer list: the printers of warteschlangen (the system's queues, or those
// of a test), then "PDF-Datei". It is the current printer while none of the queues is, so a
// printer always exists. Orientation and paper size go to the current printer.
class TDruckerliste final : public TDrucker {
public:
    explicit TDruckerliste(std::unique_ptr<TDrucker> warteschlangen);
    ~TDruckerliste() override;
    QStringList Printers() override;
    int PrinterIndex() override;
    void SetPrinterIndex(int index) override;
    bool Querformat() override;
    void SetQuerformat(bool quer) override;
    TDruckergeraet Geraet() override;
    QList<QPageSize> Papierformate(int index) override;
    QPageSize Papierformat() override;
    void SetPapierformat(const QPageSize &format) override;

private:
    TDrucker &aktueller();
    std::unique_ptr<TDrucker> warteschlangen_;
    std::unique_ptr<TDrucker> pdf_;
    bool pdfgewaehlt_ = false;
};

// The program's printer object: the system's printers and "PDF-Datei" unless a test set
// another.
TDrucker &Printer();
// Takes over the given object; null restores the system's printers.
void drucker_setzen(std::unique_ptr<TDrucker> drucker);
