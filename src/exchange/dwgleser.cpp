#include "exchange/cadleser.h"

// Will read the drawing through the child process into the model.
bool dwg_lesen(const QString &, TDxfZeichnung &z, QString &fehler)
{
    z = {};
    fehler = QString::fromUtf8("Dieses Dateiformat kann noch nicht gelesen werden.");
    return false;
}
