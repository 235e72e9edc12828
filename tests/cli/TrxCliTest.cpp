// "orvane-cli trx" against simulated radios: read, set and read back, in a few families; a silent
// radio and a missing port end with their message and exit code 1.
#include <gtest/gtest.h>

#include "CliRun.h"
#include "RadioSimulator.h"

namespace orvane {
namespace {

// name only labels the trace, model goes both to --model and to the simulator, and extra holds
// further CLI options for that radio.
struct TrxCase {
    const char* name;
    int model;
    const char* extra;
};

TEST(TrxCli, ReadsSetsAndReadsBack) {
    const TrxCase cases[] = {
        {"FT-817", 5, ""},       {"FT-1000MP", 1, ""}, {"Kenwood", 4, " --baud 4800"},
        {"ICOM addressed", 18, " --civ 94"}, {"ICOM transceive", 7, ""}, {"Argonaut", 11, ""},
    };
    for (const TrxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every simulator starts at 7,025,000 Hz. 0x94 matches the --civ 94 given in the addressed
        // ICOM case.
        RadioSimulator sim(c.model, 0x94, 7'025'000, 0);
        const std::string base = "trx " + sim.device() + " --model " + std::to_string(c.model) + c.extra;
        CliRun read = RunCli(base, true);
        EXPECT_EQ(read.exit, 0) << read.err;
        // A read prints the frequency in Hz and the mode on one line.
        EXPECT_EQ(read.out, "7025000 CW\n");
        CliRun set = RunCli(base + " --set 14250000 AM", true);
        EXPECT_EQ(set.exit, 0) << set.err;
        EXPECT_EQ(set.out, "14250000 AM\n");
        // The simulator itself must now hold the new frequency, not just the CLI's printed answer.
        EXPECT_EQ(sim.frequency(), 14'250'000);
    }
}

TEST(TrxCli, ThroughHamlib) {
    // Hamlib's dummy radio, which needs no port ("-"): whatever is set is read back.
    CliRun set = RunCli("trx - --hamlib 1 --set 7012340 CW", true);
    EXPECT_EQ(set.exit, 0) << set.err;
    EXPECT_EQ(set.out, "7012340 CW\n");
    // The test expects no answer on port 1 of the local host, so Hamlib model 2 gets nothing and
    // the run ends with 1.
    CliRun none = RunCli("trx 127.0.0.1:1 --hamlib 2", true);
    EXPECT_EQ(none.exit, 1);
    EXPECT_EQ(none.err, "Error: no answer from the radio on 127.0.0.1:1 (Hamlib model 2).\n");
}

TEST(TrxCli, ASilentRadioOrAMissingPortIsAnError) {
    RadioSimulator sim(5);
    // A silent simulator never replies, so the error names the model number and its description.
    sim.setSilent(true);
    CliRun silent = RunCli("trx " + sim.device() + " --model 5", true);
    EXPECT_EQ(silent.exit, 1);
    EXPECT_EQ(silent.err, "Error: no answer from the radio on " + sim.device() + " (model 5 \"Yaesu FT-817/857/897\").\n");
    // A device path that does not exist fails when it is opened, and the message includes the
    // system's error text.
    CliRun missing = RunCli("trx /dev/ttyNoSuchPort --model 4", true);
    EXPECT_EQ(missing.exit, 1);
    EXPECT_EQ(missing.err, "Error: /dev/ttyNoSuchPort cannot be opened: No such file or directory.\n");
}

// Options the CLI cannot use end with exit code 2 and a fixed message on err. The cases are model
// 20, outside the CAT range 1 to 19, a baud rate not in the list, a three-digit CI-V address, an
// unknown mode, and a non-numeric Hamlib model. --set with only a frequency prints the usage
// instead.
TEST(TrxCli, RefusesWhatItCannotUse) {
    struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"trx /dev/null --model 20", "Error: model 20 has no CAT protocol (models 1 to 19).\n"},
        {"trx /dev/null --model 4 --baud 9601", "Error: --baud takes one of 110 300 600 1200 2400 4800 9600 14400 19200 38400 56000 57600 115200 128000 256000.\n"},
        {"trx /dev/null --model 18 --civ 5A1", "Error: --civ takes a hexadecimal address from 00 to FF.\n"},
        {"trx /dev/null --model 4 --set 14000000 PSK", "Error: --set takes a frequency in Hz and a mode (CW, SSB, RTTY, AM, FM).\n"},
        {"trx /dev/null --model 4 --set 14000000", "usage: orvane-cli trx DEVICE --model N [--baud B] [--civ ADDR] [--set FREQ_HZ MODE]\n"
                                                   "       orvane-cli trx DEVICE|HOST:PORT --hamlib N [--baud B] [--set FREQ_HZ MODE]\n"},
        {"trx /dev/null --hamlib x", "Error: --hamlib takes a model number of rigctl -l.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun r = RunCli(c.args, true);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
}  // namespace orvane
