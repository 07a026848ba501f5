#include "platform/inidatei.h"

#include "platform/ansi.h"
#include "platform/dateiersatz.h"
#include "platform/dateiinhalt.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>

#include <cerrno>
#include <cmath>
#include <mutex>

#include <sys/stat.h>

namespace {

// A settings file beyond these limits is damaged or not a settings file at all: the part
// within them is read, the rest counts as absent, and the file is never written back.
constexpr int64_t maxgroesse = 16 * 1024 * 1024;
constexpr size_t maxzeilen = 256 * 1024;
// The profile functions hand back at most this many characters of a value.
constexpr qsizetype maxwertlaenge = 2047;

// Writes of every TIniFile in this process, per file. File times are too coarse to tell two
// quick writes apart, so another object on the same file compares this counter as well.
std::mutex zaehler_sperre;
QHash<QString, uint64_t> &schreibzaehler()
{
    static QHash<QString, uint64_t> z;
    return z;
}

uint64_t zaehler_lesen(const QString &pfad)
{
    std::lock_guard<std::mutex> sperre(zaehler_sperre);
    return schreibzaehler().value(pfad, 0);
}

uint64_t zaehler_erhoehen(const QString &pfad)
{
    std::lock_guard<std::mutex> sperre(zaehler_sperre);
    return ++schreibzaehler()[pfad];
}

// Section and key names compare without regard to case, umlauts included; "ß" matches "SS".
QString gefaltet(const QString &name)
{
    QString f = name.toCaseFolded();
    if (f.contains(QChar(0x00DF)))
        f.replace(QChar(0x00DF), QLatin1String("ss"));
    return f;
}

bool hat_zeilenende(const QString &s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// Names that would read back as something else are not written.
bool abschnitt_gueltig(const QString &abschnitt)
{
    return !abschnitt.isEmpty() && !hat_zeilenende(abschnitt) && !abschnitt.contains(QLatin1Char(']'));
}

bool schluessel_gueltig(const QString &schluessel)
{
    return !schluessel.isEmpty() && !hat_zeilenende(schluessel) &&
           !schluessel.contains(QLatin1Char('=')) && !schluessel.startsWith(QLatin1Char(';')) &&
           !schluessel.startsWith(QLatin1Char('['));
}

// A value spanning lines would add lines of its own to the file.
QString einzeilig(QString wert)
{
    if (hat_zeilenende(wert)) {
        wert.replace(QLatin1Char('\r'), QLatin1Char(' '));
        wert.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return wert;
}

// Optional sign, then decimal digits or hexadecimal after "$" / "0x" (up to 32 bits, which
// wrap to negative numbers as the platform's conversion does).
bool ganzzahl_lesen(const QString &text, int32_t &ergebnis)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negativ = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        negativ = s[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == QLatin1Char('0') &&
               (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i >= s.size())
        return false;
    uint64_t wert = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int ziffer;
        if (c >= '0' && c <= '9')
            ziffer = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            ziffer = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            ziffer = c - 'A' + 10;
        else
            return false;
        wert = wert * (hex ? 16 : 10) + uint64_t(ziffer);
        if (wert > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return false;
    }
    if (hex) {
        const uint32_t bits = negativ ? uint32_t(0) - uint32_t(wert) : uint32_t(wert);
        ergebnis = int32_t(bits);
        return true;
    }
    const int64_t mit_vorzeichen = negativ ? -int64_t(wert) : int64_t(wert);
    if (mit_vorzeichen > INT32_MAX)
        return false;
    ergebnis = int32_t(mit_vorzeichen);
    return true;
}

bool gleitkomma_lesen(const QString &text, double &ergebnis)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == '-' || u == '+' || u == 'e' || u == 'E'))
            return false;
    }
    bool ok = false;
    const double wert = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(wert))
        return false;
    ergebnis = wert;
    return true;
}

// Whether a failure of the file is to be reported now: once while it lasts, again after the
// file worked in between (erfolg clears it).
bool erstmals(QSet<QString> &gemeldet, const QString &pfad, bool erfolg)
{
    if (erfolg) {
        gemeldet.remove(pfad);
        return false;
    }
    if (gemeldet.contains(pfad))
        return false;
    gemeldet.insert(pfad);
    return true;
}

