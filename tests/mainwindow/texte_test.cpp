// The flowing-text tools on the real window: buttons, clicks, previews, the editor pass and the
// elements they leave; the commands "Text editieren" and "&Texteigenschaften...".
#include "modalhilfe.h"
#include "kernel/editorvorgaben.h"
#include "oberflaechentest.h"

#include "kernel/architektureinstellungen.h"
#include "kernel/bemassungsstil.h"
#include "kernel/global.h"
#include "kernel/objektzugriff.h"
#include "render/textbearbeitung.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "properties/texteditor.h"
#include "properties/texteigenschaften.h"
#include "kernel/textvorgaben.h"
#include "render/textzustand.h"
#include "platform/fspinedit.h"
#include "view/ansichtsbefehle.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>

namespace {

class Texte : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // SetUp fixes the text colour here because NoteTextEndToEnd finds RGB(0, 0, 160) again as
        // the object colour of the note's second line.
        textfarbe = RGB(0, 0, 160);
        textzweitfarbe = 0;
        textverlauf = 0;
        text3drichtung = 0;
        textzeilenabstand = 100;
        hinweisstift = 2;
        hinweisstil = 1;
        hinweispfeil = 4;
        // The editor settings are kept as strings. SettingsThatAreNoIntegersCountAsTheirDefaults
        // expects the editor to fall back to these same values, 150, 100 and 4, and to write them
        // back after OK.
        editorzeilenbreite = QStringLiteral("150");
        editorzeilenabstand = QStringLiteral("100");
        editorabsatzformat = QStringLiteral("4");
        beschriftungenanzeigen = 1;
        cursorclip(0);
        // Toolbutton162 is clicked at the end of SetUp. With this group value, every test starts
        // with werkzeugcode 500, which TheGroupAndToolButtonsSetTheCodes checks first.
        gruppenwerkzeug_text = 500;
        // The text panel's boxes as the start-up fills them.
        for (const auto &[name, eintrag] : {std::pair{"FontlistCL", "Arial"}, std::pair{"TexthoeheCL", "3,5"}}) {
            auto *box = element<QComboBox>(name);
            ASSERT_NE(box, nullptr);
            // The entry is added only when it is missing, so the following findText always finds
            // it and setCurrentIndex never gets -1.
            if (box->findText(QString::fromLatin1(eintrag)) < 0)
                box->addItem(QString::fromLatin1(eintrag));
            box->setCurrentIndex(box->findText(QString::fromLatin1(eintrag)));
        }
        // The tool is chosen only after the font and height boxes hold their values, so texts
        // placed by the tests use Arial at 3,5.
        knopf("Toolbutton162");
    }

    // A click that opens the editor: it takes the text and closes with OK (or cancel).
    void klick_schreiben(int x, int y, const QString &text, float *winkel = nullptr, bool ok = true)
    {
        // The dialog handler must be registered before the click, because the click opens the
        // modal editor and does not return until the editor closes.
        schreiben(text, winkel, ok);
        klick_in_den_editor(x, y);
    }
    // A click that opens the editor, whose action is queued.
    void klick_in_den_editor(int x, int y)
    {
        bewegen(x, y);
        wieder_aktiv();
        QTest::mousePress(flaeche, Qt::LeftButton, {}, maus);
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, maus);
        // The form looks at its loss of focus to the editor once events run again, and it gets
        // the focus back: both settle before the next mouse move, as they do for a user.
        QApplication::processEvents();
        // Activation can lag behind the editor's closing. The test waits up to 5 s for it, so the
        // next bewegen reaches an active window.
        if (!fenster->isActiveWindow()) {
            fenster->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get(), 5000));
        }
        // A second pass lets the activation events themselves run before the caller goes on.
        QApplication::processEvents();
    }
    // A plain click for clicks that open no editor, with no event pass after the release.
    void klick(int x, int y)
    {
        bewegen(x, y);
        wieder_aktiv();
        QTest::mousePress(flaeche, Qt::LeftButton, {}, maus);
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, maus);
    }
    // The modal editor deactivated the form; the timer that notices its return is off.
    static void wieder_aktiv()
    {
        QApplication::processEvents();
        // The flag is set by hand because the timer that would notice the window's return is off
        // in these tests.
        fensteraktiv = 1;
    }
    static void schreiben(const QString &text, float *winkel = nullptr, bool ok = true)
    {
        // The angle is read before any typing, so it is the value the editor shows as it opens.
        // BitBtn1 closes with OK and BitBtn2 with cancel.
        bei_dialog<TfTextEditor>([text, winkel, ok](TfTextEditor &d) {
            if (winkel)
                *winkel = d.textwinkel->Value();
            QTest::keyClicks(d.RichEdit1, text);
            (ok ? d.BitBtn1 : d.BitBtn2)->click();
        });
    }
};

