#include "exchange/AdifExtras.h"


#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "exchange/AdifEncoding.h"
#include "exchange/AdifWriter.h"
#include "log/CompanionFile.h"

namespace orvane {

namespace {

// A field with its name in upper case beside the name as written: every name is compared
// plainly after one upper-casing (an export and an import compare a few hundred per QSO).
struct Named {
    std::string_view upper, name, value;
    std::uint64_t hash = 0;      // of the upper-case name: most comparisons end there
    std::uint64_t gaveHash = 0;  // of the name behind kRecordGavePrefix, for those that have it
    bool gave = false;
};

std::uint64_t NameHash(std::string_view upper) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : upper) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// The fields with their upper-case names kept in one piece of text (no allocation a name),
// and two small hash tables over them: the last field of each name, and the first field that
// keeps what the record gave for a name.
class NamedFields {
public:
    void reserve(std::size_t n) { fields_.reserve(n); }
    void clear() {
        arena_.clear();
        values_.clear();
        fields_.clear();
        from_.clear();
        copied_.clear();
    }
    void add(std::string_view name, std::string_view value) {
        const std::size_t at = arena_.size();
        for (char c : name) arena_ += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        fields_.push_back({std::string_view(nullptr, 0), name, value});
        from_.push_back(at);
    }
    // A field whose value lives only for the call (the name must outlive the fields): the
    // value is kept in a text of its own.
    void addCopy(std::string_view name, std::string_view value) {
        copied_.push_back({fields_.size(), values_.size(), value.size()});
        values_ += value;
        add(name, std::string_view());
    }
    // Ends the adding: the upper-case names point into the finished text.
    void done() {
        for (const Copied& c : copied_) fields_[c.field].value = std::string_view(values_).substr(c.from, c.size);
        std::size_t slots = 16;
        while (slots < fields_.size() * 2) slots *= 2;
        last_.assign(slots, -1);
        gave_.assign(slots, -1);
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            Named& f = fields_[i];
            f.upper = std::string_view(arena_).substr(from_[i], f.name.size());
            f.hash = NameHash(f.upper);
            f.gave = f.upper.substr(0, kRecordGavePrefix.size()) == kRecordGavePrefix;
            put(last_, f.hash, f.upper, i, true);
            if (f.gave) {
                f.gaveHash = NameHash(f.upper.substr(kRecordGavePrefix.size()));
                put(gave_, f.gaveHash, f.upper.substr(kRecordGavePrefix.size()), i, false);
            }
        }
    }
    const std::vector<Named>& all() const { return fields_; }
    // The last field of the name of named, or nullptr.
    const Named* last(const Named& named) const { return find(last_, named.hash, named.upper, false); }
    // The first field that keeps what the record gave for the name of named, or nullptr.
    const Named* gaveFor(const Named& named) const { return find(gave_, named.hash, named.upper, true); }

private:
    std::string_view nameIn(std::size_t i, bool gave) const {
        return gave ? fields_[i].upper.substr(kRecordGavePrefix.size()) : fields_[i].upper;
    }
    void put(std::vector<int>& table, std::uint64_t hash, std::string_view name, std::size_t i, bool replace) {
        const std::size_t mask = table.size() - 1;
        const bool gave = &table == &gave_;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            int& at = table[slot];
            if (at < 0) {
                at = static_cast<int>(i);
                return;
            }
            const Named& there = fields_[static_cast<std::size_t>(at)];
            if ((gave ? there.gaveHash : there.hash) == hash && nameIn(static_cast<std::size_t>(at), gave) == name) {
                if (replace) at = static_cast<int>(i);
                return;
            }
        }
    }
    const Named* find(const std::vector<int>& table, std::uint64_t hash, std::string_view name, bool gave) const {
        if (table.empty()) return nullptr;
        const std::size_t mask = table.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const int at = table[slot];
            if (at < 0) return nullptr;
            const Named& there = fields_[static_cast<std::size_t>(at)];
            if ((gave ? there.gaveHash : there.hash) == hash && nameIn(static_cast<std::size_t>(at), gave) == name)
                return &there;
        }
    }

    struct Copied {
        std::size_t field, from, size;
    };
    std::string arena_, values_;
    std::vector<Copied> copied_;
    std::vector<Named> fields_;
    std::vector<std::size_t> from_;
    std::vector<int> last_, gave_;
};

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

