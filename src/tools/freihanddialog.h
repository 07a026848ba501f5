// "Freihandlinien": the look of lines drawn in the freehand manner (overhang, deflections,
// factor) and the accelerated display. The form keeps the values (kernel/freihand.h); the
// renderer, the drawing files and the settings file go through them.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class TFSpinEdit;
class TRadioGroup;

class Tfreihand_form : public QDialog {
    Q_OBJECT
public:
    explicit Tfreihand_form(QWidget *besitzer = nullptr);

    QGroupBox *GroupBox1 = nullptr;
    TRadioGroup *freihandart_radiogrp = nullptr;
    TFSpinEdit *ueb_val = nullptr;
    TFSpinEdit *ueb_val2 = nullptr;
    TFSpinEdit *ausl_val = nullptr;
    TFSpinEdit *faktor_val = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *Button2 = nullptr;

    // The kept values.
    double ueberstand() const;
    double ueberstand_absolut() const;
    double ueberstand_teiler() const;
    double auslenkungen() const;
    double auslenkungsfaktor() const;
    bool ueberstand_relativ() const;

    void FormCreate();
    void FormShow();
    void CheckBox1Click();
    void BitBtn1Click();
    void Button2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *ereignis) override;
};
