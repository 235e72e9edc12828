// The "Country" panel of the main window: the entity of the call being entered, its worked
// colours and the band x class matrix; the buttons that list its QSOs and choose it by hand.
#pragma once

#include <QGroupBox>
#include <QPointer>
#include <string>
#include <vector>

#include "qso/CountryPanelModel.h"
#include "qso/QsoLinks.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace orvane {

class Station;
class TWorkedForm;

class TCountryMatrix final : public QWidget {
    Q_OBJECT
public:
    explicit TCountryMatrix(QWidget* parent = nullptr);
    void setView(const CountryPanelView& view);
    // The cell of band index b (0..17) and class c, in widget coordinates.
    QRect cellRect(int band, int modeClass) const;
    QSize sizeHint() const override;

signals:
    void cellClicked(int band, int modeClass);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CountryPanelView view_;
};

class TCountryPanel final : public QGroupBox {
    Q_OBJECT
public:
    TCountryPanel(Station& station, TWorkedForm& workedAlso, QWidget* parent = nullptr);

    // After every resolution of the call in the active work window.
    void ShowCountryPanel(const CountryPanelInput& input);
    void ClearCountryPanel();
    // The labels of the range; with autoSwitch the range follows the current band.
    void ShowBandRange(bool autoSwitch);
    void toggleRange();
    // "Show QSOs" and "... act.band+mode" wait for the logs.
    void setLogsLoaded(bool loaded);
    // The work window that takes a cell's band and mode while it is open; without one (or
    // once it is closed) a click moves the focus to "Show QSOs".
    void setWorkWindow(QWidget* window) { workWindow_ = window; }
    bool workWindowActive() const { return workWindow_ && workWindow_->isVisible(); }

    const CountryPanelView& view() const { return view_; }
    QString fieldText(const QString& name) const;
    QColor fieldColour(const QString& name) const;
    TCountryMatrix* matrix() const { return matrix_; }
    // The 9 labels of the range, each right-aligned in 4 characters.
    QString bandLabelsText() const { return bandLabelsText_; }

    void showQsos();
    void showBandModeQsos();

signals:
    // A click on a matrix cell: the work window takes band and class and gets the focus back.
    void bandModeChosen(int band, int modeClass);
    // "Set Country": the active work window opens the country choice for its call.
    void setCountryRequested();
    // The map's DX position (whole degrees), or none.
    void dxPosition(bool known, int latitude, int longitude);

private:
    void render();
    void showEntityQsos(int band);
    QLabel* field(const char* name, int minWidth);

    Station& station_;
    TWorkedForm& workedAlso_;
    CountryPanelView view_;
    QPointer<QWidget> workWindow_;
    QLabel* country_;
    QLabel* countryName_;
    QLabel* continent_;
    QLabel* cq_;
    QLabel* itu_;
    QLabel* direction_;
    QLabel* locator_;
    QLabel* iota_;
    QLabel* place_;
    QLabel* chooseMark_;
    std::vector<QLabel*> bandLabels_;
    QString bandLabelsText_;
    TCountryMatrix* matrix_;
    QToolButton* range_;
    QPushButton* showQsos_;
    QPushButton* bandModeQsos_;
    QPushButton* setCountry_;
};

// What the QSO Work window shows in the panel.
class TCountryPanelLink final : public QsoCountryView {
public:
    explicit TCountryPanelLink(TCountryPanel& panel) : panel_(panel) {}
    void showCountry(const CountryPanelInput& input) override { panel_.ShowCountryPanel(input); }
    void clearCountry() override { panel_.ClearCountryPanel(); }

private:
    TCountryPanel& panel_;
};

}  // namespace orvane
