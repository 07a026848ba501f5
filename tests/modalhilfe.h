// Modal dialogs in tests: the action runs on the dialog once the code under test has shown
// it, inside the dialog's own event loop, however long the machine takes to get there. A
// dialog that never comes fails the running test when it ends.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Queues an action for the next modal window that the test shows; actions wait in the order
// they were queued. passt decides whether a shown window is the one expected.
void modal_erwarten(const char *klasse, std::function<bool(QWidget *)> passt, std::function<void(QWidget *)> aktion);

template <class T>
void bei_dialog(std::function<void(T &)> aktion)
{
    modal_erwarten(
        T::staticMetaObject.className(), [](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
        [aktion = std::move(aktion)](QWidget *w) { aktion(*qobject_cast<T *>(w)); });
}
