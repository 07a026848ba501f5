/*
 * Implements the two modal input boxes. Each constructor builds its controls at fixed positions
 * and wires the buttons to their handlers. Every close goes through the box's done override, which
 * raises fadenkreuzverdeckt before the dialog ends. TEingabefenster reads a number, holds it to
 * eingabeminimum..eingabemaximum and leaves it in eingabewert; Tmaseingabe leaves its text in
 * eingabetext. OK ends either box with 1 and cancel with 2.
 */
#include "view/eingabeboxen.h"

#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/laengentexte.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "view/ansichtsbefehle.h"
#include "view/zahleneingabe.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

double eingabewert = 0;
double eingabeminimum = 0, eingabemaximum = 0;
TEingabefenster *Eingabefenster = nullptr;

namespace {

// Reads with zahl_lesen. Any exception, and any non-finite result such as infinity or NaN, yields
// 0, so the box never stores something that is no number.
double zahl(const QString &text)
{
    try {
        const double v = zahl_lesen(text);
        return std::isfinite(v) ? v : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace

TEingabefenster::TEingabefenster(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Eingabefenster"));
    setFixedSize(283, 111);
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 265, 33);
    Label1->setWordWrap(true);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 48, 97, 21);
    // The filter lets a focus loss of the field clamp its value (see eventFilter) before OK is
    // pressed.
    Edit1->installEventFilter(this);
    Label2 = new QLabel(QStringLiteral("Label2"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(112, 50);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 80, 65, 21);
    // As the default button, OK is pressed by Enter while the field has the focus.
    Button1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(208, 80, 65, 21);
    connect(Button1, &QPushButton::clicked, this, &TEingabefenster::Button1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TEingabefenster::BitBtn2Click);
}

void TEingabefenster::FormShow()
{
    // The field takes the focus with all its text selected, so typing replaces the preset value.
    toolboxcursor();
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TEingabefenster::edit1Exit() { editwert_begrenzen(Edit1, eingabeminimum, eingabemaximum); }

void TEingabefenster::Button1Click()
{
    // Clamped here as well because Enter on the default button presses OK without the field ever
    // losing its focus.
    editwert_begrenzen(Edit1, eingabeminimum, eingabemaximum);
    // Rounded to four decimals, for example 2.71828 becomes 27182.8, then 27183, then 2.7183.
    eingabewert = double(Round(zahl(Edit1->text()) * 10000)) / 10000;
    // 1 equals QDialog::Accepted. Cancel uses 2, which is neither Accepted nor Rejected, so a
    // caller of exec can tell cancel (2) from a close by QDialog's own reject (0).
    done(1);
}

void TEingabefenster::BitBtn2Click()
{
    eingabewert = 0;
    done(2);
}

void TEingabefenster::FormClose() { fadenkreuzverdeckt = 1; }

// done is virtual, so QDialog's own accept and reject also pass through here, and FormClose runs
// on every close before the base class ends the dialog.
void TEingabefenster::done(int ergebnis)
{
    FormClose();
    QDialog::done(ergebnis);
}

void TEingabefenster::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // FormShow runs after the base show, so the field is already visible when it takes the focus.
    FormShow();
}

void TEingabefenster::keyPressEvent(QKeyEvent *ereignis)
{
    // Esc is the cancel button; the title bar's close runs neither button.
    if (ereignis->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

bool TEingabefenster::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Edit1 && ereignis->type() == QEvent::FocusOut)
        edit1Exit();
    // The event still goes on to the base filter, so the field loses its focus as usual.
    return QDialog::eventFilter(objekt, ereignis);
}

Tmaseingabe::Tmaseingabe(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("maseingabe"));
    setFixedSize(367, 92);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 8);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 32, 273, 24);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(13);
    Edit1->setFont(schrift);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(296, 8, 65, 21);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(296, 36, 65, 21);
    BitBtn3 = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(296, 64, 65, 21);
    connect(BitBtn1, &QPushButton::clicked, this, &Tmaseingabe::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tmaseingabe::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tmaseingabe::BitBtn3Click);
}

void Tmaseingabe::FormShow() { toolboxcursor(); }

void Tmaseingabe::BitBtn1Click()
{
    // Only OK copies the field. A cancel with abbrechenleert_ false leaves eingabetext as it was
    // before the box opened.
    eingabetext = Edit1->text();
    done(1);
}

void Tmaseingabe::BitBtn2Click()
{
    if (abbrechenleert_)
        eingabetext.clear();
    done(2);
}

void Tmaseingabe::BitBtn3Click() { hilfe_zeigen(9958); }

void Tmaseingabe::FormClose() { fadenkreuzverdeckt = 1; }

void Tmaseingabe::done(int ergebnis)
{
    FormClose();
    QDialog::done(ergebnis);
}

void Tmaseingabe::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    FormShow();
}

void Tmaseingabe::keyPressEvent(QKeyEvent *ereignis)
{
    if (ereignis->key() == Qt::Key_Escape) {
        // Esc runs the same cancel handler, so the abbrechenleert_ rule also applies to Esc.
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}
