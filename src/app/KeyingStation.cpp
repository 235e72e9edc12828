/*
 * Connects the station's stored settings to the keying, digital and radio modules. It prepares
 * recordings, loads voice files, loads and stores keyer settings and message sets, follows band
 * and mode, and builds the macro tables. Both sender links pick a text by current set, send mode
 * and F-key. Digital entries go through the digital engine, others through the keying module.
 * ConfigureKeying must run before StoreKeying can write anything; ApplyKeyerSettings runs it on
 * demand.
 */
#include "app/KeyingStation.h"

#include <algorithm>
#include <utility>

#include "app/InterfaceSettings.h"
#include "app/RadioStation.h"
#include "app/SettingsLayout.h"
#include "app/Station.h"
#include "base/StartupLog.h"
#include "base/Clock.h"
#include "base/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/TextFiles.h"
#include "base/Modes.h"
#include "radio/RecordingPlan.h"
#include "radio/WaveFile.h"
#include "contest/ContestHeader.h"
#include "log/QsoRecord.h"
#include "radio/KeyingModule.h"
#include "radio/DigitalModule.h"
#include "radio/RadioModule.h"
#include "radio/SendBuffer.h"

namespace orvane {

namespace {
// A trimmed owned copy, so macro values keep their text.
std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(s)); }

// The work window's mode decides what its F-keys send: CW, voice or digital.
SendMode SendModeOf(const QsoRecord& entry) { return static_cast<SendMode>(RstClass(entry.mode)); }

// Builds a macro whose value is fixed when the table is made: the lambda owns the moved string and
// returns it on each call. The two flags go into the entry unchanged.
MacroEntry Fixed(const char* name, std::string value, bool number, bool spoken) {
    return {name, [v = std::move(value)] { return v; }, number, spoken};
}

// The entry is in RTTY or another digital mode (not CW, not phone).
bool IsDigitalEntry(const QsoRecord& entry) { return RstClass(entry.mode) == kRstDigital; }

// A message of the digital texts goes through the RTTY/PSK engine: "#" as a line end, the
// macros read now, the engine started with the digital mode when it was not yet.
void SendDigital(Station& st, const std::string& text, const MacroTable& macros, int mode) {
    // An empty text sends nothing and leaves the engine as it was.
    if (text.empty()) return;
    DigitalModule& digital = st.radio().digital();
    if (!digital.active()) digital.StartDigital();
    // The modem follows the entry's mode on every send, even when the engine was already running.
    digital.setModem(EngineModemOf(mode));
    SendBuffer one;
    // The text is placed into a fresh buffer; only its text goes to the engine, together with the
    // macros.
    PlaceMessage(one, text, SendMode::Digital, false);
    digital.sendText(one.text, &macros);
}

// An F-key of an entry in CW or phone leaves the digital mode.
void LeaveDigital(Station& st) {
    if (st.radio().digital().active()) st.radio().digital().StopDigital();
}
}  // namespace

RecordingStart PrepareRecording(Station& st) {
    RecordingStart r;
    const WaveFormat format{1, kRecordingRate, 16};
    const IoResult<std::uint64_t> space = st.fs().freeSpace(st.workingDirectory);
    // A failed free-space query counts as zero bytes, so the check decides as if there were no
    // room.
    const RecordingCheck check = CheckRecordingSpace(space.ok() ? space.value : 0, format.bytesPerSecond());
    r.warning = check.warning;
    // When the check refuses, the result keeps start false and its warning, with no path.
    if (!check.start) return r;
    const std::string folder = st.workingDirectory + std::string(kRecordFolder);
    // The recordings folder is made if missing; failure returns a warning and no path.
    if (!st.fs().info(folder).isDirectory && !st.fs().makeDirectory(folder).ok()) {
        r.warning = "Folder " + folder + " cannot be created.";
        return r;
    }
    const UtcTime now = st.clock().now();
    // The file name comes from the current UTC date and time, down to the second.
    r.path = folder + "/" + RecordingFileName(now.date.year, now.date.month, now.date.day, now.time.hour, now.time.minute, now.time.second);
    r.start = true;
    return r;
}

