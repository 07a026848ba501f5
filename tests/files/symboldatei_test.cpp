// Symbol files: what the writer lays down, what the reader makes of every header version,
// and what a damaged file does (nothing).
#include "dateitest.h"
#include "gruppenrahmen.h"
#include "testhilfen.h"
#include "verlaufsringe.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/transformationen.h"
#include "files/binaerstrom.h"
#include "files/elementstrom_lesen.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/bildaufbau.h"
#include "kernel/bildspeicher.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "layers/bemassungseinstellungen.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

class Symboldatei : public DateiTest {
protected:
    void SetUp() override
    {
        DateiTest::SetUp();
        zeichnung_zuruecksetzen();
        for (int i = 1; i <= 24; ++i)
            stiftbreiten[size_t(i)] = 1000 * i;
        for (auto &m : komplexemuster)
            m = TKomplexesmuster{};
        ebenenmassstaebe.fill(0);
        zeichnungsmassstab = 100;
    }
};

void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

void alles_markieren()
{
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, objekt_lebt(i) ? 1 : 0);
    auswahlgrenzen_berechnen();
}

// A file of version kopf as the writers of that version lay it down, up to the stream.
struct TSymbolbau {
    TSchreibpuffer p;
    QByteArray kopf;
    explicit TSymbolbau(const QByteArray &k, int stifte = 24, int kopflaenge = 14) : kopf(k)
    {
        p.byte(uint8_t(k.size()));
        p.bytes(k);
        while (p.daten.size() < kopflaenge)
            p.byte(0);
        const TSymbolversion v = symbolversion(p.daten, kopflaenge);
        if (v == TSymbolversion::paloDetail || v >= TSymbolversion::korvida) {
            p.long32(0);
            p.byte(0);
        }
        p.byte(uint8_t(stifte));
        for (int i = 1; i <= stifte; ++i)
            p.dbl(i * 0.2);
        if (v >= TSymbolversion::v400)
            for (int k = 0; k < 240; ++k)
                p.byte(0);
        p.dbl(50);
    }
    TSymbolversion version() const { return symbolversion(p.daten, kopf == "SKT97 2D SYMBOL" ? 16 : 14); }
};

TEST_F(Symboldatei, EveryKindWrittenAndReadBackIsWrittenAgainByteForByte)
{
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("schraffuren")));
    aktiveebene = 1;
    aktiveunterebene = 1;
    alles_markieren();
    // A line of kind 14 comes back as a plain line, and a dimension takes the fields the
    // symbol lacks from the current style (its extents change): both are left out here.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_bemassung || objektart(i) == art_linie14)
            auswahlmarke_setzen(i, 0);
    auswahlgrenzen_berechnen();
    int32_t ausgelassen = -1;
    const QByteArray erste = symboldaten_erzeugen(&ausgelassen);
    EXPECT_EQ(ausgelassen, 0);
    ASSERT_EQ(erste.left(14), QByteArray("\x0dKorvida650Sym", 14));

    // Into an empty drawing with the same pens and textures: the symbol's own coordinates.
    const auto stifte = stiftbreiten;
    const QStringList texturnamen = bildtexturnamen;
    const QList<QImage> texturen = zeichnungstexturen;
    const double massstab = zeichnungsmassstab;
    zeichnung_zuruecksetzen();
    zeichnungsmassstab = massstab;
    stiftbreiten = stifte;
    bildtexturnamen = texturnamen;
    zeichnungstexturen = texturen;
    zeichnungstexturanzahl = int32_t(texturen.size());
    MeldungsRecorder meldungen;
    ASSERT_TRUE(symboldaten_lesen(erste, 14));
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(symbolmassstab, massstab);
    EXPECT_EQ(bildtexturnamen, texturnamen) << "a texture of the same name is not added again";
    const QByteArray zweite = symboldaten_erzeugen();
    // The preview is left out: it shows the drawing's layers, which the symbol does not keep.
    auto ohne_vorschau = [](const QByteArray &d) {
        TLesepuffer s(d);
        s.setzen(14);
        const int32_t n = s.long32();
        return d.left(14) + d.mid(18 + n);
    };
    EXPECT_EQ(ohne_vorschau(erste), ohne_vorschau(zweite));
}

