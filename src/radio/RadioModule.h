// The station's transceivers: the five TRX slots with their settings and devices, their workers
// while open, the active slot the work windows talk to, the status poll of the housekeeping and
// the readings on their way to the main thread. Held by the Station; orvane-cli opens one slot
// the same way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "radio/TrxWorker.h"
#include "radio/TrxSlotSettings.h"

namespace orvane {

namespace radiomsg {
// "TRX " + slot + ...
inline constexpr std::string_view kNoPort = " COM port found.";        // "Warning: No TRX n" + this
inline constexpr std::string_view kPortOpened = " opened. ";          // "TRX n: CAT Port COM m" + this
}  // namespace radiomsg

class KeyingModule;
class DigitalModule;

struct RadioServices {
    std::function<void(const std::string&)> trace;  // the "TRX" category of the system log
    // A worker left events: the main thread should take them soon. Called on the worker's
    // thread; it must not block.
    std::function<void()> wake;
};

struct TrxOpenResult {
    std::string message;
    bool warning = false;
};

struct RadioSlotSetup {
    TrxSlotSettings settings;
    std::string device;        // the device of the CAT port here
    std::string keyDevice;     // the device of the key/PTT port here (a COM port)
    std::uint8_t filters = 0;  // the slot's CI-V filter byte
    // A slot on Hamlib instead of the built-in protocols: its model number (2: a rigctld at
    // hamlibPath "host:port"); 0 for none.
    int hamlibModel = 0;
    std::string hamlibPath;
};

// The slot's key/PTT lines are on its CAT port ("CAT/Key", with "No Protocol, DTR/RTS High").
bool SharesCatAndKeyPort(const TrxSlotSettings& s);

class RadioModule {
public:
    explicit RadioModule(RadioServices services);
    ~RadioModule();
    RadioModule(const RadioModule&) = delete;
    RadioModule& operator=(const RadioModule&) = delete;

    // Who is told that events wait (the main window); empty: nobody, they wait for take().
    void setWake(std::function<void()> wake);

    // Slots are 1..5.
    void setSlot(int slot, RadioSlotSetup setup);
    const RadioSlotSetup& slot(int slot) const;
    void setAfsk(const AfskSettings& afsk, bool otherModeByteUsb);
    const AfskSettings& afsk() const { return afsk_; }

    TrxOpenResult OpenTrx(int slot);
    void CloseTrx(int slot);
    void CloseAll();
    bool running(int slot) const;
    // The DTR and RTS of the slot's open CAT port when its key/PTT lines are on that port
    // ("CAT/Key"), else null.
    LineControl* catKeyLines(int slot);

    // Queued for the slot's worker: the caller never waits on a port.
    void TrxCommand(TrxCommandKind kind, int slot, int mode, bool applyAfskOffset, std::int64_t hz);
    void TrxReadFrequency(int slot);
    std::int64_t TrxFrequency(int slot) const;
    // The offset of the slot's first transverter entry for the band; band 17 stands for the band
    // of the active work window.
    std::int64_t TrxBandOffset(int band, int slot, int windowBand) const;

    // The housekeeping's tick (every 200 ms): the next slot is asked for its status, so each
    // slot once a second.
    void poll();
    // What the workers left since the last take, in order.
    std::vector<RadioEvent> take();

    int activeSlot() const { return activeSlot_; }
    void setActiveSlot(int slot);

    // CW sending through the slots' keyers and key lines; it reads the slots set here.
    KeyingModule& keying() { return *keying_; }
    const KeyingModule& keying() const { return *keying_; }
    // RTTY and PSK through the engine the settings choose.
    DigitalModule& digital() { return *digital_; }

private:
    void post(RadioEvent event);
    static bool valid(int slot) { return slot >= 1 && slot <= kTrxSlotCount; }

    RadioServices services_;
    std::array<RadioSlotSetup, kTrxSlotCount> setups_{};
    std::array<std::unique_ptr<TrxWorker>, kTrxSlotCount> workers_{};
    AfskSettings afsk_;
    bool otherModeByteUsb_ = false;
    int activeSlot_ = 1;
    int pollCounter_ = 0;
    std::mutex eventsMutex_;
    std::vector<RadioEvent> events_;  // under eventsMutex_
    std::function<void()> wake_;      // under eventsMutex_
    std::unique_ptr<KeyingModule> keying_;
    std::unique_ptr<DigitalModule> digital_;
};

}  // namespace orvane
