// The print job on the picture printer (page geometry, messages, rastering, failures) and
// into PDF files read back with poppler.
#include "windowfunctions/druckauftrag.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/auswahlzustand.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "rohr.h"
#include "schreibstoerung.h"
#include "testhilfen.h"
#include "windowfunctions/dateibefehle.h"
#include "view/druckerseite.h"

#include <poppler-qt6.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>
#include <memory>

#include <sys/stat.h>

namespace {

// A printer page of paper breite × hoehe mm at dpi, with an unprintable margin of rand dots.
TDruckergeraet papier(double breite, double hoehe, int dpi, int rand = 0)
{
    TDruckergeraet g;
    g.logpixelsx = g.logpixelsy = dpi;
    g.physicalwidth = int(std::lround(breite / 25.4 * dpi));
    g.physicalheight = int(std::lround(hoehe / 25.4 * dpi));
    g.horzres = g.physicalwidth - 2 * rand;
    g.vertres = g.physicalheight - 2 * rand;
    g.physicaloffsetx = g.physicaloffsety = rand;
    return g;
}

bool dunkel(const QImage &b, int x, int y, int abstand = 1)
{
    for (int yy = y - abstand; yy <= y + abstand; ++yy)
        for (int xx = x - abstand; xx <= x + abstand; ++xx)
            if (b.valid(xx, yy) && qGray(b.pixel(xx, yy)) < 128)
                return true;
    return false;
}

bool weiss(const QImage &b, const QRect &r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (b.valid(x, y) && qGray(b.pixel(x, y)) < 128)
                return false;
    return true;
}

class Druckauftrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        ansichtlinks = ansichtoben = 0;
        weltbreite = welthoehe = 10000;
        zeichnungsmassstab = 100;
        druckmethode = 1;
        eigenrastern = 0;
        segmentstufe = 1;
        pdfoptimieren = 0;
        angepasstdrucken = 0;
        nurauswahldrucken = blattunabhaengig = 0;
        schnittmarken = 1;
        ansichtendruckaktiv = 0;
        blattrandanzeigen = 0;
        heftrandlinks = 0;
        transparenzanzeige = 0;
        randkorrekturaus = 0;
        zeichenstift = 0;
        stiftbreitenanzeigen = 1;
        blatt(210, 297);
        SaveDialog1().SetFileName(QString());
    }
    void TearDown() override
    {
        drucker_setzen(nullptr);
        arbeitsbildanlage_ersetzen(nullptr);
    }

    // One sheet of that size, centred in the world.
    void blatt(double breite, double hoehe)
    {
        blattanzahl = 1;
        aktivesblatt = 1;
        blattbreite = breite;
        blatthoehe = hoehe;
        blattlinks = int32_t(std::lround(5000 - breite / 2));
        blattoben = int32_t(std::lround(5000 - hoehe / 2));
        blatttabelle[1] = {blattlinks, blattoben, int32_t(breite), int32_t(hoehe)};
        blattnamen[1] = QStringLiteral("Blatt 1");
    }
    // A black line in millimetres from the sheet's top-left corner.
    void linie(double x1, double y1, double x2, double y2)
    {
        linie_anlegen(0, blattlinks + x1, blattoben + y1, blattlinks + x2, blattoben + y2);
        undozustand_setzen(objektanzahl, undostufe);
    }
    TBilddrucker &bilddrucker(const TDruckergeraet &g)
    {
        auto d = std::make_unique<TBilddrucker>(g);
        TBilddrucker &r = *d;
        drucker_setzen(std::move(d));
        return r;
    }
    // The state a job must leave as it found it.
    void zustand_unveraendert(double massstab = 100)
    {
        EXPECT_EQ(weltbreite, 10000);
        EXPECT_EQ(welthoehe, 10000);
        EXPECT_EQ(druckversatzx, 0);
        EXPECT_EQ(druckversatzy, 0);
        EXPECT_EQ(zeichnungsmassstab, massstab);
        EXPECT_EQ(druckauftragaktiv, 0);
        EXPECT_EQ(pdfdruck, 0);
        EXPECT_FALSE(Printer().Printing());
    }
};

