// The save options dialog "Speichern": automatic saving with its interval and folder, the
// backup copy, the deletion of the automatic-save files, what happens to a changed drawing at
// program end, and the options of the DXF export. OK stores them in the settings file.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFSpinEdit;
class TPathDialog;
class TRadioGroup;

class TSpeicherung : public QDialog {
    Q_OBJECT
public:
    explicit TSpeicherung(QWidget *besitzer = nullptr);

    void FormShow();
    void CheckBox1Click();
    void Edit1Exit();
    void CheckBox5Click();
    void SpeedButton1Click();
    void Edit2Change();
    void Button1Click(); // OK
    void Button2Click(); // Cancel
    void Button3Click(); // Help
    void FormClose();

    TRadioGroup *RadioGroup1;
    QCheckBox *CheckBox2;
    QGroupBox *GroupBox1;
    QCheckBox *CheckBox1;
    QLabel *Label1;
    TFSpinEdit *edit1;
    QLabel *Label2;
    QCheckBox *CheckBox5;
    QLineEdit *Edit2;
    QToolButton *SpeedButton1;
    QCheckBox *CheckBox3;
    QGroupBox *GroupBox2;
    QCheckBox *CheckBox6;
    QCheckBox *CheckBox4;
    QCheckBox *CheckBox7;
    TRadioGroup *RadioGroup2;
    QCheckBox *CheckBox8;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    TPathDialog *PathDialog1;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;
    void done(int ergebnis) override;

private:
    bool kuerzen_ = false;
};
