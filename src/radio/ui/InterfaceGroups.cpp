/*
 * Builds two panels of the station settings window and moves settings between them and their
 * structs. InterfaceGroups holds the sound card, TX mode, band-data port and shared-frequency
 * widgets. ClusterSettingsGroup picks the DX cluster path and keeps the serial parameters and file
 * name in members, outside any widget. In each panel, showSettings fills the widgets and then runs
 * enableFields, read copies the widgets back, and signal handlers rerun enableFields whenever a
 * choice that governs other fields changes.
 */
#include "radio/ui/InterfaceGroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "radio/PortMap.h"
#include "radio/SerialSettingsText.h"
#include "radio/ui/TComSettingsForm.h"

namespace orvane {

namespace {
// The order must match ItemOfTxMode and TxModeOfItem, which take item 0, 1, 2 as LSB, USB and FSK.
constexpr const char* kTxModes[] = {"AFSK - LSB", "AFSK - USB", "FSK"};
// The type box's item index is cast straight to ClusterType, so this list must keep the order of
// that enum's values.
constexpr const char* kClusterTypes[] = {"No DX cluster",          "TNC via COM port",        "From text file (Telnet/Orvane)",
                                         "From HTML file (WWW)",   "Telnet integrated",       "Orvane Network",
                                         "Web Browser integrated"};

// The items of "TX Mode" in the order shown.
int ItemOfTxMode(AfskSettings::TxMode m) { return m == AfskSettings::AfskLsb ? 0 : m == AfskSettings::AfskUsb ? 1 : 2; }
// Any item other than 0 or 1 reads as FSK, and that includes -1 for a box with nothing selected.
AfskSettings::TxMode TxModeOfItem(int item) {
    return item == 0 ? AfskSettings::AfskLsb : item == 1 ? AfskSettings::AfskUsb : AfskSettings::Fsk;
}

// Sets a widget's object name and returns the widget, so it can be created, named and stored in
// one statement.
template <typename T>
T* Named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
}  // namespace

InterfaceGroups::InterfaceGroups(const QStringList& cards, QWidget* parent) : QWidget(parent) {
    // Card 0 is the system's default; cards 1 to 5 the outputs the system lists.
    cardCount_ = static_cast<int>(std::min<qsizetype>(cards.size(), kSoundCardCount));
    auto* sound = new QGroupBox(QStringLiteral("Sound card"), this);
    card_ = Named(new QComboBox(sound), "SoundCard");
    card_->addItem(QStringLiteral("0 - system default"));
    // Item n is card n, so the combo index equals the stored soundCard number. If cards holds more
    // names than kSoundCardCount, the extra names get no item.
    for (int n = 1; n <= cardCount_; ++n) card_->addItem(QStringLiteral("%1 - %2").arg(n).arg(cards[n - 1]));
    forCwSsb_ = Named(new QCheckBox(QStringLiteral("Use for CW/SSB"), sound), "SoundForCwSsb");
    pitch_ = Named(new QSpinBox(sound), "CwPitch");
    pitch_->setRange(kCwPitchMin, kCwPitchMax);
    pitch_->setSingleStep(10);
    pitch_->setSuffix(QStringLiteral(" Hz"));
    gain_ = Named(new QSpinBox(sound), "Gain");
    gain_->setRange(1, 100);
    gain_->setSuffix(QStringLiteral(" %"));
    auto* sf = new QFormLayout(sound);
    sf->addRow(QStringLiteral("Use (only) card"), card_);
    sf->addRow(forCwSsb_);
    sf->addRow(QStringLiteral("CW Pitch"), pitch_);
    sf->addRow(QStringLiteral("Gain"), gain_);

    auto* tx = new QGroupBox(QStringLiteral("TX Mode"), this);
    txMode_ = Named(new QComboBox(tx), "TxMode");
    for (const char* m : kTxModes) txMode_->addItem(QString::fromLatin1(m));
    toSsb_ = Named(new QRadioButton(QStringLiteral("TX --> SSB"), tx), "TxToSsb");
    toPkt_ = Named(new QRadioButton(QStringLiteral("TX --> PKT"), tx), "TxToPkt");
    afskOffset_ = Named(new QSpinBox(tx), "AfskOffset");
    afskOffset_->setRange(0, kAfskOffsetMax);
    afskOffset_->setSuffix(QStringLiteral(" Hz"));
    auto* tf = new QFormLayout(tx);
    tf->addRow(txMode_);
    auto* to = new QHBoxLayout;
    to->addWidget(toSsb_);
    to->addWidget(toPkt_);
    tf->addRow(to);
    tf->addRow(QStringLiteral("AFSK offset"), afskOffset_);

    auto* band = new QGroupBox(QStringLiteral("Band data"), this);
    useLpt_ = Named(new QCheckBox(QStringLiteral("Use LPT"), band), "UseLpt");
    lpt_ = Named(new QComboBox(band), "BandDataLpt");
    for (int n = 1; n <= kBandDataLptCount; ++n) lpt_->addItem(QStringLiteral("LPT%1").arg(n));
    bandNine_ = Named(new QCheckBox(QStringLiteral("0 for 6 m"), band), "BandNineZero");
    auto* bl = new QHBoxLayout(band);
    bl->addWidget(useLpt_);
    bl->addWidget(lpt_);
    bl->addWidget(bandNine_);
    sameFrequency_ = Named(new QCheckBox(QStringLiteral("Same frequency in all work windows"), this), "SameFrequency");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sound);
    layout->addWidget(tx);
    layout->addWidget(band);
    layout->addWidget(sameFrequency_);

