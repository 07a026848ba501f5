// "Zeichnungsübersicht": a small tool window over the main window with the whole drawing
// world (in sheet view the sheet) fitted into it, rulers along two edges and a red frame
// around what the main surface shows. Dragging the frame with the right button moves the main
// view; dragging a rectangle zooms the main view to it.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class TZeichenflaeche;

extern uint8_t uebersichtoffen; // 1 while the overview window is shown
// Drawing units per overview pixel, and the world position of the picture's top-left pixel,
// as the last paint set them.
extern double uebersichtsmassstab, uebersichtlinks, uebersichtoben;

// Draws one new element into the overview at its scale.
void uebersicht_objektzeichnen(int32_t i);

class TUebersicht : public QDialog {
    Q_OBJECT
public:
    explicit TUebersicht(QWidget *besitzer = nullptr);

    TZeichenflaeche *linealoben, *lineallinks, *PaintBox1;
    QLabel *Image1;

    // Renders the drawing into the main window's overview buffer and shows it with the frame
    // and the rulers. Nothing is drawn for an empty paint box or sheet.
    void PaintBox1Paint();
    void objektzeichnen(int32_t i);
    void linealzeichnen();
    void PaintBox1MouseDown(int knopf, uint32_t shift, int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void PaintBox1MouseUp(int x, int y);
    void FormActivate();
    void FormDeactivate();
    void FormClose();

protected:
    void showEvent(QShowEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void moveEvent(QMoveEvent *ereignis) override;

private:
    // The frame of the main view in overview pixels.
    void rahmen(double &l, double &o, double &r, double &u) const;
    void rahmen_zeichnen(double l, double o, double r, double u);
    void ziehfigur(int x, int y);
    void puffer_zeigen();

    bool aktiv_ = false;
    bool malt_ = false;
    double rl_ = 0, ro_ = 0, rr_ = 0, ru_ = 0; // frame at the press
    int px_ = 0, py_ = 0;                      // press point
    int lx_ = -1, ly_ = -1;                    // last drawn point
    bool rahmenziehen_ = false, zoomfenster_ = false;
};

// The overview window created at start-up, or nullptr.
extern TUebersicht *Uebersicht;
