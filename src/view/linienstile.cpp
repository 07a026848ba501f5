/*
 * Holds the line-style tables (strichpaar headers and strichfolge segment rows), the fixed code
 * table erweitertemuster, and a library of 20 complex and 20 simple patterns kept in a KLM text
 * file. linienstile_init builds the builtin dash rows and defaults, lets Linien.ini overlay the
 * user rows, then lets the standard library overlay the same rows. Every library load works on a
 * snapshot: linienmuster_sichern copies the current tables, linienmuster_aus_text parses into that
 * copy, linienmuster_zuruecksetzen writes it back and linienmuster_begrenzen clamps it. A load
 * that is rejected therefore leaves the live tables as they were.
 */
#include "view/linienstile.h"

#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/listen.h"
#include "kernel/zeichenattribute.h"
#include "platform/dateiinhalt.h"
#include "platform/ansi.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "view/einstellungspfad.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

// One cached preview per style; RenderLines empties them all so they are drawn again on demand.
std::array<QImage, 75> linienbilder;

namespace {

using Zeile = std::array<uint16_t, 13>;

// Entries after the end code are never reached; they stay 0.
constexpr Zeile z(std::initializer_list<uint16_t> codes)
{
    // Index 0 stays 0 and the codes fill from index 1, so the rows are 1-based like strichfolge;
    // at most 12 codes fit in a row.
    Zeile r{};
    size_t k = 1;
    for (const uint16_t c : codes)
        r[k++] = c;
    return r;
}

// Only rows 91 to 124 are filled; rows 0 to 90 stay all zero, and erweitertemuster_fuellen
// rebuilds this same table.
std::array<Zeile, 125> erweiterte_zeilen()
{
    std::array<Zeile, 125> t{};
    t[91] = z({0x0003, 0x0001, 0x0001, 0x0001, 0x8000});
    t[92] = z({0x0003, 0x0003, 0x0001, 0x8000});
    t[93] = z({0x0003, 0x0003, 0x0001, 0x0001, 0x8000});
    t[94] = z({0x0003, 0x0003, 0x0001, 0x0001, 0x0001, 0x8000});
    t[95] = z({0x0002, 0x0018, 0x8000});
    t[96] = z({0x0000, 0x0006, 0x8000});
    t[97] = z({0x0002, 0x0004, 0x8000});
    t[98] = z({0x0002, 0x2002, 0x8000});
    t[99] = z({0x0002, 0x0080, 0x8000});
    t[100] = z({0x0500, 0x0104, 0x8000});
    t[101] = z({0x0021, 0x0021, 0x0300, 0x0300, 0x8000});
    t[102] = z({0x0104, 0x8000});
    t[103] = z({0x0003, 0x0041, 0x8000});
    t[104] = z({0x0002, 0x0040, 0x8000});
    t[105] = z({0x0002, 0x001A, 0x8000});
    t[106] = z({0x001A, 0x0000, 0x0002, 0x0000, 0x8000});
    t[107] = z({0x2002, 0x2002, 0x0002, 0x0002, 0x8000});
    t[108] = z({0x2002, 0x2002, 0x0002, 0x001A, 0x0002, 0x8000});
    t[109] = z({0x2002, 0x2002, 0x0000, 0x0002, 0x0000, 0x8000});
    t[110] = z({0x2002, 0x2002, 0x0000, 0x001A, 0x0000, 0x8000});
    t[111] = z({0x2002, 0x2002, 0x0001, 0x0002, 0x0001, 0x8000});
    t[112] = z({0x2002, 0x2002, 0x0001, 0x001A, 0x0001, 0x8000});
    t[113] = z({0x0001, 0x2000, 0x2000, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x8000});
    t[114] = z({0x0001, 0x2000, 0x2000, 0x0001, 0x0001, 0x0001, 0x001B, 0x0001, 0x0001, 0x8000});
    t[115] = z({0x0000, 0x0080, 0x8000});
    t[116] = z({0x0000, 0x0080, 0x0000, 0x0080, 0x0000, 0x1000, 0x0000, 0x8000});
    t[117] = z({0x0002, 0x0002, 0x4100, 0x0002, 0x0002, 0x8000});
    t[118] = z({0x0002, 0x0002, 0x4200, 0x0002, 0x0002, 0x8000});
    t[119] = z({0x0002, 0x0002, 0x4400, 0x0002, 0x0002, 0x8000});
    t[120] = z({0x4800, 0x0200, 0x5100, 0x0200, 0x5200, 0x0200, 0x5400, 0x0200, 0x8000});
    t[121] = z({0x5800, 0x6100, 0x6200, 0x6400, 0x8000});
    t[122] = z({0x0900, 0x0104, 0x0901, 0x0302, 0x8000});
    t[123] = z({0x0200, 0x0021, 0x0021, 0x0021, 0x8000});
    t[124] = z({0x0021, 0x0021, 0x0300, 0x0300, 0x8000});
    return t;
}

// Pairs a strichfolge row number with the segment lengths that strichzeile_setzen writes into it.
struct Strichmuster {
    int zeile;
    std::initializer_list<double> laengen;
};

// The builtin dash patterns, lengths in pen widths.
const Strichmuster eingebaute_muster[] = {
    {2, {8, 6}},          {3, {4, 3}},          {4, {0, 4}},
    {5, {12, 9}},         {6, {4, 3, 1, 3}},    {7, {8, 6, 1, 6}},
    {8, {4, 6, 1, 6, 1, 6}}, {9, {8, 9, 1, 9, 1, 9}},
};

// Fills the row from position 1 and zeroes the rest, then sets the header to {0, sum, count}; {4,
// 3, 1, 3} gives segments 4, 3, 1, 3 and header {0, 11, 4}.
void strichzeile_setzen(int zeile, std::initializer_list<double> laengen)
{
    auto &folge = strichfolge[size_t(zeile)];
    folge.fill(0.0);
    double summe = 0;
    size_t k = 1;
    for (const double l : laengen) {
        folge[k++] = l;
        summe += l;
    }
    strichpaar[size_t(zeile)] = {0.0, summe, double(laengen.size())};
}

bool zahl_lesen(const QString &text, double &wert)
{
    // Surrounding spaces are dropped and either decimal separator is accepted before the
    // conversion.
    QString t = text.trimmed();
    dezimaltrenner_angleichen(t);
    return TryStrToFloat(t, wert);
}

// A library holds 601 short lines; anything much longer is not one.
constexpr qint64 hoechstegroesse = 1 << 20;

} // namespace

