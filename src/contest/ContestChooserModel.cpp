/*
 * Builds the lines of the contest chooser from the log file table and answers the list's queries
 * about them. The constructor makes one line per contest file, optionally only for one year, and
 * sorts the lines by their text. Because each text starts with the date of the first QSO, this
 * puts them in date order. The other members then work on row indexes into that sorted list.
 */
#include "contest/ContestChooserModel.h"

#include <algorithm>
#include <cstdio>

#include "base/TextHelpers.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "log/LogFileTable.h"

namespace orvane {

namespace {

// Pads with blanks or cuts to exactly width characters, so the columns line up.
std::string Fit(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace

std::string ContestChooserText(std::string_view stem, DateTimeValue firstQso) {
    const CivilDate d = DecodeDate(firstQso);
    char date[16];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", d.year, d.month, d.day);
    std::string text = std::string(date) + "  " + std::string(stem) + "  " + Fit(ContestLongName(stem), 40) + " ";
    const std::optional<StemFields> fields = DecodeStem(stem);
    // A stem that cannot be decoded is shown like MIXED, with a blank mode column.
    const int mode = fields ? fields->mode : kContestModeMixed;
    text += mode == kContestModeMixed ? std::string(5, ' ') : Fit(std::string(ContestModeName(mode)), 5);
    // The band column is added only for a single band. ALL, or a stem that does not decode, leaves
    // it off.
    if (fields && fields->band != kAllContestBands) text += Fit(std::string(ContestBandLabel(fields->band)), 5);
    return text;
}

ContestChooserModel::ContestChooserModel(const LogFileTable& table, std::optional<int> onlyYear) : year_(onlyYear) {
    char yy[3] = {};
    // Keeps the last two digits of the year and stays 0..99 for a negative year too. For example,
    // 2026 gives "26".
    if (onlyYear) std::snprintf(yy, sizeof yy, "%02d", ((*onlyYear % 100) + 100) % 100);
    for (int i = 1; i <= table.count(); ++i) {
        const LogFileEntry& e = table.at(i);
        // Files with an empty name or a name starting with "LOG_" are not contests and are
        // skipped.
        if (e.name.empty() || e.name.starts_with("LOG_")) continue;
        const std::string stem = e.name.substr(0, e.name.find('.'));
        // The year filter compares the fifth and sixth characters of the stem. Stems shorter than
        // six characters are dropped when a year is given.
        if (onlyYear && (stem.size() < 6 || stem.compare(4, 2, yy) != 0)) continue;
        lines_.push_back({ContestChooserText(stem, e.first), stem, e.last});
    }
    // The sort is by text, so it is by first-QSO date first, then by stem.
    std::sort(lines_.begin(), lines_.end(), [](const auto& a, const auto& b) { return a.text < b.text; });
}

std::string ContestChooserModel::title() const {
    return year_ ? "Select contest of year " + std::to_string(*year_) : "Select contest";
}

std::optional<std::size_t> ContestChooserModel::preselected() const {
    if (lines_.empty()) return std::nullopt;
    // After the date sort, the last line is the contest with the latest first QSO.
    return lines_.size() - 1;
}

std::optional<std::size_t> ContestChooserModel::search(std::string_view typed) const {
    if (typed.size() < 3) return std::nullopt;
    const std::string wanted = UpperText(typed);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (UpperText(lines_[i].text).find(wanted) != std::string::npos) return i;
    return std::nullopt;
}

bool ContestChooserModel::online(std::size_t row, DateTimeValue now) const {
    // The DateTimeValue difference is compared with 3.0, the three days of the header's rule. A
    // row out of range is never online.
    return row < lines_.size() && now - lines_[row].lastQso < 3.0;
}

std::optional<std::string_view> ContestChooserModel::refusal(std::size_t row,
                                                              const std::set<std::string>& running) const {
    // The stem is matched exactly against the set of contests whose windows are open. A row out of
    // range gives no refusal.
    if (row < lines_.size() && running.count(lines_[row].stem)) return contestmsg::kCloseFirst;
    return std::nullopt;
}

}  // namespace orvane
