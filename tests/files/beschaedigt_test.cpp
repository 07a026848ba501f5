// Damaged files, opened through the open command over a small open drawing: no crash, no
// hang. A file that cannot be read is reported and changes nothing. A damaged one is read as
// far as it can be, but only after a question that names the loss: answered "Nein" nothing
// changes; answered "Ja" the readable elements load as a drawing without a name. The file
// itself is never touched. Damage is placed by the file's layout.
#include "dateitest.h"

#include "dateidialoghilfen.h"
#include "files/elementstrom.h"
#include "files/zeichnungsdatei.h"
#include "kernel/bemassungselement.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dateidialog.h"
#include "testhilfen.h"
#include "windowfunctions/dateibefehle.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

const QString unlesbar = QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString &datei, const QByteArray &daten)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(daten);
}

enum class TErgebnis { geladen, unlesbar, beschaedigt };

struct TOeffnung {
    TErgebnis ergebnis = TErgebnis::geladen;
    QString frage;       // the question before a damaged file is taken
    QStringList elemente; // what the open command left in the drawing
};

class Beschaedigt : public DateiTest {
protected:
    void TearDown() override
    {
        SaveDialog1().SetFileName(QString());
        DateiTest::TearDown();
    }

    // A small open drawing with a name of its own.
    void offene_zeichnung()
    {
        zeichnung_zuruecksetzen();
        ebenennamen[2] = QStringLiteral("Offen");
        neue_linie(1, 2, 3, 4, 99);
        SaveDialog1().SetFileName(pfad(QStringLiteral("offen.KDZ")));
        zeichnunggeaendert = 0;
    }

    // Opens the bytes as a file over the open drawing, answering the question "Nein" and then
    // "Ja". Checks what every outcome must keep.
    TOeffnung oeffnen(const QByteArray &daten, const QString &fall)
    {
        TOeffnung o;
        const QString datei = pfad(QStringLiteral("zeichnung.kdz"));
        schreiben(datei, daten);
        offene_zeichnung();
        const QStringList vorher = elemente();
        const QStringList zustand = zeichnungszustand();
        {
            MeldungsRecorder meldungen(mrNo);
            dateioeffnen(datei);
            if (meldungen.meldungen().empty()) {
                o.elemente = elemente();
                EXPECT_EQ(SaveDialog1().FileName(), datei) << fall.toStdString();
                EXPECT_EQ(lesen(datei), daten) << fall.toStdString();
                return o;
            }
            EXPECT_EQ(meldungen.meldungen().size(), 1u) << fall.toStdString();
            const TMeldung &m = meldungen.meldungen()[0];
            if (m.text == unlesbar) {
                o.ergebnis = TErgebnis::unlesbar;
            } else {
                o.ergebnis = TErgebnis::beschaedigt;
                o.frage = m.text;
                EXPECT_TRUE(m.text.contains(QStringLiteral("“ ist beschädigt."))) << m.text.toStdString();
                EXPECT_EQ(m.knoepfe, TMsgDlgButtons(mbYesNo));
            }
            // Refused: the open drawing, its settings and its name as they were.
            EXPECT_EQ(elemente(), vorher) << fall.toStdString();
            EXPECT_EQ(zeichnungszustand(), zustand) << fall.toStdString();
            EXPECT_EQ(SaveDialog1().FileName(), pfad(QStringLiteral("offen.KDZ"))) << fall.toStdString();
            EXPECT_EQ(zeichnunggeaendert, 0) << fall.toStdString();
        }
        if (o.ergebnis == TErgebnis::beschaedigt) {
            MeldungsRecorder meldungen(mrYes);
            dateioeffnen(datei);
            EXPECT_EQ(meldungen.meldungen().size(), 1u) << fall.toStdString();
            o.elemente = elemente();
            // No name: saving asks for one and never replaces the damaged file.
            EXPECT_TRUE(SaveDialog1().FileName().isEmpty()) << fall.toStdString();
            EXPECT_EQ(zeichnunggeaendert, 1) << fall.toStdString();
        }
        EXPECT_EQ(lesen(datei), daten) << fall.toStdString();
        return o;
    }

