// The station's transceivers wired to the rest: the TRX slots from the settings image and
// "PORTS.TXT", their opening at the start with start-up messages, and the link through which
// the QSO window tunes the active slot.
#pragma once

#include "qso/QsoLinks.h"

namespace orvane {

class Station;
struct RadioEvent;

// The five slots of the settings (and the devices and Hamlib slots of "PORTS.TXT") into the
// radio module; lines of the file that cannot be read become start-up warnings.
void ConfigureRadio(Station& st);
// Opens every slot with a transceiver; each says how it went in the start-up messages.
void OpenTransceivers(Station& st);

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

}  // namespace orvane
