/*
 * Keeps spots in a ring addressed by a sequence number that only grows: slot (sequence - 1) modulo
 * capacity holds a spot only while the sequence is among the newest count_. add evicts the oldest
 * spot and its list entries when the ring is full; remove empties the call, which marks the slot
 * deleted. evaluate appends display entries in sequence order, and the cursor and first visible
 * row shift when entries before them leave. Writers take the unique lock; readers take the shared
 * one and receive copies.
 */
#include "cluster/DxSpotStore.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace orvane {

// More than an hour past the present minute of the day means yesterday. Example: now 00:30 of day
// 10 (14430) and a spot at 23:50 (1430 > 90) give 9 x 1440 + 1430 = 14390; a spot at 01:20 stays
// on day 10.
std::int64_t SpotTimeOf(int spotMinuteOfDay, std::int64_t nowMinutes) {
    std::int64_t day = nowMinutes / 1440;
    std::int64_t nowOfDay = nowMinutes % 1440;
    if (spotMinuteOfDay > nowOfDay + 60) --day;
    return day * 1440 + spotMinuteOfDay;
}

DxSpotStore::DxSpotStore(std::size_t capacity) : capacity_(capacity), ring_(capacity) {}

// Null for 0, for a sequence not yet given and for one already pushed out; a deleted spot still
// has its slot, so callers test the call.
DxSpot* DxSpotStore::slot(std::uint64_t sequence) {
    if (sequence == 0 || sequence > newest_ || newest_ - sequence >= count_) return nullptr;
    return &ring_[(sequence - 1) % capacity_];
}

const DxSpot* DxSpotStore::slot(std::uint64_t sequence) const {
    return const_cast<DxSpotStore*>(this)->slot(sequence);
}

// The separator keeps text from moving across a field border into an equal key; the spotter is
// left out, so one spot from two spotters is a duplicate.
std::string DxSpotStore::keyOf(const DxSpot& spot) {
    std::string key;
    key.reserve(spot.timeText.size() + spot.call.size() + spot.comment.size() + 24);
    key += spot.timeText;
    key += '\x1f';
    key += spot.call;
    key += '\x1f';
    key += std::to_string(spot.frequencyHz);
    key += '\x1f';
    key += spot.comment;
    return key;
}

// An empty call means the key is already gone; a key leaves the map at count zero, so an equal
// spot can be stored again.
void DxSpotStore::forget(DxSpot& spot) {
    if (spot.call.empty()) return;
    if (auto it = keys_.find(keyOf(spot)); it != keys_.end() && --it->second <= 0) keys_.erase(it);
    spot.call.clear();
}

// Example: cursor 5 of 8 entries, and entries 2 and 5 leave; one of them was before it, so the
// cursor becomes 4, the entry that was at 6. A removed cursor past the new end falls back to the
// last entry.
void DxSpotStore::eraseEntries(const std::function<bool(const DisplayEntry&)>& gone) {
    int before = 0, beforeFirst = 0, index = 0;
    bool selectedGone = false;
    auto kept = std::remove_if(entries_.begin(), entries_.end(), [&](const DisplayEntry& e) {
        bool g = gone(e);
        if (g) {
            if (index < selected_) ++before;
            if (index == selected_) selectedGone = true;
            if (index < firstVisible_) ++beforeFirst;
        }
        ++index;
        return g;
    });
    if (kept == entries_.end()) return;
    entries_.erase(kept, entries_.end());
    selected_ -= before;
    if (selectedGone && selected_ >= static_cast<int>(entries_.size())) selected_ = static_cast<int>(entries_.size()) - 1;
    firstVisible_ = std::max(0, firstVisible_ - beforeFirst);
    listChanged_ = true;
}

// Entries are in sequence order, so those of evicted spots sit at the front; a cursor of -1 stays
// -1.
void DxSpotStore::dropEntriesUpTo(std::uint64_t sequence) {
    int dropped = 0;
    while (!entries_.empty() && entries_.front().sequence <= sequence) {
        entries_.pop_front();
        ++dropped;
    }
    if (dropped == 0) return;
    selected_ = std::max(selected_ < 0 ? -1 : 0, selected_ - dropped);
    if (entries_.empty()) selected_ = -1;
    firstVisible_ = std::max(0, firstVisible_ - dropped);
    listChanged_ = true;
}

SpotIntake DxSpotStore::add(const SpotFields& fields, std::int64_t nowMinutes, std::uint64_t* sequence) {
    DxSpot spot;
    spot.spotTime = SpotTimeOf(fields.minuteOfDay, nowMinutes);
    spot.frequencyHz = fields.frequencyHz;
    spot.call = fields.call;
    spot.timeText = fields.timeText;
    spot.comment = fields.comment;
    spot.spotter = fields.spotter;
    std::string key = keyOf(spot);

    std::unique_lock lock(mutex_);
    if (keys_.count(key)) return SpotIntake::Duplicate;
    // The new sequence then reuses the evicted slot: with capacity 5000, sequence 5001 takes the
    // slot of sequence 1.
    if (count_ == capacity_) {
        std::uint64_t oldest = newest_ - count_ + 1;
        forget(ring_[(oldest - 1) % capacity_]);
        dropEntriesUpTo(oldest);
        --count_;
    }
    spot.sequence = ++newest_;
    ++count_;
    keys_[key]++;
    ring_[(spot.sequence - 1) % capacity_] = std::move(spot);
    if (sequence) *sequence = newest_;
    countersChanged_ = true;
    return SpotIntake::Stored;
}

