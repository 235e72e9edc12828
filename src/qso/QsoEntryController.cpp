/*
 * Drives the QSO entry window: it holds the entry being typed in rec_ together with the texts of
 * its fields, and each setter updates the record and reruns the lookups that depend on it.
 * RefreshLookups is the hub: it fetches the worked status and earlier QSO data and fills locator,
 * manager and name where nothing is typed. It then resolves the country and shows it through the
 * country link. manual_ marks fields typed by hand so that a new call does not clear them. Change
 * mode swaps in a stored QSO and keeps the entry in saved_ until endChange restores it; the recall
 * stack, the round members and spots replace the entry through clearEntry or takeEntry.
 */
#include "qso/QsoEntryController.h"

#include <algorithm>

#include "base/Bands.h"
#include "base/Clock.h"
#include "base/Frequency.h"
#include "base/LastFrequency.h"
#include "base/Locator.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/StatusTexts.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryData.h"
#include "country/NameList.h"
#include "country/ReferenceLists.h"
#include "country/ResolveCall.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "qso/CountryPanelModel.h"
#include "qso/OwnNotes.h"
#include "qso/QsoEntryRules.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// Every field that manual_ protects; takeEntry and ChangeQso set all of them, so a taken entry
// keeps its values through later lookups and call changes.
constexpr unsigned kAllManual =
    manual::kLocator | manual::kIota | manual::kName | manual::kManager | manual::kAward | manual::kDistrict;
constexpr std::size_t kOperatorLength = 8;
constexpr std::size_t kLocatorNoteLength = 6;
constexpr std::size_t kNameFieldLength = 12;

// The constructor points any link the caller leaves null at one of these objects, so the rest of
// the code calls through links_ without null checks.
QsoRadioLink gNoRadio;
QsoSenderLink gNoSender;
QsoClusterLink gNoCluster;
QsoCountryView gNoCountry;

// The RST of a new entry in the mode's form: phone two characters, the others three.
std::string AdaptRst(std::string_view rst, int mode) {
    // A blank report takes the mode's default. Otherwise the first two characters are kept and
    // non-phone modes get a '9' appended: "579" stays "579" in CW, "59" becomes "599" for CW, and
    // "599" becomes "59" for phone.
    if (TrimBlanks(rst).empty()) return std::string(DefaultReport(mode));
    std::string out(rst.substr(0, 2));
    if (RstClass(mode) != kRstPhone) out += '9';
    return out;
}

template <class Set>
std::uint8_t SingleZone(const Set& zones) {
    // Zero unless exactly one zone bit is set: {14} gives 14, while {14, 15} gives 0.
    if (zones.count() != 1) return 0;
    for (std::size_t z = 0; z < zones.size(); ++z)
        if (zones.test(z)) return static_cast<std::uint8_t>(z);
    return 0;
}

void AppendInfo(std::string& info, std::string_view label, std::string_view value) {
    // Labels without their own separator start a new line when something precedes them.
    if (!info.empty() && label.front() != '\t' && label.front() != '\n') info += '\n';
    info += label;
    info += value;
}

}  // namespace

QsoEntryController::QsoEntryController(QsoEntryServices services, QsoLinks links)
    : st_(services), links_(links), reader_(std::make_unique<LogFilesWorkedReader>(services.fs, services.logs)) {
    if (!links_.radio) links_.radio = &gNoRadio;
    if (!links_.sender) links_.sender = &gNoSender;
    if (!links_.cluster) links_.cluster = &gNoCluster;
    if (!links_.country) links_.country = &gNoCountry;
}

QsoEntryController::~QsoEntryController() = default;

OwnNotesServices QsoEntryController::notes() const { return {st_.fs, st_.messages, st_.workingDirectory, st_.lists}; }

std::uint8_t QsoEntryController::options() const { return st_.settings.options; }

void QsoEntryController::setOptions(std::uint8_t options) { st_.settings.options = options; }

void QsoEntryController::setOption(std::uint8_t bit, bool on) {
    setOptions(static_cast<std::uint8_t>(on ? options() | bit : options() & ~bit));
}

void QsoEntryController::setTimeOption(std::uint8_t bit) {
    const auto others = static_cast<std::uint8_t>(options() & ~(qsoopt::kBeginIsEnd | qsoopt::kAskDuration));
    setOptions(static_cast<std::uint8_t>(others | (bit & (qsoopt::kBeginIsEnd | qsoopt::kAskDuration))));
}

char QsoEntryController::displayZero() const { return st_.settings.simpleZero ? '0' : kDisplayZero; }

std::string QsoEntryController::CallOf(std::string_view typed) { return UpperText(CallFromDisplay(typed)); }

std::string QsoEntryController::callText() const { return CallToDisplay(rec_.callSign.view(), displayZero()); }

// ---- new entries -------------------------------------------------------------------------

void QsoEntryController::OpenQsoWindow(std::string_view handedCall) {
    // Band and mode as the operator left them (the settings are loaded by now).
    rec_.band = static_cast<std::uint8_t>(ValidBandIndex(st_.settings.band));
    // A stored mode out of range falls back to mode 0.
    rec_.mode = st_.settings.mode < kModeCount ? st_.settings.mode : 0;
    rec_.frequencyHz = 0;
    // Undo is offered once the current year's file holds a QSO; once on, it is not turned off
    // here.
    if (!undoEnabled_) undoEnabled_ = st_.logs.LastQsoIndexQuiet(currentYearFile()) >= 0;
    // frequencyHz was zeroed above, so StartNewQso sets the band's lower edge, which the next line
    // replaces with the remembered frequency for mode and band.
    StartNewQso();
    rec_.frequencyHz = DefaultFrequency(st_.settings.lastFrequency, rec_.mode, rec_.band);
    const std::string call = CallOf(handedCall);
    // Only a handed call of more than 3 characters is taken, and it counts as a spot, so LogQso
    // asks for confirmation.
    if (call.size() > 3) {
        setCall(call);
        spotFlag_ = true;
    }
}

