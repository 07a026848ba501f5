// The exchange file RWA (reader, writer, round trips through the real store, merges) and the
// DXF and WMF routes built on it: exports read by ezdxf and libwmf, imports of their files,
// damaged files refused with the drawing unchanged.
#include "altformatbau.h"
#include "dateidialoghilfen.h"
#include "elementauszug.h"
#include "gruppenrahmen.h"
#include "linienschraffur.h"
#include "metafileschreiber.h"
#include "testfenster.h"
#include "testhilfen.h"

#include "editing/gruppenmarken.h"
#include "exchange/altformate.h"
#include "exchange/altformate_intern.h"
#include "exchange/fremdformate.h"
#include "exchange/rwa.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/ebenenmodell.h"
#include "kernel/exportzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/speicheroptionen.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/ansi.h"
#include "platform/grundtypen.h"
#include "platform/zahlenformat.h"
#include "render/metafile.h"
#include "windowfunctions/austausch.h"
#include "windowfunctions/dateibefehle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <cmath>

namespace {

// A header as the writer writes it, with the layer list given as lines.
QByteArray rwa(const QStringList &ebenen, const QString &saetze, const QString &version = QStringLiteral("V 2.00"))
{
    QString t = QStringLiteral("RW\r\n") + version + QStringLiteral("\r\nBlattformat\r\n420\r\n297\r\nStifte\r\n2\r\n0,25\r\n0.5\r\nPlanteile\r\n1\r\n");
    for (const QString &z : ebenen)
        t += z + QStringLiteral("\r\n");
    // After the empty string that closes the last layer, this line break leaves one more empty
    // line, which ends the layer list. The 50 in this block is what KopfUndSaetze reads back as
    // kopf.massstab, and the -1 before ***Daten*** is what it reads as gradzeichen set.
    t += QStringLiteral("\r\n1\r\n1\r\nBemassung\r\n1\r\n1\r\n0\r\n0\r\n0\r\n50\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-1\r\n***Daten***\r\n");
    t += saetze;
    // Converted to the single-byte ANSI code page, so umlauts in layer names arrive as the
    // one-byte characters the writer puts out (BytesJeSatz expects "Ä" as \xC4).
    return text_zu_ansi(t);
}

// One visible (-1) layer "Grundriss" with one visible sub-layer "Wände"; the empty string closes
// the layer's entry.
const QStringList eineebene = {QStringLiteral("Grundriss"), QStringLiteral("-1"), QStringLiteral("0"),
                               QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Wände"),
                               QStringLiteral("-1"), QString()};

// '|' stands for CR LF, so a record set can be written on one line: "L|1|Z|" becomes "L", "1",
// "Z", each ending in CR LF. The trailing '|' is needed so the last line is terminated too.
QString nl(const char *t) { return QString::fromUtf8(t).replace(QLatin1Char('|'), QStringLiteral("\r\n")); }

// Each case gives the reader's expected result and, for damaged files only, the record letter the
// reader reports as the point of failure. The letter is empty when the header is at fault or the
// closing Z record is missing.
TEST(RwaDatei, Randfaelle)
{
    struct Fall {
        const char *name;
        QByteArray text;
        TRwaErgebnis ergebnis;
        const char *buchstabe;
    };
    // 64 layers, each without sub-layers (name, four values, empty closing line), is the largest
    // list the reader takes; zuviele adds a 65th, which must be refused.
    QStringList volleebenen;
    for (int i = 1; i <= 64; ++i)
        volleebenen << QStringLiteral("E%1").arg(i) << QStringLiteral("-1") << QStringLiteral("0")
                    << QStringLiteral("1") << QStringLiteral("1") << QString();
    QStringList zuviele = volleebenen;
    zuviele << QStringLiteral("E65") << QStringLiteral("-1") << QStringLiteral("0") << QStringLiteral("1")
            << QStringLiteral("1") << QString();
    // The signature must be exactly "RW": lower case, a trailing blank or empty input all count as
    // no signature, not as a damaged file. The other cases are out-of-range counts: 32769 points,
    // a negative count, zero or 256 text lines, 65 layers, and a non-finite value. Each must fail
    // at its own record letter.
    const Fall faelle[] = {
        {"klein geschrieben", QByteArray("rw\r\n"), TRwaErgebnis::keinesignatur, ""},
        {"mit Leerzeichen", QByteArray("RW \r\n"), TRwaErgebnis::keinesignatur, ""},
        {"leer", QByteArray(), TRwaErgebnis::keinesignatur, ""},
        {"vollstaendig", rwa(eineebene, nl("L|1|2|3,5|4.5|Z|")), TRwaErgebnis::gelesen, ""},
        {"ohne Z", rwa(eineebene, nl("L|1|2|3|4|")), TRwaErgebnis::fehlerhaft, ""},
        {"Zahl fehlt", rwa(eineebene, nl("L|1|2|drei|4|Z|")), TRwaErgebnis::fehlerhaft, "L"},
        {"Kopf kaputt", rwa(eineebene, nl("Z|")).replace("420", "vier"), TRwaErgebnis::fehlerhaft, ""},
        {"zu viele Punkte", rwa(eineebene, nl("F|32769|Z|")), TRwaErgebnis::fehlerhaft, "F"},
        {"negative Anzahl", rwa(eineebene, nl("A|-1|Z|")), TRwaErgebnis::fehlerhaft, "A"},
        {"keine Zeilen", rwa(eineebene, nl("D|1|2|3|40|0|Arial|0|0|Z|")), TRwaErgebnis::fehlerhaft, "D"},
        {"256 Zeilen", rwa(eineebene, nl("D|1|2|3|40|0|Arial|0|256|Z|")), TRwaErgebnis::fehlerhaft, "D"},
        {"64 Ebenen", rwa(volleebenen, nl("Z|")), TRwaErgebnis::gelesen, ""},
        {"65 Ebenen", rwa(zuviele, nl("Z|")), TRwaErgebnis::fehlerhaft, ""},
        {"unendlich", rwa(eineebene, nl("B|1|1|inf|1|0|360|0|Z|")), TRwaErgebnis::fehlerhaft, "B"},
    };
    for (const Fall &f : faelle) {
        // A fresh record set and letter for every case, so nothing from an earlier case can make a
        // later one pass.
        TRwaDatei d;
        QString b;
        EXPECT_EQ(rwa_lesen(f.text, false, d, b), f.ergebnis) << f.name;
        if (f.ergebnis == TRwaErgebnis::fehlerhaft)
            EXPECT_EQ(b, QString::fromLatin1(f.buchstabe)) << f.name;
    }
}

TEST(RwaDatei, KopfUndSaetze)
{
    // The layer is invisible (0), has scale 100 and display mode 2, then one more value. Its
    // sub-layers follow: "Achsen" with no visibility line, "Möbel" followed by 0, then "Maße". The
    // reader must tell a visibility line from the next name.
    const QStringList namensliste = {QStringLiteral("Grundriss"), QStringLiteral("0"), QStringLiteral("100"),
                                     QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Achsen"),
                                     QStringLiteral("Möbel"), QStringLiteral("0"), QStringLiteral("Maße"), QString()};
    // Six records: two hatch angles (C), a pen (P) of 30, a filled polygon (f) with three points
    // and a decimal comma, a filled arc (b), and a dimension (M) whose number position takes two
    // lines, 7 and 8.
    const QByteArray text = rwa(namensliste, nl("C|-360|C|-45|P|30|f|3|0|0|10|0|10,5|5|Alpha128|-1|255|"
                                                "b|5|5|2|2|0|360|0|AlphaX|0|0|"
                                                "M|0|0|10|0|10|5|0|5|0|7|8|123|0|1|Arial|2,5|2|3|1|1|1|5|"
                                                "Z|"));
    TRwaDatei d;
    QString b;
    ASSERT_EQ(rwa_lesen(text, false, d, b), TRwaErgebnis::gelesen) << b.toStdString();
    ASSERT_EQ(d.kopf.ebenen.size(), 1u);
    const TRwaEbene &e = d.kopf.ebenen[0];
    EXPECT_FALSE(e.sichtbar);
    EXPECT_EQ(e.massstab, 100);
    EXPECT_EQ(e.anzeigemodus, 2);
    // Names only, then a name with its visibility.
    ASSERT_EQ(e.unterebenen.size(), 3u);
    EXPECT_EQ(e.unterebenen[0].name, QStringLiteral("Achsen"));
    EXPECT_TRUE(e.unterebenen[0].sichtbar);
    EXPECT_EQ(e.unterebenen[1].name, QStringLiteral("Möbel"));
    EXPECT_FALSE(e.unterebenen[1].sichtbar);
    EXPECT_EQ(e.unterebenen[2].name, QStringLiteral("Maße"));
    // The header's pens are "0,25" and "0.5", so the reader accepts either decimal separator
    // within the same file.
    EXPECT_EQ(d.kopf.stifte, (std::vector<double>{0.25, 0.5}));
    EXPECT_TRUE(d.kopf.gradzeichen);
    EXPECT_EQ(d.kopf.massstab, 50);
    ASSERT_EQ(d.saetze.size(), 6u);
    EXPECT_EQ(d.saetze[0].wert, -360);
    EXPECT_EQ(d.saetze[2].wert, 0); // pen 30 reads as 0
    // The third f point is written "10,5"; it must come back as 10.5.
    EXPECT_EQ(d.saetze[3].punkte[2].x, 10.5);
    EXPECT_EQ(d.saetze[3].fuellung.name, QStringLiteral("Alpha128"));
    // A -1 after the fill name reads as an outline present.
    EXPECT_TRUE(d.saetze[3].fuellung.rand);
    EXPECT_EQ(d.saetze[4].fuellung.name, QStringLiteral("AlphaX"));
    const TRwaSatz &m = d.saetze[5];
    EXPECT_EQ(m.text, QStringLiteral("123"));
    // In the plain form the two lines after the dimension's kind, 7 and 8, become z[8] and z[9],
    // and the text "123" follows them.
    EXPECT_EQ(m.z[8], 7);
    EXPECT_EQ(m.z[9], 8);
    EXPECT_EQ(m.ganz, (std::vector<int32_t>{0, 0, 1, 2, 1}));
    // The converters' files carry the number position on one line.
    const QByteArray einzeilig = rwa(eineebene, nl("M|0|0|10|0|10|5|0|5|0|0|123|0|1|Arial|2,5|2|3|1|1|1|5|Z|"));
    // d is reused here; checking saetze[0] as the dimension relies on the reader replacing the
    // records of the previous call rather than appending to them.
    ASSERT_EQ(rwa_lesen(einzeilig, true, d, b), TRwaErgebnis::gelesen);
    EXPECT_EQ(d.saetze[0].z[8], 0);
    EXPECT_EQ(d.saetze[0].text, QStringLiteral("123"));
}

// Byte for byte: German separator, CR LF, Windows-1252, line feeds inside values as blanks.
TEST(RwaDatei, BytesJeSatz)
{
    // The writer formats numbers with the global separator, so with ',' the value 12.5 goes out as
    // "12,5". The setting is reset at the end so later tests see the default.
    FormatSettings.DecimalSeparator = QLatin1Char(',');
    TRwaDatei d;
    // A visible layer "Ä" with values 0, 1, 1 and one hidden sub-layer "x". The expected bytes
    // show true written as -1, false as 0, and the sub-layer's visibility after its name. Sheet
    // size and pens are left at TRwaDatei's own values, hence "297", "210" and a pen count of 0 in
    // the expected header.
    d.kopf.ebenen.push_back({QStringLiteral("Ä"), true, 0, 1, 1, {{QStringLiteral("x"), false}}});
    auto satz = [](char art) {
        TRwaSatz s;
        s.art = art;
        return s;
    };
    TRwaSatz c = satz('C');
    c.wert = -360;
    TRwaSatz l = satz('L');
    // Covers a fraction (12,5), a zero, a tiny value written in exponent form as "1E-7", and an
    // integer written without decimals ("3").
    l.z = {12.5, 0, 1e-7, 3};
    TRwaSatz f = satz('f');
    f.punkte = {{1, 2}};
    // Fill name, outline flag true (written -1) and 255, in that order after the single point.
    f.fuellung = {QStringLiteral("ANSI31"), true, 255};
    TRwaSatz t = satz('D');
    t.z = {1, 2, 3, 4, 5};
    t.schrift = QStringLiteral("Arial");
    t.ganz = {4};
    // The line feed inside a text line is written as a blank ("a b"), since a line break would
    // split the value into two records; the format string "000" follows on its own line.
    t.zeilen = {{QStringLiteral("a\nb"), QStringLiteral("000")}};
    d.saetze = {c, l, f, t};
    const QByteArray b = rwa_text(d);
    EXPECT_TRUE(b.startsWith("RW\r\nV 2.00\r\nBlattformat\r\n297\r\n210\r\nStifte\r\n0\r\nPlanteile\r\n1\r\n\xC4\r\n-1\r\n0\r\n1\r\n1\r\nx\r\n0\r\n\r\n\r\n1\r\n1\r\nBemassung\r\n"));
    EXPECT_TRUE(b.contains("***Daten***\r\nC\r\n-360\r\nL\r\n12,5\r\n0\r\n1E-7\r\n3\r\nf\r\n1\r\n1\r\n2\r\nANSI31\r\n-1\r\n255\r\n"
                           "D\r\n1\r\n2\r\n3\r\n4\r\n5\r\nArial\r\n4\r\n1\r\na b\r\n000\r\nZ\r\n"))
        << b.toStdString();
    // And back, whatever the separator.
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    TRwaDatei zurueck;
    QString buchstabe;
    ASSERT_EQ(rwa_lesen(b, false, zurueck, buchstabe), TRwaErgebnis::gelesen);
    EXPECT_EQ(zurueck.saetze[1].z, l.z);
    formateinstellungen_zuruecksetzen();
}

// Each test gets its own temporary folder for the files it writes, and a drawing reset in SetUp
// and again in TearDown, because the drawing, the export flags and the save dialog's name are
// global state.
class Austausch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        neuezeichnung();
        blatt();
        // Style 1, pen 1 and colour 0 as the creation defaults; several tests change them
        // temporarily and put them back.
        linienstil = 1;
        zeichenstift = 1;
        zeichenfarbe = 0;
    }
    // A new drawing on an A3 sheet.
    static void blatt()
    {
        // Empties the store and sets a 420 x 297 sheet in drawing units. Pens 1 to 24 get the
        // width s * 1000, so pen 3 is 3000; the DXF round trip identifies the arc's pen through
        // this width.
        leere_zeichnung_fuer_test();
        altformat::blatt_einrichten(420, 297);
        altformat::zeichnungseinheiten();
        for (size_t s = 1; s <= 24; ++s)
            stiftbreiten[s] = int64_t(s) * 1000;
    }
    void TearDown() override
    {
        // Cleared so a save name from one test cannot appear in the next; several tests check that
        // exports and opens leave this name as expected.
        SaveDialog1().SetFileName(QString());
        // The export and merge flags are globals; a test that fails between setting and resetting
        // one would otherwise leave it set for the rest of the run.
        exportieren_aktiv = 0;
        exportaktiveebene = 0;
        exportaktiveunterebene = 0;
        importeinfuegen = 0;
        neuezeichnung();
    }
    QString pfad(const QString &name) const { return ordner.filePath(name); }

    void stempel()
    {
        // Marks the newest object with the current undo level and a swap state of 0; every
        // creation in these tests is followed by this call before further attributes are set on
        // objektanzahl.
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }

    // One element of each kind the format carries, on two layers with three sub-layers.
    void beispielzeichnung()
    {
        // Two layers and three named sub-layers, with sub-layer 2 of layer 1 hidden;
        // GlatterRundlauf checks that this visibility survives the file.
        ebenennamen[1] = QStringLiteral("Grundriss");
        unterebenennamen[1][1] = QStringLiteral("Wände");
        unterebenennamen[1][2] = QStringLiteral("Möbel");
        ebenennamen[2] = QStringLiteral("Schnitt");
        unterebenennamen[2][1] = QStringLiteral("Unterebene 1");
        ebenensichtbarkeit[1][2] = 0;
        // All places are given from the sheet's top-left corner, so the file, which stores them
        // relative to that corner, carries the small numbers (10, 20 and so on) the DXF checks
        // expect.
        const double x = blattlinks, y = blattoben;
        aktiveebene = 1;
        aktiveunterebene = 1;
        zeichenstift = 3;
        stiftfarben[3] = RGB(255, 0, 0);
        zeichenfarbe = RGB(255, 0, 0);
        // 110.125 checks that a fractional coordinate passes through exactly; DxfExportLiestEzdxf
        // looks for it.
        linie_anlegen(zeichenfarbe, x + 10, y + 20, x + 110.125, y + 20);
        stempel();
        // The arc gets dashed style 5 and pen 3; the DXF round trip expects both back on the arc
        // centred at 50, 60 with radius 15 from 30 to 120 degrees.
        linienstil = 5;
        bogen_anlegen(RGB(0, 0, 255), x + 50, y + 60, 15, 15, 30, 120, 0);
        stempel();
        bogen_anlegen(RGB(0, 0, 255), x + 80, y + 60, 20, 10, 0, 360, 25);
        stempel();
        linienstil = 1;
        aktiveunterebene = 2;
        punktliste_platz(8);
        // A closed square of five points, the first repeated at the end; the list has room for
        // eight.
        const double p[][2] = {{10, 100}, {60, 100}, {60, 150}, {10, 150}, {10, 100}};
        for (int k = 0; k < 5; ++k) {
            punktlistex[size_t(k)] = x + p[k][0];
            punktlistey[size_t(k)] = y + p[k][1];
        }
        punktanzahl = 5;
        // The polygon is created with style -1 and the style is put back to 1 at once, so the
        // following shapes are made with style 1.
        linienstil = -1;
        polygon_anlegen(RGB(0, 128, 0));
        linienstil = 1;
        stempel();
        // Hatch ANSI31 at 30 degrees, an outline and a fill colour on the polygon just created.
        // The round trip shows the following spline, which gets no angle of its own, taking this
        // 30.
        schraffurname_setzen(objektanzahl, QStringLiteral("ANSI31"));
        schraffurdrehung_setzen(objektanzahl, 30);
        rand_setzen(objektanzahl, 1);
        fuellfarbe_setzen(objektanzahl, RGB(1, 2, 3));
        for (int k = 0; k < 4; ++k) {
            punktlistex[size_t(k)] = x + 100 + 10 * k;
            punktlistey[size_t(k)] = y + 100 + (k % 2) * 15;
        }
        punktanzahl = 4;
        spline_anlegen(0);
        // Cleared after the spline so the Bézier and later shapes do not take over the four
        // points.
        punktanzahl = 0;
        stempel();
        bezier_anlegen(0, x + 150, y + 150, x + 190, y + 150, x + 160, y + 120, x + 180, y + 120);
        stempel();
        aktiveebene = 2;
        aktiveunterebene = 1;
        mauerlinie_anlegen(0, x + 200, y + 10, x + 250, y + 10);
        stempel();
        mauerkante_anlegen(0, x + 200, y + 15, x + 250, y + 15);
        stempel();
        // One format character per text character: "Grüße ±1" has eight characters and eight
        // zeros, "zweite" six and six.
        textzeilen[1] = QStringLiteral("Grüße ±1");
        textformatzeilen[1] = QStringLiteral("00000000");
        textzeilen[2] = QStringLiteral("zweite");
        textformatzeilen[2] = QStringLiteral("000000");
        fliesstext_anlegen(QStringLiteral("Arial"), 2, x + 20, y + 180, 60, 3.5, 15, 4, RGB(0, 0, 128), 0, 0, 0, 0, 0);
        stempel();
        eingabetext.clear();
        bemassung_anlegen(0, 0, x + 10, y + 190, x + 90, y + 190, x + 90, y + 180, x + 10, y + 180, 0, 0);
        stempel();
        // A group: its begin takes the name and the selection box as extents, one line as member,
        // then its end. The extents are recomputed from the members afterwards.
        neuergruppenname = QStringLiteral("Gruppe A");
        auswahlminx = x + 1, auswahlminy = y + 2, auswahlmaxx = x + 3, auswahlmaxy = y + 4;
        gruppenanfang_anlegen();
        stempel();
        linie_anlegen(0, x + 1, y + 2, x + 3, y + 4);
        stempel();
        gruppenende_anlegen();
        stempel();
        gruppenausdehnung_aktualisieren(objektanzahl);
        // Restores the active layer, colour and pen the tests expect; scale 50 is what a read-back
        // must restore over a different value.
        aktiveebene = 1;
        aktiveunterebene = 1;
        zeichenfarbe = 0;
        zeichenstift = 1;
        zeichnungsmassstab = 50;
    }

    bool schreiben(const QString &datei)
    {
        // The writer takes its target name from the save dialog, not from an argument.
        SaveDialog1().SetFileName(datei);
        return asciidatei_schreiben();
    }
    // Written into datei and read back as records.
    TRwaDatei geschrieben(const QString &datei)
    {
        TRwaDatei d;
        EXPECT_TRUE(schreiben(datei));
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString b;
        EXPECT_EQ(rwa_lesen(f.readAll(), false, d, b), TRwaErgebnis::gelesen);
        return d;
    }

    QTemporaryDir ordner;
    TTestfenster fenster;
};

