// A file read into memory, whole or a piece at a time, for the readers that take a file as
// one block. Only regular files are read: a device, FIFO or socket is refused without blocking.
#pragma once

#include "kernel/bildspeicher.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The most bytes a picture file may hold: an uncompressed picture of bild_hoechstpixel pixels.
constexpr qint64 bilddateigrenze = qint64(bild_hoechstpixel) * 4 + (qint64(1) << 20);

class TDateiinhalt {
public:
    TDateiinhalt() = default;
    TDateiinhalt(const TDateiinhalt &) = delete;
    TDateiinhalt &operator=(const TDateiinhalt &) = delete;
    ~TDateiinhalt();

    // Opens the file and reads nothing yet; false when it cannot be opened, is no regular file
    // or holds more than grenze bytes.
    bool oeffnen(const QString &datei, qint64 grenze);
    // The same for a file of any length of which at most grenze bytes will be read.
    bool anfang_oeffnen(const QString &datei, qint64 grenze);
    // Reads on until bis bytes (at most the file's length) are in memory; false on a read
    // error. A file that shrinks meanwhile gives what it still holds.
    bool nachlesen(qint64 bis);
    // Whether every byte of the file is in memory.
    bool vollstaendig() const { return ende_ && !abgeschnitten_; }
    // Whether as many bytes are in memory as will be read.
    bool erschoepft() const { return ende_; }
    // Opens and reads the whole file.
    bool lesen(const QString &datei, qint64 grenze) { return oeffnen(datei, grenze) && nachlesen(groesse_); }
    // The bytes read so far. They refer to this object's memory: no copy of them may outlive
    // it, and the next nachlesen replaces them.
    const QByteArray &bytes() const { return bytes_; }

private:
    void freigeben();
    bool oeffnen(const QString &datei, qint64 grenze, bool ganz);

    int fd_ = -1;
    qint64 groesse_ = 0;
    qint64 gelesen_ = 0;
    bool ende_ = false;
    bool abgeschnitten_ = false; // the file holds more than will be read
    QByteArray bytes_;
    QByteArray puffer_;     // the block of small files
    char *ziel_ = nullptr;  // where the bytes go
    void *block_ = nullptr; // own mapping of large files
    size_t blocklaenge_ = 0;
};

// Reads a regular file of at most grenze bytes whole, without blocking on a FIFO or device.
// False (daten empty) when it is no regular file, larger, or cannot be read.
bool datei_begrenzt_lesen(const QString &datei, qint64 grenze, QByteArray &daten);