TEST_F(Symboldatei, ElementsComeBackRelativeToTheSelectionCornerAndSelected)
{
    neue_linie(100.5, 200.25, 130, 260, 0x123456);
    linienstil = -2;
    punktanzahl = 3;
    punktlistex[0] = 110, punktlistey[0] = 210;
    punktlistex[1] = 150, punktlistey[1] = 210;
    punktlistex[2] = 150, punktlistey[2] = 250;
    polygon_anlegen(0x0000FF);
    stempeln();
    schraffurname_setzen(objektanzahl, QStringLiteral("Ziegel"));
    schraffurdrehung_setzen(objektanzahl, 30);
    rand_setzen(objektanzahl, 1);
    linienstil = 1;
    text_anlegen(QStringLiteral("Tür"), QStringLiteral("Arial"), 120, 230, 5, 0, 15, 1, 0, 0, 0, 0, 0, 7);
    stempeln();
    const int32_t n = objektanzahl;
    alles_markieren();
    const QStringList vorher = elemente();
    const QByteArray daten = symboldaten_erzeugen();

    MeldungsRecorder meldungen;
    ASSERT_TRUE(symboldaten_lesen(daten, 14));
    ASSERT_EQ(objektanzahl, 2 * n);
    EXPECT_EQ(gefundenesobjekt, n + 1);
    for (int32_t i = 1; i <= n; ++i)
        EXPECT_EQ(auswahlmarke(i), 0);
    for (int32_t i = n + 1; i <= 2 * n; ++i)
        EXPECT_EQ(auswahlmarke(i), 1);
    // Moved back by the corner, every element is exactly the original (binary fractions).
    auswahl_verschieben(100.5, 200.25);
    const QStringList nachher = elemente();
    for (int32_t i = 0; i < n; ++i)
        EXPECT_EQ(nachher[i + n], vorher[i]) << i;

    // One undo step takes the whole symbol back.
    rueckgaengig();
    EXPECT_EQ(elemente(), vorher);
}

// A two-outline gradient with both colour flags (option byte 157) carries no second count;
// read back it keeps its two outlines.
TEST_F(Symboldatei, TwoOutlineGradientWithBothFlagsKeepsItsOutlines)
{
    zweiumrissverlauf_anlegen();
    alles_markieren();
    const QByteArray daten = symboldaten_erzeugen();
    zeichnung_zuruecksetzen();
    MeldungsRecorder meldungen;
    ASSERT_TRUE(symboldaten_lesen(daten, 14));
    ASSERT_EQ(objektanzahl, 1);
    uint16_t n2 = 0;
    polygonpunktzahl2(1, n2);
    EXPECT_EQ(n2, 4);
}

// The smallest ring a count-less record gave back in another shape, an L-shaped room with a
// square hole: the writer puts the points in an order the reader splits right.
TEST_F(Symboldatei, TwoOutlineGradientOfAnLShapedRoomKeepsItsCorners)
{
    const double punkte[][2] = {{5020, 5060}, {5000, 5060}, {5000, 5000}, {5060, 5000}, {5060, 5020},
                                {5020, 5020}, {5010, 5010}, {5005, 5010}, {5005, 5005}, {5010, 5005},
                                {5010, 5005}};
    for (size_t k = 0; k < 11; ++k) {
        punktlistex[k] = punkte[k][0];
        punktlistey[k] = punkte[k][1];
    }
    punktanzahl2 = 11;
    punktanzahl = 6;
    verlauf_anlegen(7, 0x0000FF, 0x00FF00, 1, 1);
    stempeln();
    alles_markieren();
    const QByteArray daten = symboldaten_erzeugen();
    zeichnung_zuruecksetzen();
    ASSERT_TRUE(symboldaten_lesen(daten, 14));
    ASSERT_EQ(objektanzahl, 1);
    uint16_t n = 0, n2 = 0;
    polygonpunkte(1, n);
    polygonpunktzahl2(1, n2);
    ASSERT_EQ(n, 11);
    EXPECT_EQ(n2, 6);
    // The room's corners, moved as the symbol was, and none of the hole's.
    const double dx = *std::min_element(punktlistex.begin(), punktlistex.begin() + 6) - 5000;
    const double dy = *std::min_element(punktlistey.begin(), punktlistey.begin() + 6) - 5000;
    for (size_t k = 0; k < 6; ++k)
        EXPECT_TRUE(std::any_of(std::begin(punkte), std::begin(punkte) + 6, [&](const double (&p)[2]) {
            return p[0] + dx == punktlistex[k] && p[1] + dy == punktlistey[k];
        })) << k;
}

