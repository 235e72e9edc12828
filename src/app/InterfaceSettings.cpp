/*
 * Converts the interface settings between a typed struct and their bytes in two buffers, the
 * operator section and the settings image, and applies them to the radio and keying modules.
 * Decode checks each byte's range and falls back to defaults. Encode decodes the current bytes
 * first and writes only fields whose decoded value differs, so an out-of-range byte stays
 * untouched unless that field changes. ApplyInterfaceSettings stores the settings, marks them
 * changed, then runs ConfigureInterfaces.
 */
#include "app/InterfaceSettings.h"

#include "app/RadioStation.h"
#include "app/SettingsLayout.h"
#include "app/Station.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"

namespace orvane {

namespace {
// Sound fields lie at fixed distances from the "trxSound" field; the AFSK offset and the pitch are
// two-byte words.
constexpr std::size_t kCardAt = Sec("trxSound"), kForCwSsbAt = kCardAt + 1, kGainAt = kCardAt + 2,
                      kTxModeAt = kCardAt + 3, kAsPacketAt = kCardAt + 4, kAfskOffsetAt = kCardAt + 5,
                      kPitchAt = kCardAt + 12;
// Offsets into the settings image; the two LPT bytes are adjacent.
constexpr std::size_t kUseLptAt = Img("station92750"), kBandLptAt = kUseLptAt + 1, kSameFrequencyAt = Img("station92791"),
                      kBandNineAt = Img("station95523");
static_assert(kPitchAt + 2 == kDigitalEngineAt, "the pitch is the 16-bit number before the RTTY/PSK byte");

// Little-endian 16-bit read: bytes 0x20, 0x03 give 800.
int Word(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
void PutWord(std::span<std::uint8_t> b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// The byte of the TX mode: 0 FSK so that a file that never held it keeps what it meant.
AfskSettings::TxMode TxModeOfByte(std::uint8_t b) {
    return b == 1 ? AfskSettings::AfskLsb : b == 2 ? AfskSettings::AfskUsb : AfskSettings::Fsk;
}
std::uint8_t ByteOfTxMode(AfskSettings::TxMode m) { return m == AfskSettings::AfskLsb ? 1 : m == AfskSettings::AfskUsb ? 2 : 0; }
}  // namespace

InterfaceSettings DecodeInterfaceSettings(std::span<const std::uint8_t> section, std::span<const std::uint8_t> image) {
    InterfaceSettings s;
    // The guard checks only the largest index, the RTTY/PSK byte just past the pitch word, so
    // every earlier field fits.
    if (section.size() > kDigitalEngineAt) {
        // Cards 0 to 5 are kept; 6 or more reads as 0, the system default.
        s.soundCard = section[kCardAt] <= kSoundCardCount ? section[kCardAt] : 0;
        s.soundForCwSsb = section[kForCwSsbAt] == 1;
        s.gainPercent = section[kGainAt] >= 1 && section[kGainAt] <= 100 ? section[kGainAt] : kGainDefault;
        s.afsk.txMode = TxModeOfByte(section[kTxModeAt]);
        s.afsk.asPacket = section[kAsPacketAt] == 1;
        const int offset = Word(section, kAfskOffsetAt);
        // The word is unsigned, so only the upper bound is checked: 3001 reads as 0.
        s.afsk.offsetHz = offset <= kAfskOffsetMax ? offset : 0;
        const int pitch = Word(section, kPitchAt);
        s.cwPitchHz = pitch >= kCwPitchMin && pitch <= kCwPitchMax ? pitch : kCwPitchDefault;
    }
    // The station dialog fields are read only when the image reaches the highest of them, the
    // band-nine byte.
    if (image.size() > kBandNineAt) {
        s.useLpt = image[kUseLptAt] == 1;
        s.bandDataLpt = image[kBandLptAt] <= kBandDataLptCount ? image[kBandLptAt] : 0;
        s.sameFrequency = image[kSameFrequencyAt] == 1;
        s.bandNineZero = image[kBandNineAt] == 1;
    }
    return s;
}

void EncodeInterfaceSettings(const InterfaceSettings& s, std::span<std::uint8_t> section, std::span<std::uint8_t> image) {
    const InterfaceSettings was = DecodeInterfaceSettings(section, image);
    if (section.size() > kDigitalEngineAt) {
        if (s.soundCard != was.soundCard) section[kCardAt] = static_cast<std::uint8_t>(s.soundCard);
        if (s.soundForCwSsb != was.soundForCwSsb) section[kForCwSsbAt] = s.soundForCwSsb ? 1 : 0;
        if (s.gainPercent != was.gainPercent) section[kGainAt] = static_cast<std::uint8_t>(s.gainPercent);
        if (s.afsk.txMode != was.afsk.txMode) section[kTxModeAt] = ByteOfTxMode(s.afsk.txMode);
        if (s.afsk.asPacket != was.afsk.asPacket) section[kAsPacketAt] = s.afsk.asPacket ? 1 : 0;
        if (s.afsk.offsetHz != was.afsk.offsetHz) PutWord(section, kAfskOffsetAt, s.afsk.offsetHz);
        if (s.cwPitchHz != was.cwPitchHz) PutWord(section, kPitchAt, s.cwPitchHz);
    }
    if (image.size() > kBandNineAt) {
        if (s.useLpt != was.useLpt) image[kUseLptAt] = s.useLpt ? 1 : 0;
        if (s.bandDataLpt != was.bandDataLpt) image[kBandLptAt] = static_cast<std::uint8_t>(s.bandDataLpt);
        if (s.sameFrequency != was.sameFrequency) image[kSameFrequencyAt] = s.sameFrequency ? 1 : 0;
        if (s.bandNineZero != was.bandNineZero) image[kBandNineAt] = s.bandNineZero ? 1 : 0;
    }
}

InterfaceSettings StoredInterfaceSettings(const Station& st) {
    return DecodeInterfaceSettings(st.operatorSection.kept, st.settings.kept);
}

std::string ConfigureInterfaces(Station& st) {
    const InterfaceSettings s = StoredInterfaceSettings(st);
    RadioModule& radio = st.radio();
    std::string problem;
    // Only a change of the AFSK settings reopens transceivers; the pitch and band-data port are
    // pushed every time.
    if (!(s.afsk == radio.afsk())) {
        // A slot takes the RTTY arithmetic when it opens: the running ones open again.
        radio.setAfsk(s.afsk, false);
        for (int slot = 1; slot <= kTrxSlotCount; ++slot) {
            if (!radio.running(slot)) continue;
            radio.CloseTrx(slot);
            const TrxOpenResult r = radio.OpenTrx(slot);
            // Only the first problem is kept; later warnings are dropped.
            if (r.warning && problem.empty()) problem = r.message;
            // A key interface on its CAT port takes the new connection's lines.
            if (slot == radio.keying().keyingSlot() && SharesCatAndKeyPort(radio.slot(slot).settings)) {
                const std::string lines = radio.keying().setKeyingSlot(slot);
                if (problem.empty()) problem = lines;
            }
        }
    }
    radio.keying().setSidetonePitch(s.cwPitchHz);
    // With "Use LPT" off, the band-data port is set to 0.
    const std::string band = radio.keying().setBandDataPort(s.useLpt ? s.bandDataLpt : 0);
    // A reopen problem takes precedence over the band-data port's message.
    return problem.empty() ? band : problem;
}

std::string ApplyInterfaceSettings(Station& st, const InterfaceSettings& s) {
    // Equal settings change nothing: no write, no changed flag, no reconfiguration.
    if (s == StoredInterfaceSettings(st)) return {};
    EncodeInterfaceSettings(s, st.operatorSection.kept, st.settings.kept);
    st.settingsChanged = true;
    return ConfigureInterfaces(st);
}

std::string SoundCardProblem(int card, bool forCwSsb, int outputCount) {
    // Card 3 with two outputs, or CW/SSB use with no outputs, gives the message; card 0 without
    // CW/SSB never does.
    if ((card != 0 || forCwSsb) && (outputCount == 0 || card > outputCount)) return std::string(interfacemsg::kNoSoundCard);
    return {};
}

}  // namespace orvane
