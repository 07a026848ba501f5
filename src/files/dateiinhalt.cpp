#include "files/dateiinhalt.h"

#include <QFile>

#include <sys/mman.h>

#include <cstdint>

namespace {

// Below this a plain heap block is as quick.
constexpr qint64 grossedatei = qint64(4) << 20;
constexpr size_t grossseite = size_t(2) << 20;

} // namespace

TDateiinhalt::~TDateiinhalt() { freigeben(); }

void TDateiinhalt::freigeben()
{
    bytes_ = QByteArray();
    if (block_)
        munmap(block_, blocklaenge_);
    block_ = nullptr;
    blocklaenge_ = 0;
}

bool TDateiinhalt::lesen(const QString &datei, qint64 grenze)
{
    freigeben();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const qint64 groesse = f.size();
    if (groesse > grenze)
        return false;
    if (groesse < grossedatei) {
        bytes_ = f.readAll();
        return f.error() == QFileDevice::NoError && bytes_.size() <= grenze;
    }
    // Every first touch of fresh memory costs a page fault, more than reading the bytes
    // themselves: large files go into memory that may be backed by huge pages.
    blocklaenge_ = size_t(groesse) + 2 * grossseite;
    void *block = mmap(nullptr, blocklaenge_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        blocklaenge_ = 0;
        return false;
    }
    block_ = block;
    const uintptr_t anfang = (reinterpret_cast<uintptr_t>(block) + grossseite - 1) & ~uintptr_t(grossseite - 1);
    char *ziel = reinterpret_cast<char *>(anfang);
    madvise(ziel, (size_t(groesse) + grossseite - 1) & ~(grossseite - 1), MADV_HUGEPAGE);
    qint64 gelesen = 0;
    // A file that shrinks meanwhile gives what it still holds; one that grows, its old length.
    while (gelesen < groesse) {
        const qint64 n = f.read(ziel + gelesen, groesse - gelesen);
        if (n < 0) {
            freigeben();
            return false;
        }
        if (n == 0)
            break;
        gelesen += n;
    }
    bytes_ = QByteArray::fromRawData(ziel, qsizetype(gelesen));
    return true;
}
