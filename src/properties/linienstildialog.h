// The pictures of the user line styles and of the further styles from code 71 on, which every
// line-style list of the program shows (kept in linienbilder, view/linienstile.h), painted
// when a list asks for them.
#pragma once

#include <QImage>

#include <array>

// Paints picture n (1..20, or a code 71..124) alone.
void linienbild_zeichnen(int n);
// The picture of any line-style code as the style lists show it (112 × 12).
QImage linienstilbild(int code);

// The line-style lists of the dialogs: list position to line-style code and back.
int linienstilcode(int position);
int linienstilposition(int code);
// Number of entries of such a list (codes 1..31, 71..124, 41 and 42).
constexpr int linienstillistenlaenge = 87;

#include "view/linienstile.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDateidialog;
class TFSpinEdit;

// A section code after a click on column spalte (1..10) of its check-box row.
int komplexcode_umschalten(int code, int spalte);
// Whether column spalte (1..10) shows the code checked.
bool komplexcode_spalte(int code, int spalte);

// "Eigene Linienstile": the 20 simple and 20 complex patterns, their pictures, and the
// line-pattern libraries they are loaded from and saved to. Shown without blocking the window.
class Tlinien_form : public QDialog {
    Q_OBJECT
public:
    explicit Tlinien_form(QWidget *besitzer = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QComboBox *ComboBox1 = nullptr;  // simple patterns
    std::array<TFSpinEdit *, 13> abstand{}; // 1..12
    QComboBox *namen = nullptr;      // complex patterns
    std::array<QCheckBox *, 121> checkbox{}; // 1..120, row r: 10(r-1)+1 .. 10r
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    TFSpinEdit *FSpinEdit1 = nullptr;
    QPushButton *Umbenennen1 = nullptr, *Umbenennen2 = nullptr;
    QLabel *LinienVorschau = nullptr;
    QPushButton *OKButton = nullptr, *AbbrechenButton = nullptr, *HilfeButton = nullptr;
    QPushButton *StandardButton = nullptr, *LadenButton = nullptr, *SpeichernButton = nullptr;
    TDateidialog *OpenDialog1 = nullptr, *SaveDialog1 = nullptr;

    uint8_t linienformaktualisierung = 0;
    uint8_t linienformbestaetigt = 0;
    TLinienmustertabellen linienstilsicherung;

    // The large preview of the shown pattern (complex 1..20 or a code from 71) and its picture.
    void linienvorschau_zeichnen(int n);
    void einfachmuster_anzeigen(int n);
    void einfachmuster_uebernehmen(int n);
    void setzemuster();
    void checkboxstatus();
    // The name lists from the tables (from the first entries or keeping the selections) and
    // the active page's pattern shown.
    void auffrischen(bool vonvorn);

    void checkboxClick(int nummer);
    void umbenennen(bool komplex);
    void OKButtonClick();
    void AbbrechenButtonClick();
    void StandardButtonClick();
    void LadenButtonClick();
    void SpeichernButtonClick();

protected:
    void showEvent(QShowEvent *ereignis) override;
    void reject() override;

private:
    void muster_zeigen();
    int komplexnummer() const;
    int einfachnummer() const;
};

extern Tlinien_form *linien_form;
