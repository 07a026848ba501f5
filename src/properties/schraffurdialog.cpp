/*
 * Edits hatch definitions held in the shared object dialogschraffur: six patterns, each with a
 * direction and five lines (active, distance, line style, pen), plus a flag that makes distances
 * scale-dependent. Hatch files ending in ".ksc" in schraffurpfad, named "<name>()<code>.ksc", fill
 * the name combo; picking another name first stores the widgets into the current hatch, saves it,
 * then loads the chosen one. schraffurdialog_anzeigen copies a pattern into the widgets and
 * schraffurdialog_uebernehmen copies it back, while dialogaktualisierung keeps the widget signals
 * from writing back during a refill. The preview borrows the renderer's global state for one draw
 * and restores it. A name prompt and a list of missing hatches are separate small dialogs.
 */
#include "properties/schraffurdialog.h"

#include "editing/formularbau.h"
#include "files/zeichnungsdatei.h"
#include "kernel/fensterdienste.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/darstellung.h"
#include "kernel/elementdialoge.h"
#include "kernel/fuellattribute.h"
#include "kernel/punktliste.h"
#include "kernel/startwerte.h"
#include "layers/einstellungsdatei.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "properties/linienstildialog.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/schraffurzeichnen.h"
#include "render/renderer.h"
#include "platform/fspinedit.h"
#include "view/bedienzustand.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Set to 1 by anlegen together with neueschraffurname; cancelling then deletes that hatch again,
// while OK and loeschen reset the flag to 0.
uint8_t neueschraffurangelegt = 0;
QString neueschraffurname;
// The free functions at the end and anlegen do nothing further while their dialog pointer is null.
Tschraffur_dlg *schraffur_dlg = nullptr;
Tschraffur_name *schraffur_name = nullptr;
Tschraffurfehler *schraffurfehler = nullptr;

namespace {

// Distances below 0.01 mm would make the renderer's line families endless.
constexpr double kleinsterabstand = 0.01, groessterabstand = 1000.0;

// The name shown for a hatch name: without the hatch code when it carries one.
QString anzeigename(const QString &name)
{
    // Ten characters come off, the size of "()" plus an eight-digit code: "Ziegel()12345678" (16
    // characters) becomes "Ziegel".
    if (name.contains(QStringLiteral("()")) && name.size() >= 10)
        return name.left(name.size() - 10);
    return name;
}

// The reverse of anzeigename: "Ziegel" with code 12345678 becomes "Ziegel()12345678", the form
// laden and name_setzen receive here.
QString mit_kennzahl(const QString &name) { return name + QStringLiteral("()") + schraffurkennzahl; }

// The hatch written; a German message when it could not be.
void schraffur_sichern()
{
    // speichern reports failure by returning false; the message shows the name without its code.
    if (!dialogschraffur.speichern())
        MessageDlg(QStringLiteral("Die Schraffur „") + anzeigename(dialogschraffur.name) +
                       QStringLiteral("“ konnte nicht gespeichert werden."),
                   mtError, mbOK, 0);
}

// Eight digits, nothing else: the code becomes part of file names.
bool kennzahl_gueltig(const QString &text)
{
    // "1234567" fails on length, "1234567a" on the digit test below.
    if (text.size() != 8)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The sorted position a name takes in the list.
void sortiert_einfuegen(QComboBox *liste, const QString &name)
{
    // Linear case-insensitive search for the first item not before the name: items "Beton",
    // "Ziegel" and name "kies" give k = 1, so it lands between them and becomes the selection.
    int k = 0;
    while (k < liste->count() && QString::compare(liste->itemText(k), name, Qt::CaseInsensitive) < 0)
        ++k;
    liste->insertItem(k, name);
    liste->setCurrentIndex(k);
}

// A fixed 161 by 161 paint box that asks the dialog for a freshly drawn image on every paint, so
// any update() call on it redraws the preview from the current definition.
class TVorschau : public QWidget {
public:
    explicit TVorschau(Tschraffur_dlg *dialog) : QWidget(dialog), dialog_(dialog)
    {
        setObjectName(QStringLiteral("vorschau_paintbox"));
        setFixedSize(161, 161);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, dialog_->vorschaubild());
    }

private:
    Tschraffur_dlg *dialog_;
};

} // namespace