    // A drawing whose elements share their attributes, so that each element's bytes begin
    // with its record's tag.
    void gleichfoermige_zeichnung()
    {
        zeichenstift = 2;
        linienstil = 1;
        for (int k = 0; k < 4; ++k)
            neue_linie(k, 0, k, 10, 7);
        bogen_anlegen(7, 50, 50, 10, 5, 0, 90, 0);
        undozustand_setzen(objektanzahl, undostufe);
        punktanzahl = 3;
        for (int k = 0; k < 3; ++k) {
            punktlistex[size_t(k)] = k * 4;
            punktlistey[size_t(k)] = k * k;
        }
        polygon_anlegen(7);
        undozustand_setzen(objektanzahl, undostufe);
        bezier_anlegen(7, 1, 2, 3, 4, 5, 6, 7, 8);
        undozustand_setzen(objektanzahl, undostufe);
        for (int k = 0; k < 3; ++k)
            neue_linie(20, k, 30, k, 7);
    }
};

// A group begin's extents follow the members that were read; the rest must match.
QStringList ohne_gruppenrahmen(QStringList elemente)
{
    for (QString &e : elemente)
        if (e.startsWith(QStringLiteral("art=8 ")))
            e = QStringLiteral("art=8");
    return elemente;
}

// The full drawing's file and where its parts lie.
QByteArray volle_datei(TDateilage &lage)
{
    zeichnung_zuruecksetzen();
    vollstaendige_zeichnung_anlegen(QString());
    const QByteArray d = zeichnungsdaten_erzeugen();
    lage = dateilage(d);
    return d;
}

} // namespace

TEST_F(Beschaedigt, UnknownSignatureAndTooShort)
{
    EXPECT_EQ(oeffnen(QByteArray(), "leer").ergebnis, TErgebnis::unlesbar);
    EXPECT_EQ(oeffnen(QByteArray("\x06ZEI.0", 6), "kurz").ergebnis, TErgebnis::unlesbar);
    EXPECT_EQ(oeffnen(QByteArray("\x06XYZ.01\0\0\x08\0", 11), "fremd").ergebnis, TErgebnis::unlesbar);
}

// Cut in every section: before the element stream can be reached nothing is readable; in the
// tagged settings and in the element stream the file is damaged, and what is read is exactly
// the elements before the cut.
TEST_F(Beschaedigt, TruncatedInEachSection)
{
    TDateilage lage;
    const QByteArray d = volle_datei(lage);
    const QStringList alle = elemente();
    ASSERT_EQ(alle.size(), lage.elementenden.size());

    const qsizetype unlesbar_vor[] = {5, 100, 205, lage.kopfende - 4000, lage.kopfende - 1,
                                      lage.kopfende + 10, lage.abschnittende - 20};
    for (qsizetype k : unlesbar_vor)
        EXPECT_EQ(oeffnen(d.left(k), QStringLiteral("Kopf und Abschnitte, Schnitt bei %1").arg(k)).ergebnis,
                  TErgebnis::unlesbar) << k;

    // Inside the tagged settings records: damaged, no element.
    for (qsizetype k : {lage.abschnittende + 20, (lage.abschnittende + lage.stromanfang) / 2, lage.stromanfang - 2}) {
        const TOeffnung o = oeffnen(d.left(k), QStringLiteral("Einstellungen, Schnitt bei %1").arg(k));
        EXPECT_EQ(o.ergebnis, TErgebnis::beschaedigt) << k;
        EXPECT_TRUE(o.frage.contains(QStringLiteral("Die Datei endet vorzeitig"))) << o.frage.toStdString();
        EXPECT_TRUE(o.elemente.isEmpty()) << k;
    }

    // Inside and behind each element: the elements before the cut, exactly.
    qsizetype anfang = lage.stromanfang;
    for (int e = 0; e < lage.elementenden.size(); ++e) {
        const qsizetype ende = lage.elementenden[e];
        for (qsizetype k : {anfang + (ende - anfang) / 2, ende}) {
            const TOeffnung o = oeffnen(d.left(k), QStringLiteral("Element %1, Schnitt bei %2").arg(e).arg(k));
            ASSERT_EQ(o.ergebnis, TErgebnis::beschaedigt) << e;
            EXPECT_TRUE(o.frage.contains(QStringLiteral("Die Datei endet vorzeitig"))) << o.frage.toStdString();
            const int ganz = k == ende ? e + 1 : e;
            // A picture cut off before its mask comes without it.
            ASSERT_GE(o.elemente.size(), ganz) << e;
            EXPECT_LE(o.elemente.size(), ganz + 1) << e;
            EXPECT_EQ(ohne_gruppenrahmen(o.elemente.mid(0, ganz)), ohne_gruppenrahmen(alle.mid(0, ganz))) << e;
        }
        anfang = ende;
    }
}

