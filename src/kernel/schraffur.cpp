/*
 * Reads and writes hatch definitions. TRWSchraffur turns its six families into the 26 lines of a
 * definition text and back, saves and loads that text as the file named after the hatch, and reads
 * the old ini store. Every reader fills a copy and assigns it only when nothing threw, so a failed
 * read leaves the object as it was. dialogschraffur is the one hatch the rest of the program takes
 * through aktuelleschraffur.
 */
#include "kernel/schraffur.h"

#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/listen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/dateiersatz.h"
#include "platform/dateiinhalt.h"
#include "platform/ansi.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"
#include "kernel/schraffurordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <exception>

TRWSchraffur dialogschraffur;
uint8_t schraffurausgegeben = 0;

namespace {

// Directions of families 1 to 6, which zuruecksetzen restores.
constexpr int32_t standardrichtungen[6] = {0, 45, 90, 135, 30, 60};

// Distances from files: what is no positive number takes no room.
double abstand_pruefen(double d) { return (std::isfinite(d) && d > 0) ? d : 0.0; }

// Five list entries into the bytes of one field of the lines (low byte of each integer).
template <class F>
void ganzzahlen(const QString &zeile, Schraffurmuster &m, F feld)
{
    // Zeroed first, so an entry the list reader leaves unset becomes 0.
    int32_t werte[5] = {};
    ganzzahlliste_lesen(zeile, werte, 5);
    // Only the low byte is kept: 257 stores as 1 and -1 as 255.
    for (size_t l = 0; l < 5; ++l)
        feld(m.linien[l]) = uint8_t(werte[l] & 0xFF);
}

// A distance entry: a number with "." or ","; a number beyond the range of doubles, an
// infinity or a NaN reads as 0; anything else raises.
double abstand_lesen(const QString &eintrag)
{
    // The ini number reader comes first. When it rejects the entry, the text is normalised
    // (trimmed, "," to ".", no leading "+") and retried with from_chars, which also takes "inf",
    // "nan" and overflowing values. For example, "1e999" gives result_out_of_range and reads as 0,
    // while "abc" is not consumed whole and rethrows.
    try {
        return abstand_pruefen(inizahl_lesen(eintrag));
    } catch (const EConvertError &) {
        QByteArray t = eintrag.trimmed().toLatin1().replace(',', '.');
        if (t.startsWith('+'))
            t.remove(0, 1);
        double wert = 0;
        const auto [ende, fehler] = std::from_chars(t.constData(), t.constData() + t.size(), wert);
        if (!t.isEmpty() && ende == t.constData() + t.size() &&
            (fehler == std::errc() || fehler == std::errc::result_out_of_range))
            return 0.0;
        // Rethrows the original error, so the caller's whole read fails.
        throw;
    }
}

// Five distances of a list line; entries past the end read as 0.
void abstaende(const QString &zeile, Schraffurmuster &m)
{
    const QStringList eintraege = zeile.split(QLatin1Char(';'));
    for (size_t l = 0; l < 5; ++l) {
        const qsizetype k = qsizetype(l);
        // The text after the last ";" is an entry only when it is longer than one character,
        // as the list readers take it.
        const bool da = k < eintraege.size() - 1 || (k == eintraege.size() - 1 && eintraege[k].size() > 1);
        // Example: "1.5;5" splits into "1.5" and "5". Entry 0 reads 1.5, but entry 1 is the last
        // part and only one character long, so it reads 0, like entries 2 to 4.
        m.linien[l].linienabstand = da ? abstand_lesen(eintraege[k]) : 0.0;
    }
}

// Writes one byte field of the five lines, chosen by member pointer, as an integer list line.
QString ganzzahlzeile(const Schraffurmuster &m, uint8_t Schraffurlinie::*feld)
{
    int32_t werte[5];
    for (size_t l = 0; l < 5; ++l)
        werte[l] = m.linien[l].*feld;
    QString zeile;
    ganzzahlliste_schreiben(zeile, werte, 5);
    return zeile;
}

} // namespace

// Starts from zuruecksetzen's defaults, then sets every pen to 0.
TRWSchraffur::TRWSchraffur()
{
    zuruecksetzen(QStringLiteral("<Keine Angaben>"));
    for (Schraffurmuster &m : muster)
        for (Schraffurlinie &l : m.linien)
            l.linienstift = 0;
}

