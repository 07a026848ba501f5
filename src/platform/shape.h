// A filled rectangle that stands for a colour: the colour swatches of the forms. A mouse
// button pressed on it is reported, so the form can offer the colour dialog; a disabled
// swatch reports nothing.
#pragma once

#include "platform/grundtypen.h"

#include <QFrame>

class TShape : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int Color READ Farbe WRITE SetFarbe)
public:
    explicit TShape(QWidget *parent = nullptr);
    TColor Farbe() const { return farbe_; }
    void SetFarbe(TColor farbe);

signals:
    void mouseDown();

protected:
    void mousePressEvent(QMouseEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;
    QSize sizeHint() const override;

private:
    TColor farbe_ = clWhite;
};