TEST_F(Texte, TheGroupAndToolButtonsSetTheCodes)
{
    EXPECT_EQ(werkzeugcode, 500);
    EXPECT_FALSE(element<QToolButton>("ToolButton27")->icon().isNull());
    EXPECT_FALSE(element<QToolButton>("Toolbutton162")->icon().isNull());
    struct Fall {
        const char *knopf;
        int code;
    };
    // Each text tool button must set both the current tool code and the group's code to its own
    // value.
    for (const Fall &f : {Fall{"ToolButton192", 502}, Fall{"ToolButton193", 503}, Fall{"ToolButton199", 504},
                          Fall{"ToolButton27", 500}}) {
        knopf(f.knopf);
        EXPECT_EQ(werkzeugcode, f.code) << f.knopf;
        EXPECT_EQ(gruppenwerkzeug_text, f.code);
        EXPECT_FALSE(element<QToolButton>(f.knopf)->icon().isNull()) << f.knopf;
    }
    // ToolButton27 was the last case, so the group code is 500 again, and Toolbutton162 brings
    // back 500 after a detour through Toolbutton161.
    knopf("Toolbutton161");
    knopf("Toolbutton162");
    EXPECT_EQ(werkzeugcode, 500);
}

TEST_F(Texte, NoteTextEndToEnd)
{
    knopf("ToolButton199");
    bewegen(300, 300);
    // The reference picture is taken with the cursor away from the clicks and before anything is
    // drawn, for the comparison at the end of the test.
    const QImage vorher = [this] {
        TFenster::clr();
        return bildschirm();
    }();

    klick(100, 200);
    bewegen(150, 170);
    bewegen(200, 150);
    klick(200, 150);
    bewegen(250, 150);
    bewegen(320, 150);
    // The third click is at y 160, yet the second line ends at (300, 150): the shoulder stays
    // level with the second point.
    klick_schreiben(300, 160, QStringLiteral("Hinweis"));

    const auto texte = lebende_der_art(art_fliesstext);
    const auto linien = lebende_der_art(1);
    ASSERT_EQ(texte.size(), 1u);
    ASSERT_EQ(linien.size(), 2u);
    // All three elements carry the current undo level, which is why the single rueckgaengig below
    // removes them together.
    for (int32_t i : {texte[0], linien[0], linien[1]})
        EXPECT_EQ(undozustand(i), undostufe);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(linien[0], x1, y1, x2, y2);
    EXPECT_EQ((std::array<double, 4>{x1, y1, x2, y2}), (std::array<double, 4>{100, 200, 200, 150}));
    // The line start matches hinweispfeil and the pen matches hinweisstift from SetUp.
    EXPECT_EQ(letzterlinienanfang, 4);
    EXPECT_EQ(letzteslinienende, 0);
    uint8_t stift_ = 0;
    stift(linien[0], stift_);
    EXPECT_EQ(stift_, 2);
    linienpunkte(linien[1], x1, y1, x2, y2);
    EXPECT_EQ((std::array<double, 4>{x1, y1, x2, y2}), (std::array<double, 4>{200, 150, 300, 150}));
    int32_t farbe = 0;
    objektfarbe(linien[1], farbe);
    EXPECT_EQ(farbe, RGB(0, 0, 160));
    EXPECT_EQ(zeichenstift, 0); // the current pen comes back

    // The text ends at point 3 and stands on the shoulder.
    QString schrift;
    float hoehe = 0, breite = 0, winkel = 0;
    uint8_t absatz = 0, verlauf = 0, richtung = 0, tiefe = 0, abstand = 0;
    fliesstextformat(texte[0], schrift, hoehe, breite, winkel, absatz, verlauf, richtung, tiefe, abstand);
    double x = 0, y = 0;
    uint8_t n = 0;
    fliesstextzeilen(texte[0], x, y, n);
    // fliesstextzeilen fills the global textzeilen, and the typed line is found at index 1.
    EXPECT_EQ(textzeilen[1], QStringLiteral("Hinweis"));
    EXPECT_EQ(absatz, 4);
    EXPECT_FLOAT_EQ(winkel, 0);
    EXPECT_FLOAT_EQ(hoehe, 3.5f);
    EXPECT_NEAR(x, 300 - breite, 1e-4);
    // The text sits above the shoulder by 1.2 × 1.38 × height. For 3.5 this is 1.656 × 3.5 =
    // 5.796, so y is 144.204.
    EXPECT_NEAR(y, 150 - 1.2 * 1.38 * 3.5, 1e-4);
    EXPECT_EQ(editorabsatzformat, QStringLiteral("4"));
    EXPECT_EQ(werkzeugcode, 504);
    // The note tool stays selected, with its phase back at 1 for the next note.
    EXPECT_EQ(aktuelle_phase(), 1);

    // One undo takes all three.
    rueckgaengig();
    EXPECT_TRUE(lebende().empty());

    // "Abbrechen" creates nothing, and the previews leave no trace.
    fenster->Figurzeichnen();
    // The undo level is kept so the test can show that a cancelled editor does not advance it.
    const int8_t stufe = undostufe;
    klick(100, 200);
    bewegen(200, 150);
    klick(200, 150);
    bewegen(330, 150);
    klick_schreiben(330, 150, QStringLiteral("weg"), nullptr, false);
    EXPECT_EQ(undostufe, stufe);
    EXPECT_TRUE(lebende().empty());
    // After moving away and clearing, the screen must equal the first picture, so no preview pixel
    // may remain.
    bewegen(300, 300);
    TFenster::clr();
    EXPECT_EQ(bildschirm(), vorher);
}

