/*
 * Finds duplicate lines, circles and ellipses, polygons, or entries that share one record, marks
 * them in the selection and, after confirmation, deletes them. The TDuplikate dialog only stores
 * its scope and attribute choice in global bytes, which the commands then read.
 * duplikate_markieren works in two passes. First it hashes every candidate within the scope into a
 * bucket. Then it walks the elements from the last one down, and each element checks only earlier
 * members of its own bucket, or of the neighbouring cell buckets for circles. Equal earlier
 * elements get marked, so the highest-numbered element of each equal run stays.
 */
#include "editing/duplikate.h"

#include "editing/auswahl.h"
#include "editing/formularbau.h"
#include "editing/mehrfachkopie.h"
#include "kernel/artentabelle.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "platform/symbole.h"
#include "view/overlays.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

// The start values match the dialog's design state: not confirmed, whole drawing, and attributes
// compared, since CheckBox1 starts ticked.
uint8_t duplikatebestaetigt = 0;
uint8_t duplikatebereich = 0;
uint8_t duplikateparameter = 1;

// ---- The dialog

TDuplikate::TDuplikate(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Duplikate"));
    setWindowTitle(QStringLiteral("Doppelte Linien löschen"));
    setModal(true);
    RadioGroup1 = benannt(new TRadioGroup(QStringLiteral("Doppelte Linien suchen"), this),
                          "RadioGroup1");
    RadioGroup1->SetItems({QStringLiteral("in der gesamten Zeichnung"),
                           QStringLiteral("in der aktuellen Ebene"),
                           QStringLiteral("in der aktuellen Unterebene")});
    // The item order sets the scope numbers 0, 1 and 2 that BitBtn1Click stores and im_bereich
    // reads.
    RadioGroup1->SetItemIndex(0);
    CheckBox1 = benannt(
        new QCheckBox(QStringLiteral("Nur bei identischen Parametern löschen"), this), "CheckBox1");
    CheckBox1->setChecked(true);
    BitBtn1 = knopf(this, "BitBtn1", QStringLiteral("&OK"));
    BitBtn1->setIcon(programmsymbol(QStringLiteral("ok")));
    BitBtn1->setDefault(true);
    BitBtn2 = knopf(this, "BitBtn2", QStringLiteral("A&bbrechen"));
    BitBtn2->setIcon(programmsymbol(QStringLiteral("abbrechen")));
    BitBtn3 = knopf(this, "BitBtn3", QStringLiteral("&Hilfe"));
    BitBtn3->setIcon(programmsymbol(QStringLiteral("hilfe")));
    auto *raster = new QGridLayout(this);
    raster->addWidget(RadioGroup1, 0, 0);
    raster->addWidget(CheckBox1, 1, 0);
    auto *reihe = new QHBoxLayout;
    reihe->addWidget(BitBtn1);
    reihe->addWidget(BitBtn2);
    reihe->addWidget(BitBtn3);
    raster->addLayout(reihe, 2, 0);
    connect(BitBtn1, &QPushButton::clicked, this, &TDuplikate::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDuplikate::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TDuplikate::BitBtn3Click);
}

void TDuplikate::BitBtn1Click()
{
    duplikatebestaetigt = 1;
    // An index outside 0..2, such as -1, is clamped to 0 or 2, so im_bereich only ever receives 0,
    // 1 or 2.
    duplikatebereich = uint8_t(std::clamp(RadioGroup1->ItemIndex(), 0, 2));
    duplikateparameter = CheckBox1->isChecked() ? 1 : 0;
    accept();
}

void TDuplikate::BitBtn2Click()
{
    duplikatebestaetigt = 0;
    QDialog::reject();
}

void TDuplikate::BitBtn3Click() { hilfe_zeigen(10210); }

// Escape and the window's close button also go through reject, so they reset duplikatebestaetigt
// to 0 just like A&bbrechen.
void TDuplikate::reject() { BitBtn2Click(); }

