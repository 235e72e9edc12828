// The contest window's rules without widgets: the logging sequence and its messages, the second
// press, duplicates, change and delete, band and mode stepping, the shared serial numbers,
// spots and the bandmap's judgement, a failed write.
#include "contest/ContestEntryController.h"

#include <gtest/gtest.h>

#include "ContestEntryFixture.h"

namespace orvane {
namespace {

using namespace contestentrymsg;

// Drives ContestEntryController through ContestEntryFixture, which opens a fresh contest file and
// gives the controller recording fakes for radio, keyer and network. Each test types fields with
// setters, presses Log through Log(focus), and reads back the outcome, error line, focus field,
// session count, scorer and fakes. Here the second-press rule is shown: an empty received exchange
// blocks once with focus on Rcvd and nothing in the session. The same press again logs, clears the
// call, moves focus back to Call and announces the call to the network.
TEST(ContestEntry, EmptyReceivedAsksForASecondPressThenLogs) {
    ContestEntryFixture f("CQ World Wide DX");
    ASSERT_TRUE(f.c);
    ContestField focus;
    f.c->setCall("k1abc");
    // setCall upper-cases what is typed, so "k1abc" reads back as "K1ABC".
    EXPECT_EQ(f.c->record().callSign.view(), "K1ABC");
    f.c->setRcvd("");
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Blocked);
    EXPECT_EQ(f.c->errorLine(), kMissingReceived);
    EXPECT_EQ(focus, ContestField::Rcvd);
    EXPECT_EQ(f.open->session.count(), 0u);
    // Nothing was changed between the presses; the repeated press alone turns Blocked into Logged.
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Logged);
    EXPECT_EQ(focus, ContestField::Call);
    EXPECT_EQ(f.open->session.count(), 1u);
    EXPECT_EQ(f.c->scorer().qsos(), 1);
    EXPECT_TRUE(f.c->record().callSign.empty());
    EXPECT_EQ(f.network.announced, std::vector<std::string>{"K1ABC"});
}

// Each too-short or bad-character call blocks with its own message and puts focus on Call, even
// with a received exchange filled in, and none of them reaches the session.
TEST(ContestEntry, CallChecksStopLogging) {
    ContestEntryFixture f("CQ World Wide DX");
    ContestField focus;
    struct Case {
        const char* call;
        std::string_view message;
    } const cases[] = {{"K1", kCallTooShort}, {"K", kCallTooShort}, {"K1A#C", kInvalidCharacter}, {"#", kInvalidCharacter}};
    for (const Case& k : cases) {
        f.c->setCall(k.call);
        f.c->setRcvd("5");
        EXPECT_EQ(f.c->Log(focus), LogOutcome::Blocked) << k.call;
        EXPECT_EQ(f.c->errorLine(), k.message) << k.call;
        EXPECT_EQ(focus, ContestField::Call);
    }
    EXPECT_EQ(f.open->session.count(), 0u);
}

// The check message is already on the error line right after setRcvd, before any press. The first
// Log press replaces it with BlockingMessage of that text, which carries the press-again hint, and
// the second press logs despite the doubt.
TEST(ContestEntry, CheckMessageGetsTheSuffixAndASecondPressLogs) {
    ContestEntryFixture f("CQ World Wide DX");
    ContestField focus;
    f.c->setCall("K1ABC");
    f.c->setRcvd("77");  // no CQ zone
    const std::string phase2 = f.c->errorLine();
    ASSERT_FALSE(phase2.empty());
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Blocked);
    EXPECT_EQ(f.c->errorLine(), BlockingMessage(phase2));
    EXPECT_NE(f.c->errorLine().find(exchangemsg::kPressLogAgain), std::string::npos);
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Logged);
    EXPECT_EQ(f.open->session.count(), 1u);
}

