// The text editor driven through its controls, its files, and the editing of a placed text.
#include "dateidialoghilfen.h"
#include "kernel/editorvorgaben.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/zeichnungsinfo.h"
#include "mainwindow/fenster.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/farbauswahl.h"
#include "render/textbearbeitung.h"
#include "properties/texteditor.h"
#include "kernel/textvorgaben.h"
#include "render/textzustand.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include "platform/fspinedit.h"

// Lets GoogleTest print a failing QString comparison as the quoted text, converted to UTF-8 with
// toStdString.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each test starts from an empty drawing with the same text defaults. The editor is the single
// instance returned by texteditor(), cleared and set to Arial at 3.5 before every test.
class Texteditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        zeichnungsinfo.init();
        // The text defaults are reset because the editor opens with them and writes them back at
        // OK, so one test's choices would otherwise carry into the next.
        textfarbe = 0;
        textzweitfarbe = 0x00FFFF;
        textverlauf = 0;
        text3drichtung = 0;
        text3dtiefe = 10;
        textzeilenabstand = 100;
        textabsatzformat = 4;
        // textobjekt 0 means no placed text is being edited; EditingAPlacedTextIsOneUndoStep sets
        // it to an object number, and texteditor_bearbeiten sets it back to 0.
        textobjekt = 0;
        texteingabeaktiv = 0;
        e = &texteditor();
        e->clear();
        e->SetTextName(QStringLiteral("Arial"));
        e->SetTextHoehe(3.5);
    }
    // Removes the colour hook that CancelGivesBackAllFourColours installs, so no later test gets
    // its fixed answer.
    void TearDown() override { farbauswahlhaken_setzen(nullptr); }

    // Shows the editor modally and runs the action in it.
    int zeigen(std::function<void(TfTextEditor &)> aktion)
    {
        // bei_dialog is set up before exec, which blocks until the action closes the dialog; every
        // action in these tests ends by clicking BitBtn1 or BitBtn2.
        bei_dialog<TfTextEditor>(aktion);
        return e->exec();
    }

    // Anchors at von and moves to bis, so the style buttons act on exactly that range; waehlen(d,
    // 3, 4) selects the fourth character.
    static void waehlen(TfTextEditor &d, int von, int bis)
    {
        QTextCursor c(d.RichEdit1->document());
        c.setPosition(von);
        c.setPosition(bis, QTextCursor::KeepAnchor);
        d.RichEdit1->setTextCursor(c);
    }

    static QTextCharFormat zeichenformat(TfTextEditor &d, int position)
    {
        QTextCursor c(d.RichEdit1->document());
        // QTextCursor::charFormat gives the format of the character before the cursor, so the
        // cursor goes one past position to read that character's own format.
        c.setPosition(position + 1);
        return c.charFormat();
    }

    QString schreiben(const QString &name, const QByteArray &inhalt)
    {
        // Writes the bytes into the fixture's temporary folder and returns the full path for the
        // file dialog recorder; the folder goes away with the fixture.
        const QString datei = ordner.filePath(name);
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return datei;
    }

    TfTextEditor *e = nullptr;
    QTemporaryDir ordner;
};

