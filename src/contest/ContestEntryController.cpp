/*
 * Drives the contest entry window for one open contest. It holds the QSO being typed in rec_ and
 * works out its country, exchange check, duplicate state and new-multiplier state again after each
 * field change. The scorer and statistics are rebuilt from the session's records by recount() and
 * grow by one QSO through takeIn() after a log. Every band, mode or frequency change passes
 * through afterBandOrMode, which retunes the radio, refreshes the time and the serial proposal and
 * reruns recalc. Change mode takes a stored QSO out of the lists and edits it in rec_, while the
 * typed QSO waits in saved_ until endChange. Shared serial numbers go through a reserve, grant,
 * refuse and release exchange with the network link, tracked in shared_ and sentState_.
 */
#include "contest/ContestEntryController.h"

#include <algorithm>
#include <cstdio>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Locator.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "contest/VhfScore.h"
#include "contest/VhfWindowRules.h"
#include "country/ResolveCall.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "qso/QsoEntryRules.h"

namespace orvane {

namespace {

// Shared default link objects used where the caller gives no link, so each links_ pointer can be
// called without a null check.
ContestRadioLink gNoRadio;
ContestKeyerLink gNoKeyer;
ContestBandmapLink gNoBandmap;
ContestClusterLink gNoCluster;
ContestNetworkLink gNoNetwork;

// Band up and down: 1.8 MHz to 10 GHz without the bands that have no contests.
constexpr std::array<int, 13> kSteppedBands{0, 1, 2, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16};

// Fone maps to SSB and RTTY to RTTY; every other contest mode, mixed included, maps to CW.
int RecordModeOf(int contestMode) {
    switch (contestMode) {
        case kContestModeFone: return ModeIndex(Mode::Ssb);
        case kContestModeRtty: return ModeIndex(Mode::Rtty);
        default: return ModeIndex(Mode::Cw);
    }
}

// A number from 1 to 99999, else 0.
int SerialOf(std::string_view text) {
    // Examples: " 042 " gives 42, "123456" gives 0 because it is too long, and "12A" gives 0.
    text = TrimBlanks(text);
    if (text.empty() || text.size() > 5) return 0;
    int n = 0;
    for (char c : text) {
        if (!IsAsciiDigit(c)) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A dash becomes a slash and the call is cut to 15 characters. "dl1abc-p" becomes "DL1ABC/P".
std::string CallOf(std::string_view typed) {
    std::string call = UpperText(typed);
    std::replace(call.begin(), call.end(), '-', '/');
    if (call.size() > 15) call.resize(15);
    return call;
}

}  // namespace

// Links that were not given are replaced by the defaults before any member uses them. The own
// station is then resolved under the contest's country list, and the scorer is built before
// recount, which copies the scorer's context.
ContestEntryController::ContestEntryController(ContestEntryServices services, OpenContest& contest, ContestLinks links)
    : s_(std::move(services)), contest_(contest), d_(*contest.selection.descriptor), links_(links), zones_(s_.tables) {
    if (!links_.radio) links_.radio = &gNoRadio;
    if (!links_.keyer) links_.keyer = &gNoKeyer;
    if (!links_.bandmap) links_.bandmap = &gNoBandmap;
    if (!links_.cluster) links_.cluster = &gNoCluster;
    if (!links_.network) links_.network = &gNoNetwork;

    OwnStation own;
    own.call = UpperText(TrimBlanks(s_.ownCall));
    ResolveCall(s_.tables, own.call, "", own.country, d_.countryList, nullptr);
    for (std::size_t b = 0; b < kBandCount; ++b) own.powerWatts[b] = s_.powerW[b];
    const std::string locator = UpperText(TrimBlanks(s_.ownLocator));
    if (IsValidLocator(locator)) {
        own.locator = locator;
        own.positionKnown = LocatorToPosition(locator, own.longitude, own.latitude);
    }
    scorer_ = std::make_unique<ContestScorer>(CheckContext{&d_, std::move(own)});
    recount();

    // Mode and band: the contest's; the band of a single-band entry, else 3.5 MHz.
    const ContestSelection& sel = contest_.selection;
    rec_.ordinary = 0;
    rec_.mode = static_cast<std::uint8_t>(RecordModeOf(sel.mode));
    // In a mixed-mode contest the entry starts in the mode of the last non-deleted QSO of the
    // file.
    if (sel.mode == kContestModeMixed)
        for (auto it = contest_.session.records().rbegin(); it != contest_.session.records().rend(); ++it)
            if (!it->deleted()) {
                rec_.mode = it->mode;
                break;
            }
    // An all-band entry starts on band 1; a single-band entry starts on its band. The frequency is
    // that band's lower edge.
    rec_.band = static_cast<std::uint8_t>(sel.band == kAllContestBands ? 1 : BandOfContestBand(sel.band));
    rec_.frequencyHz = BandLowerEdgeHz(rec_.band);
    (void)CheckExchange(scorer_->context(), rec_, country_, kPhaseStart);
    const std::string last = contest_.session.lastSent();
    if (!last.empty()) rec_.sentNr.assign(last);
    reset();
    // Past work (a log typed in after the contest): the date and time of the last QSO go on.
    if (!sel.realTime) {
        // This last is the index of the last non-deleted record and shadows the sent text above.
        // Its date and time seed past mode, so setPastMode does not overwrite them with the
        // current time.
        if (const int last = lastRecordIndex(); last >= 0) {
            pastDate_ = contest_.session.records()[static_cast<std::size_t>(last)].date;
            pastTime_ = contest_.session.records()[static_cast<std::size_t>(last)].utc1;
        }
        setPastMode(true);
    }
    links_.bandmap->setContest(rec_.band, rec_.mode);
}

ContestEntryController::~ContestEntryController() {
    // The window closes during change mode: the QSO goes back into the lists unchanged.
    LeaveChangeMode();
}

// ---- the lists ---------------------------------------------------------------------------

void ContestEntryController::recount() {
    // A new scorer built with the same context drops every counted multiplier. Every non-deleted
    // record is then counted again, marked as own when its station number is this station's, and
    // the revision goes up so views refresh.
    scorer_ = std::make_unique<ContestScorer>(scorer_->context());
    stats_.clear();
    for (const QsoRecord& r : contest_.session.records())
        if (!r.deleted()) stats_.add(r, scorer_->addLogged(r), r.stationNr == s_.stationNumber);
    // Every QTC sent or received is a point of this contest.
    scorer_->addQtcPoints(contest_.qtc.points());
    ++revision_;
}

// Adds one logged QSO without a full recount; a message from the scorer is shown as an error.
void ContestEntryController::takeIn(const QsoRecord& record, bool own) {
    const EnteredMultipliers entered = scorer_->addLogged(record);
    if (!entered.message.empty()) s_.messages.error(entered.message);
    stats_.add(record, entered, own);
    ++revision_;
}

ScoreTable ContestEntryController::scoreTable() const {
    if (IsVhf(d_)) return MakeVhfScoreTable(d_, stats_, scorer_->lists(), scorer_->score(), contest_.session.records());
    return MakeScoreTable(d_, stats_, scorer_->lists(), scorer_->score());
}

// The received exchange of the last QSO with the call in this contest file.
KnownExchange ContestEntryController::knownExchange(std::string_view call) const {
    // The last place placesOf gives is taken. The result is valid only when that QSO's received
    // exchange is not empty.
    KnownExchange known;
    const std::vector<int> places = contest_.session.placesOf(call);
    if (places.empty()) return known;
    const QsoRecord& r = contest_.session.records()[static_cast<std::size_t>(places.back())];
    known.text = r.rcvdNr.str();
    known.valid = !known.text.empty();
    return known;
}

// ---- the current QSO ---------------------------------------------------------------------

void ContestEntryController::setNow() {
    // In past mode the date is copied only once one has been set, while the time is always copied.
    // In real time both come from the clock.
    if (pastMode_) {
        if (pastDate_.year != kNullYear) rec_.date = pastDate_;
        rec_.utc1 = pastTime_;
    } else {
        const UtcTime now = s_.clock.now();
        rec_.date = {static_cast<std::uint8_t>(now.date.day), static_cast<std::uint8_t>(now.date.month),
                     static_cast<std::uint16_t>(now.date.year)};
        rec_.utc1 = {static_cast<std::uint8_t>(now.time.minute), static_cast<std::uint8_t>(now.time.hour)};
    }
    rec_.utc2 = rec_.utc1;
    // The sent exchange carries the time: the serial (its leading digits, so that a five-digit
    // serial stays whole) and hhmm.
    if ((d_.entryFlags & entryflag::kSentTime) && !pastMode_ && rec_.callSign.empty() && rec_.sentNr.length > 2) {
        const std::string sent = rec_.sentNr.str();
        std::size_t digits = 0;
        while (digits < sent.size() && IsAsciiDigit(sent[digits])) ++digits;
        std::string lead = digits > 0 ? sent.substr(0, digits) : sent.substr(0, sent.size() > 8 ? 4 : 3);
        char hhmm[8];
        std::snprintf(hhmm, sizeof hhmm, "%02u%02u", rec_.utc1.hour % 100u, rec_.utc1.minute % 100u);
        rec_.sentNr.assign(lead + " " + hhmm);
    }
}

int ContestEntryController::serialIndex() const {
    // Shared numbering uses the single all-band counter, and every other kind uses the current
    // contest band.
    return contest_.selection.numbering == kNumberingShared ? kAllContestBands : contestBand();
}

void ContestEntryController::applySentProposal() {
    const int kind = contest_.selection.numbering;
    // The proposal is one above the higher of the file's serial and the network's, capped at
    // kHighestSerial. For example, file 41 and network 43 give 44. NotReserved keeps Log blocked
    // until the network grants the number.
    if (kind == kNumberingShared || kind == kNumberingSharedPerBand) {
        const int index = serialIndex();
        const int highest = std::max(contest_.session.highestSerial(index), shared_[static_cast<std::size_t>(index)]);
        rec_.sentNr.assign(SerialText(std::min(highest + 1, kHighestSerial)));
        sentState_ = SentState::NotReserved;
        return;
    }
    std::string proposal = contest_.session.proposedSent(kind == kNumberingPrivatePerBand ? contestBand() : kAllContestBands);
    // With a VHF appendix set, the proposal is shown as the plain serial.
    if (!sentAppendix_.empty()) proposal = PlainVhfSerial(proposal);
    if (!proposal.empty()) rec_.sentNr.assign(proposal);
    if (kind == kNumberingPrivatePerBand) sentState_ = SentState::Automatic;
    else sentState_ = contest_.session.count() < 2 && !locked_ ? SentState::Editable : SentState::Automatic;
}

void ContestEntryController::reset() {
    // Out-of-range band or mode indexes are pulled back to 0 before the fresh record copies them.
    if (rec_.band >= kBandCount) rec_.band = 0;
    if (rec_.mode >= kModeCount) rec_.mode = 0;
    if (rec_.frequencyHz == 0) rec_.frequencyHz = BandLowerEdgeHz(rec_.band);
    QsoRecord fresh;
    fresh.ordinary = 0;
    fresh.band = rec_.band;
    fresh.mode = rec_.mode;
    fresh.frequencyHz = rec_.frequencyHz;
    fresh.sentNr = rec_.sentNr;
    // Default reports for the mode are filled in unless the contest wants empty reports.
    if (!(d_.entryFlags & entryflag::kEmptyReports)) {
        fresh.sentRst.assign(DefaultReport(fresh.mode));
        fresh.rcvdRst.assign(DefaultReport(fresh.mode));
    }
    rec_ = fresh;
    rcvd_.clear();
    rcvdByProgram_ = false;
    country_ = {};
    duplicate_ = new1_ = new2_ = false;
    spotFlag_ = false;
    error_.clear();
    // The sent proposal comes before setNow, because setNow may append the time to the proposed
    // serial.
    applySentProposal();
    setNow();
    neededBands_ = false;
    needed_ = scorer_->lists().NeededMultipliers(contestBand());
}

// The resolved prefix and continent are written into rec_, and the zones are widened first.
void ContestEntryController::resolve() {
    ResolveCall(s_.tables, rec_.callSign.view(), rec_.locator.view(), country_, d_.countryList, nullptr);
    zones_.widen(country_);
    rec_.country.assign(country_.prefix);
    rec_.continent = country_.continent;
}

void ContestEntryController::setCall(std::string_view typed) {
    const std::string call = CallOf(typed);
    // Retyping the same call changes nothing.
    if (call == rec_.callSign.view()) return;
    error_.clear();
    // A received exchange the program filled in belongs to the old call and is dropped. One the
    // user typed stays.
    if (rcvdByProgram_) {
        rcvd_.clear();
        rec_.rcvdNr.assign("");
        rcvdByProgram_ = false;
    }
    rec_.callSign.assign(call);
    spotFlag_ = false;
    // Clearing the call resets the entry but keeps what was typed as received.
    if (TrimBlanks(call).empty()) {
        const std::string keep = rcvd_;
        reset();
        rcvd_ = keep;
        rec_.rcvdNr.assign(keep);
        return;
    }
    duplicate_ = contest_.session.isDuplicate(call, rec_.band, rec_.mode);
    resolve();
    const std::string before = rec_.rcvdNr.str();
    (void)CheckExchange(scorer_->context(), rec_, country_, kPhaseCall, knownExchange(call));
    if (rec_.rcvdNr.view() != before) {
        rcvd_ = rec_.rcvdNr.str();
        rcvdByProgram_ = true;
    }
    recalc();
}

void ContestEntryController::setRcvd(std::string_view text) {
    std::string t = UpperText(text);
    // The text is cut to 19 characters, and dashes become slashes where the contest asks for it.
    if (d_.exchangeFlags & exchangeflag::kDashIsSlash) std::replace(t.begin(), t.end(), '-', '/');
    if (t.size() > 19) t.resize(19);
    rcvd_ = t;
    rcvdByProgram_ = false;
    rec_.rcvdNr.assign(t);
    const std::string locator = rec_.locator.str();
    recalc();
    // The exchange check can write a locator from the received text. ResolveCall takes the
    // locator, so the call is resolved and rechecked once more.
    if (rec_.locator.view() != locator && !rec_.callSign.empty()) {
        resolve();
        recalc();
    }
}

void ContestEntryController::setSent(std::string_view text) {
    rec_.sentNr.assign(UpperText(text).substr(0, 19));
    recalc();
}

void ContestEntryController::setSentRst(std::string_view text) {
    if (!locked_) rec_.sentRst.assign(text.substr(0, 3));
}

void ContestEntryController::setSentAppendix(std::string appendix) {
    sentAppendix_ = std::move(appendix);
    // Outside change mode the appendix is stripped from the shown serial; Log adds it back on
    // write.
    if (!sentAppendix_.empty() && !changeMode_) rec_.sentNr.assign(PlainVhfSerial(rec_.sentNr.view()));
}

void ContestEntryController::proposeLocator(std::string_view locator) {
    // Only with a call and without a full six-character locator yet; an invalid locator is
    // ignored.
    if (rec_.callSign.empty() || rec_.locator.view().size() >= 6 || !IsValidLocator(locator)) return;
    rec_.locator.assign(locator.substr(0, 6));
    const std::string before = rec_.rcvdNr.str();
    (void)CheckExchange(scorer_->context(), rec_, country_, kPhaseCall, knownExchange(rec_.callSign.view()));
    if (rec_.rcvdNr.view() != before) {
        rcvd_ = rec_.rcvdNr.str();
        rcvdByProgram_ = true;
    }
    recalc();
}

void ContestEntryController::setRcvdRst(std::string_view text) {
    if (!locked_) rec_.rcvdRst.assign(text.substr(0, 3));
}

void ContestEntryController::setName(std::string_view text) {
    rec_.name.assign(text.substr(0, 12));
    recalc();
}

void ContestEntryController::setQth(std::string_view text) {
    rec_.qth.assign(text.substr(0, 19));
    recalc();
}

void ContestEntryController::recalc() {
    // Without a call there is nothing to check, and the error and the new-multiplier marks are
    // cleared.
    if (rec_.callSign.empty()) {
        error_.clear();
        new1_ = new2_ = false;
        return;
    }
    // The exchange phase sets the points and the multipliers of rec_.
    error_ = CheckExchange(scorer_->context(), rec_, country_, kPhaseExchange);
    rcvd_ = rec_.rcvdNr.str();
    // A duplicate scores 0 and never shows a new multiplier.
    if (duplicate_) rec_.points = 0;
    const MultiplierLists& lists = scorer_->lists();
    new1_ = !duplicate_ && lists.IsNewMultiplier(1, rec_);
    new2_ = !duplicate_ && lists.IsNewMultiplier(2, rec_);
    needed_.clear();
    neededBands_ = false;
    if (!rec_.contMult1.empty() || !rec_.contMult2.empty()) {
        // For each of the six contest bands the contest has, a copy of the QSO on that band is
        // tested. The labels of the bands where it would be a new multiplier are joined by two
        // spaces; when there are none, the general needed list is shown.
        for (int cb = 0; cb < 6; ++cb) {
            if (!d_.hasBand(cb)) continue;
            QsoRecord other = rec_;
            other.band = static_cast<std::uint8_t>(BandOfContestBand(cb));
            if (lists.IsNewMultiplier(1, other) || lists.IsNewMultiplier(2, other))
                needed_ += std::string(TrimmedBandLabel(other.band)) + "  ";
        }
        neededBands_ = !needed_.empty();
    }
    if (needed_.empty()) needed_ = lists.NeededMultipliers(contestBand());
}

std::string ContestEntryController::pointsText() const {
    // Right-aligned to five characters: 3 points give "    3", and an empty call gives five
    // blanks.
    std::string p = rec_.callSign.empty() ? std::string() : std::to_string(rec_.points);
    return std::string(p.size() < 5 ? 5 - p.size() : 0, ' ') + p;
}

// ---- band, mode, frequency ---------------------------------------------------------------

void ContestEntryController::tune() { links_.radio->tune(rec_.frequencyHz, rec_.mode); }

void ContestEntryController::afterBandOrMode(int oldMode) {
    // A change of report class cuts each report to two characters and adds '9' outside phone.
    // "599" becomes "59" for phone and "59" becomes "599" back. An empty report stays empty.
    if (RstClass(oldMode) != RstClass(rec_.mode)) {
        // A message of the old mode class stops: the sender follows the entry.
        links_.keyer->modeChanged(rec_.mode);
        auto recut = [&](CountedString<3>& rst) {
            if (rst.empty()) return;
            std::string r = rst.str().substr(0, 2);
            if (RstClass(rec_.mode) != kRstPhone) r += '9';
            rst.assign(r);
        };
        recut(rec_.sentRst);
        recut(rec_.rcvdRst);
    }
    tune();
    // The time follows only in real time outside change mode.
    if (!pastMode_ && !changeMode_) setNow();
    const int kind = contest_.selection.numbering;
    // Per-band numbering proposes the new band's serial, unless a number is already reserved.
    if (!changeMode_ && (kind == kNumberingPrivatePerBand || kind == kNumberingSharedPerBand) &&
        sentState_ != SentState::Reserved)
        applySentProposal();
    // The duplicate state depends on band and mode, so it is tested again.
    if (!rec_.callSign.empty())
        duplicate_ = contest_.session.isDuplicate(rec_.callSign.view(), rec_.band, rec_.mode);
    recalc();
    // recalc clears needed_ without a call, so it is refilled for the new band.
    if (rec_.callSign.empty()) needed_ = scorer_->lists().NeededMultipliers(contestBand());
    links_.bandmap->setContest(rec_.band, rec_.mode);
}

void ContestEntryController::setBand(int band) {
    if (band < 0 || band >= kBandCount || band == rec_.band) return;
    // A band change puts the frequency on that band's lower edge.
    rec_.band = static_cast<std::uint8_t>(band);
    rec_.frequencyHz = BandLowerEdgeHz(band);
    afterBandOrMode(rec_.mode);
}

void ContestEntryController::stepBand(int delta) {
    // A band that is not in the list counts as position 0. Steps are clamped at both ends and
    // never wrap, so from an unlisted band a step up goes to band 1.
    const auto* at = std::find(kSteppedBands.begin(), kSteppedBands.end(), rec_.band);
    std::ptrdiff_t i = at == kSteppedBands.end() ? 0 : at - kSteppedBands.begin();
    i = std::clamp<std::ptrdiff_t>(i + (delta > 0 ? 1 : -1), 0, static_cast<std::ptrdiff_t>(kSteppedBands.size()) - 1);
    setBand(kSteppedBands[static_cast<std::size_t>(i)]);
}

// A CW-only contest fixes the mode.
bool ContestEntryController::modeSelectable() const { return contest_.selection.mode != kContestModeCw; }

void ContestEntryController::setMode(int mode) {
    if (mode < 0 || mode >= kModeCount || mode == rec_.mode || !modeSelectable()) return;
    const int old = rec_.mode;
    rec_.mode = static_cast<std::uint8_t>(mode);
    // The frequency moves to the band's lower edge only when the new mode has a different
    // frequency class.
    if (FreqClass(old) != FreqClass(mode)) rec_.frequencyHz = BandLowerEdgeHz(rec_.band);
    afterBandOrMode(old);
}

void ContestEntryController::stepMode(int delta) {
    if (contest_.selection.mode != kContestModeMixed) return;
    // kModeCount - 1 steps back by one modulo the count, so stepping down from mode 0 wraps to the
    // last mode.
    setMode((rec_.mode + (delta > 0 ? 1 : kModeCount - 1)) % kModeCount);
}

// Reads kHz with at most one '.' or ',' and up to three decimals, giving Hz. For example,
// "14025.5" gives 14025 * 1000 + 500 = 14025500. Any fourth decimal is read but ignored.
bool ContestEntryController::setFrequencyText(std::string_view kHz) {
    std::int64_t whole = 0, fraction = 0, scale = 1000;
    bool point = false, any = false;
    for (char c : TrimBlanks(kHz)) {
        if (c == '.' || c == ',') {
            if (point) return false;
            point = true;
        } else if (IsAsciiDigit(c)) {
            any = true;
            if (!point) {
                // The guard comes before the multiply, so the whole part never overflows.
                if (whole > 100'000'000) return false;
                whole = whole * 10 + (c - '0');
            } else if (scale > 1) {
                scale /= 10;
                fraction += (c - '0') * scale;
            }
        } else {
            return false;
        }
    }
    if (!any) return false;
    rec_.frequencyHz = whole * 1000 + fraction;
    const int band = BandOfFrequency(rec_.frequencyHz);
    // A frequency on another band switches the band; the mode stays.
    if (band != rec_.band) {
        rec_.band = static_cast<std::uint8_t>(band);
        afterBandOrMode(rec_.mode);
    }
    return true;
}

bool ContestEntryController::frequencyOutsideContest() const {
    const int cb = contestBand();
    // All-band and band 9 always count as outside, as does any band the contest does not have.
    return cb == kAllContestBands || rec_.band == 9 || !d_.hasBand(cb);
}

void ContestEntryController::radioChanged(std::int64_t frequencyHz, int mode) {
    const int old = rec_.mode;
    rec_.frequencyHz = frequencyHz;
    const int band = BandOfFrequency(frequencyHz);
    // The frequency is always taken. The radio's mode is taken only when modes are selectable and
    // in range, and afterBandOrMode runs only when band or mode really changed.
    const bool changed = band != rec_.band || (modeSelectable() && mode != old && mode >= 0 && mode < kModeCount);
    rec_.band = static_cast<std::uint8_t>(band);
    if (modeSelectable() && mode >= 0 && mode < kModeCount) rec_.mode = static_cast<std::uint8_t>(mode);
    if (changed) afterBandOrMode(old);
}

// ---- time --------------------------------------------------------------------------------

void ContestEntryController::setPastMode(bool on) {
    pastMode_ = on;
    // The first switch to past mode starts from the entry's current date and time.
    if (on && pastDate_.year == kNullYear) {
        pastDate_ = rec_.date;
        pastTime_ = rec_.utc1;
    }
    setNow();
}

// Takes four digits with any colons. "14:07" is accepted; "1:07" has three digits and "2460" is
// out of range, so both are refused.
bool ContestEntryController::setUtcText(std::string_view hhmm) {
    std::string digits;
    for (char c : hhmm) {
        if (IsAsciiDigit(c)) digits += c;
        else if (c != ':') return false;
    }
    if (digits.size() != 4) return false;
    const int hour = (digits[0] - '0') * 10 + (digits[1] - '0');
    const int minute = (digits[2] - '0') * 10 + (digits[3] - '0');
    if (hour > 23 || minute > 59) return false;
    pastTime_ = {static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(hour)};
    rec_.utc1 = rec_.utc2 = pastTime_;
    return true;
}

void ContestEntryController::setDate(const QsoDate& date) {
    // An impossible date is ignored, and the past date stays as it was.
    if (!IsValidDate(date.year, date.month, date.day)) return;
    pastDate_ = date;
    rec_.date = date;
}

void ContestEntryController::tick() {
    // The clock drives the shown time only in real time outside change mode.
    if (!pastMode_ && !changeMode_) setNow();
}

// ---- logging -----------------------------------------------------------------------------

LogOutcome ContestEntryController::Log(ContestField& focus) {
    // Checks run in order and stop at the first that blocks: time, call, sent exchange, received
    // exchange, then the log-phase check. A missing received exchange or a check message blocks
    // only while that error is not already shown, so a second Log press with the same error goes
    // through. A duplicate is never blocked by the check.
    focus = ContestField::None;
    if (rec_.utc1.hour > 23 || rec_.utc1.minute > 59) {
        focus = ContestField::Utc;
        return LogOutcome::Blocked;
    }
    const std::string call = rec_.callSign.str();
    const CallCheck check = CheckLogCall(call);
    if (!check.ok) {
        const bool invalid = std::any_of(call.begin(), call.end(), [](char ch) {
            return !((ch >= 'A' && ch <= 'Z') || IsAsciiDigit(ch) || ch == '/');
        });
        error_ = std::string(invalid ? contestentrymsg::kInvalidCharacter : contestentrymsg::kCallTooShort);
        focus = ContestField::Call;
        return LogOutcome::Blocked;
    }
    const bool serialOptional = (d_.exportFlags & exportflag::kSerialOptional) != 0;
    // Unless the contest makes the serial optional, a shared serial not yet reserved blocks like
    // an empty one.
    if (!serialOptional && (rec_.sentNr.empty() || sentState_ == SentState::NotReserved)) {
        error_ = std::string(contestentrymsg::kMissingSent);
        focus = ContestField::Sent;
        return LogOutcome::Blocked;
    }
    const bool nameQth = (d_.entryFlags & entryflag::kNameAndQth) != 0;
    const bool rcvdEmpty = nameQth ? (TrimBlanks(rec_.name.view()).empty() || TrimBlanks(rec_.qth.view()).empty())
                                   : TrimBlanks(rec_.rcvdNr.view()).empty();
    if (!serialOptional && rcvdEmpty && error_ != contestentrymsg::kMissingReceived) {
        error_ = std::string(contestentrymsg::kMissingReceived);
        focus = nameQth ? ContestField::Name : ContestField::Rcvd;
        return LogOutcome::Blocked;
    }
    const bool secondPressForEmpty = rcvdEmpty && error_ == contestentrymsg::kMissingReceived;
    // The log phase runs on a copy so a blocked Log leaves rec_ unchanged.
    QsoRecord checked = rec_;
    const std::string message = CheckExchange(scorer_->context(), checked, country_, kPhaseLog);
    if (!message.empty() && !duplicate_ && !secondPressForEmpty) {
        const std::string shown = BlockingMessage(message);
        if (error_ != shown) {
            error_ = shown;
            focus = nameQth ? ContestField::Name : ContestField::Rcvd;
            return LogOutcome::Blocked;
        }
    }
    // A QSO taken from a spot needs a Yes before it is logged.
    if (spotFlag_ && s_.messages.ask(MessageKind::Confirmation, contestentrymsg::kSpotQuestion, Buttons::YesNo) != Answer::Yes)
        return LogOutcome::Declined;

    // The received exchange as the check on Log wrote it ("JO62QM001" becomes "001 JO62QM"),
    // then the points and multipliers as the check gives them now.
    rec_.rcvdNr = checked.rcvdNr;
    (void)CheckExchange(scorer_->context(), rec_, country_, kPhaseExchange);
    QsoRecord rec = rec_;
    // A QSO being changed already carries the locator it was sent with.
    int sentLocatorAt = 0;
    // The VHF appendix is added unless the sent text already holds a locator.
    if (!sentAppendix_.empty() && !FindLocatorInText(rec.sentNr.view(), sentLocatorAt))
        rec.sentNr.assign(StoredVhfSent(rec.sentNr.view(), sentAppendix_));
    if (duplicate_) rec.points = 0;
    rec.ordinary = 0;
    // A new QSO gets this station's transmitter, operator (eight characters) and the band's power.
    // In real time its time is the clock at the moment of Log, not that of the last tick.
    if (!changeMode_) {
        // A changed QSO keeps the transmitter and operator it was logged by.
        rec.txNr = s_.txId;
        rec.op.assign(std::string_view(s_.operatorName).substr(0, 8));
        rec.power = s_.powerW[std::min<std::size_t>(rec.band, kBandCount - 1)];
        if (!pastMode_) {
            const UtcTime now = s_.clock.now();
            rec.date = {static_cast<std::uint8_t>(now.date.day), static_cast<std::uint8_t>(now.date.month),
                        static_cast<std::uint16_t>(now.date.year)};
            rec.utc1 = {static_cast<std::uint8_t>(now.time.minute), static_cast<std::uint8_t>(now.time.hour)};
            rec.utc2 = rec.utc1;
        }
    } else {
        rec.txNr = changeStored_.txNr;
        rec.op = changeStored_.op;
    }
    // Change mode writes over the record's index; a new QSO appends.
    int index = changeMode_ ? changeIndex_ : -1;
    int table = contest_.tableIndex;
    const WriteOptions options{.append = !changeMode_};
    if (!s_.logs.WriteQso(rec, contest_.fileName, options, index, table)) {
        // The record writer has told why; the typed QSO stays on screen so nothing is lost.
        error_ = std::string(contestentrymsg::kNotWritten);
        return LogOutcome::WriteFailed;
    }
    // A changed QSO alters what was counted before, so the lists are rebuilt; a new one is only
    // added.
    if (changeMode_) {
        changeMode_ = false;
        changeIndex_ = -1;
        recount();
    } else {
        takeIn(rec, true);
    }
    links_.network->announce(rec);
    links_.network->publishRate(stats_.hourRate().network);
    links_.bandmap->removeSpot(TrimBlanks(rec.callSign.view()));
    // In past mode the next QSO starts from this one's date and time.
    if (pastMode_) pastTime_ = rec.utc1, pastDate_ = rec.date;
    sentState_ = SentState::Editable;
    reset();
    focus = pastMode_ ? ContestField::Utc : ContestField::Call;
    if (s_.autoChangeTrx && links_.radio->twoTransceivers() && links_.radio->activeSlot() == 2)
        links_.radio->setActiveSlot(1);
    return LogOutcome::Logged;
}

// Function keys 1 to 11 only; others are ignored.
bool ContestEntryController::sendingKey(SendingKey key) { return links_.keyer->sendingKey(key); }

void ContestEntryController::editMessage(int functionKey) {
    if (functionKey >= 1 && functionKey <= 11) links_.keyer->editMessage(functionKey);
}

void ContestEntryController::SendKey(int functionKey, bool shift, bool alternateVoice) {
    // Shift with F12 switches to the previous message set and sends nothing.
    if (functionKey == 12 && shift) {
        links_.keyer->previousSet();
        return;
    }
    if (alternateVoice) links_.keyer->preferAlternateVoice();
    // A message that sends the serial first asks for its reservation.
    if (links_.keyer->sendsSerial(functionKey)) requestSerial();
    spotFlag_ = false;
    links_.keyer->send(functionKey, rec_);
}

void ContestEntryController::SendSpot() {
    if (changeMode_ || rec_.callSign.empty()) return;
    // A VHF spot tells the worked station's locator.
    const std::string_view rcvd = TrimBlanks(IsVhf(d_) ? rec_.locator.view() : rec_.rcvdNr.view());
    // A received exchange that is only a number is left out of the spot. VHF uses the locator
    // instead of the exchange.
    const bool number = !rcvd.empty() && std::all_of(rcvd.begin(), rcvd.end(), IsAsciiDigit);
    links_.cluster->spot(TrimBlanks(rec_.callSign.view()), rec_.frequencyHz, number ? std::string_view() : rcvd);
    reset();
}

// Escape does the first thing that applies: stop the keyer, leave change mode (asking whether to
// delete), go back to the first radio, or clear the entry. Shift returns to the band, frequency
// and mode held before the spot and then goes on through the same steps.
void ContestEntryController::Escape(bool shift) {
    if (links_.keyer->sending()) {
        links_.keyer->stop();
        return;
    }
    if (shift && havePreSpot_) {
        const int old = rec_.mode;
        rec_.frequencyHz = preSpotFrequency_;
        rec_.band = static_cast<std::uint8_t>(preSpotBand_);
        rec_.mode = static_cast<std::uint8_t>(preSpotMode_);
        havePreSpot_ = false;
        afterBandOrMode(old);
    }
    if (changeMode_) {
        if (s_.messages.ask(MessageKind::Confirmation, contestentrymsg::kDeleteQuestion, Buttons::YesNo) == Answer::Yes) {
            // A delete that cannot be written falls through and leaves change mode with the QSO
            // unchanged.
            if (writeDeleted()) return;
        }
        LeaveChangeMode();
        return;
    }
    const int slot = links_.radio->activeSlot();
    if (s_.autoChangeTrx && slot != 1 && rec_.callSign.empty()) {
        links_.radio->setActiveSlot(1);
        return;
    }
    // Right after the keyer stops on the first radio, Escape keeps the entry.
    if (slot == 1 && links_.keyer->justEnded()) return;
    reset();
}

// ---- change mode -------------------------------------------------------------------------

int ContestEntryController::lastRecordIndex() const {
    const auto& records = contest_.session.records();
    for (std::size_t i = records.size(); i > 0; --i)
        if (!records[i - 1].deleted()) return static_cast<int>(i - 1);
    return -1;
}

bool ContestEntryController::ChangeQso(int recordIndex) {
    // Only one QSO can be changed at a time. The record must read back present and not deleted.
    if (changeMode_ || recordIndex < 0) return false;
    QsoRecord stored;
    bool present = false;
    if (!s_.logs.ReadQsoAt(stored, contest_.fileName, recordIndex, present) || !present || stored.deleted()) return false;
    // The typed QSO is kept in saved_ and comes back through endChange.
    saved_ = rec_;
    savedRcvd_ = rcvd_;
    // Out of the lists while it is changed: the write or the end of change mode brings it back.
    s_.logs.AnnounceRemoved(stored, contest_.tableIndex, recordIndex);
    recount();
    changeMode_ = true;
    changeIndex_ = recordIndex;
    changeStored_ = stored;
    rec_ = stored;
    rcvd_ = rec_.rcvdNr.str();
    rcvdByProgram_ = false;
    spotFlag_ = false;
    error_.clear();
    resolve();
    duplicate_ = contest_.session.isDuplicate(rec_.callSign.view(), rec_.band, rec_.mode);
    recalc();
    return true;
}

// Writes the stored QSO with an empty call at its index. If the write fails, change mode stays on.
bool ContestEntryController::writeDeleted() {
    QsoRecord gone = changeStored_;
    gone.callSign.assign("");
    int index = changeIndex_, table = contest_.tableIndex;
    if (!s_.logs.WriteQso(gone, contest_.fileName, {}, index, table)) return false;
    changeMode_ = false;
    changeIndex_ = -1;
    recount();
    endChange();
    return true;
}

void ContestEntryController::LeaveChangeMode() {
    if (!changeMode_) return;
    QsoRecord stored;
    bool present = false;
    // Prefers the file's current version of the record. The copy taken when change mode began is
    // used when that cannot be read or is deleted.
    const QsoRecord& back =
        s_.logs.ReadQsoQuiet(stored, contest_.fileName, changeIndex_, present) && present && !stored.deleted()
            ? stored
            : changeStored_;
    (void)s_.logs.AnnounceStored(std::span<const QsoRecord>(&back, 1), contest_.tableIndex, changeIndex_);
    changeMode_ = false;
    changeIndex_ = -1;
    recount();
    endChange();
}

// Any QSO in change mode goes back first; the entered call is then resolved and checked against
// the rebuilt lists.
void ContestEntryController::reloadLists() {
    LeaveChangeMode();
    recount();
    error_.clear();
    if (rec_.callSign.empty()) return;
    resolve();
    duplicate_ = contest_.session.isDuplicate(rec_.callSign.view(), rec_.band, rec_.mode);
    recalc();
}

void ContestEntryController::endChange() {
    // The QSO typed before change mode comes back and is checked again. An empty one is reset
    // instead, which refreshes the proposal and the time.
    rec_ = saved_;
    rcvd_ = savedRcvd_;
    error_.clear();
    if (!rec_.callSign.empty()) {
        resolve();
        duplicate_ = contest_.session.isDuplicate(rec_.callSign.view(), rec_.band, rec_.mode);
        recalc();
    } else {
        reset();
    }
}

void ContestEntryController::setLocked(bool locked) {
    locked_ = locked;
    // Private numbering locked with fewer than three QSOs, or in past mode, stops the sent number
    // from being typed over.
    if (locked && contest_.selection.numbering == kNumberingPrivate &&
        (contest_.session.count() < 3 || pastMode_))
        sentState_ = SentState::Automatic;
    if (!locked) applySentProposal();
}

// ---- shared serial numbers ---------------------------------------------------------------

void ContestEntryController::requestSerial() {
    // Asks only while a number is not reserved and no request is outstanding. The number asked for
    // is recorded as the highest known one.
    if (sentState_ != SentState::NotReserved || waiting_) return;
    const int index = serialIndex();
    const int number = SerialOf(rec_.sentNr.view());
    auto& highest = shared_[static_cast<std::size_t>(index)];
    highest = std::max(highest, number);
    waiting_ = true;
    waitingIndex_ = index;
    links_.network->reserve(index, number);
}

void ContestEntryController::serialGranted(int index, int number) {
    (void)number;
    // An answer counts only for the index being waited on.
    if (!waiting_ || index != waitingIndex_) return;
    waiting_ = false;
    sentState_ = SentState::Reserved;
}

void ContestEntryController::serialRefused(int index, int number) {
    if (!waiting_ || index != waitingIndex_) return;
    waiting_ = false;
    auto& highest = shared_[static_cast<std::size_t>(index)];
    // After a refusal the next number is one above the highest of the known, the refused and the
    // file's. For example, 44 refused with file 41 leads to asking for 45.
    highest = std::max({highest, number, contest_.session.highestSerial(index)});
    rec_.sentNr.assign(SerialText(std::min(highest + 1, kHighestSerial)));
    requestSerial();
}

void ContestEntryController::releaseSerial() {
    // A reserved number goes back to the network only when it is the highest known and not yet in
    // the file. For example, reserved 44 with file 41 lowers shared to 43 and releases 44.
    // Otherwise the next local number is shown and nothing is released.
    if (sentState_ != SentState::Reserved || waiting_) return;
    const int index = serialIndex();
    const int number = SerialOf(rec_.sentNr.view());
    auto& highest = shared_[static_cast<std::size_t>(index)];
    sentState_ = SentState::NotReserved;
    const int local = std::max(highest, contest_.session.highestSerial(index));
    if (number != 0 && number == local && contest_.session.highestSerial(index) < number) {
        highest = number - 1;
        links_.network->release(index, number);
    } else {
        rec_.sentNr.assign(SerialText(std::min(local + 1, kHighestSerial)));
    }
}

// Ignores indexes outside the counters. The shown number is left alone while reserved or waiting
// on this index.
void ContestEntryController::newHighestSerial(int index, int number) {
    if (index < 0 || index >= kContestBandCount) return;
    auto& highest = shared_[static_cast<std::size_t>(index)];
    if (number > highest) highest = number;
    if (sentState_ == SentState::Reserved || (waiting_ && waitingIndex_ == index)) return;
    const int kind = contest_.selection.numbering;
    // Only a counter this entry numbers from gets a new proposal.
    const bool ours = (kind == kNumberingShared && index == kAllContestBands) ||
                      ((kind == kNumberingPrivatePerBand || kind == kNumberingSharedPerBand) && index == contestBand());
    if (ours) {
        const int local = std::max(highest, contest_.session.highestSerial(index));
        rec_.sentNr.assign(SerialText(std::min(local + 1, kHighestSerial)));
    }
}

void ContestEntryController::serialReleasedElsewhere(int index, int number) {
    if (index < 0 || index >= kContestBandCount || (waiting_ && waitingIndex_ == index)) return;
    auto& highest = shared_[static_cast<std::size_t>(index)];
    // A release lowers the counter only when it frees the current highest number and the file does
    // not hold that number.
    if (number != highest || contest_.session.highestSerial(index) >= number) return;
    highest = number - 1;
    if (sentState_ != SentState::Reserved && index == serialIndex())
        rec_.sentNr.assign(SerialText(std::min(std::max(highest, contest_.session.highestSerial(index)) + 1, kHighestSerial)));
}

// ---- spots and other windows -------------------------------------------------------------

void ContestEntryController::TakeSpot(std::string_view call, std::int64_t frequencyHz, int band, int mode) {
    // Ignored in change mode, and for a band the contest does not have or that this entry does not
    // work.
    const int cb = ContestBandOfBand(band);
    const int selected = contest_.selection.band;
    if (changeMode_ || cb == kAllContestBands || !d_.hasBand(cb) || (selected != kAllContestBands && cb != selected))
        return;
    // Only the first of several spots in a row saves the old frequency, so shift-Escape returns to
    // where the operator was before spots.
    if (!spotFlag_) {
        preSpotFrequency_ = rec_.frequencyHz;
        preSpotBand_ = rec_.band;
        preSpotMode_ = rec_.mode;
        havePreSpot_ = true;
    }
    if (s_.autoChangeTrx && links_.radio->twoTransceivers() && links_.radio->activeSlot() == 1)
        links_.radio->setActiveSlot(2);
    const int old = rec_.mode;
    rec_.band = static_cast<std::uint8_t>(band);
    rec_.frequencyHz = frequencyHz;
    // A mixed contest takes the spot's mode when it is valid; otherwise the contest's mode is
    // used.
    rec_.mode = static_cast<std::uint8_t>(contest_.selection.mode == kContestModeMixed && mode >= 0 && mode < kModeCount
                                              ? mode
                                              : RecordModeOf(contest_.selection.mode));
    afterBandOrMode(old);
    reset();
    setCall(call);
    // The flag is set after setCall, which clears it.
    spotFlag_ = true;
    tune();
}

bool ContestEntryController::OfferCall(std::string_view call) {
    const std::string c = CallOf(TrimBlanks(call));
    // Offered only into an empty entry, and only when the call is no duplicate on this band and
    // mode.
    if (!rec_.callSign.empty() || c.empty() || contest_.session.isDuplicate(c, rec_.band, rec_.mode)) return false;
    setCall(c);
    return true;
}

void ContestEntryController::TakeQsoChoice(int kind, std::string_view call, int recordIndex) {
    // Kind 1 opens the QSO for change; kind 0 sets the call; kind 2 sets it only when no call is
    // typed.
    if (kind == 1) {
        (void)ChangeQso(recordIndex);
    } else if (kind == 0 || (kind == 2 && rec_.callSign.empty())) {
        setCall(call);
    }
}

bool ContestEntryController::TakeNetworkRecord(const QsoRecord& record) {
    if (record.deleted()) return false;
    // The same QSO by its network key: kept when the file's version is as new or newer; an
    // older one is taken out of the lists and overwritten in place.
    const std::int32_t key = QsoKey(record);
    const auto& records = contest_.session.records();
    int at = -1;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!records[i].deleted() && records[i].stationNr == record.stationNr && QsoKey(records[i]) == key) {
            at = static_cast<int>(i);
            break;
        }
    // When the file's version of the same QSO is as new or newer, the network's is dropped.
    if (at >= 0) {
        const QsoRecord old = records[static_cast<std::size_t>(at)];
        if (old.stamp >= record.stamp) return false;
        s_.logs.AnnounceRemoved(old, contest_.tableIndex, at);
    }
    QsoRecord rec = record;
    int index = at, table = contest_.tableIndex;
    // keepStamps keeps the sender's stamps. A failed overwrite still recounts, since the old QSO
    // was already taken out of the lists.
    if (!s_.logs.WriteQso(rec, contest_.fileName, {.keepStamps = true, .append = at < 0}, index, table)) {
        if (at >= 0) recount();
        return false;
    }
    if (at >= 0) recount();
    else takeIn(rec, false);
    const int kind = contest_.selection.numbering;
    if (kind == kNumberingShared) {
        auto& highest = shared_[kAllContestBands];
        // Under shared numbering the received serial can raise the known highest.
        highest = std::max(highest, SerialOf(rec.sentNr.view()));
    }
    // A new proposal follows unless numbering is private, or a number is reserved or awaited.
    if (kind != kNumberingPrivate && sentState_ != SentState::Reserved && !waiting_) applySentProposal();
    return true;
}

SpotValue ContestEntryController::calcBandmap(QsoRecord& spot) const {
    const int cb = ContestBandOfBand(spot.band);
    const int selected = contest_.selection.band;
    if (cb == kAllContestBands || !d_.hasBand(cb) || (selected != kAllContestBands && cb != selected))
        return SpotValue::NotWorkable;
    // Duplicates are judged before any checking.
    if (contest_.session.isDuplicate(spot.callSign.view(), spot.band, spot.mode)) return SpotValue::Duplicate;
    spot.contMult1.assign("");
    spot.contMult2.assign("");
    // Resolved without the override cache of the call being entered.
    CountryResult worked;
    // A separate result, so the country of the QSO being entered is left alone.
    ResolveCall(s_.tables, spot.callSign.view(), "", worked, d_.countryList, nullptr);
    zones_.widen(worked);
    spot.country.assign(worked.prefix);
    spot.continent = worked.continent;
    const KnownExchange known = knownExchange(spot.callSign.view());
    (void)CheckExchange(scorer_->context(), spot, worked, kPhaseCall, known);
    (void)CheckExchange(scorer_->context(), spot, worked, kPhaseExchange, known);
    if (IsVhf(d_)) {
        // A VHF spot is new only for a multiplier the score counts; any other is workable.
        const VhfMultiShown multi =
            VhfMultiField(d_, spot, scorer_->lists().IsNewMultiplier(1, spot), scorer_->lists().IsNewMultiplier(2, spot));
        return multi.isNew ? SpotValue::NewMultiplier : SpotValue::Workable;
    }
    // Outside VHF, a new multiplier on either list wins over the points test.
    if (scorer_->lists().IsNewMultiplier(1, spot) || scorer_->lists().IsNewMultiplier(2, spot))
        return SpotValue::NewMultiplier;
    // Without an exchange the check cannot give points (a CQ WW zone not yet known): such a
    // station is workable; only a judged exchange worth nothing is not.
    if (spot.points == 0 && !TrimBlanks(spot.rcvdNr.view()).empty()) return SpotValue::NotWorkable;
    return SpotValue::Workable;
}

// Gives the country panel the entry's resolved country, band and report class.
CountryPanelInput PanelStationOf(const ContestEntryController& c) {
    CountryPanelInput input;
    input.result = c.country();
    input.band = c.record().band;
    input.modeClass = RstClass(c.record().mode);
    return input;
}

}  // namespace orvane