bool DxSpotStore::remove(std::uint64_t sequence) {
    std::unique_lock lock(mutex_);
    DxSpot* spot = slot(sequence);
    // count_ is unchanged; the slot stays in the ring with an empty call, which spotCount, spot
    // and spots skip.
    if (!spot || spot->call.empty()) return false;
    forget(*spot);
    eraseEntries([sequence](const DisplayEntry& e) { return e.sequence == sequence; });
    reevaluate_ = true;
    countersChanged_ = true;
    return true;
}

void DxSpotStore::evaluate(const SpotEvaluator& judge, std::int64_t cutoffMinutes, bool full) {
    std::unique_lock lock(mutex_);
    if (reevaluate_.exchange(false)) full = true;
    std::uint64_t oldest = newest_ - count_ + 1;
    std::uint64_t from;
    if (full) {
        if (!entries_.empty()) listChanged_ = true;
        entries_.clear();
        from = oldest;
    } else {
        if (cutoffMinutes != lastCutoff_) {
            eraseEntries([this, cutoffMinutes](const DisplayEntry& e) {
                const DxSpot* s = slot(e.sequence);
                return !s || s->spotTime < cutoffMinutes;
            });
        }
        // Starting no lower than the oldest skips spots that were evicted before they were judged.
        from = std::max(lastEvaluated_ + 1, oldest);
    }
    lastCutoff_ = cutoffMinutes;
    // The judge runs under the exclusive lock, so it must not call this store's locking members.
    for (std::uint64_t seq = from; seq <= newest_; ++seq) {
        const DxSpot& spot = ring_[(seq - 1) % capacity_];
        if (spot.call.empty() || spot.spotTime < cutoffMinutes) continue;
        if (std::optional<DisplayEntry> entry = judge(spot)) {
            entry->sequence = seq;
            entries_.push_back(std::move(*entry));
            listChanged_ = true;
        }
    }
    lastEvaluated_ = newest_;
    // A full rebuild may shorten the list, so the cursor and first row are pulled back inside it.
    if (selected_ >= static_cast<int>(entries_.size())) selected_ = static_cast<int>(entries_.size()) - 1;
    if (firstVisible_ >= static_cast<int>(entries_.size())) firstVisible_ = std::max(0, static_cast<int>(entries_.size()) - 1);
    countersChanged_ = true;
}

std::size_t DxSpotStore::spotCount() const {
    std::shared_lock lock(mutex_);
    return static_cast<std::size_t>(std::count_if(ring_.begin(), ring_.end(), [](const DxSpot& s) { return !s.call.empty(); }));
}

std::size_t DxSpotStore::entryCount() const {
    std::shared_lock lock(mutex_);
    return entries_.size();
}

std::optional<DxSpot> DxSpotStore::spot(std::uint64_t sequence) const {
    std::shared_lock lock(mutex_);
    const DxSpot* s = slot(sequence);
    if (!s || s->call.empty()) return std::nullopt;
    return *s;
}

std::vector<DxSpot> DxSpotStore::spots() const {
    std::shared_lock lock(mutex_);
    std::vector<DxSpot> out;
    out.reserve(count_);
    for (std::uint64_t seq = newest_ - count_ + 1; seq <= newest_ && count_ > 0; ++seq)
        if (const DxSpot& s = ring_[(seq - 1) % capacity_]; !s.call.empty()) out.push_back(s);
    return out;
}

// Entries whose spot has left the ring are skipped and do not count toward count.
std::vector<DisplayRow> DxSpotStore::rows(std::size_t first, std::size_t count) const {
    std::shared_lock lock(mutex_);
    std::vector<DisplayRow> out;
    for (std::size_t i = first; i < entries_.size() && out.size() < count; ++i)
        if (const DxSpot* s = slot(entries_[i].sequence)) out.push_back({entries_[i], *s});
    return out;
}

std::optional<DisplayRow> DxSpotStore::row(std::size_t index) const {
    std::vector<DisplayRow> one = rows(index, 1);
    if (one.empty()) return std::nullopt;
    return one.front();
}

int DxSpotStore::selected() const {
    std::shared_lock lock(mutex_);
    return selected_;
}

void DxSpotStore::setSelected(int index) {
    std::unique_lock lock(mutex_);
    // With an empty list the cursor becomes -1.
    selected_ = std::clamp(index, -1, static_cast<int>(entries_.size()) - 1);
}

int DxSpotStore::firstVisible() const {
    std::shared_lock lock(mutex_);
    return firstVisible_;
}

void DxSpotStore::setFirstVisible(int index) {
    std::unique_lock lock(mutex_);
    firstVisible_ = std::clamp(index, 0, std::max(0, static_cast<int>(entries_.size()) - 1));
}

}  // namespace orvane
