#include "editing/mausnachrichten.h"

#include "platform/zeichenflaeche.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

// Eats the surface's mouse events until the queue as it stood has been delivered: a marker
// posted behind it ends the dropping on its second delivery, after the window system's events
// that came with the first pass.
class TMausverwerfer : public QObject {
public:
    using QObject::QObject;
    static const QEvent::Type marke;
    int durchlaeufe = 0;

    void beginnen()
    {
        if (durchlaeufe == 0)
            QCoreApplication::postEvent(this, new QEvent(marke));
        durchlaeufe = 2;
    }

protected:
    bool event(QEvent *ereignis) override
    {
        if (ereignis->type() != marke)
            return QObject::event(ereignis);
        if (--durchlaeufe > 0)
            QCoreApplication::postEvent(this, new QEvent(marke));
        return true;
    }
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        if (durchlaeufe == 0 || !qobject_cast<TZeichenflaeche *>(ziel))
            return false;
        switch (ereignis->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

const QEvent::Type TMausverwerfer::marke = QEvent::Type(QEvent::registerEventType());

} // namespace

void mausnachrichten_verwerfen()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    static QPointer<TMausverwerfer> verwerfer;
    if (!verwerfer) {
        verwerfer = new TMausverwerfer(app);
        app->installEventFilter(verwerfer);
    }
    verwerfer->beginnen();
}
