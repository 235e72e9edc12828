// "Contest header values ": the organiser data of an entry (category, operators, name,
// address, soapbox, off-times, band or kHz) with the values each field offers; the fields a
// contest does not use are off.
#pragma once

#include <QDialog>
#include <array>
#include <span>

#include "contest/ContestHeader.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace orvane {

class TContestHeaderForm final : public QDialog {
    Q_OBJECT
public:
    TContestHeaderForm(const ContestDescriptor& contest, const ContestHeaderValues& values, QWidget* parent = nullptr);
    ~TContestHeaderForm() override;

    // The values as shown (after Ok: as accepted).
    ContestHeaderValues values() const;

    QLineEdit* field(const char* objectName) const;
    QComboBox* choice(const char* objectName) const;
    QRadioButton* kHzButton() const { return kHz_; }

private:
    QLineEdit* line(const QString& name, const std::string& value, int max);
    QComboBox* combo(const QString& name, std::span<const std::string_view> offered, const std::string& value,
                     bool withEmpty);

    ContestHeaderValues base_;
    QRadioButton* kHz_ = nullptr;
    QRadioButton* band_ = nullptr;
    struct OffTimeRow {
        QLineEdit* date = nullptr;
        QLineEdit* begin = nullptr;
        QLineEdit* end = nullptr;
    };
    std::array<OffTimeRow, 3> offTimes_{};
};

}  // namespace orvane
