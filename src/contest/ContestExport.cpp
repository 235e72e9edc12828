/*
 * Turns a contest entry's logged QSOs into export text, chiefly Cabrillo 2.0 and 3.0. TallyContest
 * first runs every non-deleted QSO of a slice through a fresh scorer and statistics, keeping per
 * QSO its duplicate and new-multiplier flags and the widest exchange. CabrilloText then writes the
 * header, one line per tallied QSO, the QTC lines when the contest has QTCs, and END-OF-LOG. Each
 * QSO line reshapes the sent and received exchange through the column layout chosen by the
 * descriptor's cabrilloExchange code. The ExportContext handed in must have its entry, header,
 * tally and choices set, since every writer dereferences them without a check.
 */
#include "contest/ContestExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "base/TextHelpers.h"
#include "contest/ContestExportText.h"
#include "contest/ContestStats.h"
#include "contest/QtcFile.h"
#include "log/QsoRecord.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// Pairs an export form with the name used in both directions of the name lookup; names are lower
// case because ContestExportFormOfName lowers its input before comparing.
struct FormName {
    ContestExportForm form;
    std::string_view name;
};
// Each form appears once, so the lookup by form always finds a single name; the Statistics form is
// named "stat", not "statistics".
constexpr std::array<FormName, 9> kFormNames{{{ContestExportForm::Cabrillo3, "cabrillo3"},
                                              {ContestExportForm::Cabrillo2, "cabrillo2"},
                                              {ContestExportForm::Text, "text"},
                                              {ContestExportForm::Stf1, "stf1"},
                                              {ContestExportForm::Edi, "edi"},
                                              {ContestExportForm::Dup, "dup"},
                                              {ContestExportForm::Statistics, "stat"},
                                              {ContestExportForm::Adif, "adif"},
                                              {ContestExportForm::Csv, "csv"}}};

// Only trailing blanks go, so the leading blanks that right-align a column survive.
std::string Trimmed(std::string_view text) { return std::string(TrimTrailingBlanks(text)); }

// Keeps ASCII letters only, e.g. "12 zh/" gives "zh"; digits, blanks and punctuation are dropped.
std::string Letters(std::string_view s) {
    std::string out;
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
    return out;
}

// Drops blanks and punctuation, e.g. "012 1530" gives "0121530".
std::string LettersAndDigits(std::string_view s) {
    std::string out;
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsAsciiDigit(c)) out += c;
    return out;
}

// Keeps digits and punctuation but drops letters and blanks, e.g. "12 ZH" gives "12", and "1/2ZH"
// gives "1/2".
std::string NonLetters(std::string_view s) {
    std::string out;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && c != ' ') out += c;
    return out;
}

// Returns the length of the text when it has no letter, which callers take as "everything is the
// number part".
std::size_t FirstLetter(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z')) return i;
    return s.size();
}

// Runs of blanks and tabs count as one separator, and leading or trailing ones give no empty word;
// empty input gives no words.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// An IOTA exchange: the serial (what stands before the first letter) padded to 5 and the
// reference as two letters, "-" and three digits; without a reference the first 4 characters
// and "------".
std::string IotaExchange(std::string_view text, bool topsText) {
    // Trace of "12 EU-005": the serial is "12", the rest "EU-005", letters "EU", digits "005",
    // giving "12" padded to 5 and then "EU-005". For "7 as12" the reference becomes "AS-012".
    const std::string s = std::string(TrimBlanks(text));
    const std::size_t at = FirstLetter(s);
    const std::string serial = std::string(TrimBlanks(std::string_view(s).substr(0, at)));
    const std::string rest = std::string(std::string_view(s).substr(at));
    if (topsText) return PadOrCut(serial, 5) + Trimmed(rest);
    const std::string letters = Letters(rest);
    std::string digits;
    for (char c : rest)
        if (IsAsciiDigit(c)) digits += c;
    // With no digits or more than three, the reference cannot be formed, e.g. "ABC" falls to "ABC"
    // padded to 5 followed by "------".
    if (letters.size() >= 2 && !digits.empty() && digits.size() <= 3) {
        std::string ref = UpperText(letters.substr(0, 2)) + "-" + std::string(3 - digits.size(), '0') + digits;
        return PadOrCut(serial, 5) + ref;
    }
    return PadOrCut(s.substr(0, 4), 5) + "------";
}

