// The bill of materials: counts by name in drawing order, nesting, masks, and files that
// outside readers (tidy, Python's csv) take whatever the names hold.
#include "dateitest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "files/stueckliste.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Every test starts from an empty drawing after the file test setup.
class Stueckliste : public DateiTest {
protected:
    void SetUp() override
    {
        DateiTest::SetUp();
        zeichnung_zuruecksetzen();
    }
    // A group of one line named name (nested inside the groups still open).
    void gruppe_anfangen(const QString &name)
    {
        // The group start takes its name from neuergruppenname. The undo state is updated after
        // each marker, the same as for the other objects created.
        neuergruppenname = name;
        gruppenanfang_anlegen();
        undozustand_setzen(objektanzahl, undostufe);
        // The line gives the group something to hold.
        neue_linie(0, 0, 1, 1);
    }
    void gruppe_beenden()
    {
        gruppenende_anlegen();
        undozustand_setzen(objektanzahl, undostufe);
    }
    void gruppe(const QString &name)
    {
        gruppe_anfangen(name);
        gruppe_beenden();
    }
    // Turns each row into "count name" so a whole list can be compared in one check.
    static QStringList zeilen(const QList<TStuecklistenzeile> &liste)
    {
        QStringList t;
        for (const TStuecklistenzeile &z : liste)
            t << QStringLiteral("%1 %2").arg(z.anzahl).arg(z.name);
        return t;
    }
};

// An empty drawing gives an empty list. In mode 0, STUHL.KDS counts 3, the nested one included,
// Stuhl.kds is a row of its own, and Wand and Tür do not appear. Mode 1 counts only groups at the
// same level together: STUHL.KDS 2 and Wand 2. Nested groups follow their parent with one "=" per
// extra level before "> ". Rows keep the order of first appearance.
TEST_F(Stueckliste, NamesAreCountedInDrawingOrderCaseSensitively)
{
    EXPECT_TRUE(stueckliste_erstellen(0, QString(), QStringList()).isEmpty());
    gruppe(QStringLiteral("STUHL.KDS"));
    gruppe(QStringLiteral("Wand"));
    gruppe(QStringLiteral("Stuhl.kds"));
    gruppe(QStringLiteral("STUHL.KDS"));
    gruppe(QStringLiteral("DETAIL.DET"));
    gruppe_anfangen(QStringLiteral("Wand"));
    gruppe_anfangen(QStringLiteral("Tür"));
    gruppe(QStringLiteral("STUHL.KDS"));
    gruppe_beenden();
    gruppe_beenden();
    gruppe(QStringLiteral("TISCH.KDS"));
    // An undone group is not counted.
    undoschritt_beginnen();
    gruppe(QStringLiteral("TISCH.KDS"));
    rueckgaengig();

    EXPECT_EQ(zeilen(stueckliste_erstellen(0, QString(), QStringList())),
              (QStringList{QStringLiteral("3 STUHL.KDS"), QStringLiteral("1 Stuhl.kds"), QStringLiteral("1 DETAIL.DET"),
                           QStringLiteral("1 TISCH.KDS")}));
    EXPECT_EQ(zeilen(stueckliste_erstellen(1, QString(), QStringList())),
              (QStringList{QStringLiteral("2 STUHL.KDS"), QStringLiteral("2 Wand"), QStringLiteral("1 Stuhl.kds"),
                           QStringLiteral("1 DETAIL.DET"), QStringLiteral("1 => Tür"), QStringLiteral("1 ==> STUHL.KDS"),
                           QStringLiteral("1 TISCH.KDS")}));
}

