/*
 * Builds and runs the drawing information dialog, whose four tabs hold fields for the 47 rows of
 * zeichnungsinfo. Each field is stored under its row number and named after that row's
 * placeholder. On every show, FormShow copies the rows into the fields, locks filled names and
 * reveals only the change groups whose predecessors have names. OK copies the fields back,
 * shortened to wertlaenge, stamps the date of a newly named change, resets rows 28 to 34 to their
 * placeholders and redraws when placeholders are displayed. Cancel only rejects, so what FormShow
 * wrote into row 34 stays.
 */
#include "layers/projektdaten.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/dialoghilfen.h"
#include "platform/dienste.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// What the drawing reader keeps of a value.
constexpr int wertlaenge = 32767;

// A 40000-character remark keeps its first 32767 characters.
QString kurz(const QString &text) { return text.left(wertlaenge); }

// Rows of a person or project block: name, (Anrede), street, town, country, three extras and
// a remark of several lines.
struct TZeile {
    // The row of zeichnungsinfo this field reads and writes, and the index it gets in felder_.
    int zeile;
    const char *beschriftung;
    char art; // 'e' edit, 'a' Anrede combo, 'm' memo
};

const TZeile auftraggeber[] = {{0, "Name:", 'e'},       {1, "Anrede:", 'a'},    {2, "Straße:", 'e'},
                               {3, "Ort:", 'e'},        {4, "Land:", 'e'},      {5, "Zusatz 1:", 'e'},
                               {6, "Zusatz 2:", 'e'},   {7, "Zusatz 3:", 'e'},  {8, "Bemerkung:", 'm'}};
// The project block has no Anrede and skips rows 10 and 11. The constructor shows those two rows
// in the date and file-name labels, which are kept outside felder_.
const TZeile projekt[] = {{9, "Name:", 'e'},      {12, "Straße:", 'e'},   {13, "Ort:", 'e'},
                          {14, "Land:", 'e'},     {15, "Zusatz 1:", 'e'}, {16, "Zusatz 2:", 'e'},
                          {17, "Zusatz 3:", 'e'}, {18, "Bemerkung:", 'm'}};
const TZeile zeichner[] = {{19, "Name:", 'e'},     {20, "Anrede:", 'a'},   {21, "Straße:", 'e'},
                           {22, "Ort:", 'e'},      {23, "Land:", 'e'},     {24, "Zusatz 1:", 'e'},
                           {25, "Zusatz 2:", 'e'}, {26, "Zusatz 3:", 'e'}, {27, "Bemerkung:", 'm'}};

// The name row of change k (0..3); Anrede and date follow it.
int aenderungszeile(int k) { return 35 + 3 * k; }

QComboBox *anredefeld(QWidget *eltern)
{
    auto *c = new QComboBox(eltern);
    c->setEditable(true);
    c->addItems({QStringLiteral("Frau"), QStringLiteral("Herr"), QStringLiteral("Firma")});
    // Nothing is selected at first, so the Anrede stays empty until an entry is chosen or typed.
    c->setCurrentIndex(-1);
    return c;
}

// Labels are not handled and give an empty text. Line breaks in a memo are stored as "\r\n".
QString feldtext(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return {};
}

