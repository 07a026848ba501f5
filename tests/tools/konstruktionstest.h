// Fixture of the construction tools on the real window.
// The test and the picture tool share it.
#pragma once

#include "oberflaechentest.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "view/eingabeboxen.h"
#include "kernel/hilfslinienoptionen.h"
#include "tools/konstruktionswerkzeuge.h"
#include <QPushButton>
#include <cmath>
#include <functional>


struct Linie {
    double x1, y1, x2, y2;
};

// Reads the endpoints of element i through linienpunkte into one value, so a test can compare each
// coordinate against the expected line.
inline Linie linie_von(int32_t i)
{
    Linie l{};
    linienpunkte(i, l.x1, l.y1, l.x2, l.y2);
    return l;
}

struct Bogen {
    double mx, my, rx, ry;
    float start, ende, drehung;
};

// Reads centre, radii, start and end angle and rotation of arc element i through bogendaten in the
// same way.
inline Bogen bogen_von(int32_t i)
{
    Bogen b{};
    bogendaten(i, b.mx, b.my, b.rx, b.ry, b.start, b.ende, b.drehung);
    return b;
}

// Answers the entry box when it opens: types the text and presses OK, or "Abbrechen" when
// text is empty. Whatever else is modal is closed, so a test never hangs.
class Boxantwort : public QObject {
public:
    // The 20 ms timer keeps firing while the click under test runs the box's modal loop, so the
    // answer is given from inside that loop; the object must therefore exist before the click that
    // opens the box.
    explicit Boxantwort(QString text) : text_(std::move(text))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { versuchen(); });
        timer_.start();
    }
    // Set only when the modal widget was the entry box; vorschlag then holds the text the box
    // offered on opening, read before anything is typed over it.
    bool geoeffnet = false;
    QString vorschlag;

private:
    // Polling stops at the first modal widget found, so one Boxantwort answers exactly one box;
    // any other modal window is just closed so that the click can return.
    void versuchen()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        timer_.stop();
        auto *box = qobject_cast<TEingabefenster *>(w);
        if (!box) {
            w->close();
            return;
        }
        geoeffnet = true;
        vorschlag = box->Edit1->text();
        if (text_.isEmpty()) {
            box->BitBtn2->click();
            return;
        }
        box->Edit1->setText(text_);
        box->Button1->click();
    }
    QString text_;
    QTimer timer_;
};

class Konstruktionswerkzeuge : public OberflaechenTest {
protected:
    // Every case starts with guide lines off, pen 1 in red and all three stored distances and both
    // fixed-distance fields at 0, so no distance carries over from an earlier case; an undo step
    // is begun last.
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        hilfsgeraden = 0;
        hilfslinienstift = 1;
        hilfslinienfarbe = 0xFF0000;
        parallelabstand = referenzabstand = bogenabstand = 0;
        for (const char *f : {"FSpinEdit3", "FSpinEdit5"})
            element_wert_setzen(QString::fromLatin1(f), 0);
        undoschritt_beginnen();
    }
    void TearDown() override
    {
        // The checks let TearDown run even when no window or Timer5 exists.
        if (fenster && fenster->Timer5)
            fenster->Timer5->stop();
        OberflaechenTest::TearDown();
    }
    // Writes the current object count into the undo and swap state, so a later undo of a tool's
    // work stops at the elements a test made itself; returns objektanzahl.
    int32_t stempeln()
    {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    int32_t linie(double x1, double y1, double x2, double y2)
    {
        linie_anlegen(0, x1, y1, x2, y2);
        return stempeln();
    }
    int32_t bogen(double mx, double my, double rx, double ry, float s = 0, float e = 360)
    {
        bogen_anlegen(0, mx, my, rx, ry, s, e, 0);
        return stempeln();
    }
    // Sets the tool by its code, puts it in phase 1 and redraws the surface.
    void werkzeug(TWerkzeugcode code)
    {
        werkzeugcode = code;
        phase_setzen(1);
        fenster->Figurzeichnen();
    }
    // The elements the tool made; one undo takes them all, one redo brings them back.
    std::vector<int32_t> neue(size_t vorher)
    {
        std::vector<int32_t> l = lebende();
        // min keeps the start inside the list: with three live elements and vorher 1 the last two
        // are returned, with vorher 5 none.
        return std::vector<int32_t>(l.begin() + std::min(vorher, l.size()), l.end());
    }
    // Called after the tool ran, with vorher the live count before it: one undo must drop exactly
    // the tool's elements and one redo must bring all of them back.
    void undo_redo(size_t vorher)
    {
        const size_t nachher = lebende().size();
        rueckgaengig();
        EXPECT_EQ(lebende().size(), vorher);
        wiederherstellen();
        EXPECT_EQ(lebende().size(), nachher);
    }
};
