/*
 * Formats a QSO as a fixed-column text line for the "Worked also" list and writes such lines to a
 * text file, with a message box reporting the result.
 */
#include "qso/WorkedAlso.h"

#include <cstdio>

#include "base/Bands.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "log/QsoRecordOps.h"
#include "platform/TextFiles.h"

namespace orvane {

std::string WorkedAlsoLine(const QsoRecord& q, std::string_view fileName) {
    const std::string band =
        q.band < kUnknownBand ? std::string(kBands[q.band].adifName) : std::string("???");
    const std::string mode(TrimTrailingBlanks(ModeText(q.mode, q.remarks.view())));
    const std::string name(TrimTrailingBlanks(q.name.view()));
    char buf[160];
    // The file name is cut or padded to 12 characters; the other fields are only padded, so a
    // longer value widens its column. snprintf cuts a line at 159 characters.
    std::snprintf(buf, sizeof buf, "%-12.12s %04u-%02u-%02u %02u:%02u %-15s %-5s %-5s %-3s %-3s %s",
                  std::string(fileName).c_str(), q.date.year, q.date.month, q.date.day, q.utc1.hour, q.utc1.minute,
                  q.callSign.str().c_str(), band.c_str(), mode.c_str(),
                  q.sentRst.str().c_str(), q.rcvdRst.str().c_str(), name.c_str());
    return std::string(TrimTrailingBlanks(buf));
}

bool SaveWorkedAlso(FileSystem& fs, Messages& messages, const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    // Every line ends with CR LF, the last one included.
    for (const std::string& l : lines) text += l + "\r\n";
    // The text goes through path + ".TMP"; on failure an error box is shown and false is returned.
    if (!ReplaceFile(fs, path, path + ".TMP", text).ok()) {
        messages.error(kWorkedAlsoWriteFailed);
        return false;
    }
    messages.information("Export file " + path + " written.");
    return true;
}

}  // namespace orvane