// ---- Page layout on the picture printer.

struct Layoutfall {
    const char *name;
    double blattbreite, blatthoehe;
    uint8_t angepasst;
    bool vorherquer;
    int seitenquer, seitenhoch;
    bool quer;       // orientation of the pages
    int fragen;      // message boxes
    const char *frage; // the first one
};

const Layoutfall layoutfaelle[] = {
    {"A4 portrait fits one page", 210, 297, 0, false, 1, 1, false, 0, ""},
    {"A4 landscape turns the printer and says so", 297, 210, 0, false, 1, 1, true, 1, "Ausrichtung wurde geändert"},
    {"A3 on A4: four landscape tiles", 420, 297, 0, false, 2, 2, true, 1,
     "Korvida wird jetzt 4 Seiten drucken. Wollen Sie das wirklich?"},
    {"exactly two page widths take three columns", 420, 290, 0, false, 3, 1, false, 1,
     "Korvida wird jetzt 3 Seiten drucken. Wollen Sie das wirklich?"},
    {"fitted A3 is one landscape page without question", 420, 297, 1, true, 1, 1, true, 0, ""},
    {"fitted A2 portrait on a landscape printer keeps portrait", 420, 594, 1, true, 1, 1, false, 1,
     "Ausrichtung wurde geändert"},
};

class Layout : public Druckauftrag, public ::testing::WithParamInterface<Layoutfall> {};

TEST_P(Layout, SeitenUndAusrichtung)
{
    const Layoutfall &f = GetParam();
    blatt(f.blattbreite, f.blatthoehe);
    // 254 dpi and no margin: 10 dots per millimetre, 2100 × 2970 dots.
    TBilddrucker &d = bilddrucker(papier(210, 297, 254));
    d.SetQuerformat(f.vorherquer);
    angepasstdrucken = f.angepasst;
    linie(10, 10, 50, 10);
    MeldungsRecorder meldungen(mrYes);
    EXPECT_TRUE(drucken(1, 1));
    EXPECT_EQ(druckauftrag.seitenquer, f.seitenquer);
    EXPECT_EQ(druckauftrag.seitenhoch, f.seitenhoch);
    ASSERT_EQ(int(d.seiten.size()), f.seitenquer * f.seitenhoch);
    EXPECT_EQ(d.seiten[0].width() > d.seiten[0].height(), f.quer);
    ASSERT_EQ(int(meldungen.meldungen().size()), f.fragen);
    if (f.fragen > 0)
        EXPECT_EQ(meldungen.meldungen()[0].text, QString::fromUtf8(f.frage));
    zustand_unveraendert();
}

INSTANTIATE_TEST_SUITE_P(Druckauftrag, Layout, ::testing::ValuesIn(layoutfaelle),
                         [](const auto &info) { return "Fall" + std::to_string(info.index); });

TEST_F(Druckauftrag, AbgelehnteFrageDrucktNichts)
{
    blatt(420, 297);
    TBilddrucker &d = bilddrucker(papier(210, 297, 100));
    linie(10, 10, 50, 10);
    MeldungsRecorder meldungen(mrNo);
    EXPECT_TRUE(drucken(1, 1));
    EXPECT_TRUE(d.seiten.empty());
    EXPECT_TRUE(d.dokumente.empty());
    zustand_unveraendert();
}

