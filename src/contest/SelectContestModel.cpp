/*
 * Models the contest selection: the contests a menu filter lists and, for the selected one, the
 * offered bands, modes and periods with the chosen band, mode, period, numbering and check-log
 * name, from which stem() composes the contest file stem. selectContest resets the choices for a
 * new contest, and each choose method accepts only a value on offer. status and refusal judge that
 * stem against the caller's sets of existing and running stems, and SelectionOfStem rebuilds a
 * selection from a stem alone.
 */
#include "contest/SelectContestModel.h"

#include <algorithm>

#include "base/TextHelpers.h"
#include "contest/ContestStem.h"

namespace orvane {

std::string_view ContestFileStatusText(ContestFileStatus status) {
    switch (status) {
        case ContestFileStatus::Running: return " already running ";
        case ContestFileStatus::Existing: return " existing ";
        case ContestFileStatus::AdjustName: return " Adjust file name ! ";
        case ContestFileStatus::WillBeCreated: return " will be created ";
    }
    return {};
}

std::vector<const ContestDescriptor*> ContestsOfMenu(ContestMenuFilter filter) {
    std::vector<const ContestDescriptor*> out;
    for (const ContestDescriptor& d : ContestCatalogue()) {
        // HF means neither VHF nor RTTY-only; the EqualRights, Privileged and Restricted filters
        // list HF contests whose group equals the filter's integer value.
        const bool hf = !IsVhf(d) && !IsRttyOnly(d);
        bool listed = false;
        switch (filter) {
            case ContestMenuFilter::None: listed = true; break;
            case ContestMenuFilter::All: listed = hf; break;
            case ContestMenuFilter::EqualRights:
            case ContestMenuFilter::Privileged:
            case ContestMenuFilter::Restricted: listed = hf && d.group == static_cast<int>(filter); break;
            case ContestMenuFilter::Rtty: listed = (d.modes & kContestModeBitRtty) != 0; break;
            case ContestMenuFilter::Vhf: listed = IsVhf(d); break;
        }
        if (listed) out.push_back(&d);
    }
    // Sorted by upper-cased name, and stably, so names equal but for case keep their catalogue
    // order.
    std::stable_sort(out.begin(), out.end(), [](const ContestDescriptor* a, const ContestDescriptor* b) {
        return UpperText(a->name) < UpperText(b->name);
    });
    return out;
}

std::string CheckLogName(std::string_view typed) {
    std::string name;
    for (char c : typed) {
        const char u = UpperChar(c);
        // Only the first four upper-cased digits, letters or underscores are kept: "ab-1x9" gives
        // "AB1X", "ab" gives "AB__", and a text with none gives "XXXX", which status and refusal
        // treat as still to be adjusted.
        if (name.size() < 4 && (IsAsciiDigit(u) || (u >= 'A' && u <= 'Z') || u == '_')) name += u;
    }
    name.resize(4, '_');
    return name == "____" ? "XXXX" : name;
}

SelectContestModel::SelectContestModel(ContestMenuFilter filter, int currentYear, int currentMonth)
    : filter_(filter), contests_(ContestsOfMenu(filter)), currentMonth_(currentMonth), year_(currentYear) {
    if (!contests_.empty()) selectContest(0);
}

void SelectContestModel::selectContest(std::size_t row) {
    if (row >= contests_.size()) return;
    row_ = row;
    const ContestDescriptor& d = contest();
    // A new contest starts with numbering kind 0 and drops the previous band and mode choices.
    numbering_ = 0;

    bandItems_.clear();
    for (int b = 0; b < kContestBandCount; ++b)
        if (d.hasBand(b)) bandItems_.push_back(b);
    bandItem_.reset();
    if (!d.bandSelectable) {
        // A fixed band set is preset only when it is a single band; with none chosen, band()
        // reports all bands.
        if (bandItems_.size() == 1) bandItem_ = 0;
    } else if (!bandItems_.empty()) {
        // A selectable band starts on the last item when the contest offers all bands, else on the
        // first.
        bandItem_ = d.hasBand(kAllContestBands) ? bandItems_.size() - 1 : 0;
    }

    modeItems_.clear();
    for (int m = 0; m < kContestModeCount; ++m)
        if (d.hasMode(m)) modeItems_.push_back(m);
    // The RTTY menu starts on RTTY where the contest has it; otherwise mixed, else the first mode
    // offered.
    if (filter_ == ContestMenuFilter::Rtty && d.hasMode(kContestModeRtty)) mode_ = kContestModeRtty;
    else mode_ = d.hasMode(kContestModeMixed) ? kContestModeMixed : modeItems_.front();

    const int previous = periodSlot_;
    periodItems_.clear();
    periodSlot_ = 0;
    if (d.periods) {
        for (int slot = 1; slot <= 12; ++slot)
            if (!(*d.periods)[static_cast<std::size_t>(slot - 1)].empty())
                periodItems_.push_back({slot, (*d.periods)[static_cast<std::size_t>(slot - 1)]});
        auto has = [&](int slot) {
            return std::any_of(periodItems_.begin(), periodItems_.end(), [&](const PeriodItem& p) { return p.slot == slot; });
        };
        // The previous contest's period stays if the new one offers it: previous slot 3 with slots
        // 1 to 12 offered keeps 3. Otherwise all 12 slots start on the current month, fewer on
        // their first.
        if (previous > 0 && has(previous)) periodSlot_ = previous;
        else if (periodItems_.size() == 12) periodSlot_ = currentMonth_;
        else periodSlot_ = periodItems_.front().slot;
    }
}

int SelectContestModel::band() const {
    return bandItem_ ? bandItems_[*bandItem_] : kAllContestBands;
}

void SelectContestModel::chooseBand(std::size_t item) {
    // Ignored while bands are disabled or for an item past the list.
    if (!bandsEnabled() || item >= bandItems_.size()) return;
    bandItem_ = item;
    foldNumbering();
}

void SelectContestModel::chooseMode(int mode) {
    if (contest().hasMode(mode)) mode_ = mode;
}

void SelectContestModel::choosePeriod(int slot) {
    for (const PeriodItem& p : periodItems_)
        if (p.slot == slot) periodSlot_ = slot;
}

void SelectContestModel::chooseNumbering(int kind) {
    // Kinds 0 to 3 only; the choice is folded at once when a single band is chosen.
    if (kind < 0 || kind > 3) return;
    numbering_ = kind;
    foldNumbering();
}

// One band has one series: the per-band kinds become their plain ones.
void SelectContestModel::foldNumbering() {
    if (band() == kAllContestBands) return;
    if (numbering_ == kNumberingPrivatePerBand) numbering_ = kNumberingPrivate;
    if (numbering_ == kNumberingSharedPerBand) numbering_ = kNumberingShared;
}

std::string SelectContestModel::stem() const {
    const ContestDescriptor& d = contest();
    // A check log takes its typed name as the code; other contests take the code for the chosen
    // period.
    const std::string code = d.isCheckLog() ? checkLogName_ : StemCode(d, periodSlot_);
    return ComposeStem(code, year_, mode_, band(), numbering_);
}

ContestFileStatus SelectContestModel::status(const std::set<std::string>& existing,
                                             const std::set<std::string>& running) const {
    const std::string s = stem();
    // Running is tested before existing, and "XXXX" only matters for a stem that neither runs nor
    // exists.
    if (running.count(s)) return ContestFileStatus::Running;
    if (existing.count(s)) return ContestFileStatus::Existing;
    if (contest().isCheckLog() && checkLogName_ == "XXXX") return ContestFileStatus::AdjustName;
    return ContestFileStatus::WillBeCreated;
}

std::optional<std::string_view> SelectContestModel::refusal(const std::set<std::string>& existing,
                                                            const std::set<std::string>& running) const {
    if (status(existing, running) == ContestFileStatus::Running) return selectmsg::kRunning;
    // Apart from a running file, only a check log can be refused, for its name.
    if (!contest().isCheckLog()) return std::nullopt;
    return CheckLogNameRefusal(checkLogName_, stem());
}

std::optional<std::string_view> CheckLogNameRefusal(std::string_view name, std::string_view stem) {
    if (name == "XXXX") return selectmsg::kModifyCheckLogName;
    // A name that decodes as a real contest (a code, or a period contest's code and period)
    // would be opened as that contest later.
    if (!ContestOfStem(stem).isCheckLog()) return selectmsg::kCheckLogNameTaken;
    for (const ContestDescriptor& d : ContestCatalogue())
        if (d.fileCode == name) return selectmsg::kCheckLogNameTaken;
    // A name starting with "LOG" is refused with its own message.
    if (name.substr(0, 3) == "LOG") return selectmsg::kCheckLogNameLog;
    return std::nullopt;
}

ContestSelection SelectContestModel::selection() const {
    return {&contest(), mode_, band(), numbering_, realTime_, stem()};
}

std::optional<ContestSelection> SelectionOfStem(std::string_view stemIn, bool realTime) {
    const std::string stem = UpperStem(stemIn);
    const std::optional<StemFields> fields = DecodeStem(stem);
    // A stem is accepted only when it decodes and is exactly eight characters long after
    // upper-casing.
    if (!fields || stem.size() != 8) return std::nullopt;
    return ContestSelection{&ContestOfStem(stem), fields->mode, fields->band, fields->numbering, realTime, stem};
}

}  // namespace orvane