// The program's own clipboard content is the symbol file with each two-outline gradient of
// option byte 157 as drawn, carrying the count of its first outline; the file is the one a
// symbol save writes. Both with every element kind, rings whose points the file keeps, one
// the file reorders (an L-shaped room) and one it cannot hold (a zigzag); the fingerprints,
// preview left out, are those of the bytes the program wrote when its copy first carried the
// second format.
TEST_F(Symboldatei, TheOwnClipboardContentIsTheFileWithEachRingAsDrawn)
{
    using namespace verlaufsringe;
    // The dimensions take the style the test before may have left.
    vermassung_anwenden(TVermassOpt{});
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("schraffuren")));
    const Umriss lraum = {{5020, 5060}, {5000, 5060}, {5000, 5000}, {5060, 5000}, {5060, 5020}, {5020, 5020}};
    Umriss zickzack;
    for (int k = 0; k < 40; ++k)
        zickzack.push_back({k % 2 ? 0.0 : 100.0, double(k % 7)});
    const std::vector<int32_t> ringe = {
        zweiumriss_verlauf(quadrat(300, 0, 40), quadrat(310, 10, 20)),
        zweiumriss_verlauf(quadrat(400, 0, 40), quadrat(405, 25, 8, true), false),
        zweiumriss_verlauf(lraum, {{5010, 5010}, {5005, 5010}, {5005, 5005}, {5010, 5005}}),
        zweiumriss_verlauf(zickzack, quadrat(200, 200, 10)),
    };
    transparenz_setzen(ringe[1], 1);
    verlaufsfarben_setzen(ringe[2], 0x010203, 0x040506);
    alles_markieren();
    const auto ohne_vorschau = [](const QByteArray &d) {
        TLesepuffer s(d);
        s.setzen(14);
        const int32_t n = s.long32();
        return d.left(14) + d.mid(18 + n);
    };
    const auto fingerabdruck = [&](const QByteArray &d) {
        return QCryptographicHash::hash(ohne_vorschau(d), QCryptographicHash::Sha256).toHex().toStdString();
    };

    int32_t ausgelassen = -1, ungenau = -1;
    QByteArray genau;
    const QByteArray datei = symboldaten_erzeugen(&ausgelassen, &ungenau, &genau);
    EXPECT_EQ(ausgelassen, 0);
    EXPECT_EQ(ungenau, 1) << "the zigzag";
    EXPECT_EQ(datei, symboldaten_erzeugen()) << "the file does not depend on the content beside it";
    EXPECT_EQ(fingerabdruck(datei), "e7b753f531d1dc546e19ded17d72bf64f99e846dee8322fc5cad8d006be92112");
    EXPECT_EQ(fingerabdruck(genau), "2baa312916c8cd86162615d4dfe42da116118e279df05ceb068132c7db54e3f4");

    // The file with each ring's record in its own form, from the store.
    const double x0 = auswahlminx, y0 = auswahlminy;
    QByteArray erwartet = datei;
    qsizetype ab = 0;
    int umgeordnet = 0;
    for (const int32_t i : ringe) {
        SCOPED_TRACE(i);
        const Verlaufspunkte v = verlaufspunkte(i);
        const uint16_t n = uint16_t(v.p.size());
        int32_t farbe1 = 0, farbe2 = 0;
        verlaufsfarben(i, farbe1, farbe2);
        uint8_t durchsichtig = 0;
        transparenz(i, durchsichtig);
        TSchreibpuffer kopf, satz;
        for (TSchreibpuffer *b : {&kopf, &satz}) {
            b->byte('V');
            b->word(n);
            b->byte(157);
        }
        const qsizetype stelle = erwartet.indexOf(kopf.daten, ab);
        ASSERT_GE(stelle, 0);
        satz.word(v.m);
        satz.long32(farbe1);
        satz.long32(farbe2);
        for (const auto &q : v.p) {
            satz.dbl(q[0] - x0);
            satz.dbl(q[1] - y0);
        }
        satz.byte(durchsichtig);
        // The file's record: the same without the count, the points perhaps in another order.
        const qsizetype laenge = satz.daten.size() - 2;
        EXPECT_EQ(erwartet.mid(stelle, 4), satz.daten.left(4));
        EXPECT_EQ(erwartet.mid(stelle + 4, 8), satz.daten.mid(6, 8));
        EXPECT_EQ(erwartet.at(stelle + laenge - 1), satz.daten.back());
        umgeordnet += erwartet.mid(stelle + 12, laenge - 13) != satz.daten.mid(14, laenge - 13) ? 1 : 0;
        erwartet.replace(stelle, laenge, satz.daten);
        ab = stelle + satz.daten.size();
    }
    EXPECT_GE(umgeordnet, 1) << "the L-shaped room";
    EXPECT_EQ(genau, erwartet);

    // Without such rings both are the same.
    for (const int32_t i : ringe)
        auswahlmarke_setzen(i, 0);
    const QByteArray ohne = symboldaten_erzeugen(nullptr, nullptr, &genau);
    EXPECT_EQ(genau, ohne);
}

TEST_F(Symboldatei, WritingNeitherMovesNorScalesTheSelection)
{
    neue_linie(0.1, 1.0 / 3, 1234.567, 9876.54321, 1);
    bogen_anlegen(2, 77.7, 33.3, 0.3, 0.7, 10, 20, 0);
    stempeln();
    alles_markieren();
    const QStringList vorher = elemente();
    symboldaten_erzeugen();
    symbolvorschau_erzeugen();
    EXPECT_EQ(elemente(), vorher);
}

