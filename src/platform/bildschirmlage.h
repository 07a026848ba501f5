// Where a window goes on its screen. The routines take the free area of the screen (without
// panels and task bars) and the frame the window manager adds, so that the whole frame lies
// on the screen, title bar included.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The inner geometry of a window whose inner geometry is innen, so that its frame lies
// within frei: first smaller where the frame is larger than frei (never below mindest), then
// moved in.
QRect fenster_einpassen(const QRect &innen, const QMargins &rahmen, const QRect &frei,
                        const QSize &mindest = QSize(1, 1));
// The inner geometry of a window of inner size groesse centred in frei, fitted as above.
QRect fenster_zentrieren(const QSize &groesse, const QMargins &rahmen, const QRect &frei,
                         const QSize &mindest = QSize(1, 1));
// The frame the window manager puts around w; while w is not shown, that of the active
// window, none without one.
QMargins fensterrahmen(const QWidget *w);
// The free area of the screen w is on (the primary screen's when it has none yet); an empty
// rectangle without any screen.
QRect freie_flaeche(const QWidget *w);