// The same call on the same band is flagged as duplicate as soon as it is typed, and scored 0
// points with no new multiplier. It logs on the first press even with "77", which asked for a
// second press in the previous test. It counts in qsos and dupes but leaves points unchanged.
TEST(ContestEntry, DuplicateLogsAtZeroPointsWithoutSecondPress) {
    ContestEntryFixture f("CQ World Wide DX");
    ASSERT_EQ(f.Work("K1ABC", "5"), LogOutcome::Logged);
    const long points = f.c->scorer().points();
    EXPECT_GT(points, 0);
    f.c->setCall("K1ABC");
    EXPECT_TRUE(f.c->duplicate());
    f.c->setRcvd("77");
    EXPECT_EQ(f.c->record().points, 0);
    EXPECT_FALSE(f.c->newMultiplier1());
    ContestField focus;
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Logged);
    EXPECT_EQ(f.c->scorer().qsos(), 2);
    EXPECT_EQ(f.c->scorer().dupes(), 1);
    EXPECT_EQ(f.c->scorer().points(), points);
    // Another band is no duplicate.
    f.c->stepBand(+1);
    f.c->setCall("K1ABC");
    EXPECT_FALSE(f.c->duplicate());
}

// Before logging, K1ABC with zone 5 is a new first multiplier and the needed text lists bands,
// including "3.5". Once it is logged, the same zone from W1XYZ is no longer new, and "3.5" leaves
// the needed text while "1.8" remains.
TEST(ContestEntry, NewMultipliersShowUntilLoggedAndTheNeededBandsFollow) {
    ContestEntryFixture f("CQ World Wide DX");
    f.c->setCall("K1ABC");
    f.c->setRcvd("5");
    EXPECT_TRUE(f.c->newMultiplier1());
    EXPECT_TRUE(f.c->neededAreBands());
    EXPECT_NE(f.c->neededText().find("3.5  "), std::string::npos);
    ContestField focus;
    ASSERT_EQ(f.c->Log(focus), LogOutcome::Logged);
    f.c->setCall("W1XYZ");
    f.c->setRcvd("5");
    EXPECT_FALSE(f.c->newMultiplier1());
    EXPECT_EQ(f.c->neededText().find("3.5  "), std::string::npos);
    EXPECT_NE(f.c->neededText().find("1.8  "), std::string::npos);
    EXPECT_EQ(f.c->pointsText().size(), 5u);
}

// TakeSpot fills the call, sets band 4 and tunes the fake radio to the spot frequency. Logging
// such an untouched spot first asks kSpotQuestion; the fake message box answers from
// f.t.messages.answers.
TEST(ContestEntry, UnchangedSpotAsksBeforeLogging) {
    ContestEntryFixture f("CQ World Wide DX");
    f.c->TakeSpot("K1ABC", 14'025'000, 4, 0);
    EXPECT_TRUE(f.c->spotFlag());
    EXPECT_EQ(f.c->record().band, 4);
    EXPECT_EQ(f.radio.tuned.back().first, 14'025'000);
    f.c->setRcvd("5");
    f.t.messages.answers = {Answer::No};
    ContestField focus;
    // No makes Log return Declined without logging, and the entry stays for the next press.
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Declined);
    EXPECT_EQ(f.t.messages.asked.back().text, kSpotQuestion);
    f.t.messages.answers = {Answer::Yes};
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Logged);
    // Shift+Escape after a spot goes back to the frequency before it.
    f.c->TakeSpot("K2ABC", 7'010'000, 2, 0);
    // Escape(true) is the Shift+Escape path: it clears the spotted K2ABC and returns to band 4,
    // the band in use before the spot.
    f.c->Escape(true);
    EXPECT_EQ(f.c->record().band, 4);
    EXPECT_TRUE(f.c->record().callSign.empty());
}