std::array<std::array<uint16_t, 13>, 125> erweitertemuster = erweiterte_zeilen();

void erweitertemuster_fuellen() { erweitertemuster = erweiterte_zeilen(); }

// Keeps values from files within range: the count goes to 0..12, a non-finite sum becomes 0, each
// length goes to 0..1e6, festlaenge goes to (0, 1e4] with NaN or non-positive values becoming 1,
// and fest becomes 0 or 1.
void linienmuster_begrenzen()
{
    for (size_t zeile = 0; zeile < strichpaar.size(); ++zeile) {
        double &anzahl = strichpaar[zeile][2];
        if (!std::isfinite(anzahl) || anzahl < 0)
            anzahl = 0;
        else if (anzahl > 12)
            anzahl = 12;
        if (!std::isfinite(strichpaar[zeile][1]))
            strichpaar[zeile][1] = 0;
        for (double &l : strichfolge[zeile]) {
            if (!std::isfinite(l) || l < 0)
                l = 0;
            else if (l > 1.0e6)
                l = 1.0e6;
        }
    }
    for (TKomplexesmuster &m : komplexemuster) {
        if (!std::isfinite(m.festlaenge) || m.festlaenge <= 0.0f)
            m.festlaenge = 1.0f;
        else if (m.festlaenge > 1.0e4f)
            m.festlaenge = 1.0e4f;
        if (m.fest > 1)
            m.fest = 1;
    }
}

// Slots 1..20 of the snapshot take rows 12..31, the same rows Linien.ini fills, so simple patterns
// from the library replace those user styles; the builtin rows are left out.
TLinienmustertabellen linienmuster_sichern()
{
    TLinienmustertabellen t;
    t.namen = musternamen;
    t.komplex = komplexemuster;
    for (size_t n = 1; n <= 20; ++n) {
        t.kopf[n] = strichpaar[11 + n];
        t.laengen[n] = strichfolge[11 + n];
    }
    return t;
}

void linienmuster_zuruecksetzen(const TLinienmustertabellen &t)
{
    musternamen = t.namen;
    komplexemuster = t.komplex;
    for (size_t n = 1; n <= 20; ++n) {
        strichpaar[11 + n] = t.kopf[n];
        strichfolge[11 + n] = t.laengen[n];
    }
}

