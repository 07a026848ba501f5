/*
 * Holds the one global set of view targets and wraps each access to them so that callers need no
 * null checks: every helper first tests its target and falls back to zero, nullptr, the unchanged
 * point or no action. ansichtsziele_suchen fills the pointers from the form's named controls;
 * zielcanvas then chooses between back buffer and surface by pufferzeichnen, and the two update
 * helpers bring what was drawn to the screen.
 */
#include "view/ansichtsziele.h"

#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/zeichenflaeche.h"

#include <QAbstractSlider>
#include <QVariant>

TAnsichtsziele ansichtsziele;

void ansichtsziele_suchen(QObject *form)
{
    // qobject_cast yields nullptr when the named object is missing or of another type, so a
    // misnamed control leaves its target empty. The back buffer is not touched here.
    ansichtsziele.Zeichenflaeche =
        qobject_cast<TZeichenflaeche *>(bedienelement(QStringLiteral("Zeichenflaeche"), form));
    ansichtsziele.hscrollbar =
        qobject_cast<QAbstractSlider *>(bedienelement(QStringLiteral("hscrollbar"), form));
    ansichtsziele.vscrollbar =
        qobject_cast<QAbstractSlider *>(bedienelement(QStringLiteral("vscrollbar"), form));
    ansichtsziele.Linealoben =
        qobject_cast<QWidget *>(bedienelement(QStringLiteral("Linealoben"), form));
    ansichtsziele.Lineallinks =
        qobject_cast<QWidget *>(bedienelement(QStringLiteral("Lineallinks"), form));
    ansichtsziele.ansichtencontrol = bedienelement(QStringLiteral("ansichtencontrol"), form);
}

int flaechenbreite()
{
    return ansichtsziele.Zeichenflaeche ? ansichtsziele.Zeichenflaeche->ClientWidth() : 0;
}

int flaechenhoehe()
{
    return ansichtsziele.Zeichenflaeche ? ansichtsziele.Zeichenflaeche->ClientHeight() : 0;
}

TCanvas *flaechencanvas()
{
    return ansichtsziele.Zeichenflaeche ? &ansichtsziele.Zeichenflaeche->Canvas() : nullptr;
}

TCanvas *zielcanvas()
{
    // Both conditions are needed: with buffering on but no buffer set, drawing falls back to the
    // surface.
    if (pufferzeichnen == 1 && ansichtsziele.bildpuffer)
        return &ansichtsziele.bildpuffer->Canvas();
    return flaechencanvas();
}

void flaeche_aktualisieren(const TRect &r)
{
    // An empty rectangle is skipped, so nothing is repainted for it.
    if (ansichtsziele.Zeichenflaeche && !r.leer())
        ansichtsziele.Zeichenflaeche->Invalidate(r);
}

void flaeche_aktualisieren()
{
    if (ansichtsziele.Zeichenflaeche)
        ansichtsziele.Zeichenflaeche->update();
}

TPoint flaeche_von_bildschirm(TPoint p)
{
    // Without a surface both mappings hand the point back as given, as if surface and screen
    // coincided.
    if (!ansichtsziele.Zeichenflaeche)
        return p;
    return aus_qpoint(ansichtsziele.Zeichenflaeche->mapFromGlobal(zu_qpoint(p)));
}

TPoint bildschirm_von_flaeche(TPoint p)
{
    if (!ansichtsziele.Zeichenflaeche)
        return p;
    return aus_qpoint(ansichtsziele.Zeichenflaeche->mapToGlobal(zu_qpoint(p)));
}

void freie_ansicht_waehlen()
{
    // Set through the property system by name, so the control's class need not be known here;
    // index 0 is the first tab.
    if (ansichtsziele.ansichtencontrol)
        ansichtsziele.ansichtencontrol->setProperty("currentIndex", 0);
}
