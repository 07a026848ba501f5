/*
 * Runs the modal pen table dialog. Each of the 24 pens has a width field in millimetres and a
 * colour shape, laid out in two blocks of twelve. The global table keeps widths as millimetres
 * times 10000, so FormShow divides by 10000 when it loads the fields and werteuebernehmen
 * multiplies back when it stores them. The Normstifte box locks pens 1 to 8 to the standard widths
 * and sets the global flag normbreite. The main window's shortcuts are switched off while the
 * dialog is active, and done() switches them back on however the dialog closes.
 */
#include "layers/stiftdialog.h"

#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/stifte.h"
#include "layers/dialoghilfen.h"
#include "layers/stifteinstellungen.h"
#include "platform/dienste.h"
#include "platform/farbauswahl.h"
#include "platform/rundung.h"
#include "platform/shape.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "platform/fspinedit.h"
#include "view/bedienzustand.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Index 0 holds pen 1; CheckBox1Click reads entry n - 1 for pen n.
const std::array<double, 8> normstiftbreiten = {0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

namespace {

// Widths are typed in millimetres up to 10.
constexpr double breitenmaximum = 10;

} // namespace

TStifte::TStifte(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Stifte"));
    setWindowTitle(QStringLiteral("Stiftbreiten"));
    setModal(true);

    auto *tabelle = new QGridLayout;
    for (int n = 1; n <= 24; ++n) {
        const QString nr = QString::number(n);
        Label[size_t(n)] = new QLabel(QStringLiteral("Stift ") + nr + QStringLiteral(":"), this);
        Label[size_t(n)]->setObjectName(QStringLiteral("Label") + nr);
        auto *e = new TFSpinEdit(this);
        e->setObjectName(QStringLiteral("edit") + nr);
        e->SetMinValue(0);
        e->SetMaxValue(float(breitenmaximum));
        e->SetIncrement(0.05f);
        e->SetPrecision(2);
        edit[size_t(n)] = e;
        auto *s = new TShape(this);
        s->setObjectName(QStringLiteral("Shape") + nr);
        Shape[size_t(n)] = s;
        // Two blocks of twelve pens side by side.
        const int zeile = (n - 1) % 12, spalte = (n - 1) / 12 * 4;
        // Each block uses four columns: label, width field, unit and colour shape. Pen 13 lands in
        // row 0, columns 4 to 7.
        tabelle->addWidget(Label[size_t(n)], zeile, spalte);
        tabelle->addWidget(e, zeile, spalte + 1);
        tabelle->addWidget(new QLabel(QStringLiteral("mm"), this), zeile, spalte + 2);
        tabelle->addWidget(s, zeile, spalte + 3);
        // Each field is range-checked when the user leaves it; the lambda passes the pen number
        // along.
        connect(e, &TFSpinEdit::exited, this, [this, n] { EditExit(n); });
        connect(s, &TShape::mouseDown, this, [this, n] { ShapeMouseDown(n); });
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Normstifte"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Setzt die Breite von Stift 1 bis 8 auf Werte nach DIN"));

    BitBtn2 = dialogknopf(this, "BitBtn2", "&OK", "ok");
    BitBtn2->setDefault(true);
    BitBtn3 = dialogknopf(this, "BitBtn3", "A&bbrechen", "abbrechen");
    BitBtn3->setProperty("Cancel", true);
    BitBtn4 = dialogknopf(this, "BitBtn4", "&Hilfe", "hilfe");
    Button1 = dialogknopf(this, "Button1", "als &Standard", "standard");

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(CheckBox1);
    knoepfe->addStretch();
    for (QPushButton *k : {BitBtn2, BitBtn3, Button1, BitBtn4})
        knoepfe->addWidget(k);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(tabelle);
    auto *linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    spalte->addWidget(linie);
    spalte->addLayout(knoepfe);

    connect(CheckBox1, &QCheckBox::clicked, this, &TStifte::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TStifte::Button1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TStifte::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TStifte::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TStifte::BitBtn4Click);
}

