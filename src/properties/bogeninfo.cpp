#include "properties/bogeninfo.h"

#include "editing/attributzuweisung.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "kernel/ebenenmodell.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/shape.h"
#include "platform/zahlenformat.h"
#include "platform/dienste.h"
#include "properties/infodialoge.h"
#include "properties/linienstildialog.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <numbers>

TBogeninformation *Bogeninformation = nullptr;

namespace {

QString mass(double wert, bool flaeche)
{
    return FloatToStr(Round(wert * 1000.0) / 1000.0) + QLatin1Char(' ') + einheitenname +
           (flaeche ? QStringLiteral("²") : QString());
}

} // namespace

TBogeninformation::TBogeninformation(QWidget *besitzer) : QDialog(besitzer)
{
    auto *raster = infoformular(this, "Bogeninformation", QStringLiteral("Bogeninformation"));
    auto *koord = new QGroupBox(QStringLiteral("Koordinaten"), this);
    auto *k = new QGridLayout(koord);
    auto *masse = new QGroupBox(QStringLiteral("Maße"), this);
    auto *m = new QGridLayout(masse);
    const auto zeile = [](QGridLayout *r, QWidget *eltern, TFSpinEdit *&f, const char *name, const char *text,
                          int z, const QString &einheit, int dez, double schritt, double grenze) {
        f = zahlfeld(eltern, name, dez, schritt, -grenze, grenze);
        r->addWidget(new QLabel(QString::fromUtf8(text), eltern), z, 0);
        r->addWidget(f, z, 1);
        r->addWidget(new QLabel(einheit, eltern), z, 2);
    };
    zeile(k, koord, xm, "xm", "XM:", 0, einheitenname, 3, 0.5, 0);
    zeile(k, koord, ym, "ym", "YM:", 1, einheitenname, 3, 0.5, 0);
    zeile(m, masse, xr, "xr", "XR:", 0, einheitenname, 3, 0.5, 0);
    zeile(m, masse, yr, "yr", "YR:", 1, einheitenname, 3, 0.5, 0);
    CheckBox2 = new QCheckBox(QStringLiteral("Proportionen erhalten"), masse);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    m->addWidget(CheckBox2, 2, 0, 1, 3);
    zeile(m, masse, w1, "w1", "Startwinkel:", 3, systemtext60034, 4, 1, 720);
    zeile(m, masse, w2, "w2", "Endwinkel:", 4, systemtext60034, 4, 1, 720);
    zeile(m, masse, dw, "dw", "Drehwinkel:", 5, systemtext60034, 4, 1, 360);
    const auto schild = [masse, m](QLabel *&l, const char *name, const char *text, int z, int s) {
        l = new QLabel(QString::fromUtf8(text), masse);
        l->setObjectName(QString::fromLatin1(name));
        m->addWidget(l, z, s);
    };
    schild(Label3, "Label3", "Fläche:", 6, 0);
    schild(Label6, "Label6", "", 6, 1);
    schild(Label4, "Label4", "Umfang:", 7, 0);
    schild(Label7, "Label7", "", 7, 1);
    schild(Label5, "Label5", "Bogenlänge:", 8, 0);
    schild(Label17, "Label17", "", 8, 1);
    raster->addWidget(koord, 0, 0);
    raster->addWidget(masse, 1, 0);
    auto *eigen = new QGroupBox(QStringLiteral(" Eigenschaften "), this);
    auto *e = new QGridLayout(eigen);
    raster->addWidget(eigen, 0, 1, 2, 1);
    infoknoepfe(this, raster, 2, 2, 504);
    auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    gruppe = new TFuellgruppe(eigen, e, 0, ok, linienstillistenlaenge);
    if (auto *hilfe = findChild<QPushButton *>(QStringLiteral("BitBtn3"))) {
        hilfe->disconnect();
        connect(hilfe, &QPushButton::clicked, this, [] { hilfe_zeigen(hilfsobjektinfo == 1 ? 544 : 504); });
    }
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(gruppe->ComboBox1, &QComboBox::activated, this, [this] {
        gruppe->ComboBox1Change();
        bogenmasse_berechnen();
    });
    for (TFSpinEdit *f : {xm, ym, dw})
        connect(f, &TFSpinEdit::exited, this, [f] { feld_begrenzen(f); });
    connect(xr, &TFSpinEdit::exited, this, [this] {
        feld_begrenzen(xr);
        double v = 0;
        if (CheckBox2->isChecked() && feldzahl(xr, v))
            yr->setText(FloatToStrF(v / q_, ffFixed, 15, 3));
        bogenmasse_berechnen();
    });
    connect(yr, &TFSpinEdit::exited, this, [this] {
        feld_begrenzen(yr);
        double v = 0;
        if (CheckBox2->isChecked() && feldzahl(yr, v))
            xr->setText(FloatToStrF(v * q_, ffFixed, 15, 3));
        bogenmasse_berechnen();
    });
    connect(xr, &TFSpinEdit::upDownClick, this, [this] {
        double v = 0;
        if (CheckBox2->isChecked() && xr->text() != yr->text() && feldzahl(xr, v))
            yr->setText(FloatToStrF(v / q_, ffFixed, 15, 3));
        bogenmasse_berechnen();
    });
    connect(yr, &TFSpinEdit::upDownClick, this, [this] {
        double v = 0;
        if (CheckBox2->isChecked() && xr->text() != yr->text() && feldzahl(yr, v))
            xr->setText(FloatToStrF(v * q_, ffFixed, 15, 3));
        bogenmasse_berechnen();
    });
    for (TFSpinEdit *f : {w1, w2})
        connect(f, &TFSpinEdit::exited, this, [this, f] { winkelExit(f); });
}