TEST_F(Symboldatei, EveryHeaderVersionReadsItsOwnLayout)
{
    struct TFall {
        QByteArray kopf;
        int kopflaenge;
        int16_t stil;         // stored style of the line
        int16_t erwartetstil; // what it becomes
    };
    // Pattern 9 of the file is pattern 4 of the drawing.
    komplexemuster[4].codes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const TFall &f : {TFall{"Tiroka Detail", 14, 20, 79}, TFall{"palo Detail", 14, 5, 5},
                           TFall{"SKT97 2D SYMBOL", 16, 20, 79}, TFall{"KorvidaSymbol", 14, 32, 91},
                           TFall{"Korvida300Sym", 14, 20, 79}, TFall{"Korvida400Sym", 14, 20, 15},
                           TFall{"Korvida450Sym", 14, 20, 15}, TFall{"Korvida500Sym", 14, 300, 300},
                           TFall{"Korvida550Sym", 14, 20, 15}, TFall{"Korvida600Sym", 14, 32, 32},
                           TFall{"Korvida650Sym", 14, 20, 15}}) {
        SCOPED_TRACE(f.kopf.toStdString());
        zeichnung_zuruecksetzen();
        TSymbolbau b(f.kopf, 24, f.kopflaenge);
        const TSymbolversion v = b.version();
        ASSERT_NE(v, TSymbolversion::unbekannt);
        if (v >= TSymbolversion::v400) {
            // The file's pattern 9 has the codes of the drawing's pattern 4.
            const qsizetype muster = b.p.daten.size() - 8 - 240 + 8 * 12;
            for (int m = 1; m <= 12; ++m)
                b.p.daten[muster + m - 1] = char(m);
        }
        const bool wort = v >= TSymbolversion::v450;
        b.p.byte('P');
        b.p.byte(3); // 0.6 mm in the file: the drawing's pen 6
        b.p.byte('S');
        if (wort)
            b.p.sword(f.stil);
        else
            b.p.sbyte(int8_t(f.stil));
        b.p.byte('L');
        for (double d : {1.0, 2.0, 3.0, 4.0})
            b.p.dbl(d);
        b.p.byte('S');
        if (wort)
            b.p.sword(-1);
        else
            b.p.sbyte(-1);
        b.p.byte('f');
        b.p.word(3);
        for (double d : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0})
            b.p.dbl(d);
        b.p.kurztext(QStringLiteral("Alpha128"));
        b.p.byte(1);
        b.p.long32(0xFF);
        if (v >= TSymbolversion::korvida) {
            b.p.word(0);
            b.p.byte(100);
        }
        if (v >= TSymbolversion::v650) {
            b.p.long32(0xABCDEF);
            b.p.byte(1);
        }
        if (v >= TSymbolversion::korvida)
            b.p.byte(7); // overridden by the hatch name's transparency
        b.p.byte('Z');
        MeldungsRecorder meldungen;
        ASSERT_TRUE(symboldaten_lesen(b.p.daten, f.kopflaenge));
        EXPECT_TRUE(meldungen.meldungen().empty());
        EXPECT_EQ(symbolmassstab, 50);
        ASSERT_EQ(objektanzahl, 2);
        double x1, y1, x2, y2;
        linienpunkte(1, x1, y1, x2, y2);
        EXPECT_EQ(QString("%1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2), QStringLiteral("1 2 3 4"));
        int16_t stil = 0;
        objektlinienstil(1, stil);
        EXPECT_EQ(stil, f.erwartetstil);
        uint8_t st = 0;
        stift(1, st);
        EXPECT_EQ(st, 6);
        QString schraffur = QStringLiteral("x");
        schraffurname(2, schraffur);
        EXPECT_EQ(schraffur, QString());
        uint8_t tr = 0;
        transparenz(2, tr);
        EXPECT_EQ(tr, 128);
    }
}

