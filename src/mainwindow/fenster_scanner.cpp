// Scanning into the drawing: the choice of the scanner, the scan and what it brings.
#include "mainwindow/fenster.h"

#include "kernel/ansicht.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dienste.h"
#include "platform/scanner.h"

#include <QImage>

void TFenster::Scannerauswhlen1Click(QObject *)
{
    if (hilfetest(10109))
        return;
    // When hilfetest reports the click as a help request for topic 10109, the command stops here,
    // before the controls are locked.
    fensterdienste().bedienung_sperren(true);
    QList<TScangeraet> geraete;
    // A failed query and an empty device list are treated alike: the message is shown and the
    // stored source is left as it was.
    if (!scannerdienst().geraete(geraete) || geraete.isEmpty()) {
        ShowMessage(QStringLiteral("Kein TWAIN-Treiber installiert"));
    } else {
        // The stored source is offered as the preselection. An empty answer overwrites it, so the
        // next scan asks for a source again.
        scannerquelle = scannerdienst().quelle_waehlen(geraete, scannerquelle);
        if (scannerquelle.isEmpty())
            ShowMessage(QStringLiteral("Kein Gerät ausgewählt"));
    }
    fensterdienste().bedienung_sperren(false);
}

// Every way out of this command unlocks the controls: directly through TWAINAcquireCancel, or
// through TWAINTwainAcquire or TWAINAcquireError, which unlock on their own.
void TFenster::Scannen1Click(QObject *)
{
    if (hilfetest(10108))
        return;
    fensterdienste().bedienung_sperren(true);
    if (scannerquelle.isEmpty()) {
        QList<TScangeraet> geraete;
        if (!scannerdienst().geraete(geraete) || geraete.isEmpty()) {
            ShowMessage(QStringLiteral("Twaintreiber ist nicht installiert."));
            TWAINAcquireCancel();
            return;
        }
        // No source is stored on this path, so the dialog opens with no preselection.
        scannerquelle = scannerdienst().quelle_waehlen(geraete, QString());
        if (scannerquelle.isEmpty()) {
            TWAINAcquireCancel();
            return;
        }
    }
    const TScanergebnis e = scannerdienst().scannen(scannerquelle);
    // The picture and error cases return because their handlers unlock. Cancel, missing driver,
    // unknown end and oversize break out to the common unlock below.
    switch (e.ende) {
    case TScanende::bild:
        TWAINTwainAcquire(e.bild);
        return;
    case TScanende::abgebrochen:
        break;
    case TScanende::keintreiber:
        ShowMessage(QStringLiteral("Twaintreiber ist nicht installiert."));
        break;
    case TScanende::unbekannt:
        ShowMessage(systemtext60101);
        break;
    case TScanende::zugross:
        // The pixel sizes are named only when the result carries a height above zero; otherwise
        // the general text is used.
        MessageDlg((e.hoehe > 0 ? QStringLiteral("Das gescannte Bild wäre mit ") + QString::number(e.breite) +
                                      QStringLiteral(" * ") + QString::number(e.hoehe) +
                                      QStringLiteral(" Pixeln zu groß, um eingefügt zu werden.\r\n")
                                : QStringLiteral("Das gescannte Bild wäre zu groß, um eingefügt zu werden.\r\n")) +
                       QStringLiteral("Es können Bilder mit bis zu 40 Millionen Pixeln eingefügt werden. "
                                      "Wählen Sie eine kleinere Auflösung oder einen kleineren Bereich."),
                   mtInformation, mbOK, 0);
        break;
    case TScanende::fehler:
        TWAINAcquireError(e.fehlertext);
        return;
    }
    // This is the shared unlock for the cases that only report something.
    TWAINAcquireCancel();
}

// The picture is inserted only when each side is between 1 and 32767 pixels. A larger or empty
// picture inserts nothing, but the controls are still unlocked.
void TFenster::TWAINTwainAcquire(const QImage &bild)
{
    const int b = bild.width(), h = bild.height();
    if (b >= 1 && b <= 32767 && h >= 1 && h <= 32767) {
        undoschritt_beginnen();
        // The store multiplies the corners by pixelgroesse: the sheet corner goes in divided.
        const double p = pixelgroesse > 0 ? pixelgroesse : 1;
        // A zoom value that is not positive is taken as 1, so the division cannot fail. Example:
        // pixelgroesse 2, blattlinks 100 and b 300 give x 50 and a right corner at 350.
        const double x = blattlinks / p, y = blattoben / p;
        bitmap_anlegen(0, bild, x, y, x + b, y, x, y + h, 0);
        // n is the object count read after bitmap_anlegen. That object is stamped with the current
        // undo level, flagged as a change to the drawing and drawn.
        const int32_t n = objektanzahl;
        undozustand_setzen(n, undostufe);
        undotauschzustand_setzen(n, 0);
        zeichnunggeaendert = 1;
        objektzeichnen(n, 1);
    }
    fensterdienste().bedienung_sperren(false);
}

// Cancelling only gives the controls back.
void TFenster::TWAINAcquireCancel() { fensterdienste().bedienung_sperren(false); }

void TFenster::TWAINAcquireError(const QString &text)
{
    // The scanner's own text, when there is one, is added on a new line under the fixed message.
    MessageDlg(QStringLiteral("Der Scanner hat kein Bild geliefert. Es wurde nichts eingefügt.") +
                   (text.isEmpty() ? QString() : QStringLiteral("\r\n") + text),
               mtError, mbOK, 0);
    fensterdienste().bedienung_sperren(false);
}