void TBogeninformation::fuellen(int32_t i, bool hilfsbogen)
{
    objektnummer_ = i;
    hilfsbogen_ = hilfsbogen;
    double mx = 0, my = 0, rx = 0, ry = 0;
    float sw = 0, ew = 0, dr = 0;
    bogendaten(i, mx, my, rx, ry, sw, ew, dr);
    if (hilfsbogen) {
        hilfsstilliste_fuellen(gruppe->LinienStilBox);
        int16_t w = 1;
        objektlinienstil(i, w);
        int32_t farbe = 0, randfarbe = 0;
        objektfarbe(i, farbe);
        fuellfarbe(i, randfarbe);
        gruppe->Shape1->SetFarbe(farbe);
        gruppe->Shape2->SetFarbe(randfarbe);
        const int e = w >= 60 && w <= 69 ? w - 61 : w - 51;
        gruppe->LinienStilBox->setCurrentIndex(e >= 0 && e < 5 ? e : -1);
        uint8_t unter = 1;
        unterebene(i, unter);
        gruppe->EbenenBox->setCurrentIndex(unter - 1 < gruppe->EbenenBox->count() ? unter - 1 : -1);
        for (QWidget *w2 : std::initializer_list<QWidget *>{
                 gruppe->Shape2, gruppe->StiftBox, gruppe->Stiftlabel, gruppe->ComboBox1, gruppe->RandInfo,
                 gruppe->auswahlbutton, gruppe->Transparenzlabel, gruppe->SpinEdit1, gruppe->Prozent,
                 gruppe->SpinEdit2, gruppe->Schraffurlabel, gruppe->Grad, gruppe->Spinedit3, gruppe->Texturlabel})
            w2->hide();
        gruppe->RandInfo->setChecked(false);
        gruppe->Modus->setText(QStringLiteral("Farbe: "));
    } else {
        gruppe->lesen(i);
    }
    infodialogaktiv = 1;
    hilfsobjektinfo = hilfsbogen ? 1 : 0;
    setWindowTitle(hilfsbogen ? QStringLiteral("Hilfsbogeninformation") : QStringLiteral("Bogeninformation"));
    const double s = infomassstab(), f = einheitenfaktor;
    for (TFSpinEdit *feld : {xm, xr}) {
        feld->SetMinValue(float(-2.0 * weltbreite * f * s));
        feld->SetMaxValue(float(2.0 * weltbreite * f * s));
    }
    for (TFSpinEdit *feld : {ym, yr}) {
        feld->SetMinValue(float(-2.0 * welthoehe * f * s));
        feld->SetMaxValue(float(2.0 * welthoehe * f * s));
    }
    QString tx, ty;
    koordinatentext(tx, ty, mx, my);
    xm->setText(tx);
    ym->setText(ty);
    xr->setText(FloatToStrF(rx * f * s, ffFixed, 15, 3));
    yr->setText(FloatToStrF(ry * f * s, ffFixed, 15, 3));
    if (hilfsbogen) {
        w1->setText(FloatToStrF(sw, ffFixed, 15, 0));
        w2->setText(FloatToStrF(ew, ffFixed, 15, 0));
    } else {
        w1->setText(FloatToStr(sw));
        w2->setText(FloatToStr(ew));
    }
    dw->setText(FloatToStr(dr < 0 ? dr + 360.0 : dr));
    CheckBox2->setChecked(true);
    double a = 0, b = 0;
    q_ = feldzahl(xr, a) && feldzahl(yr, b) && b != 0 && std::isfinite(a / b) ? a / b : 1.0;
    bogenmasse_berechnen();
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1")))
        ok->setFocus();
}

