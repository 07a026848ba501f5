#include "files/stueckliste.h"

#include "kernel/artentabelle.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "platform/ansi.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

int32_t stuecklistenmaske = 0;

namespace {
constexpr int32_t hoechstemaskenzahl = 1000;
} // namespace

QString symboldatendatei(const QStringList &ordner, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return QString();
    QString erste;
    for (const QString &o : ordner) {
        if (o.isEmpty())
            continue;
        const QString datei = datei_ohne_gross_klein(o + name);
        if (QFileInfo::exists(datei))
            return datei;
        if (erste.isEmpty())
            erste = datei;
    }
    return erste;
}

QStringList stuecklistenarten(const QStringList &ordner)
{
    QStringList arten{QStringLiteral("Alle Symbole"), QStringLiteral("Alle benannten Gruppen")};
    const QString liste = symboldatendatei(ordner, QStringLiteral("Mask_List.ini"));
    if (liste.isEmpty() || !QFileInfo::exists(liste))
        return arten << QStringLiteral("Standard");
    TIniFile ini(liste);
    const QString abschnitt = QStringLiteral("Eingabemasken");
    const int32_t n = std::clamp(ini.ReadInteger(abschnitt, QStringLiteral("Anzahl"), 1), 0, hoechstemaskenzahl);
    for (int32_t k = 1; k <= n; ++k)
        arten << ini.ReadString(abschnitt, QString::number(k), QStringLiteral("Standard"));
    return arten;
}

std::array<QString, 10> maskenfelder(const QStringList &ordner, const QString &maske)
{
    std::array<QString, 10> felder;
    const QString datei = symboldatendatei(ordner, QStringLiteral("MASK_") + maske + QStringLiteral(".ini"));
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return felder;
    TIniFile ini(datei);
    for (int k = 0; k < 10; ++k)
        felder[size_t(k)] = ini.ReadString(QStringLiteral("Eingabemaske"), QStringLiteral("l%1").arg(k + 1), QString());
    return felder;
}

QList<TStuecklistenzeile> stueckliste_erstellen(int art, const QString &maske, const QStringList &ordner)
{
    QList<TStuecklistenzeile> zeilen;
    QHash<QString, qsizetype> zeile;
    int tiefe = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        const TObjektart a = objektart(i);
        if (!objekt_lebt(i) || (a != art_gruppenanfang && a != art_gruppenende))
            continue;
        if (a == art_gruppenende) {
            --tiefe;
            continue;
        }
        ++tiefe;
        double x1, y1, x2, y2;
        gruppenrahmen(i, x1, y1, x2, y2);
        QString name = objektgruppenname;
        if (name.isEmpty())
            continue;
        const QString gross = name.toUpper();
        if (art == 0 && !gross.contains(QLatin1String(".KDS")) && !gross.contains(QLatin1String(".DET")))
            continue;
        if (art == 1 && tiefe > 1)
            name = QString(tiefe - 1, QLatin1Char('=')) + QStringLiteral("> ") + name;
        if (const auto gefunden = zeile.constFind(name); gefunden != zeile.constEnd()) {
            ++zeilen[*gefunden].anzahl;
            continue;
        }
        TStuecklistenzeile z;
        z.anzahl = 1;
        z.name = name;
        if (art >= 2) {
            // Only symbols whose data belong to the mask; names that are no file name have none.
            const QString datei = symboldatendatei(ordner, name + QStringLiteral(".ini"));
            if (datei.isEmpty() || !QFileInfo::exists(datei))
                continue;
            TIniFile ini(datei);
            if (ini.ReadString(name, QStringLiteral("Mask"), QString()) != maske)
                continue;
            const char *grund[] = {"N", "B", "M", "G", "P"};
            for (int k = 0; k < 10; ++k) {
                const QString vorgabe = k < 5 ? ini.ReadString(name, QString::fromLatin1(grund[k]), QString()) : QString();
                z.felder[size_t(k)] = ini.ReadString(name, QStringLiteral("e%1").arg(k + 1), vorgabe);
            }
        }
        zeile.insert(name, zeilen.size());
        zeilen.append(z);
    }
    return zeilen;
}

namespace {

QString html_text(const QString &text)
{
    QString t;
    for (QChar c : text) {
        uint8_t b = 0;
        if (c == QLatin1Char('&'))
            t += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            t += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            t += QStringLiteral("&gt;");
        else if (c == QLatin1Char('"'))
            t += QStringLiteral("&quot;");
        else if (c.unicode() < 32 || !ansi_byte(c, b))
            t += QStringLiteral("&#%1;").arg(c.isSurrogate() || c.unicode() < 32 ? 0xFFFD : c.unicode());
        else
            t += c;
    }
    return t;
}

QString csv_feld(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QByteArray stueckliste_html(const QList<QStringList> &zeilen, const QString &zeichnung)
{
    QStringList t;
    t << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<title>Stückliste ") + html_text(QFileInfo(zeichnung).fileName()) + QStringLiteral("</title>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">")
      << QStringLiteral("</head>") << QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")
      << QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\">");
    for (const QStringList &z : zeilen) {
        t << QStringLiteral("  <tr>");
        for (const QString &zelle : z)
            t << QStringLiteral("    <td>") + html_text(zelle) + QStringLiteral("&nbsp;</td>");
        t << QStringLiteral("  </tr>");
    }
    t << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return text_zu_ansi(t.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray stueckliste_csv(const QList<QStringList> &zeilen)
{
    QString t;
    for (const QStringList &z : zeilen) {
        QStringList felder;
        for (const QString &zelle : z)
            felder << csv_feld(zelle);
        t += felder.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return text_zu_ansi(t);
}

QString stuecklistendatei(const QString &gewaehlt, bool html)
{
    const QString endung = html ? QStringLiteral("htm") : QStringLiteral("csv");
    const QFileInfo d(gewaehlt);
    if (d.suffix().compare(endung, Qt::CaseInsensitive) == 0)
        return gewaehlt;
    if (d.suffix().isEmpty())
        return gewaehlt + QLatin1Char('.') + endung;
    return gewaehlt.left(gewaehlt.size() - d.suffix().size()) + endung;
}