void QsoEntryController::StartNewQso() {
    // Saved before InitQsoRecord clears the record, so a new entry keeps the report last sent.
    const std::string sentRst = rec_.sentRst.str();
    const int band = rec_.band, mode = rec_.mode;
    InitQsoRecord(rec_, st_.stationNumber);
    // The entry keeps the band and mode the operator works on.
    rec_.band = static_cast<std::uint8_t>(band >= kBandCount ? 0 : band);
    rec_.mode = static_cast<std::uint8_t>(mode >= kModeCount ? 0 : mode);
    // A frequency already set is kept; only a zero one takes the band's lower edge.
    if (rec_.frequencyHz == 0) rec_.frequencyHz = BandLowerEdgeHz(rec_.band);
    rec_.ordinary = 1;
    setNow();
    // The sent report repeats the last one unless the option starts each QSO with 599; the
    // received report always starts from "599", so phone gets "59".
    const std::string sent = (options() & qsoopt::kStartWith599) ? std::string("599") : sentRst;
    setSentReport(AdaptRst(sent, rec_.mode));
    setRcvdReport(AdaptRst("599", rec_.mode));
    // A fresh entry has no field typed by hand, so the next call's lookups may fill every field.
    manual_ = 0;
}

void QsoEntryController::setNow() {
    const UtcTime now = st_.clock.now();
    rec_.date = {static_cast<std::uint8_t>(now.date.day), static_cast<std::uint8_t>(now.date.month),
                 static_cast<std::uint16_t>(now.date.year)};
    // utc2 starts equal to utc1; LogQso sets the end time when the QSO is written.
    rec_.utc1 = {static_cast<std::uint8_t>(now.time.minute), static_cast<std::uint8_t>(now.time.hour)};
    rec_.utc2 = rec_.utc1;
    utcText_ = UtcFieldText(rec_.utc1);
}

// An empty entry: no call, no worked status, no country.
void QsoEntryController::clearEntry() {
    // Cleared before StartNewQso so that setCall, comparing against an empty call, treats any next
    // call as new.
    rec_.callSign.assign("");
    spotFlag_ = false;
    havePreSpot_ = false;
    timeEdited_ = false;
    StartNewQso();
    workedStatus_ = 0;
    statusLabel_.clear();
    statusColour_ = LabelColour::None;
    infoText_.clear();
    locatorChoices_.clear();
    managerChoices_.clear();
    ClearResult(country_, &context_);
    links_.country->clearCountry();
    addCallEnabled_ = false;
    countryChosen_ = false;
    // With the call empty, the earlier QSOs and similar calls both end up empty and the revision
    // is bumped.
    fillWorkedList({});
}

void QsoEntryController::takeNextCall() {
    if (nextCall_.empty()) return;
    const std::string call = nextCall_;
    // Cleared first, so a later takeNextCall, for example from the logging path, cannot take the
    // same call twice.
    nextCall_.clear();
    setCall(call);
}

// ---- call entry --------------------------------------------------------------------------

bool QsoEntryController::setCall(std::string_view typed) {
    const std::string call = CallOf(typed);
    // The same call again changes nothing and returns false, so the spot flag and the looked-up
    // values stay.
    if (call == rec_.callSign.view()) return false;
    spotFlag_ = false;
    // Erasing the call empties the whole entry, fields and country included.
    if (call.empty()) {
        clearEntry();
        mirrorRound();
        return true;
    }
    applyCall(call);
    RefreshLookups();
    mirrorRound();
    return true;
}

void QsoEntryController::applyCall(const std::string& call) {
    rec_.callSign.assign(call);
    // Adding the call to the round needs at least two characters.
    addCallEnabled_ = call.size() > 1;
    countryChosen_ = false;
    // In Change mode the stored QSO keeps every field; otherwise fields not typed by hand are
    // cleared so the previous call's data does not carry over.
    if (!changeMode_) resetUnedited();
}

void QsoEntryController::resetUnedited() {
    if (!(manual_ & manual::kIota)) {
        rec_.iotaNumber = 0;
        rec_.iotaContinent = 0;
    }
    if (!(manual_ & manual::kLocator)) rec_.locator.assign("");
    if (!(manual_ & manual::kManager)) {
        rec_.manager.assign("");
        rec_.cba = 0;
        rec_.ok = 0;
    }
    if (!(manual_ & manual::kName)) rec_.name.assign("");
    if (!(manual_ & manual::kDistrict)) rec_.district.assign("");
    if (!(manual_ & manual::kAward)) {
        rec_.award1.assign("");
        rec_.count1.assign("");
        rec_.award2.assign("");
        rec_.count2.assign("");
    }
}

// ---- lookups -----------------------------------------------------------------------------

void QsoEntryController::RefreshLookups() {
    // A QSO being changed keeps the zones it was logged with.
    if (!changeMode_) rec_.cq = rec_.itu = 0;
    // Earlier QSOs are read through reader_; the result carries the status, the hits for the
    // worked list and the data those QSOs agree on.
    WorkedStatusResult worked = WorkedStatus(st_.worked, *reader_, rec_);
    workedStatus_ = worked.status;
    // The status is clamped to 0..4 to index the labels; statuses 3 and 4 are green, 1 and 2 cyan,
    // and 0 uncoloured.
    statusLabel_ = std::string(kWorkedLabels[std::clamp(worked.status, 0, 4)]);
    statusColour_ = worked.status >= 3 ? LabelColour::Green : worked.status >= 1 ? LabelColour::Cyan : LabelColour::None;

    infoText_.clear();
    locatorChoices_.clear();
    managerChoices_.clear();
    fillWorkedList(std::move(worked.hits));
    const std::string call = rec_.callSign.str();
    if (!call.empty()) {
        // Earlier QSO data is taken first, so the lists below only fill fields that are still
        // empty.
        if (!changeMode_) takeEarlierData(worked.earlier);
        // The list choices are offered even in Change mode; only the filling of fields is skipped
        // there.
        locatorChoices_ = ListValues(st_.lists.locators(), call, kLocatorCallLength);
        managerChoices_ = ListValues(st_.lists.managers(), call, kManagerCallLength);
        if (!changeMode_) {
            // With several locators known, the first one is filled in and the others stay as
            // choices.
            if (TrimBlanks(rec_.locator.view()).empty() && !locatorChoices_.empty())
                rec_.locator.assign(locatorChoices_.front());
            // The list proposes a manager only when it knows exactly one for the call: of
            // several, the first is no better a guess than the others.
            if (TrimBlanks(rec_.manager.view()).empty()) rec_.manager.assign(st_.lists.ListManager(call));
            // An earlier QSO's name (what the operator logged) comes before the list's.
            if (TrimBlanks(rec_.name.view()).empty() && st_.names) {
                const std::string name = st_.names->LookupName(call, kNameFieldLength);
                if (!name.empty()) rec_.name.assign(name);
            }
        }
    }
    showCountry();
}

