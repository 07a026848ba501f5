// The program's own icons: resources/icons/<name>.svg, one style for every button.
#pragma once

#include <QIcon>
#include <QString>

// The icon of that name; an empty icon when the file is missing. Under a dark desktop theme
// the set's dark outline colour is drawn light.
QIcon programmsymbol(const QString &name);
