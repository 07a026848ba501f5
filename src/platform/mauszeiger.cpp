#include "platform/mauszeiger.h"

#include <QCursor>

#include <utility>

namespace {

std::function<TPoint()> &leser()
{
    static std::function<TPoint()> f;
    return f;
}

std::function<void(TPoint)> &setzer()
{
    static std::function<void(TPoint)> f;
    return f;
}

} // namespace

TPoint GetCursorPos()
{
    if (leser())
        return leser()();
    return aus_qpoint(QCursor::pos());
}

void SetCursorPos(int32_t x, int32_t y)
{
    if (setzer()) {
        setzer()(TPoint{x, y});
        return;
    }
    QCursor::setPos(x, y);
}

void mauszeiger_ersetzen(std::function<TPoint()> lesen, std::function<void(TPoint)> setzen)
{
    leser() = std::move(lesen);
    setzer() = std::move(setzen);
}
