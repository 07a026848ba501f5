// "Als Bild oder für's Web speichern..." through its menu item: the dialog's sizes, formats and
// lists, its two preview panes, the stored defaults, and the files written, checked by Qt and
// by the outside tools. The user's view stays as it was, whatever happens.
#include "bildexporttest.h"
#include "fenstertest.h"

#include "bildorakel.h"
#include "dateidialoghilfen.h"
#include "exchange/bilddialog.h"
#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "layers/ordnereinstellungen.h"
#include "platform/canvas.h"
#include "platform/inidatei.h"
#include "render/exportbild.h"
#include "schreibstoerung.h"
#include "testhilfen.h"
#include "testteile.h"
#include "exchange/bildexport.h"
#include "windowfunctions/dateibefehle.h"
#include "platform/fspinedit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>
#include <utility>

// First use: no stored defaults. The fields show 640 × 480, the preset "1024*768" is checked
// and previewed; "A&bbrechen" brings the size back to the fields' and writes nothing.
TEST_F(BildexportTest, ErsteBenutzungUndAbbrechen)
{
    hilfeseiten({502});
    zeichnen();
    const Ansicht vorher = ansicht();
    bedienen([&](TBilddialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Als Bild oder fürs Web speichern"));
        EXPECT_EQ(d.FSpinEdit1->text(), QStringLiteral("640"));
        EXPECT_EQ(d.FSpinEdit2->text(), QStringLiteral("480"));
        EXPECT_FALSE(d.FSpinEdit1->isEnabled());
        EXPECT_TRUE(d.RadioButton[4]->isChecked());
        EXPECT_EQ(exportbreite, 1024);
        EXPECT_EQ(exporthoehe, 768);
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("BMP"));
        EXPECT_EQ(eintraege(d.ComboBox2), (QStringList{QStringLiteral("Truecolor"), QStringLiteral("256 Farben"),
                                                       QStringLiteral("16 Farben"), QStringLiteral("Monochrom")}));
        EXPECT_EQ(d.GroupBox5->title(), QStringLiteral("Qualität"));
        EXPECT_EQ(eintraege(d.ComboBox3), (QStringList{QStringLiteral("Optimum"), QStringLiteral("Hoch"),
                                                       QStringLiteral("Mittel"), QStringLiteral("Niedrig"),
                                                       QStringLiteral("Minimum")}));
        EXPECT_FALSE(d.ComboBox3->isEnabled());
        EXPECT_FALSE(d.CheckBox1->isChecked());
        EXPECT_TRUE(d.GroupBox1->isVisibleTo(&d));
        EXPECT_FALSE(d.GroupBox2->isVisibleTo(&d));
        // Both panes: the rendered picture and the BMP as decoded, each with its size.
        EXPECT_EQ(d.Image1->pixmap().size(), QSize(1024, 768));
        EXPECT_EQ(d.Image2->pixmap().size(), QSize(1024, 768));
        EXPECT_EQ(d.Label5->text(), QStringLiteral("2304 KByte"));
        EXPECT_EQ(d.Label6->text(), QStringLiteral("2304 KByte"));
        EXPECT_TRUE(gleiche_pixel(d.Image1->pixmap().toImage(), d.Image2->pixmap().toImage()));
        d.Button3->click();
        EXPECT_EQ(gezeigte_themen, std::vector<int>{502});
        d.Button2->click();
    });
    EXPECT_EQ(exportbreite, 640);
    EXPECT_EQ(exporthoehe, 480);
    EXPECT_TRUE(dateidialoge.anfragen.empty());
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_FALSE(TIniFile(umgebung->datei()).SectionExists(QStringLiteral("BitmapSpeichern")));
    unveraendert(vorher);
}

