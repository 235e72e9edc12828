// A station that dies while it imports: a child process imports an ADIF file (appends, then the
// sort of each year) and is killed at a random change of a file, a write torn part-way. Then, as
// the user would: a restart (the scan of `log check` mends what it finds), and the same import
// again. Every QSO of the file must then be in the log exactly once, every record whole, the
// twin byte for byte the log, and every QSO's extra fields in the companion and its twin.
//
// ORVANE_KILL_ROUNDS sets the number of kills (a few here; scripts/kill-test runs many),
// ORVANE_KILL_SEED the random seed. The counts are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <unordered_map>
#include <sys/wait.h>
#include <unistd.h>

#include "CliRun.h"
#include "TestStation.h"
#include "app/StationServices.h"
#include "exchange/AdifImport.h"
#include "log/CompanionFile.h"
#include "platform/FileSystem.h"
#include "log/QsoRecordOps.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

constexpr int kQsos = 160;

class SilentUi final : public AdifImportUi {
public:
    AdifErrorAnswer inputError(const std::string&) override { return AdifErrorAnswer::SkipAll; }
    bool progress(const std::string&, int) override { return true; }
};

std::string Call(int i) { return "K" + std::to_string(100 + i) + "X"; }
// A field the record cannot hold: it goes to the companion.
std::string SotaRef(int i) { return "W7W/LC-" + std::to_string(100 + i); }

// Newest first; every fourth QSO is of 2025. Both years hold a later QSO before the import
// (LaterText), so that both are sorted after their appends.
std::string AdifText() {
    std::string text;
    for (int i = 0; i < kQsos; ++i) {
        const int minutes = (kQsos - i) * 7;
        char line[200];
        std::snprintf(line, sizeof line,
                      "<CALL:%zu>%s <QSO_DATE:8>%s <TIME_ON:4>%02d%02d <BAND:3>20M <MODE:2>CW "
                      "<SOTA_REF:%zu>%s <EOR>\n",
                      Call(i).size(), Call(i).c_str(), i % 4 == 0 ? "20250301" : "20260301", minutes / 60 % 24,
                      minutes % 60, SotaRef(i).size(), SotaRef(i).c_str());
        text += line;
    }
    return text;
}

// A QSO of each year a day after those of the file, imported before it.
const char* const kLaterCalls[] = {"DL0AAA", "DL0BBB"};
std::string LaterText() {
    return "<CALL:6>DL0AAA <QSO_DATE:8>20260302 <TIME_ON:4>0000 <BAND:3>20M <MODE:2>CW <EOR>\n"
           "<CALL:6>DL0BBB <QSO_DATE:8>20250302 <TIME_ON:4>0000 <BAND:3>20M <MODE:2>CW <EOR>\n";
}
bool IsLater(const std::string& call) { return call == kLaterCalls[0] || call == kLaterCalls[1]; }

// The import of a station on dir through files; the number of file changes it made.
int Import(FaultyFiles& files, const std::string& dir, const std::string& adif) {
    FakeMessages messages;
    StartupLines startup;
    FixedClock clock;
    NullProgress progress;
    Station station({files, messages, startup, clock, progress});
    station.setWorkingDirectory(dir);
    station.logs().setBackupDirectory(dir + "BACKUP/");
    station.logs().setBackupOn(true);
    const long found = station.logs().ScanLogFiles();
    std::uint64_t kb = 0;
    if (!station.worked().AllocWorked(static_cast<std::size_t>(found) + kQsos, false, kb)) return -1;
    SilentUi ui;
    const int before = files.changes();
    (void)ImportAdif(AdifImportServicesOf(station), adif, {}, ui);
    return files.changes() - before;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Calls of the file's records, in file order; fails on a torn file.
std::vector<std::string> Calls(const std::string& path) {
    std::vector<std::string> calls;
    if (!std::filesystem::exists(path)) return calls;
    auto bytes = ReadAll(path);
    EXPECT_EQ(bytes.size() % kQsoRecordSize, 0u) << path;
    for (std::size_t off = 0; off + kQsoRecordSize <= bytes.size(); off += kQsoRecordSize) {
        QsoRecord r =
            DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data() + off, kQsoRecordSize));
        EXPECT_TRUE(RecordChecksumOk(r)) << path << " record " << off / kQsoRecordSize;
        calls.push_back(r.callSign.str());
    }
    return calls;
}

// The keys of a log's QSOs by call.
std::map<std::string, std::string> KeysByCall(const std::string& path) {
    std::map<std::string, std::string> keys;
    if (!std::filesystem::exists(path)) return keys;
    auto bytes = ReadAll(path);
    for (std::size_t off = 0; off + kQsoRecordSize <= bytes.size(); off += kQsoRecordSize) {
        QsoRecord r =
            DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data() + off, kQsoRecordSize));
        keys[r.callSign.str()] = QsoExtraKey(r);
    }
    return keys;
}

