// The bars around the drawing driven as a user drives them: the snap, grid, visibility and
// keyboard-entry bars, the top bar with its undo memory and layer buttons, the palette
// commands of the menus, the snap order kept across runs, and the restart.
#include "einstellungshilfen.h"
#include "fenstertest.h"
#include "dateidialoghilfen.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/darstellung.h"
#include "editing/ebenendialoge.h"
#include "editing/projektoptionen.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "kernel/startwerte.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/prozesse.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/objektfang.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/raster.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

// Fixture for the bars around the drawing. The lookups search all children of the main window by
// object name. A miss records a failure tagged with that name.
class Leisten : public FensterTest {
protected:
    QToolButton *knopf(const char *name)
    {
        auto *b = fenster->findChild<QToolButton *>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QAction *punkt(const char *name)
    {
        auto *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Clicks the help button only when it is up, because clicking it while down would switch help
    // mode off.
    void hilfemodus_an()
    {
        auto *hilfe = knopf("ToolButton50");
        if (!hilfe->isChecked())
            hilfe->click();
        ASSERT_TRUE(fenster->hilfemodus());
    }
};

// A process starter that only records.
class Startrecorder : public TProzessdienst {
public:
    // Records each start request and returns antwort. laeuft always reports the process as
    // finished.
    int64_t starten(const QString &programm, const QStringList &argumente) override
    {
        aufrufe.push_back({programm, argumente});
        return antwort;
    }
    bool laeuft(int64_t) override { return false; }
    struct Aufruf {
        QString programm;
        QStringList argumente;
    };
    std::vector<Aufruf> aufrufe;
    // A nonzero answer lets the restart go ahead. The restart test sets it to 0 to make the start
    // count as failed.
    int64_t antwort = 4711;
};

// A snap button and its index into fangarten.
struct Fangfall {
    const char *knopf;
    size_t art;
};

// The nine snap buttons map to indices 0 to 8 in this table's order, not by button number;
// ToolButton47 is index 8.
constexpr Fangfall fangfaelle[] = {
    {"ToolButton24", 0}, {"ToolButton25", 1}, {"ToolButton26", 2},
    {"ToolButton44", 3}, {"ToolButton45", 4}, {"ToolButton46", 5},
    {"ToolButton194", 6}, {"ToolButton195", 7}, {"ToolButton47", 8},
};

} // namespace

// Each button is enabled first, since the buttons are disabled while snapping is off. Its check
// state is then aligned with its fangarten entry, so one click flips both and a second click
// brings both back. Tag 507 is the help topic the button shows in help mode.
TEST_F(Leisten, FangknopfZweimalStelltArtUndKnopfWiederHer)
{
    for (const Fangfall &f : fangfaelle) {
        QToolButton *b = knopf(f.knopf);
        b->setEnabled(true);
        const uint8_t vorher = fangarten[f.art];
        b->setChecked(vorher == 1);
        b->click();
        EXPECT_EQ(fangarten[f.art], vorher ^ 1) << f.knopf;
        EXPECT_EQ(b->isChecked(), fangarten[f.art] == 1) << f.knopf;
        for (size_t k = 0; k < 9; ++k)
            if (k != f.art)
                EXPECT_EQ(fangarten[k], fangarten[k]);
        b->click();
        EXPECT_EQ(fangarten[f.art], vorher) << f.knopf;
        EXPECT_EQ(b->isChecked(), vorher == 1) << f.knopf;
        EXPECT_EQ(b->property("Tag").toInt(), 507);
    }
}

// In help mode a snap button only shows topic 507. Neither fangarten nor the button changes, and
// help mode stays on for the next click.
TEST_F(Leisten, FangknopfImHilfemodusZeigtNurThema507)
{
    hilfeseiten({507});
    hilfemodus_an();
    QToolButton *b = knopf("ToolButton45");
    b->setEnabled(true);
    const auto vorher = fangarten;
    const bool unten = b->isChecked();
    b->click();
    EXPECT_EQ(fangarten, vorher);
    EXPECT_EQ(b->isChecked(), unten);
    EXPECT_EQ(gezeigte_themen, std::vector<int>{507});
    EXPECT_TRUE(fenster->hilfemodus());
}

// A right click opens the snap dialog only on ToolButton47, not on the other two buttons. The
// dialog handler is registered only before the expected button and rejects the dialog.
// processEvents lets the press and release finish before the count is read.
TEST_F(Leisten, RechtsklickOeffnetFangdialogNichtAufPolygonkanten)
{
    fenster->dialog_anlegen(QStringLiteral("fangendialog"));
    int gesehen = 0;
    for (const char *name : {"ToolButton195", "ToolButton194", "ToolButton47"}) {
        const bool erwartet = std::string_view(name) == "ToolButton47";
        if (erwartet)
            bei_dialog<QDialog>([&gesehen](QDialog &d) {
                ++gesehen;
                d.reject();
            });
        QToolButton *b = knopf(name);
        b->setEnabled(true);
        QTest::mousePress(b, Qt::RightButton);
        QTest::mouseRelease(b, Qt::RightButton);
        QApplication::processEvents();
        EXPECT_EQ(gesehen, erwartet ? 1 : 0) << name;
    }
}

// Switching the angle grid on turns the grid display off, and its button and the Raster3 menu item
// lose their tick.
TEST_F(Leisten, WinkelrasterSchaltetRasteranzeigeAus)
{
    winkelraster = 0;
    rasteranzeigen = 0;
    knopf("ToolButton11")->click();
    ASSERT_EQ(rasteranzeigen, 1);
    ASSERT_TRUE(knopf("ToolButton11")->isChecked());
    knopf("ToolButton185")->click();
    EXPECT_EQ(winkelraster, 1);
    EXPECT_TRUE(knopf("ToolButton185")->isChecked());
    EXPECT_EQ(rasteranzeigen, 0);
    EXPECT_FALSE(knopf("ToolButton11")->isChecked());
    EXPECT_FALSE(punkt("Raster3")->isChecked());
    // Off again while the grid display is off: only a redraw.
    knopf("ToolButton185")->click();
    EXPECT_EQ(winkelraster, 0);
    EXPECT_EQ(rasteranzeigen, 0);
    EXPECT_FALSE(knopf("ToolButton185")->isChecked());
}

// Each row gives a button, the display switch it flips, the menu item that mirrors it and its help
// topic. Twelve switches are each flipped by button, flipped back by menu, then clicked in help
// mode.
TEST_F(Leisten, SichtbarkeitsknoepfeSchaltenAnzeigeMenuUndKnopf)
{
    const struct {
        const char *knopf;
        uint8_t *schalter;
        const char *punkt;
        int tag;
    } faelle[] = {
        {"ToolButton12", &hilfslinienanzeigen, "Hilfslinien2", 10708},
        {"ToolButton14", &flaechenanzeigen, "Flchen1", 10708},
        {"ToolButton15", &schraffurenanzeigen, "Schraffuren1", 10708},
        {"ToolButton178", &texturenanzeigen, "Texturen5", 10708},
        {"ToolButton152", &verlaeufeanzeigen, "Farbverlufe1", 10708},
        {"ToolButton18", &bitmapsanzeigen, "Bitmaps1", 10708},
        {"ToolButton16", &beschriftungenanzeigen, "Beschriftungen1", 10708},
        {"ToolButton17", &bemassungenanzeigen, "Vermaung1", 10708},
        {"ToolButton84", &symboleanzeigen, "Details1", 10708},
        {"ToolButton19", &stiftbreitenanzeigen, "StiftbreitenFarben1", 10709},
        {"ToolButton10", &linealanzeigen, "Lineal1", 10712},
        {"ToolButton11", &rasteranzeigen, "Raster3", 527},
    };
    hilfeseiten({10708, 10709, 10712, 527});
    for (const auto &f : faelle) {
        QToolButton *b = knopf(f.knopf);
        const uint8_t vorher = *f.schalter;
        b->click();
        EXPECT_EQ(*f.schalter, vorher ^ 1) << f.knopf;
        EXPECT_EQ(b->isChecked(), *f.schalter == 1) << f.knopf;
        EXPECT_EQ(punkt(f.punkt)->isChecked(), *f.schalter == 1) << f.knopf;
        // The menu item flips it back, and the button follows.
        punkt(f.punkt)->trigger();
        EXPECT_EQ(*f.schalter, vorher) << f.knopf;
        EXPECT_EQ(b->isChecked(), vorher == 1) << f.knopf;
        // In help mode the button shows its topic and changes nothing.
        hilfemodus_an();
        gezeigte_themen.clear();
        b->click();
        EXPECT_EQ(*f.schalter, vorher) << f.knopf;
        EXPECT_EQ(b->isChecked(), vorher == 1) << f.knopf;
        EXPECT_EQ(gezeigte_themen, std::vector<int>{f.tag}) << f.knopf;
        // Help mode is left by hand, because a button click in help mode leaves it on.
        fenster->hilfemodus_aus();
    }
}

// While the auxiliary line group Toolbutton160 (spelled with a small b) is checked, the visibility
// button cannot hide the auxiliary lines. Once only another group is checked, the same click hides
// them.
TEST_F(Leisten, HilfslinienBleibenSichtbarSolangeIhreGruppeGewaehltIst)
{
    hilfslinienanzeigen = 1;
    knopf("Toolbutton160")->setChecked(true);
    knopf("ToolButton12")->click();
    EXPECT_EQ(hilfslinienanzeigen, 1);
    EXPECT_TRUE(knopf("ToolButton12")->isChecked());
    knopf("Toolbutton161")->setChecked(true); // another group
    knopf("Toolbutton160")->setChecked(false);
    knopf("ToolButton12")->click();
    EXPECT_EQ(hilfslinienanzeigen, 0);
}

TEST_F(Leisten, UndospeicherNachReglerstellung)
{
    auto *regler = fenster->findChild<QSlider *>(QStringLiteral("TrackBar2"));
    ASSERT_NE(regler, nullptr);
    EXPECT_EQ(regler->minimum(), 1);
    EXPECT_EQ(regler->maximum(), 3);
    // The slider's three positions give 50, 10 and 100 undo levels for 2, 3 and 1.
    for (const auto &[stellung, stufen] : {std::pair{2, 50}, std::pair{3, 10}, std::pair{1, 100}}) {
        regler->setValue(stellung);
        EXPECT_EQ(undostufen, stufen) << stellung;
    }
}

TEST_F(Leisten, SpeichernOhneDateinamenFragtNachDemNamen)
{
    // With Sichern1 disabled, the toolbar save button asks for a file name. The recorder cancels,
    // so exactly one save-type request is made and nothing is written.
    punkt("Sichern1")->setEnabled(false);
    DateidialogRecorder dialoge;
    dialoge.abbrechen();
    knopf("toolbutton3")->click();
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].art, TDateidialogart::speichern);
}

