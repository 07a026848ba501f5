#include "properties/infodialoge.h"

#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "editing/mausnachrichten.h"
#include "editing/trefferpruefung.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/ausdruck.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/farbauswahl.h"
#include "platform/rundung.h"
#include "platform/shape.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "properties/bezierinfo.h"
#include "properties/bitmapinfo.h"
#include "properties/bogeninfo.h"
#include "properties/gruppeninfo.h"
#include "properties/linieninfo.h"
#include "properties/polygoninfo.h"
#include "properties/verlaufinfo.h"
#include "properties/linienstildialog.h"
#include "kernel/schraffur.h"
#include "properties/schraffurdialog.h"
#include "properties/symbolinfo.h"
#include "properties/textwerkzeuge.h"
#include "properties/texturdialog.h"
#include "platform/fspinedit.h"
#include "view/ansichtsbefehle.h"
#include "view/bedienzustand.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

uint8_t hilfsobjektinfo = 0;
int16_t dialogtexturdrehung = 0;

// ---- The command.

void information_zeigen()
{
    const int32_t i = gefundenesobjekt;
    if (i < 1 || i > objektanzahl)
        return;
    switch (objektart(i)) {
    case art_linie:
    case art_mauerkante:
        if (isthilfslinie(i))
            hilfslinieninfo_zeigen();
        else
            linieninfo_zeigen();
        break;
    case art_bogen:
        if (isthilfslinie(i))
            hilfsbogeninfo_zeigen();
        else
            bogeninfo_zeigen();
        break;
    case art_polygon:
    case art_spline:
        polygoninfo_zeigen();
        break;
    case art_bezier:
        bezierinfo_zeigen();
        break;
    case art_verlauf:
        verlaufinfo_zeigen();
        break;
    case art_bemassung:
        fensterdienste().bemassungsinfo_zeigen();
        break;
    case art_gruppenanfang:
        gruppeninfo_zeigen();
        break;
    case art_text:
        leerinfo_zeigen();
        break;
    case art_bitmap:
    case art_flaechenfuellung:
        bitmapinfo_zeigen();
        break;
    case art_fliesstext:
        textobjekt = i;
        textinfo_zeigen();
        break;
    case art_metafile:
        metafileinfo_zeigen();
        break;
    default:
        break;
    }
}

void leerinfo_zeigen() {}

void zusatzinformationen_zeigen()
{
    const int32_t i = gefundenesobjekt;
    if (i < 1 || i > objektanzahl || objektart(i) != art_gruppenanfang)
        return;
    infodialogaktiv = 1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gruppenrahmen(i, x1, y1, x2, y2);
    symboldateiname = objektgruppenname;
    cursorclip(0);
    symbolinfo().exec();
    infodialogaktiv = 0;
    mausnachrichten_verwerfen();
}

// ---- The steps around the dialog.

double infomassstab() { return ebenenmassstab(aktiveebene); }

int infodialog_ausfuehren(QDialog &dialog)
{
    cursorclip(0);
    if (auswahlvorhanden == 1)
        fensterdienste().rahmenloeschen();
    fensterdienste().Figurzeichnen();
    mausnachrichten_verwerfen();
    const int ergebnis = dialog.exec();
    alles_abwaehlen();
    fensterdienste().Figurzeichnen();
    fadenkreuzverdeckt = 1;
    infodialogaktiv = 0;
    hilfsobjektinfo = 0;
    mausnachrichten_verwerfen();
    return ergebnis;
}

void element_alleine_waehlen(int32_t i)
{
    alles_abwaehlen();
    auswahlmarke_setzen(i, 1);
    auswahlvorhanden = 1;
    gefundenesobjekt = i;
}

bool feldzahl(const QLineEdit *feld, double &wert)
{
    QString t = feld->text().trimmed();
    if (t.isEmpty()) {
        wert = 0;
        return true;
    }
    double v = 0;
    if (!TryStrToFloat(t, v)) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!ausdruck_berechnen(t, v))
            return false;
    }
    if (!std::isfinite(v))
        return false;
    wert = v;
    return true;
}

bool felder_pruefen(std::initializer_list<std::pair<QLineEdit *, const char *>> felder)
{
    for (const auto &[feld, name] : felder) {
        double v = 0;
        if (feld && !feldzahl(feld, v)) {
            ShowMessage(QStringLiteral("Im Feld \"") + QString::fromUtf8(name) +
                        QStringLiteral("\" steht keine gültige Zahl."));
            feld->setFocus();
            return false;
        }
    }
    return true;
}

