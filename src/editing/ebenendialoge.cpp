/*
 * Dialogs to create and edit layers and sub-layers, to choose which of them are displayed, and to
 * choose how selected objects move to an activated layer. Each dialog reads the global layer
 * tables in FormShow, which showEvent calls. Its OK handler writes them back and then refreshes
 * menus, layer lists and the drawing; done sets fadenkreuzverdeckt on every close. The edit
 * dialogs derive from the create dialogs through a second constructor that sets name, title and
 * help topic, then hide or add widgets. TPlanteile serves both layers and sub-layers through
 * unterebenen_.
 */
#include "editing/ebenendialoge.h"

#include "editing/auswahl.h"
#include "editing/massstabsumrechnung.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/overlayzustand.h"
#include "layers/dialoghilfen.h"
#include "layers/ebenenstruktur.h"
#include "layers/einstellungsdatei.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "platform/zahlenformat.h"
#include "view/ebenenlisten.h"
#include "platform/fspinedit.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

// Holds 0 to 2 for the transfer option chosen at OK, and 3 after cancelling.
uint8_t objekttransfermodus = 0;

namespace {

// The scales of the radio buttons, top to bottom; "beliebiger Maßstab" last.
const double massstabswerte[] = {1, 10, 20, 25, 50, 75, 100, 200, 250, 500, 1000};

QLineEdit *zeile(QWidget *eltern, const char *name)
{
    return benannt(new QLineEdit(eltern), name);
}

// "&OK", "A&bbrechen", "&Hilfe" in a row under the content.
QHBoxLayout *knopfreihe(QPushButton *ok, QPushButton *abbrechen, QPushButton *hilfe)
{
    auto *reihe = new QHBoxLayout;
    reihe->addStretch();
    reihe->addWidget(ok);
    reihe->addWidget(abbrechen);
    reihe->addWidget(hilfe);
    ok->setDefault(true);
    return reihe;
}

// "&OK" (Button1) runs the dialog's Button1Click, "A&bbrechen" (Button2) cancels, "&Hilfe"
// (Button3) shows the topic.
template <class D>
void knoepfe_anlegen(D *d, QPushButton *&ok, QPushButton *&abbrechen, QPushButton *&hilfe, int thema)
{
    ok = dialogknopf(d, "Button1", "&OK", "ok");
    abbrechen = dialogknopf(d, "Button2", "A&bbrechen", "abbrechen");
    hilfe = dialogknopf(d, "Button3", "&Hilfe", "hilfe");
    // D must provide Button1Click. OK calls it instead of accept, so the handler decides whether
    // the dialog closes, for example staying open when no scale was entered.
    QObject::connect(ok, &QPushButton::clicked, d, [d] { d->Button1Click(); });
    QObject::connect(abbrechen, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(hilfe, &QPushButton::clicked, d, [thema] { hilfe_zeigen(thema); });
}

void neu_zeichnen()
{
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

// The distance panels follow a new layer scale when they are shown.
void abstandpanels_auffrischen()
{
    bool sichtbar = false;
    if (element_sichtbar(QStringLiteral("Abstandpanel"), sichtbar) && sichtbar)
        fensterdienste().optionspanel_einstellen(TFensterdienste::TOptionspanel::abstand);
    sichtbar = false;
    if (element_sichtbar(QStringLiteral("Abstandpanel2"), sichtbar) && sichtbar)
        fensterdienste().optionspanel_einstellen(TFensterdienste::TOptionspanel::abstand2);
}

QString standardname(const QString &text, const QString &bezeichnung, int n)
{
    // Only an empty text is replaced; a text of spaces is kept as it is. Example: an empty text
    // with n = 3 gives bezeichnung followed by 3.
    return text.isEmpty() ? bezeichnung + QString::number(n) : text;
}

} // namespace

// ---- "Neue Ebene erstellen" and "Ebene bearbeiten".

Tplanteilneu::Tplanteilneu(QWidget *besitzer) : Tplanteilneu(besitzer, "planteilneu", "Neue Ebene erstellen", 521) {}

Tplanteilneu::Tplanteilneu(QWidget *besitzer, const char *name, const char *titel, int hilfethema)
    : QDialog(besitzer)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromUtf8(titel));
    setModal(true);
    auto *bezeichnung = benannt(new QGroupBox(QStringLiteral("Bezeichnung"), this), "GroupBox1");
    Edit1 = zeile(bezeichnung, "Edit1");
    (new QVBoxLayout(bezeichnung))->addWidget(Edit1);

