/*
 * Builds the list of logged calls that begin with the text being typed, for the Worked list
 * window. SimilarCallsFor turns the settings' search bits and the mode into a query. SimilarCalls
 * walks the worked index from the typed key onward, makes one item per call and marks whether it
 * was worked on the query's band and report class. Then, if the limit was not reached, it appends
 * matching master, locator and manager list entries, all under the same limit.
 */
#include "qso/WorkedList.h"

#include <algorithm>

#include "base/Modes.h"
#include "country/ReferenceLists.h"
#include "qso/WorkedIndex.h"

namespace orvane {

SimilarCallsQuery SimilarCallsFor(std::string_view typed, int band, int mode, bool callWorked,
                                  std::uint8_t searchBits) {
    SimilarCallsQuery q;
    q.typed = std::string(typed);
    q.band = band;
    q.rstClass = RstClass(mode);
    q.callWorked = callWorked;
    q.master = (searchBits & worksearch::kMaster) != 0;
    q.locator = (searchBits & worksearch::kLocator) != 0;
    q.manager = (searchBits & worksearch::kManager) != 0;
    return q;
}

std::vector<SimilarCall> SimilarCalls(const WorkedIndex& index, const ReferenceLists* lists,
                                      const SimilarCallsQuery& q) {
    std::vector<SimilarCall> out;
    // Blanks on both ends are dropped, so a text of only blanks yields an empty list.
    std::string typed = q.typed;
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    while (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
    if (typed.empty()) return out;
    // A call that already has earlier QSOs gets only a short list of look-alikes.
    const std::size_t limit = q.callWorked ? kSimilarWhenWorked : kMaxSimilarCalls;
    // Index keys hold at most kCallKeyLength characters, so only that much of the typed text can
    // be matched against them.
    const std::string head = typed.substr(0, kCallKeyLength);
    bool full = false;
    index.ForEachWorkedFrom(head, [&](const WorkedEntry& e) {
        // Returning false ends the walk: entries come in key order, so the first key without the
        // prefix ends the matching range.
        if (std::string_view(e.callKey.data(), head.size()) != head) return false;
        std::string call = e.call();
        // Duplicates are only compared against the last item, so entries of one call must arrive
        // next to each other.
        if (out.empty() || out.back().text != call) {
            // The limit is checked only when a new call would be added; further entries of the
            // last call still set its band and class flag.
            if (out.size() >= limit) {
                full = true;
                return false;
            }
            out.push_back({call, false});
        }
        if (e.band() == q.band && e.rstClass() == q.rstClass) out.back().sameBandClass = true;
        return true;
    });
    // A full list, or no reference lists, leaves the list entries out.
    if (full || !lists) return out;
    auto room = [&] { return out.size() < limit; };
    auto listed = [&](const std::string& text) {
        return std::any_of(out.begin(), out.end(), [&](const SimilarCall& c) { return c.text == text; });
    };
    if (q.master) {
        auto master = lists->masters();
        // Master calls are sorted and matched on the key-length head; calls already shown are not
        // added again.
        auto it = std::lower_bound(master->calls.begin(), master->calls.end(), head);
        for (; it != master->calls.end() && it->compare(0, head.size(), head) == 0 && room(); ++it)
            if (!listed(*it)) out.push_back({*it, false});
    }
    auto fromList = [&](const CallValueList& list, const char* between) {
        auto it = std::lower_bound(list.entries.begin(), list.entries.end(), typed,
                                   [](const ListEntry& e, const std::string& t) { return e.call < t; });
        // Locator and manager entries match the whole typed text and are not checked against calls
        // already listed, so a call may appear both bare and with its value.
        for (; it != list.entries.end() && it->call.compare(0, typed.size(), typed) == 0 && room(); ++it)
            out.push_back({it->call + between + it->value, false});
    };
    if (q.locator) fromList(*lists->locators(), " ");
    if (q.manager) fromList(*lists->managers(), " via ");
    return out;
}

}  // namespace orvane
