/*
 * Counts QSOs per country entity, per locator square and per IOTA reference, each by band and
 * class, plus QSL-sent and card-received totals, all under one mutex. reset binds a country table,
 * builds the prefix index from it and zeroes every counter. AddQso and RemoveQso both go through
 * change with a sign of +1 or -1, so adding and removing a record touch the same cells. Readers
 * copy out single cells or the whole square table under the lock.
 */
#include "awards/WorkedStatistics.h"

#include <algorithm>
#include <limits>

#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "country/CountryTables.h"

namespace orvane {

namespace {

constexpr std::size_t kSquares = 18 * 18 * 10 * 10;

// There is no range check here: callers pass only text that IsCountedSquare accepted.
std::size_t SquareNumber(std::string_view s) {
    return ((static_cast<std::size_t>(s[0] - 'A') * 18 + static_cast<std::size_t>(s[1] - 'A')) * 10 +
            static_cast<std::size_t>(s[2] - '0')) * 10 + static_cast<std::size_t>(s[3] - '0');
}

// Any band outside 0..17 is counted on the last band.
int BandOf(int band) { return band >= 0 && band < kStatBands ? band : kStatBands - 1; }

template <class T>
void Step(T& counter, int sign) {
    // Counts stop at the type's maximum going up and at 0 going down, so the 8-bit square counters
    // stay at 255 instead of wrapping.
    if (sign > 0) {
        if (counter < std::numeric_limits<T>::max()) ++counter;
    } else if (counter > 0) {
        --counter;
    }
}

}  // namespace

bool IsCountedSquare(std::string_view l) {
    return l.size() >= 4 && l[0] >= 'A' && l[0] <= 'R' && l[1] >= 'A' && l[1] <= 'R' && l[2] >= '0' && l[2] <= '9' &&
           l[3] >= '0' && l[3] <= '9';
}

WorkedStatistics::WorkedStatistics()
    : squares_(kSquares * kStatBands * kStatClasses),
      iotas_(static_cast<std::size_t>(kIotaContinents) * kIotaNumbers * kStatBands * kStatClasses) {}

void WorkedStatistics::reset(std::shared_ptr<const CountryTables> tables) {
    std::lock_guard lock(mutex_);
    tables_ = std::move(tables);
    entryOfPrefix_.clear();
    const int n = tables_ ? tables_->entryCount() : 0;
    // Walking from the last entry to the first lets a lower entry overwrite a higher one with the
    // same prefix. Entries are numbered from 1.
    for (int e = n; e >= 1; --e) entryOfPrefix_[tables_->entry(e).prefix] = e;  // the first one wins
    // Entity cells are resized to the new table. Square and IOTA cells keep the fixed size set in
    // the constructor and are only zeroed.
    entities_.assign(static_cast<std::size_t>(n) * kStatBands * kStatColumns, StatCell{});
    std::fill(squares_.begin(), squares_.end(), SquareCell{});
    std::fill(iotas_.begin(), iotas_.end(), IotaCell{});
    qslSent_ = 0;
    cardsReceived_ = 0;
}

int WorkedStatistics::EntryOfCountry(std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    auto it = entryOfPrefix_.find(std::string(TrimBlanks(prefix)));
    return it == entryOfPrefix_.end() ? 0 : it->second;
}

int WorkedStatistics::entityCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entities_.size() / (kStatBands * kStatColumns));
}

void WorkedStatistics::AddQso(const QsoRecord& rec) { change(rec, +1); }
void WorkedStatistics::RemoveQso(const QsoRecord& rec) { change(rec, -1); }

