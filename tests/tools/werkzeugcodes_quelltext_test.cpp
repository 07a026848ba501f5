// No tool code is spelled as a number outside kernel/werkzeugcodes: the sources are searched
// for the forms in which code compares, sets or switches on a tool code.
//
// The tool code is held by werkzeugcode, the group memories gruppenwerkzeug_*,
// ursprungswerkzeug, makrowerkzeugcode, letzteaenderungscode, and in each file by every name
// declared there with the type TWerkzeugcode or initialised from werkzeugcode. For these
// names a number may not stand
//   - on either side of ==, !=, <, <=, >, >= or after = (also as the two results of a ?: that
//     is assigned to werkzeugcode),
//   - in TWerkzeugcode(n),
//   - in ist(name, {...}) and zwischen(name, n, m), the helpers that test a code against a list
//     or a run, and in ist({...}) and code_ist({...}), which test werkzeugcode itself,
//   - as a case label of a switch on the name.
// Comments and string literals are not searched.
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

QString quellordner() { return QDir(testdatenordner() + QStringLiteral("/../../src")).absolutePath(); }

// The text with comments and string and character literals blanked out; lines stay where
// they are.
QString ohne_kommentare(const QString &text)
{
    QString aus = text;
    enum { code, zeile, block, zeichenkette, zeichen } zustand = code;
    for (qsizetype i = 0; i < aus.size(); ++i) {
        const QChar c = aus[i], n = i + 1 < aus.size() ? aus[i + 1] : QChar();
        switch (zustand) {
        case code:
            if (c == QLatin1Char('/') && n == QLatin1Char('/'))
                zustand = zeile;
            else if (c == QLatin1Char('/') && n == QLatin1Char('*'))
                zustand = block;
            else if (c == QLatin1Char('"'))
                zustand = zeichenkette;
            else if (c == QLatin1Char('\'') && !(i > 0 && aus[i - 1].isLetterOrNumber()))
                zustand = zeichen; // not a digit separator
            else
                continue;
            if (zustand == zeile || zustand == block)
                aus[i] = QLatin1Char(' ');
            continue;
        case zeile:
            if (c == QLatin1Char('\n'))
                zustand = code;
            else
                aus[i] = QLatin1Char(' ');
            continue;
        case block:
            if (c == QLatin1Char('*') && n == QLatin1Char('/')) {
                aus[i] = aus[i + 1] = QLatin1Char(' ');
                ++i;
                zustand = code;
            } else if (c != QLatin1Char('\n')) {
                aus[i] = QLatin1Char(' ');
            }
            continue;
        case zeichenkette:
        case zeichen:
            if (c == QLatin1Char('\\')) {
                aus[i] = QLatin1Char(' ');
                if (i + 1 < aus.size() && aus[i + 1] != QLatin1Char('\n'))
                    aus[++i] = QLatin1Char(' ');
            } else if (c == (zustand == zeichenkette ? QLatin1Char('"') : QLatin1Char('\''))) {
                zustand = code;
            } else if (c != QLatin1Char('\n')) {
                aus[i] = QLatin1Char(' ');
            }
            continue;
        }
    }
    return aus;
}

int zeile_von(const QString &text, qsizetype pos) { return int(text.left(pos).count(QLatin1Char('\n'))) + 1; }

// The end of the block that holds pos (text.size() at file level).
qsizetype blockende(const QString &text, qsizetype pos)
{
    for (int tiefe = 0; pos < text.size(); ++pos) {
        if (text[pos] == QLatin1Char('{'))
            ++tiefe;
        else if (text[pos] == QLatin1Char('}') && --tiefe < 0)
            return pos;
    }
    return text.size();
}

// A name holding a tool code, and the part of the text where it does.
struct Codename {
    QString muster;
    qsizetype von, bis;
};

