/*
 * Renders the drawing into the shared export picture, encodes it in one of five raster formats and
 * writes it to a file the user picks. bildspeichern drives the path: the file dialog, the
 * extension check, exportbild_rendern, exportbild_kodieren into a memory buffer, and then
 * datei_sicher_schreiben. exportbild_rendern sizes the picture, temporarily replaces the view
 * globals pixelgroesse, ansichtlinks and ansichtoben, draws through exportbilderzeugen and puts
 * the view back. exportaufloesung is set by rendering and read by the encoders, so rendering must
 * come before encoding.
 */
#include "exchange/bildexport.h"

#include "exchange/bilddialog.h"
#include "kernel/ansicht.h"
#include "kernel/clipping.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "layers/ordnereinstellungen.h"
#include "platform/bildschreiber.h"
#include "platform/canvas.h"
#include "platform/dateidialog.h"
#include "platform/dateiersatz.h"
#include "platform/dienste.h"
#include "render/exportbild.h"
#include "render/renderer.h"
#include "view/ansichtsziele.h"
#include "view/dateidialoge.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

// A chosen size needs both values non-zero; if either is 0, exportbild_rendern uses the drawing
// surface's size.
int32_t exportbreite = 0;
int32_t exporthoehe = 0;
int32_t &bildbreite = exportbreite;
int32_t &bildhoehe = exporthoehe;
// A value above 4 is read as 0 (BMP), both by bildspeichern and by bilddateiart(uint8_t).
uint8_t bildformat = 0;
// Reset to 0 at the start of each render, and left at 0 when a render fails or gives no finite
// positive resolution.
double exportaufloesung = 0;

namespace {

// One entry of a list by its index; outside the list the first.
template <class T, size_t N>
T eintrag(const std::array<T, N> &liste, int index)
{
    // The sign test comes before the size_t cast, so a negative index falls back to entry 0
    // instead of wrapping; index 7 on a five-entry list also gives entry 0.
    return index >= 0 && size_t(index) < N ? liste[size_t(index)] : liste[0];
}

// The one warning used both when the picture cannot be rendered and when it cannot be encoded.
void speichermeldung() { MessageDlg(systemtext64003, mtWarning, mbOK, 0); }

} // namespace

bool exportgroesse_zulaessig(int64_t breite, int64_t hoehe)
{
    // The product is taken in int64_t, so it cannot overflow. For example, 65,500 × 65,500 passes
    // both side limits but is about 4.29e9 pixels, over the 250,000,000 limit. 20,000 × 12,500 is
    // exactly at the limit and passes.
    return breite > 0 && hoehe > 0 && breite <= exportseitengrenze && hoehe <= exportseitengrenze &&
           breite * hoehe <= exportpixelgrenze;
}

TBilddateiart bilddateiart(const QString &datei)
{
    // The extension is compared with its dot against upper-case names only.
    const QString endung = dateiendung(datei);
    if (endung == QLatin1String(".BMP"))
        return TBilddateiart::bmp;
    if (endung == QLatin1String(".GIF"))
        return TBilddateiart::gif;
    if (endung == QLatin1String(".JPG") || endung == QLatin1String(".JPEG"))
        return TBilddateiart::jpg;
    if (endung == QLatin1String(".PNG"))
        return TBilddateiart::png;
    if (endung == QLatin1String(".TIF") || endung == QLatin1String(".TIFF"))
        return TBilddateiart::tif;
    return TBilddateiart::keine;
}

TBilddateiart bilddateiart(uint8_t format)
{
    // The order matches the dialog's format index and the endungen and filter lists in
    // bildspeichern.
    static constexpr std::array<TBilddateiart, 5> arten{TBilddateiart::bmp, TBilddateiart::gif,
                                                        TBilddateiart::jpg, TBilddateiart::png,
                                                        TBilddateiart::tif};
    return eintrag(arten, format);
}

