// The QSO Work window without its widgets: the current QSO and its two modes (new, change),
// call entry with the lookups it triggers, the report, band, mode, frequency and time rules,
// logging with its checks, the recall buffer of removed entries, change and delete of a
// logged QSO, and the take-over of a cluster spot. The window binds fields and keys to it
// and shows what it holds after every call.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bands.h"
#include "base/DateTime.h"
#include "country/CountryResult.h"
#include "log/QsoRecord.h"
#include "qso/Callbook.h"
#include "qso/OwnNotes.h"
#include "qso/QsoLinks.h"
#include "qso/RoundModel.h"
#include "qso/WorkedList.h"
#include "qso/WorkedStatus.h"

namespace orvane {

class Clock;
class CountryData;
class FileSystem;
struct LastFrequency;
class LogFiles;
class Messages;
class NameList;
class ReferenceLists;
class WorkedIndex;
class WorkedStatistics;

// The slice of the operator's settings the window works with and keeps.
struct QsoEntrySettings {
    std::uint8_t& options;  // the qsoopt bits
    std::uint8_t& band;     // the band and mode of the last entry
    std::uint8_t& mode;
    const std::array<std::uint16_t, kBandCount>& powerW;
    LastFrequency& lastFrequency;
    const std::string& operatorName;  // the active operator; empty for the chief
    const bool& simpleZero;           // calls shown with a plain zero
    std::uint8_t& workedSearch;       // the worked list's "Search in ... list" bits (worksearch)
};

// What the window reads and writes besides its own state.
struct QsoEntryServices {
    FileSystem& fs;
    Messages& messages;
    const Clock& clock;
    LogFiles& logs;
    WorkedIndex& worked;
    ReferenceLists& lists;
    // Loaded while the window may already be open: read through on every use.
    const std::shared_ptr<CountryData>& countryData;
    const std::shared_ptr<const NameList>& names;
    const std::uint8_t& stationNumber;
    const std::string& workingDirectory;  // where the note files go
    QsoEntrySettings settings;
};

// The options byte of the window (saved with the operator's settings).
namespace qsoopt {
inline constexpr std::uint8_t kDxpedition = 0x01;
inline constexpr std::uint8_t kStartWith599 = 0x02;
inline constexpr std::uint8_t kBeginIsEnd = 0x10;     // "Log --> Begin time = End time"
inline constexpr std::uint8_t kAskDuration = 0x20;    // "Additional ask if qso duration > 5 min"
}  // namespace qsoopt

// Fields the user typed into by hand: a new call does not reset them.
namespace manual {
inline constexpr unsigned kLocator = 1, kIota = 2, kName = 4, kManager = 8, kAward = 16, kDistrict = 32;
}

inline constexpr std::size_t kRecallCapacity = 100;

inline constexpr std::string_view kNewQsoCaption = "New QSO";
inline constexpr std::string_view kChangeQsoCaption = "Change QSO";
inline constexpr std::string_view kSpotQuestion = "Really log unchanged DX cluster message ?";
inline constexpr std::string_view kDurationQuestion = "Log QSO with duration longer than 5 minutes ?";
inline constexpr std::string_view kDeleteQuestion =
    "??? DELETE the already logged qso ???\r\n*** Use \"NO\" to keep the logged qso unchanged ***";

enum class QsoField { None, Call, SentReport, RcvdReport, Name, Utc, Locator, Manager, NextCall };

// Where the window puts the cursor after an action: the field, and a selection in it
// (length 0: the cursor at start).
struct FieldFocus {
    QsoField field = QsoField::None;
    std::size_t start = 0;
    std::size_t length = 0;
};

enum class LabelColour { None, Cyan, Green };

struct QsoRate {
    int lastHour = 0;     // QSOs in the last 60 minutes
    int tenMinutes = 0;   // QSOs in the last 10 minutes, as QSOs per hour
    int total = 0;
};

class QsoEntryController {
public:
    explicit QsoEntryController(QsoEntryServices services, QsoLinks links = {});
    ~QsoEntryController();
    QsoEntryController(const QsoEntryController&) = delete;
    QsoEntryController& operator=(const QsoEntryController&) = delete;

