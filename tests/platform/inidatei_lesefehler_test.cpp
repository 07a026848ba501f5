// A settings file that exists but cannot be read: the defaults apply, the user is told once,
// and no write replaces the file. The failures of open, stat and read are injected by
// replacing those calls in this test program (the settings engine's calls resolve to the
// versions below), so the tests hold for the super-user too, whom permissions do not stop.
#include "platform/inidatei.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Aufruf { keiner, oeffnen, abfragen, lesen };

// The armed failure: calls of that kind on paths containing name fail with the error.
struct TLesestoerung {
    std::atomic<Aufruf> aufruf{Aufruf::keiner};
    int fehler = EIO;
    QByteArray name;
    std::atomic<int> treffer{0};
};
TLesestoerung lesestoerung;

template <class F>
F echt(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool pfad_trifft(Aufruf a, const char *pfad)
{
    if (lesestoerung.aufruf != a || !pfad || !QByteArray(pfad).contains(lesestoerung.name))
        return false;
    ++lesestoerung.treffer;
    return true;
}

bool fd_trifft(Aufruf a, int fd)
{
    if (lesestoerung.aufruf != a)
        return false;
    char ziel[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = readlink(link.constData(), ziel, sizeof ziel - 1);
    return n > 0 && pfad_trifft(a, QByteArray(ziel, qsizetype(n)).constData());
}

} // namespace

extern "C" int open(const char *pfad, int schalter, ...)
{
    static const auto original = echt<int (*)(const char *, int, ...)>("open");
    mode_t modus = 0;
    if (schalter & (O_CREAT | O_TMPFILE)) {
        va_list argumente;
        va_start(argumente, schalter);
        modus = mode_t(va_arg(argumente, int));
        va_end(argumente);
    }
    if (pfad_trifft(Aufruf::oeffnen, pfad)) {
        errno = lesestoerung.fehler;
        return -1;
    }
    return original(pfad, schalter, modus);
}

extern "C" int fstat(int fd, struct stat *st) noexcept
{
    static const auto original = echt<int (*)(int, struct stat *)>("fstat");
    if (fd_trifft(Aufruf::abfragen, fd)) {
        errno = lesestoerung.fehler;
        return -1;
    }
    return original(fd, st);
}

extern "C" int stat(const char *pfad, struct stat *st) noexcept
{
    static const auto original = echt<int (*)(const char *, struct stat *)>("stat");
    if (pfad_trifft(Aufruf::abfragen, pfad)) {
        errno = lesestoerung.fehler;
        return -1;
    }
    return original(pfad, st);
}

extern "C" ssize_t read(int fd, void *puffer, size_t n)
{
    static const auto original = echt<ssize_t (*)(int, void *, size_t)>("read");
    if (fd_trifft(Aufruf::lesen, fd)) {
        errno = lesestoerung.fehler;
        return -1;
    }
    return original(fd, puffer, n);
}

namespace {

struct TLesestoerungAn {
    TLesestoerungAn(Aufruf a, int fehler, const QByteArray &name)
    {
        lesestoerung.fehler = fehler;
        lesestoerung.name = name;
        lesestoerung.treffer = 0;
        lesestoerung.aufruf = a;
    }
    ~TLesestoerungAn() { lesestoerung.aufruf = Aufruf::keiner; }
};

const QByteArray einstellungen = "[Zeichenhilfen]\r\nFangradius=12\r\n\r\n[Ordner]\r\nZeichnungen=/home/plan\r\n";

void roh_schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(d.write(inhalt), inhalt.size());
}

QByteArray roh_lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

} // namespace

