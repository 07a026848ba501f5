/*
 * Edits a cubic Bézier object: fuellen reads its four points into eight fields and its fill
 * attributes into the fill group, and remembers the object number. BitBtn1Click checks the fields,
 * clamps them, reads the points back, draws the old object with weisszeichnen set, selects it,
 * prepares the change, then writes the fill and the points and draws it again. fuellen must run
 * before the OK button, because both work on objektnummer_. Fields are filled in stored order P1,
 * S1, S2, P2 through the felder array, whereas the layout shows end points and support points in
 * separate boxes.
 */
#include "properties/bezierinfo.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/dienste.h"
#include "properties/infodialoge.h"
#include "properties/linienstildialog.h"
#include "platform/fspinedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// Starts null; bezierinfo_zeigen hands it to infodialog_oeffnen.
TBezierinformation *Bezierinformation = nullptr;

TBezierinformation::TBezierinformation(QWidget *besitzer) : QDialog(besitzer)
{
    auto *raster = infoformular(this, "Bezierinformation", QStringLiteral("Bezierinformation"));
    auto *koord = new QGroupBox(QStringLiteral(" Koordinaten "), this);
    auto *k = new QGridLayout(koord);
    auto *stuetz = new QGroupBox(QStringLiteral(" Stützpunkte"), this);
    auto *st = new QGridLayout(stuetz);
    // The member names do not match the labels: dw and y2 hold point 2, xr and yr support point 1,
    // w1 and w2 support point 2.
    xm = feldzeile(k, koord, "xm", "X1 :", 0, 0, einheitenname);
    ym = feldzeile(k, koord, "ym", "Y1 :", 1, 0, einheitenname);
    dw = feldzeile(k, koord, "dw", "X2 :", 2, 0, einheitenname);
    y2 = feldzeile(k, koord, "y2", "Y2 :", 3, 0, einheitenname);
    xr = feldzeile(st, stuetz, "xr", "SX1 :", 0, 0, einheitenname);
    yr = feldzeile(st, stuetz, "yr", "SY1 :", 1, 0, einheitenname);
    w1 = feldzeile(st, stuetz, "w1", "SX2 :", 2, 0, einheitenname);
    w2 = feldzeile(st, stuetz, "w2", "SY2 :", 3, 0, einheitenname);
    // Leaving a field clamps its value to the range that fuellen sets.
    for (TFSpinEdit *f : {xm, ym, dw, y2, xr, yr, w1, w2})
        connect(f, &TFSpinEdit::exited, f, [f] { feld_begrenzen(f); });
    raster->addWidget(koord, 0, 0);
    raster->addWidget(stuetz, 1, 0);
    auto *eigen = new QGroupBox(QStringLiteral(" Eigenschaften "), this);
    auto *e = new QGridLayout(eigen);
    raster->addWidget(eigen, 0, 1, 2, 1);
    infoknoepfe(this, raster, 2, 2, 501);
    // Relies on infoknoepfe having created a button with the object name BitBtn1.
    auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    // The curves' list lacks the last two styles of the main list.
    gruppe = new TFuellgruppe(eigen, e, 0, ok, linienstillistenlaenge - 2);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // activated fires only on a user's choice, not when code sets the index.
    connect(gruppe->ComboBox1, &QComboBox::activated, this, [this] { gruppe->ComboBox1Change(); });
}

void TBezierinformation::fuellen(int32_t i)
{
    objektnummer_ = i;
    double p[8] = {};
    // bezierpunkte delivers P1, S1, S2, P2, which is why felder lists xm, ym, xr, yr, w1, w2, dw,
    // y2.
    bezierpunkte(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    gruppe->lesen(i);
    infodialogaktiv = 1;
    // Field range ±g: with einheitenfaktor 1 and infomassstab 1 every field accepts -10000 to
    // 10000.
    const double g = 10000.0 * einheitenfaktor * infomassstab();
    TFSpinEdit *const felder[8] = {xm, ym, xr, yr, w1, w2, dw, y2}; // in the stored point order
    for (int k = 0; k < 4; ++k) {
        QString tx, ty;
        koordinatentext(tx, ty, p[2 * k], p[2 * k + 1]);
        felder[2 * k]->setText(tx);
        felder[2 * k + 1]->setText(ty);
    }
    for (TFSpinEdit *f : felder) {
        f->SetMinValue(float(-g));
        f->SetMaxValue(float(g));
    }
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1")))
        ok->setFocus();
}

void TBezierinformation::BitBtn1Click()
{
    // On a failed check it returns with the dialog still open and nothing changed.
    if (!felder_pruefen({{xm, "X1"}, {ym, "Y1"}, {dw, "X2"}, {y2, "Y2"}, {xr, "SX1"}, {yr, "SY1"}, {w1, "SX2"}, {w2, "SY2"}}))
        return;
    TFSpinEdit *const felder[8] = {xm, ym, xr, yr, w1, w2, dw, y2};
    double p[8] = {};
    // Clamping before reading means text outside the range reaches the object at the range's edge.
    for (TFSpinEdit *f : felder)
        feld_begrenzen(f);
    for (int k = 0; k < 4; ++k)
        koordinatentext_lesen(felder[2 * k]->text(), felder[2 * k + 1]->text(), p[2 * k], p[2 * k + 1]);
    {
        TAttributsicherung sicherung;
        // The old curve is drawn with weisszeichnen set before its points change; the flag goes
        // back to 0 at once so later drawing is normal.
        weisszeichnen = 1;
        fensterdienste().objektzeichnen(objektnummer_, 1);
        weisszeichnen = 0;
        element_alleine_waehlen(objektnummer_);
        aenderung_vorbereiten();
        // The writes go to gefundenesobjekt as left by the selection and aenderung_vorbereiten,
        // not straight to objektnummer_.
        const int32_t i = gefundenesobjekt;
        gruppe->schreiben(i);
        bezierpunkte_setzen(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        auswahlmarke_setzen(i, 0);
        fensterdienste().objektzeichnen(i, 1);
    }
    // teilneuzeichnen is cleared after the TAttributsicherung block has ended and before the
    // dialog closes.
    teilneuzeichnen = 0;
    accept();
}

void bezierinfo_zeigen() { infodialog_oeffnen(Bezierinformation); }
