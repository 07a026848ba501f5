// The drawing surface: a widget that owns a screen image mirroring what is on the screen and a
// canvas on it. Code draws into the image at any time (mouse handlers included) and then calls
// update(rect); paintEvent only copies the dirty part of the image to the widget.
#pragma once

#include "platform/canvas.h"
#include "platform/grundtypen.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class TZeichenflaeche : public QWidget {
    Q_OBJECT
public:
    explicit TZeichenflaeche(QWidget *parent = nullptr);
    ~TZeichenflaeche() override;

    // The canvas on the screen image, sized like the widget (also before the first show).
    TCanvas &Canvas();
    const QImage &Bildschirm();
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    // update() for a rectangle with exclusive right and bottom.
    void Invalidate(const TRect &r) { update(zu_qrect(r)); }
    // A picture shown over the screen image without changing it, its top-left corner at ort
    // (widget pixels): what a drag would drop. Its transparent pixels show the drawing; where
    // it was, the drawing shows again once it moves or is taken away.
    void Schwebebild(const QImage &bild, QPoint ort);
    void Schwebebild_entfernen() { Schwebebild(QImage(), QPoint()); }

    // Colour of the area a growing widget adds to the screen image.
    TColor Hintergrundfarbe = clWhite;

    // Events for the owner. Coordinates are widget pixels. The shift state of a mouse-down
    // includes the pressed button; the second press of a double click comes as OnMouseDown
    // with ssDouble. The wheel and the keys are the form's: the surface passes them on.
    std::function<void(TMouseButton knopf, TShiftState shift, int x, int y)> OnMouseDown;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton knopf, TShiftState shift, int x, int y)> OnMouseUp;
    // Inside paintEvent, before the dirty rectangle is copied: may draw into the screen image
    // (not call update).
    std::function<void(const TRect &dirty)> OnPaint;
    // After the screen image took the new size.
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent *ereignis) override;

private:
    void bild_anpassen();
    TBitmap puffer_;
    QImage schwebebild_;
    QPoint schwebeort_;
};
