// Clipboard and symbol commands of the main window: cut, copy, paste, symbol loading.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/neuzeichnen.h"
#include "exchange/altformate.h"
#include "files/symboldatei.h"
#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/startwerte.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "layers/ordnereinstellungen.h"
#include "palettes/katalog.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "render/metafile.h"
#include "view/ansichtsbefehle.h"
#include "windowfunctions/dateibefehle.h"
#include "windowfunctions/symboleinfuegen.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>

#include <cmath>

namespace {

// After a paste or a load: the new selection shown and the select tool active.
void eingefuegtes_zeigen()
{
    // auswahlvorhanden is set before the redraw region is taken from the selection.
    auswahlvorhanden = 1;
    TNeuzeichnen bereich;
    bereich.auswahl();
    bereich.neuzeichnen();
    rahmenzeichnen();
    TFenster::pfeilaktiv();
}

// A pasted picture or metafile: stamped, drawn and the selection.
void eingefuegtes_bild_zeigen(TFenster *f)
{
    // The callers run this only after the object count has grown, so objektanzahl is the number of
    // the object just inserted. The object gets the current undo level, is drawn and becomes the
    // only new selection mark.
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    f->objektzeichnen(objektanzahl, 1);
    auswahlmarke_setzen(objektanzahl, 1);
    auswahl_aktualisieren();
    rahmenzeichnen();
}

} // namespace

// A fence becomes a selection before the copy: the editing limits are computed, the selection flag
// is set and the fence is cleared, so the cut acts on the selection.
void TFenster::Ausschneiden1Click(QObject *)
{
    if (hilfetest(10203))
        return;
    if (zaunaktiv == 1) {
        bearbeitungsgrenzen_berechnen();
        auswahlvorhanden = 1;
        zaunaktiv = 0;
    }
    // Only what reached the clipboard leaves the drawing.
    if (!zwischenablagekopieren())
        return;
    // The change is prepared before the selection is removed. A full redraw follows because the
    // removed objects may lie anywhere in the view.
    aenderung_vorbereiten();
    auswahl_entfernen();
    auswahl_aktualisieren();
    teilneuzeichnen = 0;
    Figurzeichnen();
}

// It runs the same cut and then switches to the pointer tool.
void TFenster::Ausschneiden4Click(QObject *Sender)
{
    Ausschneiden1Click(Sender);
    pfeilaktiv();
}

// A fence is treated as a selection only for the length of the copy. The selection flag is cleared
// again afterwards and zaunaktiv stays on. The result of the copy is not used.
void TFenster::Kopieren1Click(QObject *)
{
    if (hilfetest(10204))
        return;
    const bool zaun = zaunaktiv == 1;
    if (zaun) {
        bearbeitungsgrenzen_berechnen();
        auswahlvorhanden = 1;
    }
    zwischenablagekopieren();
    if (zaun)
        auswahlvorhanden = 0;
}

void TFenster::Kopieren4Click(QObject *Sender)
{
    Kopieren1Click(Sender);
    pfeilaktiv();
}

