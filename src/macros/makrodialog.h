// The dialog a macro builds at run time: one form at a time with its controls, numbered from
// 1 within their kind in the order the macro made them.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class TFSpinEdit;
class TRadioGroup;

struct TMakrodialog {
    // Controls of one kind a dialog may hold; the next one ends the run with error 13.
    static constexpr int grenze = 100;
    QPointer<QDialog> form;
    std::vector<QLabel *> labels;
    std::vector<QPushButton *> knoepfe; // a help button takes a number here as nullptr
    std::vector<QRadioButton *> radioknoepfe;
    std::vector<QLineEdit *> edits;
    std::vector<TFSpinEdit *> spinedits;
    std::vector<QCheckBox *> checkboxen;
    std::vector<QLabel *> bilder;
    std::vector<QToolButton *> bildknoepfe;
    std::vector<QComboBox *> comboboxen;
    std::vector<QListWidget *> listboxen;
    std::vector<TRadioGroup *> radiogruppen;
};

extern TMakrodialog makrodialog;
// The kind of control SETDEFAULT addresses ("radiobutton", "checkbox", "combobox", "listbox",
// "radiogroup", "edit", "spinedit"); emptied by BEGINDIALOG.
extern QString makroletzteart;
// The file HELPBUTTON opens, in the macro folder.
extern QString makrohilfethema;