// A file that cannot be written is reported once, not at every write while the disk stays
// full; so is a folder that cannot be synced after the new file took the old one's place.
void schreibfehler_melden(const QString &pfad, const TDateiersatz &ersatz, bool geschrieben)
{
    static QSet<QString> gemeldet;
    const bool ungesichert = !geschrieben && ersatz.schritt() == TDateiersatz::ordner_sichern;
    if (!erstmals(gemeldet, pfad, geschrieben))
        return;
    if (ungesichert) {
        MessageDlg(ungesichert_meldung(QStringLiteral("Die Einstellungsdatei „") + QDir::toNativeSeparators(pfad) +
                                           QStringLiteral("“"),
                                       ersatz),
                   mtWarning, mbOK, 0);
        return;
    }
    MessageDlg(QStringLiteral("Die Datei „") + QDir::toNativeSeparators(pfad) +
                   QStringLiteral("“ konnte nicht geschrieben werden; die Änderungen der "
                                  "Einstellungen sind nicht gespeichert. Die Datei bleibt, wie "
                                  "sie war.\r\n\r\nEventuell ist der Datenträger voll oder "
                                  "schreibgeschützt."),
               mtError, mbOK, 0);
}

// A settings file that exists but cannot be read is kept as it is: writing it would replace
// every section with the few keys written.
void lesefehler_melden(const QString &pfad, bool gelesen)
{
    unlesbar_melden(pfad, gelesen, QStringLiteral("Die Einstellungen"),
                    QStringLiteral("Es gelten die Vorgaben.\r\n\r\nÄnderungen der Einstellungen werden "
                                   "nicht in dieser Datei gespeichert; sie bleibt, wie sie ist."));
}

QString ohne_anfuehrungszeichen(const QString &wert)
{
    if (wert.size() >= 2 && wert.front() == QLatin1Char('"') && wert.back() == QLatin1Char('"'))
        return wert.mid(1, wert.size() - 2);
    return wert;
}

} // namespace

void unlesbar_melden(const QString &pfad, bool gelesen, const QString &was, const QString &folge)
{
    static QSet<QString> gemeldet;
    if (!erstmals(gemeldet, pfad, gelesen))
        return;
    MessageDlg(was + QStringLiteral(" in der Datei „") + QDir::toNativeSeparators(pfad) +
                   QStringLiteral("“ konnten nicht gelesen werden. ") + folge,
               mtWarning, mbOK, 0);
}

// fd >= 0: the open file itself, else the path.
TIniFile::Stand TIniFile::stand_lesen(const QString &pfad, int fd)
{
    struct stat st{};
    const int r = fd >= 0 ? fstat(fd, &st) : ::stat(QFile::encodeName(pfad).constData(), &st);
    return r == 0 ? stand_aus(st) : Stand{};
}

TIniFile::Stand TIniFile::stand_aus(const struct stat &st)
{
    Stand stand;
    if (!S_ISREG(st.st_mode))
        return stand;
    stand.vorhanden = true;
    stand.groesse = st.st_size;
    stand.zeit_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stand.aenderung_ns = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stand.inode = st.st_ino;
    stand.geraet = st.st_dev;
    return stand;
}

TIniFile::TIniFile(const QString &dateiname)
    : dateiname_(dateiname), absolut_(dateiname.isEmpty() ? QString() : QFileInfo(dateiname).absoluteFilePath())
{
}

TIniFile::~TIniFile()
{
    // A batch left open still reaches the disk.
    if (geaendert_)
        speichern();
}

