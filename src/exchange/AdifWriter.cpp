#include "exchange/AdifWriter.h"

#include <algorithm>
#include <cstdio>

#include "base/Bands.h"
#include "base/Modes.h"
#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "exchange/AdifBands.h"
#include "exchange/AdifModes.h"
#include "exchange/AdifReader.h"
#include "log/IotaReference.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"
#include "log/RemarkConventions.h"

namespace orvane {

namespace {

// The digits of a length or a small number, written straight into the text (a million
// records go through here in an export).
void AppendNumber(std::string& out, std::size_t n) {
    char digits[20];
    std::size_t k = 0;
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0) out += digits[--k];
}

void Field(std::string& out, std::string_view tag, std::string_view value) {
    out += '<';
    out += tag;
    out += ':';
    AppendNumber(out, value.size());
    out += '>';
    out += value;
}

// Where the writer puts a record: into its text, or field by field to a visitor (which then
// sees no blanks or line breaks).
class RecordOut {
public:
    explicit RecordOut(std::string& text) : text_(&text) {}
    explicit RecordOut(const AdifFieldVisitor& visit) : visit_(&visit) {}
    void field(std::string_view tag, std::string_view value) {
        ++fields_;
        if (text_) Field(*text_, tag, value);
        else (*visit_)(tag, value);
    }
    RecordOut& operator+=(std::string_view between) {
        if (text_) *text_ += between;
        return *this;
    }
    RecordOut& operator+=(char between) {
        if (text_) *text_ += between;
        return *this;
    }
    // The fields written so far.
    std::size_t fields() const { return fields_; }
    void reserve(std::size_t n) {
        if (text_) text_->reserve(n);
    }

private:
    std::string* text_ = nullptr;
    const AdifFieldVisitor* visit_ = nullptr;
    std::size_t fields_ = 0;
};

void AppendTwoDigits(std::string& s, int v) {
    v %= 100;
    s += static_cast<char>('0' + v / 10);
    s += static_cast<char>('0' + v % 10);
}

std::string DateText(const QsoRecord& r) {
    std::string s;
    AppendNumber(s, r.date.year);
    AppendTwoDigits(s, r.date.month);
    AppendTwoDigits(s, r.date.day);
    return s;
}

std::string TimeText(const QsoTime& t) {
    std::string s;
    AppendTwoDigits(s, t.hour);
    AppendTwoDigits(s, t.minute);
    return s;
}

// The first blank-separated word of the remarks: the name of an "other" mode.
std::string_view FirstWord(std::string_view remarks) {
    remarks = TrimBlanks(remarks);
    return remarks.substr(0, std::min(remarks.find(' '), remarks.size()));
}

// MODE and SUBMODE as ADIF names them; the mode empty when the QSO has none.
struct AdifMode {
    std::string mode, submode;
};

AdifMode ModeOf(const QsoRecord& r) {
    if (r.mode == kOtherMode) {
        std::string name = UpperText(FirstWord(r.remarks.view()));
        if (name == kUnknownModeName) return {};
        // FT4 is MODE MFSK with SUBMODE FT4; a mode ADIF names is written as it is.
        if (AdifModeName adif = LookUpAdifMode(name); !adif.parent.empty()) return {std::string(adif.parent), name};
        return {name, {}};
    }
    // ADIF names no satellite mode: the mode on the air, told by the report (a phone report
    // has two characters), and the satellite goes into prop_mode.
    if (r.mode == kSatelliteModeIndex) return {TrimBlanks(r.sentRst.view()).size() == 2 ? "SSB" : "CW", {}};
    // Nor CCW, which is coherent CW: CW, and the program's own field keeps the mode.
    if (r.mode == kCcwModeIndex) return {"CW", {}};
    if (r.mode < kModes.size()) return {std::string(kModes[r.mode].adifName), {}};
    return {};
}

bool SatelliteByMark(const QsoRecord& r) { return r.mode != kSatelliteModeIndex && HasSatelliteMark(r.remarks.view()); }

// The comment: the remarks without what other fields carry, the name of an "other" mode
// (MODE, SUBMODE) and the satellite mark (PROP_MODE), so that a read-back puts them back
// where they were.
std::string CommentOf(const QsoRecord& r) {
    std::string_view remarks = TrimBlanks(r.remarks.view());
    if (r.mode == kOtherMode) remarks = TrimBlanks(remarks.substr(FirstWord(remarks).size()));
    if (!SatelliteByMark(r)) return std::string(remarks);
    std::string out;
    bool dropped = false;
    for (std::size_t i = 0; i < remarks.size();) {
        std::size_t end = std::min(remarks.find(' ', i), remarks.size());
        std::string_view word = remarks.substr(i, end - i);
        if (!word.empty() && !(!dropped && UpperText(word) == kSatelliteMark)) {
            if (!out.empty()) out += ' ';
            out += word;
        } else if (!word.empty()) {
            dropped = true;
        }
        i = end + 1;
    }
    return out;
}

// The band name: the record's own, unless the record's band is unknown or its frequency lies
// outside the band plan; then the ADIF band of the frequency (none outside every band).
std::string_view BandNameOf(const QsoRecord& r) {
    const bool ownBand = r.band < kUnknownBand;
    const std::int64_t edge = ownBand ? kBands[r.band].lowerEdgeKHz * 1000 : 0;
    if (ownBand && (r.frequencyHz <= 0 || r.frequencyHz == edge || BandOfFrequency(r.frequencyHz) == r.band))
        return kBands[r.band].adifName;
    const AdifBand* adif = r.frequencyHz > 0 ? AdifBandOfFrequency(r.frequencyHz) : nullptr;
    return adif ? adif->name : std::string_view();
}

// Whether the frequency says more than the band: not at a band's lower edge, which stands for
// the band alone (the record's band, or the ADIF band of an unknown one).
bool FrequencyWritten(const QsoRecord& r) {
    if (r.frequencyHz <= 0) return false;
    if (r.band < kUnknownBand) return r.frequencyHz != kBands[r.band].lowerEdgeKHz * 1000;
    const AdifBand* adif = AdifBandOfFrequency(r.frequencyHz);
    return !adif || r.frequencyHz != adif->lowHz;
}

// call, date, begin (and end) time, band, mode and frequency: the head of both layouts.
void Head(RecordOut& out, const QsoRecord& r, bool withTimeOff) {
    out.field("call", r.callSign.view());
    out += ' ';
    out.field("qso_date", DateText(r));
    out += ' ';
    out.field("time_on", TimeText(r.utc1));
    if (withTimeOff && (r.utc2.hour != r.utc1.hour || r.utc2.minute != r.utc1.minute)) {
        out += ' ';
        out.field("time_off", TimeText(r.utc2));
    }
    if (std::string_view band = BandNameOf(r); !band.empty()) {
        out += ' ';
        out.field("band", band);
    }
    const AdifMode mode = ModeOf(r);
    if (!mode.mode.empty()) {
        out += ' ';
        out.field("mode", mode.mode);
    }
    if (!mode.submode.empty()) {
        out += ' ';
        out.field("submode", mode.submode);
    }
    // The satellite mode of older entries, or a QSO on the air in its own mode with the
    // satellite mark in its remarks.
    if (r.mode == kSatelliteModeIndex || SatelliteByMark(r)) {
        out += ' ';
        out.field("prop_mode", "SAT");
    } else if (r.mode == kCcwModeIndex) {
        out += ' ';
        out.field("app_orvane_mode", "CCW");
    }
    if (FrequencyWritten(r)) {
        out += ' ';
        out.field("freq", AdifFrequencyText(r.frequencyHz));
    }
}

// The reports: joined with the numbers for an ordinary QSO, alone for a contest QSO.
void Reports(RecordOut& out, const QsoRecord& r) {
    bool ordinary = r.ordinary != 0;
    std::string sent = r.sentRst.str() + (ordinary ? r.sentNr.str() : "");
    std::string rcvd = r.rcvdRst.str() + (ordinary ? r.rcvdNr.str() : "");
    out.field("rst_sent", std::string_view(sent).substr(0, 22));
    out += ' ';
    out.field("rst_rcvd", std::string_view(rcvd).substr(0, 22));
}

std::string YesNo(bool b) { return b ? "Y" : "N"; }

}  // namespace