// Does the reverse conversion. Labels are left alone here, which is why FormShow sets them itself.
void feldtext_setzen(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentText(text);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A filled name is locked: disabled, silver and bold; an empty one open, white and plain.
void namensfeld_sperren(QLineEdit *name)
{
    const bool gefuellt = !name->text().isEmpty();
    // A filled name can no longer be edited, so a saved name is locked from the next show on.
    name->setEnabled(!gefuellt);
    QPalette p = name->palette();
    p.setColor(QPalette::Base, gefuellt ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
    name->setPalette(p);
    QFont f = name->font();
    f.setBold(gefuellt);
    name->setFont(f);
}

} // namespace

// Day, month and four-digit year separated by dots; used for change dates and for row 34.
QString heutiges_datum() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

TProjektdaten::TProjektdaten(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Projektdaten"));
    setWindowTitle(QStringLiteral("Zeichnungsinformationen"));
    setModal(true);
    PageControl1 = benannt(new QTabWidget(this), "PageControl1");
    // Adds one tab for a block, creates each field by its kind and stores it in felder_ under its
    // row. It hands the page's form back through form, so the caller can add rows to the page it
    // built last.
    const auto seite = [this](const char *titel, const TZeile *zeilen, size_t n, QFormLayout *&form) {
        auto *s = new QWidget(PageControl1);
        form = new QFormLayout(s);
        for (size_t i = 0; i < n; ++i) {
            const TZeile &z = zeilen[i];
            QWidget *w = z.art == 'a'   ? static_cast<QWidget *>(anredefeld(s))
                         : z.art == 'm' ? static_cast<QWidget *>(new QPlainTextEdit(s))
                                        : static_cast<QWidget *>(new QLineEdit(s));
            // The object name is the row's placeholder without its first character.
            w->setObjectName(zeichnungsinfo_platzhalter(z.zeile).mid(1));
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setMaxLength(wertlaenge);
            felder_[size_t(z.zeile)] = w;
            form->addRow(QString::fromUtf8(z.beschriftung), w);
        }
        PageControl1->addTab(s, QString::fromUtf8(titel));
    };
    QFormLayout *form = nullptr;
    seite("Auftrag vergeben von:", auftraggeber, std::size(auftraggeber), form);
    seite("Projektdaten:", projekt, std::size(projekt), form);
    // form now belongs to the project page; the date and file-name labels go in after its Name
    // row, at positions 1 and 2.
    ProjDatum = benannt(new QLabel(form->parentWidget()), "ProjDatum");
    ProjDateiName = benannt(new QLabel(form->parentWidget()), "ProjDateiName");
    form->insertRow(1, QStringLiteral("erstellt am:"), ProjDatum);
    form->insertRow(2, QStringLiteral("Dateiname:"), ProjDateiName);
    seite("Erstellt von:", zeichner, std::size(zeichner), form);

    auto *geaendert = new QWidget(PageControl1);
    auto *spalte = new QVBoxLayout(geaendert);
    for (int k = 0; k < 4; ++k) {
        auto *g = new QGroupBox(QStringLiteral("%1. Änderung").arg(k + 1), geaendert);
        g->setObjectName(QStringLiteral("Aenderung%1").arg(k + 1));
        auto *f = new QFormLayout(g);
        // Change k uses rows 35+3k to 37+3k, so change 0 takes 35 to 37 and change 3 takes 44 to
        // 46, the last of the 47 rows.
        const int z = aenderungszeile(k);
        auto *name = new QLineEdit(g);
        name->setMaxLength(wertlaenge);
        QComboBox *anrede = anredefeld(g);
        aenderungsdaten[size_t(k)] = new QLabel(g);
        for (int i = 0; i < 3; ++i) {
            QWidget *w = i == 0 ? static_cast<QWidget *>(name)
                         : i == 1 ? static_cast<QWidget *>(anrede)
                                  : static_cast<QWidget *>(aenderungsdaten[size_t(k)]);
            w->setObjectName(zeichnungsinfo_platzhalter(z + i).mid(1));
            felder_[size_t(z + i)] = w;
        }
        f->addRow(QStringLiteral("Name:"), name);
        f->addRow(QStringLiteral("Anrede:"), anrede);
        f->addRow(QStringLiteral("Datum:"), aenderungsdaten[size_t(k)]);
        aenderungen[size_t(k)] = g;
        spalte->addWidget(g);
    }
    spalte->addStretch();
    PageControl1->addTab(geaendert, QString::fromUtf8("Geändert von:"));

    Button1 = dialogknopf(this, "Button1", "&OK", "ok");
    Button2 = dialogknopf(this, "Button2", "A&bbrechen", "abbrechen");
    Button3 = dialogknopf(this, "Button3", "Hilfe", "hilfe");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TProjektdaten::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [] { hilfe_zeigen(524); });
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(PageControl1);
    auto *reihe = new QHBoxLayout;
    reihe->addStretch();
    for (QPushButton *k : {Button1, Button2, Button3})
        reihe->addWidget(k);
    haupt->addLayout(reihe);
    // Wide enough for the four tabs side by side.
    PageControl1->setMinimumWidth(PageControl1->tabBar()->sizeHint().width() + 24);
    // The dialog is fixed at the size its layout asks for, so it cannot be resized.
    setFixedSize(sizeHint());
}

