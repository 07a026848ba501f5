/*
 * Injects read failures into a test program by defining open, open64, opendir, stat, fstat, read
 * and the rename and link calls itself; each version forwards to the next definition found through
 * dlsym(RTLD_NEXT) unless the shared TLesestoerung matches. TLesestoerungAn arms that state in its
 * constructor and disarms it in its destructor. While it is armed, a call of the armed kind on a
 * path containing the name sets errno to the chosen error and returns the failure value. Calls
 * that take a descriptor look up its path through /proc/self/fd. rename, renameat2 and linkat
 * first ask the weak write-failure hooks, when those are defined.
 */
#include "lesestoerung.h"

#include <atomic>
#include <cstdarg>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The armed failure: calls of that kind on paths containing name fail with the error.
struct TLesestoerung {
    // An atomic kind of call, written last by the constructor, so a call that comes in while the
    // fields are being set still sees the old kind.
    std::atomic<Aufruf> aufruf{Aufruf::keiner};
    int fehler = EIO;
    QByteArray name;
    // -1 means no limit: every matching call fails.
    int anzahl = -1;
    std::atomic<int> treffer{0};
};
TLesestoerung lesestoerung;

template <class F>
F echt(const char *name)
{
    // RTLD_NEXT returns the next definition after this one in lookup order, normally the C
    // library's, so a replaced call can hand on to the real one.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool pfad_trifft(Aufruf a, const char *pfad)
{
    // The match is on a substring: the name "s.ZQB" matches any path that contains it.
    if (lesestoerung.aufruf != a || !pfad || !QByteArray(pfad).contains(lesestoerung.name))
        return false;
    // With anzahl 2, the first two matching calls fail; from the third on, treffer is 2 and the
    // calls pass.
    if (lesestoerung.anzahl >= 0 && lesestoerung.treffer >= lesestoerung.anzahl)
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
    // readlink writes no terminator, so the length n builds the path. One byte is kept free, and a
    // failed lookup (n ≤ 0) counts as no match.
    const ssize_t n = readlink(link.constData(), ziel, sizeof ziel - 1);
    return n > 0 && pfad_trifft(a, QByteArray(ziel, qsizetype(n)).constData());
}

} // namespace

TLesestoerungAn::TLesestoerungAn(Aufruf a, int fehler, const QByteArray &name, int anzahl)
{
    lesestoerung.fehler = fehler;
    lesestoerung.name = name;
    lesestoerung.anzahl = anzahl;
    lesestoerung.treffer = 0;
    // The settings are set first and the kind last, which is what turns the failure on.
    lesestoerung.aufruf = a;
}

// Only the kind is reset, so treffer still reports the count after the scope ends, until the next
// arming.
TLesestoerungAn::~TLesestoerungAn() { lesestoerung.aufruf = Aufruf::keiner; }

int TLesestoerungAn::treffer() const { return lesestoerung.treffer; }

extern "C" int open(const char *pfad, int schalter, ...)
{
    static const auto original = echt<int (*)(const char *, int, ...)>("open");
    // The mode is read only when O_CREAT or O_TMPFILE is set, because callers pass the extra
    // argument only then.
    mode_t modus = 0;
    if (schalter & (O_CREAT | O_TMPFILE)) {
        va_list argumente;
        va_start(argumente, schalter);
        modus = mode_t(va_arg(argumente, int));
        va_end(argumente);
    }
    // With the kind umbenennen, creating a matching file fails, as it would in a read-only folder.
    // Plain opens of that path still pass.
    if (pfad_trifft(Aufruf::oeffnen, pfad) || ((schalter & O_CREAT) && pfad_trifft(Aufruf::umbenennen, pfad))) {
        errno = lesestoerung.fehler;
        return -1;
    }
    return original(pfad, schalter, modus);
}

// Qt opens its files through this name; on 64-bit systems it is the same call.
extern "C" int open64(const char *pfad, int schalter, ...) __attribute__((alias("open")));

extern "C" DIR *opendir(const char *pfad)
{
    static const auto original = echt<DIR *(*)(const char *)>("opendir");
    if (pfad_trifft(Aufruf::oeffnen, pfad)) {
        errno = lesestoerung.fehler;
        return nullptr;
    }
    return original(pfad);
}

namespace {

bool umbenennen_trifft(const char *alt, const char *neu)
{
    if (pfad_trifft(Aufruf::umbenennen, alt) || pfad_trifft(Aufruf::umbenennen, neu)) {
        errno = lesestoerung.fehler;
        return true;
    }
    return false;
}

} // namespace

// Defined where a test program also injects write failures (schreibstoerung.cpp).
bool umbenennen_gestoert(const char *alt) __attribute__((weak));
bool anlegen_gestoert(int od, const char *pfad, int schalter) __attribute__((weak));

extern "C" int rename(const char *alt, const char *neu) noexcept
{
    static const auto original = echt<int (*)(const char *, const char *)>("rename");
    // A weak declaration that is not defined anywhere has a null address, so it is tested before
    // it is called.
    if (umbenennen_gestoert && umbenennen_gestoert(alt))
        return -1;
    return umbenennen_trifft(alt, neu) ? -1 : original(alt, neu);
}

extern "C" int renameat(int von, const char *alt, int nach, const char *neu) noexcept
{
    static const auto original = echt<int (*)(int, const char *, int, const char *)>("renameat");
    return umbenennen_trifft(alt, neu) ? -1 : original(von, alt, nach, neu);
}

extern "C" int renameat2(int von, const char *alt, int nach, const char *neu, unsigned int schalter) noexcept
{
    static const auto original = echt<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    if (umbenennen_gestoert && umbenennen_gestoert(alt))
        return -1;
    return umbenennen_trifft(alt, neu) ? -1 : original(von, alt, nach, neu, schalter);
}

extern "C" int link(const char *alt, const char *neu) noexcept
{
    static const auto original = echt<int (*)(const char *, const char *)>("link");
    return umbenennen_trifft(alt, neu) ? -1 : original(alt, neu);
}

extern "C" int linkat(int von, const char *alt, int nach, const char *neu, int schalter) noexcept
{
    static const auto original = echt<int (*)(int, const char *, int, const char *, int)>("linkat");
    // linkat first asks the creation hook with the target folder and the new name.
    if (anlegen_gestoert && anlegen_gestoert(nach, neu, 0))
        return -1;
    return umbenennen_trifft(alt, neu) ? -1 : original(von, alt, nach, neu, schalter);
}

extern "C" int fstat(int fd, struct stat *st) noexcept
{
    static const auto original = echt<int (*)(int, struct stat *)>("fstat");
    // fstat and read match by the path behind the descriptor, found through fd_trifft.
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
