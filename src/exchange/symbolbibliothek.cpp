#include "exchange/symbolbibliothek.h"

#include "files/binaerstrom.h"
#include "platform/dateiinhalt.h"
#include "platform/ansi.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A container is read whole; anything larger is no library of this program.
constexpr qint64 containergrenze = qint64(1) << 31;

enum class TNeu { geschrieben, vorhanden, abgelehnt };

bool alles_schreiben(int fd, const QByteArray &daten)
{
    const char *p = daten.constData();
    qsizetype rest = daten.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(rest, qsizetype(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        rest -= n;
    }
    return true;
}

// Puts a new file of that plain name into the folder and never writes through a link: the
// content goes to a fresh temporary file (O_EXCL, O_NOFOLLOW) and becomes the name by a hard
// link, which fails when anything of that name is there, a dangling link included.
TNeu neue_datei(const QString &ordner, const QString &name, const QByteArray &daten)
{
    const int verzeichnis = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (verzeichnis < 0)
        return TNeu::abgelehnt;
    const QByteArray ziel = QFile::encodeName(name);
    TNeu ergebnis = TNeu::abgelehnt;
    struct stat st{};
    if (::fstatat(verzeichnis, ziel.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // A link is never followed, wherever it points.
        ergebnis = S_ISLNK(st.st_mode) ? TNeu::abgelehnt : TNeu::vorhanden;
        ::close(verzeichnis);
        return ergebnis;
    }
    QByteArray temp;
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        temp = "." + ziel + "." + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::openat(verzeichnis, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd >= 0) {
        const bool gut = alles_schreiben(fd, daten) && ::fsync(fd) == 0;
        const bool zu = ::close(fd) == 0;
        if (gut && zu) {
            if (::linkat(verzeichnis, temp.constData(), verzeichnis, ziel.constData(), 0) == 0) {
                ergebnis = TNeu::geschrieben;
                (void)::fsync(verzeichnis);
            } else if (errno == EEXIST) {
                ergebnis = TNeu::vorhanden;
            }
        }
        ::unlinkat(verzeichnis, temp.constData(), 0);
    }
    ::close(verzeichnis);
    return ergebnis;
}

} // namespace

QString bibliotheksname(int art)
{
    return art == 0 ? QStringLiteral("Symbole.kdk") : QStringLiteral("Texturen.kdk");
}

bool bibliotheksname_zulaessig(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    for (QChar c : name)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    const QByteArray ansi = text_zu_ansi(name);
    return ansi.size() <= 255 && ansi_zu_text(ansi) == name;
}

bool bibliothek_einpacken(int art, const QString &ordner, const QStringList &dateien, QStringList &fehler)
{
    TSchreibpuffer p;
    QStringList gepackt;
    const QDir d(ordner);
    const QString containername = bibliotheksname(art);
    for (const QString &name : dateien) {
        if (name.compare(containername, Qt::CaseInsensitive) == 0)
            continue;
        QByteArray inhalt;
        if (!bibliotheksname_zulaessig(name) || !datei_begrenzt_lesen(d.filePath(name), containergrenze, inhalt)) {
            fehler << name;
            continue;
        }
        p.kurzbytes(text_zu_ansi(name));
        p.ulong32(uint32_t(inhalt.size()));
        p.bytes(inhalt);
        gepackt << name;
    }
    if (gepackt.isEmpty() || !datei_sicher_schreiben(d.filePath(containername), p.daten)) {
        fehler = dateien;
        return false;
    }
    // Only a whole container takes the place of its sources.
    for (const QString &name : gepackt)
        if (!QFile::remove(d.filePath(name)))
            fehler << name;
    return true;
}

QList<TBibliothekseintrag> bibliothek_lesen(const QByteArray &container, bool &beschaedigt)
{
    QList<TBibliothekseintrag> eintraege;
    beschaedigt = false;
    TLesepuffer s(container);
    try {
        while (!s.ende()) {
            TBibliothekseintrag e;
            e.name = ansi_zu_text(s.kurzbytes());
            e.daten = s.bytes(qsizetype(s.ulong32()));
            eintraege.append(e);
        }
    } catch (const ELesefehler &) {
        beschaedigt = true;
    }
    return eintraege;
}

TAuspackbericht bibliothek_auspacken(int art, const QString &ordner, bool melden)
{
    TAuspackbericht b;
    const QDir d(ordner);
    const QString containerdatei = d.filePath(bibliotheksname(art));
    const QFileInfo container(containerdatei);
    if (!container.exists() && !container.isSymLink())
        return b;
    // Only a regular file of bounded size is a container; a link to a device or a FIFO is not
    // read.
    QByteArray inhalt;
    if (!datei_begrenzt_lesen(containerdatei, containergrenze, inhalt)) {
        b.beschaedigt = true;
    } else {
        const QList<TBibliothekseintrag> eintraege = bibliothek_lesen(inhalt, b.beschaedigt);
        for (const TBibliothekseintrag &e : eintraege) {
            if (!bibliotheksname_zulaessig(e.name)) {
                b.abgelehnt << e.name;
                continue;
            }
            const QString ziel = d.filePath(e.name);
            // The same name in another spelling counts as there.
            if (datei_ohne_gross_klein(ziel) != ziel) {
                b.vorhanden << e.name;
                continue;
            }
            switch (neue_datei(d.absolutePath(), e.name, e.daten)) {
            case TNeu::geschrieben: b.ausgepackt << e.name; break;
            case TNeu::vorhanden: b.vorhanden << e.name; break;
            case TNeu::abgelehnt: b.abgelehnt << e.name; break;
            }
        }
    }
    if (!b.beschaedigt && b.vorhanden.isEmpty() && b.abgelehnt.isEmpty())
        b.geloescht = QFile::remove(containerdatei);
    if (melden && !b.geloescht) {
        QString text = QStringLiteral("Die Bibliothek ") + containerdatei +
                       QStringLiteral(" wurde nicht vollständig ausgepackt und bleibt erhalten.");
        if (b.beschaedigt)
            text += QStringLiteral("\r\n\r\nSie ist beschädigt; was danach kam, fehlt.");
        if (!b.vorhanden.isEmpty())
            text += QStringLiteral("\r\n\r\nSchon vorhanden und nicht überschrieben: ") + b.vorhanden.join(QStringLiteral(", "));
        if (!b.abgelehnt.isEmpty())
            text += QStringLiteral("\r\n\r\nNicht ausgepackt: ") + b.abgelehnt.join(QStringLiteral(", "));
        MessageDlg(text, mtWarning, mbOK, 0);
    }
    return b;
}