TEST_F(Beschaedigt, AnUnknownTagInOneElementLosesThatElementOnly)
{
    gleichfoermige_zeichnung();
    const QByteArray gut = zeichnungsdaten_erzeugen();
    const TDateilage lage = dateilage(gut);
    const QStringList alle = elemente();
    // From the second element on every element's bytes begin with its record's tag.
    for (int e = 1; e < lage.elementenden.size(); ++e) {
        QByteArray d = gut;
        d[lage.elementenden[e - 1]] = char(0xEE);
        const TOeffnung o = oeffnen(d, QStringLiteral("Element %1").arg(e));
        ASSERT_EQ(o.ergebnis, TErgebnis::beschaedigt) << e;
        EXPECT_TRUE(o.frage.contains(QStringLiteral("1 Datensatz konnte nicht gelesen werden und fehlt."))) << o.frage.toStdString();
        EXPECT_FALSE(o.frage.contains(QStringLiteral("endet vorzeitig"))) << o.frage.toStdString();
        QStringList erwartet = alle;
        erwartet.removeAt(e);
        EXPECT_EQ(o.elemente, erwartet) << e;
    }
}

TEST_F(Beschaedigt, NoEndTagAndUnclosedGroups)
{
    // Without the end tag every element is there; the file counts as damaged all the same.
    gleichfoermige_zeichnung();
    const QByteArray gut = zeichnungsdaten_erzeugen();
    const TDateilage lage = dateilage(gut);
    const QStringList alle = elemente();
    TOeffnung o = oeffnen(gut.left(lage.stromende), QStringLiteral("ohne Z"));
    EXPECT_EQ(o.ergebnis, TErgebnis::beschaedigt);
    EXPECT_EQ(o.elemente, alle);

    // Two groups begun and never ended: one question names them; they are closed.
    zeichnung_zuruecksetzen();
    TDateibau b;
    b.rahmen();
    for (const char *name : {"A", "B"}) {
        b.p.byte('G');
        for (int k = 0; k < 4; ++k)
            b.p.dbl(k);
        b.p.kurztext(QString::fromLatin1(name));
        b.p.trenner();
        b.linie(1, 2, 3, 4);
    }
    b.ende();
    o = oeffnen(b.p.daten, QStringLiteral("offene Gruppen"));
    ASSERT_EQ(o.ergebnis, TErgebnis::beschaedigt);
    EXPECT_TRUE(o.frage.contains(QStringLiteral("2 Gruppen sind nicht abgeschlossen und werden geschlossen.")))
        << o.frage.toStdString();
    ASSERT_EQ(objektanzahl, 6);
    EXPECT_EQ(objektart(5), art_gruppenende);
    EXPECT_EQ(objektart(6), art_gruppenende);
}

// Ordinary dimensions store a symbol size of 0; a bold one carries it in its "6" record.
// Files of either age read whole.
TEST_F(Beschaedigt, TheLevelRecordWithAndWithoutItsSymbolSize)
{
    for (bool mitgroesse : {true, false}) {
        TDateibau b;
        b.rahmen();
        b.p.byte('6');
        b.p.dbl(0);
        b.p.byte(1); // bold
        if (mitgroesse)
            b.p.dbl(0);
        b.p.trenner();
        b.p.byte('M');
        for (double v : {0.0, 0.0, 100.0, 0.0, 0.0, 20.0, 100.0, 20.0})
            b.p.dbl(v);
        b.p.byte(3);
        b.p.dbl(0);
        b.p.dbl(0);
        b.p.kurztext(QString());
        b.p.byte(0);
        b.p.byte(0);
        b.p.kurztext(QStringLiteral("Arial"));
        b.p.single(3.5f);
        b.p.byte(2);
        b.p.single(2.5f);
        b.p.byte(3);
        b.p.single(1.5f);
        b.p.single(2.0f);
        b.p.single(5.0f);
        b.p.trenner();
        b.linie(1, 2, 3, 4);
        b.ende();
        const TOeffnung o = oeffnen(b.p.daten, mitgroesse ? QStringLiteral("mit Groesse") : QStringLiteral("ohne"));
        EXPECT_EQ(o.ergebnis, TErgebnis::geladen) << mitgroesse << o.frage.toStdString();
        ASSERT_EQ(objektanzahl, 2) << mitgroesse;
        const tmessdaten *m = bemassungsdatensatz(1);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->textstil, 1);
        EXPECT_EQ(m->symbolgroesse, 0.0); // an ordinary dimension has none
        EXPECT_EQ(objektart(2), art_linie);
    }
}

