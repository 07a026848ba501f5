#include "kernel/fensterdienste.h"

namespace {
TFensterdienste ohnefenster;
TFensterdienste *aktuell = &ohnefenster;
} // namespace

TFensterdienste &fensterdienste()
{
    return *aktuell;
}

void fensterdienste_setzen(TFensterdienste *dienste)
{
    aktuell = dienste ? dienste : &ohnefenster;
}
