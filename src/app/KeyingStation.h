// The station's CW sending wired to the rest: the keyer settings and message texts from the
// operator section, the keyers opened after the transceivers with their start-up messages, and
// the link through which the QSO window's F-keys send with the values of its entry.
#pragma once

#include "contest/ContestLinks.h"
#include "qso/QsoLinks.h"
#include "radio/KeyerSettings.h"
#include "radio/MessageMacros.h"

#include <cstdint>
#include <string>

namespace orvane {

class Station;
struct QsoRecord;

// A recording of the station audio about to start: the file (in "RECORD", created when
// missing), or the box text that stops it; a warning may come with a start.
struct RecordingStart {
    bool start = false;
    std::string path;
    std::string warning;
};
// Recordings are mono 16-bit at 11025 Hz: speech, and 22 kB a second.
inline constexpr std::uint32_t kRecordingRate = 11025;
RecordingStart PrepareRecording(Station& st);

// The voice files of the folder "VOICE" into the keying module (at most 200, in name order, the
// first one's format the reference); each file skipped is a start-up warning.
inline constexpr std::string_view kVoiceFolder = "VOICE";
// A voice file larger than this is not held in memory.
inline constexpr std::uint64_t kMaxVoiceFileBytes = 32u << 20;
void LoadVoiceFiles(Station& st);

// Settings and texts of the active operator into the keying module.
void ConfigureKeying(Station& st);
// What the user changed of them while running (the speed, the monitor, the texts edited in the
// Send window) back into the operator section, to be saved with the settings; what did not
// change stays byte for byte as it was read.
void StoreKeying(Station& st);
// The keyer settings edited in the "Own Station" window: into the keying module (the keyers
// hear of a paddle swap) and the operator section.
void ApplyKeyerSettings(Station& st, const KeyerSettings& settings);
// The work window's band in the band-data bits of the active slot's parallel port, when its
// "Control Band Data Port" is on; written when the band changed (or the port was reopened).
void FollowBand(Station& st, int band);
// Opens the keyer of every slot that keys through one; each says how it went in the start-up
// messages. Then the active slot keys.
void OpenKeyers(Station& st);

// The pitch of the sound card's CW sidetone: the station's "CW Pitch" (800 Hz when the settings
// hold none in its range).
int CwPitchHz(const Station& st);

// A key of the message sending pressed in a work window: through the Send window when there is
// one, else to the keying module; whether it was used up.
// Ctrl with an F-key in a work window: the Send window's edit box of that message.
void WorkWindowEditMessage(Station& st, int functionKey);
bool WorkWindowSendingKey(Station& st, SendingKey key);
// The work window's entry went into another mode class: the sending follows it (a message of
// the old class stops; leaving the digital modes stops the digital engine).
void FollowEntryMode(Station& st, int mode);

// The QSO window's macros with the values of the moment: own data, the partner of the entry,
// the reports and the greetings.
MacroTable QsoMacroTable(const Station& st, const QsoRecord& entry);

class StationSenderLink final : public QsoSenderLink {
public:
    explicit StationSenderLink(Station& st) : st_(st) {}
    bool sending() const override;
    void abortSending() override;
    void sendKey(int functionKey) override;
    void sendKey(int functionKey, bool shift, const QsoRecord& entry) override;
    bool sendingKey(SendingKey key) override { return WorkWindowSendingKey(st_, key); }
    void modeChanged(int mode) override { FollowEntryMode(st_, mode); }
    void preferAlternateVoice() override;
    void editMessage(int functionKey) override { WorkWindowEditMessage(st_, functionKey); }

private:
    Station& st_;
    bool alternateVoice_ = false;  // the next F-key came with Ctrl+Shift
};

// The contest window's macros: as the QSO window's, with the serial numbers "Snr" (sent) and
// "Rnr" (received), "Snrl", "Oloc" (own locator) and "Qtcnr" (the QTC group of a QTC window).
MacroTable ContestMacroTable(const Station& st, const QsoRecord& entry, const std::string& qtcGroup = {});

class StationContestKeyerLink final : public ContestKeyerLink {
public:
    explicit StationContestKeyerLink(Station& st) : st_(st) {}
    bool sending() const override;
    void stop() override;
    void send(int functionKey) override;
    void send(int functionKey, const QsoRecord& entry) override;
    bool sendsSerial(int functionKey) const override;
    void previousSet() override;
    bool sendingKey(SendingKey key) override { return WorkWindowSendingKey(st_, key); }
    void modeChanged(int mode) override { FollowEntryMode(st_, mode); }
    void preferAlternateVoice() override;
    void editMessage(int functionKey) override { WorkWindowEditMessage(st_, functionKey); }
    void sendText(const std::string& text, const QsoRecord& entry, const std::string& qtcGroup) override;

private:
    Station& st_;
    bool alternateVoice_ = false;  // the next F-key came with Ctrl+Shift
};

}  // namespace orvane
