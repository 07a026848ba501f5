// The drawing reader. The file is read twice with the same code: a first pass without
// effects decides whether the file can be read at all; only then does the second pass
// change the drawing. A file that cannot be read leaves everything as it was.
#include "files/zeichnungsdatei.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "files/binaerstrom.h"
#include "platform/dateiersatz.h"
#include "platform/dateiinhalt.h"
#include "files/elementstrom.h"
#include "files/elementstrom_lesen.h"
#include "files/ladenabbruch.h"
#include "files/verlaufsumrisse.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/bildaufbau.h"
#include "kernel/bildspeicher.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/speichervorrat.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/ansichten.h"
#include "kernel/blaetter.h"
#include "kernel/farbpalette.h"
#include "platform/ansi.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "platform/rundung.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "kernel/freihand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/linienstiltabellen.h"
#include "kernel/raster.h"
#include "view/linienstile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Defaults for a plain open: no merging, no layer offset, nothing failed or discarded. The readers
// below set ladenfehlgeschlagen and allesverwerfen to 1 together whenever a file is refused or a
// load fails.
uint8_t zuladen = 0;
uint8_t ebenenversatz = 0;
uint8_t ladenfehlgeschlagen = 0;
uint8_t allesverwerfen = 0;
uint8_t allesfolgendeverwerfen = 0;
// Set to 1 only for the applying pass in zeichnungsdaten_lesen, after the check has passed, and
// back to 0 once the reader has finished.
uint8_t ladevorgang = 0;
// Reset at the start of every TZeichnungsleser::lesen, so it describes the most recent pass. After
// a check followed by a load, it holds what the load lost.
TLadenschaeden ladenschaeden;
// Filled in kopf_lesen when merging: entry i (1..24) is the open drawing's pen whose width is
// nearest to the file's pen i. The stift tag looks it up; entry 0 stays unused.
std::array<uint8_t, 25> stiftumsetzung{};

namespace {

// What the reading of one drawing brought along: new hatch files, line styles.
bool schraffurdateiengeschrieben = false;
// Both are cleared before each load. Afterwards they decide whether the hatch lists are refilled
// and whether RenderLines runs.
bool linienstilegelesen = false;

// Shown both when the file bytes cannot be gathered and when the check pass rejects them.
const QString defektmeldung = QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

// Bounds of what a record may hold.
constexpr int maxrohbreite = 10922;              // one row of w × 3 bytes fits 32 KB
// kopf_lesen resumes its search for a terminator no earlier than two bytes before this offset, so
// terminator bytes inside a preview picture are not taken for the header's end.
constexpr qsizetype vorschauende = 84930;        // the header search skips the preview

// The file cannot be read at all (unknown signature, a header or leading section that cannot
// be placed).
struct EUnlesbar {};
// A record read whole that holds what cannot be taken (a view of another length, more sheets
// than a drawing has): it is lost, and reading goes on behind it.
struct EVerworfen {};

// Reads both passes with the same code. Each record reader first consumes all of its fields and
// its terminator, and only then returns early when anwenden_ is false. The check therefore walks
// exactly the bytes the load will, while creating nothing and changing no global drawing state
// beyond its own members and ladenschaeden.
class TZeichnungsleser {
public:
    // Element records and line records the check read without damage (an upper bound of
    // what the load creates).
    int64_t elementsaetze() const { return elementsaetze_; }
    int64_t liniensaetze() const { return liniensaetze_; }
    // The check passes false and an empty dateiname, so it touches no files beside the drawing.
    TZeichnungsleser(const QByteArray &daten, bool anwenden, const QString &dateiname)
        : s_(daten), anwenden_(anwenden), dateiname_(dateiname)
    {
    }
    // Reads the file; raises EUnlesbar when it cannot be read.
    void lesen();
    // Group begins read minus matched group ends. Unmatched ends are ignored, so this is never
    // negative.
    int offenegruppen() const { return gruppen_; }
    const QStringList &unlesbarebilder() const { return unlesbarebilder_; }
    const QStringList &nichtabgelegteschraffuren() const { return nichtabgelegt_; }
    // Where the stream's end tag was read (the position behind it), or -1.
    qsizetype endtagposition() const { return endtagposition_; }
    // The groups still open at the end, with the extents of what they hold so far.
    TGruppenrahmenstapel &gruppenrahmen() { return rahmen_; }

private:
    // Frame.
    void signatur_lesen();
    void kopf_lesen();
    // Reads one leading section through the given member. A failure or a missing terminator counts
    // one damaged record and restarts behind the next terminator after the section's start.
    void abschnitt(void (TZeichnungsleser::*leser)());
    void freihand_lesen();
    void altelinienmuster_lesen();
    void ebenen_lesen();
    void einstellungen_lesen();
    void elementstrom_lesen();
    void tag_lesen(uint8_t tag);
    bool trenner_pruefen();
    // Used for the header and leading sections. When no terminator follows, the file as a whole is
    // unreadable (EUnlesbar). The element stream uses weiter_nach_trenner instead, which only
    // reports the end.
    void resynchronisieren(qsizetype ab);
    // Resynchronisation in the element stream: false when the data ends before a terminator.
    bool weiter_nach_trenner(qsizetype ab);
    void saetze_zaehlen(uint8_t tag);

    // Settings records.
    void zusatzeinstellungen_lesen();
    void ansicht_lesen();
    void blaetter_lesen();
    void zeichnungsinfo_lesen();
    void ebenenschutz_lesen();
    void farbpalette_lesen();
    void textur_lesen(uint8_t tag);
    void schraffurdefinition_lesen();
    void ursprung_lesen();
    void linienstile_komplex_lesen();
    void linienstile_einfach_lesen();

    // Attributes and element records.
    void stil_lesen(bool wort);
    void linie_lesen(uint8_t tag);
    void bogen_lesen(bool gefuellt);
    void polygon_lesen(uint8_t tag);
    void bezier_lesen(bool gefuellt);
    void verlauf_lesen();
    void kotenwerte_lesen();
    void masszahltexte_lesen();
    void bemassung_lesen(bool alt);
    void text_lesen();
    void fliesstextattribute_lesen();
    void fliesstext_lesen();
    void gruppenanfang_lesen();
    void gruppenende_lesen();
    void bitmap_lesen(bool gedreht);
    void rohbitmap_lesen(bool gedreht);
    void bitmapmaske_lesen();
    void metafile_lesen(uint8_t tag);

    // The check only skips the bytes. The load writes into the global punktlistex/punktlistey,
    // starting at index 0.
    void punkte_lesen(uint16_t n);
    void attribute_setzen();
    void ecken_verschieben(double &x1, double &y1, double &x2, double &y2, double &x3, double &y3);
    QString schraffurname_anpassen(QString name) const;
    // A fill as stored after filled arcs, polygons, splines and Béziers. textur and groesse are
    // present only in ZEI.01 files and stay 0 otherwise.
    struct TFuellblock {
        QString schraffur;
        uint8_t rand = 0;
        int32_t farbe = 0;
        uint16_t textur = 0;
        uint8_t groesse = 0;
    };
    TFuellblock fuellblock_lesen();
    void fuellung_anwenden(int32_t i, bool gefuellt, const TFuellblock &f, uint8_t transparenz,
                           int16_t stilvorher);

    TLesepuffer s_;
    const bool anwenden_;
    QString dateiname_;
    QStringList unlesbarebilder_; // pictures beside an old drawing that could not be read
    QStringList nichtabgelegt_;   // hatch definitions kept in memory, with the reason

    QByteArray signatur_;
    // Read only for tI1.02 and the two terminator formats; the other signatures leave it 0. Most
    // optional fields below are gated on its value.
    uint16_t formatwort_ = 0;
    // Set for a PA1.00 header whose format word was 2; that word is then treated as 1. The flag
    // still unlocks the transparency byte and exempts the file from the old style remapping in
    // stil_lesen and fuellung_anwenden.
    bool fruehprodukt_ = false;
    bool trenner_ = false; // "ZEI.01" and "PA1.00" close sections and records
    bool relativ_ = false; // the older files store coordinates relative to the sheet corner

    // Only kopf_lesen uses it, to note a damaged header before deciding how to recover.
    bool fehler_ = false;
    qsizetype gesichert_ = 0;
    int gruppen_ = 0;
    TGruppenrahmenstapel rahmen_;
    // View slot for a plain load: 1, 2, 3 … in file order, capped at 24 by ansicht_lesen.
    int ansichtzaehler_ = 0;
    // Sheet number that the file's sheet 1 takes: 1 for a plain load, the current sheet count (at
    // least 1) when merging. File sheet i goes to blattbasis_ + i − 1.
    int32_t blattbasis_ = 1;
    // Tag of the last record, damaged or not. lesen uses it to tell whether the stream stopped at
    // its end tag.
    uint8_t zuletzt_tag_ = 0;
    // The position right after the end tag. zeichnungsdatei_einlesen uses it to judge whether a
    // piece of the file already holds the whole drawing.
    qsizetype endtagposition_ = -1;
    // Read with the extra settings but applied to kotengroesse only after the whole element
    // stream, in lesen.
    bool kotengroesse_gelesen_ = false;
    double kotengroesse_ = 0;
    int32_t groesse_alt_ = 0;
    // One per reader, hence one split budget per pass. Only the load pass calls erster_umriss, so
    // the check spends none of it.
    TVerlaufsumrisse verlaufsumrisse_{TZweitzahl::notfalls}; // where second outlines begin