void WorkedStatistics::change(const QsoRecord& rec, int sign) {
    // Class, band and flags come from the record alone, so they are worked out before the lock is
    // taken.
    const int c = RstClass(rec.mode);
    const int b = BandOf(rec.band);
    const bool card = rec.qslFlags & qsl::kReceived;
    const bool lotw = rec.qslFlags & qsl::kLotw;
    std::lock_guard lock(mutex_);
    if (rec.qslFlags & qsl::kSent) qslSent_ += sign;
    if (card) cardsReceived_ += sign;
    // The QSL totals are plain longs: they move by the sign and are then held at 0 or above.
    qslSent_ = std::max(qslSent_, 0L);
    cardsReceived_ = std::max(cardsReceived_, 0L);

    if (std::string_view loc = rec.locator.view(); IsCountedSquare(loc)) {
        SquareCell& s = squares_[(SquareNumber(loc) * kStatBands + static_cast<std::size_t>(b)) * kStatClasses +
                                 static_cast<std::size_t>(c)];
        Step(s.worked, sign);
        // A square or IOTA reference counts as confirmed by either a card or LOTW; the entity
        // cells below keep the two apart.
        if (card || lotw) Step(s.confirmed, sign);
    }
    if (rec.iotaNumber >= 1 && rec.iotaNumber <= kIotaNumbers && rec.iotaContinent < kIotaContinents) {
        // Numbers 1..300 are stored from index 0 within their continent.
        IotaCell& i = iotas_[((static_cast<std::size_t>(rec.iotaContinent) * kIotaNumbers + rec.iotaNumber - 1) *
                                  kStatBands + static_cast<std::size_t>(b)) * kStatClasses + static_cast<std::size_t>(c)];
        Step(i.worked, sign);
        if (card || lotw) Step(i.confirmed, sign);
    }
    std::string_view country = TrimBlanks(rec.country.view());
    // Blank or unknown country text skips only the entity count; the square and IOTA counts are
    // already done.
    if (country.empty()) return;
    auto it = entryOfPrefix_.find(std::string(country));
    if (it == entryOfPrefix_.end()) return;
    StatCell& cell = entities_[((static_cast<std::size_t>(it->second) - 1) * kStatBands + static_cast<std::size_t>(b)) *
                                   kStatColumns + static_cast<std::size_t>(c)];
    Step(cell.worked, sign);
    if (card) Step(cell.card, sign);
    if (lotw) Step(cell.lotw, sign);
}

StatCell WorkedStatistics::cell(int entry, int band, int column) const {
    std::lock_guard lock(mutex_);
    std::size_t i = ((static_cast<std::size_t>(entry) - 1) * kStatBands + static_cast<std::size_t>(band)) * kStatColumns +
                    static_cast<std::size_t>(column);
    // Any entry, band or column outside the table gives a zero cell.
    if (entry < 1 || band < 0 || band >= kStatBands || column < 0 || column >= kStatColumns || i >= entities_.size())
        return {};
    return entities_[i];
}

SquareCell WorkedStatistics::square(std::string_view square, int band, int cls) const {
    if (!IsCountedSquare(square) || band < 0 || band >= kStatBands || cls < 0 || cls >= kStatClasses) return {};
    std::lock_guard lock(mutex_);
    return squares_[(SquareNumber(square) * kStatBands + static_cast<std::size_t>(band)) * kStatClasses +
                    static_cast<std::size_t>(cls)];
}

std::vector<SquareCell> WorkedStatistics::squares() const {
    std::lock_guard lock(mutex_);
    return squares_;
}

IotaCell WorkedStatistics::iota(int continent, int number, int band, int cls) const {
    if (continent < 0 || continent >= kIotaContinents || number < 1 || number > kIotaNumbers || band < 0 ||
        band >= kStatBands || cls < 0 || cls >= kStatClasses)
        return {};
    std::lock_guard lock(mutex_);
    return iotas_[((static_cast<std::size_t>(continent) * kIotaNumbers + static_cast<std::size_t>(number) - 1) *
                       kStatBands + static_cast<std::size_t>(band)) * kStatClasses + static_cast<std::size_t>(cls)];
}

long WorkedStatistics::qslSent() const {
    std::lock_guard lock(mutex_);
    return qslSent_;
}

long WorkedStatistics::cardsReceived() const {
    std::lock_guard lock(mutex_);
    return cardsReceived_;
}

}  // namespace orvane
