// A TRX slot on the Debian library Hamlib, for the radios of today: any of its models by number
// on the slot's port, or a running rigctld by address (Hamlib model 2). It follows the same rules
// as the built-in protocols: a set is shown at once and the reading after it is not, the AFSK
// and transverter offsets apply, readings go to the main thread without waiting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "radio/TrxWorker.h"

namespace orvane {

struct HamlibOptions {
    TrxSlotConfig slot;
    int hamlibModel = 0;      // Hamlib's number: 2 a rigctld, 1 its dummy radio
    std::string path;         // the device, or "host:port" of a rigctld
    std::uint32_t baud = 0;   // 0: the model's default
};

// The program mode of a Hamlib mode, and the Hamlib mode for a program mode on a band.
int ProgramModeOfHamlib(std::uint64_t rigMode);
std::uint64_t HamlibModeOf(int programMode, int band, const AfskSettings& afsk);

class HamlibTrx final : public TrxWorker {
public:
    using Post = std::function<void(RadioEvent)>;

    HamlibTrx(HamlibOptions options, Post post);
    ~HamlibTrx() override;

    bool start(std::string& error) override;
    void stop() override;
    void command(TrxCommandKind kind, int mode, bool applyAfskOffset, std::int64_t hz) override;
    void readFrequency() override { command(TrxCommandKind::Status, 1, false, 0); }
    std::int64_t frequency() const override { return frequency_.load(); }
    TrxHeard heard() const override;
    void forgetHeard() override;

private:
    struct Request {
        TrxCommandKind kind;
        int mode;
        bool afsk;
        std::int64_t hz;
    };
    void run();
    // rig_open until it succeeds or the worker stops; a failure is said once.
    bool openRig();
    void serve(const Request& r);
    void report(std::int64_t hz, int mode);

    HamlibOptions o_;
    Post post_;
    void* rig_ = nullptr;  // the Hamlib handle, the worker's alone once started
    bool opened_ = false;  // the worker's; read by stop() after the join
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;  // under mutex_
    bool stop_ = false;             // under mutex_
    std::atomic<std::int64_t> frequency_{0};
    mutable std::mutex heardMutex_;
    TrxHeard heard_;  // under heardMutex_
    std::thread thread_;
    // The worker's: as in the CAT slots, dial values.
    std::int64_t lastSentHz_ = 0;
    int lastSentMode_ = 1;
    int currentBand_ = 17;
    std::int64_t lastReportedHz_ = 0;
    int lastReportedMode_ = -1;
    bool echoSuppression_ = false;
};

}  // namespace orvane
