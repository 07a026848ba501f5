// The option row of the real main form, started as the program entry starts it: which option
// controls each tool shows, the plaster options kept across a restart, the buttons down at
// start, the drawing surface's place across every tool group, the side lists' status line,
// the import item without an action, and the help viewer going with the form.
#include "einstellungshilfen.h"

#include "kernel/auswahlzustand.h"
#include "kernel/ansicht.h"
#include "kernel/fensterdienste.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "layers/ordnereinstellungen.h"
#include "mainwindow/fenster.h"
#include "mainwindow/programm.h"
#include "platform/dienste.h"
#include "platform/fspinedit.h"
#include "platform/hilfefenster.h"
#include "platform/inidatei.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// The tool group buttons, walked in order by the drawing-surface test; each click shows the tool
// panel that werkzeugknoepfe then reads.
const char *const gruppen[] = {"Toolbutton158", "Toolbutton23",  "Toolbutton165", "Toolbutton166",
                               "Toolbutton161", "Toolbutton163", "Toolbutton159", "Toolbutton160",
                               "Toolbutton164", "Toolbutton35",  "Toolbutton162", "Toolbutton167",
                               "Toolbutton76",  "SpeedButton59"};

// Each test starts the program anew, and TearDown destroys the window. umgebung is declared before
// fenster, so the window would go before the settings environment even without TearDown.
class OptionszeileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // While a test runs, the end-of-program hook is an empty function, so closing the main
        // window only calls it. TearDown sets it back to nullptr after the window is gone.
        programmende_ersetzen([] {});
        starten();
    }
    void TearDown() override
    {
        fenster.reset();
        programmende_ersetzen(nullptr);
    }
    void starten(QSize groesse = QSize(1280, 800))
    {
        // The command line holds only the program name, so no file is opened.
        fenster = programm_starten({QStringLiteral("korvida")});
        // This ASSERT returns only from starten, not from the calling test.
        ASSERT_TRUE(fenster);
        groesse_setzen(groesse);
    }
    void groesse_setzen(QSize groesse)
    {
        fenster->resize(groesse);
        // The test waits until the window really has the size asked for. qWaitFor gives up after
        // its default timeout, and then the ASSERT fails.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->size() == groesse; }));
        einpendeln();
    }
    // The layout requests the last step posted are handled.
    static void einpendeln()
    {
        // Handling one layout request can post more for parent widgets, so three rounds are sent
        // before the remaining events run.
        for (int k = 0; k < 3; ++k)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    template <class T = QWidget>
    T *element(const char *name) const
    {
        return fenster->findChild<T *>(QString::fromLatin1(name));
    }
    void klicken(const char *name)
    {
        auto *b = element<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        // Clicks the button's centre, then lets the layout settle, so positions read right
        // afterwards are final.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        einpendeln();
    }
    bool gezeigt(const char *name) const
    {
        const QWidget *w = element(name);
        // A widget not found counts as not shown. isHidden looks only at the widget's own flag, so
        // a control counts as shown even while its parent panel is hidden.
        return w && !w->isHidden();
    }
    // The drawing surface's top edge in window coordinates, compared before and after each step.
    int oberkante() const { return element("Zeichenflaeche")->mapTo(fenster.get(), QPoint()).y(); }
    QString statustext() const { return element<QLabel>("statusanzeige")->text(); }
    // The tool buttons of the shown tool panel.
    QList<QToolButton *> werkzeugknoepfe() const
    {
        QList<QToolButton *> knoepfe;
        // Only buttons that are visible, checkable and sit directly on a tool bar count.
        for (QToolButton *b : element("Werkzeugzeile")->findChildren<QToolButton *>())
            if (b->isVisible() && qobject_cast<const QToolBar *>(b->parentWidget()) && b->isCheckable())
                knoepfe << b;
        return knoepfe;
    }
    void werkzeug_starten(int code)
    {
        // The tool is chosen through the global code and startparameter, without any button click.
        werkzeugcode = TWerkzeugcode(code);
        fenster->startparameter();
    }

    TEinstellungsumgebung umgebung{false};
    std::unique_ptr<TFenster> fenster;
};

} // namespace