// Builds the widgets, connects them, then runs the start-up part that loads the default hatch.
Tschraffur_dlg::Tschraffur_dlg(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("schraffur_dlg"));
    setWindowTitle(QStringLiteral("Schraffuren"));

    auto *haupt = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Name:"), this));
    // Editable, but with NoInsert typed text never becomes an item; names enter the list only
    // through schraffurlisten_fuellen and anlegen.
    bezeichnung_combo = benannt(new QComboBox(this), "bezeichnung_combo");
    bezeichnung_combo->setEditable(true);
    bezeichnung_combo->setInsertPolicy(QComboBox::NoInsert);
    bezeichnung_combo->setMinimumWidth(220);
    kopf->addWidget(bezeichnung_combo, 1);
    haupt->addLayout(kopf);

    auto *mitte = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    // Tab index i shows pattern i + 1 of the six in dialogschraffur.muster.
    TabControl1 = benannt(new QTabBar(this), "TabControl1");
    for (int m = 1; m <= 6; ++m)
        TabControl1->addTab(QStringLiteral("Muster ") + QString::number(m));
    links->addWidget(TabControl1);

    auto *richtung = new QHBoxLayout;
    richtung->addWidget(new QLabel(QStringLiteral("Richtung"), this));
    richtung_combo = benannt(new QComboBox(this), "richtung_combo");
    richtung_combo->setEditable(true);
    richtung_combo->setInsertPolicy(QComboBox::NoInsert);
    // Twelve presets from 0 to 165 in steps of 15; any other text may be typed and is parsed in
    // schraffurdialog_uebernehmen.
    for (int w = 0; w <= 165; w += 15)
        richtung_combo->addItem(QString::number(w));
    richtung->addWidget(richtung_combo);
    richtung->addWidget(new QLabel(QStringLiteral("Grad"), this));
    richtung->addStretch(1);
    links->addLayout(richtung);

    auto *raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Abstand"), this), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Art"), this), 0, 3);
    raster->addWidget(new QLabel(QStringLiteral("Stift"), this), 0, 4);
    // Row l holds line l of the shown pattern, the same index as mu.linien.
    for (size_t l = 0; l < 5; ++l) {
        const QString nr = QString::number(l + 1);
        Linie[l] = new QCheckBox(QStringLiteral("Linie ") + nr, this);
        Linie[l]->setObjectName(QStringLiteral("Linie") + nr);
        abstand[l] = new TFSpinEdit(this);
        abstand[l]->setObjectName(QStringLiteral("abstand") + nr);
        abstand[l]->SetIncrement(0.5f);
        abstand[l]->SetPrecision(2); // the smallest distance, 0.01, stays visible
        // The spin limits match the clamping in schraffurdialog_uebernehmen and begrenzen.
        abstand[l]->SetMinValue(float(kleinsterabstand));
        abstand[l]->SetMaxValue(float(groessterabstand));
        abstand[l]->SetValue(5.0);
        abstand[l]->setFixedWidth(80);
        einheiten[l] = new QLabel(QStringLiteral("mm"), this);
        Art[l] = new QComboBox(this);
        Art[l]->setObjectName(QStringLiteral("Art") + nr);
        Art[l]->setIconSize(QSize(112, 12));
        Art[l]->setMinimumWidth(150);
        // Empty entries, one per style position; stilbilder_setzen gives them icons, so a list
        // index equals a style position.
        for (int p = 0; p < linienstillistenlaenge; ++p)
            Art[l]->addItem(QString());
        // Filled with the pen names by stiftlisten_setzen.
        Stiftdicke[l] = new QComboBox(this);
        Stiftdicke[l]->setObjectName(QStringLiteral("Stiftdicke") + nr);
        const int z = int(l) + 1;
        raster->addWidget(Linie[l], z, 0);
        raster->addWidget(abstand[l], z, 1);
        raster->addWidget(einheiten[l], z, 2);
        raster->addWidget(Art[l], z, 3);
        raster->addWidget(Stiftdicke[l], z, 4);
    }
    links->addLayout(raster);
    CheckBox1 = benannt(new QCheckBox(QStringLiteral("Linienabstände maßstabsabhängig"), this), "CheckBox1");
    links->addWidget(CheckBox1);
    mitte->addLayout(links, 1);

    auto *rechts = new QVBoxLayout;
    vorschau_group = benannt(new QGroupBox(QStringLiteral(" Vorschau  (1:1)"), this), "vorschau_group");
    auto *gruppe = new QVBoxLayout(vorschau_group);
    vorschau_paintbox = new TVorschau(this);
    gruppe->addWidget(vorschau_paintbox);
    rechts->addWidget(vorschau_group);
    Kombination = benannt(new QCheckBox(QStringLiteral("Muster kombiniert darstellen"), this), "Kombination");
    rechts->addWidget(Kombination);
    speichern_button = knopf(this, "speichern_button", QStringLiteral("Schraffur erstellen"), "neu");
    speichern_button->setToolTip(QStringLiteral("Neue Schraffur erstellen"));
    Button1 = knopf(this, "Button1", QStringLiteral("Neu aus aktueller"), "kopieren");
    Button1->setToolTip(QStringLiteral("Neue Schraffur aus aktueller Schraffur erstellen"));
    loeschen_button = knopf(this, "loeschen_button", QStringLiteral("Schraffur löschen..."), "loeschen");
    loeschen_button->setToolTip(QStringLiteral("Schraffur löschen"));
    rechts->addWidget(speichern_button);
    rechts->addWidget(Button1);
    rechts->addWidget(loeschen_button);
    rechts->addStretch(1);
    mitte->addLayout(rechts);
    haupt->addLayout(mitte);

    auto *code = new QHBoxLayout;
    Label3 = benannt(new QLabel(QStringLiteral("Individueller Schraffurcode:"), this), "Label3");
    Edit1 = benannt(new QLineEdit(this), "Edit1");
    Edit1->setReadOnly(true);
    Edit1->setMaxLength(8);
    Button2 = knopf(this, "Button2", QStringLiteral("Ändern"), "patch");
    code->addWidget(Label3);
    code->addWidget(Edit1);
    code->addWidget(Button2);
    code->addStretch(1);
    haupt->addLayout(code);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok_button = knopf(this, "ok_button", QStringLiteral("&OK"), "ok");
    ok_button->setDefault(true);
    abbrechen_button = knopf(this, "abbrechen_button", QStringLiteral("A&bbrechen"), "abbrechen");
    abbrechen_button->setProperty("Cancel", true);
    hilfe_button = knopf(this, "hilfe_button", QStringLiteral("&Hilfe"), "hilfe");
    knoepfe->addWidget(ok_button);
    knoepfe->addWidget(abbrechen_button);
    knoepfe->addWidget(hilfe_button);
    haupt->addLayout(knoepfe);

    // activated fires only on a choice by the user, not on setCurrentIndex, so loading a hatch
    // from code does not trigger a save and reload.
    connect(bezeichnung_combo, &QComboBox::activated, this, &Tschraffur_dlg::bezeichnung_comboClick);
    // Every keystroke in the name field rereads the file list.
    connect(bezeichnung_combo, &QComboBox::editTextChanged, this, [this] { dateiliste_lesen(); });
    connect(TabControl1, &QTabBar::currentChanged, this, &Tschraffur_dlg::TabControl1Change);
    // All line widgets lead to Linie1Click, which stores the visible tab into the definition and
    // repaints.
    connect(richtung_combo, &QComboBox::currentTextChanged, this, &Tschraffur_dlg::Linie1Click);
    for (size_t l = 0; l < 5; ++l) {
        connect(Linie[l], &QCheckBox::clicked, this, &Tschraffur_dlg::Linie1Click);
        connect(Art[l], &QComboBox::activated, this, &Tschraffur_dlg::Linie1Click);
        connect(Stiftdicke[l], &QComboBox::activated, this, &Tschraffur_dlg::Linie1Click);
        TFSpinEdit *feld = abstand[l];
        // textChanged also fires when schraffurdialog_anzeigen sets the text; Linie1Click drops
        // those calls through dialogaktualisierung.
        connect(feld, &QLineEdit::textChanged, this, &Tschraffur_dlg::Linie1Click);
        // On leaving the field or using its arrows the value is clamped to 0.01..1000 and then
        // stored, except while the dialog fills its own widgets.
        const auto begrenzen = [this, feld] {
            if (dialogaktualisierung)
                return;
            spinwert_begrenzen(feld, kleinsterabstand, groessterabstand);
            Linie1Click();
        };
        connect(feld, &TFSpinEdit::exited, this, begrenzen);
        connect(feld, &TFSpinEdit::upDownClick, this, begrenzen);
    }
    connect(CheckBox1, &QCheckBox::clicked, this, &Tschraffur_dlg::CheckBox1Click);
    // Only a repaint: the flag is read when the preview is drawn.
    connect(Kombination, &QCheckBox::toggled, vorschau_paintbox, qOverload<>(&QWidget::update));
    connect(speichern_button, &QPushButton::clicked, this, &Tschraffur_dlg::speichern_buttonClick);
    connect(Button1, &QPushButton::clicked, this, &Tschraffur_dlg::Button1Click);
    connect(loeschen_button, &QPushButton::clicked, this, &Tschraffur_dlg::loeschen_buttonClick);
    connect(ok_button, &QPushButton::clicked, this, &Tschraffur_dlg::ok_buttonClick);
    // Goes through reject so this button, Esc and the close box share the cancel path.
    connect(abbrechen_button, &QPushButton::clicked, this, &Tschraffur_dlg::reject);
    connect(hilfe_button, &QPushButton::clicked, this, &Tschraffur_dlg::hilfe_buttonClick);
    connect(Button2, &QPushButton::clicked, this, &Tschraffur_dlg::Button2Click);
    connect(Edit1, &QLineEdit::textChanged, this, &Tschraffur_dlg::Edit1Change);

    // FormCreate
    abstandsfaktor = 1.0;
    // Icons can be set only now, after the five style lists got their entries.
    stilbilder_setzen();
    stiftlisten_setzen();
    // The definition object gets its ini path before schraffurlisten_fuellen loads the first
    // hatch.
    dialogschraffur.inipfad_setzen(programmpfad + QStringLiteral("Schraffur.ini"));
    schraffurlisten_fuellen();
}

