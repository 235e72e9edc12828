#include "exchange/AdifWriter.h"

#include <cstdio>

#include "base/Bands.h"
#include "base/Modes.h"
#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"
#include "log/RemarkConventions.h"

namespace orvane {

namespace {

void Field(std::string& out, std::string_view tag, std::string_view value) {
    out += '<';
    out += tag;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
}

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

std::string DateText(const QsoRecord& r) { return std::to_string(r.date.year) + TwoDigits(r.date.month) + TwoDigits(r.date.day); }

std::string TimeText(const QsoTime& t) { return TwoDigits(t.hour) + TwoDigits(t.minute); }

std::string ModeName(const QsoRecord& r) {
    if (r.mode == kOtherMode) return ModeText(r.mode, r.remarks.view());  // the remarks' first word, 6 wide
    // ADIF names no satellite mode: the mode on the air, told by the report (a phone report
    // has two characters), and the satellite goes into prop_mode.
    if (r.mode == kSatelliteModeIndex) return TrimBlanks(r.sentRst.view()).size() == 2 ? "SSB" : "CW";
    // Nor CCW, which is coherent CW: CW, and the program's own field keeps the mode.
    if (r.mode == kCcwModeIndex) return "CW";
    if (r.mode < kModes.size()) return std::string(kModes[r.mode].adifName);
    return {};
}

// call, date, begin (and end) time, band, mode and frequency: the head of both layouts.
void Head(std::string& out, const QsoRecord& r, bool withTimeOff) {
    Field(out, "call", r.callSign.view());
    out += ' ';
    Field(out, "qso_date", DateText(r));
    out += ' ';
    Field(out, "time_on", TimeText(r.utc1));
    if (withTimeOff && (r.utc2.hour != r.utc1.hour || r.utc2.minute != r.utc1.minute)) {
        out += ' ';
        Field(out, "time_off", TimeText(r.utc2));
    }
    out += ' ';
    Field(out, "band", r.band < kBands.size() ? kBands[r.band].adifName : std::string_view());
    out += ' ';
    Field(out, "mode", ModeName(r));
    // The satellite mode of older entries, or a QSO on the air in its own mode with the
    // satellite mark in its remarks.
    if (r.mode == kSatelliteModeIndex || HasSatelliteMark(r.remarks.view())) {
        out += ' ';
        Field(out, "prop_mode", "SAT");
    } else if (r.mode == kCcwModeIndex) {
        out += ' ';
        Field(out, "app_orvane_mode", "CCW");
    }
    std::int64_t edge = r.band < kBands.size() ? kBands[r.band].lowerEdgeKHz * 1000 : 0;
    if (r.frequencyHz > 0 && r.frequencyHz != edge) {
        out += ' ';
        Field(out, "freq", AdifFrequencyText(r.frequencyHz));
    }
}

// The reports: joined with the numbers for an ordinary QSO, alone for a contest QSO.
void Reports(std::string& out, const QsoRecord& r) {
    bool ordinary = r.ordinary != 0;
    std::string sent = r.sentRst.str() + (ordinary ? r.sentNr.str() : "");
    std::string rcvd = r.rcvdRst.str() + (ordinary ? r.rcvdNr.str() : "");
    Field(out, "rst_sent", sent.substr(0, 22));
    out += ' ';
    Field(out, "rst_rcvd", rcvd.substr(0, 22));
}

std::string YesNo(bool b) { return b ? "Y" : "N"; }

}  // namespace

std::string AdifFrequencyText(std::int64_t hz) {
    std::string khz = std::to_string(hz / 1000);
    // Below 1 MHz the digits are padded, so that 77 kHz reads "0.077" and not ".77".
    if (khz.size() < 4) khz.insert(0, 4 - khz.size(), '0');
    khz.insert(khz.size() - 3, ".");
    return khz;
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

std::string AdifRecordText(const QsoRecord& r, AdifLayout layout, const AdifWriteContext& context) {
    std::string out;
    if (layout == AdifLayout::QslPrintList) {
        Head(out, r, false);
        if (std::string via(TrimBlanks(r.manager.view())); !via.empty()) {
            out += ' ';
            Field(out, "qsl_via", via);
        }
        out += ' ';
        Reports(out, r);
        out += ' ';
        Field(out, "qsl_rcvd", YesNo(r.qslFlags & qsl::kReceived));
        out += " <eor>\r\n";
        return out;
    }

    Head(out, r, true);
    out += "\r\n";

    std::string texts;
    for (auto [tag, value] : {std::pair<std::string_view, std::string>{"name", std::string(TrimBlanks(r.name.view()))},
                              {"qth", std::string(TrimBlanks(r.qth.view()))},
                              {"comment", std::string(TrimBlanks(r.remarks.view()))}}) {
        if (value.empty()) continue;
        Field(texts, tag, value);
        texts += ' ';
    }
    if (!texts.empty()) out += texts + "\r\n";

    std::string refs;
    auto add = [&refs](std::string_view tag, const std::string& value) {
        if (value.empty()) return;
        Field(refs, tag, value);
        refs += ' ';
    };
    if (context.dxccOfPrefix && !r.country.empty()) {
        int dxcc = context.dxccOfPrefix(r.country.view());
        if (dxcc > 0) add("dxcc", std::to_string(dxcc));
    }
    if (r.iotaNumber != 0) add("iota", IotaText({r.iotaNumber, r.iotaContinent}));
    add("gridsquare", std::string(TrimBlanks(r.locator.view())));
    add("qsl_via", std::string(TrimBlanks(r.manager.view())));
    add("state", std::string(TrimBlanks(r.district.view())));
    if (r.power > 0) add("tx_pwr", std::to_string(r.power));
    if (!refs.empty()) out += refs + "\r\n";

    Reports(out, r);
    if (r.ordinary == 0) {
        if (std::string stx = SerialOfNumber(r.sentNr.view()); !stx.empty()) {
            out += ' ';
            Field(out, "stx", stx);
        }
        if (std::string srx = SerialOfNumber(r.rcvdNr.view()); !srx.empty()) {
            out += ' ';
            Field(out, "srx", srx);
        }
        if (!context.fileName.empty()) {
            out += ' ';
            Field(out, "contest_id", std::string_view(context.fileName).substr(0, 4));
        }
    }
    out += ' ';
    Field(out, "qsl_sent", YesNo(r.qslFlags & qsl::kSent));
    out += ' ';
    Field(out, "qsl_rcvd", YesNo(r.qslFlags & qsl::kReceived));
    out += " <eor>\r\n";
    return out;
}

}  // namespace orvane