// One style digit per character: a is bold (1), b is bold and italic (3), c is plain (0), and d is
// raised with a background ("g"), giving "130g". Loading that string shows the same formats again,
// and OK gives the same string back.
TEST_F(Texteditor, StylesBecomeFormatDigitsAndComeBack)
{
    zeigen([](TfTextEditor &d) {
        d.RichEdit1->setFocus();
        QTest::keyClicks(d.RichEdit1, QStringLiteral("abcd"));
        waehlen(d, 0, 1);
        d.spbBold->click();
        waehlen(d, 1, 2);
        d.spbBold->click();
        d.spbItalic->click();
        // Raised with a filled background: 48, the character "g".
        waehlen(d, 3, 4);
        d.Spbhoch->click();
        d.spbhintergrund->click();
        d.BitBtn1->click();
    });
    ASSERT_EQ(e->LineCount(), 1);
    EXPECT_EQ(e->Line(0), QStringLiteral("abcd"));
    EXPECT_EQ(e->Style(0), QStringLiteral("130g"));
    EXPECT_EQ(texteditorabgebrochen, 0);
    // The font box shows the face standing in for Arial; the text and the default keep the name.
    EXPECT_EQ(e->TextName(), QStringLiteral("Arial"));
    EXPECT_EQ(editorschriftname, QStringLiteral("Arial"));

    e->clear();
    e->SetLine(0, QStringLiteral("abcd"));
    e->SetStyle(0, QStringLiteral("130g"));
    zeigen([](TfTextEditor &d) {
        EXPECT_EQ(zeichenformat(d, 0).fontWeight(), QFont::Bold);
        EXPECT_FALSE(zeichenformat(d, 0).fontItalic());
        EXPECT_TRUE(zeichenformat(d, 1).fontItalic());
        EXPECT_EQ(zeichenformat(d, 2).fontWeight(), QFont::Normal);
        EXPECT_EQ(zeichenformat(d, 3).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        EXPECT_EQ(zeichenformat(d, 3).background().color(), QColor(192, 192, 192));
        d.BitBtn1->click();
    });
    EXPECT_EQ(e->Style(0), QStringLiteral("130g"));
}

TEST_F(Texteditor, GradientAndShadowCodes)
{
    // Each case opens with textverlauf set to vorher, checks the kind and direction radios, clicks
    // new ones and reads the code after OK. The results fit kind × 50 + direction: 2·50+2 = 102,
    // 1·50+1 = 51 and 0·50+2 = 2, while kind 2 with direction 0 gives 0. A vorher of 50 opens with
    // the first kind and direction checked.
    struct Fall {
        uint8_t vorher;
        int art, richtung;        // the radio buttons the editor opens with
        int neue_art, neue_richtung;
        uint8_t nachher;
    };
    const Fall faelle[] = {
        {102, 2, 2, 1, 1, 51}, {51, 1, 1, 2, 0, 0}, {50, 0, 0, 0, 2, 2}, {0, 0, 0, 2, 2, 102},
    };
    for (const Fall &f : faelle) {
        textverlauf = f.vorher;
        e->clear();
        zeigen([&f](TfTextEditor &d) {
            EXPECT_TRUE(d.verlaufart[f.art]->isChecked()) << int(f.vorher);
            EXPECT_TRUE(d.verlaufrichtung[f.richtung]->isChecked()) << int(f.vorher);
            EXPECT_EQ(d.verlaufpanel->isVisibleTo(&d), f.vorher != 0);
            d.verlaufart[f.neue_art]->click();
            d.verlaufrichtung[f.neue_richtung]->click();
            QTest::keyClicks(d.RichEdit1, QStringLiteral("x"));
            d.BitBtn1->click();
        });
        EXPECT_EQ(textverlauf, f.nachher) << int(f.vorher);
    }
    // A 3D direction switches the gradient off and shows the depth.
    textverlauf = 0;
    e->clear();
    zeigen([](TfTextEditor &d) {
        // Direction 1 greys out GroupBox1. Going back to direction 0 and then choosing 3D
        // direction 8 disables gradient direction 1 and shows the depth box; OK then stores
        // direction 8, depth 25 and no gradient.
        d.verlaufrichtung[1]->click();
        EXPECT_FALSE(d.GroupBox1->isEnabled());
        d.verlaufrichtung[0]->click();
        d.dreid[8]->click();
        EXPECT_TRUE(d.verlaufrichtung[0]->isChecked());
        EXPECT_FALSE(d.verlaufrichtung[1]->isEnabled());
        EXPECT_TRUE(d.SpinEdit2->isVisibleTo(&d));
        d.SpinEdit2->setValue(25);
        d.BitBtn1->click();
    });
    EXPECT_EQ(text3drichtung, 8);
    EXPECT_EQ(text3dtiefe, 25);
    EXPECT_EQ(textverlauf, 0);
}

TEST_F(Texteditor, PlaceholderKeysOpenAsTheirFieldAndGiveTheKeyBack)
{
    // A stored key opens as the placeholder field, read-only and with file loading off. Picking
    // combo row 7 swaps the shown meaning, and OK stores the key name(7) rather than the shown
    // text.
    e->SetLine(0, zeichnungsinfo.name(5));
    zeigen([](TfTextEditor &d) {
        EXPECT_TRUE(d.RadioButton2->isChecked());
        EXPECT_TRUE(d.RichEdit1->isReadOnly());
        EXPECT_FALSE(d.spbOpen->isEnabled());
        EXPECT_EQ(d.RichEdit1->toPlainText(), QLatin1Char('$') + zeichnungsinfo.bedeutung(5) + QLatin1Char('$'));
        d.ComboBox1->setCurrentIndex(7);
        EXPECT_EQ(d.RichEdit1->toPlainText(), QLatin1Char('$') + zeichnungsinfo.bedeutung(7) + QLatin1Char('$'));
        d.BitBtn1->click();
    });
    EXPECT_EQ(e->Line(0), zeichnungsinfo.name(7));

    // Rows 47 to 53 are computed and open as plain text.
    e->clear();
    e->SetLine(0, zeichnungsinfo.name(50));
    zeigen([](TfTextEditor &d) {
        EXPECT_TRUE(d.RadioButton1->isChecked());
        EXPECT_FALSE(d.RadioButton2->isChecked());
        EXPECT_EQ(d.RichEdit1->toPlainText(), zeichnungsinfo.name(50));
        d.BitBtn1->click();
    });
    EXPECT_EQ(e->Line(0), zeichnungsinfo.name(50));
}

TEST_F(Texteditor, WhatAFlowingTextCannotKeepIsLeftOutAtOk)
{
    zeigen([](TfTextEditor &d) {
        QTextCursor c(d.RichEdit1->document());
        // At OK the tab and the image are dropped, U+4E2D becomes "?" and the euro sign stays,
        // leaving five characters with one style digit each.
        c.insertText(QStringLiteral("a\tb") + QChar(0x4E2D) + QStringLiteral("€"));
        c.insertImage(QImage(4, 4, QImage::Format_RGB32));
        c.insertText(QStringLiteral("z"));
        d.BitBtn1->click();
    });
    EXPECT_EQ(e->Line(0), QStringLiteral("ab?€z"));
    EXPECT_EQ(e->Style(0).size(), 5);

    // Typed or pasted lines beyond 255 are deleted at once; an empty text is none.
    e->clear();
    zeigen([](TfTextEditor &d) {
        QStringList zeilen;
        for (int k = 0; k < 300; ++k)
            zeilen << QString::number(k);
        // The 300 pasted lines are cut to 255 blocks while the dialog is still open, not only at
        // OK.
        d.RichEdit1->insertPlainText(zeilen.join(QLatin1Char('\n')));
        EXPECT_EQ(d.RichEdit1->document()->blockCount(), 255);
        d.BitBtn1->click();
    });
    EXPECT_EQ(e->LineCount(), 255);
    e->clear();
    zeigen([](TfTextEditor &d) {
        // Two line breaks make three empty blocks, and OK stores zero lines for them.
        d.RichEdit1->insertPlainText(QStringLiteral("\n\n"));
        d.BitBtn1->click();
    });
    EXPECT_EQ(e->LineCount(), 0);
}

TEST_F(Texteditor, CancelGivesBackAllFourColours)
{
    zeichenfarbe = 0x111111;
    flaechenfarbe = 0x222222;
    textfarbe = 0x333333;
    textzweitfarbe = 0x444444;
    // The hook answers every colour request with blue 0x0000FF. Clicking both colour fields writes
    // blue into textfarbe and textzweitfarbe while the dialog is open. Cancel must restore these
    // two as well as zeichenfarbe and flaechenfarbe, set texteditorabgebrochen to 1 and store no
    // lines.
    farbauswahlhaken_setzen([](TColor) { return TFarbantwort{true, 0x0000FF}; });
    zeigen([](TfTextEditor &d) {
        QTest::keyClicks(d.RichEdit1, QStringLiteral("Text"));
        d.dreid[1]->click();
        for (QWidget *feld : {static_cast<QWidget *>(d.primaerfarbe), static_cast<QWidget *>(d.sekundaerfarbe)})
            QTest::mouseClick(feld, Qt::LeftButton);
        EXPECT_EQ(textfarbe, 0x0000FF);
        EXPECT_EQ(textzweitfarbe, 0x0000FF);
        d.BitBtn2->click();
    });
    EXPECT_EQ(texteditorabgebrochen, 1);
    EXPECT_EQ(e->LineCount(), 0);
    EXPECT_EQ(zeichenfarbe, 0x111111);
    EXPECT_EQ(flaechenfarbe, 0x222222);
    EXPECT_EQ(textfarbe, 0x333333);
    EXPECT_EQ(textzweitfarbe, 0x444444);
}

TEST_F(Texteditor, FilesLoadWithoutTheClipboardAndSaveByTheirExtension)
{
    // A 300-line CRLF file gives one warning and keeps the first 255 lines, so Line(254) is "Zeile
    // 254". The clipboard still holds "bleibt" afterwards, so loading does not pass through it.
    QGuiApplication::clipboard()->setText(QStringLiteral("bleibt"));
    QByteArray lang;
    for (int k = 0; k < 300; ++k)
        lang += "Zeile " + QByteArray::number(k) + "\r\n";
    const QString txt = schreiben(QStringLiteral("lang.txt"), lang);
    const QString rtf = schreiben(QStringLiteral("fett.rtf"), "{\\rtf1{\\b Fett} \\tab normal\\par zwei}");
    const QString kaputt = schreiben(QStringLiteral("kaputt.rtf"), "{\\rtf1 " + QByteArray(500, '{') + "}");

    DateidialogRecorder dialoge;
    MeldungsRecorder meldungen;
    dialoge.waehlen(txt);
    zeigen([](TfTextEditor &d) {
        d.spbOpen->click();
        d.BitBtn1->click();
    });
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Achtung: Es werden nur bis zu 255 Zeilen unterstützt."));
    EXPECT_EQ(e->LineCount(), 255);
    EXPECT_EQ(e->Line(254), QStringLiteral("Zeile 254"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bleibt"));

    e->clear();
    // The two queued choices are taken in order by the two spbOpen clicks: first the good RTF,
    // then the damaged one.
    dialoge.waehlen(rtf);
    dialoge.waehlen(kaputt);
    zeigen([](TfTextEditor &d) {
        d.spbOpen->click();
        // A damaged file is reported and leaves the text as it was.
        d.spbOpen->click();
        d.BitBtn1->click();
    });
    ASSERT_EQ(meldungen.meldungen().size(), 2u);
    EXPECT_TRUE(meldungen.meldungen()[1].text.contains(QLatin1String("kaputt.rtf")));
    // The RTF gives two lines. With the tab dropped, line one is "Fett normal", 11 characters: the
    // four bold ones are 1 and the seven others are 0.
    ASSERT_EQ(e->LineCount(), 2);
    EXPECT_EQ(e->Line(0), QStringLiteral("Fett normal"));
    EXPECT_EQ(e->Style(0), QStringLiteral("11110000000"));

    struct Fall {
        const char *name;
        bool rtf;
    };
    // The format is chosen by extension regardless of case: "a.RtF" is RTF, ".txt" and ".text" are
    // plain, and a bare name gets ".rtf" added and is RTF. The file is written at spbSave even
    // though the editor is cancelled afterwards.
    for (const Fall &f : {Fall{"a.RtF", true}, Fall{"b.txt", false}, Fall{"c.text", false}, Fall{"d", true}}) {
        dialoge.waehlen(ordner.filePath(QString::fromLatin1(f.name)));
        e->clear();
        e->SetLine(0, QStringLiteral("Größe"));
        e->SetStyle(0, QStringLiteral("10000"));
        zeigen([](TfTextEditor &d) {
            d.spbSave->click();
            d.BitBtn2->click();
        });
        QString datei = ordner.filePath(QString::fromLatin1(f.name));
        if (QFileInfo(datei).suffix().isEmpty())
            datei += QStringLiteral(".rtf");
        QFile gelesen(datei);
        ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly)) << f.name;
        const QByteArray inhalt = gelesen.readAll();
        EXPECT_EQ(inhalt.startsWith("{\\rtf1"), f.rtf) << f.name;
        if (!f.rtf)
            EXPECT_EQ(inhalt, QByteArray("Gr\xF6\xDF" "e\r\n")) << f.name;
    }
}

TEST_F(Texteditor, EditingAPlacedTextIsOneUndoStep)
{
    textzeilen[1] = QStringLiteral("erste");
    textformatzeilen[1] = QStringLiteral("00000");
    textzeilen[2] = QStringLiteral("zweite");
    textformatzeilen[2] = QStringLiteral("111111");
    undoschritt_beginnen();
    // Two buffer lines, the second bold, become a flowing text at 100,50 with height 3.5, angle
    // 30, blue and green colours and line spacing 120. undozustand_setzen then marks it live at
    // the current undo step.
    fliesstext_anlegen(QStringLiteral("Arial"), 2, 100, 50, 40, 3.5f, 30, 4, 0x0000FF, 0x00FF00, 0, 0, 0, 120);
    undozustand_setzen(objektanzahl, undostufe);
    const int32_t text = objektanzahl;
    const int8_t stufe = undostufe;

    // Cancel changes nothing.
    textobjekt = text;
    bei_dialog<TfTextEditor>([](TfTextEditor &d) {
        EXPECT_EQ(d.RichEdit1->toPlainText(), QStringLiteral("erste\nzweite"));
        EXPECT_EQ(d.cbFontSize->currentText(), QStringLiteral("3,5"));
        EXPECT_EQ(d.textwinkel->Value(), 30.0f);
        EXPECT_EQ(d.SpinEdit1->value(), 120);
        d.BitBtn2->click();
    });
    // Opens the editor on textobjekt. After Cancel the undo step is unchanged, textobjekt is back
    // to 0 and werkzeugcode is 100.
    texteditor_bearbeiten();
    EXPECT_EQ(undostufe, stufe);
    EXPECT_EQ(textobjekt, 0);
    EXPECT_EQ(werkzeugcode, 100);

    textobjekt = text;
    bei_dialog<TfTextEditor>([](TfTextEditor &d) {
        d.RichEdit1->moveCursor(QTextCursor::End);
        QTest::keyClicks(d.RichEdit1, QStringLiteral("!"));
        d.cbFontSize->setEditText(QStringLiteral("5"));
        d.BitBtn1->click();
    });
    texteditor_bearbeiten();
    // OK replaces the text as exactly one undo step; the new copy is then found as a live flowing
    // text.
    EXPECT_EQ(undostufe, stufe + 1);
    EXPECT_EQ(textobjekt, 0);
    int32_t neu = 0;
    // An object counts as present when its undo state lies in 1..undostufe; the loop keeps the
    // highest such number.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_fliesstext && undozustand(i) > 0 && undozustand(i) <= undostufe)
            neu = i;
    ASSERT_GT(neu, 0);
    double x = 0, y = 0;
    uint8_t n = 0;
    fliesstextzeilen(neu, x, y, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(textzeilen[2], QStringLiteral("zweite!"));
    // The appended "!" takes the format of the bold line it joins, so the format line grows to
    // seven 1s.
    EXPECT_EQ(textformatzeilen[2], QStringLiteral("1111111"));
    // Position, angle, spacing and both colours carry over from the old object; only the height
    // changes, to 5.
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 50);
    QString schrift;
    float hoehe = 0, breite = 0, winkel = 0;
    uint8_t absatz = 0, verlauf = 0, richtung = 0, tiefe = 0, abstand = 0;
    fliesstextformat(neu, schrift, hoehe, breite, winkel, absatz, verlauf, richtung, tiefe, abstand);
    EXPECT_FLOAT_EQ(hoehe, 5);
    EXPECT_FLOAT_EQ(winkel, 30);
    EXPECT_EQ(abstand, 120);
    int32_t f1 = 0, f2 = 0;
    verlaufsfarben(neu, f1, f2);
    EXPECT_EQ(f1, 0x0000FF);
    EXPECT_EQ(f2, 0x00FF00);

    // After undo, the old object holding "zweite" is the live one again.
    rueckgaengig();
    int32_t lebend = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_fliesstext && undozustand(i) > 0 && undozustand(i) <= undostufe)
            lebend = i;
    ASSERT_GT(lebend, 0);
    fliesstextzeilen(lebend, x, y, n);
    EXPECT_EQ(textzeilen[2], QStringLiteral("zweite"));

    // An emptied text keeps its lines and takes the new height.
    wiederherstellen();
    textobjekt = neu;
    bei_dialog<TfTextEditor>([](TfTextEditor &d) {
        d.RichEdit1->selectAll();
        QTest::keyClick(d.RichEdit1, Qt::Key_Delete);
        d.cbFontSize->setEditText(QStringLiteral("7"));
        d.BitBtn1->click();
    });
    texteditor_bearbeiten();
    int32_t zuletzt = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_fliesstext && undozustand(i) > 0 && undozustand(i) <= undostufe)
            zuletzt = i;
    fliesstextzeilen(zuletzt, x, y, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(textzeilen[1], QStringLiteral("erste"));
    fliesstextformat(zuletzt, schrift, hoehe, breite, winkel, absatz, verlauf, richtung, tiefe, abstand);
    EXPECT_FLOAT_EQ(hoehe, 7);
}

} // namespace
