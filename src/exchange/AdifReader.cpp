#include "exchange/AdifReader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/Bands.h"
#include "base/Cp1252.h"
#include "base/DateTime.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "exchange/AdifBands.h"
#include "exchange/AdifEncoding.h"
#include "exchange/AdifModes.h"
#include "log/IotaReference.h"
#include "log/QsoRecordOps.h"
#include "log/RemarkConventions.h"

namespace orvane {

namespace {

constexpr std::size_t kKeep = 50;
// The longest value kept whole among the fields the record cannot hold.
constexpr long kLongestValue = 1'000'000;
// Up to the top of the submillimetre band (7500 GHz) in kHz.
constexpr std::int64_t kMaxKHz = 7'500'000'000;

// PROP_MODE tells a satellite QSO and APP_ORVANE_MODE the CCW mode, which ADIF has no name for,
// so that the program's own exports read back as they were written.
constexpr std::array<std::string_view, 37> kRecognised{
    "BAND", "FREQ", "QSO_DATE", "YEAR", "MONTH", "DAY", "TIME_ON", "TIME_OFF", "MODE", "CALL", "RST_RCVD",
    "RST_SENT", "COMMENT", "CONTEST_ID", "DXCC", "NAME", "QTH", "SRX", "STX", "QSL_VIA", "IOTA", "STATE",
    "APP_LOGGER32_CNTY", "APP_LOGGER32_USER_1", "CNTY", "GRIDSQUARE", "QSL_RCVD", "QSL_SENT", "QSL_SENT_VIA",
    "TX_PWR", "CQZ", "ITUZ", "PROP_MODE", "APP_ORVANE_MODE", "SUBMODE", "SRX_STRING", "STX_STRING"};

// The place of a recognised field's name in kRecognised, for the record's lookups by name at
// compile time; kRecognised.size() for a name the record does not read.
constexpr std::size_t RecognisedIndex(std::string_view name) {
    for (std::size_t i = 0; i < kRecognised.size(); ++i)
        if (kRecognised[i] == name) return i;
    return kRecognised.size();
}

consteval std::size_t Field(std::string_view name) {
    const std::size_t i = RecognisedIndex(name);
    if (i == kRecognised.size()) throw "not a recognised ADIF field";
    return i;
}

// The values of the recognised fields of one record, by their place in kRecognised.
using RecognisedValues = std::array<std::string, kRecognised.size()>;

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

bool IsRecognised(std::string_view name) { return RecognisedIndex(name) < kRecognised.size(); }

// Whether a comment already begins with the name of an "other" mode, as the program's own
// export writes it (the remarks whole, their first word being the mode): "FT8 TNX" with MODE
// FT8 stays "FT8 TNX". A six-character MODE may be the cut form of a longer first word
// ("OLIVIA8").
bool CommentNamesMode(std::string_view comment, std::string_view mode) {
    std::string_view word = comment.substr(0, comment.find(' '));
    if (word == mode) return true;
    return mode.size() == 6 && word.size() > 6 && word.substr(0, 6) == mode;
}

// The mode of a record's table whose ADIF name is exactly this one (CCW and "other" have none).
int TableMode(std::string_view name) {
    for (int m = 0; m < kOtherMode; ++m)
        if (!kModes[static_cast<std::size_t>(m)].adifName.empty() && kModes[static_cast<std::size_t>(m)].adifName == name)
            return m;
    return -1;
}

struct ModeChoice {
    int index;
    std::string name;  // the name of an "other" mode, the first word of the remarks
};

ModeChoice ChooseMode(std::string mode, const std::string& submode) {
    if (mode == "PR") mode = "PKT";
    // A submode is the mode on the air (FT4, JS8, C4FM): an "other" mode of that name. Only
    // the sidebands of SSB leave SSB as it is.
    if (!submode.empty() && LookUpAdifMode(submode).parent != "SSB") return {kOtherMode, submode};
    if (mode.empty()) return {kOtherMode, submode.empty() ? std::string(kUnknownModeName) : submode};
    if (int m = TableMode(mode); m >= 0) return {m, mode};
    // What ADIF knows is taken by its name, so that C4FM is not FM. A submode written as the
    // mode, as older files do, is its mode when it carries that mode's name (PSK31, PCW,
    // FMHELL) or is a sideband (USB); any other stays the mode it is (FT4, JS8, C4FM).
    if (AdifModeName adif = LookUpAdifMode(mode); adif.known) {
        const int parent = TableMode(adif.parent);
        if (parent >= 0 && (adif.parent == "SSB" || mode.find(adif.parent) != std::string::npos)) return {parent, mode};
        return {kOtherMode, mode};
    }
    // A name ADIF does not know: the first table mode it holds ("PSK31X" is PSK), else itself.
    for (int m = 0; m < kOtherMode; ++m) {
        std::string_view name = kModes[static_cast<std::size_t>(m)].adifName;
        if (!name.empty() && mode.find(name) != std::string::npos) return {m, mode};
    }
    return {kOtherMode, mode};
}

}  // namespace

std::optional<std::int64_t> ParseAdifFrequency(std::string_view text) {
    text = TrimBlanks(text);
    std::int64_t whole = 0;
    std::size_t i = 0;
    // Up to the separator everything but digits is passed over, as older writers put blanks
    // and letters there ("14 025", "14.025 MHz" is not one of them).
    for (; i < text.size() && text[i] != '.' && text[i] != ','; ++i) {
        if (text[i] < '0' || text[i] > '9') continue;
        whole = whole * 10 + (text[i] - '0');
        if (whole > kMaxKHz) return std::nullopt;
    }
    const bool separator = i < text.size();
    std::int64_t hz = 0;
    if (separator) {
        // MHz to the hertz: six decimals are kept, further ones are below a hertz.
        std::int64_t fraction = 0;
        int decimals = 0;
        for (++i; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            if (decimals < 6) fraction = fraction * 10 + (text[i] - '0'), ++decimals;
        }
        for (; decimals < 6; ++decimals) fraction *= 10;
        hz = whole * 1'000'000 + fraction;
    } else {
        // Without a separator a small number is MHz ("14", "144", "1296"), a larger one kHz.
        hz = whole < 1800 ? whole * 1'000'000 : whole * 1000;
    }
    if (hz <= 0 || hz > kMaxKHz * 1000) return std::nullopt;
    return hz;
}

std::optional<long> ParseAdifPower(std::string_view text) {
    text = TrimBlanks(text);
    std::size_t i = 0;
    // In milliwatts, so that "1.5kW" is 1500 W; the record holds whole watts.
    std::int64_t milli = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) {
        milli = milli * 10 + (text[i] - '0');
        if (milli > 9'999'999) return std::nullopt;
    }
    milli *= 1000;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        std::int64_t scale = 100;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) {
            milli += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    if (!digits) return std::nullopt;
    const std::string unit = UpperText(TrimBlanks(text.substr(i)));
    // "100W", "100 watts", "1.5kW": a unit of letters after the number.
    if (unit == "KW") milli *= 1000;
    else if (!std::all_of(unit.begin(), unit.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return std::nullopt;
    if (milli / 1000 > 9999) return std::nullopt;
    return static_cast<long>(milli / 1000);
}

namespace {

// Whether text begins with a tag: "<NAME:LENGTH" or "<EOR>" / "<EOH>" in any case.
bool BeginsTag(std::string_view text) {
    std::size_t i = 1;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
    if (i == 1 || i >= text.size()) return false;
    if (text[i] == '>') {
        const std::string name = UpperText(text.substr(1, i - 1));
        return name == "EOR" || name == "EOH";
    }
    return text[i] == ':' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
}

// The fields of a record text, each handed to store(name, value) as views into the text:
// names of up to keep characters, values of up to keep characters (all of the declared length
// is read), fields longer than maxLength or empty passed over.
template <class Store>
void ScanFields(std::string_view text, long maxLength, std::size_t keep, bool utf8, Store store) {
    // Where a value of n characters that begins at from ends: the next tag or the end of the
    // text follows, after blanks and line breaks.
    auto endsAtTag = [text](std::size_t end) {
        while (end < text.size() && (text[end] == ' ' || text[end] == '\r' || text[end] == '\n' || text[end] == '\t'))
            ++end;
        return end >= text.size() || BeginsTag(text.substr(end));
    };
    // Between fields, in a field's name, in its length, in its type.
    enum class State { Outside, Name, Length, Type };
    State state = State::Outside;
    std::size_t nameFrom = 0, lengthFrom = 0;
    std::string_view name, length;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            state = State::Name;
            nameFrom = i + 1;
            continue;
        }
        switch (state) {
            case State::Name:
                if (c == ':') {
                    name = text.substr(nameFrom, std::min(i - nameFrom, keep));
                    state = State::Length;
                    lengthFrom = i + 1;
                }
                break;
            case State::Length:
            case State::Type:
                if (c == ':' && state == State::Length) {
                    length = text.substr(lengthFrom, i - lengthFrom);
                    state = State::Type;
                } else if (c == '>') {
                    if (state == State::Length) length = text.substr(lengthFrom, i - lengthFrom);
                    auto n = Whole(length);
                    if (!n || *n == 0 || *n > maxLength) {
                        state = State::Outside;
                        break;
                    }
                    long declared = *n;
                    // A UTF-8 file counts bytes or characters: the count after which the next
                    // tag follows is the file's.
                    if (utf8) {
                        std::size_t end = i + 1;
                        for (long k = 0; k < declared && end < text.size(); ++k)
                            for (++end; end < text.size() && IsUtf8Continuation(text[end]);) ++end;
                        const std::size_t byBytes = std::min(text.size(), i + 1 + static_cast<std::size_t>(declared));
                        if (end != byBytes && !endsAtTag(byBytes) && endsAtTag(end))
                            declared = static_cast<long>(end - i - 1);
                    }
                    // A declared length that runs into the next tag ends before it; a "<" that
                    // begins no tag ("> 10 W & < 100 W") is part of the value.
                    for (std::size_t next = text.find('<', i + 1);
                         next != std::string_view::npos && static_cast<long>(next - i - 1) < declared;
                         next = text.find('<', next + 1)) {
                        if (BeginsTag(text.substr(next))) {
                            declared = static_cast<long>(next - i - 1);
                            break;
                        }
                    }
                    // The value whole at once: what the text holds of the declared length
                    // (within its length a value takes any character, "<" too).
                    const std::size_t take = std::min(static_cast<std::size_t>(declared), text.size() - (i + 1));
                    store(name, text.substr(i + 1, std::min(take, keep)));
                    i += take;
                    state = State::Outside;
                }
                break;
            case State::Outside: break;
        }
    }
}

}  // namespace

