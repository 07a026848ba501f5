// The printer list with "PDF-Datei" after the system's queues, and the printer set-up dialog
// driven through its controls against a fake printer.
#include "einstellungshilfen.h"
#include "modalhilfe.h"

#include "editing/projektoptionen.h"
#include "platform/druckereinstellung.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class Druckereinstellung_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        umgebung.mit_pdfdrucker();
        umgebung.drucker->namen = {QStringLiteral("Laser"), QStringLiteral("Plotter A0")};
        umgebung.drucker->index = 1;
        umgebung.drucker->formate = {QPageSize(QPageSize::A4), QPageSize(QPageSize::A3),
                                     QPageSize(QPageSize::A0)};
        umgebung.drucker->format = QPageSize(QPageSize::A0);
        // A4 upright at 600 dpi with 4 mm margins.
        umgebung.drucker->hochformat = {600, 600, 4772, 6826, 4960, 7016, 94, 95};
    }
    TEinstellungsumgebung umgebung{false};
};

// Runs the dialog, lets schritte work its controls and checks that it closed.
bool einrichten(const std::function<void(TDruckereinstellung &)> &schritte)
{
    bool gesehen = false;
    bei_dialog<TDruckereinstellung>([&](TDruckereinstellung &d) {
        gesehen = true;
        schritte(d);
        if (d.isVisible()) {
            ADD_FAILURE() << "der Dialog blieb offen";
            d.reject();
        }
    });
    const bool ergebnis = Druckereinstellung().Execute();
    EXPECT_TRUE(gesehen);
    return ergebnis;
}

// The entry chosen as a user does: the list opened, the entry clicked.
void waehlen(QComboBox *liste, const QString &text)
{
    const int i = liste->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    liste->setCurrentIndex(i);
}

QStringList eintraege(const QComboBox *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->itemText(i);
    return t;
}

} // namespace

TEST_F(Druckereinstellung_, DieListeEndetMitDemPdfDrucker)
{
    TDrucker &d = Printer();
    EXPECT_EQ(d.Printers(), (QStringList{QStringLiteral("Laser"), QStringLiteral("Plotter A0"),
                                         QStringLiteral("PDF-Datei")}));
    EXPECT_EQ(d.PrinterIndex(), 1);
    d.SetPrinterIndex(2);
    EXPECT_EQ(d.PrinterIndex(), 2);
    // The PDF printer has a page of its own, without margins.
    const TDruckergeraet g = d.Geraet();
    EXPECT_GT(g.logpixelsx, 0);
    EXPECT_EQ(g.horzres, g.physicalwidth);
    EXPECT_EQ(g.physicaloffsetx, 0);
    d.SetPrinterIndex(0);
    EXPECT_EQ(umgebung.drucker->index, 0);
    EXPECT_THROW(d.SetPrinterIndex(3), EPrinter);

    // Without any queue the PDF printer is the current one: a printer always exists.
    umgebung.drucker->namen.clear();
    EXPECT_EQ(d.Printers(), QStringList{QStringLiteral("PDF-Datei")});
    EXPECT_EQ(d.PrinterIndex(), 0);
    EXPECT_NO_THROW(d.Geraet());
}

TEST_F(Druckereinstellung_, ZeigtDenDruckerSeinePapierformateUndDieAusrichtung)
{
    umgebung.drucker->quer = true;
    einrichten([](TDruckereinstellung &d) {
        EXPECT_EQ(eintraege(d.Druckerliste), (QStringList{QStringLiteral("Laser"), QStringLiteral("Plotter A0"),
                                                          QStringLiteral("PDF-Datei")}));
        EXPECT_EQ(d.Druckerliste->currentText(), QStringLiteral("Plotter A0"));
        EXPECT_EQ(d.Papierliste->count(), 3);
        EXPECT_EQ(d.Papierliste->currentText(), QPageSize(QPageSize::A0).name());
        EXPECT_TRUE(d.Querformat->isChecked());
        EXPECT_FALSE(d.Button1->icon().isNull());
        QTest::mouseClick(d.Button2, Qt::LeftButton);
    });
}

TEST_F(Druckereinstellung_, AbbrechenAendertNichts)
{
    const bool ok = einrichten([](TDruckereinstellung &d) {
        waehlen(d.Druckerliste, QStringLiteral("Laser"));
        waehlen(d.Papierliste, QPageSize(QPageSize::A3).name());
        QTest::mouseClick(d.Querformat, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(umgebung.drucker->index, 1);
    EXPECT_EQ(umgebung.drucker->format, QPageSize(QPageSize::A0));
    EXPECT_FALSE(umgebung.drucker->quer);
}

TEST_F(Druckereinstellung_, EineWarteschlangeUndDannPdfInA3Quer)
{
    // First a queue of the fake printer.
    EXPECT_TRUE(einrichten([](TDruckereinstellung &d) {
        waehlen(d.Druckerliste, QStringLiteral("Laser"));
        waehlen(d.Papierliste, QPageSize(QPageSize::A3).name());
        QTest::mouseClick(d.Querformat, Qt::LeftButton);
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    }));
    EXPECT_EQ(umgebung.drucker->index, 0);
    EXPECT_EQ(umgebung.drucker->format, QPageSize(QPageSize::A3));
    EXPECT_TRUE(umgebung.drucker->quer);

    // Then the PDF printer with A3 landscape, confirmed by Enter.
    EXPECT_TRUE(einrichten([](TDruckereinstellung &d) {
        waehlen(d.Druckerliste, QStringLiteral("PDF-Datei"));
        EXPECT_GE(d.Papierliste->findText(QPageSize(QPageSize::A0).name()), 0);
        // The size chosen before stays chosen where the printer has it.
        EXPECT_EQ(d.Papierliste->currentText(), QPageSize(QPageSize::A3).name());
        EXPECT_TRUE(d.Querformat->isChecked());
        QTest::keyClick(d.Papierliste, Qt::Key_Return);
    }));
    TDrucker &p = Printer();
    EXPECT_EQ(p.Printers()[p.PrinterIndex()], QStringLiteral("PDF-Datei"));
    EXPECT_EQ(p.Papierformat(), QPageSize(QPageSize::A3));
    EXPECT_TRUE(p.Querformat());
    // The page the drawing options take from it: A3 landscape less 2 mm each way.
    const auto seite = druckerseitengroesse();
    ASSERT_TRUE(seite);
    EXPECT_EQ(seite->first, 418);
    EXPECT_EQ(seite->second, 295);
}
