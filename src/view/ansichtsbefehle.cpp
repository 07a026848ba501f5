#include "view/ansichtsbefehle.h"

#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugzustand.h"
#include "kernel/ansichtszustand.h"
#include "kernel/overlayzustand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/blaetter.h"
#include "platform/canvas.h"
#include "platform/grundtypen.h"
#include "platform/rundung.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "view/zoom.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

TRect bildschirmrechteck()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? aus_qrect(s->geometry()) : TRect{};
}

// The system cursor is hidden at most once, however often it is asked to be.
bool zeigerversteckt = false;

void zeiger_verstecken(bool verstecken)
{
    if (verstecken == zeigerversteckt || !qApp)
        return;
    if (verstecken)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    zeigerversteckt = verstecken;
}

bool zeiger_bleibt(TWerkzeugcode code)
{
    return code == wz_text_bearbeiten || code == wz_farbe_auswaehlen || code == wz_eigenschaften_auswaehlen ||
           code == wz_ursprung;
}

} // namespace

void marker(double x, double y)
{
    TCanvas *c = flaechencanvas();
    if (!c || !(pixelgroesse > 0))
        return;
    const double fx = x / pixelgroesse, fy = y / pixelgroesse;
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::abs(fx) > 1e9 || std::abs(fy) > 1e9)
        return;
    const int32_t px = int32_t(Round(fx)), py = int32_t(Round(fy));
    c->MoveTo(px - 5, py - 5);
    c->LineTo(px + 6, py + 6);
    c->MoveTo(px + 6, py - 5);
    c->LineTo(px - 5, py + 6);
    flaeche_aktualisieren(Rect(px - 6, py - 6, px + 8, py + 8));
}

void rahmenzeichnen()
{
    // The wall tools show no selection frame.
    if (werkzeugcode == wz_wand || werkzeugcode == wz_wandzug)
        return;
    auswahlrahmenzeichnen();
}

void zentriere(QObject *Sender, double x, double y)
{
    const double bw = flaechenbreite() * pixelgroesse, bh = flaechenhoehe() * pixelgroesse;
    auto runden = [](double v) {
        return std::isfinite(v) ? double(std::clamp<int64_t>(Round(v), INT32_MIN, INT32_MAX))
                                : 0.0;
    };
    ansichtlinks = runden(x - bw / 2);
    if (ansichtlinks < 0)
        ansichtlinks = 0;
    if (ansichtlinks > weltbreite - bw)
        ansichtlinks = runden(weltbreite - bw);
    ansichtoben = runden(y - bh / 2);
    if (ansichtoben < 0)
        ansichtoben = 0;
    if (ansichtoben > welthoehe - bh)
        ansichtoben = runden(welthoehe - bh);
    rollbalken_setzen(Sender);
}

void cursorclip(uint8_t an)
{
    if (an == 1 && cursorbegrenzt == 0) {
        const TPoint lo = bildschirm_von_flaeche(Point(0, 0));
        cursorbereich = Rect(lo.x, lo.y, lo.x + flaechenbreite(), lo.y + flaechenhoehe());
        cursorbegrenzt = 1;
        if (fadenkreuz == 1 && !zeiger_bleibt(werkzeugcode))
            zeiger_verstecken(true);
    } else if (an == 0 && cursorbegrenzt == 1) {
        cursorbereich = bildschirmrechteck();
        cursorbegrenzt = 0;
        if (fadenkreuz == 1 && !zeiger_bleibt(werkzeugcode))
            zeiger_verstecken(false);
    }
    if (klickinbearbeitung == 1)
        cursorbereich = bildschirmrechteck();
}

void toolboxcursor()
{
    if (cursorbegrenzt != 1)
        return;
    cursorclip(0);
    if (abbruchsperre != 1) {
        funktionsabbruch();
        gummibandx = -1;
        gummibandy = -1;
    }
}

void setblatt()
{
    if (aktivesblatt < 1 || aktivesblatt > 64)
        return;
    auto ganz = [](double v) {
        return std::isfinite(v) ? int32_t(std::clamp<int64_t>(Round(v), INT32_MIN, INT32_MAX)) : 0;
    };
    blatttabelle[size_t(aktivesblatt)] = {blattlinks, blattoben, ganz(blattbreite), ganz(blatthoehe)};
    fensterdienste().blattmenue_beschriften(int(aktivesblatt));
}

void rahmenloeschen() { auswahlrahmenloeschen(nullptr); }

void Vollbild() { gesamtesblattzeigen(); }

void funktionaus() { werkzeugcode = wz_kein; }