    // Opening the window: a new entry with the remembered frequency; a handed-over call of more
    // than 3 characters goes into the call field as if it came from a spot.
    void OpenQsoWindow(std::string_view handedCall = {});
    void StartNewQso();

    const QsoRecord& record() const { return rec_; }
    std::uint8_t options() const;
    void setOptions(std::uint8_t options);
    void setOption(std::uint8_t bit, bool on);
    // The time options exclude each other: kBeginIsEnd, kAskDuration, or 0 for "Call entry -->
    // Begin time, Log --> End time".
    void setTimeOption(std::uint8_t bit);
    bool dxpedition() const { return (options() & qsoopt::kDxpedition) != 0; }

    // Call entry: the typed text (display zero allowed). False when the stored call is unchanged.
    bool setCall(std::string_view typed);
    std::string callText() const;  // with the display zero
    char displayZero() const;

    // The report fields, RST and number together.
    void setSentReport(std::string_view text);
    void setRcvdReport(std::string_view text);
    const std::string& sentReport() const { return sentText_; }
    const std::string& rcvdReport() const { return rcvdText_; }

    void setBand(int band);
    void stepBand(int delta);
    void setMode(int mode);
    void stepMode(int delta);
    // A click in the country panel's matrix: band and the class's first mode.
    void setBandAndClass(int band, int modeClass);
    // The kHz field: digits with "." or "," before the decimals; the band follows.
    void setFrequencyText(std::string_view kHz);
    // The typed text while it stands for the record's frequency, else the frequency formatted.
    std::string frequencyText() const;
    // "TRX Ctrl": while on, band, mode and frequency follow the transceiver's readings; off,
    // readings are ignored (the fields show yellow).
    bool followsTransceiver() const { return followTrx_; }
    void setFollowTransceiver(bool on) { followTrx_ = on; }
    // A reading of the active transceiver: the entry takes its frequency, band and mode without
    // tuning it back. A digital mode stays when the radio says SSB or packet (AFSK runs on
    // those). False when nothing changed or the window does not follow.
    bool takeTransceiverReading(std::int64_t hz, int mode);
    bool frequencyOutsideBands() const { return rec_.band == kUnknownBand; }

    // Field edits; byHand marks the field so that a new call leaves it.
    void setName(std::string_view text, bool byHand);
    void setQth(std::string_view text);
    void setRemarks(std::string_view text);
    void setLocator(std::string_view text, bool byHand);
    void setIota(std::string_view text, bool byHand);
    std::string iotaText() const;
    void setManager(std::string_view text, bool byHand);
    void setCba(bool on);
    void setOk(bool on);
    void setDistrict(std::string_view text, bool byHand);
    void setAward(std::string_view award, std::string_view count, bool byHand);
    void setPrintMark(int mark);
    void nextPrintMark();
    // Ctrl+A: empties the name, or fills an empty one with the last entered name.
    void toggleName();
    unsigned manualFlags() const { return manual_; }

    // Time: the one-second clock, the typed UTC field and "Reset Time".
    void tick();
    void setUtcText(std::string_view text);
    const std::string& utcText() const { return utcText_; }
    bool timeEdited() const { return timeEdited_; }
    std::string dateText() const;
    void resetTime();

    void setNextCall(std::string_view text) { nextCall_ = CallOf(text); }
    const std::string& nextCall() const { return nextCall_; }

    // Enter, the "Log" button, keypad "+". True when the QSO was written.
    bool LogQso(FieldFocus& focus);
    // Esc: removes the entry into the recall buffer (Shift: retunes to the state before the
    // spot). In DXpedition mode with the focus in "Next call sign" only that field empties.
    // In Change mode: the delete question.
    void RemoveQso(bool shift, bool focusInNextCall);
    bool sending() const;

