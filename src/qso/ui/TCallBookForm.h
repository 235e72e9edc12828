// "Call Book": the callbook's answer for the call being typed, and whether its first name and
// district go into the work window by themselves.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

class QCheckBox;
class QPlainTextEdit;

namespace orvane {

class CallbookProvider;
struct CallbookPerson;

class TCallBookForm final : public QWidget {
    Q_OBJECT
public:
    TCallBookForm(std::unique_ptr<CallbookProvider> provider, QWidget* parent = nullptr);
    ~TCallBookForm() override;

    // Looks the call up when it differs from the last one; the person found (empty when none).
    CallbookPerson lookUp(const std::string& call);
    bool autoCopy() const;
    QPlainTextEdit* text() const { return text_; }
    QCheckBox* autoCopyBox() const { return autoCopy_; }

signals:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<CallbookProvider> provider_;
    std::string lastCall_;
    QPlainTextEdit* text_;
    QCheckBox* autoCopy_;
};

}  // namespace orvane
