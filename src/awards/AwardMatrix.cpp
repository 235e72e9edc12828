/*
 * Builds the detail table cells from an AwardList, right-pads text and numbers, and saves an
 * export file, reporting success or failure through Messages. The table is a heading row, then one
 * row per group, then the row for all.
 */
#include "awards/AwardMatrix.h"

#include "base/Messages.h"
#include "platform/TextFiles.h"

namespace orvane {

std::vector<std::vector<std::string>> AwardDetailTable(const AwardList& list) {
    std::vector<std::vector<std::string>> table;
    // An empty corner cell, then the class names and "  All" twice, first over the worked and then
    // over the confirmed figures: 1 + 4 + 4 = 9 cells, the same as each line below.
    std::vector<std::string> head{""};
    for (int side = 0; side < 2; ++side) {
        for (std::string_view c : kAwardClassNames) head.emplace_back(c);
        head.emplace_back("  All");
    }
    table.push_back(std::move(head));
    auto line = [](const AwardFigureLine& g) {
        std::vector<std::string> row{g.label};
        for (int v : g.worked) row.push_back(std::to_string(v));
        row.push_back(std::to_string(g.workedTotal));
        for (int v : g.confirmed) row.push_back(std::to_string(v));
        row.push_back(std::to_string(g.confirmedTotal));
        return row;
    };
    for (const AwardFigureLine& g : list.groups) table.push_back(line(g));
    table.push_back(line(list.all));
    return table;
}

std::string PadLeft(std::string_view text, std::size_t width) {
    std::string out;
    // Longer text is kept whole: PadLeft("7", 3) gives "  7", and PadLeft("12345", 3) gives
    // "12345".
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}

std::string PadLeft(long value, std::size_t width) { return PadLeft(std::to_string(value), width); }

std::string awardmsg::ExportWritten(const std::string& path) { return "Export file " + path + " written."; }

bool SaveAwardExport(FileSystem& fs, Messages& messages, const std::string& path, std::string_view text) {
    // The text goes through path + ".TMP"; on failure only the error is shown and false is
    // returned.
    if (!ReplaceFile(fs, path, path + ".TMP", text).ok()) {
        messages.error(awardmsg::kFileWritingFailed);
        return false;
    }
    messages.information(awardmsg::ExportWritten(path));
    return true;
}

}  // namespace orvane
