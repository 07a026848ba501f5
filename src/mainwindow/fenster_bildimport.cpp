// Import of foreign vector drawings as one picture.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "exchange/cadbild.h"
#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "layers/ordnereinstellungen.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"
#include "render/metafile.h"
#include "view/ansichtsbefehle.h"
#include "windowfunctions/dateibefehle.h"

#include <QFileInfo>

namespace {

// The longer side of the rendered picture, in pixels.
constexpr int32_t bildseite = 800000;

// The decimal separator goes back to what it was, also after a failure.
class TBildimportrahmen {
public:
    TBildimportrahmen() : trenner_(FormatSettings.DecimalSeparator) {}
    ~TBildimportrahmen() { FormatSettings.DecimalSeparator = trenner_; }
    TBildimportrahmen(const TBildimportrahmen &) = delete;
    TBildimportrahmen &operator=(const TBildimportrahmen &) = delete;

private:
    QChar trenner_;
};

void melden(const QString &text) { MessageDlg(text, mtError, mbOK, 0); }

} // namespace

// Renders the drawing into a metafile and places it at the sheet's top-left corner, shrunk so
// that it is at most about a third of its pixel size per sheet millimetre; one undo step,
// selected. What the picture leaves out is named afterwards, as the CAD import names it. A file
// that cannot be read, or a drawing without extent, is reported and nothing is made.
void TFenster::vektorbild_einfuegen(const QString &datei, TCadformat format, bool pausen)
{
    if (auswahlvorhanden == 1) {
        alles_abwaehlen();
        rahmenloeschen();
    }
    if (format == TCadformat::keins)
        return;
    if (pausen)
        pause(1);
    QString fehler, ausgelassen;
    QByteArray emf;
    {
        TCadbild bild;
        if (!bild.laden(datei, format, fehler)) {
            ausgelassen = bild.auslassungen();
            if (!fehler.isEmpty())
                melden(ausgelassen.isEmpty() ? fehler : fehler + u'\n' + ausgelassen);
            return;
        }
        ausgelassen = bild.auslassungen();
        int32_t breite = 0, hoehe = 0;
        cadbild_rendergroesse(bild.Breite(), bild.Hoehe(), bildseite, breite, hoehe);
        if (breite == 0) {
            melden(QStringLiteral("Die Zeichnung „") + QFileInfo(datei).fileName() +
                   QStringLiteral("“ hat keine Ausdehnung und kann nicht als Bild eingefügt werden."));
            return;
        }
        if (pausen)
            pause(2);
        emf = bild.emf(breite, hoehe);
        if (pausen)
            pause(2);
    }
    double mmbreite = 0, mmhoehe = 0;
    QRectF rahmen;
    if (emf.isEmpty() || !metafilegroesse(emf, mmbreite, mmhoehe) || !metafilerahmen(emf, rahmen)) {
        melden(QStringLiteral("Die Zeichnung „") + QFileInfo(datei).fileName() +
               QStringLiteral("“ kann nicht als Bild eingefügt werden."));
        return;
    }
    const double f = cadbild_schrumpffaktor(rahmen.width(), rahmen.height(), blattbreite, blatthoehe);
    const double w = mmbreite / 100 / f, h = mmhoehe / 100 / f;
    // The creator multiplies by the pixel size.
    const double pg = pixelgroesse > 0 ? pixelgroesse : 1;
    undoschritt_beginnen();
    // After the step: it frees what was undone and closes the gaps.
    const int32_t vorher = objektanzahl;
    metafile_anlegen(0, emf, blattlinks / pg, blattoben / pg, (blattlinks + w) / pg, blattoben / pg,
                     blattlinks / pg, (blattoben + h) / pg);
    if (objektanzahl > vorher) {
        bild_eingefuegt(objektanzahl);
        if (!ausgelassen.isEmpty())
            MessageDlg(ausgelassen, mtInformation, mbOK, 0);
    }
}

void TFenster::vektorbild_importieren(TDateidialog &dialog, TCadformat format, int hilfethema)
{
    if (hilfetest(hilfethema))
        return;
    TBildimportrahmen rahmen;
    beschaeftigt = 1;
    dialog.SetInitialDir(bildverzeichnis);
    if (!dialog.Execute()) {
        beschaeftigt = 0;
        return;
    }
    const QString datei = dialog.FileName();
    wartecursor(1);
    bildverzeichnis = QFileInfo(datei).absolutePath();
    try {
        vektorbild_einfuegen(datei, format, false);
    } catch (...) {
        melden(QStringLiteral("Die Datei „") + QFileInfo(datei).fileName() +
               QStringLiteral("“ kann nicht als Bild eingefügt werden."));
    }
    wartecursor(0);
    beschaeftigt = 0;
}

void TFenster::HPGLPlotdatei1Click(QObject *) { vektorbild_importieren(OpenPictureDialog2(), TCadformat::hpgl, 10121); }

void TFenster::SVG1Click(QObject *) { vektorbild_importieren(OpenPictureDialog3(), TCadformat::svg, 10122); }

void TFenster::DXFDWGalsBild1Click(QObject *)
{
    if (hilfetest(10124))
        return;
    TBildimportrahmen rahmen;
    TDateidialog &dialog = OpenPictureDialog1();
    const QString titel = dialog.Title();
    dialog.SetFileName(QString());
    dialog.SetTitle(QStringLiteral("DXF/DWG als Bild importieren"));
    if (dialog.Execute()) {
        const QString datei = dialog.FileName();
        try {
            vektorbild_einfuegen(datei, cad_format(datei), true);
        } catch (...) {
            melden(QStringLiteral("Die Datei „") + QFileInfo(datei).fileName() +
                   QStringLiteral("“ kann nicht als Bild eingefügt werden."));
        }
        beschaeftigt = 0;
    }
    wartecursor(0);
    dialog.SetTitle(titel);
}