// Written in plain mode and read back into a new drawing: the same elements, layers and
// settings; writing changes nothing of the drawing.
TEST_F(Austausch, GlatterRundlauf)
{
    beispielzeichnung();
    // Snapshot of the whole store, used both for "writing changes nothing" and for the comparison
    // after reading back.
    const std::vector<std::string> vorher = zeichnungsauszug();
    const auto auswahl = auswahlmarken;
    const QString datei = pfad(QStringLiteral("plan.RWA"));
    MeldungsRecorder meldungen;
    ASSERT_TRUE(schreiben(datei));
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(zeichnungsauszug(), vorher);
    EXPECT_EQ(auswahlmarken, auswahl);
    EXPECT_EQ(zeichenfarbe, 0);
    // Writing must leave the drawing's current colour and scale as they were, even though it emits
    // attribute records for other values.
    EXPECT_EQ(zeichnungsmassstab, 50);

    // Reading into a new drawing with scale 100, so that getting 50 afterwards can only come from
    // the file.
    neuezeichnung();
    blatt();
    zeichnungsmassstab = 100;
    asciidatei_lesen(datei);
    EXPECT_EQ(ladenfehlgeschlagen, 0);
    for (const TMeldung &m : meldungen.meldungen())
        ADD_FAILURE() << m.text.toStdString();
    // The spline after the hatched polygon is an outline: it takes the hatch angle in force,
    // as every shape the file does not give one.
    float drehung = 0;
    // Element 5 is the spline, counting line, arc, ellipse and polygon before it.
    schraffurdrehung(5, drehung);
    EXPECT_EQ(drehung, 30);
    // Set back to the spline's original 0 so the element-by-element comparison with the snapshot
    // can match.
    schraffurdrehung_setzen(5, 0);
    const std::vector<std::string> nachher = zeichnungsauszug();
    ASSERT_EQ(nachher.size(), vorher.size());
    for (size_t i = 0; i < vorher.size(); ++i)
        EXPECT_EQ(nachher[i], vorher[i]) << i;
    EXPECT_EQ(ebenennamen[1], QStringLiteral("Grundriss"));
    EXPECT_EQ(unterebenennamen[1][2], QStringLiteral("Möbel"));
    EXPECT_EQ(ebenensichtbarkeit[1][2], 0);
    EXPECT_EQ(ebenennamen[2], QStringLiteral("Schnitt"));
    EXPECT_EQ(zeichnungsmassstab, 50);
}

