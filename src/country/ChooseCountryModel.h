// What the "Choose country" dialog shows and does: one row per entry with its prefix,
// continent, name and prefix ranges, the entry of the current result selected, a text search
// up or down, and the decisions Ok (optionally storing the call as a special call), Country
// Undefined and Deleted Country.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "country/CountryResult.h"
#include "country/CountryTables.h"

namespace orvane {

class CountryData;

// "DL    EU  Fed. Rep. of Germany" padded, then the entry's ranges ("DA-DK DL ").
std::string ChooseCountryRow(const CountryTables& tables, int entry);

class ChooseCountryModel {
public:
    ChooseCountryModel(CountryData& data, CountryResult& result, int countryList, bool offerStore, std::string call,
                       bool offerDeleted, ResolveContext* context);

    int rowCount() const { return static_cast<int>(entries_.size()); }
    const std::string& rowText(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    int entryOfRow(int row) const { return entries_[static_cast<std::size_t>(row)]; }
    int selectedRow() const { return selected_; }
    void select(int row);
    bool deletedButtonVisible() const { return offerDeleted_; }

    // The first row below (or above) the selected one that holds the text, any case; -1 when none.
    int find(std::string_view text, bool down) const;

    // The decisions. Each returns what the dialog returns: true when the user decided.
    bool ok();
    bool undefined();
    bool deleted();
    bool deletedPressed() const { return deletedPressed_; }

private:
    CountryData& data_;
    std::shared_ptr<const CountryTables> tables_;
    CountryResult& result_;
    int countryList_;
    bool offerStore_;
    std::string call_;
    bool offerDeleted_;
    ResolveContext* context_;
    std::vector<std::string> rows_;
    std::vector<int> entries_;
    int selected_ = -1;
    bool deletedPressed_ = false;
};

}  // namespace orvane