void QsoEntryController::fillWorkedList(std::vector<WorkedHit> hits) {
    // similarCalls_ is recomputed from the call, band and mode; workedListRevision_ tells the view
    // that both lists changed, and it is raised even when the call is empty.
    earlierQsos_ = std::move(hits);
    similarCalls_.clear();
    if (rec_.callSign.length > 0)
        similarCalls_ = SimilarCalls(st_.worked, &st_.lists,
                                     SimilarCallsFor(rec_.callSign.view(), rec_.band, rec_.mode,
                                                     !earlierQsos_.empty(), st_.settings.workedSearch));
    ++workedListRevision_;
}

void QsoEntryController::setWorkedSearch(std::uint8_t bit, bool on) {
    const auto bits = static_cast<std::uint8_t>(on ? st_.settings.workedSearch | bit : st_.settings.workedSearch & ~bit);
    // Unchanged bits cause no search.
    if (bits == st_.settings.workedSearch) return;
    st_.settings.workedSearch = bits;
    // The earlier QSOs stay as they were; only the similar calls are searched again with the new
    // bits.
    fillWorkedList(std::move(earlierQsos_));
}

void QsoEntryController::takeEarlierData(const EarlierQsoData& e) {
    // A field holding only blanks counts as empty.
    auto empty = [](auto& s) { return TrimBlanks(s.view()).empty(); };
    if (empty(rec_.name) && !e.name.empty()) {
        rec_.name.assign(e.name);
        AppendInfo(infoText_, "Name: ", e.name);
    }
    // Locator, district, IOTA, zones and awards are taken only when agreed() holds; name and
    // manager are taken whenever earlier QSOs give one.
    if (empty(rec_.locator) && e.locator.agreed()) {
        rec_.locator.assign(e.locator.value);
        AppendInfo(infoText_, "\tLocator: ", e.locator.value);
    }
    if (empty(rec_.district) && e.district.agreed()) {
        rec_.district.assign(e.district.value);
        AppendInfo(infoText_, "\nDistrict: ", e.district.value);
    }
    // An IOTA number of 0 means none, both in the entry and in the earlier data.
    if (rec_.iotaNumber == 0 && e.iota.agreed() && e.iota.value.first != 0) {
        rec_.iotaNumber = e.iota.value.first;
        rec_.iotaContinent = e.iota.value.second;
        AppendInfo(infoText_, "IOTA: ", IotaText({rec_.iotaNumber, rec_.iotaContinent}));
    }
    if (empty(rec_.manager) && !e.manager.empty()) {
        rec_.manager.assign(e.manager);
        rec_.ok = e.managerOk;
        AppendInfo(infoText_, "\tManager: ", e.manager);
    }
    // Runs before takeCountry, so an agreed earlier zone wins over the entity's single zone.
    if (rec_.cq == 0 && e.cq.agreed() && e.cq.value != 0) {
        rec_.cq = e.cq.value;
        AppendInfo(infoText_, "CQ zone: ", std::to_string(rec_.cq));
    }
    if (rec_.itu == 0 && e.itu.agreed() && e.itu.value != 0) {
        rec_.itu = e.itu.value;
        AppendInfo(infoText_, "\nITU zone: ", std::to_string(rec_.itu));
    }
    auto award = [&](auto& a, auto& c, const AgreedValue<std::pair<std::string, std::string>>& v) {
        if (!empty(a) || !v.agreed() || v.value.first.empty()) return;
        a.assign(v.value.first);
        c.assign(v.value.second);
        AppendInfo(infoText_, "Award: ", v.value.first + " " + v.value.second);
    };
    award(rec_.award1, rec_.count1, e.award1);
    award(rec_.award2, rec_.count2, e.award2);
    // The print mark becomes 2 only from 0 or 1; the other QSL flag bits are kept.
    if (e.neverPrint && rec_.printMark() <= 1)
        rec_.qslFlags = static_cast<std::uint8_t>((rec_.qslFlags & ~qsl::kPrintMarkMask) | 2);
}

void QsoEntryController::showCountry() {
    // The tables are held by the shared_ptr for the whole resolve.
    std::shared_ptr<const CountryTables> tables = st_.countryData ? st_.countryData->tables() : nullptr;
    const std::string call = rec_.callSign.str();
    if (!tables || call.empty()) {
        ClearResult(country_, &context_);
        links_.country->clearCountry();
        return;
    }
    // The locator is passed to the resolver, which is why setLocator calls showCountry again.
    ResolveCall(*tables, call, TrimBlanks(rec_.locator.view()), country_, 0, &context_);
    takeCountry();
    showPanel();
}

void QsoEntryController::takeCountry() {
    // Only these two statuses fill the zones; countryState records 0 when the entity was found and
    // 1 otherwise.
    const bool found = country_.status == kResolved || country_.status == kResolvedPortable;
    // In Change mode the stored country fields stay, and only the panel shows the fresh result.
    if (!changeMode_) {
        rec_.country.assign(country_.prefix);
        rec_.countryState = found ? 0 : 1;
        if (found) {
            // A zone only when the entity has exactly one: a guess would count a wrong zone.
            if (rec_.cq == 0) rec_.cq = SingleZone(country_.cqZones);
            if (rec_.itu == 0) rec_.itu = SingleZone(country_.ituZones);
        }
        rec_.continent = country_.continent;
    }
}

void QsoEntryController::showPanel() {
    CountryPanelInput input;
    input.result = country_;
    input.locator = TrimBlanks(rec_.locator.view());
    input.iota = iotaText();
    input.band = rec_.band;
    input.modeClass = RstClass(rec_.mode);
    // A district belongs to the entity it was resolved with: after a choice by hand the
    // chosen entity's list would be searched for the other entity's district.
    if (!countryChosen_) input.district = TrimBlanks(rec_.district.view());
    links_.country->showCountry(input);
}