// ChangeQso(0) takes QSO 0 out of the session and the scorer while it is edited. Every way out
// either puts it back exactly once or writes it back changed, and the score always ends where it
// was before the change.
TEST(ContestEntry, ChangeKeepsTransmitterAndOperatorAndAbandoningPutsTheQsoBackOnce) {
    ContestEntryFixture f("CQ World Wide DX");
    ASSERT_EQ(f.Work("K1ABC", "5"), LogOutcome::Logged);
    ASSERT_EQ(f.Work("F5XYZ", "14"), LogOutcome::Logged);
    // Stored with another transmitter and operator (another station of the network).
    QsoRecord stored;
    bool present = false;
    // ReadQsoAt reads record 0 straight from the contest file, giving the txNr and op that a
    // change must keep.
    ASSERT_TRUE(f.t.logs().ReadQsoAt(stored, f.open->fileName, 0, present));
    const long long score = f.c->scorer().score();

    // Abandoned twice by different paths: the QSO is back once.
    ASSERT_TRUE(f.c->ChangeQso(0));
    EXPECT_EQ(f.c->entryCaption(), "Change QSO");
    EXPECT_EQ(f.open->session.count(), 1u);
    EXPECT_EQ(f.c->scorer().qsos(), 1);
    f.t.messages.answers = {Answer::No};
    // Escape answered No leaves change mode without deleting. LeaveChangeMode afterwards is a
    // second exit path, and the count of 2 after both shows the QSO came back only once.
    f.c->Escape(false);
    EXPECT_FALSE(f.c->changeMode());
    f.c->LeaveChangeMode();
    EXPECT_EQ(f.open->session.count(), 2u);
    EXPECT_EQ(f.c->scorer().qsos(), 2);
    EXPECT_EQ(f.c->scorer().score(), score);

    // Changed and logged: rewritten in place under the new call, nothing counted twice.
    ASSERT_TRUE(f.c->ChangeQso(0));
    f.c->setCall("K1ABD");
    ContestField focus;
    ASSERT_EQ(f.c->Log(focus), LogOutcome::Logged);
    QsoRecord changed;
    // The changed QSO is read back at index 0, rewritten in place rather than appended, and it
    // keeps the stored txNr and op.
    ASSERT_TRUE(f.t.logs().ReadQsoAt(changed, f.open->fileName, 0, present));
    EXPECT_EQ(changed.callSign.view(), "K1ABD");
    EXPECT_EQ(changed.txNr, stored.txNr);
    EXPECT_EQ(changed.op.view(), stored.op.view());
    EXPECT_EQ(f.open->session.count(), 2u);
    EXPECT_EQ(f.c->scorer().qsos(), 2);
    EXPECT_EQ(f.c->scorer().score(), score);
    EXPECT_FALSE(f.c->changeMode());
}

// With private numbering the three QSOs go out as 1, 2 and 3. Deleting the last one through change
// mode drops it from session and scorer, but the proposed next serial stays as it was, and DL2ZZ
// stops being a duplicate.
TEST(ContestEntry, DeletingAChangedQsoNeverTakesTheSerialBack) {
    ContestEntryFixture f("CQ World Wide WPX", kContestModeCw, kAllContestBands, kNumberingPrivate);
    for (const char* call : {"K1ABC", "F5XYZ", "DL2ZZ"}) {
        // The sent field is typed by hand as session count + 1: "1", then "2", then "3".
        f.c->setSent(std::to_string(f.open->session.count() + 1));
        ASSERT_EQ(f.Work(call, "12"), LogOutcome::Logged) << call;
    }
    // next is the serial proposed after the third QSO, and the delete must leave it unchanged.
    const std::string next = f.c->record().sentNr.str();
    // lastRecordIndex() selects the DL2ZZ QSO, the most recently logged.
    ASSERT_TRUE(f.c->ChangeQso(f.c->lastRecordIndex()));
    f.t.messages.answers = {Answer::Yes};
    // In change mode Escape asks kDeleteQuestion, and Yes deletes the QSO instead of putting it
    // back.
    f.c->Escape(false);
    EXPECT_EQ(f.t.messages.asked.back().text, kDeleteQuestion);
    EXPECT_FALSE(f.c->changeMode());
    EXPECT_EQ(f.open->session.count(), 2u);
    EXPECT_EQ(f.c->scorer().qsos(), 2);
    EXPECT_EQ(f.c->record().sentNr.str(), next);
    EXPECT_FALSE(f.open->session.isDuplicate("DL2ZZ", f.c->record().band, 0));
}

