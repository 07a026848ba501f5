// The small settings dialogs of the menu "&Optionen": snap, grid, display, clipboard and
// selection scope. Each fills itself from the program-wide variables when it is shown and
// writes them only on OK; "A&bbrechen" changes nothing.
#pragma once

#include <QDialog>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFSpinEdit;
class TRadioGroup;
class TShape;

// Their common frame: "&OK" (default), "A&bbrechen" (cancel) and "&Hilfe" below the content.
class TOptionsdialog : public QDialog {
    Q_OBJECT
public:
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

    virtual void FormShow() = 0;
    virtual void OKBtnClick() = 0;

protected:
    TOptionsdialog(QWidget *besitzer, const char *name, const char *titel, int hilfethema);
    // The layout of the content; the buttons follow it.
    QBoxLayout *inhalt() const { return inhalt_; }
    void showEvent(QShowEvent *ereignis) override;

private:
    QBoxLayout *inhalt_;
};

// "Fangen": snapping on or off, its radius and the layers it looks at.
class TFangendialog : public TOptionsdialog {
    Q_OBJECT
public:
    explicit TFangendialog(QWidget *besitzer = nullptr);
    void FormShow() override;
    void OKBtnClick() override;
    // The scope boxes and the radius, enabled or disabled together.
    void fangengrau(bool e);
    void edit1Exit();

    QRadioButton *RadioButton1, *RadioButton2;
    TFSpinEdit *edit1;
    QGroupBox *GroupBox1;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;

protected:
    void done(int ergebnis) override;
};

// "Rastereinstellungen": grid spacing, its scale dependency, rotation and the angle grid.
class TRasterdialog : public TOptionsdialog {
    Q_OBJECT
public:
    explicit TRasterdialog(QWidget *besitzer = nullptr);
    void FormShow() override;
    void OKBtnClick() override;
    void winkelrastergrau();
    void CheckBox1Click(); // "Maßstabsabhängig"
    void CheckBox7Click(); // "Quadratisches Raster"
    void CheckBox2Click(); // "Drehen"
    void edit2Change();
    void edit1Exit();
    void edit2Exit();
    void edit4Exit();

    TFSpinEdit *edit2, *edit4, *edit1, *edit3;
    QLabel *Label5, *Label1;
    QCheckBox *CheckBox1, *CheckBox7, *CheckBox2, *CheckBox6, *CheckBox3, *CheckBox4;

protected:
    void done(int ergebnis) override;

private:
    bool fuellen_ = false;
};

// "Bildschirmdarstellung": overlay and selection colours, hatch outlines, optimised repaint.
class TDarstellung : public TOptionsdialog {
    Q_OBJECT
public:
    explicit TDarstellung(QWidget *besitzer = nullptr);
    void FormShow() override;
    void OKBtnClick() override;
    void Shape1MouseDown();

    TRadioGroup *RadioGroup1, *RadioGroup2, *RadioGroup3, *RadioGroup4, *RadioGroup5;
    QGroupBox *GroupBox1; // "Werkzeugfunktionen"
    TShape *Shape1;
    QRadioButton *RadioButton1, *RadioButton2;
    QCheckBox *CheckBox1;
};

// "Einstellungen der Zwischenablage": the format of a copy to the clipboard.
class Tzwischenablage : public TOptionsdialog {
    Q_OBJECT
public:
    explicit Tzwischenablage(QWidget *besitzer = nullptr);
    void FormShow() override;
    void OKBtnClick() override;

    TRadioGroup *RadioGroup1;
};

// "Auswahl": on which layers elements can be selected.
class TAuswahldialog : public TOptionsdialog {
    Q_OBJECT
public:
    explicit TAuswahldialog(QWidget *besitzer = nullptr);
    void FormShow() override;
    void OKBtnClick() override;
    // CheckBox4 is enabled exactly while neither CheckBox2 nor CheckBox3 is checked.
    void aktivierenregel();

    QGroupBox *GroupBox1;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
};
