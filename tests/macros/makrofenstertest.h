// Macros run in the main window as the user runs them: the source typed into the editor and
// started by its run button; the elements they make read back from the store; message boxes
// recorded.
#pragma once

#include "oberflaechentest.h"

#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrozustand.h"
#include "platform/dienste.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Fixture whose editor is a child of the main window. Besides the macro folder and the step limit,
// it resets the point, path-start and border globals that a run may leave.
class MakroFensterTest : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // An ASSERT in SetUp stops the test when no temporary folder could be made.
        ASSERT_TRUE(ordner.isValid());
        editor = std::make_unique<TMakroeditor>(fenster.get());
        Makroeditor = editor.get();
        editor->spbNewClick();
        makropfad = ordner.path() + QLatin1Char('/');
        makrodatei.clear();
        makroschrittgrenze = 0;
        // Zeroed so positions from an earlier test's macro do not become this test's starting
        // point.
        makropunktx = makropunkty = 0;
        makropfadanfangx = makropfadanfangy = 0;
        makrorand = 0;
        meldungshaken_setzen([this](const TMeldung &m) {
            meldungen.push_back(m.text);
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        meldungshaken_setzen(nullptr);
        Makroeditor = nullptr;
        editor.reset();
        OberflaechenTest::TearDown();
    }
    void lauf(const QString &quelltext)
    {
        // Cleared per run, so meldung() only ever shows the last box of this run.
        meldungen.clear();
        editor->Quelltext->setPlainText(quelltext);
        editor->Button1->click();
    }
    QString meldung() const { return meldungen.empty() ? QString() : meldungen.back(); }
    QString variable(const QString &name) const
    {
        // An index at or past makrovariablenanzahl() counts as not found, so the result is
        // "<fehlt>". This keeps it apart from a variable whose value is empty.
        const int32_t z = variable_suchen(name);
        return z < makrovariablenanzahl() ? makrovariablen[size_t(z)].wert : QStringLiteral("<fehlt>");
    }
    // Returned by value, so later runs do not change what a test compares.
    std::vector<QString> stapel() const { return makrostapel; }

    // An element as a short text: kind, geometry in drawing units, style and fill values.
    static std::string beschreibung(int32_t i)
    {
        // snprintf cuts anything longer than 599 characters instead of overflowing.
        char b[600];
        int16_t stil = 0;
        // All attributes are read before the switch. Lines print only their style; arcs, polygons
        // and splines print them all.
        objektlinienstil(i, stil);
        uint8_t rand = 0, transparenz = 0;
        int32_t randfarbe = 0, farbe = 0;
        QString schraffur;
        ::rand(i, rand);
        fuellfarbe(i, randfarbe);
        ::transparenz(i, transparenz);
        schraffurname(i, schraffur);
        objektfarbe(i, farbe);
        // Maps rounding noise to zero. A coordinate of -1e-12 would otherwise print as "-1e-12"
        // under %.4g instead of "0".
        const auto z = [](double v) { return std::fabs(v) < 5e-10 ? 0.0 : v; };
        switch (objektart(i)) {
        case art_linie: {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienpunkte(i, x1, y1, x2, y2);
            std::snprintf(b, sizeof b, "L %.4g %.4g %.4g %.4g s%d", z(x1), z(y1), z(x2), z(y2), stil);
            break;
        }
        case art_bogen: {
            double mx = 0, my = 0, rx = 0, ry = 0;
            float w1 = 0, w2 = 0, w3 = 0;
            bogendaten(i, mx, my, rx, ry, w1, w2, w3);
            // Only the centre goes through z; radii and angles print as stored.
            std::snprintf(b, sizeof b, "B %.4g %.4g %.4g %.4g %.4g %.4g %.4g s%d r%d f%d h'%s' t%d c%d", z(mx), z(my),
                          rx, ry, w1, w2, w3, stil, rand, randfarbe, schraffur.toStdString().c_str(), transparenz,
                          farbe);
            break;
        }
        case art_polygon:
        case art_spline: {
            uint16_t n = 0;
            // Fills the global punktlistex/punktlistey with n points, which the loop then reads.
            polygonpunkte_laden(i, n);
            std::string punkte;
            for (uint16_t k = 0; k < n; ++k) {
                char p[60];
                // Each point adds " x,y", so a square prints as " 0,0 10,0 10,10 0,10".
                std::snprintf(p, sizeof p, " %.4g,%.4g", z(punktlistex[k]), z(punktlistey[k]));
                punkte += p;
            }
            std::snprintf(b, sizeof b, "%c%s s%d r%d f%d h'%s' t%d c%d", objektart(i) == art_polygon ? 'P' : 'S',
                          punkte.c_str(), stil, rand, randfarbe, schraffur.toStdString().c_str(), transparenz, farbe);
            break;
        }
        default:
            // Other kinds print only their kind number.
            std::snprintf(b, sizeof b, "art %d", int(objektart(i)));
        }
        return b;
    }
    std::vector<std::string> zeichnung() const
    {
        std::vector<std::string> v;
        // Lists live elements in the order lebende() gives them.
        for (int32_t i : lebende())
            v.push_back(beschreibung(i));
        return v;
    }

    QTemporaryDir ordner;
    std::unique_ptr<TMakroeditor> editor;
    std::vector<QString> meldungen;
};