    std::vector<std::string> recallLines() const;
    // The calls of the recall list, row by row: what its "Search:" field matches.
    std::vector<std::string> recallCalls() const;
    std::size_t recallCount() const { return recall_.size(); }
    const std::deque<QsoRecord>& recallBuffer() const { return recall_; }
    void RecallQso(std::size_t row);

    // Starts Change mode for a record of the current-year file; false when it cannot be read.
    bool ChangeQso(int index);
    bool changeMode() const { return changeMode_; }
    int changeIndex() const { return changeIndex_; }
    // The window closes during Change mode: the QSO goes back into the index unchanged.
    void LeaveChangeMode();

    void TakeSpot(std::string_view call, std::int64_t frequencyHz, int mode, std::string_view comment);
    // The beacon window follows a beacon through the entry: the entry of before is kept aside
    // (not parked in the recall list, which a beacon every 10 seconds would flood) and comes
    // back when the window closes.
    void BeginBeaconFollow();
    void TakeBeacon(std::string_view call, std::int64_t frequencyHz);
    void EndBeaconFollow();
    bool spotFlag() const { return spotFlag_; }
    // F1..F12: sends that key's message; an entry taken from a spot counts as handled.
    // alternateVoice: Ctrl+Shift, a spoken message prefers the "~" voice files.
    void SendKey(int functionKey, bool shift = false, bool alternateVoice = false);
    // A key of the message sending, handed on before the window's own keys; whether it was used.
    bool sendingKey(SendingKey key);
    // Ctrl with F1..F11: the Send window's text of that message, to be edited.
    void editMessage(int functionKey);

    // Lookups after a call, band or mode change, and when the window is activated.
    void RefreshLookups();
    int workedStatus() const { return workedStatus_; }
    const std::string& statusLabel() const { return statusLabel_; }
    LabelColour statusColour() const { return statusColour_; }
    const std::string& infoText() const { return infoText_; }
    const std::vector<std::string>& locatorChoices() const { return locatorChoices_; }
    const std::vector<std::string>& managerChoices() const { return managerChoices_; }
    const CountryResult& country() const { return country_; }

    // The "Worked" list window beside the QSO window: the earlier QSOs of the call (newest
    // first) and the calls beginning with it, while a call is typed. The revision changes
    // whenever the lists do, so the window refills only then.
    bool workedListShown() const { return rec_.callSign.length > 0; }
    const std::vector<WorkedHit>& earlierQsos() const { return earlierQsos_; }
    const std::vector<SimilarCall>& similarCalls() const { return similarCalls_; }
    unsigned workedListRevision() const { return workedListRevision_; }
    // The list's "Search in Master/Locator/Manager list" toggles (worksearch bits), kept
    // with the operator's settings.
    bool workedSearch(std::uint8_t bit) const { return (st_.settings.workedSearch & bit) != 0; }
    void setWorkedSearch(std::uint8_t bit, bool on);

    // "Set Country" of the country panel: choose picks the entity by hand (the result and the
    // override of this window); the entry takes it until the call changes.
    void ChooseCountry(const std::function<bool(CountryResult&, ResolveContext&)>& choose);

    // The "Note" buttons of locator and manager: the pair goes into the list and its own file,
    // and the status label says so; the focus goes back to the field (to the call when it is
    // too short).
    FieldFocus NoteLocator();
    FieldFocus NoteManager();

    bool undoEnabled() const { return undoEnabled_; }
    // Changing a logged QSO waits until the logs are in the index (else it would be indexed twice).
    void setLogsLoaded(bool loaded) { logsLoaded_ = loaded; }
    // "&Undo Log": not in Change mode, after the logs are loaded, when this year's log has QSOs.
    bool undoAvailable() const { return !changeMode_ && logsLoaded_ && undoEnabled_; }
    bool recallAvailable() const { return !changeMode_ && !recall_.empty(); }
    bool addCallEnabled() const { return addCallEnabled_; }
    QsoRate rate() const;

