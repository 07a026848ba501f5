// The main form's sheet commands (menu "Blätter") and the recall of stored views from the
// menu and the tab strip above the drawing surface.
#include "mainwindow/fenster.h"

#include "layers/blattverschiebung.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/global.h"
#include "layers/ansichten.h"
#include "editing/projektoptionen.h"
#include "platform/bedienelemente.h"
#include "kernel/blaetter.h"
#include "mainwindow/formulare.h"
#include "platform/dienste.h"
#include "render/druckzustand.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/ansichtsbefehle.h"
#include "kernel/anzeigeschalter.h"
#include "view/ebenenlisten.h"
#include "view/zoom.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace {

// Looks the action up by object name among the form's children; if no such action exists, nothing
// happens and no error is raised.
void punkt_freigeben(TFenster &f, const char *name, bool an)
{
    if (QAction *a = f.findChild<QAction *>(QString::fromLatin1(name)))
        a->setEnabled(an);
}

// The three commands on the active sheet exist from the second sheet on.
void blattbefehle_freigeben(TFenster &f)
{
    // With a single sheet, all three commands are disabled, so the only sheet cannot be edited or
    // deleted through them.
    const bool mehrere = blattanzahl > 1;
    punkt_freigeben(f, "AktuellesBlatt1", mehrere);
    punkt_freigeben(f, "AktuellesBlattbearbeiten1", mehrere);
    punkt_freigeben(f, "AktuellesBlattlschen1", mehrere);
}

// The sheet items: those of the drawing's sheets captioned and shown (from the second sheet
// on), the others empty and hidden; the active one checked.
void blattmenue_abgleichen(TFenster &f)
{
    // Sheet numbers start at 1, so slots 1 to 64 are walked; an empty slot (no action) is skipped.
    for (int k = 1; k <= 64; ++k) {
        QAction *a = f.blattmenue[size_t(k)];
        if (!a)
            continue;
        // With exactly one sheet even item 1 is hidden: a list of sheets is only offered when
        // there is a choice.
        if (k <= blattanzahl) {
            fensterdienste().blattmenue_beschriften(k);
            a->setVisible(blattanzahl > 1);
        } else {
            // Items beyond the count are cleared, so an item shown again later does not carry an
            // old caption or check mark.
            a->setText(QString());
            a->setVisible(false);
            a->setChecked(false);
        }
    }
}

// Clearing teilneuzeichnen before Figurzeichnen asks for the whole drawing to be drawn again, not
// only part of it.
void ganz_neu(TFenster &f)
{
    teilneuzeichnen = 0;
    f.Figurzeichnen();
}

// The drawing-options dialog as "Blattoptionen" with the name field preset; true on OK.
bool blattdialog(TFenster &f, const QString &name)
{
    // The flag is set before the dialog is created so that the options dialog opens in its sheet
    // mode; if creation leaves Projektoptionen null, nothing is shown and the result is false.
    blattbearbeitung = 1;
    f.dialog_anlegen(QStringLiteral("projektoptionen"));
    if (!Projektoptionen)
        return false;
    // Callers read Edit4 back after OK, so the name the user typed arrives through this field.
    Projektoptionen->Edit4->setText(name);
    return Projektoptionen->exec() == QDialog::Accepted;
}

} // namespace

void TFenster::getblatt() { blatt_laden(); }

void TFenster::blaetter_zeigen()
{
    blattmenue_abgleichen(*this);
    blattbefehle_freigeben(*this);
}

// The Sender is compared with the items of the existing sheets only (at most 64); a sender that is
// not one of them leaves n at 0, and nothing happens.
void TFenster::blattaktivierenClick(QObject *Sender)
{
    int32_t n = 0;
    for (int32_t k = 1; k <= std::min<int32_t>(blattanzahl, 64); ++k)
        if (blattmenue[size_t(k)] == Sender)
            n = k;
    if (n == 0)
        return;
    // Activates the sheet first; the full redraw then shows it.
    blatt_aktivieren(n);
    ganz_neu(*this);
}

