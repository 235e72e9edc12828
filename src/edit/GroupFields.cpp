/*
 * Holds the per-field behaviour behind the group-modify table: a record's field as list text,
 * which typed characters are allowed, normalising and checking a new value, and writing it into a
 * record. Text fields are reached through WithTextField by index, so reading and writing share one
 * index-to-member mapping. All other fields are handled by switches on the index or on the table's
 * input kind. The expected order is GroupInputText, then CheckGroupInput, then ApplyGroupInput.
 * ApplyGroupInput does not re-check: it clears an unparsable IOTA and ignores an out-of-range
 * number.
 */
#include "edit/GroupFields.h"

#include <charconv>
#include <cstdio>

#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"

namespace orvane {

namespace {

// A mark's position here is its stored value, so GroupFieldText and ApplyGroupInput translate in
// both directions through this one table.
constexpr std::array<char, 4> kPrintMarks{' ', 'P', 'n', 'N'};

// Calls f with the counted string of a text field; false for the fields that are no text.
template <class Record, class F>
bool WithTextField(Record& rec, int field, F&& f) {
    // Indexes follow the order of kGroupFields. Locator (4) has its own input kind for checking
    // but is stored as text. Indexes 3, 6, 7, 13, 14, 16, 18 and 20 fall to default and are
    // handled by the callers' switches.
    switch (field) {
        case 0: f(rec.name); return true;
        case 1: f(rec.qth); return true;
        case 2: f(rec.remarks); return true;
        case 4: f(rec.locator); return true;
        case 5: f(rec.district); return true;
        case 8: f(rec.award1); return true;
        case 9: f(rec.count1); return true;
        case 10: f(rec.award2); return true;
        case 11: f(rec.count2); return true;
        case 12: f(rec.manager); return true;
        case 15: f(rec.cash); return true;
        case 17: f(rec.op); return true;
        case 19: f(rec.sentNr); return true;
        default: return false;
    }
}

bool ValidField(int field) { return field >= 0 && field < kGroupFieldCount; }

// Blank or empty text counts as 0. Anything after the digits, or a value beyond int, gives
// nullopt. For example, " 12 " gives 12 and "1a" gives nullopt.
std::optional<int> NumberOf(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return 0;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Also used for text that is not a number. For the CQ zone it reads "Value outside range of
// 0...40.".
std::string RangeMessage(const GroupField& f) {
    return "Value outside range of " + std::to_string(f.minimum) + "..." + std::to_string(f.maximum) + ".";
}

}  // namespace

std::string GroupFieldText(const QsoRecord& rec, int field) {
    std::string text;
    // The lambda takes a const reference because rec is const here, so nothing can be assigned.
    if (WithTextField(rec, field, [&](const auto& s) { text = std::string(TrimBlanks(s.view())); })) return text;
    char buf[16];
    switch (field) {
        case kGroupIota:
            // An IOTA number of 0 means no reference and lists as empty, which ScanGroupContents
            // turns into the empty-field entry.
            return rec.iotaNumber == 0 ? std::string() : IotaText({rec.iotaNumber, rec.iotaContinent});
        // Zones always show two digits, so a CQ zone of 5 lists as "05".
        case 6: std::snprintf(buf, sizeof buf, "%02u", unsigned{rec.cq}); return buf;
        case 7: std::snprintf(buf, sizeof buf, "%02u", unsigned{rec.itu}); return buf;
        case 13: return rec.ok ? "X" : "";
        case 14: return rec.cba ? "X" : "";
        case 16: return std::to_string(rec.power);
        case 18: return std::to_string(rec.txNr);
        case kGroupPrintMark: {
            const char mark = kPrintMarks[rec.printMark()];
            // The blank mark lists as empty text, the same as any other unset field.
            return mark == ' ' ? std::string() : std::string(1, mark);
        }
        default: return {};
    }
}

bool GroupCharAllowed(int field, std::size_t position, char c) {
    if (!ValidField(field)) return false;
    const GroupField& f = kGroupFields[static_cast<std::size_t>(field)];
    // Positions at or beyond the input length are refused, so the field's length caps typing.
    if (position >= static_cast<std::size_t>(f.length)) return false;
    const char up = UpperChar(c);
    const bool letter = up >= 'A' && up <= 'Z';
    switch (f.input) {
        case GroupInput::Iota: return letter || IsAsciiDigit(c) || c == '-';
        case GroupInput::Locator:
            // Field letters A-R, subsquare letters (and the extended pair's) A-X.
            return IsAsciiDigit(c) || (letter && (position >= 4 ? up <= 'X' : up <= 'R'));
        case GroupInput::Number: return IsAsciiDigit(c);
        case GroupInput::Flag: return true;
        case GroupInput::PrintMark:
            // Case-sensitive, because 'n' and 'N' are different marks: 'p' is refused.
            return c == ' ' || c == 'P' || c == 'n' || c == 'N';
        // Bytes from 0x80 up pass because of the unsigned cast; only control characters are
        // refused.
        case GroupInput::Text: return static_cast<unsigned char>(c) >= 0x20;
    }
    return false;
}

std::string GroupInputText(int field, std::string_view typed) {
    if (!ValidField(field)) return {};
    const GroupField& f = kGroupFields[static_cast<std::size_t>(field)];
    std::string text(typed.substr(0, static_cast<std::size_t>(f.length)));
    // The print mark keeps its case because 'n' and 'N' differ.
    if (f.input != GroupInput::PrintMark) UpperTextInPlace(text);
    return text;
}

// Returns nullopt to accept. An empty IOTA or locator is accepted and clears the field. A number
// is judged by NumberOf, which trims by itself. The print mark is judged untrimmed, so a single
// blank or empty text passes and "PP" is refused.
std::optional<std::string> CheckGroupInput(int field, std::string_view input) {
    if (!ValidField(field)) return std::string("No log field chosen.");
    const GroupField& f = kGroupFields[static_cast<std::size_t>(field)];
    const std::string_view trimmed = TrimBlanks(input);
    switch (f.input) {
        case GroupInput::Iota:
            if (!trimmed.empty() && !ParseIota(trimmed)) return std::string(groupmsg::kBadIota);
            return std::nullopt;
        case GroupInput::Locator:
            if (!trimmed.empty() && !IsValidLocator(trimmed)) return std::string(groupmsg::kBadLocator);
            return std::nullopt;
        case GroupInput::Number: {
            const auto n = NumberOf(input);
            if (!n || *n < f.minimum || *n > f.maximum) return RangeMessage(f);
            return std::nullopt;
        }
        case GroupInput::Flag:
            // Input from GroupInputText is already upper case, so a typed "x" arrives here as "X".
            if (!trimmed.empty() && trimmed != "X") return std::string("Only \"X\" or nothing.");
            return std::nullopt;
        case GroupInput::PrintMark:
            if (input.size() > 1 || (input.size() == 1 && input[0] != ' ' && input[0] != 'P' && input[0] != 'n' &&
                                     input[0] != 'N'))
                return std::string(groupmsg::kBadPrintMark);
            return std::nullopt;
        case GroupInput::Text: return std::nullopt;
    }
    return std::nullopt;
}

void ApplyGroupInput(QsoRecord& rec, int field, std::string_view input, bool append) {
    if (!ValidField(field)) return;
    const GroupField& f = kGroupFields[static_cast<std::size_t>(field)];
    const std::string_view trimmed = TrimBlanks(input);
    // Text fields take the untrimmed input. Appending happens only for appendable fields; the old
    // value is trimmed and joined with one blank, or replaced when it is empty.
    const bool text = WithTextField(rec, field, [&](auto& s) {
        std::string value(input);
        if (append && f.appendable) {
            const std::string_view old = TrimBlanks(s.view());
            value = old.empty() ? std::string(input) : std::string(old) + " " + std::string(input);
        }
        s.assign(value);  // cut to the field
    });
    if (text) return;
    switch (f.input) {
        case GroupInput::Iota: {
            // Empty and unparsable input both store a default IotaRef.
            const IotaRef ref = trimmed.empty() ? IotaRef{} : ParseIota(trimmed).value_or(IotaRef{});
            rec.iotaNumber = ref.number;
            rec.iotaContinent = ref.continent;
            return;
        }
        case GroupInput::Number: {
            const int n = NumberOf(input).value_or(0);
            // An out-of-range number leaves the record untouched rather than storing a clamped
            // value.
            if (n < f.minimum || n > f.maximum) return;
            if (field == 6) rec.cq = static_cast<std::uint8_t>(n);
            else if (field == 7) rec.itu = static_cast<std::uint8_t>(n);
            else if (field == 16) rec.power = static_cast<std::uint16_t>(n);
            else if (field == 18) rec.txNr = static_cast<std::uint16_t>(n);
            return;
        }
        case GroupInput::Flag: {
            // Any input other than "X" clears the flag: field 13 is rec.ok, and every other flag
            // field here is rec.cba.
            const std::uint8_t value = trimmed == "X" ? 1 : 0;
            (field == 13 ? rec.ok : rec.cba) = value;
            return;
        }
        case GroupInput::PrintMark: {
            std::uint8_t mark = 0;
            // Empty input, or a character not in kPrintMarks, leaves mark at 0, the blank mark.
            for (std::size_t i = 0; i < kPrintMarks.size(); ++i)
                if (!input.empty() && input[0] == kPrintMarks[i]) mark = static_cast<std::uint8_t>(i);
            // Only the bits in qsl::kPrintMarkMask are replaced; the other QSL flags keep their
            // values.
            rec.qslFlags = static_cast<std::uint8_t>((rec.qslFlags & ~qsl::kPrintMarkMask) | mark);
            return;
        }
        default: return;
    }
}

}  // namespace orvane
