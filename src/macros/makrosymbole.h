// The pictures of the macro editor's and the question dialog's buttons.
#pragma once

#include <QIcon>
#include <QString>

// resources/icons/<name>.svg; an empty icon when the file is missing.
QIcon makrosymbol(const QString &name);
