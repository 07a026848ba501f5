// Modal dialogs in tests: the action runs on the dialog as soon as the code under test shows
// it. When no such dialog comes, the test fails and whatever is modal is closed, so no test
// waits for ever.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

template <class T>
void bei_dialog(std::function<void(T &)> aktion)
{
    QTimer::singleShot(0, [aktion] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog did not appear";
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        aktion(*dialog);
    });
}
