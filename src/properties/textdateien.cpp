#include "properties/textdateien.h"

#include "platform/ansi.h"
#include "platform/grundtypen.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The bits of an attribute byte, as in TFormatabsatz::werte; hoch and tief are set only through
// hoehenlage, which clears both before it sets one.
constexpr uint8_t fett = 1, kursiv = 2, unterstrichen = 4, durchgestrichen = 8, hintergrund = 16,
                  hoch = 32, tief = 64;

const QString zu_gross = QStringLiteral("Die Datei ist zu groß: Es werden nur Dateien bis 4 MB gelesen.");

// Collects paragraphs up to a limit. A break after the last paragraph that fits only counts
// as more text when something follows it.
struct Sammler {
    // Filled in place; the readers clear it before collecting.
    TFormattext &text;
    // The most paragraphs kept; the readers pass at least 1.
    int maximum;
    // Set once a character or a paragraph mark arrives after the limit was reached; from then on
    // everything is dropped.
    bool abgeschnitten = false;
    // The limit is reached but nothing has followed yet, so the text is not yet counted as cut
    // off.
    bool wartend = false;

    bool voll() const { return abgeschnitten; }
    void zeichen(QChar c, uint8_t wert)
    {
        // The assignment inside the condition turns a pending limit into a cut-off text the moment
        // anything follows it.
        if (abgeschnitten || (wartend && (abgeschnitten = true)))
            return;
        if (text.empty())
            text.emplace_back();
        text.back().text.append(c);
        text.back().werte.push_back(wert);
    }
    void absatz()
    {
        if (abgeschnitten || (wartend && (abgeschnitten = true)))
            return;
        if (text.empty())
            text.emplace_back();
        // With maximum 2 the input a, mark, b, mark gives [a, b] with wartend set; a further c
        // then sets abgeschnitten, and end of input leaves it false.
        if (int(text.size()) >= maximum) {
            wartend = true;
            return;
        }
        text.emplace_back();
    }
};

// ---- RTF.

struct Gruppe {
    // The attribute bits in force inside this group.
    uint8_t wert = 0;
    int uc = 1;              // fallback characters after \uN
    // Set by \* and by destinations that are skipped; a nested group inherits it, so the whole
    // destination is dropped.
    bool ueberspringen = false;
    // Only the group that opened with \colortbl has it, because a copy for a nested group clears
    // it.
    bool farbtabelle = false;
};

// The outcome of one control word or symbol: go on, or stop with the message already in fehler.
enum class Ergebnis { weiter, fehler };

class RtfLeser {
public:
    RtfLeser(const QByteArray &d, Sammler &s) : daten(d), sammler(s) {}

    bool lesen(QString &fehler)
    {
        // One more entry than the depth limit, for the outer entry pushed below.
        gruppen.reserve(rtfgruppentiefe + 1);
        // An outer entry sits below the document's own group, so the document's brace is the
        // second entry and only text at depth two or more is kept.
        gruppen.push_back(Gruppe{});
        const qsizetype n = daten.size();
        while (pos < n && !sammler.voll()) {
            const char c = daten[pos];
            if (c == '{') {
                ++pos;
                // Checked before the push: with the outer entry, 200 nested braces still pass and
                // the 201st is refused.
                if (int(gruppen.size()) > rtfgruppentiefe) {
                    fehler = QStringLiteral("Die RTF-Datei ist beschädigt: Ihre Gruppen sind "
                                            "tiefer als 200 Ebenen verschachtelt.");
                    return false;
                }
                Gruppe g = gruppen.back();
                g.farbtabelle = false;
                gruppen.push_back(g);
                neue_gruppe = true;
                continue;
            }
            if (c == '}') {
                ++pos;
                if (gruppen.back().farbtabelle && farbe_offen)
                    farbe_abschliessen();
                gruppen.pop_back();
                fallback = 0;
                if (gruppen.empty())
                    return true; // the document's group is closed; what follows is not read
                continue;
            }
            if (c == '\\') {
                if (steuerung(fehler) == Ergebnis::fehler)
                    return false;
                continue;
            }
            ++pos;
            neue_gruppe = false;
            // Raw CR and LF in RTF are no paragraph marks; only \par, \line or a backslash before
            // a line end make one.
            if (uchar(c) < 0x20)
                continue; // line ends, tabs, NUL and other controls are no text

            // Inside the colour table, plain text only ends entries with ';'; other characters
            // such as the font names' letters are no text.
            if (gruppen.back().farbtabelle) {
                if (c == ';')
                    farbe_abschliessen();
                continue;
            }
            zeichen(ansi_zeichen(uint8_t(c)));
        }
        return true; // an unclosed group at the end keeps what was read
    }

private:
    const QByteArray &daten;
    Sammler &sammler;
    qsizetype pos = 0;
    std::vector<Gruppe> gruppen;
    bool neue_gruppe = false; // nothing read yet since the group's brace
    int fallback = 0;         // characters still to skip after \uN
    std::vector<TColor> farben;
    int rot = 0, gruen = 0, blau = 0;
    bool farbe_offen = false;