// Each preset sets its size and disables the fields; "wie Ansicht" is the surface;
// "beliebiges Format" takes the fields, evaluated and held to 100..4800.
TEST_F(BildexportTest, GroessenUndFelder)
{
    zeichnen();
    const Ansicht vorher = ansicht();
    bedienen([&](TBilddialog &d) {
        const struct {
            int nummer, w, h;
        } voreinstellungen[] = {{1, breite(), hoehe()}, {10, 320, 200}, {2, 640, 480}, {3, 800, 600},
                                {4, 1024, 768}, {5, 1152, 864}, {6, 1280, 960}, {8, 1280, 1024},
                                {9, 1400, 1050}, {7, 1600, 1200}};
        for (const auto &v : voreinstellungen) {
            d.RadioButton[v.nummer]->click();
            EXPECT_EQ(d.Image1->pixmap().size(), QSize(v.w, v.h)) << v.nummer;
            EXPECT_EQ(d.Image2->pixmap().size(), QSize(v.w, v.h)) << v.nummer;
            EXPECT_FALSE(d.FSpinEdit1->isEnabled());
        }
        // "wie Ansicht" renders the surface as it shows: all but the frame the back buffer
        // draws round the surface.
        d.RadioButton[1]->click();
        EXPECT_EQ(exportbreite, 0);
        const QImage original = d.Image1->pixmap().toImage();
        const QRect innen(1, 1, breite() - 2, hoehe() - 2);
        EXPECT_TRUE(gleiche_pixel(original.copy(innen), bildschirm().copy(innen)));

        d.RadioButton[14]->click();
        EXPECT_TRUE(d.FSpinEdit1->isEnabled());
        EXPECT_EQ(exportbreite, 640);
        struct Feldfall {
            const char *breite, *hoehe;
            int w, h;
        } felder[] = {{"1000", "7*100+7", 1000, 707}, {"abc", "99999", 100, 4800}, {"250,4", "0", 250, 100}};
        for (const Feldfall &f : felder) {
            tippen(d, d.FSpinEdit1, QString::fromLatin1(f.breite));
            tippen(d, d.FSpinEdit2, QString::fromLatin1(f.hoehe));
            EXPECT_EQ(exportbreite, f.w) << f.breite;
            EXPECT_EQ(exporthoehe, f.h) << f.hoehe;
            EXPECT_EQ(d.Image1->pixmap().size(), QSize(f.w, f.h));
        }
        d.Button2->click();
    });
    unveraendert(vorher);
}

// "Blatt speichern": the resolution gives the size from the sheet in millimetres; the numbers
// turn orange and red as the picture grows. One case per resolution: the large pictures are
// heavy, and the cases spread over the test entries.
struct TBlattfall {
    int index, w, h;
    const char *farbe;
};

class Blattaufloesung : public BildexportTest, public ::testing::WithParamInterface<TBlattfall> {};
KORVIDA_TESTGEWICHT("Blatt/Blattaufloesung.*/b2480", 5);
KORVIDA_TESTGEWICHT("Blatt/Blattaufloesung.*/b4961", 20);

TEST_P(Blattaufloesung, BlattUndAufloesungen)
{
    const TBlattfall &f = GetParam();
    const Ansicht vorher = ansicht();
    bedienen([&](TBilddialog &d) {
        d.CheckBox1->click();
        EXPECT_FALSE(d.GroupBox1->isVisibleTo(&d));
        EXPECT_TRUE(d.GroupBox2->isVisibleTo(&d));
        waehlen(d.ComboBox4, f.index);
        EXPECT_EQ(d.Label10->text(), QString::number(f.w));
        EXPECT_EQ(d.Label12->text(), QString::number(f.h));
        EXPECT_EQ(d.Label10->styleSheet(), QStringLiteral("color: rgb(%1)").arg(QLatin1String(f.farbe))) << f.index;
        EXPECT_EQ(d.Image1->pixmap().size(), QSize(f.w, f.h));
        // An empty drawing is white.
        EXPECT_EQ(d.Image2->pixmap().toImage().pixelColor(f.w / 2, f.h / 2), QColor(Qt::white));
        // Back to the sizes: the size of the preset is not taken up again.
        d.CheckBox1->click();
        EXPECT_TRUE(d.GroupBox1->isVisibleTo(&d));
        EXPECT_EQ(exportbreite, f.w);
        d.Button2->click();
    });
    EXPECT_TRUE(meldungen.meldungen().empty());
    unveraendert(vorher);
}

INSTANTIATE_TEST_SUITE_P(Blatt, Blattaufloesung,
                         ::testing::Values(TBlattfall{0, 620, 877, "0, 0, 0"}, TBlattfall{4, 2480, 3508, "255, 128, 0"},
                                           TBlattfall{7, 4961, 7016, "255, 0, 0"}),
                         [](const ::testing::TestParamInfo<TBlattfall> &i) { return "b" + std::to_string(i.param.w); });

