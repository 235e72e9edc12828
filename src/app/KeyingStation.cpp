#include "app/KeyingStation.h"

#include "app/RadioStation.h"
#include "app/SettingsLayout.h"
#include "app/Station.h"
#include "base/StartupLog.h"
#include "base/TextHelpers.h"
#include "log/QsoRecord.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"

namespace orvane {

namespace {
std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(s)); }

MacroEntry Fixed(const char* name, std::string value, bool number, bool spoken) {
    return {name, [v = std::move(value)] { return v; }, number, spoken};
}
}  // namespace

void ConfigureKeying(Station& st) {
    KeyingModule& k = st.keying();
    k.setSettings(DecodeKeyerSettings(st.operatorSection.keyer));
    const SettingsBytes& kept = st.operatorSection.kept;
    constexpr std::size_t at = Sec("messageTexts");
    if (kept.size() >= at + kMessageSetsBytes) k.messageSets() = DecodeMessageSets(kept.data() + at);
}

void OpenKeyers(Station& st) {
    KeyingModule& k = st.keying();
    for (int slot = 1; slot <= kTrxSlotCount; ++slot) {
        const WinKeyOpenResult r = k.OpenWinKey(slot);
        if (!r.message.empty()) st.startup().add(r.warning ? StartupLevel::Warning : StartupLevel::Remark, r.message);
    }
    const std::string lines = k.setKeyingSlot(st.radio().activeSlot());
    if (!lines.empty()) st.startup().add(StartupLevel::Warning, "Warning: " + lines);
}

MacroTable QsoMacroTable(const Station& st, const QsoRecord& entry) {
    const std::string partner = Trimmed(entry.callSign.view());
    const std::string srst = Trimmed(entry.sentRst.view());
    const std::string rrst = Trimmed(entry.rcvdRst.view());
    MacroTable t;
    t.entries = {
        Fixed("Ocall", Trimmed(st.ownCall), false, true),
        Fixed("Oname", Trimmed(st.operatorSection.ownName), false, false),
        Fixed("Oqth", Trimmed(st.operatorSection.ownQth), false, false),
        Fixed("Pcall", partner, false, true),
        Fixed("Pcalf", partner, false, true),
        Fixed("Srst", srst, true, true),
        Fixed("Rrst", rrst, true, true),
        Fixed("Srsta", srst, false, false),
        Fixed("Rrsta", rrst, false, false),
        Fixed("Pname", Trimmed(entry.name.view()), false, false),
        Fixed("Pqth", Trimmed(entry.qth.view()), false, false),
        Fixed("Ogd", st.greetings.own, false, false),
        Fixed("Pgd", st.greetings.partner, false, false),
        Fixed("Pcalv", partner, false, true),
        Fixed("Pgdin", PgdinValue(st.greetings.partner, Trimmed(st.settings.qsoWindowText)), false, false),
    };
    return t;
}

bool StationSenderLink::sending() const { return st_.keying().sending(); }

void StationSenderLink::abortSending() { st_.keying().AbortSending(); }

void StationSenderLink::sendKey(int functionKey) { sendKey(functionKey, false, QsoRecord{}); }

void StationSenderLink::sendKey(int functionKey, bool shift, const QsoRecord& entry) {
    KeyingModule& k = st_.keying();
    if (functionKey == 12) {
        k.setCurrentSet(shift ? PreviousMessageSet(k.currentSet(), kMessageSetCount)
                              : NextMessageSet(k.currentSet(), kMessageSetCount));
        return;
    }
    if (functionKey < 1 || functionKey > 11) return;
    const std::string& text = k.messageSets().text(k.currentSet(), 0, functionKey);
    if (text.empty()) return;
    k.setMacros(QsoMacroTable(st_, entry));
    k.SendMessage(text, FKeyInserts(k.settings().fKeysInsert, shift));
}

}  // namespace orvane
