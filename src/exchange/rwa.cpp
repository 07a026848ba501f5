/*
 * Converts between the text of an RWA exchange file and the TRwaDatei structure. TZeilen is a
 * cursor over the bytes that hands out one line at a time and parses it as an integer, a real or a
 * truth value; any malformed or missing line raises EDefekt. kopf_lesen reads the header, and
 * satz_lesen reads one record after its letter. rwa_lesen drives both and turns EDefekt or
 * bad_alloc into fehlerhaft. rwa_datei_laden loads the bytes in stages: the signature first, then
 * the size, then the rest. rwa_text writes the header and the records in the same line order the
 * readers expect, ending with "Z".
 */
#include "exchange/rwa.h"

#include "kernel/global.h"
#include "kernel/zahlentext.h"
#include "platform/ansi.h"
#include "platform/dateiinhalt.h"
#include "platform/zahlenformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Raised where the file does not hold what its structure says.
struct EDefekt {};

// No line of the format comes near this; a longer one is damage, not a value.
constexpr qsizetype hoechstzeile = qsizetype(1) << 20;

// A forward-only line reader. pos_ only grows, so every value is read exactly once, in file order;
// a caller that skips a line has to read it and drop it.
class TZeilen {
public:
    explicit TZeilen(const QByteArray &d) : d_(d) {}

    bool ende() const { return pos_ >= d_.size(); }

    // The next line without its end; past the end of the file the file is damaged.
    QString zeile()
    {
        // Reading past the end throws instead of returning an empty line. A record cut off by the
        // end of the file therefore makes the whole read fehlerhaft rather than leaving short
        // data.
        if (ende())
            throw EDefekt{};
        qsizetype e = pos_;
        // The scan stops at LF, at CR, or hoechstzeile bytes on. Stopping at that limit while
        // bytes remain means an overlong line, which is damage. Stopping at the end of the file is
        // a last line without an end, which is accepted. Example: "RW\r\nX" gives "RW" (e stops at
        // 2, skips the LF at 3, pos_ becomes 4), then "X" (e reaches 5 = size, no throw, pos_
        // becomes 6, so ende() is true).
        const qsizetype grenze = std::min(d_.size(), pos_ + hoechstzeile);
        while (e < grenze && d_[e] != '\n' && d_[e] != '\r')
            ++e;
        if (e == grenze && grenze < d_.size())
            throw EDefekt{};
        // The bytes are decoded by ansi_zu_text, the counterpart of the text_zu_ansi used by
        // rwa_text.
        const QString z = ansi_zu_text(d_.mid(pos_, e - pos_));
        // CR LF counts as one line end, while a lone CR or a lone LF ends a line by itself. "\n\r"
        // therefore yields an extra empty line.
        if (e < d_.size() && d_[e] == '\r' && e + 1 < d_.size() && d_[e + 1] == '\n')
            ++e;
        pos_ = e + 1;
        return z;
    }
    // A line that may be missing at the very end (a last empty line).
    QString zeile_oder_leer() { return ende() ? QString() : zeile(); }

    // Surrounding blanks are ignored. An empty line, text that is not a number, or a value outside
    // the int range all fail toInt and become EDefekt.
    int32_t ganz()
    {
        bool ok = false;
        const int32_t w = zeile().trimmed().toInt(&ok);
        if (!ok)
            throw EDefekt{};
        return w;
    }
    double reell()
    {
        const QString t = zeile();
        double w = 0;
        try {
            // Any exception from textzuzahl is turned into EDefekt, so rwa_lesen needs to catch
            // only its own type.
            w = textzuzahl(t.trimmed());
        } catch (...) {
            throw EDefekt{};
        }
        // Infinite and NaN values are rejected here, so all reals further on are finite.
        if (!std::isfinite(w))
            throw EDefekt{};
        return w;
    }
    bool wahr()
    {
        try {
            // As in reell: a line textwahrheitswert cannot read becomes EDefekt.
            return textwahrheitswert(zeile().trimmed());
        } catch (...) {
            throw EDefekt{};
        }
    }

private:
    // Only a reference is held: the byte array must outlive the TZeilen.
    const QByteArray &d_;
    qsizetype pos_ = 0;
};

