// orvane-cli: the log store from the shell. Messages go to stderr with the program's texts.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/AdifCommands.h"
#include "cli/ClusterCommands.h"
#include "cli/ContestCommands.h"
#include "cli/ContestScoreCommand.h"
#include "cli/ContestExportCommand.h"
#include "cli/ContestImportCommand.h"
#include "cli/CountryCommands.h"
#include "cli/EditCommands.h"
#include "cli/HelperCommands.h"
#include "cli/LogCommands.h"
#include "cli/LogExchangeCommands.h"
#include "cli/LogMaintenanceCommands.h"
#include "cli/NetCommands.h"
#include "cli/QslCommands.h"
#include "cli/WorkedCommands.h"
#include "cli/AwardCommands.h"
#include "cli/SettingsCommands.h"
#include "cli/DigitalCommand.h"
#include "cli/TrxCommands.h"
#include "cli/WinKeyCommand.h"

namespace {

// Prints every command form to stderr and returns 2, the exit code the commands use for wrong
// usage. main falls back to it when none of its checks matched.
int Usage() {
    std::fputs(
        "usage: orvane-cli log list DIR\n"
        "       orvane-cli log dump FILE [--all]\n"
        "       orvane-cli log check DIR [--backup DIR]\n"
        "       orvane-cli log sort DIR YEAR [--backup DIR]\n"
        "       orvane-cli log copy-all DIR DEST\n"
        "       orvane-cli log import-new DIR LOG_YYYY.ORV [--operator OP] [--backup DIR]\n"
        "       orvane-cli log import-updated DIR SOURCE_DIR [--backup DIR]\n"
        "       orvane-cli log add DIR --call C --date YYYY-MM-DD --time HHMM --band B --mode M\n"
        "                          [--freq HZ] [--rst-sent R] [--rst-rcvd R] [--backup DIR]\n"
        "       orvane-cli log modify DIR --field NAME --value TEXT --from YYYY-MM-DD --to YYYY-MM-DD\n"
        "                          [--qso] [--contests] [--append] [--yes] [--backup DIR]\n"
        "       orvane-cli adif export DIR [--from YYYY-MM-DD --to YYYY-MM-DD] [--contests] > FILE\n"
        "       orvane-cli adif import DIR FILE [--skip-errors] [--convert-contests] [--backup DIR]\n"
        "       orvane-cli export DIR [--form short|full|csv] [--from YYYY-MM-DD --to YYYY-MM-DD] [--contests] > FILE\n"
        "       orvane-cli contest list DIR\n"
        "       orvane-cli contest new DIR --contest NAME|CODE [--mode M] [--band B] [--year Y]\n"
        "                          [--numbering 0-3] [--period 1-12] [--name CHECKLOGNAME] [--backup DIR]\n"
        "       orvane-cli contest score LOG|FILE.EDI [--contest NAME] [--list] [--workdir DIR]\n"
        "       orvane-cli contest import DIR FILE [--contest NAME] [--backup DIR]\n"
        "       orvane-cli contest export DIR STEM [--form cabrillo3|cabrillo2|text|stf1|edi|dup|stat|adif|csv]\n"
        "                  [--header FILE] [--checklog] [--band-logs] [--mode-logs] [--dup-list] [--xqso]\n"
        "                  [--khz|--band] [--out DIR|--file FILE]\n"
        "       orvane-cli qrb LOC1 LOC2\n"
        "       orvane-cli band FREQ_KHZ\n"
        "       orvane-cli country from-cty CTY.DAT [--csv CTY.CSV] [--version D.DD]\n"
        "       orvane-cli resolve [--workdir DIR] [CALL...]\n"
        "       orvane-cli worked DIR CALL [--band B --mode M] [--stats]\n"
        "       orvane-cli dxcc DIR [--all]\n"
        "       orvane-cli lotw import DIR REPORT.ADI [--yes-to-all] [--dry-run] [--backup DIR]\n"
        "       orvane-cli stats DIR [--vhf] [--country PREFIX]\n"
        "       orvane-cli awards DIR locators|iota|cq|itu|wae|districts PREFIX|award [NAME]|dxcc [--vhf]\n"
        "                         [--file FILE|-] [--classes CW,PHONE,RTTY,MIXED] [--bands 160,80,...] [--limit N]\n"
        "       orvane-cli settings show DIR\n"
        "       orvane-cli settings set DIR NAME=VALUE...   (call, name, qth, locator, backup, export, operator)\n"
        "       orvane-cli cluster HOST:PORT --call CALL [--seconds N] [--workdir DIR]\n"
        "       orvane-cli net run DIR [--name NAME] [--port P] [--broadcast ADDR,...] [--key PASSPHRASE]\n"
        "                          [--seconds N] [--qsos N --within SECONDS] [--contest STEM] [--seed N]\n"
        "       orvane-cli trx DEVICE --model N [--baud B] [--civ ADDR] [--set FREQ_HZ MODE]\n"
        "       orvane-cli trx DEVICE|HOST:PORT --hamlib N [--baud B] [--set FREQ_HZ MODE]\n"
        "       orvane-cli winkey DEVICE [--wpm W] [TEXT]\n"
        "       orvane-cli digital HOST:PORT [--start] [--mode NAME] [--carrier HZ] [--send TEXT] [--seconds N]\n",
        stderr);
    return 2;
}

}  // namespace