std::map<std::string, std::string> TokenizeAdifRecord(std::string_view text, bool utf8) {
    std::map<std::string, std::string> fields;
    ScanFields(text, 255, kKeep, utf8, [&fields](std::string_view name, std::string_view value) {
        if (IsRecognised(name)) fields[std::string(name)] = Cut(value, kKeep);
    });
    return fields;
}

namespace {

// As TokenizeAdifRecord, into the places of the recognised names (the last field of a name wins).
void TokenizeRecognised(std::string_view text, bool utf8, RecognisedValues& values) {
    ScanFields(text, 255, kKeep, utf8, [&values](std::string_view name, std::string_view value) {
        if (std::size_t i = RecognisedIndex(name); i < values.size()) values[i] = Cut(value, kKeep);
    });
}

}  // namespace

std::vector<AdifField> TokenizeAdifFields(std::string_view text, bool utf8) {
    std::vector<AdifField> fields;
    ScanFields(text, kLongestValue, kLongestValue, utf8, [&fields](std::string_view name, std::string_view value) {
        if (!name.empty() && !value.empty()) fields.push_back({UpperText(name), std::string(value)});
    });
    return fields;
}

void AdifReader::reset() {
    carry_.clear();
    raw_.clear();
    lines_.clear();
    start_ = 0;
    eorFrom_ = eohFrom_ = 0;
    headerDone_ = false;
}

