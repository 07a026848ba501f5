// Macros that ask for points, lines and arcs clicked on the surface, from the editor and from
// a macro file; texts, areas, dimensions, groups, the coordinate system's turn and the sheet.
#include "makrofenstertest.h"
#include "modalhilfe.h"

#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/eingabepunkte.h"
#include "kernel/overlayzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/werkzeug.h"
#include "macros/makrointerpreter.h"
#include "mainwindow/fenster.h"
#include "platform/zahlenformat.h"
#include "kernel/werkzeugzustand.h"

#include <QFile>
#include <QTest>

namespace {

// The using declarations make the base's window and click helpers public. The lambdas in
// AbbruchArtenAusEinerMakrodatei receive a Picks& and can call them.
class Picks : public MakroFensterTest {
public:
    using OberflaechenTest::fenster;
    using OberflaechenTest::klick;
    using OberflaechenTest::rechtsklick;

protected:
    // The editor the answered pick shows again resumes the run at once and is closed.
    void antwort_im_editor()
    {
        // When the editor shows again, Timer2 is stopped and its handler called directly. The run
        // then resumes without waiting for the timer, and the editor is closed.
        bei_dialog<TMakroeditor>([](TMakroeditor &d) {
            d.Timer2->stop();
            d.Timer2Timer();
            d.close();
        });
    }
    // A click that answers a pick made from the editor.
    void pickklick(int x, int y, Qt::MouseButton taste = Qt::LeftButton)
    {
        bewegen(x, y);
        // The handler must be registered before the press, because answering the pick is what
        // brings the editor back.
        antwort_im_editor();
        QTest::mousePress(flaeche, taste, {}, maus);
        QTest::mouseRelease(flaeche, taste, {}, maus);
    }
    // The variable's text is read as a macro number.
    double zahl(const QString &name) const { return makrozahl(variable(name)); }
    // A macro file run as a user menu runs it.
    void menuelauf(const QByteArray &programm)
    {
        const QString pfad = ordner.filePath(QStringLiteral("pick.mak"));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(programm);
        f.close();
        // menuelauf does not go through lauf, so recorded messages are cleared here.
        meldungen.clear();
        ASSERT_TRUE(makrodatei_ausfuehren(pfad, true));
    }
};

TEST_F(Picks, KlickAusDemEditor)
{
    // GETCURSOR switches to tool 39, sets makrowartet to 1 and hides the editor. The click at
    // (100, 50) pushes x 100, y -50 and button 1, then tool 100 returns.
    lauf(QStringLiteral("GETCURSOR cursorx cursory mousebutton"));
    EXPECT_EQ(werkzeugcode, 39);
    EXPECT_EQ(makrowartet, 1);
    EXPECT_FALSE(editor->isVisible());
    pickklick(100, 50);
    EXPECT_EQ(makrowartet, 0);
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(stapel(), (std::vector<QString>{"100", "-50", "1"}));
}

TEST_F(Picks, PickAlsLetzterBefehlDesHauptprogramms)
{
    // The pick is the program's first command, followed by "#" lines and a label.
    lauf(QStringLiteral("GETCURSOR\r\n#\r\nunter#\r\n1\r\n#\r\n"));
    ASSERT_EQ(werkzeugcode, 39);
    pickklick(100, 50);
    EXPECT_EQ(makrowartet, 0);
    EXPECT_FALSE(makro_aktiv());
    EXPECT_EQ(zahl(QStringLiteral("cursorx")), 100);
    EXPECT_EQ(zahl(QStringLiteral("cursory")), -50);
    // The first end line is handled as an operand, then the run ends before the label.
    EXPECT_EQ(stapel(), (std::vector<QString>{"#"}));
}

// Four ways end the same waiting macro file, each with the click kind expected afterwards: 1 for a
// left click, 2 for right click, cancel and Esc.
TEST_F(Picks, AbbruchArtenAusEinerMakrodatei)
{
    struct {
        const char *name;
        std::function<void(Picks &)> ende;
        uint8_t taste;
    } const faelle[] = {
        {"links", [](Picks &t) { t.klick(30, 40); }, 1},
        {"rechts", [](Picks &t) { t.rechtsklick(30, 40); }, 2},
        {"Abbruchknopf", [](Picks &) { makro_abbrechen(); }, 2},
        {"Esc",
         [](Picks &t) {
             QWidget *ziel = QApplication::focusWidget();
             // Esc goes to the focused widget, or to the main window when nothing has focus.
             QTest::keyClick(ziel ? ziel : static_cast<QWidget *>(t.fenster.get()), Qt::Key_Escape);
         },
         2},
    };
    for (const auto &f : faelle) {
        menuelauf("GETCURSOR\r\nmousebutton\r\n#\r\n#\r\n");
        EXPECT_EQ(werkzeugcode, 39) << f.name;
        // A macro file keeps the editor hidden and its source check stopped.
        EXPECT_FALSE(editor->Timer1->isActive()) << f.name;
        f.ende(*this);
        (void)QTest::qWaitFor([] { return makrowartet != 1; }, 10000);
        ASSERT_EQ(makrowartet, 0) << f.name;
        EXPECT_EQ(makroklickart, f.taste) << f.name;
        EXPECT_TRUE(meldungen.empty()) << f.name;
        EXPECT_FALSE(makro_aktiv()) << f.name;
        EXPECT_EQ(werkzeugcode, 100) << f.name;
    }
}

TEST_F(Picks, LinieUndBogenAuchImGedrehtenSystem)
{
    // Each angle starts from an empty drawing with the origin at (300, 300), so the same user
    // coordinates land elsewhere on screen.
    for (const double winkel : {0.0, 90.0, 30.0}) {
        leeren();
        koordinatensystemwinkel = winkel;
        koordinatenursprungx = koordinatenursprungy = 300;
        // Makes a line from (20, -60) to (120, -60) and an arc around (60, -150) with radius 30
        // from 10 to 80 degrees.
        lauf(QStringLiteral("20 -60 MOVETO 120 -60 LINETO 60 -150 30 10 80 ARC"));
        ASSERT_EQ(lebende().size(), 2u);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(lebende()[0], x1, y1, x2, y2);
        lauf(QStringLiteral("GETLINE"));
        // Clicking the stored midpoint hits the line whatever the rotation. The variables must
        // still come back in user coordinates.
        pickklick(int(std::lround((x1 + x2) / 2)), int(std::lround((y1 + y2) / 2)));
        ASSERT_EQ(makrowartet, 0);
        // The pick was the last command: the end line follows the element on the stack.
        EXPECT_EQ(stapel(), (std::vector<QString>{QString::number(lebende()[0]), "#"})) << winkel;
        EXPECT_NEAR(zahl(QStringLiteral("linex1")), 20, 1e-6) << winkel;
        EXPECT_NEAR(zahl(QStringLiteral("liney1")), -60, 1e-6) << winkel;
        EXPECT_NEAR(zahl(QStringLiteral("linex2")), 120, 1e-6) << winkel;
        EXPECT_NEAR(zahl(QStringLiteral("liney2")), -60, 1e-6) << winkel;
        // The arc: a point on it at 45 degrees in user terms.
        double mx = 0, my = 0, rx = 0, ry = 0;
        float w1 = 0, w2 = 0, w3 = 0;
        bogendaten(lebende()[1], mx, my, rx, ry, w1, w2, w3);
        // Mid angle of the stored arc in radians. Stored angles of 10 and 80 give 45 degrees,
        // about 0.785.
        const double mitte = (w1 + w2) / 2 * M_PI / 180;
        lauf(QStringLiteral("GETARC"));
        // y is subtracted because screen y grows downward.
        pickklick(int(std::lround(mx + rx * std::cos(mitte))), int(std::lround(my - rx * std::sin(mitte))));
        EXPECT_NEAR(zahl(QStringLiteral("arcxm")), 60, 1e-6) << winkel;
        EXPECT_NEAR(zahl(QStringLiteral("arcym")), -150, 1e-6) << winkel;
        EXPECT_NEAR(zahl(QStringLiteral("arcrx")), 30, 1e-6) << winkel;
        // The angles are floats, so the tolerance is looser than for lengths.
        EXPECT_NEAR(zahl(QStringLiteral("arcw1")), 10, 1e-4) << winkel;
        EXPECT_NEAR(zahl(QStringLiteral("arcw2")), 80, 1e-4) << winkel;
    }
}

TEST_F(Picks, DanebenUndNichtLinksGibtKeinElement)
{
    lauf(QStringLiteral("20 -100 MOVETO 220 -100 LINETO"));
    lauf(QStringLiteral("GETLINE"));
    // (120, 100) lies on the line from (20, -100) to (220, -100), so GETLINE finds it.
    pickklick(120, 100);
    EXPECT_NE(variable(QStringLiteral("linex2")), QStringLiteral("0"));
    // A right click after a pick that found a line hands over none.
    lauf(QStringLiteral("GETARC"));
    pickklick(120, 100, Qt::RightButton);
    EXPECT_EQ(stapel(), (std::vector<QString>{"0", "#"}));
    lauf(QStringLiteral("GETLINE"));
    // (300, 300) is far from the line: 0 is pushed and all four line variables become "0".
    pickklick(300, 300);
    EXPECT_EQ(stapel(), (std::vector<QString>{"0", "#"}));
    for (const char *n : {"linex1", "liney1", "linex2", "liney2"})
        EXPECT_EQ(variable(QString::fromLatin1(n)), QStringLiteral("0")) << n;
}

TEST_F(Picks, GruppeUeberEinenPick)
{
    // The run pauses at GETCURSOR inside the open group. After the click the second LINETO and
    // ENDGROUP still land in that group.
    lauf(QStringLiteral("g BEGINGROUP 0 -10 MOVETO 10 -10 LINETO GETCURSOR 20 -10 LINETO ENDGROUP"));
    pickklick(200, 200);
    ASSERT_EQ(makrowartet, 0);
    std::vector<TObjektart> arten;
    for (int32_t i : lebende())
        arten.push_back(objektart(i));
    EXPECT_EQ(arten, (std::vector<TObjektart>{art_gruppenanfang, art_linie, art_linie, art_gruppenende}));
    EXPECT_TRUE(meldungen.empty());
    // A new run has no open group, so ENDGROUP reports an error.
    lauf(QStringLiteral("ENDGROUP"));
    EXPECT_EQ(meldung(), QStringLiteral("ENDGROUP ohne GROUP"));
}

TEST_F(Picks, RueckmeldungUndAndereWerkzeuge)
{
    // From the current point (10, -10), GETCURSORPLUS turns on the pointer line with the reference
    // at (10, 10).
    lauf(QStringLiteral("10 -10 MOVETO GETCURSORPLUS"));
    EXPECT_EQ(makrozeigerlinie, 1);
    EXPECT_EQ(referenzpunktx, 10);
    EXPECT_EQ(referenzpunkty, 10);
    // Choosing another tool while the run waits ends the run.
    werkzeugcode = 1;
    // Restarts the window's tool handling with tool 1 chosen.
    TFenster::startparameter();
    EXPECT_FALSE(makro_aktiv());
    // With four operands there is no message; (20, 10) becomes the second pointer point.
    lauf(QStringLiteral("0 0 20 10 GETCURSORMOVE"));
    EXPECT_EQ(meldung(), QString());
    EXPECT_EQ(werkzeugcode, 39);
    EXPECT_EQ(makrozeigerverschieben, 1);
    EXPECT_EQ(makrozeigerx2, 20);
    EXPECT_EQ(makrozeigery2, 10);
    antwort_im_editor();
    makro_abbrechen();
    EXPECT_FALSE(makro_aktiv());
    // Three operands are too few: the run reports it and the tool stays 1.
    lauf(QStringLiteral("0 20 10 GETCURSORMOVE"));
    EXPECT_EQ(meldung(), QString::fromUtf8("Zuwenig Parameter für GETCURSORMOVE"));
    EXPECT_EQ(werkzeugcode, 1);
}

TEST_F(MakroFensterTest, TexteFlaechenUndBlatt)
{
    lauf(QStringLiteral("a b 2 SHOWBLOCK"));
    ASSERT_EQ(lebende_der_art(art_fliesstext).size(), 1u);
    const auto *text = objektsatz<Tfliestextdaten>(lebende_der_art(art_fliesstext)[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->zeilenzahl, 2);
    EXPECT_EQ(text->zeilen[1], QStringLiteral("a"));
    EXPECT_GT(text->boxbreite, 0);
    leeren();
    lauf(QString::fromUtf8("$@§ SHOW"));
    // After the drawing is emptied, SHOWBLOCK asks for 300 lines and fails with a fatal-error
    // message.
    lauf(QStringLiteral("300 SHOWBLOCK"));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei SHOWBLOCK"));

    // The 10 by 10 square measures 100. At scale 100 the area is divided by 100 squared and prints
    // as "0,01" with a comma. MEASURE with no points gives 0.
    lauf(QStringLiteral("0 0 10 0 10 10 0 10 4 MEASURE"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"100"}));
    zeichnungsmassstab = 100;
    lauf(QStringLiteral("0 0 10 0 10 10 0 10 4 MEASURE 0 MEASURE"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"0,01", "0"}));
    zeichnungsmassstab = 1;

    lauf(QStringLiteral("0 0 10 0 5 5 MEASURELINE"));
    EXPECT_EQ(lebende_der_art(art_bemassung).size(), 1u);

    // 350 + 20 = 370 wraps to 10 degrees.
    lauf(QStringLiteral("350 ROTATE 20 ROTATE"));
    EXPECT_EQ(koordinatensystemwinkel, 10);
    lauf(QStringLiteral("0 ROTATE"));
    EXPECT_EQ(koordinatensystemwinkel, 0);

    lauf(QStringLiteral("297 210 SETFORMAT workb paperleft"));
    EXPECT_EQ(blattbreite, 297);
    EXPECT_EQ(blatthoehe, 210);
    EXPECT_EQ(blattlinks, 4852);
    EXPECT_EQ(blattoben, 4895);
    EXPECT_EQ(stapel(), (std::vector<QString>{"297", "4852"}));
    // A width of 0, a width of 1E9 and a non-number each leave the sheet at 297 without any
    // message.
    lauf(QStringLiteral("0 210 SETFORMAT 1E9 5 SETFORMAT x 5 SETFORMAT"));
    EXPECT_EQ(blattbreite, 297);
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