void exportbilderzeugen()
{
    // Draws at the picture's current size, so the caller must size PMultiImage1 first, as
    // exportbild_rendern does.
    TBitmap &bild = PMultiImage1();
    TCanvas &c = bild.Canvas();
    const int32_t w = bild.Width();
    const int32_t h = bild.Height();
    // The clip is cleared before the white fill so that the whole picture is wiped, not just a
    // previously clipped part.
    c.ClearClip();
    c.Pen.Color = clWhite;
    c.Pen.Mode = pmCopy;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    // An empty brush bitmap makes the fill a plain colour rather than a pattern left on the
    // canvas.
    c.Brush.Bitmap = QImage();
    c.Rectangle(0, 0, w, h);
    c.Pen.Color = clBlack;
    vorschaumodus = 0;
    // The clip is set only when gdikoordinaten_gueltig accepts the rectangle; otherwise the
    // elements are drawn unclipped.
    if (gdikoordinaten_gueltig(0, 0, w, h))
        c.SetClipRect(Rect(0, 0, w, h));
    // The elements are drawn with the current view globals, and both the target and the visible
    // rectangle are the whole picture.
    if (objektanzahl > 0)
        objekte_zeichnen(c, 0, objektanzahl, ansichtlinks, ansichtoben, w, h, 0, 0, w, h,
                         pixelgroesse, zeichnungsmassstab);
    // Cleared again so that later drawing on this canvas is not limited to the export rectangle.
    c.ClearClip();
}

bool exportbild_rendern(bool blatt)
{
    const int64_t flaechew = flaechenbreite();
    const int64_t flaecheh = flaechenhoehe();
    // One zero is enough to fall back to the surface: 800 × 0 renders at the surface's size.
    const bool groesse = exportbreite != 0 && exporthoehe != 0;
    const int64_t w = groesse ? exportbreite : flaechew;
    const int64_t h = groesse ? exporthoehe : flaecheh;
    TBitmap &bild = PMultiImage1();
    // Emptied first, so that the old picture is neither copied nor kept beside the new one.
    bild.SetSize(0, 0);
    exportaufloesung = 0;
    // A refused size returns before any memory is requested; the picture is already empty.
    if (!exportgroesse_zulaessig(w, h))
        return false;
    // A failed allocation may throw or may leave a smaller picture. The size check below catches
    // both cases.
    try {
        bild.SetSize(int(w), int(h));
    } catch (const std::bad_alloc &) {
        bild.SetSize(0, 0);
    }
    if (bild.Width() != w || bild.Height() != h) {
        bild.SetSize(0, 0);
        return false;
    }

    // The user's view is saved here and written back after drawing, whether drawing succeeds or
    // fails.
    const double ps = pixelgroesse, links = ansichtlinks, oben = ansichtoben;
    if (blatt) {
        // Example: a sheet 210 wide on a 2480-pixel picture gives pixelgroesse 0.08468. Then dpi =
        // 25.4 / 0.08468 ≈ 299.96, which is rounded to 300.
        pixelgroesse = blattbreite / double(w);
        ansichtlinks = blattlinks;
        ansichtoben = blattoben;
    } else if (groesse) {
        // The larger ratio makes the surface's whole area fit. Example: a 1000 × 800 surface at ps
        // 0.5 shows 500 × 400 units. For a 2000 × 2000 picture the ratios are 0.2 and 0.25, so
        // 0.25 is used and the picture covers 500 × 500 units. The 100 extra units of height are
        // split 50 above and 50 below.
        pixelgroesse = std::max(double(flaecheh) * ps / double(h), double(flaechew) * ps / double(w));
        // What the surface shows, in the middle of the picture.
        ansichtlinks = links - (double(w) * pixelgroesse - double(flaechew) * ps) / 2;
        // At 0 × 0 without blatt neither branch runs, so the view stays exactly as on the surface.
        ansichtoben = oben - (double(h) * pixelgroesse - double(flaecheh) * ps) / 2;
    }
    // The sheet at a resolution gives that resolution back whole.
    const double dpi = 25.4 / pixelgroesse;
    // pixelgroesse 0 gives an infinite dpi, which is stored as 0. Only the sheet mode rounds the
    // value.
    exportaufloesung = std::isfinite(dpi) && dpi > 0 ? (blatt ? std::round(dpi) : dpi) : 0;
    bool ok = true;
    // Any exception from drawing counts as a failure, not only a memory error.
    try {
        exportbilderzeugen();
    } catch (...) {
        ok = false;
    }
    // Restored before ok is checked, so every path leaves the user's view unchanged.
    pixelgroesse = ps;
    ansichtlinks = links;
    ansichtoben = oben;
    if (!ok) {
        // The picture is emptied on failure so that no half-drawn picture remains for encoding.
        bild.SetSize(0, 0);
        exportaufloesung = 0;
    }
    return ok;
}