void TFenster::NeuesBlatt1Click(QObject *)
{
    if (hilfetest(10750))
        return;
    // The dialog of a 65th sheet would only resize the active one.
    if (blattanzahl >= 64) {
        MessageDlg(QStringLiteral("Die Zeichnung hat bereits 64 Blätter, mehr sind nicht möglich."),
                   mtInformation, mbOK, 0);
        return;
    }
    // The name is preset with the next number, e.g. with 3 sheets "Blatt 4"; if the dialog is
    // cancelled, the count stays the same and only the redraw below runs.
    if (blattdialog(*this, QStringLiteral("Blatt ") + QString::number(blattanzahl + 1))) {
        ++blattanzahl;
        blattnamen[size_t(blattanzahl)] = Projektoptionen->Edit4->text();
        // The new sheet must be active before setblatt, so that the size chosen in the dialog is
        // stored in the new slot and not in the old sheet.
        aktivesblatt = blattanzahl;
        setblatt(); // the dialog has set the sheet variables to the chosen size
        blattmenue_abgleichen(*this);
        blattbefehle_freigeben(*this);
        zeichnunggeaendert = 1;
    }
    ganz_neu(*this);
}

void TFenster::AktuellesBlattbearbeiten1Click(QObject *)
{
    if (hilfetest(10753))
        return;
    // Loads the active sheet into the sheet variables first, so the dialog opens with its current
    // values.
    blatt_laden();
    if (blattdialog(*this, blattnamen[size_t(aktivesblatt)])) {
        blattnamen[size_t(aktivesblatt)] = Projektoptionen->Edit4->text();
        setblatt();
        zeichnunggeaendert = 1;
    }
    ganz_neu(*this);
}

