#include "platform/dateiersatz.h"

#include "platform/dateiinhalt.h"
#include "platform/dienste.h"
#include "platform/rohrschreiben.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a write of ziel replaces: a link stays a link, the file it points to is replaced,
// unless the link itself is to go.
QString ersetzte_datei(const QString &ziel, bool verknuepfung_ersetzen)
{
    const QFileInfo info(ziel);
    if (verknuepfung_ersetzen || !info.isSymLink())
        return ziel;
    return info.canonicalFilePath().isEmpty() ? info.symLinkTarget() : info.canonicalFilePath();
}

// Drawing files are read whole; nothing near the size a byte array can hold is copied.
constexpr qint64 groesstekopie = (qint64(1) << 31) - 64;

// What marks a temporary file as this program's, after its target's name. Other programs
// (sync tools, editors) put ".<name>." and six random characters beside a file too: those
// are never taken for ours.
constexpr char zwischenkennung[] = ".korvida-";
constexpr int zufallslaenge = 6;

// The longest name the folder takes.
long laengster_name(int od)
{
    const long n = od >= 0 ? ::fpathconf(od, _PC_NAME_MAX) : -1;
    return n > 0 ? n : NAME_MAX;
}

// The name of ziel's temporary files up to their random part: ".<name>.korvida-". A name
// too long for that is cut (at a character's start) and followed by a checksum of the whole
// name, so that the clean-up finds the same beginning again.
QByteArray zwischenstamm(const QByteArray &name, long laengste)
{
    const QByteArray stamm = '.' + name + zwischenkennung;
    if (stamm.size() + zufallslaenge <= laengste)
        return stamm;
    quint64 pruefsumme = 14695981039346656037ULL; // FNV-1a
    for (const char c : name)
        pruefsumme = (pruefsumme ^ quint8(c)) * 1099511628211ULL;
    const QByteArray schluss = '~' + QByteArray::number(pruefsumme, 16).rightJustified(16, '0') + zwischenkennung;
    qsizetype behalten = std::max<qsizetype>(0, qsizetype(laengste) - zufallslaenge - 1 - schluss.size());
    while (behalten > 0 && (quint8(name[behalten]) & 0xC0) == 0x80)
        --behalten;
    return '.' + name.left(behalten) + schluss;
}

bool ist_zufallszeichen(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

QByteArray zufallsname(const QByteArray &stamm)
{
    static constexpr char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = stamm;
    for (int k = 0; k < zufallslaenge; ++k)
        name += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)];
    return name;
}

