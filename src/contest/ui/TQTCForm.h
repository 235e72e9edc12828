// "QTC receive": the group's "Ser./Nr." (such as 12/10), the partner's call and the QTCs typed
// one a line; "remaining" counts down to the announced number, and the last Enter finishes.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

class TQTCForm final : public QDialog {
    Q_OBJECT
public:
    TQTCForm(const QString& call, QWidget* parent = nullptr);

    QLineEdit* serialField() const { return serial_; }
    QLineEdit* callField() const { return call_; }
    QPlainTextEdit* textField() const { return text_; }
    QLabel* remainingLabel() const { return remaining_; }

    std::string serial() const;
    std::string call() const;
    std::vector<std::string> lines() const;  // as typed, one a QTC

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    int typedLines() const;

    QLineEdit *serial_, *call_;
    QPlainTextEdit* text_;
    QLabel* remaining_;
    QPushButton *finished_, *abort_;
};

}  // namespace orvane