// ---- The searches

namespace {

// Hash of the fields that equal elements share exactly; -0 and 0 hash alike, as they compare.
struct TSchluessel {
    // h starts from a fixed seed. mischen folds each value in together with shifted copies of the
    // running hash, so the order in which fields are added changes the key.
    uint64_t h = 0x84222325cbf29ce4ull;
    void mischen(uint64_t w)
    {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    // Adding 0.0 turns -0.0 into +0.0, so both give the same bits. The float overload does the
    // same before mischen widens it to 64 bits.
    void zahl(double v) { mischen(std::bit_cast<uint64_t>(v + 0.0)); }
    void zahl(float v) { mischen(std::bit_cast<uint32_t>(v + 0.0f)); }
    void zahl(int64_t v) { mischen(uint64_t(v)); }
    void text(const QString &t) { mischen(qHash(t)); }
};

// bereich 0 accepts everything, 1 only the active layer, and 2 only the active layer's active
// sub-layer. Example: with aktiveebene 3, an element on layer 3, sub-layer 2 passes for 0 and 1,
// but for 2 only when aktiveunterebene is 2.
bool im_bereich(uint8_t ebene, uint8_t unterebene, int bereich)
{
    if (bereich >= 1 && ebene != aktiveebene)
        return false;
    return bereich < 2 || unterebene == aktiveunterebene;
}

// Element i is reached through its record number in datensatznummern, which indexes the list for
// its kind.
template <class T>
T *satz(const TObjektliste<T> &liste, int32_t i)
{
    return liste[datensatznummern[size_t(i)]];
}

// Circles and ellipses are equal within small tolerances: they are found through cells of
// the centre and radii larger than the tolerances, looking into the neighbouring cells too.
constexpr double mitteltoleranz = 0.0001, radiustoleranz2 = 0.001;
// Cells are ten times the tolerances: 0.001 against 0.0001 for the centre and rx, and 0.01 against
// 0.001 for ry. Two circles within tolerance therefore lie in the same cell or in adjacent ones.
constexpr double zelle = 0.001, zelle2 = 0.01;

// floor, unlike truncation, gives negative values their own cells: -0.0005 / 0.001 lands in cell
// -1, while 0.0005 lands in cell 0.
double zellnummer(double v, double groesse) { return std::floor(v / groesse); }

// The key combines the exactly compared fields with four cell numbers in place of the raw centre
// and radii. The search calls it for each element's own cells and again for every neighbouring
// cell combination.
uint64_t kreisschluessel(const tbogendaten &b, bool parameter, double zx, double zy, double zr,
                         double zr2)
{
    TSchluessel s;
    s.zahl(b.startwinkel);
    s.zahl(b.endwinkel);
    s.zahl(b.drehung);
    s.zahl(int64_t(b.linienstil));
    if (parameter) {
        s.zahl(int64_t(b.farbe));
        s.zahl(int64_t(b.stift));
        s.zahl(int64_t(b.ebene));
        s.zahl(int64_t(b.unterebene));
    }
    s.zahl(zx);
    s.zahl(zy);
    s.zahl(zr);
    s.zahl(zr2);
    return s.h;
}

// Styles 40 and above never count as duplicates. A line equals another one run in the same
// direction or reversed. With parameter set, a reversed copy must also match linienanfang and
// linienende, which a same-direction copy need not.
bool linien_gleich(const Tliniendaten &b, const Tliniendaten &p, bool parameter)
{
    if (b.linienstil != p.linienstil || b.linienstil >= 40)
        return false;
    const bool gleich = b.x1 == p.x1 && b.y1 == p.y1 && b.x2 == p.x2 && b.y2 == p.y2;
    const bool umgekehrt = b.x1 == p.x2 && b.y1 == p.y2 && b.x2 == p.x1 && b.y2 == p.y1;
    if (!gleich && !umgekehrt)
        return false;
    if (!parameter)
        return true;
    const bool gemeinsam = b.farbe == p.farbe && b.stift == p.stift &&
                           b.unterebene == p.unterebene && b.ebene == p.ebene;
    if (gleich)
        return gemeinsam;
    return gemeinsam && b.linienanfang == p.linienanfang && b.linienende == p.linienende;
}

// The centre and rx must differ by less than 0.0001 and ry by less than 0.001, while angles,
// rotation and style must match exactly. A NaN coordinate makes the tolerance test false, so such
// a circle equals nothing.
bool kreise_gleich(const tbogendaten &b, const tbogendaten &p, bool parameter)
{
    if (!(std::fabs(b.mx - p.mx) < mitteltoleranz && std::fabs(b.my - p.my) < mitteltoleranz &&
          std::fabs(b.rx - p.rx) < mitteltoleranz && std::fabs(b.ry - p.ry) < radiustoleranz2))
        return false;
    if (b.startwinkel != p.startwinkel || b.endwinkel != p.endwinkel || b.drehung != p.drehung ||
        b.linienstil != p.linienstil)
        return false;
    return !parameter || (b.farbe == p.farbe && b.stift == p.stift &&
                          b.unterebene == p.unterebene && b.ebene == p.ebene);
}

// Counts the points really present: the smallest of punktzahl and the two array sizes. Indices
// below this count never read past either array.
size_t punkte_von(const Tpolygondaten &p)
{
    return std::min({size_t(p.punktzahl), p.xwerte.size(), p.ywerte.size()});
}

bool polygone_gleich(const Tpolygondaten &b, const Tpolygondaten &p, bool parameter)
{
    if (b.punktzahl != p.punktzahl)
        return false;
    const size_t n = punkte_von(b);
    if (punkte_von(p) != n)
        return false;
    // Points are compared index by index, so a polygon whose point list is rotated or reversed
    // does not count as equal.
    for (size_t k = 0; k < n; ++k)
        if (b.xwerte[k] != p.xwerte[k] || b.ywerte[k] != p.ywerte[k])
            return false;
    if (!parameter)
        return true;
    // The hatch counts also without a texture: two areas with other hatches are not equal.
    return b.farbe == p.farbe && b.randfarbe == p.randfarbe && b.stift == p.stift &&
           b.linienstil == p.linienstil && b.transparenz == p.transparenz && b.rand == p.rand &&
           b.texturnummer == p.texturnummer && b.ebene == p.ebene &&
           b.unterebene == p.unterebene && b.schraffurname == p.schraffurname &&
           b.schraffurdrehung == p.schraffurdrehung &&
           (b.texturnummer == 0 || b.texturgroesse == p.texturgroesse);
}

// The key covers only fields that linien_gleich requires in both directions. linienanfang and
// linienende are left out, so a reversed copy still lands in the same bucket.
uint64_t linienschluessel(const Tliniendaten &l, bool parameter)
{
    // The two end points in a fixed order, so that a reversed copy meets its original.
    double ax = l.x1 + 0.0, ay = l.y1 + 0.0, bx = l.x2 + 0.0, by = l.y2 + 0.0;
    // Example: for (5,0)-(1,2), (1,2) < (5,0), so the points swap and the key is built from
    // (1,2),(5,0), the same as for (1,2)-(5,0).
    if (std::make_pair(bx, by) < std::make_pair(ax, ay)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    TSchluessel s;
    s.zahl(ax);
    s.zahl(ay);
    s.zahl(bx);
    s.zahl(by);
    s.zahl(int64_t(l.linienstil));
    if (parameter) {
        s.zahl(int64_t(l.farbe));
        s.zahl(int64_t(l.stift));
        s.zahl(int64_t(l.ebene));
        s.zahl(int64_t(l.unterebene));
    }
    return s.h;
}

// The key hashes only part of what polygone_gleich compares, so unequal polygons may share a
// bucket; the full comparison then tells them apart.
uint64_t polygonschluessel(const Tpolygondaten &p, bool parameter)
{
    TSchluessel s;
    s.zahl(int64_t(p.punktzahl));
    const size_t n = punkte_von(p);
    for (size_t k = 0; k < n; ++k) {
        s.zahl(p.xwerte[k]);
        s.zahl(p.ywerte[k]);
    }
    if (parameter) {
        s.zahl(int64_t(p.farbe));
        s.zahl(int64_t(p.linienstil));
        s.zahl(int64_t(p.ebene));
        s.zahl(int64_t(p.unterebene));
        s.text(p.schraffurname);
    }
    return s.h;
}

// The elements of one equal set lie in one bucket (or, for circles, in neighbouring ones).
using TFaecher = std::unordered_map<uint64_t, std::vector<int32_t>>;

} // namespace

// Returns the number of marked entries, or -1 on cancel. Marks set before a cancel stay for the
// caller to clear. Entries are numbered 1..n, which is why the vectors have size n + 1.
int32_t duplikate_markieren(TDuplikatart art, int bereich, bool parameter)
{
    const int32_t n = std::min(objektanzahl, objektkapazitaet);
    if (n <= 0)
        return 0;
    const TObjektart gesucht = art == TDuplikatart::linien   ? art_linie
                               : art == TDuplikatart::kreise ? art_bogen
                                                             : art_polygon;

    // Candidates into buckets, in element order; the walk below goes from the last element
    // down, as every earlier equal element of a kept one is marked and a marked one keeps
    // nothing.
    TFaecher faecher;
    std::vector<uint64_t> eigenesfach(size_t(n) + 1, 0);
    std::vector<uint8_t> kandidat(size_t(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) {
        // Dead entries and other kinds never become candidates, so they are neither compared nor
        // marked.
        if (!objekt_lebt(i) || objektart(i) != gesucht)
            continue;
        uint64_t schluessel = 0;
        switch (art) {
        case TDuplikatart::linien: {
            const Tliniendaten *l = satz(linienliste, i);
            // Styles 40 and above are skipped here because linien_gleich would reject them anyway.
            if (!l || l->linienstil >= 40 || !im_bereich(l->ebene, l->unterebene, bereich))
                continue;
            schluessel = linienschluessel(*l, parameter);
            break;
        }
        case TDuplikatart::kreise: {
            const tbogendaten *b = satz(bogenliste, i);
            if (!b || !im_bereich(b->ebene, b->unterebene, bereich))
                continue;
            if (!std::isfinite(b->mx) || !std::isfinite(b->my) || !std::isfinite(b->rx) ||
                !std::isfinite(b->ry))
                continue; // equal to nothing
            schluessel = kreisschluessel(*b, parameter, zellnummer(b->mx, zelle),
                                         zellnummer(b->my, zelle), zellnummer(b->rx, zelle),
                                         zellnummer(b->ry, zelle2));
            break;
        }
        case TDuplikatart::polygone: {
            const Tpolygondaten *p = satz(polygonliste, i);
            if (!p || !im_bereich(p->ebene, p->unterebene, bereich))
                continue;
            schluessel = polygonschluessel(*p, parameter);
            break;
        }
        case TDuplikatart::identische:
            // Entries without a positive record number are skipped. The record number itself is
            // the key, so each bucket holds exactly the entries that share one record.
            if (datensatznummern[size_t(i)] <= 0)
                continue;
            schluessel = uint64_t(datensatznummern[size_t(i)]);
            break;
        }
        kandidat[size_t(i)] = 1;
        eigenesfach[size_t(i)] = schluessel;
        // Filling in ascending i keeps every bucket sorted, which the pop_back in the walk relies
        // on.
        faecher[schluessel].push_back(i);
    }

    int32_t gefunden = 0;
    auto markieren = [&](int32_t p) {
        if (art == TDuplikatart::identische) {
            // The deleted entry gets its own record, so that purging it later cannot free the
            // record the kept entry still uses.
            const int32_t platz = datensatz_kopieren(art_polygon, datensatznummern[size_t(p)]);
            // If no copy could be made, the entry stays unmarked and is not counted.
            if (platz <= 0)
                return;
            datensatznummern[size_t(p)] = platz;
        }
        auswahlmarke_setzen(p, 1);
        ++gefunden;
    };
    // p < b limits the check to earlier elements. Skipping marked ones counts an element only
    // once, even when several later elements equal it.
    auto fach_pruefen = [&](std::vector<int32_t> &fach, int32_t b, auto &&gleich) {
        for (int32_t p : fach)
            if (p < b && auswahlmarke(p) == 0 && gleich(p))
                markieren(p);
    };

    TKopierlauf lauf(art == TDuplikatart::linien     ? QStringLiteral("Doppelte Linien suchen...")
                     : art == TDuplikatart::kreise   ? QStringLiteral("Doppelte Kreise und Ellipsen suchen...")
                     : art == TDuplikatart::polygone ? QStringLiteral("Doppelte Polygone suchen...")
                                                     : QStringLiteral("Doppelte Objekte suchen..."));
    // b = 1 has no earlier element to compare with, so the walk stops at 2. Progress is reported
    // as n - b of n.
    for (int32_t b = n; b >= 2; --b) {
        // A true result from schritt ends the search at once with -1.
        if (lauf.schritt(n - b, n))
            return -1;
        if (kandidat[size_t(b)] == 0)
            continue;
        std::vector<int32_t> &eigenes = faecher[eigenesfach[size_t(b)]];
        // Every later element has been taken from its bucket already.
        if (!eigenes.empty() && eigenes.back() == b)
            eigenes.pop_back();
        // A marked element is itself a duplicate of a later one, so only unmarked elements act as
        // kept originals.
        if (auswahlmarke(b) != 0)
            continue;
        switch (art) {
        case TDuplikatart::linien: {
            const Tliniendaten &l = *satz(linienliste, b);
            fach_pruefen(eigenes, b, [&](int32_t p) {
                return linien_gleich(l, *satz(linienliste, p), parameter);
            });
            break;
        }
        case TDuplikatart::polygone: {
            const Tpolygondaten &q = *satz(polygonliste, b);
            fach_pruefen(eigenes, b, [&](int32_t p) {
                return polygone_gleich(q, *satz(polygonliste, p), parameter);
            });
            break;
        }
        case TDuplikatart::identische:
            fach_pruefen(eigenes, b, [&](int32_t p) {
                return datensatznummern[size_t(p)] == datensatznummern[size_t(b)];
            });
            break;
        case TDuplikatart::kreise: {
            const tbogendaten &k = *satz(bogenliste, b);
            // Only the neighbouring cells that lie within the tolerance of the value.
            auto nachbarn = [](double v, double groesse, double toleranz) {
                const double z = zellnummer(v, groesse);
                std::vector<double> n{z};
                // Beyond a magnitude of 1e9, both neighbours are taken without measuring the
                // distance.
                const bool ungenau = std::fabs(v) > 1e9;
                if (ungenau || v - z * groesse < toleranz * 1.5)
                    n.push_back(z - 1);
                if (ungenau || (z + 1) * groesse - v < toleranz * 1.5)
                    n.push_back(z + 1);
                return n;
            };
            const auto nx = nachbarn(k.mx, zelle, mitteltoleranz);
            const auto ny = nachbarn(k.my, zelle, mitteltoleranz);
            const auto nr = nachbarn(k.rx, zelle, mitteltoleranz);
            const auto nr2 = nachbarn(k.ry, zelle2, radiustoleranz2);
            std::vector<uint64_t> besucht;
            // Up to 3·3·3·3 = 81 bucket keys per circle, and each distinct key is looked up only
            // once.
            for (double zx : nx)
                for (double zy : ny)
                    for (double zr : nr)
                        for (double zr2 : nr2) {
                            const uint64_t s = kreisschluessel(k, parameter, zx, zy, zr, zr2);
                            // Far from 0 a neighbouring cell number can be the cell itself.
                            if (std::find(besucht.begin(), besucht.end(), s) != besucht.end())
                                continue;
                            besucht.push_back(s);
                            const auto f = faecher.find(s);
                            // A missing bucket means no earlier circle fell into that combination
                            // of cells.
                            if (f == faecher.end())
                                continue;
                            fach_pruefen(f->second, b, [&](int32_t p) {
                                return kreise_gleich(k, *satz(bogenliste, p), parameter);
                            });
                        }
            break;
        }
        }
    }
    return gefunden;
}

namespace {

void duplikate_loeschen(TDuplikatart art, bool mitdialog)
{
    // Without the dialog, as for identical entries, the search covers the whole drawing and
    // compares attributes.
    const int bereich = mitdialog ? duplikatebereich : 0;
    const bool parameter = !mitdialog || duplikateparameter == 1;
    // The selection is cleared first, so afterwards only the duplicates found are marked.
    alles_abwaehlen();
    auswahlrahmenloeschen(nullptr);
    if (std::min(objektanzahl, objektkapazitaet) <= 0)
        return;
    const int32_t gefunden = duplikate_markieren(art, bereich, parameter);
    if (gefunden < 0) {
        // Cancelled: nothing is deleted and nothing stays marked.
        auswahl_aufheben();
        fensterdienste().Figurzeichnen();
        return;
    }
    const bool linien = art == TDuplikatart::linien;
    if (gefunden == 0) {
        MessageDlg(linien ? QStringLiteral("Es wurden keine doppelte Linien gefunden")
                          : QStringLiteral("Es wurden keine doppelte Objekte gefunden"),
                   mtInformation, mbOK, 0);
        return;
    }
    QString frage;
    if (gefunden == 1)
        frage = linien ? QStringLiteral("Es wurde eine doppelte Linie gefunden. Soll diese Linie "
                                        "gelöscht werden?")
                       : QStringLiteral("Es wurde ein doppeltes Objekt gefunden. Soll dieses "
                                        "Objekt gelöscht werden?");
    else
        frage = QStringLiteral("Es wurden ") + QString::number(gefunden) +
                (linien ? QStringLiteral(" doppelte Linien gefunden. Sollen diese Linien nun "
                                         "gelöscht werden?")
                        : QStringLiteral(" doppelte Objekte gefunden. Sollen diese Objekte nun "
                                         "gelöscht werden?"));
    // The search marks are the selection that auswahl_loeschen removes; auswahlvorhanden is held
    // at 1 only around this block.
    if (MessageDlg(frage, mtConfirmation, mbYesNo, 0) == mrYes) {
        auswahlvorhanden = 1;
        auswahl_loeschen();
        auswahl_aufheben();
        fensterdienste().Figurzeichnen();
        auswahlvorhanden = 0;
        return;
    }
    // No: the duplicates stay selected and are shown so.
    auswahl_aktualisieren();
    fensterdienste().Figurzeichnen();
    fensterdienste().rahmenzeichnen();
}

} // namespace

// The three dialog commands use the scope and attribute choice from the last OK in TDuplikate;
// identischeobjekte_loeschen ignores them.
void doppeltelinien_loeschen() { duplikate_loeschen(TDuplikatart::linien, true); }
void doppeltekreise_loeschen() { duplikate_loeschen(TDuplikatart::kreise, true); }
void doppeltepolygone_loeschen() { duplikate_loeschen(TDuplikatart::polygone, true); }
void identischeobjekte_loeschen() { duplikate_loeschen(TDuplikatart::identische, false); }