// With a write fault armed, Log returns WriteFailed, keeps call and exchange in the fields, shows
// kNotWritten and counts nothing. After reset() the same untouched entry logs on the next press.
TEST(ContestEntry, FailedWriteKeepsTheTypedQso) {
    ContestEntryFixture f("CQ World Wide DX");
    f.c->setCall("K1ABC");
    f.c->setRcvd("5");
    f.t.files.failAt(FaultyFiles::Op::Write, 1, EIO, true);
    ContestField focus;
    EXPECT_EQ(f.c->Log(focus), LogOutcome::WriteFailed);
    EXPECT_EQ(f.c->record().callSign.view(), "K1ABC");
    EXPECT_EQ(f.c->rcvdText(), "5");
    EXPECT_EQ(f.c->errorLine(), kNotWritten);
    EXPECT_EQ(f.c->scorer().qsos(), 0);
    f.t.files.reset();
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Logged);
    EXPECT_EQ(f.open->session.count(), 1u);
}

// In a mixed-mode contest every band step also moves the frequency to BandLowerEdgeHz of the new
// band. Reports follow the mode: 599 before any setMode and after setMode(2), and 59 for both
// reports after setMode(1).
TEST(ContestEntry, BandAndModeSteppingReportsAndFrequency) {
    ContestEntryFixture f("CQ World Wide DX", kContestModeMixed);
    struct Step {
        int from, delta, to;
    } const steps[] = {{8, +1, 10}, {4, -1, 2}, {0, -1, 0}, {2, +1, 4}, {16, +1, 16}};
    for (const Step& s : steps) {
        f.c->setBand(s.from);
        f.c->stepBand(s.delta);
        EXPECT_EQ(f.c->record().band, s.to) << s.from << " " << s.delta;
        EXPECT_EQ(f.c->record().frequencyHz, BandLowerEdgeHz(s.to));
    }
    f.c->setBand(4);
    EXPECT_EQ(f.c->record().sentRst.view(), "599");
    f.c->setMode(1);
    EXPECT_EQ(f.c->record().sentRst.view(), "59");
    EXPECT_EQ(f.c->record().rcvdRst.view(), "59");
    f.c->setMode(2);
    EXPECT_EQ(f.c->record().sentRst.view(), "599");
    // A comma is taken as the decimal separator: "21025,5" kHz is 21'025'500 Hz on band 6, inside
    // the contest. "10105" is accepted but flagged outside the contest, and "14O25" with a letter
    // O is rejected.
    EXPECT_TRUE(f.c->setFrequencyText("21025,5"));
    EXPECT_EQ(f.c->record().band, 6);
    EXPECT_EQ(f.c->record().frequencyHz, 21'025'500);
    EXPECT_FALSE(f.c->frequencyOutsideContest());
    EXPECT_TRUE(f.c->setFrequencyText("10105"));
    EXPECT_TRUE(f.c->frequencyOutsideContest());
    EXPECT_FALSE(f.c->setFrequencyText("14O25"));

    // A CW-only contest offers no mode choice, so setMode(1) leaves mode 0.
    ContestEntryFixture cw("CQ World Wide DX");
    EXPECT_FALSE(cw.c->modeSelectable());
    cw.c->setMode(1);
    EXPECT_EQ(cw.c->record().mode, 0);
}

// Per-band numbering keeps one counter per band, zero-padded to three digits. After two QSOs on
// band 4 it proposes "003", band 2 starts at "001", and going back to band 4 proposes "003" again.
TEST(ContestEntry, PerBandSerialsAreProposedAgainOnABandChange) {
    ContestEntryFixture f("CQ World Wide WPX", kContestModeCw, kAllContestBands, kNumberingPrivatePerBand);
    f.c->setBand(4);
    EXPECT_EQ(f.c->record().sentNr.view(), "001");
    EXPECT_EQ(f.c->sentState(), SentState::Automatic);
    ASSERT_EQ(f.Work("K1ABC", "1"), LogOutcome::Logged);
    ASSERT_EQ(f.Work("K2ABC", "1"), LogOutcome::Logged);
    EXPECT_EQ(f.c->record().sentNr.view(), "003");
    f.c->setBand(2);
    EXPECT_EQ(f.c->record().sentNr.view(), "001");
    f.c->setBand(4);
    EXPECT_EQ(f.c->record().sentNr.view(), "003");
}

