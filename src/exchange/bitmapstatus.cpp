/*
 * Builds the progress-and-abort dialog by fixed geometry and runs its life cycle. zeigen opens it
 * modal, locks input to the main window and sets the wait cursor. fortschritt moves the bar and
 * lets pending events run, which is how clicks on the dialog are handled while the operation
 * works. schliessen and a window close both go through beenden, which releases the lock and the
 * cursor only once. bitmapstatus creates the single instance on demand and clears the global
 * pointer when it is destroyed. TBildarbeit holds beschaeftigt and the wait cursor for its own
 * lifetime.
 */
#include "exchange/bitmapstatus.h"

#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// Null until bitmapstatus or start-up creates the window, and null again after it is destroyed.
TBitmapstatus *Bitmapstatus = nullptr;

TBitmapstatus::TBitmapstatus(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Bitmapstatus"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The width is fixed here; kompakt sets the height for each state.
    setFixedWidth(360);

    anzeige = new QProgressBar(this);
    anzeige->setObjectName(QStringLiteral("anzeige"));
    anzeige->setRange(0, 100);
    anzeige->setGeometry(8, 10, 250, 22);
    // In the compact state the abort button sits beside the bar, so it stays reachable.
    Button1 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(266, 8, 86, 26);
    Label1 = new QLabel(QStringLiteral("Aktuelle Anzahl Vektoren:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 42, 170, 18);
    Label2 = new QLabel(QStringLiteral("0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(180, 42, 100, 18);
    Label3 = new QLabel(QStringLiteral("Soll die Funktion wirklich abgebrochen werden?"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(8, 72, 344, 18);
    Button2 = new QPushButton(QStringLiteral("&Ja"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(184, 100, 80, 26);
    // Enter in the expanded state answers "&Ja".
    Button2->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("&Nein"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(272, 100, 80, 26);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    Label1->setVisible(false);
    Label2->setVisible(false);
    // The question and its buttons sit below the compact height of 71, so the compact state also
    // cuts them off.
    kompakt(true);
    // A mouse move over the window or any control frees the drawing surface's cursor.
    setMouseTracking(true);
    // The filter goes on every child that exists at this point, so mouse moves over any control
    // are seen.
    for (QWidget *w : findChildren<QWidget *>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    installEventFilter(this);
}

void TBitmapstatus::kompakt(bool an)
{
    Label3->setVisible(!an);
    Button2->setVisible(!an);
    Button3->setVisible(!an);
    // "A&bbrechen" is disabled while the question is shown, so it cannot be pressed again.
    Button1->setEnabled(an);
    setFixedHeight(an ? kompakthoehe : vollehoehe);
}

void TBitmapstatus::zeigen(const QString &titel)
{
    kompakt(true);
    setWindowTitle(titel);
    // gezeigt_ matches the bar's 0, so a first fortschritt(0) returns at once.
    anzeige->setValue(0);
    gezeigt_ = 0;
    // Marks the window as open so that the next beenden releases the lock.
    offen_ = true;
    // Input to the main window waits while the window is shown; repaints go on.
    setWindowModality(Qt::ApplicationModal);
    fensterdienste().bedienung_sperren(true);
    fensterdienste().wartecursor(true);
    show();
    raise();
}

void TBitmapstatus::fortschritt(int prozent)
{
    // A repeated value returns without processing events, which keeps frequent calls cheap. A new
    // value both repaints the bar and handles pending clicks such as "&Ja".
    if (prozent == gezeigt_)
        return;
    gezeigt_ = prozent;
    anzeige->setValue(prozent);
    QCoreApplication::processEvents();
}

void TBitmapstatus::beenden()
{
    // schliessen followed by closeEvent calls beenden twice; only the first call unlocks and
    // resets the cursor.
    if (!offen_)
        return;
    offen_ = false;
    fensterdienste().bedienung_sperren(false);
    fensterdienste().wartecursor(false);
    Label1->setVisible(false);
    Label2->setVisible(false);
    fadenkreuzverdeckt = 1;
}

void TBitmapstatus::schliessen()
{
    beenden();
    hide();
}

void TBitmapstatus::Button1Click() { kompakt(false); }

void TBitmapstatus::Button2Click()
{
    abbruchangefordert = 1;
    schliessen();
}

void TBitmapstatus::Button3Click() { kompakt(true); }

// Esc answers "&Nein".
void TBitmapstatus::reject()
{
    // In the compact state Esc does nothing, and QDialog::reject is never called, so Esc never
    // hides the window.
    if (Button3->isVisible())
        Button3Click();
}

void TBitmapstatus::closeEvent(QCloseEvent *ereignis)
{
    beenden();
    QDialog::closeEvent(ereignis);
}

bool TBitmapstatus::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Every mouse move is handled this way, and the event still goes on to QDialog.
    if (ereignis->type() == QEvent::MouseMove)
        fensterdienste().toolboxcursor();
    return QDialog::eventFilter(objekt, ereignis);
}

TBildarbeit::TBildarbeit()
{
    // The destructor resets both settings, so an operation leaving by return or exception ends the
    // busy state.
    beschaeftigt = 1;
    fensterdienste().wartecursor(true);
}

TBildarbeit::~TBildarbeit()
{
    beschaeftigt = 0;
    fensterdienste().wartecursor(false);
}

TBitmapstatus &bitmapstatus()
{
    if (!Bitmapstatus) {
        Bitmapstatus = new TBitmapstatus(nullptr);
        // Clearing the pointer lets the next call create a fresh window instead of using a deleted
        // one.
        QObject::connect(Bitmapstatus, &QObject::destroyed, [] { Bitmapstatus = nullptr; });
        // Without an application object the window is not deleted at quit.
        if (qApp)
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, Bitmapstatus, &QObject::deleteLater);
    }
    return *Bitmapstatus;
}
