/*
 * Implements the winkey command. It parses the device, an optional --wpm speed and the remaining
 * words as text, and builds a CwKeyer and a MessageSender that share one lock. It opens the keyer
 * as entry 1 of a WinKeyTable bound to the device, waits for it to be ready and prints its
 * version. When text was given, the sender gets the keyer and sends it while this thread waits for
 * the sender's end callback or a time-out. After a successful open, every path detaches the keyer
 * from the sender and closes the table.
 */
#include "cli/WinKeyCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "radio/CwKeyer.h"
#include "radio/CwSpeedTable.h"
#include "radio/MessageSender.h"
#include "radio/WinKeyTable.h"

namespace orvane::cli {

namespace {
constexpr const char* kUsage = "usage: orvane-cli winkey DEVICE [--wpm W] [TEXT]\n";
using namespace std::chrono_literals;
}  // namespace

int WinKeyCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string device = args[0];
    // Default speed is 20 WPM.
    int wpm = 20;
    std::string text;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A --wpm without a following value is not an option and joins the text. The speed must be
        // in CwSpeedIndexOf's list, checked before anything opens.
        if (args[i] == "--wpm" && i + 1 < args.size()) {
            wpm = std::atoi(args[++i].c_str());
            if (CwSpeedIndexOf(wpm) < 0) {
                std::fprintf(stderr, "Error: %d WPM is not a speed of the speed list (8 to 40).\n", wpm);
                return 2;
            }
        } else {
            // All other arguments join with single spaces, so "CQ" and "TEST" become "CQ TEST".
            text += (text.empty() ? "" : " ") + args[i];
        }
    }
    // ended guards done and endMessage, which the sender's end callback sets and the wait loop
    // below reads.
    std::mutex ended;
    bool done = false;
    std::string endMessage;
    std::mutex cwLock;
    CwKeyer keyer(cwLock);
    MessageSender sender(cwLock, keyer, {[&](const std::string& m) {
                             std::lock_guard lock(ended);
                             done = true;
                             endMessage = m;
                         }});
    // The port lookup hands each entry the same port record carrying the device. The echo callback
    // forwards every echo to the sender, which paces the text by it.
    WinKeyTable table({[&](int) { return WinKeySlotPort{3, 1, device}; }, {}, [&](int entry) { sender.onWinKeyEcho(entry); }, {}});
    WinKeySettings settings;
    settings.speedWpm = static_cast<std::uint8_t>(wpm);
    // The keyer gets the speed in WPM, and the sender's timing gets it as an index into the speed
    // list.
    table.setSettings(settings);
    KeyingTiming timing;
    timing.speedIndex = CwSpeedIndexOf(wpm);
    sender.setTiming(timing);
    const WinKeyOpenResult r = table.OpenWinKey(1);
    if (!r.ok) {
        std::fprintf(stderr, "Error: %s cannot be opened.\n", device.c_str());
        return 1;
    }
    WinKeyer* k = table.keyerOf(1);
    // Waits up to 100 × 50 ms = 5 s for the keyer to report ready.
    for (int i = 0; i < 100 && !k->ready(); ++i) std::this_thread::sleep_for(50ms);
    if (!k->ready()) {
        std::fprintf(stderr, "Error: no answer from the WinKey keyer on %s.\n", device.c_str());
        sender.setWinKey(nullptr, 0, 0);
        table.CloseAll();
        return 1;
    }
    std::printf("WinKey version %d\n", k->version());
    int rc = 0;
    if (!text.empty()) {
        // The sender is handed the keyer only after it is ready, and only when there is text.
        sender.setWinKey(k, table.entryOf(1), 3);
        sender.start(text + " ");
        // A character takes at most about 20 dot units; the echo time-out of the program is
        // the housekeeping's, which this command does not run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000 + 25 * 1200 / wpm * static_cast<int>(text.size()));
        // For 20 WPM and 10 characters the limit is 25 * 1200 / 20 = 1500 ms per character, times
        // 10 plus 2000 ms, i.e. 17 s. The loop checks every 20 ms.
        for (;;) {
            {
                std::lock_guard lock(ended);
                if (done) break;
            }
            // On time-out the command writes its own message and aborts the sender, so it ends as
            // an error.
            if (std::chrono::steady_clock::now() > limit) {
                endMessage = "the keyer stopped echoing";
                sender.abort();
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        // A non-empty endMessage, from the callback or the time-out, means failure. A callback
        // with an empty message counts as sent.
        if (!endMessage.empty()) {
            std::fprintf(stderr, "Error: %s\n", endMessage.c_str());
            rc = 1;
        } else {
            std::printf("sent: %s\n", text.c_str());
        }
    }
    sender.setWinKey(nullptr, 0, 0);
    table.CloseAll();
    return rc;
}

}  // namespace orvane::cli
