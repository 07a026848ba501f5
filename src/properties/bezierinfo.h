// "Bezierinformation": a cubic Bézier curve with its end and support points and the fill
// attributes.
#pragma once

#include <QDialog>

#include <cstdint>

class TFSpinEdit;
class TFuellgruppe;

class TBezierinformation : public QDialog {
    Q_OBJECT
public:
    explicit TBezierinformation(QWidget *besitzer = nullptr);

    void fuellen(int32_t i);
    void BitBtn1Click();

    // Point 1, point 2, support point 1, support point 2.
    TFSpinEdit *xm, *ym, *dw, *y2, *xr, *yr, *w1, *w2;
    TFuellgruppe *gruppe;

private:
    int32_t objektnummer_ = 0;
};

extern TBezierinformation *Bezierinformation;

void bezierinfo_zeigen();
