#include "platform/bildschirmlage.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

QRect fenster_einpassen(const QRect &innen, const QMargins &rahmen, const QRect &frei, const QSize &mindest)
{
    if (frei.isEmpty())
        return innen;
    const int rand_b = rahmen.left() + rahmen.right(), rand_h = rahmen.top() + rahmen.bottom();
    QSize groesse = innen.size();
    groesse.setWidth(std::max(mindest.width(), std::min(groesse.width(), frei.width() - rand_b)));
    groesse.setHeight(std::max(mindest.height(), std::min(groesse.height(), frei.height() - rand_h)));
    const int b = groesse.width() + rand_b, h = groesse.height() + rand_h;
    // The frame's top left; a frame larger than frei (a window that cannot be smaller) keeps
    // its title bar on the screen.
    const int x = std::clamp(innen.x() - rahmen.left(), frei.left(), std::max(frei.left(), frei.right() + 1 - b));
    const int y = std::clamp(innen.y() - rahmen.top(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - h));
    return QRect(QPoint(x + rahmen.left(), y + rahmen.top()), groesse);
}

QRect fenster_zentrieren(const QSize &groesse, const QMargins &rahmen, const QRect &frei, const QSize &mindest)
{
    const QSize aussen = groesse.grownBy(rahmen);
    const QPoint ecke(frei.x() + (frei.width() - aussen.width()) / 2, frei.y() + (frei.height() - aussen.height()) / 2);
    return fenster_einpassen(QRect(ecke + QPoint(rahmen.left(), rahmen.top()), groesse), rahmen, frei, mindest);
}

namespace {

QMargins rahmen_des_gezeigten(const QWidget *w)
{
    if (!w || !w->isVisible())
        return {};
    // The window's own answer is fresh: the widget's may still be the frame it had before the
    // window manager changed it (leaving the maximised state).
    if (const QWindow *fenster = w->windowHandle())
        return fenster->frameMargins();
    const QRect innen = w->geometry(), aussen = w->frameGeometry();
    if (!aussen.contains(innen))
        return {};
    return QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                    aussen.bottom() - innen.bottom());
}

} // namespace

QMargins fensterrahmen(const QWidget *w)
{
    if (w && w->isVisible())
        return rahmen_des_gezeigten(w);
    // The same window manager frames the active window.
    return rahmen_des_gezeigten(QApplication::activeWindow());
}

QRect freie_flaeche(const QWidget *w)
{
    QScreen *schirm = w ? w->screen() : nullptr;
    if (!schirm)
        schirm = QGuiApplication::primaryScreen();
    return schirm ? schirm->availableGeometry() : QRect();
}

namespace {

// Watches a shown window until it is framed or hidden. A window manager that frames a window
// where it asked to be sends it no move: the frame is looked for at each of its events (its
// first paint comes after the framing), not only when it moves, or the window would be placed
// again at its first later move, whoever made it.
class TRahmenwarten : public QObject {
public:
    TRahmenwarten(QWidget *w, std::function<void()> einpassen) : QObject(w), w_(w), einpassen_(std::move(einpassen))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt != w_)
            return false;
        const bool verborgen = ereignis->type() == QEvent::Hide;
        if (!verborgen && fensterrahmen(w_).isNull())
            return false;
        w_->removeEventFilter(this);
        deleteLater();
        // Placed after the event that showed the frame, which may be a paint.
        if (!verborgen)
            QMetaObject::invokeMethod(
                w_, [w = QPointer<QWidget>(w_), einpassen = std::move(einpassen_)] {
                    if (w && w->isVisible())
                        einpassen();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *w_;
    std::function<void()> einpassen_;
};

} // namespace

void nach_dem_rahmen(QWidget *w, std::function<void()> einpassen)
{
    if (!w || !w->isVisible() || !fensterrahmen(w).isNull() || !einpassen)
        return;
    new TRahmenwarten(w, std::move(einpassen));
}
