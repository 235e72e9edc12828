/*
 * Turns the fixed-size records of the older log files (118 bytes) and contest files (80 bytes)
 * into QSO records, and writes them into new ".ORV" files. ConvertOldLogs picks the candidates
 * from the sorted directory listing. It refuses names with a wrong year or a size that is not
 * whole records, skips files whose target already exists, and hands each remaining file to
 * ConvertFile. ConvertFile reads 1000 records at a time, converts each one, stamps and encodes it,
 * and appends the bytes through an AtomicReplace that becomes the target only on commit. Both
 * record converters run the strict date and time repair, the country lookup and the remark
 * conventions.
 */
#include "log/OldLogConversion.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/Bands.h"
#include "base/Locator.h"
#include "base/Messages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"
#include "log/LogFiles.h"
#include "log/RemarkConventions.h"
#include "log/LogMessages.h"
#include "log/QsoRecordOps.h"
#include "platform/AtomicCopy.h"
#include "platform/AtomicReplace.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// Records read per block: 118000 bytes for a log file and 80000 for a contest file. A block that
// comes back shorter than this ends the read loop.
constexpr std::size_t kBlockRecords = 1000;
constexpr std::string_view kFinished = "Conversions to new log format finished - See Start Up Message window.";

// A counted string of an old record; an over-long length byte is cut to the field.
std::string Counted(const std::uint8_t* p, std::size_t capacity) {
    // The first byte is the length, capped at the field, e.g. a length byte of 20 on a
    // 15-character call yields 15 characters, so the read never runs past the field.
    std::size_t n = std::min<std::size_t>(p[0], capacity);
    return std::string(reinterpret_cast<const char*>(p + 1), n);
}

std::string FirstWord(std::string_view text) {
    std::string t(TrimBlanks(text));
    // find gives npos for text without a blank, and substr then keeps the whole trimmed text.
    return t.substr(0, t.find(' '));
}

// The country lookup shared by both layouts; found sets the state only for log records.
void ApplyCountry(QsoRecord& rec, const ConversionCountry& country, bool setStateWhenFound) {
    // An empty country field leaves the state and zones as InitQsoRecord set them.
    if (rec.country.empty()) return;
    std::string prefix = rec.country.str();
    auto entity = country.entityOfPrefix(prefix);
    if (!entity) {
        // An unknown prefix sets state 2 and keeps whatever zones the record already had.
        rec.countryState = 2;
        return;
    }
    if (setStateWhenFound) rec.countryState = 0;
    rec.cq = entity->cq;
    rec.itu = entity->itu;
    // The call's own resolution overrides the entity's first zones only when it lands on the same
    // prefix as the stored country; a call resolving elsewhere keeps the entity's zones.
    if (auto resolved = country.resolveCall(rec.callSign.str()); resolved && resolved->prefix == prefix) {
        rec.cq = resolved->cq;
        rec.itu = resolved->itu;
    }
}

// The locator standing as the first word of the QTH, else of the remarks, moves into Locator.
void TakeLocator(QsoRecord& rec) {
    auto take = [&rec](auto& text) {
        std::string word = UpperText(FirstWord(text.view()));
        // Only a first word of 4 to 8 characters that passes the locator check is taken; otherwise
        // the text is left untouched and false is returned.
        if (word.size() < 4 || word.size() > 8 || !IsValidLocator(word)) return false;
        rec.locator = word;
        std::string rest(TrimBlanks(text.view()));
        // The word is cut from the front of the trimmed text and the rest is trimmed again, so
        // only the words after the locator remain.
        rest.erase(0, word.size());
        text.assign(TrimBlanks(rest));
        return true;
    };
    // The remarks are searched only when the QTH gave no locator, so at most one locator moves.
    if (!take(rec.qth)) take(rec.remarks);
}

void TakeIota(QsoRecord& rec) {
    auto found = FindIotaInText(rec.qth.view());
    // As with the locator, the remarks are searched only when the QTH holds no reference.
    if (!found) found = FindIotaInText(rec.remarks.view());
    if (found) {
        rec.iotaNumber = found->ref.number;
        rec.iotaContinent = found->ref.continent;
    }
}

// Date and times out of range get the values the strict check repairs them to, so that a
// converted file passes the check and its records are never taken for damaged ones.
void RangeCheckDateTime(QsoRecord& rec) {
    // The check runs on a copy so that only the date and both times are taken over; anything else
    // it would repair stays as converted.
    QsoRecord checked = rec;
    (void)ValidateQsoRecord(checked, true);
    rec.date = checked.date;
    rec.utc1 = checked.utc1;
    rec.utc2 = checked.utc2;
}

}  // namespace