void Tschraffur_dlg::stilbilder_setzen()
{
    for (int p = 0; p < linienstillistenlaenge; ++p) {
        // One image per style position, given to the same entry in all five lists.
        const QIcon bild(QPixmap::fromImage(linienstilbild(linienstilcode(p))));
        for (QComboBox *liste : Art)
            liste->setItemIcon(p, bild);
    }
}

void Tschraffur_dlg::stiftlisten_setzen()
{
    const QStringList stifte = stiftlisteneintraege();
    for (QComboBox *liste : Stiftdicke) {
        // The selection survives the refill by index, so a changed pen list keeps each row's
        // position.
        const int vorher = liste->currentIndex();
        liste->clear();
        liste->addItems(stifte);
        liste->setCurrentIndex(vorher);
    }
}

void Tschraffur_dlg::dateiliste_lesen()
{
    // Rebuilt from scratch; with no hatch folder the list stays empty.
    FileListBox1.clear();
    if (schraffurpfad.isEmpty())
        return;
    // Files only, sorted by name without regard to case.
    const QFileInfoList dateien = QDir(schraffurpfad).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &d : dateien)
        // A file under 10 bytes holds no hatch: it stays where it is, out of the lists.
        if (d.suffix().compare(QLatin1String("ksc"), Qt::CaseInsensitive) == 0 && d.size() >= 10)
            FileListBox1 << d.fileName();
}

