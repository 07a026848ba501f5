// The colour palette on the real main form: which halves each tool group offers, clicks that
// set the current colours (the text and dimension colours in their groups) and recolour the
// selection in one undo step, the colour dialog on a field, the swap, and palette files.
#include "oberflaechentest.h"

#include "dateidialoghilfen.h"
#include "elementauszug.h"

#include "kernel/treffer.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektzugriff.h"
#include "platform/bedienelemente.h"
#include "kernel/farbpalette.h"
#include "palettes/farbpanel.h"
#include "platform/dienste.h"
#include "platform/farbauswahl.h"
#include "kernel/textvorgaben.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Colours are Windows values, 0x00BBGGRR, so 0x0000ff is red. The tests expect the standard
// palette to hold rot at entry 9 and blau at entry 34.
constexpr int32_t rot = 0x0000ff, blau = 0xff0000;

class FarbpanelTest : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // farbpalette is global and tests change it, so each test starts from the standard palette
        // and a white fill colour.
        farbpalette = standardfarbpalette;
        flaechenfarbe = 0xffffff;
        // Every message is recorded and answered with mrOk at once, so no message box blocks the
        // test, and tests can check what was reported.
        meldungshaken_setzen([this](const TMeldung &m) {
            meldungen.push_back(m.text);
            return int(mrOk);
        });
        // Selects a tool group whose line and fill halves are both usable, then refreshes the
        // palette so the fields show that.
        knopf("Toolbutton158");
        fenster->refreshpalette();
    }
    void TearDown() override
    {
        // Hooks are cleared and the palette restored before the form is destroyed, so nothing from
        // this test carries into the next one.
        meldungshaken_setzen(nullptr);
        farbauswahlhaken_setzen(nullptr);
        farbpalette = standardfarbpalette;
        OberflaechenTest::TearDown();
    }
    QWidget *feld(int n, bool oben) const
    {
        // Object names are color<n>a for the upper, line half and color<n>b for the lower, fill
        // half. For example, feld(9, true) finds "color9a".
        return fenster->findChild<QWidget *>(QStringLiteral("color%1%2").arg(n).arg(oben ? 'a' : 'b'));
    }
    static int32_t farbe(QWidget *w) { return w->property("Color").toInt(); }
    void links(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    void rechts(QWidget *w) { QTest::mouseClick(w, Qt::RightButton); }
    static int32_t stempeln()
    {
        // Marks the newest element as alive at the current undo level, the condition lebende()
        // checks, then returns its index.
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    int32_t linie()
    {
        linie_anlegen(0, 10, 10, 100, 10);
        return stempeln();
    }
    int32_t flaeche(int16_t stil)
    {
        const double p[4][2] = {{10, 20}, {80, 20}, {80, 80}, {10, 80}};
        for (int k = 0; k < 4; ++k) {
            punktlistex[size_t(k)] = p[k][0];
            punktlistey[size_t(k)] = p[k][1];
        }
        punktanzahl = 4;
        linienstil = stil;
        // linienstil only applies while the polygon is created, then goes back to 1, the value
        // leeren sets.
        polygon_anlegen(0x00ff00);
        linienstil = 1;
        return stempeln();
    }
    int32_t verlauf()
    {
        // This square lies to the right of the one from flaeche, at x 100..180, so the two do not
        // overlap.
        const double p[4][2] = {{100, 20}, {180, 20}, {180, 80}, {100, 80}};
        for (int k = 0; k < 4; ++k) {
            punktlistex[size_t(k)] = p[k][0];
            punktlistey[size_t(k)] = p[k][1];
        }
        punktanzahl = 4;
        // KlickFaerbtDieAuswahlInEinemSchrittUm expects farbe2 to start white, the third argument
        // here.
        verlauf_anlegen(1, 0, 0xffffff, 0, 0);
        return stempeln();
    }
    void waehlen(std::initializer_list<int32_t> elemente)
    {
        // Adds to any marks already set, without clearing earlier ones.
        for (int32_t i : elemente)
            auswahlmarken[size_t(i)] = 1;
        auswahlvorhanden = 1;
    }
    std::vector<QString> meldungen;
};

TEST_F(FarbpanelTest, GruppenGebenDieHaelftenFrei)
{
    struct Fall {
        const char *gruppe;
        bool linie, flaeche;
        int32_t *zeigt; // what Primaerfarbe shows while the line half is usable
    };
    textfarbe = 0x123456;
    massfarbe = 0x654321;
    zeichenfarbe = 0x111111;
    const Fall faelle[] = {
        {"Toolbutton23", false, false, nullptr},       {"Toolbutton158", true, true, &zeichenfarbe},
        {"Toolbutton159", false, false, nullptr},      {"Toolbutton161", true, false, &zeichenfarbe},
        {"Toolbutton160", false, false, nullptr},      {"Toolbutton165", true, false, &zeichenfarbe},
        {"Toolbutton35", false, false, nullptr},       {"Toolbutton166", true, false, &zeichenfarbe},
        {"Toolbutton164", true, true, &zeichenfarbe},  {"Toolbutton162", true, true, &textfarbe},
        {"Toolbutton167", true, false, &massfarbe},    {"Toolbutton76", true, true, &zeichenfarbe},
    };
    for (const Fall &f : faelle) {
        knopf(f.gruppe);
        fenster->refreshpalette();
        QWidget *primaer = element("Primaerfarbe");
        EXPECT_EQ(primaer->isEnabled(), f.linie) << f.gruppe;
        EXPECT_EQ(element("Sekundaerfarbe")->isEnabled(), f.flaeche) << f.gruppe;
        // Samples entries near both ends of the palette, up to the last one, 45. A disabled half
        // shows clBtnFace in place of the palette colour.
        for (int n : {1, 9, 41, 45}) {
            EXPECT_EQ(feld(n, true)->isEnabled(), f.linie) << f.gruppe << n;
            EXPECT_EQ(feld(n, false)->isEnabled(), f.flaeche) << f.gruppe << n;
            EXPECT_EQ(farbe(feld(n, true)), f.linie ? farbpalette[size_t(n)] : int32_t(clBtnFace)) << f.gruppe;
            EXPECT_EQ(farbe(feld(n, false)), f.flaeche ? farbpalette[size_t(n)] : int32_t(clBtnFace)) << f.gruppe;
        }
        EXPECT_EQ(farbe(primaer), f.linie ? *f.zeigt : int32_t(clBtnFace)) << f.gruppe;
    }

    // A greyed field does not react.
    knopf("Toolbutton23");
    fenster->refreshpalette();
    // Toolbutton23 greys out both halves, so zeichenfarbe keeps the 0x111111 set at the start.
    links(feld(9, true));
    EXPECT_EQ(zeichenfarbe, 0x111111);
}

TEST_F(FarbpanelTest, FlaechengruppeFolgtRandUndFuellmodus)
{
    struct Fall {
        bool rand;
        int modus;
        bool linie, flaeche;
    };
    // The border checkbox controls the line half. Fill mode 2 disables the fill half, while modes
    // 0 and 1 keep it usable.
    const Fall faelle[] = {{true, 0, true, true}, {false, 0, false, true}, {true, 2, true, false},
                           {false, 1, false, true}};
    knopf("Toolbutton163");
    for (const Fall &f : faelle) {
        element<QCheckBox>("Randcheckbox")->setChecked(f.rand);
        element<QComboBox>("ComboBox1")->setCurrentIndex(f.modus);
        fenster->refreshpalette();
        EXPECT_EQ(feld(3, true)->isEnabled(), f.linie) << f.rand << f.modus;
        EXPECT_EQ(feld(3, false)->isEnabled(), f.flaeche) << f.rand << f.modus;
    }
}

TEST_F(FarbpanelTest, TextUndBemassungsgruppeSetzenIhreFarben)
{
    struct Fall {
        const char *gruppe;
        bool oben;
        int32_t *ziel;
    };
    const Fall faelle[] = {{"Toolbutton162", true, &textfarbe},
                           {"Toolbutton162", false, &textzweitfarbe},
                           {"Toolbutton167", true, &massfarbe}};
    for (const Fall &f : faelle) {
        knopf(f.gruppe);
        fenster->refreshpalette();
        // The drawing colours are reset to marker values and the target to 0 before each click.
        // The checks then prove the click reached only the group's own colour.
        zeichenfarbe = 0x010101;
        flaechenfarbe = 0x020202;
        *f.ziel = 0;
        links(feld(9, f.oben));
        EXPECT_EQ(*f.ziel, rot) << f.gruppe << f.oben;
        EXPECT_EQ(zeichenfarbe, 0x010101) << f.gruppe;
        EXPECT_EQ(flaechenfarbe, 0x020202) << f.gruppe;
    }
    // Elsewhere the palette sets the drawing colours.
    knopf("Toolbutton158");
    fenster->refreshpalette();
    links(feld(9, true));
    links(feld(34, false));
    EXPECT_EQ(zeichenfarbe, rot);
    EXPECT_EQ(flaechenfarbe, blau);
    EXPECT_EQ(farbe(element("Primaerfarbe")), rot);
    EXPECT_EQ(farbe(element("Sekundaerfarbe")), blau);
}

TEST_F(FarbpanelTest, KlickFaerbtDieAuswahlInEinemSchrittUm)
{
    // A line, a polygon and a gradient, so one click must reach three different colour fields at
    // once.
    const int32_t l = linie(), f = flaeche(-1), v = verlauf();
    waehlen({l, f, v});
    const auto vorher = zeichnungsauszug();
    // An upper-half click sets the line colour, the polygon border and the gradient's first
    // colour; the gradient's second colour stays white.
    links(feld(9, true));
    EXPECT_EQ(objektsatz<Tliniendaten>(l)->farbe, rot);
    EXPECT_EQ(objektsatz<Tpolygondaten>(f)->randfarbe, rot);
    EXPECT_EQ(objektsatz<Tpolygondaten>(v)->farbe, rot);
    EXPECT_EQ(objektsatz<Tpolygondaten>(v)->farbe2, 0xffffff);
    const auto nachlinie = zeichnungsauszug();
    // A lower-half click sets the polygon fill and the gradient's second colour, and leaves the
    // line alone.
    links(feld(34, false));
    EXPECT_EQ(objektsatz<Tpolygondaten>(f)->farbe, blau);
    EXPECT_EQ(objektsatz<Tpolygondaten>(v)->farbe, rot);
    EXPECT_EQ(objektsatz<Tpolygondaten>(v)->farbe2, blau);
    EXPECT_EQ(objektsatz<Tliniendaten>(l)->farbe, rot);
    // Each click is one undo step: the first undo returns to the snapshot after the upper click,
    // the second to the start.
    rueckgaengig();
    EXPECT_EQ(zeichnungsauszug(), nachlinie);
    rueckgaengig();
    EXPECT_EQ(zeichnungsauszug(), vorher);
}

TEST_F(FarbpanelTest, FlaechenfuellungBekommtDieFuellfarbe)
{
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(qRgb(0, 0, 0));
    bild.setPixel(1, 1, qRgb(255, 255, 255));
    // With this flag on, bitmap_anlegen creates an area fill; the assertion checks that.
    flaechenfuellungaktiv = 1;
    bitmap_anlegen(0, bild, 0, 0, 4, 0, 0, 4, 1);
    const int32_t i = stempeln();
    ASSERT_EQ(objektart(i), art_flaechenfuellung);
    waehlen({i});
    links(feld(34, false));
    QImage neu;
    uint8_t transparent = 0;
    bitmapbild(i, neu, transparent);
    // blau is 0xff0000 in Windows order, but a Qt pixel is 0xAARRGGBB, so blue reads as 0x0000ff
    // once alpha is masked off.
    EXPECT_EQ(neu.pixel(1, 1) & 0xffffff, 0x0000ffu); // blue as a Qt pixel
}

TEST_F(FarbpanelTest, FarbdialogAufEinemFeld)
{
    const int32_t l = linie();
    // Cancelled: the entry stays, yet with a selection it becomes the current colour.
    farbauswahlhaken_setzen([](TColor) { return TFarbantwort{false, 0}; });
    waehlen({l});
    rechts(feld(9, true));
    EXPECT_EQ(farbpalette[9], rot);
    EXPECT_EQ(zeichenfarbe, rot);
    EXPECT_EQ(objektsatz<Tliniendaten>(l)->farbe, rot);

    // Confirmed: the entry and both its fields take the colour.
    auswahlvorhanden = 0;
    farbauswahlhaken_setzen([](TColor vorgabe) {
        // The colour passed in as the default is the colour of palette entry 3, shown on the field
        // that was right-clicked.
        EXPECT_EQ(vorgabe, TColor(0x808080));
        return TFarbantwort{true, 0x102030};
    });
    rechts(feld(3, false));
    EXPECT_EQ(farbpalette[3], 0x102030);
    EXPECT_EQ(farbe(feld(3, true)), 0x102030);
    EXPECT_EQ(farbe(feld(3, false)), 0x102030);
    // There is no selection now, so confirming changes only the palette entry; the fill colour
    // keeps the white from SetUp.
    EXPECT_EQ(flaechenfarbe, 0xffffff);

    // On the current-colour panel: the colour becomes the line colour.
    farbauswahlhaken_setzen([](TColor) { return TFarbantwort{true, 0x00aa00}; });
    rechts(element("Primaerfarbe"));
    EXPECT_EQ(zeichenfarbe, 0x00aa00);
    EXPECT_EQ(farbe(element("Primaerfarbe")), 0x00aa00);
}

TEST_F(FarbpanelTest, TauschenWechseltFarbenUndAuswahl)
{
    links(feld(9, true));
    links(feld(34, false));
    const int32_t f = flaeche(-1);
    // Fill 1 and border 2 are distinct values, so the check can see the swap.
    objektsatz<Tpolygondaten>(f)->rand = 1;
    objektsatz<Tpolygondaten>(f)->farbe = 1;
    objektsatz<Tpolygondaten>(f)->randfarbe = 2;
    waehlen({f});
    const auto vorher = zeichnungsauszug();
    // Swapping exchanges the line and fill colours and the selected polygon's fill and border, and
    // the swap undoes in one step.
    knopf("SpeedButton3");
    EXPECT_EQ(zeichenfarbe, blau);
    EXPECT_EQ(flaechenfarbe, rot);
    EXPECT_EQ(farbe(element("Primaerfarbe")), blau);
    EXPECT_EQ(farbe(element("Sekundaerfarbe")), rot);
    EXPECT_EQ(objektsatz<Tpolygondaten>(f)->farbe, 2);
    EXPECT_EQ(objektsatz<Tpolygondaten>(f)->randfarbe, 1);
    rueckgaengig();
    EXPECT_EQ(zeichnungsauszug(), vorher);
}

TEST(Palettendatei, LesenNimmtGanzOderGarNicht)
{
    std::array<int32_t, 46> p = standardfarbpalette;
    p[1] = 0x0a0b0c;
    // A high byte that is not zero checks that entries keep all 32 bits.
    p[45] = 0x7f000001;
    const QByteArray voll = farbpalette_daten(p);
    // 189 bytes: a 9-byte header and 45 entries of 4 bytes. The header is a length byte, the word
    // PAPAL, two bytes at 6 and 7, and the count 45 (0x2d) at byte 8.
    ASSERT_EQ(voll.size(), 189);
    EXPECT_EQ(voll.left(9), QByteArray("\x05PAPAL\0\0\x2d", 9));

    const auto mit_anzahl = [&](uint8_t anzahl, qsizetype laenge) {
        QByteArray d = voll.left(laenge);
        d[8] = char(anzahl);
        return d;
    };
    QByteArray fuellbytes = voll;
    // Bytes 6 and 7 are not checked: changing them still reads all 45 entries.
    fuellbytes[6] = char(0xAB);
    fuellbytes[7] = char(0xCD);
    struct Fall {
        const char *was;
        QByteArray daten;
        bool gut;
        int gelesen; // entries taken from the file
    };
    // A count of 200 still takes only 45 entries. A count of 3 needs 9 + 3 × 4 = 21 bytes. Data
    // cut short, a wrong word, a wrong length byte or an empty file all fail.
    const Fall faelle[] = {
        {"ganz", voll, true, 45},
        {"Füllbytes", fuellbytes, true, 45},
        {"Anzahl 0", mit_anzahl(0, 9), true, 0},
        {"Anzahl 200", mit_anzahl(200, 189), true, 45},
        {"Anzahl 3", mit_anzahl(3, 21), true, 3},
        {"zu kurz", voll.left(100), false, 0},
        {"nur Kopf", voll.left(8), false, 0},
        {"falsches Wort", QByteArray("\x05PAPAX").append(voll.mid(6)), false, 0},
        {"falsche Länge", QByteArray("\x04PAPAL").append(voll.mid(6)), false, 0},
        {"leer", QByteArray(), false, 0},
    };
    for (const Fall &f : faelle) {
        std::array<int32_t, 46> ziel{};
        // Each entry starts as 0x55, so an entry not taken from the file is easy to spot. A failed
        // read must leave all of them, and the error text is set exactly when reading fails.
        ziel.fill(0x55);
        QString fehler;
        EXPECT_EQ(farbpalette_lesen(f.daten, ziel, fehler), f.gut) << f.was;
        EXPECT_EQ(fehler.isEmpty(), f.gut) << f.was;
        for (size_t n = 1; n <= 45; ++n)
            EXPECT_EQ(ziel[n], int(n) <= f.gelesen ? p[n] : 0x55) << f.was << n;
    }
}

TEST_F(FarbpanelTest, PalettendateiSpeichernUndLaden)
{
    QTemporaryDir ordner;
    DateidialogRecorder dialoge;
    farbpalette[7] = 0x445566;
    const QString datei = ordner.filePath(QStringLiteral("eigene"));
    dialoge.waehlen(datei);
    knopf("SpeedButton2");
    // Saving adds the .kdp extension to the chosen name and writes the same 189 bytes as
    // farbpalette_daten.
    ASSERT_EQ(QFileInfo(datei + QStringLiteral(".kdp")).size(), 189);
    farbpalette = standardfarbpalette;
    dialoge.waehlen(datei + QStringLiteral(".kdp"));
    knopf("SpeedButton1");
    EXPECT_EQ(farbpalette[7], 0x445566);
    EXPECT_EQ(farbe(feld(7, true)), 0x445566);
    EXPECT_TRUE(meldungen.empty());

    // Damaged files: a message, the palette as it was.
    const auto schreiben = [&](const char *name, const QByteArray &d) {
        QFile f(ordner.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(d);
        return f.fileName();
    };
    const QByteArray gut = farbpalette_daten(standardfarbpalette);
    // One file with the wrong word and one cut to 60 bytes. Each must give exactly one message and
    // keep entry 7 from the load before.
    for (const QString &kaputt : {schreiben("a.kdp", "\x05PAPEL" + gut.mid(6)), schreiben("b.kdp", gut.left(60))}) {
        meldungen.clear();
        dialoge.waehlen(kaputt);
        knopf("SpeedButton1");
        ASSERT_EQ(meldungen.size(), 1u) << kaputt.toStdString();
        EXPECT_EQ(farbpalette[7], 0x445566);
    }
    // meldungen is cleared on each pass, so this is the message for the last file, the truncated
    // one.
    EXPECT_EQ(meldungen[0], QStringLiteral("Die Farbpalette ist unvollständig und wurde nicht geladen."));
    meldungen.clear();
    dialoge.waehlen(ordner.filePath(QStringLiteral("a.kdp")));
    knopf("SpeedButton1");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], keinepalettetext);

    // A folder that cannot be written: a message, no file.
    meldungen.clear();
    // The folder fehlt does not exist in the temporary directory, so saving there fails.
    const QString gesperrt = ordner.filePath(QStringLiteral("fehlt/p.kdp"));
    dialoge.waehlen(gesperrt);
    knopf("SpeedButton2");
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(gesperrt));
}

} // namespace
