/*
 * Answers the QSO window's questions about a call from the worked index and the records behind it.
 * LogFilesWorkedReader keeps one descriptor and mapping per file index. It drops them all when the
 * log files' generation changes, and reopens a slot whose table name changed. WorkedStatus
 * collects the call's index entries newest first, prefetches and reads up to 100 of them, and
 * keeps those of the same base call. From those it grades the status and gathers the agreed fields
 * into EarlierQsoData, which takeOver then writes into the empty fields of a new record.
 * IsDuplicate reads through the same reader.
 */
#include "qso/WorkedStatus.h"

#include <algorithm>
#include <cstdlib>

#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ReadMapping.h"

namespace orvane {

namespace {

}  // namespace

// One slot per file index, created on first read and kept until the reader is destroyed.
struct LogFilesWorkedReader::OpenFile {
    int fd = -1;
    std::string name;  // the table's name when it was opened
    ReadMapping mapping;  // whole records only
};

LogFilesWorkedReader::LogFilesWorkedReader(FileSystem& fs, const LogFiles& logs) : fs_(fs), logs_(logs) {}

LogFilesWorkedReader::~LogFilesWorkedReader() { closeAll(); }

// Slots stay allocated; only their descriptors and mappings are released.
void LogFilesWorkedReader::closeAll() {
    for (auto& f : open_) {
        if (!f) continue;
        // The mapping is released before the descriptor it was made from is closed.
        f->mapping.reset();
        if (f->fd >= 0) (void)fs_.close(f->fd);
        f->fd = -1;
    }
}

bool LogFilesWorkedReader::readWorked(int fileIndex, int recordIndex, QsoRecord& rec) {
    // File indexes count from 1; slot 0 of open_ is never used.
    if (fileIndex < 1 || fileIndex > logs_.table().count() || recordIndex < 0) return false;
    // A new generation means any file may have been replaced, so every open file is dropped before
    // anything is read.
    if (const std::uint64_t g = logs_.fileGeneration(); g != generation_) {
        closeAll();
        generation_ = g;
    }
    if (open_.size() <= static_cast<std::size_t>(fileIndex)) open_.resize(static_cast<std::size_t>(fileIndex) + 1);
    auto& slot = open_[static_cast<std::size_t>(fileIndex)];
    if (!slot) slot = std::make_unique<OpenFile>();
    OpenFile& f = *slot;
    const std::string& name = logs_.table().at(fileIndex).name;
    // The table entry now names another file, so the old descriptor must not be read.
    if (f.fd >= 0 && f.name != name) {
        f.mapping.reset();
        (void)fs_.close(f.fd);
        f.fd = -1;
    }
    if (f.fd < 0) {
        // A file that cannot be opened is tried again next time: it may be created meanwhile.
        const std::string& dir = logs_.dataDirectory();
        // The name as registered first; a folder search only for files copied in another case.
        auto opened = fs_.open(JoinPath(dir, name), FileSystem::Open::Existing);
        // Only if the exact name fails is the folder searched without regard to case.
        if (!opened.ok()) opened = fs_.open(ResolveNoCase(fs_, dir, name), FileSystem::Open::Existing);
        if (!opened.ok()) return false;
        f.fd = opened.value;
        f.name = name;
    }
    // Records are fixed-size; record 3 starts at 3 * kQsoRecordSize.
    const std::uint64_t offset = static_cast<std::uint64_t>(recordIndex) * kQsoRecordSize;
    if (offset + kQsoRecordSize > f.mapping.size()) {
        // Appended since the mapping was made (or not mapped yet): map what the file holds now.
        auto size = fs_.size(f.fd);
        // The mapping is renewed only when the file now holds the whole record. It is rounded down
        // to whole records: a file of 2.5 records maps 2.
        if (size.ok() && offset + kQsoRecordSize <= size.value)
            (void)f.mapping.map(f.fd, size.value / kQsoRecordSize * kQsoRecordSize);
    }
    if (offset + kQsoRecordSize <= f.mapping.size()) {
        DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(f.mapping.data() + offset, kQsoRecordSize), rec);
        // A deleted record is still decoded into rec but reported as false.
        return !rec.deleted();
    }
    // When no mapping covers the record, exactly one record is read; a short read counts as a
    // failure.
    QsoBytes bytes;
    auto r = fs_.readAt(f.fd, bytes.data(), bytes.size(), offset);
    if (!r.ok() || r.value != bytes.size()) return false;
    DecodeQsoRecord(bytes, rec);
    return !rec.deleted();
}