// SSA: the number right-aligned so that the letters start in column 6.
std::string SsaExchange(std::string_view text) {
    // Blanks are removed first. "12ABC" gives the number right-aligned in 4, a blank and "ABC";
    // text without letters is returned as it is.
    const std::string s = RemoveBlanks(text);
    const std::size_t at = FirstLetter(s);
    if (at == s.size()) return s;
    return RightAligned(s.substr(0, at), 4) + " " + s.substr(at);
}

// Helvetia: the serial zero-padded to 4, a blank and the canton ("--" without letters).
std::string HelvetiaExchange(std::string_view text) {
    // Trace of "12 ZH": the serial becomes "0012" and the canton "ZH" padded to 7. Serials of 4 or
    // more characters are kept unchanged, and punctuation stays in the serial part.
    std::string serial = NonLetters(text);
    if (serial.size() < 4) serial = std::string(4 - serial.size(), '0') + serial;
    const std::string letters = Letters(text);
    return serial + " " + PadOrCut(letters.empty() ? "--" : letters, 7);
}

// CQ WW RTTY: a zone alone gives the zone with 2 digits and "DX"; otherwise zone and state.
std::string CqwwRttyExchange(std::string_view text) {
    // Everything that is not a digit counts as a letter after blanks are removed. "5" gives "05
    // DX", "5MA" gives "5 MA", and "123" gives "123 " because three digits are no lone zone.
    const std::string s = RemoveBlanks(text);
    std::string digits, letters;
    for (char c : s) (IsAsciiDigit(c) ? digits : letters) += c;
    if (letters.empty() && !digits.empty() && digits.size() <= 2)
        return (digits.size() == 1 ? "0" + digits : digits) + " DX";
    return digits + " " + letters;
}

std::string BartgExchange(std::string_view text) {
    // The last four letters and digits form the second column, anything before them the first,
    // each padded to 5. For example "0121530" gives "012" and "1530".
    const std::string s = LettersAndDigits(text);
    const std::size_t cut = s.size() > 4 ? s.size() - 4 : 0;
    return PadOrCut(s.substr(0, cut), 5) + PadOrCut(s.substr(cut), 5);
}

// The exchange of one side as the contest's column layout writes it; empty when the layout is
// the plain one.
std::string VariantExchange(const ContestDescriptor& contest, const QsoRecord& r, std::string_view text,
                            bool& variant) {
    // The flag starts true and is set false only when no layout case returns, including case 5 for
    // QSOs that are not RTTY.
    variant = true;
    switch (contest.cabrilloExchange) {
    case 1: return BartgExchange(text);
    case 2: return IotaExchange(text, false);
    case 3: return SsaExchange(text);
    case 4: return HelvetiaExchange(text);
    case 5:
        if (r.mode == ModeIndex(Mode::Rtty)) return CqwwRttyExchange(text);
        break;
    case 6: return IotaExchange(text, true);
    default: break;
    }
    variant = false;
    return std::string(TrimBlanks(text));
}

// A blank when the contest does not ask for a transmitter number; otherwise txNr 1 writes '1' and
// every other value writes '0'.
char TransmitterColumn(const ContestDescriptor& contest, const QsoRecord& r) {
    if (!(contest.headerFlags & headerflag::kTransmitterNumber)) return ' ';
    return r.txNr == 1 ? '1' : '0';
}

