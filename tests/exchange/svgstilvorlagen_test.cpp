// The matching of SVG style sheets: what it counts as work, and where it stops at its bound.
#include "exchange/cadsammler.h"
#include "exchange/svgstilvorlagen.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using svg::TKnoten;

// An svg element holding a style element with the sheet and one rectangle per class attribute.
struct TBaum {
    std::unique_ptr<TKnoten> wurzel = std::make_unique<TKnoten>();
    TKnoten *stil = nullptr;
    std::vector<TKnoten *> formen;

    TBaum(const QString &vorlage, const std::vector<QString> &klassen)
    {
        wurzel->name = QStringLiteral("svg");
        auto s = std::make_unique<TKnoten>();
        s->name = QStringLiteral("style");
        s->text = vorlage;
        stil = s.get();
        wurzel->kinder.push_back(std::move(s));
        for (const QString &k : klassen) {
            auto r = std::make_unique<TKnoten>();
            r->name = QStringLiteral("rect");
            r->attribute.emplace_back(QStringLiteral("class"), k);
            formen.push_back(r.get());
            wurzel->kinder.push_back(std::move(r));
        }
    }
};

// What matching the tree's sheet did: its work, each rectangle's fill ("" for none) and what
// was left out.
struct TErgebnis {
    int64_t arbeit = 0;
    std::vector<std::string> fuellungen;
    std::map<QString, int64_t> auslassungen;
};

TErgebnis zuordnen(const TBaum &b, int64_t grenze = svg::hoechststilarbeit)
{
    TCadSammler s;
    svg::TStilvorlagen v(s, grenze);
    v.lesen(*b.stil);
    v.zuordnen(*b.wurzel);
    TErgebnis e;
    e.arbeit = v.arbeit();
    for (const TKnoten *k : b.formen) {
        std::string fuellung;
        v.kaskade(*k, [&](QStringView name, QStringView wert) {
            if (name == u"fill")
                fuellung = wert.toString().toStdString();
        });
        e.fuellungen.push_back(fuellung);
    }
    TDxfZeichnung z;
    QString fehler;
    s.uebergeben(z, QString(), QStringLiteral("leer"), fehler);
    e.auslassungen = z.auslassungen;
    return e;
}

// n rules "selektor{fill:#xxxxxx}", the colours counting up from 1: the last one wins.
QString regeln(int n, const QString &selektor)
{
    QString t;
    for (int i = 1; i <= n; ++i)
        t += selektor + QStringLiteral("{fill:#%1}\n").arg(i, 6, 16, QLatin1Char('0'));
    return t;
}

std::string farbe(int i) { return QStringLiteral("#%1").arg(i, 6, 16, QLatin1Char('0')).toStdString(); }

QString wiederholt(const QString &wort, int n) { return (wort + u' ').repeated(n); }

// Each word of an element's class attribute, each compound tried on it and each class of the
// compound looked up counts one, whatever the repeats and lengths: the work stays the size of
// the file, and each unit counts against the bound.
TEST(Stilvorlagen, ArbeitZaehltJedeEinheit)
{
    QString verbindung, alle;
    for (int i = 0; i < 300; ++i) {
        verbindung += QStringLiteral(".k%1").arg(i);
        alle += QStringLiteral(" k%1").arg(299 - i);
    }
    QString viele = QStringLiteral("a");
    for (int i = 0; i < 5000; ++i)
        viele += QStringLiteral(" w%1").arg(i);
    const struct {
        const char *name;
        QString vorlage;
        std::vector<QString> klassen;
        int64_t arbeit;
        std::vector<std::string> fuellungen;
    } faelle[] = {
        // Per rectangle 300 words, one compound, its 300 classes.
        {"lange Verbindung", verbindung + "{fill:#0000ff}", std::vector<QString>(10, alle), 10 * (300 + 1 + 300),
         std::vector<std::string>(10, "#0000ff")},
        // 1,000 words, 200 rules of one class each.
        {"Klasse oft wiederholt", regeln(200, ".a"), {wiederholt("a", 1000)}, 1000 + 200 * 2, {farbe(200)}},
        // 5,001 words, 500 rules whose second class the element lacks.
        {"viele fremde Woerter", regeln(500, ".a.zz"), {viele}, 5001 + 500 * 3, {""}},
        {"so oft wie Regeln", regeln(2000, ".x"), {wiederholt("x", 2000)}, 2000 + 2000 * 2, {farbe(2000)}},
        // Words that alternate: each distinct one tries its rules once.
        {"Woerter im Wechsel", regeln(100, ".a") + regeln(50, ".b"), {wiederholt("a b", 500)}, 1000 + 150 * 2,
         {farbe(50)}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis e = zuordnen(TBaum(f.vorlage, f.klassen));
        EXPECT_EQ(e.arbeit, f.arbeit);
        EXPECT_EQ(e.fuellungen, f.fuellungen);
        EXPECT_TRUE(e.auslassungen.empty());
    }
}

// At the bound the element being matched stops, while its class attribute is read or its
// rules are tried: it and every element after it take nothing of the sheets, the elements
// before it keep theirs, and the sheets are named as left out once.
TEST(Stilvorlagen, GrenzeHaeltDasElementAn)
{
    const QString vorlage = regeln(200, ".a");
    const struct {
        const char *name;
        QString zweite;
        int64_t grenze;
    } faelle[] = {
        {"beim Lesen der Klassen", wiederholt("a", 1000), 1000},
        {"beim Probieren der Regeln", QStringLiteral("a"), 600},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis e = zuordnen(TBaum(vorlage, {QStringLiteral("a"), f.zweite, QStringLiteral("a")}), f.grenze);
        EXPECT_EQ(e.fuellungen, (std::vector<std::string>{farbe(200), "", ""}));
        EXPECT_EQ(e.arbeit, f.grenze + 1);
        EXPECT_EQ(e.auslassungen, (std::map<QString, int64_t>{{QStringLiteral("SVG_STIL"), 1}}));
    }
}

} // namespace
