// "Export contest to text files: " and the contest's title: the form of the entry (Cabrillo
// 3.0, Cabrillo 2.0, plain text, STF1; REG1TEST comes with the VHF contests), "Only checklog",
// separate logs per band and mode, the file extensions, the duplicate check list and the folder.
#pragma once

#include <QDialog>

#include "contest/ContestExport.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orvane {

inline constexpr std::string_view kExportWindowTitle = "Export contest to text files: ";

class TContestExportForm final : public QDialog {
    Q_OBJECT
public:
    TContestExportForm(const QString& title, const ContestExportChoices& choices, const QString& destination,
                       QWidget* parent = nullptr);
    ~TContestExportForm() override;

    ContestExportChoices choices() const;
    QString destination() const;

    QRadioButton* formButton(ContestExportForm form) const;
    QCheckBox* checkLogBox() const { return checkLog_; }
    QCheckBox* bandBox() const { return perBand_; }
    QCheckBox* modeBox() const { return perMode_; }
    QCheckBox* dupListBox() const { return dupList_; }
    QCheckBox* xQsoBox() const { return xQso_; }
    QLineEdit* logExtension() const { return logExt_; }
    QLineEdit* scoreExtension() const { return scoreExt_; }
    QLineEdit* destinationField() const { return destination_; }

private:
    void formChanged();

    QRadioButton* cabrillo3_ = nullptr;
    QRadioButton* cabrillo2_ = nullptr;
    QRadioButton* text_ = nullptr;
    QRadioButton* stf1_ = nullptr;
    QRadioButton* edi_ = nullptr;
    QCheckBox* checkLog_ = nullptr;
    QCheckBox* perBand_ = nullptr;
    QCheckBox* perMode_ = nullptr;
    QCheckBox* dupList_ = nullptr;
    QCheckBox* xQso_ = nullptr;
    QLineEdit* logExt_ = nullptr;
    QLineEdit* scoreExt_ = nullptr;
    QLineEdit* destination_ = nullptr;
};

}  // namespace orvane
