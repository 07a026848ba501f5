// Packed libraries: packing and unpacking give the files back byte for byte; containers from
// outside write nothing beyond their folder, overwrite nothing, and stay when damaged.
#include "testhilfen.h"

#include "exchange/symbolbibliothek.h"
#include "exchange/symbolkonverter.h"
#include "files/binaerstrom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Reads a whole file, or gives an empty array when it cannot be opened, so a missing file compares
// like an empty one.
QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT on a failed open returns only from this helper, not from the calling test, which then
// goes on with the file missing.
void schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Builds one container entry as the tests expect it: the name in the buffer's short form, a 32-bit
// size, then the bytes. A non-negative groesse replaces the real length in the size field, so an
// entry can claim more bytes than follow (1000 against 3 in the "zu lang" case).
QByteArray eintrag(const QByteArray &name, const QByteArray &inhalt, int64_t groesse = -1)
{
    TSchreibpuffer p;
    p.kurzbytes(name);
    p.ulong32(uint32_t(groesse < 0 ? inhalt.size() : groesse));
    p.bytes(inhalt);
    return p.daten;
}

// Packing with kind 0 writes Symbole.kdk, removes the sources, and unpacking restores them and
// deletes the container.
TEST(Symbolbibliothek, PackingAndUnpackingGiveEveryFileBackByteForByte)
{
    QTemporaryDir ordner;
    const QDir d(ordner.path());
    // 200 bytes are copied in one piece, 201 in two: both come back whole.
    QByteArray gross(201, '\0');
    for (int k = 0; k < gross.size(); ++k)
        gross[k] = char(k * 7);
    // An empty file, one of exactly 200 bytes and one of 201 under a name outside ASCII.
    const QList<std::pair<QString, QByteArray>> dateien = {
        {QStringLiteral("leer.kds"), QByteArray()},
        {QStringLiteral("zweihundert.kds"), gross.left(200)},
        {QStringLiteral("Tür ß.kds"), gross}};
    for (const auto &[name, inhalt] : dateien)
        schreiben(d.filePath(name), inhalt);
    QStringList namen;
    for (const auto &[name, inhalt] : dateien)
        namen << name;
    QStringList fehler;
    ASSERT_TRUE(bibliothek_einpacken(0, ordner.path(), namen, fehler));
    EXPECT_TRUE(fehler.isEmpty());
    // A packed source is removed from the folder.
    for (const auto &[name, inhalt] : dateien)
        EXPECT_FALSE(QFile::exists(d.filePath(name)));
    const QByteArray container = lesen(d.filePath(QStringLiteral("Symbole.kdk")));
    QByteArray erwartet;
    // The container is just the entries one after another, in the order the names were given, with
    // no header; the non-ASCII name is stored in Latin-1 and the others are ASCII, so toLatin1
    // gives their stored bytes.
    for (const auto &[name, inhalt] : dateien)
        erwartet += eintrag(name == QStringLiteral("Tür ß.kds") ? QByteArray("T\xFCr \xDF.kds") : name.toLatin1(), inhalt);
    EXPECT_EQ(container, erwartet);

    // The recorder collects the messages shown while it lives; none are expected from a complete
    // unpacking.
    MeldungsRecorder meldungen;
    const TAuspackbericht b = bibliothek_auspacken(0, ordner.path());
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_TRUE(b.geloescht);
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("Symbole.kdk"))));
    for (const auto &[name, inhalt] : dateien)
        EXPECT_EQ(lesen(d.filePath(name)), inhalt) << name.toStdString();
}