// Tells a visibility line after a sub-layer name apart from the next name. Only "0", "1" and "-1"
// (blanks aside) count as visibility.
bool ist_sichtbarkeit(const QString &z)
{
    const QString t = z.trimmed();
    return t == QLatin1String("0") || t == QLatin1String("1") || t == QLatin1String("-1");
}

void kopf_lesen(TZeilen &l, TRwaKopf &k)
{
    // The section title lines ("Blattformat", "Stifte" and so on) are read and dropped without
    // checking their text; only their position matters.
    k.version = l.zeile();
    l.zeile(); // "Blattformat"
    k.blattbreite = l.ganz();
    k.blatthoehe = l.ganz();
    // A sheet side outside 1..10000 marks the file as damaged.
    if (k.blattbreite <= 0 || k.blatthoehe <= 0 || k.blattbreite > 10000 || k.blatthoehe > 10000)
        throw EDefekt{};
    l.zeile(); // "Stifte"
    // Only the low eight bits are kept, so 0..255 pens are read. For example, 300 gives 44 and -1
    // gives 255.
    const int stifte = l.ganz() & 0xFF;
    k.stifte.clear();
    for (int i = 0; i < stifte; ++i)
        k.stifte.push_back(l.reell());
    l.zeile(); // "Planteile"
    k.ebenenanzeigemodus = l.ganz();
    k.ebenen.clear();
    // Layers follow one after another until an empty name line. The 65th layer is damage.
    for (;;) {
        const QString name = l.zeile();
        if (name.isEmpty())
            break;
        if (int(k.ebenen.size()) >= rwa_hoechstebenen)
            throw EDefekt{};
        TRwaEbene e;
        e.name = name;
        e.sichtbar = l.wahr();
        e.massstab = l.reell();
        e.anzeigemodus = l.ganz();
        e.aktiveunterebene = l.ganz();
        QString naechster = l.zeile();
        // The sub-layers end at an empty line. A name may or may not be followed by a visibility
        // line; "1" and "-1" both mean visible, and only "0" means hidden.
        while (!naechster.isEmpty()) {
            if (int(e.unterebenen.size()) >= rwa_hoechstebenen)
                throw EDefekt{};
            TRwaUnterebene u;
            u.name = naechster;
            const QString sicht = l.zeile();
            if (ist_sichtbarkeit(sicht)) {
                u.sichtbar = sicht.trimmed() != QLatin1String("0");
                naechster = l.zeile();
            } else {
                // Names only: this line is the next name.
                u.sichtbar = true;
                naechster = sicht;
            }
            e.unterebenen.push_back(std::move(u));
        }
        k.ebenen.push_back(std::move(e));
    }
    // These two lines follow the empty line that ended the layer list.
    k.aktiveebene = l.ganz();
    k.aktiveunterebene = l.ganz();
    l.zeile(); // "Bemassung"
    k.einheit = l.ganz();
    k.einheitenfaktor = l.reell();
    k.toleranzplusminus = l.wahr();
    k.toleranznichthochstellen = l.wahr();
    k.tildezeichen = l.wahr();
    k.massstab = l.reell();
    k.masseinheitanzeigen = l.wahr();
    k.englischdezimal = l.wahr();
    k.radiusbuchstabe = l.wahr();
    k.durchmesserbuchstabe = l.wahr();
    k.durchmessersymbol = l.wahr();
    k.gradzeichen = l.wahr();
    l.zeile(); // "***Daten***"
}

void punkte_lesen(TZeilen &l, TRwaSatz &s)
{
    // The count is checked before resize, so a negative or huge count cannot trigger a large
    // allocation.
    const int32_t n = l.ganz();
    if (n < 0 || n > rwa_hoechstpunkte)
        throw EDefekt{};
    s.punkte.resize(size_t(n));
    for (TRwaPunkt &p : s.punkte) {
        p.x = l.reell();
        p.y = l.reell();
    }
}

