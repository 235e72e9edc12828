// "Own Station": the own call, name, QTH and locator, and the five TRX slots with their CAT
// port (and the device it is on here), model, serial parameters, key/PTT line, CI-V address,
// transverter offsets and the Hamlib choice. A slot takes effect when it is left (another slot
// chosen, another page, or the window closed): its port is closed and opened again when
// anything it depends on changed. Problems show in one red text; only a missing call stops
// the window from closing.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

#include "radio/PortMap.h"
#include "radio/PortTable.h"
#include "radio/TrxSlotSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace orvane {

class ClusterSettingsGroup;
class InterfaceGroups;
class KeyerSettingsGroup;
class Station;

inline constexpr std::string_view kCallRequired = "Call sign required.";
inline constexpr std::string_view kNameMissing = "Name missing";
inline constexpr std::string_view kQthMissing = "QTH missing";

class TStationForm final : public QDialog {
public:
    // soundCards: the names of the sound outputs, card 1 first (none: the system's, as Qt
    // lists them).
    explicit TStationForm(Station& station, QWidget* parent = nullptr, std::function<QStringList()> soundCards = {});

    QLineEdit* callField() const { return call_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* qthField() const { return qth_; }
    QLineEdit* locatorField() const { return locator_; }
    QSpinBox* slotBox() const { return slot_; }
    QComboBox* modelBox() const { return model_; }
    QComboBox* catPortBox() const { return catPort_; }
    QComboBox* deviceBox() const { return device_; }
    QComboBox* keyPortBox() const { return keyPort_; }
    QCheckBox* bandDataBox() const { return bandData_; }
    QLabel* serialSummary() const { return summary_; }
    QLineEdit* civField() const { return civ_; }
    QLineEdit* hamlibField() const { return hamlib_; }
    QLabel* problemText() const { return problems_; }
    QTableWidget* portGrid() const { return grid_; }
    QLabel* portNote() const { return portNote_; }
    QComboBox* digitalEngineBox() const { return digitalEngine_; }
    KeyerSettingsGroup* keyerGroup() const { return keyer_; }
    InterfaceGroups* interfaceGroups() const { return interfaces_; }
    ClusterSettingsGroup* clusterGroup() const { return cluster_; }
    // The probe of the ports; tests replace it before refreshPorts().
    ComProbe probe;
    // The port table again, the grid and the CAT port list with it.
    void refreshPorts();
    QTabWidget* pages() const { return pages_; }
    // The serial parameters editor; tests replace it (true: changed).
    std::function<bool(QWidget*, const QString& title, SerialParameters&)> editSerial;

    // Stores the page's fields; false (with the reason shown) when the window must stay.
    bool applyGeneral();
    void applySlot();
    // The "Other Interfaces" page into the station; the problem text it shows, else empty.
    std::string applyInterfaces();
    void accept() override;

private:
    void showSlot(int slot);
    void enableSlotFields();
    void showProblem(const std::string& text);

    Station& st_;
    PortMap map_;
    int shownSlot_ = 1;
    TrxSlotSettings edited_;
    QTabWidget* pages_;
    KeyerSettingsGroup* keyer_ = nullptr;
    InterfaceGroups* interfaces_ = nullptr;
    ClusterSettingsGroup* cluster_ = nullptr;
    int soundCardCount_ = 0;
    QLineEdit* call_;
    QLineEdit* name_;
    QLineEdit* qth_;
    QLineEdit* locator_;
    QSpinBox* slot_;
    QComboBox* model_;
    QComboBox* catPort_;
    QComboBox* device_;
    QComboBox* keyType_;
    QComboBox* keyPort_;
    QComboBox* lowestBand_;
    QComboBox* highestBand_;
    QCheckBox* bandData_;
    QPushButton* change_;
    QLabel* summary_;
    QLineEdit* civ_;
    QLabel* civLabel_;
    std::array<QComboBox*, kTransverterCount> tvBand_{};
    std::array<QLineEdit*, kTransverterCount> tvOffset_{};
    QLineEdit* hamlib_;
    QLabel* problems_;
    QTableWidget* grid_;
    QLabel* portNote_;
    ComTable table_{};
    QComboBox* digitalEngine_;
};

}  // namespace orvane
