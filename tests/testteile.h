// How the test entry cuts its run of whole test suites into parts.
#pragma once

#include <algorithm>
#include <vector>

// The part of each suite, given the suites' test counts in their order and the number of parts:
// runs of whole suites of about equal test counts, in order; no part is skipped and each part
// gets a suite as long as there are at least as many suites as parts.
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
        // The part in which the suite's middle lies, but no part skipped and enough suites left
        // for the parts after it.
        int p = int((2 * davor + n) * anzahl / (2 * gesamt));
        p = std::min(std::max({p, voriger, anzahl - reihen + i}), voriger + 1);
        davor += n;
        voriger = p;
        teile.push_back(p);
    }
    return teile;
}
