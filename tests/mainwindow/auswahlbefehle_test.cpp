// The selection commands, the duplicate removal and the drawing statistics through the real
// menus and dialogs of the main form; each change is one undo step.
#include "dialoghelfer.h"
#include "elementauszug.h"
#include "fenstertest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "editing/duplikate.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/zeichenattribute.h"
#include "mainwindow/formulare.h"
#include "platform/radiogruppe.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTableWidget>

namespace {

class Auswahlbefehle : public FensterTest {
protected:
    // Runs the base fixture first. It then creates the forms only when any of the three form
    // globals is still null; otherwise it leaves them as they are.
    void SetUp() override
    {
        FensterTest::SetUp();
        if (!Duplikate || !Zeichnungsstatistik || !Eigenschaftendialog)
            formulare_anlegen();
    }
    // Looks up a QAction among the window's children by object name. A missing action records a
    // non-fatal failure naming it and returns null, so callers have to check the result.
    QAction *punkt(const char *name)
    {
        auto *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // The item of a submenu, both by their captions.
    void untermenue(const char *kopf, const char *text)
    {
        // The loop does not stop at the first match, so k ends as the last action with a submenu
        // whose caption matches. Captions are compared with their & mnemonic markers included, for
        // example "&Linien".
        QAction *k = nullptr;
        for (QAction *a : fenster->findChildren<QAction *>())
            if (a->menu() && a->text() == QString::fromUtf8(kopf))
                k = a;
        // ASSERT here leaves only this helper. The calling test keeps running after the failure is
        // recorded.
        ASSERT_NE(k, nullptr) << kopf;
        for (QAction *a : k->menu()->actions())
            if (a->text() == QString::fromUtf8(text)) {
                // The item is enabled before it is triggered because QAction::trigger does nothing
                // on a disabled action. Menu state left over from earlier steps therefore cannot
                // swallow the command.
                a->setEnabled(true);
                a->trigger();
                return;
            }
        // Reached only when no item in the submenu has the given caption.
        FAIL() << kopf << " has no " << text;
    }
    // Same enable-then-trigger as above, but the action is found by object name instead of
    // caption.
    void menue(const char *name)
    {
        QAction *a = punkt(name);
        ASSERT_NE(a, nullptr);
        a->setEnabled(true);
        a->trigger();
    }
    // Object numbers run from 1 to objektanzahl. The result lists those with a nonzero selection
    // mark in ascending order, which is why expectations are written as sorted vectors.
    static std::vector<int32_t> ausgewaehlt()
    {
        std::vector<int32_t> a;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (auswahlmarke(i) != 0)
                a.push_back(i);
        return a;
    }
    // Marks every object, then calls auswahl_aktualisieren, which the tests call after every
    // direct change of marks.
    static void alle_waehlen()
    {
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarke_setzen(i, 1);
        auswahl_aktualisieren();
    }
    // Proves the last change was exactly one undo step. Undo1 must restore vorher, and Redo1 must
    // give back the snapshot taken on entry. Call it right after the change, with vorher captured
    // before the change.
    void rueckgaengig_und_wieder(const std::vector<std::string> &vorher)
    {
        const auto nachher = zeichnungsauszug();
        menue("Undo1");
        EXPECT_EQ(zeichnungsauszug(), vorher);
        menue("Redo1");
        EXPECT_EQ(zeichnungsauszug(), nachher);
    }
};

} // namespace

TEST_F(Auswahlbefehle, AuswaehlenLoeschenAbwaehlenUndBehaltenUeberDieMenues)
{
    // Construction lines are shown, so h, created with the extra argument, is visible. The
    // keep-only-Hilfslinien step below shows that the menus count h as a Hilfslinie.
    hilfslinienanzeigen = 1;
    // The current colour is set to 0 so that select-by-current-colour matches all three elements
    // created here.
    zeichenfarbe = 0;
    const int32_t l = linie(10, 10, 100, 10, 0);
    const int32_t h = linie(10, 30, 100, 30, 0, 51);
    const int32_t k = kreis(200, 200, 40, 0);

    // Selecting all visible lines picks only l; h is not counted among the lines.
    untermenue("A&uswahl aller sichtbaren", "&Linien");
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{l});
    EXPECT_EQ(auswahlvorhanden, 1);
    // Afterwards all three elements are selected: l, h and k.
    untermenue("Auswahl nach Eigenschaft", "Aktuelle Farbe");
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{l, h, k}));

    alle_waehlen();
    // Starting from everything selected, deselecting circles and ellipses leaves {l, h}.
    untermenue("Auswahl aufheben für alle", "&Kreise && Ellipsen");
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{l, h}));
    // Deselecting everything except Hilfslinien leaves only h.
    untermenue("Auswahl aufheben außer für alle", "&Hilfslinien");
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{h});

    // Inverting {h} gives {l, k}.
    menue("Auswahlumkehren1");
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{l, k}));

    const auto vorher = zeichnungsauszug();
    // Deleting all visible circles removes k whatever the selection is. Two elements remain and
    // the selection ends.
    untermenue("Löschen aller sichtbaren", "&Kreise && Ellipsen");
    EXPECT_EQ(zeichnungsauszug().size(), 2u);
    EXPECT_EQ(auswahlvorhanden, 0);
    rueckgaengig_und_wieder(vorher);
}