QWidget *TProjektdaten::feld(int zeile) const
{
    // Rows outside 0..46 give nullptr.
    return zeile >= 0 && zeile < 47 ? felder_[size_t(zeile)] : nullptr;
}

void TProjektdaten::showEvent(QShowEvent *ereignis)
{
    // FormShow runs before the base class shows the dialog, so the fields are already filled when
    // they appear.
    FormShow();
    QDialog::showEvent(ereignis);
}

void TProjektdaten::sperren(QLineEdit *name) { namensfeld_sperren(name); }

void TProjektdaten::FormShow()
{
    for (int z = 0; z < 47; ++z) {
        QWidget *w = feld(z);
        if (!w)
            continue;
        const QString &wert = zeichnungsinfo.wert(z);
        // The Anrede of client and draughtsman keeps its choice when the row is empty.
        if ((z == 1 || z == 20) && wert.isEmpty())
            continue;
        // The change dates are labels, which feldtext_setzen ignores, so they are set here.
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(wert);
        else
            feldtext_setzen(w, wert);
    }
    ProjDatum->setText(zeichnungsinfo.wert(10));
    ProjDateiName->setText(zeichnungsinfo.wert(11));
    // Row 34 holds today's date from each show on; OK replaces it with its placeholder again.
    zeichnungsinfo.wert(34) = heutiges_datum();
    // Only the draughtsman's name (row 19) and the change names are locked; the client and project
    // names stay editable.
    sperren(qobject_cast<QLineEdit *>(feld(19)));
    // Change group k is visible only while every earlier change has a name. With only the first
    // change named, the first two groups show and the last two are hidden.
    bool vorher = true;
    for (int k = 0; k < 4; ++k) {
        auto *name = qobject_cast<QLineEdit *>(feld(aenderungszeile(k)));
        aenderungen[size_t(k)]->setVisible(vorher);
        sperren(name);
        vorher = vorher && !name->text().isEmpty();
    }
}

void TProjektdaten::Button1Click()
{
    // Rows 10 and 11 are skipped because the dialog only displays them in labels.
    for (int z = 0; z <= 27; ++z)
        if (z != 10 && z != 11)
            if (QWidget *w = feld(z))
                zeichnungsinfo.wert(z) = kurz(feldtext(w));
    // Rows 28 to 34 have no fields; they are reset to their own placeholder text.
    for (int z = 28; z <= 34; ++z)
        zeichnungsinfo.wert(z) = zeichnungsinfo_platzhalter(z);
    for (int k = 0; k < 4; ++k) {
        const int z = aenderungszeile(k);
        const QString name = kurz(feldtext(feld(z)));
        // A change is recorded only once: its name is stored with today's date while the date row
        // is still empty. A dated change keeps its name and date, but its Anrede is always copied.
        if (!name.isEmpty() && zeichnungsinfo.wert(z + 2).isEmpty()) {
            zeichnungsinfo.wert(z) = name;
            zeichnungsinfo.wert(z + 2) = heutiges_datum();
        }
        zeichnungsinfo.wert(z + 1) = kurz(feldtext(feld(z + 1)));
    }
    // The figure is redrawn only while placeholders are displayed, with teilneuzeichnen set to 0
    // first.
    if (platzhalteranzeigen == 1) {
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
    }
    accept();
}