void fuellung_lesen(TZeilen &l, TRwaSatz &s)
{
    s.fuellung.name = l.zeile();
    s.fuellung.rand = l.wahr();
    // The three fill lines follow directly after the record's geometry: the name, "Mit Rand" as a
    // truth value, and the colour.
    s.fuellung.farbe = l.ganz();
}

void reelle(TZeilen &l, TRwaSatz &s, int n)
{
    // Appends to s.z, so repeated calls put the reals in record order (M uses this across several
    // calls).
    for (int i = 0; i < n; ++i)
        s.z.push_back(l.reell());
}

// Reads the record after its letter; false for a letter the format does not know.
bool satz_lesen(TZeilen &l, TRwaSatz &s, bool einzeilig, bool version2, bool parameter)
{
    switch (s.art) {
    case 'C': case 'P': case 'S': case 'E': case 'H':
        s.wert = l.ganz();
        // Only P is limited to 0..24; C, S, E and H keep any integer.
        if (s.art == 'P' && (s.wert < 0 || s.wert > 24))
            s.wert = 0;
        return true;
    case 'L': case 'R': case 'W': case 'O':
        reelle(l, s, 4);
        return true;
    case 'I': case 'G':
        reelle(l, s, 4);
        s.text = l.zeile();
        return true;
    // A group end without a name has no data lines.
    case 'Y': return true;
    case 'X': s.text = l.zeile(); return true;
    case 'K': case 'k':
        reelle(l, s, 8);
        if (s.art == 'k')
            fuellung_lesen(l, s);
        return true;
    case 'F': case 'f': case 'A': case 'a':
        punkte_lesen(l, s);
        if (s.art == 'f' || s.art == 'a')
            fuellung_lesen(l, s);
        return true;
    case 'V': {
        // Here the count comes first, then three integers, then the points, which is why
        // punkte_lesen is not used. The braced list evaluates its three reads left to right, so
        // ganz keeps the file's order.
        const int32_t n = l.ganz();
        if (n < 0 || n > rwa_hoechstpunkte)
            throw EDefekt{};
        s.ganz = {l.ganz(), l.ganz(), l.ganz()};
        s.punkte.resize(size_t(n));
        for (TRwaPunkt &p : s.punkte) {
            p.x = l.reell();
            p.y = l.reell();
        }
        return true;
    }
    case 'B': case 'b':
        reelle(l, s, 7);
        if (s.art == 'b')
            fuellung_lesen(l, s);
        return true;
    // The resulting layout is z[0..7] points, z[8..9] number position, z[10] text height, z[11]
    // terminator size, z[12..14] overhangs and length. s.ganz holds art, begrenzung, position,
    // nachkomma, stift.
    case 'M': {
        reelle(l, s, 8);
        const int32_t art = l.ganz();
        if (einzeilig) {
            // In the converters' one-line form the number position line is skipped and two zeros
            // stand for it. The importer's bemassung treats z[8] == z[9] == 0 as automatic
            // placement.
            l.zeile();
            s.z.push_back(0);
            s.z.push_back(0);
        } else {
            reelle(l, s, 2);
        }
        s.text = l.zeile();
        // Other versions read the text line but drop it.
        if (!version2)
            s.text.clear();
        const int32_t begrenzung = l.ganz();
        const int32_t position = l.ganz();
        s.schrift = l.zeile();
        s.z.push_back(l.reell()); // text height
        const int32_t nachkomma = l.ganz();
        s.z.push_back(l.reell()); // terminator size
        // The terminator pen gets the same 0..24 rule as a P record.
        int32_t stift = l.ganz();
        if (stift < 0 || stift > 24)
            stift = 0;
        reelle(l, s, 3);
        s.ganz = {art, begrenzung, position, nachkomma, stift};
        return true;
    }
    case 'T':
        reelle(l, s, 5);
        // Each of the six truth values is stored as 1 or 0.
        for (int i = 0; i < 6; ++i)
            s.ganz.push_back(l.wahr() ? 1 : 0);
        s.text = l.zeile();
        s.schrift = l.zeile();
        return true;
    case 'D': {
        reelle(l, s, 5);
        s.schrift = l.zeile();
        int32_t format = l.ganz();
        // A format byte of 0 is read as 4.
        if (format == 0)
            format = 4;
        s.ganz = {format};
        const int32_t n = l.ganz();
        // A paragraph text needs at least one line and at most rwa_hoechstzeilen; any other count
        // is damage.
        if (n < 1 || n > rwa_hoechstzeilen)
            throw EDefekt{};
        for (int32_t i = 0; i < n; ++i) {
            QString text = l.zeile();
            // Only in files whose version line is "***Parameter***".
            if (parameter && text.isEmpty()) {
                // An empty paragraph of the oldest files; the two lines after it go.
                l.zeile();
                l.zeile();
                s.zeilen.emplace_back(QStringLiteral(" \r"), QStringLiteral("0"));
                continue;
            }
            QString format_ = l.zeile();
            // For example, the lines "Hallo", "", "0000" give the text "Hallo\r" with the format
            // "0000". On the last line (i + 1 == n) an empty format line is kept as it is.
            if (!text.isEmpty() && format_.isEmpty() && i + 1 < n) {
                // An older file's paragraph end: the format line follows.
                text += QLatin1Char('\r');
                format_ = l.zeile();
            }
            s.zeilen.emplace_back(text, format_);
        }
        return true;
    }
    default:
        // rwa_lesen then drops the record. Its data lines, if any, are read on as possible
        // letters.
        return false;
    }
}

