// The contest window without its widgets: the QSO being entered, call entry with the duplicate
// check, the known exchange and the contest's exchange check, band, mode and frequency, the
// logging sequence with its messages and the second press, change and delete of a logged QSO,
// the shared serial numbers, spots, and the multipliers, score and statistics of the open
// contest, kept up to date with every QSO taken in or out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "qso/CountryPanelModel.h"
#include "base/Bands.h"
#include "contest/ContestLinks.h"
#include "contest/ContestModule.h"
#include "contest/ContestScoring.h"
#include "contest/ContestStats.h"
#include "contest/EntityZones.h"
#include "country/CountryTables.h"

namespace orvane {

class Clock;
class LogFiles;
class Messages;

struct ContestEntryServices {
    Messages& messages;
    const Clock& clock;
    LogFiles& logs;
    const CountryTables& tables;
    std::string ownCall;
    std::string operatorName;  // the active operator; empty for the chief
    std::array<std::uint16_t, kBandCount> powerW{};
    std::uint16_t txId = 0;  // "TX ID", 0 or 1
    std::uint8_t stationNumber = 0;  // this station's network number: its own QSOs feed the rates
    bool autoChangeTrx = false;  // "Auto Change TRX 1/2"
    std::string ownLocator{};    // the distance contests measure from it
};

namespace contestentrymsg {
inline constexpr std::string_view kInvalidCharacter = "Call contains invalid character.";
inline constexpr std::string_view kCallTooShort = "Call too short.";
inline constexpr std::string_view kMissingSent = "Missing sent number.";
inline constexpr std::string_view kMissingReceived = "Missing received number. Press <Log> again to ignore.";
inline constexpr std::string_view kDouble = " ### DOUBLE ###";
inline constexpr std::string_view kSpotQuestion = "Really log unchanged DX cluster message ?";
inline constexpr std::string_view kDeleteQuestion =
    "??? DELETE the already logged qso ???\r\n*** Use \"NO\" to keep the logged qso unchanged ***";
inline constexpr std::string_view kNotWritten =
    "QSO not written. The entry is kept: log it again or take it down by hand.";
}  // namespace contestentrymsg

enum class ContestField { None, Call, SentRst, Sent, RcvdRst, Rcvd, Name, Utc };

// The sent-number field: typed, automatic, or with shared numbering not yet / already reserved.
enum class SentState { Editable = 0, Automatic = 1, NotReserved = 2, Reserved = 3 };

enum class LogOutcome { Logged, Blocked, Declined, WriteFailed };

// What a bandmap spot means for this contest.
enum class SpotValue { NewMultiplier = 0, Workable = 1, NotWorkable = 2, Duplicate = 3 };

class ContestEntryController {
public:
    ContestEntryController(ContestEntryServices services, OpenContest& contest, ContestLinks links = {});
    ~ContestEntryController();
    ContestEntryController(const ContestEntryController&) = delete;
    ContestEntryController& operator=(const ContestEntryController&) = delete;

    const QsoRecord& record() const { return rec_; }
    const OpenContest& contest() const { return contest_; }
    const CountryResult& country() const { return country_; }

    // Call entry: upper case, "-" as "/". Runs the lookups and the check (phase 1).
    void setCall(std::string_view typed);
    // The received exchange (phase 2 after each change); for contests that say so "-" is "/".
    void setRcvd(std::string_view text);
    void setSent(std::string_view text);
    void setSentRst(std::string_view text);
    void setRcvdRst(std::string_view text);
    void setName(std::string_view text);
    void setQth(std::string_view text);
    const std::string& rcvdText() const { return rcvd_; }
    bool rcvdFilledByProgram() const { return rcvdByProgram_; }

    // Band and mode: the steps skip 10, 18, 24 and 50 MHz; the frequency follows as the band's
    // lower edge; the reports switch width; per-band serials are proposed again.
    void setBand(int band);
    void stepBand(int delta);
    void setMode(int mode);
    void stepMode(int delta);  // MIXED contests only
    bool modeSelectable() const;
    // The kHz field: digits with "." or ","; false for text that is no frequency.
    bool setFrequencyText(std::string_view kHz);
    // Drawn magenta: a frequency outside the contest's bands.
    bool frequencyOutsideContest() const;
    // The transceiver reports a frequency and mode.
    void radioChanged(std::int64_t frequencyHz, int mode);

    // Time: real-time entries take the clock; past mode the typed time and date.
    bool pastMode() const { return pastMode_; }
    void setPastMode(bool on);
    bool setUtcText(std::string_view hhmm);
    void setDate(const QsoDate& date);
    void tick();  // the one-second clock

    // Log, Enter, "+". The focus goes where the message asks or back to the call.
    LogOutcome Log(ContestField& focus);
    // Escape (shift: back to the frequency before the spot). In change mode: the delete question.
    void Escape(bool shift);
    // "Remove QSO".
    void RemoveQso() { Escape(false); }
    // alternateVoice: Ctrl+Shift, a spoken message prefers the "~" voice files.
    void SendKey(int functionKey, bool shift = false, bool alternateVoice = false);
    // A key of the message sending, handed on before the window's own keys; whether it was used.
    bool sendingKey(SendingKey key);
    // Ctrl with F1..F11: the Send window's text of that message, to be edited.
    void editMessage(int functionKey);
    // Ctrl+I: a DX spot of the call on the current frequency (the received exchange as its
    // comment unless it is a number); the entry clears.
    void SendSpot();