TEST_F(Texte, DirectionTextsTakeTheirAngle)
{
    struct Fall {
        const char *knopf;
        QPoint zweiter;
        float winkel;
    };
    // The direction runs from (200, 200) to the second point, with y counted upwards.
    // ToolButton192 takes it as it is. ToolButton193 turns it by 90°: for example (250, 287) lies
    // 50 right and 87 below, about 300°, and plus 90 gives 30. 270° plus 90 stays 360 and is not
    // folded to 0.
    const Fall faelle[] = {
        {"ToolButton193", {200, 300}, 360},  // 270° turned on by 90°
        {"ToolButton193", {250, 287}, 30},   // 300°
        {"ToolButton193", {106, 234}, 290},  // 200°
        {"ToolButton192", {300, 200}, 0},
        {"ToolButton192", {200, 100}, 90},
    };
    for (const Fall &f : faelle) {
        knopf(f.knopf);
        klick(200, 200);
        bewegen(f.zweiter.x(), f.zweiter.y());
        float gezeigt = -1;
        klick_schreiben(f.zweiter.x(), f.zweiter.y(), QStringLiteral("Richtung"), &gezeigt);
        // The editor already shows the final angle when it opens, before the text is typed.
        EXPECT_FLOAT_EQ(gezeigt, f.winkel) << f.knopf << " " << f.zweiter.x();
        const auto texte = lebende_der_art(art_fliesstext);
        ASSERT_FALSE(texte.empty());
        QString schrift;
        float hoehe = 0, breite = 0, winkel = 0;
        uint8_t absatz = 0, verlauf = 0, richtung = 0, tiefe = 0, abstand = 0;
        fliesstextformat(texte.back(), schrift, hoehe, breite, winkel, absatz, verlauf, richtung, tiefe, abstand);
        EXPECT_FLOAT_EQ(winkel, f.winkel);
        double x = 0, y = 0;
        uint8_t n = 0;
        fliesstextzeilen(texte.back(), x, y, n);
        // Whatever the direction, the text is anchored at the first click.
        EXPECT_EQ((QPointF(x, y)), QPointF(200, 200));
        EXPECT_EQ(aktuelle_phase(), 1);
    }
}

