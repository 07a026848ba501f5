/*
 * Runs the modeless dialog for naming 24 stored views and picking the slot that receives the
 * current view. The slots are radio buttons and line edits in two columns of twelve. Each time the
 * dialog is shown, FormShow copies the stored names (ansichtsnamen) into the edits without firing
 * change signals and selects the first empty slot. setzeeditstatus then enables only the selected
 * slot and the slots that already hold a name. OK writes every edit back, refreshes the view list,
 * captures the current view into the chosen slot and closes. A file-level pointer to the dialog
 * lets projektmanager_auffrischen refresh it from outside.
 */
#include "layers/projektmanager.h"

#include "layers/ansichten.h"
#include "layers/dialoghilfen.h"
#include "platform/dienste.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Set by each constructor. The destructor clears it only while it still points at that same
// dialog, so a newer instance is not lost when an older one is destroyed.
TProjektmanager *instanz = nullptr;

// The drawing file keeps a name with a length byte.
constexpr int namenslaenge = 255;

} // namespace

TProjektmanager::TProjektmanager(QWidget *besitzer) : QDialog(besitzer)
{
    instanz = this;
    setObjectName(QStringLiteral("Projektmanager"));
    setWindowTitle(QStringLiteral("Ansicht definieren"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    auto *spalte = new QVBoxLayout(this);
    GroupBox1 = benannt(new QGroupBox(QStringLiteral("Ansichten"), this), "GroupBox1");
    auto *gitter = new QGridLayout(GroupBox1);
    // Both blocks get a header in row 0: "Nr." and "Beschreibung" go in columns 0/1 and again in
    // columns 2/3.
    for (int seite = 0; seite < 2; ++seite) {
        gitter->addWidget(new QLabel(QStringLiteral("Nr."), GroupBox1), 0, seite * 2);
        gitter->addWidget(new QLabel(QStringLiteral("Beschreibung"), GroupBox1), 0, seite * 2 + 1);
    }
    for (int n = 1; n <= 24; ++n) {
        RadioButton[size_t(n)] = new QRadioButton(QString::number(n), GroupBox1);
        RadioButton[size_t(n)]->setObjectName(QStringLiteral("RadioButton%1").arg(n));
        Edit[size_t(n)] = new QLineEdit(GroupBox1);
        Edit[size_t(n)]->setObjectName(QStringLiteral("Edit%1").arg(n));
        Edit[size_t(n)]->setMaxLength(namenslaenge);
        // Slots 1 to 12 fill rows 1 to 12 of columns 0 and 1, and slots 13 to 24 fill the same
        // rows of columns 2 and 3. For example, n = 13 gives zeile 1 and s 1, so its widgets go in
        // columns 2 and 3.
        const int zeile = 1 + (n - 1) % 12, s = (n - 1) / 12;
        gitter->addWidget(RadioButton[size_t(n)], zeile, s * 2);
        gitter->addWidget(Edit[size_t(n)], zeile, s * 2 + 1);
        // n is captured by value, so each handler receives its own slot number.
        connect(RadioButton[size_t(n)], &QRadioButton::clicked, this, [this, n] { RadioButtonClick(n); });
        connect(Edit[size_t(n)], &QLineEdit::textChanged, this, [this, n] { EditChange(n); });
    }
    // One button starts checked so gewaehlt finds a selection from the start; FormShow replaces
    // this choice whenever the dialog is shown.
    RadioButton[1]->setChecked(true);
    spalte->addWidget(GroupBox1);
    auto *knoepfe = new QHBoxLayout;
    Button1 = dialogknopf(this, "Button1", "&Löschen", "loeschen");
    Button25 = dialogknopf(this, "Button25", "&OK", "ok");
    Button26 = dialogknopf(this, "Button26", "A&bbrechen", "abbrechen");
    Button28 = dialogknopf(this, "Button28", "&Hilfe", "hilfe");
    knoepfe->addWidget(Button1);
    knoepfe->addStretch(1);
    for (QPushButton *k : {Button25, Button26, Button28})
        knoepfe->addWidget(k);
    spalte->addLayout(knoepfe);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button25, &QPushButton::clicked, this, [this] { Button25Click(); });
    connect(Button26, &QPushButton::clicked, this, [this] { reject(); });
    connect(Button28, &QPushButton::clicked, this, [] { hilfe_zeigen(525); });
}

TProjektmanager::~TProjektmanager()
{
    if (instanz == this)
        instanz = nullptr;
}

// FormShow runs before the base handler, so the dialog is refilled every time it appears,
// including after it was hidden and reopened.
void TProjektmanager::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

// Returns the first checked slot. If none is checked it returns 1, so callers can always index
// Edit with the result.
int TProjektmanager::gewaehlt() const
{
    for (int n = 1; n <= 24; ++n)
        if (RadioButton[size_t(n)]->isChecked())
            return n;
    return 1;
}

void TProjektmanager::FormShow()
{
    // Stays 0 when every slot has a name; slot 1 is then selected instead.
    int erstesfreies = 0;
    for (int n = 1; n <= 24; ++n) {
        // Blocks textChanged while the edits are refilled, so EditChange does not react to stale
        // text under the old selection.
        const QSignalBlocker still(Edit[size_t(n)]);
        // The stored name is cut to the 255 characters the length byte allows.
        Edit[size_t(n)]->setText(ansichtsnamen[size_t(n)].left(namenslaenge));
        if (ansichtsnamen[size_t(n)].isEmpty() && erstesfreies == 0)
            erstesfreies = n;
    }
    RadioButton[size_t(erstesfreies == 0 ? 1 : erstesfreies)]->setChecked(true);
    setzeeditstatus();
    Edit[size_t(gewaehlt())]->setFocus();
    Button25->setEnabled(!Edit[size_t(gewaehlt())]->text().isEmpty());
}

void TProjektmanager::setzeeditstatus()
{
    for (int n = 1; n <= 24; ++n) {
        QLineEdit *e = Edit[size_t(n)];
        // Only the stored names decide, not the text in the edits. An unnamed slot is editable
        // only while it is selected, so new names can be typed into the chosen slot alone. A
        // locked slot's text takes the disabled window-text colour.
        const bool frei = RadioButton[size_t(n)]->isChecked() || !ansichtsnamen[size_t(n)].isEmpty();
        e->setEnabled(frei);
        QPalette farben = e->palette();
        farben.setColor(QPalette::Text, frei ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::WindowText));
        e->setPalette(farben);
    }
}

