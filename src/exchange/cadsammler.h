// What the HP-GL, SVG and CGM readers share: the model filled element by element, each element
// checked (finite, within ±1e15) and counted against the bounds, layers made on first use, pages
// as layouts, and the extents taken from what was drawn.
#pragma once

#include "exchange/dxfleser.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// Vertices over all elements; with dxf_hoechsteelemente this bounds the memory a file can ask for.
constexpr int64_t cad_hoechstpunkte = 50000000;
// Curves the model has no kind for become polylines whose chords stay this close (mm).
constexpr double cad_sehne = 0.01;
// Segments of one such curve at most.
constexpr int cad_hoechstschritte = 100000;

class TCadSammler {
public:
    TCadSammler();

    // Adds the element to the current page. An element with a number that is not finite or
    // beyond ±1e15 is left out; false (and fehler set) once a bound is passed.
    bool hinzufuegen(TDxfElement &&e);
    bool voll() const { return !fehler_.isEmpty(); }

    // The layer by name, made with these properties on first use.
    void ebene(const QString &name, int32_t echtfarbe, int linienstaerke);

    // Elements after this go onto a further page (a layout of its own); the first page is the model.
    void seite_beginnen();
    bool seite_leer() const { return ziel_->empty(); }

    // The paper, when the file names one (mm).
    void papier(TDxfPunkt min, TDxfPunkt max);

    // Something of this kind the reader left out or took only in part; the import names it.
    void auslassen(const QString &art) { ++z_.auslassungen[art]; }

    // Hands the model over with its extents. False with fehler set when a bound was passed,
    // when the reader found damage (lesefehler) or nothing drawable was read (leer) and
    // nothing was left out either; a model of left-out things only goes over empty, so that
    // the import can say what it held.
    bool uebergeben(TDxfZeichnung &z, const QString &lesefehler, const QString &leer, QString &fehler);

private:
    bool abschliessen(TDxfZeichnung &z);
    // Puts a line type the readers name ("DOT", "DASHED", "DASHDOT", "DIVIDE") into the table.
    void linientyp(const QString &name);

    TDxfZeichnung z_;
    std::vector<TDxfElement> *ziel_;
    QHash<QString, int> ebenen_;
    int64_t elemente_ = 0;
    int64_t punkte_ = 0;
    QString fehler_;
    QString letzter_linientyp_;
};

// The start of each reader: z emptied, the file's size checked (format names it in the message).
bool cad_anfangen(const QByteArray &daten, const char *format, TDxfZeichnung &z, QString &fehler);

// The circle through a, b and c: its centre and the signed sweep (radians) from a over b to c;
// a full circle when c is a. False when the three lie on one line.
bool cad_dreipunktbogen(TDxfPunkt a, TDxfPunkt b, TDxfPunkt c, TDxfPunkt &mitte, double &spanne);

// Segments for an arc of this radius and sweep (radians) whose chords stay within cad_sehne.
int cad_bogenschritte(double radius, double spanne);

// The axis-aligned box of an element (arcs and bulges by their true extremes, texts by their
// insertion point); false for an element without geometry.
bool cad_element_box(const TDxfElement &e, TDxfPunkt &min, TDxfPunkt &max);

// A circle or ellipse about mitte from two conjugate semi-diameters u and v (a circle's axes
// after an affine map): the principal axes lie where the radius is extreme.
TDxfElement cad_ellipse(TDxfPunkt mitte, TDxfPunkt u, TDxfPunkt v);
// The whole outline of a circle or full ellipse, its chords within cad_sehne.
std::vector<TDxfPunkt> cad_ellipsenring(const TDxfElement &e);
// A solid fill with these attributes; its loops go into punkte and zusatz().schleifen.
TDxfElement cad_vollflaeche(const TDxfAttribute &attribute);
// The solid fill of a circle or full ellipse: its outline as the one loop.
TDxfElement cad_vollellipse(const TDxfElement &e, const TDxfAttribute &attribute);

// The ACI and true colour of a colour given as 0xRRGGBB.
void cad_farbe_setzen(TDxfAttribute &a, int32_t rgb);
