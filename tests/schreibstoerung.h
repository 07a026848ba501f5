// Write failures on demand: while a TStoerungAn lives, the calls of one kind (write, fsync of a
// file or of a folder, close, rename, making a file) on files below a folder, and with a name
// only on paths that contain it, fail with an error. The calls are replaced in the test
// programs that link this (the program's own calls and Qt's resolve to the versions in
// schreibstoerung.cpp), so the tests hold for the super-user too, whom permissions do not stop.
// A file is made unnamed and named after (openat with O_TMPFILE, then linkat): a failure
// with a name stops it when it is named.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>

// oeffnen is served by a test program's own replacement of open (see trifft_pfad); unbenannt
// refuses unnamed files only (O_TMPFILE), as file systems without them do.
enum class Vorgang { schreiben, synchron, schliessen, umbenennen, ordnersynchron, anlegen, oeffnen, unbenannt };

struct TStoerung {
    std::atomic<bool> aktiv{false};
    Vorgang vorgang = Vorgang::schreiben;
    int fehler = EIO;
    QByteArray ordner;
    QByteArray name;
    // Bytes that writes still take before they fail (a disk that fills up midway).
    std::atomic<long long> frei{0};
    std::atomic<int> treffer{0};
};
extern TStoerung stoerung;

// Whether a call of that kind on a file named pfad (made or opened by name) is to fail; counts
// it then.
bool trifft_pfad(Vorgang v, const char *pfad);

// Whether a rename of alt is to fail; sets errno and counts it then.
bool umbenennen_gestoert(const char *alt);
// Whether making a file named pfad in the folder od (or an unnamed one there, pfad ".", with
// O_TMPFILE in schalter) is to fail; sets errno and counts it then.
bool anlegen_gestoert(int od, const char *pfad, int schalter);

struct TStoerungAn {
    TStoerungAn(Vorgang v, int fehler, const QString &ordner, const QByteArray &name = QByteArray(),
                long long frei = 0)
    {
        stoerung.vorgang = v;
        stoerung.fehler = fehler;
        stoerung.ordner = QFile::encodeName(QDir(ordner).canonicalPath());
        stoerung.name = name;
        stoerung.frei = frei;
        stoerung.treffer = 0;
        stoerung.aktiv = true;
    }
    ~TStoerungAn() { stoerung.aktiv = false; }
    TStoerungAn(const TStoerungAn &) = delete;
    TStoerungAn &operator=(const TStoerungAn &) = delete;
};

// The ways a disk fails while a file is written, with the words of the message about each.
struct TSchreibfehlerfall {
    const char *name;
    Vorgang vorgang;
    int fehler;
    const char *grund;
};
inline const TSchreibfehlerfall schreibfehlerfaelle[] = {
    {"Platte voll beim Schreiben", Vorgang::schreiben, ENOSPC, "Der Datenträger ist voll."},
    {"Platte voll erst beim Synchronisieren", Vorgang::synchron, ENOSPC, "Der Datenträger ist voll."},
    {"EIO beim Schliessen", Vorgang::schliessen, EIO, "Ein-/Ausgabefehler"},
    {"EIO beim Umbenennen", Vorgang::umbenennen, EIO, "Ein-/Ausgabefehler"},
};
