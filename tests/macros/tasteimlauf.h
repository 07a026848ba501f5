#pragma once

#include "macros/makrozustand.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

// Presses a key every 100 ms while a macro runs: a busy machine may start the run later than
// any fixed delay, and a key that comes before the run proves nothing.
class TasteImLauf {
public:
    TasteImLauf(QWidget *ziel, Qt::Key taste)
    {
        QObject::connect(&zeit_, &QTimer::timeout, ziel, [ziel, taste] {
            if (makrolaeuft == 1)
                QTest::keyClick(ziel, taste);
        });
        zeit_.start(100);
    }

private:
    QTimer zeit_;
};
