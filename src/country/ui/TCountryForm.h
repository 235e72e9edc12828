// The "Choose country" dialog: a fixed-pitch list of the entries with their ranges, the
// decisions of the core model as buttons, and a text search up or down.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "country/ChooseCountryModel.h"

class QListWidget;
class QPushButton;

namespace orvane {

class CountryData;

class TCountryForm final : public QDialog {
    Q_OBJECT
public:
    TCountryForm(ChooseCountryModel& model, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QPushButton* deletedButton() const { return deleted_; }
    // Selects the next row holding the text; false when there is none.
    bool findText(const QString& text, bool down);
    // Opens the search window.
    void openFind();

private:
    void decide(bool (ChooseCountryModel::*decision)());

    ChooseCountryModel& model_;
    QListWidget* list_;
    QPushButton* deleted_;
};

// Shows the dialog modally; true when the user decided. deletedFlag: in, offer "Deleted
// Country"; out, it was pressed.
bool ChooseCountry(QWidget* parent, CountryData& data, CountryResult& result, int countryList, bool offerStore,
                   const std::string& call, bool& deletedFlag, ResolveContext* context);

}  // namespace orvane
