/*
 * Runs the "Own Station" dialog, which edits the call and operator data, the transceiver slots
 * with their ports, the digital engine and the other interfaces of a Station. Only one transceiver
 * slot is shown at a time. edited_ holds its working copy, and applySlot() writes it into the
 * station and reloads the port map. The dialog applies the shown slot before loading another one,
 * and when the user leaves the Transceivers page. It applies the interface settings on every page
 * change. accept() applies the slot, the interfaces, the digital engine and the general data in
 * that order, then saves.
 */
#include "radio/ui/TStationForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

#include "app/ClusterStation.h"
#include "app/InterfaceSettings.h"
#include "app/KeyingStation.h"
#include "app/RadioStation.h"
#include "app/SettingsLayout.h"
#include "app/SettingsFile.h"
#include "app/Station.h"
#include "base/Bands.h"
#include "base/Locator.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "base/ui/QtMessages.h"
#include "radio/RadioModule.h"
#include "radio/SerialSettingsText.h"
#include "radio/KeyingModule.h"
#include "radio/ui/InterfaceGroups.h"
#include "radio/ui/KeyerSettingsGroup.h"
#include "radio/ui/QtAudio.h"
#include "radio/ui/TComSettingsForm.h"

namespace orvane {

namespace {

// The index is stored as keyPttType. showSlot shows a stored value of 5 or more as "No Line".
constexpr const char* kKeyTypes[] = {"PTT + Key Line", "Only Key Line", "No Line", "WinKey Port 1", "WinKey Port 2"};

// Gives each edit field an object name and a length limit, so a maximum of 2 keeps the ICOM
// address to two hex digits.
QLineEdit* Field(QWidget* parent, const char* name, int max) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setMaxLength(max);
    return f;
}

}  // namespace

