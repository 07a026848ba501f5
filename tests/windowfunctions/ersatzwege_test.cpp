// The program's writers beyond the drawing: a folder that cannot be synced after the rename
// leaves the new file in place and the warning says so; what writes killed midway left beside
// a file goes at its next write; a file the user may write in a folder he may not write into
// is written in place by the writers that may do so.
#include "editing/auswahl.h"
#include "files/symboldatei.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "macros/makrodateien.h"
#include "macros/makrozustand.h"
#include "platform/dateiersatz.h"
#include "platform/inidatei.h"
#include "schreibstoerung.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

QStringList alles(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Writers of the program's other files, each writing into a folder.
class Ersatzwege : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        leere_zeichnung_fuer_test();
        schraffurpfad_vorher = schraffurpfad;
        schraffurpfad = ordner.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        schraffurpfad = schraffurpfad_vorher;
        makroschreibdatei.close();
        leere_zeichnung_fuer_test();
    }
    QString pfad(const char *name) const { return ordner.filePath(QString::fromUtf8(name)); }

    // The writers: the file each one writes (made before with "alt") and the write.
    struct TSchreiber {
        const char *name;
        const char *datei;
        std::function<bool(const QString &)> schreiben;
    };
    static std::vector<TSchreiber> schreiber()
    {
        return {
            {"Einstellungen", "korvida.ini",
             [](const QString &datei) {
                 TIniFile ini(datei);
                 return ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Zeichnungen"), QStringLiteral("/plan"));
             }},
            {"Symbol", "tisch.KDS",
             [](const QString &datei) {
                 linie_anlegen(0, 0, 0, 10, 10);
                 auswahlmarke_setzen(objektanzahl, 1);
                 auswahlgrenzen_berechnen();
                 return symboldatei_schreiben(datei);
             }},
            {"Makroquelltext", "quelle.ZQQ",
             [](const QString &datei) { return quelltext_speichern(datei, {QStringLiteral("1 2 ADD")}); }},
            {"Makro", "fertig.MAK", [](const QString &datei) { return makro_speichern(datei, {QStringLiteral("#")}); }},
            {"FILEWRITE", "daten.txt",
             [](const QString &datei) {
                 // As FILEOPEN, FILEWRITE and FILECLOSE do it.
                 makroschreibdatei.setFileName(datei);
                 if (!makroschreibdatei.open(QIODevice::WriteOnly) || makroschreibdatei.write("neu\r\n") != 5)
                     return false;
                 makroschreibdatei_schliessen();
                 return true;
             }},
            {"Schraffur", "Streifen()999999.KSC",
             [](const QString &) {
                 TRWSchraffur s;
                 s.zuruecksetzen(QStringLiteral("Streifen()") + schraffurkennzahl);
                 return s.speichern();
             }},
        };
    }

    QTemporaryDir ordner;
    QString schraffurpfad_vorher;
};

// The rename succeeded, only the folder's sync failed: every writer counts its file as written
// and warns that it may not have reached the disk, never that the old file stayed.
TEST_F(Ersatzwege, OrdnerOhneSynchronisierungWarntDassDieNeueDateiDaIst)
{
    const QString kennzahl = schraffurkennzahl;
    schraffurkennzahl = QStringLiteral("999999");
    for (const TSchreiber &s : schreiber()) {
        SCOPED_TRACE(s.name);
        const QString datei = pfad(s.datei);
        dateibytes_schreiben(datei, "alt\r\n");
        MeldungsRecorder meldungen;
        {
            TStoerungAn an(Vorgang::ordnersynchron, EIO, ordner.path());
            EXPECT_TRUE(s.schreiben(datei));
            EXPECT_GT(stoerung.treffer, 0);
        }
        EXPECT_NE(dateibytes(datei), QByteArray("alt\r\n"));
        // The source's backup is a second file put in place.
        const bool quelltext = datei.endsWith(QLatin1String(".ZQQ"));
        ASSERT_EQ(meldungen.meldungen().size(), quelltext ? 2u : 1u);
        for (const TMeldung &m : meldungen.meldungen()) {
            EXPECT_EQ(m.typ, mtWarning);
            EXPECT_TRUE(m.text.contains(QString::fromUtf8(" wurde gespeichert, aber nicht sicher auf den Datenträger "
                                                          "geschrieben.")))
                << m.text.toStdString();
            EXPECT_TRUE(m.text.contains(QStringLiteral("konnte nicht auf den Datenträger geschrieben werden")))
                << m.text.toStdString();
            EXPECT_FALSE(m.text.contains(QString::fromUtf8("unverändert"))) << m.text.toStdString();
        }
        if (quelltext) {
            EXPECT_TRUE(meldungen.meldungen()[0].text.contains(datei));
            EXPECT_TRUE(meldungen.meldungen()[1].text.contains(zqb_name(datei)));
            EXPECT_EQ(dateibytes(zqb_name(datei)), QByteArray("alt\r\n"));
        }
    }
    schraffurkennzahl = kennzahl;
}