void LoadVoiceFiles(Station& st) {
    const std::string folder = st.workingDirectory + std::string(kVoiceFolder);
    if (!st.fs().info(folder).isDirectory) return;
    std::vector<std::string> names = st.fs().list(folder);
    // Sorting makes the load order, and so which files fit under the limit, independent of the
    // listing order.
    std::sort(names.begin(), names.end());
    VoiceLibrary& library = st.radio().keying().voice().library();
    for (const std::string& name : names) {
        // Loading stops once the library holds the maximum count; the remaining files are not
        // reported.
        if (library.size() >= kMaxVoiceFiles) break;
        // Only names ending in ".WAV" in any letter case are taken.
        if (!UpperText(name).ends_with(".WAV")) continue;
        const std::string path = folder + "/" + name;
        const FileInfo info = st.fs().info(path);
        if (info.isDirectory) continue;
        // Too-large files are skipped with a warning giving their size in whole kilobytes:
        // 2,100,000 bytes shows as 2050 kB.
        if (info.size > kMaxVoiceFileBytes) {
            st.startup().add(StartupLevel::Warning, "Memory allocation (" + std::to_string(info.size / 1024) +
                                                        " kB) failed.\nWave file " + name + " not loaded.");
            continue;
        }
        IoResult<std::string> bytes = ReadWholeFile(st.fs(), path);
        // A read failure and a file the library rejects both become a start-up warning. The
        // library's own message is used when it gives one.
        const std::string warning =
            bytes.ok() ? library.add(name, std::vector<std::uint8_t>(bytes.value.begin(), bytes.value.end()))
                       : std::string(voicemsg::kWrongFile) + name + std::string(voicemsg::kSkipped);
        if (!warning.empty()) st.startup().add(StartupLevel::Warning, warning);
    }
}

void ConfigureKeying(Station& st) {
    KeyingModule& k = st.radio().keying();
    // Any message in progress is aborted before the settings are replaced.
    k.AbortSending();
    k.setSettings(DecodeKeyerSettings(st.operatorSection.keyer));
    // Marking the module configured lets StoreKeying write back later.
    k.markConfigured();
    const SettingsBytes& kept = st.operatorSection.kept;
    constexpr std::size_t at = Sec("messageTexts");
    // Sets are decoded only when the kept bytes hold the whole block; otherwise the module keeps
    // its current sets.
    if (kept.size() >= at + kMessageSetsBytes) k.messageSets() = DecodeMessageSets(kept.data() + at);
    constexpr std::size_t contestAt = Sec("contestSettings") + contestarea::kMessageSets;
    // The contest sets live inside the contest area and are decoded with the contest message
    // length.
    if (kept.size() >= contestAt + contestarea::kMessageSetsSize)
        k.contestMessageSets() = DecodeMessageSets(kept.data() + contestAt, kContestMessageBytes);
}

void StoreKeying(Station& st) {
    const KeyingModule& k = st.radio().keying();
    // Nothing is written before ConfigureKeying ran, so module defaults never overwrite stored
    // bytes.
    if (!k.configured()) return;
    // Each block is re-encoded only when decoding the stored bytes gives something other than what
    // the module holds.
    if (!(DecodeKeyerSettings(st.operatorSection.keyer) == k.settings())) {
        const KeyerBytes b = EncodeKeyerSettings(k.settings());
        std::copy(b.begin(), b.end(), st.operatorSection.keyer.begin());
    }
    SettingsBytes& kept = st.operatorSection.kept;
    constexpr std::size_t at = Sec("messageTexts");
    if (kept.size() >= at + kMessageSetsBytes && !(DecodeMessageSets(kept.data() + at) == k.messageSets()))
        EncodeMessageSets(k.messageSets(), kept.data() + at);
    constexpr std::size_t contestAt = Sec("contestSettings") + contestarea::kMessageSets;
    if (kept.size() >= contestAt + contestarea::kMessageSetsSize &&
        !(DecodeMessageSets(kept.data() + contestAt, kContestMessageBytes) == k.contestMessageSets()))
        EncodeMessageSets(k.contestMessageSets(), kept.data() + contestAt, kContestMessageBytes);
}

void ApplyKeyerSettings(Station& st, const KeyerSettings& settings) {
    KeyingModule& k = st.radio().keying();
    // Configuring first loads the stored settings, so the comparison below is against them rather
    // than the module's defaults.
    if (!k.configured()) ConfigureKeying(st);
    if (settings == k.settings()) return;
    k.setSettings(settings);
    StoreKeying(st);
}

