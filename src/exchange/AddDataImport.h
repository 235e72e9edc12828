// "Import add. data": a list pairing call signs with one item of data (QSL managers, districts,
// award references) read with a two-letter mask, its data written into one chosen field of every
// logged QSO of exactly that call, asking before anything changes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/AdifImport.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;
class WorkedIndex;

enum class AddDataField { Manager, District, Award1Count, Award2Count, Remarks };

inline constexpr std::string_view kDefaultAddDataMask = "CCCCCCCCCCCCC XXXXXXXXXXX";
inline constexpr std::size_t kAddDataMaskLength = 110;

// The characters a field takes of the data.
std::size_t AddDataWidth(AddDataField field);
// The call and the data of a line: "C" columns the call (at most 15), blanks ignored, any other
// mask character the data (at most the field's width); both trimmed, upper case.
std::pair<std::string, std::string> AddDataOfLine(std::string_view line, std::string_view mask, std::size_t dataWidth);

struct AddDataServices {
    LogFiles& logs;
    FileSystem& fs;
    Messages& messages;
    const WorkedIndex& worked;
    // The entity of a call when the resolution is certain; for "Only for country".
    std::function<std::optional<ResolvedCountry>(const std::string& call)> resolveCall;
};

struct AddDataOptions {
    AddDataField field = AddDataField::Manager;
    std::string mask = std::string(kDefaultAddDataMask);
    std::string onlyCountry;  // a country prefix; empty: every country
    std::string awardTitle;   // the award of the two award choices
};

struct AddDataResult {
    bool refused = false;  // "Award title required."
    bool aborted = false;
    long changed = 0;      // QSOs rewritten
};

// Works through lines from the top, each taken out as soon as it is handled (an aborted run
// leaves the lines not yet handled).
AddDataResult ImportAddData(AddDataServices s, std::vector<std::string>& lines, const AddDataOptions& options);

}  // namespace orvane