    Gruppe &g() { return gruppen.back(); }

    void zeichen(QChar c)
    {
        if (fallback > 0) {
            --fallback;
            return;
        }
        // Only the document's group holds text; tabs and NUL are no text of a flowing text.
        if (g().ueberspringen || gruppen.size() < 2 || c == QChar(u'\t') || c.isNull())
            return;
        sammler.zeichen(c, g().wert);
    }

    void farbe_abschliessen()
    {
        // An entry without any red, green or blue word, such as the leading ";" of a table, is
        // stored as -1, so index 0 stays the automatic colour.
        farben.push_back(farbe_offen ? RGB(rot, gruen, blau) : TColor(-1));
        rot = gruen = blau = 0;
        farbe_offen = false;
    }

    void bit(uint8_t maske, bool an)
    {
        if (an)
            g().wert |= maske;
        else
            g().wert &= uint8_t(~maske);
    }

    void hoehenlage(uint8_t an)
    {
        g().wert &= uint8_t(~(hoch | tief));
        g().wert |= an;
    }

    void hintergrundfarbe(int32_t index)
    {
        bool an = index > 0;
        // Index 0 and white switch the background bit off, and so does an index whose entry is not
        // known; any other listed colour switches it on.
        if (an && size_t(index) < farben.size() && farben[size_t(index)] == RGB(255, 255, 255))
            an = false;
        bit(hintergrund, an);
    }