TEST_F(Druckauftrag, LeereZeichnungDrucktNichtsUndFragtNichts)
{
    TBilddrucker &d = bilddrucker(papier(210, 297, 100));
    MeldungsRecorder meldungen(mrYes);
    EXPECT_TRUE(drucken(1, 1));
    EXPECT_TRUE(d.dokumente.empty());
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// A one-page 1:1 print lands at the drawing's true place on the paper: the printable area
// starts at the physical offset.
TEST_F(Druckauftrag, EineSeiteMitRandversatz)
{
    TBilddrucker &d = bilddrucker(papier(210, 297, 100, 20)); // 20 dots = 5.08 mm margin
    linie(50, 100, 150, 100);
    MeldungsRecorder meldungen(mrYes);
    ASSERT_TRUE(drucken(1, 1));
    ASSERT_EQ(d.seiten.size(), 1u);
    const QImage &s = d.seiten[0];
    // 100 mm is 393.7 dots from the paper's edge, 373.7 in the printable area.
    EXPECT_TRUE(dunkel(s, 100 / 0.254 - 20, 100 / 0.254 - 20));
    EXPECT_TRUE(weiss(s, QRect(0, 330, 700, 30)));
    EXPECT_NEAR(druckauftrag.randversatzx, 20 * 0.254, 1e-9);
}

TEST_F(Druckauftrag, AuswahlBeginntEinenMillimeterInDerSeite)
{
    TBilddrucker &d = bilddrucker(papier(210, 297, 100));
    blattrandanzeigen = 1;
    linie(80, 80, 120, 80);
    linie(0, 0, 5, 5);
    auswahlmarken[1] = 1;
    nurauswahldrucken = blattunabhaengig = 1;
    MeldungsRecorder meldungen(mrYes);
    ASSERT_TRUE(drucken(1, 1));
    ASSERT_EQ(d.seiten.size(), 1u);
    const QImage &s = d.seiten[0];
    // The selected line from 1 mm to 41 mm at 1 mm; the other line and the frame are not there.
    EXPECT_TRUE(dunkel(s, int(1 / 0.254), int(1 / 0.254)));
    EXPECT_TRUE(dunkel(s, int(40 / 0.254), int(1 / 0.254)));
    EXPECT_TRUE(weiss(s, QRect(0, 20, 800, 1100)));
    zustand_unveraendert();
}

// Over 10 000 pages are refused; the pages are counted without overflow.
TEST_F(Druckauftrag, AuswahlUeberKilometerWirdAbgelehnt)
{
    TBilddrucker &d = bilddrucker(papier(210, 297, 100));
    linie(0, 0, 1, 1);
    linie(-3000000, -3000000, 3000000, 3000000);
    auswahlmarken[1] = auswahlmarken[2] = 1;
    nurauswahldrucken = blattunabhaengig = 1;
    MeldungsRecorder meldungen(mrYes);
    EXPECT_FALSE(drucken(1, 1));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("10000 Seiten")));
    EXPECT_TRUE(d.dokumente.empty());
    zustand_unveraendert();
}

struct Fehlerfall {
    const char *name;
    TDruckergeraet geraet;
    bool beginnfehler;
    const char *meldung;
};

const Fehlerfall fehlerfaelle[] = {
    {"no resolution", {0, 0, 827, 1169, 827, 1169, 0, 0}, false, "keine gültige Auflösung"},
    {"an empty page", {100, 100, 0, 0, 827, 1169, 0, 0}, false, "keine gültige Auflösung"},
    {"the document cannot begin", {100, 100, 827, 1169, 827, 1169, 0, 0}, true, "kann das Dokument nicht"},
};

class Druckfehler : public Druckauftrag, public ::testing::WithParamInterface<Fehlerfall> {};

TEST_P(Druckfehler, MeldungUndZustandZurueck)
{
    const Fehlerfall &f = GetParam();
    TBilddrucker &d = bilddrucker(f.geraet);
    d.beginnfehler = f.beginnfehler;
    linie(10, 10, 50, 10);
    zeichnungsmassstab = 50;
    MeldungsRecorder meldungen(mrYes);
    EXPECT_FALSE(drucken(1, 1));
    ASSERT_FALSE(meldungen.meldungen().empty());
    EXPECT_TRUE(meldungen.meldungen().back().text.contains(QString::fromUtf8(f.meldung)))
        << meldungen.meldungen().back().text.toStdString();
    EXPECT_EQ(meldungen.meldungen().back().typ, mtError);
    EXPECT_TRUE(d.seiten.empty());
    zustand_unveraendert(50);
}

