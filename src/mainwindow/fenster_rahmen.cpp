// The form's frame: its smallest size, and what it does when a modal dialog has closed.
#include "mainwindow/fenster.h"

#include "platform/zeichenflaeche.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Sees every window of the program hide; a modal one that closes hands the form back its
// state once the closing has settled.
class TDialogende : public QObject {
public:
    explicit TDialogende(TFenster *fenster) : QObject(fenster), fenster_(fenster)
    {
        if (qApp)
            qApp->installEventFilter(this);
    }
    ~TDialogende() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Hide) {
            auto *w = qobject_cast<QWidget *>(objekt);
            if (w && w != fenster_ && w->isWindow() && w->isModal()) {
                if (ereignis->type() == QEvent::Show) {
                    // Where the keyboard was when the first dialog came up.
                    if (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == w)
                        fokus_ = fenster_->focusWidget();
                } else {
                    QTimer::singleShot(0, fenster_, [f = fenster_, fokus = fokus_] {
                        if (QApplication::activeModalWidget())
                            return;
                        f->nach_modalem_dialog();
                        if (fokus && fokus->window() == f && fokus->isVisible() && fokus->isEnabled())
                            fokus->setFocus(Qt::OtherFocusReason);
                    });
                }
            }
        }
        return false;
    }

private:
    TFenster *fenster_;
    QPointer<QWidget> fokus_;
};

// Keeps the form's minimum at 640 × 453 pixels or what its layout needs, whichever is more,
// each time the layout changes.
class TMindestgroesse : public QObject {
public:
    explicit TMindestgroesse(TFenster *fenster) : QObject(fenster), fenster_(fenster)
    {
        fenster->installEventFilter(this);
        anpassen();
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt == fenster_ && ereignis->type() == QEvent::LayoutRequest)
            anpassen();
        return false;
    }

private:
    void anpassen()
    {
        QSize mindestens(640, 453);
        if (QLayout *l = fenster_->layout())
            mindestens = mindestens.expandedTo(l->totalMinimumSize());
        if (fenster_->minimumSize() != mindestens)
            fenster_->setMinimumSize(mindestens);
    }
    TFenster *fenster_;
};

} // namespace

void TFenster::dialogende_einrichten() { new TDialogende(this); }

void TFenster::mindestgroesse_einrichten() { new TMindestgroesse(this); }

void TFenster::nach_modalem_dialog()
{
    if (!isVisible() || isMinimized())
        return;
    if (!isActiveWindow())
        activateWindow();
    if (!focusWidget())
        if (QWidget *dummy = findChild<QWidget *>(QStringLiteral("dummy")))
            dummy->setFocus(Qt::OtherFocusReason);
    // The rulers and the surface show their pictures again.
    linealzeichnen();
    Zeichenflaeche->update();
}
