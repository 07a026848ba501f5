// The one way every reader takes a file: only a regular file is read, opened without blocking
// (a FIFO, device or socket is refused at once), and never more bytes than the reader allows.
// Whole, or a piece at a time for the readers that stop at their end tag.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImageReader>
#include <QString>

#include <cstddef>
#include <cstdint>

// Why a file was not read.
struct TDateifehler {
    enum Art { keiner, fehlt, verboten, keinedatei, zugross, lesefehler, speicher };
    Art art = keiner;
    int systemfehler = 0; // errno of a failed open or read
    explicit operator bool() const { return art != keiner; }
    // The reason in words, for a message about datei.
    QString text(const QString &datei) const;
};

class QFile;

// Opens a regular file for reading onto f (closed with it) without blocking on a FIFO or
// device, for the readers that read on in pieces; false with fehler set otherwise.
bool datei_regulaer_oeffnen(const QString &datei, QFile &f, TDateifehler &fehler,
                            QIODevice::OpenMode modus = QIODevice::ReadOnly);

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
    // The file's length (at most the bound) once it is open.
    qint64 groesse() const { return groesse_; }
    // Why the last oeffnen or nachlesen failed.
    const TDateifehler &fehler() const { return fehler_; }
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
    TDateifehler fehler_;
    QByteArray bytes_;
    QByteArray puffer_;     // the block of small files
    char *ziel_ = nullptr;  // where the bytes go
    void *block_ = nullptr; // own mapping of large files
    size_t blocklaenge_ = 0;
};

// Reads a regular file of at most grenze bytes whole, without blocking on a FIFO or device.
// False (daten empty) when it is no regular file, larger, or cannot be read; fehler says why.
bool datei_begrenzt_lesen(const QString &datei, qint64 grenze, QByteArray &daten, TDateifehler *fehler = nullptr);
// The same with the reason as a message: "" when the file was read.
QString datei_begrenzt_lesen_meldung(const QString &datei, qint64 grenze, QByteArray &daten);

// A picture file for a QImageReader, read through datei_begrenzt_lesen: a file that cannot be
// read leaves a reader that reads nothing (fehler says why).
class TBilddateileser {
public:
    TBilddateileser(const QString &datei, qint64 grenze);
    TBilddateileser(const TBilddateileser &) = delete;
    TBilddateileser &operator=(const TBilddateileser &) = delete;
    QImageReader &leser() { return leser_; }
    const TDateifehler &fehler() const { return fehler_; }

private:
    TDateifehler fehler_;
    QByteArray daten_;
    QBuffer puffer_;
    QImageReader leser_;
};