std::unordered_map<std::string, std::string> Companion(const std::string& path) {
    CompanionContents contents;
    EXPECT_TRUE(ReadCompanion(RealFileSystem(), path, contents)) << path;
    return CompanionByKey(contents.entries);
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

TEST(ImportKill, AnImportKilledAtAnyWriteIsMendedAndCompletedByTheSameImport) {
    TempDir source;
    const std::string adif = source / "in.adi";
    const std::string text = AdifText();
    WriteAll(adif, std::vector<std::uint8_t>(text.begin(), text.end()));
    const std::string laterAdif = source / "later.adi";
    const std::string laterText = LaterText();
    WriteAll(laterAdif, std::vector<std::uint8_t>(laterText.begin(), laterText.end()));
    auto logLater = [&](const std::string& dir) {
        FaultyFiles files;
        ASSERT_GT(Import(files, dir, laterAdif), 0);
    };
    constexpr std::size_t kLater = std::size(kLaterCalls);

    // A run to the end tells how many changes the import makes, so that every one can be hit.
    int changes = 0;
    {
        TempDir dry;
        std::filesystem::create_directory(dry / "BACKUP");
        logLater(dry.path());
        FaultyFiles files;
        changes = Import(files, dry.path(), adif);
        ASSERT_GT(changes, 0);
        ASSERT_EQ(Calls(dry / "LOG_2026.ORV").size() + Calls(dry / "LOG_2025.ORV").size(), std::size_t{kQsos} + kLater);
    }

    const int rounds = EnvInt("ORVANE_KILL_ROUNDS", 3);
    const char* seedText = std::getenv("ORVANE_KILL_SEED");
    const unsigned seed = seedText && *seedText ? static_cast<unsigned>(std::atoll(seedText)) : 20261213u;
    std::mt19937 rng(seed);
    std::map<std::string, int> counts;
    for (int round = 0; round < rounds; ++round) {
        // Each round in its own stretch of the import, so that a few rounds reach appends and sorts.
        const int from = round * changes / rounds, to = std::max(from + 1, (round + 1) * changes / rounds);
        const int killAt = 1 + from + static_cast<int>(rng() % static_cast<unsigned>(to - from));
        const std::size_t keep = rng() % (3 * kQsoRecordSize);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round << ": killed at change " << killAt
                                        << " of " << changes << ", " << keep << " bytes of a write kept");
        TempDir dir;
        std::filesystem::create_directory(dir / "BACKUP");
        logLater(dir.path());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFiles files;
            files.killAtChange(killAt, keep);
            (void)Import(files, dir.path(), adif);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not killed: " << status;
        ++counts["killed"];

        // The restart: the scan mends, the check then tells what it found.
        CliRun restart = RunCli("log check " + dir.path());
        counts["torn tails cut"] += Count(restart.out, "Incomplete last QSO (");
        counts["twins caught up"] += Count(restart.out, " caught up with ");
        counts["sorts finished"] += Count(restart.out, " finished belatedly.");
        std::size_t stored = 0;
        for (const char* name : {"LOG_2026.ORV", "LOG_2025.ORV"}) {
            EXPECT_EQ(std::filesystem::exists(dir / name) ? ReadAll(dir / name).size() % kQsoRecordSize : 0u, 0u);
            for (const std::string& call : Calls(dir / name)) stored += IsLater(call) ? 0 : 1;
            (void)Calls(dir.path() + "BACKUP/" + name);  // the twin's records are whole too
        }
        counts[stored == kQsos ? "kills after every QSO was stored" : "kills before every QSO was stored"] += 1;

        CliRun again = RunCli("adif import " + dir.path() + " " + adif, true);
        EXPECT_EQ(again.exit, 0) << again.err;
        const std::string expected = "imported " + std::to_string(kQsos - stored);
        EXPECT_EQ(again.out.rfind(expected + ",", 0), 0u) << again.out << again.err;
        counts["QSOs imported again"] += kQsos - static_cast<int>(stored);

        std::map<std::string, int> seen;
        for (const char* name : {"LOG_2026.ORV", "LOG_2025.ORV"}) {
            for (const std::string& call : Calls(dir / name)) ++seen[call];
            EXPECT_EQ(ReadAll(dir.path() + "BACKUP/" + name), ReadAll(dir / name)) << name;
        }
        ASSERT_EQ(seen.size(), std::size_t{kQsos} + kLater);
        for (const auto& [call, n] : seen) EXPECT_EQ(n, 1) << call;
        // Every QSO has its extra field in the companion, and the twin holds the same.
        std::map<std::string, std::string> sota;
        for (int i = 0; i < kQsos; ++i) sota[Call(i)] = SotaRef(i);
        for (const char* name : {"LOG_2026", "LOG_2025"}) {
            const auto fields = Companion(dir / (std::string(name) + ".ADX"));
            EXPECT_EQ(Companion(dir.path() + "BACKUP/" + name + ".ADX"), fields) << name;
            for (const auto& [call, key] : KeysByCall(dir / (std::string(name) + ".ORV"))) {
                if (IsLater(call)) continue;
                auto it = fields.find(key);
                ASSERT_NE(it, fields.end()) << call;
                EXPECT_NE(it->second.find("<SOTA_REF:" + std::to_string(sota[call].size()) + ">" + sota[call]),
                          std::string::npos)
                    << call << ": " << it->second;
            }
        }
        CliRun check = RunCli("log check " + dir.path());
        EXPECT_EQ(check.exit, 0) << check.out;
    }
    std::printf("kill test (seed %u, %d changes per import):", seed, changes);
    for (const auto& [what, n] : counts) std::printf(" %s %d;", what.c_str(), n);
    std::printf("\n");
}

}  // namespace
}  // namespace orvane