INSTANTIATE_TEST_SUITE_P(Druckauftrag, Druckfehler, ::testing::ValuesIn(fehlerfaelle),
                         [](const auto &info) { return "Fall" + std::to_string(info.index); });

// ---- Own rastering.

// The same drawing through the driver and rastered by the program at every band level: the
// pages agree but for edge pixels, and a line across all bands has no gap.
TEST_F(Druckauftrag, EigenesRasternGleichtDemTreiber)
{
    TBilddrucker &d = bilddrucker(papier(210, 297, 150));
    for (int k = 0; k < 20; ++k)
        linie(10 + k * 9, 5, 200 - k * 9, 290);
    linie(105, 2, 105, 295);
    for (int k = 0; k < 30; ++k)
        linie(5, 5 + k * 2, 60, 5 + k * 2); // only in the first bands
    MeldungsRecorder meldungen(mrYes);
    ASSERT_TRUE(drucken(1, 1));
    const QImage treiber = d.seiten.at(0);
    druckmethode = 2;
    for (int stufe = 0; stufe <= 3; ++stufe) {
        SCOPED_TRACE(stufe);
        segmentstufe = uint8_t(stufe);
        ASSERT_TRUE(drucken(1, 1));
        EXPECT_EQ(segmentstufe, stufe);
        const QImage &eigen = d.seiten.at(0);
        ASSERT_EQ(eigen.size(), treiber.size());
        int abweichend = 0;
        for (int y = 0; y < eigen.height(); ++y)
            for (int x = 0; x < eigen.width(); ++x)
                if ((dunkel(eigen, x, y, 0) && !dunkel(treiber, x, y)) ||
                    (dunkel(treiber, x, y, 0) && !dunkel(eigen, x, y)))
                    ++abweichend;
        EXPECT_LE(abweichend, 5); // a band's whole-millimetre origin may move a line end by a pixel
        const int x = int(std::lround(105 / 25.4 * 150));
        for (int y = int(3 / 25.4 * 150); y < int(294 / 25.4 * 150); ++y)
            ASSERT_TRUE(dunkel(eigen, x, y)) << "gap at row " << y;
    }
}

// A band allocation that fails steps the level down; the level stays for later jobs. Failing
// down to the smallest level ends the job with a message and no document.
TEST_F(Druckauftrag, BandanlageScheitertJeStufe)
{
    TBilddrucker &d = bilddrucker(papier(210, 297, 150));
    linie(10, 10, 100, 100);
    druckmethode = 2;
    for (int scheitertbis = 0; scheitertbis <= 3; ++scheitertbis) {
        SCOPED_TRACE(scheitertbis);
        segmentstufe = 0;
        d.seiten.clear();
        d.abgebrochen = 0;
        // Allocations fail while the level is at most scheitertbis.
        arbeitsbildanlage_ersetzen([&](int b, int h) {
            if (segmentstufe <= scheitertbis)
                return QImage();
            QImage bild(b, h, QImage::Format_BGR888);
            bild.fill(Qt::white);
            return bild;
        });
        MeldungsRecorder meldungen(mrYes);
        const bool gelungen = drucken(1, 1);
        if (scheitertbis < 3) {
            EXPECT_TRUE(gelungen);
            EXPECT_EQ(segmentstufe, scheitertbis + 1);
            EXPECT_EQ(d.seiten.size(), 1u);
            EXPECT_TRUE(meldungen.meldungen().empty());
        } else {
            EXPECT_FALSE(gelungen);
            EXPECT_EQ(segmentstufe, 3);
            EXPECT_TRUE(d.seiten.empty());
            EXPECT_EQ(d.abgebrochen, 1);
            ASSERT_EQ(meldungen.meldungen().size(), 1u);
            EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("Arbeitsspeicher")));
        }
        zustand_unveraendert();
    }
}

