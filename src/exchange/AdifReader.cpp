#include "exchange/AdifReader.h"

#include <algorithm>
#include <array>

#include "base/Bands.h"
#include "base/DateTime.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"
#include "log/QsoRecordOps.h"
#include "log/RemarkConventions.h"

namespace orvane {

namespace {

constexpr std::size_t kKeep = 50;
// Up to the 3 cm band (10.5 GHz) in kHz, so that the program's own exports read back.
constexpr std::int64_t kMaxKHz = 10'500'000;

// PROP_MODE tells a satellite QSO and APP_ORVANE_MODE the CCW mode, which ADIF has no name for,
// so that the program's own exports read back as they were written.
constexpr std::array<std::string_view, 34> kRecognised{
    "BAND", "FREQ", "QSO_DATE", "YEAR", "MONTH", "DAY", "TIME_ON", "TIME_OFF", "MODE", "CALL", "RST_RCVD",
    "RST_SENT", "COMMENT", "CONTEST_ID", "DXCC", "NAME", "QTH", "SRX", "STX", "QSL_VIA", "IOTA", "STATE",
    "APP_LOGGER32_CNTY", "APP_LOGGER32_USER_1", "CNTY", "GRIDSQUARE", "QSL_RCVD", "QSL_SENT", "QSL_SENT_VIA",
    "TX_PWR", "CQZ", "ITUZ", "PROP_MODE", "APP_ORVANE_MODE"};

// A whole number of digits only (after trimming); nullopt otherwise or when too long.
std::optional<long> Whole(std::string_view s) {
    s = TrimBlanks(s);
    if (s.empty() || s.size() > 9) return std::nullopt;
    long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string Cut(std::string_view s, std::size_t n) { return std::string(TrimBlanks(s).substr(0, n)); }

bool IsRecognised(std::string_view name) {
    return std::find(kRecognised.begin(), kRecognised.end(), name) != kRecognised.end();
}

// Whether a comment already begins with the name of an "other" mode, as the program's own
// export writes it (the remarks whole, their first word being the mode): "FT8 TNX" with MODE
// FT8 stays "FT8 TNX". A six-character MODE may be the cut form of a longer first word
// ("OLIVIA8").
bool CommentNamesMode(std::string_view comment, std::string_view mode) {
    std::string_view word = comment.substr(0, comment.find(' '));
    if (word == mode) return true;
    return mode.size() == 6 && word.size() > 6 && word.substr(0, 6) == mode;
}

}  // namespace

std::optional<std::int64_t> ParseAdifFrequency(std::string_view text) {
    text = TrimBlanks(text);
    std::string digits;
    std::size_t i = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' || text[i] == ',') {
            separator = true;
            break;
        }
        if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    }
    if (separator) {
        std::string decimals(text.substr(i + 1, 3));
        while (decimals.size() < 3) decimals += '0';
        digits += decimals;
    }
    auto value = Whole(digits);
    if (!value || *value < 1 || *value > kMaxKHz) return std::nullopt;
    // Without a separator a small number is MHz ("14", "144", "1296"); with one the text
    // already is in kHz ("0.475" is 475 kHz).
    if (!separator && *value < 1800) return std::int64_t{*value} * 1'000'000;
    return std::int64_t{*value} * 1000;
}

