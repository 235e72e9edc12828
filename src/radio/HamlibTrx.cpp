/*
 * Runs one Hamlib rig handle on a worker thread. start() checks the device and configures the
 * handle on the caller's thread. The worker then opens the radio, retrying until it succeeds or
 * stop() is called, and serves queued Set and Status requests one at a time. Sets turn the dial
 * frequency into the radio's by the AFSK and transverter offsets and are posted at once. Status
 * readings turn it back, always update heard_, and are posted only when they differ from the last
 * report and do not directly follow a set.
 */
#include "radio/HamlibTrx.h"

#include <hamlib/rig.h>

#include <chrono>
#include <condition_variable>

#include "platform/SerialPort.h"

#include "base/Bands.h"
#include "base/Modes.h"
#include "platform/ThreadActivity.h"

namespace orvane {

namespace {
RIG* Rig(void* p) { return static_cast<RIG*>(p); }
constexpr std::size_t kMaxQueued = 64;
}  // namespace

// The checks run in order, so a mask with several bits takes the first match; anything unmatched
// counts as SSB.
int ProgramModeOfHamlib(std::uint64_t m) {
    if (m & (RIG_MODE_CW | RIG_MODE_CWR)) return ModeIndex(Mode::Cw);
    if (m & (RIG_MODE_USB | RIG_MODE_LSB)) return ModeIndex(Mode::Ssb);
    if (m & (RIG_MODE_RTTY | RIG_MODE_RTTYR)) return ModeIndex(Mode::Rtty);
    if (m & (RIG_MODE_AM | RIG_MODE_AMS | RIG_MODE_SAM)) return ModeIndex(Mode::Am);
    if (m & (RIG_MODE_FM | RIG_MODE_WFM | RIG_MODE_FMN)) return ModeIndex(Mode::Fm);
    if (m & (RIG_MODE_PKTUSB | RIG_MODE_PKTLSB | RIG_MODE_PKTFM | RIG_MODE_PKTAM)) return ModeIndex(Mode::Pkt);
    return ModeIndex(Mode::Ssb);
}

std::uint64_t HamlibModeOf(int programMode, int band, const AfskSettings& afsk) {
    // Plain voice takes USB on band numbers above 2 other than 17, and LSB on the rest.
    const bool usb = band > 2 && band != 17;
    const bool afskUsb = afsk.txMode == AfskSettings::AfskUsb;
    switch (CatModeOf(programMode, afsk)) {
    case CatMode::Cw: return RIG_MODE_CW;
    case CatMode::RttyFsk: return RIG_MODE_RTTY;
    case CatMode::RttyAfsk:
        // AFSK RTTY follows the slot's sideband setting, using the packet variant when asPacket is
        // set.
        if (afsk.asPacket) return afskUsb ? RIG_MODE_PKTUSB : RIG_MODE_PKTLSB;
        return afskUsb ? RIG_MODE_USB : RIG_MODE_LSB;
    case CatMode::Am: return RIG_MODE_AM;
    case CatMode::Fm: return RIG_MODE_FM;
    default: return usb ? RIG_MODE_USB : RIG_MODE_LSB;
    }
}

HamlibTrx::HamlibTrx(HamlibOptions options, Post post) : o_(std::move(options)), post_(std::move(post)) {}

HamlibTrx::~HamlibTrx() { stop(); }

bool HamlibTrx::start(std::string& error) {
    // A second start while the worker runs changes nothing and reports success.
    if (thread_.joinable()) return true;
    // A device that is not there is said at once; opening the radio, which may take Hamlib a
    // few seconds of retries, happens on the worker's thread.
    if (!o_.path.empty() && o_.path[0] == '/' && ProbeSerialDevice(o_.path) == SerialDeviceState::Missing) {
        error = "no such device";
        return false;
    }
    rig_set_debug(RIG_DEBUG_NONE);
    RIG* rig = rig_init(static_cast<rig_model_t>(o_.hamlibModel));
    if (!rig) {
        error = "Hamlib has no model " + std::to_string(o_.hamlibModel);
        return false;
    }
    // The device path and a nonzero baud are set before the worker opens the handle, and a baud of
    // 0 keeps the model's speed.
    if (!o_.path.empty()) rig_set_conf(rig, rig_token_lookup(rig, "rig_pathname"), o_.path.c_str());
    if (o_.baud != 0) rig_set_conf(rig, rig_token_lookup(rig, "serial_speed"), std::to_string(o_.baud).c_str());
    rig_ = rig;
    stop_ = false;
    // stop_ is reset before the thread starts, so a worker restarted after stop() does not quit at
    // once.
    thread_ = std::thread([this] { run(); });
    return true;
}

bool HamlibTrx::openRig() {
    bool reported = false;
    for (;;) {
        const int rc = rig_open(Rig(rig_));
        if (rc == RIG_OK) {
            opened_ = true;
            // Back is posted only after this same call posted Lost, so an open that succeeds the
            // first time says nothing.
            if (reported && post_)
                post_({RadioEvent::Back, {}, "TRX " + std::to_string(o_.slot.slot) + ": Hamlib model " +
                                                 std::to_string(o_.hamlibModel) + " " + o_.path + " opened again."});
            return true;
        }
        if (!reported && post_) {
            // Hamlib's text is trimmed of trailing newlines and spaces, so the message ends in a
            // single full stop.
            std::string error = rigerror(rc);
            while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
            post_({RadioEvent::Lost, {}, "Warning: TRX " + std::to_string(o_.slot.slot) + " Hamlib model " +
                                            std::to_string(o_.hamlibModel) + " " + o_.path + ": " + error + "."});
            reported = true;
        }
        std::unique_lock lock(mutex_);
        requests_.clear();  // nothing reaches a radio that is not there
        // Retries every 2 seconds; stop() ends the wait at once, and the worker returns without an
        // open radio.
        if (wake_.wait_for(lock, std::chrono::seconds(2), [this] { return stop_; })) return false;
    }
}

void HamlibTrx::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The worker is joined before rig_close and rig_cleanup, because until then it alone uses the
    // handle.
    thread_.join();
    if (opened_) rig_close(Rig(rig_));
    rig_cleanup(Rig(rig_));
    opened_ = false;
    rig_ = nullptr;
}

