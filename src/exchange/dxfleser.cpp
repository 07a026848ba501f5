#include "exchange/dxfleser.h"

#include "platform/ansi.h"
#include "platform/canvas.h"
#include "platform/dateiinhalt.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>
#include <array>
#include <cctype>
#include <cstdlib>
#include <atomic>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace {

constexpr double pi = std::numbers::pi;
// dxflib reads lines into a buffer of 1024 characters and stalls on longer ones.
constexpr size_t hoechstzeile = 1000;

QString beschaedigt() { return QStringLiteral("Die DXF-Datei ist beschädigt oder unvollständig."); }
QString zugross() { return QStringLiteral("Die DXF-Datei ist zu groß."); }

std::string_view getrimmt(std::string_view s)
{
    auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (!s.empty() && leer(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && leer(s.back()))
        s.remove_suffix(1);
    return s;
}

// The comment the check puts into a multi-line text with columns for each of their numbers:
// the group code and its value.
constexpr std::string_view spaltenkennung = "MTEXT-Spalten ";

// Whether the text is a real number as dxflib reads one ("," as "."), and nothing else: a sign,
// digits with a decimal point, an exponent. Checked by its characters alone, as the pre-check
// sees every coordinate of the file.
bool zahltext(std::string_view s)
{
    auto ziffer = [&](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    size_t i = 0, ziffern = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    for (; ziffer(i); ++i)
        ++ziffern;
    if (i < s.size() && (s[i] == '.' || s[i] == ','))
        for (++i; ziffer(i); ++i)
            ++ziffern;
    if (ziffern == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (!ziffer(i))
            return false;
        while (ziffer(i))
            ++i;
    }
    return i == s.size();
}

// The value of a number the check needs itself; 0 for what is none.
double zahlwert(std::string_view s)
{
    if (!zahltext(s) || s.size() > 64)
        return 0;
    std::string t(s);
    std::replace(t.begin(), t.end(), ',', '.');
    const double v = std::strtod(t.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

// A whole decimal number, an optional sign before it.
bool ganzzahl(std::string_view s, int64_t &wert)
{
    s = getrimmt(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-')
            return false;
    }
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    return !s.empty() && fehler == std::errc() && ende == s.data() + s.size();
}

// The checked text for dxflib. dxflib hands the group codes on (processCodeValuePair) only
// when it reads a file: the text goes piece by piece into an unnamed file in memory, else
// (no such file to be had) into a string for dxflib's stream reader.
class TDxflibText {
public:
    TDxflibText() : fd_(memfd_create("dxf", MFD_CLOEXEC)) {}
    ~TDxflibText()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDxflibText(const TDxflibText &) = delete;
    TDxflibText &operator=(const TDxflibText &) = delete;

    // One group: its code, its value.
    void gruppe(int64_t code, std::string_view wert)
    {
        char ziffern[24];
        const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, code).ptr;
        *ende = '\n';
        text_.append(ziffern, size_t(ende - ziffern) + 1);
        text_ += wert;
        text_ += '\n';
        if (fd_ >= 0 && text_.size() >= dxf_lesestueck)
            schreiben();
    }
    // Lines as they are.
    void roh(std::string_view zeilen)
    {
        text_ += zeilen;
        if (fd_ >= 0 && text_.size() >= dxf_lesestueck)
            schreiben();
    }
    // Whatever is still held goes into the file.
    void abschliessen()
    {
        if (fd_ >= 0)
            schreiben();
    }
    int datei() const { return fd_; }
    const std::string &text() const { return text_; }
    size_t groesse() const { return geschrieben_ + text_.size(); }

    // What the text holds from byte von to bis, after abschliessen; false when it cannot be read.
    bool auslesen(size_t von, size_t bis, std::string &ziel) const
    {
        if (fd_ < 0) {
            ziel.append(text_, von, bis - von);
            return true;
        }
        const size_t alt = ziel.size();
        ziel.resize(alt + (bis - von));
        size_t gelesen = 0;
        while (gelesen < bis - von) {
            const ssize_t n = ::pread(fd_, ziel.data() + alt + gelesen, bis - von - gelesen, off_t(von + gelesen));
            if (n <= 0)
                return false;
            gelesen += size_t(n);
        }
        return true;
    }

private:
    void schreiben()
    {
        size_t fertig = 0;
        while (fertig < text_.size()) {
            const ssize_t n = ::write(fd_, text_.data() + fertig, text_.size() - fertig);
            if (n <= 0) {
                // The file takes no more: what it holds comes back into the string.
                text_.erase(0, fertig);
                zurueckholen();
                return;
            }
            fertig += size_t(n);
        }
        geschrieben_ += fertig;
        text_.clear();
    }
    void zurueckholen()
    {
        std::string alt(geschrieben_, '\0');
        size_t gelesen = 0;
        while (gelesen < alt.size()) {
            const ssize_t n = ::pread(fd_, alt.data() + gelesen, alt.size() - gelesen, off_t(gelesen));
            if (n <= 0)
                break;
            gelesen += size_t(n);
        }
        alt.resize(gelesen);
        text_.insert(0, alt);
        ::close(fd_);
        fd_ = -1;
    }

    int fd_;
    size_t geschrieben_ = 0;
    std::string text_;
};

// Where a large entities section is cut, the parts get the section's head and end.
constexpr std::string_view teilkopf = "0\nSECTION\n2\nENTITIES\n";
constexpr std::string_view teilfuss = "0\nENDSEC\n0\nEOF\n";

// A part of the checked text and the entities it holds, so the model's list grows only once.
struct TTeil {
    std::unique_ptr<TDxflibText> text = std::make_unique<TDxflibText>();
    size_t eintraege = 0;
    size_t kopf = 0; // the bytes put before the part's own
};

// Before these an entities section may be cut: their meaning depends on no entity before them.
bool schnittstelle(std::string_view typ)
{
    return typ == "LINE" || typ == "POINT" || typ == "CIRCLE" || typ == "ARC" || typ == "TEXT" ||
           typ == "LWPOLYLINE" || typ == "ELLIPSE" || typ == "SOLID" || typ == "3DFACE";
}

// The sheets' names as the file's LAYOUT objects give them, tied to the paper space blocks by
// the handles of the block records (a record names its layout, a layout its record).
struct TBlattnamen {
    struct TEintrag {
        std::string griff, name, verweis;
        int reihenfolge = -1;
    };
    std::vector<TEintrag> satzeintraege; // BLOCK_RECORD: its name and its layout's handle
    std::vector<TEintrag> layouts;       // LAYOUT: its name and its block record's handle
    bool imlayoutteil = false;           // after the group 100 "AcDbLayout"

    void gruppe(const std::string &satz, int64_t code, std::string_view w)
    {
        // More entries than any drawing has sheets: a damaged file, not read further.
        constexpr size_t hoechstens = 100000;
        if (code == 0) {
            imlayoutteil = false;
            if (w == "BLOCK_RECORD" && satzeintraege.size() < hoechstens)
                satzeintraege.emplace_back();
            else if (w == "LAYOUT" && layouts.size() < hoechstens)
                layouts.emplace_back();
            return;
        }
        const bool satzeintrag = satz == "BLOCK_RECORD" && !satzeintraege.empty();
        const bool layout = satz == "LAYOUT" && !layouts.empty();
        if (!satzeintrag && !layout)
            return;
        TEintrag &e = satzeintrag ? satzeintraege.back() : layouts.back();
        const std::string wert(w.substr(0, 256));
        if (code == 5)
            e.griff = gross(wert);
        else if (satzeintrag && code == 2)
            e.name = wert;
        else if (satzeintrag && code == 340)
            e.verweis = gross(wert);
        else if (layout && code == 1)
            e.name = wert;
        else if (layout && code == 100)
            imlayoutteil = wert == "AcDbLayout";
        else if (layout && code == 330 && imlayoutteil)
            e.verweis = gross(wert);
        else if (layout && code == 71)
            e.reihenfolge = int(std::clamp(std::strtol(wert.c_str(), nullptr, 10), 0L, 100000L));
    }

    // The layout of each block record by the record's name (upper case, as decoded): the
    // record's own link first, else the layout that names the record.
    QHash<QString, const TEintrag *> layouts_der_bloecke(const std::function<QString(const std::string &)> &text) const
    {
        std::unordered_map<std::string, const TEintrag *> nach_griff, nach_verweis;
        for (const TEintrag &l : layouts) {
            if (l.name.empty())
                continue;
            if (!l.griff.empty())
                nach_griff.emplace(l.griff, &l);
            if (!l.verweis.empty())
                nach_verweis.emplace(l.verweis, &l);
        }
        QHash<QString, const TEintrag *> ergebnis;
        for (const TEintrag &r : satzeintraege) {
            const TEintrag *l = nullptr;
            if (auto t = nach_griff.find(r.verweis); !r.verweis.empty() && t != nach_griff.end())
                l = t->second;
            else if (auto v = nach_verweis.find(r.griff); !r.griff.empty() && v != nach_verweis.end())
                l = v->second;
            if (l)
                ergebnis.insert(text(r.name).toUpper(), l);
        }
        return ergebnis;
    }

private:
    static std::string gross(std::string t)
    {
        for (char &c : t)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return t;
    }
};

// Checks the group structure line by line and rebuilds the text for dxflib: code lines as
// numbers, value lines cut to what dxflib's buffer holds. The file may come in pieces.
// A large entities section is cut into parts: the first holds what precedes the entities,
// each further one a stretch of them, the last also what follows.
class TPruefung {
public:
    explicit TPruefung(int64_t groesse) : n_(groesse) { teile.emplace_back(); }

    // Takes the complete lines of daten, the file's next bytes; an unfinished last line waits
    // for more unless ende. The bytes taken; false in ok_ on damage.
    size_t zeilen(std::string_view daten, bool ende)
    {
        size_t genommen = 0;
        if (!binaergeprueft_ && (daten.size() >= 18 || ende)) {
            binaergeprueft_ = true;
            if (daten.starts_with("AutoCAD Binary DXF")) {
                fehler_ = QStringLiteral("Binäre DXF-Dateien werden nicht gelesen; bitte als ASCII-DXF speichern.");
                ok_ = false;
            } else if (n_ > dxf_hoechstgroesse) {
                fehler_ = zugross();
                ok_ = false;
            }
        }
        while (ok_ && !fertig_ && genommen < daten.size()) {
            const char *p = daten.data() + genommen, *const bis = daten.data() + daten.size();
            while (p < bis && *p != '\n' && *p != '\r')
                ++p;
            const size_t e = size_t(p - daten.data());
            size_t danach = e + 1;
            if (e == daten.size()) {
                // A line far longer than any a DXF file holds: no DXF (a file of zeros, say),
                // refused before the rest is read.
                const size_t offen = daten.size() - genommen;
                if (offen > (wertfehlt_ ? dxf_lesestueck : size_t(256))) {
                    ok_ = false;
                    fehler_ = beschaedigt();
                    break;
                }
                if (!ende)
                    break;
            } else if (daten[e] == '\r') {
                if (e + 1 == daten.size() && !ende)
                    break; // a '\n' may follow in the next piece
                if (e + 1 < daten.size() && daten[e + 1] == '\n')
                    ++danach;
            }
            danach = std::min(danach, daten.size() + 1);
            const std::string_view zeile = daten.substr(genommen, e - genommen);
            pos_ += int64_t(danach - genommen);
            genommen = std::min(danach, daten.size());
            verarbeiten(zeile);
        }
        return genommen;
    }

    // Whether the end marker has been read: what follows it is not looked at.
    bool fertig() const { return fertig_; }

    // After the last line: false with a message unless the file was whole.
    bool ende(QString &fehler)
    {
        if (ok_ && (wertfehlt_ || !hatabschnitt_ || !letztes_eof_)) {
            ok_ = false;
            fehler_ = beschaedigt();
        }
        if (!ok_)
            fehler = fehler_;
        return ok_;
    }
    bool ok() const { return ok_; }

    std::vector<TTeil> teile;
    // Whether the parts can be read apart: after the start of the entities nothing changes what
    // they take from before (header values, layers, line types, blocks), and one EOF ends it all.
    bool teilbar() const { return teile.size() > 1 && lage_ != TLage::ungeteilt && eofs_ == 1; }
    TBlattnamen blattnamen;

private:
    void verarbeiten(std::string_view zeile)
    {
        if (!wertfehlt_) {
            if (getrimmt(zeile).empty() && pos_ >= n_) {
                fertig_ = true; // a last empty line
                return;
            }
            if (!ganzzahl(zeile, code_) || code_ < 0 || code_ > 1071) {
                ok_ = false;
                fehler_ = beschaedigt();
                return;
            }
            wertfehlt_ = true;
            return;
        }
        wertfehlt_ = false;
        // dxflib's file reader ends a value at its first NUL byte, its stream reader does not:
        // cut here, both read the same.
        zeile = zeile.substr(0, zeile.find('\0'));
        const std::string_view w = getrimmt(zeile);
        letztes_eof_ = code_ == 0 && w == "EOF";
        eofs_ += letztes_eof_;
        if (code_ == 0) {
            satz_.assign(w.substr(0, 32));
            eingebettet_ = false;
        }
        if (code_ == 0 || satz_ == "BLOCK_RECORD" || satz_ == "LAYOUT")
            blattnamen.gruppe(satz_, code_, w);
        const bool abschnittsname = code_ == 2 && warabschnittsbeginn_;
        if (code_ == 0) {
            warabschnittsbeginn_ = w == "SECTION";
            hatabschnitt_ = hatabschnitt_ || warabschnittsbeginn_;
        } else if (abschnittsname) {
            abschnitt_ = w == "ENTITIES" ? TAbschnitt::elemente : w == "BLOCKS" ? TAbschnitt::bloecke : TAbschnitt::anderer;
            warabschnittsbeginn_ = false;
        }
        // The counts dxflib allocates arrays by, in the records it reads them in: each item
        // counted needs a few bytes of what follows.
        if (zaehlt_folgende(satz_, code_)) {
            int64_t zahl = 0;
            if (ganzzahl(w, zahl) && zahl > (n_ - pos_) / 4 + 16) {
                ok_ = false;
                fehler_ = beschaedigt();
                return;
            }
        }
        std::string_view wert = zeile.substr(0, std::min(zeile.size(), hoechstzeile));
        // (dxflib takes entities wherever they stand, also outside an entities section.)
        const bool inelement = code_ != 0;
        if (inelement && satz_ == "MTEXT" && code_ == 101) {
            // The columns of a multi-line text: dxflib would take their numbers for the
            // text's own (insertion point, height, attachment, line spacing). Their kind, width,
            // gutter, height switch and heights are passed on as comments.
            eingebettet_ = getrimmt(wert) == "Embedded Object";
            if (eingebettet_)
                return;
        } else if (inelement && eingebettet_) {
            if (code_ == 71 || code_ == 44 || code_ == 45 || code_ == 73 || code_ == 46) {
                char zahl[32];
                const auto ende = std::to_chars(zahl, zahl + sizeof zahl, zahlwert(w)).ptr;
                teile.back().text->gruppe(999, std::string(spaltenkennung) + std::to_string(code_) + ' ' +
                                                   std::string(zahl, ende));
            }
            return;
        } else if (inelement && code_ >= 10 && code_ <= 59 && !zahltext(w)) {
            // An empty or unreadable number is damage of its entity, which is then left out:
            // dxflib would make a value up (0, or whatever its variable held).
            wert = "1e300";
        }
        if (lage_ == TLage::elemente || lage_ == TLage::danach)
            verfolgen(w, abschnittsname);
        TTeil &teil = teile.back();
        teil.text->gruppe(code_, wert);
        if (code_ == 999 && w.starts_with("dxflib"))
            kennung_ = wert;
        teil.eintraege += code_ == 0 && abschnitt_ == TAbschnitt::elemente;
        if (abschnittsname && abschnitt_ == TAbschnitt::elemente && lage_ == TLage::davor)
            elemente_beginnen();
        // dxflib stops at the end marker; what follows (an end-of-file byte, blanks) is no
        // part of the drawing.
        if (letztes_eof_)
            fertig_ = true;
    }

    // The groups dxflib sizes arrays by: the vertices of a light-weight polyline and of a
    // leader, the knots, control and fit points of a spline.
    static bool zaehlt_folgende(const std::string &satz, int64_t code)
    {
        if (code == 90)
            return satz == "LWPOLYLINE";
        if (code == 76)
            return satz == "LEADER";
        if (code >= 72 && code <= 74)
            return satz == "SPLINE";
        return false;
    }

    // The first entities section begins: a large one is cut from here on.
    void elemente_beginnen()
    {
        lage_ = TLage::ungeteilt;
        const int64_t rest = n_ - pos_;
        int anzahl = dxf_teile;
        if (anzahl <= 0) {
            anzahl = int(std::min(std::thread::hardware_concurrency(), 4u));
            if (anzahl < 2)
                return;
        }
        if (rest < dxf_teilungsschwelle)
            return;
        lage_ = TLage::elemente;
        teilgroesse_ = std::max<size_t>(1, size_t(rest / anzahl));
        teil_anfangen();
    }
    void teil_anfangen()
    {
        teile.back().text->roh(teilfuss);
        TTeil &neu = teile.emplace_back();
        teilhat_ = 0;
        // dxflib reads some values by the version a comment names (MTEXT angles).
        if (!kennung_.empty())
            neu.text->gruppe(999, kennung_);
        neu.text->roh(teilkopf);
        neu.kopf = neu.text->groesse();
    }

    // After the start of the entities: where to cut, and whether the parts may be read apart.
    void verfolgen(std::string_view w, bool abschnittsname)
    {
        const bool satzbeginn = code_ == 0 || code_ == 9; // dxflib begins a record at either
        if (satzbeginn && !satz_beenden()) {
            lage_ = TLage::ungeteilt;
            return;
        }
        if (!satzbeginn)
            satzhat_ |= zaehlgruppe(code_);
        lage_pruefen(w, abschnittsname);
        if (satzbeginn) {
            satzbraucht_ = w == "LWPOLYLINE" ? zaehlgruppe(90)
                           : w == "LEADER"   ? zaehlgruppe(76)
                           : w == "SPLINE"   ? zaehlgruppe(72) | zaehlgruppe(73) | zaehlgruppe(74)
                           : w == "HATCH"    ? zaehlgruppe(92)
                                             : 0;
            satzhat_ = 0;
        }
    }

    // dxflib keeps the vertices of the last LWPOLYLINE and LEADER, the knots and points of the
    // last SPLINE and the loops of the last HATCH until a record names new counts: a record
    // without them takes those of one before it, which a part's own reader has not seen.
    static uint8_t zaehlgruppe(int64_t code)
    {
        switch (code) {
        case 90: return 1;
        case 76: return 2;
        case 72: return 4;
        case 73: return 8;
        case 74: return 16;
        case 92: case 93: return 32; // either starts the hatch's loops afresh
        default: return 0;
        }
    }
    // The record read up to here: false when it takes counts from before its part.
    bool satz_beenden()
    {
        if (satzbraucht_ & ~satzhat_ & ~teilhat_)
            return false;
        teilhat_ |= satzbraucht_ & satzhat_;
        return true;
    }

    void lage_pruefen(std::string_view w, bool abschnittsname)
    {
        // Header values, layers, line types and blocks the parts after would depend on; dxflib
        // begins a record at code 9 as at code 0.
        if ((code_ == 0 || code_ == 9) &&
            (w.starts_with('$') || w == "LAYER" || w == "LTYPE" || w == "BLOCK" || w == "ENDBLK")) {
            lage_ = TLage::ungeteilt;
            return;
        }
        if (code_ == 9) {
            if (w == "SECTION" || w == "ENDSEC" || w == "EOF")
                lage_ = TLage::ungeteilt;
            return;
        }
        if (lage_ == TLage::elemente) {
            if (code_ != 0)
                return;
            if (w == "ENDSEC")
                lage_ = TLage::danach;
            else if (w == "SECTION" || w == "EOF")
                lage_ = TLage::ungeteilt;
            else if (schnittstelle(w) && teile.back().text->groesse() >= teile.back().kopf + teilgroesse_)
                teil_anfangen();
            return;
        }
        // After the entities only sections the model takes nothing from.
        if (abschnittsname) {
            benannt_ = w == "OBJECTS" || w == "THUMBNAILIMAGE" || w == "ACDSDATA";
            if (!benannt_)
                lage_ = TLage::ungeteilt;
            return;
        }
        if (code_ != 0)
            return;
        if (w == "SECTION") {
            if (imabschnitt_)
                lage_ = TLage::ungeteilt;
            imabschnitt_ = true;
            benannt_ = false;
        } else if (w == "ENDSEC") {
            if (!imabschnitt_ || !benannt_)
                lage_ = TLage::ungeteilt;
            imabschnitt_ = false;
        } else if (w != "EOF" && !(imabschnitt_ && benannt_)) {
            lage_ = TLage::ungeteilt;
        }
    }

    const int64_t n_;
    int64_t pos_ = 0;
    int64_t code_ = 0;
    bool ok_ = true, fertig_ = false, binaergeprueft_ = false, wertfehlt_ = false;
    bool warabschnittsbeginn_ = false, hatabschnitt_ = false, letztes_eof_ = false;
    enum class TAbschnitt : uint8_t { anderer, elemente, bloecke } abschnitt_ = TAbschnitt::anderer;
    QString fehler_;
    // Before the entities, in them, after them; ungeteilt: read as one.
    enum class TLage : uint8_t { davor, elemente, danach, ungeteilt } lage_ = TLage::davor;
    size_t teilgroesse_ = 0;
    int eofs_ = 0;
    std::string kennung_; // the last comment naming dxflib's version
    // The count groups the current record's kind would take from before, those it names, and
    // those named in the part so far.
    uint8_t satzbraucht_ = 0, satzhat_ = 0, teilhat_ = 0;
    bool imabschnitt_ = false, benannt_ = false;
    std::string satz_;          // the kind of the record being read
    bool eingebettet_ = false;  // in the columns part of a multi-line text
};

QString dekodieren(const std::string &bytes, QStringDecoder *decoder)
{
    const QByteArray b = QByteArray::fromStdString(bytes);
    if (decoder && decoder->isValid()) {
        QString t = decoder->decode(b);
        decoder->resetState();
        return t;
    }
    return ansi_zu_text(b);
}

// The decoder of the file's texts: UTF-8 from AC1021 on, else its code page.
QStringDecoder dxf_decoder(const TDxfZeichnung &z)
{
    QString name = QStringLiteral("windows-1252");
    if (z.version.compare(QStringLiteral("AC1021"), Qt::CaseInsensitive) >= 0) {
        name = QStringLiteral("UTF-8");
    } else if (z.codeseite.startsWith(QStringLiteral("ANSI_"), Qt::CaseInsensitive)) {
        const QString nummer = z.codeseite.mid(5);
        static const QHash<QString, QString> besondere = {
            {QStringLiteral("932"), QStringLiteral("Shift_JIS")}, {QStringLiteral("936"), QStringLiteral("GBK")},
            {QStringLiteral("949"), QStringLiteral("EUC-KR")}, {QStringLiteral("950"), QStringLiteral("Big5")},
            {QStringLiteral("874"), QStringLiteral("windows-874")}};
        name = besondere.value(nummer, QStringLiteral("windows-") + nummer);
    }
    QStringDecoder d(name.toLatin1().constData());
    return d.isValid() ? std::move(d) : QStringDecoder("windows-1252");
}

// The columns of a multi-line text as its groups give them: from the check's comments (newer
// files) or from its extended data "ACAD" (older files, whose further columns are texts of their
// own named by handle).
struct TMtextspalten {
    std::string kennung;             // the text's handle
    int art = 0;                     // 1 static, 2 filled by height
    double breite = 0, rinne = 0;
    bool autohoehe = false;          // every column sollhoehe high
    double sollhoehe = 0;
    std::vector<double> hoehen;
    std::vector<std::string> verknuepft;

    void gruppe(unsigned code, const std::string &wert)
    {
        auto zahl = [](const char *t) {
            const double v = std::strtod(t, nullptr);
            return std::isfinite(v) && std::abs(v) < dxf_hoechstkoordinate ? v : 0.0;
        };
        auto ganz = [](double v) { return int(std::clamp(v, -1e6, 1e6)); };
        if (code == 5) {
            kennung = std::string(getrimmt(wert));
        } else if (code == 46 && block_ == TBlock::keiner) {
            sollhoehe = zahl(wert.c_str());
        } else if (code == 999 && wert.starts_with(spaltenkennung)) {
            char *rest = nullptr;
            const long c = std::strtol(wert.c_str() + spaltenkennung.size(), &rest, 10);
            setzen(c, zahl(rest));
        } else if (code == 1000) {
            const std::string_view w = getrimmt(wert);
            block_ = w == "ACAD_MTEXT_COLUMN_INFO_BEGIN"      ? TBlock::info
                     : w == "ACAD_MTEXT_COLUMNS_BEGIN"        ? TBlock::spalten
                     : w == "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN" ? TBlock::sollhoehe
                                                              : TBlock::keiner;
            schluessel_ = -1;
            resthoehen_ = 0;
        } else if (code == 1005 && block_ == TBlock::spalten && !getrimmt(wert).empty() && verknuepft.size() < 10000) {
            verknuepft.emplace_back(getrimmt(wert));
        } else if ((code == 1070 || code == 1040) && block_ != TBlock::keiner) {
            // Pairs of a key (1070) and its value; the heights follow their count.
            const double v = zahl(wert.c_str());
            if (resthoehen_ > 0) {
                --resthoehen_;
                setzen(46, v);
            } else if (schluessel_ < 0) {
                schluessel_ = ganz(v);
            } else {
                const int s = std::exchange(schluessel_, -1);
                if (block_ == TBlock::info && s == 50)
                    resthoehen_ = std::clamp(ganz(v), 0, 10000);
                else if (block_ == TBlock::info)
                    setzen(s == 75 ? 71 : s == 79 ? 73 : s == 48 ? 44 : s == 49 ? 45 : -1, v);
                else if (block_ == TBlock::sollhoehe && s == 46)
                    sollhoehe = v;
            }
        }
    }

private:
    // A number by its code in the embedded object: 71 the kind, 44 the width, 45 the gutter,
    // 73 the height switch, 46 a column's height.
    void setzen(long code, double v)
    {
        switch (code) {
        case 71: art = int(std::clamp(v, -1.0, 3.0)); break;
        case 44: breite = v; break;
        case 45: rinne = v; break;
        case 73: autohoehe = v != 0; break;
        case 46:
            if (hoehen.size() < 10000)
                hoehen.push_back(v);
            break;
        default: break;
        }
    }
    enum class TBlock : uint8_t { keiner, info, spalten, sollhoehe } block_ = TBlock::keiner;
    int schluessel_ = -1, resthoehen_ = 0;
};

class TAdapter : public DL_CreationAdapter {
public:
    explicit TAdapter(TDxfZeichnung &z) : z_(z) {}
    // For a part of the entities: decodes texts as the adapter that read what precedes them.
    TAdapter(TDxfZeichnung &teil, const TAdapter &davor) : z_(teil)
    {
        z_.version = davor.z_.version;
        z_.codeseite = davor.z_.codeseite;
        mtextbogenmass_ = davor.mtextbogenmass_;
        decoder_stellen();
    }

    // Whether a version of dxflib ("2.0.1.3") is 2.0.2.0 or older.
    static bool alte_dxflib(std::string_view fassung)
    {
        uint32_t v = 0;
        int teile = 0;
        for (size_t i = 0; i < fassung.size() && teile < 4;) {
            unsigned zahl = 0;
            const auto [ende, fehler] = std::from_chars(fassung.data() + i, fassung.data() + fassung.size(), zahl);
            if (fehler != std::errc() || zahl > 255)
                return false;
            v = (v << 8) | zahl;
            ++teile;
            i = size_t(ende - fassung.data()) + 1;
            if (i - 1 < fassung.size() && fassung[i - 1] != '.')
                break;
        }
        return teile == 4 && v <= 0x02000200;
    }

    // Whether the entities that follow depend on nothing but the tables and the code page.
    bool ruhend() const { return !imblock_ && offen_ < 0 && mtextstuecke_.empty(); }

    void setVariableString(const std::string &key, const std::string &value, int) override
    {
        if (key == "$ACADVER")
            z_.version = QString::fromStdString(value).trimmed();
        else if (key == "$DWGCODEPAGE")
            z_.codeseite = QString::fromStdString(value).trimmed();
        decoder_stellen();
    }
    void setVariableInt(const std::string &key, int value, int) override
    {
        if (key == "$INSUNITS")
            z_.einheiten = value;
        else if (key == "$PDMODE")
            z_.punktdarstellung = value;
    }
    void setVariableDouble(const std::string &key, double value, int) override
    {
        if (key == "$DIMASZ")
            pfeil_ = value;
        else if (key == "$DIMSCALE")
            pfeilmassstab_ = value;
        const double g = pfeil_ * (pfeilmassstab_ > 0 ? pfeilmassstab_ : 1);
        if (std::isfinite(g) && g > 0 && g < dxf_hoechstkoordinate)
            z_.pfeilgroesse = g;
    }
    void setVariableVector(const std::string &key, double v1, double v2, double, int) override
    {
        if (key == "$LIMMIN") {
            z_.grenzenmin = {v1, v2};
            z_.hatgrenzen = true;
        } else if (key == "$LIMMAX") {
            z_.grenzenmax = {v1, v2};
            z_.hatgrenzen = true;
        } else if (key == "$EXTMIN") {
            z_.ausdehnungmin = {v1, v2};
            z_.hatausdehnung = true;
        } else if (key == "$EXTMAX") {
            z_.ausdehnungmax = {v1, v2};
            z_.hatausdehnung = true;
        }
    }

    void addLayer(const DL_LayerData &d) override
    {
        TDxfEbene e;
        e.name = text(d.name);
        const DL_Attributes &a = getAttributes();
        e.farbe = a.getColor();
        if (d.off && e.farbe > 0)
            e.farbe = -e.farbe;
        e.echtfarbe = a.getColor24();
        e.linienstaerke = a.getWidth();
        e.linientyp = text(a.getLinetype());
        e.flags = d.flags;
        z_.ebenen.push_back(std::move(e));
    }

    // dxflib hands on the dashes of a line type before the line type itself.
    void addLinetype(const DL_LinetypeData &d) override
    {
        const size_t angesagt = size_t(std::clamp(d.numberOfDashes, 0, 64));
        if (striche_.size() > angesagt)
            striche_.resize(angesagt);
        z_.linientypen.push_back({text(d.name), std::move(striche_)});
        striche_.clear();
    }
    void addLinetypeDash(double laenge) override
    {
        if (striche_.size() < 64 && std::isfinite(laenge))
            striche_.push_back(laenge);
    }

    void addBlock(const DL_BlockData &d) override
    {
        TDxfBlock b;
        b.name = text(d.name);
        b.basis = {d.bpx, d.bpy};
        z_.bloecke.push_back(std::move(b));
        imblock_ = true;
        block_ = int64_t(z_.bloecke.size()) - 1;
        offen_ = -1;
    }
    void endBlock() override
    {
        imblock_ = false;
        block_ = -1;
        offen_ = -1;
    }

    void addPoint(const DL_PointData &d) override
    {
        TDxfElement &e = neu(TDxfArt::punkt);
        e.punkte = {{d.x, d.y, d.z}};
    }
    void addLine(const DL_LineData &d) override
    {
        TDxfElement &e = neu(TDxfArt::linie);
        e.punkte = {{d.x1, d.y1, d.z1}, {d.x2, d.y2, d.z2}};
    }
    void addArc(const DL_ArcData &d) override
    {
        TDxfElement &e = neu(TDxfArt::bogen);
        e.mitte = {d.cx, d.cy, d.cz};
        e.radius = d.radius;
        e.start = d.angle1;
        e.ende = d.angle2;
        dxf_ocs_anwenden(e, lot());
    }
    void addCircle(const DL_CircleData &d) override
    {
        TDxfElement &e = neu(TDxfArt::kreis);
        e.mitte = {d.cx, d.cy, d.cz};
        e.radius = d.radius;
        dxf_ocs_anwenden(e, lot());
    }
    void addEllipse(const DL_EllipseData &d) override
    {
        TDxfElement &e = neu(TDxfArt::ellipse);
        e.mitte = {d.cx, d.cy, d.cz};
        e.achse = {d.mx, d.my, d.mz};
        e.verhaeltnis = d.ratio;
        e.start = d.angle1;
        e.ende = d.angle2;
        dxf_ocs_anwenden(e, lot());
    }
    void addPolyline(const DL_PolylineData &d) override
    {
        // Meshes and polyface meshes are no outlines.
        if (d.flags & (16 | 64)) {
            neu(TDxfArt::anderes).zusatz_aendern().text = QStringLiteral("MESH");
            return;
        }
        TDxfElement &e = neu(TDxfArt::polylinie);
        e.geschlossen = d.flags & 1;
        offen_ = int64_t(liste().size()) - 1;
        offenart_ = TDxfArt::polylinie;
        // A 2-D polyline lies in its plane at its elevation, whatever its vertices say of
        // their height; a 3-D polyline's vertices are the world's.
        ebenerzug_ = !(d.flags & 8);
        offenlot_ = ebenerzug_ ? lot() : TDxfPunkt{0, 0, 1};
        offenhoehe_ = lothoehe();
    }
    void addVertex(const DL_VertexData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::polylinie)) {
            e->punkte.push_back({d.x, d.y, ebenerzug_ ? offenhoehe_ : d.z});
            e->woelbungen.push_back(d.bulge);
        }
    }
    void addSpline(const DL_SplineData &d) override
    {
        TDxfElement &e = neu(TDxfArt::spline);
        e.zusatz_aendern().grad = int(std::clamp(d.degree, 1u, 25u));
        e.geschlossen = d.flags & 1;
        offen_ = int64_t(liste().size()) - 1;
        offenart_ = TDxfArt::spline;
    }
    void addControlPoint(const DL_ControlPointData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::spline)) {
            e->punkte.push_back({d.x, d.y});
            e->zusatz_aendern().gewichte.push_back(d.w);
        }
    }
    void addFitPoint(const DL_FitPointData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::spline))
            e->zusatz_aendern().passpunkte.push_back({d.x, d.y});
    }
    void addKnot(const DL_KnotData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::spline))
            e->zusatz_aendern().knoten.push_back(d.k);
    }
    void addInsert(const DL_InsertData &d) override
    {
        TDxfElement &e = neu(TDxfArt::einfuegung);
        e.mitte = {d.ipx, d.ipy, d.ipz};
        TDxfZusatz &x = e.zusatz_aendern();
        x.block = text(d.name);
        x.sx = d.sx;
        x.sy = d.sy;
        x.winkel = d.angle;
        x.spalten = std::max(1, d.cols);
        x.zeilen = std::max(1, d.rows);
        x.spaltenabstand = d.colSp;
        x.zeilenabstand = d.rowSp;
        dxf_ocs_anwenden(e, lot());
    }
    void addSolid(const DL_SolidData &d) override { flaeche(d); }
    void addTrace(const DL_TraceData &d) override { flaeche(d); }
    void add3dFace(const DL_3dFaceData &d) override
    {
        // The corners of a face go round its outline already.
        TDxfElement &e = neu(TDxfArt::flaeche);
        e.nurkante = true;
        e.verdeckt = fertigekanten_;
        e.punkte = {{d.x[0], d.y[0], d.z[0]}, {d.x[1], d.y[1], d.z[1]}, {d.x[2], d.y[2], d.z[2]},
                    {d.x[3], d.y[3], d.z[3]}};
    }

    void addText(const DL_TextData &d) override { textelement(d); }
    void addAttribute(const DL_AttributeData &d) override
    {
        const bool nacheinfuegung = nacheinfuegung_;
        textelement(d).attribut = nacheinfuegung;
        nacheinfuegung_ = nacheinfuegung;
    }
    void addMTextChunk(const std::string &stueck) override { mtextstuecke_ += stueck; }
    // One text, its columns (after each column break "\N", and where they fill by height)
    // laid out side by side when it is drawn.
    void addMText(const DL_MTextData &d) override
    {
        const std::string roh = mtextstuecke_ + d.text;
        mtextstuecke_.clear();
        const TMtextspalten s = std::exchange(fertigespalten_, {});
        // A direction the file gives is the world's; an angle is one in the text's plane.
        double w = mtextbogenmass_ ? fertigermtextwinkel_ : fertigermtextwinkel_ * pi / 180;
        if (d.dirx != 0 || d.diry != 0) {
            w = std::atan2(d.diry, d.dirx);
        } else if (const TDxfOcs o = dxf_ocs(lot()); o.eigen) {
            const TDxfPunkt r = o.wcs({std::cos(w), std::sin(w), 0});
            if (std::hypot(r.x, r.y) > 1e-9)
                w = std::atan2(r.y, r.x);
        }
        TDxfElement &e = neu(TDxfArt::text);
        TDxfZusatz &x = e.zusatz_aendern();
        x.mtext = true;
        x.text = dxf_text_bereinigen(text(roh), true);
        e.mitte = {d.ipx, d.ipy};
        x.hoehe = d.height;
        x.boxbreite = d.width;
        x.anhang = std::clamp(d.attachmentPoint, 1, 9);
        x.zeilenfaktor = std::isfinite(d.lineSpacingFactor) && d.lineSpacingFactor > 0 ? d.lineSpacingFactor : 1;
        x.winkel = w * 180.0 / pi;
        x.stil = text(d.style);
        if ((s.art == 1 || s.art == 2) && s.breite > 0 && s.rinne >= 0) {
            // Each column wraps at its own width.
            x.boxbreite = s.breite;
            x.spaltenabstand_text = s.breite + s.rinne;
            x.spaltenfluss = s.art == 2;
            if (x.spaltenfluss && s.autohoehe)
                x.spaltenhoehe = s.sollhoehe;
            else if (x.spaltenfluss)
                x.spaltenhoehen = s.hoehen;
            // The further columns the older files keep as texts of their own, whose box is the
            // whole width.
            for (const std::string &k : s.verknuepft)
                verknuepftebreiten_[k] = s.breite;
        } else if (const auto v = verknuepftebreiten_.find(s.kennung); v != verknuepftebreiten_.end()) {
            x.boxbreite = v->second;
        }
    }

    // dxflib hands on neither a dimension's block nor a hatch's polyline loops and pattern
    // lines: they come from the group codes. The code 0 of the next entity arrives before the
    // last one is handed on, so what was gathered for it is put aside there.
    void processCodeValuePair(unsigned int code, const std::string &wert) override
    {
        if (code == 999 && wert.starts_with("dxflib "))
            mtextbogenmass_ = alte_dxflib(std::string_view(wert).substr(7));
        if (code == 0) {
            if (satz_ == TSatz::unbekannt && (abschnitt_ == "ENTITIES" || abschnitt_ == "BLOCKS"))
                anderes_anlegen(QString::fromStdString(typ_));
            fertigsatz_ = satz_;
            fertigebreite_ = breite_;
            fertigekanten_ = std::exchange(kanten_, 0);
            fertigespalten_ = std::exchange(spalten_, {});
            fertigermtextwinkel_ = std::exchange(mtextwinkel_, 0.0);
            fertigerblock_ = satz_ == TSatz::bemassung ? std::move(dimblock_) : std::string();
            fertigerdimpunkt_ = std::exchange(dimpunkt_, TDxfPunkt{});
            fertigesmuster_ = std::move(muster_);
            fertigeschleifen_ = std::move(schleifen_);
            dimblock_.clear();
            muster_.clear();
            schleifen_.clear();
            musterzeilen_ = 0;
            restpunkte_ = 0;
            polylinienpfad_ = false;
            // Neighbours are mostly of one kind: the kind is looked up when it changes.
            if (wert != typ_) {
                typ_ = wert;
                satz_ = einordnen(typ_);
            }
            if (satz_ == TSatz::lwpolylinie || satz_ == TSatz::polylinie)
                breite_ = {};
            if (satz_ == TSatz::unbekannt) {
                andereebene_ = "0";
                anderespapier_ = false;
            }
            return;
        }
        switch (satz_) {
        case TSatz::abschnitt:
            if (code == 2)
                abschnitt_ = wert;
            return;
        case TSatz::unbekannt:
            if (code == 8)
                andereebene_ = wert;
            else if (code == 67)
                anderespapier_ = std::strtol(wert.c_str(), nullptr, 10) == 1;
            return;
        case TSatz::lwpolylinie: case TSatz::polylinie: case TSatz::stuetzpunkt:
            if (code == 40 || code == 41 || code == 43) {
                const double b = std::strtod(wert.c_str(), nullptr);
                breite_.min = std::min(breite_.min, b);
                breite_.max = std::max(breite_.max, b);
            }
            return;
        case TSatz::mtext:
            // dxflib reads the angle by the writer's version, taking it for radians in files of
            // other writers, who give degrees: it is read here.
            if (code == 50)
                mtextwinkel_ = std::strtod(wert.c_str(), nullptr);
            spalten_.gruppe(code, wert);
            return;
        case TSatz::bemassung:
            if (code == 2)
                dimblock_ = wert;
            // Where copies of the dimension put its block (in its plane).
            else if (code == 12 || code == 22 || code == 32)
                (code == 12 ? dimpunkt_.x : code == 22 ? dimpunkt_.y : dimpunkt_.z) = std::strtod(wert.c_str(), nullptr);
            return;
        case TSatz::flaeche3d:
            // dxflib drops a face's hidden edges.
            if (code == 70)
                kanten_ = uint8_t(std::strtol(wert.c_str(), nullptr, 10) & 15);
            return;
        case TSatz::schraffur:
            break;
        default:
            return;
        }
        double v = std::strtod(wert.c_str(), nullptr);
        if (!std::isfinite(v))
            v = 0;
        TDxfMusterlinie *m = muster_.empty() ? nullptr : &muster_.back();
        // Loops given as polylines: 92 flag 2, 93 the vertex count, then 10, 20 and 42 each.
        switch (code) {
        case 92:
            polylinienpfad_ = (int(v) & 2) != 0;
            restpunkte_ = 0;
            if (polylinienpfad_)
                schleifen_.emplace_back();
            return;
        case 93:
            if (polylinienpfad_)
                restpunkte_ = int64_t(std::max(v, 0.0));
            return;
        case 75: case 97: polylinienpfad_ = false; restpunkte_ = 0; return;
        case 10:
            if (polylinienpfad_ && restpunkte_ > 0 && !schleifen_.empty()) {
                schleifen_.back().punkte.push_back({v, 0});
                schleifen_.back().woelbungen.push_back(0);
                --restpunkte_;
            }
            return;
        case 20:
            if (polylinienpfad_ && !schleifen_.empty() && !schleifen_.back().punkte.empty())
                schleifen_.back().punkte.back().y = v;
            return;
        case 42:
            if (polylinienpfad_ && !schleifen_.empty() && !schleifen_.back().woelbungen.empty())
                schleifen_.back().woelbungen.back() = v;
            return;
        default: break;
        }
        switch (code) {
        case 78: musterzeilen_ = int(std::clamp(v, 0.0, 64.0)); break;
        case 53:
            if (int(muster_.size()) < musterzeilen_) {
                muster_.emplace_back();
                muster_.back().winkel = v;
            }
            break;
        case 43: if (m) m->basis.x = v; break;
        case 44: if (m) m->basis.y = v; break;
        case 45: if (m) m->versatz.x = v; break;
        case 46: if (m) m->versatz.y = v; break;
        case 49: if (m && m->striche.size() < 64) m->striche.push_back(v); break;
        default: break;
        }
    }

    // A dimension is drawn by its block, whose entities are the world's: inserted as it is,
    // moved only by the point a copy of the dimension gives.
    void bemassung()
    {
        if (fertigerblock_.empty()) {
            neu(TDxfArt::anderes).zusatz_aendern().text = QStringLiteral("DIMENSION");
            return;
        }
        TDxfElement &e = neu(TDxfArt::einfuegung);
        e.zusatz_aendern().block = text(fertigerblock_);
        if (fertigerdimpunkt_ != TDxfPunkt{})
            e.mitte = dxf_ocs(lot()).wcs(fertigerdimpunkt_);
    }
    void addDimAlign(const DL_DimensionData &, const DL_DimAlignedData &) override { bemassung(); }
    void addDimLinear(const DL_DimensionData &, const DL_DimLinearData &) override { bemassung(); }
    void addDimRadial(const DL_DimensionData &, const DL_DimRadialData &) override { bemassung(); }
    void addDimDiametric(const DL_DimensionData &, const DL_DimDiametricData &) override { bemassung(); }
    void addDimAngular(const DL_DimensionData &, const DL_DimAngular2LData &) override { bemassung(); }
    void addDimAngular3P(const DL_DimensionData &, const DL_DimAngular3PData &) override { bemassung(); }
    void addDimOrdinate(const DL_DimensionData &, const DL_DimOrdinateData &) override { bemassung(); }

    // A leader as a polyline, with the arrowhead as a flag.
    void addLeader(const DL_LeaderData &d) override
    {
        TDxfElement &e = neu(TDxfArt::polylinie);
        e.pfeil = d.arrowHeadFlag != 0;
        offen_ = int64_t(liste().size()) - 1;
        offenart_ = TDxfArt::polylinie;
    }
    void addLeaderVertex(const DL_LeaderVertexData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::polylinie)) {
            e->punkte.push_back({d.x, d.y});
            e->woelbungen.push_back(0);
        }
    }

    void addHatch(const DL_HatchData &d) override
    {
        TDxfElement &e = neu(TDxfArt::schraffur);
        TDxfZusatz &x = e.zusatz_aendern();
        x.voll = d.solid;
        x.muster = text(d.pattern);
        x.winkel = d.angle;
        if (!x.voll)
            x.musterlinien = std::move(fertigesmuster_);
        // The polyline loops (bulges flattened); dxflib adds the edge loops after.
        for (TDxfElement &l : fertigeschleifen_) {
            l.art = TDxfArt::polylinie;
            l.geschlossen = true;
            std::vector<TDxfPunkt> p = dxf_polylinienpunkte(l, 0.01);
            if (p.size() > 1 && p.front() == p.back())
                p.pop_back();
            if (p.size() < 2)
                continue;
            e.punkte.insert(e.punkte.end(), p.begin(), p.end());
            x.schleifen.push_back(int(p.size()));
        }
        fertigeschleifen_.clear();
        offen_ = int64_t(liste().size()) - 1;
        offenart_ = TDxfArt::schraffur;
        offenlot_ = lot();
        offenhoehe_ = lothoehe();
    }
    void addHatchLoop(const DL_HatchLoopData &) override
    {
        if (TDxfElement *e = offen(TDxfArt::schraffur))
            e->zusatz_aendern().schleifen.push_back(0);
    }
    void addHatchEdge(const DL_HatchEdgeData &d) override
    {
        TDxfElement *e = offen(TDxfArt::schraffur);
        if (!e || e->zusatz().schleifen.empty() || !d.defined)
            return;
        std::vector<int> &schleifen = e->zusatz_aendern().schleifen;
        std::vector<TDxfPunkt> p;
        switch (d.type) {
        case 1: p = {{d.x1, d.y1}, {d.x2, d.y2}}; break;
        case 2: case 3: {
            TDxfElement bogen;
            bogen.art = TDxfArt::ellipse;
            bogen.mitte = {d.cx, d.cy};
            if (d.type == 2) {
                bogen.achse = {d.radius, 0};
                bogen.verhaeltnis = 1;
            } else {
                bogen.achse = {d.mx, d.my};
                bogen.verhaeltnis = d.ratio;
            }
            const double a1 = d.angle1, a2 = d.angle2;
            const double spanne = std::fmod(std::fmod(a2 - a1, 2 * pi) + 2 * pi, 2 * pi);
            const double sweep = spanne == 0 ? 2 * pi : spanne;
            const int n = 32;
            for (int k = 0; k <= n; ++k) {
                const double t = a1 + sweep * k / n;
                const double tt = d.ccw ? t : -t;
                const double ux = bogen.achse.x, uy = bogen.achse.y;
                const double vx = -uy * bogen.verhaeltnis, vy = ux * bogen.verhaeltnis;
                p.push_back({d.cx + ux * std::cos(tt) + vx * std::sin(tt), d.cy + uy * std::cos(tt) + vy * std::sin(tt)});
            }
            break;
        }
        case 4: {
            TDxfElement s;
            s.art = TDxfArt::spline;
            TDxfZusatz &x = s.zusatz_aendern();
            x.grad = int(std::clamp(d.degree, 1u, 25u));
            for (const auto &k : d.controlPoints)
                if (k.size() >= 2)
                    s.punkte.push_back({k[0], k[1]});
            for (const auto &k : d.fitPoints)
                if (k.size() >= 2)
                    x.passpunkte.push_back({k[0], k[1]});
            x.knoten = d.knots;
            x.gewichte = d.weights;
            p = dxf_splinepunkte(s);
            break;
        }
        default: return;
        }
        // Consecutive edges share their joints.
        size_t anfang = 0;
        if (schleifen.back() > 0 && !p.empty() && !e->punkte.empty() && e->punkte.back() == p.front())
            anfang = 1;
        for (size_t i = anfang; i < p.size(); ++i)
            e->punkte.push_back(p[i]);
        schleifen.back() += int(p.size() - anfang);
    }

    void endEntity() override
    {
        // The polyline or hatch just read goes from its plane into the world's.
        const bool zug = fertigsatz_ == TSatz::lwpolylinie || fertigsatz_ == TSatz::stuetzpunkt;
        if (TDxfElement *e = zug ? offen(TDxfArt::polylinie) : offen(TDxfArt::schraffur)) {
            if (e->art == TDxfArt::schraffur)
                for (TDxfPunkt &p : e->punkte)
                    p.z = offenhoehe_;
            dxf_ocs_anwenden(*e, std::exchange(offenlot_, TDxfPunkt{0, 0, 1}));
        }
        if (fertigsatz_ == TSatz::lwpolylinie)
            ring();
    }
    void endSequence() override
    {
        if (fertigsatz_ == TSatz::sequenzende)
            ring();
        offen_ = -1;
    }

