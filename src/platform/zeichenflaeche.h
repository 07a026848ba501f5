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

    // Colour of the area a growing widget adds to the screen image.
    TColor Hintergrundfarbe = clWhite;

    // Events for the owner. Coordinates are widget pixels. The shift state of a mouse-down
    // includes the pressed button; the second press of a double click comes as OnDblClick
    // (left button only) followed by OnMouseDown with ssDouble.
    std::function<void(TMouseButton knopf, TShiftState shift, int x, int y)> OnMouseDown;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton knopf, TShiftState shift, int x, int y)> OnMouseUp;
    std::function<void()> OnDblClick;
    // delta: 120 per notch, positive away from the user. Returns true when handled; otherwise
    // the wheel event goes on to the parent.
    std::function<bool(TShiftState shift, int delta, int x, int y)> OnMouseWheel;
    // key is a virtual key code; setting it to 0 marks the key as handled.
    std::function<void(uint16_t &key, TShiftState shift)> OnKeyDown;
    std::function<void(uint16_t &key, TShiftState shift)> OnKeyUp;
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
    void wheelEvent(QWheelEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void keyReleaseEvent(QKeyEvent *ereignis) override;

private:
    void bild_anpassen();
    TBitmap puffer_;
};
