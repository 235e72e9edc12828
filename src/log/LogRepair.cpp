/*
 * Repairs every named log against its backup twin, one record position at a time, and then repairs
 * that log's companion twin. RepairLogs walks the log file table, skips files the network shares,
 * and hands each name to RepairFile. RepairFile opens both files and deals with a missing backup
 * by offering to copy the log. It then reads each index from both sides and lets RepairRecord
 * decide. RepairRecord checks and compares the two records and asks the chooser when needed. It
 * copies the chosen side over the other, and both files are then written at the same index with a
 * fresh version and checksum.
 */
#include "log/LogRepair.h"

#include <algorithm>

#include "base/Messages.h"
#include "log/FieldGroupText.h"
#include "log/LogCheck.h"
#include "log/CompanionFile.h"
#include "log/LogCheckMessages.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "log/RecordFileReader.h"
#include "platform/AtomicCopy.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {
// These texts fill a row's cell for a side that was not read.
constexpr std::string_view kNotReadable = "(not readable)";
constexpr std::string_view kMissing = "(missing)";
}

RepairDecision RepairRecord(bool primaryOk, bool backupOk, QsoRecord& primary, int fileKind, QsoRecord& backup,
                            RepairChooser& chooser, const CountryHooks* hooks, const std::string& fileName,
                            std::uint64_t index, bool beyondShorter) {
    RepairDecision decision;
    if (!primaryOk && !backupOk) return decision;  // nothing read: nothing to write

    RepairView view;
    view.fileName = fileName;
    view.index = index;
    FieldCheck pCheck, bCheck;
    if (primaryOk) pCheck = ValidateQsoRecord(primary, true, hooks);
    if (backupOk) bCheck = ValidateQsoRecord(backup, true, hooks);
    FieldCheck diff;
    // Here a set diff.ok is taken to mean that the two records differ; both sides must have been
    // read for it to be set.
    if (primaryOk && backupOk) diff = CompareQsoRecords(primary, backup);
    // With a primary of 10 records and a backup of 8, index 8 shows "(missing)" on the backup
    // side. A read failure inside the common part shows "(not readable)".
    const std::string_view absent = beyondShorter ? kMissing : kNotReadable;
    for (int g = 0; g < kFieldGroupCount; ++g) {
        RepairRow& row = view.rows[static_cast<std::size_t>(g)];
        row.label = kFieldGroupLabels[static_cast<std::size_t>(g)];
        row.primary = primaryOk ? FieldGroupText(primary, g) : std::string(absent);
        row.backup = backupOk ? FieldGroupText(backup, g) : std::string(absent);
    }

    const bool oneSide = primaryOk != backupOk;
    const bool errors = !pCheck.fields.empty() || !bCheck.fields.empty();
    // The chooser is shown when only one side was read, when either side has field errors, or when
    // the sides differ. Otherwise the record is only normalized below.
    if (oneSide || errors || diff.ok) {
        view.differences = diff.ok || oneSide;
        for (int g = 0; g < kFieldGroupCount; ++g) {
            RepairRow& row = view.rows[static_cast<std::size_t>(g)];
            // Differences take over from errors: once the sides differ, only "/=" marks are shown,
            // even if "!!!" would also apply.
            if (view.differences) {
                if (diff.fields.test(g)) row.marker = "/=";
            } else if (pCheck.fields.test(g) || bCheck.fields.test(g)) {
                row.marker = "!!!";
            }
        }
        // A side is offered only if it was read. Accept is offered only with no differences, which
        // means both sides were read and compared equal.
        view.offerTakePrimary = view.differences && primaryOk;
        view.offerTakeBackup = view.differences && backupOk;
        view.offerAccept = !view.differences;
        switch (chooser.choose(view)) {
            case RepairChoice::TakePrimary:
            case RepairChoice::Accept:
                if (!primaryOk) return decision;  // not offered: an unread record is never written
                backup = primary;
                break;
            case RepairChoice::TakeBackup:
                if (!backupOk) return decision;
                primary = backup;
                break;
            // Abort still sets write below, but the caller checks abort first and stops without
            // writing.
            case RepairChoice::Abort: decision.abort = true; break;
        }
        decision.write = true;
        return decision;
    }
    // A live record whose ordinary byte does not match the file kind gets it set on both sides. A
    // deleted record is left as it is.
    if (!primary.deleted() && primary.ordinary != fileKind) {
        primary.ordinary = static_cast<std::uint8_t>(fileKind);
        backup.ordinary = static_cast<std::uint8_t>(fileKind);
        decision.write = true;
    }
    return decision;
}