std::map<std::string, std::string> TokenizeAdifRecord(std::string_view text) {
    std::map<std::string, std::string> fields;
    // Between fields, in a field's name, in its length, in its type, in its value.
    enum class State { Outside, Name, Length, Type, Value };
    State state = State::Outside;
    std::string name, length, type, value;
    long declared = 0, consumed = 0;
    auto store = [&] {
        if (IsRecognised(name)) fields[name] = Cut(value, kKeep);
        state = State::Outside;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<') {
            // A field cut short by the end of its text keeps what it has.
            if (state == State::Value) store();
            state = State::Name;
            name.clear();
            continue;
        }
        switch (state) {
            case State::Name:
                if (c == ':') {
                    state = State::Length;
                    length.clear();
                } else if (name.size() < kKeep) {
                    name += c;
                }
                break;
            case State::Length:
            case State::Type:
                if (c == ':' && state == State::Length) {
                    state = State::Type;
                    type.clear();
                } else if (c == '>') {
                    auto n = Whole(length);
                    if (!n || *n == 0 || *n > 255) {
                        state = State::Outside;
                        break;
                    }
                    declared = *n;
                    // A declared length that runs into the next tag ends before it.
                    std::size_t next = text.find('<', i + 1);
                    if (next != std::string_view::npos && static_cast<long>(next - i - 1) < declared)
                        declared = static_cast<long>(next - i - 1);
                    state = State::Value;
                    value.clear();
                    consumed = 0;
                    if (declared == 0) store();
                } else if (state == State::Length && length.size() < kKeep) {
                    length += c;
                } else if (state == State::Type && type.size() < kKeep) {
                    type += c;
                }
                break;
            case State::Value:
                // Only the first 50 characters are kept, but all of the declared length is read.
                if (value.size() < kKeep) value += c;
                if (++consumed >= declared) store();
                break;
            case State::Outside: break;
        }
    }
    if (state == State::Value) store();
    return fields;
}

void AdifReader::reset() {
    carry_.clear();
    start_ = 0;
    headerDone_ = false;
}

bool AdifReader::ReadAdifRecord(std::string& line, bool convertContests, QsoRecord& rec, bool& error) {
    error = false;
    std::string_view trimmed = TrimBlanks(line);
    if (!trimmed.empty()) {
        carry_.erase(0, start_);
        start_ = 0;
        carry_ += UpperText(trimmed);
    }
    line.clear();
    if (!headerDone_) {
        if (std::size_t eoh = carry_.find("<EOH>", start_); eoh != std::string::npos) {
            start_ = eoh + 5;
            headerDone_ = true;
        }
    }
    // An empty record ("<EOR><EOR>") is passed over, not taken for the end of the text: the
    // records behind it would wait for a line that never comes.
    std::string recordText;
    while (recordText.empty()) {
        std::size_t eor = carry_.find("<EOR>", start_);
        if (eor == std::string::npos) return false;
        recordText = TrimBlanks(std::string_view(carry_).substr(start_, eor - start_));
        start_ = eor + 5;
        while (start_ < carry_.size() && carry_[start_] == ' ') ++start_;
    }
    // Text before the first record of a file without "<EOH>" is no header: it stays part of
    // the record text and the tokenizer passes over it.
    headerDone_ = true;

    std::string message;
    error = true;
    if (!build(recordText, convertContests, rec, message)) {
        line = message + recordText;
        return true;
    }
    error = false;
    return true;
}

std::string AdifReader::unclosedRecord() {
    std::string_view rest = TrimBlanks(std::string_view(carry_).substr(start_));
    // Only a field ("<NAME:LENGTH>") makes a record: "<EOF>" and notes after the last record don't.
    bool field = false;
    for (std::size_t lt = rest.find('<'); lt != std::string_view::npos && !field; lt = rest.find('<', lt + 1)) {
        std::size_t gt = rest.find('>', lt);
        std::size_t colon = rest.find(':', lt);
        field = gt != std::string_view::npos && colon < gt;
    }
    std::string text = field ? std::string(rest.substr(0, 200)) : std::string();
    carry_.clear();
    start_ = 0;
    return text;
}

