// Small helpers that build the controls of the editing dialogs: every control carries the
// object name the tests and the commands find it by.
#pragma once

#include "platform/symbole.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

template <class T>
T *benannt(T *element, const char *name)
{
    element->setObjectName(QString::fromLatin1(name));
    return element;
}

inline QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text)
{
    return benannt(new QLabel(text, eltern), name);
}

inline QPushButton *knopf(QWidget *eltern, const char *name, const QString &text)
{
    return benannt(new QPushButton(text, eltern), name);
}

// A button with an icon of the program's set (resources/icons/<symbol>.svg).
inline QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, const char *symbol)
{
    return benannt(new QPushButton(programmsymbol(QString::fromLatin1(symbol)), text, eltern), name);
}
