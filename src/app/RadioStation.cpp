#include "app/RadioStation.h"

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
}  // namespace

void ConfigureRadio(Station& st) {
    PortMap map;
    auto text = ReadWholeFile(st.fs(), st.workingDirectory + std::string(kPortMapFile));
    if (text.ok()) {
        std::vector<std::string> problems;
        map = ParsePortMap(text.value, problems);
        for (const std::string& p : problems) st.startup().add(StartupLevel::Warning, "Warning: " + p);
    }
    RadioModule& radio = st.radio();
    const std::uint8_t* image = st.settings.kept.data();
    for (int slot = 1; slot <= kTrxSlotCount; ++slot) {
        RadioSlotSetup s;
        s.settings = DecodeTrxSlot(image + Img("trxSlots") + (slot - 1) * kTrxSlotRecordSize);
        s.device = DeviceOfComPort(map, s.settings.catPort);
        s.filters = image[kFilterBytesAt + slot - 1];
        s.hamlibModel = map.hamlib[slot - 1].model;
        s.hamlibPath = map.hamlib[slot - 1].path.empty() && s.settings.catPort != 0 ? s.device : map.hamlib[slot - 1].path;
        radio.setSlot(slot, s);
    }
    radio.setActiveSlot(st.settings.activeTrx);
}

void OpenTransceivers(Station& st) {
    for (int slot = 1; slot <= kTrxSlotCount; ++slot) {
        TrxOpenResult r = st.radio().OpenTrx(slot);
        if (!r.message.empty()) st.startup().add(r.warning ? StartupLevel::Warning : StartupLevel::Remark, r.message);
    }
}

bool StationRadioLink::available() const { return st_.radio().running(st_.radio().activeSlot()); }

bool StationRadioLink::state(RadioState& state) const {
    const int slot = st_.radio().activeSlot();
    const std::int64_t hz = st_.radio().TrxFrequency(slot);
    if (hz <= 0) return false;
    state.frequencyHz = hz;
    state.band = BandOfFrequency(hz);
    return true;
}

void StationRadioLink::tune(const RadioState& state) {
    if (state.frequencyHz <= 0) return;
    st_.radio().TrxCommand(TrxCommandKind::Set, st_.radio().activeSlot(), state.mode, true, state.frequencyHz);
}

}  // namespace orvane