    GroupBox2 = benannt(new QGroupBox(QStringLiteral("Unterebenen"), this), "GroupBox2");
    Edit3 = zeile(GroupBox2, "Edit3");
    Edit4 = zeile(GroupBox2, "Edit4");
    Edit5 = zeile(GroupBox2, "Edit5");
    Edit6 = zeile(GroupBox2, "Edit6");
    Edit7 = zeile(GroupBox2, "Edit7");
    Edit8 = zeile(GroupBox2, "Edit8");
    Edit9 = zeile(GroupBox2, "Edit9");
    Edit10 = zeile(GroupBox2, "Edit10");
    CheckBox2 = kasten(GroupBox2, "CheckBox2", "");
    CheckBox3 = kasten(GroupBox2, "CheckBox3", "");
    CheckBox4 = kasten(GroupBox2, "CheckBox4", "");
    CheckBox5 = kasten(GroupBox2, "CheckBox5", "");
    CheckBox6 = kasten(GroupBox2, "CheckBox6", "");
    CheckBox7 = kasten(GroupBox2, "CheckBox7", "");
    CheckBox9 = kasten(GroupBox2, "CheckBox9", "");
    // Both tables are indexed by sub-layer number 1..8. felder_[1] is Edit3, and kaesten_[2..8]
    // are CheckBox2..CheckBox7 and CheckBox9. Slot 0 and kaesten_[1] stay null because sub-layer 1
    // has no box.
    felder_ = {nullptr, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10};
    kaesten_ = {nullptr, nullptr, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox9};
    auto *u = new QGridLayout(GroupBox2);
    // Edit3 sits alone in row 0 without a box, because Button1Click always names sub-layer 1.
    u->addWidget(Edit3, 0, 1);
    for (int k = 2; k <= 8; ++k) {
        u->addWidget(kaesten_[size_t(k)], k - 1, 0);
        u->addWidget(felder_[size_t(k)], k - 1, 1);
        connect(kaesten_[size_t(k)], &QCheckBox::clicked, this, [this, k] { unterebenenkastenClick(k); });
    }