bool exportbild_kodieren(QIODevice &ziel, TBilddateiart art, int farbindex, int qualitaetsindex)
{
    // A picture that was never rendered, or was emptied after a failure, returns false before any
    // encoder runs.
    const QImage &bild = PMultiImage1().Bild();
    if (bild.isNull())
        return false;
    try {
        switch (art) {
        case TBilddateiart::bmp:
            // Colour index 0, 1, 2 or 3 gives 24, 8, 4 or 1 bits; any other index gives 24.
            return bmp_schreiben(ziel, bild, eintrag(std::array{24, 8, 4, 1}, farbindex), exportaufloesung);
        case TBilddateiart::gif:
            // GIF is the only format written without exportaufloesung.
            return gif_schreiben(ziel, bild);
        case TBilddateiart::jpg:
            // Only colour index 1 sets the greyscale flag; index 2 or 3 from the dialog leaves it
            // off.
            return jpeg_schreiben(ziel, bild, eintrag(std::array{100, 90, 80, 60, 30}, qualitaetsindex),
                                  farbindex > 0 && farbindex <= 1, exportaufloesung);
        case TBilddateiart::png:
            // Quality index 0, 1 or 2 gives PNG level 1, 5 or 9.
            return png_schreiben(ziel, bild, eintrag(std::array{1, 5, 9}, qualitaetsindex), exportaufloesung);
        case TBilddateiart::tif:
            return tiff_schreiben(ziel, bild, exportaufloesung);
        case TBilddateiart::keine:
            break;
        }
    } catch (const std::bad_alloc &) {
    }
    // Reached for keine and after a caught memory error. Other exceptions pass on to the caller.
    return false;
}

