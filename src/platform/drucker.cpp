#include "platform/drucker.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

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

    TDruckergeraet Geraet() override
    {
        QPrinter &p = drucker();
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
            drucker_->setPageOrientation(quer_ ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
        return *drucker_;
    }

    QString aktueller_;
    bool quer_ = false;
    std::unique_ptr<QPrinter> drucker_;
};

std::unique_ptr<TDrucker> &druckerobjekt()
{
    static std::unique_ptr<TDrucker> drucker;
    return drucker;
}

} // namespace

TDrucker &Printer()
{
    auto &d = druckerobjekt();
    if (!d)
        d = std::make_unique<TSystemdrucker>();
    return *d;
}

void drucker_setzen(std::unique_ptr<TDrucker> drucker) { druckerobjekt() = std::move(drucker); }