// The names that hold a tool code in the (comment-free) text: the global ones everywhere, a
// local or member initialised from werkzeugcode in its block, a TWerkzeugcode variable in its
// block and a TWerkzeugcode parameter in its function.
std::vector<Codename> codenamen(const QString &text)
{
    std::vector<Codename> namen = {
        {QStringLiteral("werkzeugcode|gruppenwerkzeug_\\w+|ursprungswerkzeug|makrowerkzeugcode|letzteaenderungscode"),
         0, text.size()}};
    static const QRegularExpression deklariert(QStringLiteral(R"(\bTWerkzeugcode\s*&?\s+(\w+)\b(?!\s*\())"));
    static const QRegularExpression zugewiesen(
        QStringLiteral(R"(\b(\w+)\s*=\s*(?:\w+\()?werkzeugcode\b\)?\s*;)"));
    static const QRegularExpression mitglied(QStringLiteral(R"(\b(\w+_)\(\s*werkzeugcode\s*\))"));
    for (const QRegularExpression *re : {&deklariert, &zugewiesen, &mitglied})
        for (auto it = re->globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const QString name = m.captured(1);
            if (name == QLatin1String("werkzeugcode"))
                continue;
            qsizetype von = m.capturedStart(), bis = blockende(text, von);
            qsizetype vor = von - 1;
            while (vor >= 0 && text[vor].isSpace())
                --vor;
            if (vor >= 0 && (text[vor] == QLatin1Char('(') || text[vor] == QLatin1Char(','))) {
                // A parameter: the body of its function.
                const qsizetype rumpf = text.indexOf(QLatin1Char('{'), von);
                const qsizetype semikolon = text.indexOf(QLatin1Char(';'), von);
                if (rumpf < 0 || (semikolon >= 0 && semikolon < rumpf))
                    continue; // a declaration only
                bis = blockende(text, rumpf + 1);
            }
            namen.push_back({QRegularExpression::escape(name), von, bis});
        }
    return namen;
}

struct Fund {
    int zeile;
    QString text;
};

// The places in the text where a number stands for a tool code.
std::vector<Fund> rohe_codes(const QString &quelltext)
{
    const QString text = ohne_kommentare(quelltext);
    std::vector<Fund> funde;
    QSet<int> gesehen;
    const auto melden = [&](qsizetype pos) {
        const int z = zeile_von(text, pos);
        if (!gesehen.contains(z)) {
            gesehen.insert(z);
            funde.push_back({z, quelltext.section(QLatin1Char('\n'), z - 1, z - 1).trimmed()});
        }
    };
    const QString vergleich = QStringLiteral(R"((?:==|!=|<=|>=|<|>))");
    const QString zahl = QStringLiteral(R"((?<![\w.])\d+(?![\w.]))");
    // Forms that need no name.
    const QList<QRegularExpression> allgemein = {
        QRegularExpression(QStringLiteral(R"(\bwerkzeugcode\s*=(?!=)[^;]*\?\s*)") + zahl),
        QRegularExpression(QStringLiteral(R"(\bwerkzeugcode\s*=(?!=)[^;]*\?[^;:]*:\s*)") + zahl),
        QRegularExpression(QStringLiteral(R"(\bTWerkzeugcode\s*\(\s*)") + zahl),
        QRegularExpression(QStringLiteral(R"(\b(?:code_)?ist\(\s*\{[^}]*)") + zahl),
    };
    for (const QRegularExpression &re : allgemein)
        for (auto it = re.globalMatch(text); it.hasNext();)
            melden(it.next().capturedStart());
    static const QRegularExpression fall(QStringLiteral(R"(\bcase\s+\d+\s*:)"));
    for (const Codename &c : codenamen(text)) {
        const QString n = QStringLiteral("(?:") + c.muster + QLatin1Char(')');
        const QString teil = text.mid(c.von, c.bis - c.von);
        const QList<QRegularExpression> muster = {
            QRegularExpression(QStringLiteral(R"((?<!\w)%1\s*(?:%2|=)\s*)").arg(n, vergleich) + zahl),
            QRegularExpression(zahl + QStringLiteral(R"(\s*%2\s*%1\b)").arg(n, vergleich)),
            QRegularExpression(QStringLiteral(R"(\bist\(\s*%1\s*,\s*\{[^}]*)").arg(n) + zahl),
            QRegularExpression(QStringLiteral(R"(\bzwischen\(\s*%1\s*,[^)]*)").arg(n) + zahl),
        };
        for (const QRegularExpression &re : muster)
            for (auto it = re.globalMatch(teil); it.hasNext();)
                melden(c.von + it.next().capturedStart());
        // Case labels of a switch on the name, up to the switch's closing brace.
        const QRegularExpression schalter(
            QStringLiteral(R"(\bswitch\s*\(\s*(?:\w+\s*\()?%1\b\s*\)?\s*\)\s*\{)").arg(n));
        for (auto it = schalter.globalMatch(teil); it.hasNext();) {
            const auto m = it.next();
            const qsizetype anfang = c.von + m.capturedEnd();
            const qsizetype ende = blockende(text, anfang);
            const QString rumpf = text.mid(anfang, ende - anfang);
            for (auto f = fall.globalMatch(rumpf); f.hasNext();)
                melden(anfang + f.next().capturedStart());
        }
    }
    return funde;
}

} // namespace