private:
    // The list the entity being read goes to: the model, a block, or the paper space.
    std::vector<TDxfElement> &liste()
    {
        return liste_ >= 0 && size_t(liste_) < z_.bloecke.size() ? z_.bloecke[size_t(liste_)].elemente : z_.elemente;
    }

    int64_t papierbereich()
    {
        for (size_t i = 0; i < z_.bloecke.size(); ++i)
            if (z_.bloecke[i].name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0)
                return int64_t(i);
        z_.bloecke.push_back({QStringLiteral("*Paper_Space"), {}, {}});
        return int64_t(z_.bloecke.size()) - 1;
    }

    // The normal of the plane of the entity being handed on (its extrusion) and its elevation.
    TDxfPunkt lot()
    {
        const DL_Extrusion *ex = getExtrusion();
        const double *r = ex ? ex->getDirection() : nullptr;
        return r ? TDxfPunkt{r[0], r[1], r[2]} : TDxfPunkt{0, 0, 1};
    }
    double lothoehe()
    {
        const DL_Extrusion *ex = getExtrusion();
        return ex ? ex->getElevation() : 0;
    }

    // A donut (a closed wide polyline of two half circles) is a filled ring: an area of two
    // loops, or of one when nothing is left open inside.
    void ring()
    {
        TDxfElement *e = offen(TDxfArt::polylinie);
        const double b = fertigebreite_.max;
        if (!e || !e->geschlossen || e->punkte.size() != 2 || e->woelbungen.size() != 2 || !(b > 0) ||
            fertigebreite_.min != b || !std::isfinite(b) || b > dxf_hoechstkoordinate)
            return;
        const double w = e->woelbungen[0];
        if (std::abs(std::abs(w) - 1) > 1e-9 || std::abs(e->woelbungen[1] - w) > 1e-9)
            return;
        const TDxfPunkt a = e->punkte[0], c = e->punkte[1];
        const double r = std::hypot(c.x - a.x, c.y - a.y) / 2;
        if (!(r > 0) || !std::isfinite(r))
            return;
        const TDxfPunkt m{(a.x + c.x) / 2, (a.y + c.y) / 2, a.z};
        TDxfElement flaeche;
        flaeche.art = TDxfArt::schraffur;
        flaeche.attribute = e->attribute;
        TDxfZusatz &x = flaeche.zusatz_aendern();
        x.voll = true;
        x.muster = QStringLiteral("SOLID");
        for (const double radius : {r + b / 2, r - b / 2}) {
            if (!(radius > 0))
                break;
            TDxfElement kreis;
            kreis.art = TDxfArt::polylinie;
            kreis.geschlossen = true;
            kreis.punkte = {{m.x - radius, m.y, m.z}, {m.x + radius, m.y, m.z}};
            kreis.woelbungen = {1, 1};
            std::vector<TDxfPunkt> p = dxf_polylinienpunkte(kreis, radius * 1e-3);
            p.pop_back();
            flaeche.punkte.insert(flaeche.punkte.end(), p.begin(), p.end());
            x.schleifen.push_back(int(p.size()));
        }
        *e = std::move(flaeche);
        offen_ = -1;
    }

    // The kinds of records the group codes are looked at for; unbekannt: an entity of a kind
    // not read (those read or left out on purpose, viewports and attribute definitions, are
    // gelesen).
    enum class TSatz : uint8_t {
        gelesen, unbekannt, abschnitt, lwpolylinie, polylinie, stuetzpunkt, sequenzende, mtext, bemassung, schraffur,
        flaeche3d
    };
    static TSatz einordnen(const std::string &art)
    {
        static const std::unordered_map<std::string, TSatz> arten = {
            {"SECTION", TSatz::abschnitt}, {"LWPOLYLINE", TSatz::lwpolylinie}, {"POLYLINE", TSatz::polylinie},
            {"VERTEX", TSatz::stuetzpunkt}, {"SEQEND", TSatz::sequenzende}, {"MTEXT", TSatz::mtext},
            {"DIMENSION", TSatz::bemassung}, {"HATCH", TSatz::schraffur}, {"POINT", TSatz::gelesen},
            {"LINE", TSatz::gelesen}, {"ARC", TSatz::gelesen}, {"CIRCLE", TSatz::gelesen},
            {"ELLIPSE", TSatz::gelesen}, {"SPLINE", TSatz::gelesen}, {"INSERT", TSatz::gelesen},
            {"ATTRIB", TSatz::gelesen}, {"ATTDEF", TSatz::gelesen}, {"TEXT", TSatz::gelesen},
            {"LEADER", TSatz::gelesen}, {"SOLID", TSatz::gelesen}, {"TRACE", TSatz::gelesen},
            {"3DFACE", TSatz::flaeche3d}, {"VIEWPORT", TSatz::gelesen}, {"BLOCK", TSatz::gelesen},
            {"ENDBLK", TSatz::gelesen}, {"ENDSEC", TSatz::gelesen}, {"EOF", TSatz::gelesen}};
        const auto treffer = arten.find(art);
        return treffer == arten.end() ? TSatz::unbekannt : treffer->second;
    }

    // An entity of a kind not read, kept as its name on its layer.
    void anderes_anlegen(const QString &art)
    {
        liste_ = imblock_ ? block_ : (anderespapier_ ? papierbereich() : -1);
        TDxfElement &e = liste().emplace_back();
        e.art = TDxfArt::anderes;
        e.attribute.ebene = andereebene_.empty() ? QStringLiteral("0") : text(andereebene_);
        e.zusatz_aendern().text = art;
        nacheinfuegung_ = false;
    }

    TDxfElement &neu(TDxfArt art)
    {
        offen_ = -1;
        nacheinfuegung_ = art == TDxfArt::einfuegung;
        const DL_Attributes &a = getAttributes();
        liste_ = imblock_ ? block_ : (a.isInPaperSpace() ? papierbereich() : -1);
        std::vector<TDxfElement> &l = liste();
        l.emplace_back();
        TDxfElement &e = l.back();
        e.art = art;
        // Neighbours mostly share layer and line type: their names are decoded once.
        if (!namengueltig_ || a.getLayer() != ebeneroh_) {
            ebeneroh_ = a.getLayer();
            ebene_ = text(ebeneroh_);
            if (ebene_.isEmpty())
                ebene_ = QStringLiteral("0");
        }
        if (!namengueltig_ || a.getLinetype() != linientyproh_) {
            linientyproh_ = a.getLinetype();
            linientyp_ = text(linientyproh_);
        }
        namengueltig_ = true;
        e.attribute.ebene = ebene_;
        e.attribute.farbe = a.getColor();
        e.attribute.echtfarbe = a.getColor24();
        e.attribute.linienstaerke = a.getWidth();
        e.attribute.linientyp = linientyp_;
        return e;
    }

    TDxfElement *offen(TDxfArt art)
    {
        std::vector<TDxfElement> &l = liste();
        if (offen_ < 0 || offenart_ != art || size_t(offen_) >= l.size())
            return nullptr;
        return &l[size_t(offen_)];
    }

    void flaeche(const DL_TraceData &d)
    {
        TDxfElement &e = neu(TDxfArt::flaeche);
        // The corners are drawn 1, 2, 4, 3, whatever outline that makes; a triangle repeats its
        // third.
        e.punkte = {{d.x[0], d.y[0], d.z[0]}, {d.x[1], d.y[1], d.z[1]}, {d.x[3], d.y[3], d.z[3]},
                    {d.x[2], d.y[2], d.z[2]}};
        dxf_ocs_anwenden(e, lot());
    }

    TDxfElement &textelement(const DL_TextData &d)
    {
        TDxfElement &e = neu(TDxfArt::text);
        TDxfZusatz &x = e.zusatz_aendern();
        x.text = dxf_text_bereinigen(text(d.text), false);
        e.mitte = {d.ipx, d.ipy, d.ipz};
        // dxflib gives an alignment point the file leaves out as NaN.
        x.ausrichtpunkt = std::isfinite(d.apx) && std::isfinite(d.apy) ? TDxfPunkt{d.apx, d.apy, std::isfinite(d.apz) ? d.apz : d.ipz} : e.mitte;
        x.hoehe = d.height;
        x.breitenfaktor = d.xScaleFactor > 0 ? d.xScaleFactor : 1;
        x.hausrichtung = d.hJustification;
        x.vausrichtung = d.vJustification;
        x.winkel = d.angle * 180.0 / pi;
        x.stil = text(d.style);
        dxf_ocs_anwenden(e, lot());
        return e;
    }

    void decoder_stellen()
    {
        namengueltig_ = false; // decoded anew
        decoder_ = dxf_decoder(z_);
    }

    QString text(const std::string &bytes) { return dekodieren(bytes, &decoder_); }

    TDxfZeichnung &z_;
    bool imblock_ = false;
    int64_t block_ = -1, liste_ = -1;
    std::vector<double> striche_;
    // The last layer and line type names as read and decoded; any name may come first.
    std::string ebeneroh_, linientyproh_;
    bool namengueltig_ = false;
    QString ebene_, linientyp_;
    int64_t offen_ = -1;
    TDxfArt offenart_ = TDxfArt::punkt;
    std::string typ_, dimblock_, fertigerblock_;
    TDxfPunkt dimpunkt_, fertigerdimpunkt_;
    double mtextwinkel_ = 0, fertigermtextwinkel_ = 0;
    // The file names dxflib 2.0.2.0 or older as its writer, which gave the angle in radians.
    bool mtextbogenmass_ = false;
    // The plane of the polyline or hatch being read (its normal, elevation), put into the
    // world's when it is whole; whether the polyline is a 2-D one.
    TDxfPunkt offenlot_{0, 0, 1};
    double offenhoehe_ = 0;
    bool ebenerzug_ = true;
    std::vector<TDxfMusterlinie> muster_, fertigesmuster_;
    std::vector<TDxfElement> schleifen_, fertigeschleifen_;
    int musterzeilen_ = 0;
    int64_t restpunkte_ = 0;
    bool polylinienpfad_ = false;
    double pfeil_ = 0, pfeilmassstab_ = 1;
    std::string mtextstuecke_;
    // The kind of the current record and of the one before, the section, the layer and paper
    // space of an entity of a kind not read.
    TSatz satz_ = TSatz::gelesen, fertigsatz_ = TSatz::gelesen;
    std::string abschnitt_, andereebene_;
    bool anderespapier_ = false;
    bool nacheinfuegung_ = false; // the last entity was an insert or one of its attributes
    // The widths a polyline names, for the polyline and the one finished.
    struct TBreiten {
        double min = HUGE_VAL, max = -HUGE_VAL;
    } breite_, fertigebreite_;
    // The columns of a multi-line text, the one being read and the one finished, and the width
    // of the further columns the older files keep as texts of their own, by their handles.
    TMtextspalten spalten_, fertigespalten_;
    std::unordered_map<std::string, double> verknuepftebreiten_;
    // The hidden edges of a 3D face, the one being read and the one finished.
    uint8_t kanten_ = 0, fertigekanten_ = 0;
    QStringDecoder decoder_{"windows-1252"};
};