bool AdifReader::build(std::string_view recordText, bool convertContests, QsoRecord& rec,
                       std::string& message) const {
    auto f = TokenizeAdifRecord(recordText);
    auto get = [&f](const char* name) -> std::string {
        auto it = f.find(name);
        return it == f.end() ? std::string() : it->second;
    };

    // 1. Mode.
    std::string mode = get("MODE");
    if (mode == "PR") mode = "PKT";
    int modeIndex = -1;
    for (int m = 0; m < kOtherMode && !mode.empty(); ++m) {
        std::string_view name = kModes[static_cast<std::size_t>(m)].adifName;
        if (!name.empty() && mode.find(name) != std::string::npos) {
            modeIndex = m;
            break;
        }
    }
    if (modeIndex < 0 && mode.size() >= 3 && mode.size() <= 6) modeIndex = kOtherMode;
    if (modeIndex < 0) return message = adifmsg::kUnknownMode, false;
    // A satellite QSO keeps its mode on the air (FM stays FM, FT8 stays FT8); the satellite
    // goes into the remarks as their mark, from which the export writes PROP_MODE again.
    const bool satellite = get("PROP_MODE") == "SAT";
    const int reportMode = modeIndex;
    if (modeIndex == 0 && get("APP_ORVANE_MODE") == "CCW") modeIndex = kCcwModeIndex;

    // 2. Band and frequency.
    int band = -1;
    std::int64_t hz = 0;
    if (auto freq = ParseAdifFrequency(get("FREQ"))) {
        hz = *freq;
        band = BandOfFrequency(hz);
    } else {
        std::string name = get("BAND");
        for (int b = 0; b < kUnknownBand && !name.empty(); ++b)
            if (kBands[static_cast<std::size_t>(b)].adifName == name) band = b;
    }
    if (band < 0) return message = adifmsg::kUnknownBandMessage, false;

    // 3. Date.
    std::string date = get("QSO_DATE");
    if (date.empty()) {
        auto two = [](std::string v) { return v.size() == 1 ? "0" + v : v; };
        date = get("YEAR") + two(get("MONTH")) + two(get("DAY"));
    }
    auto year = Whole(date.substr(0, std::min<std::size_t>(4, date.size())));
    if (date.size() < 4 || !year || *year < 1920 || *year > 2100) return message = adifmsg::kWrongYear, false;
    auto month = date.size() >= 6 ? Whole(date.substr(4, 2)) : std::nullopt;
    if (!month || *month < 1 || *month > 12) return message = adifmsg::kWrongMonth, false;
    auto day = date.size() >= 8 ? Whole(date.substr(6, 2)) : std::nullopt;
    // The real calendar: 31 February is refused.
    if (!day || !IsValidDate(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)))
        return message = adifmsg::kWrongDay, false;

    // 4. Begin time.
    auto readTime = [&message](const std::string& t, QsoTime& out) {
        auto h = t.size() >= 2 ? Whole(t.substr(0, 2)) : std::nullopt;
        if (!h || *h > 23) return message = adifmsg::kWrongHour, false;
        auto m = t.size() >= 4 ? Whole(t.substr(2, 2)) : std::nullopt;
        if (!m || *m > 59) return message = adifmsg::kWrongMinute, false;
        out = {static_cast<std::uint8_t>(*m), static_cast<std::uint8_t>(*h)};
        return true;
    };
    QsoTime on, off;
    if (!readTime(get("TIME_ON"), on)) return false;

    // 5. Power.
    long power = 0;
    if (std::string p = get("TX_PWR"); !p.empty()) {
        p = p.substr(0, p.find_first_of(".,"));
        auto v = Whole(p);
        if (!v || *v > 9999) return message = adifmsg::kWrongPower, false;
        power = *v;
    }

    // 6. End time.
    if (std::string t = get("TIME_OFF"); t.empty()) off = on;
    else if (!readTime(t, off)) return false;

    // 7. Call.
    std::string call = get("CALL");
    if (call.empty()) return message = adifmsg::kCallMissing, false;

    InitQsoRecord(rec, 0);
    rec.frequencyHz = hz;
    rec.stamp = 0;
    rec.callSign = call;
    rec.date = {static_cast<std::uint8_t>(*day), static_cast<std::uint8_t>(*month), static_cast<std::uint16_t>(*year)};
    rec.utc1 = on;
    rec.utc2 = off;
    rec.band = static_cast<std::uint8_t>(band);
    rec.mode = static_cast<std::uint8_t>(modeIndex);
    // The report is two characters in phone, three otherwise: "5915" is 59 and serial 15.
    const std::size_t rstWidth = RstClass(reportMode) == 1 ? 2 : 3;
    auto report = [&](const std::string& text, auto& rst, auto& nr) {
        if (text.empty()) {
            rst = RstClass(reportMode) == 1 ? "59" : "599";
            return;
        }
        rst = Cut(text.substr(0, rstWidth), 3);
        nr = text.size() > rstWidth ? Cut(text.substr(rstWidth), 19) : std::string();
    };
    report(get("RST_SENT"), rec.sentRst, rec.sentNr);
    report(get("RST_RCVD"), rec.rcvdRst, rec.rcvdNr);
    if (std::string stx = get("STX"); !stx.empty()) rec.sentNr = stx.substr(0, 19);
    if (std::string srx = get("SRX"); !srx.empty()) rec.rcvdNr = srx.substr(0, 19);
    rec.qth = get("QTH");
    rec.name = get("NAME");
    std::string remarks = get("COMMENT");
    if (modeIndex == kOtherMode && !CommentNamesMode(remarks, mode)) remarks = mode + " " + remarks;
    std::string contest = get("CONTEST_ID");
    if (contest == "NO EVENT") contest.clear();
    rec.ordinary = contest.empty() || convertContests ? 1 : 0;
    if (TrimBlanks(remarks).empty()) remarks = contest;
    if (satellite && modeIndex != kSatelliteModeIndex) remarks = WithSatelliteMark(remarks, modeIndex == kOtherMode);
    rec.remarks = std::string(remarks.substr(0, 39));
    if (std::string iota = get("IOTA"); !iota.empty()) {
        if (iota.size() == 5 && iota.find('-') == std::string::npos) iota.insert(2, "-");
        if (auto found = FindIotaInText(iota)) rec.iotaNumber = found->ref.number, rec.iotaContinent = found->ref.continent;
    }
    rec.district = get("STATE");
    rec.locator = get("GRIDSQUARE");
    rec.manager = get("QSL_VIA");
    rec.power = static_cast<std::uint16_t>(power);
    rec.qslFlags = 0;
    if (get("QSL_RCVD") == "Y") rec.qslFlags |= qsl::kReceived;
    if (get("QSL_SENT") == "Y") rec.qslFlags |= qsl::kSent;
    if (get("QSL_SENT_VIA") == "D") rec.cba = 1;
    if (auto dxcc = Whole(get("DXCC")); dxcc && *dxcc >= 1 && *dxcc <= 998 && context_.entityOfDxcc) {
        if (auto entity = context_.entityOfDxcc(static_cast<int>(*dxcc))) {
            rec.country = entity->prefix;
            rec.continent = entity->continent;
        }
    }
    if (rec.country.view() == "DL") {
        std::string l32 = get("APP_LOGGER32_CNTY");
        if (l32.empty()) l32 = get("APP_LOGGER32_USER_1");
        if (!l32.empty()) rec.district = l32;
    }
    std::string cnty = get("CNTY");
    std::string_view country = rec.country.view();
    if (!cnty.empty() && !country.empty() && country != "W" && country != "KL" && country != "KH6") {
        std::string district = rec.district.str();
        if (district.empty() || (district.size() < cnty.size() && cnty.find(district) != std::string::npos))
            rec.district = cnty;
    }
    if (rec.iotaNumber == 0) {
        if (auto found = FindIotaInText(rec.district.view())) {
            rec.iotaNumber = found->ref.number;
            rec.iotaContinent = found->ref.continent;
            std::string d = rec.district.str();
            d.erase(found->position, found->length);
            rec.district = std::string(TrimBlanks(d));
        }
    }
    auto zone = [](std::optional<long> v, long max) { return v && *v >= 1 && *v <= max ? static_cast<std::uint8_t>(*v) : std::uint8_t{0}; };
    rec.cq = zone(Whole(get("CQZ")), 40);
    rec.itu = zone(Whole(get("ITUZ")), 90);
    return true;
}

}  // namespace orvane
