// Macro runs in the main window: the macro panel, the abort strip and the panel mode while a
// run works, the window as it was afterwards however the run ended; abort button and Esc in
// the middle of a loop; one run at a time; the menu command and a new drawing's autostart.
#include "makrofenster.h"
#include "oberflaechentest.h"
#include "tasteimlauf.h"

#include "dateidialoghilfen.h"
#include "layers/ordnereinstellungen.h"
#include "kernel/zeichnungsinfo.h"
#include "macros/dateneingabe.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "testhilfen.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

namespace {

// The state of the window that a run changes, to compare before and after.
struct TFensterstand {
    std::vector<bool> werte;
    bool operator==(const TFensterstand &) const = default;
};

} // namespace

// While a run works the macro panel and the abort strip show, tool groups, file buttons,
// layer boxes and menus are disabled and the tool panels hidden; afterwards all is back.
TEST_F(MakroFenster, PanelmodusWaehrendDesLaufs)
{
    element<QAbstractButton>("Toolbutton158")->setChecked(true);
    element("pfeilpanel")->show();
    const auto stand = [this] {
        std::vector<bool> w;
        for (const char *n : {"Makropanel", "Makro1panel", "pfeilpanel", "Linienpanel", "Hintpanel"})
            w.push_back(sichtbar(n));
        for (const char *n : {"Toolbutton158", "Toolbutton161", "Toolbutton76", "SpeedButton59",
                              "ToolButton1", "ComboBox5"})
            w.push_back(aktiv(n));
        for (const char *n : {"&Datei", "Makros1", "A&nsicht", "&Hilfe"})
            w.push_back(menue(QString::fromUtf8(n))->isEnabled());
        return w;
    };
    const std::vector<bool> vorher = stand();
    std::vector<bool> waehrend;
    QString hinweis;
    beim_melden = [&] {
        waehrend = stand();
        hinweis = element<QLabel>("Hintpanel")->text();
    };
    lauf(QStringLiteral("(Bitte einen Punkt wählen) SHOWHINT (x) ALERT"));
    EXPECT_EQ(waehrend, (std::vector<bool>{true, true, false, false, true, false, false, false, true,
                                           false, false, false, false, false, true}));
    EXPECT_EQ(hinweis, QString::fromUtf8("Bitte einen Punkt wählen"));
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(aktiv("MakroAbbruchbutton"));
    // An error ends the run the same way.
    lauf(QStringLiteral("(y) SHOWHINT ADD"));
    EXPECT_EQ(meldungen.back(), QString::fromUtf8("Zuwenig Parameter für ADD"));
    EXPECT_EQ(stand(), vorher);
    // So does a macro file that cannot be loaded, and the macro folder is restored.
    const QString pfad = makropfad;
    const QString fehlt = ordner.filePath(QStringLiteral("fehlt/nicht.mak"));
    EXPECT_TRUE(makrodatei_ausfuehren(fehlt, true));
    EXPECT_EQ(meldungen.back(), QStringLiteral("Fehlende Datei: ") + fehlt);
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(makropfad, pfad);
}

// HIDEHINT hides the hint while the run goes on.
TEST_F(MakroFenster, HinweisVerbergen)
{
    bool mitten = true;
    beim_melden = [&] { mitten = sichtbar("Hintpanel"); };
    lauf(QStringLiteral("(a) SHOWHINT HIDEHINT (b) ALERT"));
    EXPECT_FALSE(mitten);
}

// The abort button stops a loop that would run for ever; clicks on the drawing meanwhile do
// nothing.
TEST_F(MakroFenster, AbbruchknopfMittenInDerSchleife)
{
    knopf("ToolButton119");
    const TWerkzeugcode code = werkzeugcode;
    // The clicks come once the loop runs (a loaded machine may take a while to start it).
    QTimer warten;
    int runden = 0;
    QObject::connect(&warten, &QTimer::timeout, fenster.get(), [this, &warten, &runden] {
        const bool laeuft = makrovariablen.size() > 43 && makrovariablen[43].wert.toInt() > 0;
        if (!laeuft && ++runden < 1000)
            return;
        warten.stop();
        klick(100, 100);
        klick(300, 200);
        QTest::mouseClick(element<QPushButton>("MakroAbbruchbutton"), Qt::LeftButton);
    });
    warten.start(10);
    lauf(QStringLiteral("/i 0 DEF 2000000000 { /i i INC DEF }"));
    EXPECT_EQ(makroabbruch, 1);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_GT(makrovariablen[43].wert.toInt(), 0);
    EXPECT_TRUE(lebende().empty());
    EXPECT_EQ(werkzeugcode, code);
    EXPECT_FALSE(sichtbar("Makropanel"));
    EXPECT_FALSE(sichtbar("Makro1panel"));
}

