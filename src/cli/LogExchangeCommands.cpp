/*
 * Runs copy-all, import-new and import-updated on a station folder. ParseArgs checks the two
 * positional arguments and reads the options. ServicesOf bundles the station's logs, file system,
 * messages, progress, worked table and lists for the exchange functions. Copy-all opens the folder
 * and scans the logs without taking a lock. Both imports set the backup, lock the folder and load
 * the country data and logs before they write. Argument problems give code 2; an abort, a failure
 * or a lost backup gives 1.
 */
#include "cli/LogExchangeCommands.h"

#include "cli/CliStation.h"
#include "exchange/LogExchange.h"
#include "platform/Paths.h"

namespace orvane::cli {

namespace {

// DIR and its second argument, then --backup DIR and (when allowed) --operator OP.
bool ParseArgs(const std::vector<std::string>& args, bool withOperator, std::string& backup, std::string& op) {
    // Neither positional argument may look like an option. After them, --backup is taken for every
    // command, and --operator only when withOperator is set.
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) return false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--backup" && i + 1 < args.size()) backup = args[++i];
        else if (withOperator && args[i] == "--operator" && i + 1 < args.size()) op = args[++i];
        else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return false;
        }
    }
    return true;
}

LogExchangeServices ServicesOf(CliStation& cli) {
    return {cli.station.logs(), RealFileSystem(), cli.messages, cli.progress, cli.station.worked(),
            &cli.station.lists()};
}

// Import-new does not call this, so its second argument goes on as given, without a folder check.
bool IsFolder(const std::string& dir) {
    if (RealFileSystem().info(dir).isDirectory) return true;
    std::fprintf(stderr, "Error: %s is no directory.\n", dir.c_str());
    return false;
}

}  // namespace

int LogCopyAllCommand(const std::vector<std::string>& args) {
    std::string backup, op;
    if (!ParseArgs(args, false, backup, op)) return 2;
    CliStation cli;
    if (!cli.open(args[0]) || !IsFolder(args[1])) return 2;
    cli.scanLogs();
    // The exit code depends only on whether the copy was aborted.
    LogCopyResult r = CopyAllLogs(ServicesOf(cli), WithSlash(args[1]));
    return r.aborted ? 1 : 0;
}

int LogImportNewCommand(const std::vector<std::string>& args) {
    std::string backup, op;
    if (!ParseArgs(args, true, backup, op)) return 2;
    CliStation cli;
    if (!cli.open(args[0]) || !cli.useBackup(backup)) return 2;
    if (!cli.lockForWriting()) return 1;
    // The country data and the logs are loaded only after the lock is held.
    if (!cli.loadCountry() || !cli.loadLogs()) return 1;
    NewQsosResult r = ImportNewQsos(ServicesOf(cli), args[1], op);
    // The imported and already-logged counts go to stdout; ", merged" is added when the result
    // says so.
    std::printf("imported %ld, already logged %ld%s\n", r.imported, r.alreadyLogged, r.merged ? ", merged" : "");
    return r.aborted || r.failed || cli.backupLost() ? 1 : 0;
}

int LogImportUpdatedCommand(const std::vector<std::string>& args) {
    std::string backup, op;
    if (!ParseArgs(args, false, backup, op)) return 2;
    CliStation cli;
    if (!cli.open(args[0]) || !cli.useBackup(backup) || !IsFolder(args[1])) return 2;
    if (!cli.lockForWriting()) return 1;
    if (!cli.loadCountry() || !cli.loadLogs()) return 1;
    UpdatedQsosResult r = ImportUpdatedQsos(ServicesOf(cli), WithSlash(args[1]), false);
    return r.aborted || r.failed || cli.backupLost() ? 1 : 0;
}

}  // namespace orvane::cli
