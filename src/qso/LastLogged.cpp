/*
 * Builds the Undo Log rows by reading the log file backwards in blocks of kLastLoggedRows
 * fixed-size records. Each record is decoded and deleted ones are skipped, until kLastLoggedRows
 * rows exist or the file's start is reached. MakeLastLoggedRow formats one record; it adds
 * distance and bearing only from 6 m up and only when both locators are valid. Rows are gathered
 * newest first and reversed for the downwards view. The caption stays " No log" unless at least
 * one row is found.
 */
#include "qso/LastLogged.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/TextHelpers.h"
#include "base/Bands.h"
#include "base/Frequency.h"
#include "base/GreatCircle.h"
#include "base/Locator.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

constexpr std::string_view kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kFirstDistanceBand = 9;  // 6 m: above it the locator tells where the station was

}  // namespace

LastLoggedRow MakeLastLoggedRow(const QsoRecord& rec, int recordIndex, std::string_view ownLocator) {
    LastLoggedRow row;
    row.recordIndex = recordIndex;
    char buf[16];
    // A month outside 1..12 leaves the date empty instead of indexing past the month names.
    if (rec.date.month >= 1 && rec.date.month <= 12) {
        std::snprintf(buf, sizeof buf, "%02u", static_cast<unsigned>(rec.date.day));
        row.date = std::string(kMonths[rec.date.month - 1]) + " " + buf;
    }
    // The % 100 keeps each field to at most two digits, so the text always fits the buffer.
    std::snprintf(buf, sizeof buf, "%02u:%02u", static_cast<unsigned>(rec.utc1.hour % 100),
                  static_cast<unsigned>(rec.utc1.minute % 100));
    row.time = buf;
    row.call = std::string(TrimBlanks(rec.callSign.view()));
    row.frequency = FrequencyText(rec.band, rec.frequencyHz);
    row.mode = std::string(TrimBlanks(ModeText(rec.mode, rec.remarks.view())));
    const std::string theirs(TrimBlanks(rec.locator.view()));
    const std::string own(TrimBlanks(ownLocator));
    double toLon = 0, toLat = 0, fromLon = 0, fromLat = 0;
    if (rec.band >= kFirstDistanceBand && rec.band < kUnknownBand && IsValidLocator(theirs) &&
        IsValidLocator(own) && LocatorToPosition(theirs, toLon, toLat) && LocatorToPosition(own, fromLon, fromLat)) {
        double km = 0, deg = 0;
        GreatCircle(toLon, toLat, fromLon, fromLat, km, deg);
        // Both values are rounded, and the bearing is then taken modulo 360, so 359.6 shows as 0
        // rather than 360.
        row.distance = std::to_string(std::lround(km)) + "km ";
        row.direction = std::to_string(std::lround(deg) % 360) + "\xB0";
    }
    return row;
}

LastLoggedList LastLogged(FileSystem& fs, const std::string& dataDirectory, const std::string& fileName,
                          std::string_view ownLocator, bool downwards) {
    LastLoggedList list;
    list.caption = std::string(kNoLogCaption);
    auto opened = fs.open(ResolveNoCase(fs, dataDirectory, fileName), FileSystem::Open::Existing);
    if (!opened.ok()) return list;
    auto size = fs.size(opened.value);
    // A failed size query gives 0 records and an empty list; the division ignores a partial record
    // at the end. Example: with 250 records and 10 deleted among the last 100, records 249..150
    // give 90 rows, then only 149..140 of the next block are taken.
    std::int64_t next = size.ok() ? static_cast<std::int64_t>(size.value / kQsoRecordSize) : 0;
    // From the end backwards, a block at a time, until enough QSOs are found: deleted records
    // in between take no row.
    constexpr std::int64_t kBlock = static_cast<std::int64_t>(kLastLoggedRows);
    std::vector<std::uint8_t> block;
    QsoRecord rec;
    while (next > 0 && list.rows.size() < kLastLoggedRows) {
        const std::int64_t first = std::max<std::int64_t>(0, next - kBlock);
        block.resize(static_cast<std::size_t>(next - first) * kQsoRecordSize);
        auto r = fs.readAt(opened.value, block.data(), block.size(), static_cast<std::uint64_t>(first) * kQsoRecordSize);
        // A failed or short read ends the scan and keeps the rows found so far.
        if (!r.ok() || r.value != block.size()) break;
        for (std::int64_t i = next - 1; i >= first && list.rows.size() < kLastLoggedRows; --i) {
            const std::uint8_t* bytes = block.data() + static_cast<std::size_t>(i - first) * kQsoRecordSize;
            DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes, kQsoRecordSize), rec);
            if (!rec.deleted()) list.rows.push_back(MakeLastLoggedRow(rec, static_cast<int>(i), ownLocator));
        }
        next = first;
    }
    (void)fs.close(opened.value);
    // Rows were collected newest first; reversing puts the newest at the bottom.
    if (downwards) std::reverse(list.rows.begin(), list.rows.end());
    if (!list.rows.empty()) list.caption = std::string(kLastLoggedCaption);
    return list;
}

}  // namespace orvane
