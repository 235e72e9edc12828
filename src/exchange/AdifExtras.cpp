#include "exchange/AdifExtras.h"

#include <unordered_map>

#include "base/TextHelpers.h"

namespace orvane {

namespace {

// The last value of each name, as the reader takes it.
std::unordered_map<std::string, const std::string*> ByName(const std::vector<AdifField>& fields) {
    std::unordered_map<std::string, const std::string*> out;
    for (const AdifField& f : fields) out[f.name] = &f.value;
    return out;
}

bool IsRecordGave(std::string_view name) { return name.substr(0, kRecordGavePrefix.size()) == kRecordGavePrefix; }

}  // namespace

std::vector<AdifField> ExtraFieldsOf(const std::vector<AdifField>& file, const std::vector<AdifField>& record) {
    const auto given = ByName(record);
    const auto read = ByName(file);
    std::vector<AdifField> extras;
    for (const AdifField& f : file) {
        // The last field of a name is the one the record was read from.
        if (IsRecordGave(f.name) || read.at(f.name) != &f.value) continue;
        auto it = given.find(f.name);
        if (it != given.end()) {
            if (*it->second == f.value) continue;
            // A call is the same call in any case.
            if (f.name == "CALL" && UpperText(*it->second) == UpperText(f.value)) continue;
        }
        extras.push_back(f);
        if (it != given.end()) extras.push_back({std::string(kRecordGavePrefix) + f.name, *it->second});
    }
    // What the record adds by default (a report, the QSL flags): left out while it stays so.
    // The entity and zones the program found for the call are knowledge of its own and go
    // out with the QSO.
    for (const AdifField& f : record)
        if (read.count(f.name) == 0 && f.name != "DXCC" && f.name != "CQZ" && f.name != "ITUZ")
            extras.push_back({std::string(kRecordGavePrefix) + f.name, f.value});
    return extras;
}

std::vector<AdifField> MergeExtraFields(const std::vector<AdifField>& record, const std::vector<AdifField>& extras) {
    if (extras.empty()) return record;
    std::unordered_map<std::string, const std::string*> kept, gave;
    for (const AdifField& f : extras) {
        if (IsRecordGave(f.name)) gave[f.name.substr(kRecordGavePrefix.size())] = &f.value;
        else kept[f.name] = &f.value;
    }
    std::vector<AdifField> out;
    out.reserve(record.size() + kept.size());
    for (const AdifField& f : record) {
        auto g = gave.find(f.name);
        if (g == gave.end() || *g->second != f.value) {
            out.push_back(f);  // the record's own, or changed since the import
            continue;
        }
        if (auto k = kept.find(f.name); k != kept.end()) out.push_back({f.name, *k->second});
    }
    const auto now = ByName(record);
    for (const AdifField& f : extras) {
        if (IsRecordGave(f.name) || now.count(f.name) > 0) continue;
        // A field the record gave at the import and gives no more was changed away.
        if (gave.count(f.name) > 0) continue;
        out.push_back(f);
    }
    return out;
}

std::string AdifFieldsText(const std::vector<AdifField>& fields) {
    std::string out;
    for (const AdifField& f : fields) {
        out += '<';
        out += f.name;
        out += ':';
        out += std::to_string(f.value.size());
        out += '>';
        out += f.value;
    }
    return out;
}

std::vector<AdifField> AdifFieldsOfText(std::string_view text) {
    // The companion's own text: every length is right, so the fields are cut by their lengths.
    std::vector<AdifField> out;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == '<') {
        const std::size_t colon = text.find(':', pos), close = text.find('>', pos);
        if (colon == std::string_view::npos || close == std::string_view::npos || colon > close) break;
        std::size_t length = 0;
        bool digits = close > colon + 1;
        for (std::size_t i = colon + 1; i < close && digits; ++i) {
            digits = text[i] >= '0' && text[i] <= '9';
            length = length * 10 + static_cast<std::size_t>(text[i] - '0');
        }
        if (!digits || length > text.size() - close - 1) break;
        out.push_back({std::string(text.substr(pos + 1, colon - pos - 1)), std::string(text.substr(close + 1, length))});
        pos = close + 1 + length;
    }
    return out;
}

}  // namespace orvane
