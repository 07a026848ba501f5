/*
 * Drives the text tool family: a flowing text placed with one click, a flowing text whose
 * direction a second click sets (wz_fliesstext_oben, wz_fliesstext_links), or a note text whose
 * leader line and shoulder take three clicks. Click handlers snap punktx1 to punktx3 and move the
 * tool phase on; preview handlers draw with an inverting pen, so drawing the same thing again
 * erases it, and gummibandx/gummibandy hold where the last preview was drawn, both negative
 * meaning nothing is shown. The last click runs editordurchgang, which opens the text editor,
 * copies its text and settings into the shared text state and creates the objects inside one undo
 * step. textwerkzeuge_einrichten enters the handlers in the tool family table.
 */
#include "properties/textwerkzeuge.h"

#include "kernel/architektureinstellungen.h"
#include "editing/auswahl.h"
#include "kernel/editorvorgaben.h"
#include "kernel/fensterdienste.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterzustand.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/textbearbeitung.h"
#include "properties/texteditor.h"
#include "kernel/textvorgaben.h"
#include "render/textzustand.h"
#include "render/textfunktionen.h"
#include "kernel/eingabepunkte.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "kernel/ansicht.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "platform/fspinedit.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

bool gezeichnet() { return !(gummibandx < 0 && gummibandy < 0); }

// Non-finite values become 0; others are rounded and clamped to ±16777216 (2^24) before use as
// canvas coordinates.
int32_t pixel(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int32_t(std::clamp<int64_t>(Round(v), -(int64_t(1) << 24), int64_t(1) << 24));
}

// The pen of the previews: it inverts what lies below, so drawing twice restores it.
void vorschaustift(TCanvas &c)
{
    c.Pen.Mode = pmNot;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
}

// Back to plain drawing once a preview phase ends.
void kopierstift()
{
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmCopy;
}

void linie(TCanvas &c, double x1, double y1, double x2, double y2)
{
    c.MoveTo(pixel(x1), pixel(y1));
    c.LineTo(pixel(x2), pixel(y2));
}

// The sample text of the previews; written normally, taken away by the back buffer.
void beispieltext(TCanvas &c, double x, double y, float winkel, bool rechtsbuendig)
{
    const TFont vorher = c.Font;
    const TBrush pinsel = c.Brush;
    // The angle goes in tenths of a degree, so 45.5° becomes 455; font and brush are restored
    // afterwards. Right alignment moves the start left by the text width.
    schrift_setzen(12, 0, int32_t(Round(double(winkel) * 10.0)), 0, 0, 0, 0, QStringLiteral("Verdana"));
    c.Font.Assign(textlogfont);
    c.Brush.Style = bsClear;
    const QString text = QStringLiteral("Beispieltext");
    const double links = rechtsbuendig ? x - c.TextWidth(text) : x;
    c.TextOut(pixel(links), pixel(y), text);
    c.Font = vorher;
    c.Brush = pinsel;
}

// Copies the whole back buffer over the surface, which removes the sample text left by
// beispieltext.
void puffer_zeigen()
{
    TCanvas *c = flaechencanvas();
    if (!c || !ansichtsziele.bildpuffer)
        return;
    c->BitBlt(0, 0, flaechenbreite(), flaechenhoehe(), ansichtsziele.bildpuffer->Bild(), 0, 0, SRCCOPY);
}

// Direction from the first point to (x2, y2); the left tool turns it by 90° and wraps values above
// 360, so 300 becomes 30.
float richtung(double x2, double y2)
{
    float a = 0;
    richtungswinkel(a, punktx1, punkty1, x2, y2);
    if (werkzeugcode == wz_fliesstext_links)
        a += 90;
    if (a > 360)
        a -= 360;
    return a;
}

