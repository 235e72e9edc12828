// "Convert to QSO": the QSOs of a small contest log (usually a check log) moved into the yearly
// log of its year, the contest file kept as ".OR~". Either every QSO moves or none: the yearly
// log and the contest file are as before after any failure.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

class CountryHooks;
class FileSystem;
class LogFiles;
class Messages;
class Progress;
class SortObserver;
struct ContestDescriptor;

namespace convertmsg {
inline constexpr std::string_view kAttention =
    "!!!  Attention: This function is normally NOT needed !!!\r\nAll contest data are always visible like QSO "
    "data.\r\nUse this function only for small checklogs to reduce the number of contest log files.";
std::string RenameFailed(std::string_view newName);
std::string Converted(std::string_view displayName, int year, std::string_view stem);
}  // namespace convertmsg

struct ConversionServices {
    LogFiles& logs;
    FileSystem& fs;
    Messages& messages;
    Progress& progress;
    const CountryHooks* hooks = nullptr;
    // Told when the yearly log had to be sorted after the QSOs came in.
    SortObserver* sortObserver = nullptr;
};

// The remark the converted QSOs carry: a real contest's name ("CQ-WW-DX CONTEST", "IARU-HF-C."
// and "IOTA Cont." as they are), "CONTEST" for a check log. At most 39 characters.
std::string ConversionRemark(const ContestDescriptor& contest, std::string_view stem);

enum class ConversionOutcome { Declined, Converted, Failed };

// Converts the contest file of stem (which no window may have open). Appends its QSOs to the
// yearly log in one batch, moves their worked-index entries, renames the file and its ".QTC"
// companion (working and backup folder) to ".OR~" / ".QT~", forgets its table entry and sorts
// the yearly log when the QSOs came in before its last one.
ConversionOutcome ConvertContestToQsoLog(ConversionServices s, const std::string& stem);

}  // namespace orvane
