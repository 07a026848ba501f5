#include "files/speicherung.h"

#include "files/speicheroptionen.h"
#include "kernel/bildaufbau.h"
#include "layers/ordnereinstellungen.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "platform/rundung.h"
#include "platform/fspinedit.h"
#include "view/pathdialog.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

template <class T>
T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QCheckBox *kasten(QWidget *eltern, const char *name, const char *text)
{
    return benannt(new QCheckBox(QString::fromUtf8(text), eltern), name);
}

uint8_t angekreuzt(const QCheckBox *k) { return k->isChecked() ? 1 : 0; }

} // namespace

TSpeicherung::TSpeicherung(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Speicherung"));
    setWindowTitle(QStringLiteral("Speichern"));
    setModal(true);

    RadioGroup1 = benannt(new TRadioGroup(QStringLiteral("bei Programmende"), this), "RadioGroup1");
    RadioGroup1->SetItems({QStringLiteral("Immer ohne Nachfrage"), QStringLiteral("Speichern nachfragen"),
                           QStringLiteral("Nicht speichern")});
    CheckBox2 = kasten(this, "CheckBox2", "Sicherheitskopie anlegen");

    GroupBox1 = benannt(new QGroupBox(QStringLiteral("Automatisch speichern"), this), "GroupBox1");
    CheckBox1 = kasten(GroupBox1, "CheckBox1", "aktiv");
    Label1 = benannt(new QLabel(QStringLiteral("Alle"), GroupBox1), "Label1");
    edit1 = benannt(new TFSpinEdit(GroupBox1), "edit1");
    Label2 = benannt(new QLabel(QStringLiteral("Minuten"), GroupBox1), "Label2");
    CheckBox5 = kasten(GroupBox1, "CheckBox5", "In abweichendem Verzeichnis speichern");
    Edit2 = benannt(new QLineEdit(GroupBox1), "Edit2");
    SpeedButton1 = benannt(new QToolButton(GroupBox1), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    CheckBox3 = kasten(GroupBox1, "CheckBox3", "Autosavedatei beim Schließen löschen");

    GroupBox2 = benannt(new QGroupBox(QStringLiteral("DXF Dateien"), this), "GroupBox2");
    CheckBox6 = kasten(GroupBox2, "CheckBox6", "Mit Hilfslinien exportieren");
    CheckBox4 = kasten(GroupBox2, "CheckBox4", "Mit Schraffuren exportieren");
    CheckBox7 = kasten(GroupBox2, "CheckBox7", "Mit ausgeblendeten  Objekten exportieren");
    RadioGroup2 = benannt(new TRadioGroup(QStringLiteral("Splines && Bézierkurven"), GroupBox2),
                          "RadioGroup2");
    RadioGroup2->SetItems({QStringLiteral("Nur Definitionspunkte exportieren"),
                           QStringLiteral("Grob berechnen"), QStringLiteral("Genau berechnen")});
    CheckBox8 = kasten(GroupBox2, "CheckBox8", "Bögen mit hoher Auflösung exportieren");

    Button1 = benannt(new QPushButton(QStringLiteral("&OK"), this), "Button1");
    Button1->setDefault(true);
    Button2 = benannt(new QPushButton(QStringLiteral("A&bbrechen"), this), "Button2");
    Button2->setProperty("Cancel", true);
    Button3 = benannt(new QPushButton(QStringLiteral("&Hilfe"), this), "Button3");

    PathDialog1 = benannt(new TPathDialog(this), "PathDialog1");
    PathDialog1->Title = QStringLiteral("Verzeichnis für automatisches  Speichern");
    PathDialog1->Options = poReturnOnlyFsDirs;

    auto *intervall = new QHBoxLayout;
    intervall->addWidget(CheckBox1);
    intervall->addWidget(Label1);
    intervall->addWidget(edit1);
    intervall->addWidget(Label2);
    auto *ordner = new QHBoxLayout;
    ordner->addWidget(Edit2);
    ordner->addWidget(SpeedButton1);
    auto *auto1 = new QVBoxLayout(GroupBox1);
    auto1->addLayout(intervall);
    auto1->addWidget(CheckBox5);
    auto1->addLayout(ordner);
    auto1->addWidget(CheckBox3);
    auto *dxf = new QVBoxLayout(GroupBox2);
    dxf->addWidget(CheckBox6);
    dxf->addWidget(CheckBox4);
    dxf->addWidget(CheckBox7);
    dxf->addWidget(RadioGroup2);
    dxf->addWidget(CheckBox8);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton *k : {Button1, Button2, Button3})
        knoepfe->addWidget(k);
    auto *gesamt = new QGridLayout(this);
    gesamt->addWidget(RadioGroup1, 0, 0);
    gesamt->addWidget(CheckBox2, 1, 0);
    gesamt->addWidget(GroupBox1, 2, 0);
    gesamt->addWidget(GroupBox2, 0, 1, 3, 1);
    gesamt->addLayout(knoepfe, 3, 0, 1, 2);

    connect(CheckBox1, &QCheckBox::clicked, this, &TSpeicherung::CheckBox1Click);
    connect(CheckBox5, &QCheckBox::clicked, this, &TSpeicherung::CheckBox5Click);
    connect(edit1, &TFSpinEdit::exited, this, &TSpeicherung::Edit1Exit);
    connect(SpeedButton1, &QToolButton::clicked, this, &TSpeicherung::SpeedButton1Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TSpeicherung::Edit2Change);
    connect(Button1, &QPushButton::clicked, this, &TSpeicherung::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSpeicherung::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSpeicherung::Button3Click);
}

