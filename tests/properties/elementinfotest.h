// Fixture of the element information dialogs.
// The test and the picture tool share it.
#pragma once

#include "infotesthilfen.h"
#include "metafileschreiber.h"
#include "modalhilfe.h"
#include "testhilfen.h"
#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/radiogruppe.h"
#include "platform/rundung.h"
#include "platform/shape.h"
#include "properties/bezierinfo.h"
#include "properties/bitmapinfo.h"
#include "properties/bogeninfo.h"
#include "properties/gruppeninfo.h"
#include "properties/infodialoge.h"
#include "properties/polygoninfo.h"
#include "properties/symbolinfo.h"
#include "properties/linieninfo.h"
#include "properties/verlaufinfo.h"
#include "platform/fspinedit.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>


// Sets the text while the field has focus, then emits exited as leaving the field would, so the
// dialog's exit handling runs on the new text.
inline void verlassen(TFSpinEdit *f, const QString &text)
{
    f->setFocus();
    f->setText(text);
    emit f->exited();
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so it is
// emitted here by hand for the dialog's handler.
inline void modus(TFuellgruppe *g, int m)
{
    g->ComboBox1->setCurrentIndex(m);
    emit g->ComboBox1->activated(m);
}

// Builds one element per undo step and returns the index that stempeln gives.
class Elementinfo : public InfoTest {
protected:
    // An arc centred on the origin in colour 0x0000FF; the style goes to objektanzahl, the element
    // just created, and defaults to 1.
    int32_t bogen(double r1, double r2, float w1, float w2, int16_t stil = 1)
    {
        undoschritt_beginnen();
        bogen_anlegen(0x0000FF, 0, 0, r1, r2, w1, w2, 0);
        linienstil_setzen(objektanzahl, stil);
        return stempeln();
    }
    int32_t polygon(std::initializer_list<std::pair<double, double>> punkte, TObjektart art = art_polygon)
    {
        undoschritt_beginnen();
        // The global point list is reset first so that points from an earlier call are not carried
        // over.
        punktanzahl = 0;
        for (auto [x, y] : punkte) {
            punktlistex[size_t(punktanzahl)] = x;
            punktlistey[size_t(punktanzahl)] = y;
            ++punktanzahl;
        }
        if (art == art_spline)
            spline_anlegen(0);
        else
            polygon_anlegen(0);
        return stempeln();
    }
};
