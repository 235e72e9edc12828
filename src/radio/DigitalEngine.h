// The RTTY/PSK engine the station settings choose: the modem that turns text into a signal and
// the signal into text. The program sends text through it, switches it between receive and
// transmit, and takes what it received. Engines run on their own: every command returns at once,
// and what they have to say (received text, a failure, their going away) waits in take(),
// announced through the wake callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The "RTTY/PSK" choice of the station settings (its byte keeps the values 0 to 2).
enum class DigitalEngineChoice : std::uint8_t {
    None = 0,           // "No"
    Fldigi = 1,         // "fldigi": started by the program when it does not run yet
    FldigiRunning = 2,  // "fldigi (running)": only connected to, never started or ended
};
inline constexpr const char* kDigitalEngineNames[] = {"No", "fldigi", "fldigi (running)"};
DigitalEngineChoice DigitalEngineChoiceOf(std::uint8_t stored);

namespace digitalmsg {
inline constexpr std::string_view kNoEngine = "No RTTY/PSK engine chosen (\"Own Station\", \"RTTY/PSK\").";
inline constexpr std::string_view kFldigiNotFound = "fldigi not found.";
// + the port + "."
inline constexpr std::string_view kNoAnswer = "fldigi does not answer on port ";
inline constexpr std::string_view kGone = "fldigi has gone away: RTTY/PSK not available.";
// + the system's text
inline constexpr std::string_view kStartFailed = "fldigi could not be started: ";
}  // namespace digitalmsg

struct DigitalEvent {
    enum class Kind : std::uint8_t {
        Ready,     // the engine answers (text: its name and version)
        Received,  // received text (bytes, Windows-1252)
        Message,   // a failure for the user (reported once)
        Gone,      // the engine went away; text is the message
    };
    Kind kind = Kind::Received;
    std::string text;
};

class DigitalEngine {
public:
    virtual ~DigitalEngine() = default;
    virtual void setWake(std::function<void()> wake) = 0;
    // The digital mode was entered: start or connect to the engine, then receive.
    virtual void start() = 0;
    // The digital mode was left: the engine stays, but nothing is taken from it.
    virtual void stop() = 0;
    // on: transmit now; off: back to receive once the text handed over has gone out.
    virtual void transmit(bool on) = 0;
    // Text to transmit, in order ("\r\n" a line end).
    virtual void send(std::string_view text) = 0;
    // Stop transmitting at once and drop the text not yet sent.
    virtual void abort() = 0;
    // The modem ("RTTY", "BPSK31"), the audio carrier, the squelch and the AFC.
    virtual void setMode(const std::string& name) = 0;
    virtual void setCarrier(int hz) = 0;
    virtual void setSquelch(bool on) = 0;
    virtual void setAfc(bool on) = 0;
    // At program end or when the choice changes: a program started for the station ends.
    virtual void close() = 0;
    virtual bool ready() const = 0;
    virtual std::vector<DigitalEvent> take() = 0;
};

// "No": every start says so once; nothing is ever sent or received.
class NoDigitalEngine final : public DigitalEngine {
public:
    void setWake(std::function<void()> wake) override { wake_ = std::move(wake); }
    void start() override;
    void stop() override {}
    void transmit(bool) override {}
    void send(std::string_view) override {}
    void abort() override {}
    void setMode(const std::string&) override {}
    void setCarrier(int) override {}
    void setSquelch(bool) override {}
    void setAfc(bool) override {}
    void close() override {}
    bool ready() const override { return false; }
    std::vector<DigitalEvent> take() override;

private:
    std::function<void()> wake_;
    bool told_ = false;
    std::vector<DigitalEvent> events_;
};

}  // namespace orvane