    // Reader state of the element stream.
    int32_t farbe_ = 0;
    uint8_t ebene_ = 1, unterebene_ = 1, stift_ = 1;
    int16_t stil_ = 1;
    // fix_ is stamped on every element created after the last fixiert tag that carried a value.
    uint8_t anfang_ = 0, ende_ = 0, fix_ = 0;
    float schraffurdrehung_ = 0;
    int16_t texturdrehung_ = 0;
    int32_t mauerfarbe_ = 0;
    uint8_t mauer_ = 0;
    TBemassungsstand bemassung_;
    QString textvor_, textnach_;
    int32_t fliessfarbe2_ = 0;
    uint8_t fliess1_ = 0, fliess2_ = 0, fliess3_ = 0, fliessabstand_ = 100;
    // The element last created by a picture record. A following mask record attaches to it; any
    // other record, except a terminator tag, resets it to 0.
    int32_t letztesbitmap_ = 0;
    int64_t elementsaetze_ = 0, liniensaetze_ = 0;
    // pixelgroesse as it was before the load, which sets it to 1. linie_lesen measures its range
    // against this value.
    double pixelvorher_ = 1;
};

// Formats without terminators have nothing to check, so every record passes here.
bool TZeichnungsleser::trenner_pruefen()
{
    if (!trenner_)
        return true;
    return s_.trenner_lesen();
}

// Moves to ab and on past the next terminator.
void TZeichnungsleser::resynchronisieren(qsizetype ab)
{
    s_.setzen(ab);
    if (!s_.bis_trenner())
        throw EUnlesbar();
}

bool TZeichnungsleser::weiter_nach_trenner(qsizetype ab)
{
    s_.setzen(ab);
    return s_.bis_trenner();
}

// The signature a drawing file begins with (a short string in the first signaturlaenge
// bytes); empty when the bytes begin with none the reader knows.
constexpr qsizetype signaturlaenge = 9;

// Reads a length-prefixed string: byte 0 gives the length, capped at 8, and the bytes after it
// form the text. The text must equal one of the six known names exactly.
QByteArray signatur(const QByteArray &kopf)
{
    if (kopf.size() < signaturlaenge)
        return QByteArray();
    // For example, a first byte of 6 followed by the letters ZEI.01 gives "ZEI.01". A length byte
    // above 8 takes 8 bytes, which matches none of the six-letter names, so the result is empty.
    const QByteArray s = kopf.mid(1, std::min<int>(uint8_t(kopf[0]), 8));
    static const char *const bekannt[] = {"Tiroka", "tIroka", "tI1.01", "tI1.02", "PA1.00", "ZEI.01"};
    for (const char *b : bekannt)
        if (s == b)
            return s;
    return QByteArray();
}

void TZeichnungsleser::signatur_lesen()
{
    signatur_ = signatur(s_.bytes(std::min(s_.groesse(), signaturlaenge)));
    if (signatur_.isEmpty())
        throw EUnlesbar();
    // Only the two terminator formats close their records with a terminator. Every other signature
    // stores coordinates relative to the sheet corner, and records shift them by
    // blattlinks/blattoben.
    trenner_ = signatur_ == "ZEI.01" || signatur_ == "PA1.00";
    relativ_ = !trenner_;
}

// Collects the header fields first and applies them afterwards, so pen widths read before a
// failure still count. A damaged header is recoverable only in the terminator formats, by finding
// the terminator behind the preview picture.
void TZeichnungsleser::kopf_lesen()
{
    const qsizetype nachsignatur = s_.position();
    std::array<double, 25> breiten{};
    int breitenzahl = 0;
    try {
        if (signatur_ == "tI1.02" || trenner_) {
            formatwort_ = s_.word();
            // From here on, a PA1.00 file with word 2 reads like format 1, with fruehprodukt_
            // marking it.
            if (signatur_ == "PA1.00" && formatwort_ == 2) {
                formatwort_ = 1;
                fruehprodukt_ = true;
            }
        }
        if (signatur_ != "Tiroka") {
            const uint8_t layout = s_.byte();
            // Only a plain load takes the layout and the sheet size; a merge keeps those of the
            // open drawing.
            if (anwenden_ && zuladen == 0)
                layoutmodus = layout;
        }
        const uint16_t b = s_.word();
        const uint16_t h = s_.word();
        if (anwenden_ && zuladen == 0) {
            blattbreite = b;
            blatthoehe = h;
            // Centres the sheet in the world. For example, weltbreite 10000 and blattbreite 3000
            // give blattlinks Round(5000 − 1500) = 3500.
            blattlinks = int32_t(Round(weltbreite / 2.0 - blattbreite / 2));
            blattoben = int32_t(Round(welthoehe / 2.0 - blatthoehe / 2));
            // The coordinate origin and the grid origin start 20 units inside the sheet's
            // lower-left corner: left + 20, top + height − 20. An ursprung record can replace them
            // later.
            koordinatenursprungx = blattlinks + 20;
            koordinatenursprungy = blattoben + blatthoehe - 20;
            rasterursprungx = koordinatenursprungx;
            rasterursprungy = koordinatenursprungy;
        }
        if (anwenden_) {
            ansichtlinks = 0;
            ansichtoben = 0;
        }
        // Up to 255 widths are consumed to stay in step with the data, but only pens 1..24 are
        // kept; index 0 stays unused.
        const int n = s_.byte();
        for (int i = 1; i <= n; ++i) {
            const double w = s_.dbl();
            if (i <= 24) {
                breiten[size_t(i)] = w;
                breitenzahl = i;
            }
        }
        // In the terminator formats the header must end at a terminator. When it does not,
        // something (a preview) lies in between, and the recovery below runs.
        if (trenner_ && !s_.trenner_lesen())
            fehler_ = true;
    } catch (const ELesefehler &) {
        fehler_ = true;
    }
    // A plain load stores widths in units of 1/10000 mm, clamped to 0..100000000; for example 0.35
    // becomes 3500. A merge instead maps each file pen to the open drawing's pen of nearest width.
    if (anwenden_) {
        for (int i = 1; i <= breitenzahl; ++i) {
            // A non-finite width becomes 0, for which stiftnummer gives pen 0.
            const double w = std::isfinite(breiten[size_t(i)]) ? breiten[size_t(i)] : 0.0;
            if (zuladen == 0)
                stiftbreiten[size_t(i)] = std::clamp<int64_t>(Round(w * 10000), 0, 100000000);
            else
                stiftumsetzung[size_t(i)] = stiftnummer(w);
        }
    }
    if (!fehler_)
        return;
    // Without terminators there is nothing to resynchronise on, so the file cannot be read at all.
    if (!trenner_)
        throw EUnlesbar();
    // A preview lies between the pen widths and the terminator. Its stated length finds the
    // terminator directly; otherwise the first terminator beyond any preview is taken.
    fehler_ = false;
    // Assumes the full header with 24 widths: format word 2 bytes, layout byte 1, sheet size 4,
    // pen count 1, widths 24 × 8. With the signature ending at 9 this gives 209, where a 4-byte
    // preview length is expected.
    const qsizetype laengenfeld = nachsignatur + 2 + 1 + 4 + 1 + 24 * 8;
    if (s_.groesse() >= laengenfeld + 4) {
        s_.setzen(laengenfeld);
        const qsizetype l = s_.ulong32();
        const qsizetype ende = laengenfeld + 4 + l;
        // The stated length is taken only if it lands on a terminator inside the data. For
        // example, l = 1000 expects the terminator at 1213..1215, and reading resumes at 1216.
        if (l >= 0 && ende <= s_.groesse() - 3 &&
            std::memcmp(s_.zeiger() + l, trennzeichen, 3) == 0) {
            s_.setzen(ende + 3);
            return;
        }
    }
    // Otherwise the first terminator from the later of the signature end and vorschauende − 2 is
    // taken; if there is none, the file is unreadable.
    resynchronisieren(std::max<qsizetype>(nachsignatur, vorschauende - 2));
}

// Only ELesefehler is caught here. EUnlesbar from resynchronisieren passes through, and the whole
// pass fails.
void TZeichnungsleser::abschnitt(void (TZeichnungsleser::*leser)())
{
    const qsizetype start = s_.position();
    bool gut = true;
    try {
        (this->*leser)();
        gut = trenner_pruefen();
    } catch (const ELesefehler &) {
        gut = false;
    }
    if (!gut) {
        ++ladenschaeden.datensaetze;
        resynchronisieren(start);
    }
}

void TZeichnungsleser::freihand_lesen()
{
    // Formats 1 and 2 put 49 bytes before the freehand values and append 31 rows of 8 old
    // line-pattern doubles.
    if (formatwort_ == 1 || formatwort_ == 2)
        s_.ueberspringen(49);
    const uint8_t relativ = s_.byte();
    const int32_t faktor = s_.long32();
    const int32_t auslenkungen = s_.long32();
    const double ueberstand = s_.dbl();
    const uint8_t schnell = s_.byte();
    std::array<std::array<double, 8>, 32> alt{};
    if (formatwort_ == 1 || formatwort_ == 2)
        for (int k = 1; k <= 31; ++k)
            for (int j = 0; j < 8; ++j)
                alt[size_t(k)][size_t(j)] = s_.dbl();
    // The check pass returns here, so the freehand settings and old patterns are consumed without
    // being applied.
    if (!anwenden_)
        return;
    freihandwerte_aus_zeichnung(relativ, faktor, auslenkungen, ueberstand, schnell);
    // From each old row, values 0 and 1 become strichpaar entries 1 and 2, and values 2..7 become
    // strichfolge entries 1..6.
    if (formatwort_ == 1 || formatwort_ == 2)
        for (int k = 1; k <= 31; ++k) {
            strichpaar[size_t(k)][1] = alt[size_t(k)][0];
            strichpaar[size_t(k)][2] = alt[size_t(k)][1];
            for (int j = 1; j <= 6; ++j)
                strichfolge[size_t(k)][size_t(j)] = alt[size_t(k)][size_t(j + 1)];
        }
}

// Exactly 20 names. In the load all 20 replace musternamen 1..20, empty ones included.
void TZeichnungsleser::altelinienmuster_lesen()
{
    std::array<QString, 21> namen;
    for (int n = 1; n <= 20; ++n)
        namen[size_t(n)] = s_.kurztext();
    if (anwenden_)
        for (int n = 1; n <= 20; ++n)
            musternamen[size_t(n)] = namen[size_t(n)];
}

// A plain load clears every layer and sublayer name first. A merge keeps the open drawing's names
// and writes the file's layers from ebenenversatz + 1 on. An empty name ends the layer list, and
// an empty sublayer name ends each sublayer list.
void TZeichnungsleser::ebenen_lesen()
{
    const uint8_t modus = s_.byte();
    if (anwenden_ && zuladen == 0) {
        for (auto &n : ebenennamen)
            n.clear();
        for (auto &zeile : unterebenennamen)
            for (auto &n : zeile)
                n.clear();
        ebenenanzeigemodus = modus;
    }
    for (int k = 1;; ++k) {
        const QString name = s_.kurztext();
        if (name.isEmpty())
            break;
        // A 66th layer name, or a 65th sublayer name, marks the section as damaged.
        if (k > 65)
            throw ELesefehler();
        // Targets beyond 64 collapse onto layer 64. For example, with offset 60, file layer 7
        // gives min(67, 64) = 64.
        const int l = std::min(k + (zuladen == 1 ? int(ebenenversatz) : 0), 64);
        const uint8_t sichtbar = s_.byte();
        const double massstab = s_.dbl();
        const uint8_t untermodus = s_.byte();
        const uint8_t aktiv = s_.byte();
        if (anwenden_) {
            ebenennamen[size_t(l)] = name;
            ebenensichtbarkeit[0][size_t(l)] = sichtbar;
            ebenenmassstaebe[size_t(l)] = std::isfinite(massstab) ? massstab : 0.0;
            unterebenenanzeigemodi[size_t(l)] = untermodus;
            aktiveunterebenen[size_t(l)] = aktiv;
        }
        for (int u = 1;; ++u) {
            const QString uname = s_.kurztext();
            if (uname.isEmpty())
                break;
            if (u > 64)
                throw ELesefehler();
            const uint8_t usichtbar = s_.byte();
            if (anwenden_) {
                unterebenennamen[size_t(l)][size_t(u)] = uname;
                ebenensichtbarkeit[size_t(l)][size_t(u)] = usichtbar;
            }
        }
    }
    // The active layer and sublayer fall back to 1 when they are out of range or name an empty
    // slot. When merging, the active layer is first moved by the offset, like the layers
    // themselves.
    int ae = s_.byte();
    int au = s_.byte();
    if (!anwenden_)
        return;
    if (zuladen == 1)
        ae = std::min(ae + ebenenversatz, 64);
    if (ae < 1 || ae > 64 || ebenennamen[size_t(ae)].isEmpty())
        ae = 1;
    if (au < 1 || au > 64 || unterebenennamen[size_t(ae)][size_t(au)].isEmpty())
        au = 1;
    aktiveebene = uint8_t(ae);
    aktiveunterebene = uint8_t(au);
}

// Formats below 3 carry 72 unused bytes first. Tiroka and tIroka files end after the six display
// bytes; the others add the dimension defaults, and formats above 7 add the horizontal-number
// byte.
void TZeichnungsleser::einstellungen_lesen()
{
    if (formatwort_ < 3)
        s_.ueberspringen(72);
    const uint8_t e = s_.byte();
    const double faktor = s_.dbl();
    const uint8_t pm = s_.byte(), nh = s_.byte(), ti = s_.byte();
    double massstab = s_.dbl();
    s_.ueberspringen(2);
    uint8_t anzeige[6];
    for (uint8_t &b : anzeige)
        b = s_.byte();
    const bool voll = signatur_ != "Tiroka" && signatur_ != "tIroka";
    // waagerecht starts from the current setting, so files without that byte keep it.
    uint8_t bstift = 0, lstift = 0, waagerecht = masszahlwaagerecht;
    float ueber = 0, hlaenge = 0, hueber = 0, bgroesse = 0, thoehe = 0;
    double wsymbol = 0;
    QString font;
    if (voll) {
        bstift = s_.byte();
        ueber = s_.single();
        hlaenge = s_.single();
        hueber = s_.single();
        bgroesse = s_.single();
        wsymbol = s_.dbl();
        lstift = s_.byte();
        thoehe = s_.single();
        font = s_.kurztext();
        if (formatwort_ > 7)
            waagerecht = s_.byte();
    }
    if (!anwenden_)
        return;
    static const char *const namen[] = {"mm", "cm", "m", "km", "in", "ft", "yd", "mls"};
    // Unit codes 1..8 select a unit and its name; any other code keeps the current unit.
    if (e >= 1 && e <= 8) {
        einheit = e;
        einheitenname = QString::fromLatin1(namen[e - 1]);
    }
    if (std::isfinite(faktor) && faktor > 0)
        einheitenfaktor = faktor;
    toleranzplusminus = pm;
    toleranznichthochgestellt = nh;
    zeichentilde = ti;
    // A scale that is not finite or is below 0.0001 is taken as 100.
    if (!std::isfinite(massstab) || massstab < 0.0001)
        massstab = 100;
    // A merge keeps the drawing's scale. When the file's scale differs, the merged layers (above
    // ebenenversatz) whose stored scale is 0 get the file's scale instead.
    if (zuladen == 1) {
        if (massstab != zeichnungsmassstab)
            for (int l = ebenenversatz + 1; l <= 64; ++l)
                if (ebenenmassstaebe[size_t(l)] == 0)
                    ebenenmassstaebe[size_t(l)] = massstab;
    } else {
        zeichnungsmassstab = massstab;
    }
    masseinheitanzeigen = anzeige[0];
    englischdezimal = anzeige[1];
    radiuszeichen = anzeige[2];
    durchmesserzeichend = anzeige[3];
    durchmesserzeichen = anzeige[4];
    gradzeichen = anzeige[5];
    if (voll) {
        massbegrenzungsstift = bstift;
        masslinienueberstand = ueber;
        masshilfslinienlaenge = hlaenge;
        masshilfslinienueberstand = hueber;
        massbegrenzungsgroesse = bgroesse;
        winkelsymbolgroesse = wsymbol;
        masslinienstift = lstift;
        masstexthoehe = thoehe;
        bemassungsfont = font;
        masszahlwaagerecht = waagerecht;
    }
}

// The record inside the element stream tagged '&'. The dimension size is held in kotengroesse_
// until the stream ends.
void TZeichnungsleser::zusatzeinstellungen_lesen()
{
    const int32_t farbe = s_.long32();
    const uint8_t heftrand = s_.byte();
    const double koten = s_.dbl();
    if (anwenden_) {
        editiertemasszahlfarbe = farbe;
        heftrandlinks = heftrand;
        kotengroesse_ = koten;
        kotengroesse_gelesen_ = true;
    }
}

// A view record must hold exactly ansichtdatengroesse bytes; otherwise it is skipped and counted
// as damaged. Plain loads use slots in file order; merges take the slot after the named views.
// Slots are capped at 24, so later views overwrite slot 24.
void TZeichnungsleser::ansicht_lesen()
{
    const QString name = s_.kurztext();
    const uint32_t laenge = s_.ulong32();
    if (laenge != uint32_t(ansichtdatengroesse)) {
        // A view of another length is none of this program's: skipped whole when it is there.
        s_.ueberspringen(qsizetype(laenge));
        if (!trenner_pruefen())
            throw ELesefehler();
        throw EVerworfen();
    }
    const QByteArray daten = s_.bytes(ansichtdatengroesse);
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    int slot;
    if (zuladen == 1) {
        slot = 1;
        for (int n = 1; n <= 24; ++n)
            if (!ansichtsnamen[size_t(n)].isEmpty())
                ++slot;
    } else {
        slot = ++ansichtzaehler_;
    }
    slot = std::min(slot, 24);
    TAnsichtdaten a = ansicht_aus_bytes(daten);
    // When merging with an offset, the view's layer visibility moves up by ebenenversatz, and the
    // first ebenenversatz layers are hidden in row 0. Row 0 is indexed from 0, the sublayer rows
    // from 1.
    if (zuladen == 1 && ebenenversatz > 0) {
        a.aktiveebene = uint8_t(std::min(a.aktiveebene + ebenenversatz, 64));
        for (int l = 64; l > ebenenversatz; --l) {
            a.sichtbarkeit[0][size_t(l - 1)] = a.sichtbarkeit[0][size_t(l - 1 - ebenenversatz)];
            a.sichtbarkeit[size_t(l)] = a.sichtbarkeit[size_t(l - ebenenversatz)];
        }
        for (int l = 1; l <= ebenenversatz; ++l)
            a.sichtbarkeit[0][size_t(l - 1)] = 0;
    }
    aktivesblatt = a.blatt;
    if (zuladen == 1)
        a.blatt = uint8_t(std::min<int32_t>(a.blatt + blattbasis_ - 1, 255));
    if (!name.isEmpty())
        ansichtsnamen[size_t(slot)] = name;
    ansichten[size_t(slot)] = a;
    ansichtenanzeigen();
}

// Reads all entries, keeping at most maxblaetter, then the active sheet and the terminator, before
// judging the count. A discarded record has therefore been consumed whole.
void TZeichnungsleser::blaetter_lesen()
{
    const int32_t anzahl = s_.long32();
    // Every entry takes at least 17 bytes: a count the data cannot hold is damage.
    if (anzahl < 0 || int64_t(anzahl) * 17 > s_.rest())
        throw ELesefehler();
    std::array<QString, maxblaetter + 1> namen;
    std::array<TBlatteintrag, maxblaetter + 1> eintraege{};
    for (int32_t i = 1; i <= anzahl; ++i) {
        const QString n = s_.kurztext();
        TBlatteintrag e;
        e.x = s_.long32();
        e.y = s_.long32();
        e.breite = s_.long32();
        e.hoehe = s_.long32();
        if (i <= maxblaetter) {
            namen[size_t(i)] = n;
            eintraege[size_t(i)] = e;
        }
    }
    int32_t aktiv = s_.long32();
    if (!trenner_pruefen())
        throw ELesefehler();
    // No sheet, or more than a drawing holds (also after merging): the record is lost whole.
    if (anzahl < 1 || int64_t(blattbasis_) + anzahl - 1 > maxblaetter)
        throw EVerworfen();
    if (!anwenden_)
        return;
    for (int i = 1; i <= anzahl; ++i) {
        const size_t ziel = size_t(blattbasis_ + i - 1);
        blattnamen[ziel] = namen[size_t(i)];
        blatttabelle[ziel] = eintraege[size_t(i)];
    }
    // A merge extends the count and keeps the current active sheet. Only a plain load takes the
    // file's active sheet, falling back to 1.
    if (zuladen == 1) {
        blattanzahl = anzahl + blattbasis_ - 1;
    } else {
        blattanzahl = anzahl;
        if (aktiv < 1 || aktiv > anzahl)
            aktiv = 1;
        aktivesblatt = aktiv;
    }
    if (aktivesblatt < 1 || aktivesblatt > blattanzahl)
        aktivesblatt = 1;
}

// ZEI.01 files from format 2 hold zeichnungsinfogespeichert lines, all others zeichnungsinfoalt.
// Each line is a 2-byte length followed by that many bytes, converted from ANSI.
void TZeichnungsleser::zeichnungsinfo_lesen()
{
    const int zeilen = (signatur_ == "ZEI.01" && formatwort_ >= 2) ? zeichnungsinfogespeichert
                                                                   : zeichnungsinfoalt;
    std::array<QByteArray, zeichnungsinfogespeichert> werte;
    for (int z = 0; z < zeilen; ++z) {
        const uint16_t n = s_.word();
        werte[size_t(z)] = s_.bytes(n);
    }
    if (!trenner_pruefen())
        throw ELesefehler();
    // Merging keeps the open drawing's information.
    if (anwenden_ && zuladen == 0)
        for (int z = 0; z < zeilen; ++z)
            zeichnungsinfo.wert(z) = ansi_zu_text(werte[size_t(z)]);
}

// 64 rows of 65 bytes: byte 0 protects the layer, bytes 1..64 its sublayers.
void TZeichnungsleser::ebenenschutz_lesen()
{
    const QByteArray b = s_.bytes(64 * 65);
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    for (int l = 1; l <= 64; ++l) {
        const char *z = b.constData() + (l - 1) * 65;
        ebenenschutz[0][size_t(l)] = uint8_t(z[0]);
        for (int u = 1; u <= 64; ++u)
            ebenenschutz[size_t(l)][size_t(u)] = uint8_t(z[u]);
    }
}

// Up to 255 colours are consumed. Only a palette of at most 45 entries replaces the drawing's
// colours; a longer one is read and ignored.
void TZeichnungsleser::farbpalette_lesen()
{
    const int n = s_.byte();
    std::array<int32_t, 256> farben{};
    for (int k = 1; k <= n; ++k)
        farben[size_t(k)] = s_.long32();
    if (!trenner_pruefen())
        throw ELesefehler();
    if (anwenden_ && n <= 45)
        for (int k = 1; k <= n; ++k)
            farbpalette[size_t(k)] = farben[size_t(k)];
}

// 'x' holds a JPEG, 'X' a PNG. The picture must decode in the check pass too, so undecodable bytes
// make the record damaged.
void TZeichnungsleser::textur_lesen(uint8_t tag)
{
    QString name = s_.kurztext();
    const uint32_t n = s_.ulong32();
    const QByteArray daten = s_.bytes(qsizetype(n));
    const QImage bild = QImage::fromData(daten, tag == 'x' ? "JPG" : "PNG");
    if (bild.isNull())
        throw ELesefehler();
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    // An 'X' texture's name gets a .PNG ending in place of its last four characters; for example
    // "holz.bmp" becomes "holz.PNG".
    if (tag == 'X')
        name = name.left(std::max<qsizetype>(name.size() - 4, 0)) + QStringLiteral(".PNG");
    bildtexturnamen.append(name);
    zeichnungstexturen.append(bild);
    // Fill records refer to textures by number. fuellung_anwenden rejects numbers above this
    // count.
    zeichnungstexturanzahl = int32_t(bildtexturnamen.size());
}

// A name without "()" gets "()" and schraffurkennzahl appended; a name with it keeps its form
// after schraffurname_bereinigen.
QString TZeichnungsleser::schraffurname_anpassen(QString name) const
{
    schraffurname_bereinigen(name);
    if (!name.contains(QStringLiteral("()")))
        name += QStringLiteral("()") + schraffurkennzahl;
    return name;
}

// Only definitions below schraffurdateigrenze are kept. Only the load pass writes files: the name
// joins the drawing's list, an existing readable file in the hatch folder is left untouched, and a
// missing one is created. Any obstacle is recorded with its reason.
void TZeichnungsleser::schraffurdefinition_lesen()
{
    const QString name = schraffurname_anpassen(s_.kurztext());
    const uint32_t n = s_.ulong32();
    QByteArray inhalt;
    if (qsizetype(n) < schraffurdateigrenze) {
        inhalt = s_.bytes(qsizetype(n));
    } else {
        // Too large to be a definition: skipped whole and reported as lost.
        s_.ueberspringen(qsizetype(n));
        if (!trenner_pruefen())
            throw ELesefehler();
        throw EVerworfen();
    }
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    // The name is listed even when the definition is empty, and no file is written then.
    if (!bildschraffurnamen.contains(name))
        bildschraffurnamen.append(name);
    const QString datei = schraffurdateiname(name);
    if (inhalt.isEmpty())
        return;
    // The drawing keeps every definition it brought: a save writes it when the folder's file
    // can no longer be read whole, whatever became of that file since. A drawing merged in
    // leaves the one the open drawing has.
    if (!bildschraffurdefinitionen.contains(name))
        bildschraffurdefinitionen.insert(name, inhalt);
    QString grund;
    if (datei.isEmpty()) {
        grund = QStringLiteral("Für diesen Namen gibt es im Schraffurordner keinen Platz.");
    } else if (QFileInfo::exists(datei)) {
        // The folder's file is not replaced; when it cannot be read (no permission, a FIFO, a
        // folder, a device, empty or too large) it is in the way.
        QByteArray vorhanden;
        TDateifehler fehler;
        if (schraffurdatei_ganz_lesen(datei, vorhanden, &fehler))
            return;
        grund = fehler ? fehler.text(datei)
                       : QStringLiteral("Die Datei „%1“ ist leer.").arg(QDir::toNativeSeparators(datei));
    } else {
        // The folder is created first. datei_sicher_schreiben gets a TDateiersatz that
        // schreibfehler_text turns into the reason when writing fails.
        TDateiersatz ersatz;
        QDir().mkpath(QFileInfo(datei).absolutePath());
        if (datei_sicher_schreiben(datei, inhalt, ersatz)) {
            schraffurdateiengeschrieben = true;
            return;
        }
        grund = schreibfehler_text(ersatz);
    }
    // The hatch is drawn once its file can be put in place.
    const qsizetype klammer = name.indexOf(QStringLiteral("()"));
    // The list shows the name without its "()" suffix.
    nichtabgelegt_.append(QStringLiteral("„%1“: %2").arg(klammer >= 0 ? name.left(klammer) : name, grund));
}

void TZeichnungsleser::ursprung_lesen()
{
    const double kx = s_.dbl(), ky = s_.dbl(), rx = s_.dbl(), ry = s_.dbl();
    const float rw = s_.single(), kw = s_.single();
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    koordinatenursprungx = kx;
    koordinatenursprungy = ky;
    rasterursprungx = rx;
    rasterursprungy = ry;
    rasterwinkel = rw;
    koordinatensystemwinkel = kw;
}

// Exactly 20 complex patterns. An empty name keeps the current name, but the pattern itself is
// replaced.
void TZeichnungsleser::linienstile_komplex_lesen()
{
    std::array<QString, 21> namen;
    std::array<TKomplexesmuster, 21> muster{};
    for (int n = 1; n <= 20; ++n) {
        namen[size_t(n)] = s_.kurztext();
        muster[size_t(n)].fest = s_.byte();
        muster[size_t(n)].festlaenge = s_.single();
        for (int k = 1; k <= 12; ++k)
            muster[size_t(n)].codes[size_t(k)] = s_.byte();
    }
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    for (int n = 1; n <= 20; ++n) {
        if (!namen[size_t(n)].isEmpty())
            musternamen[size_t(n)] = namen[size_t(n)];
        komplexemuster[size_t(n)] = muster[size_t(n)];
    }
    linienstilegelesen = true;
}

// The file's entries 1..20 go to line styles 12..31 and to names 21..40. For example, entry 1 sets
// strichpaar[12] and, if named, musternamen[21].
void TZeichnungsleser::linienstile_einfach_lesen()
{
    std::array<QString, 21> namen;
    std::array<std::array<double, 14>, 21> werte{};
    for (int n = 1; n <= 20; ++n) {
        namen[size_t(n)] = s_.kurztext();
        for (int k = 0; k < 14; ++k)
            werte[size_t(n)][size_t(k)] = s_.dbl();
    }
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    for (int n = 1; n <= 20; ++n) {
        const size_t stil = size_t(11 + n);
        if (!namen[size_t(n)].isEmpty())
            musternamen[size_t(20 + n)] = namen[size_t(n)];
        strichpaar[stil][1] = werte[size_t(n)][0];
        strichpaar[stil][2] = werte[size_t(n)][1];
        for (int k = 1; k <= 12; ++k)
            strichfolge[stil][size_t(k)] = werte[size_t(n)][size_t(k + 1)];
    }
    linienstilegelesen = true;
}

// ---- element stream ----

void TZeichnungsleser::attribute_setzen()
{
    // Called before each create call in the load, so elements take the attributes the stream last
    // set.
    zeichenfarbe = farbe_;
    linienstil = stil_;
    zeichenstift = stift_;
    aktiveebene = ebene_;
    aktiveunterebene = unterebene_;
    mauerhintergrundfarbe = mauerfarbe_;
    mauerhintergrund = mauer_;
}

void TZeichnungsleser::ecken_verschieben(double &x1, double &y1, double &x2, double &y2,
                                         double &x3, double &y3)
{
    // Only the relative formats shift coordinates, and only the corners of pictures and metafiles
    // go through here.
    if (!relativ_)
        return;
    x1 += blattlinks;
    x2 += blattlinks;
    x3 += blattlinks;
    y1 += blattoben;
    y2 += blattoben;
    y3 += blattoben;
}

// Remaps styles stored by older formats. Below format 6, 12..32 move up by 59 and −32..−12 down by
// 59. Below format 9, 99 becomes 127, and values from 91 up drop by 100 unless the file is an
// early product. For example, format 5 with 32 gives 91, then −9.
void TZeichnungsleser::stil_lesen(bool wort)
{
    int16_t w = wort ? s_.sword() : int16_t(s_.sbyte());
    if (formatwort_ < 6) {
        if (w >= 12 && w <= 32)
            w = int16_t(w + 59);
        else if (w >= -32 && w <= -12)
            w = int16_t(w - 59);
    }
    if (formatwort_ < 9) {
        if (w == 99)
            w = 127;
        else if (!fruehprodukt_ && w >= 91)
            w = int16_t(w - 100);
    }
    stil_ = w;
}

void TZeichnungsleser::punkte_lesen(uint16_t n)
{
    // More points than the point list holds makes the record damaged in both passes.
    if (n > maxpolygonpunkte)
        throw ELesefehler();
    if (!anwenden_) {
        s_.ueberspringen(qsizetype(n) * 16);
        return;
    }
    // The load checks the whole length first, so a short record fails before any point is written.
    if (s_.rest() < qsizetype(n) * 16)
        throw ELesefehler();
    const double dx = relativ_ ? blattlinks : 0.0, dy = relativ_ ? blattoben : 0.0;
    for (uint16_t k = 0; k < n; ++k) {
        punktlistex[k] = s_.dbl() + dx;
        punktlistey[k] = s_.dbl() + dy;
    }
}

// linie3d adds a z after each point. The other tags differ only in what is set on the element
// afterwards.
void TZeichnungsleser::linie_lesen(uint8_t tag)
{
    const bool mit_z = tag == elementtag::linie3d;
    double x1 = s_.dbl(), y1 = s_.dbl(), z1 = 0;
    if (mit_z)
        z1 = s_.dbl();
    double x2 = s_.dbl(), y2 = s_.dbl(), z2 = 0;
    if (mit_z)
        z2 = s_.dbl();
    if (!trenner_pruefen())
        throw ELesefehler();
    // Each coordinate is divided by the previous pixel size. x must lie within ±100000000 and y
    // within ±10000000. A line outside is dropped silently in both passes; it is still counted as
    // a record, not as damage.
    auto im_bereich = [this](double x, double y) {
        const double p = pixelvorher_;
        return x / p > -100000000 && x / p < 100000000 && y / p > -10000000 && y / p < 10000000;
    };
    if (!im_bereich(x1, y1) || !im_bereich(x2, y2))
        return;
    // This also changes stil_ for the records that follow.
    if (stil_ < 1)
        stil_ = 1;
    if (!anwenden_)
        return;
    if (relativ_) {
        x1 += blattlinks;
        x2 += blattlinks;
        y1 += blattoben;
        y2 += blattoben;
    }
    attribute_setzen();
    const int32_t vorher = objektanzahl;
    if (mit_z)
        linie3d_anlegen(farbe_, x1, y1, z1, x2, y2, z2);
    else
        linie_anlegen(farbe_, x1, y1, x2, y2);
    // When the create call adds nothing, no ends or kind are set on an element that belongs to
    // something else.
    if (objektanzahl == vorher)
        return;
    if (tag == elementtag::linie || mit_z)
        linienenden_setzen(objektanzahl, anfang_, ende_);
    else if (tag == elementtag::linie14)
        objektart_setzen(objektanzahl, art_linie14);
    else if (tag == elementtag::mauerkante)
        objektart_setzen(objektanzahl, art_mauerkante);
    else if (tag == elementtag::mauerlinie)
        objektart_setzen(objektanzahl, art_mauerlinie);
}

TZeichnungsleser::TFuellblock TZeichnungsleser::fuellblock_lesen()
{
    TFuellblock f;
    f.schraffur = s_.kurztext();
    f.rand = s_.byte();
    f.farbe = s_.long32();
    if (signatur_ == "ZEI.01") {
        f.textur = s_.word();
        f.groesse = s_.byte();
    }
    return f;
}

// The hatch rotation and the transparency are set for every element passed in. The fill fields are
// set only for filled ones.
void TZeichnungsleser::fuellung_anwenden(int32_t i, bool gefuellt, const TFuellblock &f,
                                         uint8_t transparenz, int16_t stilvorher)
{
    schraffurdrehung_setzen(i, schraffurdrehung_);
    if (gefuellt) {
        QString name = f.schraffur;
        // In older files (below format 9, not early products), a line style of −99..−1 means no
        // hatch, whatever name is stored. stilvorher is the style before attribute_setzen.
        if (formatwort_ < 9 && !fruehprodukt_ && stilvorher >= -99 && stilvorher <= -1)
            name.clear();
        if (!name.isEmpty())
            schraffurname_setzen(i, schraffurname_anpassen(name));
        rand_setzen(i, f.rand);
        fuellfarbe_setzen(i, f.farbe);
        // A texture number beyond the drawing's textures becomes 0. For example, with 3 textures,
        // number 5 gives 0.
        const int16_t nummer = f.textur > uint16_t(zeichnungstexturanzahl) ? 0 : int16_t(f.textur);
        textur_setzen(i, nummer, f.groesse, texturdrehung_);
    }
    transparenz_setzen(i, transparenz);
}

void TZeichnungsleser::bogen_lesen(bool gefuellt)
{
    double mx = s_.dbl(), my = s_.dbl();
    const double rx = s_.dbl(), ry = s_.dbl();
    const float sw = s_.single(), ew = s_.single(), dr = s_.single();
    TFuellblock f;
    if (gefuellt)
        f = fuellblock_lesen();
    uint8_t tr = 0;
    // The transparency byte is present from format 4, and in early products.
    if (formatwort_ > 3 || fruehprodukt_)
        tr = s_.byte();
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    const int16_t stilvorher = stil_;
    attribute_setzen();
    // Older filled elements store styles below −100. The element is drawn with the style moved up
    // by 100, so −105 gives −5.
    if (gefuellt && formatwort_ < 9 && !fruehprodukt_ && stil_ < -100)
        linienstil = int16_t(stil_ + 100);
    if (relativ_) {
        mx += blattlinks;
        my += blattoben;
    }
    const int32_t vorher = objektanzahl;
    bogen_anlegen(farbe_, mx, my, rx, ry, sw, ew, dr);
    if (objektanzahl != vorher)
        fuellung_anwenden(objektanzahl, gefuellt, f, tr, stilvorher);
}

// The points come before the fill block. Splines from format 7 end with their kind byte, after the
// transparency byte.
void TZeichnungsleser::polygon_lesen(uint8_t tag)
{
    const bool spline = tag == elementtag::spline || tag == elementtag::spline_gefuellt;
    const bool gefuellt = tag == elementtag::polygon_gefuellt || tag == elementtag::spline_gefuellt;
    const uint16_t n = s_.word();
    punkte_lesen(n);
    TFuellblock f;
    if (gefuellt)
        f = fuellblock_lesen();
    uint8_t tr = 0, art = 0;
    if (formatwort_ > 3 || fruehprodukt_)
        tr = s_.byte();
    if (spline && formatwort_ >= 7)
        art = s_.byte();
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    const int16_t stilvorher = stil_;
    attribute_setzen();
    if (gefuellt && formatwort_ < 9 && !fruehprodukt_ && stil_ < -100)
        linienstil = int16_t(stil_ + 100);
    // The create calls read the point count from the global punktanzahl, which is reset to 0
    // afterwards.
    punktanzahl = n;
    const int32_t vorher = objektanzahl;
    if (spline)
        spline_anlegen(farbe_);
    else
        polygon_anlegen(farbe_);
    punktanzahl = 0;
    if (objektanzahl == vorher)
        return;
    if (spline)
        splineart_setzen(objektanzahl, art);
    fuellung_anwenden(objektanzahl, gefuellt, f, tr, stilvorher);
}

void TZeichnungsleser::bezier_lesen(bool gefuellt)
{
    double v[8];
    for (double &w : v)
        w = s_.dbl();
    TFuellblock f;
    if (gefuellt)
        f = fuellblock_lesen();
    uint8_t tr = 0;
    if (formatwort_ > 3 || fruehprodukt_)
        tr = s_.byte();
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    if (relativ_)
        for (int k = 0; k < 8; k += 2) {
            v[k] += blattlinks;
            v[k + 1] += blattoben;
        }
    const int16_t stilvorher = stil_;
    attribute_setzen();
    if (gefuellt && formatwort_ < 9 && !fruehprodukt_ && stil_ < -100)
        linienstil = int16_t(stil_ + 100);
    const int32_t vorher = objektanzahl;
    // The file holds points 1, 4, 2, 3.
    bezier_anlegen(farbe_, v[0], v[1], v[4], v[5], v[6], v[7], v[2], v[3]);
    if (objektanzahl != vorher)
        fuellung_anwenden(objektanzahl, gefuellt, f, tr, stilvorher);
}

// A gradient record: point count, option byte, the first outline's count when present, two
// colours, the points, and a transparency byte from format 4.
void TZeichnungsleser::verlauf_lesen()
{
    const uint16_t n = s_.word();
    const uint8_t option = s_.byte();
    // Some files of this program carry the count of 157 all the same: read with it, the
    // record ends right in front of its terminator.
    const qsizetype laenge = 2 + 8 + qsizetype(n) * 16 + (formatwort_ >= 4 ? 1 : 0);
    const bool endet_mit_zahl = option == 157 && trenner_ && s_.rest() >= laenge + 3 &&
                                std::memcmp(s_.zeiger() + laenge, trennzeichen, 3) == 0;
    const bool mitzahl = verlaufsumrisse_.mit_zahl(option, endet_mit_zahl);
    const uint16_t zahl = mitzahl ? s_.word() : 0;
    const int32_t f1 = s_.long32(), f2 = s_.long32();
    punkte_lesen(n);
    uint8_t tr = 0;
    if (formatwort_ >= 4)
        tr = s_.byte();
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    attribute_setzen();
    // For two-outline gradients, punktanzahl2 holds the total and punktanzahl where the first
    // outline ends, taken from the record's count or from the split that erster_umriss finds.
    if (verlauf_zweiumrisse(option)) {
        punktanzahl2 = n;
        punktanzahl =
            verlaufsumrisse_.erster_umriss(option, mitzahl, zahl, punktlistex.data(), punktlistey.data(), n);
    } else {
        punktanzahl = n;
    }
    const int32_t vorher = objektanzahl;
    verlauf_anlegen(option, f1, f2, 0, 0);
    punktanzahl = 0;
    punktanzahl2 = 0;
    if (objektanzahl != vorher)
        transparenz_setzen(objektanzahl, tr);
}

// Sets the dimension state used by later dimension records. A size outside 0.01..100, NaN
// included, is taken as 4.
void TZeichnungsleser::kotenwerte_lesen()
{
    const double bezug = s_.dbl();
    const uint8_t stil = s_.byte();
    // Files written before the size existed have the record's terminator here; the bytes
    // then belong to what follows. A size out of range that is there (ordinary dimensions
    // store 0) is read and taken as 4.
    const bool ohnegroesse = s_.rest() >= 3 && std::memcmp(s_.zeiger(), trennzeichen, 3) == 0;
    double groesse = s_.dbl();
    if (!(groesse >= 0.01 && groesse <= 100)) {
        groesse = 4.0;
        // The probe ran before the double was read. Stepping back 8 bytes leaves the terminator
        // for the record's check, so the older form still ends correctly.
        if (ohnegroesse)
            s_.setzen(s_.position() - 8);
    }
    bemassung_.bezugswert = bezug;
    bemassung_.textstil = stil;
    bemassung_.symbolgroesse = groesse;
}

// Held for the next dimension record only, which clears them.
void TZeichnungsleser::masszahltexte_lesen()
{
    textvor_ = s_.kurztext();
    textnach_ = s_.kurztext();
}

// Starts from the running dimension state. The old record lacks tolerances and option bytes;
// format 8 adds three bytes, and before that they are 0. The running state is updated in both
// passes.
void TZeichnungsleser::bemassung_lesen(bool alt)
{
    double p[8];
    for (double &w : p)
        w = s_.dbl();
    const uint8_t art = s_.byte();
    double zx = s_.dbl(), zy = s_.dbl();
    TBemassungsstand b = bemassung_;
    b.masstext = s_.kurztext();
    b.begrenzungsart = s_.byte();
    b.zahlposition = s_.byte();
    b.schrift = s_.kurztext();
    if (b.schrift.isEmpty())
        b.schrift = QStringLiteral("Arial");
    b.texthoehe = s_.single();
    b.zahlformat = s_.byte();
    b.begrenzungsgroesse = s_.single();
    b.begrenzungsstift = s_.byte();
    b.linienueberstand = s_.single();
    b.hilfslinienueberstand = s_.single();
    b.hilfslinienlaenge = s_.single();
    uint8_t kotenbyte = b.kotendarstellung;
    if (!alt) {
        b.obertoleranz = s_.kurztext();
        b.untertoleranz = s_.kurztext();
        b.toleranzhoehe = s_.single();
        uint8_t *optionen[] = {&b.gefuellt, &b.mitr, &b.mitd, &b.mitdurchmesser, &b.miteinheit,
                               &b.mitgrad, &b.mitplusminus, &b.toleranzflach, &b.mittilde,
                               &b.dezimalenglisch};
        for (uint8_t *o : optionen)
            *o = s_.byte();
        if (formatwort_ >= 8) {
            b.ohnenullen = s_.byte();
            b.ohnelinie = s_.byte();
            kotenbyte = s_.byte();
        } else {
            b.ohnenullen = 0;
            b.ohnelinie = 0;
            kotenbyte = 0;
        }
    }
    if (!trenner_pruefen())
        throw ELesefehler();
    // Only kinds above 11 take the stored display byte.
    if (art > 11)
        b.kotendarstellung = kotenbyte;
    // Set only for kind 2 with display byte 1.
    b.oeffnungshoehe = (art == 2 && kotenbyte == 1) ? 1 : 0;
    bemassung_ = b;
    const QString vor = textvor_, nach = textnach_;
    textvor_.clear();
    textnach_.clear();
    if (!anwenden_)
        return;
    if (relativ_) {
        for (int k = 0; k < 8; k += 2) {
            if (art == 10 && k == 6)
                continue; // P4 of an angle symbol is a length
            p[k] += blattlinks;
            p[k + 1] += blattoben;
        }
        // A number position is shifted only when both coordinates are non-zero; a zero coordinate
        // leaves the position as stored.
        if (zx != 0 && zy != 0) {
            zx += blattlinks;
            zy += blattoben;
        }
    }
    attribute_setzen();
    b.setzen();
    winkelmassabstand = 0;
    werkzeugcode = wz_kein;
    const int32_t vorher = objektanzahl;
    bemassung_anlegen(art, farbe_, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], zx, zy);
    oeffnungshoehenmass = 0;
    if (objektanzahl != vorher && (!vor.isEmpty() || !nach.isEmpty()))
        masszahltexte_setzen(objektanzahl, vor, 1, 1, nach);
}

