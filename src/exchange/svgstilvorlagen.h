// The elements of an SVG document as the reader's tree holds them, and the style sheets that
// apply to them: <style> elements in CSS whose rules select by type, class and id, joined as
// descendants or children. A rule whose selector list holds an invalid selector is dropped
// whole, as CSS drops it; a valid selector the reader cannot match (attributes, pseudo-classes,
// siblings, namespaces) is left out of its list. Both are named. Reading, matching and merging
// are bounded in text, selectors and work.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TCadSammler;

namespace svg {

struct TKnoten {
    QString name;
    bool nie = false; // never drawn where it stands (definitions, styles, pictures)
    // Attributes by their local name ("href" for "xlink:href").
    std::vector<std::pair<QString, QString>> attribute;
    QString text; // character data of text and style elements
    std::vector<std::unique_ptr<TKnoten>> kinder;
    uint32_t vorlage = 0; // what the style sheets give it, into their table (0: nothing)
    QString wert(QStringView n) const
    {
        for (const auto &[name, wert] : attribute)
            if (name == n)
                return wert;
        return {};
    }
    bool hat(QStringView n) const
    {
        for (const auto &a : attribute)
            if (a.first == n)
                return true;
        return false;
    }
};

// Text of all style elements together; beyond it a sheet is cut, and named.
constexpr qsizetype hoechststiltext = qsizetype(1) << 20;

// The work of matching the sheets against the tree, in the units TStilvorlagen::arbeit() counts:
// a few tenths of a second where every unit is a selector tried up a deep nesting.
constexpr int64_t hoechststilarbeit = 60000000;

// One declaration of a style: "fill: red !important".
struct TDeklaration {
    QString name, wert;
    bool wichtig = false;
};

// The declarations of a style attribute or of a rule's block, names in lower case.
std::vector<TDeklaration> deklarationen_lesen(QStringView text);

class TStilvorlagen {
public:
    // What is left out is named to s. grenze bounds the work of matching, in the units
    // arbeit() counts; tests set a small one.
    explicit TStilvorlagen(TCadSammler &s, int64_t grenze = hoechststilarbeit);

    // The sheet of one style element; sheets are read in the document's order.
    void lesen(const TKnoten &stil);
    // Every element of the tree takes what the rules that match it give. Past the bounds of
    // the work the rest of the sheets is left out, and named.
    void zuordnen(TKnoten &wurzel);
    // The work of matching done so far: each word of an element's class attribute, each
    // compound tried on an element and each of its classes looked up counts one.
    int64_t arbeit() const { return stilarbeit_; }

    // Every declaration that applies to k in the order of the cascade, the last one winning:
    // presentation attributes, the sheets' rules, the style attribute, then the important
    // declarations of sheets and style attribute.
    template <class F>
    void kaskade(const TKnoten &k, F &&f) const
    {
        for (const auto &[name, wert] : k.attribute)
            if (name != u"style")
                f(QStringView(name), QStringView(wert));
        const std::vector<TDeklaration> eigen = deklarationen_lesen(k.wert(u"style"));
        for (const bool wichtig : {false, true}) {
            for (const TDeklaration *d : vorlagen_[k.vorlage])
                if (d->wichtig == wichtig)
                    f(QStringView(d->name), QStringView(d->wert));
            for (const TDeklaration &d : eigen)
                if (d.wichtig == wichtig)
                    f(QStringView(d.name), QStringView(d.wert));
        }
    }

    // A compound selector: a type (empty for any), an id and classes; once the sheets are read,
    // their numbers among the names the selectors use (0 for none), the classes' sorted, each once.
    struct TEinfach {
        QString typ, id;
        std::vector<QString> klassen;
        uint32_t typnummer = 0, idnummer = 0;
        std::vector<uint32_t> klassennummern;
    };
    // A selector of compounds from the outermost to the element, and the declarations it gives.
    struct TSelektor {
        std::vector<TEinfach> teile;
        std::vector<bool> kind; // kind[i]: teile[i] is a child of teile[i - 1], not any descendant
        uint32_t gewicht = 0;   // specificity: ids, classes, types
        uint32_t block = 0;     // into the declaration blocks
    };

private:
    TCadSammler &s_;
    std::vector<TSelektor> selektoren_;
    std::vector<std::vector<TDeklaration>> bloecke_;
    // Every type, id and class the selectors name, sorted as an element's words, each once; a
    // name's number is its place from 1. Matching compares numbers.
    std::vector<QString> namen_;
    // The selectors, as (name, selector), by the last compound's id, else a class of it, else
    // its type; the rest are tried on every element.
    std::vector<std::pair<uint32_t, uint32_t>> nachid_, nachklasse_, nachtyp_;
    std::vector<uint32_t> ueberall_;
    // Per set of matching selectors, of each property the reader knows the declaration that
    // wins, the important ones after the others; elements share them.
    std::vector<std::vector<const TDeklaration *>> vorlagen_ = std::vector<std::vector<const TDeklaration *>>(1);
    QHash<QByteArray, uint32_t> vorlagennummern_;
    const int64_t grenze_;
    int64_t stilarbeit_ = 0, zuordnungen_ = 0;
    bool gekuerzt_ = false;
    // An element as the matching sees it, read once when it is reached: the numbers of its
    // type, its id and the distinct classes of it the selectors name, sorted.
    struct TElement {
        uint32_t typ = 0, id = 0;
        std::vector<uint32_t> klassen;
    };
    // The element being matched and its ancestors by depth; kept from element to element.
    std::vector<TElement> elemente_;
    std::vector<QStringView> woerter_; // of the class attribute being read

    void regel_lesen(QStringView auswahl, QStringView block);
    void vorbereiten();
    uint32_t namensnummer(QStringView name) const;
    bool element_lesen(const TKnoten &k, TElement &e);
    bool klassen_passen(const TElement &e, const std::vector<uint32_t> &klassen);
    bool passt(const TSelektor &s, size_t teil, size_t tiefe);
    void zuordnen(TKnoten &k, size_t tiefe);
    bool vorlage(std::vector<uint32_t> &treffer, uint32_t &nummer);
};

} // namespace svg