bool AdifReader::ReadAdifRecord(std::string& line, bool convertContests, QsoRecord& rec, bool& error,
                                std::string_view lineEnd) {
    error = false;
    notes_.clear();
    std::string_view trimmed = TrimBlanks(line);
    if (!trimmed.empty()) {
        // What went before the unread text is done with, in both texts.
        const std::size_t rawDone = start_ < carry_.size() ? rawAt(start_) : raw_.size();
        raw_.erase(0, rawDone);
        if (start_ < carry_.size()) {
            // The line the unread text begins in now begins with it.
            std::size_t first = 0;
            while (first + 1 < lines_.size() && lines_[first + 1].carryFrom <= start_) ++first;
            lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(first));
            lines_[0] = {start_, rawDone};
            for (LineAt& l : lines_) l = {l.carryFrom - start_, l.rawFrom - rawDone};
        } else {
            lines_.clear();
        }
        carry_.erase(0, start_);
        eorFrom_ -= std::min(eorFrom_, start_);
        eohFrom_ -= std::min(eohFrom_, start_);
        start_ = 0;
        std::size_t from = carry_.size();
        const std::size_t rawFrom = raw_.size() + static_cast<std::size_t>(trimmed.data() - line.data());
        lines_.push_back({from, rawFrom});
        if (utf8_) {
            // Byte-wise upper-casing of Windows-1252 letters would break UTF-8 sequences.
            for (char c : trimmed) carry_ += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        } else {
            carry_ += UpperText(trimmed);
        }
        // NUL and the other control characters never reach a field: each becomes a blank, so
        // that the declared lengths still count the same bytes.
        for (std::size_t i = from; i < carry_.size(); ++i)
            if (static_cast<unsigned char>(carry_[i]) < 0x20 || carry_[i] == '\x7f') carry_[i] = ' ';
    }
    // The text as written, with its blanks and line breaks: the fields the record cannot hold
    // keep their values byte for byte (a multi-line address, a blank the length counts).
    if (!line.empty() || !lineEnd.empty()) {
        raw_ += line;
        raw_ += lineEnd;
    }
    line.clear();
    // The searches go on where the last one stopped (less a tag's length, for a tag split
    // between lines): a file that closes no record stays linear in its size.
    auto find = [this](std::string_view tag, std::size_t& from) {
        std::size_t at = carry_.find(tag, std::max(from, start_));
        from = at != std::string::npos ? at : carry_.size() >= tag.size() ? carry_.size() - tag.size() + 1 : 0;
        return at;
    };
    if (!headerDone_) {
        if (std::size_t eoh = find("<EOH>", eohFrom_); eoh != std::string::npos) {
            start_ = eoh + 5;
            headerDone_ = true;
        }
    }
    // An empty record ("<EOR><EOR>") is passed over, not taken for the end of the text: the
    // records behind it would wait for a line that never comes.
    std::string recordText;
    std::string_view originalText;
    while (recordText.empty()) {
        std::size_t eor = find("<EOR>", eorFrom_);
        if (eor == std::string::npos) return false;
        recordText = TrimBlanks(std::string_view(carry_).substr(start_, eor - start_));
        if (start_ < eor) originalText = std::string_view(raw_).substr(rawAt(start_), rawAt(eor) - rawAt(start_));
        start_ = eor + 5;
        while (start_ < carry_.size() && carry_[start_] == ' ') ++start_;
    }
    // Text before the first record of a file without "<EOH>" is no header: it stays part of
    // the record text and the tokenizer passes over it.
    headerDone_ = true;

    std::string message;
    error = true;
    notes_.clear();
    if (!build(recordText, convertContests, rec, message, notes_)) {
        notes_.clear();
        line = message + recordText;
        return true;
    }
    for (std::string& note : notes_) note += recordText;
    // Read into fields only when asked for: the check of a file never needs them.
    fieldsText_.assign(originalText);
    fieldsRead_ = false;
    error = false;
    return true;
}

