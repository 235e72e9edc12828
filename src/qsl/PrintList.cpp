/*
 * Keeps the QSL print queue and turns it into display lines, cards and a stored byte form. For
 * each request, add settles the route (the given manager, a looked-up manager, or a home call
 * taken from a portable call) and the country prefix used for sorting. A sorted request is
 * inserted before the first entry with a greater sort key. lines and cards group consecutive
 * entries of the same call. GroupCards also requires the same route and splits groups into cards
 * of q QSOs. EncodeLastPrint and DecodeLastPrint store entries as fixed-size records.
 */
#include "qsl/PrintList.h"

#include <algorithm>
#include <cctype>

#include "base/TextHelpers.h"

namespace orvane {

namespace {

// Stored widths of route, report, call and prefix; text beyond them is cut.
constexpr std::size_t kRouteLength = 10, kReportLength = 3, kCallLength = 15, kPrefixLength = 5;
// '*' comes before every digit and letter in byte order, so direct entries sort ahead of any
// prefix starting with one.
constexpr std::string_view kDirectPrefix = "*CBA";

std::string Cut(std::string_view text, std::size_t n) { return std::string(TrimBlanks(text).substr(0, n)); }

// Writes a length byte and then exactly width bytes padded with blanks, so each field takes width
// + 1 bytes.
void PutCounted(std::vector<std::uint8_t>& out, std::string_view text, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    out.push_back(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < width; ++i) out.push_back(i < n ? static_cast<std::uint8_t>(text[i]) : ' ');
}

std::string GetCounted(const std::uint8_t* at, std::size_t width) {
    // The stored length is clamped to the width, so a bad count byte never reads past its field.
    const std::size_t n = std::min<std::size_t>(at[0], width);
    return std::string(reinterpret_cast<const char*>(at + 1), n);
}

}  // namespace

PrintRequest PrintRequestOf(const QsoRecord& q, int fileIndex, int recordIndex) {
    PrintRequest r;
    r.call = std::string(TrimBlanks(q.callSign.view()));
    r.countryPrefix = std::string(TrimBlanks(q.country.view()));
    r.manager = std::string(TrimBlanks(q.manager.view()));
    r.direct = q.cba != 0;
    r.recordNumber = recordIndex;
    r.fileIndex = fileIndex;
    return r;
}

// Example with prefix "W": for "W1AW/P" the part after the slash is one character, so none of the
// cases apply and the route is empty. A call starting with '/' gives no route either.
std::string DerivedRoute(std::string_view call, std::string_view prefix) {
    const std::size_t slash = call.find('/');
    if (slash == std::string_view::npos || slash < 1) return {};
    const std::string_view before = call.substr(0, slash), after = call.substr(slash + 1);
    std::string_view route;
    // "DL/W1AW" in Germany, "KH7/W1AW" in the entity of KH6: the home call follows.
    const bool beforeIsPrefix =
        before == prefix ||
        (prefix.size() >= 2 && before.size() == prefix.size() && before.substr(0, before.size() - 1) == prefix.substr(0, prefix.size() - 1)) ||
        (prefix.size() >= 2 && before == prefix.substr(0, prefix.size() - 1));
    // Example with prefix "DL": "W1AW/DL" routes to "W1AW". A suffix of two or more characters
    // that begins the prefix also counts.
    const bool afterIsPrefix = after == prefix || (after.size() > 1 && prefix.substr(0, after.size()) == after);
    if (beforeIsPrefix) route = after;
    else if (afterIsPrefix) route = before;
    else if (after.size() > 2) route = after.size() > before.size() ? after : before;
    // Cut at a further slash: "DL/W1AW/P" gives "W1AW".
    return std::string(route.substr(0, route.find('/')));
}

std::string AreaDigitFirst(std::string_view call, std::string_view prefix) {
    const std::string text(call);
    // Only calls of the "W" and "JA" prefixes are rearranged, so they sort by call area.
    if (prefix != "W" && prefix != "JA") return text;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i]))) return text[i] + text.substr(0, i) + text.substr(i + 1);
    return text;
}

std::string PrintSortKey(const PrintEntry& e) {
    // Direct entries sort by call alone behind "*CBA". All others sort by the padded prefix, then
    // by route if one is set, then by call.
    if (e.direct) return std::string(kDirectPrefix) + e.call;
    const std::string prefix = PadOrCut(e.prefix, kPrefixLength);
    if (!e.route.empty()) return prefix + AreaDigitFirst(e.route, e.prefix) + e.call;
    return prefix + AreaDigitFirst(e.call, e.prefix);
}