std::string AdifHeaderText(const std::optional<UtcTime>& created) {
    std::string out(kAdifHeaderLine);
    out += "\r\n";
    Field(out, "adif_ver", kAdifVersion);
    out += ' ';
    Field(out, "programid", "Orvane");
    out += ' ';
    Field(out, "programversion", std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor));
    if (created) {
        const UtcTime& t = *created;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d %02d%02d%02d", t.date.year % 10000, t.date.month % 100,
                      t.date.day % 100, t.time.hour % 100, t.time.minute % 100, t.time.second % 100);
        out += ' ';
        Field(out, "created_timestamp", stamp);
    }
    out += "\r\n<eoh>\r\n";
    return out;
}

std::string AdifFrequencyText(std::int64_t hz) {
    if (hz < 0) hz = 0;
    std::string digits = std::to_string(hz);
    // MHz with six decimals, then the zeros behind the third one dropped: 14025000 Hz is
    // "14.025", 14074510 Hz "14.07451", 77 kHz "0.077".
    if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
    digits.insert(digits.size() - 6, ".");
    while (digits.size() - digits.find('.') > 4 && digits.back() == '0') digits.pop_back();
    return digits;
}

std::string SerialOfNumber(std::string_view text) {
    std::string t(TrimBlanks(text));
    if (t.size() <= 4) return t;
    for (std::size_t i = 0; i + 6 <= t.size(); ++i) {
        if (IsValidLocator(std::string_view(t).substr(i, 6))) {
            // Trimmed again: "JO62QM 0123" holds the serial 0123 too.
            t = std::string(TrimBlanks(t.erase(i, 6)));
            break;
        }
    }
    std::size_t n = 0;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
    return t.substr(0, n);
}

