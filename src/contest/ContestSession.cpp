/*
 * Holds the QSOs of one contest in a vector indexed by file place, with a call index for duplicate
 * lookups, and derives the next sent exchange from them. intake stores a record and updates the
 * index, the last sent exchange, the serial recognition and the highest serials. remove empties a
 * place and drops it from the index but leaves the highest serials. Under private numbering,
 * recognition is a state machine fed by this transmitter's QSOs: the first sent exchange shows
 * where the serial sits, the second confirms it, and from then on each one proposes the next
 * number.
 */
#include "contest/ContestSession.h"

#include <algorithm>

#include "base/Bands.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "contest/ContestStem.h"

namespace orvane {

namespace {

// The run of digits at the start of text, as a number (0 when there is none), at most 99999.
int LeadingNumber(std::string_view text, std::size_t* digits = nullptr) {
    // The value stops growing once it passes kHighestSerial, so long digit runs cannot overflow.
    // digits still counts every digit. Example: "1234567" gives 99999 with 7 digits; "00123AB"
    // gives 123 with 5 digits.
    std::size_t n = 0;
    long value = 0;
    while (n < text.size() && IsAsciiDigit(text[n])) {
        if (value <= kHighestSerial) value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (digits) *digits = n;
    return static_cast<int>(std::min<long>(value, kHighestSerial));
}

}  // namespace

std::string SerialText(int number) {
    std::string text = std::to_string(number);
    // Example: 7 gives "007"; 1234 stays "1234".
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

ContestSession::ContestSession(const ContestDescriptor& contest, ContestSessionSettings settings)
    : contest_(contest), s_(settings) {}

void ContestSession::reserve(std::size_t records) {
    records_.reserve(records);
    byCall_.reserve(records);
}

void ContestSession::intake(const QsoRecord& record, int recordIndex) {
    if (recordIndex < 0 || record.deleted()) return;
    const auto place = static_cast<std::size_t>(recordIndex);
    if (place == records_.size()) {
        records_.push_back(record);  // the common case: the next record of the file
    } else {
        // A place beyond the end grows the vector. An occupied place is removed first, so its call
        // leaves the index and count_ is not raised twice.
        if (place > records_.size()) records_.resize(place + 1);
        if (!records_[place].deleted()) remove(recordIndex);
        records_[place] = record;
    }
    ++count_;
    ++changes_;
    byCall_.insert(ContestCallKey(record.callSign.view()), recordIndex);
    // Only this window's transmitter sets the last sent exchange and feeds the recognition.
    if (record.txNr == s_.txId) {
        lastSent_ = std::string(TrimBlanks(record.sentNr.view()));
        if (s_.numbering == kNumberingPrivate) recognise(record);
    }
    // Runs for every record taken in. raiseHighest does its own station filtering.
    raiseHighest(record);
}

void ContestSession::remove(int recordIndex) {
    // An out-of-range or already emptied place is ignored, so removing twice lowers count_ only
    // once.
    if (recordIndex < 0 || static_cast<std::size_t>(recordIndex) >= records_.size()) return;
    QsoRecord& held = records_[static_cast<std::size_t>(recordIndex)];
    if (held.deleted()) return;
    byCall_.erase(ContestCallKey(held.callSign.view()), recordIndex);
    // The place stays in the vector, so later records keep their indices.
    held = QsoRecord{};
    held.callSign.length = 0;
    --count_;
    ++changes_;
}

void ContestSession::recognise(const QsoRecord& record) {
    const std::string sent(TrimBlanks(record.sentNr.view()));
    switch (recognition_) {
        case Recognition::Learning:
            // Example: "59 001" puts the serial at 3 with width 3. "1" alone puts it at 0 with
            // width 1. Anything not matched turns recognition off for good.
            if (std::size_t at = sent.find("001"); at != std::string::npos) {
                serialAt_ = at, serialWidth_ = 3;
            } else if (sent == "1") {
                serialAt_ = 0, serialWidth_ = 1;
            } else if ((contest_.headerFlags & headerflag::kTwoDigitSerial) && sent.rfind("01", 0) == 0) {
                serialAt_ = 0, serialWidth_ = 2;
            } else {
                recognition_ = Recognition::Off;
                return;
            }
            recognition_ = Recognition::Confirming;
            return;
        case Recognition::Confirming: {
            // Indexed by the serial width 1 to 3. Entry 0 is never reached.
            static constexpr std::string_view kSecond[] = {"", "2", "02", "002"};
            // A second sent exchange shorter than where the first had its serial is none.
            if (serialAt_ > sent.size() || sent.compare(serialAt_, serialWidth_, kSecond[serialWidth_]) != 0) {
                recognition_ = Recognition::Off;
                return;
            }
            recognition_ = Recognition::On;
            // Falls through to make a proposal from the confirming exchange as well.
            break;
        }
        case Recognition::On: break;
        case Recognition::Off: return;
    }
    // A QTC contest's QSO without a received exchange and points is no serial of its own.
    if (contest_.hasQtc() && TrimBlanks(record.rcvdNr.view()).empty() && record.points == 0) return;
    if (serialAt_ >= sent.size()) return;
    std::size_t digits = 0;
    const int number = LeadingNumber(std::string_view(sent).substr(serialAt_), &digits);
    // No digits or a zero serial keeps the previous proposal.
    if (number < 1) return;
    std::string next = std::to_string(std::min(number + 1, kHighestSerial));
    if (next.size() < serialWidth_) next.insert(0, serialWidth_ - next.size(), '0');
    // The digits found are replaced and the text around them is kept. Example: "59 002" gives "59
    // 003", and "099X" gives "100X". A wider number keeps its width: "999" gives "1000".
    proposal_ = sent.substr(0, serialAt_) + next + sent.substr(serialAt_ + digits);
}

void ContestSession::raiseHighest(const QsoRecord& record) {
    // Under private numbering, only this station's own QSOs raise the serials.
    if (s_.numbering == kNumberingPrivate && record.stationNr != s_.stationNumber) return;
    const int serial = LeadingNumber(TrimBlanks(record.sentNr.view()));
    const int band = ContestBandOfBand(record.band);
    // Slot kAllContestBands holds the highest serial over all bands. A band without an index
    // raises only that slot.
    if (band != kAllContestBands) highest_[static_cast<std::size_t>(band)] = std::max(highest_[static_cast<std::size_t>(band)], serial);
    highest_[kAllContestBands] = std::max(highest_[kAllContestBands], serial);
}

int ContestSession::highestSerial(int contestBand) const {
    // Any other band answers 0, which proposes "001".
    return contestBand >= 0 && contestBand < kContestBandCount ? highest_[static_cast<std::size_t>(contestBand)] : 0;
}

std::string ContestSession::proposedSent(int contestBand) const {
    switch (s_.numbering) {
        case kNumberingPrivatePerBand:
        case kNumberingSharedPerBand:
            // Example: highest serial 41 on the band proposes "042".
            return SerialText(std::min(highestSerial(contestBand) + 1, kHighestSerial));
        case kNumberingShared: return SerialText(std::min(highestSerial(kAllContestBands) + 1, kHighestSerial));
        // Private numbering proposes the recognised serial once it is on, and otherwise repeats
        // the last sent exchange.
        default: return recognition_ == Recognition::On && !proposal_.empty() ? proposal_ : lastSent_;
    }
}

bool ContestSession::isDuplicate(std::string_view call, int band, int mode) const {
    const bool perModeClass = (contest_.countFlags & countflag::kPerBandAndModeClass) != 0;
    const bool otherModeNoDupe = (contest_.headerFlags & headerflag::kOtherModeNoDupe) != 0;
    const ContestCallKey key(call);
    return byCall_.any(key, [&](int place) {
        const QsoRecord& r = records_[static_cast<std::size_t>(place)];
        // The index's candidates are checked against the key again before band and mode are
        // compared.
        if (ContestCallKey(r.callSign.view()) != key || r.band != band) return false;
        if (perModeClass && RstClass(r.mode) != RstClass(mode)) return false;
        // With this flag, only the exact record mode makes a duplicate.
        if (otherModeNoDupe && r.mode != mode) return false;
        return true;
    });
}

std::vector<int> ContestSession::placesOf(std::string_view call) const {
    std::vector<int> places;
    const ContestCallKey key(call);
    (void)byCall_.any(key, [&](int place) {
        if (ContestCallKey(records_[static_cast<std::size_t>(place)].callSign.view()) == key) places.push_back(place);
        // Returning false makes the index visit every candidate. The places are sorted into file
        // order afterwards.
        return false;
    });
    std::sort(places.begin(), places.end());
    return places;
}

}  // namespace orvane