TEST_F(Texte, SettingsThatAreNoIntegersCountAsTheirDefaults)
{
    // Neither "breit" nor "1,5" parses as an integer, and the paragraph format is empty. All three
    // must count as their defaults.
    editorzeilenbreite = QStringLiteral("breit");
    editorzeilenabstand = QStringLiteral("1,5");
    editorabsatzformat = QString();
    knopf("ToolButton27");
    bewegen(50, 60);
    bei_dialog<TfTextEditor>([](TfTextEditor &d) {
        EXPECT_EQ(d.SpinEdit3->value(), 150);
        EXPECT_EQ(d.SpinEdit1->value(), 100);
        EXPECT_FALSE(d.spbWordWrap->isChecked());
        QTest::keyClicks(d.RichEdit1, QStringLiteral("frei"));
        d.BitBtn1->click();
    });
    // The press is sent directly because the editor opens on this click and the handler is already
    // waiting.
    QTest::mousePress(flaeche, Qt::LeftButton, {}, maus);
    QTest::mouseRelease(flaeche, Qt::LeftButton, {}, maus);
    ASSERT_EQ(lebende_der_art(art_fliesstext).size(), 1u);
    // After OK the defaults replace the unreadable values in the settings.
    EXPECT_EQ(editorzeilenbreite, QStringLiteral("150"));
    EXPECT_EQ(editorzeilenabstand, QStringLiteral("100"));
    EXPECT_EQ(editorabsatzformat, QStringLiteral("4"));
}

// The editor opens with the keyboard in its text, for a new text as in "Text editieren": what
// is typed at once lands in the text, and the space bar does not press "Neu".
TEST_F(Texte, TheEditorTakesTheFirstKeysIntoItsText)
{
    const auto tippen = [](const QString &tasten, QString &gesehen) {
        bei_dialog<TfTextEditor>([tasten, &gesehen](TfTextEditor &d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            QWidget *fokus = QApplication::focusWidget();
            // If no widget has focus, the keys are not sent and the text check below fails instead
            // of crashing.
            EXPECT_EQ(fokus, d.RichEdit1) << (fokus ? fokus->objectName().toStdString() : "kein Fokus");
            if (fokus)
                QTest::keyClicks(fokus, tasten);
            gesehen = d.RichEdit1->toPlainText();
            d.BitBtn1->click();
        });
    };
    knopf("ToolButton27");
    QString gesehen;
    tippen(QStringLiteral("Hallo"), gesehen);
    klick_in_den_editor(80, 90);
    EXPECT_EQ(gesehen, QStringLiteral("Hallo"));
    ASSERT_EQ(lebende_der_art(art_fliesstext).size(), 1u);

    // Texteditieren1 edits gefundenesobjekt, so the new text is picked before the action is
    // triggered.
    gefundenesobjekt = lebende_der_art(art_fliesstext)[0];
    tippen(QStringLiteral(" "), gesehen);
    fenster->findChild<QAction *>(QStringLiteral("Texteditieren1"))->trigger();
    // Six characters means "Hallo" plus the typed space: the space went into the text and did not
    // press a button.
    EXPECT_EQ(gesehen.size(), 6) << gesehen.toStdString();
    EXPECT_EQ(gesehen.trimmed(), QStringLiteral("Hallo"));
    double x = 0, y = 0;
    uint8_t n = 0;
    fliesstextzeilen(lebende_der_art(art_fliesstext)[0], x, y, n);
    EXPECT_EQ(textzeilen[1].trimmed(), QStringLiteral("Hallo"));
}