// Each format shows its lists; each change of format selects their first entries.
TEST_F(BildexportTest, FormatwechselSetztListenZurueck)
{
    bedienen([&](TBilddialog &d) {
        waehlen(d.ComboBox2, 3);
        waehlen(d.ComboBox1, 2); // JPG
        EXPECT_EQ(eintraege(d.ComboBox2), (QStringList{QStringLiteral("Truecolor"), QStringLiteral("Graustufen")}));
        EXPECT_EQ(d.GroupBox5->title(), QStringLiteral("Kompression"));
        EXPECT_EQ(eintraege(d.ComboBox3), (QStringList{QStringLiteral("Minimum"), QStringLiteral("Niedrig"),
                                                       QStringLiteral("Mittel"), QStringLiteral("Hoch"),
                                                       QStringLiteral("Maximum")}));
        EXPECT_TRUE(d.ComboBox2->isEnabled());
        EXPECT_TRUE(d.ComboBox3->isEnabled());
        EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
        waehlen(d.ComboBox2, 1);
        waehlen(d.ComboBox3, 4);
        waehlen(d.ComboBox1, 3); // PNG
        EXPECT_EQ(eintraege(d.ComboBox2), QStringList{QStringLiteral("Truecolor")});
        EXPECT_EQ(eintraege(d.ComboBox3), (QStringList{QStringLiteral("Niedrig"), QStringLiteral("Mittel"),
                                                       QStringLiteral("Hoch")}));
        EXPECT_EQ(d.ComboBox3->currentIndex(), 0);
        waehlen(d.ComboBox3, 2);
        waehlen(d.ComboBox1, 1); // GIF
        EXPECT_EQ(eintraege(d.ComboBox2), QStringList{QStringLiteral("256 Farben")});
        EXPECT_FALSE(d.ComboBox2->isEnabled());
        EXPECT_FALSE(d.ComboBox3->isEnabled());
        EXPECT_EQ(d.ComboBox3->currentIndex(), 0);
        waehlen(d.ComboBox1, 0); // BMP: the caption stays
        EXPECT_EQ(d.GroupBox5->title(), QStringLiteral("Kompression"));
        EXPECT_TRUE(d.ComboBox2->isEnabled());
        EXPECT_EQ(d.ComboBox2->count(), 4);
        d.Button2->click();
    });
}

// OK stores the choice as the defaults and writes the file; the next showing starts from them.
TEST_F(BildexportTest, OkSpeichertStandardUndDatei)
{
    zeichnen();
    dateidialoge.waehlen(pfad(QStringLiteral("bild")));
    bedienen([&](TBilddialog &d) {
        d.RadioButton[14]->click();
        tippen(d, d.FSpinEdit1, QStringLiteral("333"));
        tippen(d, d.FSpinEdit2, QStringLiteral("222"));
        waehlen(d.ComboBox1, 2);
        waehlen(d.ComboBox2, 1);
        waehlen(d.ComboBox3, 3);
        waehlen(d.ComboBox4, 5);
        d.Button1->click();
    });
    ASSERT_EQ(dateidialoge.anfragen.size(), 1u);
    const TDateianfrage &a = dateidialoge.anfragen[0];
    EXPECT_EQ(a.name, QStringLiteral("SaveDialog3"));
    EXPECT_EQ(a.titel, QStringLiteral("Als Bild oder fürs Web speichern"));
    EXPECT_EQ(a.filter, QStringLiteral("JPEG (*.jpg)|*.jpg"));
    // A name without an extension gets the format's.
    const QImage gelesen(pfad(QStringLiteral("bild.JPG")));
    EXPECT_EQ(gelesen.size(), QSize(333, 222));
    EXPECT_TRUE(gelesen.isGrayscale());
    TBildexportOptionen o;
    ASSERT_TRUE(bitmapspeichern_lesen(o));
    EXPECT_EQ(o.breite, 333);
    EXPECT_EQ(o.hoehe, 222);
    EXPECT_EQ(o.aufloesung, 14);
    EXPECT_EQ(o.format, 2);
    EXPECT_EQ(o.farben, 1);
    EXPECT_EQ(o.qualitaet, 3);
    EXPECT_EQ(o.alsblatt, 0);
    EXPECT_EQ(o.dpi, 5);

    bedienen([&](TBilddialog &d) {
        EXPECT_TRUE(d.RadioButton[14]->isChecked());
        EXPECT_TRUE(d.FSpinEdit1->isEnabled());
        EXPECT_EQ(d.FSpinEdit1->text(), QStringLiteral("333"));
        EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
        EXPECT_EQ(d.ComboBox2->currentIndex(), 1);
        EXPECT_EQ(d.ComboBox3->currentIndex(), 3);
        EXPECT_EQ(d.ComboBox4->currentIndex(), 5);
        EXPECT_EQ(exportbreite, 333);
        // "als Standard" writes the same without closing.
        waehlen(d.ComboBox1, 3);
        d.Button4->click();
        d.Button2->click();
    });
    ASSERT_TRUE(bitmapspeichern_lesen(o));
    EXPECT_EQ(o.format, 3);
    EXPECT_EQ(o.qualitaet, 0);
}