// Never opens or maps a file, so it helps only for files an earlier read left open.
void LogFilesWorkedReader::prefetchWorked(int fileIndex, int recordIndex) {
    // Only through a mapping that is still good; a prefetch never faults, but a stale one
    // would only waste the memory bandwidth.
    if (fileIndex < 0 || static_cast<std::size_t>(fileIndex) >= open_.size() || recordIndex < 0 ||
        logs_.fileGeneration() != generation_)
        return;
    const auto& f = open_[static_cast<std::size_t>(fileIndex)];
    const std::uint64_t offset = static_cast<std::uint64_t>(recordIndex) * kQsoRecordSize;
    if (!f || offset + kQsoRecordSize > f->mapping.size()) return;
    // Touches each 64-byte line of the record; the extra last-byte prefetch covers a record size
    // that is not a multiple of 64.
    for (std::uint64_t at = offset; at < offset + kQsoRecordSize; at += 64) __builtin_prefetch(f->mapping.data() + at);
    __builtin_prefetch(f->mapping.data() + offset + kQsoRecordSize - 1);
}

// Text fields of only blanks count as empty, as do numeric fields of 0; a field already filled is
// never overwritten.
void EarlierQsoData::takeOver(QsoRecord& rec) const {
    if (TrimBlanks(rec.name.view()).empty() && !name.empty()) rec.name.assign(name);
    if (TrimBlanks(rec.locator.view()).empty() && locator.agreed()) rec.locator.assign(locator.value);
    if (TrimBlanks(rec.district.view()).empty() && district.agreed()) rec.district.assign(district.value);
    if (rec.cq == 0 && cq.agreed()) rec.cq = cq.value;
    if (rec.itu == 0 && itu.agreed()) rec.itu = itu.value;
    if (rec.iotaNumber == 0 && iota.agreed()) {
        rec.iotaNumber = iota.value.first;
        rec.iotaContinent = iota.value.second;
    }
    if (TrimBlanks(rec.award1.view()).empty() && award1.agreed()) {
        rec.award1.assign(award1.value.first);
        rec.count1.assign(award1.value.second);
    }
    if (TrimBlanks(rec.award2.view()).empty() && award2.agreed()) {
        rec.award2.assign(award2.value.first);
        rec.count2.assign(award2.value.second);
    }
    // The manager is taken together with its ok flag from the same earlier QSO.
    if (TrimBlanks(rec.manager.view()).empty() && !manager.empty()) {
        rec.manager.assign(manager);
        rec.ok = managerOk;
    }
    // A call some earlier QSO was marked "never print" for: an unset or "print" mark becomes "no print".
    if (neverPrint && rec.printMark() <= 1)
        rec.qslFlags = static_cast<std::uint8_t>((rec.qslFlags & ~qsl::kPrintMarkMask) | 2);
}