// The first two lines share their end points in reverse order and count as duplicates; the third
// line stands apart.
TEST_F(Auswahlbefehle, DoppelteLinienJaLoeschtNeinLaesstAusgewaehlt)
{
    linie(10, 10, 100, 10, 0);
    linie(100, 10, 10, 10, 0);
    linie(10, 50, 100, 50, 0);
    const auto vorher = zeichnungsauszug();
    {
        // The handler runs when the TDuplikate form opens. It checks the captions and confirms
        // with BitBtn1, which starts the search (BitBtn2 cancels it, see below).
        DialogHelfer dialog("TDuplikate", [](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Doppelte Linien löschen"));
            auto *gruppe = d->findChild<TRadioGroup *>(QStringLiteral("RadioGroup1"));
            ASSERT_NE(gruppe, nullptr);
            EXPECT_EQ(gruppe->title(), QStringLiteral("Doppelte Linien suchen"));
            d->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->click();
        });
        // Scoped to this block, so the recorded messages belong to this command alone, and the
        // answer No applies only here.
        MeldungsRecorder nein(mrNo);
        menue("DoppeltenLinien1");
        ASSERT_EQ(nein.meldungen().size(), 1u);
        EXPECT_EQ(nein.meldungen()[0].text,
                  QStringLiteral("Es wurde eine doppelte Linie gefunden. Soll diese Linie "
                                 "gelöscht werden?"));
    }
    EXPECT_EQ(zeichnungsauszug(), vorher);
    // Answering No deletes nothing and leaves the found duplicate, object 1, selected.
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{1});
    EXPECT_EQ(auswahlvorhanden, 1);
    {
        DialogHelfer dialog("TDuplikate", [](QWidget *d) {
            d->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->click();
        });
        MeldungsRecorder ja(mrYes);
        menue("DoppeltenLinien1");
    }
    // Answering Yes deletes one of the pair, leaving two elements and no selection.
    EXPECT_EQ(zeichnungsauszug().size(), 2u);
    EXPECT_EQ(auswahlvorhanden, 0);
    rueckgaengig_und_wieder(vorher);
}

