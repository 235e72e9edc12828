// A radio on the other side of a pseudo-terminal, for the tests and the cross-check with an
// independent client: it speaks one model's CAT protocol family, keeps the radio's state
// (frequency, mode) so that a set changes what the next status says, and answers from a table
// of rows first: a row maps a command to its reply, which may come in pieces (a split reply)
// or be wrong on purpose (a garbled one).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

struct SimulatorRow {
    std::string command;
    std::vector<std::string> reply;  // written one piece at a time, 30 ms apart
};

class RadioSimulator {
public:
    // model: the program's model number (1..19); civAddress: the radio's CI-V address.
    explicit RadioSimulator(int model, std::uint8_t civAddress = 0x5A, std::int64_t hz = 14'025'000, int mode = 0);
    ~RadioSimulator();
    RadioSimulator(const RadioSimulator&) = delete;
    RadioSimulator& operator=(const RadioSimulator&) = delete;

    const std::string& device() const { return device_; }
    void addRow(SimulatorRow row);
    // The operator turns the dial or changes the mode on the radio.
    void turnTo(std::int64_t hz, int mode);
    std::int64_t frequency() const;
    int mode() const;
    // The radio among those one model number serves, where they answer differently: "K2" for
    // the Elecraft K2 (model 4 is a TS-2000 otherwise).
    void actAs(std::string radio);
    // A silent radio reads everything and answers nothing.
    void setSilent(bool silent) { silent_ = silent; }
    // The cable is pulled: the port's other side goes away.
    void unplug();
    std::vector<std::string> commands() const;

private:
    void run();
    void handle(const std::string& command);
    // Takes one whole command off the front of the input; empty while none is whole.
    std::string nextCommand();
    void reply(const std::string& bytes);
    std::string answer(const std::string& command);
    // Yaesu classic: what the update command (opcode 10) sends for its parameter, the records
    // the blocks are made of, and the status flags (opcode FA).
    std::string yaesuUpdate(unsigned what) const;
    std::string record9() const;
    std::string record16() const;
    std::string yaesuFlags() const;
    std::string kenwoodIf() const;

    int model_;
    std::uint8_t civ_;
    int master_ = -1;
    int slave_ = -1;  // held open so that the device exists before the program opens it
    std::string device_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    mutable std::mutex mutex_;
    std::int64_t hz_;        // under mutex_
    int mode_;               // under mutex_
    std::string input_;      // the simulator thread's
    std::vector<SimulatorRow> rows_;         // under mutex_
    std::vector<std::string> commands_;      // under mutex_
    std::size_t ft767Reply_ = 5;             // the length of the update the next acknowledgement brings
    std::string radio_;                      // under mutex_; which radio of a shared model, "K2"
    int k2Level_ = 0;                        // the K2's extended command level
    std::thread thread_;
};

}  // namespace orvane