// With shared numbering the sent number starts NotReserved, and Log blocks with kMissingSent and
// focus on Sent until the network grants a number.
TEST(ContestEntry, SharedSerialReservation) {
    ContestEntryFixture f("CQ World Wide WPX", kContestModeCw, kAllContestBands, kNumberingShared);
    ContestField focus;
    EXPECT_EQ(f.c->sentState(), SentState::NotReserved);
    EXPECT_EQ(f.c->record().sentNr.view(), "001");
    f.c->setCall("K1ABC");
    f.c->setRcvd("5");
    EXPECT_EQ(f.c->Log(focus), LogOutcome::Blocked);
    EXPECT_EQ(f.c->errorLine(), kMissingSent);
    EXPECT_EQ(focus, ContestField::Sent);

    // Request, refusal: the next number and a new request; grant: reserved, and it logs.
    f.c->requestSerial();
    // requestSerial asks the network to reserve the shown number 1 at index 14.
    EXPECT_EQ(f.network.reserved, (std::vector<std::pair<int, int>>{{14, 1}}));
    f.c->newHighestSerial(14, 7);  // ignored while our request waits
    EXPECT_EQ(f.c->record().sentNr.view(), "001");
    // The refusal uses the highest number seen, 7, so the proposal becomes 7 + 1 = 8, and 8 is
    // requested at once.
    f.c->serialRefused(14, 1);
    EXPECT_EQ(f.c->record().sentNr.view(), "008");
    EXPECT_EQ(f.network.reserved.back(), std::make_pair(14, 8));
    f.c->serialGranted(14, 8);
    EXPECT_EQ(f.c->sentState(), SentState::Reserved);
    f.c->newHighestSerial(14, 9);  // ignored while reserved
    EXPECT_EQ(f.c->record().sentNr.view(), "008");
    // The next proposal is "010", one past the 9 announced while reserved, so that announcement
    // was kept even though it was not shown.
    ASSERT_EQ(f.c->Log(focus), LogOutcome::Logged);
    EXPECT_EQ(f.c->sentState(), SentState::NotReserved);
    EXPECT_EQ(f.c->record().sentNr.view(), "010");

    // Release: only our highest number goes back to the network.
    f.c->requestSerial();
    f.c->serialGranted(14, 10);
    // The granted 10 is still the highest number, so releasing it sends it back to the network and
    // returns to NotReserved.
    f.c->releaseSerial();
    EXPECT_EQ(f.network.released, (std::vector<std::pair<int, int>>{{14, 10}}));
    EXPECT_EQ(f.c->sentState(), SentState::NotReserved);
    f.c->newHighestSerial(14, 12);
    // A new highest of 12 moves the proposal to 12 + 1 = 13.
    EXPECT_EQ(f.c->record().sentNr.view(), "013");
    f.c->requestSerial();
    f.c->serialGranted(14, 13);
    f.c->newHighestSerial(14, 20);
    f.c->releaseSerial();  // 13 is no longer the highest: no release, the next free number
    EXPECT_EQ(f.network.released.size(), 1u);
    EXPECT_EQ(f.c->record().sentNr.view(), "021");
    f.c->serialReleasedElsewhere(14, 20);
    // When another station releases 20, it is free again and is proposed in place of 21.
    EXPECT_EQ(f.c->record().sentNr.view(), "020");
}

// In this contest the sent field holds serial and time. Escape rewrites the time part with the
// clock's 1345 and keeps the serial whole, all five digits of "10001", and replaces an old "1200".
TEST(ContestEntry, BartgSentTimeKeepsTheWholeSerial) {
    ContestEntryFixture f("BARTG HF RTTY", kContestModeRtty);
    ASSERT_TRUE(f.c);
    // The fake clock supplies the hour and minute that Escape appends as "1345".
    f.t.clock.time = {{2026, 3, 21}, {13, 45, 0, 0}};
    struct Case {
        const char* sent;
        const char* shown;
    } const cases[] = {{"001", "001 1345"}, {"10001", "10001 1345"}, {"002 1200", "002 1345"}};
    for (const Case& k : cases) {
        f.c->setSent(k.sent);
        f.c->Escape(false);
        EXPECT_EQ(f.c->record().sentNr.view(), k.shown) << k.sent;
    }
}