// The layout is a "KLM" line, 20 complex blocks of 15 lines (name, TRUE/FALSE, fixed length, 12
// codes) and 20 simple blocks of 15 lines (name, sum, count, 12 lengths), 601 lines in all. The
// result is false only when the header is missing. Otherwise vollstaendig reports whether every
// line was read and every fixed length parsed. Stripping a trailing CR accepts files with CRLF
// line ends.
bool linienmuster_aus_text(const QByteArray &inhalt, TLinienmustertabellen &t, bool &vollstaendig)
{
    vollstaendig = false;
    QStringList zeilen = ansi_zu_text(inhalt).split(QLatin1Char('\n'));
    for (QString &s : zeilen)
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    qsizetype pos = 0;
    auto naechste = [&](QString &s) {
        if (pos >= zeilen.size())
            return false;
        s = zeilen[pos++];
        return true;
    };
    QString s;
    if (!naechste(s) || s != QLatin1String("KLM"))
        return false;

    // Any fault ends the reading; what was read stays in t.
    vollstaendig = [&] {
        bool ganz = true;
        for (size_t n = 1; n <= 20; ++n) {
            TKomplexesmuster &m = t.komplex[n];
            if (!naechste(s))
                return false;
            t.namen[n] = s;
            if (!naechste(s))
                return false;
            // Any text other than FALSE, in any case, counts as fixed, so a damaged flag line
            // turns fixed on.
            m.fest = s.toUpper() == QLatin1String("FALSE") ? 0 : 1;
            if (!naechste(s))
                return false;
            double laenge = 0;
            // An unreadable fixed length keeps the snapshot's value and only marks the read as
            // incomplete; reading goes on with the codes.
            if (zahl_lesen(s, laenge))
                m.festlaenge = float(laenge);
            else
                ganz = false;
            for (size_t k = 1; k <= 12; ++k) {
                int32_t code = 0;
                if (!naechste(s) || !TryStrToInt(s.trimmed(), code))
                    return false;
                // Only the low byte is kept: 300 becomes 44.
                m.codes[k] = uint8_t(code & 0xFF);
            }
        }
        for (size_t n = 1; n <= 20; ++n) {
            if (!naechste(s))
                return false;
            // Simple-pattern names go to namen[21..40], after the complex names.
            t.namen[20 + n] = s;
            double summe = 0, anzahl = 0;
            // Here a bad number stops the reading, unlike the complex fixed length.
            if (!naechste(s) || !zahl_lesen(s, summe) || !naechste(s) || !zahl_lesen(s, anzahl))
                return false;
            // kopf[n][0] keeps its snapshot value.
            t.kopf[n][1] = summe;
            t.kopf[n][2] = anzahl;
            for (size_t k = 1; k <= 12; ++k) {
                double laenge = 0;
                if (!naechste(s) || !zahl_lesen(s, laenge))
                    return false;
                t.laengen[n][k] = laenge;
            }
        }
        return ganz;
    }();
    return true;
}

// Reads at most hoechstegroesse bytes in two steps and accepts a library read only in part: values
// read before a fault replace the current ones, and the rest keep their current values. An empty
// path, a failed open or read, or a missing header changes nothing.
bool linienmusterdatei_lesen(const QString &pfad)
{
    TDateiinhalt datei;
    if (pfad.isEmpty() || !datei.anfang_oeffnen(pfad, hoechstegroesse) || !datei.nachlesen(hoechstegroesse))
        return false;
    TLinienmustertabellen t = linienmuster_sichern();
    bool vollstaendig = false;
    if (!linienmuster_aus_text(datei.bytes(), t, vollstaendig))
        return false;
    linienmuster_zuruecksetzen(t);
    linienmuster_begrenzen();
    return true;
}

// Stricter load: any fault, even a single unreadable fixed length, rejects the whole file and
// leaves the tables unchanged.
bool linienmusterdatei_ganz_lesen(const QString &pfad)
{
    QByteArray daten;
    if (pfad.isEmpty() || !datei_begrenzt_lesen(pfad, hoechstegroesse, daten))
        return false;
    TLinienmustertabellen t = linienmuster_sichern();
    bool vollstaendig = false;
    if (!linienmuster_aus_text(daten, t, vollstaendig) || !vollstaendig)
        return false;
    linienmuster_zuruecksetzen(t);
    linienmuster_begrenzen();
    return true;
}

