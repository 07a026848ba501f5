/*
 * Replaces pen, line style, auxiliary line style, colour, text height, font and hatch values in
 * the drawing's elements, and holds the modal dialog that chooses them. Each replace function
 * walks the selected elements through ausgewaehlte_durchlaufen (the hatch one walks the store
 * itself). It changes the records whose class is switched on and whose old value matches, or whose
 * group's "Alle" is set, and bumps zeichnungsstand once per call. The dialog refills its lists on
 * every show. On OK it prepares the undo step first, then runs each chosen replacement, clears the
 * selection and redraws.
 */
#include "editing/eigenschaftenersetzen.h"

#include "editing/auswahl.h"
#include "editing/auswahlschleifen.h"
#include "editing/ebenenauswahl.h"
#include "editing/formularbau.h"
#include "kernel/artentabelle.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/objektverwaltung.h"
#include "kernel/schraffurordner.h"
#include "kernel/textvorgaben.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/farbauswahl.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "view/ebenenlisten.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

// The list entry for no hatch; the hatch functions map it to the empty hatch name.
const QString ohneschraffur = QStringLiteral("ohne Schraffur (massiv gefüllt)");

int32_t letztes_element() { return std::min(objektanzahl, objektkapazitaet); }

// Line styles 50..69 are auxiliary styles in two decades, 50..59 and 60..69, which
// hilfslinienstile_ersetzen keeps apart; pen and style replacement leave plain lines in these
// styles alone.
bool hilfsstil(int16_t w) { return w >= 50 && w <= 69; }

} // namespace

// Maps a line-style list position to its style number: 0..30 give 1..31, 31..79 give 71..119, 80
// and 81 give 41 and 42, and from 82 on 120 and up, e.g. position 40 is style 80. The auxiliary
// styles 50..69 are never produced.
int16_t linienstil_der_listenposition(int position)
{
    if (position <= 30)
        return int16_t(position + 1);
    if (position <= 79)
        return int16_t(position + 40);
    if (position == 80)
        return 41;
    if (position == 81)
        return 42;
    return int16_t(position + 38);
}

// Lines and wall edges share Tliniendaten: a plain line in an auxiliary style keeps its pen, a
// wall edge is changed whatever its style. A Bézier curve's signed pen is compared as an unsigned
// byte.
void stifte_ersetzen(uint8_t von, uint8_t nach, bool alle, bool linien, bool boegen, bool kurven,
                     bool wandlinien)
{
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if ((a == art_linie && linien) || (a == art_mauerkante && wandlinien)) {
            if (Tliniendaten *l = objektsatz<Tliniendaten>(i))
                if ((a != art_linie || !hilfsstil(l->linienstil)) && (alle || l->stift == von))
                    l->stift = nach;
        } else if (a == art_bezier && kurven) {
            if (Tbezierdaten *z = objektsatz<Tbezierdaten>(i))
                if (alle || uint8_t(z->stift) == von)
                    z->stift = int8_t(nach);
        } else if ((a == art_spline && kurven) || (a == art_bogen && boegen)) {
            // For splines and arcs "Alle" only reaches pens whose byte is below 128, i.e. not
            // negative as stored; a negative pen changes only when its byte equals von.
            geschlossen_anwenden(i, [&](auto &s) {
                if (uint8_t(s.stift) == von || (alle && uint8_t(s.stift) < 128))
                    s.stift = int8_t(nach);
            });
        }
    });
    ++zeichnungsstand;
}