bool dxflib_lesen(TDxflibText &text, TAdapter &adapter)
{
    DL_Dxf dxf;
    if (text.datei() >= 0)
        return dxf.in("/proc/self/fd/" + std::to_string(text.datei()), &adapter);
    std::istringstream strom(text.text());
    return dxf.in(strom, &adapter);
}

// The model, then every paper space, empty ones too, in the order of the file (of the sheets'
// tabs where the file gives it), each under its layout's name where the file names it.
void layouts_anlegen(TDxfZeichnung &z, const TBlattnamen &namen)
{
    z.layouts.clear();
    QStringDecoder decoder = dxf_decoder(z);
    const auto text = [&](const std::string &bytes) { return dekodieren(bytes, &decoder); };
    const QHash<QString, const TBlattnamen::TEintrag *> zuordnung = namen.layouts_der_bloecke(text);
    std::vector<std::pair<int, TDxfLayout>> blaetter;
    bool reihenfolge = true;
    for (const TDxfBlock &b : z.bloecke) {
        if (!b.name.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive))
            continue;
        const TBlattnamen::TEintrag *l = zuordnung.value(b.name.toUpper(), nullptr);
        QString name = l ? text(l->name).trimmed() : QString();
        if (name.isEmpty())
            name = b.name.mid(1);
        const int stelle = l ? l->reihenfolge : -1;
        reihenfolge = reihenfolge && stelle >= 0;
        blaetter.push_back({stelle, {name, b.name}});
    }
    if (reihenfolge)
        std::stable_sort(blaetter.begin(), blaetter.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &[stelle, layout] : blaetter)
        z.layouts.push_back(std::move(layout));
    if (!z.layouts.empty())
        z.layouts.insert(z.layouts.begin(), {QStringLiteral("Modell"), QString()});
}

} // namespace

