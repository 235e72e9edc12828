// Message boxes for core's Messages: one modal QMessageBox per question.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "base/Messages.h"

class QWidget;

namespace orvane {

// Texts of core are Windows-1252 with Windows line breaks.
QString FromCoreText(std::string_view text);
// The way back, for what the user typed: Windows line breaks, and a character the code page
// cannot hold becomes its base letter where it has one (o with double acute -> "o"), else "?".
std::string ToCoreText(const QString& text);

class QtMessages final : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    Answer ask(MessageKind kind, std::string_view text, Buttons buttons) override;

private:
    Answer askBox(QWidget* parent, MessageKind kind, std::string_view text, Buttons buttons);
    QWidget* parent_;
};

}  // namespace orvane
