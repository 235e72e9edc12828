// RTTY and PSK for the station: the engine the settings choose, the operations the Send window
// uses (start and stop with the digital mode, transmit, send, abort), and the received text
// with "Auto detect". Held by the radio module; the main window's housekeeping takes the
// engine's events through tick().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "radio/DigitalEngine.h"
#include "radio/MessageMacros.h"
#include "radio/ReceivedText.h"

namespace orvane {

// The engine's modem for a program mode: "RTTY" for RTTY,
// "BPSK31" for PSK; empty for the others, which leave the engine's choice alone.
std::string EngineModemOf(int programMode);

using DigitalEngineFactory = std::function<std::unique_ptr<DigitalEngine>(DigitalEngineChoice)>;

// What the housekeeping hands on after taking the engine's events.
struct DigitalTick {
    bool textChanged = false;             // the receive window shows more
    std::vector<std::string> messages;    // failures for the user, each once
    std::vector<std::string> offeredCalls;  // "Auto detect": for the work window
    std::string ready;                    // the engine answered (its name), for the system log
    std::vector<std::string> completedLines;  // received lines now complete (for the RTTY log)
};

class DigitalModule {
public:
    explicit DigitalModule(DigitalEngineFactory factory);
    ~DigitalModule();
    DigitalModule(const DigitalModule&) = delete;
    DigitalModule& operator=(const DigitalModule&) = delete;

    void setWake(std::function<void()> wake);
    // A changed choice closes the engine in use (a program started for it ends).
    void setChoice(DigitalEngineChoice choice);
    DigitalEngineChoice choice() const { return choice_; }
    // An engine of the caller's instead of the chosen one (another modem; the tests' recorder).
    void useEngine(std::unique_ptr<DigitalEngine> engine);

    void StartDigital();
    void StopDigital();
    bool active() const { return active_; }
    void DigitalTransmit(bool on);
    void DigitalSendChar(char c);
    void DigitalAbort();
    // A placed message (or the free text): its words with the macros' values, transmit, the
    // text, and back to receive once it has gone out. false when the engine is not there.
    bool sendText(std::string_view text, const MacroTable* macros);
    // The modem of the work window's mode; told to the engine when it changes (or the engine
    // was started since).
    void setModem(const std::string& name);

    DigitalTick tick();
    ReceivedText& received() { return received_; }
    DigitalEngine& engine() { return *engine_; }
    // At program end.
    void close();

private:
    DigitalEngineFactory factory_;
    DigitalEngineChoice choice_ = DigitalEngineChoice::None;
    std::unique_ptr<DigitalEngine> engine_;
    std::function<void()> wake_;
    ReceivedText received_;
    bool active_ = false;
    std::string modem_;  // told to the engine since its start
};

}  // namespace orvane
