// The fields that "Group Modify" writes into many QSOs at once: their captions and input
// lengths, the field of a record as the text the window lists, the check of a new value and
// how the value goes into a record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "log/QsoRecord.h"

namespace orvane {

enum class GroupInput : unsigned char {
    Text,       // any text, upper case
    Iota,       // "EU-123", or empty for no IOTA
    Locator,    // empty or a valid locator
    Number,     // digits, within [minimum, maximum]; empty is 0
    Flag,       // "X" sets the flag, empty clears it
    PrintMark,  // " ", "P", "n" or "N" (case kept); empty is the blank mark
};

struct GroupField {
    std::string_view caption;
    int length = 0;  // what the input takes
    GroupInput input = GroupInput::Text;
    int minimum = 0, maximum = 0;  // Number only
    bool appendable = false;       // "New Content" may be "Append"
};

inline constexpr int kGroupFieldCount = 21;
inline constexpr int kGroupRemarks = 2;
inline constexpr int kGroupIota = 3;
inline constexpr int kGroupLocator = 4;
inline constexpr int kGroupPrintMark = 20;

inline constexpr std::array<GroupField, kGroupFieldCount> kGroupFields{{
    {"Name", 12, GroupInput::Text, 0, 0, true},
    {"QTH", 22, GroupInput::Text, 0, 0, true},
    {"Remarks", 39, GroupInput::Text, 0, 0, true},
    {"IOTA", 6, GroupInput::Iota},
    {"Locator", 8, GroupInput::Locator},
    {"District/State", 8},
    {"CQ zone", 2, GroupInput::Number, 0, 40},
    {"ITU zone", 2, GroupInput::Number, 0, 90},
    {"Award 1 - Name", 11},
    {"Award 1 - Count", 11},
    {"Award 2 - Name", 11},
    {"Award 2 - Count", 11},
    {"Manager", 8},
    {"Manager ok", 1, GroupInput::Flag},
    {"Only CBA", 1, GroupInput::Flag},
    {"QSL sent cash", 5},
    {"Power", 4, GroupInput::Number, 0, 9999},
    {"Operator", 8},
    {"TX ID", 1, GroupInput::Number, 0, 9},
    {"Sent Nr", 19},
    {"QSL Print Mark", 1, GroupInput::PrintMark},
}};

namespace groupmsg {
inline constexpr std::string_view kBadIota = "Correct IOTA style (Example: EU-123).";
inline constexpr std::string_view kBadLocator = "Wrong locator.";
inline constexpr std::string_view kBadPrintMark = "QSL Print Mark must be blank, \"P\", \"n\" or \"N\".";
inline constexpr std::string_view kEmptyValue = "< field empty >";
}  // namespace groupmsg

// The record's field as the list of existing contents shows it (trimmed; empty when empty):
// numbers in decimal, zones with two digits, the IOTA reference, "X" for a set flag, the
// print mark's letter.
std::string GroupFieldText(const QsoRecord& rec, int field);
// Whether the input of the field may take character c at (0-based) position; the locator's
// subsquare letters run to X.
bool GroupCharAllowed(int field, std::size_t position, char c);
// The input as the field takes it: upper case (but the print mark), cut to the input length.
std::string GroupInputText(int field, std::string_view typed);
// The message that refuses the input, or nothing when the field takes it.
std::optional<std::string> CheckGroupInput(int field, std::string_view input);
// Writes the checked input into the field: appended behind the old value with one blank (none
// when the old value is empty) or written over it, cut to the field; the print mark changes
// bits 0 and 1 of the QSL flags only.
void ApplyGroupInput(QsoRecord& rec, int field, std::string_view input, bool append);

}  // namespace orvane