namespace {

enum class Flow { NextFile, EndRepair };

Answer AskAbortIgnore(Messages& m, const std::string& text) {
    return m.ask(MessageKind::Error, text, Buttons::AbortIgnore);
}

// Repairs one file with its twin; EndRepair when the user ends the whole pass.
Flow RepairFile(LogFiles& logs, FileSystem& fs, Messages& messages, RepairChooser& chooser,
                const CountryHooks* hooks, bool backupSwitchedOff, const std::string& name) {
    RecordFileReader primary(fs), backup(fs);
    // If the primary cannot be opened, Abort ends the whole pass and Ignore moves on to the next
    // file.
    if (!primary.open(ResolveNoCase(fs, logs.dataDirectory(), name)).ok())
        return AskAbortIgnore(messages, checkmsg::SystemFailure("Open", name, true)) == Answer::Abort ? Flow::EndRepair
                                                                                                      : Flow::NextFile;
    // Any answer but Yes to turning backup on again ends the pass.
    if (backupSwitchedOff && !logs.backupOn()) {
        if (messages.ask(MessageKind::Confirmation, checkmsg::BackupReenabled(logs.backupDirectory()),
                         Buttons::YesAbort) != Answer::Yes)
            return Flow::EndRepair;
        logs.setBackupOn(true);
    }

    bool compare = true;
    const std::string backupPath = ResolveNoCase(fs, logs.backupDirectory(), name);
    // An empty backup directory is treated like a missing twin, so the user is offered a copy.
    // That copy then fails at once below and ends the pass.
    if (IoStatus st = logs.backupDirectory().empty() ? IoStatus{IoCode::NotFound, 0} : backup.open(backupPath);
        !st.ok()) {
        compare = false;
        if (st.code == IoCode::NotFound) {
            Answer a = messages.ask(MessageKind::Confirmation, checkmsg::BackupMissingAsk(name), Buttons::YesNoAbort);
            if (a == Answer::Abort) return Flow::EndRepair;
            // The primary is closed before it is copied atomically into the backup folder under
            // its upper-case name. The new twin is not compared, because compare stays false.
            if (a == Answer::Yes) {
                primary.close();
                if (logs.backupDirectory().empty() ||
                    !CopyFileAtomic(fs, ResolveNoCase(fs, logs.dataDirectory(), name),
                                    JoinPath(logs.backupDirectory(), UpperName(name)))
                         .ok()) {
                    messages.error(checkmsg::kCopyFailed);
                    return Flow::EndRepair;
                }
            }
        } else if (AskAbortIgnore(messages, checkmsg::SystemFailure("Open", name, false)) == Answer::Abort) {
            return Flow::EndRepair;
        }
    }
    if (!compare) return Flow::NextFile;

    // After Ignore, the loop runs over the longer length. With 10 and 8 records, common is 8 and n
    // is 10, so indices 8 and 9 offer only Take primary.
    if (primary.records() != backup.records() &&
        AskAbortIgnore(messages, checkmsg::DifferentNumberAsk(name, primary.records(), backup.records())) ==
            Answer::Abort)
        return Flow::EndRepair;

    const int kind = FileKind(name);
    const std::uint64_t pCount = primary.records(), bCount = backup.records();
    const std::uint64_t common = std::min(pCount, bCount);
    const std::uint64_t n = std::max(pCount, bCount);
    std::uint64_t i = 0;
    for (; i < n; ++i) {
        const bool inPrimary = i < pCount, inBackup = i < bCount;
        QsoRecord p, b;
        // If a read fails and the user chooses Ignore, that side goes on as unread, so the chooser
        // offers only the other side.
        bool pOk = inPrimary && primary.read(i, p);
        if (inPrimary && !pOk &&
            AskAbortIgnore(messages, checkmsg::SystemFailure("Read", name, true)) == Answer::Abort)
            break;
        bool bOk = inBackup && backup.read(i, b);
        if (inBackup && !bOk &&
            AskAbortIgnore(messages, checkmsg::SystemFailure("Read", name, false)) == Answer::Abort)
            break;
        RepairDecision d = RepairRecord(pOk, bOk, p, kind, b, chooser, hooks, name, i, i >= common);
        if (d.abort) break;
        if (!d.write) {
            // Past the shorter end a record left out would leave a hole in the shorter file.
            if (i >= common) break;
            continue;
        }
        for (QsoRecord* r : {&p, &b}) {
            // A record of a version before 6 carries its stamp second in its position, as
            // ReadQso derives it: fixed before the version is raised, its key stays the same.
            if (r->versionMajor < 6) r->stampSecond = static_cast<std::uint8_t>((i % 30) * 2);
            // Both records carry the running program's version, and the checksum is set last so
            // that it covers the final fields.
            r->versionMajor = kProgramVersionMajor;
            r->versionMinor = kProgramVersionMinor;
            SetRecordChecksum(*r);
        }
        // The primary is written first. If the backup write then fails, the primary at index i is
        // already changed, and the rest of the file is skipped.
        if (!primary.write(i, p).ok()) {
            messages.ask(MessageKind::Error, checkmsg::SystemFailure("Write", name, true), Buttons::AbortOnly);
            return Flow::NextFile;
        }
        if (!backup.write(i, b).ok()) {
            messages.ask(MessageKind::Error, checkmsg::SystemFailure("Write", name, false), Buttons::AbortOnly);
            return Flow::NextFile;
        }
    }
    // Every position was taken into both files: a torn piece behind the last whole record of
    // either file is all that can still tell them apart.
    if (i == n) {
        // Truncating to n whole records cuts off the torn piece. A failure here is reported but
        // does not end the pass.
        if (primary.tornTail() && !primary.truncate(n).ok())
            messages.ask(MessageKind::Error, checkmsg::SystemFailure("Write", name, true), Buttons::AbortOnly);
        if (backup.tornTail() && !backup.truncate(n).ok())
            messages.ask(MessageKind::Error, checkmsg::SystemFailure("Write", name, false), Buttons::AbortOnly);
    }
    return Flow::NextFile;
}

}  // namespace

