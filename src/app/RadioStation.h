// The station's transceivers wired to the rest: the TRX slots from the settings image and
// "PORTS.TXT", their opening at the start with start-up messages, and the link through which
// the QSO and the contest windows tune the active slot.
#pragma once

#include <string>

#include "contest/ContestLinks.h"
#include "qso/QsoLinks.h"
#include "radio/DigitalEngine.h"
#include "radio/PortMap.h"
#include "radio/TrxSlotSettings.h"

namespace orvane {

class RadioModule;
class Station;
struct RadioEvent;

// The five slots of the settings (and the devices and Hamlib slots of "PORTS.TXT") into the
// radio module; lines of the file that cannot be read become start-up warnings.
void ConfigureRadio(Station& st);
// The "RTTY/PSK" choice: the last byte of the operator's transceiver and sound settings.
inline constexpr std::size_t kDigitalEngineAt = 670;
DigitalEngineChoice StoredDigitalEngine(const Station& st);
// A new choice into the settings and the radio module (the engine in use is closed).
void ApplyDigitalEngine(Station& st, DigitalEngineChoice choice);

// Opens every slot with a transceiver; each says how it went in the start-up messages.
void OpenTransceivers(Station& st);

// "PORTS.TXT" as it is (empty when there is none or it cannot be read).
PortMap LoadPortMap(Station& st);
// A TRX slot as the "Own Station" window leaves it: the record goes into the settings, the
// device and Hamlib choice into "PORTS.TXT", and when anything the port depends on changed the
// slot is closed and opened again. The text of a port that did not open, else empty.
std::string ApplyTrxSlot(Station& st, int slot, const TrxSlotSettings& settings, const std::string& device,
                         const HamlibSlot& hamlib);

// Whether slots 1 and 2 both have a transceiver set up (built in with its port, or on Hamlib):
// only then is "Auto Change TRX 1/2" offered.
bool TwoTransceiversSetUp(const RadioModule& radio);

// The QSO window's transceiver: the active slot.
class StationRadioLink final : public QsoRadioLink {
public:
    explicit StationRadioLink(Station& st) : st_(st) {}
    bool available() const override;
    bool state(RadioState& state) const override;
    void tune(const RadioState& state) override;

private:
    Station& st_;
};

// The contest windows' transceiver: the active slot, tuned to what the window sets; both
// slots count when each has a transceiver running.
class StationContestRadioLink final : public ContestRadioLink {
public:
    explicit StationContestRadioLink(Station& st) : st_(st) {}
    void tune(std::int64_t frequencyHz, int mode) override;
    int activeSlot() const override;
    void setActiveSlot(int slot) override;
    bool twoTransceivers() const override;

private:
    Station& st_;
};

}  // namespace orvane
