// The parameter dialogs of the multiple copies, created on demand by the main window:
// "Mehrfachkopie linear", "Mehrfachkopie Matrix" and the one dialog of the radial and the
// rotated copies. OK leaves the values in the variables of editing/mehrfachkopie.h; cancelling
// (also by the title bar or Esc) leaves counts that copy nothing. Each shows the values typed
// last when it opens again.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class TFSpinEdit;
class TRadioGroup;

// "Anordnen um" of the radial dialog at its last OK: 0 the centre of the selection's extents,
// 1 the reference point, 2 the coordinate origin.
extern uint8_t zirkularbezug;

class TLineardialog : public QDialog {
    Q_OBJECT
public:
    explicit TLineardialog(QWidget *besitzer = nullptr);

    QLabel *Label1, *Label2, *Label3; // "Anzahl der Kopien:", the two offsets
    QLabel *Label4, *Label5;          // the units
    TFSpinEdit *edit1, *edit2, *edit3; // count, x offset, y offset
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3; // "&OK", "A&bbrechen", "&Hilfe"

    void FormShow();
    void edit1Exit();
    void edit2Exit(); // also edit3
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void reject() override;

protected:
    void showEvent(QShowEvent *ereignis) override;
};

class Tmatrixdialog : public QDialog {
    Q_OBJECT
public:
    explicit Tmatrixdialog(QWidget *besitzer = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4; // counts and offsets in x and y
    QLabel *Label5, *Label6;                   // the units
    TFSpinEdit *edit1, *edit2, *edit3, *edit4; // x count, x offset, y count, y offset
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    void FormShow();
    void anzahlExit(TFSpinEdit *feld); // edit1, edit3
    void abstandExit(TFSpinEdit *feld); // edit2, edit4
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void reject() override;

protected:
    void showEvent(QShowEvent *ereignis) override;
};

class Tzirkulardialog : public QDialog {
    Q_OBJECT
public:
    explicit Tzirkulardialog(QWidget *besitzer = nullptr);

    QLabel *Label1, *Label2, *Label3; // "Anzahl der Kopien:", "Winkel pro Kopie:", "Grad"
    QCheckBox *CheckBox1;             // "Im Vollkreis anordnen"
    TRadioGroup *RadioGroup1;         // "Anordnen um"
    TFSpinEdit *edit1, *edit2;        // count, angle
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    void FormShow();
    void CheckBox1Click();
    void edit1Exit();
    void edit2Exit();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void reject() override;

protected:
    void showEvent(QShowEvent *ereignis) override;
};