void TIniFile::laden()
{
    zeilen_.clear();
    kodierung_ = 0;
    gekuerzt_ = false;
    unlesbar_ = false;
    geaendert_ = false;
    geladen_ = true;
    geladen_stand_ = Stand{};
    geladen_schreibzaehler_ = zaehler_lesen(absolut_);
    if (dateiname_.isEmpty())
        return;

    // Only regular files are read: a pipe or device must not block or stream forever.
    TDateiinhalt inhalt;
    struct stat st{};
    if (!inhalt.anfang_oeffnen(dateiname_, maxgroesse) || !inhalt.status(st)) {
        switch (inhalt.fehler().art) {
        case TDateifehler::fehlt:
            // A missing file is an empty one.
            lesefehler_melden(absolut_, true);
            return;
        case TDateifehler::keinedatei:
            // Anything but a regular file reads as empty; the writer never replaces it.
            return;
        default:
            // Any other failure leaves a file we must not replace.
            unlesbar_setzen();
            return;
        }
    }
    geladen_stand_ = stand_aus(st);
    if (!inhalt.nachlesen(maxgroesse)) {
        unlesbar_setzen();
        return;
    }
    lesefehler_melden(absolut_, true);
    QByteArray bytes = inhalt.bytes();
    if (!inhalt.vollstaendig()) {
        gekuerzt_ = true;
        // The cut line is incomplete: it goes with the rest.
        const qsizetype letzte = bytes.lastIndexOf('\n');
        bytes = QByteArray::fromRawData(bytes.constData(), letzte < 0 ? 0 : letzte + 1);
    }

    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        kodierung_ = 1;
        text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        kodierung_ = 2;
        QStringDecoder dekoder(QStringConverter::Utf16LE);
        text = dekoder.decode(QByteArrayView(bytes).sliced(2));
    } else {
        text = ansi_zu_text(bytes);
    }
    bytes = QByteArray();

    const QChar *anfang = text.constData();
    const qsizetype laenge = text.size();
    bool im_abschnitt = false;
    qsizetype pos = 0;
    while (pos < laenge) {
        if (zeilen_.size() >= maxzeilen) {
            gekuerzt_ = true;
            break;
        }
        qsizetype ende = text.indexOf(QLatin1Char('\n'), pos);
        const qsizetype naechste = ende < 0 ? laenge : ende + 1;
        if (ende < 0)
            ende = laenge;
        qsizetype zeilenlaenge = ende - pos;
        if (zeilenlaenge > 0 && anfang[pos + zeilenlaenge - 1] == QLatin1Char('\r'))
            --zeilenlaenge;

        Zeile z;
        z.text = QString(anfang + pos, zeilenlaenge);
        const QString t = z.text.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype zu = t.indexOf(QLatin1Char(']'));
            z.art = 1;
            z.name = (zu < 0 ? t.mid(1) : t.mid(1, zu - 1)).trimmed();
            z.vergleich = gefaltet(z.name);
            im_abschnitt = true;
        } else if (im_abschnitt && !t.startsWith(QLatin1Char(';'))) {
            const qsizetype gleich = t.indexOf(QLatin1Char('='));
            if (gleich > 0) {
                z.art = 2;
                z.name = t.left(gleich).trimmed();
                z.wert = t.mid(gleich + 1).trimmed();
                z.vergleich = gefaltet(z.name);
            }
        }
        zeilen_.push_back(std::move(z));
        pos = naechste;
    }
}

void TIniFile::unlesbar_setzen()
{
    unlesbar_ = true;
    zeilen_.clear();
    // Read again only once the file changes, not at every value asked for.
    geladen_stand_ = stand_lesen(dateiname_, -1);
    lesefehler_melden(absolut_, false);
}

void TIniFile::neu_laden_wenn_geaendert()
{
    // Changes held for a batch are not thrown away for what another writer did meanwhile.
    if (geaendert_ || sammeln_ > 0) {
        if (!geladen_)
            laden();
        return;
    }
    if (geladen_ && zaehler_lesen(absolut_) == geladen_schreibzaehler_ &&
        (dateiname_.isEmpty() || stand_lesen(dateiname_, -1) == geladen_stand_))
        return;
    laden();
}

bool TIniFile::speichern()
{
    if (!geaendert_)
        return true;
    bool ok = false;
    if (!gekuerzt_ && !unlesbar_ && !dateiname_.isEmpty()) {
        QString text;
        qsizetype groesse = 0;
        for (const Zeile &z : zeilen_)
            groesse += z.text.size() + 2;
        text.reserve(groesse);
        for (const Zeile &z : zeilen_) {
            text += z.text;
            text += QLatin1String("\r\n");
        }
        QByteArray bytes;
        if (kodierung_ == 1) {
            bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        } else if (kodierung_ == 2) {
            bytes.reserve(2 + text.size() * 2);
            bytes.append("\xFF\xFE", 2);
            for (QChar c : std::as_const(text)) {
                bytes.append(char(c.unicode() & 0xFF));
                bytes.append(char(c.unicode() >> 8));
            }
        } else {
            bytes = text_zu_ansi(text);
        }
        TDateiersatz ersatz;
        ok = datei_sicher_schreiben(dateiname_, bytes, ersatz);
        schreibfehler_melden(absolut_, ersatz, ok);
        // A folder that could not be synced holds the new file all the same.
        ok = ok || ersatz.schritt() == TDateiersatz::ordner_sichern;
    }
    geaendert_ = false;
    if (ok) {
        // Remember our own write so that it does not count as someone else's.
        geladen_schreibzaehler_ = zaehler_erhoehen(absolut_);
        geladen_stand_ = stand_lesen(dateiname_, -1);
    } else {
        // The file is as it was; so is what this object reads next.
        geladen_ = false;
    }
    return ok;
}