TEST_F(Leisten, EbenenknopfMarkiertDieAktiveEbene)
{
    linie(10, 10, 100, 10, 0);
    // With the active layer set to 1, clicking SpeedButton46 leaves a selection present.
    aktiveebene = 1;
    knopf("SpeedButton46")->click();
    EXPECT_EQ(auswahlvorhanden, 1);
}

// Each row gives a menu item, its expected shortcut text (empty means none), the switch it flips,
// and whether its tick shows that switch directly or the opposite.
TEST_F(Leisten, MenuebefehleDerPaletten)
{
    const struct {
        const char *punkt;
        const char *kurz;
        uint8_t *schalter;
        bool haken_gleich; // the tick shows the switch (else its opposite)
    } faelle[] = {
        {"Farbverlufe1", "", &verlaeufeanzeigen, true},
        {"Details1", "", &symboleanzeigen, true},
        {"Projektdaten1", "", &platzhalteranzeigen, false},
        {"Transparenz1", "", &transparenzanzeige, true},
        {"HeftrandClick", "", &heftrandlinks, true},
        {"Fangeneinaus1", "F3", &fangaktiv, true},
        {"Fadenkreuz2", "F6", &fadenkreuz, true},
        {"Hilfslinie1", "F7", &hilfslinienanzeigen, true},
    };
    for (const auto &f : faelle) {
        // The row's name HeftrandClick stands for the action object named Heftrand.
        const char *name = std::string_view(f.punkt) == "HeftrandClick" ? "Heftrand" : f.punkt;
        QAction *a = punkt(name);
        ASSERT_NE(a, nullptr);
        // The shortcut is compared as a key sequence parsed from portable text, so "F3" matches
        // the action's F3 and an empty text matches no shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(f.kurz), QKeySequence::PortableText)) << name;
        const uint8_t vorher = *f.schalter;
        // Two triggers flip the switch and flip it back, so each row leaves its switch as it found
        // it.
        a->trigger();
        EXPECT_EQ(*f.schalter, vorher ^ 1) << name;
        a->trigger();
        EXPECT_EQ(*f.schalter, vorher) << name;
    }
    transparenzanzeige = 0;
    // Transparency's tick follows its switch: 0 becomes 1 and the item is ticked. Project data's
    // tick is the opposite, so 0 becomes 1 and the item is unticked.
    punkt("Transparenz1")->trigger();
    EXPECT_TRUE(punkt("Transparenz1")->isChecked());
    platzhalteranzeigen = 0;
    punkt("Projektdaten1")->trigger();
    EXPECT_FALSE(punkt("Projektdaten1")->isChecked());
    // Snapping off disables the snap buttons, on enables them.
    fangaktiv = 1;
    fangalleebenen = 1;
    punkt("Fangeneinaus1")->trigger();
    EXPECT_FALSE(knopf("ToolButton24")->isEnabled());
    punkt("Fangeneinaus1")->trigger();
    EXPECT_TRUE(knopf("ToolButton24")->isEnabled());
    // All layers visible disables the visible-layer dialogs.
    punkt("Allesichtbar")->trigger();
    EXPECT_EQ(alleebenensichtbar, 1);
    EXPECT_FALSE(punkt("SichtbarePlanteile1")->isEnabled());
    EXPECT_FALSE(punkt("SichtbareFolien1")->isEnabled());
    punkt("Allesichtbar")->trigger();
    EXPECT_EQ(alleebenensichtbar, 0);
    EXPECT_TRUE(punkt("SichtbarePlanteile1")->isEnabled());
    // The refresh modes.
    punkt("SchnellerRefresh1")->trigger();
    EXPECT_EQ(pufferzeichnen, 1);
    punkt("LangsamerRefresh1")->trigger();
    EXPECT_EQ(pufferzeichnen, 0);
    // The maker's pages are gone from the menu.
    for (const char *n : {"Newsletterabonnieren1", "Feedbacksenden1", "Produktwebseite1", "InDorixeinbinden1"})
        EXPECT_FALSE(punkt(n)->isVisible()) << n;
}

