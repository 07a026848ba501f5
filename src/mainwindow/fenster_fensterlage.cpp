// Where the program's other windows open and what they leave behind: every other window
// opens fully on its screen; while a modal dialog or message box is open the stay-on-top windows
// (overview, layer manager) step down so that it lies above them; a menu or window shown over
// the drawing surface counts as covering it, as a window system without composition would
// report it, so that the surface is restored from the back buffer and no cross-hair or rubber
// band it hid stays behind.
#include "mainwindow/fenster.h"

#include "platform/bildschirmlage.h"
#include "platform/zeichenflaeche.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

bool eigenes_fenster(const QWidget *w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::SubWindow:
    case Qt::ForeignWindow:
        return false;
    default:
        return true;
    }
}

bool modal(const QWidget *w) { return w->isModal() || w->windowModality() != Qt::NonModal; }

// The window's frame within the free part of its screen: first smaller where it is larger
// (unless only its place may change), then moved in. The frame the window manager adds is
// counted once it is known.
void auf_den_bildschirm(QWidget *w, bool verkleinern = true)
{
    if (!w || !w->isWindow() || w->isMaximized() || w->isFullScreen())
        return;
    const QRect innen = w->geometry();
    const QMargins rahmen = fensterrahmen(w);
    const QRect ziel = fenster_einpassen(innen, rahmen, freie_flaeche(w),
                                         verkleinern ? w->minimumSize().expandedTo(QSize(1, 1)) : innen.size());
    if (ziel.size() != innen.size())
        w->resize(ziel.size());
    // move() places the frame.
    if (ziel.topLeft() != innen.topLeft())
        w->move(ziel.topLeft() - QPoint(rahmen.left(), rahmen.top()));
}

class TFensterlagen : public QObject {
public:
    explicit TFensterlagen(TFenster *form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        const QEvent::Type typ = ereignis->type();
        if ((typ != QEvent::Show && typ != QEvent::Hide) || !objekt->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objekt);
        if (!eigenes_fenster(w))
            return false;
        // The main window keeps the size its settings or its caller gave it.
        if (w == form_)
            return false;
        if (typ == QEvent::Show) {
            if (w->windowType() != Qt::Popup) {
                auf_den_bildschirm(w);
                // A window may size itself to its content as it shows: it keeps that size. The
                // window manager's frame is known once it has framed the window.
                QPointer<QWidget> spaeter(w);
                QTimer::singleShot(0, w, [spaeter] {
                    if (spaeter && spaeter->isVisible())
                        auf_den_bildschirm(spaeter, false);
                });
                nach_dem_rahmen(w, [w] { auf_den_bildschirm(w, false); });
            }
            if (modal(w))
                obenauf_abgeben(w);
        } else if (modal(w)) {
            obenauf_zurueck(w);
        }
        flaeche_verdeckt(w);
        return false;
    }

private:
    // What a window showing or hiding over the surface uncovers is painted again.
    void flaeche_verdeckt(QWidget *w)
    {
        TZeichenflaeche *flaeche = form_->Zeichenflaeche;
        if (!flaeche || !form_->isVisible())
            return;
        const QRect ueber(flaeche->mapToGlobal(QPoint(0, 0)), flaeche->size());
        if (w->frameGeometry().intersects(ueber) || w->geometry().intersects(ueber))
            form_->ZeichenflaechePaint(flaeche);
    }

    void obenauf_abgeben(QWidget *modaler)
    {
        for (QWidget *t : QApplication::topLevelWidgets()) {
            if (t == modaler || !t->isVisible() || !(t->windowFlags() & Qt::WindowStaysOnTopHint))
                continue;
            QWindow *f = t->windowHandle();
            if (!f || !(f->flags() & Qt::WindowStaysOnTopHint))
                continue;
            f->setFlags(f->flags() & ~Qt::WindowStaysOnTopHint);
            abgegeben_.append(f);
        }
    }

    void obenauf_zurueck(QWidget *modaler)
    {
        // Another modal window still open keeps them down.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t != modaler && t->isVisible() && modal(t))
                return;
        for (const QPointer<QWindow> &f : std::as_const(abgegeben_))
            if (f)
                f->setFlags(f->flags() | Qt::WindowStaysOnTopHint);
        abgegeben_.clear();
    }

    TFenster *form_;
    QList<QPointer<QWindow>> abgegeben_;
};

} // namespace

void TFenster::fensterlagen_einrichten()
{
    if (qApp)
        qApp->installEventFilter(new TFensterlagen(this));
}