bool PrintList::add(const PrintRequest& r) {
    // Counted even when the list is full and the request is refused.
    ++attempts_;
    if (entries_.size() >= kPrintListCapacity) return false;
    PrintEntry e;
    e.call = std::string(TrimLeadingBlanks(r.call)).substr(0, kCallLength);  // an extra print keeps its blank
    e.direct = r.direct;
    e.swl = r.swl;
    e.report = Cut(r.report, kReportLength);
    e.recordNumber = r.recordNumber;
    e.fileIndex = static_cast<std::int16_t>(r.fileIndex);
    std::string manager = Cut(r.manager, kRouteLength);
    const std::string bareCall(TrimBlanks(r.call));
    if (manager.empty() && s_.managerOfCall) {
        // The lookup gives a manager and a direct flag. The flag can only turn direct on, never
        // off.
        if (auto found = s_.managerOfCall(bareCall)) {
            manager = Cut(found->first, kRouteLength);
            e.direct = e.direct || found->second;
        }
    }
    std::string route = manager;
    if (route.empty()) route = DerivedRoute(bareCall, TrimBlanks(r.countryPrefix));
    // Cut at a slash and to the route width, whether it came from the manager or from the call.
    e.route = route.substr(0, std::min(route.find('/'), kRouteLength));
    // True whenever the stored route is not exactly the manager text, so a route derived from the
    // call is never printed as "via".
    e.routeDerived = e.route != manager;
    if (e.swl) {
        // A listener's card goes to the listener: no manager to print.
        e.route = "--";
        e.routeDerived = true;
    }
    std::string prefix(TrimBlanks(r.countryPrefix));
    // A routed bureau card is filed under the route's prefix when the lookup finds one; otherwise
    // the QSO's own prefix stays.
    if (!e.direct && !e.swl && !e.route.empty() && s_.prefixOfCall) {
        std::string routePrefix = s_.prefixOfCall(e.route);
        if (!routePrefix.empty()) prefix = routePrefix;
    }
    e.prefix = e.direct ? std::string(kDirectPrefix) : Cut(prefix, kPrefixLength);
    auto at = entries_.end();
    if (r.sorted) {
        const std::string key = PrintSortKey(e);
        // The key of every entry is recomputed on each insert. Inserting before the first greater
        // key keeps equal keys in arrival order.
        at = std::find_if(entries_.begin(), entries_.end(), [&](const PrintEntry& x) { return PrintSortKey(x) > key; });
    }
    entries_.insert(at, std::move(e));
    return true;
}

// Adds at the end with no route, prefix or sorting work, for entries already complete such as
// decoded ones.
bool PrintList::append(const PrintEntry& entry) {
    ++attempts_;
    if (entries_.size() >= kPrintListCapacity) return false;
    entries_.push_back(entry);
    return true;
}

// Removes only the first match, never a listener's entry, and compares calls trimmed.
bool PrintList::remove(std::string_view call, int fileIndex, int recordNumber) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const PrintEntry& e) {
        return !e.swl && e.fileIndex == fileIndex && e.recordNumber == recordNumber && TrimBlanks(e.call) == TrimBlanks(call);
    });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

int PrintList::removeCall(std::string_view call) {
    const auto before = entries_.size();
    // Compares calls exactly, untrimmed, and removes every match, not only adjacent ones.
    std::erase_if(entries_, [&](const PrintEntry& e) { return e.call == call; });
    return static_cast<int>(before - entries_.size());
}

bool PrintList::contains(int fileIndex, int recordNumber) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const PrintEntry& e) {
        return !e.swl && e.fileIndex == fileIndex && e.recordNumber == recordNumber;
    });
}

void PrintList::clear() {
    entries_.clear();
    // Resetting the attempt count along with the entries starts a new collect at zero.
    attempts_ = 0;
}