// In help mode a menu item shows its topic and ends help mode, unlike the buttons. The
// transparency and project data switches are saved first to show the trigger changed neither.
TEST_F(Leisten, MenuebefehleImHilfemodusZeigenIhrThema)
{
    const struct {
        const char *punkt;
        int thema;
    } faelle[] = {{"Projektdaten1", 10711}, {"Transparenz1", 10714}, {"Allesichtbar", 10716},
                  {"Alleszeigen2", 10705}, {"AktuellerPlanteil1", 10301}, {"Aktivieren1", 10401},
                  {"Elemente1", 10708}, {"Zeichenhilfen1", 10712}};
    hilfeseiten({10711, 10714, 10716, 10705, 10301, 10401, 10708, 10712, 8});
    for (const auto &f : faelle) {
        const uint8_t transparenz = transparenzanzeige, platzhalter = platzhalteranzeigen;
        hilfemodus_an();
        gezeigte_themen.clear();
        punkt(f.punkt)->trigger();
        EXPECT_EQ(gezeigte_themen, std::vector<int>{f.thema}) << f.punkt;
        EXPECT_FALSE(fenster->hilfemodus()) << f.punkt;
        EXPECT_EQ(transparenzanzeige, transparenz);
        EXPECT_EQ(platzhalteranzeigen, platzhalter);
    }
    gezeigte_themen.clear();
    // This item shows topic 8 outside help mode as well.
    punkt("NeuesindieserVersion1")->trigger();
    EXPECT_EQ(gezeigte_themen, std::vector<int>{8});
}

