// The keying thread on a line recorder that timestamps each change: what it keys, its PTT lead,
// abort in the middle of a character, and a sender that feeds it word by word. Timing is only
// checked for sanity here; bench/ measures it.
#include "radio/CwKeyer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MonotonicClock.h"
#include "radio/CwSpeedTable.h"
#include "radio/MessageSender.h"

namespace orvane {
namespace {

struct Change {
    char line;  // 'K' key (DTR), 'P' PTT (RTS)
    bool on;
    std::int64_t ns;
};

struct RecordingLines : LineControl {
    bool setDtr(bool on) override { return add('K', on); }
    bool setRts(bool on) override { return add('P', on); }
    bool add(char line, bool on) {
        std::lock_guard lock(mutex);
        bool& state = line == 'K' ? dtr : rts;
        if (state != on) changes.push_back({line, on, MonotonicNowNs()});
        state = on;
        return true;
    }
    std::vector<Change> taken() {
        std::lock_guard lock(mutex);
        return changes;
    }
    std::mutex mutex;
    std::vector<Change> changes;
    bool dtr = false, rts = false;
};

struct Done {
    void set() {
        std::lock_guard lock(mutex);
        done = true;
        cv.notify_all();
    }
    bool wait(std::chrono::milliseconds within) {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, within, [this] { return done; });
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
};

// Key lines as "PTT + Key Line" with both lines active high, so that the recorder sees the
// keyed state itself.
struct Rig {
    Rig() : keyer(cwLock, [this] { done.set(); }), sender(cwLock, keyer, {[this](const std::string& m) { ended = m; }}) {
        std::lock_guard lock(cwLock);
        keyer.setLines(&lines);
    }
    RecordingLines recorder;
    SerialKeyLines lines{recorder, LineLevels{0, 1, 1}};
    std::mutex cwLock;
    Done done;
    CwKeyer keyer;
    MessageSender sender;
    std::string ended = "-";
};

// What the ear makes of the key changes: dots and dashes, and gaps between elements, characters
// and words (" " and "/"). Classified with a unit of slack, so that a busy machine cannot fail
// it; the bench measures how exact the timing is.
std::string Shape(const std::vector<Change>& changes, std::int64_t unitNs) {
    std::string out;
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const auto& a = changes[i - 1];
        const auto& b = changes[i];
        if (a.line != 'K' || b.line != 'K') continue;
        const std::int64_t d = b.ns - a.ns;
        if (a.on) out += d < 2 * unitNs ? '.' : '-';
        else if (d >= 4 * unitNs) out += " / ";
        else if (d >= 2 * unitNs) out += ' ';
    }
    return out;
}

TEST(CwKeyer, KeysAMessageWithPttAroundIt) {
    Rig rig;
    KeyingTiming t;
    t.speedIndex = kCwSpeedCount - 1;  // 40 WPM: 26 ms units keep the test short
    t.pttLeadTens = 5;
    rig.sender.setTiming(t);
    rig.sender.start("pa ris ");
    ASSERT_TRUE(rig.done.wait(std::chrono::seconds(10)));
    const auto c = rig.recorder.taken();
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c.front().line, 'P');
    EXPECT_TRUE(c.front().on);
    EXPECT_EQ(c[1].line, 'K');
    EXPECT_GE(c[1].ns - c[0].ns, 45'000'000);  // the PTT lead
    EXPECT_EQ(c.back().line, 'P');
    EXPECT_FALSE(c.back().on);
    EXPECT_EQ(Shape(c, 26'000'000), ".--. .- / .-. .. ...");
    EXPECT_FALSE(rig.sender.sending());
}

TEST(CwKeyer, AbortMidCharacterLeavesKeyAndPttUp) {
    Rig rig;
    KeyingTiming t;
    t.speedIndex = 0;  // 8 WPM: a dash lasts 387 ms
    rig.sender.setTiming(t);
    rig.sender.start("0000 ");
    // Wait for a key down, then abort while it is down.
    for (int i = 0; i < 400 && !rig.recorder.dtr; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(rig.recorder.dtr);
    rig.sender.abort();
    EXPECT_FALSE(rig.recorder.dtr);
    EXPECT_FALSE(rig.recorder.rts);
    const std::size_t after = rig.recorder.taken().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(rig.recorder.taken().size(), after);  // nothing keyed after the abort
    EXPECT_FALSE(rig.done.wait(std::chrono::milliseconds(0)));  // an abort is not the end of a message
    EXPECT_FALSE(rig.sender.sending());
}

TEST(CwKeyer, ANewMessageReplacesTheOneBeingSent) {
    Rig rig;
    KeyingTiming t;
    t.speedIndex = kCwSpeedCount - 1;
    rig.sender.setTiming(t);
    rig.sender.start("0000000000 ");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rig.sender.start("e ");
    ASSERT_TRUE(rig.done.wait(std::chrono::seconds(5)));
    const auto c = rig.recorder.taken();
    EXPECT_FALSE(rig.recorder.dtr);
    EXPECT_FALSE(rig.recorder.rts);
    // The last two key changes are the dot of "E".
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[c.size() - 3].line, 'K');
    EXPECT_TRUE(c[c.size() - 3].on);
    EXPECT_FALSE(c[c.size() - 2].on);
}

TEST(CwKeyer, LineLevelsAndTypes) {
    RecordingLines r;
    SerialKeyLines inverted(r, LineLevels{0, 0, 0});
    inverted.setKey(true);
    inverted.setPtt(true);
    EXPECT_FALSE(r.dtr);
    EXPECT_FALSE(r.rts);
    inverted.setKey(false);
    EXPECT_TRUE(r.dtr);
    RecordingLines k;
    SerialKeyLines keyOnly(k, LineLevels{1, 1, 1});
    keyOnly.setPtt(true);
    keyOnly.setKey(true);
    EXPECT_TRUE(k.dtr);
    EXPECT_FALSE(k.rts);
    RecordingLines n;
    SerialKeyLines none(n, LineLevels{2, 1, 1});
    none.setKey(true);
    none.setPtt(true);
    EXPECT_TRUE(n.taken().empty());
}

}  // namespace
}  // namespace orvane