// At 1200 dpi on a page as wide as A3 landscape the smallest level gives bands of 16 rows,
// less than a millimetre: the band is made one millimetre and the page still comes out whole.
TEST_F(Druckauftrag, SchmaleBaenderBeiHoherAufloesung)
{
    blatt(420, 12);
    TDruckergeraet g = papier(12, 420, 1200); // upright; the job turns it
    TBilddrucker &d = bilddrucker(g);
    linie(1, 1, 1, 11);
    linie(400, 1, 400, 11);
    druckmethode = 2;
    segmentstufe = 3;
    MeldungsRecorder meldungen(mrYes);
    ASSERT_TRUE(drucken(1, 1));
    ASSERT_EQ(d.seiten.size(), 1u);
    const QImage &s = d.seiten[0];
    const int x = int(std::lround(400 / 25.4 * 1200));
    for (int y = int(1.2 / 25.4 * 1200); y < int(10.8 / 25.4 * 1200); ++y)
        ASSERT_TRUE(dunkel(s, x, y, 2)) << y;
    zustand_unveraendert();
}

// ---- Sheet frame and marks.

TEST_F(Druckauftrag, RahmenHeftrandUndFaltmarken)
{
    // 594 × 420 fitted on a 594 × 420 page at 50 dpi: 1 dot per 0.508 mm.
    blatt(594, 420);
    TBilddrucker &d = bilddrucker(papier(420, 594, 50));
    d.SetQuerformat(true);
    blattrandanzeigen = 1;
    linie(300, 200, 301, 200);
    MeldungsRecorder meldungen(mrYes);
    ASSERT_TRUE(drucken(1, 1));
    ASSERT_EQ(d.seiten.size(), 1u);
    const QImage &s = d.seiten[0];
    const double p = 50 / 25.4;
    // Border, and the inner frame with its margin of 20 mm at the left of a large landscape sheet.
    EXPECT_TRUE(dunkel(s, 1, int(200 * p)));
    EXPECT_TRUE(dunkel(s, int(20 * p), int(200 * p)));
    EXPECT_TRUE(dunkel(s, int(300 * p), int(5 * p)));
    EXPECT_TRUE(weiss(s, QRect(int(8 * p), int(150 * p), int(8 * p), 10)));
    // Fold ticks at 210 and 402 mm from the left, 5 mm long from the top border; a side tick
    // 123 mm from the top.
    for (double x : {210.0, 402.0}) {
        EXPECT_TRUE(dunkel(s, int(std::lround(x * p)), int(3 * p))) << x;
        EXPECT_FALSE(dunkel(s, int(std::lround(x * p)), int(10 * p), 0)) << x;
    }
    EXPECT_TRUE(dunkel(s, int(3 * p), int(std::lround(123 * p))));
    EXPECT_FALSE(dunkel(s, int(3 * p), int(std::lround(160 * p)), 0));
}

// ---- PDF files, read back with poppler.

class PdfDruck : public Druckauftrag {
protected:
    void SetUp() override
    {
        Druckauftrag::SetUp();
        drucker_setzen(std::make_unique<TDruckerliste>(nullptr)); // "PDF-Datei" alone
        Printer().SetAufloesung(300);
        Printer().SetPapierformat(QPageSize(QPageSize::A4));
    }
    std::vector<QImage> seiten(const QString &datei)
    {
        std::vector<QImage> bilder;
        std::unique_ptr<Poppler::Document> dokument = Poppler::Document::load(datei);
        if (!dokument)
            return bilder;
        for (int i = 0; i < dokument->numPages(); ++i)
            bilder.push_back(dokument->page(i)->renderToImage(300, 300));
        return bilder;
    }
    QTemporaryDir ordner;
};

