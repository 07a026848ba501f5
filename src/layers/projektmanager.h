// "Ansicht definieren": the modeless dialog in which the 24 stored views are named and the
// current view is captured into the chosen slot.
#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TProjektmanager : public QDialog {
    Q_OBJECT
public:
    explicit TProjektmanager(QWidget *besitzer = nullptr);
    ~TProjektmanager() override;

    void FormShow();
    void setzeeditstatus();
    void RadioButtonClick(int n);  // RadioButton1Click .. RadioButton24Click
    void EditChange(int n);        // Edit1Change .. Edit24Change
    void Button1Click();           // "&Löschen"
    void Button25Click();          // "&OK"

    QGroupBox *GroupBox1;                       // "Ansichten"
    std::array<QRadioButton *, 25> RadioButton{}; // index = slot
    std::array<QLineEdit *, 25> Edit{};
    QPushButton *Button25, *Button26, *Button28, *Button1;

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    int gewaehlt() const;
};

// While the dialog is open, it shows the names again (they changed under it: views sorted, a
// drawing opened or started).
void projektmanager_auffrischen();