namespace {

// Room for n entities. Each page of a list is written first where an entity lands; large pages
// make that far fewer steps for the system, which matters for millions of entities.
void platz(std::vector<TDxfElement> &liste, size_t n)
{
    liste.reserve(n);
    constexpr uintptr_t seite = uintptr_t(2) << 20;
    const auto anfang = reinterpret_cast<uintptr_t>(liste.data());
    const uintptr_t a = (anfang + seite - 1) & ~(seite - 1);
    const uintptr_t e = (anfang + liste.capacity() * sizeof(TDxfElement)) & ~(seite - 1);
    if (e > a)
        ::madvise(reinterpret_cast<void *>(a), e - a, MADV_HUGEPAGE);
}

// The threads for reading in parts: one per processor thread, at most four.
size_t faedenzahl() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

// Runs arbeit on the calling thread and up to faeden - 1 more, until all are done.
template <class F> void gemeinsam(size_t faeden, F &arbeit)
{
    std::vector<std::jthread> helfer;
    for (size_t k = 1; k < faeden; ++k) {
        try {
            helfer.emplace_back(std::ref(arbeit));
        } catch (const std::system_error &) {
            break; // the threads there are take the rest
        }
    }
    arbeit();
}

// The system maps fresh pages one at a time at their first write: several threads write the
// first byte of each page of a list's free room up to n entities sooner than the one that
// fills it after. The list must have room for n.
void seiten_vorbelegen(std::vector<TDxfElement> &liste, size_t n)
{
    auto *anfang = reinterpret_cast<volatile unsigned char *>(liste.data() + liste.size());
    const size_t bytes = (n - liste.size()) * sizeof(TDxfElement);
    constexpr size_t stueck = size_t(4) << 20;
    std::atomic<size_t> naechstes{0};
    auto arbeit = [&] {
        for (size_t a = naechstes++ * stueck; a < bytes; a = naechstes++ * stueck)
            for (size_t b = a; b < std::min(bytes, a + stueck); b += 4096)
                anfang[b] = 0;
    };
    gemeinsam(std::min(faedenzahl(), bytes / stueck + 1), arbeit);
}

// The parts back into one text, as the file holds it.
bool zusammenfuegen(std::vector<TTeil> &teile)
{
    TTeil ganz;
    std::string stueck;
    for (size_t i = 0; i < teile.size(); ++i) {
        const size_t von = teile[i].kopf;
        const size_t bis = teile[i].text->groesse() - (i + 1 < teile.size() ? teilfuss.size() : 0);
        for (size_t a = von; a < bis; a += dxf_lesestueck) {
            stueck.clear();
            if (!teile[i].text->auslesen(a, std::min(bis, a + dxf_lesestueck), stueck))
                return false;
            ganz.text->roh(stueck);
        }
        ganz.eintraege += teile[i].eintraege;
        teile[i].text.reset();
    }
    ganz.text->abschliessen();
    teile.clear();
    teile.push_back(std::move(ganz));
    return true;
}

bool nacheinander_lesen(TTeil &teil, TDxfZeichnung &z)
{
    platz(z.elemente, teil.eintraege);
    TAdapter adapter(z);
    return dxflib_lesen(*teil.text, adapter);
}

enum class TErgebnis : uint8_t { gelesen, misslungen, nacheinander };

// What precedes the entities first, then the parts of the entities at once, each into a model
// of its own, joined in the order of the file.
TErgebnis geteilt_lesen(std::vector<TTeil> &teile, TDxfZeichnung &z)
{
    for (const TTeil &t : teile)
        if (t.text->datei() < 0)
            return TErgebnis::nacheinander; // dxflib's stream reader differs from its file reader
    TAdapter vorlage(z);
    if (!dxflib_lesen(*teile[0].text, vorlage))
        return TErgebnis::misslungen;
    if (!vorlage.ruhend())
        return TErgebnis::nacheinander;
    const size_t n = teile.size() - 1;
    size_t alle = 0;
    for (const TTeil &t : teile)
        alle += t.eintraege;
    std::vector<TDxfZeichnung> modelle(n);
    std::vector<uint8_t> gut(n, 0);
    std::atomic<size_t> naechster{0};
    auto arbeiten = [&] {
        for (size_t i = naechster++; i < n; i = naechster++) {
            try {
                // The first part's list becomes the model's: room for every entity.
                platz(modelle[i].elemente, i == 0 ? alle : teile[i + 1].eintraege);
                TAdapter adapter(modelle[i], vorlage);
                gut[i] = dxflib_lesen(*teile[i + 1].text, adapter);
            } catch (...) {
                gut[i] = 0;
            }
        }
    };
    gemeinsam(std::min(n, faedenzahl()), arbeiten);
    if (std::find(gut.begin(), gut.end(), uint8_t(0)) != gut.end())
        return TErgebnis::misslungen;
    size_t anfang = 0;
    if (z.elemente.empty()) {
        z.elemente.swap(modelle[0].elemente);
        anfang = 1;
    }
    size_t gesamt = z.elemente.size();
    for (size_t i = anfang; i < n; ++i)
        gesamt += modelle[i].elemente.size();
    z.elemente.reserve(gesamt);
    // Part by part, each freed before the next lands: the entities are held twice for one
    // part at most.
    for (size_t i = anfang; i < n; ++i) {
        std::vector<TDxfElement> &teil = modelle[i].elemente;
        seiten_vorbelegen(z.elemente, z.elemente.size() + teil.size());
        z.elemente.insert(z.elemente.end(), std::make_move_iterator(teil.begin()), std::make_move_iterator(teil.end()));
        teil = std::vector<TDxfElement>();
    }
    // A part's only block is the paper space (blocks in the entities are read as one).
    for (TDxfZeichnung &m : modelle)
        for (TDxfBlock &b : m.bloecke) {
            auto ziel = std::find_if(z.bloecke.begin(), z.bloecke.end(), [&](const TDxfBlock &x) {
                return x.name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0;
            });
            if (ziel == z.bloecke.end())
                z.bloecke.push_back(std::move(b));
            else
                ziel->elemente.insert(ziel->elemente.end(), std::make_move_iterator(b.elemente.begin()),
                                      std::make_move_iterator(b.elemente.end()));
        }
    return TErgebnis::gelesen;
}

// The checked text into the model.
bool lesen(TPruefung &pruefung, TDxfZeichnung &z, QString &fehler)
{
    std::vector<TTeil> &teile = pruefung.teile;
    for (TTeil &t : teile)
        t.text->abschliessen();
    bool ok = true;
    try {
        TDxfZahlenlocale locale;
        if (teile.size() > 1 && !pruefung.teilbar())
            ok = zusammenfuegen(teile);
        if (ok && teile.size() > 1) {
            const TErgebnis e = geteilt_lesen(teile, z);
            ok = e == TErgebnis::gelesen;
            if (e == TErgebnis::nacheinander) {
                z = TDxfZeichnung{};
                ok = zusammenfuegen(teile);
            }
        }
        if (ok && teile.size() == 1)
            ok = nacheinander_lesen(teile[0], z);
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        z = TDxfZeichnung{};
        fehler = beschaedigt();
        return false;
    }
    layouts_anlegen(z, pruefung.blattnamen);
    return true;
}

} // namespace

