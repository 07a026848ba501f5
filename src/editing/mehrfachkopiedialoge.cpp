/*
 * Builds the three modal dialogs of the multiple copies and turns what is typed into copy
 * parameters. On every show, each dialog fills its fields from the values kept at its last OK, and
 * it clamps a field when the field is left. On OK it clamps all fields again, keeps their values
 * for the next opening and writes the counts and offsets read by the copy code. The offsets are
 * converted from the user's unit and y-upwards axis into drawing units. Cancel, Esc and closing
 * the window all go through BitBtn2Click, which leaves a count of 0.
 */
#include "editing/mehrfachkopiedialoge.h"

#include "editing/formularbau.h"
#include "editing/mehrfachkopie.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/laengentexte.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "platform/rundung.h"
#include "platform/symbole.h"
#include "platform/fspinedit.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>

#include <algorithm>

// Written only at OK of Tzirkulardialog and shown again by its FormShow.
uint8_t zirkularbezug = 0;

namespace {

// The values typed at the last OK, shown again (offsets in the user's unit, y upwards).
double linearanzahlfeld = 1, linearxfeld = 0, linearyfeld = 0;
double matrixxanzahlfeld = 1, matrixxfeld = 0, matrixyanzahlfeld = 1, matrixyfeld = 0;
double zirkularanzahlfeld = 1, zirkularwinkelfeld = 90;
// 1 when "Im Vollkreis anordnen" was checked at the last OK.
uint8_t zirkularvollkreis = 0;

// User units per drawing unit: the active layer's scale times the unit factor.
double benutzerfaktor() { return ebenenmassstab(aktiveebene) * einheitenfaktor; }

// The largest offset a field takes, in the user's unit.
double hoechstabstand() { return einheitenfaktor * 1000.0 * ebenenmassstab(aktiveebene); }

// A numeric field with stellen decimals that steps by 1. Counts use 0 decimals; offsets and the
// angle use 2.
TFSpinEdit *zahlfeld(QWidget *eltern, const char *name, int stellen)
{
    auto *f = benannt(new TFSpinEdit(eltern), name);
    f->SetPrecision(stellen);
    f->SetIncrement(1);
    return f;
}

void abstandsgrenzen(TFSpinEdit *feld)
{
    // The limit is rounded to a whole number: a maximum of 2540.4 gives a range of −2540 to 2540.
    const float g = float(Round(hoechstabstand()));
    feld->SetMinValue(-g);
    feld->SetMaxValue(g);
}

double gelesen(TFSpinEdit *feld, double min, double max)
{
    // The field is limited by spinwert_begrenzen, and the value read is clamped once more, so the
    // result lies in [min, max] even if the field holds more.
    spinwert_begrenzen(feld, min, max);
    return std::clamp(double(feld->GetValue()), min, max);
}

// The button row "&OK", "A&bbrechen", "&Hilfe" under the fields.
template <class D>
void knopfzeile(D *d, QGridLayout *raster, int zeile)
{
    // Works with any dialog that has BitBtn1 to BitBtn3 and their Click methods; the row spans the
    // three grid columns.
    d->BitBtn1 = knopf(d, "BitBtn1", QStringLiteral("&OK"));
    // Enter presses OK.
    d->BitBtn1->setDefault(true);
    d->BitBtn2 = knopf(d, "BitBtn2", QStringLiteral("A&bbrechen"));
    d->BitBtn3 = knopf(d, "BitBtn3", QStringLiteral("&Hilfe"));
    d->BitBtn1->setIcon(programmsymbol(QStringLiteral("ok")));
    d->BitBtn2->setIcon(programmsymbol(QStringLiteral("abbrechen")));
    d->BitBtn3->setIcon(programmsymbol(QStringLiteral("hilfe")));
    auto *reihe = new QHBoxLayout;
    reihe->addWidget(d->BitBtn1);
    reihe->addWidget(d->BitBtn2);
    reihe->addWidget(d->BitBtn3);
    raster->addLayout(reihe, zeile, 0, 1, 3);
    // The dialog is the context of each connection, so the lambdas that capture it are
    // disconnected when it is destroyed.
    QObject::connect(d->BitBtn1, &QPushButton::clicked, d, [d] { d->BitBtn1Click(); });
    QObject::connect(d->BitBtn2, &QPushButton::clicked, d, [d] { d->BitBtn2Click(); });
    QObject::connect(d->BitBtn3, &QPushButton::clicked, d, [d] { d->BitBtn3Click(); });
}

} // namespace

