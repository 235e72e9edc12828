/*
 * Reads, appends, compacts and mirrors the companion file of extra QSO fields, a text of
 * ADIF-style entries each opened by the key field and closed by kEnd. Every reader here goes
 * through ScanEntries, which walks fields by their declared lengths and returns where the last
 * closed entry ends; anything behind that offset is a torn tail. Appends write at that offset and
 * cut the tail first, while compaction and twin repair write whole files through AtomicReplace
 * with a ".~AX" temporary beside the target. Twins are compared on their whole entries only.
 */
#include "log/CompanionFile.h"

#include <cstdio>

#include "base/TextHelpers.h"
#include "log/QsoRecord.h"
#include "platform/AtomicReplace.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace {

// ScanEntries looks for these bytes only between fields, and a value is skipped by its declared
// length, so a value that holds them cannot end an entry early.
constexpr std::string_view kEnd = "<EOR>\r\n";

// The length is the value's byte count: name CALL with value ABC gives "<CALL:3>ABC".
void AddField(std::string& out, std::string_view name, std::string_view value) {
    out += '<';
    out += name;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
}

// An entry's text behind what out holds: a batch of an import or a rewritten companion is one
// text, not one piece an entry.
void AppendEntryText(std::string& out, std::string_view key, std::string_view fields) {
    AddField(out, kCompanionKeyField, key);
    out += fields;
    out += kEnd;
}

// The companion's bytes; none when it does not exist. False when it cannot be read.
bool ReadWhole(FileSystem& fs, const std::string& path, std::string& bytes, bool& exists) {
    // A missing file leaves bytes empty and returns true; exists tells it apart from a file that
    // is there but empty.
    bytes.clear();
    exists = fs.info(path).exists;
    if (!exists) return true;
    IoResult<std::string> read = ReadWholeFile(fs, path);
    if (!read.ok()) return false;
    bytes = std::move(read.value);
    return true;
}

struct EntryView {
    std::string_view key, fields;
};

// The whole entries of text, handed to each(entry) in order; where they end.
template <class Each>
std::size_t ScanEntries(std::string_view text, Each each) {
    // whole is the offset behind the last closed entry and is what the scan returns. An entry that
    // does not begin with the key field, holds a field that cannot be cut whole, or runs out
    // before kEnd stops the scan, and neither it nor anything behind it is handed on.
    std::size_t pos = 0, whole = 0;
    for (;;) {
        std::string_view name, value;
        if (!NextOwnAdifField(text, pos, name, value) || name != kCompanionKeyField) break;
        EntryView entry{value, {}};
        const std::size_t fieldsFrom = pos;
        bool closed = false;
        while (pos < text.size()) {
            // The key field's value becomes the entry's key, and everything between that field and
            // kEnd becomes its fields.
            if (text.substr(pos, kEnd.size()) == kEnd) {
                entry.fields = text.substr(fieldsFrom, pos - fieldsFrom);
                pos += kEnd.size();
                closed = true;
                break;
            }
            if (!NextOwnAdifField(text, pos, name, value)) break;
        }
        if (!closed) break;
        each(entry);
        whole = pos;
    }
    return whole;
}

void ParseEntries(std::string_view text, CompanionContents& out) {
    out.fileBytes = text.size();
    out.wholeBytes = ScanEntries(text, [&out](const EntryView& e) {
        out.entries.push_back({std::string(e.key), std::string(e.fields)});
    });
}

std::string CompanionPath(FileSystem& fs, const std::string& dir, std::string_view logName) {
    return ResolveNoCase(fs, dir, CompanionName(logName));
}

}  // namespace