TEST(IniLesefehler, EineUnlesbareDateiWirdNieUeberschrieben)
{
    struct TFall {
        const char *name;
        Aufruf aufruf; // keiner: a real file without read permission
        int fehler;
    };
    const TFall faelle[] = {
        {"ohne Leserecht (0222)", Aufruf::keiner, 0},
        {"EACCES beim Öffnen", Aufruf::oeffnen, EACCES},
        {"EIO beim Öffnen", Aufruf::oeffnen, EIO},
        {"EIO beim Abfragen", Aufruf::abfragen, EIO},
        {"EIO beim Lesen", Aufruf::lesen, EIO},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        const bool echt_gesperrt = f.aufruf == Aufruf::keiner;
        // The super-user reads a file whatever its mode.
        if (echt_gesperrt && geteuid() == 0)
            continue;
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        const QString pfad = ordner.filePath(QStringLiteral("korvida.ini"));
        roh_schreiben(pfad, einstellungen);
        const QByteArray name = QFile::encodeName(pfad);
        if (echt_gesperrt)
            ASSERT_EQ(chmod(name.constData(), 0222), 0);

        MeldungsRecorder meldungen;
        {
            TLesestoerungAn an(f.aufruf, f.fehler, name);
            TIniFile ini(pfad);
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zeichenhilfen"), QStringLiteral("Fangradius"), 5), 5);
            EXPECT_FALSE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QStringLiteral("/m")));
            EXPECT_FALSE(ini.WriteInteger(QStringLiteral("Zeichenhilfen"), QStringLiteral("Fangradius"), 7));
            EXPECT_FALSE(ini.EraseSection(QStringLiteral("Ordner")));
            EXPECT_FALSE(ini.ValueExists(QStringLiteral("Ordner"), QStringLiteral("Makros")));
            // Another object on the same file: the same, and no second report.
            TIniFile zweites(pfad);
            EXPECT_FALSE(zweites.SectionExists(QStringLiteral("Ordner")));
            EXPECT_FALSE(zweites.WriteString(QStringLiteral("Neu"), QStringLiteral("k"), QStringLiteral("1")));
            if (!echt_gesperrt)
                EXPECT_GT(lesestoerung.treffer, 0);
        }
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].typ, mtWarning);
        EXPECT_EQ(meldungen.meldungen()[0].text,
                  QStringLiteral("Die Einstellungen in der Datei „") + QDir::toNativeSeparators(pfad) +
                      QStringLiteral("“ konnten nicht gelesen werden. Es gelten die Vorgaben.\r\n\r\n"
                                     "Änderungen der Einstellungen werden nicht in dieser Datei "
                                     "gespeichert; sie bleibt, wie sie ist."));
        if (echt_gesperrt)
            ASSERT_EQ(chmod(name.constData(), 0644), 0);
        EXPECT_EQ(roh_lesen(pfad), einstellungen);
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("korvida.ini")});

        // Readable again: every section is there, and a write keeps them.
        TIniFile ini(pfad);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zeichenhilfen"), QStringLiteral("Fangradius"), 5), 12);
        EXPECT_TRUE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QStringLiteral("/m")));
        TIniFile danach(pfad);
        EXPECT_EQ(danach.ReadString(QStringLiteral("Ordner"), QStringLiteral("Zeichnungen"), QString()),
                  QStringLiteral("/home/plan"));
        EXPECT_EQ(danach.ReadString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QString()), QStringLiteral("/m"));
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
    }
}

// A file that becomes unreadable after it was read is not written from the old copy either.
TEST(IniLesefehler, EineSpaeterUnlesbareDateiBleibtAuch)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("linien.ini"));
    roh_schreiben(pfad, einstellungen);
    TIniFile ini(pfad);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zeichenhilfen"), QStringLiteral("Fangradius"), 5), 12);
    // Someone else changes the file, which then cannot be read.
    const QByteArray geaendert = einstellungen + "[Fremd]\r\nk=1\r\n";
    roh_schreiben(pfad, geaendert);
    MeldungsRecorder meldungen;
    {
        TLesestoerungAn an(Aufruf::lesen, EIO, QFile::encodeName(pfad));
        EXPECT_FALSE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QStringLiteral("/m")));
        EXPECT_GT(lesestoerung.treffer, 0);
    }
    EXPECT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(roh_lesen(pfad), geaendert);
}
