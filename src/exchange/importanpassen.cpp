/*
 * Dialog for fitting an imported drawing: eight radio buttons pick a fixed scaling factor or
 * unlock the custom field edit2, and changes to edit2 or the plan scale recompute the sheet and
 * real sizes, while factor changes also repaint a preview of the drawing's extent against the
 * sheet. Each showing starts again from the current selection extents, the drawing scale and the
 * drawing's declared unit. OK publishes the factor in importfaktor, gives the scale to the import
 * layers and saves the chosen button with its factor; cancelling puts importfaktor back to 1.
 * importformatdialog keeps a single lazily created instance.
 */
#include "exchange/importanpassen.h"

#include "exchange/dwg2007.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "layers/ordnereinstellungen.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "platform/zeichenflaeche.h"
#include "platform/fspinedit.h"
#include "view/zahleneingabe.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Factor handed to the importer: edit2's value after OK, 1 after a rejection.
double importfaktor = 1.0;
// The single dialog instance; it is reset to null when that instance is destroyed, so
// importformatdialog builds a new one.
Timportformat *importformat = nullptr;

namespace {

// Size fields only display values computed by groessenberechnen, hence read-only.
QLineEdit *groessenfeld(QWidget *eltern, const char *name)
{
    auto *e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

// The object name is optional; plain headings pass null and keep Qt's empty name.
QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text = QString())
{
    auto *l = new QLabel(text, eltern);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A heading over two rows "Breite :" and "Höhe :", each with its size field and unit.
void groessenblock(QGridLayout *raster, int zeile, const QString &titel, QLineEdit *breite, QLabel *breite_einheit,
                   QLineEdit *hoehe, QLabel *hoehe_einheit)
{
    QWidget *eltern = raster->parentWidget();
    raster->addWidget(beschriftung(eltern, nullptr, titel), zeile, 0, 1, 4);
    raster->addWidget(beschriftung(eltern, nullptr, QStringLiteral("Breite :")), zeile + 1, 0, 1, 2);
    raster->addWidget(breite, zeile + 1, 2);
    raster->addWidget(breite_einheit, zeile + 1, 3);
    raster->addWidget(beschriftung(eltern, nullptr, QStringLiteral("Höhe :")), zeile + 2, 0, 1, 2);
    raster->addWidget(hoehe, zeile + 2, 2);
    raster->addWidget(hoehe_einheit, zeile + 2, 3);
}

QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, const char *symbol)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    return b;
}

// Sets the Base colour, which edit2 uses to look locked (clBtnFace) or editable (clWindow).
void hintergrund(QLineEdit *e, TColor farbe)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, farbe_zu_qcolor(farbe));
    e->setPalette(p);
}

// Fixed notation with three decimals, e.g. 20 becomes "20.000" or "20,000" depending on the locale
// used by FloatToStrF.
QString festkomma(double wert) { return FloatToStrF(wert, ffFixed, 15, 3); }

} // namespace