// Produces the same 601-line layout that linienmuster_aus_text reads, with CRLF line ends
// including a final one, converted by text_zu_ansi.
QByteArray linienmusterinhalt()
{
    // A line break in a name would shift every line after it.
    const auto name = [](QString s) {
        s.replace(QLatin1Char('\r'), QLatin1Char(' '));
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s;
    };
    QStringList z{QStringLiteral("KLM")};
    for (size_t n = 1; n <= 20; ++n) {
        const TKomplexesmuster &m = komplexemuster[n];
        // The reader maps FALSE back to 0 and every other text to 1.
        z << name(musternamen[n]) << (m.fest ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
          << FloatToStr(double(m.festlaenge));
        for (size_t k = 1; k <= 12; ++k)
            z << QString::number(m.codes[k]);
    }
    for (size_t n = 1; n <= 20; ++n) {
        z << name(musternamen[20 + n]) << FloatToStr(strichpaar[11 + n][1]) << FloatToStr(strichpaar[11 + n][2]);
        for (size_t k = 1; k <= 12; ++k)
            z << FloatToStr(strichfolge[11 + n][k]);
    }
    return text_zu_ansi(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// An empty path gives false without writing anything.
bool linienmusterdatei_schreiben(const QString &pfad)
{
    return !pfad.isEmpty() && datei_sicher_schreiben(pfad, linienmusterinhalt());
}

// A user copy in the configuration folder takes precedence over the one shipped in the resources.
// If neither exists the result is empty, and linienmusterdatei_lesen rejects an empty path.
QString standardlinienmusterdatei()
{
    const QString eigene =
        datei_ohne_gross_klein(benutzerkonfigordner() + QStringLiteral("/standard.klm"));
    if (QFileInfo(eigene).isFile())
        return eigene;
    const QString mitgeliefert =
        datei_ohne_gross_klein(ressourcenordner() + QStringLiteral("/standard.klm"));
    if (QFileInfo(mitgeliefert).isFile())
        return mitgeliefert;
    return QString();
}

// Uses linieninidatei when it names an existing file and otherwise Linien.ini from the resources.
// A failed version check or more than 20 names leaves everything unchanged.
void linienini_lesen()
{
    inidateiname(); // settles linieninidatei
    QString datei = linieninidatei.isEmpty() ? QString() : datei_ohne_gross_klein(linieninidatei);
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        datei = datei_ohne_gross_klein(ressourcenordner() + QStringLiteral("/Linien.ini"));
    if (!QFileInfo(datei).isFile())
        return;
    if (!iniversion_pruefen(datei, QStringLiteral("Linien"), QStringLiteral("Version"), QStringLiteral("1.03")))
        return;
    TIniFile ini(datei);
    QStringList namen;
    ini.ReadSection(QStringLiteral("Namen"), namen);
    if (namen.size() > 20)
        return;
    // Name i is style i, so it fills linienstilnamen[i] and row 11 + i, which means rows 12..31 at
    // most.
    for (qsizetype i = 1; i <= namen.size(); ++i) {
        const QString &name = namen[i - 1];
        linienstilnamen[size_t(i)] = name;
        std::array<double, 6> abstaende{};
        try {
            realliste_lesen(ini.ReadString(name, QStringLiteral("Abstand"),
                                           QStringLiteral("2,00;3,00;4,00;5,00;6,00;7,00;")),
                            abstaende);
        } catch (const EConvertError &) {
            // The entries before the damaged one stay; the rest count as 0.
        }
        auto &folge = strichfolge[size_t(11 + i)];
        double summe = 0;
        // Each segment is capped at 1e6 and rounded. The default list 2..7 gives segments 2, 3, 4,
        // 5, 6, 7 and a sum of 27.
        for (size_t k = 0; k < 6; ++k) {
            // A negative or endless segment would make no pattern.
            const double segment = std::isfinite(abstaende[k]) && abstaende[k] > 0
                                       ? double(Round(std::min(abstaende[k], 1.0e6)))
                                       : 0.0;
            folge[k + 1] = segment;
            summe += segment;
        }
        strichpaar[size_t(11 + i)][1] = summe;
        // The count is 6 even when the last segments are 0.
        strichpaar[size_t(11 + i)][2] = 6;
    }
}

// The order matters. All rows are cleared, the builtin rows 2..9 are set, and rows 12..31 get six
// segments of 2 with a sum of 12. Linien.ini then overlays rows 12..31, the library names are
// reset, and the standard library overlays those rows again. Rows that nothing sets stay all zero.
void linienstile_init()
{
    linienstil = 1;
    for (auto &p : strichpaar)
        p = {0.0, 0.0, 0.0};
    for (auto &f : strichfolge)
        f.fill(0.0);
    for (const Strichmuster &m : eingebaute_muster)
        strichzeile_setzen(m.zeile, m.laengen);
    for (int n = 1; n <= 20; ++n) {
        strichzeile_setzen(11 + n, {2.0, 2.0, 2.0, 2.0, 2.0, 2.0});
        linienstilnamen[size_t(n)] = QStringLiteral("Selbstdefiniert ") + QString::number(n);
    }

    linienini_lesen();

    for (size_t n = 1; n <= 20; ++n) {
        musternamen[n] = QStringLiteral("Komplexes Muster ") + QString::number(n);
        musternamen[20 + n] = QStringLiteral("Einfaches Muster ") + QString::number(n);
        komplexemuster[n] = TKomplexesmuster{};
    }
    linienmusterdatei_lesen(standardlinienmusterdatei());
    // This clamps the tables also when no library was loaded, because linienmusterdatei_lesen
    // clamps only after a successful load.
    linienmuster_begrenzen();
    RenderLines();
}

void RenderLines()
{
    // The previews are drawn when a list shows them (linienstilbild), not for every change:
    // a drawing that brings its own styles would otherwise draw all of them while it loads.
    for (QImage &bild : linienbilder)
        bild = QImage();
    // The list refill draws only the previews it shows, which fills the emptied entries one by
    // one.
    fensterdienste().linienstillisten_fuellen();
}
