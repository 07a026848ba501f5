/*
 * Prints the drawing, or only its selection, to the printer or a PDF file, either shrunk onto one
 * page or at 1:1 scale in tiles over several pages. drucken is the entry point: it snapshots the
 * shared globals in a TDruckzustand, runs auftrag, turns whatever failure it catches into one
 * error message and restores the snapshot on every path. auftrag chooses the raster method, the
 * print area and the page layout, stores them in druckauftrag, then walks sheets, tile columns and
 * tile rows. Each page is drawn by seite_rastern or seite_treiber, then gets the optional sheet
 * border (seitedrucken) and cut marks. The tile's origin in device pixels lives in
 * druckauftrag.spaltenpixel and zeilenpixel, which both page drawers and seitedrucken read.
 */
#include "windowfunctions/druckauftrag.h"

#include "editing/auswahl.h"
#include "layers/blattverschiebung.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/auswahlzustand.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "platform/rundung.h"
#include "render/bitmaps.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "render/renderer.h"
#include "render/sichtbarkeit.h"
#include "view/ansichtsziele.h"
#include "windowfunctions/dateibefehle.h"
#include "view/druckerseite.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

// The layout of the current job: the scale, the tile counts and the tile origin, shared by the
// page drawers and seitedrucken.
TDruckauftrag druckauftrag;

namespace {

// More pages than anyone means to print: a selection spread over kilometres.
constexpr int64_t hoechstseiten = 10000;

// A failure that ends the job with its German message.
struct TDruckfehler {
    // The message shown to the user; drucken catches it and reports it only after the printer
    // state has been restored.
    QString text;
};

// Pages a direction takes: the whole part plus one (an area of exactly two page widths takes
// three columns).
int64_t seitenzahl(int64_t pixel, int64_t seite) { return pixel / seite + 1; }

// The failed PDF file with the printer's cause.
QString pdffehler(TDrucker &drucker)
{
    // The path is shown with the platform's separators; the printer's own cause is added after a
    // blank line only when there is one.
    const QString text = QString::fromUtf8("Die PDF-Datei „%1“ kann nicht geschrieben werden.")
                             .arg(QDir::toNativeSeparators(drucker.Ausgabedatei()));
    const QString warum = drucker.Dateifehler();
    return warum.isEmpty() ? text : text + QStringLiteral("\r\n\r\n") + warum;
}

// Reads the device data once and rejects zero or negative values. The callers divide by
// logpixelsx, horzres and vertres (massfaktor, seitenzahl, bandzeilen), so a zero would give an
// infinite scale or a division by zero.
TDruckergeraet geraet_lesen(TDrucker &drucker)
{
    TDruckergeraet g;
    try {
        g = drucker.Geraet();
    } catch (const EPrinter &) {
        throw TDruckfehler{QStringLiteral("Es ist kein Drucker eingerichtet.")};
    }
    // A printer that reports a zero size is treated like a missing one and ends the job.
    if (g.logpixelsx <= 0 || g.horzres <= 0 || g.vertres <= 0)
        throw TDruckfehler{QStringLiteral("Der Drucker meldet keine gültige Auflösung oder Seitengröße.")};
    return g;
}

// The orientation must be set before geraet_lesen, because horzres and vertres follow it.
void ausrichtung_setzen(TDrucker &drucker, bool quer)
{
    try {
        drucker.SetQuerformat(quer);
    } catch (const EPrinter &) {
        throw TDruckfehler{QStringLiteral("Es ist kein Drucker eingerichtet.")};
    }
}

// Rounds and clamps to the int32 range; NaN and infinity become 0. For example 5.9 gives 6, and
// 3e10 gives INT32_MAX.
int32_t ganz(double v)
{
    return std::isfinite(v) ? int32_t(std::clamp<double>(double(Round(v)), INT32_MIN, INT32_MAX)) : 0;
}

// Tile offsets are 64-bit. A far tile is clamped to the edge of the int32 range instead of
// wrapping around.
TPoint punkt(int64_t x, int64_t y)
{
    return {int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)), int32_t(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX))};
}