void feld_begrenzen(TFSpinEdit *feld)
{
    // In double precision: the field's own clamp goes through single precision and would move
    // a far coordinate by OK alone.
    double v = 0;
    if (!feldzahl(feld, v)) {
        feld->setText(QStringLiteral("0"));
        return;
    }
    const double min = feld->MinValue(), max = feld->MaxValue();
    if (min < max && (v < min || v > max))
        feld->setText(FloatToStrF(std::clamp(v, min, max), ffFixed, 15, feld->Precision()));
    else if (!TryStrToFloat(feld->text().trimmed().isEmpty() ? QStringLiteral("0") : feld->text().trimmed(), v))
        feld->setText(FloatToStr(v));
}

TFSpinEdit *zahlfeld(QWidget *eltern, const char *name, int dezimalen, double schritt, double min,
                     double max)
{
    auto *f = new TFSpinEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->SetPrecision(dezimalen);
    f->SetIncrement(float(schritt));
    f->SetMinValue(float(min));
    f->SetMaxValue(float(max));
    f->setMinimumWidth(90);
    return f;
}

void infoknoepfe(QDialog *dialog, QGridLayout *raster, int zeile, int spalten, int hilfethema)
{
    auto *ok = new QPushButton(programmsymbol(QStringLiteral("ok")), QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto *ab = new QPushButton(programmsymbol(QStringLiteral("abbrechen")), QStringLiteral("A&bbrechen"), dialog);
    ab->setObjectName(QStringLiteral("BitBtn2"));
    ab->setProperty("Cancel", true);
    auto *hilfe = new QPushButton(programmsymbol(QStringLiteral("hilfe")), QStringLiteral("&Hilfe"), dialog);
    hilfe->setObjectName(QStringLiteral("BitBtn3"));
    hilfe->setAutoDefault(false);
    ab->setAutoDefault(false);
    QObject::connect(ab, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(hilfe, &QPushButton::clicked, dialog, [hilfethema] { hilfe_zeigen(hilfethema); });
    auto *reihe = new QHBoxLayout;
    reihe->addStretch();
    reihe->addWidget(ok);
    reihe->addWidget(ab);
    reihe->addWidget(hilfe);
    raster->addLayout(reihe, zeile, 0, 1, spalten);
}

// ---- Lists.

int16_t stilwort(int eintrag) { return int16_t(linienstilcode(eintrag)); }

int stileintrag(int16_t wort, int anzahl)
{
    if (wort < 1 || (wort > 31 && wort < 71 && wort != 41 && wort != 42))
        return -1;
    const int e = linienstilposition(wort);
    return e >= 0 && e < anzahl && stilwort(e) == wort ? e : -1;
}

void stilliste_fuellen(QComboBox *liste, int anzahl)
{
    liste->clear();
    liste->setIconSize(QSize(112, 12));
    for (int p = 0; p < anzahl; ++p)
        liste->addItem(QIcon(QPixmap::fromImage(linienstilbild(linienstilcode(p)))), QString());
}

void hilfsstilliste_fuellen(QComboBox *liste)
{
    liste->clear();
    for (int n = 1; n <= 5; ++n)
        liste->addItem(QString::number(n));
}

void stiftliste_fuellen(QComboBox *liste)
{
    liste->clear();
    liste->addItems(stiftlisteneintraege());
}

void unterebenenliste_fuellen(QComboBox *liste)
{
    liste->clear();
    const uint8_t l = aktiveebene >= 1 && aktiveebene <= 64 ? aktiveebene : 1;
    for (size_t s = 1; s <= 64 && !unterebenennamen[l][s].isEmpty(); ++s)
        liste->addItem(unterebenennamen[l][s]);
    if (liste->count() == 0)
        liste->addItem(QStringLiteral("1"));
    liste->setEnabled(liste->count() >= 2);
}

void farbfeld_verbinden(TShape *feld)
{
    QObject::connect(feld, &TShape::mouseDown, feld, [feld] {
        Farbauswahl().Color = feld->Farbe();
        if (Farbauswahl().Execute(feld->window()))
            feld->SetFarbe(Farbauswahl().Color);
    });
}

uint8_t transparenzbyte(int prozent)
{
    if (prozent <= 0)
        return 0;
    const double t = Round(256.0 - std::min(prozent, 100) * 2.55);
    return uint8_t(std::clamp(t, 1.0, 255.0));
}

int transparenzprozent(uint8_t wert)
{
    return wert == 0 ? 0 : int(Round((256.0 - wert) / 2.55));
}

TAttributsicherung::TAttributsicherung() : werkzeug_(werkzeugcode) {}

TAttributsicherung::~TAttributsicherung() { werkzeugcode = werkzeug_; }

QGridLayout *infoformular(QDialog *dialog, const char *name, const QString &titel)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(titel);
    dialog->setModal(true);
    return new QGridLayout(dialog);
}

TFSpinEdit *feldzeile(QGridLayout *raster, QWidget *eltern, const char *name, const char *text, int zeile,
                      int spalte, const QString &einheit)
{
    TFSpinEdit *f = zahlfeld(eltern, name, 3, 0.5, 0, 0);
    raster->addWidget(new QLabel(QString::fromUtf8(text), eltern), zeile, spalte);
    raster->addWidget(f, zeile, spalte + 1);
    raster->addWidget(new QLabel(einheit, eltern), zeile, spalte + 2);
    return f;
}

// ---- Fill attributes.

namespace {

QLabel *schild(QWidget *eltern, const char *name, const char *text)
{
    auto *l = new QLabel(QString::fromUtf8(text), eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TFuellgruppe::TFuellgruppe(QWidget *eltern, QGridLayout *raster, int zeile, QPushButton *ok, int stilanzahl)
    : QObject(eltern), ok_(ok)
{
    Modus = schild(eltern, "Label8", "Modus:");
    ComboBox1 = new QComboBox(eltern);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("ungefüllt"), QStringLiteral("einfarbig gefüllt"),
                         QStringLiteral("mit Schraffur"), QStringLiteral("mit Textur"),
                         QStringLiteral("transparent")});
    Shape1 = new TShape(eltern);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setToolTip(QStringLiteral("Farbe"));
    RandInfo = new QCheckBox(QStringLiteral("Mit Rand "), eltern);
    RandInfo->setObjectName(QStringLiteral("RandInfo"));
    Shape2 = new TShape(eltern);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setToolTip(QStringLiteral("Randfarbe"));
    auswahlbutton = new QPushButton(programmsymbol(QStringLiteral("sichtbar_schraffuren")),
                                    QStringLiteral("Schraffur..."), eltern);
    auswahlbutton->setObjectName(QStringLiteral("auswahlbutton"));
    auswahlbutton->setAutoDefault(false);
    Stiftlabel = schild(eltern, "Label9", "Stift:");
    StiftBox = new QComboBox(eltern);
    StiftBox->setObjectName(QStringLiteral("StiftBox"));
    Stillabel = schild(eltern, "Label10", "Linienstil:");
    LinienStilBox = new QComboBox(eltern);
    LinienStilBox->setObjectName(QStringLiteral("LinienStilBox"));
    Ebenenlabel = schild(eltern, "Label11", "Unterebene:");
    EbenenBox = new QComboBox(eltern);
    EbenenBox->setObjectName(QStringLiteral("EbenenBox"));
    Transparenzlabel = schild(eltern, "Label12", "Transparenz:");
    SpinEdit1 = new QSpinBox(eltern);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 100);
    Prozent = schild(eltern, "Label13", "%");
    Schraffurlabel = schild(eltern, "Label14", "Schraffurdrehung:");
    SpinEdit2 = zahlfeld(eltern, "SpinEdit2", 0, 1, 0, 359);
    Grad = schild(eltern, "Label15", "°");
    Texturlabel = schild(eltern, "Label16", "Textturdrehung:");
    Spinedit3 = zahlfeld(eltern, "Spinedit3", 0, 90, -270, 270);

    raster->addWidget(Modus, zeile, 0);
    raster->addWidget(ComboBox1, zeile, 1);
    raster->addWidget(Shape1, zeile, 2);
    raster->addWidget(RandInfo, zeile + 1, 0);
    raster->addWidget(Shape2, zeile + 1, 1);
    raster->addWidget(auswahlbutton, zeile + 1, 2);
    raster->addWidget(Stiftlabel, zeile + 2, 0);
    raster->addWidget(StiftBox, zeile + 2, 1, 1, 2);
    raster->addWidget(Stillabel, zeile + 3, 0);
    raster->addWidget(LinienStilBox, zeile + 3, 1, 1, 2);
    raster->addWidget(Ebenenlabel, zeile + 4, 0);
    raster->addWidget(EbenenBox, zeile + 4, 1, 1, 2);
    raster->addWidget(Transparenzlabel, zeile + 5, 0);
    raster->addWidget(SpinEdit1, zeile + 5, 1);
    raster->addWidget(Prozent, zeile + 5, 2);
    raster->addWidget(Schraffurlabel, zeile + 6, 0);
    raster->addWidget(SpinEdit2, zeile + 6, 1);
    raster->addWidget(Grad, zeile + 6, 2);
    raster->addWidget(Texturlabel, zeile + 7, 0);
    raster->addWidget(Spinedit3, zeile + 7, 1);

    stiftliste_fuellen(StiftBox);
    stilliste_fuellen(LinienStilBox, stilanzahl);
    unterebenenliste_fuellen(EbenenBox);
    farbfeld_verbinden(Shape1);
    farbfeld_verbinden(Shape2);
    connect(RandInfo, &QCheckBox::clicked, this, [this] { RandInfoClick(); });
    connect(auswahlbutton, &QPushButton::clicked, this, [this] { auswahlbuttonClick(); });
    connect(Spinedit3, &QLineEdit::textChanged, this, [this] {
        double v = 0;
        dialogtexturdrehung = feldzahl(Spinedit3, v) && std::fabs(v) <= 270
                                  ? int16_t(Round(v / 90.0) * 90)
                                  : texturdrehung_;
    });
    connect(Spinedit3, &TFSpinEdit::exited, this, [this] { Spinedit3->SetValue(dialogtexturdrehung); });
    connect(SpinEdit2, &TFSpinEdit::exited, this, [this] { feld_begrenzen(SpinEdit2); });
}

void TFuellgruppe::lesen(int32_t i)
{
    objektlinienstil(i, wort_);
    int16_t nummer = 0, drehung = 0;
    uint8_t groesse = 100;
    textur(i, nummer, groesse, drehung);
    schraffur_.clear();
    schraffurname(i, schraffur_);
    float schraffurwinkel = 0;
    schraffurdrehung(i, schraffurwinkel);
    uint8_t t = 0;
    transparenz(i, t);
    uint8_t r = 0;
    rand(i, r);
    int32_t farbe = 0, randfarbe = 0;
    objektfarbe(i, farbe);
    fuellfarbe(i, randfarbe);
    texturdrehung_ = drehung;
    dialogtexturdrehung = drehung;
    elementtexturnummer = nummer;
    elementtexturfaktor = groesse;

    int m = 0;
    if (t != 0)
        m = 4;
    else if (wort_ >= 0)
        m = 0;
    else if (nummer != 0)
        m = 3;
    else if (!schraffur_.isEmpty())
        m = 2;
    else
        m = 1;
    if (m == 3)
        Spinedit3->SetValue(drehung);
    if (m == 2)
        SpinEdit2->SetValue(schraffurwinkel);
    const int prozent = transparenzprozent(t);
    SpinEdit1->setValue(m == 4 ? prozent : 0);
    element_wert_setzen(QStringLiteral("SpinEdit3"), prozent);
    // The swatches first: the mode switch may exchange them.
    Shape1->SetFarbe(farbe);
    Shape2->SetFarbe(randfarbe);
    ComboBox1->setCurrentIndex(m);
    letztermodus_ = m;
    RandInfo->setChecked(wort_ < 0 && r != 0);
    ComboBox1Change();
    const int e = stileintrag(int16_t(std::abs(wort_)), LinienStilBox->count());
    LinienStilBox->setCurrentIndex(e);
    if (wort_ < 0) {
        RandInfo->setChecked(r != 0);
        Shape2->setVisible(r != 0 || (randimmer && m >= 1 && m <= 3));
        stil_und_stift_zeigen(r != 0);
    } else {
        Shape2->setVisible(false);
        stil_und_stift_zeigen(true);
    }
    uint8_t stiftnr = 0;
    stift(i, stiftnr);
    StiftBox->setCurrentIndex(stiftnr);
    uint8_t unter = 1;
    unterebene(i, unter);
    EbenenBox->setCurrentIndex(unter - 1 < EbenenBox->count() ? unter - 1 : -1);
    if (!schraffur_.isEmpty())
        aktuelleschraffur()->laden(schraffur_);
}

int TFuellgruppe::modus() const { return ComboBox1->currentIndex(); }

void TFuellgruppe::stil_und_stift_zeigen(bool an)
{
    for (QWidget *w : {static_cast<QWidget *>(Stiftlabel), static_cast<QWidget *>(StiftBox),
                       static_cast<QWidget *>(Stillabel), static_cast<QWidget *>(LinienStilBox)})
        w->setVisible(an);
}

void TFuellgruppe::ComboBox1Change()
{
    const int m = modus();
    const bool randsichtbar = !RandInfo->isHidden();
    if (RandInfo->isChecked() && ((m == 0 && randsichtbar) || (m >= 1 && !randsichtbar))) {
        const TColor a = Shape1->Farbe();
        Shape1->SetFarbe(Shape2->Farbe());
        Shape2->SetFarbe(a);
    }
    Shape1->setVisible(m != 3);
    if (m == 0)
        Shape1->setToolTip(QStringLiteral("Zeichenfarbe"));
    else if (m == 1)
        Shape1->setToolTip(QStringLiteral("Füllfarbe"));
    else if (m == 2)
        Shape1->setToolTip(QStringLiteral("Schraffurfarbe"));
    auswahlbutton->setVisible(m == 2 || m == 3);
    if (m == 2) {
        auswahlbutton->setText(QStringLiteral("Schraffur..."));
        auswahlbutton->setIcon(programmsymbol(QStringLiteral("sichtbar_schraffuren")));
    } else if (m == 3) {
        auswahlbutton->setText(QStringLiteral("Textur..."));
        auswahlbutton->setIcon(programmsymbol(QStringLiteral("sichtbar_texturen")));
    }
    if (m != 4)
        RandInfo->setVisible(m != 0);
    if (randimmer) {
        if (m != 4)
            Shape2->setVisible(m >= 1 && m <= 3);
    } else {
        Shape2->setVisible(m != 0 && RandInfo->isChecked());
    }
    Schraffurlabel->setVisible(m == 2);
    SpinEdit2->setVisible(m == 2);
    Grad->setVisible(m == 2 || m == 3);
    Texturlabel->setVisible(m == 3);
    Spinedit3->setVisible(m == 3);
    Transparenzlabel->setVisible(m == 4);
    SpinEdit1->setVisible(m == 4);
    Prozent->setVisible(m == 4);
    if (m == 0) {
        stil_und_stift_zeigen(true);
        if (LinienStilBox->currentIndex() < 0 && stileintrag(int16_t(std::abs(wort_)), LinienStilBox->count()) < 0)
            LinienStilBox->setCurrentIndex(0);
    }
    if (m == 3 && elementtexturnummer == 0) {
        elementtexturnummer = 1;
        elementtexturfaktor = 100;
    }
    ok_->setEnabled(!(m == 3 && zeichnungstexturanzahl == 0));
    letztermodus_ = m;
}

void TFuellgruppe::RandInfoClick()
{
    const bool an = RandInfo->isChecked();
    Shape2->setVisible(an);
    stil_und_stift_zeigen(an);
}

void TFuellgruppe::auswahlbuttonClick()
{
    if (modus() == 2) {
        if (!schraffur_.isEmpty())
            aktuelleschraffur()->laden(schraffur_);
        if (schraffur_dlg)
            schraffur_dlg->exec();
    } else if (modus() == 3) {
        if (elementtexturnummer == 0) {
            elementtexturnummer = 1;
            elementtexturfaktor = 100;
        }
        if (!Texturendialog)
            Texturendialog = new TTexturendialog;
        Texturendialog->exec();
        ok_->setEnabled(zeichnungstexturanzahl > 0);
    }
}

int16_t TFuellgruppe::gewaehltes_wort() const
{
    const int e = LinienStilBox->currentIndex();
    return e >= 0 ? stilwort(e) : int16_t(std::max<int>(1, std::abs(wort_)));
}

void TFuellgruppe::schreiben(int32_t i)
{
    zeichenstift = uint8_t(std::max(0, StiftBox->currentIndex()));
    auswahlstift_setzen();
    werkzeugcode = wz_doppelklick;
    const int16_t w = gewaehltes_wort();
    const int m = modus();
    linienstil = w;
    linienstil_zuweisen();
    schraffurname_setzen(i, QString());
    if (m == 0) {
        textur_setzen(i, 0, 0, 0);
    } else {
        linienstil = int16_t(-w);
        linienstil_zuweisen();
        if (m == 3) {
            textur_setzen(i, elementtexturnummer, uint8_t(std::clamp<int32_t>(elementtexturfaktor, 1, 255)),
                          dialogtexturdrehung);
        } else {
            textur_setzen(i, 0, 0, 0);
            if (m == 2) {
                schraffurname_setzen(i, aktuelleschraffurname());
                double v = 0;
                schraffurdrehung_setzen(i, float(feldzahl(SpinEdit2, v) ? v : 0));
            }
        }
    }
    transparenz_setzen(i, m == 4 ? transparenzbyte(SpinEdit1->value()) : 0);
    rand_setzen(i, RandInfo->isChecked() ? 1 : 0);
    fuellfarbe_setzen(i, Shape2->Farbe());
    zeichenfarbe = Shape1->Farbe();
    farbe_zuweisen();
    aktiveunterebene = uint8_t(std::max(0, EbenenBox->currentIndex()) + 1);
    unterebene_zuweisen();
}