void linienstile_ersetzen(int von, int nach, bool alle, bool linien, bool boegen, bool kurven,
                          bool wandlinien)
{
    const int16_t v = linienstil_der_listenposition(von), n = linienstil_der_listenposition(nach);
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if ((a == art_linie && linien) || (a == art_mauerkante && wandlinien)) {
            if (Tliniendaten *l = objektsatz<Tliniendaten>(i))
                if ((a != art_linie || !hilfsstil(l->linienstil)) && (alle || l->linienstil == v))
                    l->linienstil = n;
        } else if (((a == art_bezier || a == art_spline) && kurven) || (a == art_bogen && boegen)) {
            geschlossen_anwenden(i, [&](auto &s) {
                // A negative style marks a filled shape (see farben_ersetzen), so "Alle" leaves
                // filled shapes with their style; only an exact match changes them.
                if (s.linienstil == v || (alle && s.linienstil >= 0))
                    s.linienstil = n;
            });
        }
    });
    ++zeichnungsstand;
}

// von and nach are 1-based positions in the five-entry auxiliary list; a style matches in either
// decade and keeps its decade. E.g. von 2, nach 4: 52 becomes 54 and 62 becomes 64, and with
// "Alle" 57 also becomes 54. Only lines and arcs are visited.
void hilfslinienstile_ersetzen(int von, int nach, bool alle)
{
    auto ersetzen = [&](int16_t &w) {
        if (!hilfsstil(w) || !(alle || w == von + 50 || w == von + 60))
            return;
        w = int16_t(w >= 60 ? nach + 60 : nach + 50);
    };
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (a == art_linie) {
            if (Tliniendaten *l = objektsatz<Tliniendaten>(i))
                ersetzen(l->linienstil);
        } else if (a == art_bogen) {
            if (tbogendaten *b = objektsatz<tbogendaten>(i))
                ersetzen(b->linienstil);
        }
    });
    ++zeichnungsstand;
}

// k tells which element classes take the new colour; a class that is off keeps its colours even
// with "Alle".
void farben_ersetzen(int32_t von, int32_t nach, bool alle,
                     const std::array<bool, fk_anzahl> &k)
{
    auto passt = [&](int32_t f) { return alle || f == von; };
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (a == art_linie || a == art_mauerkante) {
            Tliniendaten *l = objektsatz<Tliniendaten>(i);
            if (!l)
                return;
            // A plain line in an auxiliary style belongs to the auxiliary-line class, a wall edge
            // always to the wall-line class.
            const bool hilfe = a == art_linie && hilfsstil(l->linienstil);
            const bool klasse = a == art_mauerkante ? k[fk_wandlinien]
                                : hilfe             ? k[fk_hilfslinien]
                                                    : k[fk_linien];
            if (klasse && passt(l->farbe))
                l->farbe = nach;
            return;
        }
        if (a == art_fliesstext || a == art_bemassung) {
            if ((a == art_fliesstext ? k[fk_texte] : k[fk_bemassungen]))
                datensatz_anwenden(i, ueberladen{[&](Tfliestextdaten &f) {
                                                     if (passt(f.farbe))
                                                         f.farbe = nach;
                                                 },
                                                 [&](tmessdaten &m) {
                                                     if (passt(m.farbe))
                                                         m.farbe = nach;
                                                 },
                                                 [](auto &) {}});
            return;
        }
        if (a != art_polygon && a != art_spline && a != art_bezier && a != art_bogen)
            return;
        geschlossen_anwenden(i, [&](auto &s) {
            const bool gefuellt = s.linienstil < 0;
            const bool schraffiert = !s.schraffurname.isEmpty();
            // Equal to the old colour, or every value where the shape's fill allows it.
            auto fuellpasst = [&](int32_t f) { return f == von || (alle && gefuellt); };
            bool faerben = false;
            // Filled classes never take hatched shapes; their colour changes only through the
            // hatch class. For arcs and splines a colour equal to von matches the unfilled class
            // whatever the fill, while a Bézier curve must be unfilled. Filled splines belong to
            // the filled-polygon class, filled Bézier curves to the filled-curve class.
            if (a == art_bogen) {
                faerben = (k[fk_ungefuellte_boegen] && (s.farbe == von || (alle && !gefuellt))) ||
                          (k[fk_gefuellte_boegen] && !schraffiert && fuellpasst(s.farbe));
            } else if (a == art_bezier) {
                faerben = (k[fk_ungefuellte_kurven] && !gefuellt && passt(s.farbe)) ||
                          (k[fk_gefuellte_kurven] && !schraffiert && fuellpasst(s.farbe));
            } else if (a == art_spline) {
                faerben = (k[fk_ungefuellte_kurven] && (s.farbe == von || (alle && !gefuellt))) ||
                          (k[fk_gefuellte_polygone] && !schraffiert && fuellpasst(s.farbe));
            } else {
                faerben = k[fk_gefuellte_polygone] && !schraffiert && fuellpasst(s.farbe);
            }
            // E.g. hatch class on and "Alle" set: a hatched, filled polygon of any colour takes
            // nach, an unfilled hatched one only if its colour equals von.
            if (k[fk_schraffuren] && schraffiert && fuellpasst(s.farbe))
                faerben = true;
            if (faerben)
                s.farbe = nach;
            // The edge colour is tested on its own with the same rule, so an edge can change while
            // the fill does not.
            if (k[fk_raender] && fuellpasst(s.randfarbe))
                s.randfarbe = nach;
        });
    });
    ++zeichnungsstand;
}

