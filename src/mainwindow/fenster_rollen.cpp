// Scrolling: the scroll bars move the view origin, the points of a running command keep their
// drawing positions, and the picture is shifted with only the uncovered strip redrawn.
// Also the surface's paint, the rulers and the wait cursor.
#include "mainwindow/fenster.h"

#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "exchange/bitmapwerkzeuge.h"
#include "kernel/punktliste.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "layers/uebersicht.h"
#include "mainwindow/startwerte.h"
#include "platform/rundung.h"
#include "platform/zeichenflaeche.h"
#include "render/sichtbarkeit.h"
#include "view/ansichtshilfen.h"
#include "view/zoom.h"
#include "windowfunctions/anzeigeschalter.h"
#include "view/overlays.h"
#include "windowfunctions/raster.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

void TFenster::rollen(bool waagrecht)
{
    if (!waagrecht && mausradrollen == 1) {
        // A wheel zoom moved the bar: nothing to do for this change.
        mausradrollen = 0;
        rollbalkensperre = 0;
        return;
    }
    const bool masskette = werkzeugcode == wz_winkelbemassung;
    const double gabstand = abstand, gpx1 = punktx1, gpy1 = punkty1, gpx3 = punktx3,
                 gpy3 = punkty3, gmx4 = masspunktx4, gmy4 = masspunkty4;
    const uint16_t ganzahl = punktanzahl;

    double &ursprung = waagrecht ? ansichtlinks : ansichtoben;
    double *punkte[] = {waagrecht ? &punktx1 : &punkty1, waagrecht ? &punktx2 : &punkty2,
                        waagrecht ? &punktx3 : &punkty3, waagrecht ? &punktx4 : &punkty4};
    std::vector<double> &liste = waagrecht ? punktlistex : punktlistey;
    const size_t listenende = std::min<size_t>(size_t(punktanzahl) + 1, liste.size());
    std::vector<double> &pixelliste = waagrecht ? pixelpunktlistex : pixelpunktlistey;
    const size_t pixelende = std::min<size_t>(punktanzahl, pixelliste.size());

    const int32_t breite = waagrecht ? Zeichenflaeche->width() : Zeichenflaeche->height();
    const int32_t d = int32_t(Round(ursprung / pixelgroesse));
    for (double *p : punkte)
        *p = *p * pixelgroesse + ursprung;
    for (size_t k = 0; k < listenende; ++k)
        liste[k] = liste[k] * pixelgroesse + ursprung;
    for (size_t k = 0; k < pixelende; ++k)
        pixelliste[k] = pixelliste[k] * pixelgroesse + ursprung;

    const QScrollBar *balken = waagrecht ? hscrollbar : vscrollbar;
    ursprung = double(Round(balken->value()));
    const double grenze = 10000.0 - breite * pixelgroesse;
    if (ursprung > grenze)
        ursprung = double(Round(grenze));

    for (double *p : punkte)
        *p = (*p - ursprung) / pixelgroesse;
    for (size_t k = 0; k < listenende; ++k)
        liste[k] = (liste[k] - ursprung) / pixelgroesse;
    for (size_t k = 0; k < pixelende; ++k)
        pixelliste[k] = (pixelliste[k] - ursprung) / pixelgroesse;
    const int32_t neu = int32_t(Round(ursprung / pixelgroesse));

    if (rollbalkensperre == 0) {
        if (auto *reiter = findChild<QTabBar *>(QStringLiteral("ansichtencontrol")))
            if (reiter->count() > 0)
                reiter->setCurrentIndex(0);
        transparenz_pruefen(&Zeichenflaeche->Canvas());
        const int32_t k = neu - d;
        const QAction *auswahlschraffuren = nullptr;
        if (QAction *menue = menuepunkt_suchen(nullptr, QStringLiteral("A&uswahl aller sichtbaren")))
            if (menue->menu())
                auswahlschraffuren = menuepunkt_suchen(menue->menu(), QStringLiteral("&Schraffuren"));
        const QAction *schraffuren = findChild<QAction *>(QStringLiteral("Schraffuren1"));
        const bool schraffurensichtbar = auswahlschraffuren && auswahlschraffuren->isEnabled() &&
                                         schraffuren && schraffuren->isChecked();
        if (schraffurensichtbar || transparenzsichtbar == 1) {
            // Hatches are anchored to the surface and transparent fills mix with what lies
            // below: a shifted picture would be wrong.
            teilneuzeichnen = 0;
            Figurzeichnen();
        } else if (k != 0) {
            if (uebersichtoffen == 1 && pufferzeichnen == 0) {
                teilneuzeichnen = 0;
                Figurzeichnen();
            } else {
                const int32_t w = Zeichenflaeche->width(), h = Zeichenflaeche->height();
                TCanvas &ziel = pufferzeichnen == 1 ? bildpuffer.Canvas() : Zeichenflaeche->Canvas();
                const QImage &quelle = pufferzeichnen == 1 ? bildpuffer.Bild() : Zeichenflaeche->Bildschirm();
                const int32_t rest = breite - std::abs(k);
                if (rest > 0) {
                    // The block copy reads a copy of the picture, so overlapping areas move
                    // whole.
                    const QImage vorher = quelle.copy(0, 0, w, h);
                    if (waagrecht)
                        ziel.BitBlt(k > 0 ? 0 : -k, 0, rest, h, vorher, k > 0 ? k : 0, 0, SRCCOPY);
                    else
                        ziel.BitBlt(0, k > 0 ? 0 : -k, w, rest, vorher, 0, k > 0 ? k : 0, SRCCOPY);
                }
                const int32_t nx = int32_t(Round(ansichtlinks / pixelgroesse));
                const int32_t ny = int32_t(Round(ansichtoben / pixelgroesse));
                if (waagrecht) {
                    neuzeichnenlinks = k > 0 ? nx + w - k : nx;
                    neuzeichnenrechts = k > 0 ? nx + w : nx - k;
                    neuzeichnenoben = ny;
                    neuzeichnenunten = ny + h;
                } else {
                    neuzeichnenoben = k > 0 ? ny + h - k : ny;
                    neuzeichnenunten = k > 0 ? ny + h : ny - k;
                    neuzeichnenlinks = nx;
                    neuzeichnenrechts = nx + w;
                }
                // The whole surface shows the shifted picture; the repaint below fills the
                // strip.
                if (pufferzeichnen == 1) {
                    Zeichenflaeche->Canvas().BitBlt(0, 0, w, h, bildpuffer.Bild(), 0, 0, SRCCOPY);
                    Zeichenflaeche->Invalidate(Rect(0, 0, w, h));
                } else {
                    Zeichenflaeche->update();
                }
                teilneuzeichnen = 1;
                Figurzeichnen();
            }
        }
    }

    punktanzahl = ganzahl;
    if (masskette) {
        abstand = gabstand;
        punktx1 = gpx1;
        punkty1 = gpy1;
        punktx3 = gpx3;
        punkty3 = gpy3;
        masspunktx4 = gmx4;
        masspunkty4 = gmy4;
    }
}

