/*
 * Shared by the commands: a date-time value printed to the minute, and the arguments after a
 * command's fixed ones read into a map of the options it allows.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <cstdio>

namespace orvane::cli {

std::string FormatDateTime(DateTimeValue v) {
    // Zero means no time and prints "-".
    if (v == 0) return "-";
    CivilDate d = DecodeDate(v);
    CivilTime t = DecodeTime(v);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, t.hour, t.minute);
    return buf;
}

std::optional<std::map<std::string, std::string>> ParseOptions(const std::vector<std::string>& args,
                                                               std::size_t from,
                                                               const std::vector<std::string>& flags,
                                                               const std::vector<std::string>& valued) {
    auto among = [](const std::string& a, const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), a) != names.end();
    };
    std::map<std::string, std::string> opts;
    // A repeated option keeps its last value.
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (among(a, flags)) {
            opts[a] = "";
        } else if (among(a, valued)) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "Error: %s needs a value.\n", a.c_str());
                return std::nullopt;
            }
            // The next word is taken as the value, even one starting with "--", so the loop skips
            // it.
            opts[a] = args[++i];
        } else {
            // Only words starting with "--" are reported as unknown options; others are reported
            // as unexpected arguments.
            const char* what = a.rfind("--", 0) == 0 ? "Unknown option" : "Unexpected argument";
            std::fprintf(stderr, "Error: %s %s.\n", what, a.c_str());
            return std::nullopt;
        }
    }
    return opts;
}

}  // namespace orvane::cli