void schriftgroessen_ersetzen(bool alle, bool texte, double von, double nach, bool bemassungen)
{
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (a == art_fliesstext && texte) {
            Tfliestextdaten *f = objektsatz<Tfliestextdaten>(i);
            if (!f)
                return;
            const double alt = f->hoehe;
            // The stored height is rounded to three decimals before the comparison, so 2.5004
            // matches von 2.5; dimension heights are compared exactly as float.
            if (!(alle || std::round(alt * 1000.0) / 1000.0 == von))
                return;
            // Width and box width scale with the height, e.g. height 2 to 3 turns width 10 into
            // 15; for a zero or non-finite old height only the height is set.
            if (alt != 0 && std::isfinite(alt)) {
                f->breite = float(nach * f->breite / alt);
                f->boxbreite = float(nach * f->boxbreite / alt);
            }
            f->hoehe = float(nach);
        } else if (a == art_bemassung && bemassungen) {
            if (tmessdaten *m = objektsatz<tmessdaten>(i))
                if (alle || m->texthoehe == float(von))
                    m->texthoehe = float(nach);
        }
    });
    ++zeichnungsstand;
}

void schriftarten_ersetzen(const QString &von, const QString &nach, bool alle, bool texte,
                           bool bemassungen)
{
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (a == art_fliesstext && texte) {
            if (Tfliestextdaten *f = objektsatz<Tfliestextdaten>(i))
                if (alle || f->schrift == von)
                    f->schrift = nach;
        } else if (a == art_bemassung && bemassungen) {
            if (tmessdaten *m = objektsatz<tmessdaten>(i))
                if (alle || m->schrift == von)
                    m->schrift = nach;
        }
    });
    ++zeichnungsstand;
}

// Only names listed in fehlendeschraffuren count as missing; the no-hatch entry and an empty name
// never do.
bool schraffur_fehlt(const QString &von)
{
    return von != ohneschraffur && !von.isEmpty() && fehlendeschraffuren.contains(von);
}

