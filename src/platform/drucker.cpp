/*
 * Implements the printer object that Printer() returns. TDruckerliste joins the system queues
 * (TSystemdrucker) and one PDF printer (TPdfdrucker) under a single index, with the PDF printer
 * always last, and forwards each call to whichever is current. Both of these paint through
 * TQtdokument, which binds a TCanvas to a QPrinter for one document. The PDF printer prints into a
 * private working file, checks it with pdf_vollstaendig and only then hands the bytes to a
 * TDateiersatz for the target. TBilddrucker paints pages into images; Printer() builds the default
 * list on first use, and drucker_setzen replaces it.
 */
#include "platform/drucker.h"

#include "platform/dateiersatz.h"
#include "platform/dateiinhalt.h"
#include "platform/dienste.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

const QString pdfdruckername = QStringLiteral("PDF-Datei");

namespace {

// The largest PDF put in place; the document is held whole once.
constexpr qint64 pdfgrenze = (qint64(1) << 31) - 64;

// Whether the engine wrote every byte: a failed write is not reported by the print engine, but
// it leaves the file without its last line ("%%EOF" and its line end) or shifts the
// cross-reference table away from where the trailer says it starts.
bool pdf_vollstaendig(const QByteArray &pdf)
{
    QByteArrayView rest(pdf);
    if (!rest.endsWith("\n%%EOF\n"))
        return false;
    // The 7-byte ending "\n%%EOF\n" was checked; chopping 6 leaves its leading line break. A file
    // with CRLF line ends fails the check.
    rest.chop(6);
    const qsizetype marke = rest.lastIndexOf("startxref");
    if (marke < 0)
        return false;
    bool zahl = false;
    // The 9 skipped bytes are the length of "startxref". Example: "...startxref\n1234\n%%EOF\n"
    // gives 1234, and the byte at offset 1234 must begin "xref" and lie before the marker.
    const qint64 xref = rest.sliced(marke + 9).trimmed().toLongLong(&zahl);
    return zahl && xref >= 0 && xref < marke && QByteArrayView(pdf).sliced(xref).startsWith("xref");
}

// The device values of a Qt printer at its resolution.
TDruckergeraet geraet_von(const QPrinter &p)
{
    const int dpi = p.resolution();
    if (dpi <= 0)
        throw EPrinter("Printer selection is not valid");
    const QPageLayout layout = p.pageLayout();
    // Full page and paintable area are taken at the printer's own resolution, so they are in
    // device pixels; the area's top-left corner is the unprintable offset.
    const QRect voll = layout.fullRectPixels(dpi);
    const QRect druckbar = layout.paintRectPixels(dpi);
    TDruckergeraet g;
    g.logpixelsx = dpi;
    g.logpixelsy = dpi;
    g.horzres = druckbar.width();
    g.vertres = druckbar.height();
    g.physicalwidth = voll.width();
    g.physicalheight = voll.height();
    g.physicaloffsetx = druckbar.left();
    g.physicaloffsety = druckbar.top();
    return g;
}

// A document on a Qt printer, painted through the program's canvas.
class TQtdokument {
public:
    // Only one document at a time; drucker_ is set only after the canvas began, so a failed begin
    // leaves the object closed.
    void beginnen(QPrinter &p, const QString &titel)
    {
        if (drucker_)
            throw EPrinter("A document is already open");
        p.setDocName(titel);
        if (!canvas_.Begin(&p))
            throw EPrinter("The document could not be begun");
        drucker_ = &p;
    }
    void neue_seite()
    {
        // With no document open, this does nothing.
        if (drucker_ && !drucker_->newPage())
            throw EPrinter("No new page");
    }
    // End runs even when no document is open.
    void beenden()
    {
        canvas_.End();
        drucker_ = nullptr;
    }
    void abbrechen()
    {
        if (drucker_)
            drucker_->abort();
        canvas_.End();
        drucker_ = nullptr;
    }
    bool offen() const { return drucker_ != nullptr; }
    // Null while no document is open, so painting outside BeginDoc/EndDoc has no canvas.
    TCanvas *canvas() { return drucker_ ? &canvas_ : nullptr; }

private:
    QPrinter *drucker_ = nullptr;
    TCanvas canvas_;
};

// The system's printers through Qt's print support; the current printer starts as the
// default printer.
class TSystemdrucker final : public TDrucker {
public:
    QStringList Printers() override { return QPrinterInfo::availablePrinterNames(); }