// Fixed-column 2.0 line: "QSO:", the frequency in 6, the mode in 4 with its blanks, date and time,
// then own call, sent report and exchange, the other call, received report and exchange.
// kNoReceivedExport blanks the received number and report before they are shaped.
std::string Cabrillo2Line(const ExportContext& c, const TalliedQso& q) {
    const ContestDescriptor& contest = *c.entry->contest;
    const QsoRecord& r = *q.record;
    const bool noRcvd = (contest.entryFlags & entryflag::kNoReceivedExport) != 0;
    const std::string rcvdNr = noRcvd ? std::string() : r.rcvdNr.str();
    const std::string rcvdRst = noRcvd ? std::string() : r.rcvdRst.str();
    std::string line = "QSO:" + CabrilloFrequency(r, c.header->kHz, false) + std::string(CabrilloMode(r.mode, false)) +
                       QsoDateText(r.date, true) + " " + QsoTimeText(r.utc1) + " ";
    const std::string own = c.header->call;
    const char tx = TransmitterColumn(contest, r);
    bool v = false;
    const std::string sent = VariantExchange(contest, r, r.sentNr.view(), v);
    const std::string rcvd = VariantExchange(contest, r, rcvdNr, v);
    // Widths per layout: case 1 cuts calls to 10 in 11 and takes the Bartg exchange unpadded since
    // it is already two 5-wide columns. Cases 2, 3 and 6 give the sent exchange 12 and the
    // received 11 plus a blank. Case 4 gives 13 and 12, and the rest cut each exchange to 6 in 7.
    switch (contest.cabrilloExchange) {
    case 1:
        line += PadOrCut(own.substr(0, 10), 11) + PadOrCut(r.sentRst.view(), 4) + sent +
                PadOrCut(r.callSign.view().substr(0, 10), 11) + PadOrCut(rcvdRst, 4) + rcvd;
        break;
    case 2:
    case 6:
    case 3:
        line += PadOrCut(own.substr(0, 13), 14) + PadOrCut(r.sentRst.view(), 4) + PadOrCut(sent, 12) +
                PadOrCut(r.callSign.view().substr(0, 13), 14) + PadOrCut(rcvdRst, 4) + PadOrCut(rcvd, 11) + " " + tx;
        break;
    case 4:
        line += PadOrCut(own.substr(0, 13), 14) + PadOrCut(r.sentRst.view(), 4) + PadOrCut(sent, 13) +
                PadOrCut(r.callSign.view().substr(0, 13), 14) + PadOrCut(rcvdRst, 4) + PadOrCut(rcvd, 12) + tx;
        break;
    case 5:
        if (r.mode == ModeIndex(Mode::Rtty)) {
            line += PadOrCut(own.substr(0, 13), 14) + PadOrCut(r.sentRst.view(), 4) + PadOrCut(sent.substr(0, 6), 7) +
                    PadOrCut(r.callSign.view().substr(0, 13), 14) + PadOrCut(rcvdRst, 4) +
                    PadOrCut(rcvd.substr(0, 6), 7) + tx;
            break;
        }
        // QSOs of a case 5 contest in any mode other than RTTY take the default layout.
        [[fallthrough]];
    default:
        line += PadOrCut(own.substr(0, 13), 14) + PadOrCut(r.sentRst.view(), 4) + PadOrCut(sent.substr(0, 6), 7) +
                PadOrCut(r.callSign.view().substr(0, 13), 14) + PadOrCut(rcvdRst, 4) + PadOrCut(rcvd.substr(0, 6), 7) +
                tx;
        break;
    }
    // Trailing blanks left by an empty transmitter column or empty received fields are dropped.
    return Trimmed(line);
}

