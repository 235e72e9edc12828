/*
 * Converts ClusterSettings to and from a byte image in which each field sits at a fixed offset.
 * Strings are stored as a count byte followed by a blank-padded field, and 32-bit values are
 * little-endian. Decoding checks, masks or clamps each field and falls back to defaults where a
 * byte is out of range. Encoding writes the fields, then decodes the image again, and writes the
 * COM port and the serial block only when they differ from what the image already yields. An image
 * no longer than the telnet auto-login offset is left untouched, and decoding it returns the
 * defaults.
 */
#include "cluster/ClusterSettingsCodec.h"

#include <algorithm>

namespace orvane {

namespace {
// These are fixed byte offsets into the image.
constexpr std::size_t kComPortAt = 93819, kSerialAt = 93820, kLogSwitchAt = 93833, kBandSetAt = 93834, kModeSetAt = 93836, kAgeAt = 93837, kSuppressAt = 93838,
                      kWorkedTimesAt = 93839, kRxCouplingAt = 93840, kFileNameAt = 93841, kFileNameMax = 255;

std::string Counted(std::span<const std::uint8_t> image, std::size_t offset, std::size_t capacity) {
    // The count byte is capped at capacity: a count of 40 read with capacity 20 yields 20
    // characters.
    std::size_t n = std::min<std::size_t>(image[offset], capacity);
    return std::string(reinterpret_cast<const char*>(image.data() + offset + 1), n);
}

void PutCounted(std::span<std::uint8_t> image, std::size_t offset, std::size_t capacity, const std::string& text) {
    std::size_t n = std::min(text.size(), capacity);
    image[offset] = static_cast<std::uint8_t>(n);
    // The whole field is blanked first, so a shorter new string leaves no tail of the old one; a
    // longer string is cut to capacity.
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(offset + 1), capacity, ' ');
    std::copy_n(text.begin(), n, image.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    // The top byte is widened to unsigned before the shift by 24, so bit 31 is set without passing
    // through a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
void PutLe32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The serial block holds the baud (4 bytes), the flags (4 bytes), then the data bits, parity and
// stop bits at +8, +9 and +10.
SerialParameters SerialOf(std::span<const std::uint8_t> image) {
    SerialParameters p;
    p.baud = Le32(image, kSerialAt);
    p.flags = Le32(image, kSerialAt + 4);
    p.dataBits = image[kSerialAt + 8];
    p.parity = image[kSerialAt + 9];
    p.stopBits = image[kSerialAt + 10];
    return p;
}

void PutSerial(std::span<std::uint8_t> image, const SerialParameters& p) {
    PutLe32(image, kSerialAt, p.baud);
    PutLe32(image, kSerialAt + 4, p.flags);
    image[kSerialAt + 8] = p.dataBits;
    image[kSerialAt + 9] = p.parity;
    image[kSerialAt + 10] = p.stopBits;
}
}  // namespace

ClusterSettings DecodeClusterSettings(std::span<const std::uint8_t> image) {
    ClusterSettings s;
    if (image.size() <= kTelnetAutoOffset) return s;
    std::uint8_t type = image[kClusterTypeOffset];
    // Type bytes above 6 decode as None.
    s.type = type <= 6 ? static_cast<ClusterType>(type) : ClusterType::None;
    s.logFile = image[kLogSwitchAt] != 0;
    // 16 bits little-endian, masked to the 13 bands: bytes FF FF give 0x1FFF.
    s.filters.bands = static_cast<std::uint16_t>((image[kBandSetAt] | image[kBandSetAt + 1] << 8) & 0x1FFF);
    s.filters.modes = image[kModeSetAt] & 0x7;
    // An age byte outside 1 to 9 falls back to 9; a worked count of 0 becomes 1.
    s.filters.maxAgeHours = image[kAgeAt] >= 1 && image[kAgeAt] <= 9 ? image[kAgeAt] : 9;
    s.filters.suppressBits = image[kSuppressAt] & 0x7F;
    s.filters.workedTimes = std::max<int>(1, image[kWorkedTimesAt]);
    s.rxCoupling = image[kRxCouplingAt] != 0;
    s.fileName = Counted(image, kFileNameAt, kFileNameMax);
    // A file never written holds zeros: all bands and modes then, as on a first start.
    if (image[kBandSetAt] == 0 && image[kBandSetAt + 1] == 0 && image[kModeSetAt] == 0 && image[kAgeAt] == 0) {
        s.filters.bands = 0x1FFF;
        s.filters.modes = 0x7;
    }
    for (int i = 0; i < kWatchCount; ++i) {
        std::size_t at = kWatchListOffset + static_cast<std::size_t>(i) * kWatchEntrySize;
        s.filters.watch[static_cast<std::size_t>(i)].callPart = Counted(image, at, kWatchPartMax);
        // Only bit 0 of byte 24 in each entry is read; Encode keeps the other bits.
        s.filters.watch[static_cast<std::size_t>(i)].alsoWorked = (image[at + 24] & 1) != 0;
    }
    s.autoLogin = image[kTelnetAutoOffset] != 0;
    // The TNC's port and its serial parameters, taken only when they make sense.
    if (image[kComPortAt] < 16) s.comPort = image[kComPortAt];
    const SerialParameters serial = SerialOf(image);
    if (serial.baud != 0 && IsSerialBaudRate(serial.baud)) s.serial = serial;
    return s;
}

void EncodeClusterSettings(const ClusterSettings& s, std::span<std::uint8_t> image) {
    if (image.size() <= kTelnetAutoOffset) return;
    // The type is written as its raw value, and the band set loses its top three bits.
    image[kClusterTypeOffset] = static_cast<std::uint8_t>(s.type);
    image[kLogSwitchAt] = s.logFile ? 1 : 0;
    image[kBandSetAt] = static_cast<std::uint8_t>(s.filters.bands & 0xFF);
    image[kBandSetAt + 1] = static_cast<std::uint8_t>((s.filters.bands >> 8) & 0x1F);
    image[kModeSetAt] = s.filters.modes & 0x7;
    // Age and worked count are clamped to the ranges that Decode accepts.
    image[kAgeAt] = static_cast<std::uint8_t>(std::clamp(s.filters.maxAgeHours, 1, 9));
    image[kSuppressAt] = s.filters.suppressBits & 0x7F;
    image[kWorkedTimesAt] = static_cast<std::uint8_t>(std::clamp(s.filters.workedTimes, 1, 255));
    image[kRxCouplingAt] = s.rxCoupling ? 1 : 0;
    PutCounted(image, kFileNameAt, kFileNameMax, s.fileName);
    for (int i = 0; i < kWatchCount; ++i) {
        std::size_t at = kWatchListOffset + static_cast<std::size_t>(i) * kWatchEntrySize;
        PutCounted(image, at, kWatchPartMax, s.filters.watch[static_cast<std::size_t>(i)].callPart);
        std::uint8_t& flag = image[at + 24];
        // Only bit 0 is changed; the rest of the flag byte keeps what the image held.
        flag = static_cast<std::uint8_t>((flag & ~1u) | (s.filters.watch[static_cast<std::size_t>(i)].alsoWorked ? 1 : 0));
    }
    image[kTelnetAutoOffset] = s.autoLogin ? 1 : 0;
    // What was never set stays as it was read: a file from another station keeps its bytes.
    const ClusterSettings was = DecodeClusterSettings(image);
    // An out-of-range image port decodes as 0, so a settings port of 0 leaves those bytes as read;
    // a port of 16 or more is never written.
    if (s.comPort != was.comPort && s.comPort >= 0 && s.comPort < 16) image[kComPortAt] = static_cast<std::uint8_t>(s.comPort);
    // When the image holds no valid baud, "was" has default serial parameters, so default settings
    // leave the serial bytes alone.
    if (!(s.serial == was.serial)) PutSerial(image, s.serial);
}

}  // namespace orvane
