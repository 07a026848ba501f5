#include "macros/makrodateien.h"

#include "layers/ordnereinstellungen.h"
#include "macros/makrozustand.h"
#include "platform/dateiersatz.h"
#include "platform/dateiinhalt.h"
#include "platform/ansi.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The lines a macro file's bytes hold, by the reader's rule: CR LF, LF or CR end a line; a last
// line end adds no line.
qsizetype zeilenanzahl(const QByteArray &bytes)
{
    qsizetype n = 0;
    const qsizetype laenge = bytes.size();
    for (qsizetype i = 0; i < laenge; ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < laenge && bytes[i + 1] == '\n')
            ++i;
        if (c == '\r' || c == '\n')
            ++n;
    }
    if (laenge > 0 && bytes[laenge - 1] != '\r' && bytes[laenge - 1] != '\n')
        ++n;
    return n;
}

// The bytes of a macro file: the lines, each ended by CR LF, in code page 1252.
QByteArray makrodatei_inhalt(const std::vector<QString> &zeilen)
{
    QString text;
    for (const QString &z : zeilen) {
        text += z;
        text += QLatin1String("\r\n");
    }
    return text_zu_ansi(text);
}

// A message about a save that failed.
void speicherfehler(const QString &datei, const TDateiersatz &ersatz)
{
    MessageDlg(schreibfehler_meldung(QStringLiteral("Die Datei ") + datei + QStringLiteral(" konnte nicht gespeichert werden."),
                                     ersatz),
               mtError, mbOK, 0);
}

// A file the reader would refuse is not written: what the editor saves it can back up and open
// again.
bool zu_gross(const QString &datei, const QByteArray &bytes)
{
    if (bytes.size() <= makrodateigrenze && zeilenanzahl(bytes) <= makroprogrammgrenze)
        return false;
    MessageDlg(QStringLiteral("Der Text ist zu groß für eine Makrodatei: sie darf höchstens %1 MB und %2 Zeilen "
                              "haben. Die Datei %3 wurde nicht gespeichert.")
                   .arg(makrodateigrenze >> 20)
                   .arg(makroprogrammgrenze)
                   .arg(datei),
               mtError, mbOK, 0);
    return true;
}

// Writes the bytes of a source or compiled macro; a failure is told.
bool bytes_speichern(const QString &datei, const QByteArray &bytes)
{
    TDateiersatz ersatz;
    if (datei_sicher_schreiben(datei, bytes, ersatz) || trotzdem_eingesetzt_melden(ersatz, QStringLiteral("Die Datei ") + datei))
        return true;
    speicherfehler(datei, ersatz);
    return false;
}

} // namespace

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
    if (zeilenanzahl(bytes) > makroprogrammgrenze)
        return TMakrodateilesen::zugross;
    const QString text = ansi_zu_text(bytes);
    const qsizetype n = text.size();
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        zeilen.push_back(text.mid(anfang, i - anfang));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        zeilen.push_back(text.mid(anfang));
    return TMakrodateilesen::gelesen;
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
    const QByteArray bytes = makrodatei_inhalt(zeilen);
    if (zu_gross(datei, bytes))
        return false;
    // The previous source becomes the backup, with its permissions, only once the new one is in
    // place: until then the previous backup stays. A source that is its own backup (a backup
    // opened and saved again, or a link to it) is saved without one.
    const QString sicherung = zqb_name(datei);
    TDateiersatz kopie;
    const bool mitkopie = QFileInfo(datei).isFile() && !verweist_ueber(datei, sicherung);
    // A link planted under the backup's name is replaced, never written through.
    if (mitkopie && !kopie.kopie_vorbereiten(datei, sicherung, true)) {
        MessageDlg(QStringLiteral("Die Sicherungskopie ") + sicherung +
                       QStringLiteral(" konnte nicht angelegt werden. Der Quelltext wurde nicht gespeichert.\r\n\r\n") +
                       schreibfehler_text(kopie),
                   mtError, mbOK, 0);
        return false;
    }
    if (!bytes_speichern(datei, bytes))
        return false;
    if (mitkopie && !kopie.einsetzen() &&
        !trotzdem_eingesetzt_melden(kopie, QStringLiteral("Die Sicherungskopie ") + sicherung))
        MessageDlg(QStringLiteral("Der Quelltext wurde gespeichert, aber die Sicherungskopie ") + sicherung +
                       QStringLiteral(" konnte nicht angelegt werden.\r\n\r\n") + schreibfehler_text(kopie) +
                       QStringLiteral("\r\n\r\nDie bisherige Sicherungskopie bleibt, wie sie war."),
                   mtWarning, mbOK, 0);
    return true;
}

bool makro_speichern(const QString &datei, const std::vector<QString> &zeilen)
{
    const QByteArray bytes = makrodatei_inhalt(zeilen);
    return !zu_gross(datei, bytes) && bytes_speichern(datei, bytes);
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