void QsoEntryController::ChooseCountry(const std::function<bool(CountryResult&, ResolveContext&)>& choose) {
    // Nothing happens without a call or when the chooser returns false, in which case country_ is
    // taken as it is.
    if (rec_.callSign.length == 0 || !choose(country_, context_)) return;
    // A QSO being changed takes the chosen entity too: choosing is an edit of it.
    const bool change = changeMode_;
    // changeMode_ is cleared only for takeCountry, so that it writes the chosen entity's fields,
    // and is restored right after.
    changeMode_ = false;
    // Cleared so that takeCountry fills the zones from the chosen entity.
    rec_.cq = rec_.itu = 0;
    takeCountry();
    changeMode_ = change;
    countryChosen_ = true;
    showPanel();
}

// ---- reports, band, mode, frequency -------------------------------------------------------

void QsoEntryController::setReport(std::string_view text, std::string& field, CountedString<3>& rst,
                                   CountedString<19>& nr) {
    // Only a real change drops the spot flag; setting the same text again keeps it.
    if (text != field) spotFlag_ = false;
    field = std::string(text);
    // Both the field text and the record's RST and number parts are kept, so the field shows what
    // was typed.
    ReportParts p = SplitReport(text, rec_.mode);
    rst.assign(p.rst);
    nr.assign(p.nr);
}

void QsoEntryController::setSentReport(std::string_view text) { setReport(text, sentText_, rec_.sentRst, rec_.sentNr); }
void QsoEntryController::setRcvdReport(std::string_view text) { setReport(text, rcvdText_, rec_.rcvdRst, rec_.rcvdNr); }

void QsoEntryController::setBand(int band) {
    // Out-of-range bands are clamped, not refused.
    band = std::clamp(band, 0, kBandCount - 1);
    if (band == rec_.band) return;
    spotFlag_ = false;
    rec_.band = static_cast<std::uint8_t>(band);
    // The frequency jumps to the one remembered for this mode and band.
    rec_.frequencyHz = DefaultFrequency(st_.settings.lastFrequency, rec_.mode, rec_.band);
    st_.settings.band = rec_.band;
    RefreshLookups();
    tune();
}

// Wraps around: stepping -1 from band 0 gives kBandCount - 1.
void QsoEntryController::stepBand(int delta) { setBand((rec_.band + delta + kBandCount) % kBandCount); }

void QsoEntryController::setMode(int mode) {
    mode = std::clamp(mode, 0, kModeCount - 1);
    if (mode == rec_.mode) return;
    spotFlag_ = false;
    const int old = rec_.mode;
    // The reports are recut before rec_.mode changes, because RecutReport needs the old mode.
    const std::string sent = RecutReport(sentText_, old, mode), rcvd = RecutReport(rcvdText_, old, mode);
    rec_.mode = static_cast<std::uint8_t>(mode);
    setSentReport(sent);
    setRcvdReport(rcvd);
    st_.settings.mode = rec_.mode;
    noteModeClass(old);
    // The frequency moves only when the frequency class changes; otherwise the tuned frequency
    // stays.
    if (FreqClass(old) != FreqClass(mode))
        rec_.frequencyHz = DefaultFrequency(st_.settings.lastFrequency, rec_.mode, rec_.band);
    RefreshLookups();
    tune();
}

void QsoEntryController::stepMode(int delta) { setMode((rec_.mode + delta + kModeCount) % kModeCount); }

void QsoEntryController::setBandAndClass(int band, int modeClass) {
    // The mode is switched only when the class differs: CW class picks mode 0, phone mode 1, any
    // other class mode 2; the band comes second so its default frequency uses the new mode.
    if (RstClass(rec_.mode) != modeClass) setMode(modeClass == kRstCw ? 0 : modeClass == kRstPhone ? 1 : 2);
    setBand(band);
}

void QsoEntryController::setFrequencyText(std::string_view kHz) {
    const std::int64_t hz = ParseKHz(kHz);
    // The field shows what is typed until the frequency changes otherwise: "7025," is on its
    // way to "7025,5" and must not be shown back as "7025".
    typedFrequency_ = std::string(kHz);
    typedFrequencyHz_ = hz;
    // The same frequency keeps the typed text but changes nothing else.
    if (hz == rec_.frequencyHz) return;
    spotFlag_ = false;
    rec_.frequencyHz = hz;
    const int band = BandOfFrequency(hz);
    const bool bandChanged = band != rec_.band;
    // An out-of-band frequency is kept with kUnknownBand as its band and is not remembered.
    rec_.band = static_cast<std::uint8_t>(band);
    if (band != kUnknownBand) st_.settings.lastFrequency.remember(rec_.mode, band, hz);
    // Lookups run only when the band changes, not for every digit typed.
    if (bandChanged) RefreshLookups();
    // A typed frequency tunes the radio once it lies in a band: "702" on the way to "7025"
    // must not send the radio to 702 kHz.
    if (band != kUnknownBand) tune();
}

bool QsoEntryController::takeTransceiverReading(std::int64_t hz, int mode) {
    // Readings count only while following the transceiver; zero or negative frequencies are
    // ignored.
    if (!followTrx_ || hz <= 0) return false;
    mode = std::clamp(mode, 0, kModeCount - 1);
    const bool radioCarrier = mode == ModeIndex(Mode::Ssb) || mode == ModeIndex(Mode::Pkt);
    // A reading of SSB or Pkt does not switch an entry in a digital mode: the entry's mode is
    // kept.
    if (radioCarrier && RstClass(rec_.mode) == kRstDigital) mode = rec_.mode;
    if (hz == rec_.frequencyHz && mode == rec_.mode) return false;
    spotFlag_ = false;
    // The typed text is dropped so that frequencyText shows the reading.
    typedFrequency_.clear();
    const int band = BandOfFrequency(hz);
    // Worked out before rec_ changes: lookups run on a band change or a change of report class
    // only.
    const bool lookups = band != rec_.band || RstClass(mode) != RstClass(rec_.mode);
    if (mode != rec_.mode) {
        const std::string sent = RecutReport(sentText_, rec_.mode, mode), rcvd = RecutReport(rcvdText_, rec_.mode, mode);
        const int old = rec_.mode;
        rec_.mode = static_cast<std::uint8_t>(mode);
        setSentReport(sent);
        setRcvdReport(rcvd);
        st_.settings.mode = rec_.mode;
        noteModeClass(old);
    }
    rec_.frequencyHz = hz;
    rec_.band = static_cast<std::uint8_t>(band);
    if (band != kUnknownBand) {
        st_.settings.band = rec_.band;
        st_.settings.lastFrequency.remember(rec_.mode, band, hz);
    }
    if (lookups) RefreshLookups();
    return true;
}