    auto *massstab = benannt(new QGroupBox(QString::fromUtf8("Maßstab"), this), "GroupBox3");
    CheckBox1 = kasten(massstab, "CheckBox1", "Zeichnungsmaßstab");
    RadioButton5 = radioknopf(massstab, "RadioButton5", "Maßstab 1:1");
    RadioButton6 = radioknopf(massstab, "RadioButton6", "Maßstab 1:10");
    RadioButton1 = radioknopf(massstab, "RadioButton1", "Maßstab 1:20");
    RadioButton14 = radioknopf(massstab, "RadioButton14", "Maßstab 1:25");
    RadioButton2 = radioknopf(massstab, "RadioButton2", "Maßstab 1:50");
    RadioButton13 = radioknopf(massstab, "RadioButton13", "Maßstab 1:75");
    RadioButton3 = radioknopf(massstab, "RadioButton3", "Maßstab 1:100");
    RadioButton8 = radioknopf(massstab, "RadioButton8", "Maßstab 1:200");
    RadioButton9 = radioknopf(massstab, "RadioButton9", "Maßstab 1:250");
    RadioButton10 = radioknopf(massstab, "RadioButton10", "Maßstab 1:500");
    RadioButton7 = radioknopf(massstab, "RadioButton7", "Maßstab 1:1000");
    RadioButton4 = radioknopf(massstab, "RadioButton4", "beliebiger Maßstab");
    // The first eleven entries follow massstabswerte index for index; RadioButton4 at index 11 is
    // the free scale.
    knoepfe_ = {RadioButton5, RadioButton6, RadioButton1, RadioButton14, RadioButton2, RadioButton13,
                RadioButton3, RadioButton8, RadioButton9, RadioButton10, RadioButton7, RadioButton4};
    edit2 = benannt(new TFSpinEdit(massstab), "edit2");
    edit2->SetMinValue(0.00001f);
    edit2->SetMaxValue(1000000);
    edit2->SetIncrement(1);
    edit2->SetPrecision(0);
    auto *m = new QGridLayout(massstab);
    m->addWidget(CheckBox1, 0, 0, 1, 3);
    for (int i = 0; i < 12; ++i)
        m->addWidget(knoepfe_[size_t(i)], i + 1, 0, 1, 3);
    m->addWidget(new QLabel(QStringLiteral("1:"), massstab), 13, 0);
    m->addWidget(edit2, 13, 1);
    for (QRadioButton *r : knoepfe_)
        connect(r, &QRadioButton::clicked, this, &Tplanteilneu::RadioButtonClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &Tplanteilneu::CheckBox1Click);
    connect(edit2, &TFSpinEdit::exited, this, &Tplanteilneu::edit2Exit);

    knoepfe_anlegen(this, Button1, Button2, Button3, hilfethema);

    auto *links = new QVBoxLayout;
    links->addWidget(bezeichnung);
    links->addWidget(GroupBox2);
    links->addStretch();
    auto *oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addWidget(massstab);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addLayout(knopfreihe(Button1, Button2, Button3));
    // Design state: the drawing scale is chosen, the radio buttons are off.
    CheckBox1->setChecked(true);
}

void Tplanteilneu::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void Tplanteilneu::done(int ergebnis)
{
    fadenkreuzverdeckt = 1;
    QDialog::done(ergebnis);
}

// Values are compared exactly. Anything not in massstabswerte, such as 30 or the -1 passed for a
// drawing-scale layer, checks RadioButton4.
void Tplanteilneu::massstab_zeigen(double wert)
{
    QRadioButton *gewaehlt = RadioButton4;
    for (int i = 0; i < 11; ++i)
        if (massstabswerte[i] == wert)
            gewaehlt = knoepfe_[size_t(i)];
    gewaehlt->setChecked(true);
}

void Tplanteilneu::scalefelder_freigeben()
{
    // The free-scale edit is usable only with RadioButton4 chosen and the drawing scale unticked.
    // All radio buttons are disabled while the drawing scale is ticked.
    feld_freigeben(edit2, RadioButton4->isChecked() && !CheckBox1->isChecked());
    for (QRadioButton *r : knoepfe_)
        r->setEnabled(!CheckBox1->isChecked());
}

void Tplanteilneu::FormShow()
{
    massstab_zeigen(zeichnungsmassstab);
    edit2->setText(FloatToStr(zeichnungsmassstab));
    scalefelder_freigeben();
    // Each showing starts over. Names default to the sub-layer label plus the number, only the
    // first edit and CheckBox2 are enabled, and every box is unticked, so sub-layers are added one
    // after another.
    for (int k = 1; k <= 8; ++k) {
        felder_[size_t(k)]->setText(unterebenenbezeichnung + QString::number(k));
        feld_freigeben(felder_[size_t(k)], k == 1);
    }
    for (int k = 2; k <= 8; ++k) {
        kaesten_[size_t(k)]->setChecked(false);
        kaesten_[size_t(k)]->setEnabled(k == 2);
    }
    Edit1->setFocus();
}