// OfferCall fills the call field only when it is empty and the call is no duplicate. Choice 2
// leaves the field as it was, choice 0 puts the given call in, and choice 1 with index 0 opens
// logged QSO 0 for change.
TEST(ContestEntry, OfferedCallsAndQsoChoices) {
    ContestEntryFixture f("CQ World Wide DX");
    ASSERT_EQ(f.Work("K1ABC", "5"), LogOutcome::Logged);
    EXPECT_FALSE(f.c->OfferCall("K1ABC"));  // a duplicate
    EXPECT_TRUE(f.c->OfferCall("K2ABC"));
    EXPECT_FALSE(f.c->OfferCall("K3ABC"));  // the field is taken
    f.c->TakeQsoChoice(2, "K4ABC", -1);
    EXPECT_EQ(f.c->record().callSign.view(), "K2ABC");
    f.c->TakeQsoChoice(0, "K4ABC", -1);
    EXPECT_EQ(f.c->record().callSign.view(), "K4ABC");
    f.c->TakeQsoChoice(1, "", 0);
    EXPECT_TRUE(f.c->changeMode());
    EXPECT_EQ(f.c->record().callSign.view(), "K1ABC");
}

// With only band 4 enabled, calcBandmap rates each spot against the log and the contest bands.
// K1ABC, already logged there, is the duplicate.
TEST(ContestEntry, BandmapJudgesSpots) {
    ContestEntryFixture f("CQ World Wide DX", kContestModeCw, ContestBandOfBand(4));  // 14 MHz only
    ASSERT_TRUE(f.c);
    f.c->setCall("K1ABC");
    f.c->setRcvd("5");
    ContestField focus;
    ASSERT_EQ(f.c->Log(focus), LogOutcome::Logged);
    // Builds a bare spot record with only call, band and mode 0 set, and returns the controller's
    // judgement of it.
    auto judge = [&](const char* call, int band) {
        QsoRecord spot;
        spot.callSign.assign(call);
        spot.band = static_cast<std::uint8_t>(band);
        spot.mode = 0;
        return f.c->calcBandmap(spot);
    };
    EXPECT_EQ(judge("K1ABC", 4), SpotValue::Duplicate);
    EXPECT_EQ(judge("K2ABC", 5), SpotValue::NotWorkable);  // 18 MHz
    EXPECT_EQ(judge("K2ABC", 2), SpotValue::NotWorkable);  // not the selected band
    EXPECT_EQ(judge("K2ABC", 4), SpotValue::Workable);  // no zone known yet: workable
    EXPECT_EQ(judge("JA1ABC", 4), SpotValue::NewMultiplier);
    EXPECT_EQ(judge("DL2ABC", 4), SpotValue::NewMultiplier);  // own country: a new country, no points
}

// Locking moves the sent field from Editable to Automatic and flips the button caption. While
// locked, setSentRst keeps 599; unlocked, a typed 579 is taken.
TEST(ContestEntry, LockSetsTheSentFieldAutomaticAndKeepsReports) {
    ContestEntryFixture f("CQ World Wide DX");
    EXPECT_EQ(f.c->sentState(), SentState::Editable);
    f.c->setLocked(true);
    EXPECT_EQ(f.c->lockCaption(), "Un&lock");
    EXPECT_EQ(f.c->sentState(), SentState::Automatic);
    f.c->setSentRst("579");
    EXPECT_EQ(f.c->record().sentRst.view(), "599");
    f.c->setLocked(false);
    EXPECT_EQ(f.c->lockCaption(), "L&ock");
    f.c->setSentRst("579");
    EXPECT_EQ(f.c->record().sentRst.view(), "579");
}