void bildspeichern()
{
    // Set for the whole export; each return below clears it again.
    beschaeftigt = 1;
    const uint8_t format = bildformat <= 4 ? bildformat : 0;
    // The same order as bilddateiart(uint8_t). The extension at the same index is appended when
    // the typed name has none.
    static constexpr std::array<const char *, 5> endungen{"BMP", "GIF", "JPG", "PNG", "TIF"};
    static constexpr std::array<const char *, 5> filter{
        "Windows-Bitmaps (*.bmp)|*.BMP", "GIF (*.gif)|*.gif", "JPEG (*.jpg)|*.jpg",
        "PNG (*.png)|*.PNG", "TIFF (*.tif)|*.tif;*.tiff"};
    TDateidialog &dialog = SaveDialog3();
    // The drawing's folder and name until a picture of this drawing was saved; then the name
    // chosen last.
    static QString bildzeichnung;
    const QString zeichnung = SaveDialog1().FileName();
    // bildzeichnung changes only after a confirmed dialog, so after a cancel the next run still
    // starts from the drawing's name.
    if (dialog.FileName().isEmpty() || zeichnung != bildzeichnung) {
        dialog.SetFileName(zeichnung);
        // An unsaved drawing, with an empty name, starts in zeichnungsverzeichnis.
        dialog.SetInitialDir(zeichnung.isEmpty() ? zeichnungsverzeichnis : QFileInfo(zeichnung).absolutePath());
    }
    // Only the file name loses its extension; a folder "a.b" keeps its name.
    dialog.SetFileName(endung_ersetzen(dialog.FileName(), QString()));
    dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
    dialog.SetFilter(QString::fromLatin1(filter[format]));
    // Cancelling leaves the file and the export picture untouched.
    if (!dialog.Execute()) {
        beschaeftigt = 0;
        return;
    }
    bildzeichnung = zeichnung;
    // Once a name is confirmed the folder is cleared, so later runs for the same drawing keep the
    // chosen file name and set no folder.
    dialog.SetInitialDir(QString());
    QString datei = dialog.FileName();
    // Example: "plan" with format 3 becomes "plan.PNG", and the dialog keeps the full name for the
    // next run. A name such as "plan.txt" keeps its extension and is refused below.
    if (dateiendung(datei).isEmpty()) {
        datei += QLatin1Char('.') + QLatin1String(endungen[format]);
        dialog.SetFileName(datei);
    }
    const QString name = QFileInfo(datei).fileName();
    const TBilddateiart art = bilddateiart(datei);
    if (art == TBilddateiart::keine) {
        MessageDlg(QStringLiteral("Bilder werden als BMP-, GIF-, JPG-, PNG- oder TIF-Datei "
                                  "gespeichert. Unter dem Namen ") +
                       name + QStringLiteral(" wurde nichts gespeichert."),
                   mtWarning, mbOK, 0);
        beschaeftigt = 0;
        return;
    }

    // The colour and quality indexes belong to the lists of the dialog's format; a name of
    // another format takes that format's first entries.
    int farbe = 0, qualitaet = 0;
    bool blatt = false;
    // Without the export dialog the picture uses the surface mode, with colour and quality index
    // 0.
    if (Bilddialog) {
        blatt = Bilddialog->CheckBox1->isChecked();
        if (art == bilddateiart(format)) {
            // currentIndex is -1 when nothing is selected; that is raised to 0.
            farbe = std::max(0, Bilddialog->ComboBox2->currentIndex());
            qualitaet = std::max(0, Bilddialog->ComboBox3->currentIndex());
        }
    }

    // The wait cursor is switched off again on both the failure path and the normal path.
    fensterdienste().wartecursor(true);
    if (!exportbild_rendern(blatt)) {
        fensterdienste().wartecursor(false);
        speichermeldung();
        beschaeftigt = 0;
        return;
    }
    // The whole picture first, then the file: only a complete one replaces an existing file.
    QByteArray daten;
    bool kodiert = false;
    {
        // The buffer is closed at the end of this block, before daten is handed on.
        QBuffer puffer(&daten);
        kodiert = puffer.open(QIODevice::WriteOnly) && exportbild_kodieren(puffer, art, farbe, qualitaet);
    }
    // A device, or a picture in a folder the user may not write into, is written in place.
    TDateiersatz ersatz(TDateiersatz::notfalls_vor_ort);
    // Nothing is written when encoding failed, so an existing file is kept.
    const bool geschrieben = kodiert && datei_sicher_schreiben(datei, daten, ersatz);
    fensterdienste().wartecursor(false);
    // A write failure shows schreibfehler_meldung's text only when trotzdem_eingesetzt_melden
    // returns false.
    if (!kodiert)
        speichermeldung();
    else if (!geschrieben && !trotzdem_eingesetzt_melden(ersatz, QStringLiteral("Das Bild ") + datei))
        MessageDlg(schreibfehler_meldung(QStringLiteral("Das Bild konnte nicht als ") + datei +
                                             QStringLiteral(" gespeichert werden."),
                                         ersatz),
                   mtError, mbOK, 0);
    beschaeftigt = 0;
}
