// Fixture of the view tests: a drawing surface 800 × 600 with its scroll bars and view tabs
// registered as the view targets, a fake screen cursor, a counting repaint and an empty store.
#pragma once

#include "testfenster.h"
#include "platform/canvas.h"
#include "platform/grundtypen.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

class QScrollBar;
class QTabBar;
class QWidget;
class TZeichenflaeche;

class AnsichtTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The view: pixelgroesse, ansichtlinks, ansichtoben.
    static void ansicht(double p, double links, double oben);
    // Drawing position under a surface pixel.
    static double zeichnungx(double px);
    static double zeichnungy(double py);
    // Puts the fake cursor on a surface pixel; where it is now, in surface pixels.
    void cursor_auf(int x, int y);
    TPoint cursor_auf_flaeche() const;
    // A line (drawing units) on a layer and sub-layer, live in step 1.
    static int32_t linie(double x1, double y1, double x2, double y2, uint8_t ebene = 1,
                         uint8_t unterebene = 1);
    // The surface filled with a pattern, so that XOR and NOT leave traces everywhere.
    void muster_fuellen();
    const QImage &bildschirm() const;

    TTestfenster dienste;
    std::unique_ptr<QWidget> fenster;
    TZeichenflaeche *flaeche = nullptr;
    QScrollBar *hbalken = nullptr, *vbalken = nullptr;
    QTabBar *reiter = nullptr;
    TBitmap puffer{800, 600, pf24bit};
    int neuzeichnungen = 0;
    TPoint cursor; // screen pixels
};
