// Packed libraries: the files of a symbol or texture folder in one container ("Symbole.kdk",
// "Texturen.kdk") in that folder, a plain run of entries (name length byte, name in the
// system code page, 32-bit size, the bytes) up to the end of the file. Containers are outside
// input: only plain file names are unpacked, nothing is overwritten, and a damaged container
// stays where it is.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// "Symbole.kdk" for art 0, "Texturen.kdk" for any other.
QString bibliotheksname(int art);
// Whether name can be an entry: a file name without folder parts, not "." or "..", at most
// 255 bytes in the system code page, without control characters.
bool bibliotheksname_zulaessig(const QString &name);

// The container of the named files of ordner (the names without folder). The sources are
// deleted only once the container is stored whole. fehler gets the names that could not be
// packed (they stay as they are). False when no container was written.
bool bibliothek_einpacken(int art, const QString &ordner, const QStringList &dateien,
                          QStringList &fehler);

struct TAuspackbericht {
    QStringList ausgepackt;  // written
    QStringList vorhanden;   // a file of that name was there already and was kept
    QStringList abgelehnt;   // names that are no plain file names, or files not writable
    bool beschaedigt = false; // an entry runs beyond the container's end: the rest is not read
    bool geloescht = false;   // every entry was written and the container is gone
};
// The entries of bytes as a container would unpack them: the names and the data, up to damage.
struct TBibliothekseintrag {
    QString name;
    QByteArray daten;
};
QList<TBibliothekseintrag> bibliothek_lesen(const QByteArray &container, bool &beschaedigt);
// Unpacks the container of art in ordner into ordner. The container is deleted only when
// every entry was written; otherwise it stays and a German message names what was kept back
// (melden false: no message, for callers that report themselves).
TAuspackbericht bibliothek_auspacken(int art, const QString &ordner, bool melden = true);
