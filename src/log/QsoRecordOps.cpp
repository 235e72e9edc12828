/*
 * Operations on one decoded QsoRecord: resetting defaults, padding strings, checksumming,
 * validating with optional repair, comparing two records group by group, and building the network
 * key, packed stamp and list texts. The checksum functions go through EncodeQsoRecord, so the XOR
 * covers the serialized 364-byte layout rather than the struct's memory. ValidateQsoRecord always
 * ends with the legacy QSL-flag and country conversions, so a caller gets a converted record in
 * either mode. Validation and comparison both report through FieldCheck, whose FieldSet marks
 * field groups, several fields sharing one group.
 */
#include "log/QsoRecordOps.h"

#include <cmath>
#include <cstdlib>

#include "base/Modes.h"
#include "log/CountryHooks.h"
#include "platform/Endian.h"

namespace orvane {

namespace {

// waeCountry is left out of this list, so PadQsoRecord never touches it.
template <class F>
void ForEachPaddedString(QsoRecord& r, F&& f) {
    f(r.callSign);
    f(r.sentRst);
    f(r.sentNr);
    f(r.rcvdRst);
    f(r.rcvdNr);
    f(r.name);
    f(r.qth);
    f(r.remarks);
    f(r.country);
    f(r.op);
    f(r.contMult1);
    f(r.contMult2);
    f(r.locator);
    f(r.district);
    f(r.manager);
    f(r.cash);
    f(r.reserved261);
    f(r.award1);
    f(r.count1);
    f(r.award2);
    f(r.count2);
}

// Deleted records are skipped. Before major version 6 only the bits of 0xB8 survive (kSent,
// kOldPrint, kReceived, kLotw), which clears the print mark and bits 2 and 6.
void ApplyLegacyConversions(QsoRecord& rec, const CountryHooks* hooks) {
    if (rec.deleted()) return;
    if (rec.versionMajor < 6) rec.qslFlags &= 0xB8;
    bool before615 = rec.versionMajor < 6 || (rec.versionMajor == 6 && rec.versionMinor <= 14);
    // Up to version 6.14 an old print bit with no print mark becomes print mark 1. For example,
    // version 5 flags 0x13 become 0x10 after the mask, then 0x11 here, then 0x01 once kOldPrint is
    // cleared below.
    if (before615 && rec.printMark() == 0 && (rec.qslFlags & qsl::kOldPrint)) rec.qslFlags |= 1;
    // kOldPrint is cleared for every version, so it never survives validation.
    rec.qslFlags &= static_cast<std::uint8_t>(~qsl::kOldPrint);
    if (hooks) hooks->replacePrefix(rec.country);
}

}  // namespace

void InitQsoRecord(QsoRecord& rec, std::uint8_t stationNr) {
    // Frequency and stamp are saved before the whole-struct assignment, which would otherwise
    // reset them to zero.
    std::int64_t frequency = rec.frequencyHz;
    std::uint32_t stamp = rec.stamp;
    rec = QsoRecord{};
    rec.stationNr = stationNr;
    rec.frequencyHz = frequency;
    rec.stamp = stamp;
}

void PadQsoRecord(QsoRecord& rec) {
    ForEachPaddedString(rec, [](auto& s) { s.pad(); });
}

// XORs the 181 little-endian words at offsets 0 to 360, leaving out the stored checksum at 362.
// For example, bytes 0 and 3 set to 1 and 2 with all others zero give 0x0001 ^ 0x0200 = 0x0201.
std::uint16_t ComputeChecksum(std::span<const std::uint8_t, kQsoRecordSize> bytes) {
    std::uint16_t x = 0;
    for (std::size_t i = 0; i < kQsoRecordSize - 2; i += 2) x ^= ReadLe<std::uint16_t>(&bytes[i]);
    return x;
}

// Because the checksum's own two bytes are outside the loop, its old value does not affect the new
// one.
void SetRecordChecksum(QsoRecord& rec) { rec.checksum = ComputeChecksum(EncodeQsoRecord(rec)); }

bool RecordChecksumOk(const QsoRecord& rec) {
    return ComputeChecksum(EncodeQsoRecord(rec)) == rec.checksum;
}

// In repair mode it checks the checksum, replaces bad dates and times, clamps strings and resets
// out-of-range codes, marking each affected group. Light mode only evaluates range limits, leaves
// fields empty and count at 0.
FieldCheck ValidateQsoRecord(QsoRecord& rec, bool repair, const CountryHooks* hooks) {
    FieldCheck result;
    FieldSet& e = result.fields;
    if (repair) {
        // This is checked before any repair changes the record, so it reflects the record as it
        // was read. Deleted records are still flagged here.
        if (!RecordChecksumOk(rec)) e.set(field::Checksum);
        if (!rec.deleted()) {
            // Each date part is replaced on its own: day 0 becomes 1, month 13 becomes 1, and any
            // year above 2100 becomes 1950, the null year 3000 included.
            if (rec.date.day == 0 || rec.date.day > 31) e.set(field::Date), rec.date.day = 1;
            if (rec.date.month == 0 || rec.date.month > 12) e.set(field::Date), rec.date.month = 1;
            if (rec.date.year > 2100) e.set(field::Date), rec.date.year = 1950;
            // A bad UTC1 resets both parts to 00:00 and is reported. UTC2 parts are reset
            // separately and not reported.
            if (rec.utc1.hour > 23 || rec.utc1.minute > 59) e.set(field::Utc1), rec.utc1 = {0, 0};
            if (rec.utc2.hour > 23) rec.utc2.hour = 0;
            if (rec.utc2.minute > 59) rec.utc2.minute = 0;
            // The group is set whenever clampLength returns true. Cash and reserved261 share
            // QslSent, and each award/count pair shares its award group.
            auto cut = [&e](auto& s, int group) {
                if (s.clampLength()) e.set(group);
            };
            cut(rec.callSign, field::CallSign);
            cut(rec.sentRst, field::SentRst);
            cut(rec.sentNr, field::SentNr);
            cut(rec.rcvdRst, field::RcvdRst);
            cut(rec.rcvdNr, field::RcvdNr);
            cut(rec.qth, field::Qth);
            cut(rec.name, field::Name);
            cut(rec.remarks, field::Remarks);
            cut(rec.country, field::Country);
            cut(rec.op, field::Operator);
            cut(rec.contMult1, field::ContMult1);
            cut(rec.contMult2, field::ContMult2);
            cut(rec.locator, field::Locator);
            cut(rec.district, field::District);
            cut(rec.manager, field::Manager);
            cut(rec.cash, field::QslSent);
            cut(rec.reserved261, field::QslSent);
            cut(rec.award1, field::Award1);
            cut(rec.count1, field::Award1);
            cut(rec.award2, field::Award2);
            cut(rec.count2, field::Award2);
            cut(rec.waeCountry, field::WaeCountry);
            // A band above 17 is clamped to 17. Mode, continent, country state and IOTA fall back
            // to defaults instead, and a bad country state is reported under Country.
            if (rec.band > 17) rec.band = 17, e.set(field::Band);
            if (rec.mode > 18) rec.mode = 0, e.set(field::Mode);
            if (rec.continent > 6) rec.continent = 0, e.set(field::Continent);
            if (rec.countryState > 2) rec.countryState = 1, e.set(field::Country);
            if (rec.iotaContinent > 6) rec.iotaNumber = 0, rec.iotaContinent = 0, e.set(field::Iota);
        }
        // This counts distinct groups, not repairs, since several fields can mark the same group.
        result.count = static_cast<std::uint8_t>(e.count());
        // A deleted record is valid whatever its checksum: only its call length counts.
        result.ok = result.count == 0 || rec.deleted();
    } else {
        // This applies the same range limits as repair for codes and three string lengths, but
        // does not look at dates, times or the checksum.
        result.ok = rec.deleted() ||
                    (rec.callSign.length <= 15 && rec.country.length <= 7 && rec.continent <= 6 &&
                     rec.band <= 17 && rec.mode <= 18 && rec.countryState <= 2 &&
                     rec.locator.length <= 8 && rec.iotaContinent < 7);
    }
    // This also modifies the record in light mode. Deleted records return unchanged inside.
    ApplyLegacyConversions(rec, hooks);
    return result;
}

FieldCheck CompareQsoRecords(const QsoRecord& a, const QsoRecord& b) {
    FieldCheck result;
    result.ok = false;
    FieldSet& d = result.fields;
    // When both records are deleted, ok is false and count is 0: nothing differs.
    if (a.deleted() && b.deleted()) return result;
    if (a.deleted() != b.deleted()) {
        // When exactly one record is deleted, every group is set.
        d.setAll();
    } else {
        auto differ = [&d](bool diff, int group) {
            if (diff) d.set(group);
        };
        auto text = [](const auto& x, const auto& y) { return !x.sameText(y); };
        auto time = [](const QsoTime& x, const QsoTime& y) {
            return x.hour != y.hour || x.minute != y.minute;
        };
        differ(a.ordinary != b.ordinary, field::Ordinary);
        differ(a.date.day != b.date.day || a.date.month != b.date.month || a.date.year != b.date.year,
               field::Date);
        differ(time(a.utc1, b.utc1), field::Utc1);
        differ(time(a.utc2, b.utc2), field::Utc2);
        differ(text(a.callSign, b.callSign), field::CallSign);
        differ(text(a.sentRst, b.sentRst), field::SentRst);
        differ(text(a.sentNr, b.sentNr), field::SentNr);
        differ(text(a.rcvdRst, b.rcvdRst), field::RcvdRst);
        differ(text(a.rcvdNr, b.rcvdNr), field::RcvdNr);
        differ(a.band != b.band, field::Band);
        // Subtract in unsigned arithmetic: two damaged records may hold any 64-bit values.
        std::uint64_t diffHz = a.frequencyHz > b.frequencyHz
                                   ? static_cast<std::uint64_t>(a.frequencyHz) - static_cast<std::uint64_t>(b.frequencyHz)
                                   : static_cast<std::uint64_t>(b.frequencyHz) - static_cast<std::uint64_t>(a.frequencyHz);
        // Frequencies within 99 Hz count as equal: 14025000 and 14025099 give 99 and no mark, but
        // 14025100 gives 100 and marks Frequency.
        differ(diffHz > 99, field::Frequency);
        differ(a.mode != b.mode, field::Mode);
        differ(text(a.qth, b.qth), field::Qth);
        differ(text(a.name, b.name), field::Name);
        differ(text(a.remarks, b.remarks), field::Remarks);
        differ(a.qslFlags != b.qslFlags, field::QslFlags);
        differ(text(a.country, b.country) || a.countryState != b.countryState, field::Country);
        differ(a.continent != b.continent, field::Continent);
        differ(text(a.op, b.op), field::Operator);
        differ(a.txNr != b.txNr, field::TxNr);
        differ(a.power != b.power, field::Power);
        differ(text(a.contMult1, b.contMult1), field::ContMult1);
        differ(text(a.contMult2, b.contMult2), field::ContMult2);
        differ(a.points != b.points, field::Points);
        differ(a.qtcSerNr != b.qtcSerNr, field::QtcSerNr);
        differ(text(a.locator, b.locator), field::Locator);
        differ(a.iotaNumber != b.iotaNumber || a.iotaContinent != b.iotaContinent, field::Iota);
        differ(text(a.district, b.district), field::District);
        differ(a.cq != b.cq, field::Cq);
        differ(a.itu != b.itu, field::Itu);
        // The Manager group also covers the CBA and Ok flags, which ApplyRemarkConventions fills
        // from the remarks.
        differ(text(a.manager, b.manager) || a.cba != b.cba || a.ok != b.ok, field::Manager);
        // Compared as floating-point values, as the stored program did (NaN never equals).
        differ(!(a.sendDate == b.sendDate) || a.reserved254 != b.reserved254 || text(a.cash, b.cash) ||
                   text(a.reserved261, b.reserved261),
               field::QslSent);
        differ(text(a.award1, b.award1) || text(a.count1, b.count1), field::Award1);
        differ(text(a.award2, b.award2) || text(a.count2, b.count2), field::Award2);
        differ(text(a.waeCountry, b.waeCountry), field::WaeCountry);
    }
    result.count = static_cast<std::uint8_t>(d.count());
    // ok means at least one group differs.
    result.ok = result.count != 0;
    return result;
}

// Packs station, a 0..11 group, day, UTC2 hour and minute and half of stampSecond in mixed radix.
// For example, station 1, band 5, mode 2 and month 3 give g 10, so 22. Day 4 gives 686, hour 10
// gives 16474, minute 30 gives 988470, and second 20 gives 29654110.
std::int32_t QsoKey(const QsoRecord& rec) {
    // Widened to 64 bits: damaged bytes (hour 255, month 255) must not overflow; for every
    // valid record the value equals the 32-bit computation.
    std::int64_t g = (rec.band + rec.mode + rec.date.month) % 12;
    std::int64_t k = std::int64_t{rec.stationNr} * 12 + g;
    k = k * 31 + rec.date.day;
    k = k * 24 + rec.utc2.hour;
    k = k * 60 + rec.utc2.minute;
    k = k * 30 + rec.stampSecond / 2;
    // The absolute value is masked to 31 bits, so the key is never negative.
    return static_cast<std::int32_t>(std::llabs(k) & 0x7FFFFFFF);
}

std::uint32_t PackedStamp(const UtcTime& utc) {
    // The year is taken modulo 64, so stamps repeat every 64 years. For example, 2024-03-15
    // 12:34:56 gives 40, then 483, 15471, 371316, 22278994 and finally 1336739696.
    std::uint32_t v = static_cast<std::uint32_t>(utc.date.year % 64);
    v = v * 12 + static_cast<std::uint32_t>(utc.date.month);
    v = v * 32 + static_cast<std::uint32_t>(utc.date.day);
    v = v * 24 + static_cast<std::uint32_t>(utc.time.hour);
    v = v * 60 + static_cast<std::uint32_t>(utc.time.minute);
    v = v * 60 + static_cast<std::uint32_t>(utc.time.second);
    return v;
}

// The first matching case wins: received with LoTW beats either alone, and a sent card reports
// cash before CBA. Every text is 8 characters.
std::string QslStatusText(const QsoRecord& rec) {
    bool received = rec.qslFlags & qsl::kReceived;
    bool lotw = rec.qslFlags & qsl::kLotw;
    bool sent = rec.qslFlags & qsl::kSent;
    if (received && lotw) return "QSL+LoW ";
    if (received) return "*QSL*   ";
    if (lotw) return "*LOTW*  ";
    if (sent && !rec.cash.empty()) return "Snt_$$$ ";
    if (sent && rec.cba) return "Snt_CBA ";
    if (sent) return "Snt_QSL ";
    return "No_QSL  ";
}

std::string ModeText(int mode, std::string_view remarks) {
    std::string text;
    // This out-of-range text is returned before the resize, so it keeps its 3 characters.
    if (mode < 0 || mode > kOtherMode) return "...";
    if (mode < kOtherMode) {
        text = kModes[static_cast<std::size_t>(mode)].display;
    } else {
        std::size_t start = remarks.find_first_not_of(' ');
        if (start != std::string_view::npos) {
            std::size_t end = remarks.find(' ', start);
            // With no blank after the word, npos as the count takes the rest. For example, "
            // PSK31 test" gives start 2 and end 7, so "PSK31", padded below to "PSK31 ".
            text = remarks.substr(start, end == std::string_view::npos ? end : end - start);
        }
    }
    // This pads with blanks or cuts to exactly 6 characters.
    text.resize(6, ' ');
    return text;
}

DateTimeValue QsoDateTime(const QsoRecord& rec) {
    // Uses the begin time UTC1 and no seconds.
    return EncodeDateTime({rec.date.year, rec.date.month, rec.date.day}, rec.utc1.hour, rec.utc1.minute);
}

}  // namespace orvane