void Tschraffur_dlg::schraffurlisten_fuellen()
{
    dateiliste_lesen();
    // With code 12345678 the suffix is "()12345678.ksc": "Ziegel()12345678.ksc" yields "Ziegel", a
    // file of another code does not match, and one consisting of the suffix alone is skipped.
    const QString anhang = QStringLiteral("()") + schraffurkennzahl + QStringLiteral(".ksc");
    QStringList namen;
    for (const QString &datei : FileListBox1) {
        if (!datei.endsWith(anhang, Qt::CaseInsensitive) || datei.size() <= anhang.size())
            continue;
        const QString name = datei.left(datei.size() - anhang.size());
        // A name no definition file can carry is no hatch of this list.
        if (!schraffurdateiname(name).isEmpty())
            namen << name;
    }
    // removeDuplicates compares exactly, so names differing only in case both stay.
    namen.sort(Qt::CaseInsensitive);
    namen.removeDuplicates();
    // The flag and the blocked signals keep the refill from reaching the handlers, which would
    // store widgets into a hatch being replaced.
    dialogaktualisierung = 1;
    bezeichnung_combo->blockSignals(true);
    bezeichnung_combo->clear();
    bezeichnung_combo->addItems(namen);
    int position = 0;
    // The default position comes from [Schraffuren] Standard in the program's ini file; a value
    // outside the list falls back to 0, e.g. 7 with three names gives 0.
    if (!inidateiname().isEmpty()) {
        TIniFile ini(inidateiname());
        position = ini.ReadInteger(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), 0);
    }
    if (position < 0 || position >= namen.size())
        position = 0;
    standardschraffurindex = position;
    bezeichnung_combo->setCurrentIndex(namen.isEmpty() ? -1 : position);
    bezeichnung_combo->blockSignals(false);
    // With no names nothing is loaded and dialogschraffur keeps whatever it held.
    if (!namen.isEmpty())
        dialogschraffur.laden(mit_kennzahl(namen[position]));
    TabControl1->blockSignals(true);
    TabControl1->setCurrentIndex(0);
    TabControl1->blockSignals(false);
    // 0 stands for "no tab stored yet"; schraffurdialog_uebernehmen treats it as pattern 1.
    angezeigtesmuster = 0;
    dialogaktualisierung = 0;
}

void Tschraffur_dlg::showEvent(QShowEvent *ereignis)
{
    // Each showing starts with the code field locked and the change button in its first state.
    Edit1->setText(schraffurkennzahl);
    Edit1->setReadOnly(true);
    Button2->setText(QStringLiteral("Ändern"));
    Button2->setEnabled(true);
    for (QLabel *e : einheiten)
        e->setText(QStringLiteral("mm"));
    ok_button->setFocus();
    // Set again below because schraffurlisten_fuellen resets it to 0.
    angezeigtesmuster = 1;
    stiftlisten_setzen();
    stilbilder_setzen();
    TabControl1->blockSignals(true);
    TabControl1->setCurrentIndex(0);
    TabControl1->blockSignals(false);
    // The first showing builds the lists; later ones reload the current hatch from its file, so
    // unsaved edits of an earlier cancelled session are gone.
    if (schraffurausgegeben) {
        dialogschraffur.laden(dialogschraffur.name);
        // MatchFixedString compares without case; a name not in the list leaves the selection and
        // the text empty.
        const int k = bezeichnung_combo->findText(anzeigename(dialogschraffur.name), Qt::MatchFixedString);
        bezeichnung_combo->blockSignals(true);
        bezeichnung_combo->setCurrentIndex(k);
        if (k < 0)
            bezeichnung_combo->setEditText(QString());
        bezeichnung_combo->blockSignals(false);
    } else {
        schraffurlisten_fuellen();
        schraffurausgegeben = 1;
    }
    angezeigtesmuster = 1;
    schraffurdialog_anzeigen(1, true);
    // Combined display is switched on anew for each showing.
    Kombination->setChecked(true);
    vorschau_paintbox->update();
    QDialog::showEvent(ereignis);
}

void Tschraffur_dlg::schraffurdialog_anzeigen(int m, bool aktiv)
{
    // abstandsfaktor is reset to 1 here, so shown distances equal the stored ones.
    dialogaktualisierung = 1;
    abstandsfaktor = 1.0;
    // Out-of-range pattern numbers are clamped: 0 shows pattern 1, 9 shows pattern 6.
    m = std::clamp(m, 1, 6);
    CheckBox1->setChecked(dialogschraffur.massstabsabhaengig != 0);
    vorschau_group->setTitle(dialogschraffur.massstabsabhaengig ? QStringLiteral(" Vorschau (1:100) ")
                                                                : QStringLiteral(" Vorschau (1:1) "));
    const Schraffurmuster &mu = dialogschraffur.muster[size_t(m - 1)];
    // The name makes this happen under dialogaktualisierung, so the currentTextChanged signal
    // stores nothing back.
    richtung_combo->setEditText(QString::number(uint32_t(mu.richtung)));
    for (size_t l = 0; l < 5; ++l) {
        const Schraffurlinie &li = mu.linien[l];
        Linie[l]->setChecked(li.aktiv == 1);
        abstand[l]->setText(FloatToStr(abstandsfaktor * li.linienabstand));
        // The stored line style is one less than the style code: linienart 2 means code 3, whose
        // list position is looked up; a position outside the list leaves no selection.
        const int position = linienstilposition(int(li.linienart) + 1);
        Art[l]->setCurrentIndex(position >= 0 && position < Art[l]->count() ? position : -1);
        // linienstift is unsigned, so only the upper bound needs a test; a pen beyond the list
        // leaves no selection.
        Stiftdicke[l]->setCurrentIndex(li.linienstift < Stiftdicke[l]->count() ? li.linienstift : -1);
        // aktiv locks or unlocks all line widgets; callers that only switch view pass on
        // Linie[0]'s state to keep it.
        for (QWidget *w : std::initializer_list<QWidget *>{Linie[l], abstand[l], Art[l], Stiftdicke[l]})
            w->setEnabled(aktiv);
    }
    richtung_combo->setEnabled(aktiv);
    CheckBox1->setEnabled(aktiv);
    vorschau_paintbox->update();
    dialogaktualisierung = 0;
}