void TZeichnungsleser::text_lesen()
{
    double x = s_.dbl(), y = s_.dbl();
    const float h = s_.single(), w = s_.single(), winkel = s_.single();
    uint8_t b[6];
    for (uint8_t &v : b)
        v = s_.byte();
    const QString text = s_.kurztext();
    const QString schrift = s_.kurztext();
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    if (relativ_) {
        x += blattlinks;
        y += blattoben;
    }
    attribute_setzen();
    text_anlegen(text, schrift, x, y, h, w, winkel, b[0], b[1], b[2], b[3], b[4], b[5], farbe_);
}

void TZeichnungsleser::fliesstextattribute_lesen()
{
    fliessfarbe2_ = s_.long32();
    fliess1_ = s_.byte();
    fliess2_ = s_.byte();
    fliess3_ = s_.byte();
    fliessabstand_ = s_.byte();
}

// Up to 255 lines, each a text and its format. The load copies them into the global
// textzeilen/textformatzeilen 1..m that fliesstext_anlegen reads.
void TZeichnungsleser::fliesstext_lesen()
{
    double x = s_.dbl(), y = s_.dbl();
    const float h = s_.single(), breite = s_.single(), winkel = s_.single();
    uint8_t absatz = s_.byte();
    const uint8_t m = s_.byte();
    const QString schrift = s_.kurztext();
    std::array<QString, 256> zeilen, formate;
    for (int k = 1; k <= m; ++k) {
        zeilen[size_t(k)] = s_.kurztext();
        formate[size_t(k)] = s_.kurztext();
    }
    if (!trenner_pruefen())
        throw ELesefehler();
    // Format 4 and older store 0 for what is taken as paragraph kind 4.
    if (absatz == 0 && formatwort_ < 5)
        absatz = 4;
    if (!anwenden_)
        return;
    if (relativ_) {
        x += blattlinks;
        y += blattoben;
    }
    for (int k = 1; k <= m; ++k) {
        textzeilen[size_t(k)] = zeilen[size_t(k)];
        textformatzeilen[size_t(k)] = formate[size_t(k)];
    }
    attribute_setzen();
    fliesstext_anlegen(schrift, m, x, y, breite, h, winkel, absatz, farbe_, fliessfarbe2_,
                       fliess1_, fliess2_, fliess3_, fliessabstand_);
}