void schraffuren_ersetzen(const QString &von_, const QString &nach_, bool alle, bool boegen,
                          bool kurven, bool polygone)
{
    // Stored hatch names carry "()" and a code after the list name, so nach is built that way and
    // von matches the bare name or any name containing it followed by "()".
    const QString von = von_ == ohneschraffur ? QString() : von_;
    const QString nach = nach_ == ohneschraffur || nach_.isEmpty()
                             ? QString()
                             : nach_ + QStringLiteral("()") + schraffurkennzahl;
    const bool fehlt = schraffur_fehlt(von);
    // The missing hatch leaves both name lists, so afterwards it is no longer offered as missing.
    if (fehlt) {
        fehlendeschraffuren.removeAll(von);
        const QString mitcode = von + QStringLiteral("()");
        bildschraffurnamen.removeIf(
            [&](const QString &n) { return n == von || n.contains(mitcode); });
    }
    auto passt = [&](const QString &name) {
        if (alle)
            return true;
        if (von.isEmpty())
            return name.isEmpty();
        return name == von || name.contains(von + QStringLiteral("()"));
    };
    const int32_t n = letztes_element();
    for (int32_t i = 1; i <= n; ++i) {
        // A missing hatch is replaced in every live element, selected or not.
        if (fehlt ? !objekt_lebt(i) : auswahlmarken[size_t(i)] != 1)
            continue;
        const TObjektart a = objektart(i);
        const bool klasse = (a == art_bogen && (boegen || polygone)) ||
                            ((a == art_bezier || a == art_spline) && kurven) ||
                            (a == art_polygon && polygone);
        if (!klasse)
            continue;
        geschlossen_anwenden(i, [&](auto &s) {
            // Polygons always take the new hatch, other shapes only when filled, except that
            // replacing a missing hatch drops the fill test.
            if ((a == art_polygon || fehlt || s.linienstil < 0) && passt(s.schraffurname))
                s.schraffurname = nach;
        });
    }
    // The new name enters the image hatch list once, so FormShow offers it next time.
    if (!nach.isEmpty() && !bildschraffurnamen.contains(nach))
        bildschraffurnamen.append(nach);
    ++zeichnungsstand;
}

// ---- The dialog

namespace {

QComboBox *liste(QWidget *eltern, const char *name)
{
    auto *k = benannt(new QComboBox(eltern), name);
    k->setMinimumWidth(150);
    return k;
}

QCheckBox *allebox(QWidget *eltern, const char *name, const char *text)
{
    return benannt(new QCheckBox(QString::fromUtf8(text), eltern), name);
}

QStringList klassen(std::initializer_list<const char *> texte)
{
    QStringList l;
    for (const char *t : texte)
        l << QString::fromUtf8(t);
    return l;
}

// A group: from, "durch", to, "in", class, and its box "Alle".
void zeile(QGridLayout *raster, int r, const char *titel, QWidget *von, QWidget *nach,
           QComboBox *klasse, QCheckBox *alle, QWidget *eltern)
{
    auto *gruppe = new QGroupBox(QString::fromUtf8(titel), eltern);
    auto *reihe = new QHBoxLayout(gruppe);
    reihe->addWidget(von);
    reihe->addWidget(new QLabel(QStringLiteral("durch"), gruppe));
    reihe->addWidget(nach);
    reihe->addWidget(new QLabel(QStringLiteral("in"), gruppe));
    reihe->addWidget(klasse);
    reihe->addWidget(alle);
    raster->addWidget(gruppe, r, 0);
}

// Copies the items of the control bedienelement finds under that name; empty when none is found or
// it is no combo box.
QStringList eintraege_von(const char *name)
{
    QStringList l;
    if (auto *k = qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name))))
        for (int n = 0; n < k->count(); ++n)
            l << k->itemText(n);
    return l;
}

// Five auxiliary positions; BitBtn2Click adds 1, so they reach styles 51..55 and 61..65.
QStringList hilfslinieneintraege()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5")};
}

} // namespace