void TProjektmanager::RadioButtonClick(int n)
{
    setzeeditstatus();
    Edit[size_t(n)]->setFocus();
    Button25->setEnabled(!Edit[size_t(n)]->text().isEmpty());
}

void TProjektmanager::EditChange(int n)
{
    if (RadioButton[size_t(n)]->isChecked())
        Button25->setEnabled(!Edit[size_t(n)]->text().isEmpty());
}

// clear() emits textChanged, and EditChange then disables OK for the now empty slot. OK is
// re-enabled afterwards so the empty name can be confirmed, which removes that slot's name.
void TProjektmanager::Button1Click()
{
    Edit[size_t(gewaehlt())]->clear();
    Button25->setEnabled(true);
}

// Disabled edits still hold the names loaded by FormShow, so copying all 24 back leaves the names
// of untouched slots as they were. The chosen slot is read before the other two calls run.
void TProjektmanager::Button25Click()
{
    for (int n = 1; n <= 24; ++n)
        ansichtsnamen[size_t(n)] = Edit[size_t(n)]->text().left(namenslaenge);
    const int n = gewaehlt();
    ansichtenanzeigen();
    ansichtmerken(n);
    accept();
}

// A hidden dialog is skipped because showEvent refills it the next time it opens.
void projektmanager_auffrischen()
{
    if (instanz && instanz->isVisible())
        instanz->FormShow();
}
