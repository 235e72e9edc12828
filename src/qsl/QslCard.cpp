/*
 * Formats the texts of one QSL card: the date, frequency and row fields of a QSO, the call text
 * with its via, zero code and two-row split, and the remark column chosen by the layout's remark
 * text. All numeric texts go through a 64-byte snprintf buffer.
 */
#include "qsl/QslCard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/Bands.h"
#include "base/TextHelpers.h"
#include "log/QsoRecordOps.h"

namespace orvane {

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Calls longer than kLongCall print smaller; with via shown, only calls longer than kSplitFrom are
// split over two rows.
constexpr std::size_t kLongCall = 17, kSplitFrom = 10;

// snprintf cuts output to 63 characters and always terminates it; the formats used here stay far
// shorter.
std::string Printf(const char* format, auto... args) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

}  // namespace

std::string CardDate(const QsoDate& d, DateFormat format) {
    const char* month = d.month >= 1 && d.month <= 12 ? kMonths[d.month - 1u] : "???";
    switch (format) {
        case DateFormat::Iso: return Printf("%04u-%02u-%02u", d.year, d.month, d.day);
        case DateFormat::Us: return Printf("%02u/%02u/%04u", d.month, d.day, d.year);
        case DateFormat::UsComma: return Printf("%02u/%02u, %04u", d.month, d.day, d.year);
        case DateFormat::MonthName: return Printf("%s %02u, %04u", month, d.day, d.year);
        case DateFormat::German: return Printf("%02u.%02u.%04u", d.day, d.month, d.year);
        case DateFormat::DayMonthName:
            // The "%2u" pads the day with a blank, so 5 May 2001 gives " 5.May 2001".
            return Printf("%2u.%s%s%04u", d.day, month, d.month == 5 ? " " : ".", d.year);
    }
    return {};
}

std::string CardFrequency(int band, std::int64_t hz, FreqFormat format) {
    const bool inBand = band >= 0 && band < kUnknownBand;
    // Not exact when there is no frequency, or when the frequency sits on the band's lower edge.
    const bool exact = hz > 0 && !(inBand && hz == BandLowerEdgeHz(band));
    // A band format outside the bands falls back to MHz with three decimals. A frequency format
    // without an exact frequency falls back to the band label.
    if ((format == FreqFormat::BandMhz || format == FreqFormat::BandMetres) && !inBand) format = FreqFormat::Mhz3;
    if (format != FreqFormat::BandMhz && format != FreqFormat::BandMetres && !exact) format = FreqFormat::BandMhz;
    // Truncates, so 14025500 Hz gives 14025 kHz. That prints as "14.0" (Mhz1), "14.025" (Mhz3) or
    // "14025" (Khz).
    const long khz = static_cast<long>(hz / 1000);
    switch (format) {
        case FreqFormat::BandMhz: {
            // Reached out of band only when a frequency format also had no exact frequency.
            if (!inBand) return "??? ";
            std::string label(kBands[static_cast<std::size_t>(band)].label);
            if (!label.empty() && label[0] == ' ') label.erase(0, 1);
            if (label == " 18") label = " 18.";
            return label;
        }
        case FreqFormat::BandMetres: {
            // Only reached in band, since out of band this format was switched to Mhz3 above.
            std::string name(kBands[static_cast<std::size_t>(band)].adifName);
            for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return name;
        }
        case FreqFormat::Mhz1: return Printf("%ld.%ld", khz / 1000, khz % 1000 / 100);
        case FreqFormat::Mhz3: return Printf("%ld.%03ld", khz / 1000, khz % 1000);
        case FreqFormat::Khz: return Printf("%ld", khz);
    }
    return {};
}

