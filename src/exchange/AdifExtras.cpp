#include "exchange/AdifExtras.h"


#include "base/TextHelpers.h"
#include "log/CompanionFile.h"

namespace orvane {

namespace {

bool IsRecordGave(std::string_view name) { return name.substr(0, kRecordGavePrefix.size()) == kRecordGavePrefix; }

struct FieldView {
    std::string_view name, value;
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] >= 'a' && a[i] <= 'z' ? a[i] - 32 : a[i]) != (b[i] >= 'a' && b[i] <= 'z' ? b[i] - 32 : b[i]))
            return false;
    return true;
}

const FieldView* LastView(const std::vector<FieldView>& fields, std::string_view name) {
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (SameName(it->name, name)) return &*it;
    return nullptr;
}

// The merge of the fields a record gives now with its extras, each field to be written handed
// to emit(name, value) in order. Names compare in any case: the writer's are lower case.
template <class Emit>
void Merge(const std::vector<FieldView>& record, const std::vector<FieldView>& extras, Emit emit) {
    // What the record gave for a field at the import; nullptr when nothing is kept of it.
    auto gave = [&extras](std::string_view name) -> const FieldView* {
        for (const FieldView& f : extras)
            if (IsRecordGave(f.name) && SameName(f.name.substr(kRecordGavePrefix.size()), name)) return &f;
        return nullptr;
    };
    for (const FieldView& f : record) {
        const FieldView* g = gave(f.name);
        if (!g || g->value != f.value) {
            emit(f.name, f.value);  // the record's own, or changed since the import
            continue;
        }
        if (const FieldView* k = LastView(extras, f.name)) emit(f.name, k->value);
    }
    for (const FieldView& f : extras) {
        if (IsRecordGave(f.name) || LastView(record, f.name)) continue;
        // A field the record gave at the import and gives no more was changed away.
        if (gave(f.name)) continue;
        emit(f.name, f.value);
    }
}

std::vector<FieldView> Views(const std::vector<AdifField>& fields) {
    std::vector<FieldView> out;
    out.reserve(fields.size());
    for (const AdifField& f : fields) out.push_back({f.name, f.value});
    return out;
}

// The fields of text the program wrote itself, cut by their lengths (every one is right),
// blanks and line breaks between them passed over, up to "<eor>" or the end.
std::vector<FieldView> OwnFieldViews(std::string_view text) {
    std::vector<FieldView> out;
    std::size_t pos = 0;
    std::string_view name, value;
    for (;;) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\r' || text[pos] == '\n')) ++pos;
        if (!NextOwnAdifField(text, pos, name, value)) break;
        out.push_back({name, value});
    }
    return out;
}

// The extras of a QSO from the fields of its file record and those its record gives (names
// in any case), each handed to emit(prefix, name, value): prefix empty for a field as the
// file wrote it, kRecordGavePrefix for what the record gave.
template <class RecordField, class Emit>
void Extras(const std::vector<AdifField>& file, const std::vector<RecordField>& record, Emit emit) {
    auto given = [&record](std::string_view name) -> const RecordField* {
        for (auto it = record.rbegin(); it != record.rend(); ++it)
            if (SameName(it->name, name)) return &*it;
        return nullptr;
    };
    auto lastInFile = [&file](std::string_view name) -> const AdifField* {
        for (auto it = file.rbegin(); it != file.rend(); ++it)
            if (SameName(it->name, name)) return &*it;
        return nullptr;
    };
    for (const AdifField& f : file) {
        // The last field of a name is the one the record was read from.
        if (IsRecordGave(f.name) || lastInFile(f.name) != &f) continue;
        const RecordField* g = given(f.name);
        if (g) {
            if (std::string_view(g->value) == f.value) continue;
            // A call is the same call in any case.
            if (f.name == "CALL" && SameName(g->value, f.value)) continue;
        }
        emit(std::string_view(), f.name, f.value);
        if (g) emit(kRecordGavePrefix, f.name, g->value);
    }
    // What the record adds by default (a report, the QSL flags): left out while it stays so.
    // The entity and zones the program found for the call are knowledge of its own and go
    // out with the QSO.
    for (const RecordField& f : record)
        if (!lastInFile(f.name) && !SameName(f.name, "DXCC") && !SameName(f.name, "CQZ") && !SameName(f.name, "ITUZ"))
            emit(kRecordGavePrefix, f.name, f.value);
}

}  // namespace

std::vector<AdifField> ExtraFieldsOf(const std::vector<AdifField>& file, const std::vector<AdifField>& record) {
    std::vector<AdifField> extras;
    Extras(file, record, [&extras](std::string_view prefix, std::string_view name, std::string_view value) {
        extras.push_back({std::string(prefix) + UpperText(name), std::string(value)});
    });
    return extras;
}

std::string ExtraFieldsText(const std::vector<AdifField>& file, std::string_view recordText) {
    std::string out;
    Extras(file, OwnFieldViews(recordText), [&out](std::string_view prefix, std::string_view name, std::string_view value) {
        out += '<';
        out += prefix;
        for (char c : name) out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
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
    Merge(Views(record), Views(extras),
          [&out](std::string_view name, std::string_view value) { out.push_back({std::string(name), std::string(value)}); });
    return out;
}

void AppendMergedRecord(std::string& out, std::string_view recordText, std::string_view extrasText) {
    Merge(OwnFieldViews(recordText), OwnFieldViews(extrasText), [&out](std::string_view name, std::string_view value) {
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
    std::vector<AdifField> out;
    for (const FieldView& v : OwnFieldViews(text)) {
        AdifField f{std::string(v.name), std::string(v.value)};
        if (upperNames)
            for (char& c : f.name)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace

std::vector<AdifField> AdifFieldsOfText(std::string_view text) { return OwnFields(text, false); }

std::vector<AdifField> AdifRecordFields(std::string_view recordText) { return OwnFields(recordText, true); }

}  // namespace orvane