// The stored extents become the selection bounds that gruppenanfang_anlegen reads.
void TZeichnungsleser::gruppenanfang_lesen()
{
    double x1 = s_.dbl(), y1 = s_.dbl(), x2 = s_.dbl(), y2 = s_.dbl();
    const QString name = s_.kurztext();
    if (!trenner_pruefen())
        throw ELesefehler();
    // Only a group begin that was read opens a group: a damaged one must not earn a group end.
    ++gruppen_;
    if (!anwenden_)
        return;
    if (relativ_) {
        x1 += blattlinks;
        x2 += blattlinks;
        y1 += blattoben;
        y2 += blattoben;
    }
    auswahlminx = x1;
    auswahlminy = y1;
    auswahlmaxx = x2;
    auswahlmaxy = y2;
    neuergruppenname = name;
    attribute_setzen();
    gruppenanfang_anlegen();
}

void TZeichnungsleser::gruppenende_lesen()
{
    if (!trenner_pruefen())
        throw ELesefehler();
    // An end without an open group is consumed and ignored, which keeps gruppen_ from going below
    // 0 and keeps gruppen_reparieren consistent.
    if (gruppen_ <= 0)
        return;
    --gruppen_;
    if (!anwenden_)
        return;
    attribute_setzen();
    const int32_t vorher = objektanzahl;
    gruppenende_anlegen();
    if (objektanzahl != vorher) {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }
}

