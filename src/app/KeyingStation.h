// The station's CW sending wired to the rest: the keyer settings and message texts from the
// operator section, the keyers opened after the transceivers with their start-up messages, and
// the link through which the QSO window's F-keys send with the values of its entry.
#pragma once

#include "contest/ContestLinks.h"
#include "qso/QsoLinks.h"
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

// Settings and texts of the active operator into the keying module.
void ConfigureKeying(Station& st);
// What the user changed of them while running (the speed, the monitor, the texts edited in the
// Send window) back into the operator section, to be saved with the settings; what did not
// change stays byte for byte as it was read.
void StoreKeying(Station& st);
// Opens the keyer of every slot that keys through one; each says how it went in the start-up
// messages. Then the active slot keys.
void OpenKeyers(Station& st);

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

private:
    Station& st_;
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
    void sendText(const std::string& text, const QsoRecord& entry, const std::string& qtcGroup) override;

private:
    Station& st_;
};

}  // namespace orvane
