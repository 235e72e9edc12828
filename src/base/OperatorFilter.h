// The operator filter of the period dialog: which operators' QSOs a command takes. It is a value
// handed back to the caller, so no later command filters by an earlier dialog's choice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class FileSystem;

inline constexpr std::string_view kChiefOperatorLine = "Chief operator";
// What an unticked line of the operator list becomes; no operator equals it.
inline constexpr std::string_view kUntickedOperator = "/";

class OperatorFilter {
public:
    OperatorFilter() = default;
    // One entry per line of the list: entry 0 is the chief operator (""), unticked ones "/".
    explicit OperatorFilter(std::vector<std::string> entries) : entries_(std::move(entries)) {}

    const std::vector<std::string>& entries() const { return entries_; }
    // With no list, a single line or every line ticked, every QSO passes, also those of
    // operators the list does not know. Otherwise the QSO's operator, upper-cased and
    // trimmed, must equal a ticked entry; the chief's QSOs carry an empty operator.
    bool OperatorSelected(std::string_view qsoOperator) const;

private:
    std::vector<std::string> entries_;
};

// Operator names compared as the filter does: upper-cased and trimmed.
bool SameOperator(std::string_view a, std::string_view b);

// The further operators of the station: one per operator settings file ("NAME.ST2") in the
// working directory, the station's own "ORVANE.ST2" excepted; upper case, sorted.
std::vector<std::string> OperatorsOfSettingsFiles(FileSystem& fs, const std::string& dir);

}  // namespace orvane