// Cabrillo 3.0: the report and the exchange words of each side, both sides with as many words
// (a missing one written "-"), so that a reader splits the line where it was meant.
std::string Cabrillo3Line(const ExportContext& c, const TalliedQso& q) {
    // Trace: sent report "599" and number "14", received "579" and "3 DL" give sent ["599","14"]
    // and received ["579","3","DL"]. Both are then brought to 3 words, the sent side ending in
    // "-".
    const ContestDescriptor& contest = *c.entry->contest;
    const QsoRecord& r = *q.record;
    const bool noRcvd = (contest.entryFlags & entryflag::kNoReceivedExport) != 0;
    bool v = false;
    std::vector<std::string> sent = Words(VariantExchange(contest, r, r.sentNr.view(), v));
    std::vector<std::string> rcvd = Words(noRcvd ? std::string() : VariantExchange(contest, r, r.rcvdNr.view(), v));
    const std::string sentRst = std::string(TrimBlanks(r.sentRst.view()));
    const std::string rcvdRst = noRcvd ? std::string() : std::string(TrimBlanks(r.rcvdRst.view()));
    // Reports are inserted only when at least one side has one, and then on both sides, so word
    // positions on the two sides keep matching.
    if (!sentRst.empty() || !rcvdRst.empty()) {
        sent.insert(sent.begin(), sentRst.empty() ? "-" : sentRst);
        rcvd.insert(rcvd.begin(), rcvdRst.empty() ? "-" : rcvdRst);
    }
    // At least one word per side, so a QSO without any exchange still writes "-" on each side.
    const std::size_t n = std::max<std::size_t>({sent.size(), rcvd.size(), 1});
    sent.resize(n, "-");
    rcvd.resize(n, "-");
    // Each call is padded to at least 13, the first word to at least 3 and later words to at least
    // 6; longer values are never cut.
    const auto side = [](const std::string& call, const std::vector<std::string>& words) {
        std::string s = PadOrCut(call, std::max<std::size_t>(13, call.size()));
        for (std::size_t i = 0; i < words.size(); ++i)
            s += " " + PadOrCut(words[i], std::max<std::size_t>(i == 0 ? 3 : 6, words[i].size()));
        return s;
    };
    // A QSO counted as a duplicate by the tally becomes "X-QSO:" only when the choices ask for it;
    // the frequency is right-aligned in 5.
    std::string line = std::string(q.duplicate && c.choices->dupesAsXQso ? "X-QSO: " : "QSO: ") +
                       RightAligned(CabrilloFrequency(r, c.header->kHz, true), 5) + " " +
                       std::string(CabrilloMode(r.mode, true)) + " " + QsoDateText(r.date, true) + " " +
                       QsoTimeText(r.utc1) + " " + side(c.header->call, sent) + " " + side(r.callSign.str(), rcvd);
    const char tx = TransmitterColumn(contest, r);
    if (tx != ' ') line += std::string(" ") + tx;
    return Trimmed(line);
}

void Add(std::string& out, std::string_view line) { AddExportLine(out, line, false); }

// The value is trimmed at both ends, and an empty value drops the whole tag, so optional header
// fields leave no empty lines.
void AddTag(std::string& out, std::string_view tag, std::string_view value) {
    const std::string v = std::string(TrimBlanks(value));
    if (!v.empty()) Add(out, std::string(tag) + ": " + v);
}

// "OFFTIME: 2007-11-24 0100 2007-11-24 0300"; the end is on the next day when its time is
// earlier than the begin.
std::string OffTimeText(const OffTime& t) {
    // Year 0 or an equal begin and end means no off time, and AddTag then drops the line. Taking
    // the times modulo 10000 keeps them at four digits.
    if (t.year == 0 || t.begin == t.end) return {};
    CivilDate end{t.year, t.month, t.day};
    // Going through the encoded day number carries the next day over month and year ends, e.g.
    // begin 2300 and end 0100 put the end on the following date.
    if (t.end < t.begin) end = DecodeDate(EncodeDate(t.year, t.month, t.day) + 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %04d %04d-%02d-%02d %04d", t.year, t.month, t.day, t.begin % 10000,
                  end.year, end.month, end.day, t.end % 10000);
    return buf;
}

// The four 3.0 category fields one 2.0 operator category is split into; empty members are dropped
// by AddTag.
struct Category3 {
    std::string op, assisted, transmitter, station;
};

