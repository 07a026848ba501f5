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
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        fehler.systemfehler = e;
        fehler.art = e == ENOENT || e == ENOTDIR   ? TDateifehler::fehlt
                     : e == EACCES || e == EPERM   ? TDateifehler::verboten
                     : e == ENXIO || e == EISDIR   ? TDateifehler::keinedatei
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

} // namespace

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
    gelesen_ = 0;
    ende_ = false;
    abgeschnitten_ = false;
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
    ende_ = groesse == 0;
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
        return true;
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
    if (n < bis - (gelesen_ - n) || gelesen_ == groesse_)
        ende_ = true;
    bytes_ = QByteArray::fromRawData(ziel_, qsizetype(gelesen_));
    return true;
}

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
                // One byte more than announced tells a file that grew beyond the bound meanwhile.
                const qint64 platz = std::min(groesse, grenze) + 1;
                daten.resize(qsizetype(platz));
                const qint64 n = lesen_bis(fd, daten.data(), platz);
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
