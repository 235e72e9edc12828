/*
 * Converts contest header data between three forms. The first is the fixed-layout contest area of
 * the settings, read and written with length-prefixed text fields at the contestarea offsets. The
 * second is the header values proposed for an export, built from the stored values and the
 * contest's name and flags. The third is user text in "TAG: value" lines. TakeStoredValues copies
 * back the part of edited values the area keeps. Operator and power category share one area text:
 * the operator padded to 20 columns, then the power.
 */
#include "contest/ContestHeader.h"

#include <algorithm>
#include <cstdio>

#include "base/TextHelpers.h"
#include "contest/ContestStem.h"

namespace orvane {

namespace {

using namespace contestarea;

// A length byte and at most max characters; a stored length beyond the field is cut.
std::string ReadText(std::span<const std::uint8_t> area, std::size_t at, std::size_t max) {
    // A field is one length byte plus max bytes; a field not wholly inside the area reads as empty
    // instead of past the end.
    if (at + 1 + max > area.size()) return {};
    // A stored length beyond the field is cut, e.g. a length byte of 200 in a 52-character field
    // gives 52 characters.
    const std::size_t n = std::min<std::size_t>(area[at], max);
    return std::string(reinterpret_cast<const char*>(area.data() + at + 1), n);
}

// The whole max-byte field is zeroed before copying, so no tail of a longer earlier text remains;
// the length byte holds the cut length, which fits because every max used here is at most 70.
void WriteText(std::span<std::uint8_t> area, std::size_t at, std::size_t max, std::string_view text) {
    if (at + 1 + max > area.size()) return;
    const std::size_t n = std::min(text.size(), max);
    area[at] = static_cast<std::uint8_t>(n);
    std::fill_n(area.begin() + static_cast<std::ptrdiff_t>(at + 1), max, std::uint8_t{0});
    std::copy_n(text.begin(), n, area.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The end is clamped to the area, and an empty or reversed range writes nothing.
void Zero(std::span<std::uint8_t> area, std::size_t from, std::size_t to) {
    if (to > area.size()) to = area.size();
    if (from < to) std::fill(area.begin() + static_cast<std::ptrdiff_t>(from), area.begin() + static_cast<std::ptrdiff_t>(to), 0);
}

}  // namespace

StoredContestHeader ReadContestArea(std::span<const std::uint8_t> area) {
    StoredContestHeader s;
    // An area shorter than the full size reads as all defaults.
    if (area.size() < kContestAreaSize) return s;
    // Any byte other than 1 reads as 0.
    s.txId = area[kTxId] == 1 ? 1 : 0;
    s.autoChangeTrx = area[kAutoChange] == 1;
    // One text: the operator category blank-padded to 20 characters, then the power.
    const std::string category = ReadText(area, kCategory, kCategoryMax);
    // The first 20 columns without trailing blanks give the operator; e.g. "SINGLE-OP" padded to
    // 20 then "LOW" (23 characters) reads back as "SINGLE-OP" and "LOW".
    s.categoryOperator = std::string(TrimTrailingBlanks(std::string_view(category).substr(0, kCategoryWidth)));
    // A power exists only when the text runs past the 20 columns.
    if (category.size() > kCategoryWidth)
        s.categoryPower = std::string(TrimBlanks(std::string_view(category).substr(kCategoryWidth)));
    // Soapbox lines start every 71 bytes, a length byte plus 70 characters; the address lines
    // below start every 53 bytes (1 + 52).
    for (std::size_t i = 0; i < s.soapbox.size(); ++i)
        s.soapbox[i] = ReadText(area, kSoapbox + i * kSoapboxLine, kSoapboxMax);
    s.name = ReadText(area, kName, kTextMax);
    for (std::size_t i = 0; i < s.address.size(); ++i)
        s.address[i] = ReadText(area, kAddress + i * kAddressLine, kTextMax);
    s.email = ReadText(area, kEmail, kTextMax);
    return s;
}

void WriteContestArea(std::span<std::uint8_t> area, const StoredContestHeader& s) {
    if (area.size() < kContestAreaSize) return;
    // Bytes 0 to 12, before the TX ID, are cleared on each write.
    Zero(area, 0, kTxId);
    area[kTxId] = s.txId == 1 ? 1 : 0;
    area[kAutoChange] = s.autoChangeTrx ? 1 : 0;
    // The operator is brought to the 20-column width before the power is appended, matching the
    // split ReadContestArea makes; the joined text can still be cut at 30 by WriteText.
    std::string category = PadOrCut(s.categoryOperator, kCategoryWidth) + s.categoryPower;
    // Without a power the padding blanks are dropped, so a lone operator is stored without
    // trailing blanks.
    if (s.categoryPower.empty()) category = std::string(TrimTrailingBlanks(category));
    WriteText(area, kCategory, kCategoryMax, category);
    for (std::size_t i = 0; i < s.soapbox.size(); ++i)
        WriteText(area, kSoapbox + i * kSoapboxLine, kSoapboxMax, s.soapbox[i]);
    WriteText(area, kName, kTextMax, s.name);
    for (std::size_t i = 0; i < s.address.size(); ++i)
        WriteText(area, kAddress + i * kAddressLine, kTextMax, s.address[i]);
    WriteText(area, kEmail, kTextMax, s.email);
    // This clears from just after the email (byte 595) up to the message sets, and from their end
    // (896 + 14784) to the area's end; the message-set bytes themselves are left as they are.
    Zero(area, kEmail + 1 + kTextMax, kMessageSets);
    Zero(area, kMessageSets + kMessageSetsSize, kContestAreaSize);
}

std::string_view CategoryModeText(int contestMode) {
    switch (contestMode) {
    case kContestModeCw: return "CW";
    case kContestModeFone: return "SSB";
    case kContestModeRtty: return "RTTY";
    // Any other value, mixed included, gives "MIXED".
    default: return "MIXED";
    }
}

std::string_view CategoryBandText(int contestBand) {
    static constexpr std::array<std::string_view, 14> kBand{"160M", "80M", "40M",  "20M",  "15M",  "10M",  "6M",
                                                            "2M",   "432", "1.2G", "2.3G", "3.4G", "5.7G", "10G"};
    // Any value outside 0..13 gives "ALL".
    return contestBand >= 0 && contestBand < 14 ? kBand[static_cast<std::size_t>(contestBand)] : "ALL";
}

std::string CabrilloContestName(const ContestDescriptor& contest, std::string_view stem, int mode) {
    // A check log is named by the first four characters of its stem passed through UpperStem,
    // whatever the flags.
    if (contest.isCheckLog()) return UpperStem(stem.substr(0, 4));
    // Without a Cabrillo name, the stem's trimmed display name is used.
    std::string name = contest.cabrilloName.empty() ? std::string(TrimBlanks(ContestDisplayName(stem)))
                                                    : std::string(contest.cabrilloName);
    // The mode text is appended with no separator, only when the flag is set and the contest
    // offers CW or phone.
    if ((contest.exportFlags & exportflag::kCabrilloNameWithMode) &&
        (contest.hasMode(kContestModeCw) || contest.hasMode(kContestModeFone)))
        name += CategoryModeText(mode);
    return name;
}

ContestHeaderValues ProposeHeaderValues(const HeaderProposal& p, const StoredContestHeader& stored) {
    ContestHeaderValues v;
    // Without a descriptor, contest, section, kHz and categoryMode keep their defaults.
    if (p.contest) {
        v.contest = CabrilloContestName(*p.contest, p.stem, p.mode);
        if ((p.contest->headerFlags & headerflag::kSectionDx) && !p.ownInNorthAmerica) v.section = "DX";
        v.kHz = (p.contest->headerFlags & headerflag::kFrequencyInKHz) != 0;
        // The mode category is proposed only when the mode is not already in the name; the same
        // flag turns the mode field off in HeaderFieldsOf.
        if (!(p.contest->exportFlags & exportflag::kCabrilloNameWithMode)) v.categoryMode = CategoryModeText(p.mode);
    }
    v.call = p.ownCall;
    // Stored texts replace the defaults "SINGLE-OP" and "HIGH" only when non-empty.
    if (!stored.categoryOperator.empty()) v.categoryOperator = stored.categoryOperator;
    if (!stored.categoryPower.empty()) v.categoryPower = stored.categoryPower;
    // This comes after the stored value, so a check-log-only export overrides even a stored
    // operator category.
    if (p.onlyCheckLog) v.categoryOperator = "CHECKLOG";
    v.categoryBand = CategoryBandText(p.band);
    v.soapbox = stored.soapbox;
    v.name = stored.name;
    v.email = stored.email;
    v.address = stored.address;
    return v;
}

HeaderFieldRules HeaderFieldsOf(const ContestDescriptor& contest) {
    HeaderFieldRules r;
    r.modeEnabled = !(contest.exportFlags & exportflag::kCabrilloNameWithMode);
    r.overlayEnabled = !(contest.exportFlags & exportflag::kNoCategoryOverlay);
    r.iotaFields = (contest.exchangeFlags & exchangeflag::kIotaMultiplier) != 0;
    // The IOTA label wins when both the IOTA and DOK flags are set.
    if (r.iotaFields) r.specificLabel = "IOTA Island Name";
    else if (contest.exportFlags & exportflag::kDokHeader) r.specificLabel = "DOK";
    return r;
}

namespace {

// sscanf counts the conversions it assigned, and five are needed. In "2007-11-24 0100 0300" the
// fifth reads 300 and the "-" then fails, giving 5. In "2007-11-24 0100 2007-11-24 0300" e first
// gets 2007, then the sixth conversion overwrites it with 300.
bool ReadOffTime(std::string_view text, OffTime& t) {
    int y = 0, m = 0, d = 0, b = 0, e = 0;
    const std::string s(text);
    // "2007-11-24 0100 0300", or the Cabrillo form with the end date "2007-11-24 0100 2007-11-24 0300"
    // (whose year is read first and replaced by the end time).
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %4d %4d-%*2d-%*2d %4d", &y, &m, &d, &b, &e, &e) < 5) return false;
    // Hours must be 0..23 and minutes 0..59 in hhmm, e.g. 0175 is refused; the day is only checked
    // against 1..31.
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > 31 || b % 100 > 59 || b / 100 > 23 || e % 100 > 59 || e / 100 > 23)
        return false;
    t = {y, m, d, b, e};
    return true;
}

}  // namespace

// Lines are split at '\n' and trimmed, so "\r\n" endings work. lineNo counts blank and "#" lines
// too, so the number in an error matches the text's own line.
bool ReadHeaderValuesText(std::string_view text, ContestHeaderValues& v, std::string& error) {
    int lineNo = 0, addresses = 0, soapboxes = 0, offTimes = 0, stationAddresses = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = TrimBlanksTabsAndLineBreaks(text.substr(at, end - at));
        at = end + 1;
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t colon = line.find(':');
        const auto fail = [&](const std::string& why) {
            error = "Line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (colon == std::string_view::npos) return fail("no \"TAG: value\".");
        // The tag is matched upper-cased after trimming; the value is only trimmed, keeping its
        // case.
        const std::string tag = UpperText(TrimBlanks(line.substr(0, colon)));
        const std::string value(TrimBlanks(line.substr(colon + 1)));
        struct Field {
            std::string_view tag;
            std::string* target;
        };
        // LOCATION and ARRL-SECTION share one target, as do SPECIFIC and IOTA-ISLAND-NAME, so the
        // later line of a pair wins.
        const Field fields[] = {{"CONTEST", &v.contest},
                                {"CALLSIGN", &v.call},
                                {"LOCATION", &v.section},
                                {"ARRL-SECTION", &v.section},
                                {"CATEGORY-OPERATOR", &v.categoryOperator},
                                {"CATEGORY-BAND", &v.categoryBand},
                                {"CATEGORY-POWER", &v.categoryPower},
                                {"CATEGORY-MODE", &v.categoryMode},
                                {"CATEGORY-OVERLAY", &v.overlay},
                                {"CATEGORY-ASSISTED", &v.assisted},
                                {"CATEGORY-DXPEDITION", &v.dxpedition},
                                {"CATEGORY-TIME", &v.time},
                                {"SPECIFIC", &v.specific},
                                {"IOTA-ISLAND-NAME", &v.specific},
                                {"OPERATORS", &v.operators},
                                {"CLUB", &v.club},
                                {"NAME", &v.name},
                                {"EMAIL", &v.email},
                                {"POSTAL-CODE", &v.edi.postalCode},
                                {"CITY", &v.edi.city},
                                {"TRANSMITTER", &v.edi.transmitter},
                                {"RECEIVER", &v.edi.receiver},
                                {"ANTENNA", &v.edi.antenna},
                                {"POWER", &v.edi.power},
                                {"ANTENNA-HEIGHT", &v.edi.antennaHeight},
                                {"HEIGHT-ASL", &v.edi.heightAboveSea}};
        bool known = false;
        for (const Field& f : fields)
            if (f.tag == tag) {
                *f.target = value;
                known = true;
            }
        if (known) continue;
        // Repeated tags fill the next slot, e.g. a fourth ADDRESS fails. On any failure, values
        // from earlier lines have already been written into v.
        if (tag == "ADDRESS") {
            if (addresses >= 3) return fail("more than 3 ADDRESS lines.");
            v.address[static_cast<std::size_t>(addresses++)] = value;
        } else if (tag == "STATION-ADDRESS") {
            if (stationAddresses >= 2) return fail("more than 2 STATION-ADDRESS lines.");
            v.edi.stationAddress[static_cast<std::size_t>(stationAddresses++)] = value;
        } else if (tag == "SOAPBOX") {
            if (soapboxes >= 4) return fail("more than 4 SOAPBOX lines.");
            v.soapbox[static_cast<std::size_t>(soapboxes++)] = value;
        } else if (tag == "OFFTIME") {
            if (offTimes >= 3) return fail("more than 3 OFFTIME lines.");
            // The slot counter advances before parsing, but a bad OFFTIME ends the reading at
            // once.
            if (!ReadOffTime(value, v.offTimes[static_cast<std::size_t>(offTimes++)]))
                return fail("OFFTIME is \"yyyy-mm-dd hhmm hhmm\".");
        } else if (tag == "LOG") {
            const std::string u = UpperText(value);
            if (u != "KHZ" && u != "BAND") return fail("LOG is KHZ or BAND.");
            // KHZ or BAND is accepted in any letter case.
            v.kHz = u == "KHZ";
        } else {
            // An unknown tag stops the whole reading rather than being passed over.
            return fail("unknown tag " + tag + ".");
        }
    }
    return true;
}

// Only the fields the contest area keeps are copied; txId and autoChangeTrx of stored stay as they
// were.
void TakeStoredValues(const ContestHeaderValues& v, StoredContestHeader& s) {
    s.categoryOperator = v.categoryOperator;
    s.categoryPower = v.categoryPower;
    s.soapbox = v.soapbox;
    s.name = v.name;
    s.email = v.email;
    s.address = v.address;
}

}  // namespace orvane
