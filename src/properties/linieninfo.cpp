/*
 * The line information dialog shows one line or construction line with its pen, style, sub-layer,
 * colour, line ends, coordinates, length and angle, and writes the edits back at OK. The
 * constructor builds the controls and wires them so that editing a coordinate recomputes length
 * and angle, while editing length or angle recomputes the second point (polar mode). fuellen reads
 * the element and sets the controls before the modal run that infodialog_oeffnen starts.
 * BitBtn1Click checks the fields, erases the element and selects it alone. It writes the
 * attributes through the selection's setters, then either sets the end points or moves, scales and
 * rotates the active layer or the whole drawing.
 */
#include "properties/linieninfo.h"

#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/transformationen.h"
#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "properties/linienstildialog.h"
#include "kernel/koordinatensystem.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "kernel/ebenenmodell.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "platform/shape.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "properties/infodialoge.h"
#include "platform/fspinedit.h"
#include "render/linienenden.h"
#include "view/punktmarker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace {

// Fixed notation with exactly dezimalen decimals, as the length and angle fields show them.
QString zahltext(double wert, int dezimalen) { return FloatToStrF(wert, ffFixed, 15, dezimalen); }

// Marker byte: the list entry plus the size class of the slider.
int groessenklasse(uint8_t &a, uint8_t &e)
{
    const struct {
        uint8_t ab;
        int position;
    } klassen[] = {{128, 2}, {96, 1}, {64, -1}, {32, -2}};
    for (const auto &k : klassen)
        if (a >= k.ab) {
            a = uint8_t(a - k.ab);
            e = uint8_t(e >= k.ab ? e - k.ab : e);
            return k.position;
        }
    return 0;
}

// Twenty pictures, one per end code 0..19 without size class; the index of an entry is the code
// itself.
void endenliste(QComboBox *liste, bool anfang)
{
    liste->setIconSize(QSize(48, 14));
    for (int n = 0; n < 20; ++n)
        liste->addItem(QIcon(QPixmap::fromImage(linienendenbild(uint8_t(n), anfang))), QString());
}

} // namespace

