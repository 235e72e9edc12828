// What the QSO window reaches outside the log: the transceiver, the message sender, the DX
// cluster, the round of parked stations and the country panel of the main window. Each is a
// narrow interface whose default does nothing, so the window works before those exist.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane {

struct CountryPanelInput;
struct QsoRecord;

struct RadioState {
    std::int64_t frequencyHz = 0;
    int band = 0;
    int mode = 0;
};

class QsoRadioLink {
public:
    virtual ~QsoRadioLink() = default;
    virtual bool available() const { return false; }
    // The transceiver's current state; false when it is not known.
    virtual bool state(RadioState& state) const {
        (void)state;
        return false;
    }
    virtual void tune(const RadioState& state) { (void)state; }
};

class QsoSenderLink {
public:
    virtual ~QsoSenderLink() = default;
    virtual bool sending() const { return false; }
    virtual void abortSending() {}
    // The message of F1..F12.
    virtual void sendKey(int functionKey) { (void)functionKey; }
    // The same with Shift and the entry whose values the message's macros send.
    virtual void sendKey(int functionKey, bool shift, const QsoRecord& entry) {
        (void)shift;
        (void)entry;
        sendKey(functionKey);
    }
};

class QsoClusterLink {
public:
    virtual ~QsoClusterLink() = default;
    // A QSO with the call was logged: the spot lists mark it worked.
    virtual void worked(std::string_view call) { (void)call; }
};

class QsoCountryView {
public:
    virtual ~QsoCountryView() = default;
    virtual void showCountry(const CountryPanelInput& input) { (void)input; }
    virtual void clearCountry() {}
};

struct QsoLinks {
    QsoRadioLink* radio = nullptr;
    QsoSenderLink* sender = nullptr;
    QsoClusterLink* cluster = nullptr;
    QsoCountryView* country = nullptr;
};

}  // namespace orvane