// Merging: a new layer after the used ones, named after the file; the file's layers become its
// sub-layers; unit and scale stay the drawing's.
TEST_F(Austausch, ZuladenAufNeueEbene)
{
    // Layers 1 to 3 are in use, so the merged file must go onto layer 4.
    for (int l = 1; l <= 3; ++l)
        ebenennamen[size_t(l)] = QStringLiteral("E%1").arg(l);
    zeichnungsmassstab = 20;
    einheit = 1;
    // The file has two layers: A with sub-layers a1 and a2, and B with b1.
    const QStringList zwei = {QStringLiteral("A"), QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1"),
                              QStringLiteral("1"), QStringLiteral("a1"), QStringLiteral("-1"), QStringLiteral("a2"),
                              QStringLiteral("-1"), QString(), QStringLiteral("B"), QStringLiteral("-1"),
                              QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("b1"),
                              QStringLiteral("-1"), QString()};
    // H 2, E 5 and a line, then H 1 and another line; the checks below show the H values becoming
    // the sub-layer numbers on the new layer.
    const QByteArray text = rwa(zwei, nl("H|2|E|5|L|1|2|3|4|H|1|L|5|6|7|8|Z|"));
    importeinfuegen = 1;
    // The name the new layer takes; it is a DXF name although RWA data is merged, so the layer is
    // named after this variable rather than after the data.
    importdateiname = QStringLiteral("import.dxf");
    ASSERT_TRUE(asciidaten_lesen(text, ordner.path()));
    importeinfuegen = 0;
    EXPECT_EQ(ebenennamen[4], QStringLiteral("import.dxf"));
    EXPECT_EQ(unterebenennamen[4][1], QStringLiteral("a1"));
    EXPECT_EQ(unterebenennamen[4][2], QStringLiteral("a2"));
    // Only a1 and a2 appear as sub-layer names; the third stays empty, so b1 does not become
    // sub-layer 3.
    EXPECT_TRUE(unterebenennamen[4][3].isEmpty());
    // The file's header scale (50) and the drawing's unit setting do not overwrite the drawing's
    // 20 in a merge.
    EXPECT_EQ(zeichnungsmassstab, 20);
    ASSERT_EQ(objektanzahl, 2);
    uint8_t l = 0, s = 0;
    ebene(1, l);
    unterebene(1, s);
    EXPECT_EQ(l, 4);
    EXPECT_EQ(s, 2);
    double x1, y1, x2, y2;
    linienpunkte(1, x1, y1, x2, y2);
    // The file's 1, 2 land at the sheet corner plus 1, 2, as in a plain read.
    EXPECT_DOUBLE_EQ(x1, blattlinks + 1);
    EXPECT_DOUBLE_EQ(y1, blattoben + 2);
    unterebene(2, s);
    EXPECT_EQ(s, 1);
}