// A non-rotated picture stores three values for the second and third corners: y2 takes y1 and x3
// takes x1.
void TZeichnungsleser::bitmap_lesen(bool gedreht)
{
    double x1 = s_.dbl(), y1 = s_.dbl(), x2 = s_.dbl(), y2 = 0, x3 = 0, y3 = 0;
    if (gedreht) {
        y2 = s_.dbl();
        x3 = s_.dbl();
        y3 = s_.dbl();
    } else {
        y3 = s_.dbl();
        y2 = y1;
        x3 = x1;
    }
    QByteArray png;
    uint8_t transparent = 0, flaeche = 0;
    // In the oldest formats a non-rotated record names a file beside the drawing; the check pass
    // stops after the name. The other records hold a PNG with its length, a transparency byte from
    // format 3, and, from format 6, an extra terminator before the area byte.
    if (!trenner_ && !gedreht) {
        // The oldest files name a PNG file beside the drawing instead.
        const QString name = QFileInfo(s_.kurztext().replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        if (!anwenden_)
            return;
        if (name.isEmpty() || dateiname_.isEmpty())
            return;
        // Only a regular file, and only as large as a picture can be: a FIFO or device of
        // that name neither blocks nor feeds the reader without end.
        const QString pfad = QFileInfo(dateiname_).absoluteDir().filePath(name);
        // A named file that does not exist is skipped without a word. One that exists but cannot
        // be read is listed for the warning after the load.
        if (!QFileInfo::exists(pfad))
            return;
        if (!datei_begrenzt_lesen(pfad, bilddateigrenze, png)) {
            unlesbarebilder_.append(QDir::toNativeSeparators(pfad));
            return;
        }
    } else {
        const int32_t laenge = s_.long32();
        png = s_.bytes(laenge);
        if (formatwort_ >= 3)
            transparent = s_.byte();
        if (formatwort_ > 5) {
            if (!trenner_pruefen())
                throw ELesefehler();
            flaeche = s_.byte();
        }
        if (!trenner_pruefen())
            throw ELesefehler();
        if (!anwenden_)
            return;
    }
    ecken_verschieben(x1, y1, x2, y2, x3, y3);
    attribute_setzen();
    // The area flag is set only around the create call and cleared afterwards.
    flaechenfuellungaktiv = flaeche == 1 ? 1 : 0;
    const int32_t vorher = objektanzahl;
    bitmapstrom_anlegen(0, png, x1, y1, x2, y2, x3, y3, transparent);
    flaechenfuellungaktiv = 0;
    if (objektanzahl != vorher)
        letztesbitmap_ = objektanzahl;
}

// Raw pixels: w × h × 3 bytes; for example 100 × 50 takes 15000 bytes. A width or height above
// maxrohbreite is skipped whole. Zero width or height consumes the record and creates nothing.
void TZeichnungsleser::rohbitmap_lesen(bool gedreht)
{
    double x1 = s_.dbl(), y1 = s_.dbl(), x2 = s_.dbl(), y2 = 0, x3 = 0, y3 = 0;
    if (gedreht) {
        y2 = s_.dbl();
        x3 = s_.dbl();
        y3 = s_.dbl();
    } else {
        y3 = s_.dbl();
        y2 = y1;
        x3 = x1;
    }
    const int w = s_.word(), h = s_.word();
    const qsizetype laenge = qsizetype(w) * 3 * h;
    if (w > maxrohbreite || h > maxrohbreite) {
        // Wider than a row the format holds: skipped whole and reported as lost.
        s_.ueberspringen(laenge);
        if (!trenner_pruefen())
            throw ELesefehler();
        throw EVerworfen();
    }
    const QByteArray roh = s_.bytes(laenge);
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_ || w == 0 || h == 0)
        return;
    const QImage bild = rohpixel_zu_bild(w, h, roh);
    ecken_verschieben(x1, y1, x2, y2, x3, y3);
    attribute_setzen();
    flaechenfuellungaktiv = 0;
    werkzeugcode = wz_kein;
    const int32_t vorher = objektanzahl;
    bitmap_anlegen(0, bild, x1, y1, x2, y2, x3, y3, 0);
    if (objektanzahl != vorher)
        letztesbitmap_ = objektanzahl;
}

