// "Polygoninformation" / "Splineinformation": a polygon or spline with the fill attributes,
// area and perimeter, the spline's kind; a polygon can be scaled to a target area or taken
// apart into lines.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFSpinEdit;
class TFuellgruppe;
class TRadioGroup;

class TPolygoninformation : public QDialog {
    Q_OBJECT
public:
    explicit TPolygoninformation(QWidget *besitzer = nullptr);

    void fuellen(int32_t i);
    void BitBtn1Click();
    // "Faktor berechnen": the selection scaled about the zero point so that the polygon gets
    // the target area, as one undo step; nothing for a target of 0 or less.
    void Button1Click();

    QLabel *Label2, *Label6, *Label10, *Label11, *Label12;
    QRadioButton *RadioButton1, *RadioButton2;
    QCheckBox *CheckBox1;
    TFSpinEdit *FSpinEdit1;
    TRadioGroup *RadioGroup1;
    QPushButton *Button1;
    TFuellgruppe *gruppe;
    int dialogart = 1; // 1 polygon, 2 spline

private:
    void zerlegen_zeigen();
    int32_t objektnummer_ = 0;
};

extern TPolygoninformation *Polygoninformation;

void polygoninfo_zeigen();