RepairResult RepairLogs(LogFiles& logs, FileSystem& fs, Messages& messages, RepairChooser& chooser,
                        const CountryHooks* hooks, bool backupSwitchedOff) {
    RepairResult result;
    const LogFileTable& table = logs.table();
    // Table entries run from 1 to count inclusive, and an empty name marks an unused slot.
    for (int i = 1; i <= table.count(); ++i) {
        const std::string name = table.at(i).name;
        if (name.empty()) continue;
        // The name is listed even when the file is then skipped for sharing.
        result.lines.push_back(name);
        // Whole-record rewrites bypass the network's key table: not while it shares the file.
        if (logs.sharesFile(name)) {
            messages.error(checkmsg::kNetworkShares);
            continue;
        }
        // When the pass ends here, the companion of this file is not repaired.
        if (RepairFile(logs, fs, messages, chooser, hooks, backupSwitchedOff, name) == Flow::EndRepair) {
            result.aborted = true;
            break;
        }
        // The companion of extra fields follows its log into the backup folder.
        if (logs.backupOn() && !logs.backupDirectory().empty() &&
            !RepairCompanionTwin(fs, logs.dataDirectory(), logs.backupDirectory(), name) &&
            AskAbortIgnore(messages, checkmsg::SystemFailure("Write", CompanionName(name), false)) == Answer::Abort) {
            // If the companion twin cannot be written, Abort ends the pass and Ignore moves on to
            // the next log.
            result.aborted = true;
            break;
        }
    }
    return result;
}

}  // namespace orvane