TEST(WerkzeugcodesQuelltext, KeineRohenCodes)
{
    const QString wurzel = quellordner();
    ASSERT_TRUE(QDir(wurzel + QStringLiteral("/kernel")).exists()) << qPrintable(wurzel);
    int dateien = 0;
    QStringList fehler;
    QDirIterator it(wurzel, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString relativ = QDir(wurzel).relativeFilePath(pfad);
        if (relativ.startsWith(QLatin1String("kernel/werkzeugcodes.")))
            continue;
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(pfad);
        ++dateien;
        for (const Fund &fund : rohe_codes(QString::fromUtf8(f.readAll())))
            fehler << QStringLiteral("%1:%2: %3").arg(relativ).arg(fund.zeile).arg(fund.text);
    }
    EXPECT_GT(dateien, 300);
    EXPECT_TRUE(fehler.isEmpty()) << qPrintable(fehler.join(QLatin1Char('\n')));
}

// The search finds a number in each form it looks for, and leaves numbers alone that are no
// tool code.
TEST(WerkzeugcodesQuelltext, MusterFindenGepflanzteZahlen)
{
    struct Fall {
        const char *quelltext;
        bool gefunden;
    };
    const Fall faelle[] = {
        {"if (werkzeugcode == 316) x();", true},
        {"if (316 != werkzeugcode) x();", true},
        {"werkzeugcode = 100;", true},
        {"werkzeugcode = modus == 0 ? 604 : wz_mehrfachkopie_rotation;", true},
        {"werkzeugcode = modus == 0 ? wz_mehrfachkopie_radial : 605;", true},
        {"werkzeugcode = TWerkzeugcode(39);", true},
        {"gruppenwerkzeug_werkzeuge = 101;", true},
        {"if (ursprungswerkzeug == 0) x();", true},
        {"const TWerkzeugcode c = werkzeugcode;\nif (ist(c, {wz_linie, 7})) x();", true},
        {"const TWerkzeugcode c = werkzeugcode;\nif (zwischen(c, 110, wz_auswahl_ziehen)) x();", true},
        {"const uint16_t code = werkzeugcode;\nif (code >= 800) x();", true},
        {"bool f(TWerkzeugcode code) { return code == 5; }", true},
        {"void f()\n{\n    TWerkzeugcode vorher = werkzeugcode;\n    vorher = 143;\n}", true},
        {"void f()\n{\n    const TWerkzeugcode code = werkzeugcode;\n}\nvoid g(int code) { if (code != 0) x(); }", false},
        {"const double b = werkzeugcode == wz_tuer ? 1 : 2;\nif (b > 0) x();", false},
        {"if (code_ist({wz_lot, 803})) x();", true},
        {"switch (werkzeugcode) {\ncase wz_strecke:\ncase 304:\n    break;\n}", true},
        {"switch (uint16_t(werkzeugcode)) {\ncase 600: return 1;\n}", true},
        {"if (werkzeugcode == wz_masse_addieren) x();", false},
        {"werkzeugcode = code == wz_linie ? wz_linie_orthogonal : wz_linie;", false},
        {"if (werkzeugcode == wz_polygon && punktanzahl > 2) x();", false},
        {"// werkzeugcode == 316 in a comment", false},
        {"const char *s = \"werkzeugcode == 316\";", false},
        {"switch (phase) {\ncase 2: break;\n}", false},
        {"int code = 13;\nif (code == 0) x();", false},
        {"k->setProperty(\"ImageIndex\", werkzeugcode == wz_linie_orthogonal ? 21 : 0);", false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(!rohe_codes(QString::fromUtf8(f.quelltext)).empty(), f.gefunden) << f.quelltext;
}