// Values in the settings file that the dialog cannot show read as the defaults.
TEST_F(BildexportTest, GespeicherteWerteAusserhalb)
{
    const struct {
        const char *schluessel, *wert;
        int32_t TBildexportOptionen::*ganz;
        uint8_t TBildexportOptionen::*byte;
        int standard;
    } faelle[] = {
        {"Breite", "99", &TBildexportOptionen::breite, nullptr, 640},
        {"Breite", "4801", &TBildexportOptionen::breite, nullptr, 640},
        {"Hoehe", "-5", &TBildexportOptionen::hoehe, nullptr, 480},
        {"Aufloesung", "11", nullptr, &TBildexportOptionen::aufloesung, 4},
        {"Aufloesung", "260", nullptr, &TBildexportOptionen::aufloesung, 4},
        {"Format", "5", nullptr, &TBildexportOptionen::format, 0},
        {"Farben", "4", nullptr, &TBildexportOptionen::farben, 0},
        {"Qualitaet", "5", nullptr, &TBildexportOptionen::qualitaet, 0},
        {"DPI", "8", nullptr, &TBildexportOptionen::dpi, 0},
    };
    for (const auto &f : faelle) {
        umgebung->von_hand(QStringLiteral("[BitmapSpeichern]\n%1=%2\n").arg(QLatin1String(f.schluessel), QLatin1String(f.wert)));
        TBildexportOptionen o;
        o.breite = o.hoehe = 1;
        o.aufloesung = o.format = o.farben = o.qualitaet = o.dpi = 99;
        ASSERT_TRUE(bitmapspeichern_lesen(o));
        EXPECT_EQ(f.ganz ? o.*f.ganz : o.*f.byte, f.standard) << f.schluessel << "=" << f.wert;
    }
    // Lists by format: PNG has one colour and three qualities, GIF one colour.
    umgebung->von_hand(QStringLiteral("[BitmapSpeichern]\nFormat=3\nFarben=1\nQualitaet=3\n"));
    TBildexportOptionen o;
    ASSERT_TRUE(bitmapspeichern_lesen(o));
    EXPECT_EQ(o.format, 3);
    EXPECT_EQ(o.farben, 0);
    EXPECT_EQ(o.qualitaet, 0);
    umgebung->von_hand(QStringLiteral("[BitmapSpeichern]\nFormat=2\nFarben=1\nQualitaet=4\nAufloesung=14\n"));
    ASSERT_TRUE(bitmapspeichern_lesen(o));
    EXPECT_EQ(o.farben, 1);
    EXPECT_EQ(o.qualitaet, 4);
    EXPECT_EQ(o.aufloesung, 14);
    // The dialog shows them.
    bedienen([&](TBilddialog &d) {
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("JPG"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Graustufen"));
        EXPECT_EQ(d.ComboBox3->currentText(), QStringLiteral("Maximum"));
        d.Button2->click();
    });
}

namespace {

struct Exportfall {
    int format, farbe, qualitaet;
    const char *name;
    bool genau;           // pixels as rendered
    const char *orakel;   // tool
    QStringList argumente; // before the file
    QStringList erwartet;  // in its output
};

} // namespace

// Every format and option, through the dialog, written and read back by Qt and the outside
// tools; the pixels against the rendered picture.
TEST_F(BildexportTest, JedesFormatUndJedeOption)
{
    zeichnen();
    const Ansicht vorher = ansicht();
    const QStringList verbose{QStringLiteral("-verbose")};
    const QStringList jpeg{QStringLiteral("-format"), QStringLiteral("%Q %[colorspace]")};
    const Exportfall faelle[] = {
        {0, 0, 0, "t.bmp", true, "identify", verbose, {QStringLiteral("Class: DirectClass"), QStringLiteral("Depth: 8-bit")}},
        {0, 1, 0, "p8.bmp", true, "identify", verbose, {QStringLiteral("Class: PseudoClass"), QStringLiteral("Depth: 8")}},
        {0, 2, 0, "p4.bmp", true, "identify", verbose, {QStringLiteral("Class: PseudoClass"), QStringLiteral("Depth: 4")}},
        {0, 3, 0, "m.bmp", false, "identify", verbose,
         {QStringLiteral("Type: Bilevel"), QStringLiteral("Colormap entries: 2"), QStringLiteral("0: (0,0,0)"),
          QStringLiteral("1: (255,255,255)")}},
        {1, 0, 0, "a.gif", true, "giftext", {}, {QStringLiteral("Width = 320, Height = 200")}},
        {2, 0, 0, "q100.jpg", false, "identify", jpeg, {QStringLiteral("100 sRGB")}},
        {2, 0, 1, "q90.jpg", false, "identify", jpeg, {QStringLiteral("90 sRGB")}},
        {2, 0, 2, "q80.jpg", false, "identify", jpeg, {QStringLiteral("80 sRGB")}},
        {2, 0, 3, "q60.jpg", false, "identify", jpeg, {QStringLiteral("60 sRGB")}},
        {2, 1, 4, "g30.jpg", false, "identify", jpeg, {QStringLiteral("30 Gray")}},
        {3, 0, 0, "l1.png", true, "pngcheck", {QStringLiteral("-v")}, {QStringLiteral("superfast compression")}},
        {3, 0, 1, "l5.png", true, "pngcheck", {QStringLiteral("-v")}, {QStringLiteral(" fast compression")}},
        {3, 0, 2, "l9.png", true, "pngcheck", {QStringLiteral("-v")}, {QStringLiteral("maximum compression")}},
        // Typed extensions: TIFF although no filter offers it, and the long spellings.
        {0, 0, 0, "t.tif", true, "tiffinfo", {}, {QStringLiteral("Compression Scheme: LZW")}},
        {3, 0, 0, "t.TIFF", true, "tiffinfo", {}, {QStringLiteral("Compression Scheme: LZW")}},
        {0, 0, 0, "j.jpeg", false, "identify", jpeg, {QStringLiteral("100 sRGB")}},
    };
    for (const Exportfall &f : faelle) {
        const QString datei = pfad(QString::fromLatin1(f.name));
        dateidialoge.waehlen(datei);
        QImage original;
        bedienen([&](TBilddialog &d) {
            d.RadioButton[10]->click();
            waehlen(d.ComboBox1, f.format);
            if (d.ComboBox2->isEnabled())
                waehlen(d.ComboBox2, f.farbe);
            if (d.ComboBox3->isEnabled())
                waehlen(d.ComboBox3, f.qualitaet);
            original = d.Image1->pixmap().toImage();
            d.Button1->click();
        });
        QImageReader leser(datei);
        leser.setDecideFormatFromContent(true);
        const QImage gelesen = leser.read();
        ASSERT_EQ(gelesen.size(), QSize(320, 200)) << f.name;
        if (f.genau)
            EXPECT_TRUE(gleiche_pixel(gelesen, original)) << f.name;
        else if (f.format == 2)
            EXPECT_GT(psnr(gelesen.convertToFormat(QImage::Format_RGB888),
                           f.farbe ? original.convertToFormat(QImage::Format_Grayscale8) : original),
                      f.qualitaet >= 3 ? 20 : 25)
                << f.name;
        const QString werkzeug = orakelpfad(f.orakel);
        if (werkzeug.isEmpty())
            continue; // Qt's reading above still checked the file
        const QString aus = orakel(werkzeug, f.argumente + QStringList{datei});
        for (const QString &e : f.erwartet)
            EXPECT_TRUE(aus.contains(e)) << f.name << ": " << e.toStdString() << "\n" << aus.toStdString();
    }
    EXPECT_TRUE(meldungen.meldungen().empty());
    unveraendert(vorher);
}

// "Blatt speichern": the sheet's width fills the picture's width from its top-left corner,
// 297 mm over 1000 pixels is 0.297 units per pixel; the view comes back.
TEST_F(BildexportTest, BlattAufTausendPixel)
{
    blattbreite = 297;
    blatthoehe = 210;
    // A dot 29.7 mm right of and 2.97 mm below the sheet's corner: pixel (100, 10).
    linie(blattlinks + 29.7, blattoben + 2.97, blattlinks + 29.7 + 0.297 * 3, blattoben + 2.97, rot);
    fenster->Figurzeichnen();
    const Ansicht vorher = ansicht();
    exportbreite = 1000;
    exporthoehe = 707;
    ASSERT_TRUE(exportbild_rendern(true));
    const QImage &bild = PMultiImage1().Bild();
    ASSERT_EQ(bild.size(), QSize(1000, 707));
    EXPECT_EQ(bild.pixelColor(100, 10), QColor(255, 0, 0));
    EXPECT_EQ(bild.pixelColor(99, 10), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(100, 11), QColor(Qt::white));
    unveraendert(vorher);
}

// A size beyond the limits is refused before anything is rendered: message 64003 in the
// preview and on OK, nothing written, the view as it was.
TEST_F(BildexportTest, ZuGrossWirdAbgelehnt)
{
    zeichnen();
    blattbreite = 841; // A0 at 600 DPI: 19866 × 28087 pixels
    blatthoehe = 1189;
    const Ansicht vorher = ansicht();
    const QString datei = pfad(QStringLiteral("gross.png"));
    dateidialoge.waehlen(datei);
    bedienen([&](TBilddialog &d) {
        waehlen(d.ComboBox1, 3);
        d.CheckBox1->click();
        waehlen(d.ComboBox4, 7);
        EXPECT_EQ(d.Label10->text(), QStringLiteral("19866"));
        ASSERT_FALSE(meldungen.meldungen().empty());
        EXPECT_EQ(meldungen.meldungen().back().text, systemtext64003);
        EXPECT_TRUE(d.Image1->pixmap().isNull());
        EXPECT_TRUE(d.Image2->pixmap().isNull());
        EXPECT_TRUE(d.Label5->text().isEmpty());
        d.Button1->click();
    });
    EXPECT_EQ(meldungen.meldungen().size(), 2u);
    EXPECT_EQ(meldungen.meldungen().back().text, systemtext64003);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(PMultiImage1().Width(), 0);
    unveraendert(vorher);
    EXPECT_TRUE(exportgroesse_zulaessig(65500, 3816));
    EXPECT_FALSE(exportgroesse_zulaessig(65501, 10));
    EXPECT_FALSE(exportgroesse_zulaessig(10, 65501));
    EXPECT_FALSE(exportgroesse_zulaessig(15812, 15812)); // 250,019,344 pixels
    EXPECT_TRUE(exportgroesse_zulaessig(15811, 15811));
}

// Names the program cannot write, and folders it cannot write into: a message, nothing left
// behind. A name near the longest a folder takes is written like any other.
TEST_F(BildexportTest, NichtGeschriebeneDateien)
{
    zeichnen();
    const Ansicht vorher = ansicht();
    const QString lang = pfad(QString(250, QLatin1Char('x')) + QStringLiteral(".bmp"));
    {
        QFile alt(lang);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("ALT");
    }
    const struct {
        QString datei;
        const char *meldung;
    } faelle[] = {
        {pfad(QStringLiteral("bild.xyz")), "Unter dem Namen bild.xyz wurde nichts gespeichert."},
        {pfad(QStringLiteral("fehlt/bild.png")), "konnte nicht als"},
        {pfad(QString(252, QLatin1Char('x')) + QStringLiteral(".bmp")), "Der Dateiname ist zu lang."},
    };
    for (const auto &f : faelle) {
        dateidialoge.waehlen(f.datei);
        const size_t vorhermeldungen = meldungen.meldungen().size();
        bedienen([&](TBilddialog &d) {
            d.RadioButton[10]->click();
            d.Button1->click();
        });
        ASSERT_EQ(meldungen.meldungen().size(), vorhermeldungen + 1);
        EXPECT_TRUE(meldungen.meldungen().back().text.contains(QString::fromUtf8(f.meldung)))
            << meldungen.meldungen().back().text.toStdString();
    }
    QFile alt(lang);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("ALT"));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(lang).fileName()});

    const size_t vorhermeldungen = meldungen.meldungen().size();
    dateidialoge.waehlen(lang);
    bedienen([&](TBilddialog &d) {
        d.RadioButton[10]->click();
        d.Button1->click();
    });
    EXPECT_EQ(meldungen.meldungen().size(), vorhermeldungen);
    alt.close();
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(alt.readAll().startsWith("BM"));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(lang).fileName()});
    unveraendert(vorher);
}

