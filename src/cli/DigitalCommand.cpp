/*
 * Drives a digital-mode engine from the command line. It connects (optionally starting the
 * program), waits until the engine is ready, sets mode and carrier, optionally sends text, then
 * polls for a given number of seconds and prints what was transmitted and received. Drain takes
 * the engine's queued events, while a separate XmlRpcClient reads mode name, carrier and transmit
 * data straight from the host. Exit 2 is a usage error, 1 a failure up to readiness, 3 loss of the
 * engine while polling, and 0 a finished run.
 */
#include "cli/DigitalCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/TcpConnection.h"
#include "radio/FldigiEngine.h"
#include "radio/XmlRpcClient.h"

namespace orvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: orvane-cli digital HOST:PORT [--start] [--mode NAME] [--carrier HZ] [--send TEXT] [--seconds N]\n"
    "                                    [--fldigi-args ARGS]\n";

// The whole text must be a decimal number: empty text and text such as "12x" are rejected.
bool Number(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

// What the engine left, printed as it comes; false when it went away.
bool Drain(DigitalEngine& engine, std::string& received) {
    for (const DigitalEvent& e : engine.take()) {
        switch (e.kind) {
        case DigitalEvent::Kind::Ready: std::printf("engine: %s\n", e.text.c_str()); break;
        case DigitalEvent::Kind::Received: received += e.text; break;
        case DigitalEvent::Kind::Message: std::fprintf(stderr, "Error: %s\n", e.text.c_str()); return false;
        case DigitalEvent::Kind::Gone: std::fprintf(stderr, "Error: %s\n", e.text.c_str()); return false;
        }
    }
    return true;
}

// CR is dropped, LF becomes the two characters \n, and other bytes below 0x20 become '.'. For
// example, "AB\r\nC\t" prints as AB\nC. with a literal backslash.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20) out += '.';
        else out += c;
    }
    return out;
}

}  // namespace

int DigitalCommand(const std::vector<std::string>& args) {
    FldigiSettings s;
    s.startProgram = false;
    std::string mode, send;
    // A carrier of 0 leaves the carrier unchanged; without --seconds, polling lasts 3 seconds.
    long carrier = 0, seconds = 3;
    if (args.empty() || !SplitHostPort(args[0], s.host, s.port)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--start") s.startProgram = true;
        else if (a == "--mode" && hasValue) mode = args[++i];
        else if (a == "--send" && hasValue) send = args[++i];
        else if (a == "--carrier" && hasValue && Number(args[i + 1], carrier) && carrier > 0 && carrier < 5000) ++i;
        else if (a == "--seconds" && hasValue && Number(args[i + 1], seconds) && seconds >= 0 && seconds <= 3600) ++i;
        else if (a == "--fldigi-args" && hasValue) {
            const std::string& list = args[++i];
            // The list is split on spaces with no quoting, and runs of spaces give no empty
            // entries: "-a  -b" yields "-a" and "-b".
            std::size_t b = 0;
            while (b < list.size()) {
                const std::size_t e = std::min(list.find(' ', b), list.size());
                if (e > b) s.arguments.push_back(list.substr(b, e - b));
                b = e + 1;
            }
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    FldigiEngine engine(s);
    engine.start();
    std::string received;
    // The engine's own start timeout plus 2 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.startTimeoutMs + 2000);
    while (!engine.ready()) {
        if (!Drain(engine, received)) return 1;
        if (std::chrono::steady_clock::now() > deadline) {
            // The kNoAnswer text is followed directly by the port number.
            std::fprintf(stderr, "Error: %s%u.\n", std::string(digitalmsg::kNoAnswer).c_str(), s.port);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Ready is posted just after the engine counts as ready.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Drain(engine, received)) return 1;
    const XmlRpcClient client(s.host, s.port);
    if (!mode.empty()) engine.setMode(mode);
    if (carrier > 0) engine.setCarrier(static_cast<int>(carrier));
    if (!send.empty()) {
        // Transmit on, the text, then transmit off are issued in this order.
        engine.transmit(true);
        engine.send(send);
        engine.transmit(false);
    }
    // The engine's commands go out in order on its thread; a moment for them before reading back.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const XmlRpcResult name = client.call("modem.get_name"), freq = client.call("modem.get_carrier");
    if (name.ok()) std::printf("mode: %s\n", name.value.text.c_str());
    if (freq.ok()) std::printf("carrier: %lld\n", static_cast<long long>(freq.value.number));
    // Every 200 ms the events are drained and tx.get_data is appended. With 0 seconds the loop is
    // skipped, but the final drain still runs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string transmitted;
    while (std::chrono::steady_clock::now() < until) {
        if (!Drain(engine, received)) return 3;
        const XmlRpcResult tx = client.call("tx.get_data");
        if (tx.ok()) transmitted += tx.value.text;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!Drain(engine, received)) return 3;
    // The transmitted text collected from the host goes through EngineTextToBytes before printing.
    if (!send.empty()) std::printf("transmitted: %s\n", Printable(EngineTextToBytes(transmitted)).c_str());
    std::printf("received: %s\n", Printable(received).c_str());
    // Engine faults are only warnings here; the exit code stays 0.
    for (const std::string& f : engine.faults()) std::fprintf(stderr, "Warning: %s\n", f.c_str());
    return 0;
}

}  // namespace orvane::cli
