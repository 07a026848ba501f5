#include "macros/makrodateien.h"

#include "layers/ordnereinstellungen.h"
#include "macros/makrozustand.h"
#include "platform/dateiinhalt.h"
#include "platform/ansi.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

TMakrodateilesen makrodatei_lesen(const QString &pfad, std::vector<QString> &zeilen)
{
    zeilen.clear();
    const QFileInfo info(pfad);
    // A folder, a device or a pipe is no macro file: reading it could block or never end.
    if (pfad.isEmpty() || !info.exists() || !info.isFile())
        return TMakrodateilesen::fehlt;
    if (info.size() > makrodateigrenze)
        return TMakrodateilesen::zugross;
    QByteArray bytes;
    TDateifehler fehler;
    if (!datei_begrenzt_lesen(pfad, makrodateigrenze, bytes, &fehler))
        return fehler.art == TDateifehler::zugross ? TMakrodateilesen::zugross : TMakrodateilesen::unlesbar;
    const QString text = ansi_zu_text(bytes);
    const qsizetype n = text.size();
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        if (qsizetype(zeilen.size()) >= makroprogrammgrenze) {
            zeilen.clear();
            return TMakrodateilesen::zugross;
        }
        zeilen.push_back(text.mid(anfang, i - anfang));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        anfang = i + 1;
    }
    if (anfang < n) {
        if (qsizetype(zeilen.size()) >= makroprogrammgrenze) {
            zeilen.clear();
            return TMakrodateilesen::zugross;
        }
        zeilen.push_back(text.mid(anfang));
    }
    return TMakrodateilesen::gelesen;
}

bool makrodatei_schreiben(const QString &pfad, const std::vector<QString> &zeilen)
{
    QString text;
    for (const QString &z : zeilen) {
        text += z;
        text += QLatin1String("\r\n");
    }
    return datei_sicher_schreiben(pfad, text_zu_ansi(text));
}

QString makroordner_von(const QString &datei)
{
    return QFileInfo(datei).absolutePath() + QLatin1Char('/');
}

QString im_makroordner(const QString &name)
{
    if (makropfad.isEmpty() || makropfad.endsWith(QLatin1Char('/')) || makropfad.endsWith(QLatin1Char('\\')))
        return makropfad + name;
    return makropfad + QLatin1Char('/') + name;
}

QString zqb_name(const QString &datei)
{
    const qsizetype trenner = datei.lastIndexOf(QLatin1Char('/'));
    const qsizetype namenslaenge = datei.size() - trenner - 1;
    return datei.left(datei.size() - std::min<qsizetype>(4, namenslaenge)) + QStringLiteral(".ZQB");
}

bool quelltext_speichern(const QString &datei, const std::vector<QString> &zeilen)
{
    if (QFileInfo(datei).isFile()) {
        const QString sicherung = zqb_name(datei);
        QByteArray inhalt;
        const bool kopiert = datei_begrenzt_lesen(datei, makrodateigrenze, inhalt) &&
                             datei_sicher_schreiben(sicherung, inhalt);
        if (!kopiert) {
            MessageDlg(QStringLiteral("Die Sicherungskopie ") + sicherung +
                           QStringLiteral(" konnte nicht angelegt werden. Der Quelltext wurde nicht gespeichert."),
                       mtError, mbOK, 0);
            return false;
        }
    }
    if (!makrodatei_schreiben(datei, zeilen)) {
        MessageDlg(QStringLiteral("Die Datei ") + datei + QStringLiteral(" konnte nicht gespeichert werden."),
                   mtError, mbOK, 0);
        return false;
    }
    return true;
}

bool makro_speichern(const QString &datei, const std::vector<QString> &zeilen)
{
    if (makrodatei_schreiben(datei, zeilen))
        return true;
    MessageDlg(QStringLiteral("Die Datei ") + datei + QStringLiteral(" konnte nicht gespeichert werden."),
               mtError, mbOK, 0);
    return false;
}

namespace {

// praefix is the folder as the mask wrote it, with its separator (empty for the working folder).
void dateien_suchen(const QString &praefix, const QString &muster, QStringList &liste,
                    QSet<QString> &besucht, int tiefe)
{
    const QString ordner = praefix.isEmpty() ? QStringLiteral(".") : praefix;
    const QString echt = QFileInfo(ordner).canonicalFilePath();
    if (echt.isEmpty() || besucht.contains(echt) || tiefe > 64)
        return;
    besucht.insert(echt);
    const QDir verzeichnis(ordner);
    for (const QString &name : verzeichnis.entryList({muster}, QDir::Files | QDir::Hidden, QDir::Unsorted))
        liste.append(praefix + name);
    for (const QString &name :
         verzeichnis.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (!name.startsWith(QLatin1Char('.')))
            dateien_suchen(praefix + name + QLatin1Char('/'), muster, liste, besucht, tiefe + 1);
    }
}

} // namespace

void GetAllFiles(const QString &maske, QStringList &liste)
{
    const qsizetype trenner = maske.lastIndexOf(QLatin1Char('/'));
    QSet<QString> besucht;
    dateien_suchen(maske.left(trenner + 1), maske.mid(trenner + 1), liste, besucht, 0);
}