// Cut marks on the edges of a tile that face another tile.
void schnittmarken_zeichnen(TCanvas &c, int32_t spalte, int32_t zeile, int32_t W, int32_t H)
{
    const TDruckauftrag &d = druckauftrag;
    // massfaktor is world units (mm) per device pixel, so k is 10 mm in pixels. At 600 dpi, 10 /
    // (25.4 / 600) ≈ 236.2, which gives 236.
    const int32_t k = ganz(10 / d.massfaktor);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmCopy;
    auto linie = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    // Each mark is a short stroke k long at both corners of an inner edge. The outer edges of the
    // whole tiled area get no marks.
    if (spalte > 1) {
        linie(1, k, 1, 1);
        linie(1, H - k, 1, H - 1);
    }
    if (zeile > 1) {
        linie(1, 1, k, 1);
        linie(W - 1, 1, W - k, 1);
    }
    if (spalte < d.seitenquer) {
        linie(W - 1, k, W - 1, 1);
        linie(W - 1, H - k, W - 1, H - 1);
    }
    if (zeile < d.seitenhoch) {
        linie(1, H - 1, k, H - 1);
        linie(W - 1, H - 1, W - k, H - 1);
    }
}

// Rows of a band at level s: about 8 × C bytes of 24-bit pixels.
int64_t bandzeilen(int stufe, int32_t seitenbreite)
{
    // With a page 4960 pixels wide, level 0 gives trunc(32000000 / 4960 / 3) * 8 = 2150 * 8 =
    // 17200 rows, and level 1 gives 537 * 8 = 4296 rows. The rows are always a multiple of 8.
    static constexpr double C[] = {32000000, 8000000, 1000000, 125000};
    return Round(std::trunc(C[std::clamp(stufe, 0, 3)] / seitenbreite / 3) * 8);
}

