// What the award list windows show, built without a window: the rows of worked items with a
// matrix of band x class thirds for the bands of the current range, and the detail table of
// worked and confirmed figures. The locator, IOTA and scan windows share it; each fills it
// from its own counters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class FileSystem;
class Messages;

// The band range the main window switches between: HF (160 m to 10 m) or VHF (6 m up and
// the unknown band).
struct BandSpan {
    int first = 0;
    int last = 8;
    int count() const { return last - first + 1; }
    bool contains(int band) const { return band >= first && band <= last; }
};
inline constexpr BandSpan kHfSpan{0, 8};
inline constexpr BandSpan kVhfSpan{9, 17};
inline BandSpan SpanOf(bool vhf) { return vhf ? kVhfSpan : kHfSpan; }

inline constexpr std::array<std::string_view, 3> kAwardClassNames{"CW", "FONE", "REST"};

// One third of a matrix cell.
enum class Third : std::uint8_t { Empty, Worked, Confirmed };

struct AwardRow {
    std::string text;
    // The bands of the range, three thirds each (CW, FONE, REST): band (b - first) x 3 + class.
    std::vector<Third> thirds;
    Third at(int bandOfSpan, int cls) const {
        return thirds[static_cast<std::size_t>(bandOfSpan) * 3 + static_cast<std::size_t>(cls)];
    }
};

// The detail table: one group line per band of the range (or per continent), then "  All".
struct AwardFigureLine {
    std::string label;
    std::array<int, 3> worked{};
    int workedTotal = 0;
    std::array<int, 3> confirmed{};
    int confirmedTotal = 0;
    bool operator==(const AwardFigureLine&) const = default;
};

struct AwardList {
    std::vector<AwardRow> rows;
    std::vector<AwardFigureLine> groups;
    AwardFigureLine all;  // "  All": each item counted once per class and once overall
    int total() const { return all.workedTotal; }  // "Total: "
};

// The cells of the detail table as the window shows them: a heading row with the class names
// and "  All" over the totals, the group lines, the "  All" line.
std::vector<std::vector<std::string>> AwardDetailTable(const AwardList& list);

// Right-aligned in width (not cut when longer).
std::string PadLeft(std::string_view text, std::size_t width);
std::string PadLeft(long value, std::size_t width);

// Writes an award export (CR LF lines as built) whole or not at all, then says so:
// "Export file " + path + " written." or "File writing failed !".
bool SaveAwardExport(FileSystem& fs, Messages& messages, const std::string& path, std::string_view text);

namespace awardmsg {
inline constexpr std::string_view kFileWritingFailed = "File writing failed !";
inline constexpr std::string_view kClickHint = "Click above to show QSOs";
std::string ExportWritten(const std::string& path);
}  // namespace awardmsg

}  // namespace orvane
