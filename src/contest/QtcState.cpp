/*
 * Tracks one contest window's QTC traffic. intake is fed the contest file's records with their
 * positions to find the highest group number, the number of unsent QSOs with points and the first
 * of them; takeQtcFile adds the points and partner counts of the existing QTC file. For a send,
 * collect reads records from start_ through a caller's reader, and completeSent moves start_ past
 * the sent group and counts it. The free functions clean the typed count and serial fields and
 * build the texts keyed on air.
 */
#include "contest/QtcState.h"

#include <algorithm>
#include <cstdio>

#include "base/TextHelpers.h"
#include "contest/QtcFile.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// The same trimmed first 11 characters CountQtcText keys partners by, so file and traffic counts
// meet under one key.
std::string StationKey(std::string_view call) {
    return std::string(TrimBlanks(call.substr(0, std::min<std::size_t>(11, call.size()))));
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void QtcState::intake(const QsoRecord& r, int position) {
    if (r.deleted()) return;
    lastGroup_ = std::max<int>(lastGroup_, r.qtcSerNr);
    // lastGroup_ follows every record that is not deleted, but only a counting station tallies
    // QSOs as available, and start_ keeps the first position passed in.
    if (!counting_ || r.qtcSerNr != 0 || r.points == 0) return;
    ++available_;
    if (start_ < 0) start_ = position;
}

void QtcState::takeQtcFile(std::string_view text) {
    const QtcCount count = CountQtcText(text);
    points_ += count.qtcs;
    for (const auto& [call, n] : count.stations) addStation(call, n);
}

void QtcState::addStation(std::string_view call, int n) {
    const std::string key = StationKey(call);
    if (key.empty()) return;
    auto it = stations_.find(key);
    if (it == stations_.end()) {
        if (stations_.size() >= kQtcStations) return;
        it = stations_.emplace(key, 0).first;
    }
    // The count is a byte in the original's table; it never needs to be more than a few tens.
    it->second = std::min(255, it->second + n);
}

int QtcState::exchangedWith(std::string_view call) const {
    const auto it = stations_.find(StationKey(call));
    return it == stations_.end() ? 0 : it->second;
}

QtcNumbers QtcState::numbers(std::string_view call, int workedContinent, int ownContinent) const {
    QtcNumbers n;
    // A station of the own continent gets both counters zero and hidden.
    if (workedContinent == ownContinent) return n;
    if (TrimmedLength(call) > 2) {
        // With 7 QTCs already exchanged, 3 can be received and at most 3 sent, fewer if fewer are
        // available.
        const int left = std::max(0, kQtcGroupSize - exchangedWith(call));
        n.receivable = left;
        n.sendable = std::min(left, available_);
        n.showReceivable = n.showSendable = true;
    } else {
        n.sendable = available_;
        n.showSendable = true;
    }
    return n;
}

std::vector<QtcToSend> QtcState::collect(const Reader& read, std::string_view partner, int want) const {
    std::vector<QtcToSend> qtcs;
    if (start_ < 0) return qtcs;
    const std::string me(TrimBlanks(partner));
    int next = start_;
    bool stop = false;
    for (int i = start_; static_cast<int>(qtcs.size()) < want; ++i) {
        const std::optional<QsoRecord> r = read(i);
        if (!r) break;
        if (!r->deleted() && r->qtcSerNr == 0) {
            if (EqualNoCase(TrimBlanks(r->callSign.view()), me)) {
                // The partner's own QSO stays for another partner: the next start stops here.
                stop = true;
            } else if (r->points != 0) {
                char hhmm[8];
                std::snprintf(hhmm, sizeof hhmm, "%02u%02u", r->utc1.hour % 100u, r->utc1.minute % 100u);
                const std::string rcvd(TrimBlanks(r->rcvdNr.view()));
                qtcs.push_back({i, 0, hhmm, r->callSign.str(), rcvd.substr(0, std::min<std::size_t>(5, rcvd.size()))});
            }
        }
        // Until the partner's own QSO is met, next follows the scan; after it next stays there.
        // Example: from start 3, a QTC at 3 gets next start 4, the partner's QSO at 4 holds next
        // at 4, and a QTC at 5 also gets 4.
        if (!stop) next = i + 1;
        // Every QTC keeps the next start, so that a group cut short continues at the right QSO.
        if (!qtcs.empty() && qtcs.back().position == i) qtcs.back().nextStart = next;
    }
    return qtcs;
}

int QtcState::completeSent(const std::vector<QtcToSend>& sent, std::string_view partner) {
    // An empty group changes nothing and takes no new number.
    if (sent.empty()) return lastGroup_;
    ++lastGroup_;
    start_ = sent.back().nextStart;
    available_ = std::max(0, available_ - static_cast<int>(sent.size()));
    addStation(partner, static_cast<int>(sent.size()));
    points_ += static_cast<long>(sent.size());
    return lastGroup_;
}

int QtcCountField(std::string_view typed, int available) {
    std::string digits;
    for (char c : typed)
        if (IsAsciiDigit(c)) digits += c;
    if (digits.empty()) return 1;
    // More than six digits are taken as 999999 before parsing, which keeps stol within range.
    long value = digits.size() > 6 ? 999999 : std::stol(digits);
    // "25" of ten keeps its first digit; a single digit above the number is the number.
    if (value > available && digits.size() > 1) value /= 10;
    value = std::min<long>(value, available);
    return value < 1 ? 1 : static_cast<int>(value);
}

int ExpectedQtcs(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return kQtcGroupSize;
    // Only the two characters after the first slash are read: "12/10" gives 10, "12/3" gives 3, a
    // non-digit among them a full group.
    const std::string_view after = text.substr(slash + 1, 2);
    int n = 0;
    for (char c : after) {
        if (!IsAsciiDigit(c)) return kQtcGroupSize;
        n = n * 10 + (c - '0');
    }
    // An announced count that is none reads as a full group rather than as 0, which would end
    // the reception after its first line.
    return n >= 1 && n <= kQtcGroupSize ? n : kQtcGroupSize;
}

std::string QtcSerialField(std::string_view typed) {
    std::string t;
    for (char c : typed) {
        if (c == '.' || c == ',') c = '/';
        if (IsAsciiDigit(c) || c == '/') t += c;
        if (t.size() == 10) break;
    }
    return t;
}

std::string QtcKeyed(const QtcToSend& q, bool rtty) {
    const char* sep = rtty ? "-" : " ";
    // A QTC of "1234", "DL1ABC" and "056" keys in RTTY as "1234-dl1abc-056#".
    return Lower(q.time + sep + q.call + sep + q.number + "#");
}

std::string QtcRttyBlock(std::string_view group, const std::vector<QtcToSend>& qtcs) {
    std::string text = "qtc " + std::string(group) + "#";
    for (const QtcToSend& q : qtcs) text += QtcKeyed(q, true);
    text += "qsl qtc " + std::string(group) + " ?";
    return Lower(text);
}

}  // namespace orvane
