/*
 * Shows a dialog that sets font, height, character styles, alignment, line spacing and rotation on
 * every selected flowing text at once, changing only what the user touched. Each control sets its
 * own `..._geaendert` flag when used; the seven tristate boxes also write 1 or 0 into the shared
 * globals `textfett`, `textkursiv` and the rest. After "OK", `texteigenschaften_zeigen` reads each
 * object's format through `fliesstextformat`, overrides only the flagged fields, and rewrites the
 * flagged bits of every character's format value. It then stores the result and, after a font or
 * height change, the new width, then redraws.
 */
#include "properties/texteigenschaften.h"

#include "editing/auswahl.h"
#include "kernel/zahlentext.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterzustand.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "kernel/textvorgaben.h"
#include "render/textzustand.h"
#include "platform/fspinedit.h"
#include "view/ansichtsbefehle.h"
#include "view/zahleneingabe.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Bounds of the text height used both on focus-out and on "OK": a typed 150 ends as 100, a typed
// 0,2 as 0.5.
constexpr double kleinste_hoehe = 0.5, groesste_hoehe = 100;

// Leaving the height box keeps it within its range.
class Hoehenbegrenzer : public QObject {
public:
    // Parented to the box, so the filter is destroyed together with it.
    explicit Hoehenbegrenzer(QComboBox *box) : QObject(box), box_(box) {}
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::FocusOut)
            combowert_begrenzen(box_, kleinste_hoehe, groesste_hoehe);
        // Returning false lets the focus-out event still reach the line edit; the filter only
        // clamps the box's text as a side effect.
        return false;
    }

private:
    QComboBox *box_;
};

// Builds a checkable, auto-raised tool button; the constructor puts the three of them into one
// button group, which makes them mutually exclusive.
QToolButton *ausrichtungsknopf(QWidget *eltern, const char *name, const char *symbol, const QString &hinweis)
{
    auto *k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    k->setToolTip(hinweis);
    k->setCheckable(true);
    k->setAutoRaise(true);
    return k;
}

// Applies one style bit only when its box was used: with wert 5 (bold + underline), maske 2,
// geaendert true and flagge 1 the result is 7; with maske 1 and flagge 0 it is 4; with geaendert
// false it stays 5.
uint8_t bit_setzen(uint8_t wert, uint8_t maske, bool geaendert, uint8_t flagge)
{
    if (!geaendert)
        return wert;
    return flagge == 1 ? uint8_t(wert | maske) : uint8_t(wert & ~maske);
}

} // namespace

// Kept across calls; `texteigenschaften_zeigen` decides whether to reuse or rebuild it.
TTextEigenschaften *TextEigenschaften = nullptr;

