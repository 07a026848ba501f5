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
    // unlesbarername: the file is missing under a name the program cannot hold (see pfadname_lesbar).
    enum Art { keiner, fehlt, verboten, keinedatei, zugross, lesefehler, speicher, unlesbarername };
    Art art = keiner;
    int systemfehler = 0; // errno of a failed open or read
    explicit operator bool() const { return art != keiner; }
    // The reason in words, for a message about datei.
    QString text(const QString &datei) const;
};

class QFile;
struct stat;

// Whether a path names what it seems to. A name whose bytes are no UTF-8 reaches the program
// with U+FFFD in their place and then names another file, or none: such a path is readable
// only when something of exactly that name is there.
bool pfadname_lesbar(const QString &pfad);
// The message for a name pfadname_lesbar refuses ("Der Name … kann nicht gelesen werden").
QString pfadname_unlesbar_text(const QString &pfad);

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
    // or holds more than grenze bytes (of a file that tells no length, such as a /proc file,
    // nachlesen finds that out).
    bool oeffnen(const QString &datei, qint64 grenze);
    // The same for a file of any length of which at most grenze bytes will be read.
    bool anfang_oeffnen(const QString &datei, qint64 grenze);
    // Reads on until bis bytes (at most the file's length) are in memory; false on a read
    // error. A file that shrinks meanwhile gives what it still holds.
    bool nachlesen(qint64 bis);
    // From here on the zero bytes that end the file (a hole, or padding) are left out but for
    // a few: no format read this way ends in them, and a file padded to gigabytes is read no
    // further than its data. False on a read error.
    bool auf_daten_begrenzen();
    // Reads in growing pieces (16 MiB, then twice as much each time) until ende_gefunden(bytes)
    // finds the end of the data in what is in memory, or everything that will be read is;
    // false on a read error. For the readers that stop at an end tag.
    template <class F>
    bool stueckweise_lesen(F &&ende_gefunden)
    {
        for (qint64 stueck = qint64(16) << 20;; stueck *= 2) {
            if (!nachlesen(stueck))
                return false;
            if (erschoepft() || ende_gefunden(bytes()))
                return true;
        }
    }
    // Whether every byte of the file is in memory.
    bool vollstaendig() const { return ende_ && !abgeschnitten_; }
    // Whether as many bytes are in memory as will be read.
    bool erschoepft() const { return ende_; }
    // The file's length (at most the bound, without the zeros left out) once it is open; the
    // bound for a file that tells no length until it was read to its end.
    qint64 groesse() const { return groesse_; }
    // The file's length as the file system tells it.
    qint64 dateigroesse() const { return dateigroesse_; }
    // The status of the open file (fstat); false when it is not open or cannot tell.
    bool status(struct stat &st) const;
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
    // All that will be read is in memory; false when a file opened whole turns out larger.
    bool grenze_erreicht();

    int fd_ = -1;
    qint64 groesse_ = 0;
    qint64 dateigroesse_ = 0;
    qint64 gelesen_ = 0;
    bool ende_ = false;
    bool abgeschnitten_ = false; // the file holds more than will be read
    bool laengeoffen_ = false;   // the system tells no length: the reading finds the end
    bool ganz_ = false;          // opened whole: more than the bound is an error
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
