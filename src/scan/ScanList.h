// The item scans of the "Scan" menu: districts of one country, CQ and ITU zones, the
// references of an award and the WAE countries, each per band and mode class, read from every
// log file. Confirmed QSOs are taken first, so that they come first among an item's QSOs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "awards/AwardMatrix.h"
#include "log/QsoRecord.h"

namespace orvane {

class CountryTables;
class FileSystem;
class LogFiles;
class Progress;

inline constexpr int kScanListCapacity = 5000;
inline constexpr int kScanCellLimit = 21;
inline constexpr std::size_t kScanItemLength = 11;
inline constexpr std::string_view kScanExportFile = "ScanRslt.TXT";
inline constexpr std::string_view kScanExportTitle = "Choose file name for export of scan results";

namespace scanmsg {
inline constexpr std::string_view kOverflow = "List overflow. Some entries skipped.";
inline constexpr std::string_view kReading = "Reading log files.";
inline constexpr std::string_view kWait = "Please wait ...";
}  // namespace scanmsg

struct ScanRef {
    std::uint16_t fileIndex = 0;
    std::int32_t recordIndex = 0;
    bool operator==(const ScanRef&) const = default;
};

struct ScanCell {
    std::uint8_t count = 0;  // up to 21
    std::uint8_t cards = 0;
    std::vector<ScanRef> refs;  // up to 21, confirmed QSOs first
};

struct ScanItem {
    std::string text;
    // band x 3 + class; on the heap, so that sorting an item in moves only a few pointers
    std::vector<ScanCell> cells = std::vector<ScanCell>(kBandCount * 3);
    const ScanCell& cell(int band, int cls) const { return cells[static_cast<std::size_t>(band * 3 + cls)]; }
};

// At most 5000 items, kept sorted by their text.
class ScanList {
public:
    // An item with empty cells (the zones that were never worked stay in the list).
    void preset(std::string_view text);
    // One QSO of an item: a new item is sorted in; a full list drops the QSO (overflowed()).
    // The 22nd QSO of an item's cell is neither counted nor kept.
    void add(std::string_view text, int band, int cls, bool card, ScanRef ref);
    // The QSO only when its item exists (the WAE scan takes its preset items only).
    void addExisting(std::string_view text, int band, int cls, bool card, ScanRef ref);
    bool has(std::string_view text) const;
    // A whole list at once (a counted scan): items sorted by their text, each text once.
    void adopt(std::vector<ScanItem> sortedItems, bool overflowed);
    const std::vector<ScanItem>& items() const { return items_; }
    bool overflowed() const { return overflow_; }

private:
    // Finds the views of a text without making a string of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    ScanItem* find(std::string_view text);
    ScanItem& insert(std::string_view text);
    static void count(ScanItem& item, int band, int cls, bool card, ScanRef ref);
    std::vector<ScanItem> items_;
    // Each item's place in items_: a scan looks an item up for every QSO, and a hash finds it
    // at once where the sorted list would compare texts all the way down.
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> places_;
    bool overflow_ = false;
};

enum class ScanKind { Districts, CqZones, ItuZones, Award, Wae };

struct ScanRequest {
    ScanRequest(ScanKind k = ScanKind::CqZones, std::string c = {}, std::string a = {})
        : kind(k), country(std::move(c)), award(std::move(a)) {}
    ScanKind kind = ScanKind::CqZones;
    std::string country;  // districts: the chosen prefix
    std::string award;    // award: the chosen name; empty takes every award reference
};

// The window's caption and the prefix of an item in the titles of its QSO lists.
std::string ScanCaption(const ScanRequest& request);
std::string ScanItemPrefix(const ScanRequest& request);

// The items one QSO counts for (an award QSO may count twice).
std::vector<std::string> ScanItemsOf(const ScanRequest& request, const QsoRecord& qso);
// The WAE scan's items: the European entities and the WAE-only entries, each prefix once.
std::vector<std::string> WaePresets(const CountryTables& tables);

// The scan over every file of the log-file table, under the progress window.
ScanList RunItemScan(FileSystem& fs, LogFiles& logs, Progress& progress, const ScanRequest& request, const CountryTables* tables);

// The items in list order with their thirds for the range, and the figures per band.
AwardList BuildScanList(const ScanList& list, BandSpan span);
// Six blocks (worked, then confirmed, each for CW, FONE and REST) over all 18 bands.
std::string ScanExportText(const ScanList& list);

}  // namespace orvane
