/*
 * Decides which QSO operators pass the period dialog's filter and lists the operators that have
 * settings files. Name comparisons go through Key, which upper-cases and trims blanks.
 */
#include "base/OperatorFilter.h"

#include <algorithm>

#include "base/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// Trims spaces only, not tabs, so " dl1abc" and "DL1ABC " match but a tab-padded name does not.
std::string Key(std::string_view text) { return UpperText(TrimBlanks(text)); }

}  // namespace

bool SameOperator(std::string_view a, std::string_view b) { return Key(a) == Key(b); }

bool OperatorFilter::OperatorSelected(std::string_view qsoOperator) const {
    if (entries_.size() <= 1) return true;
    if (std::none_of(entries_.begin(), entries_.end(), [](const std::string& e) { return e == kUntickedOperator; }))
        return true;
    const std::string op = Key(qsoOperator);
    // Unticked "/" entries are skipped. The chief's entry "" matches a QSO whose operator is empty
    // or all blanks.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const std::string& e) { return e != kUntickedOperator && Key(e) == op; });
}

std::vector<std::string> OperatorsOfSettingsFiles(FileSystem& fs, const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& file : fs.list(dir)) {
        const std::string upper = UpperName(file);
        // Keeps names of 5 to 12 characters ending in ".ST2", so the stem has 1 to 8 characters:
        // "DL1ABC.ST2" gives "DL1ABC".
        if (upper.size() < 5 || upper.size() > 12 || upper.compare(upper.size() - 4, 4, ".ST2") != 0) continue;
        std::string stem = upper.substr(0, upper.size() - 4);
        // A directory named like a settings file is not an operator. info() is asked only for
        // names that passed the cheaper tests.
        if (stem == "ORVANE" || fs.info(JoinPath(dir, file)).isDirectory) continue;
        names.push_back(stem);
    }
    // unique removes only neighbouring equals, so sorting first leaves each stem once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace orvane