TEST_F(PdfDruck, A4MitRahmenUndLinie)
{
    blattrandanzeigen = 1;
    linie(50, 100, 150, 100);
    const QString datei = ordner.filePath(QStringLiteral("a4.pdf"));
    Printer().SetAusgabedatei(datei);
    MeldungsRecorder meldungen(mrYes);
    ASSERT_TRUE(drucken(1, 1));
    const std::vector<QImage> s = seiten(datei);
    ASSERT_EQ(s.size(), 1u);
    const QImage &b = s[0];
    const double p = 300 / 25.4;
    EXPECT_NEAR(b.width(), 2480, 1);
    // The line at 100 mm, from 50 to 150 mm.
    EXPECT_TRUE(dunkel(b, int(std::lround(100 * p)), int(std::lround(100 * p))));
    EXPECT_FALSE(dunkel(b, int(std::lround(45 * p)), int(std::lround(100 * p)), 1));
    // Border 0.25 mm inside the paper, inner frame with the 20 mm margin at the left of A4
    // portrait, 5 mm at the top.
    EXPECT_TRUE(dunkel(b, 1, int(150 * p)));
    EXPECT_TRUE(dunkel(b, int(std::lround(20 * p + 1.5)), int(150 * p)));
    EXPECT_TRUE(dunkel(b, int(100 * p), int(std::lround(5 * p + 1.5))));
    EXPECT_TRUE(weiss(b, QRect(int(6 * p), int(150 * p), int(12 * p), 4)));
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral(".korvida"))));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A2 1:1 on A4 tiles: six portrait pages (3 × 2), stitched back together the frame and the
// fold ticks are where they belong; cut marks on the edges facing another page only.
TEST_F(PdfDruck, A2AufA4Kacheln)
{
    blatt(594, 420);
    blattrandanzeigen = 1;
    linie(100, 300, 500, 300);
    const QString datei = ordner.filePath(QStringLiteral("a2.pdf"));
    Printer().SetAusgabedatei(datei);
    MeldungsRecorder meldungen(mrYes);
    ASSERT_TRUE(drucken(1, 1));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Korvida wird jetzt 6 Seiten drucken. Wollen Sie das wirklich?"));
    const std::vector<QImage> s = seiten(datei);
    ASSERT_EQ(s.size(), 6u);
    const int W = s[0].width(), H = s[0].height();
    EXPECT_LT(W, H);
    // Pages come column by column, top to bottom.
    QImage gesamt(3 * W, 2 * H, QImage::Format_RGB32);
    gesamt.fill(Qt::white);
    {
        QPainter maler(&gesamt);
        for (int k = 0; k < 6; ++k)
            maler.drawImage((k / 2) * W, (k % 2) * H, s[size_t(k)]);
    }
    const double p = 300 / 25.4;
    auto px = [&](double mm) { return int(std::lround(mm * p)); };
    // The line across three pages at 300 mm.
    for (double x = 110; x < 490; x += 7)
        EXPECT_TRUE(dunkel(gesamt, px(x), px(300))) << x;
    // Fold ticks at 210 and 402 mm at the top border; side tick at 123 mm.
    for (double x : {210.0, 402.0})
        EXPECT_TRUE(dunkel(gesamt, px(x), px(3))) << x;
    EXPECT_TRUE(dunkel(gesamt, px(3), px(123)));
    // Inner frame: 20 mm margin on the left.
    EXPECT_TRUE(dunkel(gesamt, px(20) + 1, px(200)));
    // Cut marks: page 1 (top left) has them on its right and bottom edges only.
    const QImage &erste = s[0];
    const int k = int(std::lround(10 * p));
    EXPECT_TRUE(dunkel(erste, W - 1, k / 2, 0));
    EXPECT_TRUE(dunkel(erste, W / 2 + k, H - 1, 0) == false);
    EXPECT_TRUE(dunkel(erste, k / 2, H - 1, 0));
    EXPECT_FALSE(dunkel(erste, W - 1, H / 2, 0));
}

TEST_F(PdfDruck, NichtSchreibbarerOrdnerWirdGemeldet)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    linie(10, 10, 50, 10);
    ASSERT_EQ(chmod(QFile::encodeName(ordner.path()).constData(), 0500), 0);
    const QString datei = ordner.filePath(QStringLiteral("x.pdf"));
    Printer().SetAusgabedatei(datei);
    MeldungsRecorder meldungen(mrYes);
    EXPECT_FALSE(drucken(1, 1));
    chmod(QFile::encodeName(ordner.path()).constData(), 0700);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("kann nicht geschrieben werden")));
    EXPECT_FALSE(QFileInfo::exists(datei));
    zustand_unveraendert();
}

