#include "exchange/cadleser.h"

// Will read the format into the model.
bool hpgl_lesen(const QByteArray &, TDxfZeichnung &z, QString &fehler)
{
    z = {};
    fehler = QString::fromUtf8("Dieses Dateiformat kann noch nicht gelesen werden.");
    return false;
}
