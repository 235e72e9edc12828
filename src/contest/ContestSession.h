// The QSOs of one open contest as its window works with them: the work list with each QSO's
// place in the file, the proposal of the next sent exchange (the numbering kinds, the serial
// recognition of a free sent field, the highest serials per band) and the duplicate rule.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ContestCallIndex.h"
#include "contest/ContestCatalogue.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr int kHighestSerial = 99999;

struct ContestSessionSettings {
    int numbering = 0;              // kNumbering...
    std::uint16_t txId = 0;         // the window's transmitter
    std::uint8_t stationNumber = 0; // this station's network number: its own QSOs
};

class ContestSession {
public:
    ContestSession(const ContestDescriptor& contest, ContestSessionSettings settings);

    // Room for the QSOs of a file about to be read.
    void reserve(std::size_t records);
    // A record loaded from the file or just logged, at its place in the file.
    void intake(const QsoRecord& record, int recordIndex);
    // A logged QSO taken out to be changed or deleted. The highest serials stay: a changed or
    // deleted QSO never makes the next serial go backwards.
    void remove(int recordIndex);

    std::size_t count() const { return count_; }
    // Grows with every QSO taken in or out: windows showing the session know when to redraw.
    std::uint64_t changes() const { return changes_; }
    const std::vector<QsoRecord>& records() const { return records_; }  // deleted places are empty

    // The sent exchange to propose for the next QSO on the contest band (14 for all bands):
    // the free field's recognised serial plus one, or the highest serial plus one by kind.
    std::string proposedSent(int contestBand) const;
    int highestSerial(int contestBand) const;
    bool recognising() const { return recognition_ == Recognition::On; }
    const std::string& lastSent() const { return lastSent_; }

    // Worked before in this contest: the same first 11 characters of the call on the same band,
    // and in the same mode class where the contest counts per mode class; in contests that say
    // so, an earlier QSO in another record mode does not count.
    bool isDuplicate(std::string_view call, int band, int mode) const;
    // The places in the file of the QSOs with the call (the duplicate key), in file order.
    std::vector<int> placesOf(std::string_view call) const;

private:
    enum class Recognition { Learning, Confirming, On, Off };
    void recognise(const QsoRecord& record);
    void raiseHighest(const QsoRecord& record);

    const ContestDescriptor& contest_;
    ContestSessionSettings s_;
    std::vector<QsoRecord> records_;
    std::size_t count_ = 0;
    std::uint64_t changes_ = 0;
    ContestCallIndex byCall_;  // call -> places in records_
    std::array<int, kContestBandCount> highest_{};
    Recognition recognition_ = Recognition::Learning;
    std::size_t serialAt_ = 0, serialWidth_ = 0;
    std::string lastSent_;
    std::string proposal_;  // from the recognition
};

// The number written at least three digits wide ("001").
std::string SerialText(int number);

}  // namespace orvane
