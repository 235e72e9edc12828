// The "Undo Log" form of the Worked list window: the last QSOs of the current-year file, one
// row each, from which the user picks the QSO to change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class FileSystem;

inline constexpr std::string_view kLastLoggedCaption = " Last logged";
inline constexpr std::string_view kNoLogCaption = " No log";
inline constexpr std::string_view kShowDownwards = "Show logged downwards";
inline constexpr std::string_view kShowUpwards = "Show logged upwards";
// Enough to go back over a busy hour; older QSOs are changed in the log editor.
inline constexpr std::size_t kLastLoggedRows = 100;

struct LastLoggedRow {
    int recordIndex = 0;    // in the file: the record Change QSO reads back
    std::string date;       // month abbreviation and day: "Dec 11"
    std::string time;       // "12:05"
    std::string call;
    std::string frequency;  // the kilohertz, or the band label without an exact frequency
    std::string mode;
    // From 6 m up, when both locators are valid: "523km " and "125\xB0" (Windows-1252).
    std::string distance;
    std::string direction;
    bool operator==(const LastLoggedRow&) const = default;
};

struct LastLoggedList {
    std::string caption;  // " Last logged", or " No log" for an empty or missing file
    std::vector<LastLoggedRow> rows;
};

// One row of a logged QSO; ownLocator is the station's own.
LastLoggedRow MakeLastLoggedRow(const QsoRecord& rec, int recordIndex, std::string_view ownLocator);

// The last kLastLoggedRows QSOs of the file (deleted records left out), newest at the bottom
// when downwards, at the top otherwise. The file's name is looked up without regard to case.
LastLoggedList LastLogged(FileSystem& fs, const std::string& dataDirectory, const std::string& fileName,
                          std::string_view ownLocator, bool downwards);

}  // namespace orvane