    static bool buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    static int hexwert(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    Ergebnis steuerung(QString &fehler)
    {
        const qsizetype n = daten.size();
        ++pos; // the backslash
        if (pos >= n)
            return Ergebnis::weiter;
        const char c = daten[pos];
        if (!buchstabe(c)) {
            ++pos;
            symbol(c);
            neue_gruppe = false;
            return Ergebnis::weiter;
        }
        const qsizetype anfang = pos;
        while (pos < n && buchstabe(daten[pos]))
            ++pos;
        // The letters are counted before the word is copied, so an overlong word is refused
        // without being stored.
        if (pos - anfang > 32) {
            fehler = QStringLiteral("Die RTF-Datei ist beschädigt: Ein Steuerwort ist länger als "
                                    "32 Buchstaben.");
            return Ergebnis::fehler;
        }
        const QByteArray wort = daten.mid(anfang, pos - anfang);
        bool mitzahl = false;
        int64_t zahl = 0;
        bool negativ = false;
        // A minus sign counts only when a digit follows; otherwise it stays for the main loop as
        // text.
        if (pos < n && daten[pos] == '-' && pos + 1 < n && daten[pos + 1] >= '0' && daten[pos + 1] <= '9') {
            negativ = true;
            ++pos;
        }
        const qsizetype ziffern = pos;
        while (pos < n && daten[pos] >= '0' && daten[pos] <= '9') {
            // More than ten digits are refused before the sum can overflow; ten digits can still
            // exceed the 32-bit range, which the next check catches.
            if (pos - ziffern >= 10) {
                fehler = QStringLiteral("Die RTF-Datei ist beschädigt: Eine Zahl ist zu groß.");
                return Ergebnis::fehler;
            }
            zahl = zahl * 10 + (daten[pos] - '0');
            mitzahl = true;
            ++pos;
        }
        if (negativ)
            zahl = -zahl;
        if (zahl > INT32_MAX || zahl < INT32_MIN) {
            fehler = QStringLiteral("Die RTF-Datei ist beschädigt: Eine Zahl ist zu groß.");
            return Ergebnis::fehler;
        }
        // A single space ends the control word and belongs to it; a second space is text.
        if (pos < n && daten[pos] == ' ')
            ++pos;
        // Tells wort_anwenden whether this word came right after its group's brace, which
        // \colortbl needs in order to count.
        const bool erstes = neue_gruppe;
        neue_gruppe = false;
        wort_anwenden(wort, mitzahl, int32_t(zahl), erstes);
        return Ergebnis::weiter;
    }

    void symbol(char c)
    {
        switch (c) {
        case '\'': {
            // Two hex digits; an escape cut short takes what digits there are and gives nothing.
            const qsizetype n = daten.size();
            int wert = 0, ziffern = 0;
            // "\'4" followed by a non-digit reads one digit and emits nothing, while "\'e9" emits
            // the Windows-1252 character of byte 0xe9.
            while (ziffern < 2 && pos < n && hexwert(daten[pos]) >= 0) {
                wert = wert * 16 + hexwert(daten[pos]);
                ++pos;
                ++ziffern;
            }
            if (ziffern == 2 && !g().farbtabelle)
                zeichen(ansi_zeichen(uint8_t(wert)));
            break;
        }
        case '\\':
        case '{':
        case '}':
            zeichen(QChar(QLatin1Char(c)));
            break;
        case '~':
            zeichen(QChar(0x00A0));
            break;
        case '_':
            zeichen(QChar(u'-'));
            break;
        case '*':
            g().ueberspringen = true; // no destination of the marked kind is read
            break;
        case '\r':
        case '\n':
            if (!g().ueberspringen)
                sammler.absatz();
            break;
        default:
            if (fallback > 0)
                --fallback;
            break;
        }
    }

    void wort_anwenden(const QByteArray &w, bool mitzahl, int32_t zahl, bool erstes)
    {
        // "\b" and "\b1" switch a bit on and "\b0" switches it off.
        const bool an = !mitzahl || zahl != 0;
        if (w == "fonttbl" || w == "stylesheet" || w == "info" || w == "pict" || w == "object" ||
            w == "filetbl" || w == "listtable" || w == "listoverridetable" || w == "revtbl" ||
            w == "rsidtbl" || w == "header" || w == "footer") {
            g().ueberspringen = true;
        } else if (w == "colortbl") {
            if (erstes && !g().ueberspringen && farben.empty())
                g().farbtabelle = true;
            else
                g().ueberspringen = true;
        } else if (g().farbtabelle) {
            if (w == "red")
                rot = std::clamp(zahl, 0, 255), farbe_offen = true;
            else if (w == "green")
                gruen = std::clamp(zahl, 0, 255), farbe_offen = true;
            else if (w == "blue")
                blau = std::clamp(zahl, 0, 255), farbe_offen = true;
        } else if (w == "bin") {
            // Raw bytes of an embedded object.
            if (mitzahl && zahl > 0)
                pos = std::min<qsizetype>(daten.size(), pos + zahl);
        } else if (w == "u") {
            int32_t code = zahl;
            if (code < 0)
                code += 65536;
            fallback = 0;
            if (code >= 0 && code <= 0xFFFF)
                zeichen(QChar(char16_t(code)));
            fallback = std::max(0, g().uc);
        } else if (w == "uc") {
            g().uc = std::clamp(zahl, 0, 16);
        } else if (w == "par" || w == "line") {
            // A paragraph mark ends any pending fallback.
            fallback = 0;
            if (!g().ueberspringen)
                sammler.absatz();
        } else if (w == "b") {
            bit(fett, an);
        } else if (w == "i") {
            bit(kursiv, an);
        } else if (w == "ul") {
            bit(unterstrichen, an);
        } else if (w == "ulnone") {
            bit(unterstrichen, false);
        } else if (w == "strike") {
            bit(durchgestrichen, an);
        } else if (w == "super") {
            hoehenlage(hoch);
        } else if (w == "sub") {
            hoehenlage(tief);
        } else if (w == "nosupersub") {
            hoehenlage(0);
        } else if (w == "up") {
            hoehenlage(mitzahl && zahl == 0 ? 0 : hoch);
        } else if (w == "dn") {
            hoehenlage(mitzahl && zahl == 0 ? 0 : tief);
        } else if (w == "plain") {
            g().wert = 0;
        } else if (w == "highlight" || w == "cb" || w == "chcbpat") {
            hintergrundfarbe(mitzahl ? zahl : 0);
        }
        // \tab and every other word: nothing
    }
};

// ---- Plain text.

bool gueltiges_utf8_mit_umlauten(const QByteArray &daten, QString &text)
{
    // Pure ASCII gives false, so the caller decodes it as Windows-1252, which gives the same
    // characters.
    bool mehrbyte = false;
    for (char c : daten)
        if (uchar(c) >= 0x80) {
            mehrbyte = true;
            break;
        }
    if (!mehrbyte)
        return false;
    // A stateless decoder reports an invalid or cut sequence through hasError, so such bytes fall
    // back to Windows-1252.
    QStringDecoder dekoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = dekoder.decode(daten);
    return !dekoder.hasError();
}

void zeilen_sammeln(const QString &inhalt, Sammler &s)
{
    const qsizetype n = inhalt.size();
    bool offen = false; // characters since the last line end
    // Stops as soon as the collector counts the text as cut off.
    for (qsizetype k = 0; k < n && !s.voll(); ++k) {
        const QChar c = inhalt[k];
        if (c == QChar(u'\r') || c == QChar(u'\n')) {
            // CR LF counts as one line end; lone CR or LF each end a line too.
            if (c == QChar(u'\r') && k + 1 < n && inhalt[k + 1] == QChar(u'\n'))
                ++k;
            if (s.text.empty())
                s.text.emplace_back();
            // A line end that is the last character opens no paragraph: "a\r\nb\r\n" gives [a, b],
            // and "a\n\n" gives [a, ""].
            if (k + 1 < n)
                s.absatz();
            offen = false;
            continue;
        }
        if (c == QChar(u'\t') || c == QChar(u'\0'))
            continue;
        s.zeichen(c, 0);
        offen = true;
    }
    (void)offen;
}

void rtf_zeichen(QByteArray &aus, QChar c)
{
    const char16_t u = c.unicode();
    // The three RTF special characters are escaped with a backslash.
    if (u == u'\\' || u == u'{' || u == u'}') {
        aus.append('\\');
        aus.append(char(u));
        return;
    }
    // Printable ASCII is written as it is.
    if (u >= 0x20 && u < 0x7F) {
        aus.append(char(u));
        return;
    }
    uint8_t byte = 0;
    // Characters above 0x7F that Windows-1252 holds are written as \'hh in lower-case hex.
    if (u >= 0x80 && ansi_byte(c, byte)) {
        static const char hex[] = "0123456789abcdef";
        aus.append("\\'");
        aus.append(hex[byte >> 4]);
        aus.append(hex[byte & 15]);
        return;
    }
    aus.append("\\u");
    aus.append(QByteArray::number(int(int16_t(u))));
    aus.append('?');
}

} // namespace

