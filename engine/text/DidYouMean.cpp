#include "engine/text/DidYouMean.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

char Folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Insertions, deletions, substitutions and swaps of neighbours, each one step. Three rows of
// the table are enough: a swap looks two back.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t change = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
                Folded(a[i - 2]) == Folded(b[j - 1]))
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[b.size()];
}

}  // namespace

std::string DidYouMean(std::string_view unknown, const std::vector<std::string>& known) {
    constexpr size_t kMostNames = 3;
    // Nobody types a name that long by hand, and comparing it would cost the square of it.
    constexpr size_t kLongest = 256;
    if (unknown.size() > kLongest) return {};
    // A slip is a few keys: a third of the name at most, and never the whole of it.
    size_t reach = std::max<size_t>(1, unknown.size() / 3);
    std::vector<std::pair<size_t, const std::string*>> near;
    for (const std::string& name : known) {
        size_t lengths = name.size() > unknown.size() ? name.size() - unknown.size()
                                                      : unknown.size() - name.size();
        if (name == unknown || lengths > reach) continue;
        size_t distance = EditDistance(unknown, name);
        if (distance <= reach && distance < unknown.size()) near.push_back({distance, &name});
    }
    if (near.empty()) return {};
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The nearest only; a name listed twice (two objects at one path) is named once.
    std::vector<std::string> chosen;
    for (const auto& [distance, name] : near)
        if (distance == near[0].first && chosen.size() < kMostNames &&
            std::find(chosen.begin(), chosen.end(), *name) == chosen.end())
            chosen.push_back(*name);
    std::string line = "; did you mean ";
    for (size_t i = 0; i < chosen.size(); ++i) line += (i > 0 ? " or \"" : "\"") + chosen[i] + "\"";
    return line + "?";
}

}  // namespace engine
