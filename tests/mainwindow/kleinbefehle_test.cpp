// Small commands of the main window through their items: the frame and partial-move switches,
// the display toggles, "Nächstes Objekt suchen", and the text dropped from another program.
#include "oberflaechentest.h"

#include "editing/auswahlwerkzeug.h"
#include "editing/trefferpruefung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektanlegen.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "kernel/zwischenablageformat.h"
#include "mainwindow/textablage.h"
#include "palettes/katalog.h"
#include "platform/dienste.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/werkzeugzustand.h"
#include "kernel/anzeigeschalter.h"
#include "windowfunctions/symboleinfuegen.h"

#include <QAction>

#include <memory>

namespace {

class Kleinbefehle : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // Every message the program raises is answered with mrOk and counted in meldungen, so a
        // test can check how many were raised.
        meldungshaken_setzen([this](const TMeldung &) {
            ++meldungen;
            return int(mrOk);
        });
        // Begun before any test adds objects, so the lines made by linie carry this step's
        // undostufe.
        undoschritt_beginnen();
    }
    void TearDown() override
    {
        // Cleared before the base tear-down because the hook's lambda captures this fixture.
        meldungshaken_setzen(nullptr);
        OberflaechenTest::TearDown();
    }
    // Adds a line through linie_anlegen, stamps it with the current undo step and a swap state of
    // 0, and returns its number, which is the new objektanzahl.
    int32_t linie(double x1, double y1, double x2, double y2)
    {
        linie_anlegen(0, x1, y1, x2, y2);
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    void ausloesen(const char *name)
    {
        auto *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    bool haken(const char *name)
    {
        auto *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        // Gives false rather than failing when the action is missing, so a missing item fails at
        // the test's own expectation.
        return a && a->isChecked();
    }
    int meldungen = 0;
};

} // namespace

TEST_F(Kleinbefehle, SchalterUndIhreHaken)
{
    // One toggle: the menu action, the flag it flips, and a toolbar button that must be pressed
    // while the flag is on.
    struct Fall {
        const char *menue;
        uint8_t *schalter;
        const char *knopf; // follows the switch, or nullptr
    };
    for (const Fall &f : {Fall{"AufgezogenenRahmenanzeigen1", &rahmenanzeigen, nullptr},
                          Fall{"VerschiebenteilmarkierterObjekte1", &teilverschieben, nullptr},
                          Fall{"EditierteVermaung1", &editiertebemassunganzeigen, nullptr},
                          Fall{"Winkelraster1", &winkelraster, "ToolButton185"}}) {
        SCOPED_TRACE(f.menue);
        *f.schalter = 0;
        // Starting from 0, the first trigger must set the flag to 1 and the second must set it
        // back to 0.
        ausloesen(f.menue);
        EXPECT_EQ(*f.schalter, 1);
        // Winkelraster1's tick is not checked here; its state is checked through ToolButton185
        // instead.
        if (std::string(f.menue) != "Winkelraster1")
            EXPECT_TRUE(haken(f.menue));
        if (f.knopf) {
            // element_gedrueckt writes the button's pressed state into unten, which starts false
            // so only a pressed button passes.
            bool unten = false;
            element_gedrueckt(QString::fromLatin1(f.knopf), unten);
            EXPECT_TRUE(unten);
        }
        ausloesen(f.menue);
        EXPECT_EQ(*f.schalter, 0);
    }
    // The partial move brings the shown frame with it.
    rahmenanzeigen = teilverschieben = 0;
    // With both flags cleared, switching the partial move on must also switch the frame display on
    // and tick its menu item.
    ausloesen("VerschiebenteilmarkierterObjekte1");
    EXPECT_EQ(rahmenanzeigen, 1);
    EXPECT_TRUE(haken("AufgezogenenRahmenanzeigen1"));
}

TEST_F(Kleinbefehle, NaechstesObjektGehtDieKandidatenDurch)
{
    // Two lines one unit apart, so a click at (200, 200) hits both and either may be found first.
    const int32_t a = linie(100, 200, 300, 200);
    const int32_t b = linie(100, 201, 300, 201);
    werkzeugcode = 100;
    klick(200, 200);
    const int32_t erst = gefundenesobjekt;
    ASSERT_TRUE(erst == a || erst == b);
    element("dummy")->setFocus();
    // Triggering moves to the other candidate and sets a fence with two points; a second trigger
    // wraps back to the first, as there are only two candidates.
    ausloesen("NchstesObjektsuchen1");
    EXPECT_EQ(gefundenesobjekt, erst == a ? b : a);
    EXPECT_EQ(zaunaktiv, 1);
    EXPECT_EQ(zaunpunktanzahl, 2);
    ausloesen("NchstesObjektsuchen1");
    EXPECT_EQ(gefundenesobjekt, erst);

    // Fault: after a change of the store the old candidates are not walked any more.
    linie(500, 500, 600, 600);
    // A new line and a new undo step change the store, so the next trigger must clear the
    // selection and the fence instead of walking the old candidates.
    undoschritt_beginnen();
    element("dummy")->setFocus();
    ausloesen("NchstesObjektsuchen1");
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(zaunaktiv, 0);
}