TEST_F(Beschaedigt, GarbageAfterAValidSignatureIsUnreadable)
{
    QRandomGenerator zufall(12345);
    for (int n = 0; n < 40; ++n) {
        QByteArray d("\x06ZEI.01\0\0", 9);
        const int laenge = 10 + int(zufall.bounded(5000));
        for (int k = 0; k < laenge; ++k)
            d.append(char(zufall.bounded(256)));
        EXPECT_EQ(oeffnen(d, QStringLiteral("Zufall %1").arg(n)).ergebnis, TErgebnis::unlesbar) << n;
    }
}

// A byte changed anywhere in the tagged records and the element stream: either the file reads
// whole (the change went unnoticed inside a value), or it is damaged and fewer elements come.
TEST_F(Beschaedigt, FlippedBytesBehindThePositionalSections)
{
    TDateilage lage;
    const QByteArray gut = volle_datei(lage);
    const int alle = lage.elementenden.size();
    QRandomGenerator zufall(777);
    for (int n = 0; n < 40; ++n) {
        QByteArray d = gut;
        const qsizetype pos = lage.abschnittende + zufall.bounded(lage.stromende - lage.abschnittende);
        d[pos] = char(uint8_t(d[pos]) ^ uint8_t(1 + zufall.bounded(255)));
        const TOeffnung o = oeffnen(d, QStringLiteral("gekippt bei %1").arg(pos));
        ASSERT_NE(o.ergebnis, TErgebnis::unlesbar) << pos;
        if (o.ergebnis == TErgebnis::geladen)
            EXPECT_EQ(o.elemente.size(), alle) << pos;
        else
            EXPECT_LE(o.elemente.size(), alle + 2) << pos; // groups may be closed
    }
}

