// A picture of every information dialog as the user sees it, for a look at them.
#include "fotoziel.h"
#include "elementinfotest.h"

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

TEST_F(Elementinfo, Bildschirmfotos)
{
    const QString ordner = fotoordner();
    // Each picture shows the dialog at its natural size. adjustSize and then processEvents let
    // layout and painting finish before grab, and the file is ordner/name.png, for example
    // fotos/linieninformation.png when KORVIDA_BILDSCHIRMFOTOS is unset. Afterwards BitBtn2 is
    // pressed on whichever dialog was passed in.
    const auto foto = [&ordner](QDialog &d, const char *name) {
        d.adjustSize();
        QApplication::processEvents();
        d.grab().save(ordner + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
        druecken(d, "BitBtn2");
    };
    // Lines, beziers, gradients and bitmaps start a new undo step before they are made. The number
    // stempeln returns is the one oeffnen later opens.
    undoschritt_beginnen();
    linie_anlegen(0x0000FF, 10, -20, 40, -60);
    const int32_t l = stempeln();
    // Each handler is handed over before the oeffnen call that brings up that element's dialog, so
    // it is in place when the dialog shows. The same pair repeats for every element kind below.
    bei_dialog<TLinieninformation>([&](TLinieninformation &d) { foto(d, "linieninformation"); });
    oeffnen(l);
    // bogen returns the element number itself, so no undo step or stempeln is needed.
    const int32_t b = bogen(10, 10, 0, 90, -1);
    bei_dialog<TBogeninformation>([&](TBogeninformation &d) { foto(d, "bogeninformation"); });
    oeffnen(b);
    undoschritt_beginnen();
    bezier_anlegen(0, 1, -2, 3, -4, 5, -6, 7, -8);
    const int32_t z = stempeln();
    bei_dialog<TBezierinformation>([&](TBezierinformation &d) { foto(d, "bezierinformation"); });
    oeffnen(z);
    // A 10 by 10 square given by its four corners.
    const int32_t p = polygon({{0, 0}, {10, 0}, {10, -10}, {0, -10}});
    bei_dialog<TPolygoninformation>([&](TPolygoninformation &d) { foto(d, "polygoninformation"); });
    oeffnen(p);
    undoschritt_beginnen();
    // The gradient takes its outline from the global point list, which must be filled before
    // verlauf_anlegen: three points (0,0), (10,0) and (0,10), a right triangle.
    punktanzahl = 3;
    punktlistex[0] = 0, punktlistey[0] = 0, punktlistex[1] = 10, punktlistey[1] = 0, punktlistex[2] = 0, punktlistey[2] = 10;
    verlauf_anlegen(5, 0x0000FF, 0xFF0000, 1, 1);
    const int32_t v = stempeln();
    bei_dialog<TVerlaufinformation>([&](TVerlaufinformation &d) { foto(d, "verlaufinformation"); });
    oeffnen(v);
    // Only the polygon p is marked, and auswahlvorhanden is set, so auswahl_gruppieren turns it
    // into a group named "Schrank". The later deselection leaves nothing marked when the dialog
    // opens.
    auswahlmarke_setzen(p, 1);
    auswahlvorhanden = 1;
    neuergruppenname = QStringLiteral("Schrank");
    auswahl_gruppieren();
    alles_abwaehlen();
    bei_dialog<TGruppeninformation>([&](TGruppeninformation &d) { foto(d, "gruppeninformation"); });
    // No number was kept for the group, so it is looked up through lebend(art_gruppenanfang).
    oeffnen(lebend(art_gruppenanfang));
    // A plain 40 by 20 pixel image filled with dark cyan serves as the bitmap's content.
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    undoschritt_beginnen();
    bitmap_anlegen(0, bild, 0, 0, 40, 0, 0, 20, 0);
    const int32_t m = stempeln();
    bei_dialog<TBitmapinformation>([&](TBitmapinformation &d) { foto(d, "bitmapinformation"); });
    oeffnen(m);
    symboldateiname = QStringLiteral("Schrank");
    // This handler does not use foto. It fills the third edit field before grabbing, saves under
    // the fixed name symbolinfo.png, and closes with Button2 instead of BitBtn2.
    bei_dialog<TSymbolinfo>([&](TSymbolinfo &d) {
        d.Edit[2]->setText(QStringLiteral("https://example.org"));
        d.adjustSize();
        QApplication::processEvents();
        d.grab().save(ordner + QStringLiteral("/symbolinfo.png"));
        d.Button2->click();
    });
    symbolinfo().exec();
}

