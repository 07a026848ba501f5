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
    bool trenner() const { return signatur == "ZEI.01" || signatur == "PA1.00"; }
    void abschluss()
    {
        if (trenner())
            p.trenner();
    }
    // Header without preview (as the emergency copy), freehand, layer and settings sections;
    // layer 1 "Ebene 1" with sub-layer 1 "Unterebene 1".
    void rahmen(uint16_t blattbreite = 420, uint16_t blatthoehe = 297);
    void ende() { p.byte('Z'); }
};

class DateiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QTemporaryDir ordner;
    TTestfenster fenster;
    QString pfad(const QString &name) const { return ordner.filePath(name); }
};