// Esc stops the run as the abort button does.
TEST_F(MakroFenster, EscMittenInDerSchleife)
{
    TasteImLauf esc(element("dummy"), Qt::Key_Escape);
    lauf(QStringLiteral("2000000000 { 1 POP }"));
    EXPECT_EQ(makroabbruch, 1);
    EXPECT_EQ(makrolaeuft, 0);
    EXPECT_FALSE(sichtbar("Makropanel"));
}

// A step limit stops a run as the abort button does.
TEST_F(MakroFenster, Schrittgrenze)
{
    makroschrittgrenze = 5000;
    lauf(QStringLiteral("/i 0 DEF 2000000000 { /i i INC DEF }"));
    EXPECT_EQ(makroabbruch, 1);
    EXPECT_LT(makrovariablen[43].wert.toInt(), 5000);
    makroschrittgrenze = 0;
}

// One run at a time: a start while a run works, or while a pick is pending, is refused and
// changes nothing.
TEST_F(MakroFenster, ZweiterStartAbgelehnt)
{
    const QString zweite = datei("zweite.mak", QByteArray("(zweite) ALERT\r\n#\r\n#\r\n"));
    bool dateilauf = true, knopflauf = true;
    QString pfad;
    beim_melden = [&] {
        if (meldungen.size() > 1)
            return;
        pfad = makropfad;
        dateilauf = makrodatei_ausfuehren(zweite, true);
        knopflauf = makro_starten(true);
    };
    lauf(QStringLiteral("(erste) ALERT 1"));
    EXPECT_FALSE(dateilauf);
    EXPECT_FALSE(knopflauf);
    EXPECT_EQ(meldungen, std::vector<QString>{QStringLiteral("erste")});
    EXPECT_EQ(pfad, makropfad);
    EXPECT_EQ(makrostapel, std::vector<QString>{QStringLiteral("1")});
    // A pick is pending.
    makrowartet = 1;
    EXPECT_FALSE(makrodatei_ausfuehren(zweite, true));
    EXPECT_FALSE(makro_starten(true));
    EXPECT_EQ(meldungen.size(), 1u);
    makrowartet = 0;
}

// The editor's run leaves its debug state: the stack and variables as they were, the run
// time, and the editor back at its place.
TEST_F(MakroFenster, EditorlaufBehaeltStapelUndZeit)
{
    editor->move(200, 100);
    editor->Label10->setText(QStringLiteral("0.00"));
    lauf(QStringLiteral("/breite 5 DEF 1 2"));
    EXPECT_EQ(makrostapel, (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(makrovariablen.back().name, QStringLiteral("breite"));
    EXPECT_TRUE(editor->Label10->text().endsWith(QStringLiteral(" s")));
    EXPECT_EQ(editor->x(), 200);
}

// "Makro ausführen..." runs the chosen compiled macro; the dialog starts in the macro folder.
TEST_F(MakroFenster, MenuebefehlMakroAusfuehren)
{
    DateidialogRecorder dialoge;
    const QString pfad = datei("menue.mak", QByteArray("$@\xA7vom Men\xFC\r\nALERT\r\n#\r\n#\r\n"));
    dialoge.waehlen(pfad);
    fenster->findChild<QAction *>(QStringLiteral("Makroausfhren1"))->trigger();
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Makro einbinden"));
    EXPECT_EQ(dialoge.anfragen[0].ordner, makropfad);
    EXPECT_EQ(meldungen, std::vector<QString>{QString::fromUtf8("vom Menü")});
    // A cancelled dialog runs nothing.
    dialoge.abbrechen();
    fenster->findChild<QAction *>(QStringLiteral("Makroausfhren1"))->trigger();
    EXPECT_EQ(meldungen.size(), 1u);
}

// A new drawing runs the autostart macro after it has been made.
TEST_F(MakroFenster, AutostartBeiNeuerZeichnung)
{
    autostartmakro = datei("auto.mak", QByteArray("-3\r\nAutostart\r\nGETPINFO\r\n/einheit\r\nm\r\nDEF\r\n#\r\n#\r\n"));
    zeichnunggeaendert = 0;
    fenster->Neu1Click();
    EXPECT_EQ(zeichnungsinfo.wert(3), QStringLiteral("Autostart"));
    EXPECT_EQ(einheit, 3);
    EXPECT_EQ(makropfad, ordner.path() + QLatin1Char('/'));
    EXPECT_FALSE(sichtbar("Makropanel"));
    autostartmakro.clear();
}