TEST(Symboltext, Lesen)
{
    struct Fall {
        QString text;
        bool gut;
        const char *datei;
        uint8_t art;
        float winkel;
    };
    // Trailing spaces and a CR are cut from the path, a comma decimal reads as 12.5, an unreadable
    // angle ("vierzig", 1e400) or a missing angle line gives 0 while the parse still succeeds; a
    // non-numeric kind, kind 0 or 9, a missing kind line, an empty name or a 5000-character name
    // fail.
    const Fall faelle[] = {
        {QStringLiteral("/symbole/tisch.sym  \r\n3\r\n45\n"), true, "/symbole/tisch.sym", 3, 45},
        {QStringLiteral("tisch.sym\n1\n12,5\n"), true, "tisch.sym", 1, 12.5f},
        {QStringLiteral("tisch.sym\n5\nvierzig\n"), true, "tisch.sym", 5, 0},
        {QStringLiteral("tisch.sym\n2"), true, "tisch.sym", 2, 0},
        {QStringLiteral("tisch.sym\nx\n45\n"), false, "", 0, 0},
        {QStringLiteral("tisch.sym\n0\n45\n"), false, "", 0, 0},
        {QStringLiteral("tisch.sym\n9\n45\n"), false, "", 0, 0},
        {QStringLiteral("tisch.sym"), false, "", 0, 0},
        {QStringLiteral("\n3\n45\n"), false, "", 0, 0},
        {QString(5000, QLatin1Char('a')) + QStringLiteral("\n3\n0\n"), false, "", 0, 0},
        {QStringLiteral("tisch.sym\n3\n1e400\n"), true, "tisch.sym", 3, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text.left(40).toStdString());
        // Outputs start at marker values so a failed parse can be shown to leave the file and kind
        // untouched; the angle is not checked on failure.
        QString datei = QStringLiteral("vorher");
        uint8_t art = 7;
        float winkel = 7;
        EXPECT_EQ(symboltext_lesen(f.text, datei, art, winkel), f.gut);
        if (f.gut) {
            EXPECT_EQ(datei, QString::fromLatin1(f.datei));
            EXPECT_EQ(art, f.art);
            EXPECT_FLOAT_EQ(winkel, f.winkel);
        } else {
            EXPECT_EQ(datei, QStringLiteral("vorher"));
            EXPECT_EQ(art, 7);
        }
    }
}

TEST_F(Kleinbefehle, AbgelegterTextSetztAllesOderNichts)
{
    symboldatei.clear();
    einfuegepunktart = 1;
    // The non-numeric kind raises exactly one message and leaves symboldatei empty.
    DropTextTarget1Enter(QStringLiteral("tisch.sym\nx\n45\n"));
    EXPECT_EQ(meldungen, 1);
    EXPECT_TRUE(symboldatei.isEmpty());
    // A good text sets the file, the insertion point kind and the angle together.
    DropTextTarget1Enter(QStringLiteral("tisch.sym\n4\n30\n"));
    EXPECT_EQ(symboldatei, QStringLiteral("tisch.sym"));
    EXPECT_EQ(einfuegepunktart, 4);
    EXPECT_FLOAT_EQ(einfuegewinkel, 30);
    // Reset so later tests start with no chosen symbol and angle 0.
    symboldatei.clear();
    einfuegewinkel = 0;
}

// Fault: leaving restored both undo counters although the insertion's step had discarded the
// redo branch.
TEST_F(Kleinbefehle, VerlassenMitRedozweigGibtDieAufgezeichnetenZeichnungen)
{
    linie(100, 100, 200, 100);
    undoschritt_beginnen();
    linie(100, 200, 200, 200);
    rueckgaengig(); // a redo branch: the second line
    ASSERT_EQ(lebende().size(), 1u);
    // The insertion as the mouse handler begins it.
    gesicherteundostufe = undostufe;
    gesichertehoechsteundostufe = hoechsteundostufe;
    // A new step after the undo discards the redo branch, so leaving must not bring back the saved
    // higher counter.
    undoschritt_beginnen();
    const int32_t s = linie(300, 300, 400, 400);
    auswahlmarke_setzen(s, 1);
    auswahl_aktualisieren();
    symboleinfuegen = 1;
    // Leaving the drop target while symboleinfuegen is 1 cancels the insertion: the inserted line
    // goes and only the first line lives on.
    DropTextTarget1Leave();
    EXPECT_EQ(symboleinfuegen, 0);
    EXPECT_EQ(lebende().size(), 1u);
    EXPECT_EQ(hoechsteundostufe, uint8_t(undostufe));
    // Nothing is left to redo, while undo then redo must still toggle the first line, so the
    // recorded history is intact.
    wiederherstellen(); // nothing to redo
    EXPECT_EQ(lebende().size(), 1u);
    rueckgaengig();
    EXPECT_TRUE(lebende().empty());
    wiederherstellen();
    EXPECT_EQ(lebende().size(), 1u);
}