int64_t dxf_teilungsschwelle = int64_t(4) << 20;
int dxf_teile = 0;

bool dxf_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler)
{
    z = TDxfZeichnung{};
    TPruefung pruefung(daten.size());
    pruefung.zeilen({daten.constData(), size_t(daten.size())}, true);
    if (!pruefung.ende(fehler))
        return false;
    return lesen(pruefung, z, fehler);
}

bool dxf_lesen(const QString &datei, TDxfZeichnung &z, QString &fehler)
{
    z = TDxfZeichnung{};
    QFile f;
    TDateifehler oeffnung;
    if (!datei_regulaer_oeffnen(datei, f, oeffnung, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        fehler = oeffnung.text(datei);
        return false;
    }
    const int64_t groesse = f.size();
    if (groesse > dxf_hoechstgroesse) {
        fehler = zugross();
        return false;
    }
    if (groesse == 0) {
        // A file that tells no length (a /proc file says 0) is read to its real end first.
        f.close();
        TDateiinhalt inhalt;
        if (!inhalt.lesen(datei, dxf_hoechstgroesse)) {
            fehler = inhalt.fehler().art == TDateifehler::zugross ? zugross() : inhalt.fehler().text(datei);
            return false;
        }
        return dxf_lesen(inhalt.bytes(), z, fehler);
    }
    // Read in pieces: a large file never needs to be held whole.
    TPruefung pruefung(groesse);
    std::string stueck;
    size_t belegt = 0;
    int64_t gelesen = 0;
    bool ende = false;
    while (!ende && pruefung.ok() && !pruefung.fertig()) {
        if (stueck.size() < belegt + dxf_lesestueck)
            stueck.resize(belegt + dxf_lesestueck);
        const qint64 n = f.read(stueck.data() + belegt, qint64(dxf_lesestueck));
        if (n < 0) {
            fehler = beschaedigt();
            return false;
        }
        ende = n == 0;
        belegt += size_t(n);
        gelesen += n;
        if (gelesen > groesse)
            break; // grown while read
        const size_t genommen = pruefung.zeilen({stueck.data(), belegt}, ende);
        std::memmove(stueck.data(), stueck.data() + genommen, belegt - genommen);
        belegt -= genommen;
    }
    // A file that changed while it was read is not taken.
    if (pruefung.ok() && !pruefung.fertig() && gelesen != groesse) {
        fehler = beschaedigt();
        return false;
    }
    if (!pruefung.ende(fehler))
        return false;
    return lesen(pruefung, z, fehler);
}

double dxf_einheit_mm(int einheiten)
{
    static constexpr double mm[] = {0,        25.4,    304.8,  1609344, 1,     10,     1000,
                                    1e6,      2.54e-5, 0.0254, 914.4,   1e-7,  1e-6,   1e-3,
                                    100,      1e4,     1e5,    1e12,    1.495978707e14,
                                    9.4607304725808e18, 3.0856775814913673e19, 304.8006096};
    return einheiten >= 0 && size_t(einheiten) < std::size(mm) ? mm[einheiten] : 0;
}

// ---------------------------------------------------------------------------------------------
// Colours

TColor dxf_aci_farbe(int aci)
{
    static const auto tabelle = [] {
        std::array<TColor, 256> t{};
        const int grund[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                  {0, 255, 255}, {0, 0, 255},   {255, 0, 255},   {0, 0, 0},
                                  {128, 128, 128}, {192, 192, 192}};
        for (int i = 0; i < 10; ++i)
            t[size_t(i)] = RGB(grund[i][0], grund[i][1], grund[i][2]);
        // 10..249: 24 hues, each in five brightnesses, full and half saturation.
        const double hell[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
        for (int i = 10; i < 250; ++i) {
            const int farbton = (i - 10) / 10, stufe = (i - 10) % 10;
            const double v = hell[stufe / 2], s = (stufe % 2) ? 0.5 : 1.0;
            const double h = farbton * 15.0 / 60.0;
            const int sektor = int(h) % 6;
            const double f = h - std::floor(h);
            const double p = v * (1 - s), q = v * (1 - s * f), r = v * (1 - s * (1 - f));
            double rr = 0, gg = 0, bb = 0;
            switch (sektor) {
            case 0: rr = v, gg = r, bb = p; break;
            case 1: rr = q, gg = v, bb = p; break;
            case 2: rr = p, gg = v, bb = r; break;
            case 3: rr = p, gg = q, bb = v; break;
            case 4: rr = r, gg = p, bb = v; break;
            default: rr = v, gg = p, bb = q; break;
            }
            t[size_t(i)] = RGB(int(std::lround(rr * 255)), int(std::lround(gg * 255)), int(std::lround(bb * 255)));
        }
        const int grau[6] = {51, 91, 132, 173, 214, 255};
        for (int i = 0; i < 6; ++i)
            t[size_t(250 + i)] = RGB(grau[i], grau[i], grau[i]);
        return t;
    }();
    if (aci < 1 || aci > 255)
        return clBlack;
    return tabelle[size_t(aci)];
}

int dxf_naechste_aci(TColor farbe)
{
    const int r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
    if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))
        return 7;
    int beste = 7;
    long abstand = -1;
    for (int i = 1; i < 256; ++i) {
        if (i == 7)
            continue;
        const TColor c = dxf_aci_farbe(i);
        const long dr = r - (c & 0xFF), dg = g - ((c >> 8) & 0xFF), db = b - ((c >> 16) & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        if (abstand < 0 || d < abstand) {
            abstand = d;
            beste = i;
        }
    }
    return beste;
}

const TDxfEbene *dxf_ebene(const TDxfZeichnung &z, const QString &name)
{
    for (const TDxfEbene &e : z.ebenen)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

TColor dxf_elementfarbe(const TDxfZeichnung &z, const TDxfElement &e)
{
    auto echt = [](int32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); };
    if (e.attribute.echtfarbe >= 0)
        return echt(e.attribute.echtfarbe);
    if (e.attribute.farbe >= 1 && e.attribute.farbe <= 255)
        return dxf_aci_farbe(e.attribute.farbe);
    if (const TDxfEbene *ebene = dxf_ebene(z, e.attribute.ebene)) {
        if (ebene->echtfarbe >= 0)
            return echt(ebene->echtfarbe);
        return dxf_aci_farbe(std::abs(ebene->farbe));
    }
    return clBlack;
}

// ---------------------------------------------------------------------------------------------
// Text codes

QString dxf_text_bereinigen(const QString &roh, bool mtext)
{
    QString t;
    t.reserve(roh.size());
    const qsizetype n = roh.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = roh[i];
        if (c == u'%' && i + 2 < n && roh[i + 1] == u'%') {
            const QChar k = roh[i + 2].toLower();
            if (k == u'd') { t += QChar(0x00B0); i += 2; continue; }
            if (k == u'c') { t += QChar(0x00D8); i += 2; continue; }
            if (k == u'p') { t += QChar(0x00B1); i += 2; continue; }
            if (k == u'%') { t += u'%'; i += 2; continue; }
            if (k == u'u' || k == u'o' || k == u'k') { i += 2; continue; }
            if (k.isDigit() && i + 4 < n && roh[i + 3].isDigit() && roh[i + 4].isDigit()) {
                t += QChar(roh.mid(i + 2, 3).toInt());
                i += 4;
                continue;
            }
        }
        if (c == u'\\' && i + 1 < n) {
            const QChar k = roh[i + 1];
            if ((k == u'U' || k == u'u') && i + 6 < n && roh[i + 2] == u'+') {
                bool ok = false;
                const uint code = roh.mid(i + 3, 4).toUInt(&ok, 16);
                if (ok) {
                    t += QChar(char16_t(code));
                    i += 6;
                    continue;
                }
            }
            if (mtext) {
                switch (k.unicode()) {
                case u'P': case u'X': t += u'\n'; ++i; continue;
                case u'N': t += u'\f'; ++i; continue;
                case u'~': t += QChar(0x00A0); ++i; continue;
                case u'\\': case u'{': case u'}': t += k; ++i; continue;
                case u'L': case u'l': case u'O': case u'o': case u'K': case u'k': ++i; continue;
                case u'S': {
                    // Stacked fraction: \Sa^b; or a/b or a#b.
                    const qsizetype ende = roh.indexOf(u';', i + 2);
                    if (ende < 0) { i = n; continue; }
                    QString bruch = roh.mid(i + 2, ende - i - 2);
                    bruch.replace(u'^', u'/').replace(u'#', u'/');
                    t += bruch;
                    i = ende;
                    continue;
                }
                case u'A': case u'C': case u'c': case u'F': case u'f': case u'H': case u'h':
                case u'Q': case u'q': case u'T': case u't': case u'W': case u'w': case u'p': {
                    const qsizetype ende = roh.indexOf(u';', i + 2);
                    i = ende < 0 ? n : ende;
                    continue;
                }
                default: break;
                }
            }
        }
        if (mtext && (c == u'{' || c == u'}'))
            continue;
        if (c == u'^' && i + 1 < n && ((roh[i + 1] >= u'@' && roh[i + 1] <= u'_') || roh[i + 1] == u' ')) {
            // Caret notation of control characters; a caret before anything else is a caret.
            switch (roh[i + 1].unicode()) {
            case u'I': t += QStringLiteral("    "); break;
            case u'J': t += u'\n'; break;
            case u' ': t += u'^'; break;
            default: break; // no meaning in a drawn text
            }
            ++i;
            continue;
        }
        t += c;
    }
    return t;
}

QStringList dxf_mtext_umbrechen(const QString &text, double breite, const TTextmass &messer)
{
    const QStringList absaetze = text.split(QLatin1Char('\n'));
    if (!(breite > 0) || !std::isfinite(breite))
        return absaetze;
    // Each piece is measured once, however often it stands in the text.
    QHash<QString, double> gemessen;
    auto mass = [&](const QString &stueck) {
        auto treffer = gemessen.constFind(stueck);
        if (treffer == gemessen.cend())
            treffer = gemessen.insert(stueck, messer.breite(stueck));
        return *treffer;
    };
    QStringList zeilen;
    for (const QString &absatz : absaetze) {
        QString zeile, luecke;
        double zeilenbreite = 0, lueckenbreite = 0;
        bool anfang = true; // the paragraph's own leading blanks stay
        qsizetype i = 0;
        const qsizetype n = absatz.size();
        // A space no line breaks at belongs to the word.
        auto leer = [&](qsizetype k) { return absatz[k].isSpace() && absatz[k] != QChar(0x00A0); };
        while (i < n) {
            const bool blank = leer(i);
            qsizetype j = i;
            while (j < n && leer(j) == blank)
                ++j;
            const QString stueck = absatz.mid(i, j - i);
            i = j;
            if (blank) {
                if (anfang && zeile.isEmpty()) {
                    zeile = stueck;
                    zeilenbreite = mass(stueck);
                } else {
                    luecke = stueck;
                    lueckenbreite = mass(stueck);
                }
                continue;
            }
            anfang = false;
            const double wort = mass(stueck);
            if (!zeile.trimmed().isEmpty() && zeilenbreite + lueckenbreite + wort > breite) {
                zeilen.push_back(zeile);
                zeile = stueck;
                zeilenbreite = wort;
            } else {
                zeile += luecke + stueck;
                zeilenbreite += lueckenbreite + wort;
            }
            luecke.clear();
            lueckenbreite = 0;
        }
        zeilen.push_back(zeile);
    }
    return zeilen;
}

