// The drawing options dialog: sheet format, drawing scale and unit of the drawing. As
// "Blattoptionen" it serves the sheet commands (format and name only), and the import format
// dialog shows it with the format alone. It works on the program-wide values while it is open;
// Cancel puts them back, OK keeps them, writes them as the user's standard, centres the sheet
// and, after a change of the drawing scale, rescales the layers that follow it.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFSpinEdit;
class TRadioGroup;

// A unit of RadioGroup1: its caption, unit code, unit factor (units per paper millimetre)
// and unit name. The factors are those the files store.
struct TEinheit {
    const char *text;
    uint8_t code;
    double faktor;
    const char *name;
};
extern const TEinheit einheitentabelle[8];

// The printer's page in millimetres less 2 each way; none when the printer cannot be asked.
std::optional<std::pair<double, double>> druckerseitengroesse();

class TProjektoptionen : public QDialog {
    Q_OBJECT
public:
    explicit TProjektoptionen(QWidget *besitzer = nullptr);

    // 1 while the import format dialog shows the dialog (format only).
    int modus = 0;

    void FormShow();
    void RadioGroup1Click();
    void edit1Change();
    void edit1Exit();
    void edit2Exit();
    void edit3Exit();
    void Button5Click(); // "Drucker einrichten..."
    void Button1Click(); // OK
    void Button2Click(); // Abbrechen
    void Button3Click(); // "als Standard"
    void Button4Click(); // Hilfe

    QGroupBox *GroupBox1; // "Blattformat"
    QLabel *Label2, *Label3, *Label4, *Label5;
    TFSpinEdit *edit2, *edit3;
    QPushButton *Button5;
    QRadioButton *RadioButton19, *RadioButton20, *RadioButton5, *RadioButton6, *RadioButton7,
        *RadioButton8, *RadioButton9, *RadioButton10, *RadioButton11, *RadioButton12,
        *RadioButton16, *RadioButton15, *RadioButton13, *RadioButton14;
    QGroupBox *GroupBox2; // "Maßstab"
    QLabel *Label1;
    TFSpinEdit *edit1;
    QRadioButton *RadioButton17, *RadioButton18, *RadioButton1, *RadioButton25, *RadioButton2,
        *RadioButton26, *RadioButton3, *RadioButton22, *RadioButton23, *RadioButton24,
        *RadioButton21, *RadioButton4;
    TRadioGroup *RadioGroup1; // "Maßeinheiten in"
    QGroupBox *GroupBox3;     // "Name"
    QLineEdit *Edit4;
    QPushButton *Button1, *Button2, *Button3, *Button4;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void done(int ergebnis) override;

private:
    // The program selects a button as a click would, running its handler when it was not
    // selected before.
    void waehlen(QRadioButton *knopf);
    void knopf_geklickt(QRadioButton *knopf);
    void einheit_anwenden(int item);
    void blattfelder_zeigen();
    void blattfelder_freigeben(bool frei);
    void druckerseite_uebernehmen();
    // What leaving the fields does, for the fields the dialog takes its values from (a field
    // typed into and confirmed by Enter was never left).
    void felder_auswerten();
    void standard_schreiben();
    void schliessen(bool bestaetigt);

    struct {
        uint8_t einheit = 0;
        double einheitenfaktor = 0, zeichnungsmassstab = 0;
        QString einheitenname;
        // Kept whole: a sheet larger than 16 bits can hold comes back as it was.
        double blattbreite = 0, blatthoehe = 0;
    } gesichert_;
    bool bestaetigt_ = false;
    bool fuellen_ = false;
};