QString zahl(double w) { return FloatToStr(w); }

} // namespace

TRwaErgebnis rwa_lesen(const QByteArray &text, bool einzeiligerzahlort, TRwaDatei &d, QString &buchstabe)
{
    // Resets the outputs first, so a keinesignatur result leaves d at its defaults.
    d = TRwaDatei{};
    buchstabe.clear();
    TZeilen l(text);
    try {
        // An empty text gives an empty line here and so keinesignatur, not fehlerhaft.
        if (l.zeile_oder_leer() != QLatin1String("RW"))
            return TRwaErgebnis::keinesignatur;
        kopf_lesen(l, d.kopf);
        // The version only decides two details: whether M keeps its text, and the old empty
        // paragraphs of D.
        const bool version2 = d.kopf.version == QLatin1String("V 2.00");
        const bool parameter = d.kopf.version == QLatin1String("***Parameter***");
        for (;;) {
            // A file that ends before its "Z" is damaged.
            const QString b = l.zeile();
            if (b == QLatin1String("Z"))
                return TRwaErgebnis::gelesen;
            // A line of any other length is skipped, so blank lines between records do no harm.
            if (b.size() != 1)
                continue; // not a letter of the format: skipped
            // Set only while a record is read. If it throws, buchstabe names that letter; a throw
            // in the header leaves it empty.
            buchstabe = b;
            TRwaSatz s;
            s.art = char(b[0].toLatin1());
            if (satz_lesen(l, s, einzeiligerzahlort, version2, parameter))
                d.saetze.push_back(std::move(s));
            buchstabe.clear();
        }
    } catch (const EDefekt &) {
        // On either failure d holds what was read so far.
        return TRwaErgebnis::fehlerhaft;
    } catch (const std::bad_alloc &) {
        // Allocations here are bounded by the record limits but can still fail, and that counts as
        // a damaged file too.
        return TRwaErgebnis::fehlerhaft;
    }
}

