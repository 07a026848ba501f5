// "Verlaufinformation": the start and end colours of a gradient area, RGB or HLS (clockwise
// or counter-clockwise round the colour circle), its transparency and sub-layer, with a
// preview.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TShape;

class TVerlaufinformation : public QDialog {
    Q_OBJECT
public:
    explicit TVerlaufinformation(QWidget *besitzer = nullptr);

    void fuellen(int32_t i);
    void BitBtn1Click();
    void vorschau();

    TShape *Shape1, *Shape2;
    QRadioButton *vRGB, *vHLS;
    QCheckBox *CheckBox9;
    QLabel *verlaufpaintbox;
    QSpinBox *SpinEdit1, *SpinEdit2;
    QComboBox *EbenenBox;

private:
    int32_t objektnummer_ = 0;
};

extern TVerlaufinformation *Verlaufinformation;
// The program's one gradient dialog, created when first needed.
TVerlaufinformation &verlaufinformation();

void verlaufinfo_zeigen();