// A 2.0 operator category in the 3.0 fields.
Category3 SplitCategory(std::string_view category) {
    Category3 c;
    if (category == "CHECKLOG") c.op = "CHECKLOG";
    else if (category == "SINGLE-OP-ASSISTED") c = {"SINGLE-OP", "ASSISTED", "ONE", ""};
    else if (category == "MULTI-ONE") c = {"MULTI-OP", "", "ONE", ""};
    else if (category == "MULTI-TWO") c = {"MULTI-OP", "", "TWO", ""};
    else if (category == "MULTI-MULTI" || category == "MULTI-UNLIMITED") c = {"MULTI-OP", "", "UNLIMITED", ""};
    else if (category == "MULTI-LIMITED") c = {"MULTI-OP", "", "LIMITED", ""};
    else if (category == "SWL") c = {"SINGLE-OP", "", "SWL", ""};
    else if (category == "SCHOOL-CLUB") c = {"MULTI-OP", "", "", "SCHOOL"};
    else if (category == "SINGLE-OP-PORTABLE") c = {"SINGLE-OP", "", "ONE", "PORTABLE"};
    else if (category == "ROVER") c = {"SINGLE-OP", "", "ONE", "ROVER"};
    else if (!category.empty()) c = {"SINGLE-OP", "", "ONE", ""};
    return c;
}

// 3.0 has "ALL" where 2.0 wrote "LIMITED"; every other band value passes unchanged.
std::string_view Band3(std::string_view band) {
    if (band == "LIMITED") return "ALL";
    return band;
}

// The program name and version, the minor number always with two digits, e.g. major 3 and minor 5
// give "3.05".
std::string CreatedBy() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Orvane %u.%02u", kProgramVersionMajor, kProgramVersionMinor);
    return buf;
}

bool IsIota(const ContestDescriptor& contest) { return (contest.exchangeFlags & exchangeflag::kIotaMultiplier) != 0; }

// The log is a check log when either the choice asks for it or the header's operator category says
// so. The header's assisted value overrides the split category, and the claimed score is left out
// for check logs.
void Cabrillo3Header(const ExportContext& c, std::string& out) {
    const ContestHeaderValues& h = *c.header;
    const ContestDescriptor& contest = *c.entry->contest;
    const bool checkLog = c.choices->onlyCheckLog || h.categoryOperator == "CHECKLOG";
    Add(out, "START-OF-LOG: 3.0");
    AddTag(out, "CONTEST", h.contest);
    AddTag(out, "CALLSIGN", h.call);
    AddTag(out, "LOCATION", h.section);
    Category3 cat = SplitCategory(checkLog ? "CHECKLOG" : h.categoryOperator);
    if (!h.assisted.empty()) cat.assisted = h.assisted;
    // An IOTA entry marked as an expedition writes its station category as "EXPEDITION".
    if (IsIota(contest) && h.dxpedition == "DXPEDITION") cat.station = "EXPEDITION";
    AddTag(out, "CATEGORY-OPERATOR", cat.op);
    AddTag(out, "CATEGORY-ASSISTED", cat.assisted);
    AddTag(out, "CATEGORY-BAND", Band3(h.categoryBand));
    AddTag(out, "CATEGORY-POWER", h.categoryPower);
    // Without a category mode in the header, the text of the entry's own mode is written.
    AddTag(out, "CATEGORY-MODE", h.categoryMode.empty() ? CategoryModeText(c.entry->mode) : h.categoryMode);
    AddTag(out, "CATEGORY-STATION", cat.station);
    AddTag(out, "CATEGORY-TRANSMITTER", cat.transmitter);
    if (!(contest.exportFlags & exportflag::kNoCategoryOverlay)) AddTag(out, "CATEGORY-OVERLAY", h.overlay);
    if (IsIota(contest)) {
        AddTag(out, "CATEGORY-TIME", h.time);
        // 3.0 has no tag of its own for the island: an "X-" tag, which readers pass over.
        AddTag(out, "X-IOTA-ISLAND-NAME", h.specific);
    }
    if (!checkLog) Add(out, "CLAIMED-SCORE: " + std::to_string(c.tally->score()));
    AddTag(out, "CLUB", h.club);
    Add(out, "CREATED-BY: " + CreatedBy());
    AddTag(out, "NAME", h.name);
    AddTag(out, "EMAIL", h.email);
    for (const std::string& a : h.address) AddTag(out, "ADDRESS", a);
    AddTag(out, "OPERATORS", h.operators);
    for (const std::string& s : h.soapbox) AddTag(out, "SOAPBOX", s);
    for (const OffTime& t : h.offTimes) AddTag(out, "OFFTIME", OffTimeText(t));
}