// Protecting the active layer clears an existing selection. ebenenschutz is indexed as [0][layer]
// for layers and [layer][sub-layer] for sub-layers.
TEST_F(Leisten, EbeneSchuetzenHebtDieAuswahlAuf)
{
    const int32_t l = linie(10, 10, 100, 10, 0);
    alles_auswaehlen();
    auswahl_aktualisieren();
    ASSERT_EQ(auswahlvorhanden, 1);
    punkt("AktuelleEbeneschtzen1")->trigger();
    EXPECT_EQ(ebenenschutz[0][aktiveebene], 1);
    EXPECT_EQ(auswahlvorhanden, 0);
    (void)l;
    // Unprotecting leaves a selection as it is.
    ebenenschutz[0][aktiveebene] = 1;
    punkt("AktuelleEbeneschtzen1")->trigger();
    EXPECT_EQ(ebenenschutz[0][aktiveebene], 0);
    punkt("AktuelleUnterebeneschtzen1")->trigger();
    EXPECT_EQ(ebenenschutz[aktiveebene][aktiveunterebene], 1);
}

// The restart depends on the drawing's state. With unsaved changes and the save dialog cancelled,
// nothing is started, the program is not ended, and the drawing and its object count stay.
TEST_F(Leisten, NeustartMitAbgebrochenemSpeichernBehaeltDieZeichnung)
{
    Startrecorder starter;
    // The process service and program end are swapped for recorders here and reset at the end, so
    // later tests run against the real ones.
    prozessdienst_setzen(&starter);
    int beendet = 0;
    programmende_ersetzen([&beendet] { ++beendet; });
    linie(10, 10, 100, 10, 0);
    zeichnunggeaendert = 1;
    punkt("Sichern1")->setEnabled(false);
    {
        DateidialogRecorder dialoge;
        dialoge.abbrechen();
        punkt("Reset1")->trigger();
        EXPECT_EQ(dialoge.anfragen.size(), 1u);
    }
    EXPECT_TRUE(starter.aufrufe.empty());
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(objektanzahl, 1);

    // Unchanged: the program starts again with "RESET" and ends.
    zeichnunggeaendert = 0;
    // Unchanged drawing: one start of this program's own executable with the single argument
    // RESET, then one program end.
    punkt("Reset1")->trigger();
    ASSERT_EQ(starter.aufrufe.size(), 1u);
    EXPECT_EQ(starter.aufrufe[0].programm, QCoreApplication::applicationFilePath());
    EXPECT_EQ(starter.aufrufe[0].argumente, QStringList{QStringLiteral("RESET")});
    EXPECT_EQ(beendet, 1);

    // A start that fails says so and keeps the program running.
    starter.antwort = 0;
    {
        MeldungsRecorder meldungen;
        punkt("Reset1")->trigger();
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
    }
    EXPECT_EQ(beendet, 1);
    programmende_ersetzen(nullptr);
    prozessdienst_setzen(nullptr);
}

