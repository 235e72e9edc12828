// Conversion of the log and contest files of the older formats ("LOG_yyyy.QSO", 118-byte
// records; ".COF" contest files, 80-byte records) into files of QSO records, once, at start.
// Each target is written under a temporary name and takes its place only when complete, so a
// conversion that failed is simply made again at the next start.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "log/QsoRecord.h"

#include "base/LogFileNames.h"

namespace orvane {

class Progress;

class FileSystem;
class LogFiles;
class Messages;
class StartupLog;

// What the conversion works with: the working directory's files, the log store and the
// start-up messages.
struct OldLogServices {
    FileSystem& fs;
    Messages& messages;
    StartupLog& startup;
    LogFiles& logs;
    const std::string& workingDirectory;
    const std::uint8_t& stationNumber;
    // The progress window while a file is converted (none: no window).
    Progress* progress = nullptr;
};

inline constexpr std::size_t kOldLogRecordSize = 118;
inline constexpr std::size_t kOldContestRecordSize = 80;

// What the conversion asks of the country data.
class ConversionCountry {
public:
    struct Zones {
        std::string prefix;
        std::uint8_t cq = 0;
        std::uint8_t itu = 0;
    };
    virtual ~ConversionCountry() = default;
    // The entity of a country prefix with its first CQ and ITU zones; nullopt when unknown.
    virtual std::optional<Zones> entityOfPrefix(const std::string& prefix) const = 0;
    // The resolution of a call: its prefix and zones; nullopt when unresolved.
    virtual std::optional<Zones> resolveCall(const std::string& call) const = 0;
};

class NoConversionCountry final : public ConversionCountry {
public:
    std::optional<Zones> entityOfPrefix(const std::string&) const override { return std::nullopt; }
    std::optional<Zones> resolveCall(const std::string&) const override { return std::nullopt; }
};

// nullopt for a record that is skipped (damaged or deleted).
std::optional<QsoRecord> ConvertOldLogRecord(std::span<const std::uint8_t, kOldLogRecordSize> bytes,
                                             const ConversionCountry& country, std::uint8_t stationNr);
std::optional<QsoRecord> ConvertOldContestRecord(std::span<const std::uint8_t, kOldContestRecordSize> bytes, int year,
                                                 bool iotaContest, const ConversionCountry& country,
                                                 std::uint8_t stationNr);


// false when the start-up must end (the final message was not closed with OK). converted
// tells how many files were converted (the messages window then stays open).
bool ConvertOldLogs(const OldLogServices& services, const ConversionCountry& country, int* converted = nullptr);

}  // namespace orvane
