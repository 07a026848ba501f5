// "Symbolinformationen": the ten user fields of a symbol (designation, description, material,
// weight, price and five more) under the captions of a data mask. Symbol data, the mask list
// "Mask_List.ini" and the masks "MASK_<name>.ini" are written to the user's data folder and
// read there first, then from the folder shipped with the program.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The symbol whose data is shown: a symbol file's name or a group's name.
extern QString symboldateiname;
// Set while a macro assigns a mask: OK then writes captions and mask, not the values.
extern bool maskezuweisen;

// The folder the data is written to (created on demand), and the one shipped.
QString symbolinfoordner();
QString symbolinfovorgaben();
// Both, the user's first: where the data is looked for.
QStringList symbolinfoordnerliste();
// The file that holds a name's data for reading: the user's, else the shipped one, else the
// user's path. Empty when the name cannot be a file name.
QString symbolinfodatei(const QString &dateiname);
// The key of a symbol: its file name without folder and control characters; empty for ".",
// ".." and names with nothing left.
QString symbolschluessel(const QString &name);
// The file of a mask name, "MASK_" + name + ".ini"; empty when the name is unusable.
QString maskendateiname(const QString &maske);
// The mask names of "Mask_List.ini": "Anzahl" of them, at most the keys present and 1000.
QStringList maskenliste();
// A well-formed http or https address with a host.
bool webadresse_gueltig(const QString &text);

class TSymbolinfo : public QDialog {
    Q_OBJECT
public:
    explicit TSymbolinfo(QWidget *besitzer = nullptr);

    void FormShow();
    // False (with a message, the dialog open) when the data could not be written.
    bool Button1Click();
    void Button3Click();
    bool Button5Click();
    void ComboBox3Change();
    void SpeedButtonClick(int i);

    std::array<QLabel *, 11> Label{};
    std::array<QLineEdit *, 22> Edit{};
    std::array<QToolButton *, 11> SpeedButton{};
    QComboBox *ComboBox3;
    QLabel *Panel1;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;
    void reject() override;

private:
    void felder_zeigen(bool ausbeschriftungen);
};

extern TSymbolinfo *Symbolinfo;
// The program's one symbol data dialog, created when first needed.
TSymbolinfo &symbolinfo();