// Notes are always horizontal; the field is only written when it shows something other than "0".
void winkelfeld_nullen()
{
    auto *feld = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("TextwinkelCL")));
    if (feld && feld->currentText() != QLatin1String("0"))
        feld->setCurrentText(QStringLiteral("0"));
}

// Erases the preview of phase 2 drawn for (gummibandx, gummibandy).
void vorschau2_loeschen()
{
    if (!gezeichnet())
        return;
    TCanvas *c = flaechencanvas();
    if (!c)
        return;
    // Drawing the cross-hair and the line a second time with the inverting pen removes them; the
    // two direction tools also need the buffer for the sample text.
    fadenkreuzzeichnen(gummibandx, gummibandy);
    vorschaustift(*c);
    linie(*c, punktx1, punkty1, gummibandx, gummibandy);
    if (werkzeugcode == wz_fliesstext_oben || werkzeugcode == wz_fliesstext_links)
        puffer_zeigen();
    flaeche_aktualisieren();
    gummibandx = gummibandy = -1;
}

// Erases the preview of phase 3.
void vorschau3_loeschen()
{
    if (!gezeichnet())
        return;
    TCanvas *c = flaechencanvas();
    if (!c)
        return;
    // Both the leader line and the shoulder are drawn again to erase them; phase 3 always shows a
    // sample text, so the buffer is always copied.
    fadenkreuzzeichnen(gummibandx, gummibandy);
    vorschaustift(*c);
    linie(*c, punktx1, punkty1, punktx2, punkty2);
    linie(*c, punktx2, punkty2, gummibandx, punkty2);
    puffer_zeigen();
    flaeche_aktualisieren();
    gummibandx = gummibandy = -1;
}

// " 120 " gives 120; empty or non-numeric text gives vorgabe.
int ganzzahl(const QString &text, int vorgabe)
{
    bool gut = false;
    const int wert = text.trimmed().toInt(&gut);
    return gut ? wert : vorgabe;
}

// Gives object i the current undo stage.
void stempeln(int32_t i)
{
    undozustand_setzen(i, undostufe);
    undotauschzustand_setzen(i, 0);
}

