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

// One declaration of a style: "fill: red !important".
struct TDeklaration {
    QString name, wert;
    bool wichtig = false;
};

// The declarations of a style attribute or of a rule's block, names in lower case.
std::vector<TDeklaration> deklarationen_lesen(QStringView text);

class TStilvorlagen {
public:
    // What is left out is named to s.
    explicit TStilvorlagen(TCadSammler &s);

    // The sheet of one style element; sheets are read in the document's order.
    void lesen(const TKnoten &stil);
    // Every element of the tree takes what the rules that match it give. Past the bounds of
    // the work the rest of the sheets is left out, and named.
    void zuordnen(TKnoten &wurzel);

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

    // A compound selector: a type (empty for any), an id and classes.
    struct TEinfach {
        QString typ, id;
        std::vector<QString> klassen;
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
    // The selectors are found by the last compound's id, else its first class, else its type,
    // else they are tried on every element.
    std::vector<TSelektor> selektoren_;
    std::vector<std::vector<TDeklaration>> bloecke_;
    QHash<QString, std::vector<uint32_t>> nachid_, nachklasse_, nachtyp_;
    std::vector<uint32_t> ueberall_;
    // Per set of matching selectors, of each property the reader knows the declaration that
    // wins, the important ones after the others; elements share them.
    std::vector<std::vector<const TDeklaration *>> vorlagen_ = std::vector<std::vector<const TDeklaration *>>(1);
    QHash<QByteArray, uint32_t> vorlagennummern_;
    int64_t stilarbeit_ = 0, zuordnungen_ = 0;
    bool gekuerzt_ = false;

    void regel_lesen(QStringView auswahl, QStringView block);
    bool passt(const TSelektor &s, size_t teil, const TKnoten &k, const std::vector<const TKnoten *> &vorfahren,
               size_t tiefe);
    void zuordnen(TKnoten &k, std::vector<const TKnoten *> &vorfahren);
    bool vorlage(std::vector<uint32_t> &treffer, uint32_t &nummer);
};

} // namespace svg