bool NextOwnAdifField(std::string_view text, std::size_t& pos, std::string_view& name, std::string_view& value) {
    if (pos >= text.size() || text[pos] != '<') return false;
    // Both searches run from pos through the rest of the text, so a ':' found only behind the '>'
    // means the tag has none, and the field is refused.
    const std::size_t colon = text.find(':', pos);
    const std::size_t close = text.find('>', pos);
    if (colon == std::string_view::npos || close == std::string_view::npos || colon > close) return false;
    std::uint64_t length = 0;
    // One to nine digits are accepted (close - colon counts the colon too), which keeps length
    // from overflowing. Example: "<QTH:4>ABCDE" at pos 0 gives colon 4, close 6, name QTH, value
    // ABCD and pos 11.
    if (close == colon + 1 || close - colon > 10) return false;
    for (std::size_t i = colon + 1; i < close; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        length = length * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    // A declared length longer than the rest of the text is refused, so value never reaches past
    // its end.
    if (length > text.size() - close - 1) return false;
    name = text.substr(pos + 1, colon - pos - 1);
    value = text.substr(close + 1, length);
    pos = close + 1 + length;
    return true;
}

std::string CompanionName(std::string_view logName) {
    // The text is upper-cased before the cut at the last dot: "log_a.orv" gives "LOG_A.ADX". A
    // name without a dot simply gets ".ADX" appended.
    std::string name = UpperText(logName);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name + ".ADX";
}

std::string QsoExtraKey(const QsoRecord& r) {
    // Built for every QSO of an export, an import and a sort: digits by hand, not by format.
    std::string key = UpperText(TrimBlanks(r.callSign.view()));
    key.reserve(key.size() + 24);
    // Writes v in decimal, padded with zeros on the left up to width but never cut: month 3 at
    // width 2 gives "03", and band 12 at width 1 gives "12".
    auto digits = [&key](unsigned v, int width) {
        char buf[10];
        int n = 0;
        do {
            buf[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 && n < 10);
        for (int k = n; k < width; ++k) key += '0';
        while (n > 0) key += buf[--n];
    };
    key += ' ';
    digits(r.date.year, 4);
    digits(r.date.month, 2);
    digits(r.date.day, 2);
    key += ' ';
    digits(r.utc1.hour, 2);
    digits(r.utc1.minute, 2);
    key += ' ';
    digits(r.band, 1);
    key += ' ';
    digits(r.mode, 1);
    return key;
}

std::string CompanionEntryText(const CompanionEntry& entry) {
    std::string out;
    AppendEntryText(out, entry.key, entry.fields);
    return out;
}

// out is reset first, so a failed read leaves no entries from an earlier call in it.
bool ReadCompanion(FileSystem& fs, const std::string& path, CompanionContents& out) {
    out = {};
    std::string bytes;
    bool exists = false;
    if (!ReadWhole(fs, path, bytes, exists)) return false;
    ParseEntries(bytes, out);
    return true;
}

bool ReadCompanionIndex(FileSystem& fs, const std::string& path, CompanionIndex& out) {
    // byKey is cleared before text is refilled, because its views point into text and would dangle
    // otherwise. They stay valid only while that string is left unchanged.
    out.byKey.clear();
    bool exists = false;
    if (!ReadWhole(fs, path, out.text, exists)) return false;
    out.byKey.reserve(out.text.size() / 128);
    // Entries are applied in file order, so a later entry replaces an earlier one of the same key,
    // and an empty one takes the key out.
    ScanEntries(out.text, [&out](const EntryView& e) {
        if (e.fields.empty()) out.byKey.erase(e.key);
        else out.byKey[e.key] = e.fields;
    });
    return true;
}

std::unordered_map<std::string, std::string> CompanionByKey(const std::vector<CompanionEntry>& entries) {
    std::unordered_map<std::string, std::string> byKey;
    for (const CompanionEntry& e : entries) {
        if (e.fields.empty()) byKey.erase(e.key);
        else byKey[e.key] = e.fields;
    }
    return byKey;
}

bool AppendCompanion(FileSystem& fs, const std::string& dir, std::string_view logName,
                     const std::vector<CompanionEntry>& entries, CompanionEnd* end) {
    // Without entries the file is neither opened nor created, and end keeps its value.
    if (entries.empty()) return true;
    const std::string path = CompanionPath(fs, dir, logName);
    bool created = false;
    CompanionContents contents;
    const FileInfo info = fs.info(path);
    // end is trusted only while the file has the size it recorded. A file grown or cut since then
    // is read and scanned again for its last whole entry.
    if (end && end->known && info.exists && info.size == end->size) {
        // As the last append left it: whole entries up to its end.
        contents.fileBytes = contents.wholeBytes = info.size;
    } else {
        std::string bytes;
        if (!ReadWhole(fs, path, bytes, created)) return false;
        // ReadWhole reports whether the file exists; created is the opposite, and it decides
        // whether the folder is synced after the write.
        created = !created;
        contents.fileBytes = bytes.size();
        contents.wholeBytes = ScanEntries(bytes, [](const EntryView&) {});
    }
    if (end) end->known = false;  // until this append is whole on disk
    auto opened = fs.open(path, FileSystem::Open::CreateIfMissing);
    if (!opened.ok()) return false;
    std::string text;
    std::size_t bytes = 0;
    for (const CompanionEntry& e : entries) bytes += kCompanionKeyField.size() + e.key.size() + e.fields.size() + 16;
    text.reserve(bytes);
    for (const CompanionEntry& e : entries) AppendEntryText(text, e.key, e.fields);
    IoStatus st;
    // A torn entry at the end would swallow the first new one: the new ones take its place.
    if (contents.wholeBytes < contents.fileBytes) st = fs.truncate(opened.value, contents.wholeBytes);
    // The batch goes to wholeBytes, not to the end of the file. Example: with 100 whole bytes in a
    // 130-byte file, the 30 torn bytes are cut and the new text starts at offset 100.
    if (st.ok()) st = fs.writeAt(opened.value, text.data(), text.size(), contents.wholeBytes);
    if (st.ok()) st = fs.sync(opened.value);
    // The handle is closed even after a failed write or sync. Any failure returns false with end
    // left unknown, so the next append reads the file again.
    IoStatus closed = fs.close(opened.value);
    if (!st.ok() || !closed.ok()) {
        return false;
    }
    // Only a newly made file needs its folder synced, so that its directory entry survives a crash
    // as well.
    if (created && !fs.syncDirectory(DirectoryOf(path)).ok()) return false;
    // The next batch of the same import can skip reading the file, as long as the file still has
    // this size.
    if (end) *end = {true, contents.wholeBytes + text.size()};
    return true;
}

bool CompactCompanion(FileSystem& fs, const std::string& dir, std::string_view logName,
                      const CompanionKeys& liveKeys, bool* rewritten) {
    // Cleared first, so every return before the rewrite reports none.
    if (rewritten) *rewritten = false;
    const std::string path = CompanionPath(fs, dir, logName);
    std::string bytes;
    bool exists = false;
    if (!ReadWhole(fs, path, bytes, exists)) return false;
    if (!exists) return true;
    std::vector<EntryView> entries;
    // The entries are views into bytes, which lives until the function returns.
    const std::size_t whole = ScanEntries(bytes, [&entries](const EntryView& e) { entries.push_back(e); });
    // The last entry of each live key, in the order of those last entries.
    std::unordered_map<std::string_view, std::size_t> last;
    last.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) last[entries[i].key] = i;
    std::vector<char> keep(entries.size());
    // A torn tail alone is enough to rewrite the file, and the rewrite leaves it out.
    bool dropping = whole != bytes.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EntryView& e = entries[i];
        // An entry stays only when it is its key's last entry, has fields, and its key is still
        // live. Example: A(f1), B(f2), A(f3) with both keys live keeps B and then A(f3); if B's
        // fields are empty, only A(f3) stays.
        keep[i] = last[e.key] == i && !e.fields.empty() && liveKeys.find(e.key) != liveKeys.end();
        dropping = dropping || !keep[i];
    }
    if (!dropping) return true;
    if (rewritten) *rewritten = true;
    auto kept = [&keep](std::size_t i) { return keep[i] != 0; };
    std::string text;
    text.reserve(whole);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (kept(i)) AppendEntryText(text, entries[i].key, entries[i].fields);
    // When no entry is kept, the file is removed and its folder synced so the removal holds.
    if (text.empty()) return fs.remove(path).ok() && fs.syncDirectory(DirectoryOf(path)).ok();
    AtomicReplace out(fs, path, AtomicReplace::TemporaryBeside(path, ".~AX"));
    if (!out.append(text).ok()) return false;
    (void)out.commit();
    // The result is whether the commit took place.
    return out.committed();
}