TRwaErgebnis rwa_datei_laden(const QString &datei, TDateiinhalt &inhalt, QString &meldung)
{
    // The path in the native form between German quotation marks, for the messages below.
    const QString name = QStringLiteral("„") + QDir::toNativeSeparators(datei) + QStringLiteral("“");
    // At first only the first three bytes are read, so a file that is not an exchange file is
    // rejected without reading it whole.
    if (!inhalt.anfang_oeffnen(datei, rwa_hoechstgroesse + 1) || !inhalt.nachlesen(3)) {
        const TDateifehler::Art art = inhalt.fehler().art;
        // For a missing file or an unreadable name, the file error's own text is used; every other
        // failure gets one general sentence.
        meldung = art == TDateifehler::keinedatei || art == TDateifehler::unlesbarername
                      ? inhalt.fehler().text(datei)
                      : QStringLiteral("Die Datei ") + name + QStringLiteral(" kann nicht gelesen werden.");
        return TRwaErgebnis::fehlerhaft;
    }
    // The signature line decides before anything else is read.
    const QByteArray &anfang = inhalt.bytes();
    if (anfang.isEmpty()) {
        meldung = QStringLiteral("Die Datei ") + name + QStringLiteral(" ist leer und enthält keine Zeichnung.");
        return TRwaErgebnis::keinesignatur;
    }
    // "RW" must be followed by CR, LF or nothing. "RW\r" passes, "RWA" fails, and a two-byte "RW"
    // passes.
    if (!anfang.startsWith("RW") || (anfang.size() == 3 && anfang[2] != '\r' && anfang[2] != '\n')) {
        meldung = QStringLiteral("Die Datei ") + name +
                  QStringLiteral(" ist keine RWA-Austauschdatei: ihre erste Zeile lautet nicht „RW“.");
        return TRwaErgebnis::keinesignatur;
    }
    // The bytes the signature was judged on; a full read shorter than this counts as unreadable.
    const qsizetype signatur = anfang.size();
    if (!inhalt.auf_daten_begrenzen()) {
        meldung = QStringLiteral("Die Datei ") + name + QStringLiteral(" kann nicht gelesen werden.");
        return TRwaErgebnis::fehlerhaft;
    }
    // A told length decides before the text is read, one found by reading after it.
    const QString zugross = QStringLiteral("Die Datei ") + name + QStringLiteral(" ist zu groß für eine RWA-Austauschdatei.");
    // With a known file size, the limit is checked before the rest is read; otherwise it is
    // checked on the bytes actually read.
    if (inhalt.dateigroesse() > 0 && inhalt.groesse() > rwa_hoechstgroesse) {
        meldung = zugross;
        return TRwaErgebnis::fehlerhaft;
    }
    const bool gelesen = inhalt.nachlesen(inhalt.groesse());
    if (inhalt.bytes().size() > rwa_hoechstgroesse) {
        meldung = zugross;
        return TRwaErgebnis::fehlerhaft;
    }
    if (!gelesen || !inhalt.vollstaendig() || inhalt.bytes().size() < signatur) {
        meldung = QStringLiteral("Die Datei ") + name + QStringLiteral(" kann nicht gelesen werden.");
        return TRwaErgebnis::fehlerhaft;
    }
    return TRwaErgebnis::gelesen;
}

QString rwa_fehlermeldung(const QString &buchstabe)
{
    // Falls back to a German text when the system text 60104 is empty. The letter is appended even
    // when it is empty.
    const QString text = systemtext60104.isEmpty()
                             ? QStringLiteral("Die gewählte Austauschdatei ist fehlerhaft und kann nicht verwendet werden.")
                             : systemtext60104;
    return text + QStringLiteral(" CodeFeld: ") + buchstabe;
}

