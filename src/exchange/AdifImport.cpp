#include "exchange/AdifImport.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include "base/Messages.h"
#include "base/Modes.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "exchange/AdifEncoding.h"
#include "exchange/AdifExtras.h"
#include "exchange/AdifWriter.h"
#include "exchange/ImportDuplicates.h"
#include "exchange/CountryLookups.h"
#include "log/CompanionFile.h"
#include "log/LogFiles.h"
#include "log/LogMessages.h"
#include "log/LogSort.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "qso/WorkedIndex.h"
#include "log/RemarkConventions.h"
#include "qso/WorkedSortObserver.h"
#include "qso/WorkedStatus.h"

namespace orvane {

namespace {

// The deleted QSOs at the end of a log looked through for its last QSO before the log is
// taken for one that needs its sort.
constexpr int kDeletedAtEnd = 64;

// The lines of a file as bytes: LF or CR LF, the CR dropped first.
class LineReader {
public:
    LineReader(FileSystem& fs, const std::string& path) : fs_(fs) {
        auto opened = fs.open(path, FileSystem::Open::Existing);
        if (!opened.ok()) return;
        fd_ = opened.value;
        auto size = fs.size(fd_);
        size_ = size.ok() ? size.value : 0;
    }
    ~LineReader() {
        if (fd_ >= 0) (void)fs_.close(fd_);
    }
    bool ok() const { return fd_ >= 0 && !failed_; }
    // What ended the last line: "\r\n", "\n", or nothing at the end of the file.
    std::string_view lineEnd() const { return lineEnd_; }
    int percent() const { return size_ ? static_cast<int>(consumed_ * 100 / size_) : 100; }
    // false at the end of the file or after a read error.
    bool next(std::string& line) {
        line.clear();
        for (;;) {
            if (pos_ == buffer_.size()) {
                buffer_.resize(1 << 16);
                auto r = fs_.readAt(fd_, buffer_.data(), buffer_.size(), offset_);
                if (!r.ok()) {
                    failed_ = true;
                    return false;
                }
                buffer_.resize(r.value);
                offset_ += r.value;
                pos_ = 0;
                if (r.value == 0) {
                    lineEnd_ = {};
                    return !line.empty();
                }
            }
            std::size_t nl = buffer_.find('\n', pos_);
            std::size_t end = nl == std::string::npos ? buffer_.size() : nl;
            line.append(buffer_, pos_, end - pos_);
            consumed_ += end - pos_;
            pos_ = end;
            if (nl != std::string::npos) {
                ++pos_;
                ++consumed_;
                lineEnd_ = "\n";
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                    lineEnd_ = "\r\n";
                }
                return true;
            }
        }
    }

private:
    FileSystem& fs_;
    int fd_ = -1;
    std::uint64_t size_ = 0, offset_ = 0, consumed_ = 0;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::string_view lineEnd_;
};

// Feeds every line and what it leaves behind to the reader: each completed record goes to
// handle, which returns false to stop; escaped (when given) tells whether Escape ended it.
bool ReadRecords(LineReader& lines, AdifReader& reader, bool convert, AdifImportUi& ui, const std::string& text,
                 const std::function<bool(bool error, const std::string& message, const QsoRecord&)>& handle,
                 bool* escaped = nullptr) {
    auto escape = [escaped] {
        if (escaped) *escaped = true;
        return true;
    };
    std::string line;
    QsoRecord rec;
    bool more = true;
    long count = 0;
    while (more) {
        more = lines.next(line);
        if (!more && !lines.ok()) return false;
        std::string feed = more ? line : std::string();
        std::string_view end = more ? lines.lineEnd() : std::string_view();
        bool error = false;
        // Escape is looked at after every record, since a file written without line breaks
        // is one line, and every 256 lines that close none.
        while (reader.ReadAdifRecord(feed, convert, rec, error, end)) {
            end = {};
            if (!handle(error, feed, rec)) return true;
            feed.clear();
            count = 0;
            if (!ui.progress(text, lines.percent())) return escape();
        }
        if (++count % 256 == 0 && !ui.progress(text, lines.percent())) return escape();
    }
    // A record that was never closed is said, not silently dropped.
    if (std::string rest = reader.unclosedRecord(); !rest.empty())
        handle(true, std::string(adifmsg::kMissingEor) + rest, rec);
    return true;
}

// The bytes of a file in blocks to the detector; false when it cannot be read.
bool FeedWholeFile(FileSystem& fs, const std::string& path, Utf8Detector& detector) {
    auto opened = fs.open(path, FileSystem::Open::Existing);
    if (!opened.ok()) return false;
    std::string block(1 << 16, '\0');
    bool ok = true;
    for (std::uint64_t offset = 0;;) {
        auto r = fs.readAt(opened.value, block.data(), block.size(), offset);
        if (!r.ok()) {
            ok = false;
            break;
        }
        if (r.value == 0) break;
        detector.feed(std::string_view(block.data(), r.value));
        offset += r.value;
    }
    (void)fs.close(opened.value);
    return ok;
}

// The time of the last QSO a log holds (0 for an empty or a missing log); nullopt when it
// cannot be told.
std::optional<DateTimeValue> LastLoggedTime(LogFiles& logs, const std::string& name) {
    const int last = logs.LastQsoIndexQuiet(name);
    QsoRecord rec;
    for (int i = last; i >= 0 && i > last - kDeletedAtEnd; --i) {
        bool present = false;
        if (!logs.ReadQsoQuiet(rec, name, i, present)) return std::nullopt;
        if (present) return QsoDateTime(rec);
    }
    if (last >= kDeletedAtEnd) return std::nullopt;
    return DateTimeValue{0};
}

// Puts a batch in the order of its QSOs' times, equal times as the file gave them.
void SortBatch(std::vector<QsoRecord>& records, std::vector<bool>& uncertain) {
    std::vector<std::pair<DateTimeValue, std::size_t>> order(records.size());
    bool sorted = true;
    for (std::size_t i = 0; i < records.size(); ++i) {
        order[i] = {QsoDateTime(records[i]), i};
        if (i > 0 && order[i].first < order[i - 1].first) sorted = false;
    }
    if (sorted) return;
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QsoRecord> byTime;
    std::vector<bool> uncertainByTime;
    byTime.reserve(records.size());
    uncertainByTime.reserve(records.size());
    for (const auto& [time, i] : order) {
        byTime.push_back(std::move(records[i]));
        uncertainByTime.push_back(uncertain[i]);
    }
    records = std::move(byTime);
    uncertain = std::move(uncertainByTime);
}

void AppendErrorLine(FileSystem& fs, const std::string& path, const std::string& line) {
    auto out = fs.open(path, FileSystem::Open::CreateIfMissing);
    if (!out.ok()) return;
    auto size = fs.size(out.value);
    std::string text = line + "\r\n";
    if (size.ok()) (void)fs.writeAt(out.value, text.data(), text.size(), size.value);
    (void)fs.close(out.value);
}

}  // namespace

