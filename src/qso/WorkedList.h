// What the "Worked" list window shows for the call being typed: the earlier QSOs of the call
// (from WorkedStatus) and the calls of the log that begin with the typed text, optionally
// with the matching entries of the master, locator and manager lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class ReferenceLists;
class WorkedIndex;

inline constexpr std::size_t kMaxSimilarCalls = 600;
inline constexpr std::size_t kSimilarWhenWorked = 5;
inline constexpr std::string_view kWorkedCaption = " Worked";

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

// Each call once, in key order, while the key begins with the typed text; then the list
// entries for it, all within the one limit.
std::vector<SimilarCall> SimilarCalls(const WorkedIndex& index, const ReferenceLists* lists,
                                      const SimilarCallsQuery& query);

}  // namespace orvane
