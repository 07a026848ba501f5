#include "windowfunctions/symboleinfuegen.h"

#include "editing/auswahl.h"
#include "editing/transformationen.h"
#include "files/symboldatei.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/laengentexte.h"
#include "kernel/overlayzustand.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zwischenablageformat.h"
#include "kernel/katalogzustand.h"
#include "platform/canvas.h"
#include "platform/metafilecanvas.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "render/renderer.h"
#include "kernel/werkzeugzustand.h"
#include "kernel/exportzustand.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cmath>

uint8_t einfuegepunktart = 1;
float einfuegewinkel = 0;

void symbol_platzieren(bool anpassen)
{
    auswahl_aktualisieren();
    const double s = ebenenmassstab(aktiveebene);
    if (anpassen && s != symbolmassstab && s > 0) {
        auswahl_skalieren(symbolmassstab / s, symbolmassstab / s);
        auswahl_aktualisieren();
    }
    if (referenzpunkt_gesetzt())
        auswahl_verschieben(referenzpunktx * pixelgroesse, referenzpunkty * pixelgroesse);
    else
        auswahl_verschieben(blattlinks, blattoben);
    auswahl_aktualisieren();
}

void katalogsymbol_einfuegen()
{
    if (symboldatei.isEmpty())
        return;
    alles_abwaehlen();
    fensterdienste().rahmenloeschen();
    if (!symboldatei_lesen(symboldatei))
        return;
    auswahl_aktualisieren();
    const double m = ebenenmassstab(aktiveebene);
    if (symbolmassstabanpassen == 1 && m != symbolmassstab && m > 0) {
        auswahl_skalieren(symbolmassstab / m, symbolmassstab / m);
        auswahl_aktualisieren();
    }
    // The reference point of the extents, in surface pixels.
    double x = 0, y = 0;
    switch (einfuegepunktart) {
    case 1:
        x = (auswahlminx + auswahlmaxx) / 2;
        y = (auswahlminy + auswahlmaxy) / 2;
        break;
    case 3: x = auswahlmaxx; break;
    case 4: y = auswahlmaxy; break;
    case 5:
        x = auswahlmaxx;
        y = auswahlmaxy;
        break;
    default: break;
    }
    punktx1 = (x - ansichtlinks) / pixelgroesse;
    punkty1 = (y - ansichtoben) / pixelgroesse;
    if (einfuegewinkel != 0) {
        auswahl_drehen(0, einfuegewinkel, x, y);
        auswahl_aktualisieren();
    }
    werkzeugcode = wz_auswahl_ziehen;
    mausgezogen = 1;
    wartetaufpunkt1 = 0;
    wartetaufpunkt2 = 1;
    gummibandx = -1;
    gummibandy = -1;
}

QImage auswahlbild_erzeugen()
{
    auswahlgrenzen_berechnen();
    const double pg = pixelgroesse;
    if (!(pg > 0) || !(auswahlminx <= auswahlmaxx && auswahlminy <= auswahlmaxy))
        return QImage();
    const double bw = std::round((auswahlmaxx - auswahlminx) / pg + 10);
    const double bh = std::round((auswahlmaxy - auswahlminy) / pg + 10);
    if (!(bw >= 1 && bh >= 1) || bw * bh > double(ablagepixelgrenze) || bw > 65000 || bh > 65000)
        return QImage();
    const int w = int(bw), h = int(bh);
    TBitmap bild(w, h, pf24bit);
    if (bild.Width() != w || bild.Height() != h)
        return QImage();
    bild.Canvas().Brush.Color = clWhite;
    bild.Canvas().Brush.Style = bsSolid;
    bild.Canvas().FillRect(Rect(0, 0, w, h));
    // The selection stays where it is: the picture's origin lies 5 pixels before its corner.
    zwischenablagezeichnen = 1;
    objekte_zeichnen(bild.Canvas(), 0, objektanzahl, auswahlminx - 5 * pg, auswahlminy - 5 * pg, w,
                     h, 0, 0, w, h, pg, zeichnungsmassstab);
    zwischenablagezeichnen = 0;
    return bild.Bild();
}

QByteArray auswahlmetafile_erzeugen()
{
    if (!(auswahlminx <= auswahlmaxx && auswahlminy <= auswahlmaxy))
        auswahlgrenzen_berechnen();
    const double w = auswahlmaxx - auswahlminx + 4, h = auswahlmaxy - auswahlminy + 4;
    if (!(w >= 4 && h >= 4 && w < 1e7 && h < 1e7))
        return QByteArray();
    const double f = std::max(h / 32000, w / 32000);
    const auto lb = int32_t(Round(w / f)), lh = int32_t(Round(h / f));
    TMetafileCanvas bild(lb, lh, int32_t(Round(w * 100)), int32_t(Round(h * 100)));
    bild.abbildung_setzen(7, TSize{lb, lh}, TSize{int32_t(Round(w * 2.8)), int32_t(Round(h * 2.8))});
    TCanvas *vorher = zeichenziele.metafile;
    const double pixelvorher = pixelgroesse;
    zeichenziele.metafile = &bild;
    pixelgroesse = f;
    zwischenablagezeichnen = 1;
    objekte_zeichnen(bild, 0, objektanzahl, double(Round(auswahlminx - 2)), double(Round(auswahlminy - 2)), lb,
                     lh, 0, 0, lb, lh, f, zeichnungsmassstab);
    zwischenablagezeichnen = 0;
    pixelgroesse = pixelvorher;
    zeichenziele.metafile = vorher;
    return bild.Daten();
}

bool zwischenablagekopieren()
{
    QClipboard *ablage = QGuiApplication::clipboard();
    if (!ablage)
        return false;
    if (zwischenablageformat == 2) {
        const QImage bild = auswahlbild_erzeugen();
        if (bild.isNull()) {
            MessageDlg(systemtext64003, mtWarning, mbOK, 0);
            return false;
        }
        ablage->setImage(bild);
        return true;
    }
    if (zwischenablageformat == 1) {
        const QByteArray wmf = auswahlmetafile_erzeugen();
        if (wmf.isEmpty()) {
            MessageDlg(QStringLiteral("Die Auswahl konnte nicht als Metafile kopiert werden."), mtError, mbOK, 0);
            return false;
        }
        auto *mime = new QMimeData;
        mime->setData(QStringLiteral("image/x-wmf"), wmf);
        ablage->setMimeData(mime);
        return true;
    }
    beschaeftigt = 1;
    fensterdienste().wartecursor(true);
    int32_t fehler = 0;
    QByteArray daten, genau;
    bool gut = true;
    try {
        daten = symboldaten_erzeugen(&fehler, nullptr, &genau);
    } catch (...) {
        gut = false;
    }
    fensterdienste().wartecursor(false);
    beschaeftigt = 0;
    if (!gut) {
        MessageDlg(QStringLiteral("Die Auswahl konnte nicht in die Zwischenablage kopiert werden."),
                   mtError, mbOK, 0);
        return false;
    }
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kdcmimetyp), daten);
    mime->setData(QString::fromLatin1(kdcgenaumimetyp), genau);
    ablage->setMimeData(mime);
    if (fehler > 0)
        MessageDlg(QString::number(fehler) +
                       QStringLiteral(" Objekte konnten nicht in die Zwischenablage übernommen werden."),
                   mtWarning, mbOK, 0);
    return true;
}