// A disk that fails while a picture is written over an older one: the older picture stays
// byte for byte, nothing is left beside it, and the message names the cause.
TEST_F(BildexportTest, SchreibfehlerBehaeltDasAlteBild)
{
    zeichnen();
    const QString datei = pfad(QStringLiteral("alt.png"));
    const QByteArray alt = "\x89PNG alt";
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    }
    for (const TSchreibfehlerfall &f : schreibfehlerfaelle) {
        SCOPED_TRACE(f.name);
        dateidialoge.waehlen(datei);
        const size_t vorhermeldungen = meldungen.meldungen().size();
        {
            TStoerungAn an(f.vorgang, f.fehler, ordner.path());
            bedienen([&](TBilddialog &d) {
                d.RadioButton[10]->click();
                waehlen(d.ComboBox1, 3);
                d.Button1->click();
            });
            EXPECT_GT(stoerung.treffer, 0);
        }
        ASSERT_EQ(meldungen.meldungen().size(), vorhermeldungen + 1);
        const QString text = meldungen.meldungen().back().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Das Bild konnte nicht als ") + datei)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.grund))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Eine vorhandene Datei dieses Namens bleibt unverändert.")));
        QFile f2(datei);
        ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
        EXPECT_EQ(f2.readAll(), alt);
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("alt.png")});
    }
}