// ---- "Mehrfachkopie linear"

TLineardialog::TLineardialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Lineardialog"));
    setWindowTitle(QStringLiteral("Mehrfachkopie linear"));
    setModal(true);
    Label1 = beschriftung(this, "Label1", QStringLiteral("Anzahl der Kopien:"));
    Label2 = beschriftung(this, "Label2", QStringLiteral("Verschiebung in X-Richtung:"));
    Label3 = beschriftung(this, "Label3", QStringLiteral("Verschiebung in Y-Richtung:"));
    Label4 = beschriftung(this, "Label4", einheitenname);
    Label5 = beschriftung(this, "Label5", einheitenname);
    edit1 = zahlfeld(this, "edit1", 0);
    edit2 = zahlfeld(this, "edit2", 2);
    edit3 = zahlfeld(this, "edit3", 2);
    auto *raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(edit1, 0, 1);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(edit2, 1, 1);
    raster->addWidget(Label4, 1, 2);
    raster->addWidget(Label3, 2, 0);
    raster->addWidget(edit3, 2, 1);
    raster->addWidget(Label5, 2, 2);
    knopfzeile(this, raster, 3);
    connect(edit1, &TFSpinEdit::exited, this, &TLineardialog::edit1Exit);
    connect(edit2, &TFSpinEdit::exited, this, &TLineardialog::edit2Exit);
    // The y offset shares edit2Exit, which clamps both offset fields.
    connect(edit3, &TFSpinEdit::exited, this, &TLineardialog::edit2Exit);
}

void TLineardialog::showEvent(QShowEvent *ereignis)
{
    // Refills the fields before the base class shows the dialog.
    FormShow();
    QDialog::showEvent(ereignis);
}

void TLineardialog::FormShow()
{
    // The unit name and the offset limits are read anew on each show, so a change of unit or
    // active layer since the last opening is taken up.
    Label4->setText(einheitenname);
    Label5->setText(einheitenname);
    abstandsgrenzen(edit2);
    abstandsgrenzen(edit3);
    edit1->SetValue(linearanzahlfeld);
    edit2->SetValue(linearxfeld);
    edit3->SetValue(linearyfeld);
}

void TLineardialog::edit1Exit() { gelesen(edit1, 1, 99); }

void TLineardialog::edit2Exit()
{
    const double g = hoechstabstand();
    gelesen(edit2, -g, g);
    gelesen(edit3, -g, g);
}

void TLineardialog::BitBtn1Click()
{
    const double g = hoechstabstand();
    // The count is rounded after clamping, so it stays within 1 to 99; the offsets are clamped to
    // plus or minus hoechstabstand.
    linearanzahlfeld = Round(gelesen(edit1, 1, 99));
    linearxfeld = gelesen(edit2, -g, g);
    linearyfeld = gelesen(edit3, -g, g);
    linearanzahl = int32_t(linearanzahlfeld);
    // Offsets are divided by the user factor, and y is negated because the fields count y upwards
    // while the drawing counts it downwards. With f = 2, fields of 5 and 5 give (2.5, −2.5). A
    // factor of 0 gives no offset instead of a division by zero.
    const double f = benutzerfaktor();
    linearverschiebungx = f != 0 ? linearxfeld / f : 0;
    linearverschiebungy = f != 0 ? -linearyfeld / f : 0;
    accept();
}

void TLineardialog::BitBtn2Click()
{
    // 0 is the count that marks a cancel.
    linearanzahl = 0;
    // The base reject is called directly, because reject() is overridden to come here and calling
    // it would recurse.
    QDialog::reject();
}

void TLineardialog::BitBtn3Click() { hilfe_zeigen(515); }

// Esc and closing the window therefore clear the count as well.
void TLineardialog::reject() { BitBtn2Click(); }

// ---- "Mehrfachkopie Matrix"