    // This also repairs aktueller_: a queue that vanished is replaced by the default queue, and if
    // that is missing as well, index 0 is reported.
    int PrinterIndex() override
    {
        const QStringList namen = Printers();
        if (namen.isEmpty())
            return -1;
        if (aktueller_.isEmpty() || !namen.contains(aktueller_))
            aktueller_ = QPrinterInfo::defaultPrinterName();
        const int i = namen.indexOf(aktueller_);
        return i >= 0 ? i : 0;
    }

    void SetPrinterIndex(int index) override
    {
        const QStringList namen = Printers();
        if (index < 0 || index >= namen.size())
            throw EPrinter("Printer index out of range");
        // A different queue drops the cached QPrinter; the next drucker() builds one for the new
        // name and puts quer_ and papier_ back on it. A resolution set by SetAufloesung lives only
        // on the dropped object.
        if (namen[index] != aktueller_)
            drucker_.reset();
        aktueller_ = namen[index];
    }

    bool Querformat() override { return quer_; }

    void SetQuerformat(bool quer) override
    {
        quer_ = quer;
        // Without a QPrinter yet, the orientation is applied when one is built.
        if (drucker_)
            drucker_->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    TDruckergeraet Geraet() override { return geraet_von(drucker()); }

    // Lists another queue's paper sizes without making it current; an index out of range gives an
    // empty list.
    QList<QPageSize> Papierformate(int index) override
    {
        const QStringList namen = Printers();
        if (index < 0 || index >= namen.size())
            return {};
        return QPrinterInfo::printerInfo(namen[index]).supportedPageSizes();
    }

    QPageSize Papierformat() override { return drucker().pageLayout().pageSize(); }

    void SetPapierformat(const QPageSize &format) override
    {
        // An invalid size is ignored and does not clear the stored one.
        if (!format.isValid())
            return;
        papier_ = format;
        drucker().setPageSize(format);
    }

    void BeginDoc(const QString &titel) override { dokument_.beginnen(drucker(), titel); }
    void NewPage() override { dokument_.neue_seite(); }
    void EndDoc() override { dokument_.beenden(); }
    void Abort() override { dokument_.abbrechen(); }
    bool Printing() override { return dokument_.offen(); }
    TCanvas *Canvas() override { return dokument_.canvas(); }
    void SetAufloesung(int dpi) override
    {
        if (dpi > 0)
            drucker().setResolution(dpi);
    }
    // Turns drucker()'s exceptions into a null result, for callers such as the print dialog.
    QPrinter *QtDrucker() override
    {
        try {
            return &drucker();
        } catch (const EPrinter &) {
            return nullptr;
        }
    }

private:
    QPrinter &drucker()
    {
        // Called first so aktueller_ is valid before it is looked up.
        const int index = PrinterIndex();
        if (index < 0)
            throw EPrinter("There is no default printer currently selected");
        if (!drucker_) {
            const QPrinterInfo info = QPrinterInfo::printerInfo(aktueller_);
            if (info.isNull())
                throw EPrinter("Printer selection is not valid");
            drucker_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            // The stored paper is put on a new queue only if that queue supports it; otherwise the
            // queue's own default stays.
            if (papier_.isValid() && info.supportedPageSizes().contains(papier_))
                drucker_->setPageSize(papier_);
            drucker_->setPageOrientation(quer_ ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
        return *drucker_;
    }

    QString aktueller_;
    bool quer_ = false;
    QPageSize papier_;
    std::unique_ptr<QPrinter> drucker_;
    TQtdokument dokument_;
};

// A Qt printer that writes PDF files: any paper size, no unprintable margin.
class TPdfdrucker final : public TDrucker {
public:
    QStringList Printers() override { return {pdfdruckername}; }
    int PrinterIndex() override { return 0; }
    void SetPrinterIndex(int index) override
    {
        if (index != 0)
            throw EPrinter("Printer index out of range");
    }
    // The orientation lives in the QPrinter itself, which is created with A4 portrait on first
    // use.
    bool Querformat() override { return drucker().pageLayout().orientation() == QPageLayout::Landscape; }
    void SetQuerformat(bool quer) override
    {
        drucker().setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    TDruckergeraet Geraet() override { return geraet_von(drucker()); }
    QList<QPageSize> Papierformate(int index) override
    {
        if (index != 0)
            return {};
        QList<QPageSize> formate;
        for (QPageSize::PageSizeId id : {QPageSize::A0, QPageSize::A1, QPageSize::A2, QPageSize::A3,
                                         QPageSize::A4, QPageSize::A5, QPageSize::Letter,
                                         QPageSize::Legal, QPageSize::Tabloid})
            formate << QPageSize(id);
        return formate;
    }
    QPageSize Papierformat() override { return drucker().pageLayout().pageSize(); }
    void SetPapierformat(const QPageSize &format) override
    {
        if (format.isValid())
            drucker().setPageSize(format);
    }

    // The document goes into a private working file; only a complete one is put in place of
    // the target, by the checked write prepared beside it at the start (so that a target that
    // cannot be written fails before anything is printed): an aborted or failed print leaves
    // an older file as it was.
    void BeginDoc(const QString &titel) override
    {
        fehler_.clear();
        if (ziel_.isEmpty())
            throw EPrinter("No output file");
        // ersatz_ is prepared before anything is printed, so a target that cannot be written fails
        // here; scheitern always throws.
        if (!ersatz_.beginnen(ziel_))
            scheitern(schreibfehler_text(ersatz_));
        QTemporaryFile tmp(privater_tempordner() + QStringLiteral("/druck-XXXXXX.pdf"));
        // The file must outlive tmp: only its name is kept, and the print engine opens it itself.
        tmp.setAutoRemove(false);
        if (!tmp.open()) {
            ersatz_.verwerfen();
            scheitern(arbeitsfehler(tmp.errorString()));
        }
        arbeit_ = tmp.fileName();
        tmp.close();
        drucker().setOutputFileName(arbeit_);
        try {
            dokument_.beginnen(drucker(), titel);
        } catch (...) {
            verwerfen();
            throw;
        }
    }
    void NewPage() override { dokument_.neue_seite(); }
    void EndDoc() override
    {
        dokument_.beenden();
        QByteArray pdf;
        TDateifehler lesefehler;
        const QString arbeit = arbeit_;
        const bool gelesen = datei_begrenzt_lesen(arbeit, pdfgrenze, pdf, &lesefehler);
        // The working file is removed whether or not it could be read, so nothing is left behind
        // on either path.
        QFile::remove(arbeit);
        arbeit_.clear();
        // The print engine reports no failed write of its own: a disk that filled up under it
        // shows as a document cut short.
        if (!gelesen || !pdf_vollstaendig(pdf)) {
            ersatz_.verwerfen();
            scheitern(arbeitsfehler(gelesen ? QStringLiteral("Das Dokument ist unvollständig; eventuell ist der "
                                                             "Datenträger voll.")
                                            : lesefehler.text(arbeit)));
        }
        // The steps run in order and each runs only if the one before succeeded. A failed
        // einsetzen still counts as success when trotzdem_eingesetzt_melden returns true.
        if (!ersatz_.anfuegen(pdf.constData(), pdf.size()) || !ersatz_.abschliessen() ||
            (!ersatz_.einsetzen() &&
             !trotzdem_eingesetzt_melden(ersatz_, QStringLiteral("Die PDF-Datei „") + QDir::toNativeSeparators(ziel_) +
                                                      QStringLiteral("“")))) {
            // The cause and whether the target was touched are read before verwerfen, which may
            // reset the state.
            const QString warum = schreibfehler_text(ersatz_);
            const bool veraendert = ersatz_.ziel_veraendert();
            ersatz_.verwerfen();
            scheitern(warum, veraendert);
        }
    }
    void Abort() override
    {
        dokument_.abbrechen();
        verwerfen();
    }
    bool Printing() override { return dokument_.offen(); }
    TCanvas *Canvas() override { return dokument_.canvas(); }
    bool Dateiausgabe() override { return true; }
    QString Ausgabedatei() override { return ziel_; }
    void SetAusgabedatei(const QString &datei) override { ziel_ = datei; }
    void SetAufloesung(int dpi) override
    {
        if (dpi > 0)
            drucker().setResolution(dpi);
    }
    QPrinter *QtDrucker() override { return &drucker(); }

    QString Dateifehler() override { return fehler_; }

private:
    // Ends the document with the cause for Dateifehler.
    [[noreturn]] void scheitern(const QString &warum, bool veraendert = false)
    {
        fehler_ = warum + (veraendert ? QStringLiteral("\r\n\r\nDie Datei wurde an Ort und Stelle beschrieben und ist "
                                                      "nun eventuell unvollständig.")
                                      : QStringLiteral("\r\n\r\nEine vorhandene Datei dieses Namens bleibt unverändert."));
        throw EPrinter("The output file cannot be written");
    }
    static QString arbeitsfehler(const QString &warum)
    {
        return QStringLiteral("Die Druckausgabe im temporären Ordner „%1“ ist misslungen: %2")
            .arg(QDir::toNativeSeparators(privater_tempordner()), warum);
    }
    // Called both while a document is open and before it began; an empty arbeit_ means there is no
    // working file to remove.
    void verwerfen()
    {
        if (!arbeit_.isEmpty())
            QFile::remove(arbeit_);
        arbeit_.clear();
        ersatz_.verwerfen();
    }

    TQtdokument dokument_;
    QString ziel_, arbeit_, fehler_;
    // A device, or a file in a folder the user may not write into, is written in place.
    TDateiersatz ersatz_{TDateiersatz::notfalls_vor_ort};

    QPrinter &drucker()
    {
        if (!drucker_) {
            drucker_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            drucker_->setOutputFormat(QPrinter::PdfFormat);
            drucker_->setPageSize(QPageSize(QPageSize::A4));
            // A full page with zero margins, so the paint area is the whole sheet and Geraet
            // reports offsets of 0.
            drucker_->setFullPage(true);
            drucker_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        }
        return *drucker_;
    }

    std::unique_ptr<QPrinter> drucker_;
};

std::unique_ptr<TDrucker> &druckerobjekt()
{
    static std::unique_ptr<TDrucker> drucker;
    return drucker;
}

} // namespace

// A null queue object leaves only the PDF printer, at index 0.
TDruckerliste::TDruckerliste(std::unique_ptr<TDrucker> warteschlangen)
    : warteschlangen_(std::move(warteschlangen)), pdf_(std::make_unique<TPdfdrucker>())
{
}

TDruckerliste::~TDruckerliste() = default;

QStringList TDruckerliste::Printers()
{
    // Example: with the queues A and B the list is A, B, "PDF-Datei", and index 2 is the PDF
    // printer.
    QStringList namen = warteschlangen_ ? warteschlangen_->Printers() : QStringList();
    namen << pdfdruckername;
    return namen;
}

int TDruckerliste::PrinterIndex()
{
    const int n = warteschlangen_ ? int(warteschlangen_->Printers().size()) : 0;
    if (pdfgewaehlt_ || n == 0)
        return n;
    const int k = warteschlangen_->PrinterIndex();
    // A queue index outside the current list, e.g. after queues vanished, falls back to the PDF
    // printer.
    return k >= 0 && k < n ? k : n;
}

void TDruckerliste::SetPrinterIndex(int index)
{
    const int n = warteschlangen_ ? int(warteschlangen_->Printers().size()) : 0;
    // Index n always selects the PDF printer, even with no queue object, where n is 0.
    if (index == n) {
        pdfgewaehlt_ = true;
        return;
    }
    if (index < 0 || index > n)
        throw EPrinter("Printer index out of range");
    warteschlangen_->SetPrinterIndex(index);
    pdfgewaehlt_ = false;
}

TDrucker &TDruckerliste::aktueller()
{
    const int n = warteschlangen_ ? int(warteschlangen_->Printers().size()) : 0;
    // Goes through PrinterIndex, so a choice that no longer fits the queue list lands on the PDF
    // printer.
    return PrinterIndex() == n ? *pdf_ : *warteschlangen_;
}

bool TDruckerliste::Querformat() { return aktueller().Querformat(); }

void TDruckerliste::SetQuerformat(bool quer) { aktueller().SetQuerformat(quer); }

TDruckergeraet TDruckerliste::Geraet() { return aktueller().Geraet(); }

QList<QPageSize> TDruckerliste::Papierformate(int index)
{
    const int n = warteschlangen_ ? int(warteschlangen_->Printers().size()) : 0;
    // Lists paper sizes by index without changing the current printer.
    if (index == n)
        return pdf_->Papierformate(0);
    return index >= 0 && index < n ? warteschlangen_->Papierformate(index) : QList<QPageSize>();
}

QPageSize TDruckerliste::Papierformat() { return aktueller().Papierformat(); }

void TDruckerliste::SetPapierformat(const QPageSize &format) { aktueller().SetPapierformat(format); }

void TDruckerliste::BeginDoc(const QString &titel) { aktueller().BeginDoc(titel); }
void TDruckerliste::NewPage() { aktueller().NewPage(); }
void TDruckerliste::EndDoc() { aktueller().EndDoc(); }
void TDruckerliste::Abort() { aktueller().Abort(); }
bool TDruckerliste::Printing() { return aktueller().Printing(); }
TCanvas *TDruckerliste::Canvas() { return aktueller().Canvas(); }
bool TDruckerliste::Dateiausgabe() { return aktueller().Dateiausgabe(); }
QString TDruckerliste::Ausgabedatei() { return aktueller().Ausgabedatei(); }
void TDruckerliste::SetAusgabedatei(const QString &datei) { aktueller().SetAusgabedatei(datei); }
QString TDruckerliste::Dateifehler() { return aktueller().Dateifehler(); }
void TDruckerliste::SetAufloesung(int dpi) { aktueller().SetAufloesung(dpi); }
QPrinter *TDruckerliste::QtDrucker() { return aktueller().QtDrucker(); }

// -1 for a name not in the list.
int TDruckerliste::Druckernummer(const QString &name) { return int(Printers().indexOf(name)); }

// ---- The picture printer.

TBilddrucker::TBilddrucker(const TDruckergeraet &geraet, const QString &name)
    : hochformat(geraet), name_(name)
{
}

void TBilddrucker::SetPrinterIndex(int index)
{
    if (index != 0)
        throw EPrinter("Printer index out of range");
}

TDruckergeraet TBilddrucker::Geraet()
{
    // The device is stored in portrait; landscape swaps each width and height pair, including the
    // two resolutions.
    TDruckergeraet g = hochformat;
    if (quer_) {
        std::swap(g.horzres, g.vertres);
        std::swap(g.physicalwidth, g.physicalheight);
        std::swap(g.physicaloffsetx, g.physicaloffsety);
        std::swap(g.logpixelsx, g.logpixelsy);
    }
    return g;
}

void TBilddrucker::seite_beginnen()
{
    const TDruckergeraet g = Geraet();
    // At least 1×1 pixels even for an empty device, on a white page.
    seite_ = QImage(std::max(1, g.horzres), std::max(1, g.vertres), QImage::Format_RGB32);
    seite_.fill(Qt::white);
    canvas_.Begin(&seite_);
}

void TBilddrucker::BeginDoc(const QString &titel)
{
    // Throws while beginnfehler is set, or while a document is still open.
    if (beginnfehler || offen_)
        throw EPrinter("The document could not be begun");
    laufend_.clear();
    offen_ = true;
    titel_ = titel;
    seite_beginnen();
}

void TBilddrucker::NewPage()
{
    if (!offen_)
        return;
    canvas_.End();
    // A finished page is kept in laufend_; seiten is filled only by EndDoc.
    laufend_.push_back(seite_);
    seite_beginnen();
}

void TBilddrucker::EndDoc()
{
    if (!offen_)
        return;
    canvas_.End();
    laufend_.push_back(seite_);
    seite_ = QImage();
    // seiten is replaced by this document's pages, and the title is added to dokumente.
    seiten = std::move(laufend_);
    laufend_.clear();
    dokumente.push_back(titel_);
    offen_ = false;
}

void TBilddrucker::Abort()
{
    if (!offen_)
        return;
    // The pages of this document are dropped; seiten from an earlier document stays as it was.
    canvas_.End();
    seite_ = QImage();
    laufend_.clear();
    ++abgebrochen;
    offen_ = false;
}

namespace {

std::function<QImage(int, int)> &arbeitsbildanlage()
{
    static std::function<QImage(int, int)> anlage;
    return anlage;
}

} // namespace

QImage arbeitsbild_anlegen(int breite, int hoehe)
{
    // Sizes below 1 give a null image without asking the replacement.
    if (breite < 1 || hoehe < 1)
        return {};
    if (arbeitsbildanlage())
        return arbeitsbildanlage()(breite, hoehe);
    QImage bild(breite, hoehe, QImage::Format_BGR888); // null when the memory is not there
    if (!bild.isNull())
        bild.fill(Qt::white);
    return bild;
}

void arbeitsbildanlage_ersetzen(std::function<QImage(int, int)> anlage) { arbeitsbildanlage() = std::move(anlage); }

TDrucker &Printer()
{
    auto &d = druckerobjekt();
    // The system queues plus the PDF printer are built on the first call, unless drucker_setzen
    // set an object before.
    if (!d)
        d = std::make_unique<TDruckerliste>(std::make_unique<TSystemdrucker>());
    return *d;
}

// A null pointer makes the next Printer() call build the default list again.
void drucker_setzen(std::unique_ptr<TDrucker> drucker) { druckerobjekt() = std::move(drucker); }

QString aktueller_druckername()
{
    // Any std::exception from the printer object gives an empty name; so does an index outside the
    // list.
    try {
        TDrucker &drucker = Printer();
        const QStringList namen = drucker.Printers();
        const int k = drucker.PrinterIndex();
        if (k >= 0 && k < namen.size())
            return namen[k];
    } catch (const std::exception &) {
    }
    return {};
}