Timportformat::Timportformat(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("importformat"));
    setWindowTitle(QStringLiteral("Import anpassen"));
    // Closed only through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    GroupBox2 = new QGroupBox(QStringLiteral("Skalierungsfaktor"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *faktoren = new QGridLayout(GroupBox2);
    // Pointers to the member pointers let the loop assign each RadioButtonN in turn.
    QRadioButton **knoepfe[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                                &RadioButton5, &RadioButton6, &RadioButton7, &RadioButton8};
    const char *const texte[] = {"0,001", "0,01", "0,1", "1", "10", "100", "1000", "Eigener"};
    // Eigener carries 0, which radioklick never uses; that button only unlocks edit2.
    const double werte[] = {0.001, 0.01, 0.1, 1, 10, 100, 1000, 0};
    for (int i = 0; i < 8; ++i) {
        QRadioButton *&k = *knoepfe[i];
        k = new QRadioButton(QString::fromLatin1(texte[i]), GroupBox2);
        k->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // i % 4 gives the row and i / 4 the column, so the fixed factors fill two columns of four
        // rows and Eigener sits at the bottom of the second.
        faktoren->addWidget(k, i % 4, i / 4);
        const double wert = werte[i];
        connect(k, &QRadioButton::clicked, this, [this, k, wert] { radioklick(k, wert); });
    }
    RadioButton4->setChecked(true);
    edit2 = new TFSpinEdit(GroupBox2);
    edit2->setObjectName(QStringLiteral("edit2"));
    edit2->SetPrecision(4);
    edit2->SetIncrement(0.1f);
    // This range is the same as the clamps in FormShow and edit2Exit.
    edit2->SetMinValue(0.0001f);
    edit2->SetMaxValue(100000);
    edit2->SetValue(1);
    edit2->setReadOnly(true);
    hintergrund(edit2, clBtnFace);
    faktoren->addWidget(edit2, 4, 0, 1, 2);

    GroupBox8 = new QGroupBox(QStringLiteral("Importdaten"), this);
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    auto *daten = new QGridLayout(GroupBox8);
    Planmass = new TFSpinEdit(GroupBox8);
    Planmass->setObjectName(QStringLiteral("Planmass"));
    // Precision 0 with step 1 keeps the scale denominator an integer from 1 to 10,000,000.
    Planmass->SetPrecision(0);
    Planmass->SetIncrement(1);
    Planmass->SetMinValue(1);
    Planmass->SetMaxValue(10000000);
    daten->addWidget(beschriftung(GroupBox8, nullptr, QStringLiteral("Maßstab:")), 0, 0);
    daten->addWidget(beschriftung(GroupBox8, nullptr, QStringLiteral("1:")), 0, 1);
    daten->addWidget(Planmass, 0, 2);
    RealWidth = groessenfeld(GroupBox8, "RealWidth");
    RealHeight = groessenfeld(GroupBox8, "RealHeight");
    Edit3 = groessenfeld(GroupBox8, "Edit3");
    Edit4 = groessenfeld(GroupBox8, "Edit4");
    breite_einheit = beschriftung(GroupBox8, "breite_einheit");
    hoehe_einheit = beschriftung(GroupBox8, "hoehe_einheit");
    ausbreite_einheit = beschriftung(GroupBox8, "ausbreite_einheit");
    aushoehe_einheit = beschriftung(GroupBox8, "aushoehe_einheit");
    groessenblock(daten, 1, QStringLiteral("Größe in der Realität"), RealWidth, breite_einheit, RealHeight,
                  hoehe_einheit);
    groessenblock(daten, 4, QStringLiteral("Größe auf dem Blatt"), Edit3, ausbreite_einheit, Edit4,
                  aushoehe_einheit);

    GroupBox1 = new QGroupBox(QStringLiteral(" Vorschau "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *vorschaulage = new QVBoxLayout(GroupBox1);
    vorschau = new TZeichenflaeche(GroupBox1);
    vorschau->setObjectName(QStringLiteral("vorschau"));
    // If the client area is the full 150 pixels high, vorschauzeichnen maps the larger extent to
    // 140 pixels, leaving a 5 pixel margin.
    vorschau->setFixedSize(180, 150);
    vorschau->OnPaint = [this](const TRect &) { vorschauzeichnen(); };
    vorschaulage->addWidget(vorschau);

    BitBtn1 = knopf(this, "BitBtn1", QStringLiteral("&OK"), "ok");
    BitBtn1->setDefault(true);
    Cancel_Btn = knopf(this, "Cancel_Btn", QStringLiteral("A&bbrechen"), "abbrechen");
    Cancel_Btn->setProperty("Cancel", true);
    BitBtn3 = knopf(this, "BitBtn3", QStringLiteral("&Hilfe"), "hilfe");

    auto *raster = new QGridLayout(this);
    raster->addWidget(GroupBox2, 0, 0);
    raster->addWidget(GroupBox8, 0, 1);
    raster->addWidget(GroupBox1, 0, 2);
    auto *knopfzeile = new QHBoxLayout;
    knopfzeile->addStretch(1);
    knopfzeile->addWidget(BitBtn1);
    knopfzeile->addWidget(Cancel_Btn);
    knopfzeile->addWidget(BitBtn3);
    raster->addLayout(knopfzeile, 1, 0, 1, 3);

    connect(edit2, &QLineEdit::textChanged, this, &Timportformat::edit2Change);
    connect(edit2, &TFSpinEdit::exited, this, &Timportformat::edit2Exit);
    connect(edit2, &TFSpinEdit::upDownClick, this, &Timportformat::edit2Exit);
    connect(Planmass, &QLineEdit::textChanged, this, &Timportformat::PlanmassChange);
    connect(BitBtn1, &QPushButton::clicked, this, &Timportformat::BitBtn1Click);
    connect(Cancel_Btn, &QPushButton::clicked, this, &Timportformat::Cancel_BtnClick);
    connect(BitBtn3, &QPushButton::clicked, this, [] { hilfe_zeigen(10116); });

    // Sets the picture import dialog's filter as stored.
    TImporteinheit einheit;
    importeinheit_lesen(einheit);
}

Timportformat &importformatdialog()
{
    if (!importformat) {
        importformat = new Timportformat;
        // Without this reset the pointer would dangle once the parentless dialog is deleted.
        QObject::connect(importformat, &QObject::destroyed, [] { importformat = nullptr; });
    }
    return *importformat;
}

void Timportformat::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // Runs after the base handler so every showing picks up the current selection and drawing
    // settings.
    FormShow();
}

