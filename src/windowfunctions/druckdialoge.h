// The two dialogs of printing: "Erweiterte Druckeinstellungen" (method, band size and PDF
// options, stored in section "Drucken" of the settings file) and "Ansichten drucken" (a
// choice of the stored views, each printed on its own sheet).
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;
class TRadioGroup;

class TDruckeinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit TDruckeinstellungen(QWidget *besitzer = nullptr);

    void FormShow();
    void RadioGroup1Click();
    void CheckBox2Click();
    void Button1Click(); // "&OK"
    void Button2Click(); // "A&bbrechen"
    void BitBtn3Click(); // "&Hilfe"

    TRadioGroup *RadioGroup1;  // "Druckmethode"
    QWidget *Panel1;           // holds CheckBox3
    QCheckBox *CheckBox3;      // "Texturen auf 64 KB begrenzen"
    QWidget *Panel2;           // holds RadioGroup2
    TRadioGroup *RadioGroup2;  // "Maximale Segmentgröße"
    QCheckBox *CheckBox1;      // "Hilfslinien beim Drucken immer ausblenden"
    QCheckBox *CheckBox2;      // "Für PDF-Ausgabe optimieren"
    QPushButton *Button1, *Button2, *BitBtn3;

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void sichtbarkeit(int methode);
};

class TAnsichtendrucken : public QDialog {
    Q_OBJECT
public:
    explicit TAnsichtendrucken(QWidget *besitzer = nullptr);

    void FormShow();
    void Button1Click();  // "Drucker &einrichten..."
    void Button25Click(); // "&Drucken": the views printing

    QGroupBox *GroupBox1;                 // "Ansichten"
    std::array<QCheckBox *, 25> CheckBox{}; // CheckBox1 .. CheckBox24 (index = view)
    QPushButton *Button25, *Button2, *Button3, *Button1;

protected:
    void showEvent(QShowEvent *ereignis) override;
};

// The printer set-up of the main window: the dialog, then the printer's page read, a repaint
// in the sheet view and the chosen printer's name stored. False when it was cancelled.
bool druckereinrichtung();