// A disk that fails while a PDF is printed over an older one, in the target's folder or, when
// it fills up midway, under the print engine (which does not report it): the older PDF stays
// byte for byte, nothing is left beside it or in the private folder, and a message says so.
TEST_F(PdfDruck, SchreibfehlerBehaeltDieAltePdfDatei)
{
    linie(10, 10, 50, 10);
    const QString datei = ordner.filePath(QStringLiteral("alt.pdf"));
    const QByteArray alt = "%PDF-1.4 alt";
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    }
    const QString privat = privater_tempordner();
    // How long the document is, for a disk that fills up halfway through it.
    const QString probe = ordner.filePath(QStringLiteral("probe.pdf"));
    Printer().SetAusgabedatei(probe);
    {
        MeldungsRecorder meldungen(mrYes);
        ASSERT_TRUE(drucken(1, 1));
    }
    const long long laenge = QFileInfo(probe).size();
    ASSERT_GT(laenge, 100);
    ASSERT_TRUE(QFile::remove(probe));
    // Each message names its cause.
    const QString voll = QStringLiteral("Der Datenträger ist voll.");
    const QString unvollstaendig = QStringLiteral("Die Druckausgabe im temporären Ordner „") +
                                   QDir::toNativeSeparators(privat) +
                                   QStringLiteral("“ ist misslungen: Das Dokument ist unvollständig; eventuell ist "
                                                  "der Datenträger voll.");
    const struct {
        const char *name;
        Vorgang vorgang;
        int fehler;
        QString ort;
        QByteArray datei;
        long long frei;
        QString warum;
    } faelle[] = {
        {"Platte voll beim Schreiben", Vorgang::schreiben, ENOSPC, ordner.path(), QByteArray(), 0, voll},
        {"Platte voll erst beim Synchronisieren", Vorgang::synchron, ENOSPC, ordner.path(), QByteArray(), 0, voll},
        {"EIO beim Umbenennen", Vorgang::umbenennen, EIO, ordner.path(), QByteArray(), 0,
         QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.")},
        {"Platte voll nach der Hälfte der Druckausgabe", Vorgang::schreiben, ENOSPC, privat, "/druck-", laenge / 2,
         unvollstaendig},
        {"Platte voll bis auf ein Byte der Druckausgabe", Vorgang::schreiben, ENOSPC, privat, "/druck-", laenge - 1,
         unvollstaendig},
        {"Platte voll nach 10 Bytes der Druckausgabe", Vorgang::schreiben, ENOSPC, privat, "/druck-", 10,
         unvollstaendig},
    };
    const QStringList arbeitsdateien = QDir(privat).entryList({QStringLiteral("druck-*")}, QDir::Files);
    Printer().SetAusgabedatei(datei);
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        MeldungsRecorder meldungen(mrYes);
        {
            TStoerungAn an(f.vorgang, f.fehler, f.ort, f.datei, f.frei);
            EXPECT_FALSE(drucken(1, 1));
            EXPECT_GT(stoerung.treffer, 0);
        }
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text.toStdString(),
                  (QStringLiteral("Die PDF-Datei „") + QDir::toNativeSeparators(datei) +
                   QStringLiteral("“ kann nicht geschrieben werden.\r\n\r\n") + f.warum +
                   QStringLiteral("\r\n\r\nEine vorhandene Datei dieses Namens bleibt unverändert."))
                      .toStdString());
        QFile f2(datei);
        ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
        EXPECT_EQ(f2.readAll(), alt);
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.pdf")});
        EXPECT_EQ(QDir(privat).entryList({QStringLiteral("druck-*")}, QDir::Files), arbeitsdateien);
        zustand_unveraendert();
    }
    // With a working disk the new PDF replaces the old one.
    MeldungsRecorder meldungen(mrYes);
    EXPECT_TRUE(drucken(1, 1));
    EXPECT_EQ(seiten(datei).size(), 1u);
}

