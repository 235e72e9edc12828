/*
 * Implements the trx command. It parses the device and options, then builds either a Hamlib worker
 * or a built-in TLTrxCom worker for slot 1. It optionally sends one set command, then polls until
 * the radio reports frequency and mode, prints them on one line and stops the worker. Exit code 2
 * means a usage or option error, 1 means the device cannot be opened or the radio stayed silent,
 * and 0 follows a reading.
 */
#include "cli/TrxCommands.h"

#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "cli/CliOptions.h"
#include "radio/HamlibTrx.h"
#include "radio/TLTrxCom.h"

namespace orvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: orvane-cli trx DEVICE --model N [--baud B] [--civ ADDR] [--set FREQ_HZ MODE]\n"
    "       orvane-cli trx DEVICE|HOST:PORT --hamlib N [--baud B] [--set FREQ_HZ MODE]\n";
// Status requests before the radio counts as silent; one every kPollMs.
constexpr int kPolls = 10;
// With 10 polls of 300 ms the radio gets about 3 seconds to answer; a set adds one more 300 ms
// wait before polling.
constexpr int kPollMs = 300;

// Parses the whole text in the given base. An empty text or any trailing character fails, e.g.
// "9600x". With base 16, strtoll also takes a 0x prefix, so "0x5A" and "5A" give the same value.
bool Number(const std::string& text, long long& value, int base = 10) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, base);
    return *end == '\0';
}

// Matches the uppercased name against the display text of five modes only: CW, SSB, RTTY, AM and
// FM. Any other name gives -1.
int ModeOfName(const std::string& name) {
    const std::string upper = UpperText(name);
    for (int m : {ModeIndex(Mode::Cw), ModeIndex(Mode::Ssb), ModeIndex(Mode::Rtty), ModeIndex(Mode::Am), ModeIndex(Mode::Fm)})
        if (kModes[m].display == upper) return m;
    return -1;
}

}  // namespace