void FollowBand(Station& st, int band) {
    const int slot = st.radio().activeSlot();
    // The enable byte holds one bit per transceiver slot: with slot 2 active, the value 0b100
    // enables band data.
    const bool enabled = st.settings.kept.size() > Img("stationDialog93672") &&
                         (st.settings.kept[Img("stationDialog93672")] >> slot & 1u) != 0;
    KeyingModule& k = st.radio().keying();
    // A band outside 0 to 17, a disabled slot, or a band already on the port changes nothing.
    if (!enabled || band < 0 || band > 17 || band == k.bandDataBand()) return;
    k.SetBandData(band, StoredInterfaceSettings(st).bandNineZero);
}

void OpenKeyers(Station& st) {
    KeyingModule& k = st.radio().keying();
    for (int slot = 1; slot <= kTrxSlotCount; ++slot) {
        // Each slot's WinKey is tried; its message becomes a warning or a remark as the result
        // says.
        const WinKeyOpenResult r = k.OpenWinKey(slot);
        if (!r.message.empty()) st.startup().add(r.warning ? StartupLevel::Warning : StartupLevel::Remark, r.message);
    }
    // The band-data port of "Use LPT" opens with the keying slot's lines (it may be their port).
    const InterfaceSettings s = StoredInterfaceSettings(st);
    (void)k.setBandDataPort(s.useLpt ? s.bandDataLpt : 0);
    // The keying slot is set after the band-data port; any message it returns becomes a start-up
    // warning.
    const std::string lines = k.setKeyingSlot(st.radio().activeSlot());
    if (!lines.empty()) st.startup().add(StartupLevel::Warning, lines);
}

int CwPitchHz(const Station& st) { return StoredInterfaceSettings(st).cwPitchHz; }

bool WorkWindowSendingKey(Station& st, SendingKey key) {
    KeyingModule& k = st.radio().keying();
    // A handler installed by the window takes the key; otherwise the keying module handles it
    // directly.
    return k.workWindowKey ? k.workWindowKey(key) : k.pressKey(key, true);
}

void WorkWindowEditMessage(Station& st, int functionKey) {
    KeyingModule& k = st.radio().keying();
    // With no edit handler installed, the key is ignored.
    if (k.editMessage) k.editMessage(functionKey);
}

void FollowEntryMode(Station& st, int mode) {
    KeyingModule& k = st.radio().keying();
    // Digital modes only switch the send mode; SendDigital starts the engine with the next digital
    // message.
    if (RstClass(mode) == kRstDigital) {
        k.setSendMode(SendMode::Digital);
        return;
    }
    // Phone and CW stop a running digital engine before their send mode is set.
    LeaveDigital(st);
    k.setSendMode(static_cast<SendMode>(RstClass(mode)));
}