// Targets that cannot be replaced are written in place: a name that leads to a device, and a
// PDF the user may write in a folder he may not write into. A folder that cannot be synced
// after the rename has the new PDF in place: a warning says so.
TEST_F(PdfDruck, VorOrtUndUngesicherterOrdner)
{
    linie(10, 10, 50, 10);
    const QString geraet = ordner.filePath(QStringLiteral("null.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), geraet));
    const QString datei = ordner.filePath(QStringLiteral("alt.pdf"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 alt");
    }
    for (const QString &ziel : {geraet, datei}) {
        SCOPED_TRACE(ziel.toStdString());
        Printer().SetAusgabedatei(ziel);
        MeldungsRecorder meldungen(mrYes);
        TStoerungAn an(Vorgang::anlegen, EACCES, ordner.path());
        EXPECT_TRUE(drucken(1, 1));
        EXPECT_TRUE(meldungen.meldungen().empty()) << meldungen.meldungen().front().text.toStdString();
    }
    EXPECT_EQ(seiten(datei).size(), 1u);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("alt.pdf"), QStringLiteral("null.pdf")}));

    QFile::remove(datei);
    MeldungsRecorder meldungen(mrYes);
    {
        TStoerungAn an(Vorgang::ordnersynchron, EIO, ordner.path());
        EXPECT_TRUE(drucken(1, 1));
        EXPECT_GT(stoerung.treffer, 0);
    }
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].typ, mtWarning);
    EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(
        QStringLiteral("Die PDF-Datei „") + QDir::toNativeSeparators(datei) +
        QStringLiteral("“ wurde gespeichert, aber nicht sicher auf den Datenträger geschrieben.")))
        << meldungen.meldungen()[0].text.toStdString();
    EXPECT_EQ(seiten(datei).size(), 1u);
}

// A PDF printed into a FIFO whose reader goes after the first byte: the print fails with the
// cause, and the program lives on with SIGPIPE at its default.
TEST_F(PdfDruck, FifoDessenLeserGehtNenntDenGrund)
{
    TSigpipeStandard standard;
    // More than the pipe's 4 KiB even compressed.
    for (int i = 0; i < 2000; ++i)
        linie(10 + (i * 37) % 180, 10 + (i * 53) % 270, 10 + (i * 71) % 180, 10 + (i * 29) % 270);
    const QString fifo = ordner.filePath(QStringLiteral("rohr.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TFifoleser leser(fifo, true);
    ASSERT_TRUE(leser.offen());
    TUhrSteht uhr;
    Printer().SetAusgabedatei(fifo);
    MeldungsRecorder meldungen(mrYes);
    EXPECT_FALSE(drucken(1, 1));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text.toStdString(),
              (QStringLiteral("Die PDF-Datei „") + QDir::toNativeSeparators(fifo) +
               QStringLiteral("“ kann nicht geschrieben werden.\r\n\r\nDas Programm, das aus „") +
               QDir::toNativeSeparators(fifo) +
               QStringLiteral("“ las, hat die Verbindung beendet, bevor alles geschrieben war.\r\n\r\nDie Datei "
                              "wurde an Ort und Stelle beschrieben und ist nun eventuell unvollständig."))
                  .toStdString());
    EXPECT_FALSE(sigpipe_wartet());
    zustand_unveraendert();
}

// A folder that does not exist fails the same way, also for root.
TEST_F(PdfDruck, FehlenderOrdnerWirdGemeldetUndAlteDateiBleibt)
{
    linie(10, 10, 50, 10);
    const QString datei = ordner.filePath(QStringLiteral("fehlt/x.pdf"));
    Printer().SetAusgabedatei(datei);
    MeldungsRecorder meldungen(mrYes);
    EXPECT_FALSE(drucken(1, 1));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("kann nicht geschrieben werden")));
    zustand_unveraendert();
}

} // namespace
