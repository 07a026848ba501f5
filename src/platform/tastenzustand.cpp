#include "platform/tastenzustand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <unordered_map>

namespace {

struct TTaste {
    bool unten = false;
    bool seither = false; // pressed since the last query
};

class TTastenwaechter : public QObject {
public:
    std::unordered_map<int, TTaste> tasten;

protected:
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        // A key event reaches the filter once per widget it is offered to; the first tells.
        if (ereignis->type() == QEvent::KeyPress) {
            TTaste &t = tasten[static_cast<QKeyEvent *>(ereignis)->key()];
            t.unten = true;
            t.seither = true;
        } else if (ereignis->type() == QEvent::KeyRelease) {
            const auto *k = static_cast<QKeyEvent *>(ereignis);
            if (!k->isAutoRepeat())
                tasten[k->key()].unten = false;
        } else if (ereignis->type() == QEvent::ApplicationDeactivate) {
            // Keys released in another window never reach us.
            for (auto &[taste, zustand] : tasten)
                zustand.unten = false;
        }
        return QObject::eventFilter(ziel, ereignis);
    }
};

TTastenwaechter *waechter = nullptr;

std::function<bool(int)> &ersatz()
{
    static std::function<bool(int)> e;
    return e;
}

} // namespace

void tastenzustand_einrichten()
{
    if (waechter || !QCoreApplication::instance())
        return;
    waechter = new TTastenwaechter;
    waechter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(waechter);
    QObject::connect(waechter, &QObject::destroyed, [] { waechter = nullptr; });
}

bool taste_gedrueckt(int taste)
{
    if (ersatz())
        return ersatz()(taste);
    tastenzustand_einrichten();
    if (!waechter)
        return false;
    auto it = waechter->tasten.find(taste);
    if (it == waechter->tasten.end())
        return false;
    const bool gedrueckt = it->second.unten || it->second.seither;
    it->second.seither = false;
    return gedrueckt;
}

void tastenzustand_ersetzen(std::function<bool(int)> antwort) { ersatz() = std::move(antwort); }