WorkedStatusResult WorkedStatus(const WorkedIndex& index, WorkedRecordReader& reader, const QsoRecord& rec,
                                const WorkedStatusQuery& query) {
    WorkedStatusResult result;
    const std::string call(TrimBlanks(rec.callSign.view()));
    if (call.empty()) return result;  // a locator part alone is the partial search's work
    // The base call lets portable variants of the call count as the same station.
    const std::string base = BaseCall(call);

    std::vector<WorkedEntry> entries = index.CollectWorked(call, true);
    // An excludeFile of 0 excludes nothing.
    std::erase_if(entries, [&](const WorkedEntry& e) { return query.excludeFile != 0 && e.fileIndex == query.excludeFile; });
    // The newest hundred: with more QSOs of a call, the name and manager come from recent ones.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WorkedEntry& a, const WorkedEntry& b) { return a.timeKey > b.timeKey; });

    result.hits.reserve(std::min(entries.size(), kMaxWorkedHits));
    // Prefetches the first 100 entries; entries skipped below leave later reads without a
    // prefetch.
    for (std::size_t i = 0; i < entries.size() && i < kMaxWorkedHits; ++i)
        reader.prefetchWorked(entries[i].fileIndex, entries[i].recordIndex);
    bool contestSame = false;
    EarlierQsoData& d = result.earlier;
    for (const WorkedEntry& e : entries) {
        // The limit counts kept hits, not entries read.
        if (result.hits.size() >= kMaxWorkedHits) break;
        WorkedHit hit{e, {}};
        if (!reader.readWorked(e.fileIndex, e.recordIndex, hit.record)) continue;
        const std::string hitCall(TrimBlanks(hit.record.callSign.view()));
        // Calls longer than the key share it with others: only the call or its portable
        // variants are earlier QSOs of this station.
        if (BaseCall(hitCall) != base) continue;
        const QsoRecord& h = hit.record;
        const bool exact = hitCall == call;
        // Hits in contest files never raise the status above 1 directly; they only set the contest
        // flag.
        const bool contestFile = query.isContestFile && query.isContestFile(e.fileIndex);
        // Any kept hit, exact call or portable variant, makes the status at least 1.
        result.status = std::max(result.status, 1);
        if (contestFile) {
            if (query.contestSameBandMode && query.contestSameBandMode(hit)) contestSame = true;
        } else if (exact && h.band == rec.band && h.mode == rec.mode) {
            result.status = std::max(result.status, 2);
            if (h.qslFlags & qsl::kLotw) result.status = std::max(result.status, 3);
            // A received card is the highest grade and is set outright.
            if (h.qslFlags & qsl::kReceived) result.status = 4;
        }

        // The name comes from the newest hit with a non-blank one, portable variants included.
        if (d.name.empty()) d.name = std::string(TrimBlanks(h.name.view()));
        // Every other field is gathered only from QSOs of exactly this call.
        if (exact) {
            if (std::string v(TrimBlanks(h.locator.view())); !v.empty()) d.locator.see(v);
            if (std::string v(TrimBlanks(h.district.view())); !v.empty()) d.district.see(v);
            if (h.cq != 0) d.cq.see(h.cq);
            if (h.itu != 0) d.itu.see(h.itu);
            if (h.iotaNumber != 0) d.iota.see({h.iotaNumber, h.iotaContinent});
            if (std::string v(TrimBlanks(h.award1.view())); !v.empty())
                d.award1.see({v, std::string(TrimBlanks(h.count1.view()))});
            if (std::string v(TrimBlanks(h.award2.view())); !v.empty())
                d.award2.see({v, std::string(TrimBlanks(h.count2.view()))});
            if (d.manager.empty()) {
                if (std::string v(TrimBlanks(h.manager.view())); !v.empty()) {
                    d.manager = v;
                    d.managerDate = h.date;
                    d.managerOk = h.ok;
                }
            }
            // Mark 3 on any exact earlier QSO makes takeOver set "no print" on the new record.
            if (h.printMark() == 3) d.neverPrint = true;
        }
        result.hits.push_back(std::move(hit));
    }
    // A same-band-and-mode contest hit lifts the status only to 2, and never lowers a higher one.
    if (contestSame && result.status < 2) result.status = 2;
    return result;
}

bool IsDuplicate(const WorkedIndex& index, WorkedRecordReader& reader, const QsoRecord& rec, int minutes) {
    const std::string call(TrimBlanks(rec.callSign.view()));
    if (call.empty()) return false;
    const int cls = RstClass(rec.mode);
    // Start time in minutes since midnight: 14:05 gives 845.
    const int begin = rec.utc1.hour * 60 + rec.utc1.minute;
    QsoRecord h;
    for (const WorkedEntry& e : index.CollectWorked(call, false)) {
        // The index entry's band and class filter out most entries before any record is read.
        if (e.band() != rec.band || e.rstClass() != cls) continue;
        if (!reader.readWorked(e.fileIndex, e.recordIndex, h)) continue;
        // Checked again on the record, because the index key may be shared by longer calls.
        if (TrimBlanks(h.callSign.view()) != call || h.band != rec.band || RstClass(h.mode) != cls) continue;
        if (h.date.year != rec.date.year || h.date.month != rec.date.month || h.date.day != rec.date.day) continue;
        // With begin 845, a QSO at 14:10 gives 850, a difference of 5, which counts as a duplicate
        // when minutes is 5 or more; only QSOs of the same date are compared.
        if (std::abs(h.utc1.hour * 60 + h.utc1.minute - begin) <= minutes) return true;
    }
    return false;
}

}  // namespace orvane