void Tschraffur_dlg::schraffurdialog_uebernehmen(int m)
{
    // 0 and negative numbers store into pattern 1, numbers above 6 into pattern 6.
    if (m <= 0)
        m = 1;
    m = std::min(m, 6);
    Schraffurmuster &mu = dialogschraffur.muster[size_t(m - 1)];
    int32_t richtung = 0;
    // The direction changes only when the text parses as an integer; "abc" keeps the old
    // direction.
    if (TryStrToInt(richtung_combo->currentText().trimmed(), richtung))
        mu.richtung = richtung;
    for (size_t l = 0; l < 5; ++l) {
        Schraffurlinie &li = mu.linien[l];
        li.aktiv = Linie[l]->isChecked() ? 1 : 0;
        // A non-finite value becomes the smallest distance; the rest is rounded to four decimals
        // and clamped: 0.123456 becomes 0.1235, 0.004 becomes 0.01, 2000 becomes 1000.
        double wert = abstand[l]->GetValue();
        if (!std::isfinite(wert))
            wert = kleinsterabstand;
        wert = std::clamp(std::round(wert * 10000.0) / 10000.0, kleinsterabstand, groessterabstand);
        li.linienabstand = wert / abstandsfaktor;
        // Without a selection the old style and pen stay, mirroring the -1 that
        // schraffurdialog_anzeigen sets for unknown values.
        if (Art[l]->currentIndex() >= 0)
            li.linienart = uint8_t(linienstilcode(Art[l]->currentIndex()) - 1);
        if (Stiftdicke[l]->currentIndex() >= 0)
            li.linienstift = uint8_t(Stiftdicke[l]->currentIndex());
    }
}

void Tschraffur_dlg::Linie1Click()
{
    if (dialogaktualisierung)
        return;
    // Stores the tab that is visible now, not angezeigtesmuster.
    schraffurdialog_uebernehmen(TabControl1->currentIndex() + 1);
    vorschau_paintbox->update();
}

void Tschraffur_dlg::TabControl1Change(int index)
{
    if (dialogaktualisierung)
        return;
    // The widgets still show the previous pattern, so it must be stored before angezeigtesmuster
    // moves and the new one is displayed; reversing the order would write the old widgets into the
    // new pattern.
    schraffurdialog_uebernehmen(angezeigtesmuster);
    angezeigtesmuster = index + 1;
    schraffurdialog_anzeigen(index + 1, Linie[0]->isEnabled());
}

void Tschraffur_dlg::bezeichnung_comboClick(int index)
{
    if (index < 0)
        return;
    // The hatch being left is stored and saved before the chosen one replaces it in
    // dialogschraffur.
    schraffurdialog_uebernehmen(angezeigtesmuster);
    schraffur_sichern();
    dialogschraffur.laden(mit_kennzahl(bezeichnung_combo->itemText(index)));
    // Signals blocked so the tab switch does not store the old widgets into the newly loaded
    // hatch.
    TabControl1->blockSignals(true);
    TabControl1->setCurrentIndex(0);
    TabControl1->blockSignals(false);
    angezeigtesmuster = 0;
    schraffurdialog_anzeigen(1, true);
}

void Tschraffur_dlg::abstaende_skalieren(double faktor)
{
    // A factor of 0, a negative one or NaN becomes 1, leaving the distances as they are.
    if (!(faktor > 0))
        faktor = 1;
    // Every line of all six patterns is scaled, not just the shown tab.
    for (Schraffurmuster &m : dialogschraffur.muster)
        for (Schraffurlinie &l : m.linien)
            l.linienabstand *= faktor;
}

void Tschraffur_dlg::CheckBox1Click()
{
    if (dialogaktualisierung)
        return;
    // Scale-dependent distances are kept 100 times larger (preview 1:100): 5 mm becomes 500, and
    // unchecking multiplies by 0.01 to give 5 again.
    if (CheckBox1->isChecked()) {
        vorschau_group->setTitle(QStringLiteral(" Vorschau (1:100) "));
        dialogschraffur.massstabsabhaengig = 1;
        abstaende_skalieren(100);
    } else {
        vorschau_group->setTitle(QStringLiteral(" Vorschau (1:1) "));
        dialogschraffur.massstabsabhaengig = 0;
        abstaende_skalieren(0.01);
    }
    // Redisplays from the scaled model, which also shows the new distances.
    schraffurdialog_anzeigen(TabControl1->currentIndex() + 1, Linie[0]->isEnabled());
}

