/*
 * Counts a contest's two multiplier lists. Each QSO's multiplier text is keyed with its contest
 * band (or any band) and its mode class (or any mode). A key not yet held adds an entry, a
 * per-band count and a total, weighted by MultiplierWeight. NeededMultipliers compares the
 * contest's possible values with the entries, and clear resets every list.
 */
#include "contest/ContestMultipliers.h"

#include <algorithm>

#include "base/Modes.h"
#include "base/TextHelpers.h"

namespace orvane {

std::string multipliermsg::ListFull(int k) { return "Multi " + std::to_string(k) + " list full. Upgrade program."; }

int MultiplierWeight(const ContestDescriptor& contest, int k, int band) {
    if (k != 1 || !contest.hasQtc()) return 1;
    // Only list 1 of a QTC contest is weighted, by the record's own band: band 1 counts 4, band 2
    // counts 3, and any other band 2.
    return band == 1 ? 4 : band == 2 ? 3 : 2;
}

MultiplierLists::MultiplierLists(const ContestDescriptor& contest) : contest_(contest) {}

std::string MultiplierLists::key(int k, std::string_view text, int contestBand, int mode) const {
    std::string key(text);
    // The separator keeps the text apart from the band character, which is 'A' plus the band (band
    // 3 gives 'D') or '*' when list 1 counts once per contest.
    key += '\x1f';
    const bool anyBand = k == 1 && (contest_.countFlags & countflag::kMulti1OncePerContest);
    key += anyBand ? '*' : static_cast<char>('A' + contestBand);
    // Per mode means per mode class: a state in SSB and again in FM is one multiplier.
    key += (contest_.countFlags & countflag::kMultipliersPerMode) ? static_cast<char>('0' + RstClass(mode)) : '*';
    return key;
}

bool MultiplierLists::IsNewMultiplier(int k, const QsoRecord& record) const {
    const auto& text = k == 2 ? record.contMult2 : record.contMult1;
    // An empty multiplier text is never new.
    if (text.empty()) return false;
    return !keys_[Index(k)].contains(key(k, text.view(), ContestBandOfBand(record.band), record.mode));
}

EnteredMultipliers MultiplierLists::EnterMultipliers(const QsoRecord& record) {
    EnteredMultipliers e;
    for (int k = 1; k <= 2; ++k) {
        if (!IsNewMultiplier(k, record)) continue;
        const std::size_t i = Index(k);
        if (entries_[i].size() >= kMaxMultiplierEntries) {
            // A full list takes no more entries; its message is set only the first time, through
            // the fullTold_ flag.
            if (!fullTold_[i]) e.message = multipliermsg::ListFull(k), fullTold_[i] = true;
            continue;
        }
        const auto& text = k == 2 ? record.contMult2 : record.contMult1;
        const int band = ContestBandOfBand(record.band);
        entries_[i].push_back({static_cast<std::uint8_t>(band), record.mode, text.str()});
        keys_[i].insert(key(k, text.view(), band, record.mode));
        longest_ = std::max<std::size_t>(longest_, text.view().size());
        const int weight = MultiplierWeight(contest_, k, record.band);
        perBand_[i][static_cast<std::size_t>(band)] += weight;
        total_[i] += weight;
        (k == 1 ? e.new1 : e.new2) = true;
        (k == 1 ? e.weight1 : e.weight2) = weight;
    }
    return e;
}

void MultiplierLists::clear() {
    for (std::size_t i = 0; i < 2; ++i) {
        entries_[i].clear();
        keys_[i].clear();
        perBand_[i].fill(0);
        total_[i] = 0;
        fullTold_[i] = false;
    }
    longest_ = 0;
}

int MultiplierLists::onBand(int k, int contestBand) const {
    // A band outside the contest's range counts 0.
    if (contestBand < 0 || contestBand >= kContestBandCount) return 0;
    return perBand_[Index(k)][static_cast<std::size_t>(contestBand)];
}

std::string MultiplierLists::NeededMultipliers(int contestBand) const {
    std::vector<std::string> needed;
    // At most 100 values are collected across both lists.
    for (int k = 1; k <= 2 && needed.size() < 100; ++k) {
        const MultiplierList list = k == 1 ? contest_.multi1 : contest_.multi2;
        const bool anyBand = k == 1 && (contest_.countFlags & countflag::kMulti1OncePerContest);
        for (std::string_view value : list) {
            if (needed.size() >= 100) break;
            const std::string_view v = TrimBlanks(value);
            const auto& worked = entries_[Index(k)];
            // List values are trimmed before they are compared; mode plays no part, so a value
            // worked on the band in any mode is done.
            const bool done = std::any_of(worked.begin(), worked.end(), [&](const MultiplierEntry& e) {
                return e.text == v && (anyBand || e.contestBand == contestBand);
            });
            if (!done) needed.emplace_back(v);
        }
    }
    // The needed values are sorted, and each is followed by a space.
    std::sort(needed.begin(), needed.end());
    std::string text;
    for (const std::string& v : needed) text += v + " ";
    return text;
}

}  // namespace orvane