TEST_F(OptionszeileTest, PutzUndBlattOptionenNurFuerIhrWerkzeug)
{
    ASSERT_NE(element<QCheckBox>("CheckBox26"), nullptr);
    EXPECT_EQ(element<QCheckBox>("CheckBox26")->text(), QStringLiteral("Mit Putzabzug "));
    EXPECT_EQ(element<QCheckBox>("CheckBox17")->text(), QStringLiteral("Umfang angeben"));
    ASSERT_NE(element<TFSpinEdit>("FSpinEdit21"), nullptr);
    EXPECT_EQ(element("FSpinEdit21")->toolTip(), QString::fromUtf8("Putzstärke"));
    ASSERT_NE(element<QLabel>("Label72"), nullptr);
    EXPECT_EQ(element<QLabel>("Label72")->text(), QStringLiteral("cm"));
    // All four sit in the measuring panel, the sheet box in its own panel of the selection row.
    for (const char *name : {"CheckBox17", "CheckBox26", "FSpinEdit21", "Label72"})
        EXPECT_EQ(element(name)->parentWidget(), element("Messen1panel")) << name;
    ASSERT_NE(element("Panel22"), nullptr);
    EXPECT_EQ(element("Panel22")->parentWidget(), element("pfeilpanel"));
    EXPECT_EQ(element<QCheckBox>("CheckBox11")->parentWidget(), element("Panel22"));
    EXPECT_EQ(element<QCheckBox>("CheckBox11")->text(), QStringLiteral("Blatt nicht verschieben"));

    // wz_flaechen_messen and wz_auswahl each occur twice, so showing again after hiding is checked
    // for both.
    const int codes[] = {wz_auswahl,        wz_linie,           wz_flaechen_messen, wz_strecke,
                         wz_bemassung_314,  wz_masse_addieren,  wz_polygon,         wz_fliesstext,
                         wz_hinweistext,    wz_bitmap_einpassen, wz_wand,           wz_lupe,
                         wz_flaechen_messen, wz_auswahl};
    for (int code : codes) {
        werkzeug_starten(code);
        for (const char *name : {"CheckBox17", "CheckBox26", "FSpinEdit21", "Label72"})
            EXPECT_EQ(gezeigt(name), code == wz_flaechen_messen) << name << " " << code;
        EXPECT_EQ(gezeigt("Panel22"), code == wz_auswahl) << code;
    }

    // Through the buttons: the measuring group with "Flächen messen", then another measuring tool.
    klicken("Toolbutton167");
    klicken("ToolButton156");
    for (const char *name : {"CheckBox17", "CheckBox26", "FSpinEdit21", "Label72"})
        EXPECT_TRUE(element(name)->isVisible()) << name;
    klicken("ToolButton92");
    for (const char *name : {"CheckBox17", "CheckBox26", "FSpinEdit21", "Label72"})
        EXPECT_FALSE(element(name)->isVisible()) << name;
    klicken("Toolbutton158");
    EXPECT_TRUE(element("CheckBox11")->isVisible());
}

TEST_F(OptionszeileTest, PutzeinstellungenUeberstehenDenNeustart)
{
    ASSERT_NE(element<QCheckBox>("CheckBox26"), nullptr);
    ASSERT_NE(element<TFSpinEdit>("FSpinEdit21"), nullptr);
    // A fresh settings file: not checked, 2 cm.
    EXPECT_FALSE(element<QCheckBox>("CheckBox26")->isChecked());
    EXPECT_DOUBLE_EQ(element<TFSpinEdit>("FSpinEdit21")->GetValue(), 2.0);
    struct Fall {
        bool an;
        double putz;
    };
    // Each case flips both values from the one before (true, false, true and 1.5, 3.25, 0.5), so
    // the restart can show a case's value only if it was saved.
    for (const Fall &f : {Fall{true, 1.5}, Fall{false, 3.25}, Fall{true, 0.5}}) {
        klicken("Toolbutton167");
        klicken("ToolButton156");
        // The box is clicked only when its state differs, since a click toggles it.
        if (element<QCheckBox>("CheckBox26")->isChecked() != f.an)
            klicken("CheckBox26");
        element<TFSpinEdit>("FSpinEdit21")->SetValue(f.putz);
        // close must succeed before the window is destroyed. The file is then read with defaults
        // that differ from the case, !f.an and -1, so a missing key fails.
        ASSERT_TRUE(fenster->close());
        fenster.reset();
        {
            TIniFile ini(umgebung.datei());
            EXPECT_EQ(ini.ReadBool(QStringLiteral("Vermassung"), QStringLiteral("Putzan"), !f.an), f.an);
            EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("Vermassung"), QStringLiteral("Putz"), -1), f.putz);
        }
        // The new start reads the file that the closed run wrote.
        starten();
        EXPECT_EQ(element<QCheckBox>("CheckBox26")->isChecked(), f.an) << f.putz;
        EXPECT_DOUBLE_EQ(element<TFSpinEdit>("FSpinEdit21")->GetValue(), f.putz);
    }
}

