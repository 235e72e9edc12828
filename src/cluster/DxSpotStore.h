// The spots of the run: a ring of 5000 with the list of those shown, oldest first, under one
// reader/writer lock. The intake (the TNC and file thread, the telnet client and the network on
// the main thread) and the evaluation write; painting, the window's timer and the take-over
// read copies. Duplicates are found through a set of keys, so the intake does not walk the ring.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "cluster/DxSpot.h"
#include "cluster/SpotLine.h"

namespace orvane {

inline constexpr std::size_t kSpotCapacity = 5000;

enum class SpotIntake { Stored, Duplicate };

// What the window needs of one shown entry: the entry and a copy of its spot.
struct DisplayRow {
    DisplayEntry entry;
    DxSpot spot;
};

// The judgement of one spot: a display entry, or none when a filter hides it.
using SpotEvaluator = std::function<std::optional<DisplayEntry>(const DxSpot&)>;

// The spot's minute of the day against now: more than 60 minutes ahead means yesterday.
std::int64_t SpotTimeOf(int spotMinuteOfDay, std::int64_t nowMinutes);

class DxSpotStore {
public:
    explicit DxSpotStore(std::size_t capacity = kSpotCapacity);

    // Dated against now (minutes since the day origin); a spot equal to a stored one in time
    // text, call, frequency and comment is a duplicate and dropped. The oldest spot leaves a
    // full ring, and its list entry with it.
    SpotIntake add(const SpotFields& fields, std::int64_t nowMinutes, std::uint64_t* sequence = nullptr);
    // Takes the spot out of the store (Delete in the list); a re-evaluation follows.
    bool remove(std::uint64_t sequence);

    // Incremental: entries older than the cut-off leave, then each spot not yet evaluated is
    // judged. Full (or after requestReevaluation): the list is built anew from the oldest spot.
    // Each spot is judged by sequence number, so a wrapped ring judges none twice and misses none.
    void evaluate(const SpotEvaluator& judge, std::int64_t cutoffMinutes, bool full = false);
    void requestReevaluation() { reevaluate_ = true; }
    bool reevaluationRequested() const { return reevaluate_; }

    std::size_t spotCount() const;
    std::size_t entryCount() const;
    std::optional<DxSpot> spot(std::uint64_t sequence) const;
    std::vector<DxSpot> spots() const;  // oldest first, deleted ones left out
    std::vector<DisplayRow> rows(std::size_t first, std::size_t count) const;
    std::optional<DisplayRow> row(std::size_t index) const;

    // The list's cursor and its first visible entry: they follow when entries before them leave.
    int selected() const;
    void setSelected(int index);
    int firstVisible() const;
    void setFirstVisible(int index);

    // Set under the lock, taken by the window's timer.
    bool takeListChanged() { return listChanged_.exchange(false); }
    bool takeCountersChanged() { return countersChanged_.exchange(false); }

    std::shared_mutex& lock() const { return mutex_; }

private:
    DxSpot* slot(std::uint64_t sequence);
    const DxSpot* slot(std::uint64_t sequence) const;
    static std::string keyOf(const DxSpot& spot);
    void forget(DxSpot& spot);
    void dropEntriesUpTo(std::uint64_t sequence);
    void eraseEntries(const std::function<bool(const DisplayEntry&)>& gone);

    const std::size_t capacity_;
    mutable std::shared_mutex mutex_;
    // All below written under mutex_.
    std::vector<DxSpot> ring_;
    std::uint64_t newest_ = 0;  // sequence of the newest spot, 0 before the first
    std::size_t count_ = 0;
    std::unordered_map<std::string, int> keys_;
    std::deque<DisplayEntry> entries_;
    std::uint64_t lastEvaluated_ = 0;
    std::int64_t lastCutoff_ = INT64_MIN;
    int selected_ = -1;
    int firstVisible_ = 0;
    std::atomic<bool> reevaluate_{false};
    std::atomic<bool> listChanged_{false};
    std::atomic<bool> countersChanged_{false};
};

}  // namespace orvane