// One page rastered by the program, whole or in bands of a whole number of millimetres.
void seite_rastern(TCanvas &drucker, const TDruckergeraet &g, int32_t W, int32_t H)
{
    TDruckauftrag &d = druckauftrag;
    // pdfdruck is reset by TDruckzustand::zurueck, so it holds only for this job.
    if (pdfoptimieren == 1 && g.logpixelsx > 300)
        pdfdruck = 1;
    const double s = d.massfaktor;
    QImage bild;
    bool ganzeseite = false;
    int64_t h = 0;
    for (;;) {
        // segmentstufe is global. Each job starts at the level the last failure left it at, not at
        // 0.
        h = bandzeilen(segmentstufe, W);
        // A page shorter than one band is rastered in one image, at its own height.
        ganzeseite = H < h;
        if (!ganzeseite) {
            // At least 1 mm and 1 row: a band of no height would never end the page.
            const int64_t hm = std::max<int64_t>(1, Round(double(h) * s));
            // At 600 dpi, 4296 rows are 181.9 mm, rounded to 182 mm, which is 4299 rows. Band tops
            // then fall on whole millimetres of the drawing.
            h = std::max<int64_t>(1, Round(double(hm) / s));
        }
        bild = arbeitsbild_anlegen(W, int(ganzeseite ? H : std::min<int64_t>(h, INT32_MAX)));
        // A null image means the allocation failed. The loop then retries with a level whose bands
        // are 4 to 8 times smaller, up to level 3.
        if (!bild.isNull())
            break;
        if (segmentstufe >= 3)
            throw TDruckfehler{QStringLiteral(
                "Der Arbeitsspeicher reicht zum Drucken nicht aus, auch nicht in den kleinsten Teilstücken.")};
        ++segmentstufe; // the smaller level stays for later jobs
    }
    TCanvas arbeit(&bild);
    // The working image is published while the objects are drawn into it and cleared again on both
    // the normal and the failing exit.
    zeichenziele.multiimage = &arbeit;
    // The left edge in world units: the margin shift, plus the tile's column origin in
    // millimetres, minus the print offset.
    const double links = Round(double(Round(d.randversatzx)) + d.spaltenpixel * s - druckversatzx);
    const double oben = d.zeilenpixel * s - druckversatzy + d.randversatzy;
    try {
        if (ganzeseite) {
            objekte_zeichnen(arbeit, 0, objektanzahl, links, double(Round(oben)), W, H, 0, 0, W, H, s,
                             zeichnungsmassstab);
            arbeit.End();
            bitmap_zeichnen(drucker, 0, 0, 0, W, 0, 0, H, bild, 0, clWhite);
        } else {
            // The bands run from 0 to n inclusive, one more than the rounded quotient, so a
            // quotient rounded down still covers the page. For example, H = 7016 and h = 4299 give
            // n = 2 and bands starting at rows 0, 4299 and 8598.
            const int64_t n = Round(double(H) / double(h));
            for (int64_t b = 0; b <= n; ++b) {
                // Cleared while no painter is open on it: a fill under an open painter fails
                // and the band would keep the one before.
                arbeit.End();
                bild.fill(Qt::white);
                arbeit.Begin(&bild);
                objekte_zeichnen(arbeit, 0, objektanzahl, links, double(Round(oben + double(b * h) * s)), W,
                                 int32_t(h), 0, 0, W, int32_t(h), s, zeichnungsmassstab);
                arbeit.End();
                // The device row where this band is placed. The band's world top above advances by
                // the same h rows times the scale.
                const double y = double(b * h);
                bitmap_zeichnen(drucker, 0, 0, y, W, y, 0, y + double(h), bild, 0, clWhite);
            }
        }
    } catch (...) {
        zeichenziele.multiimage = nullptr;
        throw;
    }
    zeichenziele.multiimage = nullptr;
}

// The driver rasters; the objects are drawn straight onto the printer canvas with the same world
// origin as seite_rastern.
void seite_treiber(TCanvas &drucker, int32_t W, int32_t H)
{
    const TDruckauftrag &d = druckauftrag;
    const double s = d.massfaktor;
    objekte_zeichnen(drucker, 0, objektanzahl, double(Round(d.spaltenpixel * s - druckversatzx + d.randversatzx)),
                     double(Round(d.zeilenpixel * s - druckversatzy + d.randversatzy)), W, H, 0, 0, W, H, s,
                     zeichnungsmassstab);
}

// What the job changes and gives back at its end, whatever the end.
struct TDruckzustand {
    // The member initialisers read the globals when the object is built, so drucken builds it
    // before anything is changed.
    int32_t weltbreite = ::weltbreite, welthoehe = ::welthoehe;
    double zeichnungsmassstab = ::zeichnungsmassstab;
    TCanvas *drucker = zeichenziele.drucker;
    TCanvas *multiimage = zeichenziele.multiimage;
    bool wartecursor = false;

    // Restores everything the job touched. drucken calls it after success, failure and cancel
    // alike.
    void zurueck()
    {
        ::weltbreite = weltbreite;
        ::welthoehe = welthoehe;
        ::zeichnungsmassstab = zeichnungsmassstab;
        // The print offsets are zeroed, not restored.
        druckversatzx = druckversatzy = 0;
        zeichenziele.drucker = drucker;
        zeichenziele.multiimage = multiimage;
        // The wait cursor is turned off only if auftrag turned it on. A cancel before that point
        // leaves the cursor alone.
        if (wartecursor)
            fensterdienste().wartecursor(false);
        druckauftragaktiv = 0;
        pdfdruck = 0;
    }
};