// Targets that cannot be replaced are written in place: a name that leads to a device, and a
// picture the user may write in a folder he may not write into (its permissions kept).
TEST_F(BildexportTest, VorOrtWoNichtsErsetztWerdenKann)
{
    zeichnen();
    const QString geraet = pfad(QStringLiteral("null.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), geraet));
    const QString datei = pfad(QStringLiteral("alt.png"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG alt");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), 0640), 0);
    for (const QString &ziel : {geraet, datei}) {
        SCOPED_TRACE(ziel.toStdString());
        dateidialoge.waehlen(ziel);
        const size_t vorhermeldungen = meldungen.meldungen().size();
        {
            TStoerungAn an(Vorgang::anlegen, EACCES, ordner.path());
            bedienen([&](TBilddialog &d) {
                d.RadioButton[10]->click();
                waehlen(d.ComboBox1, 3);
                d.Button1->click();
            });
        }
        EXPECT_EQ(meldungen.meldungen().size(), vorhermeldungen);
    }
    EXPECT_EQ(QImageReader(datei).format(), QByteArray("png"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(QFileInfo(geraet).isSymLink());
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("alt.png"), QStringLiteral("null.png")}));
}

// TIFF is offered in "Dateiformat": true colour, no quality, its filter, and a TIFF written.
TEST_F(BildexportTest, TiffImDateiformat)
{
    zeichnen();
    dateidialoge.waehlen(pfad(QStringLiteral("bild")));
    bedienen([&](TBilddialog &d) {
        EXPECT_EQ(eintraege(d.ComboBox1), (QStringList{QStringLiteral("BMP"), QStringLiteral("GIF"), QStringLiteral("JPG"),
                                                       QStringLiteral("PNG"), QStringLiteral("TIF")}));
        d.RadioButton[10]->click();
        waehlen(d.ComboBox1, 4);
        EXPECT_EQ(eintraege(d.ComboBox2), QStringList{QStringLiteral("Truecolor")});
        EXPECT_FALSE(d.ComboBox2->isEnabled());
        EXPECT_FALSE(d.ComboBox3->isEnabled());
        EXPECT_EQ(d.Image2->pixmap().size(), QSize(320, 200));
        d.Button1->click();
    });
    ASSERT_EQ(dateidialoge.anfragen.size(), 1u);
    EXPECT_EQ(dateidialoge.anfragen[0].filter, QStringLiteral("TIFF (*.tif)|*.tif;*.tiff"));
    QImageReader leser(pfad(QStringLiteral("bild.TIF")));
    EXPECT_EQ(leser.format(), QByteArray("tiff"));
    EXPECT_EQ(leser.read().size(), QSize(320, 200));
    TBildexportOptionen o;
    ASSERT_TRUE(bitmapspeichern_lesen(o));
    EXPECT_EQ(o.format, 4);
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// The sheet at 150 DPI: every format with a field for it states 150 DPI, as ImageMagick reads
// it (BMP and PNG in pixels per metre, JPEG and TIFF per inch).
TEST_F(BildexportTest, AufloesungInDerDatei)
{
    ORAKEL(identify, "identify");
    zeichnen();
    for (const auto &[format, name] : {std::pair{0, "a.bmp"}, {2, "a.jpg"}, {3, "a.png"}, {4, "a.tif"}}) {
        const QString datei = pfad(QString::fromLatin1(name));
        dateidialoge.waehlen(datei);
        bedienen([&](TBilddialog &d) {
            waehlen(d.ComboBox1, format);
            if (!d.CheckBox1->isChecked())
                d.CheckBox1->click();
            waehlen(d.ComboBox4, 2);
            d.Button1->click();
        });
        const QStringList aus = orakel(identify, {QStringLiteral("-format"), QStringLiteral("%x %y %U"), datei})
                                    .split(QLatin1Char(' '));
        ASSERT_EQ(aus.size(), 3) << name << aus.join(QLatin1Char(' ')).toStdString();
        const double je = aus[2] == QLatin1String("PixelsPerCentimeter") ? 2.54 : 1.0;
        EXPECT_TRUE(aus[2] == QLatin1String("PixelsPerCentimeter") || aus[2] == QLatin1String("PixelsPerInch")) << name;
        EXPECT_NEAR(aus[0].toDouble() * je, 150, 0.05) << name;
        EXPECT_NEAR(aus[1].toDouble() * je, 150, 0.05) << name;
    }
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// A chosen size of another shape than the surface shows what the surface shows in the middle
// of the picture: a frame just inside the surface has equal margins left and right, top and
// bottom.
TEST_F(BildexportTest, AusschnittMittig)
{
    const int w = breite(), h = hoehe();
    auto welt = [&](double px, double py) { return std::pair{ansichtlinks + px * pixelgroesse, ansichtoben + py * pixelgroesse}; };
    const auto [x1, y1] = welt(10, 10);
    const auto [x2, y2] = welt(w - 10, h - 10);
    linie(x1, y1, x2, y1, rot);
    linie(x2, y1, x2, y2, rot);
    linie(x2, y2, x1, y2, rot);
    linie(x1, y2, x1, y1, rot);
    fenster->Figurzeichnen();
    const Ansicht vorher = ansicht();
    for (const QSize groesse : {QSize(900, 150), QSize(150, 900)}) {
        exportbreite = groesse.width();
        exporthoehe = groesse.height();
        ASSERT_TRUE(exportbild_rendern(false));
        const QImage bild = PMultiImage1().Bild().convertToFormat(QImage::Format_RGB32);
        int links = bild.width(), rechts = -1, oben = bild.height(), unten = -1;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) != qRgb(255, 255, 255)) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x);
                    oben = std::min(oben, y);
                    unten = std::max(unten, y);
                }
        ASSERT_GE(rechts, links);
        EXPECT_LE(std::abs(links - (bild.width() - 1 - rechts)), 2) << groesse.width();
        EXPECT_LE(std::abs(oben - (bild.height() - 1 - unten)), 2) << groesse.width();
    }
    exportbreite = exporthoehe = 0;
    unveraendert(vorher);
}

// The save dialog starts in the drawing's folder with the drawing's name; after a picture of
// it was saved, with the name chosen then.
TEST_F(BildexportTest, StartImOrdnerDerZeichnung)
{
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("plaene")));
    const QString zeichnung = pfad(QStringLiteral("plaene/haus.kdz"));
    SaveDialog1().SetFileName(zeichnung);
    dateidialoge.waehlen(pfad(QStringLiteral("woanders.png")));
    for (int mal = 0; mal < 2; ++mal)
        bedienen([&](TBilddialog &d) {
            d.RadioButton[10]->click();
            d.Button1->click();
        });
    ASSERT_EQ(dateidialoge.anfragen.size(), 2u);
    EXPECT_EQ(dateidialoge.anfragen[0].ordner, pfad(QStringLiteral("plaene")));
    EXPECT_EQ(dateidialoge.anfragen[0].dateiname, pfad(QStringLiteral("plaene/haus")));
    EXPECT_EQ(dateidialoge.anfragen[1].dateiname, pfad(QStringLiteral("woanders")));
    // Another drawing starts in its own folder again.
    SaveDialog1().SetFileName(pfad(QStringLiteral("garage.kdz")));
    bedienen([&](TBilddialog &d) { d.Button2->click(); });
    dateidialoge.abbrechen();
    bedienen([&](TBilddialog &d) {
        d.RadioButton[10]->click();
        d.Button1->click();
    });
    ASSERT_EQ(dateidialoge.anfragen.size(), 3u);
    EXPECT_EQ(dateidialoge.anfragen[2].dateiname, pfad(QStringLiteral("garage")));
    EXPECT_EQ(dateidialoge.anfragen[2].ordner, ordner.path());
    SaveDialog1().SetFileName(QString());
}

// The proposed name loses only the file's extension; a folder with a dot keeps its name.
TEST_F(BildexportTest, VorgeschlagenerName)
{
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("a.b")));
    const QString datei = pfad(QStringLiteral("a.b/plan.x.png"));
    for (int mal = 0; mal < 2; ++mal) {
        dateidialoge.waehlen(datei);
        bedienen([&](TBilddialog &d) {
            d.RadioButton[10]->click();
            d.Button1->click();
        });
    }
    ASSERT_EQ(dateidialoge.anfragen.size(), 2u);
    EXPECT_EQ(dateidialoge.anfragen[1].dateiname, pfad(QStringLiteral("a.b/plan.x")));
    EXPECT_TRUE(QFile::exists(datei));
}