std::string QsoEntryController::frequencyText() const {
    // The typed text is shown only while it still stands for the record's frequency, e.g. "7025,"
    // while the record holds 7025 kHz.
    if (!typedFrequency_.empty() && typedFrequencyHz_ == rec_.frequencyHz) return typedFrequency_;
    return rec_.frequencyHz > 0 ? FormatKHz(rec_.frequencyHz) : std::string();
}

void QsoEntryController::tune() { links_.radio->tune({rec_.frequencyHz, rec_.band, rec_.mode}); }

// ---- other fields ------------------------------------------------------------------------

void QsoEntryController::setName(std::string_view text, bool byHand) {
    // The name is stored upper-cased; a non-blank name typed by hand becomes lastName_, which
    // toggleName brings back.
    rec_.name.assign(UpperText(text));
    if (byHand) {
        manual_ |= manual::kName;
        if (!TrimBlanks(text).empty()) lastName_ = rec_.name.str();
    }
    // Name and QTH are mirrored to the round, remarks are not.
    mirrorRound();
}

void QsoEntryController::setQth(std::string_view text) {
    rec_.qth.assign(text);
    mirrorRound();
}
void QsoEntryController::setRemarks(std::string_view text) { rec_.remarks.assign(text); }

void QsoEntryController::setLocator(std::string_view text, bool byHand) {
    // The country is resolved again, because the locator takes part in resolving it.
    rec_.locator.assign(UpperText(TrimBlanks(text)));
    if (byHand) manual_ |= manual::kLocator;
    showCountry();
}

void QsoEntryController::setIota(std::string_view text, bool byHand) {
    // Text that does not parse clears both IOTA parts.
    const std::optional<IotaRef> ref = ParseIota(UpperText(TrimBlanks(text)));
    rec_.iotaNumber = ref ? ref->number : 0;
    rec_.iotaContinent = ref ? ref->continent : 0;
    if (byHand) manual_ |= manual::kIota;
}

std::string QsoEntryController::iotaText() const {
    if (rec_.iotaNumber == 0) return {};
    return IotaText({rec_.iotaNumber, rec_.iotaContinent});
}

void QsoEntryController::setManager(std::string_view text, bool byHand) {
    rec_.manager.assign(UpperText(TrimBlanks(text)));
    if (byHand) manual_ |= manual::kManager;
}

// Counts as a manager edit, so a new call keeps the flag, since resetUnedited clears cba and ok
// only without kManager.
void QsoEntryController::setCba(bool on) {
    rec_.cba = on ? 1 : 0;
    manual_ |= manual::kManager;
}

void QsoEntryController::setOk(bool on) {
    rec_.ok = on ? 1 : 0;
    manual_ |= manual::kManager;
}

void QsoEntryController::setDistrict(std::string_view text, bool byHand) {
    rec_.district.assign(UpperText(TrimBlanks(text)));
    if (byHand) manual_ |= manual::kDistrict;
}

void QsoEntryController::setAward(std::string_view award, std::string_view count, bool byHand) {
    // Only the first award pair is set here; kAward protects both pairs.
    rec_.award1.assign(UpperText(TrimBlanks(award)));
    rec_.count1.assign(UpperText(TrimBlanks(count)));
    if (byHand) manual_ |= manual::kAward;
}

void QsoEntryController::setPrintMark(int mark) {
    // Only the bits under the mask change, and the mark is masked first.
    rec_.qslFlags = static_cast<std::uint8_t>((rec_.qslFlags & ~qsl::kPrintMarkMask) | (mark & qsl::kPrintMarkMask));
}

// Cycles 0, 1, 2, 3, then back to 0.
void QsoEntryController::nextPrintMark() { setPrintMark((rec_.printMark() + 1) % 4); }

// Switches between an empty name and the last name logged or typed, and always counts as typed by
// hand.
void QsoEntryController::toggleName() {
    if (!TrimBlanks(rec_.name.view()).empty())
        rec_.name.assign("");
    else
        rec_.name.assign(lastName_);
    manual_ |= manual::kName;
}

// ---- time --------------------------------------------------------------------------------

void QsoEntryController::tick() {
    // The clock stops once the time is typed, and in Change mode.
    if (timeEdited_ || changeMode_) return;
    // With a call entered, the time stays at the QSO's begin unless begin-is-end is on.
    if (rec_.callSign.length == 0 || (options() & qsoopt::kBeginIsEnd)) setNow();
}

void QsoEntryController::setUtcText(std::string_view text) {
    utcText_ = std::string(text);
    timeEdited_ = true;
    QsoTime typed;
    // Text that does not parse leaves utc1 unchanged; LogQso parses the text again and refuses it.
    if (ParseUtcField(text, typed)) rec_.utc1 = typed;
}

std::string QsoEntryController::dateText() const {
    return StatusDateText({rec_.date.year, rec_.date.month, rec_.date.day});
}

void QsoEntryController::resetTime() {
    timeEdited_ = false;
    setNow();
}

// ---- logging -----------------------------------------------------------------------------

std::string QsoEntryController::currentYearFile() const { return LogFiles::LogFileName(st_.logs.currentYear()); }

