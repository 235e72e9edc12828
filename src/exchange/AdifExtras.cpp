#include "exchange/AdifExtras.h"


#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "exchange/AdifEncoding.h"
#include "log/CompanionFile.h"

namespace orvane {

namespace {

// A field with its name in upper case beside the name as written: every name is compared
// plainly after one upper-casing (an export and an import compare a few hundred per QSO).
struct Named {
    std::string_view upper, name, value;
};

// The fields with their upper-case names kept in one piece of text (no allocation a name).
class NamedFields {
public:
    void reserve(std::size_t n) { fields_.reserve(n); }
    void add(std::string_view name, std::string_view value) {
        const std::size_t at = arena_.size();
        for (char c : name) arena_ += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        fields_.push_back({std::string_view(nullptr, 0), name, value});
        from_.push_back(at);
    }
    // The fields, their upper-case names pointing into the finished text.
    const std::vector<Named>& done() {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            fields_[i].upper = std::string_view(arena_).substr(from_[i], fields_[i].name.size());
        return fields_;
    }

private:
    std::string arena_;
    std::vector<Named> fields_;
    std::vector<std::size_t> from_;
};

bool IsRecordGave(std::string_view upper) { return upper.substr(0, kRecordGavePrefix.size()) == kRecordGavePrefix; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] >= 'a' && a[i] <= 'z' ? a[i] - 32 : a[i]) != (b[i] >= 'a' && b[i] <= 'z' ? b[i] - 32 : b[i]))
            return false;
    return true;
}

template <class Field>
void NamedOf(const std::vector<Field>& fields, NamedFields& out) {
    out.reserve(fields.size());
    for (const Field& f : fields) out.add(f.name, f.value);
}

// The fields of text the program wrote itself, cut by their lengths (every one is right),
// blanks and line breaks between them passed over, up to "<eor>" or the end.
void OwnNamed(std::string_view text, NamedFields& out) {
    out.reserve(32);
    std::size_t pos = 0;
    std::string_view name, value;
    for (;;) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\r' || text[pos] == '\n')) ++pos;
        if (!NextOwnAdifField(text, pos, name, value)) break;
        out.add(name, value);
    }
}

// The last field of that name, or nullptr.
const Named* Last(const std::vector<Named>& fields, std::string_view upper) {
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->upper == upper) return &*it;
    return nullptr;
}

// The merge of the fields a record gives now with its extras, each field to be written handed
// to emit(name, value) in order.
template <class Emit>
void Merge(const std::vector<Named>& record, const std::vector<Named>& extras, Emit emit) {
    // What the record gave for a field at the import; nullptr when nothing is kept of it.
    auto gave = [&extras](std::string_view upper) -> const Named* {
        for (const Named& f : extras)
            if (f.upper.size() == kRecordGavePrefix.size() + upper.size() && IsRecordGave(f.upper) &&
                std::string_view(f.upper).substr(kRecordGavePrefix.size()) == upper)
                return &f;
        return nullptr;
    };
    for (const Named& f : record) {
        const Named* g = gave(f.upper);
        if (!g || g->value != f.value) {
            emit(f.name, f.value);  // the record's own, or changed since the import
            continue;
        }
        if (const Named* k = Last(extras, f.upper)) emit(f.name, k->value);
    }
    for (const Named& f : extras) {
        if (IsRecordGave(f.upper) || Last(record, f.upper)) continue;
        // A field the record gave at the import and gives no more was changed away.
        if (gave(f.upper)) continue;
        emit(f.name, f.value);
    }
}

