#include "mainwindow/fenster.h"

#include "dimensions/bemassungsdialog.h"
#include "editing/auswahlwerkzeug.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/raster.h"
#include "kernel/startwerte.h"
#include "mainwindow/aktualisierung.h"
#include "platform/bedienelemente.h"
#include "platform/tastenzustand.h"
#include "platform/zeichenflaeche.h"
#include "render/fliesstext.h"
#include "render/renderer.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

TFenster *Fenster = nullptr;

namespace {

QTimer *zeitgeber(TFenster *f, const char *name, int intervall, bool an)
{
    auto *t = new QTimer(f);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(intervall);
    // an: the timer belongs to the form's initial state and runs as soon as the creation has
    // run; the others are started by the code that needs them.
    t->setProperty("Enabled", an);
    return t;
}

} // namespace

TFenster::TFenster(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fenster"));
    Fenster = this;
    bedienwurzel_setzen(this);
    setWindowTitle(fenstertitelneu);
    resize(1024, 768);

    // The form as designed: menus, controls and timers. Its creation handler (FormCreate)
    // runs separately, once, before the form is first shown.
    tastenzustand_einrichten();
    menues_anlegen();
    bitmapmenue_einrichten();
    bedienelemente_anlegen();
    zeitgeber_anlegen();
    dienste_einrichten();
    datei_einrichten();
    dialogende_einrichten();
    mindestgroesse_einrichten();
    bearbeitung_einrichten();
    bemassungsprofilbox_einrichten(this);
}

TFenster::~TFenster()
{
    if (qApp)
        qApp->removeEventFilter(this);
    FormDestroy();
    dialog_freigeben();
    if (Fenster == this) {
        Fenster = nullptr;
        bedienwurzel_setzen(nullptr);
        zeichenziele.bildpuffer = nullptr;
        zeichenziele.zeichenflaeche = nullptr;
        zeichenziele.uebersichtpuffer = nullptr;
    }
    if (&fensterdienste() == dienste_.get())
        fensterdienste_setzen(nullptr);
}

void TFenster::zeitgeber_anlegen()
{
    Timer1 = zeitgeber(this, "Timer1", 500, true);
    Timer2 = zeitgeber(this, "Timer2", 1000, true);
    Timer3 = zeitgeber(this, "Timer3", 1000, false);
    Timer4 = zeitgeber(this, "Timer4", 10, false);
    Timer5 = zeitgeber(this, "Timer5", 25, false);
    Timer6 = zeitgeber(this, "Timer6", 100, true);
    Timer8 = zeitgeber(this, "Timer8", 100, true);
    repainttimer = zeitgeber(this, "repainttimer", 1, false);
    pantimer = zeitgeber(this, "pantimer", 10, false);
    cursortimer = zeitgeber(this, "cursortimer", 10, true);
    Debugtimer = zeitgeber(this, "Debugtimer", 50, false);
    connect(Timer1, &QTimer::timeout, this, &TFenster::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFenster::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TFenster::Timer3Timer);
    connect(Timer4, &QTimer::timeout, this, &TFenster::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &TFenster::Timer5Timer);
    connect(Timer6, &QTimer::timeout, this, &TFenster::Timer6Timer);
    connect(Timer8, &QTimer::timeout, this, &TFenster::Timer8Timer);
    connect(repainttimer, &QTimer::timeout, this, &TFenster::repainttimerTimer);
    connect(pantimer, &QTimer::timeout, this, &TFenster::pantimerTimer);
    connect(cursortimer, &QTimer::timeout, this, &TFenster::cursortimerTimer);
    connect(Debugtimer, &QTimer::timeout, this, &TFenster::DebugtimerTimer);
}