TEST_F(Texte, EditingThePickedTextAndItsProperties)
{
    knopf("ToolButton27");
    klick_schreiben(80, 90, QStringLiteral("alt"));
    const int32_t text = lebende_der_art(art_fliesstext).at(0);

    gefundenesobjekt = text;
    bei_dialog<TfTextEditor>([](TfTextEditor &d) {
        EXPECT_EQ(d.RichEdit1->toPlainText(), QStringLiteral("alt"));
        // While the editor is open for an existing text, the tool code is 501 and text entry is
        // marked active. Both are reset after OK, as checked below.
        EXPECT_EQ(werkzeugcode, 501);
        EXPECT_EQ(texteingabeaktiv, 1);
        d.RichEdit1->selectAll();
        QTest::keyClicks(d.RichEdit1, QStringLiteral("neu"));
        d.BitBtn1->click();
    });
    fenster->findChild<QAction *>(QStringLiteral("Texteditieren1"))->trigger();
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(textobjekt, 0);
    ASSERT_EQ(lebende_der_art(art_fliesstext).size(), 1u);
    double x = 0, y = 0;
    uint8_t n = 0;
    fliesstextzeilen(lebende_der_art(art_fliesstext)[0], x, y, n);
    EXPECT_EQ(textzeilen[1], QStringLiteral("neu"));

    // Every living element is marked before bereichsfunktionen_aktiv, so Texteigenschaften1 acts
    // on the selection.
    for (int32_t i : lebende())
        auswahlmarke_setzen(i, 1);
    fenster->bereichsfunktionen_aktiv();
    bei_dialog<TTextEigenschaften>([](TTextEigenschaften &d) {
        d.CheckBox3->click();
        d.OKButton->click();
    });
    fenster->findChild<QAction *>(QStringLiteral("Texteigenschaften1"))->trigger();
    fliesstextzeilen(lebende_der_art(art_fliesstext)[0], x, y, n);
    EXPECT_EQ(textformatzeilen[1], QStringLiteral("222"));
}

} // namespace

// The status line shows where the text goes: the point under the cursor as the click will
// snap it, at every move and while the editor is open after the click, not the point of the
// move before.
TEST_F(Texte, TheStatusLineShowsThePointOfTheText)
{
    koordinatenanzeige = 1;
    nachkommastellen = 2;
    fangaktiv = 1;
    rasteranzeigen = 1;
    rasterabstand = yrasterabstand = 10;
    rasterursprungx = rasterursprungy = 0;
    rasterwinkel = 0;
    // The status line shows y negated, so screen row 150 reads as -150.00. The check at (400, 300)
    // below shows the same sign rule.
    const QString hier = QStringLiteral("  X: 100.00 mm   Y: -150.00 mm");
    bewegen(400, 300);
    ASSERT_TRUE(statustext().startsWith(QStringLiteral("  X: 400.00 mm   Y: -300.00 mm"))) << statustext().toStdString();
    // One move, as a quick hand makes it, to a point the grid takes to (100, 150).
    maus = QPoint(103, 148);
    // A single QTest::mouseMove is used instead of bewegen, so there is no earlier move whose
    // point the status line could still show.
    QTest::mouseMove(flaeche, maus);
    EXPECT_TRUE(statustext().startsWith(hier)) << statustext().toStdString();
    QString imeditor;
    // The status text is read while the editor is open, then the editor is cancelled, so no text
    // is created.
    bei_dialog<TfTextEditor>([&imeditor, this](TfTextEditor &d) {
        imeditor = statustext();
        d.BitBtn2->click();
    });
    wieder_aktiv();
    QTest::mousePress(flaeche, Qt::LeftButton, {}, maus);
    QTest::mouseRelease(flaeche, Qt::LeftButton, {}, maus);
    EXPECT_TRUE(imeditor.startsWith(hier)) << imeditor.toStdString();
}