// A damaged file, also in a merge, says so and changes nothing; all 64 layers named: refused.
TEST_F(Austausch, BeschaedigtAendertNichts)
{
    beispielzeichnung();
    const std::vector<std::string> vorher = zeichnungsauszug();
    const QString namen = ebenennamen[3];
    struct Fall {
        QByteArray text;
        const char *meldung;
    };
    // A non-number inside an F record, a missing Z, and an image record whose file exists but is
    // not a picture. The message names the failing letter after "CodeFeld: ", with nothing after
    // it when the end is missing.
    const Fall faelle[] = {
        {rwa(eineebene, nl("L|1|2|3|4|F|2|1|1|x|2|Z|")), "CodeFeld: F"},
        {rwa(eineebene, nl("L|1|2|3|4|")), "CodeFeld: "},
        {rwa(eineebene, nl("I|0|0|10|10|bild.png|Z|")), "CodeFeld: I"},
    };
    QFile bild(pfad(QStringLiteral("bild.png")));
    ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
    bild.write("kein Bild");
    bild.close();
    // Each damaged file is tried as a plain read and as a merge; neither may add a layer 3 or
    // touch the elements.
    for (const uint8_t einfuegen : {0, 1}) {
        for (const Fall &f : faelle) {
            MeldungsRecorder meldungen;
            importeinfuegen = einfuegen;
            EXPECT_FALSE(asciidaten_lesen(f.text, ordner.path()));
            importeinfuegen = 0;
            ASSERT_EQ(meldungen.meldungen().size(), 1u);
            EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QString::fromLatin1(f.meldung)));
            EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(QStringLiteral("Die gewählte Austauschdatei ist fehlerhaft")));
            EXPECT_EQ(zeichnungsauszug(), vorher);
            EXPECT_EQ(ebenennamen[3], namen);
            // Reset so the next case starts without the failure flag left by this one.
            ladenfehlgeschlagen = 0;
        }
    }
    // With all 64 layers named there is no free layer for a merge, so even a sound file is refused
    // with one message.
    for (size_t l = 1; l <= 64; ++l)
        ebenennamen[l] = QStringLiteral("L%1").arg(l);
    MeldungsRecorder meldungen;
    importeinfuegen = 1;
    EXPECT_FALSE(asciidaten_lesen(rwa(eineebene, nl("L|1|2|3|4|Z|")), ordner.path()));
    importeinfuegen = 0;
    EXPECT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(zeichnungsauszug(), vorher);
}

