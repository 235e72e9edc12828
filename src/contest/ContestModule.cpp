/*
 * Keeps the station's open contests, each with its session and QTC state, in step with the log
 * store. Open sets the file's table flag to 1 and reads its QSOs into the session. Close clears
 * the flag and destroys the contest. As a QsoObserver, it passes QSOs stored into or removed from
 * an open contest's file on to its session, and new ones also to its QTC state. StartQtc rebuilds
 * the QTC state from the session's records, so it is meant to run after Open. DeleteContestLog
 * removes the files of a contest that is not open.
 */
#include "contest/ContestModule.h"

#include "contest/QtcTraffic.h"

#include <algorithm>

#include "base/Messages.h"
#include "contest/ContestFiles.h"
#include "contest/ContestStem.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace contestmsg {
std::string DeleteQuestion(std::string_view longName) {
    return "Are you sure to DELETE ALL logged data of contest " + std::string(longName) + " ? ? ?";
}
std::string BackupDeletionFailed(std::string_view path) {
    return "Deletion of the backup file " + std::string(path) + " failed.";
}
std::string DeleteLastWarning(std::string_view longName) {
    return "LAST WARNING:\r\nDo you really want to DESTROY irretrievable the log of contest " + std::string(longName) +
           " ? ? ?\r\n\r\n(This will also force a new start of Orvane)";
}
}  // namespace contestmsg

std::string ContestTitle(const ContestSelection& selection) {
    std::string title = ContestDisplayName(selection.stem);
    // A check log's title adds the stem's first four characters after the display name.
    if (selection.descriptor && selection.descriptor->isCheckLog()) title += " " + selection.stem.substr(0, 4);
    title += " - ";
    if (selection.band == kAllContestBands) title += "All Bands";
    else title += std::string(ContestBandLabel(selection.band)) + " MHz";
    title += " - ";
    title += ContestModeName(selection.mode);
    return title;
}

ContestModule::ContestModule(ContestServices services) : s_(services) {}

ContestModule::~ContestModule() = default;

OpenContest* ContestModule::Open(const ContestSelection& selection, std::uint16_t txId) {
    // Only a descriptor with an eight-character stem can make a file name.
    if (!selection.descriptor || selection.stem.size() != 8) return nullptr;
    const std::string fileName = selection.stem + std::string(kContestFileExtension);
    int tableIndex = s_.logs.FindLogFile(fileName);
    // A known file with a nonzero flag, as Open sets it, is refused as already running.
    if (tableIndex > 0 && s_.logs.table().at(tableIndex).flag != 0) {
        s_.messages.information(contestmsg::kAlreadyRunning);
        return nullptr;
    }
    if (openCount() >= kMaxContestWindows) {
        s_.messages.information(contestmsg::kNoMoreOpenings);
        return nullptr;
    }
    // An index of 0 or less means the table does not know the file: it is created empty, and when
    // CreateContestFile gives no index, the table is searched again.
    if (tableIndex <= 0) {
        tableIndex = 0;
        if (!CreateContestFile(s_.logs, fileName, tableIndex)) return nullptr;
        if (tableIndex <= 0) tableIndex = s_.logs.FindLogFile(fileName);
        if (tableIndex <= 0) return nullptr;  // the table is full
    }
    // The flag is set before the file is read, so a second Open of the same file is refused.
    s_.logs.table().at(tableIndex).flag = 1;
    auto contest = std::make_unique<OpenContest>(OpenContest{
        selection, fileName, tableIndex,
        ContestSession(*selection.descriptor, {selection.numbering, txId, s_.stationNumber}), QtcState()});
    // The contest is read before it enters open_, so openFile cannot find it while its own QSOs
    // are being read.
    load(*contest);
    open_.push_back(std::move(contest));
    return open_.back().get();
}

void ContestModule::load(OpenContest& contest) {
    std::string error;
    const std::string path = JoinPath(s_.logs.dataDirectory(), contest.fileName);
    // The file size divided by the record size sets the reserve: ten records' worth of bytes
    // reserves 10, and a trailing partial record is dropped by the division.
    contest.session.reserve(static_cast<std::size_t>(s_.fs.info(path).size / kQsoRecordSize));
    s_.logs.ForEachQso(contest.tableIndex, path, error,
                       [&](const QsoRecord& rec, int, int index) { contest.session.intake(rec, index); }, false);
    // A read error is shown once, after the loop; the QSOs read before it stay in the session.
    if (!error.empty()) s_.messages.error(error);
}

void ContestModule::StartQtc(OpenContest& contest, int ownContinent) {
    const ContestDescriptor& d = *contest.selection.descriptor;
    if (!d.hasQtc()) return;
    // Sending is on outside Europe (continent 1) or in RTTY; every session record then enters in
    // file order.
    contest.qtc = QtcState(ownContinent != 1 || contest.selection.mode == kContestModeRtty);
    const std::vector<QsoRecord>& records = contest.session.records();
    for (std::size_t i = 0; i < records.size(); ++i) contest.qtc.intake(records[i], static_cast<int>(i));
    const std::string stem = contest.fileName.substr(0, contest.fileName.size() - kContestFileExtension.size());
    // The companion file is found in any letter case; without one, the state rests on the QSOs
    // alone.
    const std::string qtc = FindNoCase(s_.fs, s_.logs.dataDirectory(), stem + ".QTC");
    if (qtc.empty()) return;
    IoResult<std::string> text = ReadWholeFile(s_.fs, JoinPath(s_.logs.dataDirectory(), qtc));
    // An unreadable QTC file is passed over without a message.
    if (text.ok()) contest.qtc.takeQtcFile(text.value);
}