bool TIniFile::abschliessen()
{
    return sammeln_ > 0 ? true : speichern();
}

int TIniFile::abschnitt_suchen(const QString &abschnitt) const
{
    const QString gesucht = gefaltet(abschnitt.trimmed());
    if (gesucht.isEmpty())
        return -1;
    for (size_t i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i].art == 1 && zeilen_[i].vergleich == gesucht)
            return int(i);
    return -1;
}

int TIniFile::abschnitt_ende(int kopf) const
{
    size_t i = size_t(kopf) + 1;
    while (i < zeilen_.size() && zeilen_[i].art != 1)
        ++i;
    return int(i);
}

int TIniFile::schluessel_suchen(int kopf, const QString &schluessel) const
{
    if (kopf < 0)
        return -1;
    const QString gesucht = gefaltet(schluessel.trimmed());
    if (gesucht.isEmpty())
        return -1;
    const int ende = abschnitt_ende(kopf);
    for (int i = kopf + 1; i < ende; ++i)
        if (zeilen_[size_t(i)].art == 2 && zeilen_[size_t(i)].vergleich == gesucht)
            return i;
    return -1;
}

QString TIniFile::wert_lesen(int zeile) const
{
    return ohne_anfuehrungszeichen(zeilen_[size_t(zeile)].wert).left(maxwertlaenge);
}

QString TIniFile::ReadString(const QString &abschnitt, const QString &schluessel, const QString &vorgabe)
{
    neu_laden_wenn_geaendert();
    const int zeile = schluessel_suchen(abschnitt_suchen(abschnitt), schluessel);
    return zeile < 0 ? vorgabe : wert_lesen(zeile);
}

int32_t TIniFile::ReadInteger(const QString &abschnitt, const QString &schluessel, int32_t vorgabe)
{
    int32_t wert = 0;
    return ganzzahl_lesen(ReadString(abschnitt, schluessel, QString()), wert) ? wert : vorgabe;
}

