#include "mainwindow/fenster.h"

#include "editing/auswahlwerkzeug.h"
#include "kernel/global.h"
#include "layers/ebenenmodell.h"
#include "layers/anzeigeoptionen.h"
#include "mainwindow/bildaufbau.h"
#include "mainwindow/blaetter.h"
#include "mainwindow/fensterzustand.h"
#include "mainwindow/oberflaechenhaken.h"
#include "mainwindow/startwerte.h"
#include "platform/zeichenflaeche.h"
#include "mainwindow/bedienelemente.h"
#include "render/darstellung.h"
#include "render/renderer.h"
#include "render/sichtbarkeit.h"
#include "render/sichtbarkeitsschalter.h"
#include "windowfunctions/anzeigeschalter.h"
#include "windowfunctions/ansicht.h"
#include "windowfunctions/koordinatensystem.h"
#include "windowfunctions/raster.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QCursor>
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
    // Enabled in the design: it starts when the form's creation has run.
    t->setProperty("Enabled", an);
    return t;
}

QAction *punkt(TFenster *f, const char *name) { return f->findChild<QAction *>(QString::fromLatin1(name)); }

void abhaken(TFenster *f, const char *name, bool wert)
{
    if (QAction *a = punkt(f, name))
        a->setChecked(wert);
}

} // namespace

TFenster::TFenster(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fenster"));
    Fenster = this;
    setWindowTitle(fenstertitelneu);
    resize(1024, 768);

    // The form as designed: menus, controls and timers. Its creation handler (FormCreate)
    // runs separately, once, before the form is first shown.
    menues_anlegen();
    bedienelemente_anlegen();
    zeitgeber_anlegen();
    haken_setzen();
    datei_einrichten();
    dialogende_einrichten();
    mindestgroesse_einrichten();
}

TFenster::~TFenster()
{
    if (qApp)
        qApp->removeEventFilter(this);
    FormDestroy();
    dialog_freigeben();
    if (Fenster == this) {
        Fenster = nullptr;
        zeichenziele.bildpuffer = nullptr;
        zeichenziele.zeichenflaeche = nullptr;
        zeichenziele.uebersichtpuffer = nullptr;
        renderhaken.bildpuffer_zeigen = nullptr;
        renderhaken.zeichenflaechengroesse = nullptr;
        renderhaken.fortschritt_zeigen = nullptr;
        renderhaken.fortschritt_beenden = nullptr;
        fensterhaken = TFensterhaken();
        oberflaechenhaken = TOberflaechenhaken();
    }
}

void TFenster::zeitgeber_anlegen()
{
    Timer1 = zeitgeber(this, "Timer1", 500, true);
    Timer2 = zeitgeber(this, "Timer2", 1000, true);
    Timer3 = zeitgeber(this, "Timer3", 1000, false);
    Timer4 = zeitgeber(this, "Timer4", 10, false);
    Timer5 = zeitgeber(this, "Timer5", 25, false);
    Timer6 = zeitgeber(this, "Timer6", 100, true);
    Timer7 = zeitgeber(this, "Timer7", 50, false);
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
    connect(Timer7, &QTimer::timeout, this, &TFenster::Timer7Timer);
    connect(Timer8, &QTimer::timeout, this, &TFenster::Timer8Timer);
    connect(repainttimer, &QTimer::timeout, this, &TFenster::repainttimerTimer);
    connect(pantimer, &QTimer::timeout, this, &TFenster::pantimerTimer);
    connect(cursortimer, &QTimer::timeout, this, &TFenster::cursortimerTimer);
    connect(Debugtimer, &QTimer::timeout, this, &TFenster::DebugtimerTimer);
}