void ContestModule::WarnQtcOnNetwork(bool networkRunning) {
    // The warning is given once per module, however often QTC traffic starts.
    if (!networkRunning || qtcNetworkWarned_) return;
    qtcNetworkWarned_ = true;
    s_.messages.information(qtcmsg::kOnePcOnly);
}

void ContestModule::Close(OpenContest* contest) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& c) { return c.get() == contest; });
    // A pointer this module does not hold is ignored.
    if (it == open_.end()) return;
    const int index = s_.logs.FindLogFile((*it)->fileName);
    // The flag is cleared before erase destroys the OpenContest, which leaves the caller's pointer
    // dangling.
    if (index > 0) s_.logs.table().at(index).flag = 0;
    open_.erase(it);
}

OpenContest* ContestModule::openFile(int fileIndex) {
    for (const auto& c : open_)
        if (c->tableIndex == fileIndex) return c.get();
    return nullptr;
}

bool ContestModule::qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) {
    if (OpenContest* c = openFile(fileIndex))
        for (std::size_t i = 0; i < records.size(); ++i) {
            const int place = firstRecordIndex + static_cast<int>(i);
            // A QSO logged after the start is one more the station may send as a QTC; one
            // rewritten in place was counted when it came.
            const bool appended = place >= static_cast<int>(c->session.records().size());
            c->session.intake(records[i], place);
            if (appended) c->qtc.intake(records[i], place);
        }
    // The result is true whether or not any contest took the records.
    return true;
}

void ContestModule::qsoRemoved(const QsoRecord&, int fileIndex, int recordIndex) {
    // Only the session loses the QSO; the QTC state keeps what it took.
    if (OpenContest* c = openFile(fileIndex)) c->session.remove(recordIndex);
}

ContestDeletion ContestModule::DeleteContestLog(const std::string& stemIn) {
    // The stem is upper-cased before it is compared with the running stems and used to build file
    // names.
    const std::string stem = UpperStem(stemIn);
    if (runningStems().count(stem)) {
        s_.messages.information(contestmsg::kCloseFirst);
        return ContestDeletion::Declined;
    }
    const std::string name = ContestLongName(stem);
    // Only Yes to both questions goes on; any other answer, including Abort, returns before any
    // file is touched.
    if (s_.messages.ask(MessageKind::Confirmation, contestmsg::DeleteQuestion(name), Buttons::YesNo) != Answer::Yes ||
        s_.messages.ask(MessageKind::Warning, contestmsg::DeleteLastWarning(name), Buttons::YesNoAbort) != Answer::Yes)
        return ContestDeletion::Declined;
    const std::string fileName = stem + std::string(kContestFileExtension);
    // The file of a folder (in whatever letter case it lies) and its QTC companion; a missing
    // companion is no failure.
    auto removeIn = [&](const std::string& dir) {
        const std::string found = FindNoCase(s_.fs, dir, fileName);
        // The contest file must be found and removed; the removal of the QTC companion is
        // attempted, and its result is not checked.
        if (found.empty() || !s_.fs.remove(JoinPath(dir, found)).ok()) return false;
        const std::string qtc = FindNoCase(s_.fs, dir, stem + ".QTC");
        if (!qtc.empty()) (void)s_.fs.remove(JoinPath(dir, qtc));
        return true;
    };
    if (!removeIn(s_.logs.dataDirectory())) {
        s_.messages.error(contestmsg::kDeletionFailed);
        return ContestDeletion::Failed;
    }
    // A twin left behind is said: it would come back as a contest log when the backup is restored.
    if (s_.logs.backupOn() && !FindNoCase(s_.fs, s_.logs.backupDirectory(), fileName).empty() &&
        !removeIn(s_.logs.backupDirectory()))
        s_.messages.error(contestmsg::BackupDeletionFailed(JoinPath(s_.logs.backupDirectory(), fileName)));
    // Only the table entry's name is cleared, so existingStems no longer lists it.
    if (const int index = s_.logs.FindLogFile(fileName); index > 0) s_.logs.table().at(index).name.clear();
    s_.messages.information(contestmsg::kLogFilesDeleted);
    return ContestDeletion::Deleted;
}

std::set<std::string> ContestModule::existingStems() const {
    std::set<std::string> stems;
    const LogFileTable& table = s_.logs.table();
    // Table entries run from index 1 through count.
    for (int i = 1; i <= table.count(); ++i) {
        const std::string& name = table.at(i).name;
        if (IsContestFileName(name)) stems.insert(name.substr(0, name.size() - kContestFileExtension.size()));
    }
    return stems;
}

std::set<std::string> ContestModule::runningStems() const {
    std::set<std::string> stems;
    for (const auto& c : open_) stems.insert(c->selection.stem);
    return stems;
}

}  // namespace orvane
