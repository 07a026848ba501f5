// "Schraffuren": the user picks the current hatch (dialogschraffur), edits its six patterns
// with a preview, creates, copies and deletes hatches and changes the installation's hatch
// code. Beside it the name prompt "Neue Schraffur" and the list "Fehlende Schraffuren" that
// opening a drawing shows when it names hatches that are not installed.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class TCanvas;
class TFSpinEdit;

// 1 after a hatch was created in the dialog, until OK or a deletion; its name.
extern uint8_t neueschraffurangelegt;
extern QString neueschraffurname;

class Tschraffur_dlg : public QDialog {
    Q_OBJECT
public:
    explicit Tschraffur_dlg(QWidget *besitzer = nullptr);

    QComboBox *bezeichnung_combo = nullptr;
    QTabBar *TabControl1 = nullptr;
    QComboBox *richtung_combo = nullptr;
    std::array<QCheckBox *, 5> Linie{};
    std::array<TFSpinEdit *, 5> abstand{};
    std::array<QComboBox *, 5> Art{};
    std::array<QComboBox *, 5> Stiftdicke{};
    QCheckBox *CheckBox1 = nullptr;  // "Linienabstände maßstabsabhängig"
    QCheckBox *Kombination = nullptr;
    QGroupBox *vorschau_group = nullptr;
    QWidget *vorschau_paintbox = nullptr;
    QPushButton *speichern_button = nullptr, *Button1 = nullptr, *loeschen_button = nullptr;
    QPushButton *ok_button = nullptr, *abbrechen_button = nullptr, *hilfe_button = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button2 = nullptr;
    std::array<QLabel *, 5> einheiten{};

    int angezeigtesmuster = 0;      // pattern the controls show (0: none yet, written as 1)
    uint8_t dialogaktualisierung = 0;
    int standardschraffurindex = 0;
    double abstandsfaktor = 1.0;
    QStringList FileListBox1;       // the hatch files of schraffurpfad

    // The name list from the hatch folder, the position from the settings file, that hatch
    // loaded.
    void schraffurlisten_fuellen();
    void schraffurdialog_anzeigen(int m, bool aktiv);
    void schraffurdialog_uebernehmen(int m);
    void abstaende_skalieren(double faktor);
    // The preview as the paint box shows it (combined or of the selected tab).
    QImage vorschaubild() const;

    void bezeichnung_comboClick(int index);
    void TabControl1Change(int index);
    void Linie1Click();
    void CheckBox1Click();
    void speichern_buttonClick();
    void Button1Click();
    void loeschen_buttonClick();
    void ok_buttonClick();
    void abbrechen_buttonClick();
    void hilfe_buttonClick();
    void Button2Click();
    void Edit1Change();

protected:
    void showEvent(QShowEvent *ereignis) override;
    void reject() override;

private:
    void dateiliste_lesen();
    void schraffurvorschau_zeichnen(TCanvas &canvas, int breite, int hoehe) const;
    // Creates (kopie false) or copies the current hatch under a name the prompt asks for.
    void anlegen(bool kopie);
    // Deletion; waechter: refuse "Windows-Standard" hatches but the one just created.
    void loeschen();
    void stiftlisten_setzen();
    // The style lists show the current line pictures.
    void stilbilder_setzen();
    void kennzahl_aendern(const QString &neu);
    bool abbruchlaeuft_ = false;
};

// "Neue Schraffur": asks for a name. Each showing clears the edit unless leeren is false; OK
// cleans the name as hatch names are cleaned and refuses one no file can carry.
class Tschraffur_name : public QDialog {
    Q_OBJECT
public:
    explicit Tschraffur_name(QWidget *besitzer = nullptr);
    QLabel *Label1 = nullptr;
    QLineEdit *schraffurname_neu = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    bool leeren = true;
    void Button1Click();

protected:
    void showEvent(QShowEvent *ereignis) override;
};

// "Fehlende Schraffuren": the hatches a drawing named that are not installed.
class Tschraffurfehler : public QDialog {
    Q_OBJECT
public:
    explicit Tschraffurfehler(QWidget *besitzer = nullptr);
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
};

extern Tschraffur_dlg *schraffur_dlg;
extern Tschraffur_name *schraffur_name;
extern Tschraffurfehler *schraffurfehler;

// Refills the hatch dialog's name list from the hatch folder and loads the selected hatch
// (nothing while the dialog does not exist).
void schraffurlisten_fuellen();
// The missing-hatches list of the last drawing read (fehlendeschraffuren) shown modally with
// their count, when there are any and the form exists.
void fehlendeschraffuren_zeigen();