TEST_F(Auswahlbefehle, DoppelteKreiseUndIdentischeMelden)
{
    // Three identical circles: two are reported as duplicates of the first.
    kreis(100, 100, 20, 0);
    kreis(100, 100, 20, 0);
    kreis(100, 100, 20, 0);
    {
        DialogHelfer dialog("TDuplikate", [](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Doppelte Kreise und Ellipsen löschen"));
            d->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->click();
        });
        MeldungsRecorder ja(mrYes);
        menue("DoppeltenKreise1");
        ASSERT_EQ(ja.meldungen().size(), 1u);
        EXPECT_EQ(ja.meldungen()[0].text,
                  QStringLiteral("Es wurden 2 doppelte Objekte gefunden. Sollen diese Objekte "
                                 "nun gelöscht werden?"));
    }
    // After deleting, one circle remains.
    EXPECT_EQ(zeichnungsauszug().size(), 1u);

    // Cancelling the dialog searches nothing.
    {
        DialogHelfer dialog("TDuplikate", [](QWidget *d) {
            d->findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
        });
        MeldungsRecorder keine(mrOk);
        // The polygon search runs the same dialog; cancelling it shows no message at all.
        menue("DoppeltenPolygone1");
        EXPECT_TRUE(keine.meldungen().empty());
    }
    MeldungsRecorder keine(mrOk);
    // The identical-objects search runs without opening the dialog. With one circle left, it
    // reports that nothing was found.
    menue("IdentischenObjekte1");
    ASSERT_EQ(keine.meldungen().size(), 1u);
    EXPECT_EQ(keine.meldungen()[0].text,
              QStringLiteral("Es wurden keine doppelte Objekte gefunden"));
}

TEST_F(Auswahlbefehle, StatistikZaehltZeichnungUndUndospeicher)
{
    // Returns an empty string when the table or the cell is missing, so a missing cell fails the
    // comparison instead of crashing.
    auto zelle = [](QWidget *d, int zeile, int spalte) {
        auto *t = d->findChild<QTableWidget *>(QStringLiteral("anzeige"));
        return t && t->item(zeile, spalte) ? t->item(zeile, spalte)->text() : QString();
    };
    // Opens the statistics form through its menu item, runs the given checks inside the modal
    // handler, then accepts the dialog so that menue returns.
    auto zeigen = [&](std::function<void(QWidget *)> pruefen) {
        DialogHelfer dialog("TZeichnungsstatistik", [&](QWidget *d) {
            pruefen(d);
            qobject_cast<QDialog *>(d)->accept();
        });
        menue("Zeichnungsstatistik1");
    };
    zeigen([&](QWidget *d) {
        // Row 0 holds the column headings and row 14 the totals. On an empty drawing every count
        // in rows 1 to 14, columns 1 to 3, is 0.
        EXPECT_EQ(zelle(d, 0, 1), QStringLiteral("Zeichnung"));
        EXPECT_EQ(zelle(d, 0, 2), QStringLiteral("Undo-/Redospeicher"));
        EXPECT_EQ(zelle(d, 14, 0), QStringLiteral("Gesamt"));
        for (int z = 1; z <= 14; ++z)
            for (int s = 1; s <= 3; ++s)
                EXPECT_EQ(zelle(d, z, s), QStringLiteral("0"));
    });
    const int32_t a = linie(10, 10, 100, 10, 0);
    linie(10, 20, 100, 20, 0);
    kreis(100, 100, 20, 0);
    auswahlmarke_setzen(a, 1);
    auswahl_aktualisieren();
    // The command takes the selected line a out of the drawing. Linien then shows 1 in the
    // drawing, 1 in the undo store and 2 in column 3. The totals are 2 (line b and the circle) and
    // 3.
    menue("MarkiertenBereich1");
    zeigen([&](QWidget *d) {
        EXPECT_EQ(zelle(d, 7, 0), QStringLiteral("Linien"));
        EXPECT_EQ(zelle(d, 7, 1), QStringLiteral("1"));
        EXPECT_EQ(zelle(d, 7, 2), QStringLiteral("1"));
        EXPECT_EQ(zelle(d, 7, 3), QStringLiteral("2"));
        // The drawing now holds line b and the circle. With Linien at 1 and the total at 2, row 4
        // is the circle's row.
        EXPECT_EQ(zelle(d, 4, 1), QStringLiteral("1"));
        EXPECT_EQ(zelle(d, 14, 1), QStringLiteral("2"));
        EXPECT_EQ(zelle(d, 14, 3), QStringLiteral("3"));
    });
    // Undo returns line a: two lines in the drawing and none left in the undo store.
    menue("Undo1");
    zeigen([&](QWidget *d) {
        EXPECT_EQ(zelle(d, 7, 1), QStringLiteral("2"));
        EXPECT_EQ(zelle(d, 7, 2), QStringLiteral("0"));
    });
}

