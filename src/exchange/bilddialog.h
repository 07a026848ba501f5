// The dialog "Als Bild oder fürs Web speichern": the pixel size (a preset, a free size, or the
// sheet at a resolution), the file format with its colours and quality, and side by side the
// rendered picture ("Original") and the picture as the encoder gives it back ("Gespeichert"),
// each with its size in KByte. OK stores the choice as the defaults and writes the file
// (bildspeichern). The encoded preview stays in memory.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TFSpinEdit;

class TBilddialog : public QDialog {
    Q_OBJECT
public:
    explicit TBilddialog(QWidget *besitzer = nullptr);

    void FormShow();
    // A preset of the group "Größe"; Sender is its radio button.
    void GroesseClick(QRadioButton *Sender);
    void RadioButton14Click(); // "beliebiges Format"
    void FSpinEditExit();      // leaving the width or the height field
    void CheckBox1Click();     // "Blatt speichern"
    void ComboBox4Change();    // the resolution
    void ComboBox1Change();    // the format
    void ComboBox2Change();    // the colours
    void ComboBox3Change();    // the quality
    void Button4Click();       // "als Standard"
    void Button1Click();       // OK
    void Button2Click();       // Abbrechen
    void Button3Click();       // Hilfe

    // Renders, encodes and decodes; vorschau2 only encodes and decodes the picture as it is.
    void vorschau();
    void vorschau2();

    // The presets in the order of the dialog, with their numbers ("Aufloesung").
    static constexpr std::array<uint8_t, 11> voreinstellungen{1, 10, 2, 3, 4, 5, 6, 8, 9, 7, 14};
    QRadioButton *Voreinstellung(int nummer) const; // RadioButton<nummer>, nullptr for others

    QScrollArea *ScrollBox1, *ScrollBox2;
    QLabel *Image1, *Image2;          // "Original", "Gespeichert"
    QLabel *Label1, *Label2;          // the panes' captions
    QLabel *Label3, *Label4;          // "Größe:" below each pane
    QLabel *Label5, *Label6;          // the sizes in KByte
    QGroupBox *GroupBox1;             // "Größe"
    std::array<QRadioButton *, 15> RadioButton{}; // by preset number; 0, 11..13 unused
    QLabel *Label7, *Label8;          // "Breite:", "Höhe:"
    TFSpinEdit *FSpinEdit1, *FSpinEdit2;
    QGroupBox *GroupBox2;             // "Auflösung"
    QComboBox *ComboBox4;
    QLabel *Label9, *Label10, *Label11, *Label12; // "Breite: ", width, "Höhe:", height
    QGroupBox *GroupBox3;             // "Dateiformat"
    QComboBox *ComboBox1;
    QGroupBox *GroupBox4;             // "Farben"
    QComboBox *ComboBox2;
    QGroupBox *GroupBox5;             // "Qualität", later "Kompression"
    QComboBox *ComboBox3;
    QCheckBox *CheckBox1;             // "Blatt speichern"
    QPushButton *Button1, *Button2, *Button3, *Button4;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void done(int ergebnis) override;

private:
    void felder_aktivieren(bool an);
    void felder_begrenzen();
    void felder_lesen();
    void standard_schreiben();
    void vorschau_leeren();

    int32_t gemerktbreite_ = 0, gemerkthoehe_ = 0; // exportbreite/-hoehe when shown
    bool zeigen_ = false; // FormShow runs: one preview at its end
};

// The dialog created on demand last ("bilddialog"), or nullptr.
extern TBilddialog *Bilddialog;
