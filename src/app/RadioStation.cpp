/*
 * Connects the transceiver slots to the settings. Each slot's setup is decoded from the settings
 * image and the port map file. ConfigureRadio hands every setup to the radio module, and
 * OpenTransceivers then opens each slot. ApplyTrxSlot writes an edited slot into the settings and
 * port map, then closes and reopens only what changed. The link classes pass the work windows'
 * frequency and slot requests to the active slot.
 */
#include "app/RadioStation.h"

#include "radio/DigitalModule.h"

#include "radio/KeyingModule.h"

#include "app/InterfaceSettings.h"
#include "app/SettingsLayout.h"
#include "app/Station.h"
#include "base/Bands.h"
#include "base/StartupLog.h"
#include "platform/TextFiles.h"
#include "radio/PortMap.h"
#include "radio/RadioModule.h"

namespace orvane {

namespace {
// The slots' CI-V filter bytes follow the band-data bit set of the station dialog's bytes.
constexpr std::size_t kFilterBytesAt = 93673;

// A missing or unreadable port map file gives an empty PortMap; parse problems are collected for
// the caller.
PortMap LoadPortMapWith(Station& st, std::vector<std::string>& problems) {
    auto text = ReadWholeFile(st.fs(), st.workingDirectory + std::string(kPortMapFile));
    return text.ok() ? ParsePortMap(text.value, problems) : PortMap{};
}
}  // namespace

namespace {
// Slots count from 1; each one uses index slot-1 for its record, its filter byte and its Hamlib
// entry.
RadioSlotSetup SetupOf(const Station& st, const PortMap& map, int slot) {
    const std::uint8_t* image = st.settings.kept.data();
    RadioSlotSetup s;
    s.settings = DecodeTrxSlot(image + Img("trxSlots") + (slot - 1) * kTrxSlotRecordSize);
    s.device = DeviceOfComPort(map, s.settings.catPort);
    // A key/PTT device is looked up only for a port in 1..kComPortCount; otherwise keyDevice keeps
    // its default.
    if (s.settings.keyPttPort >= 1 && s.settings.keyPttPort <= kComPortCount)
        s.keyDevice = DeviceOfComPort(map, s.settings.keyPttPort);
    s.filters = image[kFilterBytesAt + slot - 1];
    s.hamlibModel = map.hamlib[slot - 1].model;
    // A slot with a CAT port but no Hamlib path of its own uses the CAT device as the Hamlib path.
    // Without a CAT port the map's empty path stays.
    s.hamlibPath = map.hamlib[slot - 1].path.empty() && s.settings.catPort != 0 ? s.device : map.hamlib[slot - 1].path;
    return s;
}
}  // namespace

// Parse problems are discarded here; only ConfigureRadio reports them.
PortMap LoadPortMap(Station& st) {
    std::vector<std::string> problems;
    return LoadPortMapWith(st, problems);
}

std::string ApplyTrxSlot(Station& st, int slot, const TrxSlotSettings& settings, const std::string& device,
                         const HamlibSlot& hamlib) {
    // A slot out of range changes nothing and reports no problem.
    if (slot < 1 || slot > kTrxSlotCount) return {};
    PortMap map = LoadPortMap(st);
    // The setup before the edit comes from the current image and map, for comparison with the
    // setup after.
    const RadioSlotSetup before = SetupOf(st, map, slot);
    const TrxSlotRecord record = EncodeTrxSlot(settings);
    std::copy(record.begin(), record.end(), st.settings.kept.begin() + Img("trxSlots") + (slot - 1) * kTrxSlotRecordSize);
    // "Control Band Data Port" goes off with the transceiver.
    std::uint8_t& bandData = st.settings.kept[Img("stationDialog93672")];
    // Bit number slot of this byte is the slot's band-data flag, and model 0 clears it.
    if (settings.model == 0) bandData = static_cast<std::uint8_t>(bandData & ~(1u << slot));
    st.settingsChanged = true;
    if (settings.catPort >= 1 && settings.catPort <= kComPortCount)
        map.devices[settings.catPort - 1] = device == SerialDeviceOfComPort(settings.catPort) ? std::string() : device;
    map.hamlib[slot - 1] = hamlib;
    // The file is rewritten, through path plus "~", only when the edited map differs from the one
    // read from disk.
    if (!(map == LoadPortMap(st))) {
        const std::string path = st.workingDirectory + std::string(kPortMapFile);
        (void)ReplaceFile(st.fs(), path, path + "~", FormatPortMap(map));
    }
    const RadioSlotSetup after = SetupOf(st, map, slot);
    // Any change the open transceiver connection depends on counts as a port change. The key
    // fields below affect only the keyer.
    const bool portChanged = before.settings.model != after.settings.model || before.settings.catPort != after.settings.catPort ||
                             !(before.settings.serial == after.settings.serial) || before.device != after.device ||
                             before.hamlibModel != after.hamlibModel || before.hamlibPath != after.hamlibPath ||
                             before.settings.civAddress != after.settings.civAddress ||
                             !(before.settings.transverters == after.settings.transverters);
    const bool keyChanged = before.settings.keyPttType != after.settings.keyPttType ||
                            before.settings.keyPttPort != after.settings.keyPttPort ||
                            before.settings.keyActive != after.settings.keyActive ||
                            before.settings.pttActive != after.settings.pttActive || before.keyDevice != after.keyDevice;
    // When neither the port nor the key settings changed, the running slot is left alone.
    if (!portChanged && !keyChanged) return {};
    // Sending stops and the slot's keyer closes with its port; both open again on the new settings.
    KeyingModule& keying = st.radio().keying();
    keying.AbortSending();
    keying.CloseWinKey(slot);
    // A change to the key settings alone keeps the transceiver open and reopens only the keyer.
    if (portChanged) st.radio().CloseTrx(slot);
    st.radio().setSlot(slot, after);
    std::string problem;
    if (portChanged) {
        const TrxOpenResult r = st.radio().OpenTrx(slot);
        // Only the first problem is returned, in the order transceiver, keyer, then keying-slot
        // lines.
        if (r.warning) problem = r.message;
    }
    const WinKeyOpenResult k = keying.OpenWinKey(slot);
    if (k.warning && problem.empty()) problem = k.message;
    // The keying slot is set again so that the keying module uses the reopened keyer.
    if (slot == keying.keyingSlot()) {
        const std::string lines = keying.setKeyingSlot(slot);
        if (!lines.empty() && problem.empty()) problem = lines;
    }
    return problem;
}

void ConfigureRadio(Station& st) {
    std::vector<std::string> problems;
    const PortMap map = LoadPortMapWith(st, problems);
    // Each port map problem becomes a start-up warning.
    for (const std::string& p : problems) st.startup().add(StartupLevel::Warning, "Warning: " + p);
    RadioModule& radio = st.radio();
    for (int slot = 1; slot <= kTrxSlotCount; ++slot) radio.setSlot(slot, SetupOf(st, map, slot));
    radio.setActiveSlot(st.settings.activeTrx);
    radio.digital().setChoice(StoredDigitalEngine(st));
    // RTTY by AFSK or FSK, before any slot opens.
    radio.setAfsk(StoredInterfaceSettings(st).afsk, false);
}

DigitalEngineChoice StoredDigitalEngine(const Station& st) {
    const SettingsBytes& kept = st.operatorSection.kept;
    // A section too short to hold the byte reads as no engine.
    return kept.size() > kDigitalEngineAt ? DigitalEngineChoiceOf(kept[kDigitalEngineAt]) : DigitalEngineChoice::None;
}

void ApplyDigitalEngine(Station& st, DigitalEngineChoice choice) {
    SettingsBytes& kept = st.operatorSection.kept;
    // The module takes the choice even when the section is too short to keep it.
    if (kept.size() > kDigitalEngineAt) kept[kDigitalEngineAt] = static_cast<std::uint8_t>(choice);
    st.radio().digital().setChoice(choice);
}

void OpenTransceivers(Station& st) {
    for (int slot = 1; slot <= kTrxSlotCount; ++slot) {
        TrxOpenResult r = st.radio().OpenTrx(slot);
        // A slot that reports nothing adds no message; the others are added as a warning or a
        // remark according to r.warning.
        if (!r.message.empty()) st.startup().add(r.warning ? StartupLevel::Warning : StartupLevel::Remark, r.message);
    }
}

bool StationRadioLink::available() const { return st_.radio().running(st_.radio().activeSlot()); }

bool StationRadioLink::state(RadioState& state) const {
    const int slot = st_.radio().activeSlot();
    const std::int64_t hz = st_.radio().TrxFrequency(slot);
    // A frequency of zero or below counts as unknown: state is left untouched and false is
    // returned.
    if (hz <= 0) return false;
    state.frequencyHz = hz;
    state.band = BandOfFrequency(hz);
    return true;
}

void StationRadioLink::tune(const RadioState& state) {
    // A frequency of zero or below sends no command.
    if (state.frequencyHz <= 0) return;
    st_.radio().TrxCommand(TrxCommandKind::Set, st_.radio().activeSlot(), state.mode, true, state.frequencyHz);
}

void StationContestRadioLink::tune(std::int64_t frequencyHz, int mode) {
    if (frequencyHz <= 0) return;
    st_.radio().TrxCommand(TrxCommandKind::Set, st_.radio().activeSlot(), mode, true, frequencyHz);
}

// Any active slot other than 2 is reported as 1, since the contest window knows two slots.
int StationContestRadioLink::activeSlot() const { return st_.radio().activeSlot() == 2 ? 2 : 1; }

void StationContestRadioLink::setActiveSlot(int slot) {
    if (slot == 1 || slot == 2) st_.radio().setActiveSlot(slot);
}

bool TwoTransceiversSetUp(const RadioModule& radio) {
    for (int slot : {1, 2}) {
        const RadioSlotSetup& s = radio.slot(slot);
        // A slot counts as set up with a Hamlib model, or with both a model and a CAT port; one
        // slot lacking both fails.
        if (s.hamlibModel == 0 && (s.settings.model == 0 || s.settings.catPort == 0)) return false;
    }
    return true;
}

// Unlike TwoTransceiversSetUp, this requires both slots to be running now.
bool StationContestRadioLink::twoTransceivers() const { return st_.radio().running(1) && st_.radio().running(2); }

}  // namespace orvane
