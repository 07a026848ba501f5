// A whole file read into memory at once, for the readers that take a file as one block.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

class TDateiinhalt {
public:
    TDateiinhalt() = default;
    TDateiinhalt(const TDateiinhalt &) = delete;
    TDateiinhalt &operator=(const TDateiinhalt &) = delete;
    ~TDateiinhalt();

    // Reads the file; false when it cannot be opened or read, or holds more than grenze bytes.
    bool lesen(const QString &datei, qint64 grenze);
    // The bytes read. They refer to this object's memory: no copy of them may outlive it.
    const QByteArray &bytes() const { return bytes_; }

private:
    void freigeben();

    QByteArray bytes_;
    void *block_ = nullptr; // own mapping of large files
    size_t blocklaenge_ = 0;
};
