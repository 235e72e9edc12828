// The worked statistics of the awards: per entity of the country table 18 bands x 4 mode
// columns x {worked, card, LOTW}; per square and per IOTA reference worked and confirmed per
// band and class; the running QSL-sent and card-received counts. One add and one remove
// routine keep them all, for every QSO that enters or leaves the in-memory tables.
//
// The loader thread adds while the main thread reads and changes: every access takes the
// plain lock of the statistics.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class CountryTables;

inline constexpr int kStatBands = 18;
inline constexpr int kStatColumns = 4;  // CW, FONE, REST, and MIXED (not counted; the window's total)
inline constexpr int kStatClasses = 3;
inline constexpr int kIotaContinents = 7;
inline constexpr int kIotaNumbers = 300;

struct StatCell {
    std::int32_t worked = 0;
    std::int32_t card = 0;
    std::int32_t lotw = 0;
    bool operator==(const StatCell&) const = default;
};

struct SquareCell {
    std::uint8_t worked = 0;  // both saturate at 255
    std::uint8_t confirmed = 0;
    bool operator==(const SquareCell&) const = default;
};

struct IotaCell {
    std::uint16_t worked = 0;
    std::uint16_t confirmed = 0;
    bool operator==(const IotaCell&) const = default;
};

// "JO62": letter A-R, letter A-R, digit, digit (as stored, upper case).
bool IsCountedSquare(std::string_view locator);

class WorkedStatistics {
public:
    WorkedStatistics();

    // A freshly loaded country table: all counters start at 0, sized for its entities.
    void reset(std::shared_ptr<const CountryTables> tables);

    void AddQso(const QsoRecord& rec);
    // The exact reverse of AddQso; counters never go below 0.
    void RemoveQso(const QsoRecord& rec);

    // The first entity whose prefix equals the text; 0 when none (the index's country number).
    int EntryOfCountry(std::string_view prefix) const;
    int entityCount() const;

    StatCell cell(int entry, int band, int column) const;
    SquareCell square(std::string_view square, int band, int cls) const;
    // Every square's cells at once, squares in AA00...RR99 order, then bands, then classes:
    // one lock for a whole map, not one per cell.
    std::vector<SquareCell> squares() const;
    IotaCell iota(int continent, int number, int band, int cls) const;
    long qslSent() const;
    long cardsReceived() const;

private:
    void change(const QsoRecord& rec, int sign);

    mutable std::mutex mutex_;
    // All below under mutex_.
    std::shared_ptr<const CountryTables> tables_;
    std::unordered_map<std::string, int> entryOfPrefix_;
    std::vector<StatCell> entities_;    // (entry - 1) x bands x columns
    std::vector<SquareCell> squares_;   // 18 x 18 x 10 x 10 squares x bands x classes
    std::vector<IotaCell> iotas_;       // continents x numbers x bands x classes
    long qslSent_ = 0;
    long cardsReceived_ = 0;
};

}  // namespace orvane