bool QsoEntryController::LogQso(FieldFocus& focus) {
    focus = {};
    QsoTime typed;
    // Checks run in this order: time, call, sent report, received report; each failure returns the
    // field to focus and the character range to select.
    if (!ParseUtcField(utcText_, typed)) {
        focus = {QsoField::Utc, 0, utcText_.size()};
        return false;
    }
    const std::string call = rec_.callSign.str();
    const CallCheck check = CheckLogCall(call);
    if (!check.ok) {
        focus = {QsoField::Call, check.position, check.length};
        return false;
    }
    if (TrimBlanks(rec_.sentRst.view()).empty()) {
        focus = {QsoField::SentReport, 0, 0};
        return false;
    }
    if (TrimBlanks(rec_.rcvdRst.view()).empty()) {
        focus = {QsoField::RcvdReport, 0, 0};
        return false;
    }
    // Only a Yes logs a QSO that came from a spot.
    if (spotFlag_ && st_.messages.ask(MessageKind::Confirmation, kSpotQuestion, Buttons::YesNo) != Answer::Yes)
        return false;

    // A copy is written, so rec_ still holds the entry until clearEntry or endChange replaces it.
    QsoRecord rec = rec_;
    if (rec.mode == 0) {
        rec.sentNr.assign(ReplaceFirstPlus(rec.sentNr.view()));
        rec.rcvdNr.assign(ReplaceFirstPlus(rec.rcvdNr.view()));
    }
    if (!changeMode_) {
        const UtcTime now = st_.clock.now();
        // A new QSO ends now; its begin stays as typed or as frozen at the call's entry.
        rec.utc2 = {static_cast<std::uint8_t>(now.time.minute), static_cast<std::uint8_t>(now.time.hour)};
        // A typed time becomes both begin and end.
        if (timeEdited_) {
            rec.utc1 = typed;
            rec.utc2 = typed;
        } else if (options() & qsoopt::kBeginIsEnd) {
            rec.utc1 = rec.utc2;
        } else if ((options() & qsoopt::kAskDuration) && LongerThanFiveMinutes(rec.utc1, rec.utc2) &&
                   st_.messages.ask(MessageKind::Confirmation, kDurationQuestion, Buttons::YesNo) != Answer::Yes) {
            return false;
        }
        // Operator and power apply to new QSOs only; the band index is clamped to the power table.
        rec.op.assign(std::string_view(st_.settings.operatorName).substr(0, kOperatorLength));
        rec.power = st_.settings.powerW[std::min<std::size_t>(rec.band, kBandCount - 1)];
    }
    int recordIndex = changeMode_ ? changeIndex_ : -1;
    // A new QSO goes into the file of its own date's year; a changed one goes back into the
    // current year's file that ChangeQso read.
    const std::string file = changeMode_ ? currentYearFile() : LogFiles::LogFileName(rec.date.year);
    int fileIndex = st_.logs.FindLogFile(file);
    // Only new QSOs may create the file and append to it; a change overwrites its record in place.
    const WriteOptions options{.create = !changeMode_, .announce = true, .append = !changeMode_};
    if (!st_.logs.WriteQso(rec, file, options, recordIndex, fileIndex)) return false;
    // Runs only after a successful write, so a failed write leaves the entry as it was.
    afterLogged(rec);

    if (changeMode_) {
        endChange();
    } else {
        clearEntry();
        // Dropping the member may bring the next round member into the entry, which is what the
        // check below tests.
        dropRoundMember();
        // A call waiting in "Next call sign" goes into the entry unless a member of the round
        // came in: then it waits on in its field.
        if (rec_.callSign.length == 0) takeNextCall();
    }
    focus = {QsoField::Call, 0, 0};
    return true;
}

void QsoEntryController::afterLogged(const QsoRecord& written) {
    const UtcTime now = st_.clock.now();
    // Only ordinary QSOs of the current year count towards the rate, and only in DXpedition mode.
    if (dxpedition() && written.ordinary == 1 && written.date.year == now.date.year) {
        rateTimes_.push_back(ToDateTime(now));
        ++rateTotal_;
    }
    st_.lists.NoteLoggedQso(written);
    if (!TrimBlanks(written.name.view()).empty()) lastName_ = std::string(TrimBlanks(written.name.view()));
    undoEnabled_ = true;
    // The cluster is told the trimmed call.
    links_.cluster->worked(std::string(TrimBlanks(written.callSign.view())));
}

QsoRate QsoEntryController::rate() const {
    QsoRate r;
    r.total = rateTotal_;
    const DateTimeValue now = ToDateTime(st_.clock.now());
    // DateTimeValue counts days, so a minute is 1/1440 of one.
    constexpr double kMinute = 1.0 / (24 * 60);
    for (DateTimeValue t : rateTimes_) {
        if (t > now - 60 * kMinute) ++r.lastHour;
        // Each QSO of the last ten minutes adds 6, giving an hourly rate: 3 QSOs in ten minutes
        // give 18.
        if (t > now - 10 * kMinute) r.tenMinutes += 6;
    }
    return r;
}

// ---- remove and recall -------------------------------------------------------------------

bool QsoEntryController::sending() const { return links_.sender->sending(); }

bool QsoEntryController::sendingKey(SendingKey key) { return links_.sender->sendingKey(key); }

void QsoEntryController::editMessage(int functionKey) {
    // Only function keys 1 to 11 have messages to edit.
    if (functionKey >= 1 && functionKey <= 11) links_.sender->editMessage(functionKey);
}

void QsoEntryController::noteModeClass(int oldMode) {
    // The sender hears only of a change of report class, not of every mode step.
    if (RstClass(oldMode) != RstClass(rec_.mode)) links_.sender->modeChanged(rec_.mode);
}

void QsoEntryController::SendKey(int functionKey, bool shift, bool alternateVoice) {
    spotFlag_ = false;
    if (alternateVoice) links_.sender->preferAlternateVoice();
    links_.sender->sendKey(functionKey, shift, rec_);
}

void QsoEntryController::pushRecall(QsoRecord rec) {
    const UtcTime now = st_.clock.now();
    // A recalled entry is stamped with the time it was put aside.
    rec.utc1 = {static_cast<std::uint8_t>(now.time.minute), static_cast<std::uint8_t>(now.time.hour)};
    // At capacity the oldest entry is dropped.
    if (recall_.size() >= kRecallCapacity) recall_.pop_front();
    recall_.push_back(std::move(rec));
}