bool rtf_lesen(const QByteArray &daten, TFormattext &text, QString &fehler, int maxabsaetze,
               bool *abgeschnitten)
{
    // The outputs are reset first, so an early return leaves no text from an earlier call.
    text.clear();
    fehler.clear();
    if (abgeschnitten)
        *abgeschnitten = false;
    if (daten.size() > textdateigrenze) {
        fehler = zu_gross;
        return false;
    }
    // A maximum below 1 still allows one paragraph.
    Sammler s{text, std::max(1, maxabsaetze)};
    RtfLeser leser(daten, s);
    if (!leser.lesen(fehler)) {
        text.clear();
        return false;
    }
    // At least one, possibly empty, paragraph is returned.
    if (text.empty())
        text.emplace_back();
    // The paragraph mark of the last paragraph opens no new one.
    if (!s.abgeschnitten && text.size() > 1 && text.back().text.isEmpty())
        text.pop_back();
    if (abgeschnitten)
        *abgeschnitten = s.abgeschnitten;
    return true;
}

bool textdatei_lesen(const QByteArray &daten, TFormattext &text, QString &fehler, int maxabsaetze,
                     bool *abgeschnitten)
{
    text.clear();
    fehler.clear();
    if (abgeschnitten)
        *abgeschnitten = false;
    if (daten.size() > textdateigrenze) {
        fehler = zu_gross;
        return false;
    }
    // Data that start with the UTF-8 mark are decoded without it; otherwise valid multibyte UTF-8,
    // and failing that Windows-1252.
    QString inhalt;
    if (daten.startsWith("\xEF\xBB\xBF"))
        inhalt = QString::fromUtf8(daten.mid(3));
    else if (!gueltiges_utf8_mit_umlauten(daten, inhalt))
        inhalt = ansi_zu_text(daten);
    Sammler s{text, std::max(1, maxabsaetze)};
    zeilen_sammeln(inhalt, s);
    if (text.empty())
        text.emplace_back();
    if (abgeschnitten)
        *abgeschnitten = s.abgeschnitten;
    return true;
}