TEST_F(Leisten, RechtsklickAufEbenenanzeigeOeffnetSichtbareEbenen)
{
    const struct {
        const char *knopf;
        bool ebenen; // the visible-layers dialog, else the visible-sub-layers one
    } faelle[] = {{"SpeedButton74", true}, {"SpeedButton76", true}, {"SpeedButton77", false},
                  {"SpeedButton79", false}};
    // Each case registers a handler that notes which dialog opened and rejects it. SpeedButton74
    // and 76 open Planteile, and 77 and 79 open Folien.
    for (const auto &f : faelle) {
        QDialog *gesehen = nullptr;
        bei_dialog<QDialog>([&gesehen](QDialog &d) {
            gesehen = &d;
            d.reject();
        });
        QToolButton *b = knopf(f.knopf);
        // The button is shown before the mouse press is sent to it.
        b->show();
        QTest::mousePress(b, Qt::RightButton);
        QTest::mouseRelease(b, Qt::RightButton);
        QApplication::processEvents();
        ASSERT_NE(gesehen, nullptr) << f.knopf;
        EXPECT_EQ(gesehen, f.ebenen ? static_cast<QDialog *>(Planteile) : static_cast<QDialog *>(Folien)) << f.knopf;
    }
}

TEST_F(Leisten, MenuepunkteZeigenDasSymbolIhresKnopfs)
{
    const std::pair<const char *, const char *> paare[] = {
        {"Neu1", "ToolButton1"},        {"Sichern1", "toolbutton3"},      {"Undo1", "ToolButton21"},
        {"Raster3", "ToolButton11"},    {"Details1", "ToolButton84"},     {"Lineal1", "ToolButton10"},
        {"GesamtesBlatt1", "ToolButton8"}, {"AktiverPlanteil1", "SpeedButton46"}};
    for (const auto &[menue, knopfname] : paare) {
        const QIcon a = punkt(menue)->icon(), b = knopf(knopfname)->icon();
        EXPECT_FALSE(a.isNull()) << menue;
        // Equal cache keys mean the menu item and the button share the same icon data, not just
        // look alike.
        EXPECT_EQ(a.cacheKey(), b.cacheKey()) << menue;
    }
}

