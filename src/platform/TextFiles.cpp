/*
 * Implements the text-file helpers over the FileSystem seam. Each helper opens the file, works at
 * explicit offsets (readAt, and writeAt at the current size), closes it and returns the first
 * failing status. AppendAtEnd is shared by both appends and undoes a failed write by truncating.
 * ReplaceFile leaves the temporary-file work to AtomicReplace.
 */
#include "platform/TextFiles.h"

#include "platform/AtomicReplace.h"
#include "platform/Paths.h"

namespace orvane {

IoResult<std::string> ReadWholeFile(FileSystem& fs, const std::string& path) {
    IoResult<std::string> out;
    IoResult<int> fd = fs.open(path, FileSystem::Open::Existing);
    if (!fd.ok()) {
        out.status = fd.status;
        return out;
    }
    IoResult<std::uint64_t> size = fs.size(fd.value);
    if (!size.ok()) {
        out.status = size.status;
        (void)fs.close(fd.value);
        return out;
    }
    // The buffer is sized from the file's length, then trimmed to what readAt returned, so a file
    // that shrank meanwhile yields only the bytes actually read.
    out.value.resize(size.value);
    IoResult<std::size_t> got = fs.readAt(fd.value, out.value.data(), out.value.size(), 0);
    (void)fs.close(fd.value);
    if (!got.ok()) {
        out.status = got.status;
        out.value.clear();
        return out;
    }
    out.value.resize(got.value);
    return out;
}

namespace {

// Writes at the end of the open file and syncs it; lineEnd first puts a CR LF behind a last
// line that has none. A failed write is cut back to the old size.
IoStatus AppendAtEnd(FileSystem& fs, int fd, std::string_view bytes, bool lineEnd) {
    IoResult<std::uint64_t> size = fs.size(fd);
    if (!size.ok()) return size.status;
    std::string text(bytes);
    if (lineEnd && size.value > 0) {
        char last = 0;
        // Only the last byte is read: anything but LF there marks an unended last line, so CR LF
        // goes in front of the new text.
        IoResult<std::size_t> got = fs.readAt(fd, &last, 1, size.value - 1);
        if (!got.ok()) return got.status;
        if (got.value == 1 && last != '\n') text.insert(0, "\r\n");
    }
    IoStatus st = fs.writeAt(fd, text.data(), text.size(), size.value);
    if (st.ok()) st = fs.sync(fd);
    // Truncating to the size taken at the start removes partly written bytes. The truncate's own
    // result is ignored so that the write's status is returned.
    if (!st.ok()) (void)fs.truncate(fd, size.value);
    return st;
}

}  // namespace

IoStatus AppendToFile(FileSystem& fs, const std::string& path, std::string_view bytes) {
    IoResult<int> fd = fs.open(path, FileSystem::Open::Existing);
    if (!fd.ok()) return fd.status;
    IoStatus st = AppendAtEnd(fs, fd.value, bytes, false);
    IoStatus closed = fs.close(fd.value);
    // A close failure is reported only when the write itself succeeded.
    return st.ok() ? closed : st;
}

IoStatus AppendTextLine(FileSystem& fs, const std::string& path, std::string_view line) {
    // Existence is checked before the open may create the file, because only a newly created name
    // needs its directory synced.
    const bool existed = fs.info(path).exists;
    IoResult<int> fd = fs.open(path, FileSystem::Open::CreateIfMissing);
    if (!fd.ok()) return fd.status;
    IoStatus st = AppendAtEnd(fs, fd.value, std::string(line) + "\r\n", true);
    IoStatus closed = fs.close(fd.value);
    if (st.ok()) st = closed;
    if (st.ok() && !existed) st = fs.syncDirectory(DirectoryOf(path));
    return st;
}

IoStatus ReplaceFile(FileSystem& fs, const std::string& path, const std::string& tempPath, std::string_view bytes) {
    AtomicReplace out(fs, path, tempPath);
    if (!out.append(bytes).ok()) return out.status();
    return out.commit();
}

std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // For example "a\r\nb\n\nc" gives "a", "b", "", "c". A trailing LF adds no empty line,
        // because the loop stops once pos reaches the end.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        pos = end + 1;
    }
    return lines;
}

}  // namespace orvane