std::size_t AdifReader::rawAt(std::size_t carryAt) const {
    // The last line that begins at or before carryAt: its characters stand one to one.
    auto after = std::upper_bound(lines_.begin(), lines_.end(), carryAt,
                                  [](std::size_t at, const LineAt& l) { return at < l.carryFrom; });
    const LineAt& line = *std::prev(after);
    return line.rawFrom + (carryAt - line.carryFrom);
}

const std::vector<AdifField>& AdifReader::fields() {
    if (!fieldsRead_) {
        // Read into the fields of the last record: their texts keep their room (an import
        // asks this of every QSO).
        std::size_t count = 0;
        ScanFields(fieldsText_, kLongestValue, kLongestValue, utf8_, [this, &count](std::string_view name, std::string_view value) {
            if (name.empty() || value.empty()) return;
            if (count == fields_.size()) fields_.emplace_back();
            AdifField& f = fields_[count++];
            f.name.assign(name);
            UpperTextInPlace(f.name);
            f.value.assign(value);
        });
        fields_.resize(count);
        fieldsRead_ = true;
    }
    return fields_;
}

std::string AdifReader::unclosedRecord() {
    std::string_view rest = TrimBlanks(std::string_view(carry_).substr(start_));
    // Only a field ("<NAME:LENGTH>") makes a record: "<EOF>" and notes after the last record don't.
    // A field is a "<", later a ":" with no ">" between them, and a ">" after that; one pass,
    // so that a text of many "<" without ">" stays linear.
    bool field = false, open = false, colon = false;
    for (std::size_t i = 0; i < rest.size() && !field; ++i) {
        char c = rest[i];
        if (c == '<') open = true;
        else if (c == ':' && open) colon = true;
        else if (c == '>') {
            field = colon;
            open = colon = false;
        }
    }
    std::string text = field ? std::string(rest.substr(0, 200)) : std::string();
    carry_.clear();
    raw_.clear();
    lines_.clear();
    start_ = 0;
    eorFrom_ = eohFrom_ = 0;
    return text;
}

