/*
 * Backs the settings show and set commands: both open a working directory through CliStation and
 * load its settings file. Show prints each value as "name = value", converted from CP1252 to
 * UTF-8. Set takes the NAME=VALUE pairs in order, converts each value to CP1252, checks its length
 * or form, and stores it in the in-memory Station. The directory lock must be taken before any
 * change, and SaveSettings runs once, after every pair has been accepted. The first refused pair
 * ends the command without calling SaveSettings.
 */
#include "cli/SettingsCommands.h"

#include <cstdio>

#include "app/BackupDirectory.h"
#include "base/Cp1252.h"
#include "base/Locator.h"
#include "app/SettingsFile.h"
#include "base/TextHelpers.h"
#include "cli/CliStation.h"

namespace orvane::cli {

namespace {

// Loads the folder's settings; a file that exists but was refused is never overwritten here.
bool Open(CliStation& c, const std::string& dir) {
    if (!c.open(dir)) return false;
    // The file is looked up with FindNoCase in the working directory, so a settings file whose
    // name differs only in letter case still counts as existing.
    const bool exists = !FindNoCase(RealFileSystem(), c.station.workingDirectory, kSettingsFileName).empty();
    // A failed load of a missing file is accepted and the loaded defaults stay. A failed load of
    // an existing file stops the command, so that set cannot save over a file it could not read.
    if (!LoadSettings(c.station) && exists) {
        std::fprintf(stderr, "Error: the settings of %s cannot be used.\n", dir.c_str());
        return false;
    }
    // Errors collected in the station's messages while opening or loading also refuse the folder,
    // even when LoadSettings succeeded.
    return c.messages.errors() == 0;
}

void Line(const char* name, const std::string& value) {
    // Values are kept in CP1252 and converted for the terminal.
    std::printf("%s = %s\n", name, Cp1252ToUtf8(value).c_str());
}

bool Fail(const std::string& text) {
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    return false;
}

bool Fits(const std::string& name, const std::string& value, std::size_t max) {
    // Counts the bytes of the value it is given. Set passes the CP1252 form, so a 15-character
    // call is 15 bytes after conversion. On overflow it prints the error through Fail and returns
    // false.
    return value.size() <= max || Fail(name + " takes at most " + std::to_string(max) + " characters.");
}

// An absolute folder that exists, with "/".
bool Directory(const std::string& name, const std::string& value, std::string& out) {
    // An empty value, a relative path or a path that is not an existing directory are all refused
    // with the same message.
    if (value.empty() || value.front() != '/' || !RealFileSystem().info(value).isDirectory)
        return Fail(name + " must be an existing absolute directory.");
    out = WithSlash(value);
    // The 255 limit is checked after WithSlash, so the trailing slash counts toward it.
    return Fits(name, out, 255);
}

// Applies one setting to the in-memory station only. The value is converted from UTF-8 to CP1252
// first, so every length limit counts CP1252 bytes. Returns false after printing an error, except
// for operator, where the outcome of SelectOperator decides.
bool Set(CliStation& c, const std::string& name, const std::string& utf8) {
    Station& st = c.station;
    const std::string value = Utf8ToCp1252(utf8);
    if (name == "call") {
        if (!Fits(name, value, 15)) return false;
        SetOwnCall(st, value);
    } else if (name == "name") {
        if (!Fits(name, value, 12)) return false;
        st.operatorSection.ownName = value;
    } else if (name == "qth") {
        if (!Fits(name, value, 22)) return false;
        st.operatorSection.ownQth = value;
    } else if (name == "locator") {
        // An empty value clears the locator. Otherwise it needs at most 8 characters and a form
        // IsValidLocator accepts. It is stored uppercased, and the error echoes the UTF-8 input.
        if (!value.empty() && (value.size() > 8 || !IsValidLocator(value))) return Fail(utf8 + " is no valid locator.");
        st.operatorSection.ownLocator = UpperText(value);
    } else if (name == "backup") {
        std::string dir;
        // An empty value skips the folder check and leaves dir empty, which still goes through
        // CheckBackupDirectory. Only its return value is used here; the abort flag it fills is not
        // read.
        if (!value.empty() && !Directory(name, value, dir)) return false;
        bool abort = false;
        if (!CheckBackupDirectory(st, dir, abort)) return false;
        st.settings.backupDirectory = dir;
    } else if (name == "export") {
        std::string dir;
        // Unlike backup, export has no empty form, because Directory refuses an empty value.
        if (!Directory(name, value, dir)) return false;
        st.settings.exportDirectory = dir;
    } else if (name == "operator") {
        OperatorSwitch r = SelectOperator(st, value);
        // Only the Refused, Failed and Declined outcomes count as failure. Any other
        // OperatorSwitch value is success.
        return r != OperatorSwitch::Refused && r != OperatorSwitch::Failed && r != OperatorSwitch::Declined;
    } else {
        return Fail("unknown setting " + name + ".");
    }
    return true;
}

}  // namespace

int SettingsShow(const std::vector<std::string>& args) {
    // Takes exactly DIR; any other count returns 2, the usage code.
    if (args.size() != 1) return 2;
    CliStation c;
    if (!Open(c, args[0])) return 1;
    const Station& st = c.station;
    const Settings& s = st.settings;
    Line("call", st.ownCall);
    Line("name", st.operatorSection.ownName);
    Line("qth", st.operatorSection.ownQth);
    Line("locator", st.operatorSection.ownLocator);
    Line("operator", st.operatorName);
    Line("backup", s.backupDirectory);
    Line("export", s.exportDirectory);
    Line("trx", std::to_string(s.activeTrx));
    // Telnet slots are numbered from 1 and printed as address:port.
    for (std::size_t i = 0; i < kTelnetCount; ++i)
        Line(("telnet" + std::to_string(i + 1)).c_str(), s.telnetAddresses[i] + ":" + std::to_string(s.telnetPorts[i]));
    Line("export-template", s.exportTemplate);
    Line("import-template", s.importTemplate);
    Line("web", s.webAddress);
    // A helpLanguage of 0 prints D, and every other value prints E.
    Line("help-language", s.helpLanguage == 0 ? "D" : "E");
    Line("country-version", std::to_string(s.countryVersion));
    return 0;
}

int SettingsSet(const std::vector<std::string>& args) {
    // Needs DIR and at least one pair. A pair without '=' returns 2 even after earlier pairs were
    // applied in memory, and nothing is saved then.
    if (args.size() < 2) return 2;
    CliStation c;
    if (!Open(c, args[0]) || !c.lockForWriting()) return 1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::size_t eq = args[i].find('=');
        if (eq == std::string::npos) return 2;
        // Only the first '=' splits, so "qth=a=b" sets qth to "a=b".
        if (!Set(c, args[i].substr(0, eq), args[i].substr(eq + 1))) return 1;
    }
    // Exits 0 only when the save succeeds and no error message was collected along the way.
    return SaveSettings(c.station) && c.messages.errors() == 0 ? 0 : 1;
}

}  // namespace orvane::cli
