#include "windowfunctions/druckdialoge.h"

#include "layers/blattverschiebung.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "layers/ansichten.h"
#include "layers/dialoghilfen.h"
#include "layers/einstellungsdatei.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "platform/druckereinstellung.h"
#include "platform/inidatei.h"
#include "platform/radiogruppe.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "view/ansichtsziele.h"
#include "windowfunctions/druckauftrag.h"
#include "view/druckerseite.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>

// ---- "Erweiterte Druckeinstellungen".

TDruckeinstellungen::TDruckeinstellungen(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Druckeinstellungen"));
    setWindowTitle(QStringLiteral("Erweiterte Druckeinstellungen"));
    auto *spalte = new QVBoxLayout(this);
    RadioGroup1 = benannt(new TRadioGroup(QStringLiteral("Druckmethode"), this), "RadioGroup1");
    RadioGroup1->SetItems({QStringLiteral("Automatisch auswählen"), QStringLiteral("Rastern im Druckertreiber"),
                           QStringLiteral("Rastern in Korvida")});
    RadioGroup1->setToolTip(QStringLiteral(
        "Rastern im Druckertreiber benötigt weniger Speicher und ist meistens schneller, allerdings unterstützen "
        "viele Druckertreiber nicht alle in Korvida möglichen Effekte."));
    spalte->addWidget(RadioGroup1);

    // The two panels share one place: one of them at most is shown.
    Panel1 = benannt(new QWidget(this), "Panel1");
    auto *p1 = new QVBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    CheckBox3 = kasten(Panel1, "CheckBox3", "Texturen auf 64 KB begrenzen");
    CheckBox3->setToolTip(QStringLiteral("Einige Druckertreiber unterstützen Texturen nur bis zu einer Größe von 64 "
                                         "KB, für größere Texturen bitte das  Rastern in Korvida verwenden."));
    p1->addWidget(CheckBox3);
    spalte->addWidget(Panel1);
    Panel2 = benannt(new QWidget(this), "Panel2");
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    RadioGroup2 = benannt(new TRadioGroup(QStringLiteral("Maximale Segmentgröße"), Panel2), "RadioGroup2");
    RadioGroup2->SetItems({QStringLiteral("256 MByte"), QStringLiteral("64 MByte"), QStringLiteral("8 MByte")});
    Panel2->setToolTip(QStringLiteral("Maximale Größe eines Teilstücks, dass zum Drucker gesendet wird. Größere "
                                      "Stücke sind schneller, aber erfordern entsprechend viel Speicherplatz."));
    p2->addWidget(RadioGroup2);
    spalte->addWidget(Panel2);

    CheckBox1 = kasten(this, "CheckBox1", "Hilfslinien beim Drucken immer ausblenden");
    CheckBox2 = kasten(this, "CheckBox2", "Für PDF-Ausgabe optimieren");
    spalte->addWidget(CheckBox1);
    spalte->addWidget(CheckBox2);

    auto *knoepfe = new QHBoxLayout;
    Button1 = dialogknopf(this, "Button1", "&OK", "ok");
    Button2 = dialogknopf(this, "Button2", "A&bbrechen", "abbrechen");
    BitBtn3 = dialogknopf(this, "BitBtn3", "&Hilfe", "hilfe");
    knoepfe->addStretch(1);
    for (QPushButton *k : {Button1, Button2, BitBtn3})
        knoepfe->addWidget(k);
    spalte->addLayout(knoepfe);

    connect(RadioGroup1, &TRadioGroup::clicked, this, [this] { RadioGroup1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TDruckeinstellungen::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void TDruckeinstellungen::sichtbarkeit(int methode)
{
    Panel1->setVisible(methode == 1);
    Panel2->setVisible(methode == 2);
    CheckBox2->setVisible(methode == 2);
}

void TDruckeinstellungen::FormShow()
{
    RadioGroup1->SetItemIndex(druckmethode);
    RadioGroup2->SetItemIndex(segmentstufe);
    CheckBox2->setChecked(pdfoptimieren == 1);
    CheckBox1->setChecked(hilfslinienausblenden == 1);
    CheckBox3->setChecked(texturgrenze == 1);
    sichtbarkeit(druckmethode);
}

void TDruckeinstellungen::RadioGroup1Click() { sichtbarkeit(RadioGroup1->ItemIndex()); }

void TDruckeinstellungen::CheckBox2Click() { pdfoptimieren = haken(CheckBox2); }

void TDruckeinstellungen::Button1Click()
{
    // A method or level the dialog has no item for (none checked) stays as it was.
    if (RadioGroup1->ItemIndex() >= 0)
        druckmethode = uint8_t(RadioGroup1->ItemIndex());
    if (RadioGroup2->ItemIndex() >= 0)
        segmentstufe = uint8_t(RadioGroup2->ItemIndex());
    stretch0 = stretch1 = 0;
    texturgrenze = haken(CheckBox3);
    hilfslinienausblenden = haken(CheckBox1);
    const QString datei = inidateiname();
    if (!datei.isEmpty()) {
        TIniFile ini(datei);
        const QString d = QStringLiteral("Drucken");
        ini.BeginUpdate();
        ini.WriteInteger(d, QStringLiteral("Funktion"), druckmethode);
        ini.WriteInteger(d, QStringLiteral("Segmente"), segmentstufe);
        ini.WriteBool(d, QStringLiteral("Stretch0"), stretch0 == 1);
        ini.WriteBool(d, QStringLiteral("stretch1"), stretch1 == 1);
        ini.WriteBool(d, QStringLiteral("Texturgrenze"), texturgrenze == 1);
        ini.WriteBool(d, QStringLiteral("Hilfslinien"), hilfslinienausblenden == 1);
        ini.WriteBool(d, QStringLiteral("PDFoptimieren"), pdfoptimieren == 1);
        ini.EndUpdate();
    }
    accept();
}

void TDruckeinstellungen::Button2Click() { reject(); }

void TDruckeinstellungen::BitBtn3Click() { hilfe_zeigen(545); }

// ---- "Ansichten drucken".

TAnsichtendrucken::TAnsichtendrucken(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Ansichtendrucken"));
    setWindowTitle(QStringLiteral("Ansichten drucken"));
    auto *spalte = new QVBoxLayout(this);
    GroupBox1 = benannt(new QGroupBox(QStringLiteral("Ansichten"), this), "GroupBox1");
    auto *gitter = new QGridLayout(GroupBox1);
    for (int n = 1; n <= 24; ++n) {
        CheckBox[size_t(n)] = new QCheckBox(GroupBox1);
        CheckBox[size_t(n)]->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        gitter->addWidget(CheckBox[size_t(n)], (n - 1) % 12, (n - 1) / 12);
    }
    spalte->addWidget(GroupBox1);
    auto *knoepfe = new QHBoxLayout;
    Button1 = dialogknopf(this, "Button1", "Drucker &einrichten...", "drucker");
    Button25 = dialogknopf(this, "Button25", "&Drucken", "ansichten_drucken");
    Button2 = dialogknopf(this, "Button2", "A&bbrechen", "abbrechen");
    Button3 = dialogknopf(this, "Button3", "&Hilfe", "hilfe");
    knoepfe->addWidget(Button1);
    knoepfe->addStretch(1);
    for (QPushButton *k : {Button25, Button2, Button3})
        knoepfe->addWidget(k);
    spalte->addLayout(knoepfe);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button25, &QPushButton::clicked, this, [this] { Button25Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    connect(Button3, &QPushButton::clicked, this, [] { hilfe_zeigen(10125); });
}

void TAnsichtendrucken::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

namespace {

// The sheet a view prints on: 0 and sheets the drawing does not have read as sheet 1.
int32_t ansichtsblatt(int n)
{
    const int32_t b = ansichten[size_t(n)].blatt;
    return b >= 1 && b <= blattanzahl ? b : 1;
}

} // namespace

void TAnsichtendrucken::FormShow()
{
    for (int n = 1; n <= 24; ++n) {
        QCheckBox *k = CheckBox[size_t(n)];
        if (ansichtsnamen[size_t(n)].isEmpty()) {
            k->hide();
            k->setChecked(false);
            continue;
        }
        const int32_t s = ansichtsblatt(n);
        const TBlatteintrag &b = blatttabelle[size_t(s)];
        k->setText(ansichtsnamen[size_t(n)] + QStringLiteral("     Blatt ") + QString::number(s) +
                   QStringLiteral("     ") + QString::number(b.breite) + QStringLiteral(" * ") +
                   QString::number(b.hoehe) + QStringLiteral(" mm"));
        k->show();
    }
}

void TAnsichtendrucken::Button1Click() { druckereinrichtung(); }

void TAnsichtendrucken::Button25Click()
{
    accept();
    int reiter = 0;
    if (ansichtsziele.ansichtencontrol)
        reiter = ansichtsziele.ansichtencontrol->property("currentIndex").toInt();
    fensterdienste().pause(1);
    ansichtmerken(0);
    const int32_t blattvorher = aktivesblatt;
    ansichtendruckaktiv = 1;
    TDrucker &drucker = Printer();
    // Into PDF: one name asked, one file per view beside it.
    const bool datei = drucker.Dateiausgabe();
    bool weiter = !datei || pdfziel_erfragen();
    const QString ziel = datei ? drucker.Ausgabedatei() : QString();
    try {
        for (int n = 1; n <= 24 && weiter; ++n) {
            if (!CheckBox[size_t(n)]->isChecked() || ansichtsnamen[size_t(n)].isEmpty())
                continue;
            fensterdienste().statuszeile_setzen(QStringLiteral("Drucke Ansicht ") + QString::number(n) +
                                                QStringLiteral("     "));
            fensterdienste().pause(1);
            ansichtaufrufen(n);
            schnittmarken = 1;
            drucken_aktiv = 1;
            // Each view prints its sheet whole, whatever the last print command chose.
            nurauswahldrucken = 0;
            blattunabhaengig = 0;
            if (datei) {
                const QFileInfo f(ziel);
                drucker.SetAusgabedatei(f.path() + QLatin1Char('/') + f.completeBaseName() + QLatin1Char('-') +
                                        QString::number(n) + QStringLiteral(".pdf"));
            }
            const int32_t s = ansichtsblatt(n);
            weiter = drucken(s, s);
        }
    } catch (const std::exception &) {
    }
    // The view shown before and its sheet come back, also after a failure.
    try {
        ansichtaufrufen(0);
        if (aktivesblatt != blattvorher)
            blatt_aktivieren(blattvorher);
    } catch (const std::exception &) {
    }
    if (datei)
        drucker.SetAusgabedatei(ziel);
    ansichtendruckaktiv = 0;
    drucken_aktiv = 0;
    fensterdienste().statuszeile_setzen(QStringLiteral("     "));
    fensterdienste().pause(1);
    if (ansichtsziele.ansichtencontrol) {
        const QSignalBlocker still(ansichtsziele.ansichtencontrol);
        ansichtsziele.ansichtencontrol->setProperty("currentIndex", reiter);
    }
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

bool druckereinrichtung()
{
    if (!Druckereinstellung().Execute())
        return false;
    druckerseite_lesen();
    if (layoutmodus == 1) {
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
    }
    if (!inidateiname().isEmpty())
        aktiverdrucker_schreiben(aktueller_druckername());
    return true;
}
