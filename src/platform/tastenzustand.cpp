/*
 * Keeps two sets of Qt key codes fed by an application-wide event filter: gehalten holds the keys
 * and mouse buttons down now, seither the keys pressed since they were last asked about. The
 * filter only records, returning false so every event still reaches its receiver. taste_gedrueckt
 * sets the filter up itself, taste_gehalten does not. A function set by tastenzustand_ersetzen
 * answers both questions and leaves the sets untouched.
 */
#include "platform/tastenzustand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>

namespace {

// Cleared whole when the application loses focus, since releases then go to other programs.
QSet<int> gehalten;
QSet<int> seither; // pressed since the last taste_gedrueckt of that key
std::function<bool(int)> ersatz;

int maustaste(Qt::MouseButton knopf)
{
    switch (knopf) {
    case Qt::LeftButton: return taste_linke_maustaste;
    case Qt::RightButton: return taste_rechte_maustaste;
    case Qt::MiddleButton: return taste_mittlere_maustaste;
    // Other buttons, such as back and forward, are not tracked.
    default: return 0;
    }
}

class TTastenbeobachter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::KeyPress: {
            const int taste = static_cast<QKeyEvent *>(ereignis)->key();
            gehalten.insert(taste);
            seither.insert(taste);
            break;
        }
        case QEvent::KeyRelease:
            // Auto-repeat sends releases while the key stays down; ignoring them keeps the key in
            // gehalten.
            if (auto *taste = static_cast<QKeyEvent *>(ereignis); !taste->isAutoRepeat())
                gehalten.remove(taste->key());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            if (const int taste = maustaste(static_cast<QMouseEvent *>(ereignis)->button()); taste != 0) {
                if (ereignis->type() == QEvent::MouseButtonPress)
                    gehalten.insert(taste);
                else
                    gehalten.remove(taste);
            }
            break;
        case QEvent::ApplicationDeactivate:
            gehalten.clear();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void tastenzustand_einrichten()
{
    static QPointer<TTastenbeobachter> beobachter;
    QCoreApplication *anwendung = QCoreApplication::instance();
    if (!anwendung)
        return;
    if (!beobachter)
        beobachter = new TTastenbeobachter(anwendung);
    // The filter installed last sees an event first: installed again, the watcher sees keys
    // that a later filter holds back.
    anwendung->removeEventFilter(beobachter);
    anwendung->installEventFilter(beobachter);
}

bool taste_gehalten(int qttaste) { return ersatz ? ersatz(qttaste) : gehalten.contains(qttaste); }

bool taste_gedrueckt(int qttaste)
{
    if (ersatz)
        return ersatz(qttaste);
    tastenzustand_einrichten();
    // remove returns whether the key was in the set, so one press is reported once and then
    // forgotten.
    const bool gedrueckt = seither.remove(qttaste);
    return gedrueckt || gehalten.contains(qttaste);
}

void tastenzustand_ersetzen(std::function<bool(int)> abfrage) { ersatz = std::move(abfrage); }