// Mask_List.ini declares two masks, and each symbol's ini names its mask. Mode 2 with "Moebel"
// keeps only TISCH.KDS, counted 2. STUHL.KDS has mask Andere, OHNE.KDS has no file and
// "../TISCH.KDS" is not matched.
TEST_F(Stueckliste, AMaskListsOnlyItsSymbolsWithTheirData)
{
    const QString ordner = pfad(QStringLiteral("daten/"));
    QDir().mkpath(ordner);
    auto schreiben = [&](const QString &name, const QByteArray &inhalt) {
        QFile f(ordner + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    schreiben(QStringLiteral("Mask_List.ini"), "[Eingabemasken]\r\nAnzahl=2\r\n1=Moebel\r\n2=Andere\r\n");
    schreiben(QStringLiteral("MASK_Moebel.ini"), "[Eingabemaske]\r\nl1=Bezeichnung\r\nl2=Material\r\nl4=Preis\r\n");
    schreiben(QStringLiteral("TISCH.KDS.ini"), "[TISCH.KDS]\r\nMask=Moebel\r\nN=Tisch\r\nM=Eiche\r\ne4=300\r\n");
    schreiben(QStringLiteral("STUHL.KDS.ini"), "[STUHL.KDS]\r\nMask=Andere\r\nN=Stuhl\r\n");
    gruppe(QStringLiteral("TISCH.KDS"));
    gruppe(QStringLiteral("STUHL.KDS"));
    gruppe(QStringLiteral("TISCH.KDS"));
    gruppe(QStringLiteral("OHNE.KDS"));
    gruppe(QStringLiteral("../TISCH.KDS"));

    // The user's own data come before the shipped ones, file by file.
    const QString eigene = ordner + QStringLiteral("eigene/");
    QDir().mkpath(eigene);
    {
        // Found although the file name is in lower case, and its M value of Buche replaces the
        // shipped Eiche.
        QFile f(eigene + QStringLiteral("tisch.kds.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[TISCH.KDS]\r\nMask=Moebel\r\nN=Tisch\r\nM=Buche\r\ne4=300\r\n");
    }
    const QStringList beide{eigene, ordner};
    // The mask names follow two fixed entries, which line up with the mode numbers 0, 1 and 2 used
    // here.
    EXPECT_EQ(stuecklistenarten(beide), (QStringList{QStringLiteral("Alle Symbole"), QStringLiteral("Alle benannten Gruppen"),
                                               QStringLiteral("Moebel"), QStringLiteral("Andere")}));
    const auto felder = maskenfelder(beide, QStringLiteral("Moebel"));
    EXPECT_EQ(felder[0], QStringLiteral("Bezeichnung"));
    // l3 is missing from the mask, so the third field label is empty while l4 still fills the
    // fourth.
    EXPECT_EQ(felder[2], QString());
    EXPECT_EQ(felder[3], QStringLiteral("Preis"));
    const QList<TStuecklistenzeile> liste = stueckliste_erstellen(2, QStringLiteral("Moebel"), beide);
    ASSERT_EQ(zeilen(liste), QStringList{QStringLiteral("2 TISCH.KDS")});
    // e1 .. e5 fall back on N, B, M, G, P.
    EXPECT_EQ(liste[0].felder[0], QStringLiteral("Tisch"));
    EXPECT_EQ(liste[0].felder[2], QStringLiteral("Buche"));
    // With only the shipped folder searched, the shipped material is used.
    EXPECT_EQ(stueckliste_erstellen(2, QStringLiteral("Moebel"), QStringList{ordner})[0].felder[2], QStringLiteral("Eiche"));
    EXPECT_EQ(liste[0].felder[3], QStringLiteral("300"));
}

// HTML ends in .htm and CSV in .csv. An existing .html or .txt is replaced, but .HTM is kept as
// typed. The dot in the folder name "a.b" is not taken as an extension.
TEST_F(Stueckliste, FileNamesGetTheExtensionOfTheirFormat)
{
    struct TFall {
        const char *gewaehlt;
        bool html;
        const char *datei;
    };
    for (const TFall f : {TFall{"liste", true, "liste.htm"}, TFall{"liste.html", true, "liste.htm"},
                          TFall{"liste.txt", true, "liste.htm"}, TFall{"liste.HTM", true, "liste.HTM"},
                          TFall{"liste", false, "liste.csv"}, TFall{"liste.txt", false, "liste.csv"},
                          TFall{"a.b/liste", false, "a.b/liste.csv"}})
        EXPECT_EQ(stuecklistendatei(QString::fromLatin1(f.gewaehlt), f.html), QString::fromLatin1(f.datei)) << f.gewaehlt;
}

// Names as hostile as a drawing can hold: markup, quotes, separators, line breaks, characters
// beyond the code page.
const QList<QStringList> boese = {
    {QStringLiteral("Anzahl"), QStringLiteral("Gruppenname")},
    {QStringLiteral("1"), QStringLiteral("<script>alert(\"x\")</script> & Co")},
    {QStringLiteral("2"), QStringLiteral("a;b\"c\r\nd")},
    {QStringLiteral("3"), QStringLiteral("Tür € 日本 \x01")},
};

// tidy and python3 are run only when they are found on the PATH, otherwise only the file contents
// are checked. tidy reads the file as Latin-1, and an exit code below 2 allows warnings but not
// errors.
TEST_F(Stueckliste, HostileNamesPassTidyAndPythonsCsv)
{
    const QString html = pfad(QStringLiteral("liste.htm"));
    {
        QFile f(html);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stueckliste_html(boese, QStringLiteral("/x/plan<1>.KDZ")));
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty()) {
        QProcess tidy;
        tidy.start(QStringLiteral("tidy"), {QStringLiteral("-errors"), QStringLiteral("-q"), QStringLiteral("-latin1"), html});
        ASSERT_TRUE(tidy.waitForFinished(30000));
        EXPECT_LT(tidy.exitCode(), 2) << tidy.readAllStandardError().toStdString();
        EXPECT_FALSE(tidy.readAllStandardError().contains("Error")) ;
    }
    QFile gelesen(html);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    const QByteArray inhalt = gelesen.readAll();
    // Markup in names must come out escaped, and each cell ends with a non-breaking space. The
    // title uses only the file name without its folder, escaped the same way.
    EXPECT_FALSE(inhalt.contains("<script>"));
    EXPECT_TRUE(inhalt.contains("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; Co&nbsp;</td>"));
    EXPECT_TRUE(inhalt.contains("<title>St\xFC" "ckliste plan&lt;1&gt;.KDZ</title>"));

    const QString csv = pfad(QStringLiteral("liste.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stueckliste_csv(boese));
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) {
        QProcess python;
        // Python reads the file as cp1252 with ";" as delimiter. The quote, the CR LF and the ";"
        // in a name survive the quoting, and € and \x01 stay as they are. Characters outside that
        // code page come back as "?".
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv,sys,json\n"
                                     "r=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252'),delimiter=';'))\n"
                                     "print(json.dumps(r))"),
                      csv});
        ASSERT_TRUE(python.waitForFinished(30000));
        const QByteArray aus = python.readAllStandardOutput().trimmed();
        EXPECT_EQ(aus, QByteArray("[[\"Anzahl\", \"Gruppenname\"], [\"1\", \"<script>alert(\\\"x\\\")</script> & Co\"], "
                                  "[\"2\", \"a;b\\\"c\\r\\nd\"], [\"3\", \"T\\u00fcr \\u20ac ?? \\u0001\"]]"))
            << python.readAllStandardError().toStdString();
    }
}

} // namespace