// Each press does one thing, in this order: stop sending, delete in Change mode, clear the next
// call field, or clear the entry.
void QsoEntryController::RemoveQso(bool shift, bool focusInNextCall) {
    if (sending()) {
        links_.sender->abortSending();
        return;
    }
    if (changeMode_) {
        deleteChanged();
        return;
    }
    if (dxpedition() && focusInNextCall && !nextCall_.empty()) {
        nextCall_.clear();
        return;
    }
    // Shift also returns the radio to where it was before the spot.
    if (shift && havePreSpot_) links_.radio->tune(preSpot_);
    const bool hadCall = rec_.callSign.length > 0;
    // Only entries with more than two call characters are worth recalling.
    if (TrimBlanks(rec_.callSign.view()).size() > 2) pushRecall(rec_);
    clearEntry();
    // With a call, the round member is dropped; an empty entry is only mirrored.
    if (hadCall) dropRoundMember();
    else mirrorRound();
    if (rec_.callSign.length == 0) takeNextCall();
}

// ---- beacons -----------------------------------------------------------------------------

void QsoEntryController::BeginBeaconFollow() {
    if (followingBeacons_ || changeMode_) return;
    // The entry is kept so that EndBeaconFollow can bring back its call, frequency and mode.
    beforeBeacons_ = rec_;
    followingBeacons_ = true;
}

void QsoEntryController::TakeBeacon(std::string_view call, std::int64_t frequencyHz) {
    if (!followingBeacons_) return;
    TakeSpot(call, frequencyHz, 0, {});  // the beacons send CW
}

void QsoEntryController::EndBeaconFollow() {
    if (!followingBeacons_) return;
    // Runs while followingBeacons_ is still true, so TakeSpot does not push the last beacon onto
    // the recall stack.
    TakeSpot(beforeBeacons_.callSign.view(), beforeBeacons_.frequencyHz, beforeBeacons_.mode, {});
    followingBeacons_ = false;
    spotFlag_ = false;  // the operator's own entry again, no spot to confirm
}

// ---- callbook ----------------------------------------------------------------------------

void QsoEntryController::TakeCallbook(const CallbookPerson& person) {
    if (changeMode_ || rec_.callSign.length == 0) return;
    // A field counts as typed only when it is marked manual, not blank, and differs from what the
    // callbook copied last, so the callbook's own earlier copy may be replaced.
    auto typedByHand = [&](unsigned flag, std::string_view now, const std::string& copied) {
        const std::string_view held = TrimBlanks(now);
        return (manual_ & flag) && !held.empty() && held != copied;
    };
    if (!person.name.empty() && !typedByHand(manual::kName, rec_.name.view(), copiedName_)) {
        rec_.name.assign(person.name);
        copiedName_ = person.name;
    }
    if (!person.district.empty() && !typedByHand(manual::kDistrict, rec_.district.view(), copiedDistrict_)) {
        rec_.district.assign(person.district);
        copiedDistrict_ = person.district;
    }
    mirrorRound();
}

// ---- round members -----------------------------------------------------------------------

void QsoEntryController::mirrorRound() {
    if (!changeMode_) round_.MirrorEntry(rec_);
}

bool QsoEntryController::AddCallSign() {
    if (changeMode_ || rec_.callSign.length == 0) return false;
    // A full round is reported and nothing changes.
    if (round_.full()) {
        st_.messages.information(RoundFullMessage());
        return false;
    }
    clearEntry();
    (void)round_.AddRoundMember(rec_);
    mirrorRound();
    return true;
}

void QsoEntryController::takeRoundChoice(const std::optional<RoundModel::Choice>& choice) {
    if (!choice) return;
    if (choice->startAfresh) {
        clearEntry();
    } else {
        // The member comes back as it was parked, its date and times kept.
        takeEntry(choice->entry, false);
        // takeEntry with now false keeps the parked times, so the time field is rebuilt from them.
        utcText_ = UtcFieldText(rec_.utc1);
    }
    mirrorRound();
}

bool QsoEntryController::StepRound(int direction) {
    if (changeMode_ || !round_.visible()) return false;
    takeRoundChoice(round_.Step(direction, rec_));
    return true;
}

void QsoEntryController::ChooseRoundLine(int line) {
    if (changeMode_ || !round_.visible()) return;
    takeRoundChoice(round_.ChooseRoundMember(line, rec_));
}

void QsoEntryController::dropRoundMember() {
    mirrorRound();
    std::optional<RoundModel::Choice> taken;
    const bool members = round_.DropRoundMember(rec_, taken);
    takeRoundChoice(taken);
    // Add stays possible while members remain in the round, even with an empty entry.
    addCallEnabled_ = members || rec_.callSign.length > 1;
}

std::vector<std::string> QsoEntryController::recallLines() const {
    std::vector<std::string> lines;
    lines.reserve(recall_.size());
    for (const QsoRecord& r : recall_) lines.push_back(RecallLine(r));
    return lines;
}

std::vector<std::string> QsoEntryController::recallCalls() const {
    std::vector<std::string> calls;
    calls.reserve(recall_.size());
    for (const QsoRecord& r : recall_) calls.emplace_back(TrimBlanks(r.callSign.view()));
    return calls;
}

void QsoEntryController::RecallQso(std::size_t row) {
    // Out-of-range rows and Change mode leave the stack as it is.
    if (row >= recall_.size() || changeMode_) return;
    QsoRecord chosen = recall_[row];
    // Erased before the current entry is pushed, so a full stack does not lose its oldest entry.
    recall_.erase(recall_.begin() + static_cast<std::ptrdiff_t>(row));
    if (TrimBlanks(rec_.callSign.view()).size() > 2) pushRecall(rec_);
    takeEntry(chosen, true);
    tune();
}

void QsoEntryController::takeEntry(const QsoRecord& entry, bool now) {
    rec_ = entry;
    // A recalled entry is dated now; a parked round member keeps its times.
    if (now) setNow();
    timeEdited_ = false;
    spotFlag_ = false;
    havePreSpot_ = false;
    sentText_ = JoinReport(rec_.sentRst.view(), rec_.sentNr.view());
    rcvdText_ = JoinReport(rec_.rcvdRst.view(), rec_.rcvdNr.view());
    // The entry's values stay what they were when it was put aside.
    manual_ = kAllManual;
    // Same rule as applyCall: at least two characters to add the call.
    addCallEnabled_ = rec_.callSign.length > 1;
    RefreshLookups();
}

// ---- change and delete -------------------------------------------------------------------

