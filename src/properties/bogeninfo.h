// "Bogeninformation": an arc, circle or ellipse (or a construction circle) with centre, radii,
// angles, the fill attributes and its area, perimeter and arc length.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class TFSpinEdit;
class TFuellgruppe;

class TBogeninformation : public QDialog {
    Q_OBJECT
public:
    explicit TBogeninformation(QWidget *besitzer = nullptr);

    void fuellen(int32_t i, bool hilfsbogen);
    void bogenmasse_berechnen();
    void BitBtn1Click();

    TFSpinEdit *xm, *ym, *xr, *yr, *w1, *w2, *dw;
    QCheckBox *CheckBox2;
    QLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label17;
    TFuellgruppe *gruppe;

private:
    void winkelExit(TFSpinEdit *feld);
    int32_t objektnummer_ = 0;
    bool hilfsbogen_ = false;
    double q_ = 1;
};

extern TBogeninformation *Bogeninformation;

void bogeninfo_zeigen();
void hilfsbogeninfo_zeigen();