    // Change mode ("&Undo Log", a line of the worked list): the QSO at its place in the file is
    // taken out of the lists while it is changed; logging rewrites it in place, Escape asks
    // whether to delete it; any other way out puts it back once.
    bool ChangeQso(int recordIndex);
    bool changeMode() const { return changeMode_; }
    int changeIndex() const { return changeIndex_; }
    void LeaveChangeMode();
    // The last QSO of the file: what "&Undo Log" opens; -1 when the file is empty.
    int lastRecordIndex() const;
    std::string_view entryCaption() const { return changeMode_ ? "Change QSO" : "New QSO"; }

    // VHF contests: what the stored sent exchange carries after the serial number, the own
    // locator ("JO62QM", with the canton "JN47NE/ZH"); the entry keeps the plain serial.
    void setSentAppendix(std::string appendix);
    const std::string& sentAppendix() const { return sentAppendix_; }
    // A locator the locator list knows for the call: the check takes it for an empty exchange.
    void proposeLocator(std::string_view locator);

    // "TX ID": one value for all contest windows, the TxNr of the QSOs logged from now on.
    void setTxId(std::uint16_t txId) { s_.txId = txId; }
    void setAutoChangeTrx(bool on) { s_.autoChangeTrx = on; }

    // "L&ock" / "Un&lock".
    void setLocked(bool locked);
    bool locked() const { return locked_; }
    std::string_view lockCaption() const { return locked_ ? "Un&lock" : "L&ock"; }
    bool reportsEditable() const { return !locked_; }

    // Shared serial numbers. Requests: Space after a call, a message with the serial macro, "<".
    SentState sentState() const { return sentState_; }
    void requestSerial();
    void releaseSerial();  // ">"
    void serialGranted(int index, int number);
    void serialRefused(int index, int number);
    void newHighestSerial(int index, int number);
    void serialReleasedElsewhere(int index, int number);
    bool reservationWaiting() const { return waiting_; }

    // From the bandmap, cluster, digital receive and worked-list windows.
    void TakeSpot(std::string_view call, std::int64_t frequencyHz, int band, int mode);
    bool spotFlag() const { return spotFlag_; }
    bool OfferCall(std::string_view call);  // false: a duplicate, or the field was not empty
    void TakeQsoChoice(int kind, std::string_view call, int recordIndex);
    // QTCs of this contest were sent or received: the points are counted again.
    void qtcChanged() { recount(); }
    // The file was corrected outside the window (the contest log editor): a QSO in change mode
    // goes back first, then the lists and the score are counted again from the QSOs and the QSO
    // being entered is judged against them.
    void reloadLists();
    // A QSO logged by another station of the network into this contest file.
    bool TakeNetworkRecord(const QsoRecord& record);
    SpotValue calcBandmap(QsoRecord& spot) const;

    // Displays.
    const std::string& errorLine() const { return error_; }
    bool duplicate() const { return duplicate_; }
    bool newMultiplier1() const { return new1_; }
    bool newMultiplier2() const { return new2_; }
    std::string pointsText() const;  // right-aligned in 5
    // The bands on which one of the QSO's multipliers is still missing (blue), else the needed
    // multipliers of the band (green).
    const std::string& neededText() const { return needed_; }
    bool neededAreBands() const { return neededBands_; }
    const ContestScorer& scorer() const { return *scorer_; }
    const ContestStats& stats() const { return stats_; }
    ScoreTable scoreTable() const;
    // The changes of the lists: the window redraws the score table when it moved.
    std::uint64_t revision() const { return revision_; }

private:
    void reset();
    void recalc();
    void resolve();
    void applySentProposal();
    void setNow();
    int contestBand() const { return ContestBandOfBand(rec_.band); }
    int serialIndex() const;
    void recount();
    void takeIn(const QsoRecord& record, bool own);
    KnownExchange knownExchange(std::string_view call) const;
    void tune();
    void afterBandOrMode(int oldMode);
    void endChange();
    bool writeDeleted();

    ContestEntryServices s_;
    OpenContest& contest_;
    const ContestDescriptor& d_;
    ContestLinks links_;
    EntityZones zones_;
    std::unique_ptr<ContestScorer> scorer_;
    ContestStats stats_;
    std::uint64_t revision_ = 0;

    QsoRecord rec_;
    CountryResult country_;
    std::string rcvd_;
    bool rcvdByProgram_ = false;
    std::string error_;
    bool duplicate_ = false, new1_ = false, new2_ = false;
    std::string needed_;
    bool neededBands_ = false;
    bool spotFlag_ = false;
    std::int64_t preSpotFrequency_ = 0;
    int preSpotBand_ = 0, preSpotMode_ = 0;
    bool havePreSpot_ = false;
    bool pastMode_ = false;
    QsoDate pastDate_;
    QsoTime pastTime_;
    bool locked_ = false;
    std::string sentAppendix_;

    SentState sentState_ = SentState::Editable;
    bool waiting_ = false;
    int waitingIndex_ = -1;
    std::array<int, kContestBandCount> shared_{};  // highest numbers of the network per index

    bool changeMode_ = false;
    int changeIndex_ = -1;
    QsoRecord changeStored_;
    QsoRecord saved_;
    std::string savedRcvd_;
};

// The entry's station for the main window's country panel: its country, band and mode class
// (the VHF window adds the received locator and district).
CountryPanelInput PanelStationOf(const ContestEntryController& c);

}  // namespace orvane