QByteArray rwa_text(const TRwaDatei &d)
{
    QString t;
    // Only a size hint; the text grows past it as needed.
    t.reserve(int(64 + d.saetze.size() * 40));
    // Every value becomes one line ending in CR LF. For example, "Hallo\r" is written as "Hallo ",
    // so it cannot split into two lines.
    auto z = [&t](const QString &s) {
        QString w = s;
        w.replace(QLatin1Char('\n'), QLatin1Char(' '));
        w.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t += w;
        t += QLatin1String("\r\n");
    };
    auto r = [&z](double w) { z(zahl(w)); };
    auto i = [&z](int64_t w) { z(QString::number(w)); };
    auto b = [&z](bool w) { z(wahrheitstext(w ? 1 : 0)); };
    const TRwaKopf &k = d.kopf;
    z(QStringLiteral("RW"));
    z(k.version);
    z(QStringLiteral("Blattformat"));
    i(k.blattbreite);
    i(k.blatthoehe);
    z(QStringLiteral("Stifte"));
    i(int64_t(k.stifte.size()));
    for (const double s : k.stifte)
        r(s);
    z(QStringLiteral("Planteile"));
    i(k.ebenenanzeigemodus);
    for (const TRwaEbene &e : k.ebenen) {
        z(e.name);
        b(e.sichtbar);
        r(e.massstab);
        i(e.anzeigemodus);
        i(e.aktiveunterebene);
        for (const TRwaUnterebene &u : e.unterebenen) {
            z(u.name);
            // Visibility is always written after a sub-layer name, the form the reader checks
            // first.
            b(u.sichtbar);
        }
        // The empty line ends one layer's sub-layers, and the one after the loop ends the layer
        // list, which are the terminators kopf_lesen waits for.
        z(QString());
    }
    z(QString());
    i(k.aktiveebene);
    i(k.aktiveunterebene);
    z(QStringLiteral("Bemassung"));
    i(k.einheit);
    r(k.einheitenfaktor);
    b(k.toleranzplusminus);
    b(k.toleranznichthochstellen);
    b(k.tildezeichen);
    r(k.massstab);
    b(k.masseinheitanzeigen);
    b(k.englischdezimal);
    b(k.radiusbuchstabe);
    b(k.durchmesserbuchstabe);
    b(k.durchmessersymbol);
    b(k.gradzeichen);
    z(QStringLiteral("***Daten***"));
    for (const TRwaSatz &s : d.saetze) {
        // Y writes only its letter, like any letter without a case below.
        z(QString(QLatin1Char(s.art)));
        auto fuellung = [&] {
            z(s.fuellung.name);
            b(s.fuellung.rand);
            i(s.fuellung.farbe);
        };
        auto punkte = [&] {
            i(int64_t(s.punkte.size()));
            for (const TRwaPunkt &p : s.punkte) {
                r(p.x);
                r(p.y);
            }
        };
        // Writes z[von..bis), stopping early where z is shorter.
        auto reelle = [&](size_t von, size_t bis) {
            for (size_t k2 = von; k2 < bis && k2 < s.z.size(); ++k2)
                r(s.z[k2]);
        };
        // A missing integer is written as 0.
        auto ganz = [&](size_t n) { return n < s.ganz.size() ? s.ganz[n] : 0; };
        switch (s.art) {
        case 'C': case 'P': case 'S': case 'E': case 'H': i(s.wert); break;
        case 'L': case 'R': case 'W': case 'O': reelle(0, 4); break;
        case 'I': case 'G': reelle(0, 4); z(s.text); break;
        case 'X': z(s.text); break;
        case 'K': case 'k':
            reelle(0, 8);
            if (s.art == 'k')
                fuellung();
            break;
        case 'F': case 'f': case 'A': case 'a':
            punkte();
            if (s.art == 'f' || s.art == 'a')
                fuellung();
            break;
        case 'V':
            i(int64_t(s.punkte.size()));
            i(ganz(0));
            i(ganz(1));
            i(ganz(2));
            for (const TRwaPunkt &p : s.punkte) {
                r(p.x);
                r(p.y);
            }
            break;
        case 'B': case 'b':
            reelle(0, 7);
            if (s.art == 'b')
                fuellung();
            break;
        case 'M':
            reelle(0, 8);
            i(ganz(0));
            // Always the two-line number position, i.e. the form read when einzeiligerzahlort is
            // false.
            reelle(8, 10);
            z(s.text);
            i(ganz(1));
            i(ganz(2));
            z(s.schrift);
            reelle(10, 11);
            i(ganz(3));
            reelle(11, 12);
            i(ganz(4));
            reelle(12, 15);
            break;
        case 'T':
            reelle(0, 5);
            // Each flag is written as a truth text, nonzero meaning true.
            for (size_t n = 0; n < 6; ++n)
                b(ganz(n) != 0);
            z(s.text);
            z(s.schrift);
            break;
        case 'D':
            reelle(0, 5);
            z(s.schrift);
            i(ganz(0));
            i(int64_t(s.zeilen.size()));
            for (const auto &[text, format] : s.zeilen) {
                z(text);
                z(format);
            }
            break;
        default: break;
        }
    }
    z(QStringLiteral("Z"));
    // The whole file is built as text and converted in one step at the end.
    return text_zu_ansi(t);
}
