#include "exchange/symbolbibliothek.h"

#include "files/binaerstrom.h"
#include "platform/dateiinhalt.h"
#include "platform/ansi.h"
#include "platform/dateiersatz.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>

namespace {

// A container is read whole; anything larger is no library of this program.
constexpr qint64 containergrenze = qint64(1) << 31;

enum class TNeu { geschrieben, vorhanden, abgelehnt };

// Whether ziel is a regular file with exactly these bytes: what an unpacking that was cut
// short wrote already.
bool schon_ausgepackt(const QString &ziel, const QByteArray &daten)
{
    QByteArray inhalt;
    return datei_begrenzt_lesen(ziel, daten.size(), inhalt) && inhalt == daten;
}

// Puts a new file of that plain name into the folder by the checked write, never through a
// link and never over anything of that name, a dangling link included. A file of that name
// with the entry's bytes counts as written.
TNeu neue_datei(const QString &ordner, const QString &name, const QByteArray &daten)
{
    const QString ziel = QDir(ordner).filePath(name);
    struct stat st{};
    if (::lstat(QFile::encodeName(ziel).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode) || !schon_ausgepackt(ziel, daten))
            return S_ISLNK(st.st_mode) ? TNeu::abgelehnt : TNeu::vorhanden;
        // The unpacking may have ended before it removed the temporary file.
        verwaiste_zwischendateien_entfernen(ziel, true);
        return TNeu::geschrieben;
    }
    TDateiersatz ersatz;
    if (!ersatz.vorbereiten(ziel, daten, true))
        return TNeu::abgelehnt;
    // A folder that cannot be synced still holds the whole file.
    if (ersatz.neu_einsetzen() || ersatz.schritt() == TDateiersatz::ordner_sichern)
        return TNeu::geschrieben;
    if (ersatz.fehler() != EEXIST)
        return TNeu::abgelehnt;
    return schon_ausgepackt(ziel, daten) ? TNeu::geschrieben : TNeu::vorhanden;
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
