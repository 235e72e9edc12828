// A Station on a folder for one command of orvane-cli, with the messages on stderr.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/ScreenlessStation.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryData.h"
#include "app/CountryStartup.h"
#include "app/StartupMessages.h"
#include "app/TFileLoad.h"
#include "log/LogFiles.h"
#include "platform/DirectoryLock.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "qso/WorkedIndex.h"

namespace orvane::cli {

struct CliStation : ScreenlessStation {

    bool open(const std::string& dir) {
        if (dir.empty() || !RealFileSystem().info(dir).isDirectory) {
            std::fprintf(stderr, "Error: %s is no directory.\n", dir.c_str());
            return false;
        }
        station.setWorkingDirectory(dir);
        return true;
    }

    // The commands that write to the folder: not while the program (or another writing
    // command) works in it, which would not see what is written. A folder that cannot be
    // locked at all is written as before.
    bool lockForWriting() {
        const LockAttempt lock = station.directoryLock.lock(station.workingDirectory);
        if (lock.outcome != LockOutcome::Held) return true;
        std::string text = startmsg::DirectoryInUse(station.workingDirectory, lock.holderPid, lock.holderHost);
        for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, " ");
        std::fprintf(stderr, "Error: %s\n", text.c_str());
        return false;
    }

    // The backup folder: the one given (--backup DIR), else the folder "BACKUP" of the working
    // directory when it exists; none leaves the backup off. False for a folder that cannot be one.
    bool useBackup(const std::string& given) {
        LogFiles& logs = station.logs();
        std::string dir = given;
        if (dir.empty()) {
            std::string found = FindNoCase(RealFileSystem(), logs.dataDirectory(), "BACKUP");
            if (!found.empty()) dir = JoinPath(logs.dataDirectory(), found);
        }
        if (dir.empty()) return true;
        if (!RealFileSystem().info(dir).isDirectory ||
            CanonicalDirectory(dir) == CanonicalDirectory(logs.dataDirectory())) {
            std::fprintf(stderr, "Error: Invalid backup directory %s.\n", dir.c_str());
            return false;
        }
        logs.setBackupDirectory(dir);
        logs.setBackupOn(true);
        backupWanted = true;
        return true;
    }

    // The scan of the log files, with what it mended after a crash told on stderr (what it
    // could not mend was shown as an error already).
    long scanLogs() {
        const long found = station.logs().ScanLogFiles();
        for (const LogRecovery& r : station.logs().TakeRecoveries())
            if (!r.failed) std::fprintf(stderr, "%s\n", r.text.c_str());
        return found;
    }

    // Tells on stderr why a command that did its work must still end non-zero: the backup it
    // was given went off. True when it did.
    bool backupLost() {
        if (!backupWanted || station.logs().backupOn()) return false;
        std::fputs("Error: Backup disabled. Check and repair the log files.\n", stderr);
        return true;
    }

    bool backupWanted = false;

    // The country file as the program loads it at start: the delivered "COUNTRY.TXT" beside
    // the program is placed in the working folder when that has none or an older one. Its
    // warnings and errors go to stderr; false when it cannot be loaded.
    bool loadCountry() {
        station.programDirectory = ProgramDirectory();
        bool ok = LoadCountryFile(station);
        for (const StartupLine& line : startup.lines())
            if (line.level >= 1) std::fprintf(stderr, "%s\n", line.text.c_str());
        return ok;
    }

    // The log files into the worked index and, with a loaded country file, the statistics, as
    // the start-up loader reads them (without the reference lists). Its errors go to stderr;
    // false when the index cannot be had.
    bool loadLogs() {
        Station& st = station;
        const long found = scanLogs();
        std::uint64_t kb = 0;
        if (!st.worked().AllocWorked(static_cast<std::size_t>(std::max(found, 0L)), false, kb)) {
            messages.error(workedmsg::AllocFailed(kb));
            return false;
        }
        const bool withStatistics = st.countryData && st.countryData->loaded();
        if (withStatistics) st.statistics().reset(st.countryData->tables());
        bool indexed = true;
        TFileLoad loader({st.fs(), st.logs(), st.worked(), withStatistics ? &st.statistics() : nullptr, st.lists(),
                          [&](const FileLoadEvent& e) {
                              if (e.kind == FileLoadEvent::Kind::LogErrors ||
                                  e.kind == FileLoadEvent::Kind::MemoryError)
                                  messages.error(e.message);
                              if (e.kind == FileLoadEvent::Kind::MemoryError) indexed = false;
                          }},
                         {st.workingDirectory, st.workingDirectory, false, false});
        loader.run(LogFileJobs(st.fs(), st.logs()));
        return indexed;
    }
};

}  // namespace orvane::cli