bool formattext_lesen(const QByteArray &daten, TFormattext &text, QString &fehler, int maxabsaetze,
                      bool *abgeschnitten)
{
    // At most 64 leading spaces, CRs, LFs and tabs are passed over when looking for the RTF start.
    qsizetype anfang = 0;
    while (anfang < daten.size() && anfang < 64 &&
           (daten[anfang] == ' ' || daten[anfang] == '\r' || daten[anfang] == '\n' || daten[anfang] == '\t'))
        ++anfang;
    // The whole data, leading white space included, go to the reader that was chosen.
    if (QByteArrayView(daten).sliced(anfang).startsWith("{\\rtf"))
        return rtf_lesen(daten, text, fehler, maxabsaetze, abgeschnitten);
    return textdatei_lesen(daten, text, fehler, maxabsaetze, abgeschnitten);
}

QByteArray rtf_schreiben(const TFormattext &text, const QString &schrift, double punkte)
{
    QByteArray aus("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil ");
    for (QChar c : schrift)
        if (c != QChar(u';'))
            rtf_zeichen(aus, c);
    // Colour index 1 is silver, which \highlight1 below refers to; index 0 is left as the
    // automatic colour.
    aus.append(";}}\r\n{\\colortbl ;\\red192\\green192\\blue192;}\r\n\\pard");
    // The size in half points: 12 points give \fs24; the value is held to 2..3276, and a
    // non-finite size gives 20.
    const int halbpunkte = std::isfinite(punkte) ? std::clamp(int(std::lround(punkte * 2)), 2, 3276) : 20;
    const QByteArray grundformat = "\\plain\\f0\\fs" + QByteArray::number(halbpunkte);
    for (size_t a = 0; a < text.size(); ++a) {
        const TFormatabsatz &absatz = text[a];
        // -1 matches no byte value, so the first character of every paragraph writes its format.
        int letzter = -1;
        for (qsizetype k = 0; k < absatz.text.size(); ++k) {
            const uint8_t w = size_t(k) < absatz.werte.size() ? absatz.werte[size_t(k)] : 0;
            // A format is written only where the value changes; each one starts with \plain, so
            // switched-off bits need no words of their own: bold then plain writes
            // "\plain\f0\fs24\b a\plain\f0\fs24 b".
            if (w != letzter) {
                aus.append(grundformat);
                if (w & fett) aus.append("\\b");
                if (w & kursiv) aus.append("\\i");
                if (w & unterstrichen) aus.append("\\ul");
                if (w & durchgestrichen) aus.append("\\strike");
                if (w & hintergrund) aus.append("\\highlight1");
                if (w & hoch) aus.append("\\up6");
                else if (w & tief) aus.append("\\dn6");
                aus.append(' ');
                letzter = w;
            }
            rtf_zeichen(aus, absatz.text[k]);
        }
        // Every paragraph ends with \par, the last included; rtf_lesen drops the empty paragraph
        // that this leaves at the end.
        aus.append("\\par\r\n");
    }
    aus.append("}\r\n");
    return aus;
}

QByteArray textdatei_schreiben(const TFormattext &text)
{
    QByteArray aus;
    // Each paragraph, the last included, ends with CR LF; the attribute bytes are not written.
    for (const TFormatabsatz &absatz : text) {
        aus.append(text_zu_ansi(absatz.text));
        aus.append("\r\n");
    }
    return aus;
}