// The merge of the fields a record gives now with its extras, each field to be written handed
// to emit(name, value) in order.
template <class Emit>
void Merge(const NamedFields& record, const NamedFields& extras, Emit emit) {
    for (const Named& f : record.all()) {
        // What the record gave for the field at the import; nullptr when nothing is kept of it.
        const Named* g = extras.gaveFor(f);
        if (!g || g->value != f.value) {
            emit(f.name, f.value);  // the record's own, or changed since the import
            continue;
        }
        if (const Named* k = extras.last(f)) emit(f.name, k->value);
    }
    for (const Named& f : extras.all()) {
        if (f.gave || record.last(f)) continue;
        // A field the record gave at the import and gives no more was changed away.
        if (extras.gaveFor(f)) continue;
        emit(f.name, f.value);
    }
}

// The extras of a QSO from the fields of its file record and those its record gives, each
// handed to emit(prefix, upper name, value): prefix empty for a field as the file wrote it,
// kRecordGavePrefix for what the record gave.
template <class Emit>
void Extras(const NamedFields& file, const NamedFields& record, Emit emit) {
    for (const Named& f : file.all()) {
        // The last field of a name is the one the record was read from.
        if (f.gave || file.last(f) != &f) continue;
        const Named* g = record.last(f);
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
    for (const Named& f : record.all())
        if (!file.last(f) && f.upper != "DXCC" && f.upper != "CQZ" && f.upper != "ITUZ")
            emit(kRecordGavePrefix, f.upper, f.value);
}

}  // namespace

std::vector<AdifField> ExtraFieldsOf(const std::vector<AdifField>& file, const std::vector<AdifField>& record) {
    std::vector<AdifField> extras;
    NamedFields f, r;
    NamedOf(file, f);
    NamedOf(record, r);
    f.done();
    r.done();
    Extras(f, r,
           [&extras](std::string_view prefix, std::string_view name, std::string_view value) {
               extras.push_back({std::string(prefix) + std::string(name), std::string(value)});
           });
    return extras;
}

std::string ExtraFieldsText(const std::vector<AdifField>& file, const QsoRecord& rec, const AdifWriteContext& context) {
    std::string out;
    // Kept between calls: an import asks this of every QSO.
    thread_local NamedFields f, r;
    f.clear();
    r.clear();
    NamedOf(file, f);
    // The record's fields as the writer gives them, not written and read again.
    VisitAdifRecordFields(rec, AdifLayout::Log, context,
                          [](std::string_view tag, std::string_view value) { r.addCopy(tag, value); });
    f.done();
    r.done();
    Extras(f, r, [&out](std::string_view prefix, std::string_view name, std::string_view value) {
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
    r.done();
    e.done();
    Merge(r, e,
          [&out](std::string_view name, std::string_view value) { out.push_back({std::string(name), std::string(value)}); });
    return out;
}

void AppendMergedRecord(std::string& out, std::string_view recordText, std::string_view extrasText) {
    // Kept between calls: an export asks this of every QSO with extras.
    thread_local NamedFields r, e;
    r.clear();
    e.clear();
    OwnNamed(recordText, r);
    OwnNamed(extrasText, e);
    r.done();
    e.done();
    Merge(r, e, [&out](std::string_view name, std::string_view value) {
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
    named.done();
    for (const Named& n : named.all()) out.push_back({std::string(upperNames ? n.upper : n.name), std::string(n.value)});
    return out;
}

}  // namespace

std::vector<AdifField> AdifFieldsOfText(std::string_view text) { return OwnFields(text, false); }

std::vector<AdifField> AdifRecordFields(std::string_view recordText) { return OwnFields(recordText, true); }

}  // namespace orvane
