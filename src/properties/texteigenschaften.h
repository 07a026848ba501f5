// "Texteigenschaften": changes font, height, alignment, line spacing, angle and any of the
// seven character attributes of every selected flowing text at once. Only what the user
// changed is applied, so texts of different fonts or mixed styles can be edited together.
#pragma once

#include <QDialog>

#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QPushButton;
class QSpinBox;
class QToolButton;
class TFSpinEdit;

class TTextEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TTextEigenschaften(QWidget *besitzer = nullptr);

    QFontComboBox *Fontlist = nullptr;
    QComboBox *Texthoehe = nullptr;
    QCheckBox *CheckBox2 = nullptr; // "Fett"
    QCheckBox *CheckBox3 = nullptr; // "Kursiv"
    QCheckBox *CheckBox4 = nullptr; // "Unterstrichen"
    QCheckBox *CheckBox1 = nullptr; // "Durchgestrichen"
    QCheckBox *CheckBox5 = nullptr; // "Hochgestellt"
    QCheckBox *CheckBox6 = nullptr; // "Tiefgestellt"
    QCheckBox *CheckBox7 = nullptr; // "Gefüllter Hintergrund"
    QToolButton *linksbuendig = nullptr, *zentriert = nullptr, *rechtsbuendig = nullptr;
    QSpinBox *SpinEdit1 = nullptr;  // line spacing
    TFSpinEdit *FSpinEdit1 = nullptr; // angle
    QPushButton *OKButton = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;

    // What the user changed since the dialog was shown.
    bool schrift_geaendert = false, hoehe_geaendert = false, ausrichtung_geaendert = false,
         abstand_geaendert = false, winkel_geaendert = false, fett_geaendert = false,
         kursiv_geaendert = false, unterstrichen_geaendert = false,
         durchgestrichen_geaendert = false, hoch_geaendert = false, tief_geaendert = false,
         hintergrund_geaendert = false;
    uint8_t ausrichtung = 0; // 0 left, 1 centred, 2 right

protected:
    void done(int ergebnis) override;

private:
    void kaestchen(QCheckBox *box, bool &geaendert, uint8_t &flagge);
};

// The dialog created last (on demand).
extern TTextEigenschaften *TextEigenschaften;

// The menu command "&Texteigenschaften...": shows the dialog and applies it to the selection.
void texteigenschaften_zeigen();