// The job between its start and its end; a failure is thrown as TDruckfehler.
void auftrag(TDrucker &drucker, int32_t ersteblatt, int32_t letztesblatt, TDruckzustand &zustand)
{
    TDruckauftrag &d = druckauftrag;
    // An empty drawing prints nothing and still counts as success in drucken.
    if (objektanzahl == 0)
        return;

    // Method 0 rasters in the program only when transparency is visible. Method 1 asks first; a No
    // keeps the driver, and the transparent objects are then not printed. Any other method leaves
    // eigenrastern as the last job set it.
    if (druckmethode == 0 || druckmethode == 1) {
        transparenz_pruefen(flaechencanvas());
        eigenrastern = transparenzsichtbar == 1 ? 1 : 0;
        if (druckmethode == 1 && transparenzsichtbar == 1)
            eigenrastern = MessageDlg(QString::fromUtf8(
                                          "Das Drucken von transparenten Objekten ist mit der aktuell eingestellten "
                                          "Druckmethode \"Rastern im Druckertreiber\" nicht möglich. Soll für diesen "
                                          "Ausdruck die Druckmethode \"Rastern in Korvida\" verwendet werden?"),
                                      mtWarning, mbYesNo, 0) == mrYes
                               ? 1
                               : 0;
    } else if (druckmethode == 2) {
        eigenrastern = 1;
    }

    // The print area and the shift into it.
    if (nurauswahldrucken == 1) {
        // The bounding box includes its last unit, hence the +1.
        auswahl_aktualisieren();
        const double b = auswahlmaxx - auswahlminx + 1, h = auswahlmaxy - auswahlminy + 1;
        // The check runs before ganz, which would otherwise clamp a huge or broken extent
        // silently.
        if (!std::isfinite(b) || !std::isfinite(h) || b < 0 || h < 0 || b > 2e9 || h > 2e9)
            throw TDruckfehler{QStringLiteral("Die Auswahl ist zu groß zum Drucken.")};
        weltbreite = ganz(b);
        welthoehe = ganz(h);
        // The page then starts one unit before the selection. For example, auswahlminx = 120 gives
        // druckversatzx = -119, and the left edge is at world x 119.
        druckversatzx = 1 - auswahlminx;
        druckversatzy = 1 - auswahlminy;
    } else {
        // The whole sheet is printed; its origin blattlinks/blattoben becomes the page's world
        // origin.
        weltbreite = ganz(blattbreite);
        welthoehe = ganz(blatthoehe);
        druckversatzx = -blattlinks;
        druckversatzy = -blattoben;
    }

    // Page layout.
    TDruckergeraet g;
    int64_t aw = 0, ah = 0;
    double toleranz = 0;
    d.randversatzx = d.randversatzy = 0;
    // Fitted printing: the orientation follows the area's shape, and the larger ratio of world
    // units to printable pixels wins. For example, 299/4800 ≈ 0.0623 against 422/7000 ≈ 0.0603
    // makes the height decide. The +2 leaves room around the area.
    if (angepasstdrucken == 1) {
        ausrichtung_setzen(drucker, welthoehe < weltbreite);
        g = geraet_lesen(drucker);
        d.massfaktor = std::max((welthoehe + 2.0) / g.vertres, (weltbreite + 2.0) / g.horzres);
        d.seitenquer = d.seitenhoch = 1;
        d.gekachelt = 0;
    } else {
        d.gekachelt = 1;
        ausrichtung_setzen(drucker, blattbreite > blatthoehe);
        g = geraet_lesen(drucker);
        // Tiled printing is 1:1, one millimetre per 25.4/dpi pixels. The starting orientation
        // follows the sheet, even when only the selection is printed.
        d.massfaktor = 25.4 / g.logpixelsx;
        aw = Round(weltbreite / d.massfaktor);
        ah = Round(welthoehe / d.massfaktor);
        // A tolerance of about 1 mm in pixels, so an area exactly as large as the paper still
        // counts as fitting.
        toleranz = g.logpixelsx / 25.0;
        const bool passt = aw <= g.physicalwidth + toleranz && ah <= g.physicalheight + toleranz;
        d.seitenquer = d.seitenhoch = 1;
        if (passt) {
            if (randkorrekturaus != 1) {
                // The area fits the physical paper, so the printable area's offset is added back.
                // The drawing then lines up with the paper edge, not with the printable margin.
                d.randversatzx = g.physicaloffsetx * d.massfaktor;
                d.randversatzy = g.physicaloffsety * d.massfaktor;
            }
        } else {
            // The area does not fit, so both orientations are measured and their tile counts
            // compared.
            ausrichtung_setzen(drucker, true);
            const TDruckergeraet gl = geraet_lesen(drucker);
            const int64_t L = seitenzahl(aw, gl.horzres) * seitenzahl(ah, gl.vertres);
            ausrichtung_setzen(drucker, false);
            const TDruckergeraet gp = geraet_lesen(drucker);
            const int64_t P = seitenzahl(aw, gp.horzres) * seitenzahl(ah, gp.vertres);
            // A product under 2 means one orientation needs only a single page. The job stays at 1
            // × 1, oriented by the area's shape.
            if (L < 2 || P < 2) {
                ausrichtung_setzen(drucker, welthoehe < weltbreite);
            } else {
                // The orientation needing fewer pages wins, and a tie goes to portrait. For
                // example, L = 6 and P = 4 give portrait.
                const bool quer = L < P;
                ausrichtung_setzen(drucker, quer);
                const TDruckergeraet &gw = quer ? gl : gp;
                const int64_t q = seitenzahl(aw, gw.horzres), v = seitenzahl(ah, gw.vertres);
                // Each direction is checked before being narrowed to int32_t, so a huge count
                // cannot wrap.
                if (q > hoechstseiten || v > hoechstseiten)
                    throw TDruckfehler{QStringLiteral("Der Ausdruck würde mehr als 10000 Seiten umfassen und wird "
                                                      "deshalb nicht gedruckt.")};
                d.seitenquer = int32_t(q);
                d.seitenhoch = int32_t(v);
            }
        }
    }
    // Kept for seitedrucken, which needs the resolution and the paper height after auftrag's local
    // g is gone.
    d.logpixelsx = g.logpixelsx;
    d.physicalwidth = g.physicalwidth;
    d.physicalheight = g.physicalheight;

    // Confirmation and orientation messages.
    const int64_t seiten = int64_t(d.seitenquer) * d.seitenhoch;
    // The sheet count is at least 1. A reversed range still counts as one sheet here; the loop
    // below then prints nothing.
    const int64_t blaetter = std::max<int64_t>(1, int64_t(letztesblatt) - ersteblatt + 1);
    if (seiten * blaetter > hoechstseiten)
        throw TDruckfehler{QStringLiteral("Der Ausdruck würde mehr als 10000 Seiten umfassen und wird deshalb "
                                          "nicht gedruckt.")};
    // A No on the page-count question ends the job quietly, with nothing printed and no error.
    if (seiten >= 2) {
        if (MessageDlg(systemtext60003 + QString::number(seiten) + systemtext60004, mtConfirmation, mbYesNo, 0) !=
            mrYes)
            return;
    } else if (drucker.Querformat() != (d.ausrichtungvorher == 1)) {
        // Only single-page jobs reach this branch; a tiled area that fits the paper rotated gets
        // the user's former orientation back.
        if (ansichtendruckaktiv != 1)
            MessageDlg(QString::fromUtf8("Ausrichtung wurde geändert"), mtConfirmation, mbYesNo, 0);
        // A fitted page keeps the orientation it was fitted in.
        if (d.gekachelt == 1 && ah <= g.physicalwidth + toleranz && aw <= g.physicalheight + toleranz) {
            if (ansichtendruckaktiv != 1)
                MessageDlg(QStringLiteral("Ausrichtung wieder hergestellt"), mtConfirmation, mbYesNo, 0);
            ausrichtung_setzen(drucker, d.ausrichtungvorher == 1);
        }
    }
    // Read again after the last orientation change. W and H are the real printable size of each
    // page.
    const TDruckergeraet seite = geraet_lesen(drucker);
    const int32_t W = seite.horzres, H = seite.vertres;

    fensterdienste().wartecursor(true);
    // Flagged so that zurueck turns the cursor off whatever end the job takes.
    zustand.wartecursor = true;
    // File output without a chosen target asks for one, and a cancel ends the job without an
    // error.
    if (drucker.Dateiausgabe() && drucker.Ausgabedatei().isEmpty() && !pdfziel_erfragen())
        return;
    try {
        // A failed start of a PDF job reports the file and its cause instead of the generic
        // message.
        drucker.BeginDoc(druckname());
    } catch (const EPrinter &) {
        if (drucker.Dateiausgabe())
            throw TDruckfehler{pdffehler(drucker)};
        throw TDruckfehler{QStringLiteral("Der Drucker kann das Dokument nicht beginnen.")};
    }
    TCanvas *c = drucker.Canvas();
    if (!c)
        throw TDruckfehler{QStringLiteral("Der Drucker kann das Dokument nicht beginnen.")};
    zeichenziele.drucker = c;

    bool ersteseite = true;
    for (int32_t blatt = ersteblatt; blatt <= letztesblatt; ++blatt) {
        // Sheet-bound printing activates each sheet and resets the offset to its origin. For the
        // sheets, this overrides the selection offset set above.
        if (blattunabhaengig == 0) {
            if (blattanzahl > 1)
                blatt_aktivieren(blatt);
            druckversatzx = -blattlinks;
            druckversatzy = -blattoben;
        }
        d.spaltenpixel = 0;
        // Tiles go column by column, top to bottom. spaltenpixel and zeilenpixel accumulate device
        // pixels and tell the page drawers which part of the area this page shows.
        for (int32_t spalte = 1; spalte <= d.seitenquer; ++spalte) {
            d.zeilenpixel = 0;
            for (int32_t zeile = 1; zeile <= d.seitenhoch; ++zeile) {
                // Every page but the first needs NewPage, so no blank page is emitted before the
                // first one.
                if (!ersteseite)
                    drucker.NewPage();
                ersteseite = false;
                // The canvas is fetched again after NewPage and republished in zeichenziele.
                c = drucker.Canvas();
                zeichenziele.drucker = c;
                if (eigenrastern == 1)
                    seite_rastern(*c, seite, W, H);
                else
                    seite_treiber(*c, W, H);
                // The sheet border is drawn only in sheet-bound printing.
                if (blattunabhaengig == 0)
                    seitedrucken();
                // Cut marks only appear when the area is split over several pages.
                if (schnittmarken == 1 && seiten >= 2 && angepasstdrucken == 0)
                    schnittmarken_zeichnen(*c, spalte, zeile, W, H);
                d.zeilenpixel += H;
            }
            d.spaltenpixel += W;
        }
    }
    // Reached only without an exception. On a failure, drucken aborts the document instead.
    drucker.EndDoc();
}

} // namespace

