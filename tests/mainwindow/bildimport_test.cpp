// "HPGL-Plotdateien...", "SVG..." and "DXF/DWG als Bild...": the drawing becomes one metafile at
// the sheet's top-left corner, shrunk to the sheet, in one undo step and selected; what cannot
// become a picture is reported and changes nothing.
#include "fenstertest.h"

#include "dateidialoghilfen.h"
#include "editing/auswahl.h"
#include "exchange/cadbild.h"
#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "layers/ordnereinstellungen.h"
#include "platform/zahlenformat.h"
#include "render/metafile.h"
#include "testhilfen.h"
#include "view/ansichtsbefehle.h"
#include "windowfunctions/dateibefehle.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

QByteArray dxf(const QByteArray &elemente)
{
    return "0\nSECTION\n2\nENTITIES\n" + elemente + "0\nENDSEC\n0\nEOF\n";
}

// A closed rectangle of 120 x 60 mm and a red diagonal.
const QByteArray plan = dxf("0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n120\n20\n0\n10\n120\n20\n60\n10\n0\n20\n60\n"
                            "0\nLINE\n8\n0\n62\n1\n10\n0\n20\n0\n11\n120\n21\n60\n");

class Bildimport : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        neuezeichnung();
        zeichnung_leeren();
        FormatSettings.DecimalSeparator = QLatin1Char(',');
    }

    QString datei(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = QDir(ordner.path()).filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    }
    void ausloesen(const char *name)
    {
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // After every command: not busy, the separator as before.
    void aufgeraeumt(const std::string &was)
    {
        EXPECT_EQ(beschaeftigt, 0) << was;
        EXPECT_EQ(FormatSettings.DecimalSeparator, QLatin1Char(',')) << was;
    }

    QTemporaryDir ordner;
};

// A 120 x 60 drawing renders into 800000 x 400000 pixels, and on the sheet becomes as large
// as the shrink factor of those pixels allows, at the sheet's top-left corner: one undo step,
// selected, the select tool active.
TEST_F(Bildimport, DxfAlsBildAnDerBlattecke)
{
    const QString pfad = datei(QStringLiteral("plan.DXF"), plan);
    DateidialogRecorder dialoge;
    dialoge.waehlen(pfad);
    MeldungsRecorder meldungen;
    const int32_t stufe = undostufe;
    OpenPictureDialog1().SetFileName(QStringLiteral("vorher.dxf"));
    ausloesen("DXFDWGalsBild1");
    EXPECT_TRUE(meldungen.meldungen().empty());
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].name, QStringLiteral("OpenPictureDialog1"));
    EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("DXF/DWG als Bild importieren"));
    EXPECT_TRUE(dialoge.anfragen[0].dateiname.isEmpty());
    EXPECT_EQ(OpenPictureDialog1().Title(), QStringLiteral("DXF/DWG importieren"));
    aufgeraeumt("DXF als Bild");

    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(objektart(1), art_metafile);
    EXPECT_EQ(undostufe, stufe + 1);
    EXPECT_EQ(undozustand(1), undostufe);
    EXPECT_EQ(auswahlmarke(1), 1);
    EXPECT_EQ(gefundenesobjekt, 1);
    EXPECT_EQ(werkzeugcode, 100);
    double x1, y1, x2, y2, x3, y3;
    QByteArray emf;
    metafiledaten(1, x1, y1, x2, y2, x3, y3, emf);
    QRectF rahmen;
    ASSERT_TRUE(metafilerahmen(emf, rahmen));
    EXPECT_NEAR(rahmen.width(), 800000, 0.5);
    EXPECT_NEAR(rahmen.height(), 400000, 0.5);
    const double f = std::max(800000.0 / 3 / blattbreite, 400000.0 / 3 / blatthoehe);
    EXPECT_NEAR(x1, blattlinks, 1e-9);
    EXPECT_NEAR(y1, blattoben, 1e-9);
    EXPECT_NEAR(x2 - x1, 800000 * 25.4 / 96 / f, 1e-3);
    EXPECT_NEAR(y3 - y1, 400000 * 25.4 / 96 / f, 1e-3);
    EXPECT_EQ(y2, y1);
    EXPECT_EQ(x3, x1);

    // The picture shows on the surface: the red diagonal runs through its middle.
    Vollbild();
    fenster->Figurzeichnen();
    const QImage b = bildschirm();
    const double pg = pixelgroesse;
    const int mx = int((x1 + x2) / 2 / pg - ansichtlinks / pg), my = int((y1 + y3) / 2 / pg - ansichtoben / pg);
    EXPECT_TRUE(farbe_nahe(b, mx, my, RGB(255, 0, 0), 2));

    rueckgaengig();
    EXPECT_FALSE(objekt_lebt(1));
}