void Tplanteilneu::CheckBox1Click()
{
    if (CheckBox1->isChecked()) {
        RadioButton4->setChecked(true);
        edit2->setText(FloatToStr(zeichnungsmassstab));
    }
    scalefelder_freigeben();
}

void Tplanteilneu::RadioButtonClick()
{
    feld_freigeben(edit2, RadioButton4->isChecked() && !CheckBox1->isChecked());
}

void Tplanteilneu::unterebenenkastenClick(int k)
{
    if (k < 2 || k > 8)
        return;
    QCheckBox *kasten = kaesten_[size_t(k)];
    // Ticking box k enables its name field and offers box k + 1, unticked; box 8 has no successor.
    if (kasten->isChecked()) {
        feld_freigeben(felder_[size_t(k)], true);
        if (k < 8) {
            kaesten_[size_t(k + 1)]->setEnabled(true);
            kaesten_[size_t(k + 1)]->setChecked(false);
        }
        return;
    }
    // Unticked: every later box and edit off, so the sub-layers stay numbered without gaps.
    for (int j = k; j <= 8; ++j) {
        // Box k itself stays enabled so it can be ticked again. Example: with boxes 2, 3 and 4
        // ticked, unticking 3 disables edits 3..8 and unticks and disables boxes 4..8.
        feld_freigeben(felder_[size_t(j)], false);
        if (j > k) {
            kaesten_[size_t(j)]->setChecked(false);
            kaesten_[size_t(j)]->setEnabled(false);
        }
    }
}

void Tplanteilneu::edit2Exit()
{
    // An empty edit is left alone here; gewaehlter_massstab reports it at OK.
    if (!edit2->text().trimmed().isEmpty())
        spinwert_begrenzen(edit2, 0.0005, 10000000);
}

// The order of priority is a fixed-scale button, then the drawing scale, then the edit. Only an
// empty edit fails, which keeps the dialog open with focus on the edit. A non-finite or
// non-positive value becomes 0.0005, the lower clamp.
bool Tplanteilneu::gewaehlter_massstab(double &wert)
{
    for (int i = 0; i < 11; ++i)
        if (knoepfe_[size_t(i)]->isChecked()) {
            wert = massstabswerte[i];
            return true;
        }
    if (CheckBox1->isChecked()) {
        wert = zeichnungsmassstab;
        return true;
    }
    if (edit2->text().trimmed().isEmpty()) {
        ShowMessage(QString::fromUtf8("Bitte geben Sie einen Maßstab ein."));
        edit2->setFocus();
        return false;
    }
    spinwert_begrenzen(edit2, 0.0005, 10000000);
    wert = edit2->Value();
    if (!std::isfinite(wert) || wert <= 0)
        wert = 0.0005;
    return true;
}

void Tplanteilneu::Button1Click()
{
    double massstab = 0;
    if (!gewaehlter_massstab(massstab))
        return;
    // With n 0 the layer setup is skipped, but the lists are still refilled and the dialog still
    // closes.
    const uint8_t n = freie_ebene();
    if (n != 0) {
        ebenennamen[n] = standardname(Edit1->text(), ebenenbezeichnung, n);
        aktiveebene = n;
        auto &namen = unterebenennamen[n];
        // All sub-layer names of the new layer are cleared first, so afterwards only sub-layer 1
        // and the ticked ones have names.
        for (QString &name : namen)
            name.clear();
        namen[1] = standardname(Edit3->text(), unterebenenbezeichnung, 1);
        for (int k = 2; k <= 8; ++k)
            if (kaesten_[size_t(k)]->isChecked())
                namen[size_t(k)] = standardname(felder_[size_t(k)]->text(), unterebenenbezeichnung, k);
        aktiveunterebene = 1;
        aktiveunterebenen[n] = 1;
        // A stored 0 means "follow the drawing scale", which Tplanteilneu1::FormShow reads back as
        // CheckBox1 ticked.
        ebenenmassstaebe[n] = CheckBox1->isChecked() ? 0 : massstab;
        ebenenmenue_abgleichen();
        unterebenenmenue_abgleichen();
    }
    ebenenlistefuellen();
    unterebenenlistefuellen();
    neu_zeichnen();
    accept();
}

