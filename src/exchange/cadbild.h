// A CAD drawing as one picture: the model any of the import formats fills, drawn onto a canvas
// so that its extents fill a rectangle, or rendered into an EMF of a requested size (the
// picture import places that as one metafile element).
//
// Drawn are points (by the drawing's point display mode), lines, circles, arcs, ellipses,
// polylines with their bulges, splines, solids, solid hatches and texts, in their colours and
// line weights, inserts expanded by the walker; layers that are off or frozen are left out.
// The extents are those of what is drawn, not the header's. What the reader and the picture
// leave out is named as the import names it.
#pragma once

#include "exchange/cadleser.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>

class TCanvas;

class TCadbild {
public:
    // Reads the file by its extension. False with a German message in fehler, which is empty
    // when the extension names no format the import reads.
    bool laden(const QString &datei, QString &fehler);
    // Reads the file as the given format, whatever its extension.
    bool laden(const QString &datei, TCadformat format, QString &fehler);
    // Takes a model read elsewhere. False with a message when the inserts expand too far or
    // nothing in it can be drawn.
    bool uebernehmen(TDxfZeichnung z, QString &fehler);

    // Size of the extents in the model's millimetres; 0 before a drawing is loaded.
    double Breite() const { return geladen_ ? maximum_.x - minimum_.x : 0; }
    double Hoehe() const { return geladen_ ? maximum_.y - minimum_.y : 0; }
    TDxfPunkt Minimum() const { return minimum_; }
    TDxfPunkt Maximum() const { return maximum_; }

    // Draws the picture with its extents onto the rectangle (device pixels) of the canvas,
    // kept in proportion and put at the rectangle's top-left.
    void zeichnen(TCanvas &c, double links, double oben, double breite, double hoehe) const;
    // The picture as an EMF of breite x hoehe pixels at 96 dpi, the extents half a percent
    // within its frame; empty when either is below 1.
    QByteArray emf(int32_t breite, int32_t hoehe) const;

    // What the reader and the picture left out, as one German sentence ("Nicht übernommen: ...");
    // empty when nothing.
    QString auslassungen() const;

private:
    TDxfZeichnung z_;
    bool geladen_ = false;
    bool altesdwg_ = false;
    std::map<QString, int64_t> arten_;     // entities without a picture, by the kind the file names
    std::array<int64_t, 4> ausgelassen_{}; // what the walk left out, by TDxfAuslassung
    TDxfPunkt minimum_, maximum_;
};

// The size, in pixels, a picture of w x h is rendered at: its longer side becomes seite and
// the other keeps the proportion, both rounded. (0, 0) when either side would round to 0.
void cadbild_rendergroesse(double w, double h, int32_t seite, int32_t &breite, int32_t &hoehe);
// How much a picture of breite x hoehe pixels is shrunk on a sheet of blattbreite x blatthoehe
// millimetres: by the larger of the two, each 1 unless a third of the pixels exceeds the
// sheet's millimetres.
double cadbild_schrumpffaktor(double breite, double hoehe, double blattbreite, double blatthoehe);
