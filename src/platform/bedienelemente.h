// Controls of the main form and of dialogs, found by their object names. The settings
// routines read into and write from controls this way, so they work whether a control
// exists yet or not: a missing control is left alone and reads as absent.
//
// Properties by kind: check boxes, radio buttons, tool buttons and menu actions are
// "down" when checked; float spin edits carry "Value"; radio groups "ItemIndex" (a combo
// box its current index); dialogs without a Qt counterpart keep their own property names as
// Qt properties (for example "FilterIndex" of an open dialog).
#pragma once

#include <QString>

class QObject;
class QWidget;

// The main form, the default root of every look-up; set while it exists.
void bedienwurzel_setzen(QObject *wurzel);
// The main form as the parent of dialogs; null while there is none.
QWidget *hauptfenster();

// The control with this object name below the root (default: the main form), not looking
// into other windows (dialogs parented to the form). Null when there is none.
QObject *bedienelement(const QString &name, QObject *wurzel = nullptr);

// Checked state. false when the control does not exist or cannot be checked.
bool element_gedrueckt(const QString &name, bool &wert, QObject *wurzel = nullptr);
void element_druecken(const QString &name, bool wert, QObject *wurzel = nullptr);

// "Value" of a float spin edit (or "value" of a Qt spin box).
bool element_wert(const QString &name, double &wert, QObject *wurzel = nullptr);
void element_wert_setzen(const QString &name, double wert, QObject *wurzel = nullptr);

// "ItemIndex" of a radio group, the current index of a combo box.
bool element_index(const QString &name, int &wert, QObject *wurzel = nullptr);
void element_index_setzen(const QString &name, int wert, QObject *wurzel = nullptr);

// Any other named property, for dialogs whose property has no Qt name.
bool element_eigenschaft(const QString &name, const char *eigenschaft, int &wert,
                         QObject *wurzel = nullptr);
void element_eigenschaft_setzen(const QString &name, const char *eigenschaft, int wert,
                                QObject *wurzel = nullptr);

void element_text_setzen(const QString &name, const QString &text, QObject *wurzel = nullptr);
// The same for a control already at hand (nothing for null).
void element_text_setzen(QObject *element, const QString &text);
void element_aktiv_setzen(QObject *element, bool aktiv);
void element_hinweis_setzen(const QString &name, const QString &hinweis, QObject *wurzel = nullptr);
void element_sichtbar_setzen(const QString &name, bool sichtbar, QObject *wurzel = nullptr);
void element_aktiv_setzen(const QString &name, bool aktiv, QObject *wurzel = nullptr);
// Visible as the control itself says (not whether its window is shown).
bool element_sichtbar(const QString &name, bool &wert, QObject *wurzel = nullptr);