TEST_F(Symboldatei, WrongHeadersAndDamagedFilesInsertNothing)
{
    neue_linie(1, 1, 2, 2);
    const QStringList vorher = elemente();
    TSymbolbau gut("Korvida650Sym");
    gut.p.byte('L');
    for (double d : {1.0, 2.0, 3.0, 4.0})
        gut.p.dbl(d);
    gut.p.byte('Z');
    struct TFall {
        const char *name;
        QByteArray daten;
        int kopflaenge;
        QString meldung;
    };
    const QString falsch = QStringLiteral("Falsches Dateiformat");
    QByteArray sieben = gut.p.daten;
    sieben.replace("Korvida650Sym", "Korvida700Sym");
    std::vector<TFall> faelle = {
        {"700", sieben, 14, falsch},
        {"SY2 mit Korvida-Kopf", gut.p.daten, 16, falsch},
        {"leer", QByteArray(), 14, falsch},
        {"kein Endkennzeichen", gut.p.daten.chopped(1), 14, QString()},
    };
    {
        // A point count far beyond the data.
        TSymbolbau b("Korvida650Sym");
        b.p.byte('F');
        b.p.word(60000);
        b.p.byte('Z');
        faelle.push_back({"Punkte", b.p.daten, 14, QString()});
    }
    {
        // A picture of 65535 × 65535 raw pixels in a few bytes.
        TSymbolbau b("Korvida650Sym");
        b.p.byte('I');
        for (int k = 0; k < 4; ++k)
            b.p.dbl(0);
        b.p.word(65535);
        b.p.word(65535);
        b.p.byte('Z');
        faelle.push_back({"Rohbild", b.p.daten, 14, QString()});
    }
    {
        // Negative lengths of a texture, a mask, a metafile and the preview.
        for (uint8_t tag : {uint8_t('X'), uint8_t(0xDC), uint8_t('J')}) {
            TSymbolbau b("Korvida650Sym");
            b.p.byte(tag);
            if (tag == 'X')
                b.p.kurztext(QStringLiteral("a.png"));
            if (tag == 'J')
                for (int k = 0; k < 4; ++k)
                    b.p.dbl(0);
            b.p.long32(-5);
            b.p.byte('Z');
            faelle.push_back({"negative Länge", b.p.daten, 14, QString()});
        }
        QByteArray vorschau = gut.p.daten;
        vorschau[14] = char(0xF0), vorschau[17] = char(0xFF);
        faelle.push_back({"Vorschau", vorschau, 14, QString()});
    }
    // Every cut through a valid file.
    for (qsizetype n = 0; n < gut.p.daten.size(); ++n)
        faelle.push_back({"abgeschnitten", gut.p.daten.left(n), 14, QString()});

    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        MeldungsRecorder meldungen;
        EXPECT_FALSE(symboldaten_lesen(f.daten, f.kopflaenge));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        if (!f.meldung.isEmpty())
            EXPECT_EQ(meldungen.meldungen()[0].text, f.meldung);
        EXPECT_EQ(elemente(), vorher);
        EXPECT_EQ(undostufe, 1);
    }
}

// The shipped WC with bytes behind its end tag, as a copy or a disk tool leaves them: the
// symbol comes in as from the file itself, without a word about the rest.
TEST_F(Symboldatei, BytesBehindTheEndTagAreNotRead)
{
    QFile wc(testdatenordner() + QStringLiteral("/../../resources/Symbole/Architektur/Bad/WC.KDS"));
    ASSERT_TRUE(wc.open(QIODevice::ReadOnly));
    const QByteArray symbol = wc.readAll();
    ASSERT_EQ(symbol.back(), 'Z');
    const auto einfuegen = [this](const QByteArray &daten) {
        zeichnung_zuruecksetzen();
        const QString datei = pfad(QStringLiteral("WC.KDS"));
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(daten);
        f.close();
        MeldungsRecorder meldungen;
        EXPECT_TRUE(symboldatei_lesen(datei));
        for (const TMeldung &m : meldungen.meldungen())
            ADD_FAILURE() << m.text.toStdString();
        return elemente();
    };
    const QStringList erwartet = einfuegen(symbol);
    ASSERT_GT(erwartet.size(), 2);
    struct TFall {
        const char *name;
        QByteArray rest;
    };
    const TFall faelle[] = {
        {"ein Byte", "x"},
        {"eine Null", QByteArray(1, '\0')},
        {"noch ein Endkennzeichen", "Z"},
        {"das Symbol noch einmal", symbol},
        {"64 KiB 0xFF", QByteArray(64 << 10, '\xff')},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(einfuegen(symbol + f.rest), erwartet);
    }
}

