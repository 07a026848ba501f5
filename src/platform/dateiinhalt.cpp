#include "platform/dateiinhalt.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

namespace {

// Below this a plain heap block is as quick.
constexpr qint64 grossedatei = qint64(4) << 20;
constexpr size_t grossseite = size_t(2) << 20;

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO from waiting for a writer; the
// check of the kind follows on the open descriptor, so nothing can be swapped in between.
int regulaer_oeffnen(const QString &datei, qint64 &groesse, TDateifehler &fehler)
{
    fehler = {};
    const QByteArray name = QFile::encodeName(datei);
    if (name.isEmpty()) {
        fehler.art = TDateifehler::fehlt;
        return -1;
    }
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        fehler.systemfehler = e;
        const bool fehlt = e == ENOENT || e == ENOTDIR;
        fehler.art = fehlt && !pfadname_lesbar(datei) ? TDateifehler::unlesbarername
                     : fehlt                          ? TDateifehler::fehlt
                     : e == EACCES || e == EPERM      ? TDateifehler::verboten
                     : e == ENXIO || e == EISDIR      ? TDateifehler::keinedatei
                                                      : TDateifehler::lesefehler;
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        fehler = {TDateifehler::lesefehler, errno};
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        fehler.art = TDateifehler::keinedatei;
        ::close(fd);
        return -1;
    }
    groesse = qint64(st.st_size);
    return fd;
}

// Reads up to n bytes; the count read, or -1 on an error.
qint64 lesen_bis(int fd, char *ziel, qint64 n)
{
    qint64 gelesen = 0;
    while (gelesen < n) {
        const ssize_t r = ::read(fd, ziel + gelesen, size_t(std::min<qint64>(n - gelesen, qint64(1) << 30)));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        gelesen += r;
    }
    return gelesen;
}

// Reads a file whose length the system does not tell (a /proc file says 0) to its end, at
// most hoechstens bytes, into ziel; the count read, or -1 on an error.
qint64 ohne_laenge_lesen(int fd, QByteArray &ziel, qint64 hoechstens)
{
    qint64 platz = std::min<qint64>(hoechstens, qint64(64) << 10);
    qint64 gelesen = 0;
    ziel.resize(qsizetype(platz));
    while (true) {
        const qint64 n = lesen_bis(fd, ziel.data() + gelesen, platz - gelesen);
        if (n < 0)
            return -1;
        gelesen += n;
        if (gelesen < platz || platz == hoechstens)
            break;
        platz = std::min(hoechstens, platz * 2);
        ziel.resize(qsizetype(platz));
    }
    ziel.resize(qsizetype(gelesen));
    return gelesen;
}

// Where the bytes that are not zero end, looking back from ende: holes are passed over
// without reading (in steps that grow while they meet only holes), written zeros are read a
// block at a time and let go. -1 on a read error.
qint64 datenende(int fd, qint64 ende)
{
    constexpr qint64 block = qint64(1) << 20;
    QByteArray puffer;
    qint64 schritt = block;
    // Most files end in data: the first look back is short.
    qint64 lesen = qint64(64) << 10;
    while (ende > 0) {
        const qint64 anfang = std::max<qint64>(0, ende - schritt);
        // The last stretch of data in [anfang, ende), as far as the file system tells holes;
        // one that cannot tell them has data everywhere.
        qint64 daten = -1, datenbis = ende;
        for (qint64 pos = anfang; pos < ende;) {
            const off_t d = ::lseek(fd, off_t(pos), SEEK_DATA);
            if (d < 0 && errno != ENXIO) {
                daten = pos;
                datenbis = ende;
                break;
            }
            if (d < 0 || qint64(d) >= ende)
                break;
            const off_t h = ::lseek(fd, d, SEEK_HOLE);
            daten = qint64(d);
            datenbis = h <= d ? ende : std::min<qint64>(qint64(h), ende);
            pos = datenbis;
        }
        if (daten < 0) {
            ende = anfang;
            schritt = std::min(schritt * 2, qint64(1) << 30);
            continue;
        }
        schritt = block;
        const qint64 von = std::max(datenbis - lesen, daten);
        lesen = block;
        puffer.resize(qsizetype(datenbis - von));
        ssize_t n = -1;
        do
            n = ::pread(fd, puffer.data(), size_t(puffer.size()), off_t(von));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            return -1;
        for (qint64 k = n; k > 0; --k)
            if (puffer[qsizetype(k - 1)] != 0)
                return von + k;
        ende = von;
    }
    return 0;
}

} // namespace

