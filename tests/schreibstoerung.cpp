#include "schreibstoerung.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdarg>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TStoerung stoerung;

namespace {

template <class F>
F echt(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

QByteArray pfad_von(int fd)
{
    char ziel[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = readlink(link.constData(), ziel, sizeof ziel - 1);
    return n > 0 ? QByteArray(ziel, qsizetype(n)) : QByteArray();
}

bool ist_ordner(int fd)
{
    struct stat st{};
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the call on fd is one to fail.
bool trifft(Vorgang v, int fd)
{
    if (!stoerung.aktiv || stoerung.vorgang != v)
        return false;
    const QByteArray pfad = pfad_von(fd);
    if (!pfad.startsWith(stoerung.ordner) || !pfad.contains(stoerung.name))
        return false;
    if ((v == Vorgang::ordnersynchron) != ist_ordner(fd))
        return false;
    ++stoerung.treffer;
    return true;
}

} // namespace

bool trifft_pfad(Vorgang v, const char *pfad)
{
    if (!stoerung.aktiv || stoerung.vorgang != v || !pfad)
        return false;
    // Looking the path up may open files itself.
    static thread_local bool drin = false;
    if (drin)
        return false;
    drin = true;
    const QFileInfo info(QFile::decodeName(pfad));
    const bool gemeint =
        QFile::encodeName(QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/'))
            .startsWith(stoerung.ordner + '/') &&
        QByteArray(pfad).contains(stoerung.name);
    drin = false;
    if (gemeint)
        ++stoerung.treffer;
    return gemeint;
}

extern "C" ssize_t write(int fd, const void *puffer, size_t n)
{
    static const auto original = echt<ssize_t (*)(int, const void *, size_t)>("write");
    if (trifft(Vorgang::schreiben, fd)) {
        const long long frei = stoerung.frei;
        if (frei > 0) {
            // Part of it still fits.
            const size_t teil = size_t(std::min<long long>(frei, (long long)n));
            const ssize_t r = original(fd, puffer, teil);
            if (r > 0)
                stoerung.frei -= r;
            return r;
        }
        errno = stoerung.fehler;
        return -1;
    }
    return original(fd, puffer, n);
}

extern "C" int fsync(int fd)
{
    static const auto original = echt<int (*)(int)>("fsync");
    if (trifft(Vorgang::synchron, fd) || trifft(Vorgang::ordnersynchron, fd)) {
        errno = stoerung.fehler;
        return -1;
    }
    return original(fd);
}

extern "C" int close(int fd)
{
    static const auto original = echt<int (*)(int)>("close");
    const bool fehlschlag = trifft(Vorgang::schliessen, fd);
    // As on a network file system: the descriptor is gone, the error comes with it.
    const int r = original(fd);
    if (fehlschlag) {
        errno = stoerung.fehler;
        return -1;
    }
    return r;
}

bool umbenennen_gestoert(const char *alt)
{
    if (stoerung.aktiv && stoerung.vorgang == Vorgang::umbenennen && QByteArray(alt).contains(stoerung.name) &&
        QFile::encodeName(QFileInfo(QFile::decodeName(alt)).canonicalFilePath()).startsWith(stoerung.ordner)) {
        ++stoerung.treffer;
        errno = stoerung.fehler;
        return true;
    }
    return false;
}

// Weak: a program that also links the read failures takes their rename, which asks this one.
extern "C" __attribute__((weak)) int rename(const char *alt, const char *neu) noexcept
{
    static const auto original = echt<int (*)(const char *, const char *)>("rename");
    return umbenennen_gestoert(alt) ? -1 : original(alt, neu);
}

namespace {

// The path a call names in the folder od; the folder itself ends in "/".
QByteArray pfad_in(int od, const char *pfad)
{
    if (!pfad || pfad[0] == '/' || od == AT_FDCWD)
        return QByteArray(pfad);
    return pfad_von(od) + '/' + (qstrcmp(pfad, ".") == 0 ? "" : pfad);
}

} // namespace

bool anlegen_gestoert(int od, const char *pfad, int schalter)
{
    const Vorgang v = (schalter & O_TMPFILE) == O_TMPFILE && stoerung.vorgang == Vorgang::unbenannt ? Vorgang::unbenannt
                                                                                                  : Vorgang::anlegen;
    if (!stoerung.aktiv || stoerung.vorgang != v || !trifft_pfad(v, pfad_in(od, pfad)))
        return false;
    errno = stoerung.fehler;
    return true;
}

// A folder without write permission: no file can be made in it, unnamed (its name is not
// known yet: only a failure without a name stops it) or named.
extern "C" int openat(int od, const char *pfad, int schalter, ...)
{
    static const auto original = echt<int (*)(int, const char *, int, ...)>("openat");
    const bool neu = schalter & (O_CREAT | O_TMPFILE);
    va_list argumente;
    va_start(argumente, schalter);
    const mode_t modus = neu ? mode_t(va_arg(argumente, int)) : 0;
    va_end(argumente);
    return neu && anlegen_gestoert(od, pfad, schalter) ? -1 : original(od, pfad, schalter, modus);
}

// Weak, as rename: a program that also links the read failures takes their linkat and
// renameat2, which ask these.
extern "C" __attribute__((weak)) int linkat(int von, const char *alt, int nach, const char *neu, int schalter) noexcept
{
    static const auto original = echt<int (*)(int, const char *, int, const char *, int)>("linkat");
    return anlegen_gestoert(nach, neu, 0) ? -1 : original(von, alt, nach, neu, schalter);
}

extern "C" __attribute__((weak)) int renameat2(int von, const char *alt, int nach, const char *neu,
                                               unsigned int schalter) noexcept
{
    static const auto original = echt<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return umbenennen_gestoert(alt) ? -1 : original(von, alt, nach, neu, schalter);
}
