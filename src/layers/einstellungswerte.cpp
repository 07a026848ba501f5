/*
 * Reads and writes settings-file keys that are described by tables of TEinstellung. Each key's
 * text becomes a TWert that holds it as integer, number, switch and text at once. That value is
 * then placed into a variable or a named control, or fetched from there for writing. Reading runs
 * in two passes so that one damaged key can reset its whole group before anything is placed.
 * Writing walks the table once and picks the ini call from the key's kind, not from its place.
 */
#include "layers/einstellungswerte.h"

#include "kernel/listen.h"
#include "layers/einstellungsdatei.h"
#include "platform/bedienelemente.h"
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"

#include <bitset>
#include <cmath>
#include <vector>

namespace {

// Shared by key reading and default parsing. The text is trimmed first, and wert is assigned only
// on success, so on false the caller's value stays as it was. A text that inizahl_lesen rejects
// with EConvertError, or one that gives infinity or NaN, counts as damaged.
bool zahl_aus_text(const QString &text, double &wert)
{
    try {
        const double w = inizahl_lesen(text.trimmed());
        if (!std::isfinite(w))
            return false;
        wert = w;
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

} // namespace

bool zahlwert_versuchen(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                        const QString &vorgabe, double &wert)
{
    // ReadString returns vorgabe when the key is missing, so a missing key counts as valid exactly
    // when its default text converts.
    return zahl_aus_text(ini.ReadString(abschnitt, schluessel, vorgabe), wert);
}

double zahlwert(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                const QString &vorgabe)
{
    double wert = 0;
    if (zahlwert_versuchen(ini, abschnitt, schluessel, vorgabe, wert))
        return wert;
    // The key is damaged, so the default text is parsed on its own; if that fails too, the result
    // is 0.
    double standard = 0;
    zahl_aus_text(vorgabe, standard);
    return standard;
}

bool ganzzahlwert_versuchen(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                            const QString &vorgabe, int32_t &wert)
{
    // TryStrToInt must take the whole text, so "12.5" is damaged here, while the ganzzahl kind
    // reads through ReadInteger and never reports damage.
    return TryStrToInt(ini.ReadString(abschnitt, schluessel, vorgabe), wert);
}

int32_t ganzzahlwert(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                     const QString &vorgabe)
{
    int32_t wert = 0;
    if (ganzzahlwert_versuchen(ini, abschnitt, schluessel, vorgabe, wert))
        return wert;
    // As in zahlwert: the default text is parsed on its own, and 0 is left when it is no integer
    // either.
    int32_t standard = 0;
    TryStrToInt(vorgabe, standard);
    return standard;
}

void zahlwert_schreiben(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                        double wert)
{
    ini.WriteString(abschnitt, schluessel, FloatToStr(wert));
}

namespace {

// A value in every form its places take.
struct TWert {
    // Integer places read ganz, float places and spin edits zahl, bool places and check or
    // visibility controls schalter, QString places text.
    int32_t ganz = 0;
    double zahl = 0;
    bool schalter = false;
    QString text;
};

// aus_ganzzahl fills all three numeric forms, e.g. 2 gives ganz 2, zahl 2.0 and schalter true;
// aus_zahl sets only zahl, and aus_schalter maps to 1/0.
TWert aus_ganzzahl(int32_t w) { return {w, double(w), w != 0, QString()}; }
TWert aus_zahl(double w) { return {0, w, false, QString()}; }
TWert aus_schalter(bool w) { return {w ? 1 : 0, w ? 1.0 : 0.0, w, QString()}; }

// The default of a key.
TWert vorgabewert(const TEinstellung &e)
{
    // A default that does not parse gives 0. A switch default is true only for exactly "1". Both
    // text kinds keep the default text unchanged.
    const QString vorgabe = QString::fromUtf8(e.vorgabe);
    switch (e.art) {
    case TWertart::ganzzahl:
    case TWertart::strenge_ganzzahl: {
        int32_t w = 0;
        TryStrToInt(vorgabe, w);
        return aus_ganzzahl(w);
    }
    case TWertart::zahl: {
        double w = 0;
        zahl_aus_text(vorgabe, w);
        return aus_zahl(w);
    }
    case TWertart::schalter:
        return aus_schalter(vorgabe == QLatin1String("1"));
    case TWertart::text:
    case TWertart::text_oder_vorgabe:
        break;
    }
    TWert w;
    w.text = vorgabe;
    return w;
}

// The value of a key as the file has it; false when it is damaged.
bool wert_lesen(TIniFile &ini, const TEinstellung &e, TWert &wert)
{
    const QString a = QString::fromUtf8(e.abschnitt), s = QString::fromUtf8(e.schluessel);
    const QString vorgabe = QString::fromUtf8(e.vorgabe);
    switch (e.art) {
    case TWertart::ganzzahl:
        // A value ReadInteger cannot read yields the parsed vorgabe passed here, so this kind
        // always succeeds.
        wert = aus_ganzzahl(ini.ReadInteger(a, s, vorgabewert(e).ganz));
        return true;
    case TWertart::strenge_ganzzahl: {
        int32_t w = 0;
        // Only this case and the zahl case can return false, so only strict integers and numbers
        // can mark a group damaged.
        if (!ganzzahlwert_versuchen(ini, a, s, vorgabe, w))
            return false;
        wert = aus_ganzzahl(w);
        return true;
    }
    case TWertart::zahl: {
        double w = 0;
        if (!zahlwert_versuchen(ini, a, s, vorgabe, w))
            return false;
        wert = aus_zahl(w);
        return true;
    }
    case TWertart::schalter:
        wert = aus_schalter(ini.ReadBool(a, s, vorgabe == QLatin1String("1")));
        return true;
    case TWertart::text:
        // The text kinds set only the text; the numeric fields keep what wert held, which in
        // einstellungen_lesen is a default-constructed TWert.
        wert.text = ini.ReadString(a, s, vorgabe);
        return true;
    case TWertart::text_oder_vorgabe:
        wert.text = ini.ReadString(a, s, vorgabe);
        if (wert.text.isEmpty())
            wert.text = vorgabe;
        return true;
    }
    return true;
}

void wert_ablegen(const TWertort &ort, const TWert &wert, QObject *wurzel)
{
    struct Ablage {
        const TWert &w;
        QObject *wurzel;
        void operator()(uint8_t *p) const { *p = uint8_t(w.ganz); }
        void operator()(int8_t *p) const { *p = int8_t(w.ganz); }
        void operator()(int16_t *p) const { *p = int16_t(w.ganz); }
        void operator()(uint16_t *p) const { *p = uint16_t(w.ganz); }
        void operator()(int32_t *p) const { *p = w.ganz; }
        void operator()(float *p) const { *p = float(w.zahl); }
        void operator()(double *p) const { *p = w.zahl; }
        void operator()(QString *p) const { *p = w.text; }
        void operator()(bool *p) const { *p = w.schalter; }
        void operator()(const TSteuerelement &e) const
        {
            const QString name = QString::fromLatin1(e.name);
            switch (e.art) {
            case TElementart::kaestchen: element_druecken(name, w.schalter, wurzel); break;
            case TElementart::drehfeld: element_wert_setzen(name, w.zahl, wurzel); break;
            case TElementart::auswahlgruppe: element_index_setzen(name, w.ganz, wurzel); break;
            case TElementart::sichtbar: element_sichtbar_setzen(name, w.schalter, wurzel); break;
            }
        }
    };
    // std::visit picks the operator for the pointer type the variant holds. Narrower integers are
    // cut by the casts, so 300 into a uint8_t place stores 44.
    std::visit(Ablage{wert, wurzel}, ort);
}

// The value at its place; false for a control that does not exist.
bool wert_holen(const TWertort &ort, TWert &wert, QObject *wurzel)
{
    struct Holen {
        TWert &w;
        QObject *wurzel;
        bool operator()(const uint8_t *p) const { return w = aus_ganzzahl(*p), true; }
        bool operator()(const int8_t *p) const { return w = aus_ganzzahl(*p), true; }
        bool operator()(const int16_t *p) const { return w = aus_ganzzahl(*p), true; }
        bool operator()(const uint16_t *p) const { return w = aus_ganzzahl(*p), true; }
        bool operator()(const int32_t *p) const { return w = aus_ganzzahl(*p), true; }
        bool operator()(const float *p) const { return w = aus_zahl(double(*p)), true; }
        bool operator()(const double *p) const { return w = aus_zahl(*p), true; }
        bool operator()(const QString *p) const { return w.text = *p, true; }
        bool operator()(const bool *p) const { return w = aus_schalter(*p), true; }
        bool operator()(const TSteuerelement &e) const
        {
            const QString name = QString::fromLatin1(e.name);
            bool schalter = false;
            double zahl = 0;
            int index = 0;
            switch (e.art) {
            case TElementart::kaestchen:
                // The comma expression assigns w only after the lookup succeeded and then yields
                // true. A failed lookup leaves w untouched and returns false, so the writer skips
                // the key.
                return element_gedrueckt(name, schalter, wurzel) && (w = aus_schalter(schalter), true);
            case TElementart::drehfeld:
                return element_wert(name, zahl, wurzel) && (w = aus_zahl(zahl), true);
            case TElementart::auswahlgruppe:
                return element_index(name, index, wurzel) && (w = aus_ganzzahl(index), true);
            case TElementart::sichtbar:
                return element_sichtbar(name, schalter, wurzel) && (w = aus_schalter(schalter), true);
            }
            return false;
        }
    };
    return std::visit(Holen{wert, wurzel}, ort);
}

} // namespace

void einstellungen_lesen(TIniFile &ini, std::span<const TEinstellung> tabelle, QObject *wurzel)
{
    // One bit per group number: gruppe is a uint8_t, so 256 bits cover every value. Bit 0 is never
    // set, because group 0 means no group.
    std::bitset<256> beschaedigt;
    std::vector<TWert> werte(tabelle.size());
    for (size_t k = 0; k < tabelle.size(); ++k) {
        const TEinstellung &e = tabelle[k];
        // The first pass reads every key before anything is placed, so a damaged key late in the
        // table can still reset earlier keys of its group.
        if (e.richtung != TRichtung::nur_schreiben && !wert_lesen(ini, e, werte[k])) {
            werte[k] = vorgabewert(e);
            if (e.gruppe != 0)
                beschaedigt.set(e.gruppe);
        }
    }
    for (size_t k = 0; k < tabelle.size(); ++k) {
        const TEinstellung &e = tabelle[k];
        if (e.richtung == TRichtung::nur_schreiben)
            continue;
        // Example: keys A (read as 5) and B (damaged) are both in group 2. The first pass sets bit
        // 2, and here A is replaced by its default as well, so the pair is never half from the
        // file.
        if (e.gruppe != 0 && beschaedigt.test(e.gruppe))
            werte[k] = vorgabewert(e);
        wert_ablegen(e.ort, werte[k], wurzel);
    }
}

void einstellungen_schreiben(TIniFile &ini, std::span<const TEinstellung> tabelle, QObject *wurzel)
{
    for (const TEinstellung &e : tabelle) {
        // A null schreiben_wenn means the key is always written; a non-null one is read at write
        // time.
        if (e.richtung == TRichtung::nur_lesen || (e.schreiben_wenn && !*e.schreiben_wenn))
            continue;
        TWert wert;
        if (!wert_holen(e.ort, wert, wurzel))
            continue;
        const QString a = QString::fromUtf8(e.abschnitt), s = QString::fromUtf8(e.schluessel);
        // The write call follows the key's kind, not its place: a zahl key goes through
        // zahlwert_schreiben, a schalter key through WriteBool.
        switch (e.art) {
        case TWertart::ganzzahl:
        case TWertart::strenge_ganzzahl: ini.WriteInteger(a, s, wert.ganz); break;
        case TWertart::zahl: zahlwert_schreiben(ini, a, s, wert.zahl); break;
        case TWertart::schalter: ini.WriteBool(a, s, wert.schalter); break;
        case TWertart::text:
        case TWertart::text_oder_vorgabe: ini.WriteString(a, s, wert.text); break;
        }
    }
}

bool einstellungsdatei_lesen(std::span<const TEinstellung> tabelle, QObject *wurzel)
{
    const QString pfad = inidateiname();
    // An empty path skips every key and leaves every place as it was.
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    einstellungen_lesen(ini, tabelle, wurzel);
    return true;
}

bool einstellungsdatei_schreiben(std::span<const TEinstellung> tabelle, QObject *wurzel)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    // BeginUpdate and EndUpdate bracket the whole table, so its keys are written together rather
    // than key by key.
    ini.BeginUpdate();
    einstellungen_schreiben(ini, tabelle, wurzel);
    ini.EndUpdate();
    return true;
}