// The mask's length comes from bytes 2..5 of its own data, copied in the machine's byte order. At
// least 6 bytes must be there to read them.
void TZeichnungsleser::bitmapmaske_lesen()
{
    s_.long32(); // the length is not used: the picture knows its own
    if (s_.rest() < 6)
        throw ELesefehler();
    uint32_t groesse = 0;
    std::memcpy(&groesse, s_.zeiger() + 2, 4);
    const QByteArray bmp = s_.bytes(qsizetype(groesse));
    if (!trenner_pruefen())
        throw ELesefehler();
    // Only a mask right after a picture record finds a target. An undecodable mask is ignored
    // rather than counted as damage.
    if (!anwenden_ || letztesbitmap_ == 0)
        return;
    const QImage maske = bild_aus_daten(bmp);
    if (!maske.isNull())
        bitmapmaske_setzen(letztesbitmap_, &maske);
}

void TZeichnungsleser::metafile_lesen(uint8_t tag)
{
    double x1 = s_.dbl(), y1 = s_.dbl(), x2 = s_.dbl(), y2 = 0, x3 = 0, y3 = 0;
    if (tag == elementtag::metafile_gedreht) {
        y2 = s_.dbl();
        x3 = s_.dbl();
        y3 = s_.dbl();
    } else {
        y3 = s_.dbl();
        y2 = y1;
        x3 = x1;
    }
    const int32_t laenge = s_.long32();
    const QByteArray daten = s_.bytes(laenge);
    if (!trenner_pruefen())
        throw ELesefehler();
    if (!anwenden_)
        return;
    ecken_verschieben(x1, y1, x2, y2, x3, y3);
    attribute_setzen();
    metafile_anlegen(0, daten, x1, y1, x2, y2, x3, y3);
}

