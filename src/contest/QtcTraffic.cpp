/*
 * Stores finished QTC groups. AppendQtcFile formats lines with FormatQtcLine and appends them to
 * the data folder's QTC file, then, with backup on, to the backup folder's. CompleteSentGroup and
 * CompleteReceivedGroup build those lines from a template QtcLine, append them and count them into
 * the window's QtcState. A sent group's number is computed as lastGroup() + 1 both here and in
 * QtcState::completeSent, so the state must not change between the two.
 */
#include "contest/QtcTraffic.h"

#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "log/LogFiles.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

std::string QtcFilePath(FileSystem& fs, const std::string& folder, std::string_view stem) {
    const std::string name = UpperText(stem) + ".QTC";
    const std::string found = FindNoCase(fs, folder, name);
    // Without a match in the folder, stem "ab12" gives the name "AB12.QTC".
    return JoinPath(folder, found.empty() ? name : found);
}

namespace {

// false after the box: the first line tells the creation, the others the write.
bool AppendLines(FileSystem& fs, Messages& messages, const std::string& path, const std::vector<QtcLine>& lines,
                 std::string_view createFailed, std::string_view writeFailed, int& written) {
    written = 0;
    // existed is read before any write, so a first failing line on a file that was not there is
    // reported as its creation failing.
    const bool existed = fs.info(path).exists;
    for (const QtcLine& l : lines) {
        if (!AppendTextLine(fs, path, FormatQtcLine(l)).ok()) {
            // Writing stops at the first failing line; written holds how many went in before it.
            messages.error(!existed && written == 0 ? createFailed : writeFailed);
            return false;
        }
        ++written;
    }
    return true;
}

}  // namespace

int AppendQtcFile(const QtcServices& s, std::string_view stem, const std::vector<QtcLine>& lines) {
    int written = 0;
    if (!AppendLines(s.fs, s.messages, QtcFilePath(s.fs, s.logs.dataDirectory(), stem), lines, qtcmsg::kCreateFailed,
                     qtcmsg::kWriteFailed, written))
        return written;
    if (s.logs.backupOn()) {
        int twin = 0;
        (void)AppendLines(s.fs, s.messages, QtcFilePath(s.fs, s.logs.backupDirectory(), stem), lines,
                          qtcmsg::kBackupCreateFailed, qtcmsg::kBackupWriteFailed, twin);
    }
    return written;
}

std::vector<QtcLine> ReceivedQtcLines(const QtcLine& base, const std::vector<std::string>& typed) {
    std::vector<QtcLine> lines;
    for (const std::string& t : typed) {
        const std::string_view qtc = TrimBlanks(t);
        // Texts of 5 trimmed characters or fewer are skipped; the rest are stored trimmed but
        // otherwise as typed, not normalised.
        if (qtc.size() <= 5) continue;
        QtcLine l = base;
        l.qtc = std::string(qtc);
        l.received = true;
        lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<QtcLine> SentQtcLines(const QtcLine& base, const std::vector<QtcToSend>& sent) {
    std::vector<QtcLine> lines;
    for (const QtcToSend& q : sent) {
        QtcLine l = base;
        l.qtc = q.time + " " + q.call + " " + q.number;
        l.received = false;
        lines.push_back(std::move(l));
    }
    return lines;
}

int CompleteSentGroup(const QtcServices& s, QtcState& state, std::string_view stem, const std::string& contestFile,
                      QtcLine base, const std::vector<QtcToSend>& sent) {
    if (sent.empty()) return state.lastGroup();
    const int group = state.lastGroup() + 1;
    // With lastGroup() 11 and three QTCs, the group text is "12/3".
    base.group = std::to_string(group) + "/" + std::to_string(sent.size());
    (void)AppendQtcFile(s, stem, SentQtcLines(base, sent));
    for (const QtcToSend& q : sent) {
        QsoRecord r;
        bool present = false;
        // A record that cannot be read or is not present is skipped, and a failed rewrite does not
        // stop the others.
        if (!s.logs.ReadQsoAt(r, contestFile, q.position, present) || !present) continue;
        r.qtcSerNr = static_cast<std::uint16_t>(group);
        int index = q.position, table = s.logs.FindLogFile(contestFile);
        (void)s.logs.WriteQso(r, contestFile, {.keepStamps = true}, index, table);
    }
    return state.completeSent(sent, base.partner);
}

int CompleteReceivedGroup(const QtcServices& s, QtcState& state, std::string_view stem, const QtcLine& base,
                          const std::vector<std::string>& typed) {
    const int written = AppendQtcFile(s, stem, ReceivedQtcLines(base, typed));
    // Only lines the working file took are counted, so a failed write yields fewer points.
    state.completeReceived(base.partner, written);
    return written;
}

}  // namespace orvane
