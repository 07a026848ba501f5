// Small helpers the settings dialogs share.
#pragma once

#include <QString>

#include <cstdint>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The control with its object name.
template <class T>
T *benannt(T *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
// A push button with its object name, caption and icon of the program's set.
QPushButton *dialogknopf(QWidget *eltern, const char *name, const char *text, const char *symbol);
QCheckBox *kasten(QWidget *eltern, const char *name, const char *text);
QRadioButton *radioknopf(QWidget *eltern, const char *name, const char *text);
// 1 for a checked box.
uint8_t haken(const QCheckBox *kasten);
// A field enabled with the window colour, or disabled with the button face.
void feld_freigeben(QWidget *feld, bool frei);