std::vector<TDxfTextzeile> dxf_textzeilen(const TDxfElement &e, const TTextmass &mass)
{
    std::vector<TDxfTextzeile> zeilen;
    const TDxfZusatz &x = e.zusatz();
    const double h = x.hoehe;
    if (!std::isfinite(h) || !std::isfinite(x.winkel))
        return zeilen;
    const double w = x.winkel * pi / 180;
    const TDxfPunkt richtung{std::cos(w), std::sin(w)}, hoch{-std::sin(w), std::cos(w)};
    auto ort = [&](double laengs, double auf) {
        return TDxfPunkt{e.mitte.x + richtung.x * laengs + hoch.x * auf, e.mitte.y + richtung.y * laengs + hoch.y * auf,
                         e.mitte.z};
    };
    auto sichtbar = [](const QString &z) {
        return std::any_of(z.begin(), z.end(), [](QChar c) { return !c.isSpace(); });
    };
    if (!x.mtext) {
        const QStringList teile = x.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < teile.size(); ++i)
            zeilen.push_back({teile[i], ort(0, -5.0 / 3.0 * h * double(i)), mass.breite(teile[i])});
        return zeilen;
    }
    const double faktor = std::isfinite(x.zeilenfaktor) && x.zeilenfaktor > 0 ? x.zeilenfaktor : 1;
    const double abstand = 5.0 / 3.0 * h * faktor;
    const double schritt = x.spaltenabstand_text > 0 ? x.spaltenabstand_text : x.boxbreite;
    // How high column k may grow: only columns that fill by height end before a break, and only
    // at a height they have (a column of height 0 has none and holds the rest).
    auto grenze = [&](size_t k) {
        constexpr double ohne = std::numeric_limits<double>::infinity();
        if (!x.spaltenfluss)
            return ohne;
        const double hoehe = x.spaltenhoehen.empty()                ? x.spaltenhoehe
                             : k + 1 < x.spaltenhoehen.size() ? x.spaltenhoehen[k]
                                                              : ohne;
        return hoehe > 0 ? hoehe : ohne;
    };
    std::vector<QStringList> spalten(1);
    const QStringList teile = x.text.split(QLatin1Char('\f'));
    for (qsizetype t = 0; t < teile.size(); ++t) {
        if (t > 0)
            spalten.emplace_back();
        for (const QString &z : dxf_mtext_umbrechen(teile[t], x.boxbreite, mass)) {
            // A line goes on in the next column where its foot would lie below this one.
            const QStringList &jetzt = spalten.back();
            if (!jetzt.isEmpty() && abstand * double(jetzt.size()) + h > grenze(spalten.size() - 1) + 1e-9 * std::abs(h))
                spalten.emplace_back();
            spalten.back().push_back(z);
        }
    }
    const int anhang = std::clamp(x.anhang, 1, 9);
    const int waagrecht = (anhang - 1) % 3, senkrecht = (anhang - 1) / 3;
    for (size_t k = 0; k < spalten.size(); ++k) {
        const QStringList &spalte = spalten[k];
        const double gesamt = h + abstand * double(spalte.size() - 1);
        const double oben = senkrecht == 0 ? 0 : senkrecht == 1 ? gesamt / 2 : gesamt;
        for (qsizetype i = 0; i < spalte.size(); ++i) {
            if (!sichtbar(spalte[i]))
                continue;
            const double b = mass.breite(spalte[i]);
            zeilen.push_back({spalte[i], ort(schritt * double(k) - b * waagrecht / 2.0, oben - h - abstand * double(i)), b});
        }
    }
    return zeilen;
}

// ---------------------------------------------------------------------------------------------
// Geometry

namespace {

bool endlich(double v) { return std::isfinite(v) && std::abs(v) <= dxf_hoechstkoordinate; }
bool endlich(const TDxfPunkt &p) { return endlich(p.x) && endlich(p.y) && endlich(p.z); }

TDxfPunkt abbilden(const QTransform &t, TDxfPunkt p)
{
    return {t.m11() * p.x + t.m21() * p.y + t.dx(), t.m12() * p.x + t.m22() * p.y + t.dy(), p.z};
}
TDxfPunkt richtung(const QTransform &t, TDxfPunkt v)
{
    return {t.m11() * v.x + t.m21() * v.y, t.m12() * v.x + t.m22() * v.y};
}
double laenge(TDxfPunkt v) { return std::hypot(v.x, v.y); }

bool aehnlich(const QTransform &t)
{
    const TDxfPunkt a = richtung(t, {1, 0}), b = richtung(t, {0, 1});
    const double la = laenge(a), lb = laenge(b);
    return std::abs(la - lb) <= 1e-12 * std::max(la, lb) &&
           std::abs(a.x * b.x + a.y * b.y) <= 1e-12 * la * lb;
}

} // namespace

void dxf_woelbung_bogen(TDxfPunkt a, TDxfPunkt b, double woelbung, TDxfPunkt &mitte, double &radius,
                        double &start, double &spanne)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double c = std::hypot(dx, dy);
    spanne = 4 * std::atan(woelbung);
    if (c == 0 || woelbung == 0) {
        mitte = a;
        radius = 0;
        start = 0;
        return;
    }
    const double s = c / (2 * std::tan(spanne / 2));
    mitte = {(a.x + b.x) / 2 - dy / c * s, (a.y + b.y) / 2 + dx / c * s};
    radius = std::abs(c / (2 * std::sin(spanne / 2)));
    start = std::atan2(a.y - mitte.y, a.x - mitte.x);
}

std::vector<TDxfPunkt> dxf_polylinienpunkte(const TDxfElement &e, double sehne, int hoechstschritte)
{
    std::vector<TDxfPunkt> p;
    const size_t n = e.punkte.size();
    if (n == 0)
        return p;
    const size_t segmente = e.geschlossen ? n : n - 1;
    p.push_back(e.punkte[0]);
    for (size_t i = 0; i < segmente; ++i) {
        const TDxfPunkt a = e.punkte[i], b = e.punkte[(i + 1) % n];
        const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
        if (w != 0 && std::isfinite(w)) {
            TDxfPunkt m;
            double r, start, spanne;
            dxf_woelbung_bogen(a, b, w, m, r, start, spanne);
            int schritte = 1;
            if (r > 0 && sehne > 0 && sehne < r) {
                const double schritt = 2 * std::acos(1 - sehne / r);
                schritte = int(std::clamp(std::ceil(std::abs(spanne) / schritt), 1.0, 1024.0));
            } else {
                schritte = 16;
            }
            schritte = std::clamp(schritte, 1, hoechstschritte);
            for (int k = 1; k < schritte; ++k) {
                const double t = start + spanne * k / schritte;
                p.push_back({m.x + r * std::cos(t), m.y + r * std::sin(t)});
            }
        }
        p.push_back(b);
    }
    return p;
}

TDxfFlaechenbild dxf_flaechenbild(const std::vector<TDxfPunkt> &ecken, bool fuellen, uint8_t verdeckt)
{
    TDxfFlaechenbild bild;
    const size_t n = ecken.size();
    if (n == 0)
        return bild;
    auto gleich = [](const TDxfPunkt &a, const TDxfPunkt &b) { return a.x == b.x && a.y == b.y; };
    // The edges with a length, round the outline; a solid hides none.
    struct TKante {
        size_t von, bis;
        bool sichtbar;
    };
    std::vector<TKante> kanten;
    bool allesichtbar = true, etwassichtbar = false;
    for (size_t k = 0; k < n; ++k) {
        const bool sichtbar = fuellen || k >= 8 || !(verdeckt & (1u << k));
        etwassichtbar = etwassichtbar || sichtbar;
        if (gleich(ecken[k], ecken[(k + 1) % n]))
            continue;
        kanten.push_back({k, (k + 1) % n, sichtbar});
        allesichtbar = allesichtbar && sichtbar;
    }
    // The two corners farthest apart: whether the others lie on the line through them.
    size_t a = 0, b = 0;
    double weiteste = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const double d = std::hypot(ecken[j].x - ecken[i].x, ecken[j].y - ecken[i].y);
            if (d > weiteste) {
                weiteste = d;
                a = i;
                b = j;
            }
        }
    const TDxfPunkt richtung{ecken[b].x - ecken[a].x, ecken[b].y - ecken[a].y};
    const bool flach = std::all_of(ecken.begin(), ecken.end(), [&](const TDxfPunkt &p) {
        const double kreuz = richtung.x * (p.y - ecken[a].y) - richtung.y * (p.x - ecken[a].x);
        return std::abs(kreuz) <= 1e-9 * weiteste * weiteste;
    });
    if (!flach) {
        if (fuellen || allesichtbar) {
            std::vector<TDxfPunkt> ring{ecken[kanten.front().von]};
            for (const TKante &k : kanten)
                ring.push_back(ecken[k.bis]);
            bild.gefuellt = fuellen;
            bild.zuege.push_back(std::move(ring));
            return bild;
        }
        // From the first hidden edge round: each run of visible ones.
        const size_t start = size_t(std::find_if(kanten.begin(), kanten.end(), [](const TKante &k) { return !k.sichtbar; }) -
                                    kanten.begin());
        std::vector<TDxfPunkt> zug;
        for (size_t m = 1; m <= kanten.size(); ++m) {
            const TKante &k = kanten[(start + m) % kanten.size()];
            if (!k.sichtbar) {
                if (!zug.empty())
                    bild.zuege.push_back(std::move(zug));
                zug.clear();
                continue;
            }
            if (zug.empty())
                zug.push_back(ecken[k.von]);
            zug.push_back(ecken[k.bis]);
        }
        return bild;
    }
    // Edge-on: the stretches the visible edges cover along the line, each corner by its place
    // on it.
    bild.kante = true;
    const double quadrat = weiteste * weiteste;
    auto ort = [&](size_t i) {
        return quadrat > 0 ? ((ecken[i].x - ecken[a].x) * richtung.x + (ecken[i].y - ecken[a].y) * richtung.y) / quadrat
                           : 0.0;
    };
    std::vector<std::pair<size_t, size_t>> strecken; // from the corner nearer a to the farther
    for (const TKante &k : kanten)
        if (k.sichtbar)
            strecken.push_back(ort(k.von) <= ort(k.bis) ? std::pair{k.von, k.bis} : std::pair{k.bis, k.von});
    if (kanten.empty() && etwassichtbar)
        strecken.emplace_back(0, 0); // every corner in one point
    std::sort(strecken.begin(), strecken.end(), [&](const auto &p, const auto &q) { return ort(p.first) < ort(q.first); });
    for (size_t i = 0; i < strecken.size();) {
        size_t von = strecken[i].first, bis = strecken[i].second;
        for (++i; i < strecken.size() && ort(strecken[i].first) <= ort(bis); ++i)
            if (ort(strecken[i].second) > ort(bis))
                bis = strecken[i].second;
        bild.zuege.push_back({ecken[von], ecken[bis]});
    }
    return bild;
}

void dxf_transformieren(TDxfElement &e, const QTransform &t)
{
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    const bool spiegel = det < 0;
    auto punkte = [&t](auto &l) {
        for (TDxfPunkt &p : l)
            p = abbilden(t, p);
    };
    switch (e.art) {
    case TDxfArt::punkt: case TDxfArt::linie: case TDxfArt::flaeche:
        punkte(e.punkte);
        break;
    case TDxfArt::schraffur:
        punkte(e.punkte);
        // An affine map keeps a family of parallel lines one: its base, step and direction
        // map, its dashes stretch with the direction.
        for (TDxfMusterlinie &m : e.zusatz_aendern().musterlinien) {
            const double w = m.winkel * pi / 180;
            const TDxfPunkt u = richtung(t, {std::cos(w), std::sin(w)});
            m.basis = abbilden(t, m.basis);
            m.versatz = richtung(t, m.versatz);
            m.winkel = std::atan2(u.y, u.x) * 180 / pi;
            for (double &s : m.striche)
                s *= laenge(u);
        }
        break;
    case TDxfArt::spline:
        punkte(e.punkte);
        if (!e.zusatz().passpunkte.empty())
            for (TDxfPunkt &p : e.zusatz_aendern().passpunkte)
                p = abbilden(t, p);
        break;
    case TDxfArt::polylinie: {
        const bool mitwoelbung = std::any_of(e.woelbungen.begin(), e.woelbungen.end(), [](double w) { return w != 0; });
        if (mitwoelbung && !aehnlich(t)) {
            const double massstab = std::sqrt(std::abs(det));
            e.punkte = dxf_polylinienpunkte(e, massstab > 0 ? 0.001 / massstab : 0.001);
            if (e.geschlossen && e.punkte.size() > 1)
                e.punkte.pop_back();
            e.woelbungen.assign(e.punkte.size(), 0.0);
        } else if (spiegel) {
            for (double &w : e.woelbungen)
                w = -w;
        }
        punkte(e.punkte);
        break;
    }
    case TDxfArt::kreis: case TDxfArt::bogen: case TDxfArt::ellipse: {
        // As an ellipse: P(p) = C + U cos p + V sin p.
        TDxfPunkt u, v;
        double p1, p2;
        if (e.art == TDxfArt::ellipse) {
            u = e.achse;
            v = {-u.y * e.verhaeltnis, u.x * e.verhaeltnis};
            p1 = e.start;
            p2 = e.ende;
        } else {
            u = {e.radius, 0};
            v = {0, e.radius};
            p1 = e.art == TDxfArt::kreis ? 0 : e.start * pi / 180;
            p2 = e.art == TDxfArt::kreis ? 2 * pi : e.ende * pi / 180;
        }
        const bool voll = e.art == TDxfArt::kreis ||
                          (e.art == TDxfArt::ellipse && std::abs(std::abs(p2 - p1) - 2 * pi) < 1e-12);
        TDxfPunkt a = richtung(t, u), b = richtung(t, v);
        if (spiegel) {
            b = {-b.x, -b.y};
            const double q1 = -p2, q2 = -p1;
            p1 = q1;
            p2 = q2;
        }
        const double t0 = 0.5 * std::atan2(2 * (a.x * b.x + a.y * b.y),
                                           (a.x * a.x + a.y * a.y) - (b.x * b.x + b.y * b.y));
        TDxfPunkt u2 = {a.x * std::cos(t0) + b.x * std::sin(t0), a.y * std::cos(t0) + b.y * std::sin(t0)};
        TDxfPunkt v2 = {-a.x * std::sin(t0) + b.x * std::cos(t0), -a.y * std::sin(t0) + b.y * std::cos(t0)};
        p1 -= t0;
        p2 -= t0;
        if (laenge(v2) > laenge(u2)) {
            const TDxfPunkt alt = u2;
            u2 = v2;
            v2 = {-alt.x, -alt.y};
            p1 -= pi / 2;
            p2 -= pi / 2;
        }
        e.mitte = abbilden(t, e.mitte);
        const double lu = laenge(u2), lv = laenge(v2);
        const double drehung = std::atan2(u2.y, u2.x);
        if (std::abs(lu - lv) <= 1e-9 * std::max(lu, 1e-300) && e.art != TDxfArt::ellipse) {
            e.radius = lu;
            if (!voll) {
                e.start = (drehung + p1) * 180 / pi;
                e.ende = (drehung + p2) * 180 / pi;
            }
        } else {
            e.art = TDxfArt::ellipse;
            e.achse = u2;
            e.verhaeltnis = lu > 0 ? lv / lu : 1;
            if (voll) {
                e.start = 0;
                e.ende = 2 * pi;
            } else {
                e.start = p1;
                e.ende = p2;
            }
        }
        break;
    }
    case TDxfArt::text: {
        TDxfZusatz &x = e.zusatz_aendern();
        const double w = x.winkel * pi / 180;
        const TDxfPunkt d = richtung(t, {std::cos(w), std::sin(w)});
        TDxfPunkt hoch = richtung(t, {-std::sin(w), std::cos(w)});
        const double ld = laenge(d);
        double lh = laenge(hoch);
        if (ld > 0) {
            // The height is the up vector's part across the writing direction.
            lh = std::abs(d.x * hoch.y - d.y * hoch.x) / ld;
            x.winkel = std::atan2(d.y, d.x) * 180 / pi;
        }
        if (lh > 0)
            x.breitenfaktor *= ld / lh;
        x.hoehe *= lh;
        x.boxbreite *= ld;
        x.spaltenabstand_text *= ld;
        x.spaltenhoehe *= lh;
        for (double &s : x.spaltenhoehen)
            s *= lh;
        e.mitte = abbilden(t, e.mitte);
        x.ausrichtpunkt = abbilden(t, x.ausrichtpunkt);
        break;
    }
    case TDxfArt::einfuegung:
        e.mitte = abbilden(t, e.mitte);
        break;
    case TDxfArt::anderes:
        break;
    }
}