// Whether st is what a write of this program leaves: a regular file of the user who runs it,
// with no second name (a hard link's other name is the user's).
bool eigene_zwischendatei(const struct stat &st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

// The temporary files of the file name in the folder od that killed writes of this program
// left: only names that mark them as ours, only files that are ours, none a running write
// holds (its lock says so).
void zwischendateien_entfernen(int od, const QByteArray &name)
{
    if (od < 0 || name.isEmpty())
        return;
    const QByteArray stamm = zwischenstamm(name, laengster_name(od));
    const int lesbar = ::openat(od, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *verzeichnis = lesbar >= 0 ? ::fdopendir(lesbar) : nullptr;
    if (!verzeichnis) {
        if (lesbar >= 0)
            ::close(lesbar);
        return;
    }
    QList<QByteArray> kandidaten;
    while (const dirent *e = ::readdir(verzeichnis)) {
        const QByteArray n(e->d_name);
        if (n.size() == stamm.size() + zufallslaenge && n.startsWith(stamm) &&
            std::all_of(n.cbegin() + stamm.size(), n.cend(), ist_zufallszeichen))
            kandidaten << n;
    }
    ::closedir(verzeichnis);
    for (const QByteArray &k : kandidaten) {
        struct stat st{};
        if (::fstatat(od, k.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !eigene_zwischendatei(st))
            continue;
        const int fd = ::openat(od, k.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat offen{};
        // Only the file looked at, and only when no write holds it.
        if (::fstat(fd, &offen) == 0 && offen.st_dev == st.st_dev && offen.st_ino == st.st_ino &&
            eigene_zwischendatei(offen) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat jetzt{};
            if (::fstatat(od, k.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
                jetzt.st_ino == st.st_ino && jetzt.st_dev == st.st_dev)
                ::unlinkat(od, k.constData(), 0);
        }
        ::close(fd);
    }
}

bool gleiche_datei(int fd, int od, const QByteArray &name)
{
    struct stat offen{}, jetzt{};
    return ::fstat(fd, &offen) == 0 && ::fstatat(od, name.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
           offen.st_dev == jetzt.st_dev && offen.st_ino == jetzt.st_ino;
}

void schliessen_erhalten(int fd)
{
    const int fehler = errno;
    ::close(fd);
    errno = fehler;
}

// A new temporary file for name in the folder od, locked before its name appears, so that
// the clean-up of another run can never take it: made unnamed, locked, then linked under a
// free random name, and opened again by that name for the writing (so that it is written
// under the name it has). Where the file system makes no unnamed files, a named one is
// locked at once and kept only when its name is still its own after the lock (a clean-up may
// have taken it in between). Gives the descriptor to write, the one that holds the lock in
// sperre and the name in zwischenname; -1 and errno on failure.
int zwischendatei_anlegen(int od, const QByteArray &name, QByteArray &zwischenname, int &sperre)
{
    const QByteArray stamm = zwischenstamm(name, laengster_name(od));
    const int unbenannt = ::openat(od, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unbenannt >= 0) {
        (void)::flock(unbenannt, LOCK_EX);
        // Opened again below, whatever the umask says.
        (void)::fchmod(unbenannt, 0600);
        const QByteArray quelle = "/proc/self/fd/" + QByteArray::number(unbenannt);
        int fehler = EEXIST;
        for (int versuch = 0; versuch < 100 && (fehler == EEXIST || fehler == ENOENT); ++versuch) {
            zwischenname = zufallsname(stamm);
            if (::linkat(AT_FDCWD, quelle.constData(), od, zwischenname.constData(), AT_SYMLINK_FOLLOW) != 0) {
                fehler = errno;
                // Without /proc an unnamed file cannot be named: a named one is made below.
                if (fehler == ENOENT)
                    break;
                continue;
            }
            const int fd = ::openat(od, zwischenname.constData(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
            const bool eigen = gleiche_datei(unbenannt, od, zwischenname);
            if (fd >= 0 && eigen && gleiche_datei(fd, od, zwischenname)) {
                sperre = unbenannt;
                return fd;
            }
            // Something else took the name at once, or it cannot be opened.
            fehler = fd < 0 ? errno : EEXIST;
            if (fd >= 0)
                ::close(fd);
            if (eigen)
                ::unlinkat(od, zwischenname.constData(), 0);
        }
        schliessen_erhalten(unbenannt);
        if (fehler != ENOENT) {
            errno = fehler;
            return -1;
        }
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return -1;
    }
    for (int versuch = 0; versuch < 100; ++versuch) {
        zwischenname = zufallsname(stamm);
        const int fd = ::openat(od, zwischenname.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        // A clean-up holds its lock only for a moment.
        (void)::flock(fd, LOCK_EX);
        if (gleiche_datei(fd, od, zwischenname)) {
            // The lock lives on in a second descriptor until the file is in place or gone:
            // the file itself is closed once written.
            sperre = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (sperre >= 0)
                return fd;
            schliessen_erhalten(fd);
            return -1;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

} // namespace

QString TDateiersatz::ziel() const { return QFile::decodeName(name_); }

QString TDateiersatz::zwischendatei() const { return QFile::decodeName(zwischendatei_); }

bool TDateiersatz::scheitern(TSchritt schritt, int fehler)
{
    verwerfen();
    schritt_ = schritt;
    fehler_ = fehler;
    return false;
}

void TDateiersatz::verwerfen()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (angelegt_)
        ::unlink(zwischendatei_.constData());
    if (sperre_ >= 0)
        ::close(sperre_);
    sperre_ = -1;
    angelegt_ = false;
    bereit_ = false;
}

bool TDateiersatz::vorbereiten(const QString &ziel, const QByteArray &daten, bool verknuepfung_ersetzen)
{
    return beginnen(ziel, verknuepfung_ersetzen) && anfuegen(daten.constData(), daten.size()) && abschliessen();
}

bool TDateiersatz::beginnen(const QString &ziel, bool verknuepfung_ersetzen)
{
    verwerfen();
    fehler_ = 0;
    schritt_ = keiner;
    vor_ort_ = false;
    regulaer_ = false;
    veraendert_ = false;
    zwischendatei_.clear();
    name_ = QFile::encodeName(ziel);
    if (ziel.isEmpty())
        return scheitern(anlegen, ENOENT);
    const QFileInfo zielinfo(ersetzte_datei(ziel, verknuepfung_ersetzen));
    name_ = QFile::encodeName(zielinfo.absoluteFilePath());
    ordner_ = QFile::encodeName(zielinfo.absolutePath());
    struct stat alt{};
    // A link replaced itself counts as no file: the new file takes nothing of its target.
    bool vorhanden = (verknuepfung_ersetzen ? ::lstat(name_.constData(), &alt)
                                            : ::stat(name_.constData(), &alt)) == 0;
    if (vorhanden && verknuepfung_ersetzen && S_ISLNK(alt.st_mode))
        vorhanden = false;
    if (vorhanden && !S_ISREG(alt.st_mode)) {
        // A device or FIFO can only be written in place.
        if (art_ == notfalls_vor_ort && (S_ISCHR(alt.st_mode) || S_ISFIFO(alt.st_mode))) {
            vor_ort_ = true;
            return vor_ort_oeffnen() || scheitern(anlegen, errno);
        }
        return scheitern(anlegen, S_ISDIR(alt.st_mode) ? EISDIR : EINVAL);
    }
    // The target's permissions, or those a new file gets.
    modus_ = alt.st_mode & 07777;
    if (!vorhanden) {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        modus_ = 0666 & ~maske;
    }

    const QByteArray name = QFile::encodeName(zielinfo.fileName());
    const int od = ::open(ordner_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    zwischendateien_entfernen(od, name);
    QByteArray zwischenname;
    fd_ = od >= 0 ? zwischendatei_anlegen(od, name, zwischenname, sperre_) : -1;
    const int fehler = errno;
    if (od >= 0)
        ::close(od);
    if (fd_ < 0) {
        // A folder the user may not write into can hold a file he may write.
        if (vorhanden && art_ == notfalls_vor_ort && (fehler == EACCES || fehler == EPERM) && vor_ort_oeffnen())
            return true;
        return scheitern(anlegen, fehler);
    }
    zwischendatei_ = ordner_ + '/' + zwischenname;
    angelegt_ = true;
    return true;
}

bool TDateiersatz::vor_ort_oeffnen()
{
    // Never waiting for a FIFO's reader: without one the opening fails.
    const int fd = ::open(name_.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    const int schalter = ::fcntl(fd, F_GETFL);
    // A FIFO or device stays non-blocking, so that a write waiting on it can be given up.
    if (::fstat(fd, &st) != 0 || schalter < 0 ||
        (S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, schalter & ~O_NONBLOCK) != 0)) {
        const int fehler = errno;
        ::close(fd);
        errno = fehler;
        return false;
    }
    fd_ = fd;
    vor_ort_ = true;
    regulaer_ = S_ISREG(st.st_mode);
    return true;
}

bool TDateiersatz::leeren()
{
    veraendert_ = true;
    if (!regulaer_)
        return true;
    int r;
    do
        r = ::ftruncate(fd_, 0);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

bool TDateiersatz::anfuegen(const char *daten, qsizetype laenge)
{
    // After a failure nothing more is written: the file is already gone.
    if (fd_ < 0)
        return false;
    if (vor_ort_ && !veraendert_ && laenge > 0 && !leeren())
        return scheitern(schreiben, errno);
    if (laenge <= 0)
        return true;
    const int fehler = rohr_schreiben(fd_, daten, size_t(laenge), ziel());
    return fehler == 0 || scheitern(schreiben, fehler);
}

bool TDateiersatz::abschliessen()
{
    if (fd_ < 0)
        return false;
    // The target is replaced only once every byte of the new content is confirmed on the
    // disk. The results of write, sync and close all count: a disk that is full or fails
    // often reports it only at the sync or the close. Some file systems keep no modes; that
    // does not endanger the content. A target written in place keeps its modes; when nothing
    // came it is emptied, as a new empty file would replace it; a device or FIFO cannot be
    // synced.
    if (!vor_ort_)
        (void)::fchmod(fd_, modus_);
    else if (!veraendert_ && !leeren())
        return scheitern(schreiben, errno);
    if ((regulaer_ || !vor_ort_) && ::fsync(fd_) != 0)
        return scheitern(schreiben, errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return scheitern(schreiben, errno);
    bereit_ = true;
    return true;
}

bool TDateiersatz::kopie_vorbereiten(const QString &quelle, const QString &ziel, bool verknuepfung_ersetzen)
{
    quelle_ = quelle;
    name_ = QFile::encodeName(ziel);
    TDateiinhalt inhalt;
    struct stat st{};
    if (!inhalt.oeffnen(quelle, groesstekopie) || !inhalt.status(st) || !inhalt.nachlesen(inhalt.groesse())) {
        const TDateifehler fehler = inhalt.fehler() ? inhalt.fehler() : TDateifehler{TDateifehler::lesefehler, errno};
        scheitern(lesen, fehler.systemfehler);
        lesefehler_ = fehler.text(quelle);
        return false;
    }
    if (!beginnen(ziel, verknuepfung_ersetzen))
        return false;
    // A private drawing has a private backup.
    modus_ = st.st_mode & 0777;
    return anfuegen(inhalt.bytes().constData(), inhalt.bytes().size()) && abschliessen();
}

bool TDateiersatz::einsetzen()
{
    if (!bereit_)
        return false;
    if (vor_ort_) {
        verwerfen();
        return true;
    }
    if (::rename(zwischendatei_.constData(), name_.constData()) != 0)
        return scheitern(umbenennen, errno);
    angelegt_ = false;
    return ordner_synchronisieren();
}

bool TDateiersatz::neu_einsetzen()
{
    if (!bereit_)
        return false;
    if (vor_ort_)
        return scheitern(umbenennen, EEXIST);
    // Moved, not linked: a run killed in between would leave a second name of the new file,
    // which no clean-up could tell from a user's link. Linked only where the file system
    // cannot move without replacing.
    if (::renameat2(AT_FDCWD, zwischendatei_.constData(), AT_FDCWD, name_.constData(), RENAME_NOREPLACE) == 0)
        angelegt_ = false;
    else if ((errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) ||
             ::link(zwischendatei_.constData(), name_.constData()) != 0)
        return scheitern(umbenennen, errno);
    return ordner_synchronisieren();
}

bool TDateiersatz::ordner_synchronisieren()
{
    verwerfen();
    // The new name reaches the disk only with its folder. File systems that cannot sync
    // a folder say so with EINVAL; that is no failure of this write.
    const int od = ::open(ordner_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (od < 0) {
        schritt_ = ordner_sichern;
        fehler_ = errno;
        return false;
    }
    const int synchron = ::fsync(od);
    const int fehler = errno;
    const int zu = ::close(od);
    if ((synchron == 0 || fehler == EINVAL || fehler == ENOTSUP) && zu == 0)
        return true;
    schritt_ = ordner_sichern;
    fehler_ = synchron != 0 ? fehler : errno;
    return false;
}

QString schreibfehler_text(const TDateiersatz &ersatz)
{
    const QString datei = QDir::toNativeSeparators(ersatz.ziel());
    const QString ordner = QDir::toNativeSeparators(QFileInfo(ersatz.ziel()).absolutePath());
    const int e = ersatz.fehler();
    using S = TDateiersatz;
    if (ersatz.schritt() == S::lesen)
        return ersatz.lesefehlertext();
    if (ersatz.schritt() == S::ordner_sichern)
        return QStringLiteral("Der Ordner „%1“ konnte nicht auf den Datenträger geschrieben werden; "
                              "die neue Datei hat ihn eventuell nicht erreicht.")
            .arg(ordner);
    switch (e) {
    case EACCES:
    case EPERM:
        if (ersatz.vor_ort())
            return QStringLiteral("Für „%1“ fehlt die Schreibberechtigung.").arg(datei);
        return QStringLiteral("Für den Ordner „%1“ fehlt die Schreibberechtigung.").arg(ordner);
    case ENXIO:
        return QStringLiteral("„%1“ nimmt nichts an: Kein Programm liest daraus, oder das Gerät fehlt.").arg(datei);
    case EROFS:
        return QStringLiteral("Der Datenträger des Ordners „%1“ ist schreibgeschützt.").arg(ordner);
    case ENOSPC:
        return QStringLiteral("Der Datenträger ist voll.");
    case EDQUOT:
        return QStringLiteral("Der zugeteilte Speicherplatz auf dem Datenträger ist erschöpft.");
    case ENOENT:
    case ENOTDIR: {
        if (!pfadname_lesbar(ordner))
            return pfadname_unlesbar_text(ordner);
        // Something missing need not be the folder: the prepared file may have been taken
        // from it.
        struct stat st{};
        if (::stat(QFile::encodeName(QFileInfo(ersatz.ziel()).absolutePath()).constData(), &st) != 0)
            return QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(ordner);
        if (!S_ISDIR(st.st_mode))
            return QStringLiteral("„%1“ ist kein Ordner.").arg(ordner);
        if (ersatz.schritt() == S::umbenennen && !ersatz.zwischendatei().isEmpty())
            return QStringLiteral("Die vorbereitete neue Datei „%1“ wurde vor dem Einsetzen entfernt, vermutlich "
                                  "von einem anderen Programm.")
                .arg(QDir::toNativeSeparators(ersatz.zwischendatei()));
        break;
    }
    case EISDIR:
        return QStringLiteral("„%1“ ist ein Ordner.").arg(datei);
    case EINVAL:
        if (ersatz.schritt() == S::anlegen)
            return QStringLiteral("„%1“ ist keine gewöhnliche Datei.").arg(datei);
        break;
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang.");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß für den Datenträger.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
    case EPIPE:
        return QStringLiteral("Das Programm, das aus „%1“ las, hat die Verbindung beendet, "
                              "bevor alles geschrieben war.")
            .arg(datei);
    case ETIMEDOUT:
        return QStringLiteral("„%1“ hat %2 Sekunden lang keine Daten angenommen; das Schreiben wurde aufgegeben.")
            .arg(datei)
            .arg(rohrgeduld_ms / 1000);
    case ECANCELED:
        return QStringLiteral("Das Schreiben in „%1“ wurde abgebrochen, "
                              "weil das lesende Programm keine Daten annahm.")
            .arg(datei);
    default:
        break;
    }
    return QStringLiteral("Das System meldet den Fehler %1 (%2).")
        .arg(e)
        .arg(QString::fromLocal8Bit(strerror(e)));
}

bool TSichereDatei::open(OpenMode modus)
{
    close();
    const OpenMode haltbar = WriteOnly | Truncate | Text | Unbuffered;
    if (!(modus & WriteOnly) || (modus & ~haltbar) != NotOpen || !ersatz_.beginnen(datei_))
        return false;
    return QIODevice::open(modus | Unbuffered);
}

qint64 TSichereDatei::writeData(const char *daten, qint64 laenge)
{
    return ersatz_.anfuegen(daten, qsizetype(laenge)) ? laenge : -1;
}

bool TSichereDatei::commit()
{
    if (!isOpen())
        return false;
    QIODevice::close();
    return ersatz_.abschliessen() && ersatz_.einsetzen();
}

void TSichereDatei::close()
{
    ersatz_.verwerfen();
    QIODevice::close();
}

QString schreibfehler_meldung(const QString &was, const TDateiersatz &ersatz)
{
    QString text = was + QStringLiteral("\r\n\r\n") + schreibfehler_text(ersatz);
    if (ersatz.ziel_veraendert())
        text += QStringLiteral("\r\n\r\nDie Datei wurde an Ort und Stelle beschrieben und ist nun eventuell unvollständig.");
    else if (ersatz.schritt() != TDateiersatz::ordner_sichern)
        text += QStringLiteral("\r\n\r\nEine vorhandene Datei dieses Namens bleibt unverändert.");
    return text;
}

QString ungesichert_meldung(const QString &wer, const TDateiersatz &ersatz)
{
    return wer + QStringLiteral(" wurde gespeichert, aber nicht sicher auf den Datenträger geschrieben.\r\n\r\n") +
           schreibfehler_text(ersatz);
}

bool trotzdem_eingesetzt_melden(const TDateiersatz &ersatz, const QString &wer)
{
    if (ersatz.schritt() != TDateiersatz::ordner_sichern)
        return false;
    MessageDlg(ungesichert_meldung(wer, ersatz), mtWarning, mbOK, 0);
    return true;
}

bool datei_sicher_schreiben(const QString &ziel, const QByteArray &daten, TDateiersatz &ersatz)
{
    return ersatz.vorbereiten(ziel, daten) && ersatz.einsetzen();
}

void verwaiste_zwischendateien_entfernen(const QString &datei, bool verknuepfung_ersetzen)
{
    if (datei.isEmpty())
        return;
    const QFileInfo info(ersetzte_datei(datei, verknuepfung_ersetzen));
    const int od = ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    zwischendateien_entfernen(od, QFile::encodeName(info.fileName()));
    if (od >= 0)
        ::close(od);
}

bool verweist_ueber(const QString &datei, const QString &sicherung)
{
    const QFileInfo ziel(sicherung);
    struct stat zielordner{};
    if (::stat(QFile::encodeName(ziel.absolutePath()).constData(), &zielordner) != 0)
        return false;
    const QByteArray zielname = QFile::encodeName(ziel.fileName());
    QByteArray pfad = QFile::encodeName(QFileInfo(datei).absoluteFilePath());
    // As many links as the system follows.
    for (int schritt = 0; schritt <= 40; ++schritt) {
        const qsizetype schnitt = pfad.lastIndexOf('/');
        const QByteArray ordner = schnitt <= 0 ? QByteArray("/") : pfad.left(schnitt);
        struct stat o{};
        if (pfad.mid(schnitt + 1) == zielname && ::stat(ordner.constData(), &o) == 0 &&
            o.st_dev == zielordner.st_dev && o.st_ino == zielordner.st_ino)
            return true;
        char verweis[4096];
        const ssize_t n = ::readlink(pfad.constData(), verweis, sizeof verweis);
        if (n <= 0 || size_t(n) >= sizeof verweis)
            return false;
        pfad = verweis[0] == '/' ? QByteArray(verweis, n) : ordner + '/' + QByteArray(verweis, n);
    }
    return false;
}
