#include "tools/freihanddialog.h"

#include "layers/stifteinstellungen.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "kernel/freihand.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

TFSpinEdit *zahlfeld(QWidget *eltern, const char *name, float von, float bis)
{
    auto *f = new TFSpinEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->SetPrecision(0);
    f->SetIncrement(1);
    f->SetMinValue(von);
    f->SetMaxValue(bis);
    return f;
}

// A field's number as the form reads it: held to 0..100.
double gelesen(const TFSpinEdit *f)
{
    const double w = f->GetValue();
    return std::isfinite(w) ? std::clamp(w, 0.0, 100.0) : 0.0;
}

} // namespace

Tfreihand_form::Tfreihand_form(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("freihand_form"));
    setWindowTitle(QStringLiteral("Freihandlinien"));
    auto *aussen = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral(" Optionen der Freihandlinie "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    aussen->addWidget(GroupBox1);
    auto *gitter = new QGridLayout(GroupBox1);
    freihandart_radiogrp = new TRadioGroup(QString::fromUtf8(" Überstand der Freihandlinie "), GroupBox1);
    freihandart_radiogrp->setObjectName(QStringLiteral("freihandart_radiogrp"));
    freihandart_radiogrp->SetItems({QStringLiteral("Länge der Freihandlinie * 1/"),
                                    QString::fromUtf8("Absoluter Überstand in mm")});
    ueb_val = zahlfeld(GroupBox1, "ueb_val", 1, 30);
    ueb_val2 = zahlfeld(GroupBox1, "ueb_val2", 0, 30);
    ausl_val = zahlfeld(GroupBox1, "ausl_val", 0, 20);
    faktor_val = zahlfeld(GroupBox1, "faktor_val", 1, 15);
    // Each overhang field beside its own choice, in the group's rows.
    delete freihandart_radiogrp->layout();
    auto *wahl = new QGridLayout(freihandart_radiogrp);
    for (int k = 0; k < 2; ++k) {
        wahl->addWidget(freihandart_radiogrp->Button(k), k, 0);
        wahl->addWidget(k == 0 ? ueb_val : ueb_val2, k, 1);
    }
    gitter->addWidget(freihandart_radiogrp, 0, 0, 2, 2);
    gitter->addWidget(new QLabel(QStringLiteral("Auslenkungen pro Linie:"), GroupBox1), 2, 0);
    gitter->addWidget(ausl_val, 2, 1);
    gitter->addWidget(new QLabel(QStringLiteral("Auslenkungsfaktor:"), GroupBox1), 3, 0);
    gitter->addWidget(faktor_val, 3, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("Beschleunigte Bildschirmdarstellung"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    aussen->addWidget(CheckBox1);
    auto *knoepfe = new QHBoxLayout;
    aussen->addLayout(knoepfe);
    const auto knopf = [&](QPushButton *&b, const char *name, const char *text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    };
    knopf(BitBtn1, "BitBtn1", "&OK");
    knopf(BitBtn2, "BitBtn2", "A&bbrechen");
    knopf(BitBtn3, "BitBtn3", "&Hilfe");
    knopf(Button2, "Button2", "als &Standard");
    BitBtn1->setDefault(true);
    Button2->hide();
    connect(CheckBox1, &QCheckBox::clicked, this, &Tfreihand_form::CheckBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfreihand_form::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfreihand_form::BitBtn3Click);
    connect(Button2, &QPushButton::clicked, this, &Tfreihand_form::Button2Click);
    FormCreate();
}

double Tfreihand_form::ueberstand() const { return freihandueberstandrelativ == 1 ? freihandteiler : freihandueberstandabsolut; }
double Tfreihand_form::ueberstand_absolut() const { return freihandueberstandabsolut; }
double Tfreihand_form::ueberstand_teiler() const { return freihandteiler; }
double Tfreihand_form::auslenkungen() const { return freihandauslenkungen; }
double Tfreihand_form::auslenkungsfaktor() const { return freihandauslenkungsfaktor; }
bool Tfreihand_form::ueberstand_relativ() const { return freihandueberstandrelativ == 1; }

void Tfreihand_form::FormCreate()
{
    TFreihandOptionen o;
    freihandlinien_lesen(o, this);
    freihandteiler = o.ueberstandrelativ;
    freihandueberstandabsolut = o.ueberstandabsolut;
    freihandauslenkungen = o.auslenkungen;
    freihandauslenkungsfaktor = o.faktor;
    freihandueberstandrelativ = o.relativ != 0 ? 1 : 0;
    freihandschnell = o.beschleunigt != 0 ? 1 : 0;
    freihandwerte_begrenzen();
}

void Tfreihand_form::FormShow()
{
    BitBtn1->setFocus(Qt::OtherFocusReason);
    CheckBox1->setChecked(freihandschnell == 1);
    ueb_val->SetValue(freihandteiler);
    ueb_val2->SetValue(freihandueberstandabsolut);
    ausl_val->SetValue(freihandauslenkungen);
    faktor_val->SetValue(freihandauslenkungsfaktor);
    freihandart_radiogrp->SetItemIndex(freihandueberstandrelativ == 1 ? 0 : 1);
}

void Tfreihand_form::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    FormShow();
}

void Tfreihand_form::CheckBox1Click() { freihandschnell = CheckBox1->isChecked() ? 1 : 0; }

void Tfreihand_form::BitBtn1Click()
{
    freihandschnell = CheckBox1->isChecked() ? 1 : 0;
    freihandteiler = gelesen(ueb_val);
    freihandueberstandabsolut = gelesen(ueb_val2);
    freihandauslenkungen = gelesen(ausl_val);
    freihandauslenkungsfaktor = gelesen(faktor_val);
    freihandueberstandrelativ = freihandart_radiogrp->ItemIndex() == 0 ? 1 : 0;
    freihandueberstand = freihandueberstandrelativ == 1 ? freihandteiler : freihandueberstandabsolut;
    Button2Click();
    accept();
}

void Tfreihand_form::Button2Click()
{
    TFreihandOptionen o;
    o.ueberstandrelativ = freihandteiler;
    o.ueberstandabsolut = freihandueberstandabsolut;
    o.auslenkungen = freihandauslenkungen;
    o.faktor = freihandauslenkungsfaktor;
    o.relativ = freihandueberstandrelativ;
    o.beschleunigt = freihandschnell;
    freihandlinien_schreiben(o);
}

void Tfreihand_form::BitBtn3Click() { hilfe_zeigen(511); }
