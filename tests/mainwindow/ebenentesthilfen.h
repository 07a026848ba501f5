// Shared by the tests of the layer commands and windows: controls of a dialog by name, a
// modal dialog worked while a command shows it, and a layer model of named layers.
#pragma once

#include "modalhilfe.h"

#include "kernel/global.h"
#include "layers/ebenenstruktur.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

template <class T = QWidget>
T *kind(QWidget &d, const char *name)
{
    T *w = d.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Runs ausloesen; the modal dialog it opens must be of the class named and is worked by
// schritte, which closes it.
inline void mit_dialog(const char *klasse, const std::function<void(QDialog &)> &schritte,
                       const std::function<void()> &ausloesen)
{
    bool gesehen = false;
    bei_dialog<QDialog>([&](QDialog &d) {
        gesehen = true;
        EXPECT_STREQ(d.metaObject()->className(), klasse);
        schritte(d);
        if (d.isVisible()) {
            ADD_FAILURE() << klasse << " stayed open";
            d.reject();
        }
    });
    ausloesen();
    EXPECT_TRUE(gesehen) << klasse;
}

// Layers "E1".."En", each with sub-layers "Ek/1".."Ek/m", and the menus following them.
inline void ebenen_anlegen(int n, int m)
{
    for (int l = 1; l <= n; ++l) {
        ebenennamen[size_t(l)] = QStringLiteral("E%1").arg(l);
        for (int s = 1; s <= m; ++s)
            unterebenennamen[size_t(l)][size_t(s)] = QStringLiteral("E%1/%2").arg(l).arg(s);
    }
    ebenenmenue_abgleichen();
    unterebenenmenue_abgleichen();
}

// Every layer and sub-layer name emptied.
inline void ebenennamen_leeren()
{
    for (QString &n : ebenennamen)
        n.clear();
    for (auto &z : unterebenennamen)
        for (QString &n : z)
            n.clear();
}