void Timportformat::FormShow()
{
    // The extents come from the current selection bounds, in drawing units.
    importbreite = auswahlmaxx - auswahlminx;
    importhoehe = auswahlmaxy - auswahlminy;
    Planmass->SetValue(zeichnungsmassstab);
    for (QLabel *l : {breite_einheit, hoehe_einheit, ausbreite_einheit, aushoehe_einheit})
        l->setText(einheitenname);
    // Every showing starts from the factor 1, or, when the imported drawing names its unit, from
    // the factor that makes its lengths real ones at the scale.
    faktor = 1;
    // Example: a unit of 1000 mm at scale 100 gives 1000 / 100 = 10, which then checks
    // RadioButton5; a unit of 0 or less keeps the factor 1.
    if (const double mm = dxf_einheit_mm(cadbild.einheiten); mm > 0 && Planmass->GetValue() > 0)
        faktor = std::clamp(mm / Planmass->GetValue(), 0.0001, 100000.0);
    QRadioButton *knoepfe[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                               RadioButton5, RadioButton6, RadioButton7};
    const double werte[] = {0.001, 0.01, 0.1, 1, 10, 100, 1000};
    QRadioButton *gewaehlt = RadioButton8;
    for (size_t i = 0; i < std::size(werte); ++i)
        if (std::abs(faktor - werte[i]) <= 1e-12 * werte[i])
            gewaehlt = knoepfe[i];
    gewaehlt->setChecked(true);
    // Only Eigener leaves edit2 editable.
    edit2->setReadOnly(gewaehlt != RadioButton8);
    hintergrund(edit2, gewaehlt != RadioButton8 ? clBtnFace : clWindow);
    edit2->SetValue(faktor);
    groessenberechnen();
    vorschau->update();
    BitBtn1->setFocus();
}

// faktor is not set here; it follows from edit2 only through its change and exit handlers.
void Timportformat::radioklick(QRadioButton *knopf, double wert)
{
    // Switching to Eigener keeps the current value, so editing starts from the last factor.
    if (knopf == RadioButton8) {
        edit2->setReadOnly(false);
        hintergrund(edit2, clWindow);
        return;
    }
    edit2->SetValue(wert);
    edit2->setReadOnly(true);
    hintergrund(edit2, clBtnFace);
}

void Timportformat::edit2Change()
{
    // An empty or zero text, which can appear while typing, is skipped so faktor never becomes 0.
    if (edit2->text().isEmpty() || edit2->GetValue() == 0)
        return;
    faktor = edit2->GetValue();
    groessenberechnen();
    vorschau->update();
}

void Timportformat::edit2Exit()
{
    if (edit2->text().isEmpty())
        return;
    // Limits are enforced only on leaving the field or stepping, not on each keystroke.
    spinwert_begrenzen(edit2, 0.0001, 100000);
    faktor = edit2->GetValue();
    groessenberechnen();
    vorschau->update();
}

void Timportformat::PlanmassChange()
{
    // The preview ignores the scale, so only the sizes are recomputed here.
    if (!Planmass->text().isEmpty())
        groessenberechnen();
}

