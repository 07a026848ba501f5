// Fixture of the main-window tests: a shown main form over a settings file of its own, an
// empty drawing, view 1:1 at the world origin, plain display switches.
#pragma once

#include "einstellungshilfen.h"
#include "mainwindow/fenster.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

class FensterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The drawing is emptied and the view and switches reset; the surface is repainted.
    void zeichnung_leeren();
    // Live elements in surface pixels of the current view (drawing units after the reset,
    // which puts the view 1:1 at the origin).
    int32_t linie(double x1, double y1, double x2, double y2, int32_t farbe, int16_t stil = 1);
    int32_t kreis(double mx, double my, double r, int32_t farbe, float start = 0, float ende = 360);
    int32_t polygon(const std::vector<QPointF> &punkte, int32_t farbe, int16_t stil = 1);

    // Help pages for the topics in a resources folder of the test; the opener records the
    // topics shown.
    void hilfeseiten(std::initializer_list<int> themen);
    std::vector<int> gezeigte_themen;

    QImage bildschirm() const;
    int breite() const;
    int hoehe() const;

    std::unique_ptr<TEinstellungsumgebung> umgebung;
    QTemporaryDir ressourcen;
    std::unique_ptr<TFenster> fenster;
};

// One run of the program, started as the program entry starts it with these command-line
// parameters, the form sized for the tests and activated (offscreen gives no activation).
std::unique_ptr<TFenster> programmlauf_starten(const QStringList &parameter = {});

// Whether a pixel of the colour lies within the distance (in pixels, square neighbourhood).
bool farbe_nahe(const QImage &bild, int x, int y, int32_t farbe, int abstand = 1);
// How many pixels of the rectangle (right and bottom exclusive) have the colour.
int pixel_der_farbe(const QImage &bild, const QRect &rechteck, int32_t farbe);
