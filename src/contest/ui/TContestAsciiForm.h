// "Import ASCII file": the lines of a text log in "File input", the "Transformation mask" above
// them with the letters explained, "Start" reading every line into the new contest file; the
// lines that did not read stay in the box and can be stored.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

class TContestAsciiForm final : public QDialog {
    Q_OBJECT
public:
    // start: reads the lines with the mask; returns the final box text and the lines left.
    using Start = std::function<std::string(const std::vector<std::string>& lines, const std::string& mask,
                                            std::vector<std::string>& skipped)>;
    TContestAsciiForm(const std::vector<std::string>& lines, const std::string& mask, Start start,
                      QWidget* parent = nullptr);

    QPlainTextEdit* input() const { return input_; }
    QLineEdit* mask() const { return mask_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* storeButton() const { return store_; }
    const std::string& result() const { return result_; }
    // The file the skipped lines go to; tests answer it.
    std::function<std::string()> chooseStoreFile;
    std::function<void(const std::string&)> showResult;

private:
    void run();
    void storeSkipped();

    Start startFn_;
    QPlainTextEdit* input_;
    QLineEdit* mask_;
    QPushButton *start_, *store_;
    bool done_ = false;
    std::string result_;
};

}  // namespace orvane