std::string ExtraFieldsFailed(const std::string& logName) {
    return "Extra fields could not be written to " + CompanionName(logName) + ". Import stopped.";
}

std::string AdifInputErrorQuestion(const std::string& messageAndRecord) {
    return "ADIF input error in line:\r\n\"" + messageAndRecord + "\"\r\nSkip incorrect line(s) ?";
}

AdifImportResult ImportAdif(AdifImportServices s, const std::string& path, const AdifImportOptions& options,
                            AdifImportUi& ui) {
    AdifImportResult result;
    const std::string readError = "Error reading file " + path + ". Import aborted.";
    s.progress.busy(true);
    struct Busy {
        Progress& p;
        ~Busy() { p.busy(false); }
    } busy{s.progress};

    // A UTF-8 file is told by its bytes before a record is read.
    bool utf8 = false;
    {
        Utf8Detector detector;
        if (!FeedWholeFile(s.fs, path, detector)) {
            result.aborted = true;
            result.message = readError;
            return result;
        }
        utf8 = detector.utf8();
    }

    // The new QSOs wait per year for their batch and go in sorted, each batch with one append.
    // The counts and the years to sort follow what the log files took: after a failed append
    // only the records that are in the file count (a shared log takes them one at a time). The
    // log store announces what a file took to the index and the statistics at once; the import
    // ends when the index cannot grow.
    std::optional<ImportDuplicates> duplicates;
    duplicates.emplace(s.worked, s.fs, s.logs);
    struct Pending {
        std::vector<QsoRecord> records;
        std::vector<bool> uncertain;
        std::vector<CompanionEntry> extras;  // of the records that have some
        std::vector<bool> withExtras;        // of each record, until the batch is sorted
    };
    std::map<int, Pending> pending;
    // Where each year's companion and its twin end after the import's last batch: a batch
    // appends without reading all that the earlier ones wrote.
    std::map<int, std::array<CompanionEnd, 2>> companionEnds;
    std::set<int> touchedYears;
    // Per year: whether every batch went in behind the last QSO of the log before it, and that
    // QSO's time. A year appended in order needs no sort afterwards.
    struct YearOrder {
        bool known = false;
        bool inOrder = true;
        DateTimeValue last = 0;
    };
    std::map<int, YearOrder> order;
    std::size_t waitingCount = 0;
    const std::size_t waitingLimit = std::max<std::size_t>(options.waitingLimit, 1);
    bool failed = false;
    auto flush = [&](int year) {
        Pending& batch = pending[year];
        waitingCount -= batch.records.size();
        if (batch.records.empty() || failed) return;
        const std::string name = LogFiles::LogFileName(year);
        SortBatch(batch.records, batch.uncertain);
        YearOrder& o = order[year];
        if (!o.known) {
            const std::optional<DateTimeValue> last = LastLoggedTime(s.logs, name);
            o.known = true;
            o.inOrder = last.has_value();
            o.last = last.value_or(0);
        }
        if (QsoDateTime(batch.records.front()) < o.last) o.inOrder = false;
        // The extra fields go to disk before their QSOs: a crash between the two leaves
        // fields without a QSO (harmless), never a QSO without its fields.
        if (!batch.extras.empty()) {
            auto& ends = companionEnds[year];
            if (!AppendCompanion(s.fs, s.logs.dataDirectory(), name, batch.extras, &ends[0])) {
                s.messages.error(ExtraFieldsFailed(name));
                failed = true;
                return;
            }
            // A twin that cannot follow turns the backup off, as the log's own twin does.
            if (s.logs.backupOn() && !s.logs.backupDirectory().empty() &&
                !AppendCompanion(s.fs, s.logs.backupDirectory(), name, batch.extras, &ends[1])) {
                s.messages.error(logmsg::kBackupWriteError);
                s.logs.setBackupOn(false);
            }
        }
        int table = s.logs.FindLogFile(name);
        std::size_t appended = 0;
        if (!s.logs.AppendBatch(name, batch.records, table, appended)) failed = true;
        if (appended > 0) {
            touchedYears.insert(year);
            o.last = std::max(o.last, QsoDateTime(batch.records[appended - 1]));
        }
        result.imported += static_cast<long>(appended);
        for (std::size_t i = 0; i < appended; ++i)
            if (batch.uncertain[i]) ++result.uncertain;
        if (appended > 0) ui.indexed(s.worked.count());
        batch.records.clear();
        batch.uncertain.clear();
        batch.extras.clear();
        batch.withExtras.clear();
    };
    // What the import makes of a record read without error: a contest QSO passed over, a
    // duplicate, or a new QSO with the fields the record does not give back as the file wrote
    // them (the companion's entry).
    enum class Kind { Qso, Contest, Duplicate };
    struct Taken {
        Kind kind = Kind::Qso;
        QsoRecord rec;
        bool uncertain = false;
        std::string extras;
    };
    // The DXCC number of each country prefix met, asked of the country data once: the extras
    // of every QSO need the one of its entity.
    std::map<std::string, int, std::less<>> dxccOf;
    AdifWriteContext recordContext;
    if (s.dxccOfPrefix)
        recordContext.dxccOfPrefix = [&dxccOf, &s](std::string_view prefix) {
            auto it = dxccOf.find(prefix);
            if (it == dxccOf.end()) it = dxccOf.emplace(std::string(prefix), s.dxccOfPrefix(prefix)).first;
            return it->second;
        };
    auto take = [&](const QsoRecord& parsed, AdifReader& reader, Taken& out) {
        out.extras.clear();
        if (parsed.ordinary != 1) {
            out.kind = Kind::Contest;
            return;
        }
        if (duplicates->contains(parsed)) {
            out.kind = Kind::Duplicate;
            return;
        }
        out.kind = Kind::Qso;
        QsoRecord& rec = out.rec;
        rec = parsed;
        out.uncertain = false;
        if (rec.country.empty()) {
            std::optional<ResolvedCountry> c;
            if (s.resolveCall) c = s.resolveCall(rec.callSign.str());
            if (c) {
                rec.country = c->prefix;
                rec.continent = c->continent;
                rec.cq = c->cq;
                rec.itu = c->itu;
            } else {
                out.uncertain = true;
            }
        }
        rec.countryState = rec.country.empty() ? 1 : 0;
        if (!options.operatorName.empty()) rec.op = options.operatorName.substr(0, 8);
        duplicates->waiting(rec);
        // The log keeps the frequency to 10 Hz.
        rec.frequencyHz -= rec.frequencyHz % 10;
        out.extras = ExtraFieldsText(reader.fields(), rec, recordContext);
    };
    // A new QSO into the batch of its year.
    auto put = [&](Taken& t) {
        Pending& batch = pending[t.rec.date.year];
        batch.withExtras.push_back(!t.extras.empty());
        if (!t.extras.empty()) batch.extras.push_back({QsoExtraKey(t.rec), std::move(t.extras)});
        batch.records.push_back(std::move(t.rec));
        batch.uncertain.push_back(t.uncertain);
        ++waitingCount;
    };
    // A taken record as the second pass meets it; the year that waits with the most QSOs is
    // appended when too many wait.
    auto add = [&](Taken& t) {
        if (t.kind == Kind::Contest) {
            ++result.contests;
            return;
        }
        if (t.kind == Kind::Duplicate) {
            ++result.duplicates;
            return;
        }
        put(t);
        if (waitingCount >= waitingLimit) {
            auto largest = std::max_element(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
                return a.second.records.size() < b.second.records.size();
            });
            flush(largest->first);
        }
    };

    // First pass: check every record; the faulty ones are skipped or end the import. While the
    // new QSOs of the file fit into what may wait for their batches, each record is also taken
    // as the second pass would take it (nothing is written before the whole file is checked),
    // so that the second pass need not read and check the file again: it goes through what
    // was taken, in file order (the year of each new QSO, or what else the record was).
    const std::string errorFile = JoinPath(s.logs.dataDirectory(), kAdifErrorFile);
    constexpr int kContestRecord = -1, kDuplicateRecord = -2;
    std::vector<int> fileOrder;
    bool holding = true;
    auto stopHolding = [&] {
        holding = false;
        fileOrder = {};
        pending.clear();
        waitingCount = 0;
        duplicates.emplace(s.worked, s.fs, s.logs);
    };
    {
        LineReader lines(s.fs, path);
        if (!lines.ok()) {
            result.aborted = true;
            result.message = readError;
            return result;
        }
        AdifReader reader({s.entityOfDxcc});
        reader.setUtf8(utf8);
        bool askAgain = true;
        bool escaped = false;
        Taken t;
        bool ok = ReadRecords(lines, reader, options.convertContests, ui, "Checking ADIF file. Please wait ...",
                              [&](bool error, const std::string& message, const QsoRecord& parsed) {
                                  if (!error) {
                                      // Kept, but not whole: the user finds what it lost.
                                      for (const std::string& note : reader.notes()) {
                                          ++result.notes;
                                          AppendErrorLine(s.fs, errorFile, note);
                                      }
                                      if (holding) {
                                          take(parsed, reader, t);
                                          fileOrder.push_back(t.kind == Kind::Contest     ? kContestRecord
                                                              : t.kind == Kind::Duplicate ? kDuplicateRecord
                                                                                          : t.rec.date.year);
                                          if (t.kind == Kind::Qso) put(t);
                                          // Too many to wait whole: the second pass reads the file again.
                                          if (waitingCount >= waitingLimit) stopHolding();
                                      }
                                      return true;
                                  }
                                  ++result.rejected;
                                  if (askAgain) {
                                      AdifErrorAnswer a = ui.inputError(AdifInputErrorQuestion(message));
                                      if (a == AdifErrorAnswer::Abort) {
                                          result.aborted = true;
                                          return false;
                                      }
                                      if (a == AdifErrorAnswer::SkipAll) askAgain = false;
                                  }
                                  AppendErrorLine(s.fs, errorFile, message);
                                  return true;
                              },
                              &escaped);
        if (!ok) {
            result.aborted = true;
            result.message = readError;
            return result;
        }
        if (result.aborted) return result;
        // Escape ends the check, not the import: the second pass reads the whole file.
        if (escaped && holding) stopHolding();
    }

    // Second pass: the new QSOs, batched per year, appended in the order of their times.
    const std::string importing = "Importing QSOs from ADIF file. Please wait ...";
    bool ok = true;
    if (holding) {
        // Escape keeps what the pass met before it, as when it reads the file.
        std::map<int, std::size_t> met;
        for (std::size_t i = 0; i < fileOrder.size(); ++i) {
            const int year = fileOrder[i];
            if (year == kContestRecord) ++result.contests;
            else if (year == kDuplicateRecord) ++result.duplicates;
            else ++met[year];
            if (ui.progress(importing, static_cast<int>((i + 1) * 100 / fileOrder.size()))) continue;
            for (auto& [y, batch] : pending) {
                const std::size_t keep = met[y];
                const auto withExtras = std::count(batch.withExtras.begin(), batch.withExtras.begin() + keep, true);
                batch.records.resize(keep);
                batch.uncertain.resize(keep);
                batch.extras.resize(static_cast<std::size_t>(withExtras));
                waitingCount -= batch.withExtras.size() - keep;
                batch.withExtras.resize(keep);
            }
            break;
        }
        fileOrder = {};
    } else {
        LineReader lines(s.fs, path);
        AdifReader reader({s.entityOfDxcc});
        reader.setUtf8(utf8);
        Taken t;
        ok = ReadRecords(lines, reader, options.convertContests, ui, importing,
                         [&](bool error, const std::string&, const QsoRecord& parsed) {
                             if (error) return true;
                             take(parsed, reader, t);
                             add(t);
                             return !failed;
                         });
    }
    // What was read before a read error or Escape is appended all the same, as it would
    // have been one QSO at a time.
    for (auto& [year, batch] : pending) flush(year);
    if (!ok) result.message = readError;
    result.failed = !ok || failed;

    int current = s.logs.table().find(LogFiles::LogFileName(s.logs.currentYear()));
    if (current > 0) s.logs.table().currentYearEntry = current;
    if (result.message.empty()) {
        result.message = std::to_string(result.imported) + " QSOs imported.";
        // The user sees why a file gave fewer QSOs than it holds.
        if (result.duplicates > 0)
            result.message += "\r\n" + std::to_string(result.duplicates) + " duplicate QSO(s) skipped.";
        if (result.uncertain > 0)
            result.message += "\r\n" + std::to_string(result.uncertain) +
                              " country determination(s) uncertain.\r\nCheck countries by \"View - Call Signs - "
                              "Del./Undef. Countries\".";
    }
    // Imported QSOs were appended at the end: each year that took some before its last QSO is
    // put in order, and the index follows its QSOs to their new places. No doubles are dropped
    // here, so the statistics stay as they are. A year whose QSOs all went in behind its last
    // one is in order as it is (what a deleted QSO left in its companion waits for the next sort).
    WorkedSortObserver repoint(s.logs, s.worked);
    for (int year : touchedYears)
        if (!order[year].inOrder &&
            SortLogFile({s.logs, s.fs, s.messages, s.progress, nullptr, &repoint}, LogFiles::LogFileName(year),
                        {.squeezeGaps = true, .quiet = true}) == SortOutcome::Failed)
            result.sortFailed = true;
    return result;
}

}  // namespace orvane
