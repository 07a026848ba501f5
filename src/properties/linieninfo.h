// "Linieninformation": one line (or construction line, or wall edge) with its pen, style,
// colour, sub-layer, line ends, end points, length and angle; length and angle may instead
// scale and turn the active layer or the whole drawing.
#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QToolButton;
class TFSpinEdit;
class TRadioGroup;
class TShape;

class TLinieninformation : public QDialog {
    Q_OBJECT
public:
    explicit TLinieninformation(QWidget *besitzer = nullptr);

    // Fills the dialog from element i (the fill routine and the showing in one).
    void fuellen(int32_t i, bool hilfslinie);
    void BitBtn1Click();
    void SpeedButton1Click();

    QComboBox *StiftBox, *LinienStilBox, *EbenenBox, *ComboBox1, *ComboBox2;
    TShape *Shape1;
    QRadioButton *RadioButton1, *RadioButton2;
    QSlider *TrackBar1;
    TFSpinEdit *x1, *y1, *x2, *y2, *z1, *z2, *laenge, *winkel;
    QLabel *z1label, *z2label, *z1einheit, *z2einheit, *stiftlabel, *endenlabel, *groessenlabel;
    QToolButton *SpeedButton1;
    TRadioGroup *RadioGroup1;

private:
    void koordinatenChange();
    void polar_setzen();
    double anzeigewinkel() const;
    void winkel_zeigen();

    int32_t objektnummer_ = 0;
    bool hilfslinie_ = false;
    int16_t wort_ = 1;
    uint8_t anfang_ = 0, ende_ = 0;
    double altelaenge_ = 0, alterwinkel_ = 0;
    bool laengegeaendert_ = false, winkelgeaendert_ = false, polar_ = false;
};

extern TLinieninformation *Linieninformation;

void linieninfo_zeigen();
void hilfslinieninfo_zeigen();
