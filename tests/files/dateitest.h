// Shared pieces of the drawing-file tests: a clean store, a drawing with every element kind,
// comparable descriptions of elements and drawing state, and hand-built files.
#pragma once

#include "testfenster.h"

#include "files/binaerstrom.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Empty store, view 1:1 at the origin, default settings, layer 1/1 named, undo step 1.
void zeichnung_zuruecksetzen();

// Creators that stamp the new element live and return its number.
int32_t neue_linie(double x1, double y1, double x2, double y2, int32_t farbe = 0);

// A gradient of value 7 with both colour flags (option byte 157), stamped live: an outer
// square of 4 points, an inner one of 4, and the point the closing click left.
extern const double zweiumrisspunkte[9][2];
int32_t zweiumrissverlauf_anlegen();

// A drawing with every element kind, attribute, layer, view and information row.
void vollstaendige_zeichnung_anlegen(const QString &schraffurordner);

// Every field of element i's record, its kind and fixed mark, as text.
QString element_beschreibung(int32_t i);
// The live elements in order, one description each.
QStringList elemente();
// The drawing-wide state a file carries, one line per item.
QStringList zeichnungszustand();

// Hand-built files.
struct TDateibau {
    TSchreibpuffer p;
    QByteArray signatur = "ZEI.01";
    uint16_t formatwort = 8;
    int ebenen = 1, unterebenen = 1; // named layers, and named sub-layers of each
    bool trenner() const { return signatur == "ZEI.01" || signatur == "PA1.00"; }
    void abschluss()
    {
        if (trenner())
            p.trenner();
    }
    // Header without preview (as the emergency copy), freehand, layer and settings sections;
    // layers "Ebene 1" … with sub-layers "Unterebene 1" … each.
    void rahmen(uint16_t blattbreite = 420, uint16_t blatthoehe = 297);
    void ende() { p.byte('Z'); }
    // An "L" record with its terminator (when the variant has them).
    void linie(double x1, double y1, double x2, double y2)
    {
        p.byte('L');
        for (double v : {x1, y1, x2, y2})
            p.dbl(v);
        abschluss();
    }
};

// Every record kind of the element stream at known coordinates plus (dx, dy), in the variant
// of b's signature and format word, then the end tag: the older variants store them relative
// to the sheet corner (0, 0), the newest absolutely. Fields that only some variants carry
// hold their defaults, so every variant reads to the same elements. The older variants' "I"
// names the picture file "bild.png" beside the drawing; the others carry png.
void alle_datensaetze(TDateibau &b, double dx, double dy, const QByteArray &png);

// Where the parts of a file lie that the writer made of the current drawing (the store still
// holding that drawing).
struct TDateilage {
    qsizetype kopfende = 0;         // behind the header's terminator, preview included
    qsizetype abschnittende = 0;    // behind the positional sections
    qsizetype stromanfang = 0;      // first byte of the element stream
    QList<qsizetype> elementenden;  // behind each written element (tags, record, terminator)
    qsizetype stromende = 0;        // the end tag
};
TDateilage dateilage(const QByteArray &datei);

class DateiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QTemporaryDir ordner;
    TTestfenster fenster;
    QString pfad(const QString &name) const { return ordner.filePath(name); }
};