std::vector<PrintListLine> PrintList::lines() const {
    std::vector<PrintListLine> out;
    for (std::size_t i = 0; i < entries_.size();) {
        std::size_t j = i;
        while (j < entries_.size() && entries_[j].call == entries_[i].call) ++j;
        const PrintEntry& e = entries_[i];
        PrintListLine line;
        line.call = e.call;
        line.first = i;
        line.count = j - i;
        std::string count = std::to_string(line.count);
        // The count is right-aligned to two places. Example: prefix "DL" with three entries of
        // "DL1ABC" gives "DL    3x DL1ABC".
        if (count.size() < 2) count.insert(0, 2 - count.size(), ' ');
        line.text = PadOrCut(e.prefix, kPrefixLength) + count + "x " + e.call;
        if (!e.routeDerived && e.route.size() > 1) line.text += " via " + e.route;
        out.push_back(std::move(line));
        i = j;
    }
    return out;
}

int PrintList::cards(int q) const {
    const int perCard = std::max(q, 1);
    int n = 0;
    // Cards per line are count divided by perCard, rounded up. Example: 5 QSOs with q = 2 need 3
    // cards. A q of 0 or less counts as 1.
    for (const PrintListLine& l : lines()) n += (static_cast<int>(l.count) - 1) / perCard + 1;
    return n;
}

std::vector<PrintCard> GroupCards(const std::vector<PrintEntry>& entries, int q) {
    const std::size_t perCard = static_cast<std::size_t>(std::max(q, 1));
    std::vector<PrintCard> cards;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PrintEntry& e = entries[i];
        // An entry joins the last card only if that card is not full and its first entry has the
        // same call and route. Grouping here can therefore differ from cards(), which groups by
        // call alone.
        const bool joins = !cards.empty() && cards.back().entries.size() < perCard &&
                           entries[cards.back().entries.front()].call == e.call &&
                           entries[cards.back().entries.front()].route == e.route;
        if (!joins) {
            PrintCard card;
            card.callText = std::string(TrimBlanks(e.call));
            if (!e.routeDerived && e.route.size() > 1) card.callText += " via " + e.route;
            cards.push_back(std::move(card));
        }
        // Cards hold indices into the given vector, not copies of the entries.
        cards.back().entries.push_back(i);
    }
    return cards;
}

std::vector<std::uint8_t> EncodeLastPrint(const std::vector<PrintEntry>& entries) {
    std::vector<std::uint8_t> out;
    out.reserve(entries.size() * kLastPrintEntrySize);
    for (const PrintEntry& e : entries) {
        // Record number as 4 bytes and file index as 2, low byte first. With the flag bytes and
        // counted fields, each entry takes 46 bytes.
        const auto n = static_cast<std::uint32_t>(e.recordNumber);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
        const auto f = static_cast<std::uint16_t>(e.fileIndex);
        out.push_back(static_cast<std::uint8_t>(f));
        out.push_back(static_cast<std::uint8_t>(f >> 8));
        PutCounted(out, e.route, kRouteLength);
        out.push_back(e.routeDerived);
        out.push_back(e.direct);
        out.push_back(e.swl);
        PutCounted(out, e.report, kReportLength);
        PutCounted(out, e.call, kCallLength);
        PutCounted(out, e.prefix, kPrefixLength);
    }
    return out;
}

std::vector<PrintEntry> DecodeLastPrint(const std::vector<std::uint8_t>& bytes) {
    std::vector<PrintEntry> out;
    // Reads whole records only; trailing bytes shorter than one record are ignored.
    for (std::size_t at = 0; at + kLastPrintEntrySize <= bytes.size(); at += kLastPrintEntrySize) {
        const std::uint8_t* b = bytes.data() + at;
        PrintEntry e;
        // The top byte is widened to 32 bits unsigned before shifting by 24.
        e.recordNumber = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
        e.fileIndex = static_cast<std::int16_t>(b[4] | (b[5] << 8));
        e.route = GetCounted(b + 6, kRouteLength);
        e.routeDerived = b[17] != 0;
        e.direct = b[18] != 0;
        e.swl = b[19] != 0;
        e.report = GetCounted(b + 20, kReportLength);
        e.call = GetCounted(b + 24, kCallLength);
        e.prefix = GetCounted(b + 40, kPrefixLength);
        out.push_back(std::move(e));
    }
    return out;
}

bool CheckRepeatEntry(const PrintEntry& entry, const QsoRecord& record) {
    // The stored QSO must still exist and still carry the entry's call, compared trimmed on both
    // sides.
    return !record.deleted() && TrimBlanks(record.callSign.view()) == TrimBlanks(entry.call);
}

}  // namespace orvane