void TStifte::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void TStifte::FormShow()
{
    fensterdienste().clr();
    BitBtn2->setFocus();
    for (size_t n = 1; n <= 24; ++n) {
        // A stored width of 3500 shows as 0.35.
        edit[n]->setText(FloatToStr(double(stiftbreiten[n]) / 10000.0));
        Shape[n]->SetFarbe(stiftfarben[n]);
    }
    const bool norm = normbreite == 1;
    // setChecked does not emit clicked, so CheckBox1Click is called by hand when the box has to
    // change. That call also fills pens 1 to 8 with the standard widths. If the box already
    // matches the flag, only the fields' enabled state is set and their text stays as loaded.
    if (CheckBox1->isChecked() != norm) {
        CheckBox1->setChecked(norm);
        CheckBox1Click();
    } else {
        for (size_t n = 1; n <= 8; ++n)
            feld_freigeben(edit[n], !norm);
    }
}

void TStifte::CheckBox1Click()
{
    // normbreite follows the box at once, not only on OK. Unchecking the box keeps the standard
    // values in the fields and only unlocks them.
    const bool norm = CheckBox1->isChecked();
    for (size_t n = 1; n <= 8; ++n) {
        if (norm)
            edit[n]->setText(FloatToStr(normstiftbreiten[n - 1]));
        feld_freigeben(edit[n], !norm);
    }
    normbreite = norm ? 1 : 0;
}

void TStifte::EditExit(int n)
{
    // Pen numbers outside 1 to 24 are ignored; valid fields are limited to 0 to 10 mm.
    if (n >= 1 && n <= 24)
        spinwert_begrenzen(edit[size_t(n)], 0, breitenmaximum);
}

void TStifte::ShapeMouseDown(int n)
{
    if (n < 1 || n > 24)
        return;
    // Uses the shared colour dialog. The shape changes only when Execute returns true; the pen
    // table itself is not touched until werteuebernehmen runs.
    TFarbdialog &dialog = Farbauswahl();
    dialog.Color = Shape[size_t(n)]->Farbe();
    if (dialog.Execute(this))
        Shape[size_t(n)]->SetFarbe(dialog.Color);
}

void TStifte::werteuebernehmen()
{
    // A width typed and confirmed by Enter was never left: every field is checked first, so
    // all 24 pens are taken or none.
    for (int n = 1; n <= 24; ++n)
        EditExit(n);
    for (size_t n = 1; n <= 24; ++n) {
        // The value is clamped again before scaling. For example, 0.35 mm becomes Round(3500.0) =
        // 3500.
        const double wert = std::clamp(double(edit[n]->Value()), 0.0, breitenmaximum);
        stiftbreiten[n] = Round(wert * 10000);
        stiftfarben[n] = Shape[n]->Farbe();
    }
}

// Saves the table but leaves the dialog open. The global pen table has already been changed by
// werteuebernehmen.
void TStifte::Button1Click()
{
    werteuebernehmen();
    stiftbreiten_schreiben(stiftbreiten, stiftfarben, normbreite);
}

// The lists are refilled from the updated table before the dialog closes, and the drawing is
// repainted only after accept().
void TStifte::BitBtn2Click()
{
    werteuebernehmen();
    stiftbreiten_schreiben(stiftbreiten, stiftfarben, normbreite);
    fensterdienste().shortcutsein();
    stiftlisten_fuellen();
    accept();
    fensterdienste().Figurzeichnen();
}

void TStifte::BitBtn3Click() { reject(); }

void TStifte::BitBtn4Click() { hilfe_zeigen(530); }

void TStifte::changeEvent(QEvent *ereignis)
{
    // The Delete key edits the fields while the dialog is active, and deletes the selection
    // again afterwards.
    if (ereignis->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            fensterdienste().shortcutsaus();
        else
            fensterdienste().shortcutsein();
    }
    QDialog::changeEvent(ereignis);
}

void TStifte::moveEvent(QMoveEvent *ereignis)
{
    // Sets the global flag fadenkreuzverdeckt on every move, as done() does when the dialog
    // closes.
    fadenkreuzverdeckt = 1;
    QDialog::moveEvent(ereignis);
}

void TStifte::enterEvent(QEnterEvent *ereignis)
{
    fensterdienste().toolboxcursor();
    QDialog::enterEvent(ereignis);
}

// done() runs for OK, Abbrechen and the Escape key alike, so the shortcuts are switched back on on
// every way out.
void TStifte::done(int ergebnis)
{
    fadenkreuzverdeckt = 1;
    fensterdienste().shortcutsein();
    QDialog::done(ergebnis);
}