// Attribute tags set reader state. Some carry no terminator (colour, layer, sublayer, pen, style,
// ignored byte, dimension values and texts); others check theirs before changing state. Element
// tags create elements, and the settings tags read settings records found in the stream. An
// unknown tag is damage.
void TZeichnungsleser::tag_lesen(uint8_t tag)
{
    namespace et = elementtag;
    switch (tag) {
    case et::fixiert: {
        const uint8_t b = s_.byte();
        // Only 0 or 1 counts as the flag's operand. Any other byte is put back and read as the
        // next tag.
        if (b == 0 || b == 1)
            fix_ = b;
        else
            s_.setzen(s_.position() - 1);
        return;
    }
    case et::farbe: farbe_ = s_.long32(); return;
    case et::ebene: {
        int l = s_.byte();
        // For example, offset 3 and layer byte 5 give layer 8. A target that is unnamed or out of
        // range becomes layer 1.
        if (zuladen == 1)
            l = std::min(l + ebenenversatz, 64);
        if (l < 1 || l > 64 || ebenennamen[size_t(l)].isEmpty())
            l = 1;
        ebene_ = uint8_t(l);
        return;
    }
    case et::unterebene: {
        int u = s_.byte();
        // Checked against the current ebene_, so a sublayer tag depends on the layer tag before
        // it.
        if (u < 1 || u > 64 || unterebenennamen[size_t(ebene_)][size_t(u)].isEmpty())
            u = 1;
        unterebene_ = uint8_t(u);
        return;
    }
    case et::stift: {
        uint8_t p = s_.byte();
        // Only pens 1..24 are mapped when merging. 0 and higher numbers pass through unchanged.
        if (zuladen == 1 && p >= 1 && p <= 24)
            p = stiftumsetzung[p];
        stift_ = p;
        return;
    }
    case et::stil: stil_lesen(false); return;
    case et::stilwort: stil_lesen(true); return;
    case et::linienenden: {
        const uint8_t a = s_.byte(), e = s_.byte();
        if (!trenner_pruefen())
            throw ELesefehler();
        anfang_ = a;
        ende_ = e;
        return;
    }
    case et::schraffurdrehung: {
        const float w = s_.single();
        if (!trenner_pruefen())
            throw ELesefehler();
        schraffurdrehung_ = w;
        return;
    }
    case et::texturdrehung: {
        const int16_t w = s_.sword();
        if (!trenner_pruefen())
            throw ELesefehler();
        texturdrehung_ = w;
        return;
    }
    case et::mauerhintergrund: {
        const int32_t f = s_.long32();
        const uint8_t m = s_.byte();
        if (!trenner_pruefen())
            throw ELesefehler();
        mauerfarbe_ = f;
        mauer_ = m;
        return;
    }
    case et::ignoriert: s_.byte(); return;
    case et::trenner: s_.ueberspringen(2); return;
    case et::kotenwerte: kotenwerte_lesen(); return;
    case et::masszahltexte: masszahltexte_lesen(); return;
    case et::zeichenm: {
        const uint8_t b = s_.byte();
        if (!trenner_pruefen())
            throw ELesefehler();
        bemassung_.mitm = b;
        return;
    }
    case et::nachrechts: {
        const uint8_t b = s_.byte();
        if (!trenner_pruefen())
            throw ELesefehler();
        bemassung_.nachrechts = b;
        return;
    }
    case et::massstifte: {
        const uint8_t l = s_.byte(), h = s_.byte();
        if (!trenner_pruefen())
            throw ELesefehler();
        bemassung_.linienstift = l;
        bemassung_.hilfslinienstift = h;
        return;
    }
    case et::fliesstextattribute: {
        fliesstextattribute_lesen();
        if (!trenner_pruefen())
            throw ELesefehler();
        return;
    }
    case et::linie:
    case et::linie3d:
    case et::linie14:
    case et::mauerkante:
    case et::mauerlinie: linie_lesen(tag); return;
    case et::bogen: bogen_lesen(false); return;
    case et::bogen_gefuellt: bogen_lesen(true); return;
    case et::polygon:
    case et::polygon_gefuellt:
    case et::spline:
    case et::spline_gefuellt: polygon_lesen(tag); return;
    case et::bezier: bezier_lesen(false); return;
    case et::bezier_gefuellt: bezier_lesen(true); return;
    case et::verlauf: verlauf_lesen(); return;
    case et::bemassung: bemassung_lesen(false); return;
    case et::bemassung_alt: bemassung_lesen(true); return;
    case et::text: text_lesen(); return;
    case et::fliesstext: fliesstext_lesen(); return;
    case et::gruppenanfang: gruppenanfang_lesen(); return;
    case et::gruppenende: gruppenende_lesen(); return;
    case et::bitmap: bitmap_lesen(false); return;
    case et::bitmap_gedreht: bitmap_lesen(true); return;
    case et::rohbitmap: rohbitmap_lesen(false); return;
    case et::rohbitmap_gedreht: rohbitmap_lesen(true); return;
    case et::bitmapmaske: bitmapmaske_lesen(); return;
    case et::metafile:
    case et::metafile_gedreht: metafile_lesen(tag); return;
    // elementstrom_lesen records the position and stops after this tag.
    case et::ende: return;
    // Settings records kept in the element stream. Their EVerworfen reaches elementstrom_lesen and
    // counts as lost.
    case '&': zusatzeinstellungen_lesen(); return;
    case 'Q': ansicht_lesen(); return;
    case 'u': blaetter_lesen(); return;
    case 'p': zeichnungsinfo_lesen(); return;
    case 'U': ebenenschutz_lesen(); return;
    case 'c': farbpalette_lesen(); return;
    case 'X':
    case 'x': textur_lesen(tag); return;
    case '=': schraffurdefinition_lesen(); return;
    case 'n': ursprung_lesen(); return;
    case 'g': linienstile_komplex_lesen(); return;
    case 'h': linienstile_einfach_lesen(); return;
    default: break;
    }
    throw ELesefehler();
}

// Element tags count once each; the line tags also count as lines. Attribute and settings tags
// count nothing.
void TZeichnungsleser::saetze_zaehlen(uint8_t tag)
{
    namespace et = elementtag;
    switch (tag) {
    case et::linie: case et::linie3d: case et::linie14: case et::mauerkante: case et::mauerlinie:
        ++liniensaetze_;
        ++elementsaetze_;
        break;
    case et::bogen: case et::bogen_gefuellt: case et::polygon: case et::polygon_gefuellt:
    case et::spline: case et::spline_gefuellt: case et::bezier: case et::bezier_gefuellt:
    case et::verlauf: case et::bemassung: case et::bemassung_alt: case et::text:
    case et::fliesstext: case et::gruppenanfang: case et::gruppenende: case et::metafile:
    case et::metafile_gedreht: case et::bitmap: case et::bitmap_gedreht: case et::rohbitmap:
    case et::rohbitmap_gedreht:
        ++elementsaetze_;
        break;
    default:
        break;
    }
}

// The reader state starts from the current drawing attributes. In a merge these are the open
// drawing's; in a load they are those left after zeichnung_leeren.
void TZeichnungsleser::elementstrom_lesen()
{
    farbe_ = zeichenfarbe;
    stil_ = linienstil;
    stift_ = zeichenstift;
    ebene_ = aktiveebene;
    unterebene_ = aktiveunterebene;
    bemassung_ = TBemassungsstand::aktuell();
    pixelvorher_ = pixelgroesse > 0 ? pixelgroesse : 1;
    if (anwenden_) {
        // Stored coordinates are taken as they are; the records of the older files, which
        // store them relative to the sheet corner, move them by it themselves.
        pixelgroesse = 1;
        ansichtlinks = 0;
        ansichtoben = 0;
        werkzeugcode = wz_kein;
        flaechenfuellungaktiv = 0;
    }
    int prozent = -1;
    const qsizetype groesse = std::max<qsizetype>(s_.groesse(), 1);
    while (true) {
        if (anwenden_) {
            // Percent of the data read. For example, position 5000 of 20000 reports 25, and only a
            // change is reported.
            const int p = int(s_.position() * 100 / groesse);
            if (p != prozent && allesverwerfen == 0 && allesfolgendeverwerfen == 0) {
                prozent = p;
                fensterdienste().ladefortschritt(p, objektanzahl);
                if (fensterdienste().esc_gedrueckt())
                    ladenabbruch_zeigen();
            }
        }
        if (s_.ende())
            break;
        const qsizetype tagposition = s_.position();
        const int32_t vorher = objektanzahl;
        uint8_t tag = 0;
        bool fehler = false, verworfen = false;
        try {
            tag = s_.byte();
            tag_lesen(tag);
        } catch (const ELesefehler &) {
            fehler = true;
        } catch (const EVerworfen &) {
            verworfen = true;
        }
        zuletzt_tag_ = tag;
        // A damaged or discarded record counts once. Elements it had already created are removed,
        // and the mask target is dropped.
        if (fehler || verworfen) {
            // Nothing of the record stays. A damaged one is left behind the next terminator;
            // when the data ends first, so does the stream.
            ++ladenschaeden.datensaetze;
            letztesbitmap_ = 0;
            if (anwenden_)
                while (objektanzahl > vorher)
                    objekt_entfernen(objektanzahl);
            // The store debugger's switch: the load stops at the first damaged record.
            if (fehler && ladefehlerabbruch == 1)
                break;
            // The search starts one byte behind the tag, so the failed record's own tag byte is
            // not met again.
            if (fehler && !weiter_nach_trenner(tagposition + 1)) {
                ladenschaeden.ohneende = true;
                break;
            }
            continue;
        }
        // A mask belongs to the picture directly before it (only a terminator between them).
        namespace et = elementtag;
        // Only the check counts; the load relies on those counts.
        if (!anwenden_)
            saetze_zaehlen(tag);
        // Only picture records and terminator tags keep the mask target.
        if (tag != et::bitmap && tag != et::bitmap_gedreht && tag != et::rohbitmap &&
            tag != et::rohbitmap_gedreht && tag != et::trenner)
            letztesbitmap_ = 0;
        // Each element the record created gets the undo step, the fix mark and a place in the
        // group extents.
        if (anwenden_ && objektanzahl > vorher) {
            for (int32_t i = vorher + 1; i <= objektanzahl; ++i) {
                undozustand_setzen(i, undostufe);
                undotauschzustand_setzen(i, 0);
                fixiermarke_setzen(i, fix_);
                // The extents of "G" are provisional: each group takes those of its members
                // when it closes.
                rahmen_.aufnehmen(i);
            }
        }
        if (tag == elementtag::ende) {
            endtagposition_ = s_.position();
            break;
        }
        // Only a load can be aborted; the check reads the whole file.
        if (anwenden_ && (allesverwerfen == 1 || allesfolgendeverwerfen == 1) && gruppen_ == 0)
            break;
    }
}

// Order: signature, header, freehand values (any format word), old patterns (formats 1 and 2),
// layers, settings, then the element stream. Only the load resets undo for a plain load, begins an
// undo step and clears the discard flags before the stream.
void TZeichnungsleser::lesen()
{
    ladenschaeden = TLadenschaeden{};
    // Merging numbers the file's sheets from the current count, or from 1 in an empty sheet list.
    blattbasis_ = zuladen == 1 ? std::max<int32_t>(blattanzahl, 1) : 1;
    signatur_lesen();
    kopf_lesen();
    if (formatwort_ > 0)
        abschnitt(&TZeichnungsleser::freihand_lesen);
    if (formatwort_ == 1 || formatwort_ == 2)
        abschnitt(&TZeichnungsleser::altelinienmuster_lesen);
    abschnitt(&TZeichnungsleser::ebenen_lesen);
    abschnitt(&TZeichnungsleser::einstellungen_lesen);

    TLesegesichert gesichert;
    if (anwenden_) {
        if (zuladen == 0) {
            undostufe = 0;
            hoechsteundostufe = 0;
        }
        undoschritt_beginnen();
        allesverwerfen = 0;
        allesfolgendeverwerfen = 0;
    }
    const uint32_t start = GetTickCount();
    elementstrom_lesen();
    // The two newest formats always end with the end tag; a stream without it was cut off.
    const bool abgebrochen = anwenden_ && (allesverwerfen == 1 || allesfolgendeverwerfen == 1);
    // The terminator formats must end with the end tag. Missing it counts as cut off, unless the
    // user aborted.
    if (trenner_ && zuletzt_tag_ != elementtag::ende && !abgebrochen)
        ladenschaeden.ohneende = true;
    if (gruppen_ > 0 && !abgebrochen)
        ladenschaeden.offenegruppen = gruppen_;
    if (anwenden_) {
        fensterdienste().dauer_anzeigen(GetTickCount() - start);
        gesichert.zurueck();
        if (kotengroesse_gelesen_)
            kotengroesse = kotengroesse_;
        // A plain load behind the end tag reads a printer name and selects that printer when it is
        // known. Any failure there is ignored.
        if (zuletzt_tag_ == elementtag::ende && !s_.ende() && zuladen == 0) {
            try {
                const QString drucker = s_.kurztext();
                TDrucker &d = Printer();
                const int k = int(d.Printers().indexOf(drucker));
                if (k >= 0)
                    d.SetPrinterIndex(k);
            } catch (...) {
            }
        }
    }
}

} // namespace