// The writer's attribute records: the first element's always, hatch angles in [0, 360), the
// full style, and one layer entry for an active-layer export.
TEST_F(Austausch, AttributsaetzeUndEbenenexport)
{
    // Pen 24 and style 127 for the first line; the polygon then gets style 300 and hatch angle
    // -30; a second line on layer 2 goes back to style 127.
    zeichenstift = 24;
    linienstil = 127;
    linie_anlegen(0, blattlinks, blattoben, blattlinks + 1, blattoben + 1);
    stempel();
    punktliste_platz(4);
    for (int k = 0; k < 3; ++k) {
        punktlistex[size_t(k)] = blattlinks + k;
        punktlistey[size_t(k)] = blattoben + k * k;
    }
    punktanzahl = 3;
    linienstil = 300;
    polygon_anlegen(0);
    stempel();
    schraffurname_setzen(objektanzahl, QStringLiteral("ANSI31"));
    schraffurdrehung_setzen(objektanzahl, -30);
    ebenennamen[2] = QStringLiteral("Zwei");
    unterebenennamen[2][1] = QStringLiteral("U");
    aktiveebene = 2;
    linienstil = 127;
    linie_anlegen(0, blattlinks, blattoben, blattlinks + 5, blattoben + 5);
    stempel();
    aktiveebene = 1;
    ASSERT_TRUE(schreiben(pfad(QStringLiteral("a.RWA"))));
    QFile f(pfad(QStringLiteral("a.RWA")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TRwaDatei d;
    QString b;
    ASSERT_EQ(rwa_lesen(f.readAll(), false, d, b), TRwaErgebnis::gelesen);
    std::string folge;
    for (const TRwaSatz &s : d.saetze)
        folge += std::string(1, s.art) + (s.art == 'C' || s.art == 'P' || s.art == 'S' || s.art == 'E' || s.art == 'H'
                                              ? std::to_string(s.wert)
                                              : std::string()) + " ";
    // C0 comes first. E1, H1, P24 and S127 set up the first line. Before the polygon only the
    // style changes (S300); its -30 is normalised to 330 and written negated as C-330, with C0
    // after the f. The last line needs only H2 and S127, since its pen is unchanged.
    EXPECT_EQ(folge, "C0 E1 H1 P24 S127 L S300 C-330 C0 f H2 S127 L ");

    // Exporting only the active layer writes layer 2 ("Zwei") as the file's only layer, numbered
    // 1, with the single line it holds.
    exportaktiveebene = 1;
    aktiveebene = 2;
    ASSERT_TRUE(schreiben(pfad(QStringLiteral("b.RWA"))));
    exportaktiveebene = 0;
    QFile g(pfad(QStringLiteral("b.RWA")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    ASSERT_EQ(rwa_lesen(g.readAll(), false, d, b), TRwaErgebnis::gelesen);
    ASSERT_EQ(d.kopf.ebenen.size(), 1u);
    EXPECT_EQ(d.kopf.ebenen[0].name, QStringLiteral("Zwei"));
    EXPECT_EQ(d.kopf.aktiveebene, 1);
    int linien = 0;
    for (const TRwaSatz &s : d.saetze)
        linien += s.art == 'L';
    EXPECT_EQ(linien, 1);
}

// The angle symbol's fourth point is its size, a length: written and read as it stands, not
// moved with the sheet's corner like the points that are places.
TEST_F(Austausch, WinkelsymbolGroesseBleibtLaenge)
{
    const double x = blattlinks, y = blattoben;
    eingabetext.clear();
    // A kind 10 dimension whose fourth point is 6, 0, given without the sheet corner: a size, not
    // a place.
    bemassung_anlegen(10, 0, x + 50, y + 60, x + 70, y + 60, x + 50, y + 40, 6, 0, 0, 0);
    stempel();
    const QString datei = pfad(QStringLiteral("winkel.RWA"));
    const TRwaDatei d = geschrieben(datei);
    const TRwaSatz *m = nullptr;
    for (const TRwaSatz &s : d.saetze)
        if (s.art == 'M')
            m = &s;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ganz[0], 10);
    // The place points lose the sheet corner in the file (50, 40), while z[6] and z[7] stay 6 and
    // 0.
    EXPECT_DOUBLE_EQ(m->z[0], 50);
    EXPECT_DOUBLE_EQ(m->z[5], 40);
    EXPECT_DOUBLE_EQ(m->z[6], 6);
    EXPECT_DOUBLE_EQ(m->z[7], 0);

    neuezeichnung();
    blatt();
    MeldungsRecorder meldungen;
    asciidatei_lesen(datei);
    EXPECT_TRUE(meldungen.meldungen().empty());
    ASSERT_EQ(objektanzahl, 1);
    double p[8] = {};
    uint8_t art = 0;
    ASSERT_TRUE(bemassungsdaten(1, 0, 0, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], art));
    EXPECT_EQ(art, 10);
    EXPECT_DOUBLE_EQ(p[0], blattlinks + 50);
    EXPECT_DOUBLE_EQ(p[5], blattoben + 40);
    // On reading, the size is not shifted by the sheet corner either: 6 rather than blattlinks +
    // 6.
    EXPECT_DOUBLE_EQ(p[6], 6);
    EXPECT_DOUBLE_EQ(p[7], 0);
}

// Group begins and ends that do not match: no message box, the balance in the status label
// (told by the main window's test), the elements as read; a group left open is closed so that
// the store stays sound, an end without a begin makes nothing.
TEST_F(Austausch, UnausgeglicheneGruppenOhneMeldung)
{
    struct Fall {
        const char *saetze;
        int32_t bilanz;
        std::vector<TObjektart> arten;
    };
    // In the kinds, 8 stands for each G, 1 for each line and 9 for each Y. The first case has two
    // G and one Y: the balance is 1, and the reader adds a second 9 to close the open group. A Y
    // without a G gives -1 and adds no element.
    const Fall faelle[] = {
        {"G|0|0|1|1|a|L|1|2|3|4|G|0|0|1|1|b|L|5|6|7|8|Y|Z|", 1, {8, 1, 8, 1, 9, 9}},
        {"L|1|2|3|4|Y|Z|", -1, {1}},
        {"G|0|0|1|1|a|L|1|2|3|4|Y|Z|", 0, {8, 1, 9}},
    };
    for (const Fall &f : faelle) {
        neuezeichnung();
        blatt();
        // Reset, because a case from this test must not fail on a flag set earlier.
        ladenfehlgeschlagen = 0;
        MeldungsRecorder meldungen;
        EXPECT_TRUE(asciidaten_lesen(rwa(eineebene, nl(f.saetze)), ordner.path())) << f.saetze;
        for (const TMeldung &m : meldungen.meldungen())
            ADD_FAILURE() << f.saetze << ": " << m.text.toStdString();
        EXPECT_EQ(gruppenzaehler, f.bilanz) << f.saetze;
        std::vector<TObjektart> arten;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            arten.push_back(objektart(i));
        EXPECT_EQ(arten, f.arten) << f.saetze;
    }
}

// Each reader gives every group the extents of its members while it reads (those in the file
// are only provisional): nested, empty, single-line and left-open groups, as recomputing them
// over the store afterwards gives. A group closed by a named end in an exchange file keeps the
// extents the file gave.
TEST_F(Austausch, GruppenrahmenWieNachgerechnet)
{
    // Provisional extents far from every member.
    constexpr double p1 = 900, p2 = 901;
    // The same structure is built for DVG (plain and as a symbol), for KVG and for RWA. Every
    // group carries extents of 900 to 901, so any group that kept them shows up in the comparison.
    const auto dvg = [](bool symbol) {
        TDvgBau b;
        if (symbol)
            b.symbolkopf(100);
        else
            b.kopf();
        b.linie(1, 1, 2, 2); // outside every group
        b.gruppe(p1, p1, p2, p2, 1);
        b.linie(10, 10, 20, 30);
        b.gruppe(p1, p1, p2, p2, 500, "innen");
        b.bogen(40, 40, 5, 3, 0, 1800);
        b.gruppe(p1, p1, p2, p2, 1);
        b.punktsatz(103, {{60, 5}, {70, 5}, {65, 12}});
        b.gruppenende();
        b.gruppenende();
        b.text(30, 50, "Tx");
        b.gruppenende();
        b.gruppe(p1, p1, p2, p2, 1); // empty
        b.gruppenende();
        for (int k = 0; k < 20; ++k) {
            b.gruppe(p1, p1, p2, p2, 1);
            b.linie(k, 2 * k, k + 3, 2 * k + 1);
            b.gruppenende();
        }
        b.gruppe(p1, p1, p2, p2, 1); // left open
        b.linie(100, 100, 110, 120);
        return b.d;
    };
    const auto kvg = [] {
        TKvgBau b;
        b.kopf();
        b.linie('L', 1, 1, 2, 2);
        b.gruppe('G', p1, p1, p2, p2, QStringLiteral("aussen"));
        b.linie('L', 10, 10, 20, 30);
        b.gruppe('g', p1, p1, p2, p2, QStringLiteral("innen"));
        b.bogen(40, 40, 5, 3, 0, 180, 0);
        b.gruppe('G', p1, p1, p2, p2, QStringLiteral("tief"));
        b.punkte('F', {{60, 5}, {70, 5}, {65, 12}});
        b.tag('Y');
        b.tag('Y');
        b.text(30, 50, 3.5f, 0, 0, 0, 0, QStringLiteral("Tx"), QStringLiteral("Arial"));
        b.tag('Y');
        b.gruppe('G', p1, p1, p2, p2, QStringLiteral("leer"));
        b.tag('Y');
        for (int k = 0; k < 20; ++k) {
            b.gruppe('G', p1, p1, p2, p2, QStringLiteral("k"));
            b.linie('L', k, 2 * k, k + 3, 2 * k + 1);
            b.tag('Y');
        }
        b.gruppe('G', p1, p1, p2, p2, QStringLiteral("offen"));
        b.linie('L', 100, 100, 110, 120);
        b.ende();
        return b.p.daten;
    };
    // In the RWA version the third group is ended by "X|Ende" before its Y: this is the named end
    // whose group keeps the file's extents. The group count is 25 in every format: aussen, innen,
    // the third group, leer, 20 single-line groups and offen.
    QString rwasaetze = QStringLiteral("L|1|1|2|2|G|900|900|901|901|aussen|L|10|10|20|30|"
                                       "G|900|900|901|901|innen|B|40|40|5|3|0|180|0|"
                                       "G|900|900|901|901|benannt|L|60|5|70|12|X|Ende|Y|"
                                       "T|30|50|3.5|0|0|0|0|0|0|0|0|Tx|Arial|Y|"
                                       "G|900|900|901|901|leer|Y|");
    for (int k = 0; k < 20; ++k)
        rwasaetze += QStringLiteral("G|900|900|901|901|k|L|%1|%2|%3|%4|Y|").arg(k).arg(2 * k).arg(k + 3).arg(2 * k + 1);
    rwasaetze += QStringLiteral("G|900|900|901|901|offen|L|100|100|110|120|Z|");

    struct TFall {
        const char *name;
        std::function<void()> laden;
        size_t gruppen;
        size_t benannt; // closed by a named end
    };
    const TFall faelle[] = {
        {"DVG", [&] {
             ASSERT_TRUE(dvgdaten_lesbar(dvg(false)));
             dvgladen(dvg(false));
         }, 25, 0},
        {"DVG-Symbol", [&] { ASSERT_TRUE(dvgsymboldaten_lesen(dvg(true))); }, 25, 0},
        {"KVG", [&] {
             ASSERT_TRUE(kvgdaten_lesbar(kvg(), QString()));
             kvgladen(kvg(), QString());
         }, 25, 0},
        {"RWA", [&] { ASSERT_TRUE(asciidaten_lesen(rwa(eineebene, nl(rwasaetze.toUtf8().constData())), ordner.path())); },
         25, 1},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        neuezeichnung();
        blatt();
        MeldungsRecorder meldungen;
        f.laden();
        // For each group, x1..y2 are its stored extents and n1..m2 those recomputed from its
        // members over the store.
        const std::vector<TGruppenrahmen> rahmen = gruppenrahmen_nachgerechnet();
        ASSERT_EQ(rahmen.size(), f.gruppen);
        size_t benannt = 0;
        for (const TGruppenrahmen &r : rahmen) {
            SCOPED_TRACE(r.anfang);
            // A group still at 900 to 901 plus the sheet corner kept the file's extents; it is
            // counted instead of compared, and only the named one in RWA may do so.
            if (r.x1 == p1 + blattlinks && r.x2 == p2 + blattlinks) {
                ++benannt;
                continue;
            }
            EXPECT_DOUBLE_EQ(r.x1, r.n1);
            EXPECT_DOUBLE_EQ(r.y1, r.m1);
            EXPECT_DOUBLE_EQ(r.x2, r.n2);
            EXPECT_DOUBLE_EQ(r.y2, r.m2);
        }
        EXPECT_EQ(benannt, f.benannt);
    }
}

// A polygon, spline or Bézier filled with a plain colour only goes out filled and reads back
// with its colour; hatch-angle records stand only before filled shapes with a hatch.
TEST_F(Austausch, EinfarbigeFuellungBleibt)
{
    const double x = blattlinks, y = blattoben;
    // Puts a 30 x 30 square, shifted right by dx, into the point list.
    auto punkte = [&](double dx) {
        punktliste_platz(8);
        const double p[][2] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
        for (int k = 0; k < 4; ++k) {
            punktlistex[size_t(k)] = x + dx + p[k][0];
            punktlistey[size_t(k)] = y + p[k][1];
        }
        punktanzahl = 4;
    };
    // Stamps the newest object, then sets its hatch, angle and fill colour.
    auto fuellen = [&](int32_t farbe, const QString &schraffur, float drehung) {
        stempel();
        schraffurname_setzen(objektanzahl, schraffur);
        schraffurdrehung_setzen(objektanzahl, drehung);
        fuellfarbe_setzen(objektanzahl, farbe);
    };
    // The first four shapes (hatched polygon, colour-only polygon, spline, Bézier) are made with
    // style -1; the last polygon with style 1 and fill colour 0.
    linienstil = -1;
    punkte(0);
    polygon_anlegen(0);
    fuellen(RGB(1, 2, 3), QStringLiteral("ANSI31"), 30);
    punkte(50);
    polygon_anlegen(0);
    fuellen(RGB(10, 20, 30), QString(), 45);
    punkte(100);
    spline_anlegen(0);
    punktanzahl = 0;
    fuellen(RGB(40, 50, 60), QString(), 0);
    bezier_anlegen(0, x + 150, y + 10, x + 190, y + 10, x + 160, y + 40, x + 180, y + 40);
    fuellen(RGB(70, 80, 90), QString(), 0);
    linienstil = 1;
    punkte(200);
    polygon_anlegen(0);
    fuellen(0, QString(), 60);
    const QString datei = pfad(QStringLiteral("farbe.RWA"));
    const TRwaDatei d = geschrieben(datei);
    std::string folge;
    for (const TRwaSatz &s : d.saetze)
        if (s.art != 'E' && s.art != 'H' && s.art != 'P' && s.art != 'S')
            folge += std::string(1, s.art) + (s.art == 'C' ? std::to_string(s.wert) : std::string()) + " ";
    // C0 first, then C-30 before the hatched polygon and C0 after it. The colour-only polygon's 45
    // and the last polygon's 60 give no C record, as neither has a hatch. f, f, a and k are the
    // four filled shapes; F is the last polygon, written as unfilled.
    EXPECT_EQ(folge, "C0 C-30 C0 f f a k F ");

    neuezeichnung();
    blatt();
    MeldungsRecorder meldungen;
    asciidatei_lesen(datei);
    EXPECT_TRUE(meldungen.meldungen().empty());
    ASSERT_EQ(objektanzahl, 5);
    const int32_t farben[] = {RGB(1, 2, 3), RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90), 0};
    for (int32_t i = 1; i <= 5; ++i) {
        int32_t ff = -1;
        fuellfarbe(i, ff);
        EXPECT_EQ(ff, farben[i - 1]) << i;
        int16_t st = 0;
        objektlinienstil(i, st);
        // The four filled shapes come back with a negative style, the outlined polygon with a
        // non-negative one.
        EXPECT_EQ(st < 0, i <= 4) << i;
    }
}

// Since a path list is given, only /usr/bin is searched, not PATH.
QString python() { return QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")}); }

bool ezdxf_da()
{
    // Without python3, or if importing ezdxf fails within 30 seconds, the DXF tests are skipped
    // rather than failed.
    if (python().isEmpty())
        return false;
    QProcess p;
    p.start(python(), {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// Runs a Python script with ezdxf on the file; its standard output as JSON.
QJsonObject ezdxf(const QString &skript, const QString &datei)
{
    QProcess p;
    // The script is passed with -c and the file becomes sys.argv[1]; output that is not a JSON
    // object yields an empty object.
    p.start(python(), {QStringLiteral("-c"), skript, datei});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The DXF export as ezdxf reads it: clean audit, kinds, layers, coordinates, colours, umlauts.
TEST_F(Austausch, DxfExportLiestEzdxf)
{
    if (!ezdxf_da())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    beispielzeichnung();
    DateidialogRecorder dialoge;
    const QString datei = pfad(QStringLiteral("plan.dxf"));
    // Filter 1 is DXF, as ExportnameWieGetippt shows by the .DXF extension it adds.
    dialoge.waehlen(datei, 1);
    MeldungsRecorder meldungen;
    zeichnungexportieren();
    EXPECT_TRUE(meldungen.meldungen().empty()) << meldungen.meldungen()[0].text.toStdString();
    ASSERT_TRUE(QFile::exists(datei));
    // After a DXF export the save dialog has no file name, so a later save does not write the
    // drawing under the .dxf name.
    EXPECT_EQ(SaveDialog1().FileName(), QString());
    const QJsonObject o = ezdxf(QStringLiteral(R"(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
msp = doc.modelspace()
arten = {}
for e in msp:
    arten[e.dxftype()] = arten.get(e.dxftype(), 0) + 1
linien = [[list(e.dxf.start)[:2], list(e.dxf.end)[:2], e.dxf.layer, e.dxf.get('true_color', -1), e.dxf.color] for e in msp.query('LINE')]
texte = [e.dxf.text for e in msp.query('TEXT')]
print(json.dumps({'fehler': len(a.errors), 'arten': arten, 'linien': linien, 'texte': texte,
  'ebenen': [l.dxf.name for l in doc.layers], 'grenzen': list(doc.header['$LIMMAX'])[:2],
  'einheit': doc.header.get('$INSUNITS', 0)}))
)"), datei);
    EXPECT_EQ(o["fehler"].toInt(), 0);
    const QJsonObject arten = o["arten"].toObject();
    EXPECT_GE(arten["LINE"].toInt(), 4);
    EXPECT_GE(arten["ARC"].toInt(), 1);
    EXPECT_GE(arten["LWPOLYLINE"].toInt(), 1);
    EXPECT_GE(arten["TEXT"].toInt(), 2);
    EXPECT_EQ(o["einheit"].toInt(), 0);
    // The file's limits span the sheet: the x of $LIMMAX equals the sheet width.
    EXPECT_EQ(o["grenzen"].toArray()[0].toDouble(), blattbreite);
    // The first line: (10, 20)-(110.125, 20) from the sheet's top left, y up in the file.
    const QJsonArray l = o["linien"].toArray()[0].toArray();
    EXPECT_NEAR(l[0].toArray()[0].toDouble(), 10, 1e-9);
    // y points up in the file, so a y of 20 below the sheet's top becomes sheet height minus 20.
    EXPECT_NEAR(l[0].toArray()[1].toDouble(), blatthoehe - 20, 1e-9);
    EXPECT_NEAR(l[1].toArray()[0].toDouble(), 110.125, 1e-9);
    // Layer and sub-layer are joined with '-' into one DXF layer name, and "Wände" is written
    // "Waende".
    EXPECT_EQ(l[2].toString(), QStringLiteral("Grundriss-Waende"));
    // The colour the line is shown with, as true colour and as ACI.
    int32_t f = 0;
    darstellungsfarbe(1, f);
    EXPECT_EQ(f, RGB(255, 0, 0));
    EXPECT_EQ(l[3].toInt(), 0xFF0000);
    // True colour 0xFF0000 and colour index 1 for the red the line is shown with.
    EXPECT_EQ(l[4].toInt(), 1);
    QStringList texte;
    for (const QJsonValue &t : o["texte"].toArray())
        texte << t.toString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Grüße ±1"))) << texte.join(QLatin1Char('|')).toStdString();
    QStringList ebenen;
    for (const QJsonValue &e : o["ebenen"].toArray())
        ebenen << e.toString();
    // The hidden sub-layer "Möbel" still gets its own DXF layer.
    EXPECT_TRUE(ebenen.contains(QStringLiteral("Grundriss-Moebel")));
    EXPECT_TRUE(ebenen.contains(QStringLiteral("Schnitt")));
}

// Hatched polygons with and without their outline, exported as DXF: ezdxf reads the same
// hatch lines in both.
TEST_F(Austausch, DxfExportSchraffurMitUndOhneUmriss)
{
    if (!ezdxf_da())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    const TLinienschraffur schraffur(ordner.path());
    const double x = blattlinks, y = blattoben;
    // The left square has its outline; the one shifted by 100 has none. Both use the same line
    // hatch.
    for (const uint8_t mitrand : {1, 0}) {
        const double dx = mitrand ? 0 : 100;
        punktliste_platz(5);
        const double ecken[5][2] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}};
        for (size_t k = 0; k < 5; ++k) {
            punktlistex[k] = x + dx + ecken[k][0];
            punktlistey[k] = y + ecken[k][1];
        }
        punktanzahl = 5;
        linienstil = -1;
        polygon_anlegen(0);
        linienstil = 1;
        stempel();
        schraffurname_setzen(objektanzahl, TLinienschraffur::name());
        rand_setzen(objektanzahl, mitrand);
    }
    // Hatches go into the DXF only with this flag; it is reset right after so other tests export
    // without it.
    exportmitschraffuren = 1;
    DateidialogRecorder dialoge;
    const QString datei = pfad(QStringLiteral("schraffur.dxf"));
    dialoge.waehlen(datei, 1);
    zeichnungexportieren();
    exportmitschraffuren = 0;
    ASSERT_TRUE(QFile::exists(datei));
    // Lines strictly inside each square (x from 10 to 40, and from 110 to 140).
    const QJsonObject o = ezdxf(QStringLiteral(R"(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
z = [0, 0]
for e in doc.modelspace().query('LINE'):
    xs = [e.dxf.start.x, e.dxf.end.x]
    for k, (a, b) in enumerate([(10, 40), (110, 140)]):
        if min(xs) > a - 0.01 and max(xs) < b + 0.01 and abs(e.dxf.start.y - e.dxf.end.y) < 1e-6:
            z[k] += 1
print(json.dumps({'mit': z[0], 'ohne': z[1]}))
)"), datei);
    EXPECT_GT(o["ohne"].toInt(), 0);
    // The square without outline must have hatch lines at all, and the one with outline exactly as
    // many.
    EXPECT_EQ(o["mit"].toInt(), o["ohne"].toInt());
}

// The export keeps the name as typed; the chosen filter's extension comes only to a name
// without one of the three.
TEST_F(Austausch, ExportnameWieGetippt)
{
    linie_anlegen(0, blattlinks + 1, blattoben + 1, blattlinks + 20, blattoben + 20);
    stempel();
    struct Fall {
        const char *getippt;
        int filter;
        const char *geschrieben;
    };
    // Filter 3 is RWA and filter 1 DXF. The extension is added only when the typed name does not
    // end in .rwa, .dxf or .wmf in any case: "t7.v2" becomes "t7.v2.DXF", while "t5.Dxf" and
    // "t8.wmf" keep their names under the other filter.
    const Fall faelle[] = {
        {"t3.rwa", 3, "t3.rwa"}, {"t4", 3, "t4.RWA"},        {"t5.Dxf", 3, "t5.Dxf"},
        {"t6", 1, "t6.DXF"},     {"t7.v2", 1, "t7.v2.DXF"}, {"t8.wmf", 1, "t8.wmf"},
    };
    for (const Fall &f : faelle) {
        DateidialogRecorder dialoge;
        MeldungsRecorder meldungen;
        dialoge.waehlen(pfad(QString::fromLatin1(f.getippt)), f.filter);
        zeichnungexportieren();
        EXPECT_TRUE(meldungen.meldungen().empty()) << f.getippt;
        EXPECT_TRUE(QDir(ordner.path()).entryList(QDir::Files).contains(QString::fromLatin1(f.geschrieben)))
            << f.getippt << ": " << QDir(ordner.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    }
    // Exactly six files, so no export wrote a second name next to the typed one.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).size(), std::size(faelle));
}

// Exported as DXF and imported again: lines and arcs where they were.
TEST_F(Austausch, DxfExportUndImportAmOrt)
{
    beispielzeichnung();
    double ax1, ay1, ax2, ay2;
    linienpunkte(1, ax1, ay1, ax2, ay2);
    DateidialogRecorder dialoge;
    const QString datei = pfad(QStringLiteral("hin.dxf"));
    dialoge.waehlen(datei, 1);
    zeichnungexportieren();
    ASSERT_TRUE(QFile::exists(datei));
    neuezeichnung();
    blatt();
    dialoge.waehlen(datei, 1);
    MeldungsRecorder meldungen;
    fremdformat_importieren();
    EXPECT_TRUE(meldungen.meldungen().empty());
    // The import goes onto a new layer 2 named after the file.
    EXPECT_EQ(ebenennamen[2], QStringLiteral("hin.dxf"));
    bool gefunden = false, bogen = false;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) == 1) {
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            gefunden = gefunden || (std::abs(x1 - ax1) < 1e-6 && std::abs(y1 - ay1) < 1e-6 &&
                                    std::abs(x2 - ax2) < 1e-6 && std::abs(y2 - ay2) < 1e-6);
        } else if (objektart(i) == 2) {
            double mx, my, rx, ry;
            float s, e, d;
            bogendaten(i, mx, my, rx, ry, s, e, d);
            // Its dashed style and its pen come back by the line type's name and the weight.
            int16_t st = 0;
            uint8_t p = 0;
            objektlinienstil(i, st);
            stift(i, p);
            // The arc must come back at centre 50, 60 with radius 15, from 30 to 120 degrees,
            // style 5 and pen 3. The pen can only be recovered through the width blatt() gives pen
            // 3.
            bogen = bogen || (std::abs(mx - blattlinks - 50) < 1e-6 && std::abs(my - blattoben - 60) < 1e-6 &&
                              std::abs(rx - 15) < 1e-6 && std::abs(s - 30) < 1e-4 && std::abs(e - 120) < 1e-4 &&
                              st == 5 && p == 3);
        }
    }
    EXPECT_TRUE(gefunden);
    EXPECT_TRUE(bogen);
}

// ezdxf's own files: every entity comes in; 65 layers become 64 sub-layers.
TEST_F(Austausch, DxfVonEzdxfImportiert)
{
    DateidialogRecorder dialoge;
    MeldungsRecorder meldungen;
    dialoge.waehlen(testdatenordner() + QStringLiteral("/dxf/ebenen65.dxf"), 1);
    fremdformat_importieren();
    EXPECT_TRUE(meldungen.meldungen().empty());
    // 65 objects, one per layer of the file.
    EXPECT_EQ(objektanzahl, 65);
    // ezdxf's table lists "0" and "Defpoints" first.
    EXPECT_EQ(unterebenennamen[2][3], QStringLiteral("Ebene00"));
    uint8_t s = 0;
    unterebene(objektanzahl, s);
    // The last entity lands on sub-layer 64, the highest there is.
    EXPECT_EQ(s, 64);
    // A line of layer 10 at x = 10, from y 0 to 10 in the file.
    double x1, y1, x2, y2;
    // Object 11 is the line of layer 10; only its direction and length are checked, not its place.
    linienpunkte(11, x1, y1, x2, y2);
    EXPECT_NEAR(x1 - blattlinks, x2 - blattlinks, 1e-9);
    EXPECT_NEAR(std::abs(y2 - y1), 10, 1e-9);
}

// Damaged, binary and truncated DXF files and EMF pictures: a message, nothing changed.
TEST_F(Austausch, FremdeDateienBeschaedigt)
{
    beispielzeichnung();
    const std::vector<std::string> vorher = zeichnungsauszug();
    QFile gut(testdatenordner() + QStringLiteral("/dxf/bloecke.dxf"));
    ASSERT_TRUE(gut.open(QIODevice::ReadOnly));
    const QByteArray dxf = gut.readAll();
    TEmfSchreiber emf(100, 100);
    emf.rechteck(1, 1, 50, 50);
    struct Fall {
        const char *name;
        QByteArray daten;
    };
    const Fall faelle[] = {
        {"halb.dxf", dxf.left(dxf.size() / 2)},
        {"binaer.dxf", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + QByteArray(64, '\0')},
        {"unsinn.dxf", QByteArray("blah\nblah\n")},
        {"bild.wmf", emf.fertig()},
        {"leer.wmf", QByteArray()},
    };
    for (const Fall &f : faelle) {
        const QString datei = pfad(QString::fromLatin1(f.name));
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.daten);
        d.close();
        DateidialogRecorder dialoge;
        MeldungsRecorder meldungen;
        dialoge.waehlen(datei, 1);
        fremdformat_importieren();
        EXPECT_EQ(meldungen.meldungen().size(), 1u) << f.name;
        EXPECT_EQ(zeichnungsauszug(), vorher) << f.name;
        // The sample drawing uses layers 1 and 2, so an empty layer 3 shows that no failed import
        // left a layer behind.
        EXPECT_TRUE(ebenennamen[3].isEmpty()) << f.name;
    }
}

// A hand-built metafile imported: its line, rectangle and text where the picture has them.
TEST_F(Austausch, WmfImport)
{
    // 1440 units per inch: 2880 x 1440 units are 50.8 x 25.4 mm.
    TWmfSchreiber w(0, 0, 2880, 1440);
    // The window matches the picture's 2880 x 1440 units, so units map directly onto the 50.8 x
    // 25.4 mm picture.
    w.fenster(0, 0, 2880, 1440);
    w.stift(0, 0, 0x0000FF).waehlen(0);
    // The line runs from 0, 0 to 1440, 720, that is 25.4 mm across and 12.7 mm down; the checks
    // below expect these values within 0.02 mm.
    w.bewegen(0, 0).linie(1440, 720);
    w.pinsel(1, 0).waehlen(1);
    w.rechteck(1440, 0, 2880, 720);
    w.schrift(-144, "Arial").waehlen(2);
    w.text(100, 1000, "Hallo");
    const QString datei = pfad(QStringLiteral("bild.wmf"));
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(w.fertig(3));
    d.close();
    DateidialogRecorder dialoge;
    MeldungsRecorder meldungen;
    // Filter 2 selects the metafile route.
    dialoge.waehlen(datei, 2);
    fremdformat_importieren();
    EXPECT_TRUE(meldungen.meldungen().empty());
    std::vector<TObjektart> arten;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        arten.push_back(objektart(i));
    // Line, rectangle and text arrive as kinds 1, 3 and 17, in the order the picture draws them.
    ASSERT_EQ(arten, (std::vector<TObjektart>{1, 3, 17}));
    double x1, y1, x2, y2;
    linienpunkte(1, x1, y1, x2, y2);
    EXPECT_NEAR(x1 - blattlinks, 0, 0.02);
    EXPECT_NEAR(x2 - blattlinks, 25.4, 0.02);
    EXPECT_NEAR(y2 - blattoben, 12.7, 0.02);
    int32_t f = 0;
    objektfarbe(1, f);
    EXPECT_EQ(f, 0x0000FF);
    double x, y;
    QString t;
    uint8_t zeilen = 0;
    fliesstextzeilen(3, x, y, zeilen);
    EXPECT_EQ(textzeilen[1], QStringLiteral("Hallo"));
}

// The metafile export as libwmf reads it: sheet-sized, the drawing's texts in it.
TEST_F(Austausch, WmfExportLiestWmf2svg)
{
    beispielzeichnung();
    DateidialogRecorder dialoge;
    const QString datei = pfad(QStringLiteral("plan.wmf"));
    dialoge.waehlen(datei, 2);
    zeichnungexportieren();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray wmf = f.readAll();
    double b = 0, h = 0;
    // The header size is about 100 units per sheet millimetre, with a tolerance of a tenth of a
    // unit per millimetre; this is checked before the skip, so it runs even without wmf2svg.
    ASSERT_TRUE(metafilegroesse(wmf, b, h));
    EXPECT_NEAR(b, blattbreite * 100, blattbreite * 0.1);
    EXPECT_NEAR(h, blatthoehe * 100, blatthoehe * 0.1);
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (programm.isEmpty())
        GTEST_SKIP() << "wmf2svg (libwmf-bin) fehlt";
    QProcess p;
    p.start(programm, {QStringLiteral("-o"), pfad(QStringLiteral("plan.svg")), datei});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile svg(pfad(QStringLiteral("plan.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(svg.readAll());
    // "zweite" is the second line of the sample's flowing text; finding it in the SVG shows the
    // text went out as text.
    EXPECT_TRUE(inhalt.contains(QStringLiteral("zweite")));
}

} // namespace

namespace {

// Opening a DXF, WMF or RWA file by name: a new drawing from it, without a name to save under;
// one that cannot be read leaves the open drawing as it was.
TEST_F(Austausch, OeffnenMitNamen)
{
    beispielzeichnung();
    const QString rwa = pfad(QStringLiteral("plan.RWA"));
    ASSERT_TRUE(schreiben(rwa));
    // A save name set by hand, so the failed open below can be seen to keep it.
    SaveDialog1().SetFileName(pfad(QStringLiteral("offen.KDZ")));
    const std::vector<std::string> vorher = zeichnungsauszug();
    const QString kaputt = pfad(QStringLiteral("kaputt.dxf"));
    QFile k(kaputt);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    // A DXF cut off inside a LINE entity, with no section end or EOF.
    k.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n");
    k.close();
    {
        MeldungsRecorder meldungen;
        // Refused with one message, leaving the elements and the save name as they were.
        EXPECT_FALSE(dateioeffnen(kaputt));
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(zeichnungsauszug(), vorher);
        EXPECT_EQ(SaveDialog1().FileName(), pfad(QStringLiteral("offen.KDZ")));
    }
    MeldungsRecorder meldungen;
    // The RWA file becomes a new drawing with as many elements as the one written, and with no
    // name to save under.
    ASSERT_TRUE(dateioeffnen(rwa));
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(zeichnungsauszug().size(), vorher.size());
    EXPECT_EQ(ebenennamen[1], QStringLiteral("Grundriss"));
    EXPECT_TRUE(SaveDialog1().FileName().isEmpty());
    // Opening a second file by name replaces the drawing again; the same recorder must still hold
    // no message.
    ASSERT_TRUE(dateioeffnen(testdatenordner() + QStringLiteral("/dxf/texte.dxf")));
    EXPECT_TRUE(meldungen.meldungen().empty());
    // The text, and the multi-line text a text per line as the import lays it out.
    ASSERT_EQ(objektanzahl, 3);
    EXPECT_EQ(objektart(1), 17);
    EXPECT_EQ(textzeilen[1].isEmpty(), false);
}

} // namespace
