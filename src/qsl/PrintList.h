// The QSL print list: the QSOs (and listener reports) that get a card, sorted by route so that
// direct cards come first and bureau cards by the country they travel to; each group of
// entries of one call and route makes cards of up to q QSOs.
//
// "LAST~QSL.TMP" keeps the entries of the last print job for "Repeat print", 46 bytes each:
//
//   offset size  field
//        0    4  record number (little-endian)
//        4    2  file index in the log-file table (little-endian)
//        6   11  route: length byte + 10 characters, blank-padded
//       17    1  route derived from the call (1) or the manager (0)
//       18    1  direct card (the QSO's CBA)
//       19    1  listener (SWL) card
//       20    4  report: length byte + 3 characters
//       24   16  call: length byte + 15 characters
//       40    6  sort prefix: length byte + 5 characters
//
// Record number and file index hold only within one run; the call identifies the QSO when the
// file is read again (see CheckRepeatEntry).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

inline constexpr std::size_t kPrintListCapacity = 5000;
inline constexpr std::size_t kLastPrintEntrySize = 46;
inline constexpr std::string_view kLastPrintFile = "LAST~QSL.TMP";

struct PrintEntry {
    std::int32_t recordNumber = 0;
    std::int16_t fileIndex = 0;
    std::string route;   // up to 10 characters
    bool routeDerived = false;
    bool direct = false;
    bool swl = false;
    std::string report;  // up to 3 characters, listener cards only
    std::string call;    // up to 15 characters
    std::string prefix;  // up to 5 characters: "*CBA" for direct cards
    bool operator==(const PrintEntry&) const = default;
};

// What is added: the QSO's call, its country prefix, its manager and CBA, and its place.
struct PrintRequest {
    std::string call;
    std::string countryPrefix;
    std::string manager;
    bool direct = false;
    int recordNumber = 0;
    int fileIndex = 0;
    bool sorted = true;
    std::string report;
    bool swl = false;
};

// The request for a logged QSO: its call, country, manager and CBA, and its place.
PrintRequest PrintRequestOf(const QsoRecord& qso, int fileIndex, int recordIndex);

struct PrintListServices {
    // The country prefix of a call (a route's), empty when unknown.
    std::function<std::string(const std::string& call)> prefixOfCall;
    // The manager of a call from its other QSOs (the most recent one that has one) with that
    // QSO's direct flag, else from the manager list; nullopt when none.
    std::function<std::optional<std::pair<std::string, bool>>(const std::string& call)> managerOfCall;
};

// The home call a card for a "/" call travels to (empty when the call says none), cut before
// its first "/".
std::string DerivedRoute(std::string_view call, std::string_view countryPrefix);
// "W1XYZ" -> "1WXYZ", "JA1XYZ" -> "1JAXYZ" for the prefixes "W" and "JA"; others unchanged.
std::string AreaDigitFirst(std::string_view call, std::string_view prefix);
// The order of the list: "*CBA" + call for direct cards, else the prefix padded to 5, the
// route (area digit first) and the call, or without a route the call (area digit first).
std::string PrintSortKey(const PrintEntry& e);

// One line of the list view: consecutive entries of one call.
struct PrintListLine {
    std::string text;   // prefix in 5, count in 2, "x ", call, " via " route
    std::string call;
    std::size_t first = 0, count = 0;
};

class PrintList {
public:
    explicit PrintList(PrintListServices services = {}) : s_(std::move(services)) {}

    // False when the list is full (the attempt is counted all the same).
    bool add(const PrintRequest& request);
    // Adds an entry as stored (the repeat print), unsorted; false when full.
    bool append(const PrintEntry& entry);
    bool remove(std::string_view call, int fileIndex, int recordNumber);
    // Every entry of that call (the Delete key in the list view).
    int removeCall(std::string_view call);
    bool contains(int fileIndex, int recordNumber) const;
    void clear();

    const std::vector<PrintEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    long attempts() const { return attempts_; }
    long skipped() const { return attempts_ > static_cast<long>(entries_.size()) ? attempts_ - static_cast<long>(entries_.size()) : 0; }

    std::vector<PrintListLine> lines() const;
    // ((n - 1) div q) + 1 cards for each line of n entries.
    int cards(int qsosPerCard) const;

private:
    PrintListServices s_;
    std::vector<PrintEntry> entries_;
    long attempts_ = 0;
};

// A card: up to q entries of one call and route, in list order.
struct PrintCard {
    std::string callText;  // the call, with " via " route when the route is a manager
    std::vector<std::size_t> entries;
};
std::vector<PrintCard> GroupCards(const std::vector<PrintEntry>& entries, int qsosPerCard);

// "LAST~QSL.TMP".
std::vector<std::uint8_t> EncodeLastPrint(const std::vector<PrintEntry>& entries);
// The whole entries of the bytes; a torn last entry is left out.
std::vector<PrintEntry> DecodeLastPrint(const std::vector<std::uint8_t>& bytes);
// Whether the record read for a repeated entry is still its QSO: the same call (an extra
// print's trailing blank aside). Logs are re-sorted and the file table is rebuilt at every
// start, so a stored place alone may name another QSO.
bool CheckRepeatEntry(const PrintEntry& entry, const QsoRecord& record);

}  // namespace orvane
