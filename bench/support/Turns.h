#pragma once

#include <algorithm>
#include <vector>

namespace lanque::bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The medians of two sides' readings and their ratio, ours over theirs.
struct TurnMedians {
    double ours = 0;
    double theirs = 0;
    double ratio() const { return ours / theirs; }
};

// Reads each side `runs` times, taking turns, so a change in the machine's
// speed during the run touches both sides alike.
template <typename ReadOurs, typename ReadTheirs>
TurnMedians mediansInTurns(int runs, ReadOurs readOurs, ReadTheirs readTheirs)
{
    std::vector<double> ours, theirs;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(readOurs());
        theirs.push_back(readTheirs());
    }
    return {median(ours), median(theirs)};
}

} // namespace lanque::bench
