#include "properties/gruppeninfo.h"

#include "editing/auswahl.h"
#include "editing/transformationen.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "platform/dienste.h"
#include "properties/infodialoge.h"
#include "properties/symbolinfo.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

TGruppeninformation *Gruppeninformation = nullptr;

namespace {

const QString wandgruppe = QStringLiteral("Mauerlinien");

} // namespace

void gruppe_auswaehlen(int32_t i)
{
    int tiefe = 0;
    for (int32_t k = i; k >= 1 && k <= objektanzahl; ++k) {
        if (objektart(k) == art_gruppenanfang)
            ++tiefe;
        else if (objektart(k) == art_gruppenende)
            --tiefe;
        if (undozustand(k) > 0 && undozustand(k) <= undostufe)
            auswahlmarke_setzen(k, 1);
        if (tiefe <= 0)
            break;
    }
    auswahl_aktualisieren();
}

TGruppeninformation::TGruppeninformation(QWidget *besitzer) : QDialog(besitzer)
{
    auto *raster = infoformular(this, "Gruppeninformation", QStringLiteral("Gruppeninformation"));
    auto *eigen = new QGroupBox(QStringLiteral(" Eigenschaften "), this);
    auto *e = new QGridLayout(eigen);
    Name = new QLineEdit(eigen);
    Name->setObjectName(QStringLiteral("Name"));
    Button1 = new QPushButton(programmsymbol(QStringLiteral("information")), QStringLiteral("Zusatzinformationen anzeigen"), eigen);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    e->addWidget(new QLabel(QStringLiteral("Name:"), eigen), 0, 0);
    e->addWidget(Name, 0, 1);
    e->addWidget(Button1, 1, 0, 1, 2);
    raster->addWidget(eigen, 0, 0, 1, 2);
    auto *koord = new QGroupBox(QStringLiteral(" Koordinaten "), this);
    auto *k = new QGridLayout(koord);
    auto *masse = new QGroupBox(QStringLiteral(" Maße "), this);
    auto *m = new QGridLayout(masse);
    x1 = feldzeile(k, koord, "x1", "X:", 0, 0, einheitenname);
    y1 = feldzeile(k, koord, "y1", "Y:", 1, 0, einheitenname);
    breite = feldzeile(m, masse, "breite", "Breite:", 0, 0, einheitenname);
    hoehe = feldzeile(m, masse, "hoehe", "Höhe:", 1, 0, einheitenname);
    CheckBox1 = new QCheckBox(QStringLiteral("Originalproportionen erhalten"), masse);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    m->addWidget(CheckBox1, 2, 0, 1, 3);
    raster->addWidget(koord, 1, 0);
    raster->addWidget(masse, 1, 1);
    infoknoepfe(this, raster, 2, 2, 538);
    connect(findChild<QPushButton *>(QStringLiteral("BitBtn1")), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    const auto freigeben = [this] { Button1->setEnabled(!Name->text().isEmpty()); };
    connect(Name, &QLineEdit::textChanged, this, [this, freigeben] {
        geaendert_ = true;
        freigeben();
    });
    connect(Name, &QLineEdit::editingFinished, this, freigeben);
    for (TFSpinEdit *f : {x1, y1})
        connect(f, &QLineEdit::textChanged, this, [this] { geaendert_ = true; });
    for (TFSpinEdit *f : {breite, hoehe})
        connect(f, &QLineEdit::textChanged, this, [this] { geaendert_ = groessegeaendert_ = true; });
    connect(breite, &TFSpinEdit::entered, this, [this] { hoehezuletzt_ = false; });
    connect(hoehe, &TFSpinEdit::entered, this, [this] { hoehezuletzt_ = true; });
    connect(breite, &TFSpinEdit::upDownClick, this, [this] { andere_groesse(true); });
    connect(hoehe, &TFSpinEdit::upDownClick, this, [this] { andere_groesse(false); });
    for (TFSpinEdit *f : {x1, y1})
        connect(f, &TFSpinEdit::exited, this, [f] { feld_begrenzen(f); });
    connect(breite, &TFSpinEdit::exited, this, [this] {
        feld_begrenzen(breite);
        andere_groesse(true);
    });
    connect(hoehe, &TFSpinEdit::exited, this, [this] {
        feld_begrenzen(hoehe);
        andere_groesse(false);
    });
}

void TGruppeninformation::andere_groesse(bool ausbreite)
{
    double v = 0;
    if (!CheckBox1->isChecked() || !(verhaeltnis_ > 0) || !std::isfinite(verhaeltnis_))
        return;
    if (ausbreite && feldzahl(breite, v))
        hoehe->setText(FloatToStrF(v / verhaeltnis_, ffFixed, 15, 3));
    else if (!ausbreite && feldzahl(hoehe, v))
        breite->setText(FloatToStrF(v * verhaeltnis_, ffFixed, 15, 3));
}

void TGruppeninformation::fuellen(int32_t i)
{
    objektnummer_ = i;
    infodialogaktiv = 1;
    gruppengrenzen_berechnen(i);
    double ax = 0, ay = 0, bx = 0, by = 0;
    gruppenrahmen(i, ax, ay, bx, by);
    const QString name = objektgruppenname;
    QString tx, ty;
    koordinatentext(tx, ty, std::min(ax, bx), std::min(ay, by));
    x1->setText(tx);
    y1->setText(ty);
    laengentext(tx, std::fabs(bx - ax));
    breite->setText(tx);
    laengentext(ty, std::fabs(by - ay));
    hoehe->setText(ty);
    const double h = std::fabs(by - ay);
    verhaeltnis_ = h > 0 ? std::fabs(bx - ax) / h : 1.0;
    // FormShow.
    bool fliesstext = false;
    for (int32_t k = 1; k <= objektanzahl; ++k)
        if (auswahlmarke(k) == 1 && objektart(k) == art_fliesstext)
            fliesstext = true;
    CheckBox1->setEnabled(!fliesstext);
    if (fliesstext)
        CheckBox1->setChecked(true);
    massstab_ = infomassstab();
    const double f = einheitenfaktor;
    for (TFSpinEdit *feld : {x1, breite}) {
        feld->SetMinValue(float(-2.0 * weltbreite * f * massstab_));
        feld->SetMaxValue(float(2.0 * weltbreite * f * massstab_));
    }
    for (TFSpinEdit *feld : {y1, hoehe}) {
        feld->SetMinValue(float(-2.0 * welthoehe * f * massstab_));
        feld->SetMaxValue(float(2.0 * welthoehe * f * massstab_));
    }
    if (name == wandgruppe) {
        Name->setText(QStringLiteral("Wand"));
        Name->setEnabled(false);
    } else {
        Name->setText(name);
        Name->setEnabled(true);
    }
    Button1->setEnabled(!Name->text().isEmpty() && Name->text() != QLatin1String("Wand"));
    hoehezuletzt_ = false;
    geaendert_ = groessegeaendert_ = false;
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1")))
        ok->setFocus();
}

void TGruppeninformation::Button1Click()
{
    symboldateiname = Name->text();
    symbolinfo().exec();
}

void TGruppeninformation::BitBtn1Click()
{
    if (!geaendert_) {
        fensterdienste().Figurzeichnen();
        accept();
        return;
    }
    if (!felder_pruefen({{x1, "X"}, {y1, "Y"}, {breite, "Breite"}, {hoehe, "Höhe"}}))
        return;
    for (TFSpinEdit *feld : {x1, y1, breite, hoehe})
        feld_begrenzen(feld);
    alles_abwaehlen();
    gruppe_auswaehlen(objektnummer_);
    gefundenesobjekt = objektnummer_;
    aenderung_vorbereiten();
    int32_t i = objektnummer_;
    // The copies for undo stand behind the group: its begin keeps its number.
    if (Name->isEnabled())
        gruppenname_setzen(i, Name->text());
    massstab_ = infomassstab();
    const double f = einheitenfaktor * massstab_;
    double ax = 0, ay = 0, bx = 0, by = 0;
    gruppenrahmen(i, ax, ay, bx, by);
    double w = 0, h = 0;
    feldzahl(breite, w);
    feldzahl(hoehe, h);
    const double rw = std::fabs(bx - ax), rh = std::fabs(by - ay);
    if (groessegeaendert_) {
        w /= f;
        h /= f;
        if (w > 0 && h > 0 && rw != 0 && rh != 0) {
            if (!CheckBox1->isChecked())
                auswahl_skalieren(w / rw, h / rh);
            else if (hoehezuletzt_)
                auswahl_skalieren(h / rh, h / rh);
            else
                auswahl_skalieren(w / rw, w / rw);
        }
    }
    gruppengrenzen_berechnen(i);
    gruppenrahmen(i, ax, ay, bx, by);
    double x = 0, y = 0;
    koordinatentext_lesen(x1->text(), y1->text(), x, y);
    auswahl_verschieben(x - std::min(ax, bx), y - std::min(ay, by));
    gruppengrenzen_berechnen(i);
    auswahl_aufheben();
    accept();
}

void gruppeninfo_zeigen() { infodialog_oeffnen(Gruppeninformation); }
