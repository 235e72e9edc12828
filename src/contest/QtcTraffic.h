// A QTC group finished in its window: its lines appended to the contest's QTC file and the
// backup twin, the QSOs of a sent group marked with the group number in the contest file, and
// the window's QTC state counted on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contest/QtcFile.h"
#include "contest/QtcState.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;

namespace qtcmsg {
inline constexpr std::string_view kCreateFailed = "Creation of qtc file failed !\r\nExit program, check drive and try again.";
inline constexpr std::string_view kWriteFailed = "Write to qtc file failed !\r\nExit program, check drive and try again.";
inline constexpr std::string_view kBackupCreateFailed =
    "Creation of qtc backup file failed !\r\nExit program, check drive and try again.";
inline constexpr std::string_view kBackupWriteFailed =
    "Write to qtc backup file failed !\r\nExit program, check drive and try again.";
inline constexpr std::string_view kOnePc = "Attention: QTC exchange only on one PC possible !";
inline constexpr std::string_view kSendReallyFinished = "QTC send really finished successfully ?";
inline constexpr std::string_view kOnePcOnly = "Attention: QTC exchange only on one PC possible !";
}  // namespace qtcmsg

struct QtcServices {
    FileSystem& fs;
    LogFiles& logs;
    Messages& messages;
};

// The QTC file of a stem in a folder: the one there in any letter case, else the upper-case name.
std::string QtcFilePath(FileSystem& fs, const std::string& folder, std::string_view stem);

// Appends the lines to the QTC file and then to its twin in the backup folder (when the backup
// is on); the number of lines the working file took. A failure is shown with its box.
int AppendQtcFile(const QtcServices& s, std::string_view stem, const std::vector<QtcLine>& lines);

// The QTC lines of a finished window: the template gives the year, the date, time, band and
// mode of the contest window's QSO, the partner and the group; received lines of 5 characters
// or fewer are no QTC.
std::vector<QtcLine> ReceivedQtcLines(const QtcLine& base, const std::vector<std::string>& typed);
std::vector<QtcLine> SentQtcLines(const QtcLine& base, const std::vector<QtcToSend>& sent);

// A sent group: the file lines, the group number in every sent QSO rewritten in place (also
// when the QTC file failed: the QTCs went over the air), the state counted on. The group number.
int CompleteSentGroup(const QtcServices& s, QtcState& state, std::string_view stem, const std::string& contestFile,
                      QtcLine base, const std::vector<QtcToSend>& sent);
// A received group: the file lines and the partner's count; the number of QTCs stored.
int CompleteReceivedGroup(const QtcServices& s, QtcState& state, std::string_view stem, const QtcLine& base,
                          const std::vector<std::string>& typed);

}  // namespace orvane