TEST_F(Auswahlbefehle, EigenschaftenErsetzenAlsEinSchritt)
{
    const int32_t a = linie(10, 10, 100, 10, 0);
    const int32_t b = linie(10, 20, 100, 20, 0);
    // Pens 2 and 3 differ, so a replacement by pen can hit one line and miss the other.
    stift_setzen(a, 2);
    stift_setzen(b, 3);
    const auto vorher = zeichnungsauszug();
    auswahlmarke_setzen(a, 1);
    auswahlmarke_setzen(b, 1);
    auswahl_aktualisieren();

    // Every class at "keinem Objekt": nothing changes, no step, the selection stays.
    const int8_t stufe = undostufe;
    {
        DialogHelfer dialog("TEigenschaftendialog", [](QWidget *d) {
            d->findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
        });
        menue("Eigenschaftenersetzen1");
    }
    EXPECT_EQ(undostufe, stufe);
    EXPECT_EQ(auswahlvorhanden, 1);

    {
        DialogHelfer dialog("TEigenschaftendialog", [](QWidget *d) {
            auto liste = [d](const char *n) {
                return d->findChild<QComboBox *>(QString::fromLatin1(n));
            };
            // The lists must be filled before indices are chosen. A failure here leaves only the
            // handler, not the test.
            ASSERT_GT(liste("ComboBox1")->count(), 5);
            liste("ComboBox3")->setCurrentIndex(1); // "Linien"
            // The results below show that index 2 matched pen 2 and index 5 of ComboBox2 gave pen
            // 5. Only a changes (2 becomes 5) and b keeps pen 3.
            liste("ComboBox1")->setCurrentIndex(2);
            liste("ComboBox2")->setCurrentIndex(5);
            d->findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
        });
        menue("Eigenschaftenersetzen1");
    }
    uint8_t s = 0;
    stift(1, s);
    EXPECT_EQ(s, 5);
    stift(2, s);
    EXPECT_EQ(s, 3);
    // A replacement that changes something ends the selection.
    EXPECT_EQ(auswahlvorhanden, 0);
    rueckgaengig_und_wieder(vorher);
}

TEST_F(Auswahlbefehle, RahmenAusschneidenUndKopierenUeberDasMenue)
{
    const int32_t lang = linie(10, 50, 300, 50, 0);
    // The short line spans x 100 to 150 and y 40 to 70. The long line at y 50 crosses that frame
    // at x 100 and x 150.
    const int32_t kurz = linie(100, 40, 150, 70, 0);
    const auto vorher = zeichnungsauszug();
    // The selection's extents are the frame: the short line spans it.
    auswahlmarke_setzen(kurz, 1);
    auswahl_aktualisieren();
    // The cut splits the long line into the pieces 10–100, 100–150 and 150–300. The short line
    // lies wholly inside, so four entries remain.
    menue("Ausschneiden2");
    // The long line is split in three, the short one copied whole; the sources are gone.
    EXPECT_EQ(zeichnungsauszug().size(), 4u);
    EXPECT_FALSE(objekt_lebt(lang));
    // Both frame-related flags are back at 0 once the command finishes.
    EXPECT_EQ(teilverschieben, 0);
    EXPECT_EQ(rahmenanzeigen, 0);
    rueckgaengig_und_wieder(vorher);

    // Returns to the state before the cut, then selects the short line again before copying.
    menue("Undo1");
    auswahlmarke_setzen(kurz, 1);
    auswahl_aktualisieren();
    menue("Kopieren3");
    // Copying keeps the long line alive, and the drawing again holds four entries.
    EXPECT_EQ(zeichnungsauszug().size(), 4u);
    EXPECT_TRUE(objekt_lebt(lang));
    rueckgaengig_und_wieder(vorher);
}