// The extras of a QSO from the fields of its file record and those its record gives, each
// handed to emit(prefix, upper name, value): prefix empty for a field as the file wrote it,
// kRecordGavePrefix for what the record gave.
template <class Emit>
void Extras(const std::vector<Named>& file, const std::vector<Named>& record, Emit emit) {
    for (std::size_t i = 0; i < file.size(); ++i) {
        const Named& f = file[i];
        // The last field of a name is the one the record was read from.
        if (IsRecordGave(f.upper) || Last(file, f.upper) != &f) continue;
        const Named* g = Last(record, f.upper);
        if (g) {
            if (g->value == f.value) continue;
            // A call is the same call in any case.
            if (f.upper == "CALL" && SameName(g->value, f.value)) continue;
        }
        emit(std::string_view(), f.upper, f.value);
        if (g) emit(kRecordGavePrefix, f.upper, g->value);
    }
    // What the record adds by default (a report, the QSL flags): left out while it stays so.
    // The entity and zones the program found for the call are knowledge of its own and go
    // out with the QSO.
    for (const Named& f : record)
        if (!Last(file, f.upper) && f.upper != "DXCC" && f.upper != "CQZ" && f.upper != "ITUZ")
            emit(kRecordGavePrefix, f.upper, f.value);
}

}  // namespace

std::vector<AdifField> ExtraFieldsOf(const std::vector<AdifField>& file, const std::vector<AdifField>& record) {
    std::vector<AdifField> extras;
    NamedFields f, r;
    NamedOf(file, f);
    NamedOf(record, r);
    Extras(f.done(), r.done(),
           [&extras](std::string_view prefix, std::string_view name, std::string_view value) {
               extras.push_back({std::string(prefix) + std::string(name), std::string(value)});
           });
    return extras;
}

std::string ExtraFieldsText(const std::vector<AdifField>& file, std::string_view recordText) {
    std::string out;
    NamedFields f, r;
    NamedOf(file, f);
    OwnNamed(recordText, r);
    Extras(f.done(), r.done(), [&out](std::string_view prefix, std::string_view name, std::string_view value) {
        out += '<';
        out += prefix;
        out += name;
        out += ':';
        out += std::to_string(value.size());
        out += '>';
        out += value;
    });
    return out;
}

std::vector<AdifField> MergeExtraFields(const std::vector<AdifField>& record, const std::vector<AdifField>& extras) {
    if (extras.empty()) return record;
    std::vector<AdifField> out;
    out.reserve(record.size() + extras.size());
    NamedFields r, e;
    NamedOf(record, r);
    NamedOf(extras, e);
    Merge(r.done(), e.done(),
          [&out](std::string_view name, std::string_view value) { out.push_back({std::string(name), std::string(value)}); });
    return out;
}

void AppendMergedRecord(std::string& out, std::string_view recordText, std::string_view extrasText) {
    NamedFields r, e;
    OwnNamed(recordText, r);
    OwnNamed(extrasText, e);
    Merge(r.done(), e.done(), [&out](std::string_view name, std::string_view value) {
        out += '<';
        for (char c : name) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        out += ':';
        out += std::to_string(value.size());
        out += '>';
        out += value;
        out += ' ';
    });
    out += "<eor>\r\n";
}

std::string RecordTextInUtf8(std::string_view text) {
    auto beyondAscii = [](std::string_view t) {
        for (char c : t)
            if (static_cast<unsigned char>(c) >= 0x80) return true;
        return false;
    };
    if (!beyondAscii(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t at = pos;
        std::string_view name, value;
        if (text[pos] != '<' || !NextOwnAdifField(text, at, name, value)) {
            out += text[pos++];
            continue;
        }
        const std::string converted = beyondAscii(value) && !HoldsUtf8Text(value) ? Cp1252ToUtf8(value) : std::string(value);
        out += '<';
        out += name;
        out += ':';
        out += std::to_string(converted.size());
        out += '>';
        out += converted;
        pos = at;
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

namespace {

std::vector<AdifField> OwnFields(std::string_view text, bool upperNames) {
    NamedFields named;
    OwnNamed(text, named);
    std::vector<AdifField> out;
    for (const Named& n : named.done()) out.push_back({std::string(upperNames ? n.upper : n.name), std::string(n.value)});
    return out;
}

}  // namespace

std::vector<AdifField> AdifFieldsOfText(std::string_view text) { return OwnFields(text, false); }

std::vector<AdifField> AdifRecordFields(std::string_view recordText) { return OwnFields(recordText, true); }

}  // namespace orvane
