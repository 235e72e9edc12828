// The station's CW sending: the keyer settings, the WinKey keyers, the keying thread with the
// key and PTT lines of the keying slot, the message sender and the send buffer. Held by the
// Station; the Send window and the work windows' F-keys go through it. Everything the keyer and
// keying threads have to say to the main thread waits in a queue (take()), announced through
// the wake callback; no thread ever waits for the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/SendingKey.h"
#include "platform/SerialPort.h"
#include "radio/CwKeyer.h"
#include "radio/KeyerSettings.h"
#include "radio/KeyLines.h"
#include "radio/MessageMacros.h"
#include "radio/MessageSender.h"
#include "radio/MessageSets.h"
#include "radio/MonitoredKeyLines.h"
#include "radio/SendBuffer.h"
#include "radio/VoiceSender.h"
#include "radio/WinKeyTable.h"

namespace orvane {

namespace keyingmsg {
// A parallel port that cannot be opened (no ppdev, or no permission for /dev/parportN).
inline constexpr std::string_view kNoLptDriver = "Warning: LPT port driver not installed.";
}  // namespace keyingmsg

// The sidetone's pitch when the station names none.
inline constexpr int kDefaultCwPitchHz = 800;

struct KeyingEvent {
    enum Kind : std::uint8_t { Report, Ended, Warning };
    Kind kind = Ended;
    int report = 0;       // Report: of WinKeyReport
    std::string message;  // Ended: a failure for the user, else empty; Warning: for the user
};

// What the main thread does with a keyer's report.
struct KeyerReportEffect {
    bool enableKeyerBoxes = false;  // "&Tune" and "&Monitor" (break-in off report)
    bool aborted = false;           // sending was aborted (break-in, lost echo)
    int selectSpeed = -1;           // a speed-table entry the pot chose
};

struct KeyingServices {
    // The key/PTT type, key port and its device of a TRX slot (a parallel port 16 + n is
    // /dev/parport(n-1) unless parallelDevice says otherwise).
    std::function<WinKeySlotPort(int slot)> slotPort;
    std::function<LineLevels(int slot)> slotLevels;
    std::function<std::string(int lptPort)> parallelDevice;
    std::function<void(const std::string&)> trace = {};
    // The DTR and RTS of a slot's open CAT connection, when its key port is the CAT port
    // ("CAT/Key"): the lines are keyed there instead of opening the port a second time. Null
    // when the slot's CAT port is not open.
    std::function<LineControl*(int slot)> catLines = {};
    // Tune in voice mode: the keying slot's transceiver to CW at its frequency (on) and back
    // to what it was (off).
    std::function<void(int slot, bool on)> tuneTransceiver = {};
};

class KeyingModule {
public:
    explicit KeyingModule(KeyingServices services);
    ~KeyingModule();
    KeyingModule(const KeyingModule&) = delete;
    KeyingModule& operator=(const KeyingModule&) = delete;

    void setWake(std::function<void()> wake);
    void setSettings(const KeyerSettings& settings);
    const KeyerSettings& settings() const { return settings_; }
    // Whether the operator's settings and texts were read in: until then the module holds only
    // its defaults, which must never be stored over the operator's.
    void markConfigured() { configured_ = true; }
    bool configured() const { return configured_; }

    WinKeyOpenResult OpenWinKey(int slot);
    void CloseWinKey(int slot);
    // The slot whose lines key: its serial key port is opened (DTR key, RTS PTT) unless a keyer
    // keys it; a parallel port (16 + n) has its data bits. The warning of a port that did not
    // open, else empty.
    std::string setKeyingSlot(int slot);
    int keyingSlot() const { return keyingSlot_; }
    void CloseAll();

    // The housekeeping's tick.
    void tick();

    // The mode of the active work window: what the F-keys send and which texts they take. A
    // change stops any transmission.
    void setSendMode(SendMode mode);
    SendMode sendMode() const { return sendMode_; }
    // The voice messages: their files and the sound output they play on.
    VoiceSender& voice() { return voice_; }
    const VoiceSender& voice() const { return voice_; }
    // The next message, when it is a voice message, prefers the "~" files (it was started with
    // Ctrl+Shift: Ctrl alone edits the message).
    void preferTildeFiles(bool on) { preferTilde_ = on; }

    // The work window's values for the macros, read when a message is placed.
    void setMacros(MacroTable table);
    // Places the text (overwrite or insert) and sends the buffer from its start; whether the
    // work window's action button is to be pressed ("&").
    PlacedMessage SendMessage(const std::string& text, bool insert);
    void sendBuffer();
    // An F-key's message is about to be sent: F1 with TRX slot 1 keying starts the F1 repeat
    // (the message is sent again when it ended and the repeat interval has passed), any other
    // key ends it.
    void noteFunctionKey(int functionKey);
    bool f1Repeat() const { return f1Repeat_; }
    void endF1Repeat() { f1Repeat_ = false; }
    // Stops at once; ends the F1 repeat too.
    void AbortSending();
    bool sending() const;
    SendBuffer& buffer() { return buffer_; }
    // Free text typed while sending.
    void bufferChanged();
    // "VOX (send until cursor)": text in the buffer is sent only up to its cursor, so that a
    // word being typed waits until it is complete.
    void setSendUntilCursor(bool on);
    bool sendUntilCursor() const { return untilCursor_; }

