/*
 * Edits one serial port's parameters in a modal dialog. The constructor fills the combo boxes and
 * the flag check list from the given parameters. parameters() writes the fields back onto a copy
 * of those starting parameters, and EditComSettings runs the dialog and stores that copy only on
 * "Ok". The flag list is visible only while the protocol box is at kUserDefinedProtocol; showFlags
 * keeps it so on each protocol change and once at the end of construction.
 */
#include "radio/ui/TComSettingsForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "radio/SerialSettingsText.h"

namespace orvane {

TComSettingsForm::TComSettingsForm(const QString& title, const SerialParameters& p, QWidget* parent)
    : QDialog(parent), start_(p), baud_(new QComboBox(this)), bits_(new QComboBox(this)), parity_(new QComboBox(this)),
      stop_(new QComboBox(this)), protocol_(new QComboBox(this)), flags_(new QListWidget(this)) {
    setObjectName(QStringLiteral("TComSettingsForm"));
    setWindowTitle(title + QStringLiteral(" COM port settings"));
    for (std::uint32_t b : kBaudRates) baud_->addItem(QString::number(b));
    // A rate from elsewhere that is not in the list is shown as it is.
    if (baud_->findText(QString::number(p.baud)) < 0) baud_->addItem(QString::number(p.baud));
    baud_->setCurrentText(QString::number(p.baud));
    for (int b = 5; b <= 8; ++b) bits_->addItem(QString::number(b));
    bits_->setCurrentText(QString::number(p.dataBits));
    parity_->addItems({QStringLiteral("No"), QStringLiteral("Odd"), QStringLiteral("Even"), QStringLiteral("Mark"), QStringLiteral("Space")});
    // A parity number above 4 has no entry in the list and falls back to "No" (index 0).
    parity_->setCurrentIndex(p.parity < 5 ? p.parity : 0);
    stop_->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    // In the same way, a stop-bit number of 3 or more shows as "1".
    stop_->setCurrentIndex(p.stopBits < 3 ? p.stopBits : 0);
    for (std::string_view name : kProtocolNames) protocol_->addItem(FromCoreText(name));
    protocol_->setCurrentIndex(ProtocolOfFlags(p.flags));
    for (std::size_t i = 0; i < kUserFlagNames.size(); ++i) {
        auto* item = new QListWidgetItem(FromCoreText(kUserFlagNames[i]), flags_);
        // User flag i is bit i + 2 of the flag word, so item 0 is bit 2 (value 4) and item 1 is
        // bit 3 (value 8).
        item->setCheckState((p.flags >> (i + 2)) & 1 ? Qt::Checked : Qt::Unchecked);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Baud"), baud_);
    form->addRow(QStringLiteral("Bits / Byte"), bits_);
    form->addRow(QStringLiteral("Parity"), parity_);
    form->addRow(QStringLiteral("Stop Bits"), stop_);
    form->addRow(QStringLiteral("Protocol"), protocol_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(protocol_, &QComboBox::currentIndexChanged, this, [this] { showFlags(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(flags_);
    layout->addWidget(buttons);
    // Sets the first visibility, since the signal only fires on later changes.
    showFlags();
}

void TComSettingsForm::showFlags() { flags_->setVisible(protocol_->currentIndex() == kUserDefinedProtocol); }

SerialParameters TComSettingsForm::parameters() const {
    SerialParameters p = start_;
    p.baud = baud_->currentText().toUInt();
    p.dataBits = static_cast<std::uint8_t>(bits_->currentText().toUInt());
    p.parity = static_cast<std::uint8_t>(parity_->currentIndex());
    p.stopBits = static_cast<std::uint8_t>(stop_->currentIndex());
    if (protocol_->currentIndex() == kUserDefinedProtocol) {
        // Bits 0 and 1 come from the starting word and every higher bit from the check list. For
        // example, a start of 0x7 with only item 1 checked gives 0x3 | 0x8 = 0xB.
        std::uint32_t flags = p.flags & 0x3;
        for (int i = 0; i < flags_->count(); ++i)
            if (flags_->item(i)->checkState() == Qt::Checked) flags |= 1u << (i + 2);
        p.flags = flags;
    } else {
        p.flags = FlagsWithProtocol(p.flags, protocol_->currentIndex());
    }
    // Parity is applied after both branches, so the word carries the chosen parity whatever the
    // protocol.
    p.flags = FlagsWithParity(p.flags, p.parity);
    return p;
}

bool EditComSettings(QWidget* parent, const QString& title, SerialParameters& parameters) {
    TComSettingsForm dialog(title, parameters, parent);
    // On Cancel or close the caller's parameters stay untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    parameters = dialog.parameters();
    return true;
}

}  // namespace orvane
