// The island names of the IOTA reference list "IOTA.REF" (or else "IOTA.TXT"): one line per
// reference, "EU-005 Name" or "EU005 Name". Loaded once at start, then read as an immutable
// snapshot by the country panel.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "log/IotaReference.h"

namespace orvane {

class FileSystem;

inline constexpr std::string_view kIotaRefFile = "IOTA.REF";
inline constexpr std::string_view kIotaTxtFile = "IOTA.TXT";

class IotaNames {
public:
    // The name of the reference; empty when the list names none.
    const std::string& IotaName(const IotaRef& ref) const;
    // A later line for the same reference replaces the name.
    void set(const IotaRef& ref, std::string name);
    std::size_t count() const { return count_; }

private:
    static constexpr std::size_t kNumbers = 301;  // 1..300, 0 unused
    std::array<std::string, 7 * kNumbers> names_;
    std::size_t count_ = 0;  // references with a line
};

// The names of a list's text; lines whose reference does not parse are ignored. Null when
// no line names a reference.
std::shared_ptr<const IotaNames> ParseIotaNames(std::string_view text);

// "IOTA.REF" of the folder, else "IOTA.TXT" (either found in any case). Null when neither
// exists, when the file cannot be read (no names rather than some) or when it names nothing.
std::shared_ptr<const IotaNames> LoadIotaNames(FileSystem& fs, const std::string& dir);

}  // namespace orvane
