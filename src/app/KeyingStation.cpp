#include "app/KeyingStation.h"

#include <algorithm>

#include "app/RadioStation.h"
#include "app/SettingsLayout.h"
#include "app/Station.h"
#include "base/StartupLog.h"
#include "base/Clock.h"
#include "base/TextHelpers.h"
#include "platform/FileSystem.h"
#include "radio/RecordingPlan.h"
#include "radio/WaveFile.h"
#include "contest/ContestHeader.h"
#include "log/QsoRecord.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"

namespace orvane {

namespace {
std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(s)); }

MacroEntry Fixed(const char* name, std::string value, bool number, bool spoken) {
    return {name, [v = std::move(value)] { return v; }, number, spoken};
}
}  // namespace

RecordingStart PrepareRecording(Station& st) {
    RecordingStart r;
    const WaveFormat format{1, kRecordingRate, 16};
    const IoResult<std::uint64_t> space = st.fs().freeSpace(st.workingDirectory);
    const RecordingCheck check = CheckRecordingSpace(space.ok() ? space.value : 0, format.bytesPerSecond());
    r.warning = check.warning;
    if (!check.start) return r;
    const std::string folder = st.workingDirectory + std::string(kRecordFolder);
    if (!st.fs().info(folder).isDirectory && !st.fs().makeDirectory(folder).ok()) {
        r.warning = "Folder " + folder + " cannot be created.";
        return r;
    }
    const UtcTime now = st.clock().now();
    r.path = folder + "/" + RecordingFileName(now.date.year, now.date.month, now.date.day, now.time.hour, now.time.minute, now.time.second);
    r.start = true;
    return r;
}

void ConfigureKeying(Station& st) {
    KeyingModule& k = st.radio().keying();
    k.setSettings(DecodeKeyerSettings(st.operatorSection.keyer));
    const SettingsBytes& kept = st.operatorSection.kept;
    constexpr std::size_t at = Sec("messageTexts");
    if (kept.size() >= at + kMessageSetsBytes) k.messageSets() = DecodeMessageSets(kept.data() + at);
    constexpr std::size_t contestAt = Sec("contestSettings") + contestarea::kMessageSets;
    if (kept.size() >= contestAt + contestarea::kMessageSetsSize)
        k.contestMessageSets() = DecodeMessageSets(kept.data() + contestAt, kContestMessageBytes);
}

void StoreKeying(Station& st) {
    const KeyingModule& k = st.radio().keying();
    if (!(DecodeKeyerSettings(st.operatorSection.keyer) == k.settings())) {
        const KeyerBytes b = EncodeKeyerSettings(k.settings());
        std::copy(b.begin(), b.end(), st.operatorSection.keyer.begin());
    }
    SettingsBytes& kept = st.operatorSection.kept;
    constexpr std::size_t at = Sec("messageTexts");
    if (kept.size() >= at + kMessageSetsBytes && !(DecodeMessageSets(kept.data() + at) == k.messageSets()))
        EncodeMessageSets(k.messageSets(), kept.data() + at);
}

void OpenKeyers(Station& st) {
    KeyingModule& k = st.radio().keying();
    for (int slot = 1; slot <= kTrxSlotCount; ++slot) {
        const WinKeyOpenResult r = k.OpenWinKey(slot);
        if (!r.message.empty()) st.startup().add(r.warning ? StartupLevel::Warning : StartupLevel::Remark, r.message);
    }
    const std::string lines = k.setKeyingSlot(st.radio().activeSlot());
    if (!lines.empty()) st.startup().add(StartupLevel::Warning, lines);
}

MacroTable QsoMacroTable(const Station& st, const QsoRecord& entry) {
    const std::string partner = Trimmed(entry.callSign.view());
    const std::string srst = Trimmed(entry.sentRst.view());
    const std::string rrst = Trimmed(entry.rcvdRst.view());
    MacroTable t;
    t.entries = {
        Fixed("Ocall", Trimmed(st.ownCall), false, true),
        Fixed("Oname", Trimmed(st.operatorSection.ownName), false, false),
        Fixed("Oqth", Trimmed(st.operatorSection.ownQth), false, false),
        Fixed("Pcall", partner, false, true),
        Fixed("Pcalf", partner, false, true),
        Fixed("Srst", srst, true, true),
        Fixed("Rrst", rrst, true, true),
        Fixed("Srsta", srst, false, false),
        Fixed("Rrsta", rrst, false, false),
        Fixed("Pname", Trimmed(entry.name.view()), false, false),
        Fixed("Pqth", Trimmed(entry.qth.view()), false, false),
        Fixed("Ogd", st.greetings.own, false, false),
        Fixed("Pgd", st.greetings.partner, false, false),
        Fixed("Pcalv", partner, false, true),
        Fixed("Pgdin", PgdinValue(st.greetings.partner, Trimmed(st.settings.qsoWindowText)), false, false),
    };
    return t;
}