TEST_F(Kleinbefehle, AnzeigeUndFensterschalterDurchIhreMenues)
{
    struct Fall {
        const char *menue;
        uint8_t *schalter;
        const char *knopf; // pressed along with the tick, or nullptr
    };
    for (const Fall &f : {Fall{"Referenzpunkt1", &referenzpunktanzeigen, nullptr},
                          Fall{"Texturen5", &texturenanzeigen, "ToolButton178"},
                          Fall{"Klemmbrett1", &klemmbrettsichtbar, nullptr}}) {
        SCOPED_TRACE(f.menue);
        // Kept and put back at the end, since these flags are globals that later tests see.
        const uint8_t alt = *f.schalter;
        *f.schalter = 1;
        // Starting from 1, the first trigger switches the flag off and the second on, with the
        // tick and button following each time.
        for (uint8_t erwartet : {0, 1}) {
            ausloesen(f.menue);
            EXPECT_EQ(*f.schalter, erwartet);
            EXPECT_EQ(haken(f.menue), erwartet == 1);
            if (f.knopf) {
                // Starts at the opposite of the expected state, so the check fails unless
                // element_gedrueckt writes it.
                bool unten = !erwartet;
                element_gedrueckt(QString::fromLatin1(f.knopf), unten);
                EXPECT_EQ(unten, erwartet == 1);
            }
        }
        *f.schalter = alt;
    }
}

TEST_F(Kleinbefehle, ReferenzpunktAusUndAnLaesstDieFlaecheWieSieWar)
{
    linie(10, 10, 300, 200);
    referenzpunktx = 100;
    referenzpunkty = 80;
    referenzpunktanzeigen = 1;
    // Drawn with the reference point marker shown; switching it off must change the surface and
    // switching it on again must restore it pixel for pixel.
    fenster->Figurzeichnen();
    const QImage vorher = bildschirm();
    ausloesen("Referenzpunkt1");
    EXPECT_NE(bildschirm(), vorher) << "the marker is erased";
    ausloesen("Referenzpunkt1");
    EXPECT_EQ(bildschirm(), vorher);
}

TEST_F(Kleinbefehle, SymbolleisteSchrumpftAufEinenPixelUndKommtZurueck)
{
    auto *leiste = fenster->findChild<QWidget *>(QStringLiteral("Panel3"));
    ASSERT_NE(leiste, nullptr);
    ASSERT_TRUE(haken("Symbolleiste1"));
    ausloesen("Symbolleiste1");
    EXPECT_FALSE(haken("Symbolleiste1"));
    // Hidden, the toolbar stays as a strip one pixel high; shown again it grows back, with a
    // minimum height of 0.
    EXPECT_EQ(leiste->maximumHeight(), 1);
    ausloesen("Symbolleiste1");
    EXPECT_TRUE(haken("Symbolleiste1"));
    EXPECT_GT(leiste->maximumHeight(), 1);
    EXPECT_EQ(leiste->minimumHeight(), 0);
}

TEST_F(Kleinbefehle, EinschaltenZeigtKonvertierenUndStuecklisteKommtNachVorn)
{
    auto *konvertieren = fenster->findChild<QAction *>(QStringLiteral("Konvertieren1"));
    auto *trenner = fenster->findChild<QAction *>(QStringLiteral("Konvertierentrenner1"));
    ASSERT_TRUE(konvertieren && trenner);
    // Konvertieren1 starts hidden; Einschalten1 shows it and its separator, which are hidden again
    // afterwards for later tests.
    EXPECT_FALSE(konvertieren->isVisible());
    ausloesen("Einschalten1");
    EXPECT_TRUE(konvertieren->isVisible());
    EXPECT_TRUE(trenner->isVisible());
    konvertieren->setVisible(false);
    trenner->setVisible(false);

    std::unique_ptr<TStueckliste> eigene;
    // Without a Stueckliste the test makes its own; the global pointer is cleared at the end
    // before the unique_ptr deletes the widget.
    if (!Stueckliste) {
        eigene = std::make_unique<TStueckliste>();
        Stueckliste = eigene.get();
    }
    Stueckliste->hide();
    ausloesen("Stckliste1");
    EXPECT_TRUE(Stueckliste->isVisible());
    // Triggering on a minimised Stueckliste must restore it, not merely keep it visible.
    Stueckliste->showMinimized();
    ausloesen("Stckliste1");
    EXPECT_FALSE(Stueckliste->isMinimized());
    EXPECT_TRUE(Stueckliste->isVisible());
    Stueckliste->hide();
    if (eigene)
        Stueckliste = nullptr;
}

TEST_F(Kleinbefehle, KontextmenuebefehleSchliessenDasMenueUndBehaltenDasFormat)
{
    // Each context menu command must clear the open-menu flag and leave clipboard format 1 as it
    // was.
    for (const char *menue : {"AlsBildkopieren1", "Einfgen2", "Einfgen3"}) {
        SCOPED_TRACE(menue);
        kontextmenuoffen = 1;
        zwischenablageformat = 1;
        ausloesen(menue);
        EXPECT_EQ(kontextmenuoffen, 0);
        EXPECT_EQ(zwischenablageformat, 1);
    }
    zwischenablageformat = 0;
}