void TFenster::hScrollBarChange(QObject *) { rollen(true); }

void TFenster::vScrollBarChange(QObject *) { rollen(false); }

void TFenster::hscrollpanelResize(QObject *)
{
    hscrollbar->resize(hscrollpanel->width(), hscrollpanel->height());
}

void TFenster::vscrollpanelResize(QObject *)
{
    vscrollbar->resize(vscrollpanel->width(), vscrollpanel->height());
}

// The screen image keeps what was drawn on it, so the surface needs painting only when it
// changed its size; its resize calls this.
void TFenster::ZeichenflaechePaint(QObject *)
{
    if (pufferzeichnen == 1) {
        repainttimer->start();
        gummibandx = -1;
        gummibandy = -1;
        if (linealanzeigen == 1)
            linealzeichnen();
    } else {
        paintaufruf = 1;
        Figurzeichnen();
        paintaufruf = 0;
    }
}

void TFenster::LinealobenPaint(QObject *)
{
    linealskalazeichnen();
}

void TFenster::LineallinksPaint(QObject *)
{
    linealskalazeichnen();
}

// The rulers are widgets of their own: they draw their scales when they are painted.
void TFenster::linealzeichnen()
{
    Linealoben->update();
    Lineallinks->update();
}

void TFenster::wartecursor(uint8_t an)
{
    setCursor(an == 1 ? Qt::WaitCursor : Qt::ArrowCursor);
    // Moving the cursor onto itself makes the new shape show at once.
    QCursor::setPos(QCursor::pos());
}

void TFenster::bildschirmrefresh(QObject *)
{
    teilneuzeichnen = 0;
    Figurzeichnen();
}
