// "Import anpassen": after a CAD import the user picks the factor the imported drawing is
// scaled by and the scale of its layer, seeing its size on the sheet and in reality and a
// small picture of its box against the sheet.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFSpinEdit;
class TZeichenflaeche;

extern double importfaktor; // the factor of the last "OK"; 1 after "Abbrechen"

class Timportformat : public QDialog {
    Q_OBJECT
public:
    explicit Timportformat(QWidget *besitzer = nullptr);

    double importbreite = 0, importhoehe = 0; // the selection's size when shown
    double faktor = 1;

    QGroupBox *GroupBox2, *GroupBox8, *GroupBox1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5,
        *RadioButton6, *RadioButton7, *RadioButton8;
    TFSpinEdit *edit2, *Planmass;
    QLineEdit *RealWidth, *RealHeight, *Edit3, *Edit4;
    QLabel *breite_einheit, *hoehe_einheit, *ausbreite_einheit, *aushoehe_einheit;
    TZeichenflaeche *vorschau;
    QPushButton *BitBtn1, *Cancel_Btn, *BitBtn3;

    void FormShow();
    void edit2Change();
    void edit2Exit();
    void PlanmassChange();
    void BitBtn1Click();
    void Cancel_BtnClick();
    // The four size fields from faktor and Planmass.
    void groessenberechnen();
    // The preview: the sheet in black, the drawing's box with its diagonals in red.
    void vorschauzeichnen();

    void reject() override; // "A&bbrechen" and Esc: importfaktor 1

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void radioklick(QRadioButton *knopf, double wert);
};

extern Timportformat *importformat;
// The form, created when there is none yet (runs without the main form).
Timportformat &importformatdialog();