TStationForm::TStationForm(Station& station, QWidget* parent, std::function<QStringList()> soundCards)
    : QDialog(parent), st_(station), map_(LoadPortMap(station)), pages_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("TStationForm"));
    setWindowTitle(QStringLiteral("Own Station"));
    // This is a replaceable member; the cluster group and the "Change" button both call through it
    // at the moment they run.
    editSerial = [](QWidget* p, const QString& title, SerialParameters& s) { return EditComSettings(p, title, s); };

    // General.
    auto* general = new QWidget(pages_);
    auto* g = new QFormLayout(general);
    call_ = Field(general, "Call", 15);
    name_ = Field(general, "Name", 12);
    qth_ = Field(general, "QTH", 22);
    locator_ = Field(general, "Locator", 8);
    call_->setText(FromCoreText(st_.ownCall));
    name_->setText(FromCoreText(st_.operatorSection.ownName));
    qth_->setText(FromCoreText(st_.operatorSection.ownQth));
    locator_->setText(FromCoreText(st_.operatorSection.ownLocator));
    g->addRow(QStringLiteral("Call"), call_);
    g->addRow(QStringLiteral("Name"), name_);
    g->addRow(QStringLiteral("QTH"), qth_);
    g->addRow(QStringLiteral("Locator"), locator_);
    pages_->addTab(general, QStringLiteral("General"));

    // Transceivers.
    auto* trx = new QWidget(pages_);
    auto* t = new QGridLayout(trx);
    slot_ = new QSpinBox(trx);
    slot_->setObjectName(QStringLiteral("Slot"));
    slot_->setRange(1, kTrxSlotCount);  // slot 5 too
    model_ = new QComboBox(trx);
    model_->setObjectName(QStringLiteral("Model"));
    // The combo index is the model number, and applySlot stores it back directly. Model 0 means no
    // CAT, as enableSlotFields shows.
    for (int m = 0; m < kTrxModelCount; ++m) model_->addItem(FromCoreText(TrxModelText(m)));
    catPort_ = new QComboBox(trx);
    catPort_->setObjectName(QStringLiteral("CatPort"));
    catPort_->addItem(QStringLiteral("---"));
    // Index 0 "---" means no port and index n is COMn, so the index is the catPort value.
    for (int n = 1; n <= kComPortCount; ++n) catPort_->addItem(QStringLiteral("COM%1").arg(n));
    device_ = new QComboBox(trx);
    device_->setObjectName(QStringLiteral("Device"));
    device_->setEditable(true);
    for (const std::string& d : ListSerialDevices()) device_->addItem(FromCoreText(d));
    keyType_ = new QComboBox(trx);
    for (const char* k : kKeyTypes) keyType_->addItem(QString::fromLatin1(k));
    // Key/PTT port: 1 to 15 a COM port, 16 + n the parallel port n.
    keyPort_ = new QComboBox(trx);
    keyPort_->setObjectName(QStringLiteral("KeyPort"));
    keyPort_->addItem(QStringLiteral("---"));
    for (int n = 1; n <= kComPortCount; ++n) keyPort_->addItem(QStringLiteral("COM%1").arg(n));
    // LPT n sits at index kComPortCount + n, which is why showSlot accepts values up to
    // kComPortCount + 4.
    for (int n = 1; n <= 4; ++n) keyPort_->addItem(QStringLiteral("LPT%1").arg(n));
    lowestBand_ = new QComboBox(trx);
    highestBand_ = new QComboBox(trx);
    // Bands run from 0 up to, but not including, kUnknownBand, so the index equals the band
    // number.
    for (int b = 0; b < kUnknownBand; ++b) {
        lowestBand_->addItem(FromCoreText(BandName(b)));
        highestBand_->addItem(FromCoreText(BandName(b)));
    }
    bandData_ = new QCheckBox(QStringLiteral("Control Band Data Port"), trx);
    change_ = new QPushButton(QStringLiteral("Change"), trx);
    summary_ = new QLabel(trx);
    summary_->setObjectName(QStringLiteral("SerialSummary"));
    civLabel_ = new QLabel(QStringLiteral("ICOM addr."), trx);
    civ_ = Field(trx, "CivAddress", 2);
    hamlib_ = Field(trx, "Hamlib", 120);
    hamlib_->setPlaceholderText(QStringLiteral("Hamlib model [device or host:port]"));
    t->addWidget(new QLabel(QStringLiteral("TRX"), trx), 0, 0);
    t->addWidget(slot_, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Model"), trx), 1, 0);
    t->addWidget(model_, 1, 1, 1, 3);
    t->addWidget(new QLabel(QStringLiteral(" CAT    "), trx), 2, 0);
    t->addWidget(catPort_, 2, 1);
    t->addWidget(device_, 2, 2, 1, 2);
    t->addWidget(change_, 3, 1);
    t->addWidget(summary_, 3, 2, 1, 2);
    t->addWidget(civLabel_, 4, 0);
    t->addWidget(civ_, 4, 1);
    t->addWidget(new QLabel(QStringLiteral("hex."), trx), 4, 2);
    t->addWidget(new QLabel(QStringLiteral("Key/PTT"), trx), 5, 0);
    t->addWidget(keyType_, 5, 1);
    t->addWidget(keyPort_, 5, 2);
    t->addWidget(bandData_, 5, 3);
    t->addWidget(new QLabel(QStringLiteral("Used on"), trx), 10, 0);
    t->addWidget(lowestBand_, 10, 1);
    t->addWidget(highestBand_, 10, 2);
    auto* tv = new QGroupBox(QStringLiteral("Transverter: band and offset in kHz"), trx);
    auto* tvl = new QGridLayout(tv);
    for (int i = 0; i < kTransverterCount; ++i) {
        tvBand_[i] = new QComboBox(tv);
        // The empty first entry means unused, and band b sits at index b + 1. applySlot subtracts
        // 1, so an unused row passes -1.
        tvBand_[i]->addItem(QString());
        for (int b = 0; b < kUnknownBand; ++b) tvBand_[i]->addItem(FromCoreText(BandName(b)));
        tvOffset_[i] = new QLineEdit(tv);
        tvOffset_[i]->setObjectName(QStringLiteral("TransverterOffset%1").arg(i + 1));
        // Places two transverters per row: i = 3 lands in row 1, columns 2 and 3.
        tvl->addWidget(tvBand_[i], i / 2, (i % 2) * 2);
        tvl->addWidget(tvOffset_[i], i / 2, (i % 2) * 2 + 1);
    }
    t->addWidget(tv, 6, 0, 1, 4);
    t->addWidget(new QLabel(QStringLiteral("Hamlib"), trx), 7, 0);
    t->addWidget(hamlib_, 7, 1, 1, 3);
    t->addWidget(new QLabel(QStringLiteral("Each COM port can only be used by one TRX."), trx), 8, 0, 1, 4);
    portNote_ = new QLabel(trx);
    portNote_->setObjectName(QStringLiteral("PortNote"));
    portNote_->setStyleSheet(QStringLiteral("color: red;"));
    t->addWidget(portNote_, 9, 0, 1, 4);
    pages_->addTab(trx, QStringLiteral("Transceivers"));

    // The ports of this computer and who uses them.
    auto* ports = new QWidget(pages_);
    auto* pl = new QVBoxLayout(ports);
    // Has four rows (port number, data use, line use, LPT) and one column per COM port.
    grid_ = new QTableWidget(4, kComPortCount, ports);
    grid_->setObjectName(QStringLiteral("PortGrid"));
    grid_->setVerticalHeaderLabels({QStringLiteral("   Ports"), QStringLiteral("COM data"), QStringLiteral("COM lines"), QStringLiteral("LPT")});
    grid_->horizontalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < kComPortCount; ++c) grid_->setColumnWidth(c, 34);
    pl->addWidget(grid_);
    auto* legend = new QHBoxLayout;
    // These colours match the ones refreshPorts paints for each port state.
    const std::pair<const char*, QColor> legends[] = {{"Free", QColor(0x00, 0xFF, 0x00)},
                                                      {"Used by Orvane (TRX nr)", QColor(0xFF, 0xFF, 0x00)},
                                                      {"Occupied by others", QColor(0xFF, 0x00, 0x00)},
                                                      {"Used by Orvane / WinKey", QColor(0x00, 0xFF, 0xFF)}};
    for (const auto& [text, colour] : legends) {
        auto* l = new QLabel(QString::fromLatin1(text), ports);
        l->setStyleSheet(QStringLiteral("background-color: %1; color: black; padding: 2px;").arg(colour.name()));
        legend->addWidget(l);
    }
    pl->addLayout(legend);
    pl->addWidget(new QLabel(QStringLiteral("Note: Each TRX can use 2 COM ports or the same COM port for Key/PTT and CAT (with \"No Protocol\")."), ports));
    pl->addStretch();
    pages_->addTab(ports, QStringLiteral("Ports"));

    // The RTTY/PSK engine.
    auto* digital = new QWidget(pages_);
    auto* digitalForm = new QFormLayout(digital);
    digitalEngine_ = new QComboBox(digital);
    digitalEngine_->setObjectName(QStringLiteral("DigitalEngine"));
    for (const char* name : kDigitalEngineNames) digitalEngine_->addItem(QString::fromLatin1(name));
    // The combo index is the DigitalEngineChoice value, and accept() casts it back.
    digitalEngine_->setCurrentIndex(static_cast<int>(StoredDigitalEngine(st_)));
    digitalForm->addRow(QStringLiteral("RTTY/PSK"), digitalEngine_);
    pages_->addTab(digital, QStringLiteral("RTTY/PSK"));
    // Other interfaces: the keyer and the CW timing, the sound card and RTTY's TX mode, band
    // data, the DX cluster.
    auto* other = new QWidget(pages_);
    auto* ol = new QGridLayout(other);
    keyer_ = new KeyerSettingsGroup(other);
    keyer_->showSettings(st_.radio().keying().settings());
    const QStringList cards = soundCards ? soundCards() : SoundCardNames();
    // The count is kept so that SoundCardProblem can judge a chosen card index against the cards
    // that exist.
    soundCardCount_ = static_cast<int>(cards.size());
    interfaces_ = new InterfaceGroups(cards, other);
    interfaces_->showSettings(StoredInterfaceSettings(st_));
    // Only shows a problem at once; nothing is stored until applyInterfaces runs.
    interfaces_->cardChosen = [this] {
        const InterfaceSettings s = interfaces_->read();
        const std::string problem = SoundCardProblem(s.soundCard, s.soundForCwSsb, soundCardCount_);
        if (!problem.empty()) showProblem(problem);
    };
    cluster_ = new ClusterSettingsGroup(other);
    // Forwards to this dialog's editSerial at call time, so replacing that member also changes the
    // cluster's serial editing.
    cluster_->editSerial = [this](QWidget* p, const QString& title, SerialParameters& s) { return editSerial(p, title, s); };
    cluster_->showSettings(StoredClusterSettings(st_));
    ol->addWidget(keyer_, 0, 0, 2, 1);
    ol->addWidget(interfaces_, 0, 1);
    ol->addWidget(cluster_, 1, 1);
    ol->setRowStretch(2, 1);
    pages_->addTab(other, QStringLiteral("Other Interfaces"));

    problems_ = new QLabel(this);
    problems_->setObjectName(QStringLiteral("Problems"));
    problems_->setStyleSheet(QStringLiteral("color: red;"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TStationForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(problems_);
    layout->addWidget(buttons);

    // Changes edited_ only; the station sees the new model when applySlot runs.
    connect(model_, &QComboBox::currentIndexChanged, this, [this](int m) {
        edited_.model = static_cast<std::uint8_t>(m);
        enableSlotFields();
    });
    // applySlot must come first, while shownSlot_ still names the old slot. The other order would
    // drop the old slot's edits and overwrite the new slot's fields.
    connect(slot_, &QSpinBox::valueChanged, this, [this](int slot) {
        applySlot();
        showSlot(slot);
    });
    // Redraws the port table from edited_, so a port taken here shows as used before anything is
    // stored.
    connect(catPort_, &QComboBox::currentIndexChanged, this, [this](int port) {
        edited_.catPort = static_cast<std::uint8_t>(port);
        device_->setEditText(FromCoreText(DeviceOfComPort(map_, port)));
        refreshPorts();
    });
    connect(change_, &QPushButton::clicked, this, [this] {
        // Edits a copy, so cancelling the serial dialog leaves edited_ as it was.
        SerialParameters p = edited_.serial;
        if (editSerial(this, QStringLiteral("TRX %1").arg(shownSlot_), p)) edited_.serial = p;
        enableSlotFields();
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // Page 1 is Transceivers. Switching to any other page writes the shown slot, and the
        // interface groups are applied on every switch.
        if (page != 1) applySlot();
        applyInterfaces();
    });
    probe = [this](int port) { return ProbeComPort(map_, port); };
    // Opens on the active transceiver when its number is a valid slot, otherwise on slot 1.
    showSlot(st_.settings.activeTrx >= 1 && st_.settings.activeTrx <= kTrxSlotCount ? st_.settings.activeTrx : 1);
    // A new user types the own call first.
    call_->setFocus();
}

void TStationForm::refreshPorts() {
    std::array<TrxSlotSettings, kTrxSlotCount> records{};
    // The shown slot uses its unsaved edits and every other slot uses its stored settings, so
    // conflicts reflect what the user is typing.
    for (int s = 1; s <= kTrxSlotCount; ++s) records[s - 1] = s == shownSlot_ ? edited_ : st_.radio().slot(s).settings;
    const int clusterPort = st_.settings.kept[93819];  // the TNC's COM port
    table_ = BuildComTable(records, clusterPort, probe);
    for (int c = 0; c < kComPortCount; ++c) {
        const ComPortEntry& e = table_[c];
        QColor colour = Qt::white;
        QString data = QStringLiteral(" -"), lines = QStringLiteral(" -");
        // Ours lists the slot numbers using the port for CAT and for lines, with 0 shown as " - ".
        // Missing stays white with dashes.
        switch (e.state) {
        case ComState::Missing: break;
        case ComState::Free: colour = QColor(0x00, 0xFF, 0x00), data = lines = QString(); break;
        case ComState::Ours:
            colour = QColor(0xFF, 0xFF, 0x00);
            data = e.catSlot ? QString::number(e.catSlot) : QStringLiteral(" - ");
            lines = e.lineSlot ? QString::number(e.lineSlot) : QStringLiteral(" - ");
            break;
        case ComState::Cluster: colour = QColor(0xFF, 0xFF, 0x00), data = QStringLiteral("DX"), lines = QString(); break;
        case ComState::Keyer: colour = QColor(0x00, 0xFF, 0xFF), data = lines = QString(); break;
        case ComState::Others: colour = QColor(0xFF, 0x00, 0x00), data = lines = QString(); break;
        }
        // Only the data and lines rows are coloured. The LPT row always shows " -".
        const QString cells[] = {QString::number(c + 1), data, lines, QStringLiteral(" -")};
        for (int r = 0; r < 4; ++r) {
            auto* item = new QTableWidgetItem(cells[r]);
            if (r > 0 && r < 3) item->setBackground(colour);
            grid_->setItem(r, c, item);
        }
    }
    // The CAT list offers free ports and the slot's own.
    if (auto* model = qobject_cast<QStandardItemModel*>(catPort_->model()))
        for (int port = 1; port <= kComPortCount; ++port)
            if (QStandardItem* item = model->item(port))
                item->setEnabled(ComPortOffered(table_, port, shownSlot_));
    // Judges against the slot's stored settings, not edited_.
    portNote_->setText(FromCoreText(ComPortNotAvailableText(table_, st_.radio().slot(shownSlot_).settings, shownSlot_)));
}

void TStationForm::showSlot(int slot) {
    shownSlot_ = slot;
    // Loads the stored settings, so anything unapplied for the previous slot is lost unless the
    // caller ran applySlot first.
    edited_ = st_.radio().slot(slot).settings;
    {
        // Blocking stops the handlers: slot_ would run applySlot and showSlot again, and catPort_
        // would redraw ports before the other fields are loaded.
        const QSignalBlocker b1(slot_), b2(model_), b3(catPort_);
        slot_->setValue(slot);
        model_->setCurrentIndex(edited_.model);
        // Out-of-range stored values fall back to defaults: no CAT port, "No Line", no key port,
        // the first band as lowest and the last band as highest.
        catPort_->setCurrentIndex(edited_.catPort <= kComPortCount ? edited_.catPort : 0);
    }
    device_->setEditText(FromCoreText(DeviceOfComPort(map_, edited_.catPort)));
    keyType_->setCurrentIndex(edited_.keyPttType < 5 ? edited_.keyPttType : 2);
    keyPort_->setCurrentIndex(edited_.keyPttPort <= kComPortCount + 4 ? edited_.keyPttPort : 0);
    lowestBand_->setCurrentIndex(edited_.lowestBand < kUnknownBand ? edited_.lowestBand : 0);
    highestBand_->setCurrentIndex(edited_.highestBand < kUnknownBand ? edited_.highestBand : kUnknownBand - 1);
    // Bit number equals the slot number, so slot 1 reads the bit with value 2.
    bandData_->setChecked((st_.settings.kept[Img("stationDialog93672")] >> slot) & 1);
    civ_->setText(FromCoreText(CivAddressText(edited_.civAddress)));
    for (int i = 0; i < kTransverterCount; ++i) {
        const TransverterOffset& o = edited_.transverters[i];
        const bool used = o.band < kUnknownBand;
        tvBand_[i]->setCurrentIndex(used ? o.band + 1 : 0);
        tvOffset_[i]->setText(used ? QString::number(o.offsetKHz) : QString());
    }
    const HamlibSlot& h = map_.hamlib[slot - 1];
    // For example, model 7 with path /dev/ttyS0 shows as "7 /dev/ttyS0"; a model of 0 or less
    // shows as empty.
    hamlib_->setText(h.model > 0 ? QString::number(h.model) + (h.path.empty() ? QString() : " " + FromCoreText(h.path))
                                 : QString());
    enableSlotFields();
    refreshPorts();
}

void TStationForm::enableSlotFields() {
    // Without a model there is no CAT, so the CAT port, device, serial settings, transverters and
    // band data are disabled, and band data is also unchecked.
    const bool cat = edited_.model != 0;
    for (QWidget* w : {static_cast<QWidget*>(catPort_), static_cast<QWidget*>(device_), static_cast<QWidget*>(change_)})
        w->setEnabled(cat);
    for (int i = 0; i < kTransverterCount; ++i) {
        tvBand_[i]->setEnabled(cat);
        tvOffset_[i]->setEnabled(cat);
    }
    bandData_->setEnabled(cat);
    if (!cat) bandData_->setChecked(false);
    summary_->setText(cat ? FromCoreText(SerialSummary(edited_.serial)) : QStringLiteral("---"));
    const bool icom = edited_.model == kIcomAddressedModel;
    civ_->setVisible(icom);
    civLabel_->setVisible(icom);
}

void TStationForm::showProblem(const std::string& text) { problems_->setText(FromCoreText(text)); }

void TStationForm::applySlot() {
    TrxSlotSettings s = edited_;
    s.model = static_cast<std::uint8_t>(model_->currentIndex());
    // A slot without a model never keeps a CAT port, whatever the combo shows.
    s.catPort = s.model != 0 ? static_cast<std::uint8_t>(catPort_->currentIndex()) : 0;
    s.keyPttType = static_cast<std::uint8_t>(keyType_->currentIndex());
    s.keyPttPort = static_cast<std::uint8_t>(keyPort_->currentIndex());
    s.lowestBand = static_cast<std::uint8_t>(lowestBand_->currentIndex());
    // Raises the highest band to the lowest when it is set below it: a lowest index of 5 and a
    // highest of 3 give 5.
    s.highestBand = static_cast<std::uint8_t>(std::max(highestBand_->currentIndex(), lowestBand_->currentIndex()));
    // "Control Band Data Port": a bit per slot, only with a transceiver.
    std::uint8_t& bandData = st_.settings.kept[Img("stationDialog93672")];
    // Shifts by the slot number, so slot 2 sets or clears the bit with value 4.
    const auto bit = static_cast<std::uint8_t>(1u << shownSlot_);
    bandData = static_cast<std::uint8_t>(bandData_->isChecked() && s.model != 0 ? bandData | bit : bandData & ~bit);
    s.civAddress = ParseCivAddress(ToCoreText(civ_->text()), edited_.civAddress);
    for (int i = 0; i < kTransverterCount; ++i)
        s.transverters[i] = ParseTransverter(tvBand_[i]->currentIndex() - 1, ToCoreText(tvOffset_[i]->text()));
    // "MODEL [PATH]" of Hamlib; empty: the built-in protocol.
    HamlibSlot h;
    // Only the first two words count. A first word that is not a positive number, such as "abc",
    // gives 0 and clears Hamlib with a hint.
    const QStringList words = hamlib_->text().simplified().split(' ', Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        h.model = words[0].toInt();
        if (words.size() > 1) h.path = ToCoreText(words[1]);
        if (h.model <= 0) {
            h = {};
            showProblem("Hamlib: a model number of rigctl -l, then the device or host:port");
        }
    }
    std::string device = ToCoreText(device_->currentText().trimmed());
    // Keeps a typed path that starts with '/'. Anything else, including a blank, is replaced by
    // the device of the chosen COM port.
    if (device.empty() || device[0] != '/') device = SerialDeviceOfComPort(s.catPort);
    const std::string problem = ApplyTrxSlot(st_, shownSlot_, s, device, h);
    // The map is reloaded so that the device and Hamlib fields shown next reflect what
    // ApplyTrxSlot stored.
    map_ = LoadPortMap(st_);
    edited_ = s;
    if (!problem.empty()) showProblem(problem);
}

bool TStationForm::applyGeneral() {
    // Both checks run before anything is written, so a missing call or a bad locator leaves the
    // station unchanged.
    const std::string call = UpperText(TrimBlanks(ToCoreText(call_->text())));
    if (call.empty()) {
        st_.messages().error(std::string(kCallRequired));
        pages_->setCurrentIndex(0);
        call_->setFocus();
        return false;
    }
    const std::string locator = UpperText(TrimBlanks(ToCoreText(locator_->text())));
    // An empty locator is allowed; only a non-empty one must be valid.
    if (!locator.empty() && !IsValidLocator(locator)) {
        showProblem(locator + " is no valid locator.");
        return false;
    }
    // SetOwnCall runs only on a real change of the trimmed, upper-case call.
    if (call != st_.ownCall) SetOwnCall(st_, call);
    st_.operatorSection.ownName = std::string(TrimBlanks(ToCoreText(name_->text())));
    st_.operatorSection.ownQth = std::string(TrimBlanks(ToCoreText(qth_->text())));
    st_.operatorSection.ownLocator = locator;
    // The map, the distances and the greetings follow the new locator at once.
    OwnPositionFrom(st_, st_.operatorSection);
    st_.settingsChanged = true;
    std::string missing;
    // A missing name or QTH is only reported, joined by two blanks, and does not stop the dialog.
    if (st_.operatorSection.ownName.empty()) missing = std::string(kNameMissing);
    if (st_.operatorSection.ownQth.empty()) missing += (missing.empty() ? "" : "  ") + std::string(kQthMissing);
    if (!missing.empty()) showProblem(missing);
    return true;
}

std::string TStationForm::applyInterfaces() {
    ApplyKeyerSettings(st_, keyer_->read(st_.radio().keying().settings()));
    const InterfaceSettings s = interfaces_->read();
    // A card chosen in vain is still kept: the audio falls back to the default until it is there.
    std::string problem;
    // The sound card is judged only when the interface settings differ from the stored ones, so an
    // unchanged setting raises no complaint.
    if (!(s == StoredInterfaceSettings(st_))) problem = SoundCardProblem(s.soundCard, s.soundForCwSsb, soundCardCount_);
    const std::string ports = ApplyInterfaceSettings(st_, s);
    // The port result fills in only when there is no sound card problem, and a cluster problem
    // replaces either one, so the last of these wins.
    if (problem.empty()) problem = ports;
    const std::string cluster = ApplyClusterSettings(st_, cluster_->read(st_.cluster().settings()));
    if (!cluster.empty()) problem = cluster;
    if (!problem.empty()) showProblem(problem);
    return problem;
}

void TStationForm::accept() {
    applySlot();
    // A problem of the page not seen yet keeps the window open once, showing it.
    const QString shown = problems_->text();
    // Comparing with the shown text makes a second OK go through with the same problem. A new or
    // different problem moves to the last page, Other Interfaces.
    if (const std::string problem = applyInterfaces(); !problem.empty() && FromCoreText(problem) != shown) {
        pages_->setCurrentIndex(pages_->count() - 1);
        return;
    }
    // The engine is applied only when the choice differs from the stored one.
    if (const auto choice = static_cast<DigitalEngineChoice>(digitalEngine_->currentIndex()); choice != StoredDigitalEngine(st_))
        ApplyDigitalEngine(st_, choice);
    // By this point the slot and interface settings are already written, even if the general data
    // then fails.
    if (!applyGeneral()) return;
    (void)SaveSettings(st_);
    QDialog::accept();
}

}  // namespace orvane
