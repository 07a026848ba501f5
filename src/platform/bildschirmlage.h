// Where a window goes on its screen. The routines take the free area of the screen (without
// panels and task bars) and the frame the window manager adds, so that the whole frame lies
// on the screen, title bar included.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>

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
// Calls einpassen once the window manager has framed the shown window w: its frame is known
// only some time after the window is mapped, so a window placed before counted none and is
// placed again with its own. Nothing is called when w has its frame already, when none comes
// (no window manager) or when w hides first.
void nach_dem_rahmen(QWidget *w, std::function<void()> einpassen);
