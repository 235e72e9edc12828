/*
 * Builds the rows of the country choice from one table snapshot taken in the constructor, so the
 * list keeps its rows and entry numbers while the dialog is open even if new tables are published.
 * The constructor preselects the result's row, select and find move the selection, and the three
 * decisions act on it: ok writes the chosen entry into the caller's result, undefined empties that
 * result, and deleted only records the press.
 */
#include "country/ChooseCountryModel.h"

#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"

namespace orvane {

std::string ChooseCountryRow(const CountryTables& t, int entry) {
    // Index 0 is blank, so a continent of 0 (unknown) or one beyond 6 shows two blanks. The order
    // matches the parser's continent numbering.
    static constexpr const char* kContinents[] = {"  ", "EU", "AS", "AF", "NA", "SA", "OC"};
    const CountryEntry& e = t.entry(entry);
    std::string row = PadOrCut(e.prefix, 6) + kContinents[e.continent <= 6 ? e.continent : 0] + "  " +
                      PadOrCut(e.name, 31);
    // A range belongs to the row when the entry lies in its block. For example, firstEntry 5 with
    // entryCount 2 covers entries 5 and 6.
    for (const PrefixRange& r : t.ranges) {
        if (entry < r.firstEntry || entry > r.firstEntry + r.entryCount - 1) continue;
        std::string from, to;
        for (std::size_t i = 0; i < 4; ++i) {
            // Only positions where the range start has a character are shown. The padding is
            // dropped that way: "DL" is stored as "DL  " to "DLZZ" and shows as "DL", while
            // "DA-DK" shows as "DA-DK".
            if (r.from[i] == ' ') continue;
            from += r.from[i];
            to += r.to[i];
        }
        row += from;
        if (to != from) row += "-" + to;
        row += ' ';
    }
    return row;
}

ChooseCountryModel::ChooseCountryModel(CountryData& data, CountryResult& result, int countryList, bool offerStore,
                                       std::string call, bool offerDeleted, ResolveContext* context)
    : data_(data),
      tables_(data.tables()),
      result_(result),
      countryList_(countryList),
      offerStore_(offerStore),
      call_(std::move(call)),
      offerDeleted_(offerDeleted),
      context_(context) {
    for (int i = 1; i <= tables_->entryCount(); ++i) {
        EntryKind kind = tables_->entry(i).kind;
        // List 0 shows DXCC entries only, list 1 adds the WAE-only entries, and list 2 adds the
        // R150S-only entries.
        bool shown = kind == EntryKind::Dxcc || (countryList_ == 1 && kind == EntryKind::WaeOnly) ||
                     (countryList_ == 2 && kind == EntryKind::R150sOnly);
        if (!shown) continue;
        entries_.push_back(i);
        rows_.push_back(ChooseCountryRow(*tables_, i));
        // Later matches overwrite earlier ones, so the last shown entry with the result's prefix
        // is selected. Without any match, selected_ stays -1.
        if (!result_.prefix.empty() && tables_->entry(i).prefix == result_.prefix) selected_ = rowCount() - 1;
    }
}

void ChooseCountryModel::select(int row) {
    if (row >= 0 && row < rowCount()) selected_ = row;
}

int ChooseCountryModel::find(std::string_view text, bool down) const {
    std::string needle = UpperText(text);
    if (needle.empty()) return -1;
    int step = down ? 1 : -1;
    // The search starts next to the selection and stops at either end without wrapping. With no
    // selection (-1), a search down starts at row 0 and a search up finds nothing.
    for (int row = selected_ + step; row >= 0 && row < rowCount(); row += step)
        if (UpperText(rows_[static_cast<std::size_t>(row)]).find(needle) != std::string::npos) return row;
    return -1;
}

bool ChooseCountryModel::ok() {
    if (selected_ < 0) return false;
    int e = entryOfRow(selected_);
    const CountryEntry& entry = tables_->entry(e);
    bool determined = result_.status == kResolved || result_.status == kResolvedPortable;
    // A call is stored only when storing was offered, the plain DXCC list is shown, and the pick
    // differs from what the resolver found or the resolver found nothing certain.
    if (offerStore_ && countryList_ == 0 && (result_.prefix != entry.prefix || !determined))
        data_.StoreSpecialCall(call_, e);
    TakeEntry(*tables_, e, result_);
    result_.status = kResolved;
    // The context remembers the call, so a later resolve of the same call keeps this decision.
    if (context_) context_->overrideCall = UpperText(call_);
    return true;
}

bool ChooseCountryModel::undefined() {
    result_.prefix.clear();
    result_.dxccPrefix.clear();  // no entity: nothing for the DXCC counts either
    result_.entry = 0;
    result_.name.clear();
    result_.continent = 0;
    result_.cqZones.reset();
    result_.ituZones.reset();
    result_.bearing = 0;
    result_.distance = 0;
    result_.status = kResolved;
    // Kept like a picked entity, so that the next keystroke does not undo the decision.
    if (context_) context_->overrideCall = UpperText(call_);
    return true;
}

bool ChooseCountryModel::deleted() {
    deletedPressed_ = true;
    return true;
}

}  // namespace orvane
