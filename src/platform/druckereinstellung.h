// The printer set-up dialog of the main window: the printer, its paper size and the
// orientation. Confirmed, it sets them on the program's printer object (platform/drucker.h);
// cancelled, it changes nothing.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

class TDruckereinstellung : public QDialog {
    Q_OBJECT
public:
    explicit TDruckereinstellung(QWidget *besitzer = nullptr);

    // Shows the dialog modally, filled from the printer object; true when the user confirmed
    // and the printer object took the choice.
    bool Execute();

    QComboBox *Druckerliste;   // "Drucker"
    QComboBox *Papierliste;    // "Papierformat"
    QRadioButton *Hochformat;
    QRadioButton *Querformat;
    QPushButton *Button1;      // "&OK"
    QPushButton *Button2;      // "A&bbrechen"

private:
    // The paper sizes of the printer at that index of the list; the size shown before stays
    // chosen when the printer offers it.
    void papierliste_fuellen(int drucker, const QString &vorher);
};

// The program's one printer set-up dialog, created on first use.
TDruckereinstellung &Druckereinstellung();
