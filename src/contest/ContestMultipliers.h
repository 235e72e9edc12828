// The worked multipliers of an open contest: two lists (multiplier 1 and 2) of the values
// worked with their contest band and mode, the test whether a QSO brings a new one, their
// weighted counts per band, and the values of the contest's lists still needed on a band.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Bands.h"
#include "contest/ContestCatalogue.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr std::size_t kMaxMultiplierEntries = 3000;

namespace multipliermsg {
// "Multi 1 list full. Upgrade program."
std::string ListFull(int k);
}  // namespace multipliermsg

struct MultiplierEntry {
    std::uint8_t contestBand = 0;
    std::uint8_t mode = 0;  // record mode
    std::string text;
};

// What one QSO entered: which of its multipliers were new, with the weight each counted.
struct EnteredMultipliers {
    bool new1 = false, new2 = false;
    int weight1 = 0, weight2 = 0;
    std::string message;  // a list ran full: told once per list
};

// The weight of a new multiplier k on a record band: 1, except multiplier 1 of a contest with
// QTC traffic, which counts 4 on 3.5 MHz, 3 on 7 MHz and 2 on every other band.
int MultiplierWeight(const ContestDescriptor& contest, int k, int band);

class MultiplierLists {
public:
    explicit MultiplierLists(const ContestDescriptor& contest);

    // Multiplier k (1 or 2) of the record is set and no entry matches it: same text, same band
    // (not for multiplier 1 of a contest that counts it once), and, in contests that count
    // per mode, the same mode class (SSB, AM and FM are one).
    bool IsNewMultiplier(int k, const QsoRecord& record) const;
    // Enters the new multipliers of the record and counts their weights.
    EnteredMultipliers EnterMultipliers(const QsoRecord& record);
    void clear();

    // Weighted counts: of the whole contest, and of a contest band.
    int total(int k) const { return total_[Index(k)]; }
    int onBand(int k, int contestBand) const;
    const std::vector<MultiplierEntry>& entries(int k) const { return entries_[Index(k)]; }
    std::size_t longestText() const { return longest_; }

    // The values of the contest's multiplier lists not yet worked on the band (multiplier 1 of
    // a contest counting it once: on any band), the first 100 in list order, sorted, each
    // followed by a blank.
    std::string NeededMultipliers(int contestBand) const;

private:
    static std::size_t Index(int k) { return k == 2 ? 1 : 0; }
    std::string key(int k, std::string_view text, int contestBand, int mode) const;

    const ContestDescriptor& contest_;
    std::array<std::vector<MultiplierEntry>, 2> entries_;
    std::array<std::unordered_set<std::string>, 2> keys_;
    std::array<std::array<int, kContestBandCount>, 2> perBand_{};
    std::array<int, 2> total_{};
    std::array<bool, 2> fullTold_{};
    std::size_t longest_ = 0;
};

}  // namespace orvane