bool AdifReader::build(std::string_view recordText, bool convertContests, QsoRecord& rec, std::string& message,
                       std::vector<std::string>& notes) const {
    RecognisedValues f;
    TokenizeRecognised(recordText, utf8_, f);
    // The record holds Windows-1252: a UTF-8 file's text is converted (what it cannot hold
    // becomes "?"; the text as written stays among the extra fields).
    if (utf8_)
        for (std::string& value : f)
            if (!value.empty()) value = UpperText(Utf8ToCp1252(value));
    auto get = [&f](std::size_t field) -> const std::string& { return f[field]; };

    // 1. Mode: never a reason to refuse a QSO any more.
    const ModeChoice chosen = ChooseMode(get(Field("MODE")), get(Field("SUBMODE")));
    int modeIndex = chosen.index;
    const std::string& mode = chosen.name;
    // A satellite QSO keeps its mode on the air (FM stays FM, FT8 stays FT8); the satellite
    // goes into the remarks as their mark, from which the export writes PROP_MODE again.
    const bool satellite = get(Field("PROP_MODE")) == "SAT";
    const int reportMode = modeIndex;
    if (modeIndex == 0 && get(Field("APP_ORVANE_MODE")) == "CCW") modeIndex = kCcwModeIndex;

    // 2. Band and frequency: a band the record has no place for is the unknown band with
    // its frequency, from FREQ or else the lower edge of the ADIF band named.
    int band = kUnknownBand;
    std::int64_t hz = 0;
    if (auto freq = ParseAdifFrequency(get(Field("FREQ")))) {
        hz = *freq;
        band = BandOfFrequency(hz);
    } else if (std::string name = get(Field("BAND")); !name.empty()) {
        for (int b = 0; b < kUnknownBand; ++b)
            if (kBands[static_cast<std::size_t>(b)].adifName == name) band = b;
        if (band == kUnknownBand)
            if (const AdifBand* adif = AdifBandByName(name)) hz = adif->lowHz;
    }

    // 3. Date.
    std::string date = get(Field("QSO_DATE"));
    if (date.empty()) {
        auto two = [](std::string v) { return v.size() == 1 ? "0" + v : v; };
        date = get(Field("YEAR")) + two(get(Field("MONTH"))) + two(get(Field("DAY")));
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
    if (!readTime(get(Field("TIME_ON")), on)) return false;

    // 5. Power: a power that cannot be read costs the QSO its power, never the QSO.
    long power = 0;
    if (std::string p = get(Field("TX_PWR")); !p.empty()) {
        if (auto watts = ParseAdifPower(p)) power = *watts;
        else notes.push_back(std::string(adifmsg::kWrongPower));
    }
    // 6. End time.
    if (std::string t = get(Field("TIME_OFF")); t.empty()) off = on;
    else if (!readTime(t, off)) return false;

    // 7. Call.
    std::string call = get(Field("CALL"));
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
    report(get(Field("RST_SENT")), rec.sentRst, rec.sentNr);
    report(get(Field("RST_RCVD")), rec.rcvdRst, rec.rcvdNr);
    if (std::string stx = get(Field("STX")); !stx.empty()) rec.sentNr = stx.substr(0, 19);
    if (std::string srx = get(Field("SRX")); !srx.empty()) rec.rcvdNr = srx.substr(0, 19);
    // Contest loggers write an exchange that is no plain number ("14 DL", "599 001 JN58") into
    // the string fields: it is the whole exchange.
    if (std::string stx = get(Field("STX_STRING")); !stx.empty()) rec.sentNr = stx.substr(0, 19);
    if (std::string srx = get(Field("SRX_STRING")); !srx.empty()) rec.rcvdNr = srx.substr(0, 19);
    rec.qth = get(Field("QTH"));
    rec.name = get(Field("NAME"));
    std::string remarks = get(Field("COMMENT"));
    if (modeIndex == kOtherMode && !CommentNamesMode(remarks, mode)) remarks = mode + " " + remarks;
    std::string contest = get(Field("CONTEST_ID"));
    if (contest == "NO EVENT") contest.clear();
    rec.ordinary = contest.empty() || convertContests ? 1 : 0;
    if (TrimBlanks(remarks).empty()) remarks = contest;
    if (satellite && modeIndex != kSatelliteModeIndex) remarks = WithSatelliteMark(remarks, modeIndex == kOtherMode);
    rec.remarks = std::string(TrimBlanks(std::string_view(remarks).substr(0, 39)));
    if (std::string iota = get(Field("IOTA")); !iota.empty()) {
        if (iota.size() == 5 && iota.find('-') == std::string::npos) iota.insert(2, "-");
        if (auto found = FindIotaInText(iota)) rec.iotaNumber = found->ref.number, rec.iotaContinent = found->ref.continent;
    }
    rec.district = get(Field("STATE"));
    rec.locator = get(Field("GRIDSQUARE"));
    rec.manager = get(Field("QSL_VIA"));
    rec.power = static_cast<std::uint16_t>(power);
    rec.qslFlags = 0;
    if (get(Field("QSL_RCVD")) == "Y") rec.qslFlags |= qsl::kReceived;
    if (get(Field("QSL_SENT")) == "Y") rec.qslFlags |= qsl::kSent;
    if (get(Field("QSL_SENT_VIA")) == "D") rec.cba = 1;
    if (auto dxcc = Whole(get(Field("DXCC"))); dxcc && *dxcc >= 1 && *dxcc <= 998 && context_.entityOfDxcc) {
        if (auto entity = context_.entityOfDxcc(static_cast<int>(*dxcc))) {
            rec.country = entity->prefix;
            rec.continent = entity->continent;
        }
    }
    if (rec.country.view() == "DL") {
        std::string l32 = get(Field("APP_LOGGER32_CNTY"));
        if (l32.empty()) l32 = get(Field("APP_LOGGER32_USER_1"));
        if (!l32.empty()) rec.district = l32;
    }
    std::string cnty = get(Field("CNTY"));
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
    rec.cq = zone(Whole(get(Field("CQZ"))), 40);
    rec.itu = zone(Whole(get(Field("ITUZ"))), 90);
    return true;
}

}  // namespace orvane