// The editor pass of the tools: the editor opens with angle a; after "OK" with text the
// flowing text is created at (x, y) (surface pixels; for the note text computed here).
void editordurchgang(float a)
{
    TfTextEditor &e = texteditor();
    e.textwinkel->SetValue(a);
    // The font and height boxes of the toolbar win over the stored editor settings when they are
    // not empty.
    QString schrift = editorschriftname;
    if (auto *box = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("FontlistCL"))))
        if (!box->currentText().isEmpty())
            schrift = box->currentText();
    e.SetTextName(schrift);
    QString hoehentext = editorschrifthoehe;
    if (auto *box = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("TexthoeheCL"))))
        if (!box->currentText().isEmpty())
            hoehentext = box->currentText();
    double hoehe = 0;
    try {
        hoehe = zahl_lesen(hoehentext);
    } catch (...) {
        return; // a height that is no number creates nothing
    }
    // Height rounded to two decimals: 3.14159 becomes 3.14.
    e.SetTextHoehe(double(Round(hoehe * 100.0)) / 100.0);
    // Settings that are no integer count as their defaults.
    e.SpinEdit3->setValue(ganzzahl(editorzeilenbreite, 150));
    e.SpinEdit1->setValue(ganzzahl(editorzeilenabstand, 100));
    textabsatzformat = uint8_t(std::clamp(ganzzahl(editorabsatzformat, 4), 0, 255));
    e.clear();
    // The editor takes the focus from the form; with the cursor still confined, that loss would
    // abort the tool while its text is being typed.
    cursorclip(0);
    e.exec();
    fadenkreuzverdeckt = 1;
    // An empty editor after closing creates nothing.
    if (e.LineCount() == 0)
        return;

    const bool hinweis = werkzeugcode == wz_hinweistext;
    textschriftname = e.TextName();
    // The stored height is the editor height × 1.38 in tenths: 10 becomes 138.
    textschrifthoehe = uint16_t(std::clamp<int64_t>(Round(e.TextHoehe() * 1.38 * 10), 0, 65535));
    textabsatzformat = uint8_t(e.TextFormat());
    if (auto *box = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("TexthoeheCL"))))
        box->setCurrentText(FloatToStr(e.TextHoehe()));
    if (auto *box = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("FontlistCL")))) {
        const int index = box->findText(e.TextName());
        if (index >= 0)
            box->setCurrentIndex(index);
        else
            box->setCurrentText(e.TextName());
    }
    editorzeilenbreite = QString::number(e.SpinEdit3->value());
    editorzeilenabstand = QString::number(e.SpinEdit1->value());

    // At most textzeilenmaximum lines are taken; textzeilen and textformatzeilen are filled from
    // index 1.
    textzeilenanzahl = uint8_t(std::min(e.LineCount(), textzeilenmaximum));
    for (int i = 1; i <= textzeilenanzahl; ++i)
        textzeilen[size_t(i)] = e.Line(i - 1);
    for (int i = 1; i <= std::min(e.StyleCount(), textzeilenmaximum); ++i)
        textformatzeilen[size_t(i)] = e.Style(i - 1);

    const auto gemessene_breite = [] {
        int32_t breite = 0;
        for (int i = 1; i <= textzeilenanzahl; ++i)
            breite = std::max(breite, textzeilenbreite_messen(textzeilen[size_t(i)], textformatzeilen[size_t(i)]));
        return breite;
    };
    // With word wrap the width comes from the editor in tenths; otherwise, and always for notes,
    // it is the widest measured line and the format is set to 4.
    if (e.spbWordWrap->isChecked() && !hinweis) {
        textzeilenbreite = e.SpinEdit3->value() * 10;
    } else {
        textzeilenbreite = gemessene_breite();
        textabsatzformat = 4;
    }
    if (!hinweis)
        editorabsatzformat = QString::number(textabsatzformat);
    const float winkel = hinweis ? 0.0f : e.textwinkel->Value();

    double x = punktx1, y = punkty1;
    const double pg = pixelgroesse > 0 ? pixelgroesse : 1.0;
    // A note ends at the shoulder's end when the shoulder runs right, so x moves left by the text
    // width in pixels. y rises above the shoulder by 1.2 line heights plus one line distance per
    // extra line: height 10, pixel size 0.5 and one line gives punkty2 − 33.12.
    if (hinweis) {
        const double w = double(textzeilenbreite) / 10.0;
        const double h = e.TextHoehe();
        x = punktx3 > punktx2 ? punktx3 - w / pg : punktx3;
        y = punkty2 - 1.2 * 1.38 * h / pg - double(textzeilenanzahl - 1) * 1.38 * h * textzeilenabstand / 100.0 / pg;
    }

    undoschritt_beginnen();
    // An object count that has grown shows that the text was created; the new object is the last
    // one.
    const int32_t vorher = objektanzahl;
    fliesstext_anlegen(textschriftname, textzeilenanzahl, x, y, float(textzeilenbreite) / 10.0f,
                       float(e.TextHoehe()), winkel, textabsatzformat, textfarbe, textzweitfarbe,
                       textverlauf, text3drichtung, text3dtiefe, textzeilenabstand);
    if (objektanzahl > vorher)
        stempeln(objektanzahl);
    if (!hinweis) {
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
        texteingabeaktiv = 0;
        return;
    }
    const int32_t text = objektanzahl > vorher ? objektanzahl : 0;
    int32_t linien[2] = {0, 0};
    {
        // The leader line and shoulder use the note's line style and pen; both settings are
        // restored afterwards.
        const int16_t stil = linienstil;
        const uint8_t stift = zeichenstift;
        linienstil = hinweisstil;
        zeichenstift = hinweisstift;
        const int32_t vor_leitlinie = objektanzahl;
        linie_anlegen(textfarbe, punktx1, punkty1, punktx2, punkty2);
        if (objektanzahl > vor_leitlinie) {
            linien[0] = objektanzahl;
            linienenden_setzen(linien[0], hinweispfeil, 0);
            stempeln(linien[0]);
        }
        const int32_t vor_schulter = objektanzahl;
        linie_anlegen(textfarbe, punktx2, punkty2, punktx3, punkty2);
        if (objektanzahl > vor_schulter) {
            linien[1] = objektanzahl;
            stempeln(linien[1]);
        }
        linienstil = stil;
        zeichenstift = stift;
    }
    // Only objects that were actually created are drawn.
    for (int32_t i : {text, linien[0], linien[1]})
        if (i > 0)
            fensterdienste().objektzeichnen(i, 1);
    texteingabeaktiv = 0;
}

} // namespace