void TSpeicherung::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void TSpeicherung::FormShow()
{
    RadioGroup1->SetItemIndex(speichernbeiende);
    RadioGroup2->SetItemIndex(splineexport);
    CheckBox1->setChecked(autosaveaktiv == 1);
    CheckBox5->setChecked(autosaveeigenesverzeichnis == 1);
    CheckBox1Click();
    edit1->SetValue(autosaveintervall / 60000.0);
    CheckBox2->setChecked(sicherheitskopie == 1);
    CheckBox3->setChecked(autosaveloeschen == 1);
    CheckBox4->setChecked(exportmitschraffuren == 1);
    CheckBox6->setChecked(exportmithilfslinien == 1);
    CheckBox7->setChecked(exportmitausgeblendeten == 1);
    CheckBox8->setChecked(boegenhochaufgeloest == 1);
    CheckBox5Click();
}

void TSpeicherung::CheckBox1Click() { edit1->setEnabled(CheckBox1->isChecked()); }

void TSpeicherung::Edit1Exit() { spinwert_begrenzen(edit1, 1, 60); }

void TSpeicherung::CheckBox5Click()
{
    const bool eigen = CheckBox5->isChecked();
    if (eigen) {
        if (autosaveverzeichnis.isEmpty())
            autosaveverzeichnis = zeichnungsverzeichnis;
        Edit2->setText(autosaveverzeichnis);
    } else {
        Edit2->setText(zeichnungsverzeichnis);
    }
    Edit2->setEnabled(eigen);
    SpeedButton1->setEnabled(eigen);
}

void TSpeicherung::SpeedButton1Click()
{
    if (autosaveverzeichnis.isEmpty())
        autosaveverzeichnis = zeichnungsverzeichnis;
    PathDialog1->SetPathName(autosaveverzeichnis);
    if (!PathDialog1->Execute())
        return;
    // Kept at once, also when the dialog is cancelled afterwards.
    autosaveverzeichnis = PathDialog1->PathName();
    if (!autosaveverzeichnis.isEmpty())
        Edit2->setText(autosaveverzeichnis);
}

void TSpeicherung::Edit2Change()
{
    if (kuerzen_)
        return;
    const QString text = Edit2->text();
    if (text.size() <= 38) {
        Edit2->setProperty("ShowHint", false);
        Edit2->setToolTip(QString());
        return;
    }
    // A long path shows its start and end; the whole path is the hint.
    kuerzen_ = true;
    Edit2->setText(text.left(3) + QStringLiteral("...") + text.right(31));
    kuerzen_ = false;
    Edit2->setToolTip(text);
    Edit2->setProperty("ShowHint", true);
}

void TSpeicherung::Button1Click()
{
    spinwert_begrenzen(edit1, 1, 60);
    autosaveaktiv = angekreuzt(CheckBox1);
    // Text that is no number leaves 0 in the field; an interval of 0 would save at every
    // command, so the interval stays within the field's range.
    const double minuten = std::clamp(double(edit1->Value()), 1.0, 60.0);
    autosaveintervall = int32_t(Round(minuten * 60000));
    autosavezeitpunkt = uint32_t(std::llabs(int64_t(int32_t(GetTickCount()))));
    sicherheitskopie = angekreuzt(CheckBox2);
    autosaveloeschen = angekreuzt(CheckBox3);
    exportmitschraffuren = angekreuzt(CheckBox4);
    exportmithilfslinien = angekreuzt(CheckBox6);
    exportmitausgeblendeten = angekreuzt(CheckBox7);
    speichernbeiende = uint8_t(std::max(0, RadioGroup1->ItemIndex()));
    splineexport = uint8_t(std::max(0, RadioGroup2->ItemIndex()));
    autosaveeigenesverzeichnis = angekreuzt(CheckBox5);
    boegenhochaufgeloest = angekreuzt(CheckBox8);
    speicheroptionen_schreiben(speicheroptionen_sammeln());
    accept();
}

void TSpeicherung::Button2Click() { reject(); }

void TSpeicherung::Button3Click() { hilfe_zeigen(529); }

void TSpeicherung::FormClose() { fadenkreuzverdeckt = 1; }

void TSpeicherung::closeEvent(QCloseEvent *ereignis)
{
    FormClose();
    QDialog::closeEvent(ereignis);
}

void TSpeicherung::done(int ergebnis)
{
    FormClose();
    QDialog::done(ergebnis);
}