bool QsoEntryController::ChangeQso(int index) {
    if (changeMode_) return false;
    const std::string file = currentYearFile();
    QsoRecord stored;
    bool present = false;
    // A read failure, an empty slot or a deleted record refuses the change and leaves the entry
    // untouched.
    if (!st_.logs.ReadQsoAt(stored, file, index, present) || !present || stored.deleted()) return false;
    // The entry in progress is kept, with its texts and manual bits, for endChange.
    saved_ = rec_;
    savedSent_ = sentText_;
    savedRcvd_ = rcvdText_;
    savedManual_ = manual_;
    changeFile_ = st_.logs.FindLogFile(file);
    // Out of the index and the statistics while it is being changed; the write or the end of
    // Change mode brings it back.
    st_.logs.AnnounceRemoved(stored, changeFile_, index);
    changeMode_ = true;
    changeIndex_ = index;
    changeStored_ = stored;
    rec_ = stored;
    sentText_ = JoinReport(rec_.sentRst.view(), rec_.sentNr.view());
    rcvdText_ = JoinReport(rec_.rcvdRst.view(), rec_.rcvdNr.view());
    utcText_ = UtcFieldText(rec_.utc1);
    timeEdited_ = false;
    spotFlag_ = false;
    manual_ = kAllManual;
    // changeMode_ is already set, so the lookups keep the stored zones, fields and country.
    RefreshLookups();
    return true;
}

void QsoEntryController::deleteChanged() {
    if (st_.messages.ask(MessageKind::Confirmation, kDeleteQuestion, Buttons::YesNo) == Answer::Yes) {
        QsoRecord gone = changeStored_;
        // Deleting writes the stored record back at its index with an empty call sign.
        gone.callSign.assign("");
        int index = changeIndex_, fileIndex = changeFile_;
        // A failed write leaves the QSO in the file: Change mode stays, and it comes back into
        // the index however Change mode ends.
        if (!st_.logs.WriteQso(gone, currentYearFile(), {.announce = true}, index, fileIndex)) return;
        endChange();
        return;
    }
    // Any answer but Yes leaves Change mode with the QSO unchanged.
    LeaveChangeMode();
}

void QsoEntryController::LeaveChangeMode() {
    if (!changeMode_) return;
    // The file holds the QSO unchanged; read it again in case another station changed it.
    QsoRecord stored;
    bool present = false;
    // If the re-read fails, the copy taken when Change mode began goes back into the index.
    if (st_.logs.ReadQsoAt(stored, currentYearFile(), changeIndex_, present) && present && !stored.deleted())
        (void)st_.logs.AnnounceStored(std::span<const QsoRecord>(&stored, 1), changeFile_, changeIndex_);
    else
        (void)st_.logs.AnnounceStored(std::span<const QsoRecord>(&changeStored_, 1), changeFile_, changeIndex_);
    endChange();
}

void QsoEntryController::endChange() {
    changeMode_ = false;
    changeIndex_ = -1;
    // The entry saved by ChangeQso comes back with a fresh time and fresh lookups.
    rec_ = saved_;
    sentText_ = savedSent_;
    rcvdText_ = savedRcvd_;
    manual_ = savedManual_;
    timeEdited_ = false;
    setNow();
    RefreshLookups();
}

// ---- spots -------------------------------------------------------------------------------

void QsoEntryController::TakeSpot(std::string_view call, std::int64_t frequencyHz, int mode, std::string_view comment) {
    if (changeMode_) return;
    // Starts from the entry's values, so they stand when the radio gives no state.
    RadioState before{rec_.frequencyHz, rec_.band, rec_.mode};
    (void)links_.radio->state(before);
    // Beacon entries are not pushed onto the recall stack.
    if (!followingBeacons_ && TrimBlanks(rec_.callSign.view()).size() > 2) pushRecall(rec_);
    clearEntry();
    // Set after clearEntry, which resets havePreSpot_.
    preSpot_ = before;
    havePreSpot_ = true;
    rec_.frequencyHz = frequencyHz;
    rec_.band = static_cast<std::uint8_t>(BandOfFrequency(frequencyHz));
    // A mode of -1 or out of range keeps the entry's mode.
    if (mode >= 0 && mode < kModeCount && mode != rec_.mode) {
        const int old = rec_.mode;
        rec_.mode = static_cast<std::uint8_t>(mode);
        setSentReport(RecutReport(sentText_, old, mode));
        setRcvdReport(RecutReport(rcvdText_, old, mode));
        noteModeClass(old);
    }
    applyCall(CallOf(call));
    int position = 0;
    const std::string upper = UpperText(comment);
    if (FindLocatorInText(upper, position)) {
        // The found position is 1-based, hence position - 1; 6 characters are taken.
        rec_.locator.assign(std::string_view(upper).substr(static_cast<std::size_t>(position - 1), kLocatorNoteLength));
        manual_ |= manual::kLocator;
    }
    if (std::optional<IotaMatch> iota = FindIotaInText(upper)) {
        rec_.iotaNumber = iota->ref.number;
        rec_.iotaContinent = iota->ref.continent;
        manual_ |= manual::kIota;
    }
    RefreshLookups();
    tune();
    // Set last, because the setters above clear it.
    spotFlag_ = true;
}

// ---- notes -------------------------------------------------------------------------------

FieldFocus QsoEntryController::NoteLocator() {
    const std::string call = rec_.callSign.str();
    // A call of two characters or fewer sends the focus back to the call.
    if (call.size() <= 2) return {QsoField::Call, 0, 0};
    const std::string_view locator = TrimBlanks(rec_.locator.view());
    // Only a locator of at least 6 characters is noted; either way the focus goes to the locator
    // field.
    if (locator.size() > 5 && orvane::NoteLocator(notes(), call, locator)) {
        statusLabel_ = std::string(notemsg::kLocatorStored);
        statusColour_ = LabelColour::Green;
    }
    return {QsoField::Locator, 0, 0};
}

FieldFocus QsoEntryController::NoteManager() {
    const std::string call = rec_.callSign.str();
    if (call.size() <= 2) return {QsoField::Call, 0, 0};
    // A failed or refused note changes nothing in the status label.
    if (orvane::NoteManager(notes(), call, TrimBlanks(rec_.manager.view()))) {
        statusLabel_ = std::string(notemsg::kManagerStored);
        statusColour_ = LabelColour::Green;
    }
    return {QsoField::Manager, 0, 0};
}

}  // namespace orvane