Tplanteilneu1::Tplanteilneu1(QWidget *besitzer)
    : Tplanteilneu(besitzer, "planteilneu1", "Ebene bearbeiten", 519)
{
    // The sub-layer group is hidden here. CheckBox8 goes into the outer column at index 1, between
    // the content row and the button row.
    GroupBox2->hide();
    CheckBox8 = kasten(this, "CheckBox8", "Objekte dieser Ebene schützen");
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, CheckBox8);
    edit2->SetMinValue(0.01f);
    edit2->SetPrecision(2);
}

void Tplanteilneu1::FormShow()
{
    const uint8_t l = ebene_gueltig(aktiveebene);
    // s0_ keeps the layer's scale at the time of showing. Button1Click rescales only when the
    // chosen scale differs from it.
    s0_ = wirksamer_massstab(l);
    Edit1->setText(ebenennamen[l]);
    CheckBox1->setChecked(ebenenmassstaebe[l] == 0);
    massstab_zeigen(ebenenmassstaebe[l] == 0 ? -1 : ebenenmassstaebe[l]);
    edit2->setText(FloatToStr(s0_));
    scalefelder_freigeben();
    // Row 0 of ebenenschutz holds the protection flags of layers; Tfolieneu1 uses row l for the
    // sub-layers of layer l.
    CheckBox8->setChecked(ebenenschutz[0][l] != 0);
    Edit1->setFocus();
}

void Tplanteilneu1::Button1Click()
{
    double neu = 0;
    if (!gewaehlter_massstab(neu))
        return;
    const uint8_t l = ebene_gueltig(aktiveebene);
    ebenennamen[l] = standardname(Edit1->text(), ebenenbezeichnung, l);
    ebenenmenue_abgleichen();
    // With the drawing scale ticked, the rescaling target is the current drawing scale, while 0 is
    // what gets stored.
    if (CheckBox1->isChecked())
        neu = zeichnungsmassstab;
    // The elements keep their real size: every entry of the layer, dead ones too, so that undo
    // and redo bring them back at the new scale. A failure keeps the old scale.
    bool gelungen = true;
    if (neu != s0_) {
        ebenenverschiebemodus = 0;
        gelungen = ebenenmassstab_umrechnen(l, s0_, neu);
    }
    if (gelungen)
        ebenenmassstaebe[l] = CheckBox1->isChecked() ? 0 : neu;
    neu_zeichnen();
    fadenkreuzverdeckt = 1;
    ebenenlistefuellen();
    unterebenenlistefuellen();
    ebenenschutz[0][l] = haken(CheckBox8);
    // Protecting a layer while a selection or fence exists clears the view overlay and deselects
    // everything.
    if (CheckBox8->isChecked() && (auswahlvorhanden == 1 || zaungezeichnet == 1)) {
        fensterdienste().clr();
        alles_abwaehlen();
        neu_zeichnen();
    }
    unterebenenlistefuellen();
    accept();
    abstandpanels_auffrischen();
}

// ---- "Neue Unterebene erstellen" and "Unterebene bearbeiten".

Tfolieneu::Tfolieneu(QWidget *besitzer) : Tfolieneu(besitzer, "folieneu", "Neue Unterebene erstellen", 510) {}

Tfolieneu::Tfolieneu(QWidget *besitzer, const char *name, const char *titel, int hilfethema) : QDialog(besitzer)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromUtf8(titel));
    setModal(true);
    GroupBox1 = benannt(new QGroupBox(QStringLiteral("Bezeichnung"), this), "GroupBox1");
    Edit1 = zeile(GroupBox1, "Edit1");
    (new QVBoxLayout(GroupBox1))->addWidget(Edit1);
    knoepfe_anlegen(this, Button1, Button2, Button3, hilfethema);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(GroupBox1);
    spalte->addLayout(knopfreihe(Button1, Button2, Button3));
}