// A record from station 2 with stamp 100 is logged and counted once, and it moves the shared
// serial past its 017. The same stamp again, or the older 50, is refused. The newer 200 replaces
// the record in place, so the count stays 1 and only JA1ABD is a duplicate.
TEST(ContestEntry, NetworkRecordsAreTakenOnceAndNewerVersionsReplaceOlder) {
    ContestEntryFixture f("CQ World Wide WPX", kContestModeCw, kAllContestBands, kNumberingShared);
    QsoRecord r;
    r.ordinary = 0;
    r.callSign.assign("JA1ABC");
    r.date = {28, 11, 2026};
    r.utc1 = r.utc2 = {5, 10};
    r.band = 4;
    r.sentNr.assign("017");
    r.rcvdNr.assign("5");
    r.stationNr = 2;
    r.stamp = 100;
    EXPECT_TRUE(f.c->TakeNetworkRecord(r));
    EXPECT_EQ(f.open->session.count(), 1u);
    EXPECT_EQ(f.c->scorer().qsos(), 1);
    EXPECT_EQ(f.c->record().sentNr.view(), "018");  // the shared sequence follows
    EXPECT_FALSE(f.c->TakeNetworkRecord(r));  // the same version again
    r.stamp = 50;
    EXPECT_FALSE(f.c->TakeNetworkRecord(r));  // an older one
    r.stamp = 200;
    r.callSign.assign("JA1ABD");
    EXPECT_TRUE(f.c->TakeNetworkRecord(r));
    EXPECT_EQ(f.open->session.count(), 1u);
    EXPECT_EQ(f.c->scorer().qsos(), 1);
    EXPECT_TRUE(f.open->session.isDuplicate("JA1ABD", 4, 0));
    EXPECT_FALSE(f.open->session.isDuplicate("JA1ABC", 4, 0));
    EXPECT_EQ(f.c->stats().runLength(), 0u);  // another station's QSO is not our run
}

// Past mode logs with the typed date and time instead of the clock. "2460" is refused and "00:07"
// with a colon is accepted. After the log, focus goes to Utc, and the next entry keeps the typed
// date and time.
TEST(ContestEntry, PastModeLogsTheTypedDateAndTime) {
    ContestEntryFixture f("CQ World Wide DX");
    f.c->setPastMode(true);
    f.c->setDate({23, 11, 2024});
    EXPECT_FALSE(f.c->setUtcText("2460"));
    ASSERT_TRUE(f.c->setUtcText("00:07"));
    ContestField focus;
    f.c->setCall("K1ABC");
    f.c->setRcvd("5");
    ASSERT_EQ(f.c->Log(focus), LogOutcome::Logged);
    EXPECT_EQ(focus, ContestField::Utc);
    const QsoRecord& r = f.open->session.records().front();
    EXPECT_EQ(r.date.year, 2024);
    EXPECT_EQ(r.date.day, 23);
    EXPECT_EQ(r.utc1.hour, 0);
    EXPECT_EQ(r.utc1.minute, 7);
    // The next QSO keeps that time until another is typed.
    EXPECT_EQ(f.c->record().utc1.minute, 7);
    EXPECT_EQ(f.c->record().date.day, 23);
}

TEST(ContestEntry, AutoChangeTrxAndEscapeWhileKeying) {
    ContestEntryFixture f("CQ World Wide DX");
    // Rebuilt with "Auto Change TRX 1/2" on.
    f.c.reset();
    ContestEntryServices s{f.t.messages, f.t.clock, f.t.logs(), DeliveredCountryTables(), "DL1AAA", ""};
    s.autoChangeTrx = true;
    // Only radio, keyer and network links are given here, the same set the fixture uses.
    f.c = std::make_unique<ContestEntryController>(s, *f.open, ContestLinks{&f.radio, &f.keyer, nullptr, nullptr, &f.network});
    f.radio.two = true;
    f.c->TakeSpot("K1ABC", 14'025'000, 4, 0);
    // With autoChangeTrx and two transceivers, a spot moves the active slot to 2, and logging it
    // returns to slot 1.
    EXPECT_EQ(f.radio.slot, 2);  // spots go to the second transceiver
    f.c->setRcvd("5");
    f.t.messages.answers = {Answer::Yes};
    ContestField focus;
    ASSERT_EQ(f.c->Log(focus), LogOutcome::Logged);
    EXPECT_EQ(f.radio.slot, 1);  // back to the run transceiver
    f.radio.slot = 2;
    f.c->Escape(false);  // empty call on slot 2: back to slot 1, nothing cleared
    EXPECT_EQ(f.radio.slot, 1);
    f.c->setCall("K2ABC");
    f.keyer.keying = true;
    f.c->Escape(false);  // stops the message, keeps the entry
    EXPECT_FALSE(f.keyer.keying);
    EXPECT_EQ(f.c->record().callSign.view(), "K2ABC");
    // FakeKeyer reports key 2 as the one carrying the serial.
    f.c->SendKey(2);  // a message with the serial
    EXPECT_EQ(f.keyer.sent, std::vector<int>{2});
}