void TFenster::AktuellesBlattlschen1Click(QObject *)
{
    if (hilfetest(10752))
        return;
    // The only sheet stays: a drawing always has one.
    if (blattanzahl <= 1)
        return;
    // Loads the active sheet's values before its slot is overwritten by the shift below.
    blatt_laden();
    const int32_t weg = aktivesblatt;
    bool benutzt = false;
    // Only named views count as existing; a view on the sheet asks for confirmation, and No keeps
    // everything.
    for (int n = 1; n <= 24; ++n)
        if (!ansichtsnamen[size_t(n)].isEmpty() && ansichten[size_t(n)].blatt == weg)
            benutzt = true;
    if (benutzt && MessageDlg(QStringLiteral("Das Blatt wird in einer Ansicht verwendet, trotzdem löschen?"),
                              mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // Every view reference follows the compaction. Deleting sheet 2 of 4: a view on 2 moves to
    // sheet 1, on 3 to 2, on 4 to 3. Unnamed view slots are adjusted too.
    for (int n = 1; n <= 24; ++n) {
        uint8_t &b = ansichten[size_t(n)].blatt;
        if (b == weg)
            b = 1;
        else if (b > weg)
            --b;
    }
    // Slots after the deleted one move down by one, and slot 64 is emptied, so the sheets stay
    // without gaps.
    for (int32_t k = weg; k < 64; ++k) {
        blattnamen[size_t(k)] = blattnamen[size_t(k + 1)];
        blatttabelle[size_t(k)] = blatttabelle[size_t(k + 1)];
    }
    blattnamen[64].clear();
    blatttabelle[64] = {};
    --blattanzahl;
    // The active number stays where it was and now names the following sheet (delete 2 of 4:
    // active 2 is the former sheet 3); only after deleting the last sheet does it step back, e.g.
    // 4 becomes 3.
    if (aktivesblatt > blattanzahl)
        aktivesblatt = blattanzahl;
    blattmenue_abgleichen(*this);
    blattbefehle_freigeben(*this);
    zeichnunggeaendert = 1;
    // Loads the now-active sheet's values, since the old ones belonged to the deleted slot.
    blatt_aktivieren(aktivesblatt);
    ganz_neu(*this);
}

void TFenster::AktuellesBlatt1Click(QObject *) { hilfetest(10751); }

// ---- Stored views.

void TFenster::Ansichtaufrufen1Click(QObject *) { hilfetest(10701); }

// Shows the project manager without blocking and keeps the menu item checked while the manager is
// open.
void TFenster::Ansichtmerken1Click(QObject *)
{
    if (hilfetest(525) || !Projektmanager)
        return;
    // The property marks that the finished handler is already connected, so repeated clicks do not
    // stack handlers that uncheck the item.
    if (Projektmanager->property("abgehakt").isNull()) {
        Projektmanager->setProperty("abgehakt", true);
        connect(Projektmanager, &QDialog::finished, this, [this] {
            if (QAction *a = findChild<QAction *>(QStringLiteral("Ansichtmerken1")))
                a->setChecked(false);
        });
    }
    if (QAction *a = findChild<QAction *>(QStringLiteral("Ansichtmerken1")); a && a->isCheckable())
        a->setChecked(true);
    Projektmanager->show();
    Projektmanager->raise();
}

// Each menu item recalls its fixed view number.
void TFenster::Ansicht1aufrufen1Click(QObject *) { ansichtaufrufen(1); }
void TFenster::Ansicht2aufrufen1Click(QObject *) { ansichtaufrufen(2); }
void TFenster::Ansicht3aufrufen1Click(QObject *) { ansichtaufrufen(3); }
void TFenster::Ansicht4aufrufen1Click(QObject *) { ansichtaufrufen(4); }
void TFenster::Ansicht5aufrufen1Click(QObject *) { ansichtaufrufen(5); }
void TFenster::Ansicht6aufrufen1Click(QObject *) { ansichtaufrufen(6); }
void TFenster::Ansicht7aufrufen1Click(QObject *) { ansichtaufrufen(7); }
void TFenster::Ansicht8aufrufen1Click(QObject *) { ansichtaufrufen(8); }
void TFenster::Ansicht9aufrufen1Click(QObject *) { ansichtaufrufen(9); }
void TFenster::Ansicht10aufrufen1Click(QObject *) { ansichtaufrufen(10); }
void TFenster::Ansicht11aufrufen1Click(QObject *) { ansichtaufrufen(11); }
void TFenster::Ansicht12aufrufen1Click(QObject *) { ansichtaufrufen(12); }
void TFenster::Ansicht13aufrufen1Click(QObject *) { ansichtaufrufen(13); }
void TFenster::Ansicht14aufrufen1Click(QObject *) { ansichtaufrufen(14); }
void TFenster::Ansicht15aufrufen1Click(QObject *) { ansichtaufrufen(15); }
void TFenster::Ansicht16aufrufen1Click(QObject *) { ansichtaufrufen(16); }
void TFenster::Ansicht17aufrufen1Click(QObject *) { ansichtaufrufen(17); }
void TFenster::Ansicht18aufrufen1Click(QObject *) { ansichtaufrufen(18); }
void TFenster::Ansicht19aufrufen1Click(QObject *) { ansichtaufrufen(19); }
void TFenster::Ansicht20aufrufen1Click(QObject *) { ansichtaufrufen(20); }
void TFenster::Ansicht21aufrufen1Click(QObject *) { ansichtaufrufen(21); }
void TFenster::Ansicht22aufrufen1Click(QObject *) { ansichtaufrufen(22); }
void TFenster::Ansicht23aufrufen1Click(QObject *) { ansichtaufrufen(23); }
void TFenster::Ansicht24aufrufen1Click(QObject *) { ansichtaufrufen(24); }

void TFenster::ansichtencontrolChange(QObject *)
{
    // The recall itself selects a tab: that is no new choice.
    if (ansichtaufrufaktiv == 1)
        return;
    auto *reiter = findChild<QTabBar *>(QStringLiteral("ansichtencontrol"));
    if (!reiter)
        return;
    // Tab indexes are mapped to view numbers; 0 or less (the free-view tab or an unmapped tab)
    // recalls nothing.
    if (const int n = ansicht_des_reiters(reiter->currentIndex()); n > 0)
        ansichtaufrufen(n);
}

// Connects the tab signal first, then fills the tabs; the filling blocks signals, so it starts no
// recall.
void TFenster::ansichtenreiter_einrichten()
{
    if (auto *reiter = findChild<QTabBar *>(QStringLiteral("ansichtencontrol")))
        connect(reiter, &QTabBar::currentChanged, this, [this] { ansichtencontrolChange(); });
    ansichten_zeigen();
}

void TFenster::ansichten_zeigen()
{
    // True as soon as any of the 24 view slots has a name.
    bool benannt = false;
    for (int n = 1; n <= 24; ++n)
        benannt = benannt || !ansichtsnamen[size_t(n)].isEmpty();
    if (auto *reiter = findChild<QTabBar *>(QStringLiteral("ansichtencontrol"))) {
        // Without the blocker, removing and adding tabs would emit currentChanged and start a
        // recall.
        const QSignalBlocker still(reiter);
        while (reiter->count() > 0)
            reiter->removeTab(0);
        // Tab 0 is always the free view, followed by the named views in number order with empty
        // slots skipped. If views 2 and 5 are named, they sit on tabs 1 and 2, which is why tab
        // and view number are mapped by ansicht_des_reiters.
        reiter->addTab(QStringLiteral("Freie Ansicht"));
        for (int n = 1; n <= 24; ++n)
            if (!ansichtsnamen[size_t(n)].isEmpty())
                reiter->addTab(ansichtsnamen[size_t(n)]);
    }
    if (auto *panel = findChild<QWidget *>(QStringLiteral("Ansichtenpanel"))) {
        // The panel is only toggled when its visibility must change, and FormResize then lays the
        // surface out again.
        if (panel->isVisibleTo(this) != benannt) {
            panel->setVisible(benannt);
            FormResize();
        }
    }
    // Printing views is only offered once at least one view has a name.
    punkt_freigeben(*this, "Ansichtendrucken1", benannt);
    for (int n = 1; n <= 24; ++n) {
        QAction *a = findChild<QAction *>(QStringLiteral("Ansicht%1aufrufen1").arg(n));
        if (!a)
            continue;
        const QString &name = ansichtsnamen[size_t(n)];
        // An empty name keeps the old caption but hides the item.
        if (!name.isEmpty())
            a->setText(name);
        a->setVisible(!name.isEmpty());
    }
}

void TFenster::ansicht_abgleichen(int reiter)
{
    if (auto *r = findChild<QTabBar *>(QStringLiteral("ansichtencontrol"))) {
        // Selecting the tab here must not emit currentChanged, or the recall would start again; an
        // index outside the tabs leaves the selection as it is.
        const QSignalBlocker still(r);
        if (reiter >= 0 && reiter < r->count())
            r->setCurrentIndex(reiter);
    }
    rollbalken_setzen(nullptr);
    fensterdienste().anzeigemenue_setzen();
    // Each toolbar button shows its display switch as pressed when the flag is 1.
    const std::pair<const char *, uint8_t> knoepfe[] = {
        {"ToolButton14", flaechenanzeigen},   {"ToolButton15", schraffurenanzeigen},
        {"ToolButton16", beschriftungenanzeigen}, {"ToolButton17", bemassungenanzeigen},
        {"ToolButton18", bitmapsanzeigen},    {"ToolButton19", stiftbreitenanzeigen},
        {"ToolButton12", hilfslinienanzeigen}, {"ToolButton152", verlaeufeanzeigen},
        {"ToolButton84", symboleanzeigen}};
    for (const auto &[name, an] : knoepfe)
        element_druecken(QString::fromLatin1(name), an == 1);
    ebenenlistefuellen();
    unterebenenlistefuellen();
    const char *ebenenknoepfe[] = {"SpeedButton74", "SpeedButton76", "SpeedButton75"};
    const char *unterknoepfe[] = {"SpeedButton77", "SpeedButton79", "SpeedButton78"};
    // The modes are clamped to 2, so the index stays inside the three-button arrays; every mode
    // above 2 presses the third button.
    element_druecken(QString::fromLatin1(ebenenknoepfe[std::min<int>(ebenenanzeigemodus, 2)]), true);
    element_druecken(
        QString::fromLatin1(unterknoepfe[std::min<int>(unterebenenanzeigemodi[ebene_gueltig(aktiveebene)], 2)]),
        true);
    // While views are being printed, the form is not redrawn after each recall.
    if (ansichtendruckaktiv != 1)
        ganz_neu(*this);
}
