// What the contest window reaches outside its contest file: the transceiver, the message
// keyer, the bandmap, the DX cluster and the station network. Each is a narrow interface whose
// default does nothing, so the window works before those exist; tests fill them with fakes.
#pragma once

#include "base/SendingKey.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "log/QsoRecord.h"

namespace orvane {

class ContestRadioLink {
public:
    virtual ~ContestRadioLink() = default;
    // Tunes the active transceiver slot.
    virtual void tune(std::int64_t frequencyHz, int mode) {
        (void)frequencyHz;
        (void)mode;
    }
    // The active slot (1 or 2) and whether both slots have a transceiver ("Auto Change TRX 1/2").
    virtual int activeSlot() const { return 1; }
    virtual void setActiveSlot(int slot) { (void)slot; }
    virtual bool twoTransceivers() const { return false; }
};

class ContestKeyerLink {
public:
    virtual ~ContestKeyerLink() = default;
    virtual bool sending() const { return false; }
    virtual void stop() {}
    // F1..F12 of the mode class; whether the message holds the serial-number macro.
    virtual void send(int functionKey) { (void)functionKey; }
    // The same with the entry whose values the message's macros send.
    virtual void send(int functionKey, const QsoRecord& entry) {
        (void)entry;
        send(functionKey);
    }
    // Shift+F12: the message set before the current one.
    virtual void previousSet() {}
    // A key pressed in the window, before the window's own meaning of it: the keys of the
    // message sending (tune, carrier, speed, "send until cursor", the Send window's text).
    // Whether it was used up.
    virtual bool sendingKey(SendingKey key) {
        (void)key;
        return false;
    }
    // The entry's mode went into another mode class: a message being sent stops.
    virtual void modeChanged(int mode) { (void)mode; }
    // Ctrl with F1..F11: the message's text is to be edited, not sent.
    virtual void editMessage(int functionKey) { (void)functionKey; }
    // The next message (Ctrl+Shift with its F-key), when spoken, prefers the "~" voice files.
    virtual void preferAlternateVoice() {}
    virtual bool sendsSerial(int functionKey) const {
        (void)functionKey;
        return false;
    }
    // The 500 ms after a message ended, in which Escape clears nothing.
    virtual bool justEnded() const { return false; }
    // A text of the QTC windows (with "#" line ends), its macros from the entry and "Qtcnr"
    // standing for the QTC group.
    virtual void sendText(const std::string& text, const QsoRecord& entry, const std::string& qtcGroup) {
        (void)text;
        (void)entry;
        (void)qtcGroup;
    }
};

class ContestBandmapLink {
public:
    virtual ~ContestBandmapLink() = default;
    virtual void setContest(int band, int mode) {
        (void)band;
        (void)mode;
    }
    virtual void removeSpot(std::string_view call) { (void)call; }
};

class ContestClusterLink {
public:
    virtual ~ContestClusterLink() = default;
    // Ctrl+I: a DX spot of the call.
    virtual void spot(std::string_view call, std::int64_t frequencyHz, std::string_view comment) {
        (void)call;
        (void)frequencyHz;
        (void)comment;
    }
};

// The serial numbers shared by the stations of a network (index 14: one sequence for all bands).
class ContestNetworkLink {
public:
    virtual ~ContestNetworkLink() = default;
    virtual void reserve(int index, int number) {
        (void)index;
        (void)number;
    }
    virtual void release(int index, int number) {
        (void)index;
        (void)number;
    }
    virtual void announce(const QsoRecord& record) { (void)record; }
    virtual void publishRate(int perHour) { (void)perHour; }
};

struct ContestLinks {
    ContestRadioLink* radio = nullptr;
    ContestKeyerLink* keyer = nullptr;
    ContestBandmapLink* bandmap = nullptr;
    ContestClusterLink* cluster = nullptr;
    ContestNetworkLink* network = nullptr;
};

}  // namespace orvane