std::optional<QsoRecord> ConvertOldLogRecord(std::span<const std::uint8_t, kOldLogRecordSize> b,
                                             const ConversionCountry& country, std::uint8_t stationNr) {
    const std::uint8_t* p = b.data();
    // Length or code bytes beyond their fields mark a damaged record: call over 15 characters,
    // country over 5, continent over 6, band over 17, mode over 18.
    if (p[8] > 15 || p[100] > 5 || p[106] > 6 || p[40] > 17 || p[41] > 18) return std::nullopt;
    std::string call(TrimBlanks(Counted(p + 8, 15)));
    if (call.empty()) return std::nullopt;

    QsoRecord rec;
    InitQsoRecord(rec, stationNr);
    rec.ordinary = 1;
    // The third date value is a little-endian 16-bit number from bytes 2 and 3.
    rec.date = {p[0], p[1], static_cast<std::uint16_t>(p[2] | p[3] << 8)};
    // Each time's two bytes go into its members in reverse order: byte 5 then 4 here, byte 7 then
    // 6 below.
    rec.utc1 = {p[5], p[4]};
    rec.utc2 = {p[7], p[6]};
    rec.callSign = call;  // before the range check: a record without a call counts as deleted
    RangeCheckDateTime(rec);
    rec.sentRst = std::string(TrimBlanks(Counted(p + 24, 3)));
    rec.sentNr = std::string(TrimBlanks(Counted(p + 28, 3)));
    rec.rcvdRst = std::string(TrimBlanks(Counted(p + 32, 3)));
    rec.rcvdNr = std::string(TrimBlanks(Counted(p + 36, 3)));
    rec.band = p[40];
    rec.mode = p[41];
    rec.qth = std::string(TrimBlanks(UpperText(Counted(p + 42, 22))));
    rec.name = std::string(TrimBlanks(UpperText(Counted(p + 65, 12))));
    rec.remarks = std::string(TrimBlanks(UpperText(Counted(p + 78, 20))));
    rec.qslFlags = p[99];
    rec.country = Counted(p + 100, 5);
    rec.continent = p[106];
    ApplyCountry(rec, country, true);
    // The frequency is four little-endian bytes from byte 107. The top byte is widened to unsigned
    // before its shift, so a value of 128 or more does not overflow an int.
    std::int64_t hz = static_cast<std::int64_t>(p[107] | p[108] << 8 | p[109] << 16 | std::uint32_t{p[110]} << 24);
    // Zero takes the band's lower edge; any other value is cut down to whole 100 Hz, e.g. 14025050
    // becomes 14025000.
    rec.frequencyHz = hz == 0 ? BandLowerEdgeHz(rec.band) : hz / 100 * 100;
    TakeLocator(rec);
    TakeIota(rec);
    ApplyRemarkConventions(rec);
    return rec;
}

std::optional<QsoRecord> ConvertOldContestRecord(std::span<const std::uint8_t, kOldContestRecordSize> b, int year,
                                                 bool iotaContest, const ConversionCountry& country,
                                                 std::uint8_t stationNr) {
    const std::uint8_t* p = b.data();
    // The same damage check at the contest layout's offsets; here bands above 14 are refused.
    if (p[4] > 15 || p[62] > 5 || p[68] > 6 || p[46] > 14 || p[47] > 18) return std::nullopt;
    std::string call(TrimBlanks(Counted(p + 4, 15)));
    if (call.empty()) return std::nullopt;
    // The numbers are 10 characters: 8 in the field, characters 9 and 10 kept apart.
    auto number = [p](std::size_t field, std::size_t tail) {
        // Characters 1 to 8 come from the field and 9 and 10 from the tail, cut to the length
        // byte. For example, length 10 with "12345678" and tail "90" gives "1234567890", while
        // length 3 gives the first three characters.
        std::size_t n = std::min<std::size_t>(p[field], 10);
        std::string s(reinterpret_cast<const char*>(p + field + 1), 8);
        s.append(reinterpret_cast<const char*>(p + tail), 2);
        return std::string(TrimBlanks(s.substr(0, n)));
    };

    QsoRecord rec;
    InitQsoRecord(rec, stationNr);
    rec.ordinary = 0;
    // Contest records hold no year; it comes from the file name through the caller.
    rec.date = {p[0], p[1], static_cast<std::uint16_t>(year)};
    rec.utc1 = {p[3], p[2]};
    rec.callSign = call;  // before the range check: a record without a call counts as deleted
    RangeCheckDateTime(rec);
    // A contest record has one time, so the second time copies the first after its range check.
    rec.utc2 = rec.utc1;
    rec.sentRst = std::string(TrimBlanks(Counted(p + 20, 3)));
    rec.sentNr = number(24, 69);
    rec.rcvdRst = std::string(TrimBlanks(Counted(p + 33, 3)));
    rec.rcvdNr = number(37, 71);
    // The contest band code is mapped into the log's band numbering before the frequency is
    // derived from it.
    rec.band = static_cast<std::uint8_t>(BandOfContestBand(p[46]));
    rec.mode = p[47];
    rec.contMult1 = std::string(TrimBlanks(Counted(p + 48, 5)));
    rec.contMult2 = std::string(TrimBlanks(Counted(p + 54, 5)));
    rec.points = p[60];
    rec.qslFlags = p[61];
    rec.country = Counted(p + 62, 5);
    rec.continent = p[68];
    // false: unlike log records, a found prefix does not reset the country state here.
    ApplyCountry(rec, country, false);
    // Contest records carry no frequency, so each one gets its band's lower edge.
    rec.frequencyHz = BandLowerEdgeHz(rec.band);
    if (iotaContest && !rec.contMult1.empty()) {
        std::string m = rec.contMult1.str();
        // The first multiplier is rebuilt with a hyphen after two characters, e.g. "EU005" becomes
        // "EU-005". The result is kept only if ParseIota accepts it.
        std::string ref = m.substr(0, 2) + "-" + (m.size() > 2 ? m.substr(2, 3) : std::string());
        if (auto iota = ParseIota(ref)) {
            rec.iotaNumber = iota->number;
            rec.iotaContinent = iota->continent;
        }
    }
    ApplyRemarkConventions(rec);
    return rec;
}

