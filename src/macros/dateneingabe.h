// "Dateneingabe": asks for one line of text. The caller sets the caption and the question,
// clears the answer, shows the form modally and reads the answer afterwards, however the form
// was closed. OK is neither the default nor the cancel button.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TDateneingabe : public QDialog {
    Q_OBJECT
public:
    explicit TDateneingabe(QWidget *besitzer = nullptr);

    QLabel *Frage = nullptr;
    QLineEdit *Antwort = nullptr;
    QPushButton *Button1 = nullptr;

    void Button1Click();

protected:
    void showEvent(QShowEvent *ereignis) override;
    // Esc is no cancel: the form has no cancel button.
    void keyPressEvent(QKeyEvent *ereignis) override;
};

// The program-wide instance, created with the other forms.
extern TDateneingabe *Dateneingabe;
// That instance; made here when the forms were not created (a run without window).
TDateneingabe &dateneingabe();
