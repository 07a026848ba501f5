/*
 * Looks up controls by object name below a root object and reads or writes their checked state,
 * numeric value, index, named properties, text, tool tip, visibility and enabled state. Every
 * accessor goes through finden, which falls back to the root set by bedienwurzel_setzen and gives
 * null for an empty name or when there is no root. A missing control makes the setters do nothing
 * and the getters return false without touching their output. The kind of control is told by
 * qobject_cast, widget classes before QAction, and anything else is reached through Qt's property
 * system.
 */
#include "platform/bedienelemente.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace {

// The default root; while it is null, every look-up without an explicit root finds nothing.
QObject *hauptwurzel = nullptr;

// True only for a top-level widget other than the root itself, so a root that is a window is still
// searched.
bool eigenes_fenster(const QObject *o, const QObject *wurzel)
{
    if (o == wurzel)
        return false;
    const auto *w = qobject_cast<const QWidget *>(o);
    return w && w->isWindow();
}

// Breadth first, so a control of the form wins over a nested one of the same name; the
// subtrees of dialogs and other windows parented to the form are not searched.
QObject *suchen(QObject *wurzel, const QString &name)
{
    // ebene holds one depth level of the tree; the root itself is never matched by name, only its
    // descendants.
    std::vector<QObject *> ebene{wurzel};
    while (!ebene.empty()) {
        std::vector<QObject *> naechste;
        for (QObject *o : ebene)
            for (QObject *kind : o->children()) {
                // A skipped window is never pushed to the next level, so its whole subtree stays
                // unsearched.
                if (eigenes_fenster(kind, wurzel))
                    continue;
                if (kind->objectName() == name)
                    return kind;
                naechste.push_back(kind);
            }
        ebene.swap(naechste);
    }
    return nullptr;
}

QObject *finden(const QString &name, QObject *wurzel)
{
    if (!wurzel)
        wurzel = hauptwurzel;
    if (!wurzel || name.isEmpty())
        return nullptr;
    return suchen(wurzel, name);
}

} // namespace

void bedienwurzel_setzen(QObject *wurzel) { hauptwurzel = wurzel; }

QWidget *hauptfenster() { return qobject_cast<QWidget *>(hauptwurzel); }

QObject *bedienelement(const QString &name, QObject *wurzel) { return finden(name, wurzel); }

bool element_gedrueckt(const QString &name, bool &wert, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        // A checkable button reports its check state; a plain push or tool button reports whether
        // it is held down at this moment.
        wert = b->isCheckable() ? b->isChecked() : b->isDown();
        return true;
    }
    if (auto *a = qobject_cast<QAction *>(o)) {
        wert = a->isChecked();
        return true;
    }
    return false;
}

void element_druecken(const QString &name, bool wert, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        if (b->isCheckable()) {
            // A radio button of its own can be unchecked by the program.
            const bool exklusiv = b->autoExclusive();
            if (!wert && exklusiv)
                b->setAutoExclusive(false);
            b->setChecked(wert);
            // The button's exclusivity is restored afterwards, so the user still sees the group
            // behave as before.
            b->setAutoExclusive(exklusiv);
        } else
            b->setDown(wert);
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        // An action is made checkable first; otherwise setChecked would not change it.
        a->setCheckable(true);
        a->setChecked(wert);
    }
}

bool element_wert(const QString &name, double &wert, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (!o)
        return false;
    // "Value" is tried first; a QDoubleSpinBox has only "value", so its first read is an invalid
    // QVariant and the second one answers.
    for (const char *eigenschaft : {"Value", "value"}) {
        const QVariant v = o->property(eigenschaft);
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (v.isValid() && ok) {
            wert = d;
            return true;
        }
    }
    return false;
}

void element_wert_setzen(const QString &name, double wert, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (!o)
        return;
    // "Value" is written when the object has it or has neither, so an object with neither gets a
    // new dynamic "Value"; only an object with "value" alone gets "value".
    if (o->property("Value").isValid() || !o->property("value").isValid())
        o->setProperty("Value", wert);
    else
        o->setProperty("value", wert);
}

bool element_index(const QString &name, int &wert, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (auto *c = qobject_cast<QComboBox *>(o)) {
        wert = c->currentIndex();
        return true;
    }
    // Any other object, and a missing one, goes to the "ItemIndex" property, which answers false
    // when there is nothing to read.
    return element_eigenschaft(name, "ItemIndex", wert, wurzel);
}

void element_index_setzen(const QString &name, int wert, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (auto *c = qobject_cast<QComboBox *>(o))
        c->setCurrentIndex(wert);
    else if (o)
        o->setProperty("ItemIndex", wert);
}

bool element_eigenschaft(const QString &name, const char *eigenschaft, int &wert, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (!o)
        return false;
    const QVariant v = o->property(eigenschaft);
    bool ok = false;
    const int i = v.toInt(&ok);
    // A property that exists but does not convert to an int, such as a text, reads as absent.
    if (!v.isValid() || !ok)
        return false;
    wert = i;
    return true;
}

void element_eigenschaft_setzen(const QString &name, const char *eigenschaft, int wert,
                                QObject *wurzel)
{
    if (QObject *o = finden(name, wurzel))
        o->setProperty(eigenschaft, wert);
}

void element_text_setzen(const QString &name, const QString &text, QObject *wurzel)
{
    element_text_setzen(finden(name, wurzel), text);
}

void element_text_setzen(QObject *o, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(o))
        e->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(text);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(o))
        c->setEditText(text);
}

void element_hinweis_setzen(const QString &name, const QString &hinweis, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setToolTip(hinweis);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setToolTip(hinweis);
}

void element_sichtbar_setzen(const QString &name, bool sichtbar, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setVisible(sichtbar);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setVisible(sichtbar);
}

void element_aktiv_setzen(const QString &name, bool aktiv, QObject *wurzel)
{
    element_aktiv_setzen(finden(name, wurzel), aktiv);
}

void element_aktiv_setzen(QObject *o, bool aktiv)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(aktiv);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(aktiv);
}

bool element_sichtbar(const QString &name, bool &wert, QObject *wurzel)
{
    QObject *o = finden(name, wurzel);
    if (auto *w = qobject_cast<QWidget *>(o)) {
        // isHidden rather than isVisible: a control hidden only because its window is not shown
        // still reads as visible.
        wert = !w->isHidden();
        return true;
    }
    if (auto *a = qobject_cast<QAction *>(o)) {
        wert = a->isVisible();
        return true;
    }
    return false;
}