// Dispatches on the first one or two words. The matched command gets the arguments after its
// command words, and its return value becomes the exit code. Checks run top to bottom, so a group
// word whose second word matches nothing falls through the later checks and ends in Usage.
int main(int argc, char** argv) {
    // argv[0], the program name, is dropped.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Two-word groups need at least two arguments, so "log" alone skips this block and ends in
    // Usage.
    if (args.size() >= 2 && args[0] == "log") {
        // rest drops both words, so "log list /x" calls LogList with {"/x"}.
        std::vector<std::string> rest(args.begin() + 2, args.end());
        if (args[1] == "list") return orvane::cli::LogList(rest);
        if (args[1] == "dump") return orvane::cli::LogDump(rest);
        if (args[1] == "add") return orvane::cli::LogAdd(rest);
        if (args[1] == "check") return orvane::cli::LogCheckCommand(rest);
        if (args[1] == "sort") return orvane::cli::LogSortCommand(rest);
        if (args[1] == "modify") return orvane::cli::LogModifyCommand(rest);
        if (args[1] == "copy-all") return orvane::cli::LogCopyAllCommand(rest);
        if (args[1] == "import-new") return orvane::cli::LogImportNewCommand(rest);
        if (args[1] == "import-updated") return orvane::cli::LogImportUpdatedCommand(rest);
    }
    // Same pattern as log: an unknown second word after adif falls through.
    if (args.size() >= 2 && args[0] == "adif") {
        std::vector<std::string> rest(args.begin() + 2, args.end());
        if (args[1] == "export") return orvane::cli::AdifExportCommand(rest);
        if (args[1] == "import") return orvane::cli::AdifImportCommand(rest);
    }
    // export is a single command word, unlike "adif export", so its arguments start right after
    // it. At least one must follow.
    if (args.size() >= 2 && args[0] == "export") return orvane::cli::TextExportCommand({args.begin() + 1, args.end()});
    if (args.size() >= 2 && args[0] == "settings") {
        std::vector<std::string> rest(args.begin() + 2, args.end());
        // settings is the only group that treats a return of 2 as not handled. An unknown
        // subcommand, and a show or set refused for its arguments, both fall through to the full
        // usage text, while 0 and 1 return at once.
        int rc = 2;
        if (args[1] == "show") rc = orvane::cli::SettingsShow(rest);
        if (args[1] == "set") rc = orvane::cli::SettingsSet(rest);
        if (rc != 2) return rc;
    }
    // contest uses the log pattern; each subcommand gets the arguments after "contest NAME".
    if (args.size() >= 2 && args[0] == "contest") {
        std::vector<std::string> rest(args.begin() + 2, args.end());
        if (args[1] == "list") return orvane::cli::ContestList(rest);
        if (args[1] == "new") return orvane::cli::ContestNew(rest);
        if (args[1] == "score") return orvane::cli::ContestScoreCommand(rest);
        if (args[1] == "export") return orvane::cli::ContestExportCommand(rest);
        if (args[1] == "import") return orvane::cli::ContestImportCommand(rest);
    }
    // Single-word commands pass everything after the word, possibly nothing, to their handler.
    if (!args.empty() && args[0] == "qrb") return orvane::cli::Qrb({args.begin() + 1, args.end()});
    // country and lotw accept one subcommand each, matched together with the group word. Any other
    // second word falls through to Usage.
    if (args.size() >= 2 && args[0] == "country" && args[1] == "from-cty")
        return orvane::cli::CountryFromCty({args.begin() + 2, args.end()});
    if (!args.empty() && args[0] == "resolve") return orvane::cli::Resolve({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "dxcc") return orvane::cli::DxccCommand({args.begin() + 1, args.end()});
    if (args.size() >= 2 && args[0] == "lotw" && args[1] == "import")
        return orvane::cli::LotwImportCommand({args.begin() + 2, args.end()});
    if (!args.empty() && args[0] == "worked") return orvane::cli::WorkedCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "stats") return orvane::cli::StatsCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "awards") return orvane::cli::AwardsCommand({args.begin() + 1, args.end()});
    // net likewise only accepts "run".
    if (args.size() >= 2 && args[0] == "net" && args[1] == "run") return orvane::cli::NetRun({args.begin() + 2, args.end()});
    if (!args.empty() && args[0] == "cluster") return orvane::cli::ClusterCommand({args.begin() + 1, args.end()});
    // trx, digital and winkey hand the device or host as the first argument to their handlers.
    if (!args.empty() && args[0] == "trx") return orvane::cli::TrxCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "digital") return orvane::cli::DigitalCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "winkey") return orvane::cli::WinKeyCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "band") return orvane::cli::Band({args.begin() + 1, args.end()});
    // Any argument list no check matched, including an empty one, prints the usage and exits with
    // 2.
    return Usage();
}