// An SVG whose style sheet clears the fill, as illustration programs write it, comes in as its
// outlines, not as a black block; what the picture leaves out is named as the CAD import names
// it.
TEST_F(Bildimport, SvgStilvorlageGiltUndAuslassungenWerdenGenannt)
{
    const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 140 140">
<style type="text/css">
	.st0{fill:none;}
	.st1{fill:none;stroke:#020202;stroke-miterlimit:10;}
	path:hover{fill:black}
</style>
<circle class="st0" cx="20" cy="20" r="0"/>
<path class="st1" d="M20,20v100h100V20H20z M40,50a10,10 0 1,0 20,0a10,10 0 1,0 -20,0z M80,90a10,10 0 1,0 20,0a10,10 0 1,0 -20,0z"/>
</svg>)svg";
    DateidialogRecorder dialoge;
    dialoge.waehlen(datei(QStringLiteral("kasten.svg"), svg));
    MeldungsRecorder meldungen;
    ausloesen("SVG1");
    aufgeraeumt("SVG");
    ASSERT_EQ(objektanzahl, 1);

    // On the surface: the square's outline and the holes' outlines, nearly all of it paper.
    Vollbild();
    fenster->Figurzeichnen();
    const QImage b = bildschirm();
    double x1, y1, x2, y2, x3, y3;
    QByteArray emf;
    metafiledaten(1, x1, y1, x2, y2, x3, y3, emf);
    const double pg = pixelgroesse;
    const int l = int((x1 - ansichtlinks) / pg), r = int((x2 - ansichtlinks) / pg);
    const int o = int((y1 - ansichtoben) / pg), u = int((y3 - ansichtoben) / pg);
    ASSERT_GT(r - l, 20);
    int dunkel = 0, alle = 0;
    for (int y = std::max(o, 0); y < std::min(u, b.height()); ++y)
        for (int x = std::max(l, 0); x < std::min(r, b.width()); ++x) {
            const QColor c = b.pixelColor(x, y);
            dunkel += c.red() < 100 && c.green() < 100 && c.blue() < 100;
            ++alle;
        }
    ASSERT_GT(alle, 0);
    EXPECT_GT(dunkel, 0);
    EXPECT_LT(double(dunkel) / alle, 0.15);

    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Nicht übernommen: 1 nicht unterstützte Stilregel."));
    EXPECT_EQ(meldungen.meldungen()[0].typ, mtInformation);
}

// By the extension, any case: DXF read as a picture, a text file imports nothing and says
// nothing; in every case the dialog's title comes back.
TEST_F(Bildimport, DxfAlsBildNachEndung)
{
    const struct {
        const char *name;
        int elemente;
    } faelle[] = {{"plan.DXF", 1}, {"plan.dxf", 1}, {"plan.txt", 0}};
    for (const auto &fall : faelle) {
        zeichnung_leeren();
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei(QString::fromLatin1(fall.name), plan));
        MeldungsRecorder meldungen;
        ausloesen("DXFDWGalsBild1");
        EXPECT_EQ(objektanzahl, fall.elemente) << fall.name;
        EXPECT_TRUE(meldungen.meldungen().empty()) << fall.name;
        EXPECT_EQ(OpenPictureDialog1().Title(), QStringLiteral("DXF/DWG importieren")) << fall.name;
        aufgeraeumt(fall.name);
    }
}

// What cannot become a picture gives a German message and makes nothing: an unreadable or
// empty file, a drawing without extent (a lone horizontal line, a point), a file the plot
// and SVG readers refuse. The undo step stays where it was.
TEST_F(Bildimport, FehlschlaegeMeldenUndAendernNichts)
{
    const struct {
        const char *befehl;
        const char *name;
        QByteArray inhalt;
        const char *meldung;
    } faelle[] = {
        {"DXFDWGalsBild1", "kaputt.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", ""},
        {"DXFDWGalsBild1", "leer.dxf", dxf({}), "nichts"},
        {"DXFDWGalsBild1", "flach.dxf", dxf("0\nLINE\n8\n0\n10\n0\n20\n5\n11\n100\n21\n5\n"), "keine Ausdehnung"},
        {"DXFDWGalsBild1", "punkt.dxf", dxf("0\nPOINT\n8\n0\n10\n3\n20\n4\n"), "keine Ausdehnung"},
        {"HPGLPlotdatei1", "plot.plt", "\x01\x02\x03 kein Plot", ""},
        {"SVG1", "bild.svg", "<svg", ""},
    };
    for (const auto &fall : faelle) {
        zeichnung_leeren();
        const int32_t stufe = undostufe;
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei(QString::fromLatin1(fall.name), fall.inhalt));
        MeldungsRecorder meldungen;
        ausloesen(fall.befehl);
        EXPECT_EQ(objektanzahl, 0) << fall.name;
        EXPECT_EQ(undostufe, stufe) << fall.name;
        ASSERT_EQ(meldungen.meldungen().size(), 1u) << fall.name;
        EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QString::fromUtf8(fall.meldung)))
            << meldungen.meldungen()[0].text.toStdString();
        aufgeraeumt(fall.name);
    }
}

// The plot and SVG commands start in the folder of the last picture and remember the new one;
// cancelling changes nothing.
TEST_F(Bildimport, PlotUndSvgImBildverzeichnis)
{
    const struct {
        const char *befehl, *dialog, *titel;
    } faelle[] = {
        {"HPGLPlotdatei1", "OpenPictureDialog2", "HPGL-Plotdateien importieren"},
        {"SVG1", "OpenPictureDialog3", "Skalierbare Vektorgrafik importieren"},
    };
    for (const auto &fall : faelle) {
        bildverzeichnis = QStringLiteral("/anderswo");
        {
            DateidialogRecorder dialoge;
            ausloesen(fall.befehl);
            ASSERT_EQ(dialoge.anfragen.size(), 1u);
            EXPECT_EQ(dialoge.anfragen[0].name, QString::fromLatin1(fall.dialog));
            EXPECT_EQ(dialoge.anfragen[0].titel, QString::fromUtf8(fall.titel));
            EXPECT_EQ(dialoge.anfragen[0].ordner, QStringLiteral("/anderswo"));
            EXPECT_EQ(bildverzeichnis, QStringLiteral("/anderswo"));
            aufgeraeumt(fall.befehl);
        }
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei(QStringLiteral("irgendwas"), "x"));
        MeldungsRecorder meldungen;
        ausloesen(fall.befehl);
        EXPECT_EQ(bildverzeichnis, ordner.path());
        aufgeraeumt(fall.befehl);
    }
}

} // namespace
