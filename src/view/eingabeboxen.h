// Two small modal boxes that let a running command ask for one value: TEingabefenster for a
// number (distances of parallels and concentric arcs, an opening height), Tmaseingabe for a
// line of text (the base of the group-name dialog). The caller fills in the texts and limits,
// shows the box and reads the result from the variables below.
#pragma once

#include "kernel/bemassungselement.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The number of TEingabefenster: set by OK (rounded to 4 decimals), 0 after Cancel; a box closed
// by its title bar leaves it as the caller preset it.
extern double eingabewert;
// The range the typed number is held to; set by the caller before showing the box.
extern double eingabeminimum, eingabemaximum;
// The text of Tmaseingabe, eingabetext (kernel/bemassungselement.h, where the dimensions keep
// their edited value text in the same variable): set by OK, cleared by Cancel.

// "Eingabefenster": prompt Label1, the number Edit1, its unit Label2, "&OK", "A&bbrechen".
class TEingabefenster : public QDialog {
    Q_OBJECT
public:
    explicit TEingabefenster(QWidget *besitzer = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

    void FormShow();
    void edit1Exit();
    void Button1Click();
    void BitBtn2Click();
    void FormClose();

    void done(int ergebnis) override;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
};

// "maseingabe": prompt Label1, the text Edit1, "OK", "Abbrechen", "&Hilfe".
class Tmaseingabe : public QDialog {
    Q_OBJECT
public:
    explicit Tmaseingabe(QWidget *besitzer = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;

    void FormShow();
    void BitBtn1Click();
    // Cancel: eingabetext is cleared, unless a derived dialog has taken the handler off.
    void BitBtn2Click();
    void BitBtn3Click();
    void FormClose();

    void done(int ergebnis) override;

protected:
    // The group-name dialog detaches the cancel handler: Cancel then only closes.
    bool abbrechenleert_ = true;
    void showEvent(QShowEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
};

// The one instance of the number box, created at start-up.
extern TEingabefenster *Eingabefenster;
