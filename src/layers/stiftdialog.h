// The pen table dialog "Stiftbreiten": width and colour of the pens 1 to 24, the standard
// widths for pens 1 to 8. OK and "als Standard" take the values into the pen table and write
// it to the settings file; OK also refills the main window's pen lists and repaints.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class TFSpinEdit;
class TShape;

// The standard widths of pens 1 to 8 in millimetres.
extern const std::array<double, 8> normstiftbreiten;

class TStifte : public QDialog {
    Q_OBJECT
public:
    explicit TStifte(QWidget *besitzer = nullptr);

    void FormShow();
    void CheckBox1Click();
    // Leaving the width field of pen n (1..24).
    void EditExit(int n);
    // A mouse button pressed on the colour shape of pen n.
    void ShapeMouseDown(int n);
    // The dialog's values into the pen table.
    void werteuebernehmen();
    void Button1Click(); // "als Standard"
    void BitBtn2Click(); // OK
    void BitBtn3Click(); // Abbrechen
    void BitBtn4Click(); // Hilfe

    // Entries 1..24.
    std::array<TFSpinEdit *, 25> edit{};
    std::array<TShape *, 25> Shape{};
    std::array<QLabel *, 25> Label{};
    QCheckBox *CheckBox1;
    QPushButton *BitBtn2, *BitBtn3, *BitBtn4, *Button1;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    void moveEvent(QMoveEvent *ereignis) override;
    void enterEvent(QEnterEvent *ereignis) override;
    void done(int ergebnis) override;
};