// A look at a symbol file for a drag picture draws every kind the file holds and leaves the
// drawing as it was: its elements (also those an undo took back), undo steps, selection,
// textures, changed flag and the current attributes; before the drawing's first undo step as
// after it. A damaged file gives no picture and no message.
TEST_F(Symboldatei, ALookAtASymbolLeavesTheDrawingAsItWas)
{
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("schraffuren")));
    aktiveebene = 1;
    aktiveunterebene = 1;
    alles_markieren();
    const QByteArray daten = symboldaten_erzeugen();
    const QStringList texturnamen = bildtexturnamen;
    ASSERT_FALSE(texturnamen.isEmpty());
    for (const auto &[name, inhalt] : {std::pair{"alles.kds", daten}, std::pair{"kurz.kds", daten.chopped(1)}}) {
        QFile f(pfad(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    for (const int stufe : {0, 2}) {
        SCOPED_TRACE(stufe);
        zeichnung_zuruecksetzen();
        bildtexturnamen = texturnamen.mid(0, 1);
        zeichnungstexturen = {QImage(16, 16, QImage::Format_RGB32)};
        zeichnungstexturanzahl = 1;
        undostufe = 2;
        hoechsteundostufe = 3;
        neue_linie(1, 1, 2, 2);
        neue_linie(3, 3, 4, 4);
        undozustand_setzen(2, 3); // taken back, still there for a redo
        auswahlmarke_setzen(1, 1);
        undostufe = TUndomarke(stufe);
        zeichnunggeaendert = 0;
        zeichenfarbe = 0x123456;
        letzteaenderungscode = 7;
        const auto zustand = [] {
            QStringList z;
            for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
                z << element_beschreibung(i) + QStringLiteral(" u%1 a%2").arg(undozustand(i)).arg(auswahlmarke(i));
            z << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(objektanzahl).arg(objektanzahlgesamt).arg(undostufe)
                     .arg(hoechsteundostufe).arg(zeichnunggeaendert).arg(zeichenfarbe).arg(letzteaenderungscode)
              << bildtexturnamen.join(QLatin1Char(';')) << QString::number(zeichnungstexturen.size())
              << QStringLiteral("%1 %2 %3 %4").arg(auswahlminx).arg(auswahlminy).arg(auswahlmaxx).arg(auswahlmaxy)
              << QStringLiteral("%1 %2 %3 %4").arg(pixelgroesse).arg(ansichtlinks).arg(werkzeugcode).arg(dateizugriff);
            return z;
        };
        const QStringList vorher = zustand();

        MeldungsRecorder meldungen;
        QPoint punkt;
        const QImage bild = symbolbild_zeichnen(pfad(QStringLiteral("alles.kds")), 1, 0, QPointF(0.5, 0.5),
                                                QSize(4000, 4000), punkt);
        ASSERT_FALSE(bild.isNull());
        int deckend = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                deckend += qAlpha(bild.pixel(x, y)) != 0;
        EXPECT_GT(deckend, 100);
        EXPECT_TRUE(QRect(QPoint(), bild.size()).contains(punkt));
        EXPECT_EQ(zustand(), vorher);

        EXPECT_TRUE(symbolbild_zeichnen(pfad(QStringLiteral("kurz.kds")), 1, 0, QPointF(0.5, 0.5), QSize(4000, 4000),
                                        punkt)
                        .isNull());
        EXPECT_EQ(zustand(), vorher);
        EXPECT_TRUE(meldungen.meldungen().empty());
    }
}

TEST_F(Symboldatei, GroupsAreClosedAndLoneEndsIgnored)
{
    TSymbolbau b("Korvida650Sym");
    b.p.byte('Y'); // no group open
    b.p.byte('G');
    for (double d : {0.0, 0.0, 5.0, 5.0})
        b.p.dbl(d);
    b.p.kurztext(QStringLiteral("TISCH.KDS"));
    b.p.byte('L');
    for (double d : {0.0, 0.0, 5.0, 5.0})
        b.p.dbl(d);
    b.p.byte('Z');
    for (int mal = 1; mal <= 2; ++mal) {
        MeldungsRecorder meldungen;
        ASSERT_TRUE(symboldaten_lesen(b.p.daten, 14));
        ASSERT_EQ(objektanzahl, 3 * mal);
        EXPECT_EQ(objektart(3 * mal - 2), art_gruppenanfang);
        EXPECT_EQ(objektart(3 * mal), art_gruppenende);
        for (int32_t i = 1; i <= objektanzahl; ++i)
            EXPECT_EQ(auswahlmarke(i), i > 3 * (mal - 1) ? 1 : 0) << mal << " " << i;
    }
}

// Each group gets the extents of its members while it is read (the file's own are only
// provisional): nested, empty and left-open groups alike, as recomputing them over the store
// afterwards gives.
TEST_F(Symboldatei, GroupExtentsAreThoseOfTheirMembers)
{
    TSymbolbau b("Korvida650Sym");
    auto gruppe = [&](const char *name) {
        b.p.byte('G');
        for (double d : {999.0, 999.0, 999.5, 999.5})
            b.p.dbl(d);
        b.p.kurztext(QString::fromLatin1(name));
    };
    auto linie = [&](double x1, double y1, double x2, double y2) {
        b.p.byte('L');
        for (double d : {x1, y1, x2, y2})
            b.p.dbl(d);
    };
    linie(-50, -50, -40, -40); // outside every group
    gruppe("AUSSEN");
    linie(0, 0, 10, 10);
    gruppe("INNEN");
    linie(20, 5, 30, 8);
    gruppe("TIEF");
    linie(25, -7, 26, -6);
    b.p.byte('Y');
    b.p.byte('Y');
    linie(-5, -5, 1, 1);
    b.p.byte('Y');
    gruppe("LEER");
    b.p.byte('Y');
    for (int k = 0; k < 50; ++k) {
        gruppe("EINZELN");
        linie(k, 2 * k, k + 3, 2 * k - 1);
        b.p.byte('Y');
    }
    gruppe("OFFEN");
    linie(100, 100, 110, 120);
    b.p.byte('Z');

    MeldungsRecorder meldungen;
    ASSERT_TRUE(symboldaten_lesen(b.p.daten, 14));
    const std::vector<TGruppenrahmen> rahmen = gruppenrahmen_nachgerechnet();
    ASSERT_EQ(rahmen.size(), 55u);
    for (const TGruppenrahmen &r : rahmen) {
        SCOPED_TRACE(r.anfang);
        EXPECT_DOUBLE_EQ(r.x1, r.n1);
        EXPECT_DOUBLE_EQ(r.y1, r.m1);
        EXPECT_DOUBLE_EQ(r.x2, r.n2);
        EXPECT_DOUBLE_EQ(r.y2, r.m2);
        EXPECT_LT(r.x2, 900.0);
    }
    // Reading left the whole symbol selected.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        EXPECT_EQ(auswahlmarke(i), 1) << i;
}

TEST_F(Symboldatei, TexturesAreEmbeddedOnceAndKeepTheirNumbers)
{
    QImage gras(8, 8, QImage::Format_RGB888);
    gras.fill(QColor(0, 200, 0));
    QImage klein(4, 4, QImage::Format_RGB888);
    klein.fill(Qt::red);
    bildtexturnamen = {QStringLiteral("C:/tex/klein.png"), QStringLiteral("gras.png")};
    zeichnungstexturen = {klein, gras};
    zeichnungstexturanzahl = 2;
    for (int k = 0; k < 3; ++k) {
        linienstil = -1;
        punktanzahl = 3;
        punktlistex[0] = k, punktlistey[0] = 0;
        punktlistex[1] = k + 1, punktlistey[1] = 0;
        punktlistex[2] = k, punktlistey[2] = 1;
        polygon_anlegen(0);
        stempeln();
        textur_setzen(objektanzahl, k == 0 ? 1 : 2, 100, 0);
    }
    alles_markieren();
    const QByteArray daten = symboldaten_erzeugen();
    EXPECT_EQ(daten.count("klein.png"), 1);
    EXPECT_EQ(daten.count("gras.png"), 1);
    EXPECT_EQ(daten.count("C:/tex"), 0) << "names without their folder";

    // Read into a drawing that knows the texture under another case: it is not added, and
    // the dropped narrow texture keeps its number, so the others find theirs.
    zeichnung_zuruecksetzen();
    bildtexturnamen = {QStringLiteral("GRAS.PNG")};
    zeichnungstexturen = {gras};
    zeichnungstexturanzahl = 1;
    MeldungsRecorder meldungen;
    ASSERT_TRUE(symboldaten_lesen(daten, 14));
    EXPECT_EQ(bildtexturnamen, QStringList{QStringLiteral("GRAS.PNG")});
    for (int32_t i = 1; i <= 3; ++i) {
        int16_t nummer = -1;
        uint8_t groesse = 0;
        int16_t drehung = 0;
        textur(i, nummer, groesse, drehung);
        EXPECT_EQ(nummer, i == 1 ? 0 : 1) << i;
    }
}

TEST_F(Symboldatei, RawPixelsRunFromTheBottomRowOfThePaddedMemory)
{
    // Widths whose rows need padding (3w mod 4 = 1, 2, 3) and one that does not.
    for (int w : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(w);
        QImage bild(w, 2, QImage::Format_RGB888);
        for (int x = 0; x < w; ++x) {
            bild.setPixelColor(x, 0, QColor(10 + x, 20, 30)); // top row
            bild.setPixelColor(x, 1, QColor(40 + x, 50, 60)); // bottom row
        }
        const QByteArray roh = bild_zu_rohpixel(bild);
        ASSERT_EQ(roh.size(), w * 3 * 2);
        // Bottom row first, blue green red.
        EXPECT_EQ(uint8_t(roh[0]), 60);
        EXPECT_EQ(uint8_t(roh[1]), 50);
        EXPECT_EQ(uint8_t(roh[2]), 40);
        const int zeile = (w * 3 + 3) & ~3;
        if (zeile + 2 < roh.size()) {
            EXPECT_EQ(uint8_t(roh[zeile]), 30) << "the top row starts behind the padding";
            EXPECT_EQ(uint8_t(roh[zeile + 2]), 10);
        }
        // The run is shorter than the padded memory: the end of the top row is not stored.
        const QImage zurueck = rohpixel_zu_bild(w, 2, roh);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < 2; ++y)
                if ((1 - y) * zeile + 3 * x + 3 <= roh.size())
                    EXPECT_EQ(zurueck.pixelColor(x, y), bild.pixelColor(x, y)) << x << " " << y;
    }
}

TEST_F(Symboldatei, ABitmapWithMaskTurnedTravelsAsRawPixels)
{
    QImage bild(4, 2, QImage::Format_RGB888);
    bild.fill(QColor(1, 2, 3));
    bild.setPixelColor(2, 1, QColor(200, 100, 50));
    bitmap_anlegen(0, bild, 10, 10, 14, 11, 9, 12, 1); // turned: 0xD6
    stempeln();
    QImage maske(3, 2, QImage::Format_RGB888);
    maske.fill(Qt::white);
    bitmapmaske_setzen(objektanzahl, &maske);
    alles_markieren();
    const QByteArray daten = symboldaten_erzeugen();
    TLesepuffer s(daten);
    s.setzen(14);
    s.ueberspringen(s.long32() + 1 + 1 + 24 * 8 + 240 + 8);
    EXPECT_EQ(s.byte(), 'C');
    s.long32();
    EXPECT_EQ(s.byte(), 'P');
    s.byte();
    EXPECT_EQ(s.byte(), 'S');
    s.sword();
    EXPECT_EQ(s.byte(), 0xD6);
    s.ueberspringen(48);
    EXPECT_EQ(s.word(), 4);
    EXPECT_EQ(s.word(), 2);
    s.ueberspringen(24);
    EXPECT_EQ(s.byte(), 1); // transparent
    EXPECT_EQ(s.byte(), 0); // no area fill
    EXPECT_TRUE(s.trenner_lesen());
    EXPECT_EQ(s.byte(), 0xDC);

    zeichnung_zuruecksetzen();
    MeldungsRecorder meldungen;
    ASSERT_TRUE(symboldaten_lesen(daten, 14));
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(objektart(1), art_bitmap);
    EXPECT_TRUE(bitmapmaske_vorhanden(1));
    double x1, y1, x2, y2, x3, y3;
    QByteArray png;
    uint8_t transparent = 0;
    bitmapstrom(1, x1, y1, x2, y2, x3, y3, png, transparent);
    EXPECT_EQ(bild_aus_daten(png).convertToFormat(QImage::Format_RGB888), bild);
    EXPECT_EQ(transparent, 1);
}

TEST_F(Symboldatei, SavingGroupsTheSelectionUnderTheFileName)
{
    neue_linie(5, 5, 0, 0);
    neue_linie(0, 5, 5, 0);
    alles_markieren();
    const QString datei = pfad(QStringLiteral("tisch.kds"));
    MeldungsRecorder meldungen;
    ASSERT_TRUE(symboldatei_schreiben(datei));
    ASSERT_EQ(objektart(objektanzahl - 3), art_gruppenanfang);
    double x1, y1, x2, y2;
    gruppenrahmen(objektanzahl - 3, x1, y1, x2, y2);
    EXPECT_EQ(objektgruppenname, QStringLiteral("TISCH.KDS"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    EXPECT_GT(daten.indexOf("TISCH.KDS"), 0);

    // A folder that does not exist: a message, no file, and the grouping stays undoable.
    const QString falsch = pfad(QStringLiteral("fehlt/stuhl.kds"));
    alles_markieren();
    const int32_t vorher = objektanzahl;
    EXPECT_FALSE(symboldatei_schreiben(falsch));
    EXPECT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_FALSE(QFile::exists(falsch));
    EXPECT_GT(objektanzahl, vorher);
}

TEST_F(Symboldatei, APointSizedSelectionStillGetsAPreview)
{
    neue_linie(7, 7, 7, 7, 0xFF);
    alles_markieren();
    const QByteArray daten = symboldaten_erzeugen();
    const QImage vorschau = symbolvorschau_lesen(daten);
    ASSERT_FALSE(vorschau.isNull());
    EXPECT_EQ(vorschau.size(), QSize(64, 64));
    EXPECT_EQ(daten.mid(18, 2), QByteArray("BM"));
}

TEST_F(Symboldatei, PensMapToTheNearestWidth)
{
    struct TFall {
        double breite;
        uint8_t stift;
    };
    for (const TFall f : {TFall{0, 0}, TFall{0.1, 1}, TFall{0.26, 3}, TFall{1.0, 10}, TFall{2.44, 24},
                          TFall{99, 24}, TFall{0.15, 1}})
        EXPECT_EQ(stiftnummer(f.breite), f.stift) << f.breite;
}

} // namespace
