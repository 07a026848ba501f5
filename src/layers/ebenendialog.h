// "Unterebene": a pick list with "&OK", "A&bbrechen" and "&Hilfe"; no command shows it as such,
// it is the base form of the group picker.
#pragma once

#include <QDialog>

#include <cstdint>

class QListWidget;
class QPushButton;

// The line picked at the last "&OK", counted from 1; 0 when none was picked.
extern uint8_t gewaehlteunterebene;

class TEbenendialog : public QDialog {
    Q_OBJECT
public:
    explicit TEbenendialog(QWidget *besitzer = nullptr);

    QListWidget *ListBox1;
    QPushButton *BitBtn1, *BitBtn2, *Button1; // "&OK", "A&bbrechen", "&Hilfe"

    // The picked line, from 0; -1 when none is picked.
    int gewaehlte_zeile() const;

    virtual void BitBtn1Click();
    virtual void BitBtn2Click();
    virtual void Button1Click();
    virtual void FormClose();

    void done(int ergebnis) override;
    // Closing by the title bar or Esc counts as "A&bbrechen".
    void reject() override;
};