    // "Round members": the entry always belongs to the round's selected line (mirrored there
    // as call, name and QTH change). Not in Change mode: a parked member must never be written
    // over a logged QSO.
    const RoundModel& round() const { return round_; }
    // "Add &Call Sign": the typed station stays on its line and a fresh entry takes the next
    // free one; false (with the box of a full round) when nothing was added.
    bool AddCallSign();
    // Right and Left while the round is shown: the next or previous member comes into the entry.
    bool StepRound(int direction);
    // A click on a line of the round.
    void ChooseRoundLine(int line);

    // The callbook's first name and district for the entry: each goes into its field unless
    // the operator typed something else there than what the callbook gave last.
    void TakeCallbook(const CallbookPerson& person);

private:
    // A mode of another class stops the message being sent (the sender follows the entry).
    void noteModeClass(int oldMode);
    static std::string CallOf(std::string_view typed);
    void clearEntry();
    void setReport(std::string_view text, std::string& field, CountedString<3>& rst, CountedString<19>& nr);
    void deleteChanged();
    void applyCall(const std::string& call);
    void resetUnedited();
    void takeEarlierData(const EarlierQsoData& earlier);
    void showCountry();
    void takeCountry();
    void showPanel();
    void fillWorkedList(std::vector<WorkedHit> hits);
    void setNow();
    void tune();
    void pushRecall(QsoRecord rec);
    void afterLogged(const QsoRecord& written);
    void endChange();
    void takeNextCall();
    void mirrorRound();
    // A whole entry comes back (from the recall list or the round) with its fields as kept;
    // now: with the time of now (a recalled entry), else its own (a round member).
    void takeEntry(const QsoRecord& entry, bool now);
    void takeRoundChoice(const std::optional<RoundModel::Choice>& choice);
    // After a QSO of the round was logged or removed: its line leaves the round.
    void dropRoundMember();
    std::string currentYearFile() const;
    OwnNotesServices notes() const;

    QsoEntryServices st_;
    QsoLinks links_;
    bool followTrx_ = true;
    std::unique_ptr<WorkedRecordReader> reader_;
    ResolveContext context_;

    QsoRecord rec_;
    std::string sentText_, rcvdText_;
    std::string utcText_;
    std::string typedFrequency_;  // the kHz field as typed, while the frequency is the typed one
    std::int64_t typedFrequencyHz_ = 0;
    bool timeEdited_ = false;
    unsigned manual_ = 0;
    bool spotFlag_ = false;
    RadioState preSpot_;
    bool havePreSpot_ = false;
    std::string lastName_;
    std::string nextCall_;

    bool changeMode_ = false;
    int changeIndex_ = -1;
    int changeFile_ = 0;
    QsoRecord changeStored_;  // the record as read, out of the index while it is changed
    QsoRecord saved_;         // the entry before Change mode
    std::string savedSent_, savedRcvd_;
    unsigned savedManual_ = 0;

    std::deque<QsoRecord> recall_;

    int workedStatus_ = 0;
    std::string statusLabel_;
    LabelColour statusColour_ = LabelColour::None;
    std::string infoText_;
    std::vector<std::string> locatorChoices_, managerChoices_;
    CountryResult country_;
    bool countryChosen_ = false;  // "Set Country" chose the entity for this call
    std::vector<WorkedHit> earlierQsos_;
    std::vector<SimilarCall> similarCalls_;
    unsigned workedListRevision_ = 0;

    bool undoEnabled_ = false;  // this year's log has QSOs
    bool logsLoaded_ = false;
    bool addCallEnabled_ = false;
    RoundModel round_;
    bool followingBeacons_ = false;
    QsoRecord beforeBeacons_;
    std::string copiedName_, copiedDistrict_;  // what the callbook gave last
    std::deque<DateTimeValue> rateTimes_;  // logged in DXpedition mode, oldest first
    int rateTotal_ = 0;
};

}  // namespace orvane