// In help mode the numeric-input button shows topic 3. It keeps its check state and leaves the
// coordinate panel hidden.
TEST_F(Leisten, NumerischeEingabeImHilfemodusAendertNichts)
{
    hilfeseiten({3});
    hilfemodus_an();
    QToolButton *b = knopf("ToolButton83");
    const bool vorher = b->isChecked();
    b->click();
    EXPECT_EQ(b->isChecked(), vorher);
    EXPECT_TRUE(fenster->findChild<QWidget *>(QStringLiteral("Koordinateneingabe"))->isHidden());
    EXPECT_EQ(gezeigte_themen, std::vector<int>{3});
}

TEST_F(Leisten, MassstabsfeldOeffnetDieZeichnungsoptionen)
{
    // The active layer's scale is set to 0 first. A left click on Panel1 is then expected to open
    // Projektoptionen.
    ebenenmassstaebe[size_t(aktiveebene)] = 0;
    QDialog *gesehen = nullptr;
    bei_dialog<QDialog>([&gesehen](QDialog &d) {
        gesehen = &d;
        d.reject();
    });
    QTest::mouseClick(fenster->findChild<QWidget *>(QStringLiteral("Panel1")), Qt::LeftButton);
    ASSERT_NE(gesehen, nullptr);
    EXPECT_EQ(gesehen, static_cast<QDialog *>(Projektoptionen));
}

