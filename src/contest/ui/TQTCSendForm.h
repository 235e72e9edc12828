// "QTC send": the group number, the count of QTCs to send (the operator may lower it) and the
// QTCs collected for the partner; the main button steps from the serial number through the
// QTCs to "Finished QTCs - Store and send F3".
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "contest/QtcState.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvane {

class Messages;

class TQTCSendForm final : public QDialog {
    Q_OBJECT
public:
    // Keys a text (with the "#" line ends of the message sending); its macro "Qtcnr" stands for
    // the group handed with it.
    using Sender = std::function<void(const std::string& text, const std::string& qtcGroup)>;
    // texts: the QTC send texts of F1 to F11; send may be empty.
    TQTCSendForm(int group, std::vector<QtcToSend> qtcs, bool rtty, Messages& messages,
                 std::vector<std::string> texts = {}, Sender send = {},
                 QWidget* parent = nullptr);

    QLineEdit* countField() const { return count_; }
    QTableWidget* grid() const { return grid_; }
    QPushButton* mainButton() const { return main_; }
    QPushButton* finishedButton() const { return finished_; }
    // The group as it is to be stored: the QTCs of the count field, and "12/3".
    std::vector<QtcToSend> chosen() const;
    std::string groupText() const;
    // Escape: what stops a text being keyed.
    std::function<void()> stopSending;
    void sendKey(int functionKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Step { Serial, Qtcs, Finish };
    void fill();
    void press();
    void send(const std::string& text);
    void sendSelected();

    int group_;
    std::vector<QtcToSend> qtcs_;
    bool rtty_;
    Messages& messages_;
    std::vector<std::string> texts_;
    Sender send_;
    int count_value_ = 0;
    Step step_ = Step::Serial;
    QLabel* number_;
    QLineEdit* count_;
    QTableWidget* grid_;
    QPushButton *main_, *repeat_, *time_, *callButton_, *numberButton_, *all_, *finished_, *abort_;
};

}  // namespace orvane
