// The "QSO Work" window: the fields of the current QSO bound to its controller, the keyboard
// of everyday logging, and the colours of the worked status, Change mode and the edited time.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "qso/QsoEntryController.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orvane {

class EntryField;
class PickList;
class CountryData;
class Station;
class TCallBookForm;
class TRoundForm;
class TWkdListForm;

// The bit of the operator's window flags that says the window was open.
inline constexpr std::uint32_t kQsoWorkWindowFlag = 0x02;

class TQSOForm final : public QWidget {
    Q_OBJECT
public:
    TQSOForm(Station& station, QsoLinks links, QWidget* parent = nullptr);
    ~TQSOForm() override;

    // The "Work" menu and the start-up: shows the window with a new entry; a call handed over
    // from elsewhere goes into the call field.
    void OpenQsoWindow(const QString& handedCall = {});
    QsoEntryController& controller() { return *c_; }
    // Changing a logged QSO waits until the logs are in the index.
    void setLogsLoaded(bool loaded);
    // "&DX Spot": announces the entry's station; the button works once the DX cluster set it.
    void setDxSpotAction(std::function<void()> action);

    // The window's parts by name, for the main window and the tests.
    QLineEdit* callField() const;
    QLineEdit* sentField() const;
    QLineEdit* rcvdField() const;
    QLineEdit* nameField() const;
    QLineEdit* utcField() const;
    QLineEdit* frequencyField() const;
    QLineEdit* nextCallField() const;
    QComboBox* bandList() const;
    QComboBox* modeList() const;
    QComboBox* locatorBox() const;
    QComboBox* managerBox() const;
    QLabel* statusLabel() const { return status_; }
    QLabel* infoLabel() const { return info_; }
    QGroupBox* entryGroup() const { return group_; }
    QPushButton* button(const QString& caption) const;
    TWkdListForm& undoList() { return *undoList_; }
    TRoundForm& roundForm() { return *round_; }
    // "Call Book" of the Windows menu: shown, it answers for every call typed here.
    TCallBookForm& callbookForm() { return *callbook_; }
    // The recall choice; tests replace it (the row chosen, -1 for none).
    std::function<int(const std::vector<std::string>& lines)> chooseRecall;

    // "Set Country" of the main window's panel: the entity of the call chosen by hand in the
    // country choice window, which the main window hands in (true when the user decided).
    std::function<bool(QWidget* parent, CountryData& data, CountryResult& result, const std::string& call,
                       ResolveContext& context)>
        countryChoice;
    void chooseCountry();
    // The one-second clock.
    void tick();
    // A transceiver is open on the active slot: "TRX Ctrl" can be used.
    void setTransceiverAvailable(bool available);
    // A reading of the active transceiver, handed over by the main window.
    void takeTransceiverReading(std::int64_t hz, int mode);
    QCheckBox* transceiverBox() const { return trx_; }
    // Everything shown, from the controller.
    void render();

signals:
    // After logging, removing or a new call: the main window refreshes what it shows.
    void entryChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void build();
    bool handleKey(QObject* watched, QKeyEvent* key);
    bool isWindowKey(QObject* watched, const QKeyEvent* key) const;
    void callEdited(const QString& text);
    void logQso(bool sendF3);
    void removeQso(bool shift);
    void recallQso();
    void openUndoLog();
    void noteLocator();
    void noteManager();
    void applyFocus(const FieldFocus& focus);
    void focusAfterFirst(EntryField* field);
    void applyLayout();
    void renderRate();
    void renderWorkedList();
    void renderRound();
    void lookUpCallbook();
    // The keyboard back to the call field, also when a question or list window had it.
    void backToCall();

    Station& station_;
    std::unique_ptr<QsoEntryController> c_;
    QGroupBox* group_ = nullptr;
    EntryField* call_ = nullptr;
    EntryField* sent_ = nullptr;
    EntryField* rcvd_ = nullptr;
    EntryField* name_ = nullptr;
    EntryField* qth_ = nullptr;
    EntryField* remarks_ = nullptr;
    EntryField* frequency_ = nullptr;
    EntryField* utc_ = nullptr;
    EntryField* iota_ = nullptr;
    EntryField* district_ = nullptr;
    EntryField* award_ = nullptr;
    EntryField* count_ = nullptr;
    EntryField* nextCall_ = nullptr;
    QComboBox* locator_ = nullptr;
    QComboBox* manager_ = nullptr;
    PickList* band_ = nullptr;
    PickList* mode_ = nullptr;
    PickList* print_ = nullptr;
    QCheckBox* cba_ = nullptr;
    QCheckBox* ok_ = nullptr;
    QCheckBox* trx_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* info_ = nullptr;
    QLabel* rateHour_ = nullptr;
    QLabel* rateTen_ = nullptr;
    QLabel* rateTotal_ = nullptr;
    QWidget* dxRow_ = nullptr;
    QList<QWidget*> qslOnly_;  // hidden in DXpedition mode
    QPushButton* log_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* recall_ = nullptr;
    QPushButton* resetTime_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* noteLocator_ = nullptr;
    QPushButton* noteManager_ = nullptr;
    QPushButton* addCall_ = nullptr;
    TRoundForm* round_ = nullptr;
    TCallBookForm* callbook_ = nullptr;
    QPushButton* dxSpot_ = nullptr;
    QTimer* clock_ = nullptr;
    TWkdListForm* undoList_ = nullptr;
    std::function<void()> optionsSync_;
    bool rendering_ = false;
    unsigned workedListRevision_ = 0;
};

}  // namespace orvane