// Here only the choice makes a check log, and the header's category is written as it stands. The
// four category parts share one line, trimmed so empty trailing parts leave no blanks.
void Cabrillo2Header(const ExportContext& c, std::string& out) {
    const ContestHeaderValues& h = *c.header;
    const ContestDescriptor& contest = *c.entry->contest;
    const bool checkLog = c.choices->onlyCheckLog;
    Add(out, "START-OF-LOG: 2.0");
    AddTag(out, "ARRL-SECTION", h.section);
    AddTag(out, "CONTEST", h.contest);
    AddTag(out, "CALLSIGN", h.call);
    Add(out, Trimmed("CATEGORY: " + (checkLog ? std::string("CHECKLOG") : h.categoryOperator) + " " + h.categoryBand +
                     " " + h.categoryPower + " " + h.categoryMode));
    if (!(contest.exportFlags & exportflag::kNoCategoryOverlay)) AddTag(out, "CATEGORY-OVERLAY", h.overlay);
    AddTag(out, "CATEGORY-ASSISTED", h.assisted);
    if (IsIota(contest)) {
        // These two IOTA tags use Add, so they are written even when their values are empty.
        Add(out, "CATEGORY-DXPEDITION: " + h.dxpedition);
        Add(out, "CATEGORY-TIME: " + h.time);
        AddTag(out, "IOTA-ISLAND-NAME", h.specific);
    }
    if (!checkLog) Add(out, "CLAIMED-SCORE: " + std::to_string(c.tally->score()));
    Add(out, "CREATED-BY: " + CreatedBy());
    AddTag(out, "OPERATORS", h.operators);
    AddTag(out, "NAME", h.name);
    AddTag(out, "CLUB", h.club);
    for (const std::string& a : h.address) AddTag(out, "ADDRESS", a);
    for (const std::string& s : h.soapbox) AddTag(out, "SOAPBOX", s);
    for (const OffTime& t : h.offTimes) AddTag(out, "OFFTIME", OffTimeText(t));
}

}  // namespace

// Gives an empty view for a form that has no entry in the table.
std::string_view ContestExportFormName(ContestExportForm form) {
    for (const FormName& f : kFormNames)
        if (f.form == form) return f.name;
    return {};
}

// The comparison ignores ASCII case; on false the form argument is left untouched.
bool ContestExportFormOfName(std::string_view name, ContestExportForm& form) {
    const std::string lower = [&] {
        std::string s(name);
        for (char& ch : s) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        return s;
    }();
    for (const FormName& f : kFormNames)
        if (f.name == lower) {
            form = f.form;
            return true;
        }
    return false;
}

// The contest's log form selects text, STF1 or EDI export, and every other log form selects
// Cabrillo 3.0. Per-band export is proposed for VHF contests with separate band logs only when
// non-deleted QSOs lie on more than one contest band.
ContestExportChoices DefaultExportChoices(const ContestEntry& entry) {
    ContestExportChoices c;
    const ContestDescriptor& contest = *entry.contest;
    switch (static_cast<ContestLogForm>(contest.logForm)) {
    case ContestLogForm::Text: c.form = ContestExportForm::Text; break;
    case ContestLogForm::Stf1: c.form = ContestExportForm::Stf1; break;
    case ContestLogForm::Edi: c.form = ContestExportForm::Edi; break;
    default: c.form = ContestExportForm::Cabrillo3; break;
    }
    c.onlyCheckLog = contest.isCheckLog();
    if (IsVhf(contest) && (contest.exchangeFlags & exchangeflag::kVhfBandLogs)) {
        std::array<bool, kContestBandCount> worked{};
        for (const QsoRecord& r : entry.records)
            if (!r.deleted()) worked[static_cast<std::size_t>(ContestBandOfBand(r.band))] = true;
        c.perBand = std::count(worked.begin(), worked.end(), true) > 1;
    }
    return c;
}