// The clipboard is tried in this order: the exact own format, then the KDC format, then the KVG
// format, then a picture, then WMF before EMF. Content in none of these changes nothing.
void TFenster::Einfgen1Click(QObject *)
{
    if (hilfetest(10205))
        return;
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    if (!daten)
        return;
    // Each early return after this point puts the wait cursor back first.
    wartecursor(1);
    const QString kdc = QString::fromLatin1(kdcmimetyp), kvg = QString::fromLatin1(kvgmimetyp);
    const QString genau = QString::fromLatin1(kdcgenaumimetyp);
    if (daten->hasFormat(genau) || daten->hasFormat(kdc) || daten->hasFormat(kvg)) {
        // Only the exact own format reads with the second number set to immer; KDC and KVG data
        // read with nie.
        const bool eigen = daten->hasFormat(genau);
        const QByteArray symbol = daten->data(eigen ? genau : daten->hasFormat(kdc) ? kdc : kvg);
        if (!symbol.isEmpty()) {
            // An existing selection or fence is dropped so that afterwards only the pasted objects
            // are selected.
            if (auswahlvorhanden == 1 || zaunaktiv == 1) {
                alles_abwaehlen();
                rahmenloeschen();
            }
            // An out-of-memory error during the read is reported and counts as unread, and the
            // busy flag is cleared on that path too.
            beschaeftigt = 1;
            bool gelesen = false;
            try {
                gelesen = symboldaten_lesen(symbol, 14, eigen ? TZweitzahl::immer : TZweitzahl::nie);
            } catch (const std::bad_alloc &) {
                MessageDlg(QStringLiteral("Für den Inhalt der Zwischenablage reicht der Speicher nicht aus."),
                           mtError, mbOK, 0);
            }
            beschaeftigt = 0;
            if (gelesen) {
                symbol_platzieren(true);
                eingefuegtes_zeigen();
            }
        }
    } else if (daten->hasImage()) {
        const QImage bild = qvariant_cast<QImage>(daten->imageData());
        // The pixel count is worked out in 64 bits, so a 50000 × 50000 picture (2.5 billion
        // pixels) is compared correctly rather than overflowing an int.
        if (bild.isNull() || int64_t(bild.width()) * bild.height() > ablagepixelgrenze) {
            wartecursor(0);
            MessageDlg(systemtext64003, mtWarning, mbOK, 0);
            return;
        }
        if (auswahlvorhanden == 1) {
            alles_abwaehlen();
            rahmenloeschen();
        }
        undoschritt_beginnen();
        flaechenfuellungaktiv = 0;
        pfeilaktiv();
        // One picture pixel covers one surface pixel at the current zoom.
        double x0 = blattlinks / pixelgroesse, y0 = blattoben / pixelgroesse;
        // A reference point, when one is set, replaces the sheet corner and is used as it stands,
        // without the division by pixelgroesse.
        if (referenzpunkt_gesetzt()) {
            x0 = referenzpunktx;
            y0 = referenzpunkty;
        }
        // The picture is stamped and selected only when bitmap_anlegen actually added an object.
        const int32_t vorher = objektanzahl;
        bitmap_anlegen(0, bild, x0, y0, x0 + bild.width(), y0, x0, y0 + bild.height(), 0);
        if (objektanzahl > vorher)
            eingefuegtes_bild_zeigen(this);
        pfeilaktiv();
    } else if (daten->hasFormat(QStringLiteral("image/x-wmf")) || daten->hasFormat(QStringLiteral("image/x-emf"))) {
        const QByteArray bild = daten->data(daten->hasFormat(QStringLiteral("image/x-wmf")) ? QStringLiteral("image/x-wmf")
                                                                                          : QStringLiteral("image/x-emf"));
        double b = 0, h = 0;
        // The negated test also rejects a NaN size. The size must be readable, positive and finite
        // on both sides.
        if (metafileformat(bild) == TMetafileformat::keins || !metafilegroesse(bild, b, h) || !(b > 0 && h > 0) ||
            !std::isfinite(b) || !std::isfinite(h)) {
            wartecursor(0);
            MessageDlg(QStringLiteral("Das Metafile in der Zwischenablage kann nicht gelesen werden."), mtError, mbOK, 0);
            return;
        }
        if (auswahlvorhanden == 1) {
            alles_abwaehlen();
            rahmenloeschen();
        }
        undoschritt_beginnen();
        const double pg = pixelgroesse, x = blattlinks, y = blattoben;
        const int32_t vorher = objektanzahl;
        // b and h are divided by 100 before they are added to the sheet corner, and every corner
        // is then divided by the zoom. Example: corner 0, b 2000, pixelgroesse 1 give a right edge
        // at 20.
        metafile_anlegen(0, bild, x / pg, y / pg, (x + b / 100) / pg, y / pg, x / pg, (y + h / 100) / pg);
        if (objektanzahl > vorher)
            eingefuegtes_bild_zeigen(this);
        pfeilaktiv();
    }
    // The integrity check and its timestamp run on every path that reaches the end, but not after
    // the two rejected-content returns.
    wartecursor(0);
    datenstruktur_pruefen();
    letztepruefungszeit = GetTickCount();
}

void TFenster::Laden1Click(QObject *)
{
    if (hilfetest(1))
        return;
    beschaeftigt = 1;
    TDateidialog &dialog = OpenDialog2();
    dialog.SetInitialDir(symbolverzeichnis);
    if (dialog.Execute()) {
        const QString datei = dialog.FileName();
        // The chosen name is also passed to the save dialog, which then starts from the loaded
        // file.
        SaveDialog2().SetFileName(datei);
        // The extension decides, not a word somewhere in the folder's name.
        const QString endung = QFileInfo(datei).suffix().toUpper();
        bool gelesen = false;
        if (endung == QLatin1String("KDS") || endung == QLatin1String("SY2") ||
            endung == QLatin1String("SY1") || endung == QLatin1String("DET"))
            gelesen = symboldatei_lesen(datei);
        else if (endung == QLatin1String("SYM"))
            gelesen = dvgsymbolladen();
        else
            MessageDlg(QStringLiteral("Falsches Dateiformat"), mtError, mbOK, 0);
        if (gelesen) {
            // Loaded symbols are scaled only when symbolmassstabanpassen is 1, while a paste
            // always passes true.
            symbol_platzieren(symbolmassstabanpassen == 1);
            eingefuegtes_zeigen();
        }
    }
    // The busy flag is cleared and the data checked even when the dialog was cancelled.
    beschaeftigt = 0;
    datenstruktur_pruefen();
}