bool CatchUpCompanionTwin(FileSystem& fs, const std::string& dir, const std::string& backupDir,
                          std::string_view logName) {
    const std::string path = CompanionPath(fs, dir, logName);
    const std::string twinPath = CompanionPath(fs, backupDir, logName);
    // Only a twin that is missing or of another size fell behind: one of the same size is
    // taken for equal, as the start does for the logs' own twins.
    const FileInfo own = fs.info(path), twin = fs.info(twinPath);
    if (!own.exists || (twin.exists && twin.size == own.size)) return true;
    std::string bytes, twinBytes;
    bool exists = false, twinExists = false;
    if (!ReadWhole(fs, path, bytes, exists)) return false;
    if (!exists) return true;
    // Both texts are cut to their whole entries, so a torn tail of the companion is never copied.
    // twinSize keeps the twin's full size, so a torn tail of the twin is still noticed.
    bytes.resize(ScanEntries(bytes, [](const EntryView&) {}));
    if (!ReadWhole(fs, twinPath, twinBytes, twinExists)) return false;
    const std::size_t twinSize = twinBytes.size();
    twinBytes.resize(ScanEntries(twinBytes, [](const EntryView&) {}));
    if (twinExists && twinBytes == bytes && twinSize == twinBytes.size()) return true;
    // Here the twin's whole entries begin the companion, so only the rest is written. Example:
    // companion of 300 whole bytes, twin of 200 whole plus 40 torn: the twin is cut to 200, and
    // bytes 200 to 300 are written behind them.
    if (twinExists && twinBytes.size() < bytes.size() && bytes.compare(0, twinBytes.size(), twinBytes) == 0) {
        auto opened = fs.open(twinPath, FileSystem::Open::Existing);
        if (!opened.ok()) return false;
        IoStatus st = fs.truncate(opened.value, twinBytes.size());
        if (st.ok()) st = fs.writeAt(opened.value, bytes.data() + twinBytes.size(), bytes.size() - twinBytes.size(), twinBytes.size());
        if (st.ok()) st = fs.sync(opened.value);
        IoStatus closed = fs.close(opened.value);
        return st.ok() && closed.ok();
    }
    // Any other twin, a missing one included, is replaced as a whole by the companion's whole
    // entries.
    AtomicReplace out(fs, twinPath, AtomicReplace::TemporaryBeside(twinPath, ".~AX"));
    if (!out.append(bytes).ok()) return false;
    (void)out.commit();
    return out.committed();
}