    // A key of the message sending, pressed in the Send window or in a work window: any key but
    // Alt+F12 and Ctrl+F12 ends tuning, a typed character ends the F1 repeat; Alt+F12 tunes,
    // Ctrl+F12 in CW starts the carrier, Page Up and Page Down step the speed, Pause switches
    // "send until cursor". Escape in the Send window stops the message; in a work window it only
    // stops tuning, and leaves the rest to the window. Up, Down and Scroll Lock are the Send
    // window's. Whether the key was used up.
    bool pressKey(SendingKey key, bool inWorkWindow);
    // The Send window's handling of a key a work window hands on (its carrier timer, its text);
    // set by the main window. Without it a work window's key goes to pressKey alone.
    std::function<bool(SendingKey)> workWindowKey;
    // The Send window's edit box of a message (1..11), shown with the focus: Ctrl with an F-key
    // in a work window; set by the main window.
    std::function<void(int functionKey)> editMessage;

    int speedIndex() const { return settings_.speedIndex; }
    void setSpeedIndex(int index);
    // The monitor: the keyer's sidetone, or with CW keyed by the program the sound card's.
    void setMonitor(bool on);
    // The sound output of the program-keyed CW's sidetone (none: no sidetone) and its pitch.
    void setSidetoneOut(AudioOut* out);
    void setSidetonePitch(int hz);
    bool sidetoneOn() const { return toneOn_; }
    // The MOX box: PTT of the keying slot on while checked. With "sending needs MOX" no message
    // starts while it is unchecked.
    void setMox(bool on);
    bool mox() const { return monitored_.mox(); }
    bool sendingAllowed() const { return !settings_.moxRequired || monitored_.mox(); }
    // Key and PTT down on the keying slot's lines or keyer (Tune), or up again.
    void tune(bool on);
    bool tuning() const { return tuning_; }
    void KeyLine(bool on);
    void PttLine(bool on);
    // The band (0..17) in the band-data bits: on the band-data port ("Use LPT") when one is
    // set, else on the keying slot's parallel port when it keys through one.
    void SetBandData(int band, bool zeroForBand9);
    // The parallel port 1..4 of "Use LPT" (0: none). When it is the keying slot's own port the
    // two share its data register. The warning of a port that did not open, else empty.
    std::string setBandDataPort(int lpt);
    int bandDataPort() const { return bandDataLpt_; }
    // Whether the keying slot keys DTR/RTS through its CAT connection ("CAT/Key").
    bool keysThroughCat() const { return keysThroughCat_; }
    // The keying slot's CAT connection is about to close: its lines are let go first.
    void releaseCatLines(int slot);
    // The band last written to the band-data bits (-1: none since the port was opened).
    int bandDataBand() const { return bandDataBand_; }

    std::vector<KeyingEvent> take();
    KeyerReportEffect WinKeyReport(int report);

    WinKeyTable& winKeys() { return winKeys_; }

    // The message texts and the set the F-keys send from (1..4).
    MessageSets& messageSets() { return sets_; }
    const MessageSets& messageSets() const { return sets_; }
    MessageSets& contestMessageSets() { return contestSets_; }
    const MessageSets& contestMessageSets() const { return contestSets_; }
    int currentSet() const { return currentSet_; }
    void setCurrentSet(int set) { currentSet_ = set >= 1 && set <= kMessageSetCount ? set : 1; }

private:
    void post(KeyingEvent event);
    KeyingTiming timing() const;
    void applySenderTarget();
    // The sound card's sidetone sounds when the monitor is on and no keyer keys (it has its own).
    void applySidetone();
    std::string sendableText() const;
    std::string openKeyLines(int slot);
    std::string openBandPort();
    void closeBandPort();

    KeyingServices services_;
    KeyerSettings settings_;
    std::mutex cwLock_;
    std::mutex eventsMutex_;
    std::vector<KeyingEvent> events_;  // under eventsMutex_
    std::function<void()> wake_;       // under eventsMutex_
    WinKeyTable winKeys_;
    CwKeyer keyer_;
    MessageSender sender_;
    SendBuffer buffer_;
    int keyingSlot_ = 1;
    SerialPort keyPort_;
    ParallelPort parallelPort_;
    std::unique_ptr<KeyLines> lines_;
    MonitoredKeyLines monitored_;  // under cwLock_: lines_ with MOX and the sidetone; the keyer's lines
    AudioOut* toneOut_ = nullptr;
    int tonePitchHz_ = kDefaultCwPitchHz;
    bool toneOn_ = false;
    ParallelKeyLines* parallelLines_ = nullptr;  // lines_ when the keying slot is on a parallel port
    bool tuning_ = false;
    bool tuneTransceiver_ = false;  // the transceiver was set to CW for tuning
    SendMode sendMode_ = SendMode::Cw;
    MacroTable macros_;  // for voice messages; the CW sender keeps its own
    bool preferTilde_ = false;
    bool untilCursor_ = false;
    bool configured_ = false;
    int bandDataBand_ = -1;
    int bandDataLpt_ = 0;   // "Use LPT": 1..4, 0 none
    int keyingLpt_ = 0;     // the keying slot's parallel port 1..4, 0 none
    ParallelPort bandPort_;  // the band-data port when it is not the keying slot's
    std::unique_ptr<ParallelKeyLines> bandLines_;  // under cwLock_
    bool keysThroughCat_ = false;
    VoiceSender voice_{[this](bool on) { PttLine(on); }};
    bool f1Repeat_ = false;
    MessageSets sets_ = DeliveredMessageSets();
    MessageSets contestSets_ = DeliveredMessageSets();
    int currentSet_ = 1;
};

}  // namespace orvane
