// The line-style form opened through "&Eigene Linienstile...": the section check boxes, the
// rename prompt, line-pattern libraries written and read back, damaged libraries, Cancel, the
// standard library, and the pictures after a drawing brought its own styles.
#include "dateidialoghilfen.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "files/zeichnungsdatei.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "mainwindow/formulare.h"
#include "mainwindow/startwerte.h"
#include "platform/dienste.h"
#include "properties/linienstildialog.h"
#include "properties/schraffurdialog.h"
#include "platform/fspinedit.h"
#include "view/linienstile.h"
#include "windowfunctions/linienstiltabellen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture for the line-style form tests. Each test runs with the style tables saved before it and
// put back after it, and with the library path pointed into a temporary folder. Edits a test makes
// to the shared globals or to library files therefore do not carry over into the next test.
class Linienstildialog : public FensterTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before any style table is touched. TearDown undoes the steps below
        // in reverse order.
        FensterTest::SetUp();
        // schraffur_name is a global that outlives each test, so the forms are created on the
        // first run only. The rename test later reads that same shared prompt back.
        if (!schraffur_name)
            formulare_anlegen();
        // The styles are initialised before the snapshot is taken, so the tables that TearDown
        // restores are these initial ones.
        linienstile_init();
        vorher = linienmuster_sichern();
        // The old library path is kept so that TearDown can put it back. Saving and loading in the
        // tests then goes to standard.klm inside the temporary folder.
        altdatei = linienmusterdatei;
        linienmusterdatei = ordner.filePath(QStringLiteral("standard.klm"));
    }
    void TearDown() override
    {
        // linien_form is a global that the next test reuses, so it is only hidden here.
        if (linien_form)
            linien_form->hide();
        // The tables come back first, then the path, and the base teardown runs last. This mirrors
        // SetUp.
        linienmuster_zuruecksetzen(vorher);
        linienmusterdatei = altdatei;
        FensterTest::TearDown();
    }
    Tlinien_form &form()
    {
        // Opens the form the way a user does, through the menu action named EigeneLinienstile1.
        // processEvents lets the show take effect before visibility is checked.
        fenster->findChild<QAction *>(QStringLiteral("EigeneLinienstile1"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(linien_form && linien_form->isVisible());
        // The form is expected to be non-modal. The tests click its buttons directly, whereas the
        // modal rename prompt is answered through bei_dialog.
        EXPECT_FALSE(linien_form->isModal());
        return *linien_form;
    }
    // Reads a whole file for byte-for-byte comparisons. A failed open records a failure only, and
    // reading the unopened file then gives an empty array.
    static QByteArray lesen(const QString &pfad)
    {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Plants libraries that the program did not write itself. ASSERT_TRUE in a void helper returns
    // from this helper only, so the calling test carries on after a failed open.
    static void schreiben(const QString &pfad, const QByteArray &inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // QTemporaryDir deletes the folder, and every library written into it, when the fixture is
    // destroyed.
    QTemporaryDir ordner;
    TLinienmustertabellen vorher;
    QString altdatei;
};

} // namespace

// Each row gives a code, a check-box column and the code expected after toggling that column.
// Columns 1 and 10 swap 0 with 1 and 33 with 32. Column 7 turns 33, 32 and 36 into 0, 0 and 4, and
// turns 3, 1 and 2 into 32, 32 and 34.
TEST(Komplexcodes, KaestchenTabelle)
{
    const struct {
        int code, spalte, neu;
    } faelle[] = {
        {0, 1, 1},     {1, 1, 0},     {33, 10, 32},  {32, 10, 33},  // point, fill: bit 0
        {2, 2, 3},     {1, 2, 3},     {3, 2, 0},     {0, 2, 3},     {4, 2, 4}, // short line
        {3, 3, 2},     {1, 3, 2},     {2, 3, 0},     {6, 3, 4},     {0, 3, 2}, {5, 3, 6}, // long line
        {0, 4, 4},     {4, 4, 0},     {0, 5, 8},     {0, 6, 16},    // upright, slants
        {33, 7, 0},    {3, 7, 32},    {1, 7, 32},    {32, 7, 0},    {36, 7, 4}, {2, 7, 34},
        {65, 8, 0},    {0, 8, 64},    {129, 9, 0},   {7, 9, 132},
    };
    // The code and the column go into the failure message, so a failing row can be identified
    // inside the loop.
    for (const auto &f : faelle)
        EXPECT_EQ(komplexcode_umschalten(f.code, f.spalte), f.neu) << f.code << " Spalte " << f.spalte;
}

TEST_F(Linienstildialog, KaestchenUndFuellung)
{
    // Rows 1 to 3 of complex pattern 1 start at 33, 3 and 0.
    komplexemuster[1].codes[1] = 33;
    komplexemuster[1].codes[2] = 3;
    komplexemuster[1].codes[3] = 0;
    Tlinien_form &f = form();
    // Page 1 with entry 0 of namen is the view whose boxes edit komplexemuster[1]. Row r of boxes
    // edits codes[r].
    f.PageControl1->setCurrentIndex(1);
    f.namen->setCurrentIndex(0);
    // There are ten boxes per row, counted from 1. Row 1 column 7 is checkbox[7], row 2 column 7
    // is checkbox[17], and row 3 column 10 is checkbox[30].
    const auto box = [&](int reihe, int spalte) { return f.checkbox[size_t(10 * (reihe - 1) + spalte)]; };
    // 33: a filled square; "Füllung" enabled and checked, "Punkt" not.
    EXPECT_TRUE(box(1, 7)->isChecked());
    EXPECT_TRUE(box(1, 10)->isEnabled());
    EXPECT_TRUE(box(1, 10)->isChecked());
    EXPECT_FALSE(box(1, 1)->isEnabled());
    // "Füllung" only with a figure in the row.
    EXPECT_FALSE(box(2, 10)->isEnabled());
    EXPECT_FALSE(box(3, 10)->isEnabled());
    const QImage bild_vorher = linienstilbild(12);
    // A real mouse click drives the form's own handler. Column 7 on 33 gives 0, as in the table
    // test, and row 1 then loses its Füllung box.
    QTest::mouseClick(box(1, 7), Qt::LeftButton, {}, QPoint(4, box(1, 7)->height() / 2));
    EXPECT_EQ(komplexemuster[1].codes[1], 0);
    EXPECT_FALSE(box(1, 10)->isEnabled());
    // Row 2 held 3, which column 7 turns into 32. That enables Füllung for the row and disables
    // column 2.
    QTest::mouseClick(box(2, 7), Qt::LeftButton, {}, QPoint(4, box(2, 7)->height() / 2));
    EXPECT_EQ(komplexemuster[1].codes[2], 32);
    EXPECT_TRUE(box(2, 10)->isEnabled());
    EXPECT_FALSE(box(2, 2)->isEnabled());
    EXPECT_NE(linienstilbild(12), bild_vorher); // the picture follows
    // OK closes the form and keeps the edited code. Only Cancel goes back to the state at show
    // time.
    f.OKButton->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(komplexemuster[1].codes[2], 32);
}

TEST_F(Linienstildialog, Umbenennen)
{
    Tlinien_form &f = form();
    f.PageControl1->setCurrentIndex(0);
    // Entry 2 of ComboBox1 is musternamen[23]. The combo lists the names from index 21 on, as the
    // load test's check of entry 0 against musternamen[21] also shows.
    f.ComboBox1->setCurrentIndex(2);
    // The answer to the prompt is set up before the click that opens it.
    bei_dialog<Tschraffur_name>([](Tschraffur_name &p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Linienstil-Namen ändern"));
        EXPECT_EQ(p.Label1->text(), QStringLiteral("Name für Linienstil:"));
        EXPECT_EQ(p.schraffurname_neu->text(), QStringLiteral("Einfaches Muster 3"));
        // The new name contains a slash and a point. It is expected back as "Strich-Punkt 2_5",
        // with '-' and '_' in their places.
        p.schraffurname_neu->setText(QStringLiteral("Strich/Punkt 2.5"));
        p.Button1->click();
    });
    f.Umbenennen1->click();
    EXPECT_EQ(musternamen[23], QStringLiteral("Strich-Punkt 2_5"));
    EXPECT_EQ(f.ComboBox1->itemText(2), QStringLiteral("Strich-Punkt 2_5"));
    // The prompt is shared with the hatch dialog, so after the rename its title and label must
    // return to the hatch wording exactly, double blank included.
    EXPECT_EQ(schraffur_name->windowTitle(), QStringLiteral("Neue Schraffur"));
    EXPECT_EQ(schraffur_name->Label1->text(), QStringLiteral("Name  für neue Schraffur:"));
    f.OKButton->click();
}

TEST_F(Linienstildialog, BibliothekHinUndZurueckBytegleich)
{
    // Every question is answered Yes, so the load below goes ahead even though the drawing holds
    // an element.
    MeldungsRecorder meldungen(mrYes);
    Tlinien_form &f = form();
    f.PageControl1->setCurrentIndex(0);
    // Entry 4 of ComboBox1 edits row 16 of strichfolge and strichpaar.
    f.ComboBox1->setCurrentIndex(4);
    // "1,25" with a comma and "0.75" with a point are both read as decimals. The file later stores
    // them as 1,25 and 0,75.
    f.abstand[1]->setText(QStringLiteral("1,25"));
    emit f.abstand[1]->exited();
    f.abstand[2]->setText(QStringLiteral("0.75"));
    emit f.abstand[2]->exited();
    EXPECT_DOUBLE_EQ(strichfolge[16][1], 1.25);
    // After the edit, strichpaar[16][1] must equal the sum of strichfolge[16][1..12], and
    // strichpaar[16][2] must be 12.
    double summe = 0;
    for (size_t k = 1; k <= 12; ++k)
        summe += strichfolge[16][k];
    EXPECT_DOUBLE_EQ(strichpaar[16][1], summe);
    EXPECT_DOUBLE_EQ(strichpaar[16][2], 12);
    // fest 1 is written as TRUE and 2.5 as 2,5. The expected fragment follows these with 1, 3, 2,
    // 33, 64, which are the codes from index 1.
    komplexemuster[5] = TKomplexesmuster{1, 2.5f, {0, 1, 3, 2, 33, 64, 0, 0, 0, 0, 0, 0, 200}};
    // The name's CR LF is written as two blanks ("Zeile  Umbruch"), so the name stays on one line
    // of the library.
    musternamen[5] = QStringLiteral("Zeile\r\nUmbruch");
    const QString a = ordner.filePath(QStringLiteral("a.klm")), b = ordner.filePath(QStringLiteral("b.klm"));
    // anfragen records every file dialog request with its title and filter. waehlen picks the path
    // that the next dialog returns.
    DateidialogRecorder dialoge;
    dialoge.waehlen(a);
    f.SpeichernButton->click();
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Linienmuster speichern"));
    EXPECT_EQ(dialoge.anfragen[0].filter, QStringLiteral("Linienmuster (*.klm)|*.klm"));
    const QByteArray inhalt = lesen(a);
    // 601 CR LF pairs and 601 LF bytes in total mean that every line ends in CR LF and no bare LF
    // is left.
    EXPECT_EQ(inhalt.count("\r\n"), 601);
    EXPECT_EQ(inhalt.count('\n'), 601);
    EXPECT_TRUE(inhalt.startsWith("KLM\r\nKomplexes Muster 1\r\nFALSE\r\n1\r\n"));
    EXPECT_TRUE(inhalt.contains("\r\nZeile  Umbruch\r\nTRUE\r\n2,5\r\n1\r\n3\r\n2\r\n33\r\n64\r\n"));
    EXPECT_TRUE(inhalt.contains("\r\n1,25\r\n0,75\r\n"));
    EXPECT_EQ(linienmusterdatei, a);

    // Other tables, then the library loaded back; the drawing holds an element, so it asks.
    linie(0, 0, 10, 10, 0);
    // These three tables change after saving, and the load must bring all three back from the
    // file.
    komplexemuster[5].codes[1] = 7;
    strichfolge[16][1] = 9;
    musternamen[21] = QStringLiteral("anders");
    dialoge.waehlen(a);
    f.LadenButton->click();
    // The single question is the one asked before the styles are replaced while the drawing holds
    // an element.
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(QStringLiteral("Laden neuer Linienmuster")));
    EXPECT_EQ(dialoge.anfragen[1].titel, QStringLiteral("Linienmuster laden"));
    EXPECT_EQ(komplexemuster[5].codes[1], 1);
    EXPECT_DOUBLE_EQ(strichfolge[16][1], 1.25);
    EXPECT_EQ(musternamen[21], QStringLiteral("Einfaches Muster 1"));
    EXPECT_EQ(f.ComboBox1->itemText(0), QStringLiteral("Einfaches Muster 1"));
    dialoge.waehlen(b);
    f.SpeichernButton->click();
    // Saving the loaded tables again gives the same bytes, so a load followed by a save loses
    // nothing.
    EXPECT_EQ(lesen(b), inhalt);
    f.OKButton->click();
}

TEST_F(Linienstildialog, PunktGelesenUndBeschaedigtAendertNichts)
{
    // Each message is answered with OK. Every damaged load below must raise exactly one.
    MeldungsRecorder meldungen(mrOk);
    Tlinien_form &f = form();
    // A library written on a system with the decimal point.
    QByteArray punkt = linienmusterinhalt();
    // This changes the head of pattern 1 from FALSE and 1 to TRUE and 1.5, with a decimal point.
    punkt.replace("KLM\r\nKomplexes Muster 1\r\nFALSE\r\n1\r\n", "KLM\r\nKomplexes Muster 1\r\nTRUE\r\n1.5\r\n");
    const QString p = ordner.filePath(QStringLiteral("punkt.klm"));
    schreiben(p, punkt);
    DateidialogRecorder dialoge;
    dialoge.waehlen(p);
    f.LadenButton->click();
    EXPECT_TRUE(meldungen.meldungen().empty()); // an empty drawing: no question
    EXPECT_FLOAT_EQ(komplexemuster[1].festlaenge, 1.5f);
    EXPECT_EQ(komplexemuster[1].fest, 1);

    // Cut off half-way, and with a number of the wrong kind: nothing changes.
    const TLinienmustertabellen stand = linienmuster_sichern();
    const QByteArray ganz = linienmusterinhalt();
    QByteArray kaputt = ganz;
    kaputt.replace("\r\nEinfaches Muster 3\r\n", "\r\nEinfaches Muster 3\r\nzwölf\r\n");
    // The cases are: the first half of a valid library, an extra non-number line after a name, a
    // bare header, and a lowercase header followed by junk.
    const QByteArray faelle[] = {ganz.left(ganz.size() / 2), kaputt, QByteArray("KLM\r\n"), QByteArray("klm\r\nx")};
    for (const QByteArray &d : faelle) {
        // codes[1] is zeroed before each attempt, so a load that wrote part of pattern 1 before
        // failing would show in it.
        komplexemuster[1].codes[1] = 0;
        const QString pfad = ordner.filePath(QStringLiteral("kaputt.klm"));
        schreiben(pfad, d);
        const qsizetype zuvor = qsizetype(meldungen.meldungen().size());
        dialoge.waehlen(pfad);
        f.LadenButton->click();
        EXPECT_EQ(qsizetype(meldungen.meldungen().size()), zuvor + 1);
        const TLinienmustertabellen jetzt = linienmuster_sichern();
        EXPECT_EQ(jetzt.namen, stand.namen);
        EXPECT_EQ(jetzt.kopf, stand.kopf);
        EXPECT_EQ(jetzt.laengen, stand.laengen);
        EXPECT_EQ(komplexemuster[1].codes[1], 0);
        // The path stays at p, the last library that loaded.
        EXPECT_EQ(linienmusterdatei, p);
    }
    f.OKButton->click();
}

TEST_F(Linienstildialog, AbbrechenNimmtAllesSeitDemZeigenZurueck)
{
    Tlinien_form &f = form();
    // Cancel must return to the tables as they were when the form was shown, captured here.
    const TLinienmustertabellen beim_zeigen = linienmuster_sichern();
    const QImage bild = linienstilbild(71);
    // Editing row 12 and repainting preview 71 changes that picture. The check after Cancel thus
    // shows that the picture is painted back as well.
    strichfolge[12][1] = 42;
    f.linienvorschau_zeichnen(71);
    EXPECT_NE(linienstilbild(71), bild);
    // A file dialog in between (deactivation and activation) does not move the point of Cancel.
    DateidialogRecorder dialoge;
    // The dialog is cancelled, so Laden loads nothing but still takes focus away from the form.
    dialoge.abbrechen();
    f.LadenButton->click();
    // The window is deactivated and then reactivated, as happens around a real file dialog. The
    // point Cancel returns to must stay at the show.
    QApplication::setActiveWindow(fenster.get());
    QApplication::setActiveWindow(&f);
    // A change made after the dialog, which Cancel must undo as well.
    musternamen[1] = QStringLiteral("umbenannt");
    f.AbbrechenButton->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(linienmuster_sichern().namen, beim_zeigen.namen);
    EXPECT_EQ(linienmuster_sichern().laengen, beim_zeigen.laengen);
    EXPECT_EQ(linienstilbild(71), bild);
}

TEST_F(Linienstildialog, AlsStandard)
{
    // The user's own standard library. It is removed first so that the test starts without it.
    const QString eigene = benutzerkonfigordner() + QStringLiteral("/standard.klm");
    QFile::remove(eigene);
    ressourcenordner_setzen(ordner.path()); // no library shipped either
    Tlinien_form &f = form();
    // With no library shipped, the button writes no user file.
    f.StandardButton->click();
    EXPECT_FALSE(QFile::exists(eigene));
    // With a library shipped, the user's own is written and read first from then on.
    schreiben(ordner.filePath(QStringLiteral("standard.klm")), linienmusterinhalt());
    // A change made after opening, which the written file must carry.
    musternamen[2] = QStringLiteral("Mein Standard");
    f.StandardButton->click();
    ASSERT_TRUE(QFile::exists(eigene));
    // From now on the user's file is named ahead of the shipped one.
    EXPECT_EQ(standardlinienmusterdatei(), eigene);
    EXPECT_EQ(lesen(eigene), linienmusterinhalt());
    // Removed again so that it does not leak into later tests.
    QFile::remove(eigene);
    f.OKButton->click();
}

TEST_F(Linienstildialog, BilderNachDemLadenEinerZeichnung)
{
    // Own tables for complex pattern 3 and simple row 12. A line makes the drawing non-empty, and
    // the tables are then saved into the drawing file.
    komplexemuster[3] = TKomplexesmuster{0, 1.0f, {0, 33, 3, 33, 3, 0, 0, 0, 0, 0, 0, 0, 0}};
    strichfolge[12] = {0, 3, 1, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    strichpaar[12] = {0, 8, 12};
    linie(0, 0, 10, 10, 0);
    const QString zeichnung = ordner.filePath(QStringLiteral("stile.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(zeichnung));
    // Pictures 14 and 71 are captured as painted from these tables.
    RenderLines();
    const QImage komplex = linienstilbild(14), einfach = linienstilbild(71);
    // After the reset to the initial tables, picture 14 must differ. Otherwise the final check
    // would prove nothing.
    linienstile_init();
    EXPECT_NE(linienstilbild(14), komplex);
    zeichnung_leeren();
    // The drawing's own styles come back with the load.
    zeichnungsdatei_lesen(zeichnung);
    // Loading paints none of them; each is painted from the drawing's styles when asked for.
    for (const QImage &bild : linienbilder)
        EXPECT_TRUE(bild.isNull());
    // Repainted from the drawing's styles, both pictures equal those captured before the reset.
    EXPECT_EQ(linienstilbild(14), komplex);
    EXPECT_EQ(linienstilbild(71), einfach);
}
