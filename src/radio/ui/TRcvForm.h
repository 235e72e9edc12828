// "Received RTTY": the text the digital engine received (blue, the newest lines, scrollable
// back), "&Clear", and "Auto detect". A click on a word hands it to the work window; an offered
// call that the work window took turns "Auto detect" red for a moment.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

class ReceivedText;

class TRcvForm final : public QWidget {
public:
    explicit TRcvForm(ReceivedText& text, QWidget* parent = nullptr);

    // The work window takes a clicked word (bytes, Windows-1252).
    std::function<void(const std::string& word)> wordClicked;
    // "Log file" checked or unchecked: whether the RTTY log runs now.
    std::function<bool(bool on)> logSwitched;
    // The log ended by itself (a write failed).
    void logEnded();

    // The store changed: show its lines, following the newest unless scrolled back.
    void refresh();
    // The work window took an offered call.
    void offerAccepted();
    // The word at a position of the text view (empty where there is none); what a click takes.
    std::string wordAt(const QPoint& viewportPos) const;

    QPlainTextEdit* view() const { return view_; }
    QCheckBox* autoDetectBox() const { return autoDetect_; }
    QCheckBox* logBox() const { return log_; }
    QPushButton* clearButton() const { return clear_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReceivedText& text_;
    QPlainTextEdit* view_;
    QCheckBox* autoDetect_;
    QCheckBox* log_;
    QPushButton* clear_;
};

}  // namespace orvane