TTextEigenschaften::TTextEigenschaften(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("TextEigenschaften"));
    setWindowTitle(QStringLiteral("Texteigenschaften"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *gitter = new QGridLayout(this);

    gitter->addWidget(new QLabel(QStringLiteral("Schriftart:"), this), 0, 0);
    Fontlist = new QFontComboBox(this);
    Fontlist->setObjectName(QStringLiteral("Fontlist"));
    Fontlist->setEditable(false);
    // No font is preselected, so the list says nothing about the selection until the user picks
    // one.
    Fontlist->setCurrentIndex(-1);
    gitter->addWidget(Fontlist, 0, 1, 1, 3);

    gitter->addWidget(new QLabel(QStringLiteral("Schriftgröße:"), this), 1, 0);
    Texthoehe = new QComboBox(this);
    Texthoehe->setObjectName(QStringLiteral("Texthoehe"));
    Texthoehe->setEditable(true);
    Texthoehe->setInsertPolicy(QComboBox::NoInsert);
    // Offers the eight preset heights texthoehen[1]..texthoehen[8], each divided by 10000 for
    // display.
    for (size_t k = 1; k <= 8; ++k)
        Texthoehe->addItem(FloatToStr(double(texthoehen[k]) / 10000.0));
    // Four characters are enough for the largest allowed height, "100" or e.g. "99,5".
    Texthoehe->lineEdit()->setMaxLength(4);
    Texthoehe->setCurrentIndex(-1);
    Texthoehe->setEditText(QString());
    Texthoehe->lineEdit()->installEventFilter(new Hoehenbegrenzer(Texthoehe));
    gitter->addWidget(Texthoehe, 1, 1);

    const auto box = [this, gitter](const char *name, const QString &text, int zeile, int spalte) {
        auto *b = new QCheckBox(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // A partially checked box means "leave this style as each text has it"; only a click turns
        // it into a decision.
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
        gitter->addWidget(b, zeile, spalte);
        return b;
    };
    CheckBox2 = box("CheckBox2", QStringLiteral("Fett"), 2, 0);
    CheckBox3 = box("CheckBox3", QStringLiteral("Kursiv"), 2, 1);
    CheckBox4 = box("CheckBox4", QStringLiteral("Unterstrichen"), 2, 2);
    CheckBox1 = box("CheckBox1", QStringLiteral("Durchgestrichen"), 3, 0);
    CheckBox5 = box("CheckBox5", QStringLiteral("Hochgestellt"), 3, 1);
    CheckBox6 = box("CheckBox6", QStringLiteral("Tiefgestellt"), 3, 2);
    CheckBox7 = box("CheckBox7", QStringLiteral("Gefüllter Hintergrund"), 4, 0);

    gitter->addWidget(new QLabel(QStringLiteral("Ausrichtung:"), this), 5, 0);
    auto *knoepfe = new QWidget(this);
    auto *reihe = new QHBoxLayout(knoepfe);
    reihe->setContentsMargins(0, 0, 0, 0);
    linksbuendig = ausrichtungsknopf(knoepfe, "linksbuendig", "linksbuendig", QStringLiteral("Linksbündig"));
    zentriert = ausrichtungsknopf(knoepfe, "zentriert", "zentriert", QStringLiteral("Zentriert"));
    rechtsbuendig = ausrichtungsknopf(knoepfe, "rechtsbuendig", "rechtsbuendig", QStringLiteral("Rechtsbündig"));
    // Button ids 0, 1, 2 are left, centred and right; the id is stored as `ausrichtung` and later
    // written unchanged into the paragraph format.
    auto *gruppe = new QButtonGroup(this);
    int nummer = 0;
    for (QToolButton *k : {linksbuendig, zentriert, rechtsbuendig}) {
        reihe->addWidget(k);
        gruppe->addButton(k, nummer++);
    }
    reihe->addStretch(1);
    gitter->addWidget(knoepfe, 5, 1, 1, 3);
    connect(gruppe, &QButtonGroup::idClicked, this, [this](int id) {
        ausrichtung = uint8_t(id);
        ausrichtung_geaendert = true;
    });

    gitter->addWidget(new QLabel(QStringLiteral("Zeilenabstand:"), this), 6, 0);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The spin box allows up to 300 %, but on "OK" the value is cut to 255 to fit the stored byte.
    SpinEdit1->setRange(0, 300);
    SpinEdit1->setValue(100);
    gitter->addWidget(SpinEdit1, 6, 1);
    gitter->addWidget(new QLabel(QStringLiteral("%"), this), 6, 2);

    gitter->addWidget(new QLabel(QStringLiteral("Drehwinkel:"), this), 7, 0);
    FSpinEdit1 = new TFSpinEdit(this);
    FSpinEdit1->setObjectName(QStringLiteral("FSpinEdit1"));
    FSpinEdit1->SetMinValue(-360);
    FSpinEdit1->SetMaxValue(360);
    FSpinEdit1->SetIncrement(1);
    FSpinEdit1->SetPrecision(0);
    FSpinEdit1->SetValue(0);
    gitter->addWidget(FSpinEdit1, 7, 1);
    gitter->addWidget(new QLabel(QStringLiteral("°"), this), 7, 2);

    auto *unten = new QHBoxLayout;
    OKButton = new QPushButton(programmsymbol(QStringLiteral("ok")), QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    BitBtn2 = new QPushButton(programmsymbol(QStringLiteral("abbrechen")), QStringLiteral("A&bbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(programmsymbol(QStringLiteral("hilfe")), QStringLiteral("&Hilfe"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    unten->addStretch(1);
    for (QPushButton *b : {OKButton, BitBtn2, BitBtn3}) {
        b->setAutoDefault(false);
        unten->addWidget(b);
    }
    gitter->addLayout(unten, 8, 0, 1, 4);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [] { hilfe_zeigen(543); });

    connect(Fontlist, &QComboBox::activated, this, [this] { schrift_geaendert = true; });
    // What the user types or picks; the clamp writing the box back is no change of its own.
    connect(Texthoehe->lineEdit(), &QLineEdit::textEdited, this, [this] { hoehe_geaendert = true; });
    connect(Texthoehe, &QComboBox::activated, this, [this] { hoehe_geaendert = true; });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { abstand_geaendert = true; });
    connect(FSpinEdit1, &QLineEdit::textEdited, this, [this] { winkel_geaendert = true; });
    connect(FSpinEdit1, &TFSpinEdit::upDownClick, this, [this] { winkel_geaendert = true; });
    // The lambdas keep references to these flags and globals, so every click writes straight into
    // them, not into copies.
    kaestchen(CheckBox2, fett_geaendert, textfett);
    kaestchen(CheckBox3, kursiv_geaendert, textkursiv);
    kaestchen(CheckBox4, unterstrichen_geaendert, textunterstrichen);
    kaestchen(CheckBox1, durchgestrichen_geaendert, textdurchgestrichen);
    kaestchen(CheckBox5, hoch_geaendert, texthochgestellt);
    kaestchen(CheckBox6, tief_geaendert, texttiefgestellt);
    kaestchen(CheckBox7, hintergrund_geaendert, texthintergrund);
    // Raised and lowered exclude each other.
    connect(CheckBox5, &QCheckBox::clicked, this, [this] {
        // Checking one of raised/lowered forces the other to unchecked and marks it changed with
        // flag 0, so on "OK" its bit is cleared on every character.
        if (CheckBox5->checkState() == Qt::Checked) {
            CheckBox6->setTristate(false);
            CheckBox6->setCheckState(Qt::Unchecked);
            tief_geaendert = true;
            texttiefgestellt = 0;
        }
    });
    connect(CheckBox6, &QCheckBox::clicked, this, [this] {
        if (CheckBox6->checkState() == Qt::Checked) {
            CheckBox5->setTristate(false);
            CheckBox5->setCheckState(Qt::Unchecked);
            hoch_geaendert = true;
            texthochgestellt = 0;
        }
    });
}

// Wires one tristate box: each click sets geaendert and writes 1 for checked, 0 otherwise into
// flagge.
void TTextEigenschaften::kaestchen(QCheckBox *box, bool &geaendert, uint8_t &flagge)
{
    // The first click leaves the box checked and turns tristate off, so after that a click can no
    // longer bring the undecided state back.
    connect(box, &QCheckBox::clicked, this, [box, &geaendert, &flagge] {
        // Once decided, the box only toggles between checked and unchecked.
        if (box->checkState() != Qt::PartiallyChecked)
            box->setTristate(false);
        geaendert = true;
        flagge = box->checkState() == Qt::Checked ? 1 : 0;
    });
}

void TTextEigenschaften::done(int ergebnis)
{
    // Sets the global `fadenkreuzverdeckt` to 1 for every result, whether OK or cancel, before the
    // dialog closes.
    fadenkreuzverdeckt = 1;
    QDialog::done(ergebnis);
}

// Runs the dialog modally and, on "OK", applies the changed properties to each selected flowing
// text as one prepared change.
void texteigenschaften_zeigen()
{
    // The boxes write into these globals while the dialog is open; the values saved here are put
    // back at the end.
    const uint8_t fett = textfett, kursiv = textkursiv, unterstrichen = textunterstrichen;
    // A fresh dialog for every command: its boxes start undecided.
    if (!fensterdienste().dialog_anlegen(QStringLiteral("texteigenschaften"))) {
        // When `dialog_anlegen` returns false, the old instance is destroyed, so the next lines
        // build a new one.
        delete TextEigenschaften;
        TextEigenschaften = nullptr;
    }
    if (!TextEigenschaften)
        TextEigenschaften = new TTextEigenschaften(nullptr);
    TTextEigenschaften &d = *TextEigenschaften;
    if (d.exec() == QDialog::Accepted) {
        const QString schrift = d.Fontlist->currentText();
        // Clamps the box text the same way the focus-out filter does, in case "OK" was pressed
        // while the box still had focus.
        combowert_begrenzen(d.Texthoehe, kleinste_hoehe, groesste_hoehe);
        double hoehe = kleinste_hoehe;
        try {
            // A text that cannot be converted keeps the smallest height; a non-finite result is
            // replaced the same way just below.
            hoehe = std::clamp(textzuzahl(d.Texthoehe->currentText()), kleinste_hoehe, groesste_hoehe);
        } catch (const EConvertError &) {
        }
        if (!std::isfinite(hoehe))
            hoehe = kleinste_hoehe;
        // Written on every "OK", even when no alignment button was clicked; `ausrichtung` then
        // keeps whatever value the dialog started with.
        textabsatzformat = d.ausrichtung;
        const uint8_t abstand_neu = uint8_t(std::clamp(d.SpinEdit1->value(), 0, 255));
        const float winkel_neu = d.FSpinEdit1->Value();

        aenderung_vorbereiten();
        // Object numbers run from 1 to objektanzahl; only objects with selection mark 1 and type
        // art_fliesstext are changed, all others are skipped.
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            if (auswahlmarke(i) != 1 || objektart(i) != art_fliesstext)
                continue;
            QString name;
            float h = 0, breite = 0, winkel = 0;
            uint8_t absatz = 0, verlauf = 0, richtung = 0, tiefe = 0, abstand = 100;
            // Reads the full current format first, so every field whose flag is false is written
            // back exactly as it was.
            fliesstextformat(i, name, h, breite, winkel, absatz, verlauf, richtung, tiefe, abstand);
            if (d.schrift_geaendert)
                name = schrift;
            if (d.hoehe_geaendert)
                h = float(hoehe);
            if (d.ausrichtung_geaendert)
                absatz = d.ausrichtung;
            if (d.abstand_geaendert)
                abstand = abstand_neu;
            if (d.winkel_geaendert)
                winkel = winkel_neu;
            double x = 0, y = 0;
            uint8_t zeilen = 0;
            // Fills the line count used below. The format lines edited in place are the shared
            // `textformatzeilen` entries 1..zeilen, capped at textzeilenmaximum, which
            // `fliesstextformatzeilen_setzen` then stores for this object.
            fliesstextzeilen(i, x, y, zeilen);
            for (int k = 1; k <= zeilen && k <= textzeilenmaximum; ++k) {
                QString &format = textformatzeilen[size_t(k)];
                for (qsizetype z = 0; z < format.size(); ++z) {
                    // Bit values per character: 1 bold, 2 italic, 4 underlined, 8 struck out, 16
                    // filled background, 32 raised, 64 lowered.
                    uint8_t v = formatzifferwert(format[z]);
                    const uint8_t vorher = v;
                    v = bit_setzen(v, 1, d.fett_geaendert, textfett);
                    v = bit_setzen(v, 2, d.kursiv_geaendert, textkursiv);
                    v = bit_setzen(v, 4, d.unterstrichen_geaendert, textunterstrichen);
                    v = bit_setzen(v, 8, d.durchgestrichen_geaendert, textdurchgestrichen);
                    v = bit_setzen(v, 32, d.hoch_geaendert, texthochgestellt);
                    v = bit_setzen(v, 64, d.tief_geaendert, texttiefgestellt);
                    v = bit_setzen(v, 16, d.hintergrund_geaendert, texthintergrund);
                    // Characters whose value did not change keep their original format character.
                    if (v != vorher)
                        format[z] = formatzeichen(v);
                }
            }
            fliesstextformat_setzen(i, name, h, breite, winkel, absatz, verlauf, richtung, tiefe, abstand);
            fliesstextformatzeilen_setzen(i);
            if (d.schrift_geaendert || d.hoehe_geaendert) {
                // The width follows the new font; the lines are not re-wrapped.
                textschriftname = name;
                // The measuring height is the text height times 1.38, in tenths: 3.5 mm gives
                // 48.3, rounded to 48, with the result held to 0..65535.
                textschrifthoehe = uint16_t(std::clamp<int64_t>(Round(double(h) * 1.38 * 10), 0, 65535));
                int32_t w = 0;
                for (int k = 1; k <= zeilen && k <= textzeilenmaximum; ++k)
                    w = std::max(w, textzeilenbreite_messen(textzeilen[size_t(k)], textformatzeilen[size_t(k)]));
                // The widest measured line divided by 10 and rounded becomes the width: 1234 gives
                // 123.
                fliesstextbreiten_setzen(i, float(Round(double(w) / 10.0)));
            }
        }
        // After all objects are done, marks the drawing as changed, clears the selection and its
        // frame, and redraws the figure.
        zeichnunggeaendert = 1;
        alles_abwaehlen();
        rahmenloeschen();
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
    }
    // Only bold, italic and underline are restored to their values from before the dialog; the
    // other four style globals keep what the boxes last wrote.
    textfett = fett;
    textkursiv = kursiv;
    textunterstrichen = unterstrichen;
}
