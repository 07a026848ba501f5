// The text panel's attributes given to the selected texts and flowing texts; one undo restores.
#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/bedienelemente.h"
#include "mainwindow/fenster.h"
#include "render/textzustand.h"

#include <QComboBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Textattribute : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Texts are loaded before the window is built and the core is reset after it; the undo
        // step starts at 1, and pixelgroesse is saved for TearDown and set to 1.
        systemtexte_laden();
        fenster = std::make_unique<TFenster>();
        kern_zuruecksetzen();
        undostufe = hoechsteundostufe = 1;
        pg = pixelgroesse;
        pixelgroesse = 1;
        // The bold button of the text panel, checked.
        fett = new QToolButton(fenster.get());
        // Named fettcl so a lookup by name finds it; being checked, the first test expects bold 1
        // on the text.
        fett->setObjectName(QStringLiteral("fettcl"));
        fett->setCheckable(true);
        fett->setChecked(true);
    }
    void TearDown() override
    {
        // TearDown clears the change flags and textfett the tests set and destroys the window
        // before resetting the core.
        pixelgroesse = pg;
        textstilgeaendert = textschriftgeaendert = textwinkelgeaendert = texthoehegeaendert = 0;
        textfett = 0;
        fenster.reset();
        kern_zuruecksetzen();
    }
    void feld(const char *name, const QString &text)
    {
        auto *k = qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name)));
        ASSERT_NE(k, nullptr) << name;
        // setEditText has effect only on an editable combo box, so the box is made editable first.
        k->setEditable(true);
        k->setEditText(text);
    }
    int32_t fliesstext(const QString &zeile, float breite)
    {
        textzeilen[1] = zeile;
        textformatzeilen[1] = QString(zeile.size(), QLatin1Char('0'));
        fliesstext_anlegen(QStringLiteral("Arial"), 1, 0, 0, breite, 5, 0, 0, 0, 0, 0, 0, 0, 100);
        // The new object is the last one, number objektanzahl, and is marked live at the current
        // undo step.
        undozustand_setzen(objektanzahl, undostufe);
        return objektanzahl;
    }

    // The one live element of a kind: copy-on-modify may give it another number.
    template <class T>
    const T *lebend(TObjektart art) const
    {
        // An object counts as live when its undo mark lies in 1..undostufe; a second live object
        // of the kind fails the EXPECT, and none gives nullptr.
        const T *gefunden = nullptr;
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            const TUndomarke u = undozustand(i);
            if (objektart(i) == art && u > 0 && u <= undostufe) {
                EXPECT_EQ(gefunden, nullptr);
                gefunden = objektsatz<T>(i);
            }
        }
        return gefunden;
    }

    std::unique_ptr<TFenster> fenster;
    QToolButton *fett = nullptr;
    double pg = 1;
};

} // namespace

TEST_F(Textattribute, TexteNehmenSchriftHoeheUndStilDesPanels)
{
    text_anlegen(QStringLiteral("Maß"), QStringLiteral("Arial"), 0, 0, 5, 0, 30, 0, 1, 0, 0, 0, 0, 0);
    undozustand_setzen(objektanzahl, undostufe);
    feld("FontlistCL", QStringLiteral("Courier"));
    // "7,5" with a comma is read as 7.5.
    feld("TexthoeheCL", QStringLiteral("7,5"));
    alles_auswaehlen();
    textattribute_zuweisen();
    const Ttextdaten *d = lebend<Ttextdaten>(art_text);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->schrift, QStringLiteral("Courier"));
    EXPECT_FLOAT_EQ(d->hoehe, 7.5f);
    // Bold comes from the checked fettcl button made in SetUp.
    EXPECT_EQ(d->fett, 1);
    EXPECT_EQ(d->kursiv, 0); // no italic button: not pressed
    EXPECT_FLOAT_EQ(d->winkel, 30); // the angle of a text stays

    // An unreadable height changes no height.
    feld("TexthoeheCL", QStringLiteral("abc"));
    textattribute_zuweisen();
    EXPECT_FLOAT_EQ(lebend<Ttextdaten>(art_text)->hoehe, 7.5f);

    // Each call is one step.
    rueckgaengig();
    // Two undos: one for the unreadable height, one for the first assignment, giving back Arial, 5
    // and not bold.
    rueckgaengig();
    d = lebend<Ttextdaten>(art_text);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->schrift, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(d->hoehe, 5);
    EXPECT_EQ(d->fett, 0);
}

TEST_F(Textattribute, FliesstexteNachDenSchalternNeuUmbrochen)
{
    const QString zeile = QStringLiteral("eins zwei drei vier fuenf sechs sieben acht");
    // A one-line flowing text 300 wide at height 5.
    fliesstext(zeile, 300);
    feld("FontlistCL", QStringLiteral("Courier"));
    feld("TexthoeheCL", QStringLiteral("20"));
    feld("TextwinkelCL", QStringLiteral("45"));
    alles_auswaehlen();

    // Without a flag nothing changes but the layout in the text's own font.
    textattribute_zuweisen();
    // Font, height and angle typed into the panel are ignored while their change flags are 0.
    EXPECT_EQ(lebend<Tfliestextdaten>(art_fliesstext)->schrift, QStringLiteral("Arial"));
    EXPECT_EQ(lebend<Tfliestextdaten>(art_fliesstext)->zeilenzahl, 1);

    // A larger height wraps the words onto more lines, none lost; the style digit of the
    // panel goes into every character.
    texthoehegeaendert = textstilgeaendert = 1;
    textfett = 1;
    textattribute_zuweisen();
    const Tfliestextdaten *f = lebend<Tfliestextdaten>(art_fliesstext);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->hoehe, 20);
    // Only height and style were flagged, so font and angle stay Arial and 0.
    EXPECT_EQ(f->schrift, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(f->winkel, 0);
    EXPECT_GT(f->zeilenzahl, 1);
    QString zusammen;
    for (int k = 1; k <= f->zeilenzahl; ++k) {
        zusammen += f->zeilen[size_t(k)];
        EXPECT_EQ(f->formatzeilen[size_t(k)], QString(f->zeilen[size_t(k)].size(), textstilziffer()[0]));
    }
    // The joined lines without blanks equal the original without blanks, so wrapping drops no
    // word.
    EXPECT_EQ(zusammen.remove(QLatin1Char(' ')), QString(zeile).remove(QLatin1Char(' ')));

    // One undo brings back height 5 and the single original line.
    rueckgaengig();
    f = lebend<Tfliestextdaten>(art_fliesstext);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->hoehe, 5);
    EXPECT_EQ(f->zeilenzahl, 1);
    EXPECT_EQ(f->zeilen[1], zeile);
}