TEST_F(OptionszeileTest, HinweispanelNurBeimHinweistext)
{
    ASSERT_NE(element("Panel25"), nullptr);
    for (const char *name : {"ComboBox29", "ComboBox30", "ComboBox31", "TrackBar6", "SpeedButton70", "SpeedButton71"})
        EXPECT_EQ(element(name)->parentWidget(), element("Panel25")) << name;
    klicken("Toolbutton162");
    EXPECT_FALSE(element("Panel25")->isVisible());
    struct Fall {
        const char *knopf;
        bool hinweis;
    };
    // The note-text button alternates with three other tools, so the panel must appear and go away
    // again each time.
    for (const Fall &f : {Fall{"ToolButton199", true}, Fall{"ToolButton27", false}, Fall{"ToolButton199", true},
                          Fall{"ToolButton192", false}, Fall{"ToolButton199", true}, Fall{"ToolButton193", false}}) {
        klicken(f.knopf);
        EXPECT_EQ(element("Panel25")->isVisible(), f.hinweis) << f.knopf;
        EXPECT_EQ(element("ComboBox29")->isVisible(), f.hinweis) << f.knopf;
    }
    // Another group and back: the note text is no longer the tool.
    klicken("ToolButton199");
    klicken("Toolbutton161");
    EXPECT_FALSE(element("ComboBox29")->isVisible());
}

TEST_F(OptionszeileTest, ErsteWerkzeugeGedruecktBeimStart)
{
    for (const char *name : {"ToolButton154", "ToolButton86", "ToolButton135"})
        EXPECT_TRUE(element<QAbstractButton>(name)->isChecked()) << name;
    for (const char *name : {"ToolButton155", "ToolButton117", "ToolButton145"})
        EXPECT_FALSE(element<QAbstractButton>(name)->isChecked()) << name;
    // Clicking the group Toolbutton35 leaves ToolButton154 down. ToolButton155 then releases it,
    // so at most one of the two is down.
    klicken("Toolbutton35");
    EXPECT_TRUE(element<QAbstractButton>("ToolButton154")->isChecked());
    klicken("ToolButton155");
    EXPECT_FALSE(element<QAbstractButton>("ToolButton154")->isChecked());
}

TEST_F(OptionszeileTest, ZeichenflaecheBleibtBeiJederGruppe)
{
    for (const QSize groesse : {QSize(1280, 800), QSize(1920, 1080)}) {
        // For each window size, the selection group gives the reference top edge. Every group, and
        // every tool on its panel, must leave that edge unchanged.
        groesse_setzen(groesse);
        klicken("Toolbutton158");
        const int oben = oberkante();
        for (const char *gruppe : gruppen) {
            klicken(gruppe);
            EXPECT_EQ(oberkante(), oben) << groesse.width() << " " << gruppe;
            // werkzeugknoepfe is read after each group click, so it lists that group's buttons.
            for (QToolButton *b : werkzeugknoepfe()) {
                const QByteArray name = b->objectName().toLatin1();
                klicken(name.constData());
                EXPECT_EQ(oberkante(), oben) << groesse.width() << " " << gruppe << " " << name.constData();
            }
        }
        // Walls filled and hatched, the hatch panel coming and going: the two radios keep
        // their places under the mouse.
        klicken("Toolbutton76");
        // Positions are taken once, with the group just opened. Every later switch between filled
        // and hatched must keep both radios there.
        const QPoint ort5 = element("RadioButton5")->mapTo(fenster.get(), QPoint());
        const QPoint ort6 = element("RadioButton6")->mapTo(fenster.get(), QPoint());
        EXPECT_EQ(ort5.y(), ort6.y()) << groesse.width();
        for (const char *wahl : {"RadioButton5", "RadioButton6", "RadioButton5", "RadioButton6"}) {
            klicken(wahl);
            // wahl[11] is the digit after "RadioButton", so the hatch panel must be visible only
            // with RadioButton6.
            EXPECT_EQ(element("Schraffurpanel")->isVisible(), wahl[11] == '6');
            EXPECT_EQ(element("RadioButton5")->mapTo(fenster.get(), QPoint()), ort5) << groesse.width() << wahl;
            EXPECT_EQ(element("RadioButton6")->mapTo(fenster.get(), QPoint()), ort6) << groesse.width() << wahl;
            EXPECT_EQ(oberkante(), oben) << groesse.width() << wahl;
        }
    }
}