// Counts and sizes far beyond the data or the tables lose their record, nothing more.
TEST_F(Beschaedigt, HugeCountsLoseTheirRecord)
{
    struct TFall {
        const char *name;
        QByteArray stream;
    };
    auto tag = [](char t, std::initializer_list<uint8_t> bytes) {
        QByteArray q(1, t);
        for (uint8_t v : bytes)
            q.append(char(v));
        return q;
    };
    const TFall faelle[] = {
        {"Ansicht mit 4 GB", tag('Q', {1, 'A', 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Ansicht kurz", tag('Q', {1, 'A', 0x10, 0, 0, 0})},
        {"Milliarde Blaetter", tag('u', {0x00, 0xCA, 0x9A, 0x3B})},
        {"negative Blaetter", tag('u', {0xFF, 0xFF, 0xFF, 0xFF})},
        {"Infozeile 65535", tag('p', {0xFF, 0xFF})},
        {"Textur 4 GB", tag('X', {0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Schraffur 4 GB", tag('=', {1, 'a', 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Polygon 65535 Punkte", tag('F', {0xFF, 0xFF, 0, 0})},
        {"Verlauf 65535", tag('V', {0xFF, 0xFF, 7, 0xFF, 0xFF})},
        {"Rohbild 65535 breit", tag('i', {})},
        {"Bitmap negativ", tag('I', {})},
        {"Fliesstext 255 Zeilen", tag('D', {})},
        {"Maske ohne Bild", tag(char(0xDC), {0xFF, 0xFF, 0xFF, 0x7F, 'B', 'M', 0xFF, 0xFF, 0xFF, 0x7F})},
        {"Metafile 2 GB", tag('J', {})},
    };
    for (const TFall &f : faelle) {
        TDateibau b;
        b.rahmen();
        b.p.bytes(f.stream);
        // Records that take coordinates first get them, then the huge field.
        if (f.stream[0] == 'i') {
            for (int k = 0; k < 4; ++k)
                b.p.dbl(1);
            b.p.word(65535);
            b.p.word(65535);
        } else if (f.stream[0] == 'I' || f.stream[0] == 'J') {
            for (int k = 0; k < 4; ++k)
                b.p.dbl(1);
            b.p.long32(f.stream[0] == 'I' ? -5 : 0x7FFFFFFF);
        } else if (f.stream[0] == 'D') {
            for (int k = 0; k < 2; ++k)
                b.p.dbl(1);
            for (int k = 0; k < 3; ++k)
                b.p.single(1);
            b.p.byte(0);
            b.p.byte(255);
        }
        b.p.bytes("nur noch wenige Bytes");
        b.p.trenner();
        // The line behind the damage is read.
        b.linie(1, 2, 3, 4);
        b.ende();
        const TOeffnung o = oeffnen(b.p.daten, QString::fromLatin1(f.name));
        ASSERT_EQ(o.ergebnis, TErgebnis::beschaedigt) << f.name;
        EXPECT_TRUE(o.frage.contains(QStringLiteral("1 Datensatz konnte nicht gelesen werden und fehlt."))) << f.name << o.frage.toStdString();
        ASSERT_EQ(o.elemente.size(), 1) << f.name;
        EXPECT_TRUE(o.elemente[0].startsWith(QStringLiteral("art=1 fix=0 1 2 0 3 4 0"))) << o.elemente[0].toStdString();
    }
}

TEST_F(Beschaedigt, TooManyLayersAndSubLayers)
{
    for (int fall = 0; fall < 2; ++fall) {
        TSchreibpuffer p;
        p.byte(6);
        p.bytes("ZEI.01\0\0", 8);
        p.word(8);
        p.byte(1);
        p.word(100);
        p.word(100);
        p.byte(0);
        p.trenner();
        p.bytes(QByteArray(18, '\0'));
        p.trenner();
        p.byte(1);
        const int ebenen = fall == 0 ? 70 : 1;
        for (int l = 0; l < ebenen; ++l) {
            p.kurztext(QStringLiteral("E"));
            p.byte(1);
            p.dbl(0);
            p.byte(1);
            p.byte(1);
            for (int s = 0; s < (fall == 1 ? 80 : 0); ++s) {
                p.kurztext(QStringLiteral("U"));
                p.byte(1);
            }
            p.byte(0);
        }
        p.byte(0);
        p.byte(1);
        p.byte(1);
        // No terminator anywhere behind: the section cannot be recovered.
        EXPECT_EQ(oeffnen(p.daten, QStringLiteral("Ebenen %1").arg(fall)).ergebnis, TErgebnis::unlesbar);
    }
}

// Merging a damaged file asks the same way; the open drawing keeps its name.
TEST_F(Beschaedigt, MergingADamagedFileAsksFirst)
{
    gleichfoermige_zeichnung();
    const QByteArray gut = zeichnungsdaten_erzeugen();
    const TDateilage lage = dateilage(gut);
    const QString datei = pfad(QStringLiteral("zuladen.kdz"));
    schreiben(datei, gut.left(lage.stromende));
    for (int antwort : {int(mrNo), int(mrYes)}) {
        offene_zeichnung();
        const QStringList vorher = elemente();
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei);
        MeldungsRecorder meldungen(antwort);
        zuladen = 1;
        zeichnungoeffnen();
        zuladen = 0;
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.endsWith(QStringLiteral("Trotzdem zuladen?")));
        EXPECT_EQ(SaveDialog1().FileName(), pfad(QStringLiteral("offen.KDZ")));
        if (antwort == mrNo) {
            EXPECT_EQ(elemente(), vorher);
            EXPECT_EQ(zeichnunggeaendert, 0);
        } else {
            EXPECT_EQ(objektanzahl, 1 + lage.elementenden.size());
            EXPECT_EQ(zeichnunggeaendert, 1);
        }
    }
}
