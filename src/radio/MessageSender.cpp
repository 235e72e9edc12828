/*
 * Sends one message in CW by one of two paths. Without a WinKey keyer, the keying thread pulls the
 * message through more(), which adds one word of plan steps per call. With a keyer, feedLocked
 * hands over characters in batches: the first batch comes from start and each later one from the
 * keyer's echo. Both paths read text_ through the word reader from pos_, so text changed by
 * setText while sending is picked up.
 */
#include "radio/MessageSender.h"

#include "radio/CwSpeedTable.h"

namespace orvane {

MessageSender::MessageSender(std::mutex& cwLock, CwKeyer& keyer, MessageSenderServices services)
    : cwLock_(cwLock), keyer_(keyer), services_(std::move(services)) {}

void MessageSender::setMacros(MacroTable macros) {
    std::lock_guard lock(cwLock_);
    macros_ = std::move(macros);
    reader_.setMacros(&macros_);
}

void MessageSender::setCutNumbers(CutNumbers cut) {
    std::lock_guard lock(cwLock_);
    cut_ = cut;
    reader_.setCutNumbers(cut_);
}

void MessageSender::setTiming(const KeyingTiming& timing) {
    std::lock_guard lock(cwLock_);
    timing_ = timing;
    plan_ = KeyingPlanBuilder(timing_);
}

void MessageSender::setWinKey(WinKeyer* keyer, int entry, int keyPttType) {
    std::lock_guard lock(cwLock_);
    winKey_ = keyer;
    winKeyEntry_ = keyer ? entry : 0;
    keyPttType_ = keyPttType;
}

bool MessageSender::sending() const {
    std::lock_guard lock(cwLock_);
    return sending_;
}

int MessageSender::weighting() const {
    std::lock_guard lock(cwLock_);
    return reader_.weighting();
}

std::size_t MessageSender::position() const {
    std::lock_guard lock(cwLock_);
    return pos_;
}

void MessageSender::start(const std::string& text) {
    std::unique_lock lock(cwLock_);
    // A message started while another is sending first stops the old one, so its steps or buffered
    // characters are not keyed on top of the new text.
    if (sending_) {
        if (winKey_) winKey_->clearBuffer();
        keyer_.abortLocked();
    }
    text_ = text;
    pos_ = 0;
    word_.clear();
    wordPos_ = 0;
    reader_.reset();
    sending_ = true;
    if (winKey_) {
        feedLocked();
        return;
    }
    plan_ = KeyingPlanBuilder(timing_);
    started_ = false;
    lock.unlock();
    keyer_.play(*this);
}

void MessageSender::setText(const std::string& text) {
    std::lock_guard lock(cwLock_);
    text_ = text;
    // Clamping keeps pos_ inside a shortened text: with 10 characters read and the text cut to 6,
    // reading resumes at 6 and finds the end.
    if (pos_ > text_.size()) pos_ = text_.size();
}

void MessageSender::abort() {
    std::lock_guard lock(cwLock_);
    if (winKey_ && sending_) winKey_->clearBuffer();
    keyer_.abortLocked();
    sending_ = false;
    pos_ = text_.size();
    word_.clear();
    wordPos_ = 0;
    reader_.reset();
}

void MessageSender::onWinKeyEcho(int entry) {
    std::lock_guard lock(cwLock_);
    if (!sending_ || !winKey_ || entry != winKeyEntry_) return;
    feedLocked();
}

void MessageSender::onWinKeyAbort() { abort(); }

void MessageSender::endLocked(const std::string& message) {
    sending_ = false;
    if (services_.ended) services_.ended(message);
}

void MessageSender::feedLocked() {
    if (!winKey_->ready()) {
        // A keyer that never answered would leave the message waiting for an echo forever.
        endLocked(std::string(sendmsg::kWinKeyNotReady));
        return;
    }
    for (int handed = 0; handed < kWinKeyBatch;) {
        if (wordPos_ >= word_.size()) {
            word_.clear();
            wordPos_ = 0;
            while (word_.empty() && pos_ < text_.size()) word_ = reader_.next(text_, pos_);
            if (word_.empty()) {
                endLocked({});
                return;
            }
        }
        const SendSymbol s = word_[wordPos_++];
        auto u = static_cast<unsigned char>(s.c);
        // Characters outside printable ASCII, the umlauts among them, are skipped without counting
        // toward the batch; lower case is shifted down by 0x20, e.g. 'a' (0x61) to 'A' (0x41).
        if (u < 0x20 || u > 0x7F) continue;
        if (u >= 0x60) u = static_cast<unsigned char>(u - 0x20);
        // The speed is set before every character, so each character of a "+" or "*" word keys at
        // its weighted speed.
        winKey_->setSpeed(static_cast<std::uint8_t>(CwWeightedWpm(timing_.speedIndex, s.weighting, timing_.weightPercent)));
        ++handed;
        // A true return from sendChar ends this batch early, and the rest waits for the next echo.
        if (winKey_->sendChar(static_cast<char>(u), keyPttType_)) return;
    }
}

bool MessageSender::more(std::vector<KeyingStep>& out) {
    if (!sending_) return false;
    if (!started_) {
        plan_.start(out);
        started_ = true;
    }
    while (pos_ < text_.size()) {
        const std::vector<SendSymbol> word = reader_.next(text_, pos_);
        if (word.empty()) continue;
        for (const SendSymbol& s : word) plan_.add(s, out);
        return true;
    }
    plan_.finish(out);
    sending_ = false;
    return false;
}

}  // namespace orvane