void Timportformat::groessenberechnen()
{
    const double s = Planmass->GetValue(), u = einheitenfaktor;
    // Sheet size is extent times einheitenfaktor times faktor, and real size is that times the
    // scale: extent 200, einheitenfaktor 1 and factor 0.1 give 20.000 on the sheet and 2000.000 at
    // 1:100.
    const double b = importbreite * u * faktor, h = importhoehe * u * faktor;
    Edit3->setText(festkomma(b));
    Edit4->setText(festkomma(h));
    RealWidth->setText(festkomma(b * s));
    RealHeight->setText(festkomma(h * s));
}

void Timportformat::vorschauzeichnen()
{
    TCanvas &c = vorschau->Canvas();
    const int breite = vorschau->ClientWidth(), hoehe = vorschau->ClientHeight();
    c.Pen = TPen{clWhite, 2, psSolid, pmCopy};
    c.Brush = TBrush{clWhite, bsSolid, QImage()};
    // A white pen and fill clear the whole area before anything is drawn.
    c.Rectangle(0, 0, breite, hoehe);
    const double w = importbreite * faktor, h = importhoehe * faktor;
    const double a = std::max(blattbreite, blatthoehe);
    // d is w when w exceeds the larger sheet side, else h when h does, else that side. With a 297
    // × 210 sheet, w 100 and h 400, d is 400.
    double d = w > a ? w : h > a ? h : a;
    // A zero, negative, NaN or infinite extent leaves only the cleared area.
    if (!(d > 0) || !std::isfinite(d))
        return;
    const double l = (hoehe - 10) / d;
    const int32_t blatth = int32_t(Round(blatthoehe * l));
    // Both rectangles share this bottom edge, 5 pixels below the taller of the two, and both start
    // at x = 5.
    const int32_t y0 = std::max(int32_t(Round(h * l)), blatth) + 5;
    const int32_t blattb = int32_t(Round(blattbreite * l));
    c.Pen = TPen{clBlack, 2, psSolid, pmCopy};
    // A sheet narrower than one pixel still gets a 5 pixel wide frame.
    c.Rectangle(5, y0 - blatth, blattb < 1 ? 10 : blattb + 5, y0);
    // A tiny drawing still shows; a flat one (a single line) too.
    double k = l;
    // Here the larger drawing side is drawn 5 pixels long: w 0.02 and h 0.004 give k = 250, so bw
    // = 5 and bh = 1.
    if (w * l < 5 || h * l < 5) {
        const double groesste = std::max(w, h);
        k = groesste > 0 ? 5 / groesste : 0;
    }
    // Each side is at least one pixel, so a zero height still draws a line.
    const int32_t bw = std::max<int32_t>(1, int32_t(Round(k * w)));
    const int32_t bh = std::max<int32_t>(1, int32_t(Round(k * h)));
    c.Pen = TPen{clRed, 1, psSolid, pmCopy};
    c.Rectangle(5, y0 - bh, 5 + bw, y0);
    // The two diagonals cross the red box to mark it as the imported drawing.
    c.MoveTo(5, y0);
    c.LineTo(5 + bw, y0 - bh);
    c.MoveTo(5, y0 - bh);
    c.LineTo(5 + bw, y0);
}

void Timportformat::BitBtn1Click()
{
    // The stored factor is read from edit2 itself rather than from faktor.
    importfaktor = edit2->GetValue();
    const double massstab = Planmass->GetValue();
    // The scale goes to the import layer and the layers it overflowed into.
    ebenenmassstaebe[ebene_gueltig(aktiveebene)] = massstab;
    for (const uint8_t l : importebenen)
        ebenenmassstaebe[ebene_gueltig(l)] = massstab;
    TImporteinheit einheit;
    const QRadioButton *knoepfe[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                     RadioButton5, RadioButton6, RadioButton7, RadioButton8};
    // The stored index is 0 to 7 in button order, where 7 means Eigener, and it is saved together
    // with the factor.
    for (int i = 0; i < 8; ++i)
        if (knoepfe[i]->isChecked())
            einheit.index = i;
    einheit.faktor = importfaktor;
    importeinheit_schreiben(einheit);
    accept();
}

void Timportformat::Cancel_BtnClick() { reject(); }

void Timportformat::reject()
{
    // A cancelled dialog thus reports the neutral factor 1 instead of the value from an earlier
    // OK.
    importfaktor = 1.0;
    QDialog::reject();
}