namespace {

void WriteRecord(RecordOut& out, const QsoRecord& r, AdifLayout layout, const AdifWriteContext& context) {
    if (layout == AdifLayout::QslPrintList) {
        Head(out, r, false);
        if (std::string via(TrimBlanks(r.manager.view())); !via.empty()) {
            out += ' ';
            out.field("qsl_via", via);
        }
        out += ' ';
        Reports(out, r);
        out += ' ';
        out.field("qsl_rcvd", YesNo(r.qslFlags & qsl::kReceived));
        out += " <eor>\r\n";
        return;
    }

    out.reserve(480);
    Head(out, r, true);
    out += "\r\n";

    // A line of fields, each with a blank behind it; a line without any is left out.
    std::size_t lineFrom = out.fields();
    auto add = [&out](std::string_view tag, std::string_view value) {
        if (value.empty()) return;
        out.field(tag, value);
        out += ' ';
    };
    auto endLine = [&out, &lineFrom] {
        if (out.fields() > lineFrom) out += "\r\n";
        lineFrom = out.fields();
    };
    add("name", TrimBlanks(r.name.view()));
    add("qth", TrimBlanks(r.qth.view()));
    add("comment", CommentOf(r));
    endLine();

    if (context.dxccOfPrefix && !r.country.empty()) {
        int dxcc = context.dxccOfPrefix(r.country.view());
        if (dxcc > 0) add("dxcc", std::to_string(dxcc));
    }
    if (r.iotaNumber != 0) add("iota", IotaText({r.iotaNumber, r.iotaContinent}));
    add("gridsquare", TrimBlanks(r.locator.view()));
    add("qsl_via", TrimBlanks(r.manager.view()));
    add("state", TrimBlanks(r.district.view()));
    if (r.power > 0) add("tx_pwr", std::to_string(r.power));
    if (r.cq > 0) add("cqz", std::to_string(r.cq));
    if (r.itu > 0) add("ituz", std::to_string(r.itu));
    if (r.cba) add("qsl_sent_via", "D");
    endLine();

    Reports(out, r);
    if (r.ordinary == 0) {
        if (std::string stx = SerialOfNumber(r.sentNr.view()); !stx.empty()) {
            out += ' ';
            out.field("stx", stx);
        }
        if (std::string srx = SerialOfNumber(r.rcvdNr.view()); !srx.empty()) {
            out += ' ';
            out.field("srx", srx);
        }
        if (!context.fileName.empty()) {
            out += ' ';
            out.field("contest_id", std::string_view(context.fileName).substr(0, 4));
        }
    }
    out += ' ';
    out.field("qsl_sent", YesNo(r.qslFlags & qsl::kSent));
    out += ' ';
    out.field("qsl_rcvd", YesNo(r.qslFlags & qsl::kReceived));
    out += " <eor>\r\n";
}

}  // namespace

std::string AdifRecordText(const QsoRecord& r, AdifLayout layout, const AdifWriteContext& context) {
    std::string text;
    RecordOut out(text);
    WriteRecord(out, r, layout, context);
    return text;
}

void VisitAdifRecordFields(const QsoRecord& r, AdifLayout layout, const AdifWriteContext& context,
                           const AdifFieldVisitor& visit) {
    RecordOut out(visit);
    WriteRecord(out, r, layout, context);
}

}  // namespace orvane
