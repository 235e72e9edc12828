// Sends the send buffer in CW: keyed by the program through the keying thread (as its source of
// steps), or handed to a WinKey keyer a few characters at a time as its echoes come back. The
// buffer, its read position and the word reader are guarded by the CW lock, which the keying
// thread, the keyer thread and the main thread share; what the windows must do when sending
// ends is handed out through callbacks that never block.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "radio/CwKeyer.h"
#include "radio/KeyingPlan.h"
#include "radio/MessageMacros.h"
#include "radio/WinKeyer.h"

namespace orvane {

namespace sendmsg {
inline constexpr std::string_view kWinKeyNotReady = "WinKey keyer not ready: sending stopped.";
}

struct MessageSenderServices {
    // Sending is over (text used up, aborted by the keyer, or failed with a message for the
    // user, empty otherwise). Called on any thread; must not block.
    std::function<void(const std::string& message)> ended;
};

class MessageSender final : public KeyingSource {
public:
    // A batch handed to the keyer holds at most this many characters.
    static constexpr int kWinKeyBatch = 11;

    MessageSender(std::mutex& cwLock, CwKeyer& keyer, MessageSenderServices services);

    // Main thread; they take the CW lock.
    // A copy: the values stay as they were when the message was placed.
    void setMacros(MacroTable macros);
    void setCutNumbers(CutNumbers cut);
    void setTiming(const KeyingTiming& timing);
    // The keyer of the sending slot (entry of the keyer table, key/PTT type 3 or 4), or none:
    // then the text is keyed by the program. Cleared before a keyer is closed, so that an echo
    // arriving meanwhile finds nothing to feed.
    void setWinKey(WinKeyer* keyer, int entry, int keyPttType);

    // Starts sending text from its beginning (after the caller placed it).
    void start(const std::string& text);
    // Text typed into the free-text box while sending.
    void setText(const std::string& text);
    // Stops at once: key and PTT up, the keyer's buffer cleared, weighting back to normal.
    void abort();
    bool sending() const;
    std::size_t position() const;
    // The "+"/"*" weighting of the word being sent (0 normal).
    int weighting() const;

    // The keyer's echo: the next batch (keyer thread).
    void onWinKeyEcho(int entry);
    // The keyer reported break-in or a lost echo (main thread).
    void onWinKeyAbort();

    // KeyingSource, under the CW lock.
    bool more(std::vector<KeyingStep>& out) override;

private:
    // Under the CW lock.
    void feedLocked();
    void endLocked(const std::string& message);

    std::mutex& cwLock_;
    CwKeyer& keyer_;
    MessageSenderServices services_;
    // All below under cwLock_.
    MacroTable macros_;
    CutNumbers cut_;
    KeyingTiming timing_;
    KeyingPlanBuilder plan_{KeyingTiming{}};
    SendTextReader reader_{nullptr, SendMode::Cw, CutNumbers{}};
    WinKeyer* winKey_ = nullptr;
    int winKeyEntry_ = 0;
    int keyPttType_ = 3;
    std::string text_;
    std::size_t pos_ = 0;
    std::vector<SendSymbol> word_;
    std::size_t wordPos_ = 0;
    bool sending_ = false;
    bool started_ = false;
};

}  // namespace orvane