// A message stops when the entry goes into another mode class, however it got there.
TEST(ContestEntry, AnotherModeClassReachesTheKeyer) {
    // The keyer hears modeChanged only when the mode class changes. After the list is cleared, Ssb
    // reports, Fm stays phone and does not, the radio's RTTY reports, and the CW spot reports.
    ContestEntryFixture f("CQ World Wide DX", kContestModeMixed);
    f.c->setMode(ModeIndex(Mode::Cw));
    f.keyer.modes.clear();
    f.c->setMode(ModeIndex(Mode::Ssb));
    f.c->setMode(ModeIndex(Mode::Fm));  // phone still
    f.c->radioChanged(14'080'000, ModeIndex(Mode::Rtty));
    f.c->TakeSpot("K1ABC", 14'025'000, 4, ModeIndex(Mode::Cw));
    EXPECT_EQ(f.keyer.modes, (std::vector<int>{ModeIndex(Mode::Ssb), ModeIndex(Mode::Rtty), ModeIndex(Mode::Cw)}));
    // The third argument asks for the alternate voice, counted once by FakeKeyer, and key 3 is
    // still sent.
    f.c->SendKey(3, false, true);
    EXPECT_EQ(f.keyer.alternates, 1);
    EXPECT_EQ(f.keyer.sent, std::vector<int>{3});
}

// The local cluster records each spot as "call hz comment". The comment is the received exchange
// only when it is text: "05" gives an empty comment, while "DX" is sent. The call field is empty
// after spotting.
TEST(ContestEntry, CtrlISpotsTheCallWithATextExchangeOnly) {
    struct Cluster : ContestClusterLink {
        std::vector<std::string> spots;
        void spot(std::string_view call, std::int64_t hz, std::string_view comment) override {
            spots.push_back(std::string(call) + " " + std::to_string(hz) + " " + std::string(comment));
        }
    } cluster;
    ContestEntryFixture f("CQ World Wide DX");
    ContestEntryServices s{f.t.messages, f.t.clock, f.t.logs(), DeliveredCountryTables(), "DL1AAA", ""};
    // Only a cluster link is given, and radio, keyer and network are null.
    f.c = std::make_unique<ContestEntryController>(s, *f.open, ContestLinks{nullptr, nullptr, nullptr, &cluster, nullptr});
    f.c->setFrequencyText("14025");
    f.c->setCall("K1ABC");
    f.c->setRcvd("05");
    f.c->SendSpot();
    f.c->setCall("VP2VMM");
    f.c->setRcvd("DX");
    f.c->SendSpot();
    EXPECT_EQ(cluster.spots, (std::vector<std::string>{"K1ABC 14025000 ", "VP2VMM 14025000 DX"}));
    EXPECT_TRUE(f.c->record().callSign.empty());
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// A VHF contest measures from the station's locator: distance points, the square, and the
// serial number and locator stored as "001 JN58TD".
TEST(ContestEntryVhf, PointsAreTheDistanceFromTheOwnLocator) {
    // With own locator JO62QM on band 10, the exchange is typed locator first as "JN58TD001"; the
    // record stores the serial before the locator and the square as contMult2.
    ContestEntryFixture f("DARC UKW-Sommer-Fieldday", kContestModeMixed, kAllContestBands, kNumberingPrivate, "DL1AAA",
                          "JO62QM");
    ASSERT_TRUE(f.c);
    f.c->setBand(10);
    EXPECT_EQ(f.Work("DL2ABC", "JN58TD001"), LogOutcome::Logged);
    ASSERT_EQ(f.open->session.records().size(), 1u);
    const QsoRecord& r = f.open->session.records()[0];
    EXPECT_EQ(r.points, 502);
    EXPECT_EQ(r.contMult2.str(), "JN58");
    EXPECT_EQ(r.rcvdNr.str(), "001 JN58TD");
}

}  // namespace
}  // namespace orvane