void TFenster::haken_setzen()
{
    ansicht_einrichten();
    fensterhaken.Figurzeichnen = [this] { Figurzeichnen(); };
    fensterhaken.wartecursor = [this](bool an) { wartecursor(an ? 1 : 0); };
    fensterhaken.bitmapfunktionen_aktiv = [this] { bitmapfunktionen_aktiv(); };
    fensterhaken.bitmapfunktionen_inaktiv = [this] { bitmapfunktionen_inaktiv(); };
    fensterhaken.rueckgaengig_aktivieren = [this](bool an) {
        if (QAction *a = punkt(this, "Undo1"))
            a->setEnabled(an);
        if (QWidget *w = findChild<QWidget *>(QStringLiteral("ToolButton21")))
            w->setEnabled(an);
    };
    fensterhaken.wiederherstellen_aktivieren = [this](bool an) {
        if (QAction *a = punkt(this, "Redo1"))
            a->setEnabled(an);
        if (QWidget *w = findChild<QWidget *>(QStringLiteral("ToolButton22")))
            w->setEnabled(an);
    };
    fensterhaken.loeschtaste_zuweisen = [this] {
        if (QAction *a = punkt(this, "MarkiertenBereich1"))
            a->setShortcut(QKeySequence(Qt::Key_Delete));
    };
    fensterhaken.schliessen = [this] { close(); };

    oberflaechenhaken.blattmenue_anlegen = [this] {
        for (int i = 1; i <= 64; ++i) {
            blattmenue[size_t(i)]->setText(QString());
            blattmenue[size_t(i)]->setVisible(false);
            blattmenue[size_t(i)]->setChecked(false);
        }
    };
    oberflaechenhaken.blattmenue_beschriften = [this](int blatt) {
        if (blatt < 1 || blatt > 64)
            return;
        const TBlatteintrag &b = blatttabelle[size_t(blatt)];
        blattmenue[size_t(blatt)]->setText(blattnamen[size_t(blatt)] + QStringLiteral("     ") +
                                           QString::number(b.breite) + QStringLiteral(" * ") +
                                           QString::number(b.hoehe));
        blattmenue[size_t(blatt)]->setChecked(blatt == aktivesblatt);
    };
    oberflaechenhaken.ebenenmenues_anlegen = [this] {
        for (int i = 1; i <= 64; ++i) {
            ebenenmenue[size_t(i)]->setText(ebenennamen[size_t(i)]);
            ebenenmenue[size_t(i)]->setVisible(!ebenennamen[size_t(i)].isEmpty());
            ebenenmenue[size_t(i)]->setChecked(i == aktiveebene);
        }
    };
    oberflaechenhaken.ansichtsmenue_setzen = [this] {
        const bool blatt = layoutmodus == 1;
        abhaken(this, "Layoutansicht1", blatt);
        abhaken(this, "Normalansicht1", !blatt);
        QAction *gesamt = punkt(this, "GesamtesBlatt1");
        QAction *zeichnung = punkt(this, "GesamteZeichnung2");
        // The zoom-all key sits on the whole sheet in the sheet view, else on the drawing.
        const QKeySequence pos1(Qt::Key_Home);
        gesamt->setEnabled(blatt);
        gesamt->setShortcut(blatt ? pos1 : QKeySequence());
        zeichnung->setEnabled(!blatt);
        zeichnung->setShortcut(blatt ? QKeySequence() : pos1);
        if (QAction *b = punkt(this, "Bltter1"))
            b->setEnabled(blatt);
    };
    oberflaechenhaken.lineale_zeigen = [this] {
        abhaken(this, "Lineal1", linealanzeigen == 1);
        if (QWidget *w = findChild<QWidget *>(QStringLiteral("linealobenpanel")))
            w->setVisible(linealanzeigen == 1);
        if (QWidget *w = findChild<QWidget *>(QStringLiteral("lineallinkspanel")))
            w->setVisible(linealanzeigen == 1);
    };
    oberflaechenhaken.anzeigemenue_setzen = [this] {
        abhaken(this, "Vermaung1", bemassungenanzeigen == 1);
        abhaken(this, "Bitmaps1", bitmapsanzeigen == 1);
        abhaken(this, "Flchen1", flaechenanzeigen == 1);
        abhaken(this, "Hilfslinien2", hilfslinienanzeigen == 1);
        abhaken(this, "Linien1", linienanzeigen == 1);
        abhaken(this, "Schraffuren1", schraffurenanzeigen == 1);
        abhaken(this, "Beschriftungen1", beschriftungenanzeigen == 1);
        abhaken(this, "Texturen5", texturenanzeigen == 1);
        abhaken(this, "Farbverlufe1", verlaeufeanzeigen == 1);
        abhaken(this, "Details1", symboleanzeigen == 1);
        abhaken(this, "StiftbreitenFarben1", stiftbreitenanzeigen == 1);
        abhaken(this, "Raster3", rasteranzeigen == 1);
        abhaken(this, "Blattrand1", blattrandanzeigen == 1);
        abhaken(this, "Heftrand", heftrandlinks == 1);
        abhaken(this, "Nullpunkt1", nullpunktanzeigen == 1);
        abhaken(this, "Fadenkreuz1", fadenkreuz == 1);
        abhaken(this, "Grenangaben1", groessenangaben == 1);
        abhaken(this, "kar1", koordinatenanzeige == 1);
        abhaken(this, "polar1", koordinatenanzeige == 2);
        abhaken(this, "Keine1", koordinatenanzeige == 0);
        abhaken(this, "Projektdaten1", platzhalteranzeigen != 1);
        abhaken(this, "Transparenz1", transparenzanzeige == 1);
    };
    oberflaechenhaken.arbeitsflaeche_zeigen = [this](bool) {
        Vektorgrafikmenu->show();
        for (const char *name : {"Panel3", "hscrollpanel", "vscrollpanel", "Eckpanel"})
            if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(name)))
                w->show();
        Zeichenflaeche->show();
        oberflaechenhaken.lineale_zeigen();
        for (int n = 1; n <= 10; ++n)
            if (QWidget *w = findChild<QWidget *>(QStringLiteral("color%1a").arg(n)))
                w->setEnabled(true);
    };

    // The renderer knows the back buffers and the surface by their canvases.
    zeichenziele.bildpuffer = &bildpuffer.Canvas();
    zeichenziele.zeichenflaeche = &Zeichenflaeche->Canvas();
    zeichenziele.uebersichtpuffer = &uebersichtpuffer.Canvas();
    renderhaken.bildpuffer_zeigen = [this] {
        const int w = Zeichenflaeche->width(), h = Zeichenflaeche->height();
        Zeichenflaeche->Canvas().BitBlt(0, 0, w, h, bildpuffer.Bild(), 0, 0, SRCCOPY);
        Zeichenflaeche->Invalidate(Rect(0, 0, w, h));
    };
    renderhaken.zeichenflaechengroesse = [this] {
        return TSize{Zeichenflaeche->width(), Zeichenflaeche->height()};
    };
    renderhaken.fortschritt_zeigen = [this](int prozent) {
        if (auto *balken = findChild<QProgressBar *>(QStringLiteral("Fortschrittsanzeige2"))) {
            balken->show();
            balken->setValue(std::clamp(prozent, 0, 100));
        }
    };
    renderhaken.fortschritt_beenden = [this] {
        element_text_setzen(QStringLiteral("statusanzeige"), QString());
        if (auto *balken = findChild<QProgressBar *>(QStringLiteral("Fortschrittsanzeige2"))) {
            balken->hide();
            balken->setValue(0);
        }
    };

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
    // Mouse and keys of the drawing surface go to the tool dispatch.
    eingabe_einrichten();
    // The drawing tools, their buttons and the keyboard coordinate entry.
    werkzeuge_einrichten();
    // The right mouse button on tool buttons opens their settings.
    optionen_einrichten();
    // The select tool and its family.
    auswahlwerkzeug_einrichten();
}

bool TFenster::eventFilter(QObject *objekt, QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::KeyPress:
        if (auto *taste = static_cast<QKeyEvent *>(ereignis)) {
            gehaltene_tasten_.insert(taste->key());
            // The arrow-key scrolling timer wakes from its sleep (cursortimerTimer).
            const int k = taste->key();
            if ((k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) &&
                cursortimer && !cursortimer->isActive() && cursortimer->property("Enabled").toBool())
                cursortimer->start();
        }
        break;
    case QEvent::KeyRelease:
        if (auto *taste = static_cast<QKeyEvent *>(ereignis); !taste->isAutoRepeat())
            gehaltene_tasten_.remove(taste->key());
        break;
    case QEvent::ApplicationDeactivate:
        gehaltene_tasten_.clear();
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
    if (!erstmals_gezeigt_) {
        erstmals_gezeigt_ = true;
        // The first picture of the surface.
        teilneuzeichnen = 0;
        Figurzeichnen();
    }
}