// The title of the print document: the saved file's name without its folder, or "Neue Zeichnung"
// for an unsaved drawing.
QString druckname()
{
    const QString datei = SaveDialog1().FileName();
    return datei.isEmpty() ? QStringLiteral("Neue Zeichnung") : QFileInfo(datei).fileName();
}

// Returns true without asking when the printer writes to a device, and false only when the user
// cancels or leaves the name empty.
bool pdfziel_erfragen()
{
    TDrucker &drucker = Printer();
    if (!drucker.Dateiausgabe())
        return true;
    TDateidialog dialog(TDateidialogart::speichern, nullptr, QStringLiteral("PDFDialog"));
    dialog.SetTitle(QStringLiteral("PDF-Datei speichern"));
    dialog.SetFilter(QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"));
    dialog.Options = ofOverwritePrompt;
    QString vorschlag = drucker.Ausgabedatei();
    // The suggestion is the printer's last target, then the drawing's folder and base name with
    // .pdf, and "Neue Zeichnung.pdf" for an unsaved drawing.
    if (vorschlag.isEmpty()) {
        const QString datei = SaveDialog1().FileName();
        vorschlag = datei.isEmpty() ? QStringLiteral("Neue Zeichnung.pdf")
                                    : QFileInfo(datei).path() + QLatin1Char('/') +
                                          QFileInfo(datei).completeBaseName() + QStringLiteral(".pdf");
    }
    dialog.SetFileName(vorschlag);
    if (!dialog.Execute() || dialog.FileName().isEmpty())
        return false;
    QString ziel = dialog.FileName();
    // The test ignores case: "plan" becomes "plan.pdf", and "Plan.PDF" stays as it is.
    if (!ziel.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        ziel += QStringLiteral(".pdf");
    drucker.SetAusgabedatei(ziel);
    return true;
}

bool drucken(int32_t ersteblatt, int32_t letztesblatt)
{
    // Built first, so it holds the globals as they were before the job.
    TDruckzustand zustand;
    TDrucker &drucker = Printer();
    try {
        // The orientation before the job, which auftrag compares against. A printer that cannot
        // report it counts as portrait.
        druckauftrag.ausrichtungvorher = drucker.Querformat() ? 1 : 0;
    } catch (const std::exception &) {
        druckauftrag.ausrichtungvorher = 0;
    }
    // Marks a job in progress until zurueck clears it.
    druckauftragaktiv = 1;
    fensterdienste().toolboxcursor();
    QString fehler;
    try {
        auftrag(drucker, ersteblatt, letztesblatt, zustand);
    } catch (const TDruckfehler &f) {
        fehler = f.text;
    } catch (const EPrinter &) {
        fehler = drucker.Dateiausgabe() ? pdffehler(drucker) : QStringLiteral("Beim Drucken ist ein Fehler aufgetreten.");
    } catch (const std::exception &) {
        fehler = QStringLiteral("Beim Drucken ist ein Fehler aufgetreten.");
    }
    // A document still open here failed before EndDoc. It is aborted, and a failure to abort is
    // ignored so the restore still runs.
    try {
        if (drucker.Printing())
            drucker.Abort();
    } catch (const std::exception &) {
    }
    // The state is restored before the error box, so the message never shows while print offsets
    // and targets are still set.
    zustand.zurueck();
    if (fehler.isEmpty())
        return true;
    // Returns true also when the user cancelled or the drawing was empty. Only a reported failure
    // returns false.
    MessageDlg(fehler, mtError, mbOK, 0);
    return false;
}

// Draws the trimmed-sheet border, an inner frame and fold ticks onto the current printer page.
// Positions are in device pixels, shifted by the tile origin and by the margin shift undone.
void seitedrucken()
{
    TCanvas *c = zeichenziele.drucker;
    const TDruckauftrag &d = druckauftrag;
    const double s = d.massfaktor;
    // A zero, negative or non-finite scale would give endless or wrapped coordinates, so the
    // border is skipped.
    if (blattrandanzeigen != 1 || !c || !(s > 0) || !std::isfinite(s))
        return;
    const double Wb = weltbreite, Hb = welthoehe;
    // Half the 0.25 mm line width in pixels, so each line lies just inside its edge. At 600 dpi,
    // 0.25 / 0.04233 ≈ 5.9, giving a pen of 6 pixels and m ≈ 2.95.
    const double m = 0.25 / s / 2;
    // Undoes the margin shift that the page drawers added, so the border sits on the sheet's true
    // edge.
    const int64_t ox = -Round(d.randversatzx / s), oy = -Round(d.randversatzy / s);
    auto p = [&](double x, double y) {
        return punkt(Round(x) + ox - d.spaltenpixel, Round(y) + oy - d.zeilenpixel);
    };
    c->Pen.Color = clBlack;
    c->Pen.Style = psSolid;
    c->Pen.Mode = pmCopy;
    c->Pen.Width = std::max<int32_t>(1, ganz(0.25 / s));
    c->Brush.Style = bsClear;
    auto linie = [&](double x1, double y1, double x2, double y2) {
        const TPoint a = p(x1, y1), b = p(x2, y2);
        c->MoveTo(a.x, a.y);
        c->LineTo(b.x, b.y);
    };
    auto rechteck = [&](double l, double o, double r, double u) {
        const TPoint punkte[] = {p(l, o), p(r, o), p(r, u), p(l, u), p(l, o)};
        c->Polyline(punkte, 5);
    };
    // Trimmed-sheet border.
    rechteck(m, m, Wb / s - m, Hb / s - m);
    // Inner frame: 20 mm binding margin on one side, 5 mm on the others.
    const bool klein = blattbreite < 300 && blatthoehe < 300;
    // The binding margin goes left or top. A4 portrait (210 × 297): v is true and h false, so it
    // goes left. A3 portrait (297 × 420): v and h are both false, so it goes top. A small
    // landscape sheet goes left only when heftrandlinks is 1, otherwise top.
    const bool v = (Wb > Hb) != klein;
    const bool h = klein && !(blatthoehe > blattbreite) && heftrandlinks == 1;
    const double L = v == h ? 5 : 20, T = v == h ? 20 : 5;
    rechteck(L / s + m, T / s + m, (Wb - 5) / s - m, (Hb - 5) / s - m);
    // Fold marks.
    auto positionen = [](double laenge) -> std::vector<double> {
        // Fold positions in mm for the sheet's long side; lengths outside 320 to 1329 get no
        // marks. 420 gives 125 and 230. 841 gives 210, 400, 651 and 525.5.
        if (laenge >= 320 && laenge <= 429)
            return {125, 230};
        if (laenge >= 430 && laenge <= 609)
            return {210, 402};
        if (laenge >= 610 && laenge <= 949)
            return {210, 400, laenge - 190, (laenge - 190 + 400) / 2};
        if (laenge >= 950 && laenge <= 1329)
            return {210, 400, 590, 780, laenge - 190, (laenge - 190 + 780) / 2};
        return {};
    };
    auto senkrecht = [&](double x) { // ticks at the top and bottom borders
        linie(x / s, m, x / s, m + 5 / s);
        linie(x / s, Hb / s - m, x / s, (Hb - 5) / s - m);
    };
    auto waagrecht = [&](double y) { // ticks at the left and right borders
        linie(m, y / s, m + 5 / s, y / s);
        linie(Wb / s - m, y / s, (Wb - 5) / s - m, y / s);
    };
    // A square sheet gets no fold ticks.
    if (Hb < Wb) {
        for (double x : positionen(Wb))
            senkrecht(x);
        // Short-side folds every 297 mm, counting down from the far edge. A height of 594 gives
        // ticks at 297 and 0.
        if (Hb > 300)
            for (double y = Hb - 297; y >= 0; y -= 297)
                waagrecht(y);
    } else if (Wb < Hb) {
        for (double y : positionen(Hb))
            waagrecht(y);
        if (Wb > 300) {
            double t = Wb;
            // A portrait area printed in a single row counts its short-side folds from the
            // recorded paper height when the width plus 50 mm exceeds it.
            if (d.seitenhoch == 1 && d.logpixelsx > 0) {
                const double papier = double(d.physicalheight) / d.logpixelsx * 25.4;
                if (Wb + 50 > papier)
                    t = papier;
            }
            for (double x = t - 297; x >= 0; x -= 297)
                senkrecht(x);
        }
    }
}