TLinieninformation::TLinieninformation(QWidget *besitzer) : QDialog(besitzer)
{
    auto *raster = infoformular(this, "Linieninformation", QStringLiteral("Linieninformation"));

    auto *eigen = new QGroupBox(QStringLiteral(" Eigenschaften "), this);
    eigen->setObjectName(QStringLiteral("GroupBox1"));
    auto *e = new QGridLayout(eigen);
    stiftlabel = new QLabel(QStringLiteral("Stift:"), eigen);
    StiftBox = new QComboBox(eigen);
    StiftBox->setObjectName(QStringLiteral("StiftBox"));
    LinienStilBox = new QComboBox(eigen);
    LinienStilBox->setObjectName(QStringLiteral("LinienStilBox"));
    EbenenBox = new QComboBox(eigen);
    EbenenBox->setObjectName(QStringLiteral("EbenenBox"));
    Shape1 = new TShape(eigen);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    RadioButton1 = new QRadioButton(QStringLiteral("Hilfstrecke"), eigen);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Hilfsgerade"), eigen);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    endenlabel = new QLabel(QStringLiteral("Linienenden:"), eigen);
    ComboBox1 = new QComboBox(eigen);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Aktueller Linienanfang"));
    ComboBox2 = new QComboBox(eigen);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setToolTip(QStringLiteral("Aktuelles Linienende"));
    groessenlabel = new QLabel(QStringLiteral("Größe der Linienenden:"), eigen);
    TrackBar1 = new QSlider(Qt::Horizontal, eigen);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(-2, 2);
    TrackBar1->setValue(0);
    e->addWidget(stiftlabel, 0, 0);
    e->addWidget(StiftBox, 0, 1, 1, 2);
    e->addWidget(new QLabel(QStringLiteral("Linienstil:"), eigen), 1, 0);
    e->addWidget(LinienStilBox, 1, 1, 1, 2);
    e->addWidget(new QLabel(QStringLiteral("Unterebene:"), eigen), 2, 0);
    e->addWidget(EbenenBox, 2, 1, 1, 2);
    e->addWidget(new QLabel(QStringLiteral("Farbe:"), eigen), 3, 0);
    e->addWidget(Shape1, 3, 1);
    e->addWidget(RadioButton1, 4, 0);
    e->addWidget(RadioButton2, 4, 1);
    e->addWidget(endenlabel, 5, 0);
    e->addWidget(ComboBox1, 5, 1);
    e->addWidget(ComboBox2, 5, 2);
    e->addWidget(groessenlabel, 6, 0);
    e->addWidget(TrackBar1, 6, 1, 1, 2);
    raster->addWidget(eigen, 0, 0, 2, 1);

    auto *koord = new QGroupBox(QStringLiteral(" Koordinaten "), this);
    koord->setObjectName(QStringLiteral("GroupBox2"));
    auto *k = new QGridLayout(koord);
    const auto feld = [&](TFSpinEdit *&f, const char *name, const char *text, int zeile, int spalte,
                          QLabel **beschriftung = nullptr, QLabel **einheitlabel = nullptr) {
        // The range 0..0 is only a placeholder; fuellen sets the real limits from the world size.
        f = zahlfeld(koord, name, 3, 0.5, 0, 0);
        auto *l = new QLabel(QString::fromUtf8(text), koord);
        auto *u = new QLabel(einheitenname, koord);
        k->addWidget(l, zeile, spalte * 3);
        k->addWidget(f, zeile, spalte * 3 + 1);
        k->addWidget(u, zeile, spalte * 3 + 2);
        if (beschriftung)
            *beschriftung = l;
        if (einheitlabel)
            *einheitlabel = u;
    };
    feld(x1, "x1", "X1:", 0, 0);
    feld(y1, "y1", "Y1:", 1, 0);
    feld(z1, "z1", "Z1:", 2, 0, &z1label, &z1einheit);
    feld(x2, "x2", "X2:", 0, 1);
    feld(y2, "y2", "Y2:", 1, 1);
    feld(z2, "z2", "Z2:", 2, 1, &z2label, &z2einheit);
    // Heights are shown but cannot be edited; OK writes only 2D points.
    z1->setReadOnly(true);
    z2->setReadOnly(true);
    SpeedButton1 = new QToolButton(koord);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(programmsymbol(QStringLiteral("tauschen")));
    SpeedButton1->setToolTip(QStringLiteral("Koordinaten tauschen"));
    SpeedButton1->setAutoRaise(true);
    k->addWidget(SpeedButton1, 0, 6, 2, 1);
    raster->addWidget(koord, 0, 1);

    auto *masse = new QGroupBox(QStringLiteral(" Maße "), this);
    masse->setObjectName(QStringLiteral("GroupBox3"));
    auto *m = new QGridLayout(masse);
    laenge = zahlfeld(masse, "laenge", 3, 0.5, 0, 0);
    winkel = zahlfeld(masse, "winkel", 2, 1, -360, 360);
    m->addWidget(new QLabel(QStringLiteral("Länge:"), masse), 0, 0);
    m->addWidget(laenge, 0, 1);
    m->addWidget(new QLabel(einheitenname, masse), 0, 2);
    m->addWidget(new QLabel(QStringLiteral("Winkel:"), masse), 1, 0);
    m->addWidget(winkel, 1, 1);
    m->addWidget(new QLabel(systemtext60034, masse), 1, 2);
    raster->addWidget(masse, 1, 1);

    RadioGroup1 = new TRadioGroup(QStringLiteral("Drehen / Skalieren / Verschieben"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItems({QStringLiteral("Nur die Linie"), QStringLiteral("Die aktive Ebene"),
                           QStringLiteral("Die gesamte Zeichnung")});
    RadioGroup1->SetItemIndex(0);
    raster->addWidget(RadioGroup1, 2, 0, 1, 2);
    infoknoepfe(this, raster, 3, 2, 516);
    if (auto *hilfe = findChild<QPushButton *>(QStringLiteral("BitBtn3"))) {
        hilfe->disconnect();
        connect(hilfe, &QPushButton::clicked, this, [] { hilfe_zeigen(hilfsobjektinfo == 1 ? 537 : 516); });
    }
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1")))
        connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    stiftliste_fuellen(StiftBox);
    unterebenenliste_fuellen(EbenenBox);
    endenliste(ComboBox1, true);
    endenliste(ComboBox2, false);
    farbfeld_verbinden(Shape1);
    // Typing a coordinate recomputes length and angle and leaves polar mode.
    for (TFSpinEdit *f : {x1, y1, x2, y2})
        connect(f, &QLineEdit::textEdited, this, [this] { koordinatenChange(); });
    // Editing the length marks it changed, so OK may scale, and at once moves the end point along
    // the current angle.
    connect(laenge, &QLineEdit::textEdited, this, [this] {
        laengegeaendert_ = true;
        polar_setzen();
    });
    connect(laenge, &TFSpinEdit::upDownClick, this, [this] {
        laengegeaendert_ = true;
        polar_setzen();
    });
    connect(laenge, &TFSpinEdit::exited, this, [this] {
        feld_begrenzen(laenge);
        if (polar_)
            polar_setzen();
    });
    // Typing an angle only marks polar mode; the end point follows when the field is left or at
    // OK, while the up/down arrows recompute it at once.
    connect(winkel, &QLineEdit::textEdited, this, [this] {
        winkelgeaendert_ = true;
        polar_ = true;
    });
    connect(winkel, &TFSpinEdit::upDownClick, this, [this] {
        winkelgeaendert_ = true;
        polar_setzen();
    });
    connect(winkel, &TFSpinEdit::exited, this, [this] {
        feld_begrenzen(winkel);
        if (polar_)
            polar_setzen();
    });
    // Leaving a coordinate field only clamps it; length and angle were already updated while
    // typing.
    for (TFSpinEdit *f : {x1, y1, x2, y2})
        connect(f, &TFSpinEdit::exited, this, [f] { feld_begrenzen(f); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

// i must be a valid element; infodialog_oeffnen checks this before the call.
void TLinieninformation::fuellen(int32_t i, bool hilfslinie)
{
    objektnummer_ = i;
    hilfslinie_ = hilfslinie;
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    // A construction line is read in 2D, so az and bz stay 0 and its height rows stay hidden.
    if (hilfslinie)
        linienpunkte(i, ax, ay, bx, by);
    else
        linienpunkte3d(i, ax, ay, az, bx, by, bz);
    anfang_ = letzterlinienanfang;
    ende_ = letzteslinienende;
    int32_t farbe = 0;
    objektfarbe(i, farbe);
    uint8_t stiftnr = 0;
    stift(i, stiftnr);
    objektlinienstil(i, wort_);
    uint8_t unter = 1;
    unterebene(i, unter);
    // Set only after every element read above; infodialog_ausfuehren clears both flags after the
    // modal run.
    infodialogaktiv = 1;
    hilfsobjektinfo = hilfslinie ? 1 : 0;

    setWindowTitle(hilfslinie ? QStringLiteral("Hilfslinieninformation") : QStringLiteral("Linieninformation"));
    if (hilfslinie)
        hilfsstilliste_fuellen(LinienStilBox);
    else
        stilliste_fuellen(LinienStilBox, linienstillistenlaenge);
    // The limits are twice the world size in display units at the info scale; for example
    // weltbreite 100, einheitenfaktor 10 and s 1 give ±2000 for x. The length uses the height
    // range.
    const double s = infomassstab();
    const double bx_ = 2.0 * weltbreite * einheitenfaktor * s, by_ = 2.0 * welthoehe * einheitenfaktor * s;
    for (TFSpinEdit *f : {x1, x2}) {
        f->SetMinValue(float(-bx_));
        f->SetMaxValue(float(bx_));
    }
    for (TFSpinEdit *f : {y1, y2, laenge}) {
        f->SetMinValue(float(-by_));
        f->SetMaxValue(float(by_));
    }
    QString tx, ty;
    koordinatentext(tx, ty, ax, ay);
    x1->setText(tx);
    y1->setText(ty);
    koordinatentext(tx, ty, bx, by);
    x2->setText(tx);
    y2->setText(ty);
    // A height row shows only for ordinary lines whose |z| exceeds 0.000001; otherwise its text is
    // emptied and field, caption and unit are hidden.
    const auto hoehe = [](TFSpinEdit *f, QLabel *l, QLabel *u, double z, bool zeigen) {
        QString t;
        if (zeigen && std::fabs(z) > 0.000001)
            laengentext(t, z);
        f->setText(t);
        const bool da = !t.isEmpty();
        for (QWidget *w : {static_cast<QWidget *>(f), static_cast<QWidget *>(l), static_cast<QWidget *>(u)})
            w->setVisible(da);
    };
    hoehe(z1, z1label, z1einheit, az, !hilfslinie);
    hoehe(z2, z2label, z2einheit, bz, !hilfslinie);
    QString lt;
    laengentext(lt, std::hypot(bx - ax, ay - by));
    laenge->setText(lt);
    float w = 0;
    koordinatenwinkel(w, ax, ay, bx, by);
    winkel->setText(zahltext(w, 2));
    Shape1->SetFarbe(farbe);

    // FormShow.
    uint8_t a = anfang_, en = ende_;
    // Works on copies so anfang_ and ende_ keep their full bytes; for example a start byte of 130
    // puts the slider at 2 and selects entry 2. A code with no list entry gives index -1, which
    // means no selection.
    TrackBar1->setValue(groessenklasse(a, en));
    ComboBox1->setCurrentIndex(a < ComboBox1->count() ? a : -1);
    ComboBox2->setCurrentIndex(en < ComboBox2->count() ? en : -1);
    for (QWidget *w2 : {static_cast<QWidget *>(stiftlabel), static_cast<QWidget *>(StiftBox),
                        static_cast<QWidget *>(endenlabel), static_cast<QWidget *>(ComboBox1),
                        static_cast<QWidget *>(ComboBox2), static_cast<QWidget *>(TrackBar1),
                        static_cast<QWidget *>(groessenlabel)})
        w2->setVisible(!hilfslinie);
    RadioButton1->setVisible(hilfslinie);
    RadioButton2->setVisible(hilfslinie);
    // Construction-line words are 51..55 for "Hilfstrecke" and 61..65 for "Hilfsgerade", both
    // shown as entries 0..4. For example, 63 gives entry 2 with Hilfsgerade checked, while 60
    // counts as Hilfsgerade but maps to -1, so no style is selected.
    if (hilfslinie) {
        const bool gerade = wort_ >= 60 && wort_ <= 69;
        const int eintrag = gerade ? wort_ - 61 : wort_ - 51;
        LinienStilBox->setCurrentIndex(eintrag >= 0 && eintrag < 5 ? eintrag : -1);
        (gerade ? RadioButton2 : RadioButton1)->setChecked(true);
    } else {
        LinienStilBox->setCurrentIndex(stileintrag(wort_, LinienStilBox->count()));
    }
    StiftBox->setCurrentIndex(stiftnr < StiftBox->count() ? stiftnr : -1);
    // Sub-layers are numbered from 1; unter 0 gives index -1, so no entry is selected.
    EbenenBox->setCurrentIndex(unter - 1 < EbenenBox->count() ? unter - 1 : -1);
    double v = 0;
    // The old values are read back from the displayed text, so OK compares against the rounded
    // figures the user saw. Clearing the flags means OK scales or rotates only after a real edit.
    altelaenge_ = feldzahl(laenge, v) ? v : 0;
    alterwinkel_ = feldzahl(winkel, v) ? v : 0;
    laengegeaendert_ = winkelgeaendert_ = polar_ = false;
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1")))
        ok->setFocus();
}

// Degrees in 0..<360 from the four coordinate fields, with coincident points giving 0; for example
// (0,0) to (0,-1) gives atan2 = -90, which becomes 270. A field that is not a number counts as 0
// here.
double TLinieninformation::anzeigewinkel() const
{
    double ax = 0, ay = 0, bx = 0, by = 0;
    feldzahl(x1, ax);
    feldzahl(y1, ay);
    feldzahl(x2, bx);
    feldzahl(y2, by);
    if (ax == bx && ay == by)
        return 0;
    double w = std::atan2(by - ay, bx - ax) * 180.0 / std::numbers::pi;
    if (w < 0)
        w += 360.0;
    return w >= 360.0 ? 0.0 : w;
}

void TLinieninformation::winkel_zeigen() { winkel->setText(zahltext(anzeigewinkel(), 2)); }

// If any coordinate field is not a number, length and angle keep their last values. Clearing
// polar_ makes OK keep the typed end point instead of recomputing it.
void TLinieninformation::koordinatenChange()
{
    double ax = 0, ay = 0, bx = 0, by = 0;
    if (!feldzahl(x1, ax) || !feldzahl(y1, ay) || !feldzahl(x2, bx) || !feldzahl(y2, by))
        return;
    laenge->setText(zahltext(std::hypot(bx - ax, by - ay), 3));
    winkel_zeigen();
    polar_ = false;
}

// The end point is start + length·(cos, sin) of the angle in degrees; for example start (1, 2),
// length 2 and angle 90 give (1.000, 4.000). If any of the four fields is not a number, nothing
// changes.
void TLinieninformation::polar_setzen()
{
    double ax = 0, ay = 0, l = 0, w = 0;
    if (!feldzahl(x1, ax) || !feldzahl(y1, ay) || !feldzahl(laenge, l) || !feldzahl(winkel, w))
        return;
    const double r = w * std::numbers::pi / 180.0;
    x2->setText(zahltext(ax + l * std::cos(r), 3));
    y2->setText(zahltext(ay + l * std::sin(r), 3));
    polar_ = true;
}

// Heights swap too, even when hidden. The length stays the same and the angle turns by 180, for
// example 30 becomes 210.
void TLinieninformation::SpeedButton1Click()
{
    for (auto [a, b] : {std::pair{x1, x2}, std::pair{y1, y2}, std::pair{z1, z2}}) {
        const QString t = a->text();
        a->setText(b->text());
        b->setText(t);
    }
    winkel_zeigen();
}

// Steps run in order: check all fields, clamp them, redo the polar end point if polar mode is on,
// then take length, angle and both points from the final texts.
void TLinieninformation::BitBtn1Click()
{
    if (!felder_pruefen({{x1, "X1"}, {y1, "Y1"}, {x2, "X2"}, {y2, "Y2"}, {laenge, "Länge"}, {winkel, "Winkel"}}))
        return;
    for (TFSpinEdit *f : {x1, y1, x2, y2, laenge, winkel})
        feld_begrenzen(f);
    if (polar_)
        polar_setzen();
    double l = 0, w = 0;
    feldzahl(laenge, l);
    feldzahl(winkel, w);
    double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    koordinatentext_lesen(x1->text(), y1->text(), px1, py1);
    koordinatentext_lesen(x2->text(), y2->text(), px2, py2);
    {
        // The drawing attributes and the tool code are borrowed only within this block; the
        // setters below write through the selection.
        TAttributsicherung sicherung;
        // Drawing the element in white erases its old picture before anything changes.
        weisszeichnen = 1;
        fensterdienste().objektzeichnen(objektnummer_, 1);
        weisszeichnen = 0;
        element_alleine_waehlen(objektnummer_);
        aenderung_vorbereiten();
        // From here on, the index is the one gefundenesobjekt holds after aenderung_vorbereiten.
        const int32_t i = gefundenesobjekt;
        objektnummer_ = i;
        if (!hilfslinie_) {
            // Only ordinary lines carry a pen; an unselected list (-1) gives pen 0.
            zeichenstift = uint8_t(std::max(0, StiftBox->currentIndex()));
            auswahlstift_setzen();
        }
        // With no entry chosen, the element keeps its own word. A construction line maps back as
        // in fuellen, for example entry 2 with Hilfsgerade gives 63.
        const int e = LinienStilBox->currentIndex();
        int16_t wort = wort_;
        if (hilfslinie_ && e >= 0)
            wort = int16_t(51 + e + (RadioButton2->isChecked() ? 10 : 0));
        else if (!hilfslinie_ && e >= 0)
            wort = stilwort(e);
        linienstil = wort;
        werkzeugcode = wz_doppelklick;
        linienstil_zuweisen();
        zeichenfarbe = Shape1->Farbe();
        farbe_zuweisen();
        // The list index is turned back into the 1-based sub-layer; no selection gives sub-layer
        // 1.
        aktiveunterebene = uint8_t(std::max(0, EbenenBox->currentIndex()) + 1);
        unterebene_zuweisen();
        if (!hilfslinie_) {
            // The class offset for the slider position is added to both chosen ends, joining again
            // what groessenklasse split; an unselected list counts as entry 0.
            const uint8_t klasse = linienendenklasse(TrackBar1->value());
            linienenden_setzen(i, uint8_t(std::max(0, ComboBox1->currentIndex()) + klasse),
                               uint8_t(std::max(0, ComboBox2->currentIndex()) + klasse));
        }
        // "Nur die Linie": the points are set directly and the line is marked and redrawn, with no
        // transformation.
        if (RadioGroup1->ItemIndex() <= 0) {
            linienpunkte_setzen(i, px1, py1, px2, py2);
            auswahlmarke_setzen(i, 0);
            fensterdienste().objektzeichnen(i, 1);
        } else {
            // The scale applies only when the length was edited and both lengths are positive; for
            // example old 4 and new 6 give 1.5, otherwise 1.
            const double f = laengegeaendert_ && l > 0 && altelaenge_ > 0 ? l / altelaenge_ : 1.0;
            alles_abwaehlen();
            if (RadioGroup1->ItemIndex() == 1) {
                ebene_auswaehlen(aktiveebene, 0);
                auswahl_aktualisieren();
                punktmarkerloeschen();
            } else {
                alles_auswaehlen();
                auswahl_aktualisieren();
            }
            // q is the line's current start, read after the setters and before the transformation.
            double qx = 0, qy = 0, rx = 0, ry = 0;
            linienpunkte(i, qx, qy, rx, ry);
            aenderung_vorbereiten();
            const double ox = koordinatenursprungx, oy = koordinatenursprungy;
            // Scaling happens about the coordinate origin by shifting there and back, and q is
            // scaled alike. For example, origin (0,0), q = (2,0) and f = 1.5 give q = (3,0), so a
            // typed start of (5,0) then moves everything by (2,0).
            if (f != 1.0) {
                auswahl_verschieben(-ox, -oy);
                auswahl_skalieren(f, f);
                auswahl_verschieben(ox, oy);
                qx = ox + (qx - ox) * f;
                qy = oy + (qy - oy) * f;
            }
            auswahl_verschieben(px1 - qx, py1 - qy);
            // The rotation is by the change in angle, about the new start, and only when the angle
            // was edited to a different value.
            if (winkelgeaendert_ && w != alterwinkel_)
                auswahl_drehen(0, w - alterwinkel_, px1, py1);
            alles_abwaehlen();
        }
    }
    teilneuzeichnen = 0;
    accept();
}

// Linieninformation points to the dialog only while it is shown; the flag chooses ordinary line
// (false) or construction line (true).
void linieninfo_zeigen() { infodialog_oeffnen(Linieninformation, false); }
void hilfslinieninfo_zeigen() { infodialog_oeffnen(Linieninformation, true); }
TLinieninformation *Linieninformation = nullptr;