Tmatrixdialog::Tmatrixdialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("matrixdialog"));
    setWindowTitle(QStringLiteral("Mehrfachkopie Matrix"));
    setModal(true);
    Label1 = beschriftung(this, "Label1", QStringLiteral("Anzahl der Kopien in X-Richtung:"));
    Label2 = beschriftung(this, "Label2", QStringLiteral("Verschiebung in X-Richtung:"));
    Label3 = beschriftung(this, "Label3", QStringLiteral("Anzahl der Kopien in Y-Richtung:"));
    Label4 = beschriftung(this, "Label4", QStringLiteral("Verschiebung in Y-Richtung:"));
    Label5 = beschriftung(this, "Label5", einheitenname);
    Label6 = beschriftung(this, "Label6", einheitenname);
    edit1 = zahlfeld(this, "edit1", 0);
    edit2 = zahlfeld(this, "edit2", 2);
    edit3 = zahlfeld(this, "edit3", 0);
    edit4 = zahlfeld(this, "edit4", 2);
    auto *raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(edit1, 0, 1);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(edit2, 1, 1);
    raster->addWidget(Label5, 1, 2);
    raster->addWidget(Label3, 2, 0);
    raster->addWidget(edit3, 2, 1);
    raster->addWidget(Label4, 3, 0);
    raster->addWidget(edit4, 3, 1);
    raster->addWidget(Label6, 3, 2);
    knopfzeile(this, raster, 4);
    // One handler per kind of field, told which field was left.
    connect(edit1, &TFSpinEdit::exited, this, [this] { anzahlExit(edit1); });
    connect(edit3, &TFSpinEdit::exited, this, [this] { anzahlExit(edit3); });
    connect(edit2, &TFSpinEdit::exited, this, [this] { abstandExit(edit2); });
    connect(edit4, &TFSpinEdit::exited, this, [this] { abstandExit(edit4); });
}

void Tmatrixdialog::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void Tmatrixdialog::FormShow()
{
    Label5->setText(einheitenname);
    Label6->setText(einheitenname);
    abstandsgrenzen(edit2);
    abstandsgrenzen(edit4);
    edit1->SetValue(matrixxanzahlfeld);
    edit2->SetValue(matrixxfeld);
    edit3->SetValue(matrixyanzahlfeld);
    edit4->SetValue(matrixyfeld);
}

// 0 is allowed: with 0 columns or 0 rows, the grid is a single row or a single column.
void Tmatrixdialog::anzahlExit(TFSpinEdit *feld) { gelesen(feld, 0, 99); }

void Tmatrixdialog::abstandExit(TFSpinEdit *feld)
{
    const double g = hoechstabstand();
    gelesen(feld, -g, g);
}

void Tmatrixdialog::BitBtn1Click()
{
    const double g = hoechstabstand();
    // The counts are rounded after clamping to 0 to 99; the values kept for the fields are stored
    // before conversion.
    matrixxanzahlfeld = Round(gelesen(edit1, 0, 99));
    matrixxfeld = gelesen(edit2, -g, g);
    matrixyanzahlfeld = Round(gelesen(edit3, 0, 99));
    matrixyfeld = gelesen(edit4, -g, g);
    matrixanzahlx = int32_t(matrixxanzahlfeld);
    matrixanzahly = int32_t(matrixyanzahlfeld);
    const double f = benutzerfaktor();
    // As in the linear dialog, the offsets are divided by the user factor and y is negated, with
    // no offset when the factor is 0.
    matrixverschiebungx = f != 0 ? matrixxfeld / f : 0;
    matrixverschiebungy = f != 0 ? -matrixyfeld / f : 0;
    accept();
}

void Tmatrixdialog::BitBtn2Click()
{
    matrixanzahlx = 0;
    matrixanzahly = 0;
    QDialog::reject();
}

void Tmatrixdialog::BitBtn3Click() { hilfe_zeigen(517); }

void Tmatrixdialog::reject() { BitBtn2Click(); }

// ---- radial and rotated copies

