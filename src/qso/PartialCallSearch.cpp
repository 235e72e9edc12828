/*
 * Finds calls that hold the typed pattern anywhere but at their start. The worked index's matches
 * come first; then, as searchBits chooses, entries of the master, locator and manager lists fill
 * the remaining room up to a limit. A worker thread runs the newest request: request() stores it
 * and raises a generation number under the mutex, and the thread wakes and copies it. It then
 * searches with a stop check that fires once the generation moves on, and delivers only while its
 * generation is still the current one. The destructor sets stopping_ and joins, so deliver does
 * not run after destruction.
 */
#include "qso/PartialCallSearch.h"

#include <algorithm>
#include <set>

#include "base/TextHelpers.h"
#include "country/ReferenceLists.h"
#include "qso/WorkedIndex.h"
#include "platform/ThreadActivity.h"

namespace orvane {

namespace {

// Holds the pattern somewhere, but does not begin with it (an empty pattern: every call).
bool HoldsInside(std::string_view call, std::string_view pattern) {
    // The locator search relies on this when only a square is typed: every call then passes and
    // the square alone decides.
    if (pattern.empty()) return true;
    return !call.starts_with(pattern) && call.find(pattern) != std::string_view::npos;
}

}  // namespace

// Only the first kCallKeyLength typed characters count; lower-case letters, blanks and other signs
// are dropped, e.g. "DL-1ABC" gives "DL1ABC".
std::string PartialPattern(std::string_view typed) {
    std::string pattern;
    for (char c : typed.substr(0, kCallKeyLength))
        if (c == '/' || IsAsciiDigit(c) || (c >= 'A' && c <= 'Z')) pattern += c;
    return pattern;
}

std::vector<SimilarCall> PartialSearch(const WorkedIndex& index, const ReferenceLists* lists,
                                       const PartialSearchRequest& r, std::size_t limit,
                                       const std::function<bool()>& stop) {
    std::vector<SimilarCall> out;
    const std::string pattern = PartialPattern(r.call);
    // A square longer than 4 characters skips the index search; any square at all keeps the master
    // and manager lists out, since their entries carry no locator.
    const std::string square = UpperText(TrimBlanks(std::string_view(r.locator).substr(0, 6)));
    std::set<std::string> calls;
    // The index is searched only with at least two pattern or square characters; a single
    // character searches nothing here.
    if ((pattern.size() >= 2 || square.size() >= 2) && square.size() <= 4) {
        for (ContainingCall& c : index.CallsContaining(pattern, square, r.band, r.rstClass, limit, stop)) {
            // Remembered so that the master list does not add a call the index already gave.
            calls.insert(c.call);
            out.push_back({std::move(c.call), c.sameBandClass});
        }
    }
    // A stop between phases returns what the index found; without lists the index results are all
    // there is.
    if (!lists || (stop && stop())) return out;
    // Checked before each list entry, so the lists never push the total past limit; the index call
    // itself receives limit.
    auto room = [&] { return out.size() < limit; };
    if ((r.searchBits & worksearch::kMaster) && pattern.size() >= 2 && square.empty()) {
        const auto master = lists->masters();
        for (const std::string& call : master->calls) {
            if (!room()) break;
            if (HoldsInside(call, pattern) && !calls.count(call)) out.push_back({call, false});
        }
    }
    if ((r.searchBits & worksearch::kLocator) && (pattern.size() >= 2 || square.size() >= 2)) {
        const auto locators = lists->locators();
        for (const ListEntry& e : locators->entries) {
            if (!room()) break;
            // starts_with an empty square is true, so with no locator typed only the pattern
            // decides; the entry is shown as call and locator, e.g. "DL1ABC JO62QM".
            if (std::string_view(e.value).starts_with(square) && HoldsInside(e.call, pattern))
                out.push_back({e.call + " " + e.value, false});
        }
    }
    if ((r.searchBits & worksearch::kManager) && pattern.size() >= 2 && square.empty()) {
        const auto managers = lists->managers();
        for (const ListEntry& e : managers->entries) {
            if (!room()) break;
            // Shown as call and manager, e.g. "DL1ABC via DL2XYZ".
            if (HoldsInside(e.call, pattern)) out.push_back({e.call + " via " + e.value, false});
        }
    }
    return out;
}

PartialSearchWorker::PartialSearchWorker(const WorkedIndex& index, const ReferenceLists* lists, Deliver deliver)
    : index_(index), lists_(lists), deliver_(std::move(deliver)), thread_([this] { run(); }) {}

PartialSearchWorker::~PartialSearchWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the thread cannot check the predicate, miss the flag and then
        // sleep for good.
        stopping_ = true;
    }
    wake_.notify_all();
    // A search in progress sees stopping_ through its stale check and ends early, so the join does
    // not wait for a whole search.
    thread_.join();
}

std::uint64_t PartialSearchWorker::request(PartialSearchRequest request) {
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(request);
        // Every call gets a new number, even for a request equal to the last one; a search already
        // running sees the change and is dropped.
        generation = ++generation_;
    }
    wake_.notify_all();
    return generation;
}

std::uint64_t PartialSearchWorker::current() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

void PartialSearchWorker::run() {
    ThreadActivityScope activity("Partial call search");
    // done is the last generation taken; the wait ends when a newer one exists or on stopping.
    std::uint64_t done = 0;
    for (;;) {
        PartialSearchRequest request;
        std::uint64_t generation;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != done; });
            if (stopping_) return;
            // Several requests that arrive between wakes collapse into one: only the newest
            // pending_ is copied, with its generation.
            generation = done = generation_;
            request = pending_;
        }
        auto stale = [&] {
            std::lock_guard lock(mutex_);
            return stopping_ || generation_ != generation;
        };
        // The search runs without the lock held, so request() and current() are never blocked by
        // it; stale takes the lock only briefly at each check.
        std::vector<SimilarCall> calls = PartialSearch(index_, lists_, request, kMaxSimilarCalls, stale);
        {
            std::lock_guard lock(mutex_);
            // Checked once more after the search, because a request may have come after the last
            // stale check inside it.
            if (stopping_ || generation_ != generation) continue;  // a newer request is waiting
        }
        // Called outside the lock, so deliver may call request() or current() without deadlocking
        // on the non-recursive mutex.
        deliver_(generation, std::move(calls));
    }
}

}  // namespace orvane
