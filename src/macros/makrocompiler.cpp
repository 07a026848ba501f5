/*
 * Splits a source line into run tokens and editor colour spans, then joins all lines' tokens into
 * the program. Blanks separate tokens, "(" opens a literal, "%" comments out the rest of the line,
 * and other text up to a blank is a word. The program ends with two "#" tokens. A breached limit
 * or a stop request clears the program.
 */
#include "macros/makrocompiler.h"

#include "macros/makrobefehle.h"
#include "macros/makrodaten.h"
#include "macros/makrozustand.h"

TZeilentokens checkzeile(const QString &quelle)
{
    TZeilentokens aus;
    QString zeile = quelle;
    zeile.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const qsizetype n = zeile.size();
    if (n == 0)
        return aus;
    // A whole line is a comment when "%" comes before both the first blank and the first "(". For
    // example, "% see (a)" is coloured from "%" to the end and yields no token.
    const qsizetype prozent = zeile.indexOf(QLatin1Char('%'));
    const qsizetype blank = zeile.indexOf(QLatin1Char(' '));
    const qsizetype klammer = zeile.indexOf(QLatin1Char('('));
    if ((prozent >= 0 && blank >= 0 && klammer >= 0 && prozent < blank && prozent < klammer) ||
        zeile == QLatin1String("%")) {
        aus.spannen.push_back({prozent, n - prozent, TMakrofarbe::kommentar});
        return aus;
    }
    qsizetype i = 0;
    while (i < n) {
        const QChar c = zeile[i];
        if (c == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) {
            // Parentheses nest: "(a(b)c)" gives one literal token a(b)c. Without a match, j
            // reaches n and the literal runs to the line's end.
            int tiefe = 1;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (zeile[j] == QLatin1Char('('))
                    ++tiefe;
                else if (zeile[j] == QLatin1Char(')'))
                    --tiefe;
                if (tiefe == 0)
                    break;
            }
            aus.tokens.push_back(makroliteralmarke + zeile.mid(i + 1, j - i - 1));
            aus.spannen.push_back({i, 1, TMakrofarbe::klammer});
            if (j - i - 1 > 0)
                aus.spannen.push_back({i + 1, j - i - 1, TMakrofarbe::literal});
            if (j < n)
                aus.spannen.push_back({j, 1, TMakrofarbe::klammer});
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('%')) {
            aus.spannen.push_back({i, n - i, TMakrofarbe::kommentar});
            break;
        }
        // A word ends only at a blank, so "A(b)" or "x%y" stays one word.
        qsizetype ende = zeile.indexOf(QLatin1Char(' '), i);
        if (ende < 0)
            ende = n;
        QString wort = zeile.mid(i, ende - i);
        if (makrobefehlsnummer(ascii_gross(wort)) >= 0)
            aus.spannen.push_back({i, ende - i, TMakrofarbe::befehl});
        aus.tokens.push_back(std::move(wort));
        i = ende + 1;
    }
    return aus;
}

bool quelltext_compilieren(const QStringList &zeilen, const std::function<bool(qsizetype)> &weiter)
{
    makroprogrammlaenge = 0;
    programm_leeren();
    const auto abbrechen = [] {
        programm_leeren();
        makroprogrammlaenge = 0;
        return false;
    };
    if (zeilen.size() > makroprogrammgrenze)
        return abbrechen();
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const TZeilentokens z = checkzeile(zeilen[i]);
        // Two "#" lines follow the tokens.
        if (makroprogramm.size() + z.tokens.size() + 2 > size_t(makroprogrammgrenze))
            return abbrechen();
        for (const QString &t : z.tokens)
            programm_anhaengen(t);
        makroprogrammlaenge += int32_t(z.tokens.size());
        if (weiter && !weiter(i))
            return abbrechen();
    }
    programm_anhaengen(QStringLiteral("#"));
    programm_anhaengen(QStringLiteral("#"));
    return true;
}
