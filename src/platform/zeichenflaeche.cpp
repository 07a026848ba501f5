/*
 * Keeps a 32-bit off-screen image the size of the widget and hands out its canvas, so owners can
 * draw at any time and later ask for a repaint. Every entry point that touches the image (Canvas,
 * Bildschirm, paintEvent, resizeEvent) first calls bild_anpassen, so the image follows the
 * widget's size even before the first show. paintEvent lets OnPaint draw, copies only the dirty
 * region from the image, then lays the optional floating picture over it. Qt mouse events are
 * turned into the owner's callbacks in widget pixels.
 */
#include "platform/zeichenflaeche.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

// Only left, right and middle map to a TMouseButton; for any other button it returns false and the
// handlers pass the event on to QWidget.
bool mausknopf(Qt::MouseButton knopf, TMouseButton &ergebnis)
{
    switch (knopf) {
    case Qt::LeftButton: ergebnis = mbLeft; return true;
    case Qt::RightButton: ergebnis = mbRight; return true;
    case Qt::MiddleButton: ergebnis = mbMiddle; return true;
    default: return false;
    }
}

} // namespace

// The buffer starts as 0×0; the bild_anpassen call at the end gives it the widget's size, at least
// 1×1.
TZeichenflaeche::TZeichenflaeche(QWidget *parent) : QWidget(parent), puffer_(0, 0, pf32bit)
{
    // paintEvent overwrites the whole dirty region from the image, so Qt need not erase or fill a
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, OnMouseMove would fire only while a button is held.
    setMouseTracking(true);
    // Like a paint box it takes no focus of its own; the owner may change that.
    setFocusPolicy(Qt::NoFocus);
    bild_anpassen();
}

TZeichenflaeche::~TZeichenflaeche() = default;

void TZeichenflaeche::bild_anpassen()
{
    // Clamped to 1 so the buffer is never empty: a widget 0 pixels wide still gets a 1-pixel-wide
    // image.
    const int w = std::max(1, width()), h = std::max(1, height());
    if (w == puffer_.Width() && h == puffer_.Height())
        return;
    const int altw = puffer_.Width(), alth = puffer_.Height();
    puffer_.SetSize(w, h);
    // When the colour is clWhite, the grown area is left as SetSize leaves it.
    if (Hintergrundfarbe != clWhite && puffer_.Canvas().Aktiv()) {
        TCanvas &c = puffer_.Canvas();
        const TBrush vorher = c.Brush;
        c.Brush = TBrush{Hintergrundfarbe, bsSolid, QImage()};
        // Grows in two strips so no pixel is filled twice: 100×50 → 120×80 fills
        // Rect(100,0,120,80) on the right, then Rect(0,50,100,80) below.
        if (w > altw)
            c.FillRect(Rect(altw, 0, w, h));
        if (h > alth)
            c.FillRect(Rect(0, alth, std::min(w, altw), h));
        // Restores the caller's brush so the resize leaves no trace in the canvas state.
        c.Brush = vorher;
    }
}

TCanvas &TZeichenflaeche::Canvas()
{
    bild_anpassen();
    return puffer_.Canvas();
}

const QImage &TZeichenflaeche::Bildschirm()
{
    bild_anpassen();
    return puffer_.Bild();
}

void TZeichenflaeche::paintEvent(QPaintEvent *ereignis)
{
    bild_anpassen();
    // Called before the copy, so anything OnPaint draws into the image shows in this same paint.
    if (OnPaint)
        OnPaint(aus_qrect(ereignis->rect()));
    QPainter maler(this);
    // Source mode copies the image pixels as they are, alpha included, without blending over older
    // widget content.
    maler.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : ereignis->region())
        maler.drawImage(r.topLeft(), puffer_.Bild(), r);
    if (!schwebebild_.isNull()) {
        maler.setCompositionMode(QPainter::CompositionMode_SourceOver);
        maler.setClipRegion(ereignis->region());
        maler.drawImage(schwebeort_, schwebebild_);
    }
}

void TZeichenflaeche::Schwebebild(const QImage &bild, QPoint ort)
{
    if (bild.isNull() && schwebebild_.isNull())
        return;
    // Repaints the old area first so the drawing shows again there, then the new one; a null
    // picture has an empty size and so repaints nothing.
    update(QRect(schwebeort_, schwebebild_.size()));
    schwebebild_ = bild;
    schwebeort_ = ort;
    update(QRect(schwebeort_, schwebebild_.size()));
}

void TZeichenflaeche::resizeEvent(QResizeEvent *ereignis)
{
    QWidget::resizeEvent(ereignis);
    // The image is resized before OnResize, so the owner already draws into the new size.
    bild_anpassen();
    if (OnResize)
        OnResize();
}

void TZeichenflaeche::mousePressEvent(QMouseEvent *ereignis)
{
    TMouseButton knopf;
    // Unknown buttons, or no handler, go to QWidget's default handling.
    if (!mausknopf(ereignis->button(), knopf) || !OnMouseDown) {
        QWidget::mousePressEvent(ereignis);
        return;
    }
    const QPoint p = ereignis->position().toPoint();
    OnMouseDown(knopf, shiftzustand(ereignis->modifiers(), ereignis->buttons()), p.x(), p.y());
}

void TZeichenflaeche::mouseMoveEvent(QMouseEvent *ereignis)
{
    if (!OnMouseMove) {
        QWidget::mouseMoveEvent(ereignis);
        return;
    }
    const QPoint p = ereignis->position().toPoint();
    OnMouseMove(shiftzustand(ereignis->modifiers(), ereignis->buttons()), p.x(), p.y());
}

void TZeichenflaeche::mouseReleaseEvent(QMouseEvent *ereignis)
{
    TMouseButton knopf;
    if (!mausknopf(ereignis->button(), knopf) || !OnMouseUp) {
        QWidget::mouseReleaseEvent(ereignis);
        return;
    }
    const QPoint p = ereignis->position().toPoint();
    // Qt's buttons() on a release no longer holds the released button, so the shift state lacks it
    // here.
    OnMouseUp(knopf, shiftzustand(ereignis->modifiers(), ereignis->buttons()), p.x(), p.y());
}

void TZeichenflaeche::mouseDoubleClickEvent(QMouseEvent *ereignis)
{
    TMouseButton knopf;
    // A double click with a known button but no OnMouseDown is swallowed, not passed on.
    if (!mausknopf(ereignis->button(), knopf)) {
        QWidget::mouseDoubleClickEvent(ereignis);
        return;
    }
    if (OnMouseDown) {
        const QPoint p = ereignis->position().toPoint();
        OnMouseDown(knopf, shiftzustand(ereignis->modifiers(), ereignis->buttons()) | ssDouble, p.x(), p.y());
    }
}