void textklick1(QObject *, int32_t x, int32_t y)
{
    // Clicks are ignored while the editor is open.
    if (texteingabeaktiv == 1)
        return;
    if (gezeichnet())
        fadenkreuzzeichnen(gummibandx, gummibandy);
    punkt_fangen(x, y, punktx1, punkty1);
    // While the editor is open the status line shows where the text goes.
    statuszeile_schreiben();
    gummibandx = gummibandy = -1;
    cursorclip(0);
    // The one-click tool opens the editor at once; the others wait for a second point.
    if (werkzeugcode == wz_fliesstext) {
        editordurchgang(0);
    } else {
        phase_setzen(2);
    }
    if (TCanvas *c = flaechencanvas())
        vorschaustift(*c);
}

void textklick2(QObject *, int32_t x, int32_t y)
{
    vorschau2_loeschen();
    kopierstift();
    cursorclip(0);
    // The note tool stores no point here: punktx2 is the point the last textvorschau2 snapped.
    if (werkzeugcode == wz_hinweistext) {
        phase_setzen(3);
        return;
    }
    phase_setzen(1);
    punkt_fangen(x, y, punktx2, punkty2);
    gummibandx = gummibandy = -1;
    // For the direction tools, the second click fixes the text angle given to the editor.
    editordurchgang(richtung(punktx2, punkty2));
}

void textklick3(QObject *, int32_t x, int32_t y)
{
    vorschau3_loeschen();
    phase_setzen(1);
    kopierstift();
    cursorclip(0);
    punkt_fangen(x, y, punktx3, punkty3);
    gummibandx = gummibandy = -1;
    editordurchgang(0);
}

void textvorschau1(QObject *, int32_t x, int32_t y)
{
    // While a click is being handled the point it snapped is kept.
    if (klickinbearbeitung != 1)
        punkt_fangen(x, y, punktx1, punkty1);
    // The point just snapped, not the one of the move before.
    statuszeile_schreiben();
    if (gezeichnet())
        fadenkreuzzeichnen(gummibandx, gummibandy);
    // The cursor is confined to the surface; at its edge, with neither coordinate field focused,
    // the cross-hair is dropped and the cursor released so it can leave.
    if (cursorbegrenzt == 0)
        cursorclip(1);
    cursorposition = GetCursorPos();
    const TRect &r = cursorbereich;
    if (cursorposition.x <= r.Left || cursorposition.y <= r.Top || cursorposition.x >= r.Right - 1 ||
        cursorposition.y >= r.Bottom - 1) {
        bool fokus = false;
        for (const char *feld : {"x1eingabe", "y1eingabe"})
            if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(feld))))
                fokus = fokus || w->hasFocus();
        if (!fokus) {
            gummibandx = gummibandy = -1;
            cursorclip(0);
            return;
        }
    }
    // The cross-hair sits on the rounded snapped point.
    gummibandx = double(Round(punktx1));
    gummibandy = double(Round(punkty1));
    fadenkreuzzeichnen(gummibandx, gummibandy);
}

