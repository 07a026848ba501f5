#include "exchange/symbolbibliothek.h"

#include "files/binaerstrom.h"
#include "platform/ansi.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A container is read whole; anything larger is no library of this program.
constexpr qint64 containergrenze = qint64(1) << 31;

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
        QFile f(d.filePath(name));
        if (!bibliotheksname_zulaessig(name) || !f.open(QIODevice::ReadOnly) || f.size() > 0xFFFFFFFFll) {
            fehler << name;
            continue;
        }
        const QByteArray inhalt = f.readAll();
        if (inhalt.size() != f.size()) {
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
    QFile f(containerdatei);
    if (!f.open(QIODevice::ReadOnly))
        return b;
    if (f.size() > containergrenze) {
        b.beschaedigt = true;
    } else {
        const QList<TBibliothekseintrag> eintraege = bibliothek_lesen(f.readAll(), b.beschaedigt);
        for (const TBibliothekseintrag &e : eintraege) {
            if (!bibliotheksname_zulaessig(e.name)) {
                b.abgelehnt << e.name;
                continue;
            }
            const QString ziel = d.filePath(e.name);
            if (QFileInfo::exists(ziel) || QFileInfo::exists(datei_ohne_gross_klein(ziel))) {
                b.vorhanden << e.name;
                continue;
            }
            if (datei_sicher_schreiben(ziel, e.daten))
                b.ausgepackt << e.name;
            else
                b.abgelehnt << e.name;
        }
    }
    f.close();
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