// "Blatt nicht verschieben" stands in the selection row as one check box without a frame, no
// higher than the row's other controls; "Gruppen mit Namen", shown with a selection, stands
// in the row beside it, not under it, and the drawing keeps its place.
TEST_F(OptionszeileTest, BlattNichtVerschiebenStehtInDerReiheWieSeineNachbarn)
{
    // A line is created in an undo step and given the current undo level, so Alles1 has an element
    // to select.
    undoschritt_beginnen();
    linie_anlegen(0, blattlinks + 10, blattoben + 10, blattlinks + 50, blattoben + 30);
    undozustand_setzen(objektanzahl, undostufe);
    for (const QSize groesse : {QSize(1280, 800), QSize(1024, 768)}) {
        SCOPED_TRACE(groesse.width());
        groesse_setzen(groesse);
        klicken("Toolbutton158");
        auto *panel = element<QFrame>("Panel22");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
        // CheckBox11's geometry is relative to the panel; shifted by the panel's position, it must
        // lie inside the panel.
        EXPECT_TRUE(panel->geometry().contains(element("CheckBox11")->geometry().translated(panel->pos())));
        int nachbarn = 0;
        // The tallest of the three neighbours is the limit for the panel's height.
        for (const char *name : {"ComboBox12", "ComboBox13", "Toolbutton9"}) {
            ASSERT_TRUE(element(name)->isVisible()) << name;
            nachbarn = std::max(nachbarn, element(name)->height());
        }
        EXPECT_LE(panel->height(), nachbarn);
        const int oben = oberkante();

        // Select-all brings up CheckBox18 in the same row. The panel's height and the surface's
        // top must stay as they were, also after the selection is lifted.
        fenster->findChild<QAction *>(QStringLiteral("Alles1"))->trigger();
        einpendeln();
        ASSERT_EQ(auswahlvorhanden, 1);
        auto *namen = element<QCheckBox>("CheckBox18");
        ASSERT_TRUE(namen->isVisible());
        EXPECT_EQ(namen->parentWidget(), element("pfeilpanel"));
        EXPECT_LE(panel->height(), nachbarn);
        EXPECT_EQ(oberkante(), oben);
        fenster->findChild<QAction *>(QStringLiteral("Auswahlaufheben1"))->trigger();
        einpendeln();
        EXPECT_EQ(oberkante(), oben);
    }
}

TEST_F(OptionszeileTest, TexturpfadNurNachWahlDesBenutzers)
{
    // The start fills the list from the texture folder: no path in the status line.
    auto *liste = element<QListWidget>("texturListBox");
    ASSERT_NE(liste, nullptr);
    // Every item's text is compared, since right after the start the status line must hold no
    // texture name at all.
    for (int k = 0; k < liste->count(); ++k)
        EXPECT_NE(statustext(), liste->item(k)->text());
    QTemporaryDir ordner;
    for (const char *name : {"eins.png", "zwei.png"}) {
        QImage bild(16, 16, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ASSERT_TRUE(bild.save(ordner.filePath(QString::fromLatin1(name))));
    }
    // "vorher" marks the status line, so any write made by the refresh would show.
    fensterdienste().statuszeile_setzen(QStringLiteral("vorher"));
    texturverzeichnis = ordner.path() + QLatin1Char('/');
    // refreshtexturen reloads the list from texturverzeichnis and must find both files, with row 0
    // current and the marker untouched.
    fenster->refreshtexturen();
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->currentRow(), 0);
    EXPECT_EQ(statustext(), QStringLiteral("vorher"));

    // A click on a tile, also on the chosen one, and a move with the keys show the path.
    klicken("Toolbutton163");
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to switch the fill kind as a user would.
    element<QComboBox>("ComboBox1")->setCurrentIndex(2);
    emit element<QComboBox>("ComboBox1")->activated(2);
    einpendeln();
    ASSERT_TRUE(liste->isVisible());
    EXPECT_EQ(statustext(), QStringLiteral("vorher"));
    // Row 1 is clicked twice, the second time while already current, then row 0. The marker is
    // reset before each click, so every click must write the name anew.
    for (int zeile : {1, 1, 0}) {
        fensterdienste().statuszeile_setzen(QStringLiteral("vorher"));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(zeile)).center());
        EXPECT_EQ(statustext(), liste->item(zeile)->text()) << zeile;
    }
    liste->setFocus();
    // The key moves the current row from 0 to 1, which counts as a user's choice.
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(statustext(), liste->item(1)->text());
    fensterdienste().statuszeile_setzen(QStringLiteral("vorher"));
    // Filling the list is not a choice, so the refresh must keep the marker.
    fenster->refreshtexturen();
    EXPECT_EQ(statustext(), QStringLiteral("vorher"));
}