void Tfolieneu::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void Tfolieneu::done(int ergebnis)
{
    fadenkreuzverdeckt = 1;
    QDialog::done(ergebnis);
}

void Tfolieneu::FormShow() { Edit1->setFocus(); }

void Tfolieneu::Button1Click()
{
    const uint8_t l = ebene_gueltig(aktiveebene);
    // With n 0 nothing is named and aktiveunterebene keeps its value; aktiveunterebenen[l] is set
    // from it either way.
    const uint8_t n = freie_unterebene(l);
    if (n != 0) {
        unterebenennamen[l][n] = standardname(Edit1->text(), unterebenenbezeichnung, n);
        aktiveunterebene = n;
    }
    accept();
    aktiveunterebenen[l] = aktiveunterebene;
    unterebenenmenue_abgleichen();
    ebenenlistefuellen();
    unterebenenlistefuellen();
    neu_zeichnen();
}

Tfolieneu1::Tfolieneu1(QWidget *besitzer) : Tfolieneu(besitzer, "folieneu1", "Unterebene bearbeiten", 508)
{
    CheckBox1 = kasten(this, "CheckBox1", "Unterebene vor Bearbeitung schützen");
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, CheckBox1);
}

void Tfolieneu1::FormShow()
{
    fensterdienste().clr();
    // The rubber band position is reset to -1, -1 after the view is cleared.
    gummibandx = -1;
    gummibandy = -1;
    const uint8_t l = ebene_gueltig(aktiveebene), s = ebene_gueltig(aktiveunterebene);
    Edit1->setText(unterebenennamen[l][s]);
    CheckBox1->setChecked(ebenenschutz[l][s] != 0);
    Edit1->setFocus();
}

void Tfolieneu1::Button1Click()
{
    const uint8_t l = ebene_gueltig(aktiveebene), s = ebene_gueltig(aktiveunterebene);
    // An empty name keeps the old one.
    if (!Edit1->text().isEmpty()) {
        unterebenennamen[l][s] = Edit1->text();
        unterebenenmenue_abgleichen();
    }
    // As in Tplanteilneu1, protecting with a selection or fence present clears the view and the
    // selection.
    ebenenschutz[l][s] = haken(CheckBox1);
    if (CheckBox1->isChecked() && (auswahlvorhanden == 1 || zaungezeichnet == 1)) {
        fensterdienste().clr();
        alles_abwaehlen();
        neu_zeichnen();
    }
    unterebenenlistefuellen();
    accept();
}

// ---- "Ebenen" and "Unterebenen".

TPlanteile::TPlanteile(QWidget *besitzer) : TPlanteile(besitzer, "Planteile", false) {}

// unterebenen picks the captions, help topic, name table and visibility row. Sub-layers use row l
// of ebenensichtbarkeit for the active layer l, while layers use row 0.
TPlanteile::TPlanteile(QWidget *besitzer, const char *name, bool unterebenen)
    : QDialog(besitzer), unterebenen_(unterebenen)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(unterebenen ? QStringLiteral("Unterebenen") : QStringLiteral("Ebenen"));
    setModal(true);
    auto *anzeige = benannt(new QGroupBox(QStringLiteral("Anzeige"), this), "GroupBox1");
    RadioButton1 = radioknopf(anzeige, "RadioButton1",
                              unterebenen ? "nur der aktuellen Unterebene" : "nur der aktuellen Ebene");
    RadioButton2 = radioknopf(anzeige, "RadioButton2", unterebenen ? "aller Unterebenen" : "aller Ebenen");
    RadioButton3 = radioknopf(anzeige, "RadioButton3",
                              unterebenen ? "der ausgewählten Unterebenen:" : "der ausgewählten Ebenen:");
    ListBox1 = benannt(new QListWidget(anzeige), "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *a = new QVBoxLayout(anzeige);
    for (QWidget *w : {static_cast<QWidget *>(RadioButton1), static_cast<QWidget *>(RadioButton2),
                       static_cast<QWidget *>(RadioButton3), static_cast<QWidget *>(ListBox1)})
        a->addWidget(w);
    CheckBox1 = kasten(this, "CheckBox1",
                       unterebenen ? "Inaktive Unterebenen grau darstellen" : "Inaktive Ebenen grau darstellen");
    knoepfe_anlegen(this, Button1, Button2, Button3, unterebenen ? 509 : 520);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        connect(r, &QRadioButton::clicked, this, &TPlanteile::RadioButtonClick);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(anzeige);
    spalte->addWidget(CheckBox1);
    spalte->addLayout(knopfreihe(Button1, Button2, Button3));
}