void Tschraffur_dlg::schraffurvorschau_zeichnen(TCanvas &c, int breite, int hoehe) const
{
    // Eight renderer globals are saved here and restored after drawing, so drawing outside the
    // dialog keeps its own values.
    const double pixel = pixelgroesse;
    const uint8_t stiftbreiten = stiftbreitenanzeigen;
    const double teiler = schraffurteiler;
    const int32_t vb = schraffurvorschaubreite, vh = schraffurvorschauhoehe;
    TCanvas *vorher = schraffurvorschaucanvas;
    const uint8_t kombiniert = schraffurvorschaukombiniert;
    const int32_t muster = schraffurvorschaumuster;
    pixelgroesse = 0.125;
    stiftbreitenanzeigen = 1;
    c.Pen.Color = clBlack;
    c.Pen.Mode = pmCopy;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    // White background with a black frame filling the whole image.
    c.Rectangle(0, 0, breite, hoehe);
    punktliste_platz(5);
    // A closed rectangle around the image, the first corner repeated as fifth point, given to the
    // renderer's shared point list.
    const double ring[5][2] = {{0, 0}, {double(breite), 0}, {double(breite), double(hoehe)}, {0, double(hoehe)}, {0, 0}};
    for (size_t k = 0; k < 5; ++k) {
        punktlistex[k] = ring[k][0];
        punktlistey[k] = ring[k][1];
    }
    punktanzahl = 5;
    schraffurteiler = 0.2;
    schraffurvorschaubreite = breite;
    schraffurvorschauhoehe = hoehe;
    schraffurvorschaucanvas = &c;
    schraffurvorschaukombiniert = Kombination->isChecked() ? 1 : 0;
    // The renderer gets the tab's pattern number, 1 to 6, and whether all patterns are combined.
    schraffurvorschaumuster = TabControl1->currentIndex() + 1;
    // The hatch is drawn from dialogschraffur, so the preview shows the definition as last stored
    // from the widgets.
    schraffur_zeichnen(c, dialogschraffur, 0, 0, breite, hoehe, 5, clBlack);
    schraffurvorschaucanvas = vorher;
    schraffurvorschaukombiniert = kombiniert;
    schraffurvorschaumuster = muster;
    schraffurteiler = teiler;
    schraffurvorschaubreite = vb;
    schraffurvorschauhoehe = vh;
    pixelgroesse = pixel;
    stiftbreitenanzeigen = stiftbreiten;
}