void TRWSchraffur::zuruecksetzen(const QString &neuername)
{
    // Default pen of each family, indexed like standardrichtungen.
    static const uint8_t stifte[6] = {0, 1, 2, 3, 3, 3};
    name = neuername;
    massstabsabhaengig = 0;
    for (size_t m = 0; m < 6; ++m) {
        muster[m].richtung = standardrichtungen[m];
        for (Schraffurlinie &l : muster[m].linien)
            l = Schraffurlinie{0, 5.0, 0, stifte[m]};
    }
}

QByteArray TRWSchraffur::dateiinhalt() const
{
    QStringList zeilen;
    zeilen << QString::number(massstabsabhaengig);
    int32_t richtungen[6];
    for (size_t m = 0; m < 6; ++m)
        richtungen[m] = muster[m].richtung;
    QString zeile;
    ganzzahlliste_schreiben(zeile, richtungen, 6);
    zeilen << zeile;
    for (const Schraffurmuster &m : muster) {
        zeilen << ganzzahlzeile(m, &Schraffurlinie::aktiv);
        double d[5];
        for (size_t l = 0; l < 5; ++l)
            d[l] = m.linien[l].linienabstand;
        realliste_schreiben(zeile, d, 5);
        zeilen << zeile;
        zeilen << ganzzahlzeile(m, &Schraffurlinie::linienart);
        zeilen << ganzzahlzeile(m, &Schraffurlinie::linienstift);
    }
    return text_zu_ansi(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool TRWSchraffur::dateiinhalt_lesen(const QByteArray &inhalt)
{
    // Splitting on LF and chopping a trailing CR accepts both LF and CR LF files.
    QStringList zeilen = ansi_zu_text(inhalt).split(QLatin1Char('\n'));
    for (QString &z : zeilen)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    // Lines past the end read as empty ones.
    while (zeilen.size() < 26)
        zeilen << QString();
    // Parsed into a copy, so a throw partway through leaves *this untouched.
    TRWSchraffur neu = *this;
    try {
        int32_t flag = 0;
        // A scale line that is not an integer keeps the previous flag instead of failing.
        if (TryStrToInt(zeilen[0].trimmed(), flag))
            neu.massstabsabhaengig = uint8_t(flag & 0xFF);
        int32_t richtungen[6] = {};
        ganzzahlliste_lesen(zeilen[1], richtungen, 6);
        for (size_t m = 0; m < 6; ++m)
            neu.muster[m].richtung = richtungen[m];
        for (size_t m = 0; m < 6; ++m) {
            Schraffurmuster &mu = neu.muster[m];
            const qsizetype z = qsizetype(2 + 4 * m);
            ganzzahlen(zeilen[z], mu, [](Schraffurlinie &l) -> uint8_t & { return l.aktiv; });
            abstaende(zeilen[z + 1], mu);
            ganzzahlen(zeilen[z + 2], mu, [](Schraffurlinie &l) -> uint8_t & { return l.linienart; });
            ganzzahlen(zeilen[z + 3], mu, [](Schraffurlinie &l) -> uint8_t & { return l.linienstift; });
        }
    } catch (const std::exception &) {
        return false;
    }
    *this = neu;
    return true;
}

bool TRWSchraffur::speichern()
{
    // Names containing "()" are used unchanged; any other name is cleaned before the file name is
    // derived from it.
    if (!name.contains(QStringLiteral("()")))
        schraffurname_bereinigen(name);
    const QString datei = schraffurdateiname(name);
    if (datei.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(datei).absolutePath()))
        return false;
    TDateiersatz ersatz;
    // trotzdem_eingesetzt_melden is only reached when the write failed; its result then decides
    // the answer.
    return datei_sicher_schreiben(datei_ohne_gross_klein(datei), dateiinhalt(), ersatz) ||
           trotzdem_eingesetzt_melden(ersatz, QStringLiteral("Die Schraffurdatei ") + datei);
}

bool schraffurdatei_ganz_lesen(const QString &datei, QByteArray &inhalt, TDateifehler *fehler)
{
    // Reads at most 31999 bytes. On failure, or for an empty file, inhalt is cleared so the caller
    // never sees partial content.
    if (datei_begrenzt_lesen(datei, schraffurdateigrenze - 1, inhalt, fehler) && !inhalt.isEmpty())
        return true;
    inhalt.clear();
    return false;
}

bool TRWSchraffur::laden(const QString &neuername)
{
    const QString gesucht = schraffurdateiname(neuername);
    if (gesucht.isEmpty())
        return false;
    const QString datei = datei_ohne_gross_klein(gesucht);
    const QFileInfo info(datei);
    // The size is checked before reading, so empty or oversized files are rejected without being
    // opened.
    if (!info.isFile() || info.size() <= 0 || info.size() >= schraffurdateigrenze)
        return false;
    QByteArray inhalt;
    if (!datei_begrenzt_lesen(datei, schraffurdateigrenze - 1, inhalt))
        return false;
    if (inhalt.isEmpty() || !dateiinhalt_lesen(inhalt))
        return false;
    // name changes only after the content parsed, keeping the object unchanged on any failure.
    name = neuername;
    return true;
}

void TRWSchraffur::dateiloeschen(const QString &name_) const
{
    const QString datei = schraffurdateiname(name_);
    if (datei.isEmpty())
        return;
    const QString vorhanden = datei_ohne_gross_klein(datei);
    // Only an existing regular file is removed; a failed removal is not reported.
    if (QFileInfo(vorhanden).isFile())
        QFile::remove(vorhanden);
}

bool TRWSchraffur::iniladen(const QString &neuername)
{
    if (inipfad.isEmpty() || neuername.isEmpty())
        return false;
    const QString datei = datei_ohne_gross_klein(inipfad);
    if (!QFileInfo(datei).isFile())
        return false;
    TRWSchraffur neu = *this;
    try {
        TIniFile ini(datei);
        QStringList namen;
        ini.ReadSection(QStringLiteral("Schraffur-Namen"), namen);
        // The section name is matched case-insensitively. The fallback section supplies the
        // values, but neu.name stays neuername.
        const QString abschnitt =
            namen.contains(neuername, Qt::CaseInsensitive) ? neuername : QStringLiteral("Windows-Standard 1");
        neu.name = neuername;
        neu.massstabsabhaengig =
            uint8_t(ini.ReadInteger(abschnitt, QStringLiteral("Masstab"), 0) & 0xFF);
        int32_t richtungen[6] = {};
        ganzzahlliste_lesen(ini.ReadString(abschnitt, QStringLiteral("Richtung"),
                                           QStringLiteral("0;45;90;135;30;60;")),
                            richtungen, 6);
        for (size_t m = 0; m < 6; ++m) {
            Schraffurmuster &mu = neu.muster[m];
            mu.richtung = richtungen[m];
            const QString nr = QString::number(m + 1);
            const auto lesen = [&](const char *schluessel, const char *vorgabe) {
                return ini.ReadString(abschnitt, QLatin1String(schluessel) + nr, QLatin1String(vorgabe));
            };
            ganzzahlen(lesen("Aktiv", "0;0;0;0;0;"), mu, [](Schraffurlinie &l) -> uint8_t & { return l.aktiv; });
            // When the key is absent, the first line sits at 1.5 and the other four at 5.
            abstaende(lesen("Abstand", "1.5;5;5;5;5;"), mu);
            ganzzahlen(lesen("Art", "0;0;0;0;0;"), mu, [](Schraffurlinie &l) -> uint8_t & { return l.linienart; });
            ganzzahlen(lesen("Stiftdicke", "1;0;0;0;0;"), mu,
                       [](Schraffurlinie &l) -> uint8_t & { return l.linienstift; });
        }
    } catch (const std::exception &) {
        return false;
    }
    *this = neu;
    return true;
}

TRWSchraffur *aktuelleschraffur()
{
    // Every call marks the hatch as handed out, including the name lookup of
    // aktuelleschraffurname.
    schraffurausgegeben = 1;
    return &dialogschraffur;
}

QString aktuelleschraffurname()
{
    const TRWSchraffur *s = aktuelleschraffur();
    // The constructor's placeholder name means no hatch was chosen, so it yields an empty name.
    if (!s || s->name == QLatin1String("<Keine Angaben>"))
        return QString();
    return s->name;
}

// The selected areas that are hatched take the current hatch.
void auswahlschraffieren()
{
    if (objektanzahl == 0)
        return;
    // The undo step is prepared before any element changes, and skipped while an information
    // dialog is open.
    if (infodialogaktiv != 1)
        aenderung_vorbereiten();
    const QString neu = aktuelleschraffurname();
    if (!neu.isEmpty()) {
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            if (auswahlmarken[size_t(i)] != 1)
                continue;
            QString alt;
            schraffurname(i, alt);
            // Only elements that already carry a hatch name are re-hatched; unhatched selected
            // elements keep none.
            if (!alt.isEmpty())
                schraffurname_setzen(i, neu);
        }
    }
    // The selection is redrawn even when no hatch was chosen and nothing changed.
    auswahlbereich_neuzeichnen_markieren();
    fensterdienste().Figurzeichnen();
}
