#include "platform/drucker.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

const QString pdfdruckername = QStringLiteral("PDF-Datei");

namespace {

// The device values of a Qt printer at its resolution.
TDruckergeraet geraet_von(const QPrinter &p)
{
    const int dpi = p.resolution();
    if (dpi <= 0)
        throw EPrinter("Printer selection is not valid");
    const QPageLayout layout = p.pageLayout();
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

// The system's printers through Qt's print support; the current printer starts as the
// default printer.
class TSystemdrucker final : public TDrucker {
public:
    QStringList Printers() override { return QPrinterInfo::availablePrinterNames(); }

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
        if (namen[index] != aktueller_)
            drucker_.reset();
        aktueller_ = namen[index];
    }

    bool Querformat() override { return quer_; }

    void SetQuerformat(bool quer) override
    {
        quer_ = quer;
        if (drucker_)
            drucker_->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    TDruckergeraet Geraet() override { return geraet_von(drucker()); }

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
        if (!format.isValid())
            return;
        papier_ = format;
        drucker().setPageSize(format);
    }

private:
    QPrinter &drucker()
    {
        const int index = PrinterIndex();
        if (index < 0)
            throw EPrinter("There is no default printer currently selected");
        if (!drucker_) {
            const QPrinterInfo info = QPrinterInfo::printerInfo(aktueller_);
            if (info.isNull())
                throw EPrinter("Printer selection is not valid");
            drucker_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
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

private:
    QPrinter &drucker()
    {
        if (!drucker_) {
            drucker_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            drucker_->setOutputFormat(QPrinter::PdfFormat);
            drucker_->setPageSize(QPageSize(QPageSize::A4));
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

TDruckerliste::TDruckerliste(std::unique_ptr<TDrucker> warteschlangen)
    : warteschlangen_(std::move(warteschlangen)), pdf_(std::make_unique<TPdfdrucker>())
{
}

TDruckerliste::~TDruckerliste() = default;

QStringList TDruckerliste::Printers()
{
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
    return k >= 0 && k < n ? k : n;
}

void TDruckerliste::SetPrinterIndex(int index)
{
    const int n = warteschlangen_ ? int(warteschlangen_->Printers().size()) : 0;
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
    return PrinterIndex() == n ? *pdf_ : *warteschlangen_;
}

bool TDruckerliste::Querformat() { return aktueller().Querformat(); }

void TDruckerliste::SetQuerformat(bool quer) { aktueller().SetQuerformat(quer); }

TDruckergeraet TDruckerliste::Geraet() { return aktueller().Geraet(); }

QList<QPageSize> TDruckerliste::Papierformate(int index)
{
    const int n = warteschlangen_ ? int(warteschlangen_->Printers().size()) : 0;
    if (index == n)
        return pdf_->Papierformate(0);
    return index >= 0 && index < n ? warteschlangen_->Papierformate(index) : QList<QPageSize>();
}

QPageSize TDruckerliste::Papierformat() { return aktueller().Papierformat(); }

void TDruckerliste::SetPapierformat(const QPageSize &format) { aktueller().SetPapierformat(format); }

TDrucker &Printer()
{
    auto &d = druckerobjekt();
    if (!d)
        d = std::make_unique<TDruckerliste>(std::make_unique<TSystemdrucker>());
    return *d;
}

void drucker_setzen(std::unique_ptr<TDrucker> drucker) { druckerobjekt() = std::move(drucker); }