QImage Tschraffur_dlg::vorschaubild() const
{
    // Same size as the paint box, 161 by 161; the canvas is ended before the image is handed out.
    QImage bild(vorschau_paintbox->width(), vorschau_paintbox->height(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas c(&bild);
    schraffurvorschau_zeichnen(c, bild.width(), bild.height());
    c.End();
    return bild;
}

void Tschraffur_dlg::anlegen(bool kopie)
{
    // The current hatch is stored and saved first, so it is kept even if the prompt is cancelled.
    if (!bezeichnung_combo->currentText().isEmpty()) {
        schraffurdialog_uebernehmen(angezeigtesmuster);
        schraffur_sichern();
    }
    if (!schraffur_name)
        return;
    if (schraffur_name->exec() != QDialog::Accepted)
        return;
    const QString name = schraffur_name->schraffurname_neu->text();
    if (name.isEmpty())
        return;
    // A name already in the list (compared without case) is selected instead of added a second
    // time.
    const int vorhanden = bezeichnung_combo->findText(name, Qt::MatchFixedString);
    bezeichnung_combo->blockSignals(true);
    if (vorhanden >= 0)
        bezeichnung_combo->setCurrentIndex(vorhanden);
    else
        sortiert_einfuegen(bezeichnung_combo, name);
    bezeichnung_combo->blockSignals(false);
    // A copy keeps the current patterns under the new name; otherwise the definition is reset for
    // that name.
    if (kopie)
        dialogschraffur.name_setzen(mit_kennzahl(name));
    else
        dialogschraffur.zuruecksetzen(mit_kennzahl(name));
    schraffur_sichern();
    dateiliste_lesen();
    angezeigtesmuster = 0;
    TabControl1->blockSignals(true);
    TabControl1->setCurrentIndex(0);
    TabControl1->blockSignals(false);
    schraffurdialog_anzeigen(1, true);
    // Remembered so that cancelling the dialog deletes this hatch again.
    neueschraffurangelegt = 1;
    neueschraffurname = name;
}

void Tschraffur_dlg::speichern_buttonClick() { anlegen(false); }

void Tschraffur_dlg::Button1Click() { anlegen(true); }

void Tschraffur_dlg::loeschen()
{
    const QString name = bezeichnung_combo->currentText();
    // Only the hatch just created may carry the protected name.
    const bool gerade_angelegt = neueschraffurangelegt == 1 && name == neueschraffurname;
    if (!gerade_angelegt && name.contains(QStringLiteral("Windows-Standard"))) {
        MessageDlg(QStringLiteral("Standard-Schraffuren können nicht gelöscht werden"), mtWarning, mbOK, 0);
        return;
    }
    if (MessageDlg(QStringLiteral("Soll die aktuelle Schraffur wirklich gelöscht werden?"), mtConfirmation,
                   mbYesNo, 0) != mrYes)
        return;
    // The file is deleted before the list entry; the first remaining entry then becomes current
    // and is loaded.
    dialogschraffur.dateiloeschen(name);
    bezeichnung_combo->blockSignals(true);
    const int k = bezeichnung_combo->findText(name, Qt::MatchFixedString);
    if (k >= 0)
        bezeichnung_combo->removeItem(k);
    bezeichnung_combo->setCurrentIndex(bezeichnung_combo->count() > 0 ? 0 : -1);
    const QString erster = bezeichnung_combo->currentText();
    bezeichnung_combo->setEditText(erster);
    bezeichnung_combo->blockSignals(false);
    if (!erster.isEmpty())
        dialogschraffur.laden(erster);
    TabControl1->blockSignals(true);
    TabControl1->setCurrentIndex(0);
    TabControl1->blockSignals(false);
    angezeigtesmuster = 0;
    dateiliste_lesen();
    const int position = bezeichnung_combo->currentIndex();
    // The line widgets stay editable only when no entry is selected or the selected index lies
    // past 5.
    schraffurdialog_anzeigen(1, position < 0 || position > 5);
    neueschraffurangelegt = 0;
}

void Tschraffur_dlg::loeschen_buttonClick() { loeschen(); }

void Tschraffur_dlg::ok_buttonClick()
{
    // Stores the visible pattern, saves, and ends the "created in this session" state so the
    // following dialog end does not delete it.
    schraffurdialog_uebernehmen(angezeigtesmuster);
    schraffur_sichern();
    neueschraffurangelegt = 0;
    // The hatch is applied to the drawing's selection only when one exists and no info dialog is
    // active.
    if (auswahlvorhanden == 1 && infodialogaktiv != 1)
        auswahlschraffieren();
    fensterdienste().schraffurpanel_fuellen(true);
    accept();
}

void Tschraffur_dlg::abbrechen_buttonClick()
{
    // A hatch created in this session is put back into the name field so loeschen, which reads the
    // current text, finds it; loeschen still asks for confirmation.
    if (neueschraffurangelegt == 1) {
        bezeichnung_combo->blockSignals(true);
        bezeichnung_combo->setEditText(neueschraffurname);
        bezeichnung_combo->blockSignals(false);
        loeschen();
    }
}

void Tschraffur_dlg::reject()
{
    // Esc, the window's close box and "A&bbrechen" all cancel the same way.
    if (!abbruchlaeuft_) {
        abbruchlaeuft_ = true;
        abbrechen_buttonClick();
        abbruchlaeuft_ = false;
    }
    QDialog::reject();
}

void Tschraffur_dlg::hilfe_buttonClick()
{
    hilfe_zeigen(528);
    // After the help the dialog closes as accepted, without storing the widgets or saving.
    done(QDialog::Accepted);
}

void Tschraffur_dlg::Edit1Change()
{
    // While the code is editable the button is enabled only for exactly eight digits.
    if (!Edit1->isReadOnly())
        Button2->setEnabled(kennzahl_gueltig(Edit1->text()));
}

void Tschraffur_dlg::Button2Click()
{
    // Two stages: the first click unlocks the field, the second applies a valid code.
    if (Edit1->isReadOnly()) {
        Edit1->setReadOnly(false);
        Button2->setText(QStringLiteral("OK (Erfordert Neustart)"));
        Button2->setEnabled(false);
        Edit1->setFocus();
        return;
    }
    const QString neu = Edit1->text();
    if (!kennzahl_gueltig(neu))
        return;
    Edit1->setReadOnly(true);
    Button2->setText(QStringLiteral("Ändern"));
    kennzahl_aendern(neu);
}

void Tschraffur_dlg::kennzahl_aendern(const QString &neu)
{
    const QString alt = schraffurkennzahl;
    // The new code is used at once for names built by mit_kennzahl and written to the code file; a
    // failed write only shows a message.
    schraffurkennzahl = neu;
    TIniFile registrierung(kennzahldatei());
    if (!registrierung.WriteString(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), neu))
        MessageDlg(QStringLiteral("Die Kennzahl konnte nicht gespeichert werden."), mtError, mbOK, 0);
    QStringList belegt;
    const QDir ordner(schraffurpfad);
    const QStringList dateien = schraffurpfad.isEmpty() ? QStringList() : ordner.entryList(QDir::Files, QDir::Name);
    for (const QString &datei : dateien) {
        // Only ".ksc" files with "()" and at least 12 characters: the last 12 are the eight-digit
        // code and ".ksc", so "Ziegel()12345678.ksc" becomes "Ziegel()" + new code + ".KSC".
        if (QFileInfo(datei).suffix().compare(QLatin1String("ksc"), Qt::CaseInsensitive) != 0 ||
            !datei.contains(QStringLiteral("()")) || datei.size() < 12)
            continue;
        const QString ziel = datei.left(datei.size() - 12) + neu + QStringLiteral(".KSC");
        if (ziel == datei)
            continue;
        // A file already under the new name is someone's hatch: it stays, this one too.
        if (QFileInfo::exists(datei_ohne_gross_klein(ordner.filePath(ziel)))) {
            belegt << ziel;
            continue;
        }
        QFile::rename(ordner.filePath(datei), ordner.filePath(ziel));
    }
    // "Ziegel()12345678" with old code 12345678 keeps "Ziegel()" and gets the new code.
    if (dialogschraffur.name.endsWith(QStringLiteral("()") + alt))
        dialogschraffur.name_setzen(dialogschraffur.name.left(dialogschraffur.name.size() - alt.size()) + neu);
    dateiliste_lesen();
    if (!belegt.isEmpty())
        MessageDlg(QStringLiteral("Diese Schraffurdateien gibt es schon; die Dateien unter der alten "
                                  "Kennzahl wurden nicht umbenannt:\n") +
                       belegt.join(QLatin1Char('\n')),
                   mtWarning, mbOK, 0);
    MessageDlg(QStringLiteral("Die neue Kennzahl gilt ab dem nächsten Start des Programms. Bitte "
                              "starten Sie das Programm neu."),
               mtInformation, mbOK, 0);
    // The change ends with the restart notice and a reset of the hatch state held by the window
    // services.
    fensterdienste().schraffur_zuruecksetzen();
}

// ---- name prompt

Tschraffur_name::Tschraffur_name(QWidget *besitzer) : QDialog(besitzer)
{
    // A name prompt used by anlegen; its text is read after exec returns.
    setObjectName(QStringLiteral("schraffur_name"));
    setWindowTitle(QStringLiteral("Neue Schraffur"));
    auto *haupt = new QVBoxLayout(this);
    Label1 = benannt(new QLabel(QStringLiteral("Name  für neue Schraffur:"), this), "Label1");
    schraffurname_neu = benannt(new QLineEdit(this), "schraffurname_neu");
    schraffurname_neu->setMinimumWidth(260);
    haupt->addWidget(Label1);
    haupt->addWidget(schraffurname_neu);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    Button1 = knopf(this, "Button1", QStringLiteral("&OK"), "ok");
    Button1->setDefault(true);
    Button2 = knopf(this, "Button2", QStringLiteral("Abbrechen"), "abbrechen");
    Button2->setProperty("Cancel", true);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    haupt->addLayout(knoepfe);
    connect(Button1, &QPushButton::clicked, this, &Tschraffur_name::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tschraffur_name::showEvent(QShowEvent *ereignis)
{
    // With leeren set, the field starts empty on each showing; otherwise it keeps the last name.
    if (leeren)
        schraffurname_neu->clear();
    schraffurname_neu->setFocus();
    QDialog::showEvent(ereignis);
}

void Tschraffur_name::Button1Click()
{
    QString name = schraffurname_neu->text();
    // The cleaned name is written back so the caller reads the same text that was checked.
    schraffurname_bereinigen(name);
    schraffurname_neu->setText(name);
    // An empty name is accepted and then ignored by anlegen; a name with no possible file name
    // keeps the prompt open.
    if (!name.isEmpty() && schraffurdateiname(name).isEmpty()) {
        MessageDlg(QStringLiteral("Dieser Name kann nicht verwendet werden: er ist zu lang oder "
                                  "enthält Steuerzeichen."),
                   mtWarning, mbOK, 0);
        return;
    }
    accept();
}

// ---- missing hatches

Tschraffurfehler::Tschraffurfehler(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("schraffurfehler"));
    setWindowTitle(QStringLiteral("Fehlende Schraffuren"));
    auto *haupt = new QVBoxLayout(this);
    Label1 = benannt(new QLabel(this), "Label1");
    haupt->addWidget(Label1);
    ListBox1 = benannt(new QListWidget(this), "ListBox1");
    haupt->addWidget(ListBox1);
    static const char *const erklaerung[] = {
        "Falls diese Zeichnung ursprünglich mit einer Programmversion vor 4.0",
        "erstellt wurde, kopieren Sie bitte die Datei schraffur.ini der alten Version",
        "in das Startverzeichnis dieses Programms und starten Sie dann das ",
        "Programm neu.",
        "Sollte dies nicht den gewünschten Erfolg bringen, legen Sie bitte ",
        "Schraffuren mit den entsprechenden Namen im Dialog \"Schraffuren.\"",
        "neu an.",
        "Sie können auch im Dialog \"Eigenschaften ersetzen\" die fehlenden",
        "Schraffuren durch vorhandene Schraffuren ersetzen.",
    };
    // Numbering starts at 2 because Label1 holds the count line set in fehlendeschraffuren_zeigen.
    int nr = 2;
    for (const char *zeile : erklaerung) {
        auto *label = new QLabel(QString::fromUtf8(zeile), this);
        label->setObjectName(QStringLiteral("Label") + QString::number(nr++));
        haupt->addWidget(label);
    }
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    Button1 = knopf(this, "Button1", QStringLiteral("&OK"), "ok");
    Button1->setDefault(true);
    knoepfe->addWidget(Button1);
    haupt->addLayout(knoepfe);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void schraffurlisten_fuellen()
{
    // Does nothing until the dialog exists.
    if (schraffur_dlg)
        schraffur_dlg->schraffurlisten_fuellen();
}

void fehlendeschraffuren_zeigen()
{
    // Shown only when there is a dialog and at least one missing hatch; the list and the count are
    // refilled each time before the modal run.
    if (!schraffurfehler || fehlendeschraffuren.isEmpty())
        return;
    schraffurfehler->ListBox1->clear();
    schraffurfehler->ListBox1->addItems(fehlendeschraffuren);
    schraffurfehler->Label1->setText(QStringLiteral("Zur fehlerfreien Darstellung dieser Zeichnung fehlen ") +
                                     QString::number(fehlendeschraffuren.size()) +
                                     QStringLiteral(" Schraffurdefinitionen:"));
    schraffurfehler->exec();
}
