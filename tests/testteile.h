// How the test entry cuts its run of units (whole suites, or single tests of a value-
// parameterised suite or of a suite declared divisible) into parts, and the weights heavy
// tests declare for it.
#pragma once

#include <algorithm>
#include <vector>

// Declared beside a test that takes many times as long as most, so that the parts are cut by
// what their tests cost rather than by their number: each test whose "suite.test" name the
// pattern matches (a * stands for any run of characters) counts as gewicht tests. A pattern
// that matches no test of its executable fails the count ctest sizes the parts by.
int testgewicht(const char *muster, int gewicht);
#define KORVIDA_GEWICHT_NAME2(zeile) korvida_testgewicht_##zeile
#define KORVIDA_GEWICHT_NAME(zeile) KORVIDA_GEWICHT_NAME2(zeile)
#define KORVIDA_TESTGEWICHT(muster, gewicht) \
    [[maybe_unused]] static const int KORVIDA_GEWICHT_NAME(__LINE__) = testgewicht(muster, gewicht)

// Declared beside a suite whose tests each stand on their own: none relies on what an earlier
// one left (each passes alone and in any order), and its SetUpTestSuite may run once in each
// part. The entries may then cut the suite between its tests, as they cut the cases of a
// value-parameterised suite, so that a heavy suite spreads over several parts. A pattern
// (a * for any run of characters) that matches no suite fails the count ctest sizes the parts by.
int teilbare_testreihe(const char *muster);
#define KORVIDA_TESTREIHE_TEILBAR(muster) \
    [[maybe_unused]] static const int KORVIDA_GEWICHT_NAME(__LINE__) = teilbare_testreihe(muster)

// Whether name matches muster, in which a * stands for any run of characters.
inline bool muster_passt(const char *muster, const char *name)
{
    // The last * seen and where in the name it was tried: on a mismatch the * takes one more.
    const char *stern = nullptr, *zurueck = nullptr;
    while (*name) {
        if (*muster == '*') {
            stern = muster++;
            zurueck = name;
        } else if (*muster == *name) {
            ++muster;
            ++name;
        } else if (stern) {
            muster = stern + 1;
            name = ++zurueck;
        } else {
            return false;
        }
    }
    while (*muster == '*')
        ++muster;
    return *muster == '\0';
}

// The part of each unit, given the units' weights in their order and the number of parts: runs
// of whole units of about equal weight, in order; no part is skipped and each part gets a unit
// as long as there are at least as many units as parts.
inline std::vector<int> teile_zuordnen(const std::vector<int> &groessen, int anzahl)
{
    const int reihen = int(groessen.size());
    long long gesamt = 0;
    for (int n : groessen)
        gesamt += n;
    gesamt = std::max(1LL, gesamt);
    std::vector<int> teile;
    long long davor = 0;
    int voriger = -1;
    for (int i = 0; i < reihen; ++i) {
        const int n = groessen[size_t(i)];
        // The part in which the unit's middle lies, but no part skipped and enough units left
        // for the parts after it.
        int p = int((2 * davor + n) * anzahl / (2 * gesamt));
        p = std::min(std::max({p, voriger, anzahl - reihen + i}), voriger + 1);
        davor += n;
        voriger = p;
        teile.push_back(p);
    }
    return teile;
}
