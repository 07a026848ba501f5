/*
 * Edits bitmap, metafile and area-fill objects by three corners: P1, P2 at the end of the width
 * edge and P3 at the end of the height edge. Width, height and the angles W1 and W2 are derived
 * from the corners (eckenChange) and the corners from them (aus_winkeln); both react only to user
 * edits, so they never trigger each other. With CheckBox1 the picture's ratio verhaeltnis_ ties
 * height to width, W2 follows W1 and P2, P3 and W2 are locked. fuellen must run first: it sets
 * objektnummer_, art_ and verhaeltnis_, builds the preview and, for area fills, the area estimate;
 * BitBtn1Click writes the corners, transparency and sub-layer back.
 */
#include "properties/bitmapinfo.h"

#include "editing/attributzuweisung.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "layers/dialoghilfen.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "platform/dienste.h"
#include "properties/infodialoge.h"
#include "render/bitmaps.h"
#include "render/metafile.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

#include <cmath>
#include <numbers>

TBitmapinformation *Bitmapinformation = nullptr;

namespace {

// Three fixed decimals with the program's separator: 12.5 becomes "12,500".
QString zahl3(double v) { return FloatToStrF(v, ffFixed, 15, 3); }

double bogen(double grad) { return grad * std::numbers::pi / 180.0; }

// The direction of a → b in the user's terms (y up), 0 up to under 360.
double richtung_anzeige(double ax, double ay, double bx, double by)
{
    // Equal points give 0 rather than relying on atan2(0, 0).
    if (ax == bx && ay == by)
        return 0;
    // atan2 gives -180 to 180; a → b of (0, -1) gives -90, shifted to 270.
    double w = std::atan2(by - ay, bx - ax) * 180.0 / std::numbers::pi;
    if (w < 0)
        w += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360.0, which is mapped to 0.
    return w >= 360.0 ? 0.0 : w;
}

} // namespace

// Estimates covered area as the share of non-white pixels times seite × hoehe, alpha ignored; -1
// for an empty image. Example: 25 of 100 pixels non-white with seite 10 and hoehe 4 gives Round(40
// × 25 / 100) = 10.
double flaechenschaetzung(const QImage &bild, double seite, double hoehe)
{
    if (bild.isNull() || bild.width() <= 0 || bild.height() <= 0)
        return -1;
    // Scan lines are read as QRgb, which needs a 32-bit RGB format.
    const QImage b = bild.format() == QImage::Format_RGB32 ? bild : bild.convertToFormat(QImage::Format_RGB32);
    int64_t weiss = 0, andere = 0;
    for (int y = 0; y < b.height(); ++y) {
        const auto *zeile = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            if ((zeile[x] & 0xFFFFFFu) == 0xFFFFFFu)
                ++weiss;
            else
                ++andere;
        }
    }
    // A black bottom-left pixel swaps the counts, so then the white pixels count as covered.
    if ((b.pixel(0, b.height() - 1) & 0xFFFFFFu) == 0)
        std::swap(weiss, andere);
    // The divisor is never 0: the image has at least one pixel.
    return double(Round(seite * hoehe * double(andere) / double(andere + weiss)));
}