namespace {

TDxfPunkt kreuz(TDxfPunkt a, TDxfPunkt b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double betrag(TDxfPunkt a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

TDxfPunkt einheit(TDxfPunkt a)
{
    const double l = betrag(a);
    return l > 0 ? TDxfPunkt{a.x / l, a.y / l, a.z / l} : a;
}

// Points of m + u cos t + v sin t for t from a over the signed sweep, the chords within 0.01
// units, the first left out.
void ellipsenzug(std::vector<TDxfPunkt> &p, TDxfPunkt m, TDxfPunkt u, TDxfPunkt v, double a, double spanne)
{
    const double r = std::max(betrag(u), betrag(v));
    int schritte = 16;
    if (r > 0.01 && std::isfinite(r))
        schritte = int(std::clamp(std::ceil(std::abs(spanne) / (2 * std::acos(1 - 0.01 / r))), 1.0, 1024.0));
    for (int k = 1; k <= schritte; ++k) {
        const double t = a + spanne * k / schritte, c = std::cos(t), s = std::sin(t);
        p.push_back({m.x + u.x * c + v.x * s, m.y + u.y * c + v.y * s, m.z + u.z * c + v.z * s});
    }
}

// A circle, arc or polyline of a plane other than the drawing's as the polyline of its points
// in that plane, at the height of its centre or first vertex.
void als_polylinie(TDxfElement &e)
{
    std::vector<TDxfPunkt> p;
    double hoehe = 0;
    if (e.art == TDxfArt::polylinie) {
        if (e.punkte.empty())
            return;
        hoehe = e.punkte[0].z;
        // Bulges by the million give a million points or so, not a thousand times as many.
        const size_t woelbungen = size_t(std::count_if(e.woelbungen.begin(), e.woelbungen.end(), [](double w) { return w != 0; }));
        p = dxf_polylinienpunkte(e, 0.01, int(std::clamp<size_t>(woelbungen ? (size_t(1) << 20) / woelbungen : 1, 1, 1024)));
        if (e.geschlossen && p.size() > 1)
            p.pop_back();
    } else {
        hoehe = e.mitte.z;
        const bool kreis = e.art == TDxfArt::kreis;
        double a = kreis ? 0 : e.start * pi / 180, spanne = kreis ? 2 * pi : std::fmod(e.ende - e.start, 360.0) * pi / 180;
        if (spanne <= 0)
            spanne += 2 * pi;
        const TDxfPunkt m{e.mitte.x, e.mitte.y, 0};
        p.push_back({m.x + e.radius * std::cos(a), m.y + e.radius * std::sin(a)});
        ellipsenzug(p, m, {e.radius, 0, 0}, {0, e.radius, 0}, a, spanne);
        if (kreis)
            p.pop_back();
        e.geschlossen = kreis;
        e.art = TDxfArt::polylinie;
        e.mitte = {};
        e.radius = e.start = e.ende = 0;
    }
    for (TDxfPunkt &q : p)
        q.z = hoehe;
    e.punkte = p;
    e.woelbungen.assign(p.size(), 0.0);
}

} // namespace

TDxfOcs dxf_ocs(TDxfPunkt normale)
{
    TDxfOcs o;
    if (normale.x == 0 && normale.y == 0 && normale.z > 0)
        return o; // the drawing's own, as nearly every entity has it
    const double l = betrag(normale);
    if (!(l > 0) || !std::isfinite(l))
        return o;
    const TDxfPunkt n{normale.x / l, normale.y / l, normale.z / l};
    // Taken as the drawing's own where ezdxf takes it so.
    auto nah = [](double a, double b) { return std::abs(a - b) <= std::max(1e-9 * std::max(std::abs(a), std::abs(b)), 1e-12); };
    if (nah(n.x, 0) && nah(n.y, 0) && nah(n.z, 1))
        return o;
    constexpr double grenze = 1.0 / 64;
    o.x = einheit(std::abs(n.x) < grenze && std::abs(n.y) < grenze ? kreuz({0, 1, 0}, n) : kreuz({0, 0, 1}, n));
    o.y = einheit(kreuz(n, o.x));
    o.n = n;
    o.eigen = true;
    return o;
}

void dxf_ocs_anwenden(TDxfElement &e, TDxfPunkt normale)
{
    const TDxfOcs o = dxf_ocs(normale);
    // Points, lines and splines lie in the world's coordinates whatever their normal.
    if (!o.eigen || e.art == TDxfArt::anderes || e.art == TDxfArt::punkt || e.art == TDxfArt::linie ||
        e.art == TDxfArt::spline || (e.art == TDxfArt::text && e.zusatz().mtext))
        return;
    // Within a billionth of the drawing's own normal the plane counts as parallel to it.
    const bool parallel = std::abs(o.n.x) <= 1e-9 && std::abs(o.n.y) <= 1e-9;
    if (e.art == TDxfArt::ellipse) {
        // Centre and major axis are the world's; the minor axis is the normal across the major.
        const TDxfPunkt u = e.achse;
        if (parallel) {
            if (o.n.z < 0) {
                const double s = e.start;
                e.start = -e.ende;
                e.ende = -s;
            }
            return;
        }
        const TDxfPunkt v = einheit(kreuz(o.n, u)), m = e.mitte;
        const double lv = betrag(u) * e.verhaeltnis;
        double spanne = e.ende - e.start;
        if (spanne <= 0)
            spanne += 2 * pi;
        const bool voll = spanne >= 2 * pi - 1e-12;
        std::vector<TDxfPunkt> p{{m.x + u.x * std::cos(e.start) + v.x * lv * std::sin(e.start),
                                  m.y + u.y * std::cos(e.start) + v.y * lv * std::sin(e.start),
                                  m.z + u.z * std::cos(e.start) + v.z * lv * std::sin(e.start)}};
        ellipsenzug(p, m, u, {v.x * lv, v.y * lv, v.z * lv}, e.start, spanne);
        if (voll)
            p.pop_back();
        TDxfElement zug;
        zug.art = TDxfArt::polylinie;
        zug.attribute = e.attribute;
        zug.geschlossen = voll;
        zug.punkte = p;
        zug.woelbungen.assign(p.size(), 0.0);
        e = std::move(zug);
        return;
    }
    if (e.art == TDxfArt::einfuegung) {
        // The walker takes the block through the insert's axes, seen from above.
        e.mitte = o.wcs(e.mitte);
        TDxfZusatz &x = e.zusatz_aendern();
        x.achsex = {o.x.x, o.x.y};
        x.achsey = {o.y.x, o.y.y};
        return;
    }
    if (parallel) {
        if (o.n.z > 0)
            return;
        // Seen from above, the plane of -z is the drawing's mirrored in x, its heights turned.
        dxf_transformieren(e, QTransform(-1, 0, 0, 1, 0, 0));
        for (TDxfPunkt &p : e.punkte)
            p.z = -p.z;
        e.mitte.z = -e.mitte.z;
        if (e.art == TDxfArt::text)
            e.zusatz_aendern().ausrichtpunkt.z = -e.zusatz().ausrichtpunkt.z;
        return;
    }
    switch (e.art) {
    case TDxfArt::kreis: case TDxfArt::bogen: case TDxfArt::polylinie:
        als_polylinie(e);
        for (TDxfPunkt &p : e.punkte)
            p = o.wcs(p);
        break;
    case TDxfArt::flaeche:
        for (TDxfPunkt &p : e.punkte)
            p = o.wcs(p);
        break;
    case TDxfArt::schraffur: {
        // The pattern's lines as the plane seen from above carries them, its points in space.
        const TDxfPunkte alt = e.punkte;
        const double h = alt.empty() ? 0 : alt[0].z;
        dxf_transformieren(e, QTransform(o.x.x, o.x.y, o.y.x, o.y.y, h * o.n.x, h * o.n.y));
        for (size_t i = 0; i < alt.size() && i < e.punkte.size(); ++i)
            e.punkte[i] = o.wcs(alt[i]);
        break;
    }
    case TDxfArt::text: {
        TDxfZusatz &x = e.zusatz_aendern();
        const double w = x.winkel * pi / 180;
        const TDxfPunkt r = o.wcs({std::cos(w), std::sin(w), 0});
        if (std::hypot(r.x, r.y) > 1e-9)
            x.winkel = std::atan2(r.y, r.x) * 180 / pi;
        e.mitte = o.wcs(e.mitte);
        x.ausrichtpunkt = o.wcs(x.ausrichtpunkt);
        break;
    }
    default:
        break;
    }
}

bool dxf_element_gueltig(const TDxfElement &e)
{
    for (const TDxfPunkt &p : e.punkte)
        if (!endlich(p))
            return false;
    for (const double w : e.woelbungen)
        if (!endlich(w))
            return false;
    if (!endlich(e.mitte) || !endlich(e.achse) || !endlich(e.radius) || !endlich(e.start) || !endlich(e.ende) ||
        !endlich(e.verhaeltnis))
        return false;
    const TDxfZusatz &x = e.zusatz();
    for (const TDxfPunkt &p : x.passpunkte)
        if (!endlich(p))
            return false;
    for (const double k : x.knoten)
        if (!endlich(k))
            return false;
    for (const double g : x.gewichte)
        if (!endlich(g))
            return false;
    for (const double s : x.spaltenhoehen)
        if (!endlich(s))
            return false;
    for (const TDxfMusterlinie &m : x.musterlinien) {
        if (!endlich(m.winkel) || !endlich(m.basis) || !endlich(m.versatz))
            return false;
        for (const double s : m.striche)
            if (!endlich(s))
                return false;
    }
    return endlich(x.ausrichtpunkt) && endlich(x.hoehe) && endlich(x.winkel) && endlich(x.breitenfaktor) &&
           endlich(x.boxbreite) && endlich(x.sx) && endlich(x.sy) && endlich(x.spaltenabstand) &&
           endlich(x.zeilenabstand) && endlich(x.zeilenfaktor) && endlich(x.spaltenabstand_text) &&
           endlich(x.spaltenhoehe);
}

std::vector<std::pair<TDxfPunkt, TDxfPunkt>> dxf_schraffurlinien(const TDxfElement &e, size_t hoechstens,
                                                                 int64_t *arbeit)
{
    std::vector<std::pair<TDxfPunkt, TDxfPunkt>> linien;
    // A hostile file may ask for lines by the million over edges by the million.
    int64_t eigen = 40000000;
    int64_t &schritte = arbeit ? *arbeit : eigen;
    const TDxfZusatz &zu = e.zusatz();
    if (zu.voll || zu.musterlinien.empty())
        return linien;
    // The loops' edges, each loop closed.
    std::vector<std::pair<TDxfPunkt, TDxfPunkt>> kanten;
    size_t anfang = 0;
    for (const int n : zu.schleifen) {
        if (n < 0 || anfang + size_t(n) > e.punkte.size())
            break;
        for (size_t k = 0; k < size_t(n); ++k) {
            const TDxfPunkt a = e.punkte[anfang + k], b = e.punkte[anfang + (k + 1) % size_t(n)];
            if (!(a == b))
                kanten.emplace_back(a, b);
        }
        anfang += size_t(n);
    }
    if (kanten.empty())
        return linien;
    double xmin = kanten[0].first.x, xmax = xmin, ymin = kanten[0].first.y, ymax = ymin;
    for (const auto &[a, b] : kanten) {
        xmin = std::min(xmin, a.x), xmax = std::max(xmax, a.x);
        ymin = std::min(ymin, a.y), ymax = std::max(ymax, a.y);
    }
    const double ausdehnung = std::max(xmax - xmin, ymax - ymin);
    std::vector<double> schnitte;
    for (const TDxfMusterlinie &m : zu.musterlinien) {
        const double w = m.winkel * pi / 180;
        const TDxfPunkt u{std::cos(w), std::sin(w)}, n{-u.y, u.x};
        const double schritt = m.versatz.x * n.x + m.versatz.y * n.y;
        if (!(std::abs(schritt) > 0) || ausdehnung / std::abs(schritt) > 10000)
            continue;
        double lo = 1e300, hi = -1e300;
        for (const auto &[a, b] : kanten) {
            const double q = ((a.x - m.basis.x) * n.x + (a.y - m.basis.y) * n.y) / schritt;
            lo = std::min(lo, q), hi = std::max(hi, q);
        }
        double muster = 0;
        for (const double s : m.striche)
            muster += std::abs(s);
        for (double k = std::ceil(lo); k <= std::floor(hi); ++k) {
            schritte -= int64_t(kanten.size());
            if (schritte < 0)
                return linien;
            const TDxfPunkt o{m.basis.x + k * m.versatz.x, m.basis.y + k * m.versatz.y};
            schnitte.clear();
            for (const auto &[a, b] : kanten) {
                const double pa = (a.x - o.x) * n.x + (a.y - o.y) * n.y;
                const double pb = (b.x - o.x) * n.x + (b.y - o.y) * n.y;
                if ((pa > 0) == (pb > 0))
                    continue;
                const double s = pa / (pa - pb);
                const TDxfPunkt x{a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
                schnitte.push_back((x.x - o.x) * u.x + (x.y - o.y) * u.y);
            }
            std::sort(schnitte.begin(), schnitte.end());
            auto bei = [&](double t) { return TDxfPunkt{o.x + t * u.x, o.y + t * u.y}; };
            for (size_t i = 0; i + 1 < schnitte.size(); i += 2) {
                const double von = schnitte[i], bis = schnitte[i + 1];
                if (!(bis > von))
                    continue;
                if (muster < 1e-9 || (bis - von) / muster > 1e6) {
                    linien.emplace_back(bei(von), bei(bis));
                } else {
                    // The dashes run from the line's own origin.
                    double pos = std::floor(von / muster) * muster;
                    while (pos < bis && linien.size() < hoechstens && --schritte >= 0) {
                        for (const double s : m.striche) {
                            const double ende = pos + std::abs(s);
                            if (s == 0 && pos >= von && pos <= bis)
                                linien.emplace_back(bei(pos), bei(pos));
                            else if (s > 0 && std::min(ende, bis) > std::max(pos, von))
                                linien.emplace_back(bei(std::max(pos, von)), bei(std::min(ende, bis)));
                            pos = ende;
                            if (pos >= bis)
                                break;
                        }
                    }
                }
                if (linien.size() >= hoechstens)
                    return linien;
            }
        }
    }
    return linien;
}

std::vector<TDxfPunkt> dxf_splinepunkte(const TDxfElement &e, int schritte)
{
    std::vector<TDxfPunkt> ergebnis;
    schritte = std::clamp(schritte, 1, 256);
    const size_t n = e.punkte.size();
    if (n < 2) {
        // Through the fit points: a Catmull-Rom curve.
        const auto &f = e.zusatz().passpunkte;
        if (f.size() < 2)
            return f;
        ergebnis.push_back(f[0]);
        for (size_t i = 0; i + 1 < f.size(); ++i) {
            const TDxfPunkt p0 = f[i ? i - 1 : 0], p1 = f[i], p2 = f[i + 1], p3 = f[std::min(i + 2, f.size() - 1)];
            for (int k = 1; k <= schritte; ++k) {
                const double s = double(k) / schritte, s2 = s * s, s3 = s2 * s;
                auto wert = [&](double a, double b, double c, double d) {
                    return 0.5 * (2 * b + (-a + c) * s + (2 * a - 5 * b + 4 * c - d) * s2 + (-a + 3 * b - 3 * c + d) * s3);
                };
                ergebnis.push_back({wert(p0.x, p1.x, p2.x, p3.x), wert(p0.y, p1.y, p2.y, p3.y)});
            }
        }
        return ergebnis;
    }
    const TDxfZusatz &x = e.zusatz();
    const int p = std::min<int>(x.grad, int(n) - 1);
    std::vector<double> knoten = x.knoten;
    bool knotenok = knoten.size() == n + size_t(p) + 1;
    for (size_t i = 1; knotenok && i < knoten.size(); ++i)
        knotenok = knoten[i] >= knoten[i - 1];
    if (!knotenok) {
        // Clamped and uniform.
        knoten.clear();
        for (int i = 0; i <= p; ++i)
            knoten.push_back(0);
        for (size_t i = 1; i + size_t(p) < n; ++i)
            knoten.push_back(double(i));
        for (int i = 0; i <= p; ++i)
            knoten.push_back(double(n - size_t(p)));
    }
    const bool mitgewicht = x.gewichte.size() == n;
    const double anfang = knoten[size_t(p)], ende = knoten[n];
    if (!(ende > anfang))
        return {e.punkte.begin(), e.punkte.end()};
    std::vector<double> dx(size_t(p) + 1), dy(size_t(p) + 1), dw(size_t(p) + 1);
    auto auswerten = [&](double u) -> TDxfPunkt {
        // The span, then de Boor in homogeneous coordinates.
        size_t k = size_t(p);
        while (k + 1 < n && u >= knoten[k + 1])
            ++k;
        for (int j = 0; j <= p; ++j) {
            const size_t i = k - size_t(p) + size_t(j);
            const double w = mitgewicht && x.gewichte[i] > 0 ? x.gewichte[i] : 1.0;
            dx[size_t(j)] = e.punkte[i].x * w;
            dy[size_t(j)] = e.punkte[i].y * w;
            dw[size_t(j)] = w;
        }
        for (int r = 1; r <= p; ++r)
            for (int j = p; j >= r; --j) {
                const size_t i = k - size_t(p) + size_t(j);
                const double nenner = knoten[i + size_t(p) + 1 - size_t(r)] - knoten[i];
                const double a = nenner > 0 ? (u - knoten[i]) / nenner : 0;
                dx[size_t(j)] = (1 - a) * dx[size_t(j) - 1] + a * dx[size_t(j)];
                dy[size_t(j)] = (1 - a) * dy[size_t(j) - 1] + a * dy[size_t(j)];
                dw[size_t(j)] = (1 - a) * dw[size_t(j) - 1] + a * dw[size_t(j)];
            }
        const double w = dw[size_t(p)] != 0 ? dw[size_t(p)] : 1;
        return {dx[size_t(p)] / w, dy[size_t(p)] / w};
    };
    for (size_t i = size_t(p); i < n; ++i) {
        const double a = knoten[i], b = knoten[i + 1];
        if (!(b > a))
            continue;
        if (ergebnis.empty())
            ergebnis.push_back(auswerten(a));
        for (int k = 1; k <= schritte; ++k) {
            const double u = k == schritte ? b : a + (b - a) * k / schritte;
            ergebnis.push_back(u >= ende ? auswerten(ende - (ende - anfang) * 1e-12) : auswerten(u));
        }
    }
    if (!ergebnis.empty()) {
        // The curve's end: the last control point of a clamped spline.
        const TDxfPunkt letzter = auswerten(ende - (ende - anfang) * 1e-15);
        ergebnis.back() = letzter;
    }
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------
// Walker

namespace {

class TWalker {
public:
    TWalker(const TDxfZeichnung &z, TDxfBesucher *besucher) : z_(z), besucher_(besucher)
    {
        for (size_t i = 0; i < z.bloecke.size(); ++i)
            bloecke_.insert(z.bloecke[i].name.toUpper(), i);
        aufdemweg_.assign(z.bloecke.size(), false);
    }

    // Returns false when the count limit is passed.
    bool gehen(const std::vector<TDxfElement> &liste, const QTransform &t, const TDxfAttribute *einfuegung, int tiefe)
    {
        const TDxfElement *gitter = nullptr; // the MINSERT before, whose attributes follow
        for (const TDxfElement &quelle : liste) {
            if (quelle.art == TDxfArt::einfuegung) {
                if (!einfuegen(quelle, t, einfuegung, tiefe))
                    return false;
                const TDxfZusatz &x = quelle.zusatz();
                gitter = int64_t(x.spalten) * x.zeilen > 1 ? &quelle : nullptr;
                continue;
            }
            if (!gitter || !quelle.attribut) {
                gitter = nullptr;
                if (!einzeln(quelle, t, einfuegung))
                    return false;
                continue;
            }
            // Each cell of the grid shows the attribute, moved as the cell is.
            const TDxfZusatz &x = gitter->zusatz();
            for (int zeile = 0; zeile < x.zeilen; ++zeile)
                for (int spalte = 0; spalte < x.spalten; ++spalte) {
                    const TDxfPunkt v = zellenversatz(x, spalte, zeile);
                    if (!einzeln(quelle, QTransform::fromTranslate(v.x, v.y) * t, einfuegung))
                        return false;
                }
        }
        return true;
    }

private:
    // Where a cell of an insert's grid lies from its first, seen from above.
    static TDxfPunkt zellenversatz(const TDxfZusatz &x, int spalte, int zeile)
    {
        const double w = x.winkel * pi / 180, c = std::cos(w), s = std::sin(w);
        const double ox = spalte * x.spaltenabstand, oy = zeile * x.zeilenabstand;
        const TDxfPunkt v{c * ox - s * oy, s * ox + c * oy};
        return {v.x * x.achsex.x + v.y * x.achsey.x, v.x * x.achsex.y + v.y * x.achsey.y};
    }

    void weitergeben(const TDxfElement &e)
    {
        if (dxf_element_gueltig(e))
            besucher_->element(e);
        else
            besucher_->ausgelassen(TDxfAuslassung::beschaedigt);
    }

    bool einzeln(const TDxfElement &quelle, const QTransform &t, const TDxfAttribute *einfuegung)
    {
        if (++anzahl_ > dxf_hoechsteelemente)
            return false;
        if (!besucher_)
            return true;
        if (!einfuegung && t.isIdentity()) {
            // Outside every insert the entity goes on as the file has it.
            weitergeben(quelle);
            return true;
        }
        TDxfElement e = quelle;
        if (einfuegung)
            erben(e.attribute, *einfuegung);
        if (e.art == TDxfArt::polylinie && !aehnlich(t) &&
            std::any_of(e.woelbungen.begin(), e.woelbungen.end(), [](double w) { return w != 0; })) {
            // Bulges under a non-uniform scale become elliptic arcs: the polyline goes as its
            // segments.
            zerlegt_weitergeben(e, t);
            return true;
        }
        if (!t.isIdentity())
            dxf_transformieren(e, t);
        weitergeben(e);
        return true;
    }

    void zerlegt_weitergeben(const TDxfElement &p, const QTransform &t)
    {
        const size_t n = p.punkte.size();
        const size_t segmente = p.geschlossen ? n : (n > 0 ? n - 1 : 0);
        for (size_t i = 0; i < segmente; ++i) {
            TDxfElement e;
            e.attribute = p.attribute;
            const TDxfPunkt a = p.punkte[i], b = p.punkte[(i + 1) % n];
            const double w = i < p.woelbungen.size() ? p.woelbungen[i] : 0;
            if (w == 0) {
                e.art = TDxfArt::linie;
                e.punkte = {a, b};
            } else {
                double r, start, spanne;
                dxf_woelbung_bogen(a, b, w, e.mitte, r, start, spanne);
                e.art = TDxfArt::bogen;
                e.radius = r;
                e.start = (spanne > 0 ? start : start + spanne) * 180 / pi;
                e.ende = (spanne > 0 ? start + spanne : start) * 180 / pi;
            }
            dxf_transformieren(e, t);
            weitergeben(e);
        }
    }

    static void erben(TDxfAttribute &a, const TDxfAttribute &von)
    {
        if (a.ebene == QLatin1String("0"))
            a.ebene = von.ebene;
        if (a.farbe == 0) {
            a.farbe = von.farbe;
            a.echtfarbe = von.echtfarbe;
        }
        if (a.linienstaerke == -2)
            a.linienstaerke = von.linienstaerke;
        if (a.linientyp.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
            a.linientyp = von.linientyp;
    }

    bool einfuegen(const TDxfElement &ein, const QTransform &t, const TDxfAttribute *aussen, int tiefe)
    {
        const TDxfZusatz &x = ein.zusatz();
        const auto treffer = bloecke_.constFind(x.block.toUpper());
        const TDxfAuslassung grund = treffer == bloecke_.cend()            ? TDxfAuslassung::ohneblock
                                     : !dxf_element_gueltig(ein)            ? TDxfAuslassung::beschaedigt
                                     : tiefe >= dxf_hoechsteverschachtelung ? TDxfAuslassung::zutief
                                     : aufdemweg_[*treffer]                 ? TDxfAuslassung::zyklus // a block within itself
                                                                            : TDxfAuslassung{255};
        if (grund != TDxfAuslassung{255}) {
            if (besucher_)
                besucher_->ausgelassen(grund);
            return true;
        }
        const size_t nr = *treffer;
        const TDxfBlock &b = z_.bloecke[nr];
        TDxfAttribute attr = ein.attribute;
        if (aussen)
            erben(attr, *aussen);
        const double w = x.winkel * pi / 180;
        const double c = std::cos(w), s = std::sin(w);
        const bool achsen = x.achsex == TDxfPunkt{1, 0} && x.achsey == TDxfPunkt{0, 1};
        const int64_t anzahl = int64_t(x.spalten) * x.zeilen;
        if (anzahl > dxf_hoechsteelemente)
            return false;
        aufdemweg_[nr] = true;
        bool ok = true;
        for (int zeile = 0; ok && zeile < x.zeilen; ++zeile)
            for (int spalte = 0; ok && spalte < x.spalten; ++spalte) {
                // Empty blocks nested deep count too.
                if (++anzahl_ > dxf_hoechsteelemente) {
                    ok = false;
                    break;
                }
                const double ox = spalte * x.spaltenabstand, oy = zeile * x.zeilenabstand;
                double px = ein.mitte.x + c * ox - s * oy, py = ein.mitte.y + s * ox + c * oy;
                if (!achsen) {
                    const TDxfPunkt v = zellenversatz(x, spalte, zeile);
                    px = ein.mitte.x + v.x;
                    py = ein.mitte.y + v.y;
                }
                // Block coordinates: minus the base point, scaled, turned, into the insert's
                // axes, moved to the point.
                QTransform innen(c * x.sx, s * x.sx, -s * x.sy, c * x.sy, 0, 0);
                if (!achsen)
                    innen *= QTransform(x.achsex.x, x.achsex.y, x.achsey.x, x.achsey.y, 0, 0);
                const QPointF basis = innen.map(QPointF(b.basis.x, b.basis.y));
                innen.setMatrix(innen.m11(), innen.m12(), 0, innen.m21(), innen.m22(), 0, px - basis.x(), py - basis.y(), 1);
                ok = gehen(b.elemente, innen * t, &attr, tiefe + 1);
            }
        aufdemweg_[nr] = false;
        return ok;
    }

    const TDxfZeichnung &z_;
    TDxfBesucher *besucher_;
    QHash<QString, size_t> bloecke_;
    std::vector<bool> aufdemweg_;
    int64_t anzahl_ = 0;
};

} // namespace

namespace {

const std::vector<TDxfElement> &layoutelemente(const TDxfZeichnung &z, size_t layout)
{
    static const std::vector<TDxfElement> keine;
    if (layout == 0)
        return z.elemente;
    if (layout >= z.layouts.size())
        return keine;
    for (const TDxfBlock &b : z.bloecke)
        if (b.name.compare(z.layouts[layout].block, Qt::CaseInsensitive) == 0)
            return b.elemente;
    return keine;
}

} // namespace

bool dxf_aufloesen(const TDxfZeichnung &z, TDxfBesucher &besucher, QString &fehler, size_t layout)
{
    const std::vector<TDxfElement> &liste = layoutelemente(z, layout);
    // Counted first, so nothing is handed on from a file that expands too far.
    TWalker zaehler(z, nullptr);
    if (!zaehler.gehen(liste, QTransform(), nullptr, 0)) {
        fehler = QStringLiteral("Die DXF-Datei enthält zu viele Elemente (mehr als %1 nach dem Auflösen der Blöcke).")
                     .arg(dxf_hoechsteelemente);
        return false;
    }
    TWalker walker(z, &besucher);
    walker.gehen(liste, QTransform(), nullptr, 0);
    return true;
}

namespace {

// Angles within the sweep from a (counter-clockwise, radians) at which the ellipse
// C + U cos t + V sin t reaches its extremes in x or y, with both ends.
void ellipsenbox(const TDxfElement &e, TDxfPunkt u, TDxfPunkt v, double a, double spanne,
                 TDxfPunkt &min, TDxfPunkt &max)
{
    auto nimm = [&](double t) {
        const double x = e.mitte.x + u.x * std::cos(t) + v.x * std::sin(t);
        const double y = e.mitte.y + u.y * std::cos(t) + v.y * std::sin(t);
        min = {std::min(min.x, x), std::min(min.y, y)};
        max = {std::max(max.x, x), std::max(max.y, y)};
    };
    nimm(a);
    nimm(a + spanne);
    for (const double t0 : {std::atan2(v.x, u.x), std::atan2(v.y, u.y)})
        for (int k = -4; k <= 4; ++k) {
            const double t = t0 + k * pi;
            if (t > a && t < a + spanne)
                nimm(t);
        }
}

class TAusdehnung : public TDxfBesucher {
public:
    explicit TAusdehnung(TDxfBesucher *auch) : auch_(auch) {}
    TDxfPunkt min{HUGE_VAL, HUGE_VAL}, max{-HUGE_VAL, -HUGE_VAL};

    void ausgelassen(TDxfAuslassung grund) override
    {
        if (auch_)
            auch_->ausgelassen(grund);
    }

    void element(const TDxfElement &e) override
    {
        if (auch_)
            auch_->element(e);
        switch (e.art) {
        case TDxfArt::punkt: case TDxfArt::linie: case TDxfArt::flaeche: case TDxfArt::spline:
            punkte(e.punkte);
            punkte(e.zusatz().passpunkte);
            break;
        case TDxfArt::schraffur:
            punkte(e.punkte);
            break;
        case TDxfArt::polylinie: {
            punkte(e.punkte);
            const size_t n = e.punkte.size();
            const size_t segmente = e.geschlossen ? n : (n > 0 ? n - 1 : 0);
            for (size_t i = 0; i < segmente && n > 1; ++i) {
                const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
                if (w == 0)
                    continue;
                TDxfElement b;
                b.mitte = {};
                double r, start, spanne;
                dxf_woelbung_bogen(e.punkte[i], e.punkte[(i + 1) % n], w, b.mitte, r, start, spanne);
                if (spanne < 0) {
                    start += spanne;
                    spanne = -spanne;
                }
                ellipsenbox(b, {r, 0}, {0, r}, start, spanne, min, max);
            }
            break;
        }
        case TDxfArt::kreis:
            ellipsenbox(e, {e.radius, 0}, {0, e.radius}, 0, 2 * pi, min, max);
            break;
        case TDxfArt::bogen: {
            double spanne = e.ende - e.start;
            if (spanne < 0)
                spanne += 360;
            ellipsenbox(e, {e.radius, 0}, {0, e.radius}, e.start * pi / 180, spanne * pi / 180, min, max);
            break;
        }
        case TDxfArt::ellipse: {
            double spanne = e.ende - e.start;
            if (spanne <= 0)
                spanne += 2 * pi;
            const TDxfPunkt v{-e.achse.y * e.verhaeltnis, e.achse.x * e.verhaeltnis};
            ellipsenbox(e, e.achse, v, e.start, spanne, min, max);
            break;
        }
        case TDxfArt::text: {
            const TDxfZusatz &x = e.zusatz();
            if (x.mtext) {
                if (!x.text.isEmpty())
                    punkte(TDxfPunkte{e.mitte});
                break;
            }
            const double w = x.winkel * pi / 180, a = 1.05 * x.hoehe;
            punkte(TDxfPunkte{e.mitte, {e.mitte.x - std::sin(w) * a, e.mitte.y + std::cos(w) * a}});
            break;
        }
        default:
            break;
        }
    }

private:
    TDxfBesucher *auch_;
    template <class Liste> void punkte(const Liste &l)
    {
        for (const TDxfPunkt &p : l) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
};

} // namespace

bool dxf_ausdehnung(const TDxfZeichnung &z, size_t layout, TDxfPunkt &min, TDxfPunkt &max, TDxfBesucher *auch)
{
    TAusdehnung a(auch);
    QString fehler;
    if (!dxf_aufloesen(z, a, fehler, layout) || !(a.min.x <= a.max.x) || !(a.min.y <= a.max.y))
        return false;
    min = a.min;
    max = a.max;
    return true;
}

int dxf_stiftstil(const TDxfZeichnung &z, const TDxfElement &e)
{
    QString name = e.attribute.linientyp;
    if (name.isEmpty() || name.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0) {
        const TDxfEbene *ebene = dxf_ebene(z, e.attribute.ebene);
        name = ebene ? ebene->linientyp : QString();
    }
    if (name.isEmpty() || name.compare(QLatin1String("CONTINUOUS"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
        return psSolid;
    for (const TDxfLinientyp &t : z.linientypen) {
        if (t.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        int striche = 0, punkte = 0;
        for (const double l : t.striche) {
            if (l > 0)
                ++striche;
            else if (l == 0)
                ++punkte;
        }
        if (punkte == 0)
            return striche <= 1 && t.striche.size() <= 1 ? psSolid : psDash;
        if (striche == 0)
            return psDot;
        if (punkte == 1)
            return psDashDot;
        if (punkte == 2)
            return psDashDotDot;
        return -1;
    }
    return psSolid;
}