bool TIniFile::ReadBool(const QString &abschnitt, const QString &schluessel, bool vorgabe)
{
    return ReadInteger(abschnitt, schluessel, vorgabe ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString &abschnitt, const QString &schluessel, double vorgabe)
{
    double wert = 0;
    return gleitkomma_lesen(ReadString(abschnitt, schluessel, QString()), wert) ? wert : vorgabe;
}

bool TIniFile::WriteString(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    const QString a = abschnitt.trimmed();
    const QString k = schluessel.trimmed();
    if (dateiname_.isEmpty() || !abschnitt_gueltig(a) || !schluessel_gueltig(k))
        return false;
    neu_laden_wenn_geaendert();
    const QString w = einzeilig(wert);

    const int kopf = abschnitt_suchen(a);
    if (kopf < 0) {
        if (!zeilen_.empty() && !zeilen_.back().text.trimmed().isEmpty())
            zeilen_.push_back(Zeile{});
        Zeile kz;
        kz.text = QLatin1Char('[') + a + QLatin1Char(']');
        kz.art = 1;
        kz.name = a;
        kz.vergleich = gefaltet(a);
        zeilen_.push_back(std::move(kz));
        Zeile sz;
        sz.text = k + QLatin1Char('=') + w;
        sz.art = 2;
        sz.name = k;
        sz.wert = w.trimmed();
        sz.vergleich = gefaltet(k);
        zeilen_.push_back(std::move(sz));
    } else if (const int zeile = schluessel_suchen(kopf, k); zeile >= 0) {
        Zeile &z = zeilen_[size_t(zeile)];
        const QString neu = z.name + QLatin1Char('=') + w;
        if (z.text == neu)
            return true;
        // The key keeps its place and its spelling in the file.
        z.text = neu;
        z.wert = w.trimmed();
    } else {
        // After the section's last key, or its last non-blank line when it has no keys yet.
        const int ende = abschnitt_ende(kopf);
        int nach = kopf;
        bool schluessel_gesehen = false;
        for (int i = kopf + 1; i < ende; ++i) {
            const Zeile &z = zeilen_[size_t(i)];
            if (z.art == 2) {
                nach = i;
                schluessel_gesehen = true;
            } else if (!schluessel_gesehen && !z.text.trimmed().isEmpty()) {
                nach = i;
            }
        }
        Zeile sz;
        sz.text = k + QLatin1Char('=') + w;
        sz.art = 2;
        sz.name = k;
        sz.wert = w.trimmed();
        sz.vergleich = gefaltet(k);
        zeilen_.insert(zeilen_.begin() + nach + 1, std::move(sz));
    }
    geaendert_ = true;
    return abschliessen();
}

bool TIniFile::WriteInteger(const QString &abschnitt, const QString &schluessel, int32_t wert)
{
    return WriteString(abschnitt, schluessel, QString::number(wert));
}

bool TIniFile::WriteBool(const QString &abschnitt, const QString &schluessel, bool wert)
{
    return WriteString(abschnitt, schluessel, wert ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteFloat(const QString &abschnitt, const QString &schluessel, double wert)
{
    return WriteString(abschnitt, schluessel, FloatToStr(wert));
}

void TIniFile::ReadSection(const QString &abschnitt, QStringList &schluessel)
{
    schluessel.clear();
    neu_laden_wenn_geaendert();
    const int kopf = abschnitt_suchen(abschnitt);
    if (kopf < 0)
        return;
    const int ende = abschnitt_ende(kopf);
    // A hash of the names seen: sections of many thousand keys stay linear.
    QSet<QString> gesehen;
    for (int i = kopf + 1; i < ende; ++i) {
        const Zeile &z = zeilen_[size_t(i)];
        if (z.art == 2 && !gesehen.contains(z.vergleich)) {
            gesehen.insert(z.vergleich);
            schluessel << z.name;
        }
    }
}

void TIniFile::ReadSections(QStringList &abschnitte)
{
    abschnitte.clear();
    neu_laden_wenn_geaendert();
    QSet<QString> gesehen;
    for (const Zeile &z : zeilen_) {
        if (z.art == 1 && !z.vergleich.isEmpty() && !gesehen.contains(z.vergleich)) {
            gesehen.insert(z.vergleich);
            abschnitte << z.name;
        }
    }
}

void TIniFile::ReadSectionValues(const QString &abschnitt, QStringList &zeilen)
{
    zeilen.clear();
    neu_laden_wenn_geaendert();
    const int kopf = abschnitt_suchen(abschnitt);
    if (kopf < 0)
        return;
    const int ende = abschnitt_ende(kopf);
    QSet<QString> gesehen;
    for (int i = kopf + 1; i < ende; ++i) {
        const Zeile &z = zeilen_[size_t(i)];
        if (z.art == 2 && !gesehen.contains(z.vergleich)) {
            gesehen.insert(z.vergleich);
            zeilen << z.name + QLatin1Char('=') + wert_lesen(i);
        }
    }
}

bool TIniFile::SectionExists(const QString &abschnitt)
{
    neu_laden_wenn_geaendert();
    return abschnitt_suchen(abschnitt) >= 0;
}

bool TIniFile::ValueExists(const QString &abschnitt, const QString &schluessel)
{
    neu_laden_wenn_geaendert();
    return schluessel_suchen(abschnitt_suchen(abschnitt), schluessel) >= 0;
}

bool TIniFile::EraseSection(const QString &abschnitt)
{
    if (dateiname_.isEmpty())
        return false;
    neu_laden_wenn_geaendert();
    bool geloescht = false;
    // Every section of that name goes, so no later duplicate surfaces in its place.
    for (int kopf = abschnitt_suchen(abschnitt); kopf >= 0; kopf = abschnitt_suchen(abschnitt)) {
        zeilen_.erase(zeilen_.begin() + kopf, zeilen_.begin() + abschnitt_ende(kopf));
        geloescht = true;
    }
    // Nothing found in a file that could not be read is no success: it may be there.
    if (!geloescht)
        return !unlesbar_;
    geaendert_ = true;
    return abschliessen();
}

bool TIniFile::DeleteKey(const QString &abschnitt, const QString &schluessel)
{
    if (dateiname_.isEmpty())
        return false;
    neu_laden_wenn_geaendert();
    const int kopf = abschnitt_suchen(abschnitt);
    bool geloescht = false;
    for (int zeile = schluessel_suchen(kopf, schluessel); zeile >= 0; zeile = schluessel_suchen(kopf, schluessel)) {
        zeilen_.erase(zeilen_.begin() + zeile);
        geloescht = true;
    }
    if (!geloescht)
        return !unlesbar_;
    geaendert_ = true;
    return abschliessen();
}

void TIniFile::BeginUpdate()
{
    neu_laden_wenn_geaendert();
    ++sammeln_;
}

bool TIniFile::EndUpdate()
{
    if (sammeln_ > 0)
        --sammeln_;
    return sammeln_ > 0 ? true : speichern();
}

bool TIniFile::UpdateFile() { return speichern(); }