TBitmapinformation::TBitmapinformation(QWidget *besitzer) : QDialog(besitzer)
{
    auto *raster = infoformular(this, "Bitmapinformation", QStringLiteral("Bitmapinformation"));
    auto *koord = new QGroupBox(QStringLiteral(" Koordinaten "), this);
    auto *k = new QGridLayout(koord);
    auto *masse = new QGroupBox(QStringLiteral(" Maße "), this);
    auto *m = new QGridLayout(masse);
    x1 = feldzeile(k, koord, "x1", "X1:", 0, 0, einheitenname);
    y1 = feldzeile(k, koord, "y1", "Y1:", 0, 3, einheitenname);
    x2 = feldzeile(k, koord, "x2", "X2:", 1, 0, einheitenname);
    y2 = feldzeile(k, koord, "y2", "Y2:", 1, 3, einheitenname);
    x3 = feldzeile(k, koord, "x3", "X3:", 2, 0, einheitenname);
    y3 = feldzeile(k, koord, "y3", "Y3:", 2, 3, einheitenname);
    breite = feldzeile(m, masse, "breite", "Breite:", 0, 0, einheitenname);
    hoehe = feldzeile(m, masse, "hoehe", "Höhe:", 1, 0, einheitenname);
    winkel1 = feldzeile(m, masse, "winkel1", "W1:", 0, 3, QStringLiteral("°"));
    winkel2 = feldzeile(m, masse, "winkel2", "W2:", 1, 3, QStringLiteral("°"));
    CheckBox1 = new QCheckBox(QStringLiteral("Originalproportionen erhalten"), masse);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    m->addWidget(CheckBox1, 2, 0, 1, 6);
    auto *eigen = new QGroupBox(QStringLiteral(" Eigenschaften "), this);
    auto *e = new QGridLayout(eigen);
    EbenenBox = new QComboBox(eigen);
    EbenenBox->setObjectName(QStringLiteral("EbenenBox"));
    CheckBox2 = new QCheckBox(eigen);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    e->addWidget(new QLabel(QStringLiteral("Unterebene:"), eigen), 0, 0);
    e->addWidget(EbenenBox, 0, 1);
    e->addWidget(CheckBox2, 1, 0, 1, 2);
    // Created without parent; setWidget makes the scroll area its owner.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    auto *rollen = new QScrollArea(this);
    rollen->setWidget(Image1);
    rollen->setBackgroundRole(QPalette::Base);
    rollen->setFixedSize(220, 160);
    Aufloesung = new QLabel(this);
    Aufloesung->setObjectName(QStringLiteral("Label13"));
    Flaeche = new QLabel(this);
    Flaeche->setObjectName(QStringLiteral("Label14"));
    raster->addWidget(koord, 0, 0);
    raster->addWidget(masse, 1, 0);
    raster->addWidget(eigen, 2, 0);
    raster->addWidget(rollen, 0, 1, 2, 1);
    raster->addWidget(Aufloesung, 2, 1);
    raster->addWidget(Flaeche, 3, 0, 1, 2);
    infoknoepfe(this, raster, 4, 2, 503);
    // disconnect() drops the button's earlier connection; the topic then follows the title fuellen
    // set, so area fills get their own help.
    if (auto *hilfe = findChild<QPushButton *>(QStringLiteral("BitBtn3"))) {
        hilfe->disconnect();
        connect(hilfe, &QPushButton::clicked, this, [this] {
            hilfe_zeigen(windowTitle() == QStringLiteral("Flächenfüllungsinformation") ? 546 : 503);
        });
    }
    connect(findChild<QPushButton *>(QStringLiteral("BitBtn1")), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // textEdited fires only on typing, not on setText, so the setText calls in eckenChange and
    // aus_winkeln do not retrigger each other.
    for (TFSpinEdit *f : {x1, y1, x2, y2, x3, y3})
        connect(f, &QLineEdit::textEdited, this, [this] { eckenChange(); });
    // W1 or width move P2, and P3 too when proportions are kept (W2 follows W1); height moves P3,
    // and P2 with proportions; W2 moves only P3.
    connect(winkel1, &QLineEdit::textEdited, this, [this] { aus_winkeln(true, CheckBox1->isChecked()); });
    connect(breite, &QLineEdit::textEdited, this, [this] { aus_winkeln(true, CheckBox1->isChecked()); });
    connect(hoehe, &QLineEdit::textEdited, this, [this] { aus_winkeln(CheckBox1->isChecked(), true); });
    connect(winkel2, &QLineEdit::textEdited, this, [this] { aus_winkeln(false, true); });
    // With proportions kept and a positive ratio, derives the other size and then both points:
    // ratio 2 and width 10 give height "5,000". The !(x > 0) test also rejects NaN.
    const auto mitverhaeltnis = [this](bool ausbreite) {
        if (!CheckBox1->isChecked() || !(verhaeltnis_ > 0))
            return;
        double v = 0;
        if (ausbreite && feldzahl(breite, v))
            hoehe->setText(zahl3(v / verhaeltnis_));
        else if (!ausbreite && feldzahl(hoehe, v))
            breite->setText(zahl3(v * verhaeltnis_));
        aus_winkeln(true, true);
    };
    // Clamping comes before deriving, so the derived size uses the clamped value.
    connect(breite, &TFSpinEdit::exited, this, [this, mitverhaeltnis] {
        feld_begrenzen(breite);
        mitverhaeltnis(true);
    });
    connect(hoehe, &TFSpinEdit::exited, this, [this, mitverhaeltnis] {
        feld_begrenzen(hoehe);
        mitverhaeltnis(false);
    });
    connect(breite, &TFSpinEdit::upDownClick, this, [mitverhaeltnis] { mitverhaeltnis(true); });
    connect(winkel1, &TFSpinEdit::upDownClick, this, [this, mitverhaeltnis] {
        aus_winkeln(true, CheckBox1->isChecked());
        mitverhaeltnis(true);
    });
    connect(hoehe, &TFSpinEdit::upDownClick, this, [mitverhaeltnis] { mitverhaeltnis(false); });
    connect(winkel2, &TFSpinEdit::upDownClick, this, [this, mitverhaeltnis] {
        aus_winkeln(false, true);
        mitverhaeltnis(false);
    });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
}

// Short-circuits: if x does not parse, py is left untouched.
bool TBitmapinformation::punkt(TFSpinEdit *x, TFSpinEdit *y, double &px, double &py) const
{
    return feldzahl(x, px) && feldzahl(y, py);
}

// Any unparsable corner leaves the sizes and angles as they are.
void TBitmapinformation::eckenChange()
{
    double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
    if (!punkt(x1, y1, ax, ay) || !punkt(x2, y2, bx, by) || !punkt(x3, y3, cx, cy))
        return;
    breite->setText(zahl3(std::hypot(bx - ax, by - ay)));
    hoehe->setText(zahl3(std::hypot(cx - ax, cy - ay)));
    winkel1->setText(zahl3(richtung_anzeige(ax, ay, bx, by)));
    winkel2->setText(zahl3(richtung_anzeige(ax, ay, cx, cy)));
}

// P2 and P3 from P1, the sizes and the angles; with proportions kept W2 follows W1.
void TBitmapinformation::aus_winkeln(bool p2, bool p3)
{
    double ax = 0, ay = 0, b = 0, h = 0, w1 = 0, w2 = 0;
    if (!punkt(x1, y1, ax, ay) || !feldzahl(breite, b) || !feldzahl(hoehe, h) || !feldzahl(winkel1, w1) ||
        !feldzahl(winkel2, w2))
        return;
    // Proportions force W2 = W1 − 90, wrapped: W1 = 30 gives W2 = 300.
    if (CheckBox1->isChecked()) {
        w2 = w1 - 90.0;
        if (w2 < 0)
            w2 += 360.0;
        winkel2->setText(zahl3(w2));
    }
    if (p2) {
        x2->setText(zahl3(ax + b * std::cos(bogen(w1))));
        y2->setText(zahl3(ay + b * std::sin(bogen(w1))));
    }
    if (p3) {
        x3->setText(zahl3(ax + h * std::cos(bogen(w2))));
        y3->setText(zahl3(ay + h * std::sin(bogen(w2))));
    }
}

// Only width, height and W1 stay editable while proportions are kept.
void TBitmapinformation::proportionen()
{
    const bool an = CheckBox1->isChecked();
    for (QWidget *f : std::initializer_list<QWidget *>{x2, y2, x3, y3, winkel2})
        feld_freigeben(f, !an);
}

// Turning proportions on sets height from width and ratio and moves both points; turning them off
// only unlocks the fields.
void TBitmapinformation::CheckBox1Click()
{
    proportionen();
    if (!CheckBox1->isChecked())
        return;
    double b = 0;
    if (verhaeltnis_ > 0 && feldzahl(breite, b))
        hoehe->setText(zahl3(b / verhaeltnis_));
    aus_winkeln(true, true);
}

void TBitmapinformation::fuellen(int32_t i)
{
    objektnummer_ = i;
    // art_ decides the title, preview, checkbox and which setter BitBtn1Click uses.
    art_ = uint8_t(objektart(i));
    infodialogaktiv = 1;
    double p[6] = {};
    QImage bild;
    QByteArray metafile;
    uint8_t transparent = 0;
    if (art_ == art_metafile) {
        metafiledaten(i, p[0], p[1], p[2], p[3], p[4], p[5], metafile);
        setWindowTitle(QStringLiteral("Metafileinformation"));
    } else {
        bitmapdaten(i, p[0], p[1], p[2], p[3], p[4], p[5], bild, transparent);
        // The title marks the kind; the help button reads it.
        setWindowTitle(art_ == art_flaechenfuellung ? QStringLiteral("Flächenfüllungsinformation")
                                                    : QStringLiteral("Bitmapinformation"));
    }
    // Starts at 1 before unterebene is asked.
    uint8_t unter = 1;
    unterebene(i, unter);
    // Preview.
    QImage vorschau;
    if (art_ == art_metafile) {
        // The ratio comes from the metafile size, else from its frame.
        double mb = 0, mh = 0;
        if (metafilegroesse(metafile, mb, mh) && mh > 0)
            verhaeltnis_ = mb / mh;
        QRectF r;
        if (verhaeltnis_ == 0 && metafilerahmen(metafile, r) && r.height() > 0)
            verhaeltnis_ = r.width() / r.height();
        // Preview 200 wide; height 200 / ratio clamped to 1…400, else 150. Ratio 2 gives 100;
        // ratio 0.4 would give 500 and is cut to 400.
        const int vb = 200, vh = verhaeltnis_ > 0 ? std::clamp(int(vb / verhaeltnis_), 1, 400) : 150;
        vorschau = QImage(vb, vh, QImage::Format_RGB32);
        vorschau.fill(Qt::white);
        TCanvas c(&vorschau);
        metafile_abspielen(c, metafile, 0, 0, vb, 0, 0, vh);
        c.End();
    } else {
        // Height 0 leaves ratio 0, which keeps CheckBox1 disabled.
        verhaeltnis_ = bild.height() > 0 ? double(bild.width()) / bild.height() : 0;
        const bool maske = bitmapmaske_vorhanden(i);
        // With a mask and transparency on, the bitmap is blended onto white; otherwise the raw
        // image is shown.
        if (maske && transparent) {
            vorschau = QImage(bild.size(), QImage::Format_RGB32);
            vorschau.fill(Qt::white);
            QImage m;
            bitmapmaske(i, m);
            TCanvas c(&vorschau);
            bitmap_einblenden(c, 0, 0, bild, m);
            c.End();
        } else {
            vorschau = bild;
        }
        CheckBox2->setVisible(art_ == art_bitmap);
        CheckBox2->setText(maske ? QStringLiteral("Alpha-Transparenz verwenden")
                                 : QStringLiteral("Hintergrundfarbe transparent darstellen"));
        CheckBox2->setChecked(transparent != 0);
    }
    // Also hides it for metafiles, whose branch never touches it.
    if (art_ != art_bitmap)
        CheckBox2->hide();
    Image1->setPixmap(QPixmap::fromImage(vorschau));
    Image1->adjustSize();
    Aufloesung->setText(art_ == art_metafile ? QString()
                                             : QStringLiteral("Auflösung: ") + QString::number(bild.width()) +
                                                   QLatin1Char('*') + QString::number(bild.height()) +
                                                   QStringLiteral(" Pixel"));
    // Hidden for all kinds; only area fills may show it again through flaecheschaetzen.
    Flaeche->hide();
    if (art_ == art_flaechenfuellung)
        flaecheschaetzen();
    TFSpinEdit *const ecken[6] = {x1, y1, x2, y2, x3, y3};
    for (int k = 0; k < 3; ++k) {
        QString tx, ty;
        koordinatentext(tx, ty, p[2 * k], p[2 * k + 1]);
        ecken[2 * k]->setText(tx);
        ecken[2 * k + 1]->setText(ty);
    }
    QString t;
    // Sizes are the distances P1–P2 and P1–P3, formatted by laengentext.
    laengentext(t, std::hypot(p[2] - p[0], p[3] - p[1]));
    breite->setText(t);
    laengentext(t, std::hypot(p[4] - p[0], p[5] - p[1]));
    hoehe->setText(t);
    float wa = 0, wb = 0;
    koordinatenwinkel(wa, p[0], p[1], p[2], p[3]);
    koordinatenwinkel(wb, p[0], p[1], p[4], p[5]);
    winkel1->setText(zahl3(Round(wa * 1000.0) / 1000.0));
    winkel2->setText(zahl3(Round(wb * 1000.0) / 1000.0));
    // Proportions start checked when the whole-degree angles differ by 90 or 270: W1 120 and W2 30
    // differ by 90; W1 30 and W2 300 by 270.
    const int64_t differenz = std::llabs(int64_t(Round(wa)) - int64_t(Round(wb)));
    // Without a ratio (a picture of height 0) there are no proportions to keep.
    CheckBox1->setEnabled(verhaeltnis_ > 0 && std::isfinite(verhaeltnis_));
    CheckBox1->setChecked(CheckBox1->isEnabled() && (differenz == 90 || differenz == 270));
    proportionen();
    // FormShow.
    const double s = infomassstab(), f = einheitenfaktor;
    // Range ±2 × world size × unit factor × scale: weltbreite for the x fields and width,
    // welthoehe for the y fields and height.
    for (TFSpinEdit *feld : {x1, x2, x3, breite}) {
        feld->SetMinValue(float(-2.0 * weltbreite * f * s));
        feld->SetMaxValue(float(2.0 * weltbreite * f * s));
    }
    for (TFSpinEdit *feld : {y1, y2, y3, hoehe}) {
        feld->SetMinValue(float(-2.0 * welthoehe * f * s));
        feld->SetMaxValue(float(2.0 * welthoehe * f * s));
    }
    unterebenenliste_fuellen(EbenenBox);
    // unter is 1-based; past the list's end no entry is selected (-1).
    EbenenBox->setCurrentIndex(unter - 1 < EbenenBox->count() ? unter - 1 : -1);
    fensterdienste().toolboxcursor();
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1")))
        ok->setFocus();
}

void TBitmapinformation::flaecheschaetzen()
{
    double p[6] = {};
    QImage bild;
    uint8_t transparent = 0;
    bitmapdaten(objektnummer_, p[0], p[1], p[2], p[3], p[4], p[5], bild, transparent);
    uint8_t l = 1;
    ebene(objektnummer_, l);
    // The scale comes from the layer the object lies on.
    const double m = einheitenfaktor * ebenenmassstab(l);
    double fx = 0, fy = 0;
    lotfusspunkt(fx, fy, p[0], p[1], p[2], p[3], p[4], p[5]);
    // Base a = |P1P2| and height h = distance from P3 to the point lotfusspunkt returns, both
    // times the scale m.
    const double a = std::hypot(p[2] - p[0], p[3] - p[1]) * m, h = std::hypot(p[4] - fx, p[5] - fy) * m;
    const double flaeche = flaechenschaetzung(bild, a, h);
    // The -1 of an empty image or a non-finite result hides the label.
    if (flaeche < 0 || !std::isfinite(flaeche)) {
        Flaeche->hide();
        return;
    }
    Flaeche->setText(QStringLiteral("Fläche (geschätzt): ca. ") + FloatToStr(flaeche) + QLatin1Char(' ') +
                     einheitenname + QStringLiteral("²"));
    Flaeche->show();
}

void TBitmapinformation::BitBtn1Click()
{
    // Only the corners are checked and written; sizes and angles count only through the corners
    // they produced.
    if (!felder_pruefen({{x1, "X1"}, {y1, "Y1"}, {x2, "X2"}, {y2, "Y2"}, {x3, "X3"}, {y3, "Y3"}}))
        return;
    double p[6] = {};
    koordinatentext_lesen(x1->text(), y1->text(), p[0], p[1]);
    koordinatentext_lesen(x2->text(), y2->text(), p[2], p[3]);
    koordinatentext_lesen(x3->text(), y3->text(), p[4], p[5]);
    element_alleine_waehlen(objektnummer_);
    aenderung_vorbereiten();
    const int32_t i = gefundenesobjekt;
    // Bitmaps also get the transparency flag; area fills get their corners only.
    if (art_ == art_bitmap) {
        bitmapecken_setzen(i, p[0], p[1], p[2], p[3], p[4], p[5]);
        bitmaptransparenz_setzen(i, CheckBox2->isChecked() ? 1 : 0);
    } else if (art_ == art_metafile) {
        metafileecken_setzen(i, p[0], p[1], p[2], p[3], p[4], p[5]);
    } else {
        bitmapecken_setzen(i, p[0], p[1], p[2], p[3], p[4], p[5]);
    }
    // The combo index is 0-based; no selection (-1) gives sub-layer 1.
    aktiveunterebene = uint8_t(std::max(0, EbenenBox->currentIndex()) + 1);
    unterebene_zuweisen();
    auswahlmarke_setzen(i, 0);
    teilneuzeichnen = 0;
    accept();
}

void bitmapinfo_zeigen() { infodialog_oeffnen(Bitmapinformation); }

// Metafiles share the dialog; fuellen picks the kind from the object.
void metafileinfo_zeigen() { bitmapinfo_zeigen(); }
