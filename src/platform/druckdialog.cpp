/*
 * Runs the print dialog on the current Qt printer of Printer(), or hands the request to a test
 * hook instead. The presets in TDruckdialog (range, pages, allowed options) are copied onto the
 * QPrinter before exec. After OK, the chosen range goes back into d, and the printer chosen in the
 * dialog is made current in the printer object by its name.
 */
#include "platform/druckdialog.h"

#include "platform/drucker.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace {

TDruckdialoghaken &haken()
{
    static TDruckdialoghaken h;
    return h;
}

} // namespace

void druckdialoghaken_setzen(TDruckdialoghaken h) { haken() = std::move(h); }

bool druckdialog_ausfuehren(TDruckdialog &d)
{
    if (haken())
        return haken()(d);
    TDrucker &drucker = Printer();
    QPrinter *p = drucker.QtDrucker();
    // Without a usable printer, false is returned and no dialog is shown.
    if (!p)
        return false;
    const bool datei = drucker.Dateiausgabe();
    // When the PDF printer is current, its target file is preset in the dialog.
    if (datei)
        p->setOutputFileName(drucker.Ausgabedatei());
    p->setFromTo(d.von, d.bis);
    p->setPrintRange(d.bereich == TDruckdialog::auswahl  ? QPrinter::Selection
                     : d.bereich == TDruckdialog::seiten ? QPrinter::PageRange
                                                         : QPrinter::AllPages);
    QPrintDialog dialog(p, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    QAbstractPrintDialog::PrintDialogOptions optionen = QAbstractPrintDialog::PrintShowPageSize;
    if (d.auswahlerlaubt)
        optionen |= QAbstractPrintDialog::PrintSelection;
    if (d.seitenerlaubt)
        optionen |= QAbstractPrintDialog::PrintPageRange;
    if (d.indatei)
        optionen |= QAbstractPrintDialog::PrintToFile;
    dialog.setMinMax(d.minseite, d.maxseite);
    dialog.setOptions(optionen);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection: d.bereich = TDruckdialog::auswahl; break;
    case QAbstractPrintDialog::PageRange: d.bereich = TDruckdialog::seiten; break;
    default: d.bereich = TDruckdialog::alles; break;
    }
    d.von = dialog.fromPage();
    d.bis = dialog.toPage();
    // A file chosen in the dialog goes to the PDF printer, a queue to the queue of that name;
    // each printer's own Qt printer keeps its kind.
    if (p->outputFormat() == QPrinter::PdfFormat) {
        QString ziel = p->outputFileName();
        // A folder is no file name: the PDF printer asks for one.
        if (ziel.endsWith(QLatin1Char('/')) || QFileInfo(ziel).isDir())
            ziel.clear();
        // A queue printer's own QPrinter is set back to native output, so it stays a queue
        // printer.
        if (!datei)
            p->setOutputFormat(QPrinter::NativeFormat);
        // Without a usable file name, the current printer and target stay as they were.
        if (!ziel.isEmpty()) {
            const int n = int(drucker.Printers().indexOf(pdfdruckername));
            if (n >= 0)
                drucker.SetPrinterIndex(n);
            drucker.SetAusgabedatei(ziel);
        }
    } else {
        const QString name = p->printerName();
        // The PDF printer's own QPrinter is set back to PDF output after the user picked a queue
        // on it.
        if (datei)
            p->setOutputFormat(QPrinter::PdfFormat);
        // A name not in the printer list leaves the current printer unchanged.
        const int n = int(drucker.Printers().indexOf(name));
        if (n >= 0)
            drucker.SetPrinterIndex(n);
    }
    return true;
}