MacroTable QsoMacroTable(const Station& st, const QsoRecord& entry) {
    // The trimmed partner call backs Pcall, Pcalf and Pcalv. Each report appears twice, once with
    // the number flag and once without.
    const std::string partner = Trimmed(entry.callSign.view());
    const std::string srst = Trimmed(entry.sentRst.view());
    const std::string rrst = Trimmed(entry.rcvdRst.view());
    MacroTable t;
    // Values are taken when the table is built, so a changed entry needs a new table; Pgdin is
    // computed from the partner greeting and the QSO window text.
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

// Only the next sendKey uses the alternate voice. The flag is cleared there even for F12 or an
// ignored key.
void StationSenderLink::preferAlternateVoice() { alternateVoice_ = true; }

void StationSenderLink::abortSending() { st_.radio().keying().AbortSending(); }

// Without an entry, a default record decides the send mode.
void StationSenderLink::sendKey(int functionKey) { sendKey(functionKey, false, QsoRecord{}); }

void StationSenderLink::sendKey(int functionKey, bool shift, const QsoRecord& entry) {
    KeyingModule& k = st_.radio().keying();
    const bool alternate = std::exchange(alternateVoice_, false);
    // F12 steps the message set instead of sending: forward, or backward with Shift.
    if (functionKey == 12) {
        k.setCurrentSet(shift ? PreviousMessageSet(k.currentSet(), kMessageSetCount)
                              : NextMessageSet(k.currentSet(), kMessageSetCount));
        return;
    }
    // Keys outside F1 to F11 are ignored.
    if (functionKey < 1 || functionKey > 11) return;
    // Digital entries send the digital text of the current set through the engine, not through the
    // keying module.
    if (IsDigitalEntry(entry)) {
        k.setSendMode(SendMode::Digital);
        SendDigital(st_, k.messageSets().text(k.currentSet(), static_cast<int>(SendMode::Digital), functionKey),
                    QsoMacroTable(st_, entry), entry.mode);
        return;
    }
    LeaveDigital(st_);
    k.setSendMode(SendModeOf(entry));
    const std::string& text = k.messageSets().text(k.currentSet(), static_cast<int>(k.sendMode()), functionKey);
    // An empty slot sends nothing and does not record the key.
    if (text.empty()) return;
    k.noteFunctionKey(functionKey);
    k.setMacros(QsoMacroTable(st_, entry));
    k.preferTildeFiles(alternate);
    // The Shift state combines with the fKeysInsert setting to decide the insert flag.
    k.SendMessage(text, FKeyInserts(k.settings().fKeysInsert, shift));
}

// The contest table adds the serial numbers (Snr, Rnr, Snrl), the QTC group and the own locator to
// the call and report macros.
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

// As in StationSenderLink, a waiting F1 repeat counts as sending.
bool StationContestKeyerLink::sending() const { return st_.radio().keying().sending() || st_.radio().keying().f1Repeat(); }

void StationContestKeyerLink::preferAlternateVoice() { alternateVoice_ = true; }

void StationContestKeyerLink::stop() { st_.radio().keying().AbortSending(); }

void StationContestKeyerLink::send(int functionKey) { send(functionKey, QsoRecord{}); }

void StationContestKeyerLink::send(int functionKey, const QsoRecord& entry) {
    KeyingModule& k = st_.radio().keying();
    const bool alternate = std::exchange(alternateVoice_, false);
    // F12 only steps forward here; previousSet steps back.
    if (functionKey == 12) {
        k.setCurrentSet(NextMessageSet(k.currentSet(), kMessageSetCount));
        return;
    }
    if (functionKey < 1 || functionKey > 11) return;
    if (IsDigitalEntry(entry)) {
        k.setSendMode(SendMode::Digital);
        SendDigital(st_, k.contestMessageSets().text(k.currentSet(), static_cast<int>(SendMode::Digital), functionKey),
                    ContestMacroTable(st_, entry), entry.mode);
        return;
    }
    LeaveDigital(st_);
    k.setSendMode(SendModeOf(entry));
    const std::string& text = k.contestMessageSets().text(k.currentSet(), static_cast<int>(k.sendMode()), functionKey);
    if (text.empty()) return;
    k.noteFunctionKey(functionKey);
    k.setMacros(ContestMacroTable(st_, entry));
    k.preferTildeFiles(alternate);
    // Unlike the QSO link, Shift plays no part: the insert flag is the setting alone.
    k.SendMessage(text, k.settings().fKeysInsert);
}

void StationContestKeyerLink::previousSet() {
    KeyingModule& k = st_.radio().keying();
    k.setCurrentSet(PreviousMessageSet(k.currentSet(), kMessageSetCount));
}

// Free text is sent with the contest macros, including the QTC group, and never as an insert. It
// does not touch the send mode, the alternate voice or the recorded key.
void StationContestKeyerLink::sendText(const std::string& text, const QsoRecord& entry, const std::string& qtcGroup) {
    if (text.empty()) return;
    KeyingModule& k = st_.radio().keying();
    k.setMacros(ContestMacroTable(st_, entry, qtcGroup));
    k.SendMessage(text, false);
}

// A key counts as sending a serial when its text in the current set and send mode contains "Snr";
// "Snrl" matches too.
bool StationContestKeyerLink::sendsSerial(int functionKey) const {
    const KeyingModule& k = st_.radio().keying();
    return k.contestMessageSets().text(k.currentSet(), static_cast<int>(k.sendMode()), functionKey).find("Snr") != std::string::npos;
}

}  // namespace orvane
