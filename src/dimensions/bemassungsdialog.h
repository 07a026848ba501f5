// The dimension dialog "Bemaßung": in style mode it edits the dimension style of new
// dimensions or, with elements selected, applies its decided settings to the selected
// dimensions; in element mode it shows and changes one dimension. Its state can be kept as a
// named profile.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFSpinEdit;
class TRadioGroup;
class TShape;
struct TBemassungsprofil;

class TVermassung : public QDialog {
    Q_OBJECT
public:
    explicit TVermassung(QWidget *besitzer = nullptr);

    uint8_t stilmodus = 1;       // 0: element mode
    uint8_t winkelbemassung = 1; // shows the group " Winkelbemaßung "

    void FormShow();
    void werteuebernehmen();
    void Button1Click(); // "&OK"
    void Button2Click(); // "A&bbrechen"
    void Button3Click(); // "als &Standard"
    void Button5Click(); // "&Übertragen"
    void RadioButton8Click();
    void RadioButton13Click();
    void CheckBox14Click();
    void ComboBox2Click();
    void SpeicherbuttonClick();
    // The profile file into the controls, whole or not at all (false, with a German message).
    bool laden(const QString &datei);
    bool speichern(const QString &datei);
    // The numeric fields and tolerance texts count as decided.
    void zahlen_entscheiden();
    // The controls as a profile and back.
    TBemassungsprofil profil() const;
    void profil_setzen(const TBemassungsprofil &p);

    QTabWidget *PageControl1;
    QRadioButton *RadioButton[14] = {}; // 1..13
    QCheckBox *CheckBox[24] = {};       // 1..23
    TFSpinEdit *edit1, *edit2, *edit3, *edit4, *edit5, *FSpinEdit2, *FSpinEdit3, *FSpinEdit4;
    TFSpinEdit *mastexthoehe, *toleranztexthoehe, *FSpinEdit5, *FSpinEdit6; // manual position
    QLineEdit *Edit6, *Edit7, *Edit8, *Edit9, *Edit10;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *Combobox4, *ComboBox7, *EbenenBox;
    TRadioGroup *RadioGroup2;
    TShape *Shape1, *Shape2;
    QGroupBox *Koten, *Winkelgruppe, *Eigenschaften;
    QLabel *Wertlabel, *Werteinheit, *Bezugseinheit;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7,
        *Speicherbutton;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void reject() override;

private:
    void entscheiden(QWidget *feld, bool entschieden);
    bool entschieden(const QWidget *feld) const;
    void unentschieden_zeigen();
    void bemassungen_uebertragen();
    void stil_sichern();
    void stil_zuruecksetzen();

    int gefundenesobjekt_ = 0;
    uint8_t alteposition_ = 0, altebegrenzung_ = 0, alterplatzmangel_ = 0;
    bool gezeigt_ = false;
    struct Stil;
    Stil *stil_ = nullptr;
};

extern TVermassung *Vermassung;

// The information command of a dimension: the dialog in element mode for gefundenesobjekt.
void bemassungsinfo_zeigen();
// The named profile applied as the main window's profile box and the macro command do: to the
// style, or with elements selected to the selected dimensions. False when there is none.
bool bemassungsprofil_anwenden(const QString &name);
// The same for a profile file wherever it lies.
bool bemassungsprofildatei_anwenden(const QString &datei);
// The main window's profile box "ComboBox21": filled with the profiles, a chosen one applied.
void bemassungsprofilbox_einrichten(QWidget *hauptfenster);