// Keeps only the hatch names used by arcs, polygons, splines and Béziers. A used name with no file
// in the folder is retried in the form with schraffurkennzahl. A name that still has no file is
// listed as missing, shown without its "()" suffix. A name with no place in the folder is kept and
// not listed.
void schraffuren_pruefen()
{
    QSet<QString> benutzt;
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i) {
        const TObjektart a = objektarten[size_t(i)];
        if (a != art_bogen && a != art_polygon && a != art_spline && a != art_bezier)
            continue;
        QString name;
        schraffurname(i, name);
        if (!name.isEmpty())
            benutzt.insert(name);
    }
    QStringList bleibt;
    fehlendeschraffuren.clear();
    for (QString name : bildschraffurnamen) {
        if (!benutzt.contains(name))
            continue;
        const QString datei = schraffurdateiname(name);
        if (!datei.isEmpty() && !QFileInfo::exists(datei)) {
            bool ersetzt = false;
            if (!name.contains(schraffurkennzahl) && name.contains(QStringLiteral("()")) &&
                name.size() > 10) {
                // Drops the last 10 characters. For example, a 15-character name keeps its first
                // 5, and "()" and schraffurkennzahl are appended.
                const QString basis = name.left(name.size() - 10);
                const QString ersatz = basis + QStringLiteral("()") + schraffurkennzahl;
                if (!schraffurpfad.isEmpty() &&
                    QFileInfo::exists(QDir(schraffurpfad).filePath(ersatz + QStringLiteral(".KSC")))) {
                    name = ersatz;
                    ersetzt = true;
                }
            }
            if (!ersetzt) {
                const qsizetype klammer = name.indexOf(QStringLiteral("()"));
                fehlendeschraffuren.append(klammer >= 0 ? name.left(klammer) : name);
            }
        }
        // A replaced name takes the old one's place in the list. Elements keep the name they
        // store.
        bleibt.append(name);
    }
    bildschraffurnamen = bleibt;
}

namespace {

// Groups left open are closed; ladenschaeden names them (the reader counts no more group ends
// than begins, so the count is never below 0). A reading that was aborted keeps what it had.
void gruppen_reparieren(int offen, TGruppenrahmenstapel &rahmen)
{
    // Adds one group end per open group, with undo state, and closes the matching extents. An
    // aborted load leaves its groups as they are.
    if (offen <= 0 || allesverwerfen == 1 || allesfolgendeverwerfen == 1)
        return;
    for (int k = 0; k < offen; ++k) {
        gruppenende_anlegen();
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        rahmen.ende();
    }
}

} // namespace

// Empty when nothing was lost. Otherwise the parts are joined by single spaces for the question
// dialog.
QString ladenschaeden_text()
{
    QStringList teile;
    const int32_t n = ladenschaeden.datensaetze;
    if (n == 1)
        teile << QStringLiteral("1 Datensatz konnte nicht gelesen werden und fehlt.");
    else if (n > 1)
        teile << QString::number(n) + QStringLiteral(" Datensätze konnten nicht gelesen werden und fehlen.");
    if (ladenschaeden.ohneende)
        teile << QStringLiteral("Die Datei endet vorzeitig; was danach kam, fehlt.");
    const int32_t g = ladenschaeden.offenegruppen;
    if (g == 1)
        teile << QStringLiteral("1 Gruppe ist nicht abgeschlossen und wird geschlossen.");
    else if (g > 1)
        teile << QString::number(g) + QStringLiteral(" Gruppen sind nicht abgeschlossen und werden geschlossen.");
    return teile.join(QLatin1Char(' '));
}

namespace {

// The check of a whole drawing; counts its element and line records and tells where the end
// tag was read (-1: not in these bytes).
bool zeichnungsdaten_pruefen(const QByteArray &daten, int64_t &elemente, int64_t &linien,
                             qsizetype *endtag = nullptr)
{
    // Damaged records inside still give true, with ladenschaeden counting them. Only an exception
    // out of lesen makes the bytes unreadable.
    try {
        TZeichnungsleser pruefung(daten, false, QString());
        pruefung.lesen();
        elemente = pruefung.elementsaetze();
        linien = pruefung.liniensaetze();
        if (endtag)
            *endtag = pruefung.endtagposition();
    } catch (const EUnlesbar &) {
        return false;
    } catch (const ELesefehler &) {
        return false;
    } catch (const EVerworfen &) {
        return false;
    }
    return true;
}

} // namespace

// The counts are discarded; ladenschaeden is left set as a side effect.
bool zeichnungsdaten_lesbar(const QByteArray &daten)
{
    int64_t elemente = 0, linien = 0;
    return zeichnungsdaten_pruefen(daten, elemente, linien);
}

// Runs the check pass first, so a file that cannot be read changes nothing. Then it clears the
// drawing or computes the layer offset, reserves storage from the counted records, and runs the
// applying pass.
void zeichnungsdaten_lesen(const QByteArray &daten, const QString &dateiname)
{
    ladenfehlgeschlagen = 0;
    allesverwerfen = 0;
    allesfolgendeverwerfen = 0;
    int64_t elemente = 0, linien = 0;
    if (!zeichnungsdaten_pruefen(daten, elemente, linien)) {
        MessageDlg(defektmeldung, mtError, mbOK, 0);
        ladenfehlgeschlagen = 1;
        allesverwerfen = 1;
        return;
    }
    dateizugriff = 1;
    ladevorgang = 1;
    fensterdienste().statuszeile_setzen(systemtext60077.isEmpty()
                                            ? QStringLiteral("  Zeichnung öffnen... ")
                                            : systemtext60077);
    if (zuladen == 0) {
        // Loading replaces the drawing.
        zeichnung_leeren();
        undo_zuruecksetzen();
        zeichnungsinfo.clear();
        ansichtenloeschen();
        zeichnungslisten_zuruecksetzen();
        ebenenversatz = 0;
    } else {
        // The offset is the number of named layers counted from 1, at most 63. For example, with
        // layers 1..5 named, file layer 1 becomes 6.
        int n = 0;
        while (n < 63 && !ebenennamen[size_t(n + 1)].isEmpty())
            ++n;
        ebenenversatz = uint8_t(n);
    }
    // The check counted the records: the store grows once instead of step by step.
    objektkapazitaet_vorsehen(elemente);
    datensatzplaetze_vorsehen(linienliste, linien);
    // Kept over the reader's undo step, which frees dead elements of a drawing merged into.
    const TGemerkteAnzahl objektevorher(objektanzahl);
    // The wall background settings are saved here and set back once the reader is done, whatever
    // it read.
    const uint8_t mauer = mauerhintergrund;
    const int32_t mauerfarbe = mauerhintergrundfarbe;
    mauerhintergrund = 0;
    mauerhintergrundfarbe = 0;
    int offen = 0;
    TGruppenrahmenstapel rahmen;
    QStringList unlesbar, nichtabgelegt;
    schraffurdateiengeschrieben = false;
    linienstilegelesen = false;
    try {
        TZeichnungsleser leser(daten, true, dateiname);
        leser.lesen();
        offen = leser.offenegruppen();
        rahmen = std::move(leser.gruppenrahmen());
        unlesbar = leser.unlesbarebilder();
        nichtabgelegt = leser.nichtabgelegteschraffuren();
    } catch (...) {
        // The check passed, so only memory can fail here: nothing of the file stays.
        while (objektanzahl > objektevorher.wert())
            objekt_entfernen(objektanzahl);
        ladenfehlgeschlagen = 1;
        allesverwerfen = 1;
    }
    mauerhintergrund = mauer;
    mauerhintergrundfarbe = mauerfarbe;
    // A named picture that is there but cannot be taken is not left out unsaid.
    if (ladenfehlgeschlagen == 0 && !unlesbar.isEmpty())
        MessageDlg(QStringLiteral("Diese Bilder neben der Zeichnung können nicht gelesen werden und fehlen in ihr:\r\n") +
                       unlesbar.join(QStringLiteral("\r\n")),
                   mtWarning, mbOK, 0);
    if (ladenfehlgeschlagen == 0 && !nichtabgelegt.isEmpty())
        MessageDlg(QStringLiteral("Diese Schraffurdefinitionen der Zeichnung können nicht im Schraffurordner abgelegt "
                                  "werden und werden nicht dargestellt. Sie bleiben mit der Zeichnung erhalten und "
                                  "werden mit ihr gespeichert:\r\n") +
                       nichtabgelegt.join(QStringLiteral("\r\n")),
                   mtWarning, mbOK, 0);
    // Runs after the wall settings are restored, so the added group ends take the drawing's own
    // settings.
    gruppen_reparieren(offen, rahmen);
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        auswahlmarken[size_t(i)] = 0;
    auswahlvorhanden = 0;
    // An abort chosen during the load counts as a failed load for the file commands.
    if (allesverwerfen == 1)
        ladenfehlgeschlagen = 1;
    ladevorgang = 0;
    dateizugriff = 0;
    // Runs for failed loads too, over whatever the drawing now holds.
    schraffuren_pruefen();
    if (schraffurdateiengeschrieben)
        fensterdienste().schraffurlisten_fuellen();
    fensterdienste().fehlendeschraffuren_zeigen();
    if (linienstilegelesen)
        RenderLines();
    fensterdienste().statuszeile_setzen(QString());
    fensterdienste().ladefortschritt(-1, objektanzahl);
    fensterdienste().nach_dem_laden();
}

bool zeichnungsdatei_einlesen(const QString &datei, TDateiinhalt &inhalt)
{
    // A drawing is held in one byte array: anything near the size one can hold is none.
    const qint64 grenze = (qint64(1) << 31) - 64;
    // The signature before anything else: another file is not read on. Zeros that pad the
    // file are not read at all.
    if (!inhalt.anfang_oeffnen(datei, grenze) || !inhalt.nachlesen(signaturlaenge) ||
        signatur(inhalt.bytes()).isEmpty() || !inhalt.auf_daten_begrenzen())
        return false;
    // A large file is read in growing pieces: once a piece holds the whole drawing up to its
    // end tag and the printer name behind it, the rest of the file is not read. Only a piece
    // read without damage counts: in a record cut off at the piece's end the search for the
    // next terminator could meet an end tag among picture bytes.
    bool ende = false;
    // A piece counts as the whole drawing only when its check passes without any damage and it
    // holds the end tag with 256 more bytes behind it. Damage may only mean the piece cut a record
    // short, so reading goes on.
    const bool gelesen = inhalt.stueckweise_lesen([&ende](const QByteArray &bytes) {
        int64_t elemente = 0, linien = 0;
        qsizetype endtag = -1;
        ende = zeichnungsdaten_pruefen(bytes, elemente, linien, &endtag) && endtag >= 0 &&
               endtag + 256 <= bytes.size() && !ladenschaeden.vorhanden();
        return ende;
    });
    // No end within what a drawing can hold is none.
    return gelesen && (ende || inhalt.vollstaendig());
}

void zeichnungsdatei_lesen(const QString &datei)
{
    TDateiinhalt inhalt;
    if (!zeichnungsdatei_einlesen(datei, inhalt)) {
        MessageDlg(defektmeldung, mtError, mbOK, 0);
        ladenfehlgeschlagen = 1;
        allesverwerfen = 1;
        return;
    }
    // The file name lets the oldest formats find the pictures kept beside the drawing.
    zeichnungsdaten_lesen(inhalt.bytes(), datei);
}
