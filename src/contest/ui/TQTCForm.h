// "QTC receive": the group's "Ser./Nr." (such as 12/10), the partner's call and the QTCs typed
// one a line; "remaining" counts down to the announced number, and the last Enter finishes.
#pragma once

#include <QDialog>
#include <functional>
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

    // The keying: the QTC receive texts of F1 to F11, what keys a text (its macro "Qtcnr" stands
    // for the group handed with it, "Ser./Nr." as typed), and what stops a text being keyed (Escape). In RTTY no "r" goes after each line.
    std::vector<std::string> texts;
    std::function<void(const std::string& text, const std::string& qtcGroup)> send;
    std::function<void()> stopSending;
    bool rtty = false;
    void sendKey(int functionKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void update();
    int typedLines() const;

    QLineEdit *serial_, *call_;
    QPlainTextEdit* text_;
    QLabel* remaining_;
    QPushButton *finished_, *abort_;
};

}  // namespace orvane