TEigenschaftendialog::TEigenschaftendialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Eigenschaftendialog"));
    setWindowTitle(QStringLiteral("Eigenschaften ersetzen"));
    setModal(true);
    ComboBox1 = liste(this, "ComboBox1");
    ComboBox2 = liste(this, "ComboBox2");
    ComboBox3 = liste(this, "ComboBox3");
    ComboBox4 = liste(this, "ComboBox4");
    ComboBox5 = liste(this, "ComboBox5");
    ComboBox6 = liste(this, "ComboBox6");
    ComboBox7 = liste(this, "ComboBox7");
    ComboBox8 = liste(this, "ComboBox8");
    ComboBox9 = liste(this, "ComboBox9");
    ComboBox10 = liste(this, "ComboBox10");
    ComboBox11 = liste(this, "ComboBox11");
    ComboBox12 = liste(this, "ComboBox12");
    ComboBox13 = liste(this, "ComboBox13");
    ComboBox14 = liste(this, "ComboBox14");
    ComboBox15 = liste(this, "ComboBox15");
    ComboBox16 = liste(this, "ComboBox16");
    ComboBox7->setEditable(true);
    ComboBox8->setEditable(true);
    Shape1 = benannt(new QFrame(this), "Shape1");
    Shape2 = benannt(new QFrame(this), "Shape2");
    // The colour panels get this dialog's event filter, which opens the colour dialog on a click.
    for (QFrame *f : {Shape1, Shape2}) {
        f->setFrameShape(QFrame::Box);
        f->setFixedSize(60, 20);
        f->setAutoFillBackground(true);
        f->installEventFilter(this);
    }
    CheckBox4 = allebox(this, "CheckBox4", "Alle");
    CheckBox5 = allebox(this, "CheckBox5", "Alle");
    CheckBox2 = allebox(this, "CheckBox2", " Alle ");
    CheckBox3 = allebox(this, "CheckBox3", " Alle ");
    CheckBox1 = allebox(this, "CheckBox1", " Alle");
    CheckBox6 = allebox(this, "CheckBox6", " Alle ");

    // The entry order of these class lists is what BitBtn2Click decodes, index 0 meaning nothing
    // is replaced in that group.
    ComboBox3->addItems(klassen({"keinem Objekt", "Linien", "Bögen", "Kurven", "Wandlinien",
                                 "allen Objekten"}));
    ComboBox6->addItems(klassen({"keinem Objekt", "Linien", "Hilfslinien", "Bögen", "Kurven",
                                 "Wandlinien", "allen Objekten"}));
    ComboBox9->addItems(klassen({"keinem Objekt", "Texten", "Bemaßungen", "allen Objekten"}));
    ComboBox12->addItems(klassen({"keinem Objekt", "Texten", "Bemaßungen", "allen Objekten"}));
    ComboBox15->addItems(klassen({"keinem Objekt", "Linien", "Hilfslinien", "ungefüllten Bögen",
                                  "ungefüllten Kurven", "gefüllten Polygonen", "gefüllten Bögen",
                                  "gefüllten Kurven", "allen Füllungen", "allen Schraffuren",
                                  "allen Rändern", "Texten", "Bemaßungen", "Wandlinien",
                                  "allen Objekten"}));
    ComboBox16->addItems(klassen({"keinem Objekt", "Bögen", "Kurven", "Polygonen",
                                  "allen Objekten"}));

    auto *raster = new QGridLayout(this);
    zeile(raster, 0, "Stifte", ComboBox1, ComboBox2, ComboBox3, CheckBox4, this);
    zeile(raster, 1, "Linienstile", ComboBox4, ComboBox5, ComboBox6, CheckBox5, this);
    zeile(raster, 2, "Schriftgrößen", ComboBox7, ComboBox8, ComboBox9, CheckBox2, this);
    zeile(raster, 3, "Schriftarten", ComboBox10, ComboBox11, ComboBox12, CheckBox3, this);
    zeile(raster, 4, "Farben", Shape1, Shape2, ComboBox15, CheckBox1, this);
    zeile(raster, 5, "Schraffuren", ComboBox13, ComboBox14, ComboBox16, CheckBox6, this);
    BitBtn2 = knopf(this, "BitBtn2", QStringLiteral("&OK"));
    BitBtn2->setIcon(programmsymbol(QStringLiteral("ok")));
    BitBtn2->setDefault(true);
    BitBtn3 = knopf(this, "BitBtn3", QStringLiteral("A&bbrechen"));
    BitBtn3->setIcon(programmsymbol(QStringLiteral("abbrechen")));
    BitBtn4 = knopf(this, "BitBtn4", QStringLiteral("&Hilfe"));
    BitBtn4->setIcon(programmsymbol(QStringLiteral("hilfe")));
    auto *reihe = new QHBoxLayout;
    reihe->addWidget(BitBtn2);
    reihe->addWidget(BitBtn3);
    reihe->addWidget(BitBtn4);
    raster->addLayout(reihe, 6, 0);

    connect(BitBtn2, &QPushButton::clicked, this, &TEigenschaftendialog::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, [] { hilfe_zeigen(542); });
    connect(ComboBox6, &QComboBox::currentIndexChanged, this,
            &TEigenschaftendialog::ComboBox6Change);
    // While "Alle" is ticked, the from list of its group is disabled, as every value is replaced
    // anyway.
    const std::pair<QCheckBox *, QComboBox *> sperren[] = {
        {CheckBox4, ComboBox1}, {CheckBox5, ComboBox4}, {CheckBox2, ComboBox7},
        {CheckBox3, ComboBox10}, {CheckBox6, ComboBox13}};
    for (const auto &[box, von] : sperren)
        connect(box, &QCheckBox::toggled, von, [w = von](bool an) { w->setEnabled(!an); });
    // When editing ends, a typed height is passed with the bounds 0.5 and 25 to
    // combowert_begrenzen.
    for (QComboBox *hoehe : {ComboBox7, ComboBox8})
        connect(hoehe->lineEdit(), &QLineEdit::editingFinished, hoehe,
                [hoehe] { combowert_begrenzen(hoehe, 0.5, 25); });
}