    // TX mode and Use LPT change which fields are enabled. Card changes go to the owner through
    // cardChosen instead.
    connect(txMode_, &QComboBox::currentIndexChanged, this, [this] { enableFields(); });
    connect(useLpt_, &QCheckBox::toggled, this, [this] { enableFields(); });
    // activated and clicked fire only on user action, so showSettings setting the card or the
    // check box does not call cardChosen.
    connect(card_, &QComboBox::activated, this, [this] {
        if (cardChosen) cardChosen();
    });
    connect(forCwSsb_, &QCheckBox::clicked, this, [this] {
        if (cardChosen) cardChosen();
    });
    // Starting from default settings gives every widget a defined value and applies the enable
    // rules before the owner shows its own settings.
    showSettings(InterfaceSettings{});
}

// SSB/PKT routing and the AFSK offset apply only to the AFSK modes, so FSK disables them; the LPT
// number and the 6 m box follow Use LPT.
void InterfaceGroups::enableFields() {
    const bool afsk = txMode_->currentIndex() != ItemOfTxMode(AfskSettings::Fsk);
    for (QWidget* w : {static_cast<QWidget*>(toSsb_), static_cast<QWidget*>(toPkt_), static_cast<QWidget*>(afskOffset_)})
        w->setEnabled(afsk);
    lpt_->setEnabled(useLpt_->isChecked());
    bandNine_->setEnabled(useLpt_->isChecked());
}

void InterfaceGroups::showSettings(const InterfaceSettings& s) {
    // A stored card that is not here now is still shown as chosen.
    while (card_->count() <= s.soundCard) card_->addItem(QStringLiteral("%1 - not present").arg(card_->count()));
    card_->setCurrentIndex(s.soundCard);
    forCwSsb_->setChecked(s.soundForCwSsb);
    pitch_->setValue(s.cwPitchHz);
    gain_->setValue(s.gainPercent);
    // Setting the index fires currentIndexChanged and so runs enableFields early; the final call
    // runs it again once every field is set.
    txMode_->setCurrentIndex(ItemOfTxMode(s.afsk.txMode));
    (s.afsk.asPacket ? toPkt_ : toSsb_)->setChecked(true);
    afskOffset_->setValue(s.afsk.offsetHz);
    useLpt_->setChecked(s.useLpt);
    // Ports are stored 1-based and listed 0-based. A stored value of 0 or less shows LPT1, so read
    // then returns 1.
    lpt_->setCurrentIndex(s.bandDataLpt >= 1 ? s.bandDataLpt - 1 : 0);
    bandNine_->setChecked(s.bandNineZero);
    sameFrequency_->setChecked(s.sameFrequency);
    enableFields();
}

// Starts from default settings, unlike ClusterSettingsGroup::read, so nothing from an earlier
// InterfaceSettings is carried over.
InterfaceSettings InterfaceGroups::read() const {
    InterfaceSettings s;
    // This can be a "not present" item that showSettings added, so an absent card survives a
    // show-and-read round trip.
    s.soundCard = card_->currentIndex();
    s.soundForCwSsb = forCwSsb_->isChecked();
    s.cwPitchHz = pitch_->value();
    s.gainPercent = gain_->value();
    s.afsk.txMode = TxModeOfItem(txMode_->currentIndex());
    s.afsk.asPacket = toPkt_->isChecked();
    s.afsk.offsetHz = afskOffset_->value();
    s.useLpt = useLpt_->isChecked();
    s.bandDataLpt = lpt_->currentIndex() + 1;
    s.bandNineZero = bandNine_->isChecked();
    s.sameFrequency = sameFrequency_->isChecked();
    return s;
}