void TBogeninformation::winkelExit(TFSpinEdit *feld)
{
    feld_begrenzen(feld);
    if (w1->text() == w2->text()) {
        ShowMessage(QStringLiteral("Die Werte für die Winkel sind identisch!\rDie Werte werden zurückgesetzt"));
        w1->setText(QStringLiteral("0"));
        w2->setText(QStringLiteral("360"));
    }
    bogenmasse_berechnen();
}

void TBogeninformation::bogenmasse_berechnen()
{
    double a = 0, b = 0, s = 0, e = 0;
    const bool lesbar = feldzahl(xr, a) && feldzahl(yr, b) && feldzahl(w1, s) && feldzahl(w2, e);
    QString flaeche, umfang, bogen;
    if (lesbar) {
        const double pi = std::numbers::pi;
        if (std::fabs(s - e) == 360.0) {
            flaeche = mass(pi * a * b, true);
            umfang = mass(a == b ? 2 * pi * a
                                 : pi * (a + b + 3 * (a - b) * (a - b) / (10 * (a + b) + std::sqrt(a * a + 14 * a * b + b * b))),
                          false);
        } else if (a == b) {
            const double l = (e - s) * 2 * pi * a / 360.0;
            bogen = mass(l, false);
            if (gruppe->modus() != 0) {
                flaeche = mass(pi * a * b * (e - s) / 360.0, true);
                umfang = mass(2 * a + l, false);
            }
        }
    }
    const auto zeigen = [](QLabel *titel, QLabel *wert, const QString &text) {
        wert->setText(text);
        titel->setVisible(!text.isEmpty());
        wert->setVisible(!text.isEmpty());
    };
    zeigen(Label3, Label6, flaeche);
    zeigen(Label4, Label7, umfang);
    zeigen(Label5, Label17, bogen);
}

void TBogeninformation::BitBtn1Click()
{
    if (!felder_pruefen({{xm, "XM"}, {ym, "YM"}, {xr, "XR"}, {yr, "YR"}, {w1, "Startwinkel"}, {w2, "Endwinkel"},
                         {dw, "Drehwinkel"}}))
        return;
    for (TFSpinEdit *f : {xm, ym, xr, yr, w1, w2, dw})
        feld_begrenzen(f);
    double a = 0, b = 0, s = 0, e = 0, d = 0;
    feldzahl(xr, a);
    if (CheckBox2->isChecked())
        yr->setText(FloatToStrF(a / q_, ffFixed, 15, 3));
    feldzahl(yr, b);
    for (auto [feld, wert] : {std::pair{xr, a}, std::pair{yr, b}})
        if (wert == 0) {
            ShowMessage(QStringLiteral("Ein Radius von 0 ist nicht möglich."));
            feld->setFocus();
            return;
        }
    feldzahl(w1, s);
    feldzahl(w2, e);
    feldzahl(dw, d);
    double cx = 0, cy = 0;
    koordinatentext_lesen(xm->text(), ym->text(), cx, cy);
    {
        TAttributsicherung sicherung;
        weisszeichnen = 1;
        fensterdienste().objektzeichnen(objektnummer_, 1);
        weisszeichnen = 0;
        element_alleine_waehlen(objektnummer_);
        aenderung_vorbereiten();
        const int32_t i = gefundenesobjekt;
        objektnummer_ = i;
        if (hilfsbogen_) {
            werkzeugcode = wz_doppelklick;
            const int eintrag = gruppe->LinienStilBox->currentIndex();
            if (eintrag >= 0) {
                linienstil = int16_t(51 + eintrag);
                linienstil_zuweisen();
            }
            zeichenfarbe = gruppe->Shape1->Farbe();
            farbe_zuweisen();
            aktiveunterebene = uint8_t(std::max(0, gruppe->EbenenBox->currentIndex()) + 1);
            unterebene_zuweisen();
            rand_setzen(i, 0);
            fuellfarbe_setzen(i, gruppe->Shape2->Farbe());
        } else {
            gruppe->schreiben(i);
        }
        const double m = einheitenfaktor * infomassstab();
        bogendaten_setzen(i, cx, cy, a / m, b / m, float(s), float(e), float(d));
        auswahlmarke_setzen(i, 0);
        fensterdienste().objektzeichnen(i, 1);
    }
    teilneuzeichnen = 0;
    accept();
}

void bogeninfo_zeigen() { infodialog_oeffnen(Bogeninformation, false); }
void hilfsbogeninfo_zeigen() { infodialog_oeffnen(Bogeninformation, true); }