// While the F1 repeat waits for its next CQ the window counts as sending, so that Escape (its
// "Abort sending") ends the repeat.
bool StationSenderLink::sending() const { return st_.radio().keying().sending() || st_.radio().keying().f1Repeat(); }

void StationSenderLink::abortSending() { st_.radio().keying().AbortSending(); }

void StationSenderLink::sendKey(int functionKey) { sendKey(functionKey, false, QsoRecord{}); }

void StationSenderLink::sendKey(int functionKey, bool shift, const QsoRecord& entry) {
    KeyingModule& k = st_.radio().keying();
    if (functionKey == 12) {
        k.setCurrentSet(shift ? PreviousMessageSet(k.currentSet(), kMessageSetCount)
                              : NextMessageSet(k.currentSet(), kMessageSetCount));
        return;
    }
    if (functionKey < 1 || functionKey > 11) return;
    const std::string& text = k.messageSets().text(k.currentSet(), 0, functionKey);
    if (text.empty()) return;
    k.noteFunctionKey(functionKey);
    k.setMacros(QsoMacroTable(st_, entry));
    k.SendMessage(text, FKeyInserts(k.settings().fKeysInsert, shift));
}

MacroTable ContestMacroTable(const Station& st, const QsoRecord& entry, const std::string& qtcGroup) {
    const std::string partner = Trimmed(entry.callSign.view());
    const std::string snr = Trimmed(entry.sentNr.view());
    MacroTable t;
    t.entries = {
        Fixed("Ocall", Trimmed(st.ownCall), false, true),
        Fixed("Pcall", partner, false, true),
        Fixed("Pcalf", partner, false, true),
        Fixed("Srst", Trimmed(entry.sentRst.view()), true, true),
        Fixed("Snr", snr, true, true),
        Fixed("Rrst", Trimmed(entry.rcvdRst.view()), true, true),
        Fixed("Rnr", Trimmed(entry.rcvdNr.view()), true, true),
        Fixed("Qtcnr", Trimmed(qtcGroup), false, true),
        Fixed("Pname", Trimmed(entry.name.view()), false, false),
        Fixed("Ogd", st.greetings.own, false, false),
        Fixed("Pgd", st.greetings.partner, false, false),
        Fixed("Oloc", Trimmed(st.operatorSection.ownLocator), false, false),
        Fixed("Pcalv", partner, false, true),
        Fixed("Snrl", snr, false, true),
    };
    return t;
}

bool StationContestKeyerLink::sending() const { return st_.radio().keying().sending() || st_.radio().keying().f1Repeat(); }

void StationContestKeyerLink::stop() { st_.radio().keying().AbortSending(); }

void StationContestKeyerLink::send(int functionKey) { send(functionKey, QsoRecord{}); }

void StationContestKeyerLink::send(int functionKey, const QsoRecord& entry) {
    KeyingModule& k = st_.radio().keying();
    if (functionKey == 12) {
        k.setCurrentSet(NextMessageSet(k.currentSet(), kMessageSetCount));
        return;
    }
    if (functionKey < 1 || functionKey > 11) return;
    const std::string& text = k.contestMessageSets().text(k.currentSet(), 0, functionKey);
    if (text.empty()) return;
    k.noteFunctionKey(functionKey);
    k.setMacros(ContestMacroTable(st_, entry));
    k.SendMessage(text, k.settings().fKeysInsert);
}

void StationContestKeyerLink::sendText(const std::string& text, const QsoRecord& entry, const std::string& qtcGroup) {
    if (text.empty()) return;
    KeyingModule& k = st_.radio().keying();
    k.setMacros(ContestMacroTable(st_, entry, qtcGroup));
    k.SendMessage(text, false);
}

bool StationContestKeyerLink::sendsSerial(int functionKey) const {
    const KeyingModule& k = st_.radio().keying();
    return k.contestMessageSets().text(k.currentSet(), 0, functionKey).find("Snr") != std::string::npos;
}

}  // namespace orvane
