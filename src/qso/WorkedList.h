// What the "Worked" list window shows for the call being typed: the earlier QSOs of the call
// (from WorkedStatus) and the calls of the log that begin with the typed text, optionally
// with the matching entries of the master, locator and manager lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class ReferenceLists;
class WorkedIndex;

inline constexpr std::size_t kMaxSimilarCalls = 600;
inline constexpr std::size_t kSimilarWhenWorked = 5;
inline constexpr std::string_view kWorkedCaption = " Worked";

// The search toggles of the list as kept in the operator's settings.
namespace worksearch {
inline constexpr std::uint8_t kMaster = 0x01, kLocator = 0x02, kManager = 0x04;
inline constexpr std::uint8_t kDefault = kMaster | kLocator;
}  // namespace worksearch

struct SimilarCall {
    std::string text;           // the call, or "call locator" / "call via manager" from the lists
    bool sameBandClass = false; // worked on the band and mode class of the current entry
    bool operator==(const SimilarCall&) const = default;
};

struct SimilarCallsQuery {
    std::string typed;
    int band = -1;
    int rstClass = -1;
    bool callWorked = false;  // the typed call has earlier QSOs: only a few similar calls
    bool master = false, locator = false, manager = false;  // "Search in ... list"
};

// The query of the list for a typed call, its band and mode, with the toggles of the settings.
SimilarCallsQuery SimilarCallsFor(std::string_view typed, int band, int mode, bool callWorked,
                                  std::uint8_t searchBits);

// Each call once, in key order, while the key begins with the typed text; then the list
// entries for it, all within the one limit.
std::vector<SimilarCall> SimilarCalls(const WorkedIndex& index, const ReferenceLists* lists,
                                      const SimilarCallsQuery& query);

}  // namespace orvane
