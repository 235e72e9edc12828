// The QTC traffic of one open contest: which logged QSOs may still be sent as QTCs, the groups
// sent so far, how many QTCs each partner exchanged, and what may be sent to and received from
// the station being worked. Each contest window holds its own, so that an export or a chart of
// another contest file never touches it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

inline constexpr int kQtcGroupSize = 10;         // QTCs in a group, and with one partner in all
inline constexpr std::size_t kQtcStations = 19999;

// One QTC collected for sending.
struct QtcToSend {
    int position = 0;   // record of the contest file
    int nextStart = 0;  // where the next collection starts when this one is the last sent
    std::string time;   // "hhmm"
    std::string call;
    std::string number;  // the first 5 characters of the QSO's received exchange
};

// What the counters next to "Receive QTC" and "Send QTC" show for a call.
struct QtcNumbers {
    int receivable = 0, sendable = 0;
    bool showReceivable = false, showSendable = false;
};

class QtcState {
public:
    // counting: the station sends QTCs (outside Europe, or any station in RTTY).
    explicit QtcState(bool counting = false) : counting_(counting) {}

    // A QSO of the file at its position, loaded or logged: one unsent with points is available.
    void intake(const QsoRecord& record, int position);
    // The QTC file's lines counted per partner.
    void takeQtcFile(std::string_view text);
    // n QTCs exchanged with a partner (its first 11 characters); past the table's room a new
    // partner is not recorded.
    void addStation(std::string_view call, int n);
    int exchangedWith(std::string_view call) const;

    int available() const { return available_; }
    int start() const { return start_; }
    int lastGroup() const { return lastGroup_; }
    // A point per QTC of the QTC file (on the contest's bands) and per QTC of the traffic since.
    long points() const { return points_; }

    // The counters for a call: none for a station of the own continent; up to 10 less what was
    // exchanged with it, never below 0.
    QtcNumbers numbers(std::string_view call, int workedContinent, int ownContinent) const;

    // The QTCs for a partner from the first available QSO on: unsent QSOs with points, at most
    // want, the partner's own QSO passed over (and kept for a later partner).
    using Reader = std::function<std::optional<QsoRecord>(int position)>;
    std::vector<QtcToSend> collect(const Reader& read, std::string_view partner, int want) const;

    // A group sent: its number (one above the last), the QSOs it marks, the next start.
    int completeSent(const std::vector<QtcToSend>& sent, std::string_view partner);
    // A group received: n lines counted with the partner.
    void completeReceived(std::string_view partner, int n) {
        addStation(partner, n);
        points_ += n;
    }

private:
    bool counting_ = false;
    int available_ = 0;
    int start_ = -1;
    int lastGroup_ = 0;
    long points_ = 0;
    std::map<std::string, int> stations_;
};

// The count field of "QTC send": digits only; a value of several digits above the available
// number keeps its first digit; the value is capped at the available number; 0 becomes 1.
int QtcCountField(std::string_view typed, int available);
// The QTCs a "Ser./Nr." text announces ("12/10" 10, "12/3" 3); 10 while it has no "/" or the
// number after it is no count from 1 to 10.
int ExpectedQtcs(std::string_view serialAndNumber);
// The text of the "Ser./Nr." field as typed: digits and "/", "." and "," read as "/".
std::string QtcSerialField(std::string_view typed);
// The RTTY block of a group: "qtc 12/3#1234-dl1abc-056#...qsl qtc 12/3 ?", lower case.
std::string QtcRttyBlock(std::string_view group, const std::vector<QtcToSend>& qtcs);
// One QTC as keyed: time, call and number with blanks (in RTTY "-"), and the line end "#".
std::string QtcKeyed(const QtcToSend& qtc, bool rtty);

}  // namespace orvane