void TPlanteile::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void TPlanteile::done(int ergebnis)
{
    fadenkreuzverdeckt = 1;
    QDialog::done(ergebnis);
}

void TPlanteile::liste_fuellen()
{
    const uint8_t l = ebene_gueltig(aktiveebene);
    ListBox1->clear();
    // Slots 1..64 with an empty name are left out, so list rows need not match slot numbers. Each
    // row carries its number in Qt::UserRole, and its selected state shows the visibility flag.
    for (int n = 1; n <= 64; ++n) {
        const QString &name = unterebenen_ ? unterebenennamen[l][size_t(n)] : ebenennamen[size_t(n)];
        if (name.isEmpty())
            continue;
        auto *zeile = new QListWidgetItem(name, ListBox1);
        zeile->setData(Qt::UserRole, n);
        zeile->setSelected((unterebenen_ ? ebenensichtbarkeit[l][size_t(n)] : ebenensichtbarkeit[0][size_t(n)]) != 0);
    }
}

// Writes each listed slot's flag back by its stored number; slots not in the list keep their
// flags.
void TPlanteile::liste_uebernehmen()
{
    const uint8_t l = ebene_gueltig(aktiveebene);
    for (int p = 0; p < ListBox1->count(); ++p) {
        const QListWidgetItem *zeile = ListBox1->item(p);
        const int n = zeile->data(Qt::UserRole).toInt();
        if (n < 1 || n > 64)
            continue;
        (unterebenen_ ? ebenensichtbarkeit[l] : ebenensichtbarkeit[0])[size_t(n)] = zeile->isSelected() ? 1 : 0;
    }
}

void TPlanteile::FormShow()
{
    CheckBox1->setChecked(ebenengrau != 0);
    liste_fuellen();
    QRadioButton *knopf[] = {RadioButton1, RadioButton2, RadioButton3};
    // A mode above 2 checks the last button.
    knopf[std::min<int>(ebenenanzeigemodus, 2)]->setChecked(true);
    RadioButtonClick();
    Button1->setFocus();
}

void TPlanteile::RadioButtonClick() { ListBox1->setEnabled(RadioButton3->isChecked()); }

namespace {

uint8_t gewaehlter_modus(QRadioButton *r1, QRadioButton *r2)
{
    return r1->isChecked() ? 0 : r2->isChecked() ? 1 : 2;
}

} // namespace

void TPlanteile::Button1Click()
{
    // Modes 0, 1 and 2 follow the three radio buttons from top to bottom, and the same index picks
    // the toolbar button pressed below.
    ebenenanzeigemodus = gewaehlter_modus(RadioButton1, RadioButton2);
    const char *knoepfe[] = {"SpeedButton74", "SpeedButton76", "SpeedButton75"};
    element_druecken(QString::fromLatin1(knoepfe[ebenenanzeigemodus]), true);
    liste_uebernehmen();
    ebenengrau = haken(CheckBox1);
    accept();
    neu_zeichnen();
    abstandpanels_auffrischen();
}