void HamlibTrx::command(TrxCommandKind kind, int mode, bool applyAfskOffset, std::int64_t hz) {
    {
        std::lock_guard lock(mutex_);
        // Status requests are dropped once 64 are waiting, so repeated polling cannot grow the
        // queue without bound; Set requests are always kept.
        if (kind == TrxCommandKind::Status && requests_.size() >= kMaxQueued) return;
        requests_.push_back({kind, mode, applyAfskOffset, hz});
    }
    wake_.notify_all();
}

TrxHeard HamlibTrx::heard() const {
    std::lock_guard lock(heardMutex_);
    return heard_;
}

void HamlibTrx::forgetHeard() {
    std::lock_guard lock(heardMutex_);
    heard_ = {};
}

void HamlibTrx::run() {
    ThreadActivityScope activity("Hamlib TRX");
    // A stop during the open attempts ends the thread here, and queued requests are never served.
    if (!openRig()) return;
    for (;;) {
        Request r{};
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !requests_.empty(); });
            if (stop_) return;
            r = requests_.front();
            requests_.pop_front();
        }
        serve(r);
    }
}

void HamlibTrx::report(std::int64_t hz, int mode) {
    // frequency_ is atomic so frequency() can read it from any thread, and the last reported pair
    // drives the repeat check in serve.
    frequency_.store(hz);
    lastReportedHz_ = hz;
    lastReportedMode_ = mode;
    if (post_) post_({RadioEvent::Reading, {o_.slot.slot, hz, mode}, {}});
}

void HamlibTrx::serve(const Request& r) {
    RIG* rig = Rig(rig_);
    if (r.kind == TrxCommandKind::Set) {
        std::int64_t dial = r.hz;
        const AfskSettings& afsk = o_.slot.afsk;
        // Example: AFSK USB with offsetHz 2000 and hz 14080000 sets the dial to 14078000. AFSK LSB
        // adds the offset instead, and FSK or non-RTTY sets leave hz unchanged.
        if (r.afsk && r.mode == ModeIndex(Mode::Rtty) && afsk.txMode != AfskSettings::Fsk)
            dial += afsk.txMode == AfskSettings::AfskUsb ? -afsk.offsetHz : afsk.offsetHz;
        // A set equal to the last one sent is skipped, with no report.
        if (dial == lastSentHz_ && r.mode == lastSentMode_) return;
        const int band = BandOfFrequency(dial);
        const std::int64_t offset = TransverterOffsetHz(o_.slot.transverters, band);
        // Example: an offset of 116000000 and a dial of 144300000 tune the radio to 28300000. A
        // dial not above the offset is sent as it is.
        const std::int64_t radioHz = dial > offset ? dial - offset : dial;
        if (rig_set_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(radioHz)) != RIG_OK) return;  // refused: nothing changes
        // Only the frequency's result decides; the mode is sent without checking its result.
        rig_set_mode(rig, RIG_VFO_CURR, static_cast<rmode_t>(HamlibModeOf(r.mode, band, afsk)), RIG_PASSBAND_NOCHANGE);
        // currentBand_ selects the transverter offset that later readings add back.
        currentBand_ = band;
        lastSentHz_ = dial;
        lastSentMode_ = r.mode;
        report(dial, r.mode);
        echoSuppression_ = true;
        return;
    }
    if (r.kind != TrxCommandKind::Status) return;
    freq_t f = 0;
    rmode_t m = RIG_MODE_NONE;
    pbwidth_t width = 0;
    if (rig_get_freq(rig, RIG_VFO_CURR, &f) != RIG_OK || f <= 0) return;
    if (rig_get_mode(rig, RIG_VFO_CURR, &m, &width) != RIG_OK) return;
    // Rounds to whole hertz and adds the offset of the last band set, not of the band read; before
    // any set, currentBand_ is 17.
    const std::int64_t hz = static_cast<std::int64_t>(f + 0.5) + TransverterOffsetHz(o_.slot.transverters, currentBand_);
    const int mode = ProgramModeOfHamlib(m);
    {
        std::lock_guard lock(heardMutex_);
        // heard_ is updated on every good reading, including one that is then suppressed.
        heard_ = {hz, mode, 3};
    }
    // The reading after a set may still show the old frequency: not shown.
    const bool suppressed = echoSuppression_;
    echoSuppression_ = false;
    // Suppression lasts for one reading only, and a reading equal to the last report is not posted
    // again.
    if (suppressed || (hz == lastReportedHz_ && mode == lastReportedMode_)) return;
    report(hz, mode);
}

}  // namespace orvane