// kAllContestBands accepts any band and a negative mode class any mode; a QSO must pass both
// tests.
bool ExportSlice::takes(const QsoRecord& r) const {
    if (band != kAllContestBands && ContestBandOfBand(r.band) != band) return false;
    if (modeClass >= 0 && ContestModeClass(r.mode) != modeClass) return false;
    return true;
}

ContestTally::ContestTally() = default;
ContestTally::~ContestTally() = default;
ContestTally::ContestTally(ContestTally&&) noexcept = default;

// A fresh scorer and statistics per call keep slices from sharing state. The tallied entries point
// into entry.records, so the entry must stay alive and unchanged while the tally is used.
ContestTally TallyContest(const ContestEntry& entry, const ExportSlice& slice) {
    ContestTally t;
    t.scorer = std::make_unique<ContestScorer>(CheckContext{entry.contest, {}});
    t.stats = std::make_unique<ContestStats>();
    for (const QsoRecord& r : entry.records) {
        if (r.deleted() || !slice.takes(r)) continue;
        const long dupesBefore = t.scorer->dupes();
        const EnteredMultipliers entered = t.scorer->addLogged(r);
        t.stats->add(r, entered, true);
        // A QSO is flagged as a duplicate when adding it raised the scorer's duplicate count.
        t.qsos.push_back({&r, t.scorer->dupes() > dupesBefore, entered.new1, entered.new2});
        // widest is the longest trimmed sent or received exchange over the slice.
        t.widest = std::max({t.widest, TrimmedLength(r.sentNr.view()), TrimmedLength(r.rcvdNr.view())});
    }
    // QTC points belong to the whole contest, so they are added only when the slice is neither
    // limited to a band nor to a mode class.
    if (slice.band == kAllContestBands && slice.modeClass < 0) t.scorer->addQtcPoints(entry.qtcs);
    return t;
}

// CW and its variant share "CW", SSB and AM share "PH", and other modes write "DG" in 3.0 but four
// blanks in 2.0. The 2.0 forms are 4 wide with blanks so they fill their column.
std::string_view CabrilloMode(int mode, bool version3) {
    switch (static_cast<Mode>(mode)) {
    case Mode::Cw:
    case Mode::Ccw: return version3 ? "CW" : " CW ";
    case Mode::Ssb:
    case Mode::Am: return version3 ? "PH" : " PH ";
    case Mode::Rtty: return version3 ? "RY" : " RY ";
    case Mode::Fm: return version3 ? "FM" : " FM ";
    default: return version3 ? "DG" : "    ";
    }
}

// The exact kHz is written only when the header asks for it, for band indexes below 9 and strictly
// between 1.8 and 30 MHz, rounded, e.g. 14025499 Hz gives 14025. Otherwise 3.0 takes the band's
// table name, falling back to Hz/1000 or "0" for an unknown band, and 2.0 takes the contest band's
// name or 6 blanks.
std::string CabrilloFrequency(const QsoRecord& r, bool kHz, bool version3) {
    static constexpr std::array<std::string_view, 14> kBand2{"  1800", "  3500", "  7000", " 14000", " 21000",
                                                             " 28000", "    50", "   144", "   432", "  1296",
                                                             "  2304", "  3456", "  5760", "    10"};
    static constexpr std::array<std::string_view, 17> kBand3{"1800",  "3500", "7000", "10100", "14000", "18068",
                                                             "21000", "24890", "28000", "50",   "144",   "432",
                                                             "1.2G",  "2.3G", "3.4G", "5.7G", "10G"};
    if (kHz && r.band < 9 && r.frequencyHz > 1800000 && r.frequencyHz < 30000000) {
        const long long khz = std::llround(static_cast<double>(r.frequencyHz) / 1000.0);
        return version3 ? std::to_string(khz) : RightAligned(std::to_string(khz), 6);
    }
    if (version3) {
        if (r.band < kUnknownBand) return std::string(kBand3[r.band]);
        return r.frequencyHz > 0 ? std::to_string(r.frequencyHz / 1000) : "0";
    }
    const int cb = ContestBandOfBand(r.band);
    return cb < kAllContestBands ? std::string(kBand2[static_cast<std::size_t>(cb)]) : std::string(6, ' ');
}