TEST_F(OptionszeileTest, SchraffurnameNurNachWahlDesBenutzers)
{
    auto *liste = element<QListWidget>("schraffurlistbox");
    ASSERT_NE(liste, nullptr);
    // Fails when the status line holds the name of any tile; schritt names the step in the failure
    // message.
    const auto kein_name = [&](const char *schritt) {
        for (int k = 0; k < liste->count(); ++k)
            EXPECT_NE(statustext(), liste->item(k)->text()) << schritt;
    };
    // Hatched walls open the hatch panel with no tile chosen; the list taking the focus makes
    // its first tile the current one, which is no choice of the user.
    klicken("Toolbutton76");
    klicken("RadioButton6");
    ASSERT_TRUE(liste->isVisible());
    ASSERT_GE(liste->count(), 2);
    QFocusEvent fokus(QEvent::FocusIn, Qt::OtherFocusReason);
    // The focus event is sent directly, without giving the list real focus.
    QApplication::sendEvent(liste, &fokus);
    kein_name("Fokus");
    // The area group with hatched fill fills the list anew and chooses the standard hatch.
    klicken("Toolbutton163");
    element<QComboBox>("ComboBox1")->setCurrentIndex(1);
    emit element<QComboBox>("ComboBox1")->activated(1);
    einpendeln();
    ASSERT_TRUE(liste->isVisible());
    kein_name("Flächen");
    klicken("Toolbutton158");
    kein_name("Bearbeiten");

    klicken("Toolbutton163");
    // ComboBox1 is still at index 1 from above, so only the signal is emitted.
    emit element<QComboBox>("ComboBox1")->activated(1);
    einpendeln();
    ASSERT_TRUE(liste->isVisible());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
    EXPECT_EQ(statustext(), liste->item(1)->text());
    // The click on tile 1 shows its name and also stores it as the standard hatch; the default of
    // -1 makes a missing key fail.
    EXPECT_EQ(TIniFile(umgebung.datei()).ReadInteger(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), -1), 1);
}

TEST_F(OptionszeileTest, DorixSchriftfeldGesperrt)
{
    QAction *punkt = nullptr;
    // The action is found by its visible text, and of several matches the last is kept.
    for (QAction *a : fenster->findChildren<QAction *>())
        if (a->text() == QStringLiteral("Dorix Schriftfeld..."))
            punkt = a;
    ASSERT_NE(punkt, nullptr);
    EXPECT_TRUE(punkt->isVisible());
    EXPECT_FALSE(punkt->isEnabled());
}

TEST_F(OptionszeileTest, HilfefensterGehtMitDemHauptfenster)
{
    QTemporaryDir ordner;
    QFile seite(ordner.filePath(QStringLiteral("1.html")));
    ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    seite.write("<html><head><title>Inhalt</title></head><body>Inhalt</body></html>");
    seite.close();
    // The viewer is shown with a local page; destroying the main window must hide it.
    THilfefenster::fenster().zeigen(QUrl::fromLocalFile(seite.fileName()));
    ASSERT_TRUE(THilfefenster::fenster().isVisible());
    fenster.reset();
    EXPECT_FALSE(THilfefenster::fenster().isVisible());
}