// What writes killed midway left beside a file (and beside the source's backup) goes at its
// next write; the files of others stay.
TEST_F(Ersatzwege, DieNaechsteSchreibungRaeumtAuf)
{
    const QString kennzahl = schraffurkennzahl;
    schraffurkennzahl = QStringLiteral("999999");
    for (const TSchreiber &s : schreiber()) {
        SCOPED_TRACE(s.name);
        for (const QString &n : alles(ordner.path()))
            QFile::remove(ordner.filePath(n));
        const QString datei = pfad(s.datei);
        dateibytes_schreiben(datei, "alt\r\n");
        const QString name = QFileInfo(datei).fileName();
        QStringList verwaist = {QLatin1Char('.') + name + QStringLiteral(".korvida-Ab12Cd"),
                                QLatin1Char('.') + name + QStringLiteral(".korvida-000000")};
        if (name.endsWith(QLatin1String(".ZQQ")))
            verwaist << QLatin1Char('.') + QFileInfo(zqb_name(datei)).fileName() + QStringLiteral(".korvida-Qw12Er");
        // Other programs' temporary files (the bare pattern of mkstemp) are theirs.
        const QStringList fremde = {QLatin1Char('.') + name + QStringLiteral(".abc"), name + QStringLiteral(".Ab12Cd"),
                                    QStringLiteral(".anders.korvida-Ab12Cd"), QLatin1Char('.') + name + QStringLiteral(".Ab12Cd"),
                                    QLatin1Char('.') + name + QStringLiteral(".korvida-Ab12C")};
        for (const QString &n : verwaist + fremde)
            dateibytes_schreiben(ordner.filePath(n), "halb");
        MeldungsRecorder meldungen;
        EXPECT_TRUE(s.schreiben(datei));
        EXPECT_TRUE(meldungen.meldungen().empty());
        for (const QString &n : verwaist)
            EXPECT_FALSE(QFileInfo::exists(ordner.filePath(n))) << n.toStdString();
        for (const QString &n : fremde)
            EXPECT_EQ(dateibytes(ordner.filePath(n)), QByteArray("halb")) << n.toStdString();
    }
    schraffurkennzahl = kennzahl;
}

// A folder in which no file can be made but whose file may be written: a writer that may write
// in place does so, keeping the file's permissions; one that may not leaves it. A write that
// never began its content leaves the file; one that ends without content empties it.
TEST_F(Ersatzwege, VorOrtNurWoErlaubt)
{
    const QString datei = pfad("daten.txt");
    dateibytes_schreiben(datei, "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), 0640), 0);
    TStoerungAn an(Vorgang::anlegen, EACCES, ordner.path());

    TDateiersatz ersetzen;
    EXPECT_FALSE(datei_sicher_schreiben(datei, "neu", ersetzen));
    EXPECT_TRUE(schreibfehler_meldung(QStringLiteral("Nicht geschrieben."), ersetzen)
                    .endsWith(QString::fromUtf8("Eine vorhandene Datei dieses Namens bleibt unverändert.")));
    EXPECT_EQ(dateibytes(datei), QByteArray("alt"));

    TDateiersatz vor_ort(TDateiersatz::notfalls_vor_ort);
    EXPECT_TRUE(datei_sicher_schreiben(datei, "neu", vor_ort));
    EXPECT_TRUE(vor_ort.vor_ort());
    EXPECT_EQ(dateibytes(datei), QByteArray("neu"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    TDateiersatz abgebrochen(TDateiersatz::notfalls_vor_ort);
    ASSERT_TRUE(abgebrochen.beginnen(datei));
    abgebrochen.verwerfen();
    EXPECT_EQ(dateibytes(datei), QByteArray("neu"));
    TDateiersatz leer(TDateiersatz::notfalls_vor_ort);
    EXPECT_TRUE(leer.beginnen(datei) && leer.abschliessen() && leer.einsetzen());
    EXPECT_EQ(dateibytes(datei), QByteArray());
    // A file that is not there yet cannot be made.
    TDateiersatz neu(TDateiersatz::notfalls_vor_ort);
    EXPECT_FALSE(datei_sicher_schreiben(pfad("neu.txt"), "x", neu));
    EXPECT_EQ(neu.fehler(), EACCES);
    EXPECT_GT(stoerung.treffer, 0);
    EXPECT_EQ(alles(ordner.path()), QStringList{QStringLiteral("daten.txt")});
}

} // namespace
