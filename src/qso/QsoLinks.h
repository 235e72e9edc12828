// What the QSO window reaches outside the log: the transceiver, the message sender, the DX
// cluster, the round of parked stations and the country panel of the main window. Each is a
// narrow interface whose default does nothing, so the window works before those exist.
#pragma once

#include "base/SendingKey.h"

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
    // A key pressed in the window, before the window's own meaning of it: the keys of the
    // message sending (tune, carrier, speed, "send until cursor", the Send window's text).
    // Whether it was used up.
    virtual bool sendingKey(SendingKey key) {
        (void)key;
        return false;
    }
    // The entry's mode went into another mode class: a message being sent stops.
    virtual void modeChanged(int mode) { (void)mode; }
    // The next message (Ctrl+Shift with its F-key), when spoken, prefers the "~" voice files.
    virtual void preferAlternateVoice() {}
    // Ctrl with F1..F11: the message's text is to be edited, not sent.
    virtual void editMessage(int functionKey) { (void)functionKey; }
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