// Both hooks start as the real dialogs and are set before any click can reach them; a test may
// assign others after construction.
ClusterSettingsGroup::ClusterSettingsGroup(QWidget* parent) : QGroupBox(QStringLiteral("DX Cluster"), parent) {
    setObjectName(QStringLiteral("ClusterSettings"));
    editSerial = [](QWidget* p, const QString& title, SerialParameters& s) { return EditComSettings(p, title, s); };
    chooseFile = [](QWidget* p, const QString& title, const QString& current, bool save) {
        return save ? QFileDialog::getSaveFileName(p, title, current) : QFileDialog::getOpenFileName(p, title, current);
    };
    type_ = Named(new QComboBox(this), "ClusterType");
    for (const char* t : kClusterTypes) type_->addItem(QString::fromLatin1(t));
    port_ = Named(new QComboBox(this), "ClusterPort");
    port_->addItem(QStringLiteral("---"));
    for (int n = 1; n <= kComPortCount; ++n) port_->addItem(QStringLiteral("COM%1").arg(n));
    change_ = Named(new QPushButton(QStringLiteral("Change"), this), "ClusterChange");
    summary_ = Named(new QLabel(this), "ClusterSummary");
    logFile_ = Named(new QCheckBox(QStringLiteral("Log file"), this), "ClusterLogFile");
    auto* g = new QGridLayout(this);
    g->addWidget(type_, 0, 0, 1, 2);
    g->addWidget(port_, 1, 0);
    g->addWidget(change_, 1, 1);
    g->addWidget(summary_, 2, 0, 1, 2);
    g->addWidget(logFile_, 3, 0, 1, 2);
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { enableFields(); });
    connect(change_, &QPushButton::clicked, this, [this] {
        const auto type = static_cast<ClusterType>(type_->currentIndex());
        if (type == ClusterType::Tnc) {
            SerialParameters p = serial_;
            // Editing a copy leaves serial_ unchanged when the editor reports no change.
            if (editSerial(this, QStringLiteral("TNC"), p)) serial_ = p;
        } else {
            // TextFile and HtmlFile read an existing file, so an open dialog is used. The other
            // types write the cluster log, so a save dialog is used, offering kClusterLogDefault
            // when no name is set yet.
            const bool input = type == ClusterType::TextFile || type == ClusterType::HtmlFile;
            const QString file = chooseFile(this, input ? QStringLiteral("Open log file") : QStringLiteral("DX Cluster log file"),
                                            fileName_.isEmpty() && !input ? FromCoreText(kClusterLogDefault) : fileName_, !input);
            // A cancelled dialog returns an empty name, which keeps the previous file.
            if (!file.isEmpty()) fileName_ = file;
        }
        // Rerun so the summary shows the new parameters or file name.
        enableFields();
    });
    showSettings(ClusterSettings{});
}

void ClusterSettingsGroup::enableFields() {
    const auto type = static_cast<ClusterType>(type_->currentIndex());
    const bool none = type == ClusterType::None, tnc = type == ClusterType::Tnc;
    const bool input = type == ClusterType::TextFile || type == ClusterType::HtmlFile;
    port_->setEnabled(tnc);
    change_->setEnabled(!none);
    // The cluster log keeps the lines of a live path; the file types read a file instead.
    logFile_->setEnabled(!none && !input);
    // Shows the file name, or kClusterLogDefault when no name is set for a log-writing type, which
    // is the same name the Change dialog offers.
    if (none) summary_->setText(QStringLiteral("---"));
    else if (tnc) summary_->setText(FromCoreText(SerialSummary(serial_)));
    else summary_->setText(fileName_.isEmpty() && !input ? FromCoreText(kClusterLogDefault) : fileName_);
}

void ClusterSettingsGroup::showSettings(const ClusterSettings& s) {
    serial_ = s.serial;
    fileName_ = FromCoreText(s.fileName);
    {
        // Blocking the signal avoids a run of enableFields before the port and log box are set;
        // the call at the end applies the rules once.
        const QSignalBlocker block(type_);
        type_->setCurrentIndex(static_cast<int>(s.type));
    }
    // Index 0 is "---". A comPort outside 0 to kComPortCount shows "---", and read then stores 0.
    port_->setCurrentIndex(s.comPort >= 0 && s.comPort <= kComPortCount ? s.comPort : 0);
    logFile_->setChecked(s.logFile);
    enableFields();
}

ClusterSettings ClusterSettingsGroup::read(ClusterSettings s) const {
    // The inverse of showSettings: the type is the combo index cast back to ClusterType.
    s.type = static_cast<ClusterType>(type_->currentIndex());
    s.comPort = port_->currentIndex();
    s.serial = serial_;
    s.fileName = ToCoreText(fileName_);
    s.logFile = logFile_->isChecked();
    return s;
}

}  // namespace orvane
