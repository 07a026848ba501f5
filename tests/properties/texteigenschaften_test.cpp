// "Texteigenschaften" over a selection of mixed flowing texts.
#include "modalhilfe.h"
#include "testhilfen.h"

#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "properties/texteigenschaften.h"
#include "render/textzustand.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QLineEdit>

#include <functional>

// Prints QString as quoted UTF-8 in this file's failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Objects 1 and 2 are flowing texts, 3 is a single-line text and 4 is a line, all selected. The
// seven style globals start at 0 for each test.
class Texteigenschaften : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        textfett = textkursiv = textunterstrichen = 0;
        textdurchgestrichen = texthochgestellt = texttiefgestellt = texthintergrund = 0;
        // Two flowing texts of mixed formats, a single-line text and a line, all selected.
        anlegen({QStringLiteral("abcd"), QStringLiteral("efg")}, {QStringLiteral("0123"), QStringLiteral("gwA")}, 4);
        anlegen({QStringLiteral("xyz")}, {QStringLiteral("Gp0")}, 0);
        text_anlegen(QStringLiteral("einfach"), QStringLiteral("Arial"), 5, 5, 3.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        undozustand_setzen(objektanzahl, undostufe);
        linie_anlegen(0, 0, 0, 10, 10);
        undozustand_setzen(objektanzahl, undostufe);
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarke_setzen(i, 1);
    }

    static void anlegen(const QStringList &zeilen, const QStringList &formate, uint8_t absatz)
    {
        // Buffer lines start at index 1. The flowing text is made at 10,20 with box width 33,
        // height 3.5 and spacing 100, then marked live in the current undo step.
        for (int k = 0; k < zeilen.size(); ++k) {
            textzeilen[size_t(k + 1)] = zeilen[k];
            textformatzeilen[size_t(k + 1)] = formate[k];
        }
        fliesstext_anlegen(QStringLiteral("Arial"), uint8_t(zeilen.size()), 10, 20, 33, 3.5f, 0, absatz,
                           0, 0, 0, 0, 0, 100);
        undozustand_setzen(objektanzahl, undostufe);
    }

    static int anwenden(std::function<void(TTextEigenschaften &)> aktion)
    {
        // ergebnis becomes 1 only if the dialog was shown and the action ran, so 0 means
        // texteigenschaften_zeigen never opened it.
        int ergebnis = 0;
        bei_dialog<TTextEigenschaften>([aktion, &ergebnis](TTextEigenschaften &d) {
            aktion(d);
            ergebnis = 1;
        });
        texteigenschaften_zeigen();
        return ergebnis;
    }

    static std::vector<const Tfliestextdaten *> texte()
    {
        // Live flowing texts in object order, reached through datensatznummern; the art check
        // skips the single-line text and the line.
        std::vector<const Tfliestextdaten *> v;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objektart(i) == art_fliesstext && undozustand(i) > 0 && undozustand(i) <= undostufe)
                v.push_back(fliesstextliste[datensatznummern[size_t(i)]]);
        return v;
    }

    // The attribute values of every character of the live flowing texts, line by line.
    static std::vector<std::vector<int>> werte()
    {
        std::vector<std::vector<int>> w;
        for (const Tfliestextdaten *f : texte())
            for (int k = 1; k <= f->zeilenzahl; ++k) {
                w.emplace_back();
                for (QChar c : f->formatzeilen[size_t(k)])
                    w.back().push_back(formatzifferwert(c));
            }
        return w;
    }
};