Tzirkulardialog::Tzirkulardialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("zirkulardialog"));
    setWindowTitle(QStringLiteral("Mehrfachkopie radial"));
    setModal(true);
    Label1 = beschriftung(this, "Label1", QStringLiteral("Anzahl der Kopien:"));
    Label2 = beschriftung(this, "Label2", QStringLiteral("Winkel pro Kopie:"));
    Label3 = beschriftung(this, "Label3", QStringLiteral("Grad"));
    edit1 = zahlfeld(this, "edit1", 0);
    edit2 = zahlfeld(this, "edit2", 2);
    CheckBox1 = benannt(new QCheckBox(QStringLiteral("Im Vollkreis anordnen"), this), "CheckBox1");
    RadioGroup1 = benannt(new TRadioGroup(QStringLiteral("Anordnen um"), this), "RadioGroup1");
    RadioGroup1->SetItems({QStringLiteral("den Schwerpunkt des Bereichs"),
                           QStringLiteral("den Referenzpunkt"), QStringLiteral("den Nullpunkt")});
    auto *raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(edit1, 0, 1);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(edit2, 1, 1);
    raster->addWidget(Label3, 1, 2);
    raster->addWidget(CheckBox1, 2, 0, 1, 3);
    raster->addWidget(RadioGroup1, 3, 0, 1, 3);
    knopfzeile(this, raster, 4);
    connect(CheckBox1, &QCheckBox::clicked, this, &Tzirkulardialog::CheckBox1Click);
    connect(edit1, &TFSpinEdit::exited, this, &Tzirkulardialog::edit1Exit);
    connect(edit2, &TFSpinEdit::exited, this, &Tzirkulardialog::edit2Exit);
}

void Tzirkulardialog::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void Tzirkulardialog::FormShow()
{
    edit1->SetValue(zirkularanzahlfeld);
    edit2->SetValue(zirkularwinkelfeld);
    CheckBox1->setChecked(zirkularvollkreis == 1);
    RadioGroup1->SetItemIndex(zirkularbezug);
    // setChecked emits no clicked signal, so this brings the angle field's state in line with the
    // restored checkbox.
    CheckBox1Click();
}

void Tzirkulardialog::CheckBox1Click()
{
    const bool voll = CheckBox1->isChecked();
    // With a full circle, the angle is computed at OK, so the field is disabled and painted in the
    // button colour.
    edit2->setEnabled(!voll);
    QPalette p = edit2->palette();
    p.setColor(QPalette::Base, palette().color(voll ? QPalette::Button : QPalette::Base));
    edit2->setPalette(p);
}

// Up to 719 copies; 0 is accepted here and marks a cancel at OK.
void Tzirkulardialog::edit1Exit() { gelesen(edit1, 0, 719); }

void Tzirkulardialog::edit2Exit() { gelesen(edit2, -360, 360); }

void Tzirkulardialog::BitBtn1Click()
{
    const int32_t anzahl = int32_t(Round(gelesen(edit1, 0, 719)));
    double winkel = gelesen(edit2, -360, 360);
    // A count below 1 leaves zirkularanzahl at 0, which marks a cancel, and leaves zirkularwinkel
    // unchanged.
    zirkularanzahl = anzahl >= 1 ? anzahl : 0;
    if (zirkularanzahl > 0) {
        if (CheckBox1->isChecked()) {
            // The source and the copies share the circle evenly: 3 copies give 360 / 4 = 90
            // degrees. The value is written into the field so that it is also the angle shown next
            // time.
            winkel = 360.0 / (anzahl + 1);
            edit2->SetValue(winkel);
        } else {
            // Other angles are brought into 0 to 360: −90 becomes 270, while 0 and 360 stay as
            // they are.
            while (winkel < 0)
                winkel += 360;
            while (winkel > 360)
                winkel -= 360;
        }
        zirkularwinkel = float(winkel);
    }
    zirkularanzahlfeld = anzahl;
    // The field's value is kept, not winkel: a typed −90 is shown again as −90, and a full-circle
    // angle is shown as computed.
    zirkularwinkelfeld = edit2->GetValue();
    zirkularvollkreis = CheckBox1->isChecked() ? 1 : 0;
    // A negative item index becomes 0.
    zirkularbezug = uint8_t(std::max(0, RadioGroup1->ItemIndex()));
    accept();
}

void Tzirkulardialog::BitBtn2Click()
{
    zirkularanzahl = 0;
    QDialog::reject();
}

void Tzirkulardialog::BitBtn3Click() { hilfe_zeigen(535); }

void Tzirkulardialog::reject() { BitBtn2Click(); }