namespace {

// One queued file; recordSize selects the layout, 118 for log files and 80 for contest files.
struct OldFile {
    std::string name;    // as found
    std::string target;  // upper-case stem + ".ORV"
    std::size_t recordSize;
    int year;            // contest files: from the name
};

// Converts one file into its target; after a failure no target is left.
void ConvertFile(const OldLogServices& st, const ConversionCountry& country, const OldFile& f) {
    FileSystem& fs = st.fs;
    LogFiles& logs = st.logs;
    const std::string& dir = st.workingDirectory;
    const std::string source = JoinPath(dir, f.name);
    // The temporary file is the target stem with ".CV~", e.g. "LOG_2001.CV~" for "LOG_2001.ORV".
    const std::string temp = JoinPath(dir, f.target.substr(0, f.target.size() - 4) + ".CV~");
    const std::string target = JoinPath(dir, f.target);

    // A partial target would never be converted again: the target appears only when complete.
    AtomicReplace out(fs, target, temp);
    if (!out.status().ok()) {
        st.startup.add(StartupLevel::Error, "Creation of Log file " + target + " failed.");
        return;
    }
    std::string readError;
    bool appendFailed = false;
    auto in = fs.open(source, FileSystem::Open::Existing);
    if (!in.ok()) readError = logmsg::BulkOpenFailed(source);
    // A target stem starting with IOTA switches on the multiplier-to-reference step for every
    // record of the file.
    const bool iotaContest = f.target.rfind("IOTA", 0) == 0;
    std::vector<std::uint8_t> block(kBlockRecords * f.recordSize);
    std::uint64_t inOffset = 0;
    std::optional<ProgressShown> shown;
    // The size is read only when a window is shown; a size of zero keeps the percentage at 0
    // instead of dividing by it.
    const std::uint64_t inSize = st.progress ? fs.info(source).size : 0;
    if (st.progress) shown.emplace(*st.progress, "Converting " + f.name, "Please wait ...", false);
    while (in.ok()) {
        if (st.progress) (void)st.progress->StepProgress(inSize ? static_cast<int>(inOffset * 100 / inSize) : 0);
        auto r = fs.readAt(in.value, block.data(), block.size(), inOffset);
        if (!r.ok()) {
            readError = logmsg::BulkReadFailed(source);
            break;
        }
        // Only whole records count, so leftover bytes of a short last block are skipped; refused
        // records add nothing to converted.
        std::size_t records = r.value / f.recordSize;
        std::vector<std::uint8_t> converted;
        for (std::size_t i = 0; i < records; ++i) {
            const std::uint8_t* p = block.data() + i * f.recordSize;
            std::optional<QsoRecord> rec =
                f.recordSize == kOldLogRecordSize
                    ? ConvertOldLogRecord(std::span<const std::uint8_t, kOldLogRecordSize>(p, kOldLogRecordSize),
                                          country, st.stationNumber)
                    : ConvertOldContestRecord(
                          std::span<const std::uint8_t, kOldContestRecordSize>(p, kOldContestRecordSize), f.year,
                          iotaContest, country, st.stationNumber);
            if (!rec) continue;
            logs.StampNewRecord(*rec);
            QsoBytes bytes = EncodeQsoRecord(*rec);
            converted.insert(converted.end(), bytes.begin(), bytes.end());
        }
        if (!converted.empty() && !out.append(converted).ok()) {
            appendFailed = true;
            break;
        }
        inOffset += records * f.recordSize;
        // A block shorter than 1000 records means the end of the file; a full block reads on from
        // the advanced offset.
        if (r.value < block.size()) break;
    }
    if (in.ok()) (void)fs.close(in.value);
    // finish runs only after every append succeeded, and its failure is treated like a failed
    // append.
    if (!appendFailed && !out.finish().ok()) appendFailed = true;

    // The folder sync after the rename is not worth aborting for: the target is whole.
    if (!appendFailed && readError.empty()) (void)out.commit();
    if (!out.committed()) {
        out.discard();
        // A read error on its own is reported with its own message. An append, finish or commit
        // failure gives the general abort line instead.
        if (appendFailed || readError.empty()) {
            st.startup.add(StartupLevel::Error, "Conversion aborted.");
        } else {
            st.startup.add(StartupLevel::Error, "Error during conversion to Log file " + target + ":");
            st.startup.add(StartupLevel::Error, "  " + readError);
        }
        return;
    }
    // The backup copy is made only after the commit. If it fails, the backup error is shown and
    // backup is switched off, but the file still counts as converted.
    if (logs.backupOn() && !logs.backupDirectory().empty() &&
        !CopyFileAtomic(fs, target, JoinPath(logs.backupDirectory(), f.target)).ok()) {
        st.messages.error(logmsg::kBackupWriteError);
        logs.setBackupOn(false);
    }
    // The target joins the log-file table that ConvertOldLogs cleared at its start.
    logs.RegisterLogFile(f.target);
    st.startup.add(StartupLevel::Remark, "Conversion to Log file " + target + " done.");
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), IsAsciiDigit);
}

}  // namespace