// The common start of a preview: the cursor snapped into (px, py), the last preview erased,
// the cross-hair there; the canvas to draw the new preview on, or null.
static TCanvas *vorschau_beginnen(int32_t x, int32_t y, double &px, double &py, void (*loeschen)())
{
    // The new point is snapped before the old preview is erased; the erase routines only read the
    // earlier points and gummibandx/gummibandy, which are updated afterwards.
    punkt_fangen(x, y, px, py);
    loeschen();
    statuszeile_schreiben();
    fadenkreuzzeichnen(px, py);
    gummibandx = px;
    gummibandy = py;
    return flaechencanvas();
}

void textvorschau2(QObject *, int32_t x, int32_t y)
{
    TCanvas *c = vorschau_beginnen(x, y, punktx2, punkty2, vorschau2_loeschen);
    if (!c)
        return;
    vorschaustift(*c);
    if (werkzeugcode == wz_hinweistext) {
        linie(*c, punktx1, punkty1, punktx2, punkty2);
        winkelfeld_nullen();
    } else if (werkzeugcode == wz_fliesstext_oben || werkzeugcode == wz_fliesstext_links) {
        beispieltext(*c, punktx1, punkty1, richtung(punktx2, punkty2), false);
        linie(*c, punktx1, punkty1, punktx2, punkty2);
    }
    flaeche_aktualisieren();
}

void textvorschau3(QObject *, int32_t x, int32_t y)
{
    TCanvas *c = vorschau_beginnen(x, y, punktx3, punkty3, vorschau3_loeschen);
    if (!c)
        return;
    // The sample text sits 15 pixels above the shoulder at its end, right-aligned when the
    // shoulder runs right; it is drawn before the inverting pen is set.
    beispieltext(*c, punktx3, punkty2 - 15, 0, punktx3 > punktx2);
    vorschaustift(*c);
    linie(*c, punktx1, punkty1, punktx2, punkty2);
    linie(*c, punktx2, punkty2, punktx3, punkty2);
    winkelfeld_nullen();
    flaeche_aktualisieren();
}

void textabbruch()
{
    // Erases the preview of the current phase, returns to phase 1 and switches to the arrow tool.
    const int phase = aktuelle_phase();
    if (phase == 2)
        vorschau2_loeschen();
    else if (phase == 3)
        vorschau3_loeschen();
    gummibandx = gummibandy = -1;
    phase_setzen(1);
    texteingabeaktiv = 0;
    fensterdienste().pfeilaktiv();
}

void textvorschau_loeschen()
{
    const int phase = aktuelle_phase();
    if (phase == 1) {
        if (gezeichnet()) {
            fadenkreuzzeichnen(gummibandx, gummibandy);
            flaeche_aktualisieren();
        }
    } else if (phase == 2) {
        vorschau2_loeschen();
    } else if (phase == 3) {
        // The note preview would otherwise stay on the surface when another tool is chosen.
        vorschau3_loeschen();
    }
    gummibandx = gummibandy = -1;
}

void textinfo_zeigen()
{
    alles_abwaehlen();
    rahmenloeschen();
    // The text object is selected alone, only when its number lies within the objects.
    if (textobjekt > 0 && textobjekt <= objektanzahlgesamt) {
        auswahlmarke_setzen(textobjekt, 1);
        auswahlmarke_setzen(textobjekt, 0);
    }
    cursorclip(0);
    werkzeugcode = wz_text_bearbeiten;
    texteditor_bearbeiten();
}

void textwerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_text];
    // The tool has three phases; slots four and five are left empty.
    f.klick = {textklick1, textklick2, textklick3, nullptr, nullptr};
    f.vorschau = {textvorschau1, textvorschau2, textvorschau3, nullptr, nullptr};
    f.abbruch = textabbruch;
    f.vorschau_loeschen = textvorschau_loeschen;
}