TEST_F(Texteigenschaften, CheckedBoxesSetAndUncheckedClearTheirBitInEveryCharacter)
{
    // abcd: 0 1 2 3; efg: 48 64 10; xyz: 16 57 0.
    ASSERT_EQ(werte(), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {48, 64, 10}, {16, 57, 0}}));
    // Each case rebuilds the objects first. In the first case one click on CheckBox2 adds 1
    // everywhere: 0 1 2 3 becomes 1 1 3 3, while 57 already has the bit and stays 57.
    struct Fall {
        std::function<void(TTextEigenschaften &)> klicks;
        std::vector<std::vector<int>> erwartet;
    };
    const Fall faelle[] = {
        {[](TTextEigenschaften &d) { d.CheckBox2->click(); },
         {{1, 1, 3, 3}, {49, 65, 11}, {17, 57, 1}}},
        // Undecided, checked, unchecked: the bit goes everywhere.
        {[](TTextEigenschaften &d) {
             d.CheckBox2->click();
             d.CheckBox2->click();
         },
         {{0, 0, 2, 2}, {48, 64, 10}, {16, 56, 0}}},
        // Raised after lowered: 32 set, 64 cleared.
        {[](TTextEigenschaften &d) {
             d.CheckBox6->click();
             d.CheckBox5->click();
             EXPECT_EQ(d.CheckBox6->checkState(), Qt::Unchecked);
         },
         {{32, 33, 34, 35}, {48, 32, 42}, {48, 57, 32}}},
        {[](TTextEigenschaften &d) {
             // Two clicks leave CheckBox7 unchecked, clearing 16, and CheckBox1 sets 8: 48 becomes
             // 40, 57 becomes 41 and 16 becomes 8.
             d.CheckBox7->click();
             d.CheckBox7->click();
             d.CheckBox1->click();
         },
         {{8, 9, 10, 11}, {40, 72, 10}, {8, 41, 8}}},
    };
    for (const Fall &f : faelle) {
        // SetUp runs again because the previous case's OK changed the texts and cleared the
        // selection.
        SetUp();
        ASSERT_EQ(anwenden([&f](TTextEigenschaften &d) {
                      f.klicks(d);
                      d.OKButton->click();
                  }),
                  1);
        EXPECT_EQ(werte(), f.erwartet);
    }
}

TEST_F(Texteigenschaften, AlignmentSpacingAngleAndFontOfTheSelectedTexts)
{
    const int8_t stufe = undostufe;
    anwenden([](TTextEigenschaften &d) {
        d.zentriert->click();
        d.SpinEdit1->setValue(0);
        d.FSpinEdit1->setText(QStringLiteral("45"));
        // QLineEdit::setText does not emit textEdited, so the signal is raised by hand for the
        // dialog to take the angle.
        d.FSpinEdit1->textEdited(d.FSpinEdit1->text());
        d.OKButton->click();
    });
    EXPECT_EQ(undostufe, stufe + 1);
    ASSERT_EQ(texte().size(), 2u);
    for (const Tfliestextdaten *f : texte()) {
        EXPECT_EQ(f->absatzformat, 1);
        EXPECT_EQ(f->zeilenabstand, 0);
        EXPECT_FLOAT_EQ(f->winkel, 45);
        EXPECT_FLOAT_EQ(f->boxbreite, 33); // neither font nor height changed
    }
    // The single-line text and the line are not touched; nothing stays selected.
    EXPECT_EQ(auswahlmarke(3), 0);
    rueckgaengig();
    for (const Tfliestextdaten *f : texte())
        EXPECT_EQ(f->zeilenabstand, 100);

    // A new height measures the widths again; the lines stay as they were.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, undozustand(i) > 0 && undozustand(i) <= undostufe ? 1 : 0);
    anwenden([](TTextEigenschaften &d) {
        QTest::keyClicks(d.Texthoehe->lineEdit(), QStringLiteral("150"));
        d.OKButton->click();
    });
    const auto nachher = texte();
    ASSERT_EQ(nachher.size(), 2u);
    EXPECT_FLOAT_EQ(nachher[0]->hoehe, 100);
    textschriftname = QStringLiteral("Arial");
    // The expected box width measures both lines of the first text with Arial at textschrifthoehe
    // 1380, takes the wider one, divides by ten and rounds; breite must equal it.
    textschrifthoehe = 1380;
    const int32_t breit = std::max(textzeilenbreite_messen(QStringLiteral("abcd"), QStringLiteral("0123")),
                                   textzeilenbreite_messen(QStringLiteral("efg"), QStringLiteral("gwA")));
    EXPECT_FLOAT_EQ(nachher[0]->boxbreite, float(std::round(breit / 10.0)));
    EXPECT_FLOAT_EQ(nachher[0]->breite, nachher[0]->boxbreite);
    EXPECT_EQ(nachher[0]->zeilen[1], QStringLiteral("abcd"));
}

TEST_F(Texteigenschaften, CancelAndUnreadableHeights)
{
    const auto vorher = werte();
    const int8_t stufe = undostufe;
    anwenden([](TTextEigenschaften &d) {
        d.CheckBox2->click();
        d.BitBtn2->click();
    });
    EXPECT_EQ(werte(), vorher);
    EXPECT_EQ(undostufe, stufe);
    // Cancel also leaves the bold default at 0.
    EXPECT_EQ(textfett, 0);

    anwenden([](TTextEigenschaften &d) {
        // An unreadable height does not block OK; the texts end up with height 0.5.
        QTest::keyClicks(d.Texthoehe->lineEdit(), QStringLiteral("xy"));
        d.OKButton->click();
    });
    EXPECT_FLOAT_EQ(texte()[0]->hoehe, 0.5f);
}

} // namespace