bool pfadname_lesbar(const QString &pfad)
{
    if (!pfad.contains(QChar::ReplacementCharacter))
        return true;
    struct stat st{};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

QString pfadname_unlesbar_text(const QString &pfad)
{
    return QStringLiteral("Der Name „%1“ kann nicht gelesen werden: Er ist nicht in UTF-8 geschrieben. "
                          "Benennen Sie die Datei oder den Ordner um.")
        .arg(QDir::toNativeSeparators(pfad));
}

bool datei_regulaer_oeffnen(const QString &datei, QFile &f, TDateifehler &fehler, QIODevice::OpenMode modus)
{
    qint64 groesse = 0;
    const int fd = regulaer_oeffnen(datei, groesse, fehler);
    if (fd < 0)
        return false;
    if (!f.open(fd, modus | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fehler.art = TDateifehler::lesefehler;
        return false;
    }
    return true;
}

QString TDateifehler::text(const QString &datei) const
{
    const QString name = QDir::toNativeSeparators(datei);
    switch (art) {
    case keiner:
        return QString();
    case fehlt:
        return QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(name);
    case verboten:
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: Für sie fehlt die Leseberechtigung.")
            .arg(name);
    case keinedatei:
        return QStringLiteral("„%1“ ist keine gewöhnliche Datei und wird nicht gelesen.").arg(name);
    case zugross:
        return QStringLiteral("Die Datei „%1“ ist zu groß.").arg(name);
    case speicher:
        return QStringLiteral("Für die Datei „%1“ reicht der Speicher nicht aus.").arg(name);
    case unlesbarername:
        return pfadname_unlesbar_text(datei);
    case lesefehler:
        break;
    }
    if (systemfehler != 0)
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden (Systemfehler %2).").arg(name).arg(systemfehler);
    return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(name);
}

TDateiinhalt::~TDateiinhalt() { freigeben(); }

void TDateiinhalt::freigeben()
{
    bytes_ = QByteArray();
    puffer_ = QByteArray();
    if (block_)
        munmap(block_, blocklaenge_);
    block_ = nullptr;
    blocklaenge_ = 0;
    ziel_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    groesse_ = 0;
    dateigroesse_ = 0;
    gelesen_ = 0;
    ende_ = false;
    abgeschnitten_ = false;
    laengeoffen_ = false;
    ganz_ = false;
    fehler_ = {};
}

bool TDateiinhalt::oeffnen(const QString &datei, qint64 grenze) { return oeffnen(datei, grenze, true); }

bool TDateiinhalt::anfang_oeffnen(const QString &datei, qint64 grenze) { return oeffnen(datei, grenze, false); }

bool TDateiinhalt::oeffnen(const QString &datei, qint64 grenze, bool ganz)
{
    freigeben();
    qint64 groesse = 0;
    TDateifehler fehler;
    fd_ = regulaer_oeffnen(datei, groesse, fehler);
    if (fd_ < 0) {
        fehler_ = fehler;
        return false;
    }
    dateigroesse_ = groesse;
    // A file that tells no length (a /proc file tells 0) may hold up to the bound: what it
    // holds shows as it is read.
    laengeoffen_ = groesse == 0;
    ganz_ = ganz;
    if (laengeoffen_)
        groesse = grenze;
    if (groesse > grenze) {
        if (ganz) {
            freigeben();
            fehler_.art = TDateifehler::zugross;
            return false;
        }
        abgeschnitten_ = true;
        groesse = grenze;
    }
    groesse_ = groesse;
    if (groesse < grossedatei) {
        try {
            puffer_ = QByteArray(qsizetype(groesse), Qt::Uninitialized);
        } catch (const std::bad_alloc &) {
            freigeben();
            fehler_.art = TDateifehler::speicher;
            return false;
        }
        ziel_ = puffer_.data();
        bytes_ = QByteArray::fromRawData(ziel_, 0);
        // An empty file, or nothing to be read of it, is read.
        return groesse > 0 || grenze_erreicht();
    }
    // Every first touch of fresh memory costs a page fault, more than reading the bytes
    // themselves: large files go into memory that may be backed by huge pages. The mapping
    // only reserves the addresses; what is never read takes no memory.
    blocklaenge_ = size_t(groesse) + 2 * grossseite;
    void *block = mmap(nullptr, blocklaenge_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) {
        blocklaenge_ = 0;
        freigeben();
        fehler_.art = TDateifehler::speicher;
        return false;
    }
    block_ = block;
    const uintptr_t anfang = (reinterpret_cast<uintptr_t>(block) + grossseite - 1) & ~uintptr_t(grossseite - 1);
    ziel_ = reinterpret_cast<char *>(anfang);
    madvise(ziel_, (size_t(groesse) + grossseite - 1) & ~(grossseite - 1), MADV_HUGEPAGE);
    bytes_ = QByteArray::fromRawData(ziel_, 0);
    return true;
}

bool TDateiinhalt::nachlesen(qint64 bis)
{
    if (fd_ < 0)
        return false;
    bis = std::min(bis, groesse_);
    if (ende_ || bis <= gelesen_)
        return true;
    const qint64 n = lesen_bis(fd_, ziel_ + gelesen_, bis - gelesen_);
    if (n < 0) {
        const int e = errno;
        freigeben();
        fehler_ = {TDateifehler::lesefehler, e};
        return false;
    }
    gelesen_ += n;
    // A file that grows meanwhile gives its old length.
    if (n < bis - (gelesen_ - n)) {
        ende_ = true;
        if (laengeoffen_)
            groesse_ = gelesen_;
    } else if (gelesen_ == groesse_ && !grenze_erreicht()) {
        return false;
    }
    bytes_ = QByteArray::fromRawData(ziel_, qsizetype(gelesen_));
    return true;
}

bool TDateiinhalt::grenze_erreicht()
{
    ende_ = true;
    // Of a file without a told length one byte more tells whether it holds more.
    char weiter = 0;
    if (laengeoffen_ && lesen_bis(fd_, &weiter, 1) > 0) {
        if (ganz_) {
            freigeben();
            fehler_.art = TDateifehler::zugross;
            return false;
        }
        abgeschnitten_ = true;
    }
    return true;
}

bool TDateiinhalt::auf_daten_begrenzen()
{
    if (fd_ < 0)
        return false;
    // A file without a told length has no holes to look for.
    if (ende_ || laengeoffen_)
        return true;
    // A record may end in zero bytes: this many stay.
    constexpr qint64 rest = qint64(64) << 10;
    const qint64 daten = datenende(fd_, groesse_);
    // The reading goes on where it stopped.
    if (daten < 0 || ::lseek(fd_, off_t(gelesen_), SEEK_SET) != off_t(gelesen_)) {
        const int e = errno;
        freigeben();
        fehler_ = {TDateifehler::lesefehler, e};
        return false;
    }
    const qint64 neu = std::max(gelesen_, std::min(groesse_, daten + rest));
    if (neu == groesse_)
        return true;
    // Beyond the bound only a hole is known to hold nothing.
    if (abgeschnitten_ && ::lseek(fd_, off_t(groesse_), SEEK_DATA) < 0 && errno == ENXIO)
        abgeschnitten_ = false;
    (void)::lseek(fd_, off_t(gelesen_), SEEK_SET);
    groesse_ = neu;
    ende_ = gelesen_ == groesse_;
    return true;
}

bool TDateiinhalt::status(struct stat &st) const { return fd_ >= 0 && ::fstat(fd_, &st) == 0; }

bool datei_begrenzt_lesen(const QString &datei, qint64 grenze, QByteArray &daten, TDateifehler *fehler)
{
    daten.clear();
    qint64 groesse = 0;
    TDateifehler f;
    const int fd = regulaer_oeffnen(datei, groesse, f);
    if (fd >= 0) {
        if (groesse > grenze)
            f.art = TDateifehler::zugross;
        else {
            try {
                // One byte more than announced tells a file that grew beyond the bound meanwhile;
                // a file that tells no length is read to its end.
                const qint64 platz = std::min(groesse, grenze) + 1;
                qint64 n = -1;
                if (groesse == 0) {
                    n = ohne_laenge_lesen(fd, daten, grenze + 1);
                } else {
                    daten.resize(qsizetype(platz));
                    n = lesen_bis(fd, daten.data(), platz);
                }
                if (n < 0)
                    f = {TDateifehler::lesefehler, errno};
                else if (n > grenze)
                    f.art = TDateifehler::zugross;
                else
                    daten.resize(qsizetype(n));
            } catch (const std::bad_alloc &) {
                f.art = TDateifehler::speicher;
            }
        }
        ::close(fd);
    }
    if (f)
        daten = QByteArray();
    if (fehler)
        *fehler = f;
    return !f;
}

QString datei_begrenzt_lesen_meldung(const QString &datei, qint64 grenze, QByteArray &daten)
{
    TDateifehler fehler;
    datei_begrenzt_lesen(datei, grenze, daten, &fehler);
    return fehler.text(datei);
}

TBilddateileser::TBilddateileser(const QString &datei, qint64 grenze)
{
    datei_begrenzt_lesen(datei, grenze, daten_, &fehler_);
    puffer_.setBuffer(&daten_);
    puffer_.open(QIODevice::ReadOnly);
    leser_.setDevice(&puffer_);
    leser_.setDecideFormatFromContent(true);
}
