// Texts of the country file and the call resolution, kept exactly as the user sees them.
#pragma once

#include <string>
#include <string_view>

namespace orvane::countrymsg {

// The delivered file. The importer finds it with a case-insensitive lookup, so any case on disk
// matches.
inline constexpr std::string_view kCountryFile = "COUNTRY.TXT";
// The station's working copy. It is always parsed first, and special calls recovered from the old
// copy are appended to it.
inline constexpr std::string_view kOwnFile = "CNTY_OWN.TXT";
// Holds the previous own copy after an upgrade. It is the fallback when the own copy does not
// parse.
inline constexpr std::string_view kOldFile = "CNTY_OLD.TXT";
// Scratch name given to ReplaceFile while the delivered text is written over the own copy.
inline constexpr std::string_view kOwnTempFile = "CNTY_OWN.OR~";

// Parse errors; most start with a blank because they follow the line-number message.
inline constexpr std::string_view kErrorInLine = " Error in line ";
inline constexpr std::string_view kBlanksAroundColon = " Expecting blanks before and after \":\".";
inline constexpr std::string_view kExpectEmptyLine = " Expecting empty line or line starting with \":\".";
inline constexpr std::string_view kRangeWordTooLong = " Range word longer then ";
inline constexpr std::string_view kRangePairLength = " Different length in range pair.";
inline constexpr std::string_view kRangeStartAfterEnd = " Range start greater then range end.";
inline constexpr std::string_view kPrefixTooLong = " Country prefix longer then ";
inline constexpr std::string_view kWrongContinent = " Wrong continent. Edit file and try again.";
inline constexpr std::string_view kWrongCqZone = " Wrong CQ zone.";
inline constexpr std::string_view kWrongItuZone = " Wrong ITU zone.";
inline constexpr std::string_view kWrongLatitude = " Wrong latitude.";
inline constexpr std::string_view kWrongLongitude = " Wrong longitude.";
inline constexpr std::string_view kWrongAdif = " Wrong ADIF Country Code.";
inline constexpr std::string_view kTooManyEntityFields = " More then 7 fields after \":\".";
inline constexpr std::string_view kCallTooLong = " Call longer then ";
inline constexpr std::string_view kNotAlphanumeric = " Wrong prefix (not alphanumeric).";
inline constexpr std::string_view kPrefixUnknown = " Country prefix unknown.";
inline constexpr std::string_view kCountryNumberRange = " Country number out of range 1...9.";
inline constexpr std::string_view kCountryNumberEnd = " Country number exceeds end of country list.";
inline constexpr std::string_view kTwoFields = " More then 2 fields in line.";
inline constexpr std::string_view kThreeFields = " More then 3 fields in line.";
inline constexpr std::string_view kUnexpectedEmptyLine = " Unexpected empty line.";
// Our own: a list line without its entity would point at no entry; an over-long line would be
// cut silently; a range block that ends without its entity line would lead nowhere.
inline constexpr std::string_view kPrefixMissing = " Country prefix missing.";
// Each text from here to kBlockWithoutEntity starts with a blank, like the parse errors above,
// because it follows the line-number message.
inline constexpr std::string_view kLineTooLong = " Line longer then 255 characters.";
inline constexpr std::string_view kBlockWithoutEntity = " Prefix ranges without country line.";
// Has no leading blank and carries its own "Warning:" word, so it reads on its own rather than
// after a line number.
inline constexpr std::string_view kBlockNotClosed = "Warning: Last country block not closed by an empty line.";
// A file cut short, even inside its comment head, would load as a world without countries.
inline constexpr std::string_view kNoEntries = " No country found in file.";

// The limit texts end right after "exceeds"; whatever the caller appends follows directly.
inline constexpr std::string_view kWaeLimit = " Number of WAE entries exceeds";
inline constexpr std::string_view kR150sLimit = " Number of R150S entries exceeds";
inline constexpr std::string_view kSpecialLimit = " Number of special calls exceeds";
inline constexpr std::string_view kTranslationLimit = " Number of country index translations exceeds";
inline constexpr std::string_view kEntryLimit = " Number of DXCC countries exceeds";
inline constexpr std::string_view kRangeLimit = " Number of prefix ranges exceeds";

inline constexpr std::string_view kEditFile = "Edit file and try again.";
// The shortened name is appended directly after the colon and blank.
inline constexpr std::string_view kNameTruncated = "Country name truncated to: ";
inline constexpr std::string_view kImported = "Country file imported successfully.";

inline std::string MissingFile(std::string_view name) {
    // The "\r\n" breaks the box text into two lines; the name is inserted as given.
    return "Missing file " + std::string(name) + "\r\nUnpack ALL files from Orvane.zip !";
}
inline std::string Building(std::string_view name, std::string_view version) {
    // For name "COUNTRY.TXT" and version "1.23" this gives "Building lists from file COUNTRY.TXT
    // Version 1.23.".
    return "Building lists from file " + std::string(name) + " Version " + std::string(version) + ".";
}
inline std::string Overlap(std::string_view kind, std::string_view a, std::string_view b) {
    // For kind "X", a "AA" and b "AZ" this gives "X: Overlap of ranges AA and AZ.".
    return std::string(kind) + ": Overlap of ranges " + std::string(a) + " and " + std::string(b) + ".";
}
inline std::string RenameFailed(std::string_view dir) {
    // dir is joined to the file name with no separator, so it must already end in one. The
    // importer offers Abort or Ignore with this text, and Ignore keeps the own copy unreplaced.
    return "Renaming of file " + std::string(dir) + std::string(kOwnFile) +
           " failed\r\nImport of new Country file failed.";
}
inline std::string CreateFailed(std::string_view dir) {
    // Shown with Abort only, when the delivered file cannot be read or written into place; the
    // start then ends.
    return "Creation of file " + std::string(dir) + std::string(kOwnFile) + " failed\r\nProgram start aborted.";
}
inline std::string NewVersionCopied(std::string_view version) {
    return "New country file version " + std::string(version) + " copied.";
}
// Asked with Yes or Abort when the own copy fails to parse and the old copy exists; only Yes loads
// the old copy.
inline constexpr std::string_view kTryOldFile = "File CNTY_OLD.TXT found.\r\nTry to load this file?";
// A delivered file that does not parse is not copied; the lines after this one say why.
inline std::string NewVersionRefused(std::string_view version, bool ownKept) {
    // With version "1.23" and ownKept true this gives "New country file COUNTRY.TXT version 1.23
    // refused, CNTY_OWN.TXT kept."; with ownKept false it ends in "refused.".
    return "New country file " + std::string(kCountryFile) + " version " + std::string(version) + " refused" +
           (ownKept ? ", " + std::string(kOwnFile) + " kept." : ".");
}
inline std::string ProgramFileRefused(std::string_view version) {
    return "Program's " + std::string(kCountryFile) + " version " + std::string(version) +
           " refused, not copied into the working directory.";
}
inline std::string OldSpecialCallsKept(int count) {
    // For 3 this gives "3 special calls of CNTY_OLD.TXT kept in CNTY_OWN.TXT.", a remark written
    // when calls only the old copy held were appended before it was deleted.
    return std::to_string(count) + " special calls of " + std::string(kOldFile) + " kept in " +
           std::string(kOwnFile) + ".";
}
inline constexpr std::string_view kRecovering = "Recovering own special calls.";
inline std::string SpecialLimitBox(int limit) {
    // Shown as a box when recovery reaches the special-call limit; recovery stops at that call.
    return "Number of special calls exceeds" + std::to_string(limit) + ".\r\nTidy up special calls in " +
           std::string(kOwnFile) + " or upgrade program.";
}
inline std::string WritingFailed(std::string_view name) {
    // Used whenever appending special calls to a file fails. During recovery it also resets the
    // copied count to zero.
    return "Writing file " + std::string(name) + " failed! Exit program, check files and try again.";
}
inline std::string RecoverUnknown(std::string_view prefix, std::string_view call) {
    // A start-up error for a recovered call whose translated prefix matches no entry; the call is
    // not added.
    return "Country " + std::string(prefix) + " unknown. Special call " + std::string(call) + " skipped.";
}
inline std::string RecoverDifferent(std::string_view call, std::string_view prefix) {
    // A start-up error for a recovered call already in the tables under another entry, or under
    // none; the existing entry stays.
    return std::string(call) + ": Country " + std::string(prefix) + " different.";
}
inline std::string StoreQuestion(std::string_view call, std::string_view prefix) {
    return "Store call " + std::string(call) + " as special entry for country " + std::string(prefix) + " ?";
}

// The country dialog.
inline constexpr std::string_view kChooseCaption = "Choose country";
inline constexpr std::string_view kOk = "Ok";
inline constexpr std::string_view kAbort = "Abort";
inline constexpr std::string_view kUndefined = "Country Undefined";
inline constexpr std::string_view kDeleted = "Deleted Country";
// The "&" is the usual dialog marker for the underlined access key.
inline constexpr std::string_view kFindText = "&Find text";

}  // namespace orvane::countrymsg