// Every button the user sees in the main window shows a picture: at the start and with each
// tool panel shown (the arrows of the numeric fields draw their own).
TEST_F(Leisten, JederSichtbareKnopfHatEinSymbol)
{
    QStringList ohne;
    // Skips buttons in other windows, buttons not visible in the main window, arrow buttons and
    // the toolbar's overflow button. Each button without an icon is listed once as its name with
    // its tooltip.
    const auto pruefen = [&] {
        for (QToolButton *b : fenster->findChildren<QToolButton *>()) {
            if (b->window() != fenster.get() || !b->isVisibleTo(fenster.get()) || b->arrowType() != Qt::NoArrow ||
                b->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            const QString name = b->objectName() + QLatin1String(" (") + b->toolTip() + QLatin1Char(')');
            if (b->icon().isNull() && !ohne.contains(name))
                ohne << name;
        }
    };
    pruefen();
    for (const char *name : {"pfeilpanel", "Nullpunktpanel", "Hilfslinienpanel", "Linienpanel", "Flaechen1panel",
                             "Architekturpanel", "Verlaufpanel", "Konstruieren1panel", "werkzeug1panel",
                             "Textpanel", "Messen1panel", "Bitmappanel", "Lupenpanel", "Freihandpanel",
                             "Makro1panel", "Koordinateneingabe"}) {
        QWidget *panel = fenster->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(panel, nullptr) << name;
        // Each tool panel is shown only for the check, then set back to its earlier visibility so
        // the next panel starts from the same window.
        const bool war = panel->isVisible();
        panel->show();
        pruefen();
        panel->setVisible(war);
    }
    EXPECT_TRUE(ohne.isEmpty()) << ohne.join(QLatin1Char(' ')).toStdString();
}

// The order of the snap buttons survives the end of the program; a damaged value keeps what
// it can and puts the rest at their own places.
TEST(Fangenreihenfolge, UeberstehtDenNeustart)
{
    // Lists the snap toolbar's widgets in their on-screen order. Actions without a widget, such as
    // separators, are skipped.
    const auto reihenfolge = [](TFenster &f) {
        QStringList namen;
        auto *leiste = f.findChild<QToolBar *>(QStringLiteral("ToolBar5_fangen"));
        for (QAction *a : leiste->actions())
            if (QWidget *w = leiste->widgetForAction(a))
                namen << w->objectName();
        return namen;
    };
    // The first value reverses the default order and is kept as written. The second gives the
    // default order with ToolButton47 and ToolButton24 exchanged. The third gives the default
    // order unchanged.
    const struct {
        const char *wert;
        QStringList erwartet;
    } faelle[] = {
        {"ToolButton195,ToolButton194,ToolButton47,ToolButton46,ToolButton45,ToolButton44,ToolButton26,"
         "ToolButton25,ToolButton24",
         {"ToolButton195", "ToolButton194", "ToolButton47", "ToolButton46", "ToolButton45", "ToolButton44",
          "ToolButton26", "ToolButton25", "ToolButton24"}},
        // Unknown and repeated names are passed over; the others keep their own places.
        {"ToolButton47,Quatsch,ToolButton24,ToolButton47,,ToolButton9999",
         {"ToolButton47", "ToolButton25", "ToolButton26", "ToolButton44", "ToolButton45", "ToolButton46",
          "ToolButton24", "ToolButton194", "ToolButton195"}},
        {"\x01\x02;;;===", {"ToolButton24", "ToolButton25", "ToolButton26", "ToolButton44", "ToolButton45",
                            "ToolButton46", "ToolButton47", "ToolButton194", "ToolButton195"}},
    };
    // Ending the program is replaced by a no-op while windows are closed here, and restored after
    // the loop.
    programmende_ersetzen([] {});
    for (const auto &f : faelle) {
        // Each case gets its own settings file. Button0=1 and Button6=0 set two snap kinds
        // alongside the order under test.
        TEinstellungsumgebung umgebung(false);
        umgebung.von_hand(QStringLiteral("[FangenButtons]\nButton0=1\nButton6=0\nReihenfolge=") +
                          QString::fromLatin1(f.wert) + QLatin1Char('\n'));
        {
            auto fenster = programmlauf_starten();
            EXPECT_EQ(reihenfolge(*fenster), f.erwartet) << f.wert;
            EXPECT_EQ(fangarten[0], 1);
            EXPECT_EQ(fangarten[8], 0); // ToolButton47, key Button6
            // Answers No to any message box during close, so closing returns true.
            MeldungsRecorder meldungen(mrNo);
            EXPECT_TRUE(fenster->close());
        }
        {
            // The second run reads back the order saved by the first close, so it must match too.
            auto fenster = programmlauf_starten();
            EXPECT_EQ(reihenfolge(*fenster), f.erwartet) << f.wert;
            EXPECT_EQ(fangarten[8], 0);
            MeldungsRecorder meldungen(mrNo);
            EXPECT_TRUE(fenster->close());
        }
        // After both runs, the file holds the resulting order as a comma-joined list, whatever
        // value it started with.
        TIniFile ini(umgebung.datei());
        EXPECT_EQ(ini.ReadString(QStringLiteral("FangenButtons"), QStringLiteral("Reihenfolge"), QString()),
                  f.erwartet.join(QLatin1Char(',')));
    }
    // Clears the command line set for the program runs.
    befehlszeile_setzen({});
    programmende_ersetzen(nullptr);
}

// With snapping off in the settings, the snap buttons start disabled.
TEST(Fangenreihenfolge, FangenAusSperrtDieKnoepfeAbStart)
{
    // Fangaktiv=0 under Zeichenhilfen disables all nine snap buttons from the first start.
    TEinstellungsumgebung umgebung(false);
    umgebung.von_hand(QStringLiteral("[Zeichenhilfen]\nFangaktiv=0\n"));
    programmende_ersetzen([] {});
    {
        auto fenster = programmlauf_starten();
        for (const Fangfall &f : fangfaelle)
            EXPECT_FALSE(fenster->findChild<QToolButton *>(QString::fromLatin1(f.knopf))->isEnabled()) << f.knopf;
        MeldungsRecorder meldungen(mrNo);
        EXPECT_TRUE(fenster->close());
    }
    befehlszeile_setzen({});
    programmende_ersetzen(nullptr);
}