std::string CabrilloText(const ExportContext& c, bool version3) {
    std::string out;
    if (version3) Cabrillo3Header(c, out);
    else Cabrillo2Header(c, out);
    if (!version3) {
        for (const TalliedQso& q : c.tally->qsos) Add(out, Cabrillo2Line(c, q));
    } else {
        // The robots read 3.0 lines in time order; a file written by several stations of a
        // network, or changed afterwards, may hold them otherwise.
        std::vector<const TalliedQso*> lines;
        for (const TalliedQso& q : c.tally->qsos) lines.push_back(&q);
        const auto moment = [](const TalliedQso* q) {
            const QsoRecord& r = *q->record;
            return std::tuple(r.date.year, r.date.month, r.date.day, r.utc1.hour, r.utc1.minute);
        };
        // Sorting is by minute only, and the stable sort keeps file order among QSOs of the same
        // minute.
        std::stable_sort(lines.begin(), lines.end(),
                         [&](const TalliedQso* a, const TalliedQso* b) { return moment(a) < moment(b); });
        for (const TalliedQso* q : lines) Add(out, Cabrillo3Line(c, *q));
    }
    if (c.entry->contest->hasQtc())
        for (const std::string& line : CabrilloQtcLines(c, version3)) Add(out, line);
    Add(out, "END-OF-LOG:");
    return out;
}

// The QTC text is split at line feeds and lines that do not parse are skipped. Each QTC takes its
// frequency from the tallied QSO on the same band nearest before or at its minute. Without one, a
// record holding only the band and its lower edge stands in.
std::vector<std::string> CabrilloQtcLines(const ExportContext& c, bool version3) {
    std::vector<std::string> lines;
    const std::string_view text = c.entry->qtcText;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::optional<QtcLine> l = ParseQtcLine(text.substr(at, end - at));
        // Moving past the line feed also moves past the end for the last line, which ends the
        // loop.
        at = end + 1;
        if (!l) continue;
        QsoRecord band;
        band.band = static_cast<std::uint8_t>(l->band);
        band.frequencyHz = BandLowerEdgeHz(l->band);
        const QsoRecord* with = &band;
        const long when = AbsoluteMinute(l->date, l->time);
        long nearest = -1;
        for (const TalliedQso& q : c.tally->qsos) {
            const QsoRecord& r = *q.record;
            if (r.band != l->band) continue;
            const long t = AbsoluteMinute(r.date, r.utc1);
            if (t > when) continue;
            const long apart = when - t;
            // With <=, among QSOs equally far back the last one in tally order wins.
            if (nearest < 0 || apart <= nearest) nearest = apart, with = &r;
        }
        const std::string frequency(TrimBlanks(CabrilloFrequency(*with, c.header->kHz, version3)));
        const std::string mode(TrimBlanks(CabrilloMode(l->mode, version3)));
        lines.push_back(CabrilloQtcLine(*l, NormaliseQtc(l->qtc), c.header->call, frequency, mode));
    }
    return lines;
}

// Gives, in whole percent rounded down, the part of the product M*P that disappears when m is
// taken from M and p from P. For example, M=100, P=1000, m=10 and p=100 give
// (100000-81000)*100/100000 = 19. The result is 0 when either total is not positive.
long long HourResult(long long M, long long P, long long m, long long p) {
    if (M <= 0 || P <= 0) return 0;
    return (M * P - (M - m) * (P - p)) * 100 / (M * P);
}

}  // namespace orvane