namespace {

// The whole entries of a companion at path and whether something torn follows them.
struct WholeText {
    std::string bytes;
    bool exists = false, torn = false;
};

bool ReadWholeEntries(FileSystem& fs, const std::string& path, WholeText& out) {
    if (!ReadWhole(fs, path, out.bytes, out.exists)) return false;
    // bytes is cut to the whole entries, and torn records whether anything followed them.
    const std::size_t whole = ScanEntries(out.bytes, [](const EntryView&) {});
    out.torn = whole != out.bytes.size();
    out.bytes.resize(whole);
    return true;
}

bool StartsWith(const std::string& text, const std::string& head) {
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}

bool WriteAnew(FileSystem& fs, const std::string& path, const std::string& bytes) {
    AtomicReplace out(fs, path, AtomicReplace::TemporaryBeside(path, ".~AX"));
    if (!out.append(bytes).ok()) return false;
    (void)out.commit();
    return out.committed();
}

}  // namespace

std::vector<std::string> CompanionTwinState::faults(std::string_view logName) const {
    const std::string head = "  Extra fields file " + CompanionName(logName) + ": ";
    std::vector<std::string> lines;
    // A read failure is reported alone.
    if (readFailed) return {head + "not readable."};
    if (!exists && !twinExists) return lines;
    if (!exists) lines.push_back(head + "primary file missing.");
    if (!twinExists) lines.push_back(head + "backup file missing.");
    if (torn) lines.push_back(head + "incomplete last entry in primary file.");
    if (twinTorn) lines.push_back(head + "incomplete last entry in backup file.");
    // A difference is reported only when both files exist; a missing file already has its own
    // line.
    if (exists && twinExists && differ) lines.push_back(head + "primary and backup file differ.");
    return lines;
}

CompanionTwinState CompareCompanionTwin(FileSystem& fs, const std::string& dir, const std::string& backupDir,
                                        std::string_view logName) {
    CompanionTwinState state;
    WholeText own, twin;
    // When either read fails, only readFailed is set and every other flag stays false.
    if (!ReadWholeEntries(fs, CompanionPath(fs, dir, logName), own) ||
        !ReadWholeEntries(fs, CompanionPath(fs, backupDir, logName), twin)) {
        state.readFailed = true;
        return state;
    }
    state.exists = own.exists;
    state.twinExists = twin.exists;
    state.torn = own.torn;
    state.twinTorn = twin.torn;
    // Only whole entries are compared, so a difference in torn tails alone shows as torn or
    // twinTorn, not as differ.
    state.differ = own.bytes != twin.bytes;
    return state;
}

bool RepairCompanionTwin(FileSystem& fs, const std::string& dir, const std::string& backupDir,
                         std::string_view logName) {
    const std::string path = CompanionPath(fs, dir, logName), twinPath = CompanionPath(fs, backupDir, logName);
    WholeText own, twin;
    if (!ReadWholeEntries(fs, path, own) || !ReadWholeEntries(fs, twinPath, twin)) return false;
    if (!own.exists && !twin.exists) return true;
    // Entries are only ever appended: of two files where one begins the other, the longer
    // one is the later state of both.
    const std::string& good = !own.exists                                   ? twin.bytes
                              : twin.exists && StartsWith(twin.bytes, own.bytes) ? twin.bytes
                                                                            : own.bytes;
    // Example with entries: companion A B and twin A B C make the twin good, and the companion is
    // rewritten. Companion A C against twin A B keeps the companion, and the twin is rewritten.
    bool ok = true;
    // The second write is tried even after the first one failed, because the call comes before &&
    // ok.
    if (!own.exists || own.torn || own.bytes != good) ok = WriteAnew(fs, path, good) && ok;
    if (!twin.exists || twin.torn || twin.bytes != good) ok = WriteAnew(fs, twinPath, good) && ok;
    return ok;
}

}  // namespace orvane
