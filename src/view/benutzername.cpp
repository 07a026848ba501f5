#include "view/benutzername.h"

#include <QtGlobal>

QString windowsbenutzername()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    // A name that cannot be part of a file name counts as unknown.
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return QString();
    return name.left(255);
}