// Kind 1 reads Texturen.kdk; a container with no entries counts as fully unpacked and is deleted.
TEST(Symbolbibliothek, AnEmptyContainerIsDeletedAndNothingElseHappens)
{
    QTemporaryDir ordner;
    schreiben(QDir(ordner.path()).filePath(QStringLiteral("Texturen.kdk")), QByteArray());
    MeldungsRecorder meldungen;
    EXPECT_TRUE(bibliothek_auspacken(1, ordner.path()).geloescht);
    EXPECT_TRUE(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
}

TEST(Symbolbibliothek, HostileContainersWriteNothingOutsideAndOverwriteNothing)
{
    QTemporaryDir wurzel;
    // The library folder sits one level down so that anything written beside it shows up in the
    // check on the root below.
    const QString ordner = wurzel.filePath(QStringLiteral("bib"));
    QDir().mkpath(ordner);
    const QDir d(ordner);
    struct TFall {
        const char *was;
        QByteArray container;
        QStringList ausgepackt;
        bool beschaedigt;
    };
    const QByteArray gut = eintrag("gut.kds", "abc");
    // Each case lists what may be unpacked and whether the container counts as damaged: names
    // leaving the folder, naming subfolders, made only of dots or empty, or naming an existing
    // file are skipped, and a size running past the end or a cut-off entry ends the reading.
    const std::vector<TFall> faelle = {
        {"Elternordner", eintrag("../boese.kds", "x") + gut, {QStringLiteral("gut.kds")}, false},
        {"absolut", eintrag(wurzel.filePath(QStringLiteral("abs.kds")).toLatin1(), "x") + gut, {QStringLiteral("gut.kds")}, false},
        {"Unterordner", eintrag("sub/x.kds", "x") + eintrag("a\\b.kds", "x"), {}, false},
        {"Punkte", eintrag("..", "x") + eintrag(".", "x") + eintrag("", "x"), {}, false},
        {"vorhanden", eintrag("alt.kds", "neu"), {}, false},
        {"zu lang", gut + eintrag("lang.kds", "abc", 1000), {QStringLiteral("gut.kds")}, true},
        {"abgeschnitten", gut + QByteArray("\x05gu", 3), {QStringLiteral("gut.kds")}, true},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Clearing the folder gives every case the same start: alt.kds holding "alt" and the
        // case's container.
        for (const QString &n : d.entryList(QDir::Files))
            QFile::remove(d.filePath(n));
        schreiben(d.filePath(QStringLiteral("alt.kds")), "alt");
        schreiben(d.filePath(QStringLiteral("Symbole.kdk")), f.container);
        MeldungsRecorder meldungen;
        const TAuspackbericht b = bibliothek_auspacken(0, ordner);
        EXPECT_EQ(b.ausgepackt, f.ausgepackt);
        EXPECT_EQ(b.beschaedigt, f.beschaedigt);
        // Any skipped or damaged entry keeps the container, so it is not deleted.
        EXPECT_FALSE(b.geloescht);
        EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("Symbole.kdk")))) << "the container stays";
        // However many entries are refused, one message is shown per unpacking.
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
        // No case may overwrite the existing file, not only the "vorhanden" one.
        EXPECT_EQ(lesen(d.filePath(QStringLiteral("alt.kds"))), QByteArray("alt"));
        // The root must still hold only the library folder: nothing was written outside it.
        EXPECT_EQ(QDir(wurzel.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("bib")});
        EXPECT_TRUE(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
}

// An unpacking cut short left some entries written (one still with its temporary file), one
// half written beside its name, and the container: the next unpacking takes the files with the entries' bytes as unpacked, writes
// the rest, removes the leftover and the container, and has nothing to report. A file whose
// bytes differ is still kept and named.
TEST(Symbolbibliothek, DasNaechsteAuspackenBeendetEinAbgebrochenes)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QDir d(ordner.path());
    // The empty entry checks that a zero-length file also counts as already unpacked.
    const QByteArray container = eintrag("a.kds", "aaa") + eintrag("leer.kds", "") + eintrag("b.kds", "bbb") +
                                 eintrag("c.kds", "ccc");
    schreiben(d.filePath(QStringLiteral("Symbole.kdk")), container);
    // The state left by a cut-short run: a.kds finished but its temporary file still there,
    // leer.kds written, b.kds only as a temporary file holding one of its three bytes, c.kds not
    // begun.
    schreiben(d.filePath(QStringLiteral("a.kds")), "aaa");
    schreiben(d.filePath(QStringLiteral(".a.kds.korvida-Zz99Yy")), "aaa");
    schreiben(d.filePath(QStringLiteral("leer.kds")), "");
    schreiben(d.filePath(QStringLiteral(".b.kds.korvida-Ab12Cd")), "b");
    MeldungsRecorder meldungen;
    const TAuspackbericht b = bibliothek_auspacken(0, ordner.path());
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_TRUE(b.geloescht);
    // Files that already hold their entry's bytes are taken as unpacked, not reported as present.
    EXPECT_TRUE(b.vorhanden.isEmpty());
    // Hidden and system files are listed too, so a remaining temporary file would show here.
    EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("a.kds"), QStringLiteral("b.kds"), QStringLiteral("c.kds"),
                           QStringLiteral("leer.kds")}));
    EXPECT_EQ(lesen(d.filePath(QStringLiteral("b.kds"))), QByteArray("bbb"));

    // A second run against an a.kds that now differs: the file keeps its content, is named, and
    // the container stays.
    schreiben(d.filePath(QStringLiteral("Symbole.kdk")), container);
    schreiben(d.filePath(QStringLiteral("a.kds")), "geaendert");
    MeldungsRecorder zweite;
    const TAuspackbericht wieder = bibliothek_auspacken(0, ordner.path());
    EXPECT_EQ(wieder.vorhanden, QStringList{QStringLiteral("a.kds")});
    EXPECT_FALSE(wieder.geloescht);
    EXPECT_EQ(zweite.meldungen().size(), 1u);
    EXPECT_EQ(lesen(d.filePath(QStringLiteral("a.kds"))), QByteArray("geaendert"));
}

