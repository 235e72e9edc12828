/*
 * Parses the arguments of "log modify" into a field index, a value and a date period, then opens
 * the station folder, locks it, scans the yearly logs and the contest files and hands the
 * selection to GroupModify. DateOf turns the dates into encoded values, and FieldOf turns a
 * caption or number into a field index. Every question GroupModify asks goes through CliQuestions,
 * which shows it and, with --yes, answers it so the run goes on. Exit code 2 means bad arguments
 * or a folder or backup that could not be set up. Exit code 1 means the lock failed, nothing was
 * modified, a write failed or the backup was lost.
 */
#include "cli/EditCommands.h"

#include <cstdio>
#include <optional>

#include "base/DateTime.h"
#include "base/TextHelpers.h"
#include "cli/CliStation.h"
#include "contest/ContestFiles.h"
#include "edit/GroupFields.h"
#include "edit/GroupModify.h"

namespace orvane::cli {

namespace {

constexpr const char* kModifyUsage =
    "usage: orvane-cli log modify DIR --field NAME --value TEXT --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "                             [--qso] [--contests] [--append] [--yes] [--backup DIR]\n";

// Takes only exactly ten characters. The length test turns down short forms such as "2024-1-5",
// which sscanf alone would read, and IsValidDate turns down a day that does not exist, such as the
// 30th of February.
std::optional<DateTimeValue> DateOf(const std::string& text) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || !IsValidDate(y, m, d))
        return std::nullopt;
    return EncodeDate(y, m, d);
}

// The field by its caption ("QTH", "CQ zone"), case and blanks as in the window, or its number.
int FieldOf(const std::string& text) {
    // Both sides are upper-cased, so "qth" finds the caption "QTH". A number matches the field of
    // that index: "3" gives 3, but "03" matches nothing, because to_string writes no leading zero.
    // It returns -1 when nothing fits, and the caller reports that as an unknown field.
    for (int i = 0; i < kGroupFieldCount; ++i) {
        std::string caption(kGroupFields[static_cast<std::size_t>(i)].caption);
        if (UpperText(caption) == UpperText(text) || std::to_string(i) == text) return i;
    }
    return -1;
}

// The boxes on stderr; the questions answered with going on only when --yes was given.
class CliQuestions final : public Messages {
public:
    CliQuestions(Messages& out, bool yes) : out_(out), yes_(yes) {}
    // The question is always passed on first, so the box is printed even when --yes answers it.
    // With --yes, YesNo becomes Yes and AbortIgnore or RetryIgnore becomes Ignore; any other
    // button set keeps the answer that was shown.
    Answer ask(MessageKind kind, std::string_view text, Buttons buttons) override {
        const Answer shown = out_.ask(kind, text, buttons);
        if (!yes_) return shown;
        switch (buttons) {
            case Buttons::YesNo: return Answer::Yes;
            case Buttons::AbortIgnore:
            case Buttons::RetryIgnore: return Answer::Ignore;
            default: return shown;
        }
    }

private:
    Messages& out_;
    bool yes_;
};

}  // namespace

int LogModifyCommand(const std::vector<std::string>& args) {
    // The first argument must be the directory. When it is missing or looks like an option, the
    // usage is printed and nothing is opened.
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::fputs(kModifyUsage, stderr);
        return 2;
    }
    int field = -1;
    bool haveValue = false, append = false, yes = false, qso = false, contests = false;
    std::string value, backup;
    GroupSelection selection;
    // An option that needs a value matches only when a value follows it; otherwise it falls
    // through to the unknown-option error. When an option is repeated, the last one wins.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool more = i + 1 < args.size();
        if (a == "--field" && more) {
            field = FieldOf(args[++i]);
            if (field < 0) {
                std::fprintf(stderr, "Error: Unknown log field %s.\n", args[i].c_str());
                return 2;
            }
        } else if (a == "--value" && more) {
            value = args[++i];
            haveValue = true;
        } else if ((a == "--from" || a == "--to") && more) {
            auto d = DateOf(args[++i]);
            if (!d) {
                std::fprintf(stderr, "Error: Invalid date %s.\n", args[i].c_str());
                return 2;
            }
            (a == "--from" ? selection.period.from : selection.period.to) = *d + (a == "--to" ? EncodeTime(23, 59) : 0);
        } else if (a == "--qso") {
            qso = true;
        } else if (a == "--contests") {
            contests = true;
        } else if (a == "--append") {
            append = true;
        } else if (a == "--yes") {
            yes = true;
        } else if (a == "--backup" && more) {
            backup = args[++i];
        } else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", a.c_str());
            return 2;
        }
    }
    // A period end of 0 means that --from or --to was never given.
    if (field < 0 || !haveValue || selection.period.from == 0 || selection.period.to == 0) {
        std::fputs(kModifyUsage, stderr);
        return 2;
    }
    if (selection.period.from > selection.period.to) {
        std::fprintf(stderr, "Error: Begin after end.\n");
        return 2;
    }
    // The yearly logs unless only the contest files are asked for.
    selection.qso = qso || !contests;
    // Neither flag selects the yearly logs only, --contests alone selects the contest files only,
    // and both flags select both.
    selection.contest = contests;
    CliStation cli;
    // The folder and the backup are set up before the lock. A failure here counts as bad input
    // (2), while a failed lock gives 1.
    if (!cli.open(args[0]) || !cli.useBackup(backup)) return 2;
    if (!cli.lockForWriting()) return 1;
    cli.scanLogs();
    (void)ScanContestFiles(RealFileSystem(), cli.station.logs(), cli.messages);
    CliQuestions questions(cli.messages, yes);
    const GroupModifyResult r =
        GroupModify({cli.station.logs(), RealFileSystem(), questions, cli.progress}, selection, field, value, append);
    if (!r.done) {
        std::fputs("Nothing modified.\n", stderr);
        return 1;
    }
    std::fprintf(stderr, "%ld QSOs modified.\n", r.changed);
    // Even after some QSOs changed, the exit code is 1 when any write failed or the backup copy
    // was lost.
    return r.failed > 0 || cli.backupLost() ? 1 : 0;
}

}  // namespace orvane::cli