bool ConvertOldLogs(const OldLogServices& st, const ConversionCountry& country, int* converted) {
    FileSystem& fs = st.fs;
    LogFiles& logs = st.logs;
    // The table is refilled by RegisterLogFile for each converted file; once it is full, no
    // further names are examined.
    logs.table().clear();
    std::vector<std::string> names = fs.list(st.workingDirectory);
    // Sorting fixes the order in which files are queued and converted.
    std::sort(names.begin(), names.end());
    auto hasTarget = [&](const std::string& target) {
        return !FindNoCase(fs, st.workingDirectory, target).empty();
    };
    std::vector<OldFile> work;
    for (const std::string& name : names) {
        if (logs.table().full()) break;
        std::string upper = UpperName(name);
        if (upper.size() > 12) continue;
        const std::string path = JoinPath(st.workingDirectory, name);
        // For example, "LOG_2001.QSO" has 12 characters, its year text is substr(4, 4), giving
        // "2001", and its target is "LOG_2001.ORV".
        if (upper.size() >= 9 && upper.rfind("LOG_", 0) == 0 && upper.ends_with(".QSO")) {
            std::string yearText = upper.substr(4, upper.size() - 8);
            int year = IsDigits(yearText) && yearText.size() == 4 ? std::stoi(yearText) : 0;
            // Anything but four digits gives year 0, which is refused along with years outside
            // 1901 to 2199.
            if (year < 1901 || year > 2199) {
                st.messages.error(logmsg::WrongYear(name));
                continue;
            }
            // A size that is not a whole number of 118-byte records is reported and the file is
            // left out.
            if (fs.info(path).size % kOldLogRecordSize != 0) {
                st.messages.error(logmsg::WrongSize(name));
                continue;
            }
            std::string target = upper.substr(0, 8) + ".ORV";
            // A target that already exists, in any case, marks the file as converted before, so it
            // is not queued again.
            if (!hasTarget(target)) work.push_back({name, target, kOldLogRecordSize, year});
        } else if (upper.ends_with(".COF") && upper.size() >= 10) {
            // The stem up to the dot (6 to 8 characters) names the target.
            std::string stem = upper.substr(0, upper.size() - 4);
            std::optional<int> year = ContestFileYear(upper);
            if (!year) {
                st.messages.error(logmsg::WrongYear(name));
                continue;
            }
            if (fs.info(path).size % kOldContestRecordSize != 0) {
                st.messages.error(logmsg::WrongSize(name));
                continue;
            }
            std::string target = stem + ".ORV";
            if (!hasTarget(target)) work.push_back({name, target, kOldContestRecordSize, *year});
        }
    }
    // The count is of queued files, including any whose conversion fails later.
    if (converted) *converted = static_cast<int>(work.size());
    if (work.empty()) return true;
    for (const OldFile& f : work) ConvertFile(st, country, f);
    // With nothing queued, no message is shown and true is returned; otherwise the result is
    // whether the final message was closed with OK.
    return st.messages.ask(MessageKind::Information, kFinished, Buttons::Ok) == Answer::Ok;
}

}  // namespace orvane
