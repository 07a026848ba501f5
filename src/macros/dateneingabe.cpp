#include "macros/dateneingabe.h"

#include "macros/makrosymbole.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TDateneingabe *Dateneingabe = nullptr;

TDateneingabe::TDateneingabe(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Dateneingabe"));
    setWindowTitle(QStringLiteral("Dateneingabe"));
    setFixedSize(335, 95);
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setPixelSize(11);
    setFont(schrift);
    Frage = new QLabel(this);
    Frage->setObjectName(QStringLiteral("Frage"));
    Frage->setGeometry(8, 8, 321, 20);
    Antwort = new QLineEdit(this);
    Antwort->setObjectName(QStringLiteral("Antwort"));
    Antwort->setGeometry(8, 32, 321, 21);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(128, 64, 75, 25);
    Button1->setIcon(makrosymbol(QStringLiteral("ok")));
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TDateneingabe::Button1Click() { close(); }

void TDateneingabe::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    Antwort->setFocus(Qt::OtherFocusReason);
}

void TDateneingabe::keyPressEvent(QKeyEvent *ereignis)
{
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

TDateneingabe &dateneingabe()
{
    if (!Dateneingabe)
        Dateneingabe = new TDateneingabe;
    return *Dateneingabe;
}