CardRow CardRowOf(const QsoRecord& q, const QslLayout& layout) {
    CardRow r;
    r.date = CardDate(q.date, layout.dateFormat);
    r.time = Printf("%02u:%02u", q.utc1.hour, q.utc1.minute);
    r.frequency = CardFrequency(q.band, q.frequencyHz, layout.freqFormat);
    r.mode = std::string(TrimBlanks(ModeText(q.mode, q.remarks.view())));
    r.rst = std::string(TrimBlanks(q.sentRst.view()));
    if (layout.sentNrMax > 0) {
        const std::string_view nr = TrimBlanks(q.sentNr.view());
        // The sent number is appended to the report, cut to sentNrMax characters; 0 leaves it out.
        if (!nr.empty()) r.rst += " " + std::string(nr.substr(0, static_cast<std::size_t>(layout.sentNrMax)));
    }
    r.op = std::string(TrimBlanks(q.op.view()));
    r.remarks = std::string(TrimBlanks(q.remarks.view()));
    r.name = std::string(TrimBlanks(q.name.view()));
    // Counts as received for either a received card or a LoTW confirmation.
    r.received = q.qslFlags & (qsl::kReceived | qsl::kLotw);
    return r;
}

CardCall CardCallText(const std::string& callText, const QslLayout& l) {
    CardCall c;
    std::string text = callText;
    // "manager" cuts the route off entirely ("DL1ABC via W1XYZ" becomes "DL1ABC"). Without via,
    // only the word goes, keeping the route: "DL1ABC W1XYZ".
    if (l.manager) {
        const std::size_t via = text.find(" via ");
        if (via != std::string::npos) text.erase(via);
        c.entityDots = true;
    } else if (!l.via) {
        const std::size_t via = text.find(" via");
        if (via != std::string::npos) text.erase(via, 4);
    }
    static constexpr std::array<char, 4> kZero{'0', static_cast<char>(216), static_cast<char>(232), static_cast<char>(248)};
    // The code is clamped to 0 to 3; code 0 keeps '0' unchanged.
    const char zero = kZero[static_cast<std::size_t>(std::clamp(l.zeroCode, 0, 3))];
    for (char& ch : text)
        if (ch == '0') ch = zero;
    // For example, 20 characters give 17 * 100 / 20 = 85 percent.
    if (text.size() > kLongCall) c.heightPercent = static_cast<int>(kLongCall * 100 / text.size());
    c.first = text;
    if (l.callRows != 2) return c;
    std::size_t cut = std::string::npos;
    if (!l.via) {
        // Without via, the cut falls at the first blank, which is where " via" was removed:
        // "DL1ABC" over "W1XYZ".
        cut = text.find(' ');
    } else if (text.size() > kSplitFrom) {
        cut = text.find("via");
        if (cut == std::string::npos) {
            // The "/" nearest the middle, looking left and right by turns.
            const std::size_t mid = text.size() / 2;
            // For "PA/DL1ABC/P" (11 characters, mid 5), the left side is checked first. The '/' at
            // index 2 is found at distance 3, giving "PA" over "/DL1ABC/P".
            for (std::size_t d = 0; d <= mid && cut == std::string::npos; ++d) {
                if (mid >= d && text[mid - d] == '/') cut = mid - d;
                else if (mid + d < text.size() && text[mid + d] == '/') cut = mid + d;
            }
        }
    }
    // A cut at 0 would leave the first row empty, so the call then stays on one row.
    if (cut != std::string::npos && cut > 0) {
        c.first = std::string(TrimBlanks(std::string_view(text).substr(0, cut)));
        c.second = std::string(TrimBlanks(std::string_view(text).substr(cut)));
    }
    return c;
}

std::string CardRemark(const CardData& card, std::size_t row, const QslLayout& l) {
    if (row >= card.rows.size()) return {};
    const CardRow& r = card.rows[row];
    // An empty remark text or an SWL card uses the prepared remark for every row.
    if (l.remarkText.empty() || card.swl) return r.remark;
    if (l.remarkText == "<op>") return r.op;
    if (l.remarkText == "<rem>") return r.remarks;
    // A fixed remark text prints only on the first row; the other rows stay empty.
    if (row != 0) return {};
    std::string name;
    // The last non-empty name among the rows wins.
    for (const CardRow& x : card.rows)
        if (!x.name.empty()) name = x.name;
    std::string text = l.remarkText;
    // Only the first "<name>" is replaced.
    if (std::size_t at = text.find("<name>"); at != std::string::npos) text.replace(at, 6, name);
    return text;
}

}  // namespace orvane
