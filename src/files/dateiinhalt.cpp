#include "files/dateiinhalt.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

// Below this a plain heap block is as quick.
constexpr qint64 grossedatei = qint64(4) << 20;
constexpr size_t grossseite = size_t(2) << 20;

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO from waiting for a writer; the
// check of the kind follows on the open descriptor, so nothing can be swapped in between.
int regulaer_oeffnen(const QString &datei, qint64 &groesse)
{
    const QByteArray name = QFile::encodeName(datei);
    if (name.isEmpty())
        return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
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
}

bool TDateiinhalt::oeffnen(const QString &datei, qint64 grenze) { return oeffnen(datei, grenze, true); }

bool TDateiinhalt::anfang_oeffnen(const QString &datei, qint64 grenze) { return oeffnen(datei, grenze, false); }

bool TDateiinhalt::oeffnen(const QString &datei, qint64 grenze, bool ganz)
{
    freigeben();
    qint64 groesse = 0;
    fd_ = regulaer_oeffnen(datei, groesse);
    if (fd_ < 0)
        return false;
    if (groesse > grenze) {
        if (ganz) {
            freigeben();
            return false;
        }
        abgeschnitten_ = true;
        groesse = grenze;
    }
    groesse_ = groesse;
    ende_ = groesse == 0;
    if (groesse < grossedatei) {
        puffer_ = QByteArray(qsizetype(groesse), Qt::Uninitialized);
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
        freigeben();
        return false;
    }
    gelesen_ += n;
    // A file that grows meanwhile gives its old length.
    if (n < bis - (gelesen_ - n) || gelesen_ == groesse_)
        ende_ = true;
    bytes_ = QByteArray::fromRawData(ziel_, qsizetype(gelesen_));
    return true;
}

bool datei_begrenzt_lesen(const QString &datei, qint64 grenze, QByteArray &daten)
{
    daten.clear();
    qint64 groesse = 0;
    const int fd = regulaer_oeffnen(datei, groesse);
    if (fd < 0)
        return false;
    bool gut = groesse <= grenze;
    if (gut) {
        // One byte more than announced tells a file that grew beyond the bound meanwhile.
        const qint64 platz = std::min(groesse, grenze) + 1;
        daten.resize(qsizetype(platz));
        const qint64 n = lesen_bis(fd, daten.data(), platz);
        gut = n >= 0 && n <= grenze;
        daten.resize(gut ? qsizetype(n) : 0);
    }
    ::close(fd);
    return gut;
}
