#include "log/LogRepair.h"

#include <algorithm>

#include "app/Messages.h"
#include "log/FieldGroupText.h"
#include "log/LogCheck.h"
#include "log/LogCheckMessages.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "log/RecordFileReader.h"
#include "platform/AtomicCopy.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {
constexpr std::string_view kNotReadable = "(not readable)";
}

RepairDecision RepairRecord(bool primaryOk, bool backupOk, QsoRecord& primary, int fileKind, QsoRecord& backup,
                            RepairChooser& chooser, const CountryHooks* hooks, const std::string& fileName,
                            std::uint64_t index) {
    RepairDecision decision;
    if (!primaryOk && !backupOk) return decision;  // nothing read: nothing to write

    RepairView view;
    view.fileName = fileName;
    view.index = index;
    FieldCheck pCheck, bCheck;
    if (primaryOk) pCheck = ValidateQsoRecord(primary, true, hooks);
    if (backupOk) bCheck = ValidateQsoRecord(backup, true, hooks);
    FieldCheck diff;
    if (primaryOk && backupOk) diff = CompareQsoRecords(primary, backup);
    for (int g = 0; g < kFieldGroupCount; ++g) {
        RepairRow& row = view.rows[static_cast<std::size_t>(g)];
        row.label = kFieldGroupLabels[static_cast<std::size_t>(g)];
        row.primary = primaryOk ? FieldGroupText(primary, g) : std::string(kNotReadable);
        row.backup = backupOk ? FieldGroupText(backup, g) : std::string(kNotReadable);
    }

    const bool oneSide = primaryOk != backupOk;
    const bool errors = !pCheck.fields.empty() || !bCheck.fields.empty();
    if (oneSide || errors || diff.ok) {
        view.differences = diff.ok || oneSide;
        for (int g = 0; g < kFieldGroupCount; ++g) {
            RepairRow& row = view.rows[static_cast<std::size_t>(g)];
            if (view.differences) {
                if (diff.fields.test(g)) row.marker = "/=";
            } else if (pCheck.fields.test(g) || bCheck.fields.test(g)) {
                row.marker = "!!!";
            }
        }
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
            case RepairChoice::Abort: decision.abort = true; break;
        }
        decision.write = true;
        return decision;
    }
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
    if (!primary.open(ResolveNoCase(fs, logs.dataDirectory(), name)).ok())
        return AskAbortIgnore(messages, checkmsg::SystemFailure("Open", name, true)) == Answer::Abort ? Flow::EndRepair
                                                                                                      : Flow::NextFile;
    if (backupSwitchedOff && !logs.backupOn()) {
        if (messages.ask(MessageKind::Confirmation, checkmsg::BackupReenabled(logs.backupDirectory()),
                         Buttons::YesAbort) != Answer::Yes)
            return Flow::EndRepair;
        logs.setBackupOn(true);
    }

    bool compare = true;
    const std::string backupPath = ResolveNoCase(fs, logs.backupDirectory(), name);
    if (IoStatus st = logs.backupDirectory().empty() ? IoStatus{IoCode::NotFound, 0} : backup.open(backupPath);
        !st.ok()) {
        compare = false;
        if (st.code == IoCode::NotFound) {
            Answer a = messages.ask(MessageKind::Confirmation, checkmsg::BackupMissingAsk(name), Buttons::YesNoAbort);
            if (a == Answer::Abort) return Flow::EndRepair;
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

    if (primary.records() != backup.records() &&
        AskAbortIgnore(messages, checkmsg::DifferentNumberAsk(name, primary.records(), backup.records())) ==
            Answer::Abort)
        return Flow::EndRepair;

    const int kind = FileKind(name);
    const std::uint64_t n = std::min(primary.records(), backup.records());
    for (std::uint64_t i = 0; i < n; ++i) {
        QsoRecord p, b;
        bool pOk = primary.read(i, p);
        if (!pOk && AskAbortIgnore(messages, checkmsg::SystemFailure("Read", name, true)) == Answer::Abort) break;
        bool bOk = backup.read(i, b);
        if (!bOk && AskAbortIgnore(messages, checkmsg::SystemFailure("Read", name, false)) == Answer::Abort) break;
        RepairDecision d = RepairRecord(pOk, bOk, p, kind, b, chooser, hooks, name, i);
        if (!d.write) continue;
        if (d.abort) break;
        for (QsoRecord* r : {&p, &b}) {
            r->versionMajor = kProgramVersionMajor;
            r->versionMinor = kProgramVersionMinor;
            SetRecordChecksum(*r);
        }
        if (!primary.write(i, p).ok()) {
            messages.ask(MessageKind::Error, checkmsg::SystemFailure("Write", name, true), Buttons::AbortOnly);
            break;
        }
        if (!backup.write(i, b).ok()) {
            messages.ask(MessageKind::Error, checkmsg::SystemFailure("Write", name, false), Buttons::AbortOnly);
            break;
        }
    }
    return Flow::NextFile;
}

}  // namespace

RepairResult RepairLogs(LogFiles& logs, FileSystem& fs, Messages& messages, RepairChooser& chooser,
                        const CountryHooks* hooks, bool backupSwitchedOff) {
    RepairResult result;
    const LogFileTable& table = logs.table();
    for (int i = 1; i <= table.count(); ++i) {
        const std::string name = table.at(i).name;
        if (name.empty()) continue;
        result.lines.push_back(name);
        // Whole-record rewrites bypass the network's key table: not while it shares the file.
        if (logs.sharesFile(name)) {
            messages.error(checkmsg::kNetworkShares);
            continue;
        }
        if (RepairFile(logs, fs, messages, chooser, hooks, backupSwitchedOff, name) == Flow::EndRepair) {
            result.aborted = true;
            break;
        }
    }
    return result;
}

}  // namespace orvane