void TEigenschaftendialog::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

bool TEigenschaftendialog::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // A press on a panel is consumed: the colour dialog starts at the panel's colour and only an
    // accepted choice replaces it.
    if (ereignis->type() == QEvent::MouseButtonPress && (objekt == Shape1 || objekt == Shape2)) {
        auto *feld = static_cast<QFrame *>(objekt);
        TFarbdialog &dialog = Farbauswahl();
        dialog.Color = feld == Shape1 ? farbe1 : farbe2;
        if (dialog.Execute(this))
            farbe_setzen(feld, dialog.Color);
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// Keeps farbe1 and farbe2 in step with Shape1 and Shape2; BitBtn2Click reads them as the from and
// to colour.
void TEigenschaftendialog::farbe_setzen(QFrame *feld, int32_t farbe)
{
    (feld == Shape1 ? farbe1 : farbe2) = farbe;
    panelfarbe_setzen(feld, farbe);
}

void TEigenschaftendialog::FormShow()
{
    auto fuellen = [](QComboBox *k, const QStringList &l) {
        k->clear();
        k->addItems(l);
        k->setCurrentIndex(l.isEmpty() ? -1 : 0);
    };
    // Pens and styles come from the controls named ComboBox9 and ComboBox13 that bedienelement
    // finds; the list position is what the replace functions receive.
    const QStringList stifte = eintraege_von("ComboBox9");
    fuellen(ComboBox1, stifte);
    fuellen(ComboBox2, stifte);
    const QStringList stile = eintraege_von("ComboBox13");
    fuellen(ComboBox4, stile);
    fuellen(ComboBox5, stile);
    QStringList hoehen;
    // Stored text heights start at index 1 and are divided by 10000 for display, e.g. 25000 shows
    // as 2.5.
    for (size_t k = 1; k < texthoehen.size(); ++k)
        hoehen << QString::number(texthoehen[k] / 10000.0);
    fuellen(ComboBox7, hoehen);
    fuellen(ComboBox8, hoehen);
    ComboBox7->setEditText(QString::number(standardtexthoehe / 10000.0));
    ComboBox8->setEditText(QString::number(standardtexthoehe / 10000.0));
    const QStringList schriften = QFontDatabase::families();
    fuellen(ComboBox10, schriften);
    fuellen(ComboBox11, schriften);
    QStringList schraffuren;
    // Names are cut at "()" and duplicates dropped, so each hatch is listed once by its bare name.
    for (QString name : bildschraffurnamen) {
        const qsizetype code = name.indexOf(QStringLiteral("()"));
        if (code >= 0)
            name.truncate(code);
        if (!name.isEmpty() && !schraffuren.contains(name))
            schraffuren << name;
    }
    // The to list offers only present hatches, the from list the missing ones too, each ending
    // with no hatch.
    fuellen(ComboBox14, schraffuren + QStringList{ohneschraffur});
    for (const QString &f : fehlendeschraffuren)
        if (!schraffuren.contains(f))
            schraffuren << f;
    fuellen(ComboBox13, schraffuren + QStringList{ohneschraffur});
    farbe_setzen(Shape1, zeichenfarbe);
    farbe_setzen(Shape2, flaechenfarbe);
    // Every group starts at "keinem Objekt", so OK changes nothing until a class is chosen; the
    // flag records that ComboBox4 and ComboBox5 now hold the normal style list.
    for (QComboBox *k : {ComboBox3, ComboBox6, ComboBox9, ComboBox12, ComboBox15, ComboBox16})
        k->setCurrentIndex(0);
    hilfslinienliste_ = false;
}

void TEigenschaftendialog::ComboBox6Change()
{
    // Index 2 is "Hilfslinien"; the style lists are refilled only when the choice moves into or
    // out of it, so other changes keep the chosen styles.
    const bool hilfe = ComboBox6->currentIndex() == 2;
    if (hilfe == hilfslinienliste_)
        return;
    hilfslinienliste_ = hilfe;
    const QStringList l = hilfe ? hilfslinieneintraege() : eintraege_von("ComboBox13");
    for (QComboBox *k : {ComboBox4, ComboBox5}) {
        k->clear();
        k->addItems(l);
        k->setCurrentIndex(l.isEmpty() ? -1 : 0);
    }
}

void TEigenschaftendialog::BitBtn2Click()
{
    const int stift = ComboBox3->currentIndex(), stil = ComboBox6->currentIndex(),
              hoehe = ComboBox9->currentIndex(), schrift = ComboBox12->currentIndex(),
              farbe = ComboBox15->currentIndex(), schraffur = ComboBox16->currentIndex();
    const bool etwas = stift > 0 || stil > 0 || hoehe > 0 || schrift > 0 || farbe > 0 ||
                       schraffur > 0;
    // The undo step is prepared once, before any replacement, and only when something is chosen
    // and the store is not empty.
    if (etwas && letztes_element() > 0) {
        // A missing hatch changes unselected elements too: they get undo copies as well.
        const bool fehlt = schraffur > 0 && schraffur_fehlt(ComboBox13->currentText());
        if (fehlt) {
            // The user's selection is saved, then every live element carrying the missing hatch is
            // marked, so aenderung_vorbereiten covers them too.
            auswahl_sichern();
            const QString von = ComboBox13->currentText();
            for (int32_t i = 1; i <= letztes_element(); ++i) {
                QString name;
                if (objekt_lebt(i))
                    geschlossen_anwenden(i, [&](auto &f) { name = f.schraffurname; });
                if (!name.isEmpty() && (name == von || name.contains(von + QStringLiteral("()"))))
                    auswahlmarken[size_t(i)] = 1;
            }
        }
        aenderung_vorbereiten();
        if (fehlt) {
            // Back to the user's selection (the store moved both arrays alike); the undo
            // copies stay unselected.
            const int32_t n = letztes_element();
            for (int32_t i = 1; i <= n; ++i)
                auswahlmarken[size_t(i)] = objekt_lebt(i) ? gesicherteauswahl[size_t(i)] : 0;
        }
    }
    // Pen classes: 1 lines, 2 arcs, 3 curves, 4 wall lines, 5 all four; a negative list index
    // counts as 0.
    if (stift > 0)
        stifte_ersetzen(uint8_t(std::max(0, ComboBox1->currentIndex())),
                        uint8_t(std::max(0, ComboBox2->currentIndex())), CheckBox4->isChecked(),
                        stift == 1 || stift == 5, stift == 2 || stift == 5,
                        stift == 3 || stift == 5, stift == 4 || stift == 5);
    // Style index 2 uses the auxiliary list with 1-based positions; 6 switches on lines, arcs,
    // curves and wall lines together.
    if (stil == 2)
        hilfslinienstile_ersetzen(ComboBox4->currentIndex() + 1, ComboBox5->currentIndex() + 1,
                                  CheckBox5->isChecked());
    else if (stil > 0)
        linienstile_ersetzen(std::max(0, ComboBox4->currentIndex()),
                             std::max(0, ComboBox5->currentIndex()), CheckBox5->isChecked(),
                             stil == 1 || stil == 6, stil == 3 || stil == 6,
                             stil == 4 || stil == 6, stil == 5 || stil == 6);
    if (farbe > 0) {
        std::array<bool, fk_anzahl> k{};
        // One row per ComboBox15 entry in its order, index 8 combining the three filled classes;
        // min keeps the index inside the table.
        static const std::array<std::initializer_list<int>, 15> eintraege = {{
            {}, {fk_linien}, {fk_hilfslinien}, {fk_ungefuellte_boegen}, {fk_ungefuellte_kurven},
            {fk_gefuellte_polygone}, {fk_gefuellte_boegen}, {fk_gefuellte_kurven},
            {fk_gefuellte_polygone, fk_gefuellte_boegen, fk_gefuellte_kurven}, {fk_schraffuren},
            {fk_raender}, {fk_texte}, {fk_bemassungen}, {fk_wandlinien},
            {fk_linien, fk_hilfslinien, fk_ungefuellte_boegen, fk_ungefuellte_kurven,
             fk_gefuellte_polygone, fk_gefuellte_boegen, fk_gefuellte_kurven, fk_schraffuren,
             fk_raender, fk_texte, fk_bemassungen}}};
        for (int e : eintraege[size_t(std::min(farbe, 14))])
            k[size_t(e)] = true;
        farben_ersetzen(farbe1, farbe2, CheckBox1->isChecked(), k);
    }
    // Unparsable height text counts as 0. Texts are 1, dimensions 2, both 3; fonts use the same
    // numbering.
    if (hoehe > 0)
        schriftgroessen_ersetzen(CheckBox2->isChecked(), hoehe == 1 || hoehe == 3,
                                 StrToFloatDef(ComboBox7->currentText(), 0),
                                 StrToFloatDef(ComboBox8->currentText(), 0),
                                 hoehe == 2 || hoehe == 3);
    if (schrift > 0)
        schriftarten_ersetzen(ComboBox10->currentText(), ComboBox11->currentText(),
                              CheckBox3->isChecked(), schrift == 1 || schrift == 3,
                              schrift == 2 || schrift == 3);
    // Hatch classes: 1 arcs, 2 curves, 3 polygons, 4 all. Hatches go last, so the colour
    // replacement above still sees the old hatch names when it tells hatched shapes from filled
    // ones.
    if (schraffur > 0)
        schraffuren_ersetzen(ComboBox13->currentText(), ComboBox14->currentText(),
                             CheckBox6->isChecked(), schraffur == 1 || schraffur == 4,
                             schraffur == 2 || schraffur == 4, schraffur == 3 || schraffur == 4);
    // Selection cleared and drawing redrawn only when something was chosen; OK closes the dialog
    // either way.
    if (etwas) {
        alles_abwaehlen();
        fensterdienste().Figurzeichnen();
    }
    accept();
}
