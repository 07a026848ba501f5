// The layer and sub-layer dialogs: new and edited layers and sub-layers, which of them are
// shown, and what happens to the selection when another layer is activated. Each fills itself
// when shown; "A&bbrechen" changes nothing.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TFSpinEdit;
class TRadioGroup;

// The answer of "Ebene aktivieren": 0 onto the active sub-layer of the chosen layer, 1 onto
// the sub-layers of the same names, 2 no transfer, 3 cancelled.
extern uint8_t objekttransfermodus;

// "Neue Ebene erstellen": name, scale and up to eight named sub-layers.
class Tplanteilneu : public QDialog {
    Q_OBJECT
public:
    explicit Tplanteilneu(QWidget *besitzer = nullptr);

    QLineEdit *Edit1;
    QGroupBox *GroupBox2; // "Unterebenen"
    QLineEdit *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10;
    QCheckBox *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox9;
    QCheckBox *CheckBox1; // "Zeichnungsmaßstab"
    QRadioButton *RadioButton5, *RadioButton6, *RadioButton1, *RadioButton14, *RadioButton2,
        *RadioButton13, *RadioButton3, *RadioButton8, *RadioButton9, *RadioButton10, *RadioButton7,
        *RadioButton4;
    TFSpinEdit *edit2;
    QPushButton *Button1, *Button2, *Button3; // "&OK", "A&bbrechen", "&Hilfe"

    virtual void FormShow();
    virtual void Button1Click();
    void CheckBox1Click();
    void RadioButtonClick();
    // The box of sub-layer k (2..8) of the chain was clicked.
    void unterebenenkastenClick(int k);
    void edit2Exit();

protected:
    Tplanteilneu(QWidget *besitzer, const char *name, const char *titel, int hilfethema);
    void showEvent(QShowEvent *ereignis) override;
    void done(int ergebnis) override;
    // The scale the radio buttons and edit2 give; false (with a message) for an empty edit2.
    bool gewaehlter_massstab(double &wert);
    void scalefelder_freigeben();
    // The radio button of a stored value, "beliebiger Maßstab" for any other.
    void massstab_zeigen(double wert);

    std::array<QCheckBox *, 9> kaesten_{};  // sub-layer k's box at k (2..8)
    std::array<QLineEdit *, 9> felder_{};   // sub-layer k's edit at k (1..8)
    std::array<QRadioButton *, 12> knoepfe_{};
};

// "Ebene bearbeiten": rename, rescale and protect the active layer.
class Tplanteilneu1 : public Tplanteilneu {
    Q_OBJECT
public:
    explicit Tplanteilneu1(QWidget *besitzer = nullptr);
    QCheckBox *CheckBox8; // "Objekte dieser Ebene schützen"
    void FormShow() override;
    void Button1Click() override;

private:
    double s0_ = 0; // the effective scale when shown
};

// "Neue Unterebene erstellen".
class Tfolieneu : public QDialog {
    Q_OBJECT
public:
    explicit Tfolieneu(QWidget *besitzer = nullptr);
    QLineEdit *Edit1;
    QPushButton *Button1, *Button2, *Button3;
    virtual void FormShow();
    virtual void Button1Click();

protected:
    Tfolieneu(QWidget *besitzer, const char *name, const char *titel, int hilfethema);
    void showEvent(QShowEvent *ereignis) override;
    void done(int ergebnis) override;
    QGroupBox *GroupBox1;
};

// "Unterebene bearbeiten": rename and protect the active sub-layer.
class Tfolieneu1 : public Tfolieneu {
    Q_OBJECT
public:
    explicit Tfolieneu1(QWidget *besitzer = nullptr);
    QCheckBox *CheckBox1; // "Unterebene vor Bearbeitung schützen"
    void FormShow() override;
    void Button1Click() override;
};

// "Ebenen": which layers are shown. Each line carries its layer number.
class TPlanteile : public QDialog {
    Q_OBJECT
public:
    explicit TPlanteile(QWidget *besitzer = nullptr);
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QListWidget *ListBox1;
    QCheckBox *CheckBox1;
    QPushButton *Button1, *Button2, *Button3; // "&OK", "A&bbrechen", "&Hilfe"
    virtual void FormShow();
    virtual void Button1Click();
    void RadioButtonClick();

protected:
    TPlanteile(QWidget *besitzer, const char *name, bool unterebenen);
    void showEvent(QShowEvent *ereignis) override;
    void done(int ergebnis) override;
    // Fills the list with the named layers (sub-layers of the active layer), each with its
    // number, selecting the shown ones.
    void liste_fuellen();
    void liste_uebernehmen();

private:
    bool unterebenen_;
};

// "Unterebenen": the same for the sub-layers of the active layer.
class TFolien : public TPlanteile {
    Q_OBJECT
public:
    explicit TFolien(QWidget *besitzer = nullptr);
    void FormShow() override;
    void Button1Click() override;
};

// "Ebene aktivieren": what happens to the selection when another layer becomes active.
class TPlanteilaktivieren : public QDialog {
    Q_OBJECT
public:
    explicit TPlanteilaktivieren(QWidget *besitzer = nullptr);
    TRadioGroup *RadioGroup1;
    QCheckBox *CheckBox1, *CheckBox2;
    QPushButton *Button2, *Button1, *Button3; // "&OK", "A&bbrechen", "&Hilfe"
    void FormShow();
    void Button2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *ereignis) override;
    void reject() override;
};
