/*
 * Paints the swatch colour inside a plain box frame and turns a mouse press into the mouseDown
 * signal.
 */
#include "platform/shape.h"

#include <QMouseEvent>
#include <QPainter>

TShape::TShape(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

void TShape::SetFarbe(TColor farbe)
{
    farbe_ = farbe;
    update();
}

void TShape::mousePressEvent(QMouseEvent *ereignis)
{
    ereignis->accept();
    emit mouseDown();
}

void TShape::paintEvent(QPaintEvent *ereignis)
{
    {
        QPainter p(this);
        const QColor farbe = farbe_zu_qcolor(farbe_);
        // A disabled swatch shows its colour 60% lighter; the painter ends with its scope, so the
        // frame drawn next lies on top of the fill.
        p.fillRect(contentsRect(), isEnabled() ? farbe : farbe.lighter(160));
    }
    QFrame::paintEvent(ereignis);
}

QSize TShape::sizeHint() const { return {40, 20}; }
