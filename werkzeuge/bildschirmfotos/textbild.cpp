// Flowing texts of every kind on the real window and the text editor, for a look: textbild.png,
// and the editor beside it with "_editor" before the extension.
#include "fotoziel.h"
#include "modalhilfe.h"
#include "oberflaechentest.h"

#include "kernel/blaetter.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/textvorgaben.h"
#include "kernel/zeichnungsinfo.h"
#include "properties/texteditor.h"
#include "render/textzustand.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>

namespace {

// text and format have the same length, one format character per text character.
struct Zeile {
    QString text, format;
};

// A line whose words carry the given attribute values, one value per word.
Zeile woerter(const QStringList &liste, const std::vector<uint8_t> &werte)
{
    Zeile z;
    // Every word but the last gets a trailing space, and the space takes that word's attribute.
    // For {"Fett", "Kursiv"} with {1, 2} the text is "Fett Kursiv": 5 format characters for value
    // 1, then 6 for value 2. werte needs one entry per word.
    for (qsizetype k = 0; k < liste.size(); ++k) {
        const QString wort = liste[k] + (k + 1 < liste.size() ? QStringLiteral(" ") : QString());
        z.text += wort;
        z.format += QString(wort.size(), formatzeichen(werte[size_t(k)]));
    }
    return z;
}

// The whole text carries one attribute value, 0 unless given.
Zeile einfach(const QString &text, uint8_t wert = 0) { return {text, QString(text.size(), formatzeichen(wert))}; }

// Lines are stored from index 1 upward, and their count n goes to fliesstext_anlegen as a byte.
// Each text ends with its own undozustand_setzen.
void fliesstext(std::initializer_list<Zeile> zeilen, double x, double y, float breite, float hoehe,
                float winkel = 0, uint8_t absatz = 4, int32_t farbe = RGB(0, 0, 0), int32_t farbe2 = RGB(255, 220, 0),
                uint8_t verlauf = 0, uint8_t richtung = 0, uint8_t tiefe = 0)
{
    int n = 0;
    for (const Zeile &z : zeilen) {
        ++n;
        textzeilen[size_t(n)] = z.text;
        textformatzeilen[size_t(n)] = z.format;
    }
    fliesstext_anlegen(QStringLiteral("Arial"), uint8_t(n), x, y, breite, hoehe, winkel, absatz, farbe, farbe2,
                       verlauf, richtung, tiefe, 100);
    undozustand_setzen(objektanzahl, undostufe);
}

} // namespace

TEST_F(OberflaechenTest, BildDerFliesstexteUndDesEditors)
{
    const QString datei = fotodatei(QStringLiteral("textbild.png"));
    fenster->move(0, 0);
    // Drawing info, scale 50, sheet 3 and placeholder display are set first, so the $ texts below
    // show values.
    zeichnungsinfo.init();
    zeichnungsmassstab = 50;
    aktivesblatt = 3;
    platzhalteranzeigen = 1;
    undoschritt_beginnen();

    const QStringList namen = {"Fett", "Kursiv", "Unterstrichen", "Durchgestrichen", "Hintergrund", "Hoch", "Tief"};
    // Attribute values 1 to 64 are one bit each, so 127 sets all seven at once.
    fliesstext({woerter(namen, {1, 2, 4, 8, 16, 32, 64}), einfach(QStringLiteral("Alle sieben zugleich: 127"), 127),
                einfach(QStringLiteral("Zeichen: € ° ± µ ² ³ Ø ‰"))},
               20, 20, 700, 12, 0, 4, RGB(0, 0, 160));
    // Red text with a dark grey second colour, no gradient, shadow direction 8 and depth 10.
    fliesstext({einfach(QStringLiteral("Schatten 3D")), einfach(QStringLiteral("Richtung 315°"))}, 20, 120, 300, 16, 0,
               4, RGB(200, 0, 0), RGB(40, 40, 40), 0, 8, 10);
    fliesstext({einfach(QStringLiteral("Verlauf horizontal"), 1)}, 380, 120, 400, 16, 0, 4, RGB(0, 0, 255),
               RGB(255, 0, 0), 1);
    fliesstext({einfach(QStringLiteral("Verlauf vertikal HLS"), 1)}, 380, 170, 400, 16, 0, 4, RGB(0, 160, 0),
               RGB(255, 0, 255), 52);
    fliesstext({einfach(QStringLiteral("$ZeiMaszstab"))}, 20, 240, 200, 8);
    fliesstext({einfach(QStringLiteral("$Koor"))}, 20, 270, 200, 8);
    fliesstext({einfach(QStringLiteral("$LetzteAenderungDatum"))}, 20, 320, 200, 8);
    fliesstext({einfach(QStringLiteral("$Blattname"))}, 20, 350, 200, 8);
    // Paragraph alignments 0, 1 and 2 at y 240, 270 and 300 in a second column at x 300.
    for (const auto &[absatz, y] : {std::pair{0, 240}, std::pair{1, 270}, std::pair{2, 300}})
        fliesstext({einfach(QStringLiteral("Ausrichtung %1").arg(absatz))}, 300, y, 300, 8, 0, uint8_t(absatz));
    fliesstext({einfach(QStringLiteral("gedreht um 30°"), 3)}, 700, 420, 300, 10, 30);
    // Height 3 tests the smallest text.
    fliesstext({einfach(QStringLiteral("winziger Text als Linien"))}, 300, 400, 300, 3);

    QApplication::processEvents();
    teilneuzeichnen = 0;
    fenster->Figurzeichnen();
    QApplication::processEvents();
    ASSERT_TRUE(fenster->grab().save(datei));

    // The editor with a styled text, a gradient and its preview.
    const QFileInfo info(datei);
    // The editor picture sits beside the main one: textbild.png becomes textbild_editor.png in the
    // same folder.
    const QString editorbild = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_editor.") +
                               info.suffix();
    TfTextEditor &e = texteditor();
    e.clear();
    e.SetTextName(QStringLiteral("Arial"));
    e.SetTextHoehe(5);
    // The editor's first line repeats the seven attribute words from the drawing.
    const Zeile z = woerter(namen, {1, 2, 4, 8, 16, 32, 64});
    e.SetLine(0, z.text);
    e.SetStyle(0, z.format);
    e.SetLine(1, QStringLiteral("zweite Zeile"));
    // Twelve '3' characters, one for each character of "zweite Zeile".
    e.SetStyle(1, QStringLiteral("333333333333"));
    // The gradient and colours are set before exec so the preview shows them. textverlauf is reset
    // afterwards.
    textverlauf = 1;
    textfarbe = RGB(0, 0, 200);
    textzweitfarbe = RGB(255, 128, 0);
    bool gespeichert = false;
    // gespeichert is true only if the save worked. The handler closes the editor with BitBtn2.
    bei_dialog<TfTextEditor>([&](TfTextEditor &d) {
        QApplication::processEvents();
        gespeichert = d.grab().save(editorbild);
        d.BitBtn2->click();
    });
    e.exec();
    textverlauf = 0;
    EXPECT_TRUE(gespeichert);
}