// A link in the folder is never written through, whether it dangles or points at a file
// outside; a container that is a link to a device is not read.
TEST(Symbolbibliothek, LinksInTheFolderAreNeverWrittenThrough)
{
    QTemporaryDir wurzel;
    const QString ordner = wurzel.filePath(QStringLiteral("bib"));
    QDir().mkpath(ordner);
    const QDir d(ordner);
    // This target does not exist, so the first link dangles.
    const QString draussen = wurzel.filePath(QStringLiteral("autostart.desktop"));
    const QString vorhanden = wurzel.filePath(QStringLiteral("vorhanden.txt"));
    schreiben(vorhanden, "bleibt");
    // QFile::link takes the target first and the link's name second.
    ASSERT_TRUE(QFile::link(draussen, d.filePath(QStringLiteral("haengt.kds"))));
    ASSERT_TRUE(QFile::link(vorhanden, d.filePath(QStringLiteral("zeigt.kds"))));
    schreiben(d.filePath(QStringLiteral("Symbole.kdk")),
              eintrag("haengt.kds", "boese") + eintrag("zeigt.kds", "boese") + eintrag("gut.kds", "abc"));
    MeldungsRecorder meldungen;
    const TAuspackbericht b = bibliothek_auspacken(0, ordner);
    EXPECT_EQ(b.ausgepackt, QStringList{QStringLiteral("gut.kds")});
    EXPECT_EQ(b.abgelehnt, (QStringList{QStringLiteral("haengt.kds"), QStringLiteral("zeigt.kds")}));
    EXPECT_FALSE(QFileInfo::exists(draussen));
    EXPECT_EQ(lesen(vorhanden), QByteArray("bleibt"));
    // The dangling link is left as it was, still pointing at its target.
    EXPECT_EQ(QFileInfo(d.filePath(QStringLiteral("haengt.kds"))).symLinkTarget(), draussen);
    EXPECT_EQ(lesen(d.filePath(QStringLiteral("gut.kds"))), QByteArray("abc"));
    EXPECT_FALSE(b.geloescht);
    EXPECT_EQ(meldungen.meldungen().size(), 1u);
    // No temporary file is left behind.
    EXPECT_EQ(d.entryList(QDir::Hidden | QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(), 4);

    QFile::remove(d.filePath(QStringLiteral("Symbole.kdk")));
    // The container itself becomes a link to a device; the unpacking must report it damaged and
    // unpack nothing instead of reading it.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), d.filePath(QStringLiteral("Symbole.kdk"))));
    MeldungsRecorder zweite;
    const TAuspackbericht null = bibliothek_auspacken(0, ordner);
    EXPECT_TRUE(null.beschaedigt);
    EXPECT_TRUE(null.ausgepackt.isEmpty());
}

TEST(Symbolbibliothek, PackingKeepsTheSourcesWhenNoContainerIsWritten)
{
    QTemporaryDir ordner;
    const QDir d(ordner.path());
    schreiben(d.filePath(QStringLiteral("a.kds")), "a");
    QStringList fehler;
    // One source is missing: the other is packed, the missing one named.
    ASSERT_TRUE(bibliothek_einpacken(0, ordner.path(), {QStringLiteral("a.kds"), QStringLiteral("fehlt.kds")}, fehler));
    EXPECT_EQ(fehler, QStringList{QStringLiteral("fehlt.kds")});
    // A folder that cannot take the container: the sources stay.
    QTemporaryDir zweiter;
    schreiben(QDir(zweiter.path()).filePath(QStringLiteral("b.kds")), "b");
    // The folder is made read-only so the container cannot be created there.
    QFile(zweiter.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    fehler.clear();
    const bool gepackt = bibliothek_einpacken(0, zweiter.path(), {QStringLiteral("b.kds")}, fehler);
    // Write permission is restored before any check so the temporary folder can still be removed.
    QFile(zweiter.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The sources are checked only when packing reports failure; if the write succeeds anyway,
    // nothing is asserted.
    if (!gepackt)
        EXPECT_EQ(lesen(QDir(zweiter.path()).filePath(QStringLiteral("b.kds"))), QByteArray("b"));
}

TEST(Symbolbibliothek, ConversionTargetsKeepTheNameWithoutItsExtension)
{
    struct TFall {
        const char *quelle, *ziel;
    };
    // Only the last extension is replaced by KDS, and a name without one gets KDS appended:
    // "a.b.det" gives "a.b.KDS", "ab" gives "ab.KDS".
    for (const TFall f : {TFall{"tisch.sy2", "tisch.KDS"}, TFall{"ab", "ab.KDS"}, TFall{"a.b.det", "a.b.KDS"},
                          TFall{"x.dxf", "x.KDS"}})
        EXPECT_EQ(konvertierungsziel(QString::fromLatin1(f.quelle)), QString::fromLatin1(f.ziel));
}

} // namespace
