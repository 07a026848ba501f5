#include "platform/dateiersatz.h"

#include "platform/dateiinhalt.h"
#include "platform/dienste.h"
#include "platform/rohrschreiben.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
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

// Whether name is ".<datei>." followed by the six letters or digits mkostemp puts there.
bool ist_zwischendatei(const char *name, const QByteArray &datei)
{
    const size_t laenge = size_t(datei.size()) + 8;
    if (name[0] != '.' || ::strlen(name) != laenge || name[datei.size() + 1] != '.' ||
        ::memcmp(name + 1, datei.constData(), size_t(datei.size())) != 0)
        return false;
    for (size_t k = size_t(datei.size()) + 2; k < laenge; ++k) {
        const char c = name[k];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// The temporary files of the file name in ordner that killed writes left.
void zwischendateien_entfernen(const QByteArray &ordner, const QByteArray &name)
{
    if (name.isEmpty())
        return;
    const int od = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (od < 0)
        return;
    DIR *verzeichnis = ::fdopendir(::dup(od));
    QList<QByteArray> kandidaten;
    if (verzeichnis) {
        while (const dirent *e = ::readdir(verzeichnis))
            if (ist_zwischendatei(e->d_name, name))
                kandidaten << QByteArray(e->d_name);
        ::closedir(verzeichnis);
    }
    for (const QByteArray &k : kandidaten) {
        struct stat st{};
        if (::fstatat(od, k.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const int fd = ::openat(od, k.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat offen{};
        // Only the file looked at, and only when no write holds it.
        if (::fstat(fd, &offen) == 0 && offen.st_dev == st.st_dev && offen.st_ino == st.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat jetzt{};
            if (::fstatat(od, k.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
                jetzt.st_ino == st.st_ino && jetzt.st_dev == st.st_dev)
                ::unlinkat(od, k.constData(), 0);
        }
        ::close(fd);
    }
    ::close(od);
}

} // namespace

QString TDateiersatz::ziel() const { return QFile::decodeName(name_); }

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
        ::unlink(vorlage_.constData());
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
    zwischendateien_entfernen(ordner_, name);
    vorlage_ = ordner_ + "/." + name + ".XXXXXX";
    fd_ = ::mkostemp(vorlage_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int fehler = errno;
        // A folder the user may not write into can hold a file he may write.
        if (vorhanden && art_ == notfalls_vor_ort && (fehler == EACCES || fehler == EPERM) && vor_ort_oeffnen())
            return true;
        return scheitern(anlegen, fehler);
    }
    angelegt_ = true;
    // A second descriptor holds the lock until the file is in place or gone, so that the
    // clean-up of another program run leaves it alone.
    sperre_ = ::open(vorlage_.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (sperre_ >= 0)
        (void)::flock(sperre_, LOCK_EX | LOCK_NB);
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
    if (::rename(vorlage_.constData(), name_.constData()) != 0)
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
    if (::link(vorlage_.constData(), name_.constData()) != 0)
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
    case ENOTDIR:
        if (!pfadname_lesbar(ordner))
            return pfadname_unlesbar_text(ordner);
        return QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(ordner);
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
    zwischendateien_entfernen(QFile::encodeName(info.absolutePath()), QFile::encodeName(info.fileName()));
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