TFolien::TFolien(QWidget *besitzer) : TPlanteile(besitzer, "Folien", true) {}

void TFolien::FormShow()
{
    CheckBox1->setChecked(unterebenengrau != 0);
    liste_fuellen();
    QRadioButton *knopf[] = {RadioButton1, RadioButton2, RadioButton3};
    // Unlike the layer display mode, the sub-layer display mode is kept per layer.
    knopf[std::min<int>(unterebenenanzeigemodi[ebene_gueltig(aktiveebene)], 2)]->setChecked(true);
    RadioButtonClick();
    Button1->setFocus();
}

void TFolien::Button1Click()
{
    const uint8_t l = ebene_gueltig(aktiveebene);
    unterebenenanzeigemodi[l] = gewaehlter_modus(RadioButton1, RadioButton2);
    const char *knoepfe[] = {"SpeedButton77", "SpeedButton79", "SpeedButton78"};
    element_druecken(QString::fromLatin1(knoepfe[unterebenenanzeigemodi[l]]), true);
    liste_uebernehmen();
    accept();
    unterebenengrau = haken(CheckBox1);
    neu_zeichnen();
}

// ---- "Ebene aktivieren".

TPlanteilaktivieren::TPlanteilaktivieren(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Planteilaktivieren"));
    setWindowTitle(QStringLiteral("Ebene aktivieren"));
    setModal(true);
    RadioGroup1 = benannt(new TRadioGroup(QString::fromUtf8("Sollen die markierten Objekte auf die aktivierte "
                                                            "Ebene übertragen werden?"),
                                          this),
                          "RadioGroup1");
    RadioGroup1->SetItems({QStringLiteral("Ja, auf die aktive Unterebene der gewählten Ebene"),
                           QStringLiteral("Ja, auf gleichnamige Unterebenen der gewählten Ebene"),
                           QStringLiteral("Nein")});
    CheckBox1 = kasten(this, "CheckBox1", "Objekte auf neuen Ebenenmaßstab skalieren");
    CheckBox2 = kasten(this, "CheckBox2", "Objekte duplizieren und nur die Duplikate übertragen");
    // In this dialog Button2 is OK and Button1 cancels, the reverse of the other dialogs here.
    Button2 = dialogknopf(this, "Button2", "&OK", "ok");
    Button1 = dialogknopf(this, "Button1", "A&bbrechen", "abbrechen");
    Button3 = dialogknopf(this, "Button3", "&Hilfe", "hilfe");
    connect(Button2, &QPushButton::clicked, this, &TPlanteilaktivieren::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TPlanteilaktivieren::Button1Click);
    connect(Button3, &QPushButton::clicked, this, [] { hilfe_zeigen(10301); });
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(RadioGroup1);
    spalte->addWidget(CheckBox1);
    spalte->addWidget(CheckBox2);
    spalte->addLayout(knopfreihe(Button2, Button1, Button3));
}

void TPlanteilaktivieren::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void TPlanteilaktivieren::FormShow()
{
    // Defaults are set first. objekttransfer_lesen may then overwrite them, and an out-of-range
    // item afterwards falls back to 0.
    RadioGroup1->SetItemIndex(0);
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    objekttransfer_lesen(this);
    if (RadioGroup1->ItemIndex() < 0 || RadioGroup1->ItemIndex() > 2)
        RadioGroup1->SetItemIndex(0);
}

void TPlanteilaktivieren::Button2Click()
{
    const int i = RadioGroup1->ItemIndex();
    // An index outside 0..2 leaves the previous mode in place.
    if (i >= 0 && i < 3)
        objekttransfermodus = uint8_t(i);
    objekttransfer_schreiben(this);
    accept();
}

void TPlanteilaktivieren::Button1Click()
{
    objekttransfermodus = 3;
    QDialog::reject();
}

// Escape and closing the window count as cancel and set the mode to 3.
void TPlanteilaktivieren::reject() { Button1Click(); }
