// The printer object in place of the platform's: the list of installed printers with a
// current one, its orientation, paper size and the device values the page set-up needs.
// Tests put a fake in its place.
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPrinter;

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

    // ---- The document. BeginDoc opens it under the spool name titel (raises EPrinter when
    // it cannot be opened: no printer, a PDF file that cannot be written); NewPage starts the
    // next page; EndDoc finishes it (raises EPrinter when the output could not be completed);
    // Abort drops it, leaving no partial output. Canvas is the page's canvas while a document
    // is open, nullptr otherwise.
    virtual void BeginDoc(const QString &titel) { throw EPrinter("This printer prints nothing"); }
    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual void Abort() {}
    virtual bool Printing() { return false; }
    virtual TCanvas *Canvas() { return nullptr; }
    // A printer that writes files: the file of the next document ("" while none is chosen).
    virtual bool Dateiausgabe() { return false; }
    virtual QString Ausgabedatei() { return {}; }
    virtual void SetAusgabedatei(const QString &datei) {}
    // After BeginDoc or EndDoc failed for a file: why, in German (one or two sentences and what
    // became of a file of that name); empty where the printer knows no cause.
    virtual QString Dateifehler() { return {}; }
    // Dots per inch of the output where the printer lets them be chosen.
    virtual void SetAufloesung(int dpi) {}
    // The Qt printer behind the current printer (for the print dialog), nullptr without one.
    virtual QPrinter *QtDrucker() { return nullptr; }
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
    void BeginDoc(const QString &titel) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() override;
    TCanvas *Canvas() override;
    bool Dateiausgabe() override;
    QString Ausgabedatei() override;
    void SetAusgabedatei(const QString &datei) override;
    QString Dateifehler() override;
    void SetAufloesung(int dpi) override;
    QPrinter *QtDrucker() override;
    // The printer of that name in Printers(), -1 when there is none.
    int Druckernummer(const QString &name);

private:
    TDrucker &aktueller();
    std::unique_ptr<TDrucker> warteschlangen_;
    std::unique_ptr<TDrucker> pdf_;
    bool pdfgewaehlt_ = false;
};

// The program's printer object: the system's printers and "PDF-Datei" unless a test set
// another.
TDrucker &Printer();
// The name of the printer object's current printer; "" when there is none.
QString aktueller_druckername();
// Takes over the given object; null restores the system's printers.
void drucker_setzen(std::unique_ptr<TDrucker> drucker);

// A printer that prints into pictures: its device values are given (those of the portrait
// page; landscape swaps the directions), every page of a document becomes a white 24-bit
// picture of the printable area, kept in seiten when the document ends. Tests and
// measurements print on it; it can be told to fail when a document begins.
class TBilddrucker : public TDrucker {
public:
    explicit TBilddrucker(const TDruckergeraet &hochformat, const QString &name = QStringLiteral("Bilddrucker"));
    QStringList Printers() override { return {name_}; }
    int PrinterIndex() override { return 0; }
    void SetPrinterIndex(int index) override;
    bool Querformat() override { return quer_; }
    void SetQuerformat(bool quer) override { quer_ = quer; }
    TDruckergeraet Geraet() override;
    void BeginDoc(const QString &titel) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() override { return offen_; }
    TCanvas *Canvas() override { return offen_ ? &canvas_ : nullptr; }

    TDruckergeraet hochformat;
    bool beginnfehler = false;        // BeginDoc raises EPrinter
    std::vector<QImage> seiten;       // the pages of the last finished document
    std::vector<QString> dokumente;   // spool names of the documents finished
    int abgebrochen = 0;              // documents aborted

private:
    void seite_beginnen();
    QString name_, titel_;
    bool quer_ = false;
    bool offen_ = false;
    std::vector<QImage> laufend_;
    QImage seite_;
    TCanvas canvas_;
};

// The work picture of own rastering: a white 24-bit picture of breite × hoehe, or a null
// picture when there is no memory for it. Tests may put a failing allocation in its place
// (nullptr restores the real one).
QImage arbeitsbild_anlegen(int breite, int hoehe);
void arbeitsbildanlage_ersetzen(std::function<QImage(int breite, int hoehe)> anlage);
