#include "platform/dateiersatz.h"

#include "platform/dateiinhalt.h"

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
bool ist_zwischendatei(const QByteArray &name, const QByteArray &datei)
{
    const qsizetype laenge = datei.size() + 8;
    if (name.size() != laenge || !name.startsWith('.') || name.at(datei.size() + 1) != '.' ||
        name.mid(1, datei.size()) != datei)
        return false;
    for (qsizetype k = datei.size() + 2; k < laenge; ++k) {
        const char c = name.at(k);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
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
    if (vorhanden && !S_ISREG(alt.st_mode))
        return scheitern(anlegen, S_ISDIR(alt.st_mode) ? EISDIR : EINVAL);
    // The target's permissions, or those a new file gets.
    modus_ = alt.st_mode & 07777;
    if (!vorhanden) {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        modus_ = 0666 & ~maske;
    }

    vorlage_ = ordner_ + "/." + QFile::encodeName(zielinfo.fileName()) + ".XXXXXX";
    fd_ = ::mkostemp(vorlage_.data(), O_CLOEXEC);
    if (fd_ < 0)
        return scheitern(anlegen, errno);
    angelegt_ = true;
    // A second descriptor holds the lock until the file is in place or gone, so that the
    // clean-up of another program run leaves it alone.
    sperre_ = ::open(vorlage_.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (sperre_ >= 0)
        (void)::flock(sperre_, LOCK_EX | LOCK_NB);
    return true;
}

bool TDateiersatz::anfuegen(const char *daten, qsizetype laenge)
{
    // After a failure nothing more is written: the file is already gone.
    if (fd_ < 0)
        return false;
    while (laenge > 0) {
        const ssize_t n = ::write(fd_, daten, size_t(std::min<qsizetype>(laenge, qsizetype(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return scheitern(schreiben, errno);
        daten += n;
        laenge -= n;
    }
    return true;
}

bool TDateiersatz::abschliessen()
{
    if (fd_ < 0)
        return false;
    // The target is replaced only once every byte of the new content is confirmed on the
    // disk. The results of write, sync and close all count: a disk that is full or fails
    // often reports it only at the sync or the close. Some file systems keep no modes; that
    // does not endanger the content.
    (void)::fchmod(fd_, modus_);
    if (::fsync(fd_) != 0)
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
    if (::rename(vorlage_.constData(), name_.constData()) != 0)
        return scheitern(umbenennen, errno);
    angelegt_ = false;
    return ordner_synchronisieren();
}

bool TDateiersatz::neu_einsetzen()
{
    if (!bereit_)
        return false;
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
        return QStringLiteral("Für den Ordner „%1“ fehlt die Schreibberechtigung.").arg(ordner);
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
    if ((modus & ReadOnly) || !(modus & WriteOnly) || !ersatz_.beginnen(datei_))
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
    if (ersatz.schritt() != TDateiersatz::ordner_sichern)
        text += QStringLiteral("\r\n\r\nEine vorhandene Datei dieses Namens bleibt unverändert.");
    return text;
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
    const QByteArray name = QFile::encodeName(info.fileName());
    const int od = ::open(QFile::encodeName(info.absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (name.isEmpty() || od < 0) {
        if (od >= 0)
            ::close(od);
        return;
    }
    DIR *verzeichnis = ::fdopendir(::dup(od));
    QList<QByteArray> kandidaten;
    if (verzeichnis) {
        while (const dirent *e = ::readdir(verzeichnis))
            if (ist_zwischendatei(QByteArray(e->d_name), name))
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