int TrxCommand(const std::vector<std::string>& args) {
    // The device must come first. An empty list, or a first argument starting with "--", prints
    // the usage.
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // "--set" takes two values; the other options one.
    std::vector<std::string> rest(args.begin(), args.end());
    std::string setHz, setMode;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] != "--set") continue;
        // Only the first --set counts, and both of its values must follow it. For "DEV --set
        // 7000000 CW", i is 1 and the size is 4, and 3 < 4 passes. The three entries are then
        // removed so ParseOptions never sees them.
        if (i + 2 >= rest.size()) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        setHz = rest[i + 1];
        setMode = rest[i + 2];
        rest.erase(rest.begin() + static_cast<long>(i), rest.begin() + static_cast<long>(i) + 3);
        break;
    }
    std::optional<std::map<std::string, std::string>> options = ParseOptions(rest, 1, {}, {"--model", "--baud", "--civ", "--hamlib"});
    if (!options) return 2;
    // Defaults: 9600 baud and CI-V address 0x5A; model and hamlib start at 0, meaning not given.
    long long model = 0, baud = 9600, civ = 0x5A, hz = 0, hamlib = 0;
    // --hamlib selects the Hamlib path and must be a positive number. Once given, --model is
    // neither required nor checked.
    if (options->count("--hamlib") && (!Number((*options)["--hamlib"], hamlib) || hamlib <= 0)) {
        std::fputs("Error: --hamlib takes a model number of rigctl -l.\n", stderr);
        return 2;
    }
    if (hamlib == 0 && (!options->count("--model") || !Number((*options)["--model"], model))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Looked up even on the Hamlib path, where model stays 0. The result m is used below only when
    // hamlib is 0.
    const TrxModel& m = TrxModelOf(static_cast<int>(model));
    // Built-in models must lie in 1 to kTrxModelCount - 1 and have a CAT family.
    if (hamlib == 0 && (model < 1 || model >= kTrxModelCount || m.family == CatFamily::None)) {
        std::fprintf(stderr, "Error: model %lld has no CAT protocol (models 1 to 19).\n", model);
        return 2;
    }
    if (options->count("--baud") && (!Number((*options)["--baud"], baud) || !IsSerialBaudRate(static_cast<std::uint32_t>(baud)))) {
        std::fputs("Error: --baud takes one of 110 300 600 1200 2400 4800 9600 14400 19200 38400 56000 57600 115200 128000 256000.\n", stderr);
        return 2;
    }
    // Parsed as hex, so "94" gives 0x94 = 148. The range check keeps it to one byte for the
    // uint8_t cast below.
    if (options->count("--civ") && (!Number((*options)["--civ"], civ, 16) || civ < 0 || civ > 0xFF)) {
        std::fputs("Error: --civ takes a hexadecimal address from 00 to FF.\n", stderr);
        return 2;
    }
    int mode = -1;
    // --set is checked only when it was given. The frequency must be positive and the mode one of
    // the five names. Without --set, mode stays -1, which later means no set command is sent.
    if (!setHz.empty() || !setMode.empty()) {
        mode = ModeOfName(setMode);
        if (!Number(setHz, hz) || hz <= 0 || mode < 0) {
            std::fputs("Error: --set takes a frequency in Hz and a mode (CW, SSB, RTTY, AM, FM).\n", stderr);
            return 2;
        }
    }

    const std::string device = args[0];
    std::unique_ptr<TrxWorker> worker;
    if (hamlib != 0) {
        HamlibOptions h;
        h.slot.slot = 1;
        h.hamlibModel = static_cast<int>(hamlib);
        h.path = device == "-" ? std::string() : device;  // "-": the model needs no port (Hamlib's dummy)
        // The 9600 default applies only to the built-in path; Hamlib gets 0 when --baud is absent.
        h.baud = options->count("--baud") ? static_cast<std::uint32_t>(baud) : 0;
        worker = std::make_unique<HamlibTrx>(h, nullptr);
    } else {
        TLTrxComOptions o;
        o.slot.slot = 1;
        o.slot.model = static_cast<std::uint8_t>(model);
        o.slot.civAddress = static_cast<std::uint8_t>(civ);
        o.device = device;
        o.serial.baud = static_cast<std::uint32_t>(baud);
        // The Yaesu classic and 817 families get 2 stop bits; every other family passes 0.
        o.serial.stopBits = m.family == CatFamily::YaesuClassic || m.family == CatFamily::Yaesu817 ? 2 : 0;
        worker = std::make_unique<TLTrxCom>(o, nullptr);
    }
    TrxWorker& trx = *worker;
    std::string error;
    if (!trx.start(error)) {
        std::fprintf(stderr, "Error: %s cannot be opened: %s.\n", device.c_str(), error.c_str());
        return 1;
    }
    auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs)); };
    // The set goes out before polling, and one poll interval follows it.
    if (mode >= 0) {
        trx.command(TrxCommandKind::Set, mode, false, hz);
        wait();
    }
    trx.forgetHeard();
    for (int poll = 0; poll < kPolls; ++poll) {
        // Built-in models with icomTransceive are polled with readFrequency. All others, including
        // every Hamlib model, are polled with a Status command whose mode argument is SSB.
        if (hamlib == 0 && m.icomTransceive) trx.readFrequency();
        else trx.command(TrxCommandKind::Status, ModeIndex(Mode::Ssb), false, 0);
        wait();
        // After a set the reading must show the set frequency. From poll 3 on, about 1.5 s after
        // the set (300 ms plus four polls of 300 ms), any full reading is accepted.
        const TrxHeard h = trx.heard();
        // Frequency and mode, and after a set the radio on the frequency set (it may take a poll).
        if (h.parts == 3 && (mode < 0 || h.hz == hz || poll >= 3)) {
            trx.stop();
            // Prints the frequency as whole Hz followed by the mode's display text, separated by
            // one space.
            std::printf("%lld %s\n", static_cast<long long>(h.hz), std::string(kModes[h.mode].display).c_str());
            return 0;
        }
    }
    // After kPolls polls without a full reading, the worker is stopped and exit code 1 reports a
    // silent radio. The message names the Hamlib model, or the built-in model with its text.
    trx.stop();
    if (hamlib != 0)
        std::fprintf(stderr, "Error: no answer from the radio on %s (Hamlib model %lld).\n", device.c_str(), hamlib);
    else
        std::fprintf(stderr, "Error: no answer from the radio on %s (model %lld \"%s\").\n", device.c_str(), model,
                     std::string(TrxModelText(static_cast<int>(model))).c_str());
    return 1;
}

}  // namespace orvane::cli