void TFenster::dienste_einrichten()
{
    ansicht_einrichten();
    dienste_ = dienste_anlegen();
    fensterdienste_setzen(dienste_.get());

    // The renderer knows the back buffers and the surface by their canvases.
    zeichenziele.bildpuffer = &bildpuffer.Canvas();
    zeichenziele.zeichenflaeche = &Zeichenflaeche->Canvas();
    zeichenziele.uebersichtpuffer = &uebersichtpuffer.Canvas();

    // The drawing surface and the scroll bars.
    Zeichenflaeche->OnResize = [this] { ZeichenflaechePaint(Zeichenflaeche); };
    Zeichenflaeche->OnMouseUp = [this](TMouseButton knopf, TShiftState, int, int) {
        if (knopf == mbLeft)
            ZeichenflaecheClick(Zeichenflaeche);
    };
    connect(hscrollbar, &QScrollBar::valueChanged, this, [this] { hScrollBarChange(hscrollbar); });
    connect(vscrollbar, &QScrollBar::valueChanged, this, [this] { vScrollBarChange(vscrollbar); });

    // The help button is the context-help mode; the cursor shows it.
    if (auto *hilfe = findChild<QAbstractButton *>(QStringLiteral("ToolButton50")))
        connect(hilfe, &QAbstractButton::toggled, this,
                [this](bool an) { setCursor(an ? Qt::WhatsThisCursor : Qt::ArrowCursor); });

    // Moving over the rulers and panels lets the interface-state tick run again.
    for (const char *name : {"Linealoben", "Lineallinks", "Panel3", "Panel21", "Koordinateneingabe",
                             "Fangenpanel", "statusanzeige", "Detailpanel"})
        if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(name))) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    if (qApp)
        qApp->installEventFilter(this);
    fensterlagen_einrichten();
    // Mouse and keys of the drawing surface go to the tool dispatch.
    eingabe_einrichten();
    // The drawing tools, their buttons and the keyboard coordinate entry.
    werkzeuge_einrichten();
    // The right mouse button on tool buttons opens their settings.
    optionen_einrichten();
    // The snap, grid, visibility and top bars.
    leisten_einrichten();
    palettenbefehle_einrichten();
    katalog_einrichten();
    ebenen_einrichten();
    // The select tool and its family.
    auswahlwerkzeug_einrichten();
}

bool TFenster::eventFilter(QObject *objekt, QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::KeyPress:
        if (auto *taste = static_cast<QKeyEvent *>(ereignis)) {
            // The arrow-key scrolling timer wakes from its sleep (cursortimerTimer).
            const int k = taste->key();
            if ((k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) &&
                cursortimer && !cursortimer->isActive() && cursortimer->property("Enabled").toBool())
                cursortimer->start();
        }
        break;
    case QEvent::Leave:
        if (objekt == Zeichenflaeche || objekt == this)
            CMMouseLeave();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager has framed the window.
        if (objekt == this)
            startlage_pruefen();
        break;
    case QEvent::Paint:
        if (objekt == Linealoben)
            LinealobenPaint(Linealoben);
        else if (objekt == Lineallinks)
            LineallinksPaint(Lineallinks);
        break;
    case QEvent::MouseMove:
        if (auto *w = qobject_cast<QWidget *>(objekt); w && w->window() == this) {
            const QString name = w->objectName();
            if (name == QLatin1String("statusanzeige") || name == QLatin1String("Detailpanel")) {
                StatuszeileMouseMove(w);
            } else if (name == QLatin1String("Linealoben") || name == QLatin1String("Lineallinks") ||
                       name == QLatin1String("Panel3") || name == QLatin1String("Panel21") ||
                       name == QLatin1String("Koordinateneingabe") || name == QLatin1String("Fangenpanel")) {
                Timer6->start();
                zustandstimerbereit = 1;
            }
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TFenster::showEvent(QShowEvent *ereignis)
{
    QMainWindow::showEvent(ereignis);
    startlage_pruefen();
    if (!erstmals_gezeigt_) {
        erstmals_gezeigt_ = true;
        // The first picture of the surface.
        teilneuzeichnen = 0;
        Figurzeichnen();
        // The update check runs once the window is up and never holds the start-up.
        updateadressen_lesen();
        if (auto *panel = findChild<QWidget *>(QStringLiteral("Updatepanel")))
            if (auto *edit = panel->findChild<QLineEdit *>(QStringLiteral("Edit1")))
                edit->setText(updateadresse);
        QTimer::singleShot(0, this, &TFenster::checkupdate);
    }
}
