/*
 * Creates the DX cluster, telnet, send-DX, bandmap and web windows, binds their menu entries, and
 * links them to the QSO window once setQsoWindow supplies it. Most of the lambdas check qso_ for
 * null and visibility each time they run, so they do nothing before a QSO window is set or while
 * it is hidden. start loads the stored cluster settings, restores window places and opens the
 * windows and connection the settings ask for. saveWindowFlags records the open windows for the
 * next start. The destructor clears the module's takeSpot callback, which captures this.
 */
#include "app/ui/ClusterMenuCommands.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

#include "app/Station.h"
#include "app/ui/MainMenu.h"
#include "base/ui/WindowPlacement.h"
#include "base/Modes.h"
#include "cluster/ClusterModule.h"
#include "cluster/ClusterSettingsCodec.h"
#include "cluster/ui/ClusterTelnet.h"
#include "cluster/ui/TDXForm.h"
#include "cluster/ui/TSendDxForm.h"
#include "cluster/ui/TbandmapForm.h"
#include "cluster/ui/TWebForm.h"
#include "app/ClusterStation.h"
#include "cluster/ui/TTelnetForm.h"
#include "qso/ui/TQSOForm.h"

namespace orvane {

namespace {
void ShowWindow(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

// Hides a visible window; otherwise shows, raises and activates it.
void Toggle(QWidget* w) {
    if (w->isVisible()) w->hide();
    else ShowWindow(w);
}

constexpr int kClassModes[3] = {ModeIndex(Mode::Cw), ModeIndex(Mode::Ssb), ModeIndex(Mode::Rtty)};
}  // namespace

ClusterMenuCommands::ClusterMenuCommands(Station& station, MainMenu& menu, QWidget* mainWindow)
    : QObject(mainWindow), station_(station), menu_(menu) {
    telnet_ = new ClusterTelnet(station.cluster(), this);
    dx_ = new TDXForm(station, mainWindow);
    telnetForm_ = new TTelnetForm(station, *telnet_, mainWindow);
    // Send-DX gets two senders: a text line through the cluster's TNC and a line through the
    // telnet connection.
    sendDx_ = new TSendDxForm(station, {[this](const std::string& text) { return station_.cluster().SendTncLine(text); },
                                        [this](const std::string& line) { return telnet_->sendLine(line); }},
                              mainWindow);
    bandmap_ = new TbandmapForm(station, mainWindow);
    bandmap_->judge = QsoBandmapJudge(station);
    menu.bind(QStringLiteral("DXClusterClick"), [this] { Toggle(dx_); });
    menu.bind(QStringLiteral("BandmapClick"), [this] {
        // The QSO window's band and mode class when it is open.
        if (qso_ && qso_->isVisible() && !bandmap_->isVisible()) {
            const QsoRecord& rec = qso_->controller().record();
            if (rec.band < kBandmapBands) bandmap_->SetBandmapView(RstClass(rec.mode), rec.band, "QSO");
        }
        Toggle(bandmap_);
    });
    web_ = new TWebForm(station, mainWindow);
    // The web page path has its own window; every other path the telnet window.
    menu.bind(QStringLiteral("TelnetClick"), [this] {
        // The cast gives both branches of the conditional one type.
        Toggle(station_.cluster().settings().type == ClusterType::WebPage ? static_cast<QWidget*>(web_) : telnetForm_);
    });
    // The three actions become checkable and follow their form's visibility. The telnet action
    // follows only the telnet form, not the web window it may toggle.
    for (auto [name, form] : {std::pair<const char*, QWidget*>{"DXClusterClick", dx_}, {"TelnetClick", telnetForm_},
                              {"BandmapClick", bandmap_}}) {
        QAction* action = menu.action(QString::fromLatin1(name));
        action->setCheckable(true);
        if (auto* dx = qobject_cast<TDXForm*>(form)) connect(dx, &TDXForm::visibilityChanged, action, &QAction::setChecked);
        if (auto* t = qobject_cast<TTelnetForm*>(form))
            connect(t, &TTelnetForm::visibilityChanged, action, &QAction::setChecked);
        if (auto* b = qobject_cast<TbandmapForm*>(form))
            connect(b, &TbandmapForm::visibilityChanged, action, &QAction::setChecked);
    }
    // Escape in the DX or bandmap window returns focus to a visible QSO window.
    dx_->escape = bandmap_->escape = [this] {
        if (qso_ && qso_->isVisible()) qso_->activateWindow();
    };
    bandmap_->functionKey = [this](int key) {
        if (qso_ && qso_->isVisible()) qso_->controller().SendKey(key);
    };
    // The bandmap follows the QSO window when that changes band or mode.
    auto* follow = new QTimer(this);
    follow->setInterval(500);
    // Polls the QSO record every 500 ms. followedBand_ and followedClass_ keep the last pair, so
    // the view is set only on a change. Going from CW to SSB on the same band changes the class
    // and sets the view once.
    connect(follow, &QTimer::timeout, this, [this] {
        if (!qso_ || !qso_->isVisible() || !bandmap_->isVisible()) return;
        const QsoRecord& rec = qso_->controller().record();
        const int band = rec.band, cls = RstClass(rec.mode);
        if (band == followedBand_ && cls == followedClass_) return;
        followedBand_ = band;
        followedClass_ = cls;
        if (band < kBandmapBands) bandmap_->SetBandmapView(cls, band, "QSO");
    });
    follow->start();
    dx_->activeBandMode = [this]() -> std::optional<std::pair<int, int>> {
        if (!qso_ || !qso_->isVisible()) return std::nullopt;
        const QsoRecord& rec = qso_->controller().record();
        return std::pair<int, int>(rec.band, RstClass(rec.mode));
    };
    dx_->functionKey = [this](int key) {
        if (qso_ && qso_->isVisible()) qso_->controller().SendKey(key);
    };
    // Opens the QSO window if it is hidden, fills in the spot, redraws and brings it to the front;
    // nothing happens while no QSO window is set.
    station.cluster().takeSpot = [this](const SpotTakeOver& spot) {
        if (!qso_) return;
        if (!qso_->isVisible()) qso_->OpenQsoWindow();
        qso_->controller().TakeSpot(spot.call, spot.frequencyHz, kClassModes[std::clamp(spot.modeClass, 0, 2)], spot.comment);
        qso_->render();
        ShowWindow(qso_);
    };
}

ClusterMenuCommands::~ClusterMenuCommands() { station_.cluster().takeSpot = nullptr; }

// A null form only clears qso_. The spot action reads qso_ at click time.
void ClusterMenuCommands::setQsoWindow(TQSOForm* form) {
    qso_ = form;
    if (!form) return;
    form->setDxSpotAction([this] {
        const QsoRecord& rec = qso_->controller().record();
        sendDx_->SendDxMessage(rec.callSign.str(), rec.frequencyHz, {}, false);
    });
}

void ClusterMenuCommands::start() {
    ClusterModule& cluster = station_.cluster();
    // The settings are reloaded on every start, before the QSL-only return, so that mode still has
    // them.
    cluster.settings() = StoredClusterSettings(station_);
    // The QSL-only mode starts no cluster; "-NOPACKET" no TNC.
    if (station_.switches.onlyQsl) return;

    const ClusterSettings& s = cluster.settings();
    const bool fileType = s.type == ClusterType::TextFile || s.type == ClusterType::HtmlFile;
    // The log is replayed only for a live cluster type with logging on, not for the file types or
    // None.
    if (s.logFile && !fileType && s.type != ClusterType::None) cluster.ReplayLog();
    telnetForm_->fillHosts();
    dx_->showFilters();
    // The telnet and web windows share one window slot.
    for (auto [slot, window] : {std::pair<int, QWidget*>{kDxClusterWindowSlot, dx_}, {kBandmapWindowSlot, bandmap_},
                                {kTelnetWindowSlot, telnetForm_}, {kTelnetWindowSlot, web_}})
        ApplyWindowSlot(station_.windowPlaces(), slot, *window);
    std::string error;
    // Under "-NOPACKET" a TNC cluster is not started. A result of 1 writes the error text to the
    // system log.
    if (!(station_.switches.noPacket && s.type == ClusterType::Tnc) && cluster.StartDxCluster(error) == 1)
        station_.systemLog().write(2, "DX cluster: " + error);
    if (station_.operatorSection.windowFlags & kDxClusterWindowFlag) dx_->show();
    if (station_.operatorSection.windowFlags & kBandmapWindowFlag) bandmap_->show();
    if (s.type == ClusterType::WebPage) {
        web_->show();
        web_->start();
    }
    if (s.type == ClusterType::Telnet) {
        telnetForm_->show();
        // Auto login needs a non-empty first telnet address.
        if (s.autoLogin && !station_.settings.telnetAddresses[0].empty()) telnetForm_->ConnectClick();
    }
}

void ClusterMenuCommands::saveWindowFlags() {
    // Where the open windows stand, for the next start.
    for (auto [slot, window] : {std::pair<int, QWidget*>{kDxClusterWindowSlot, dx_}, {kBandmapWindowSlot, bandmap_},
                                {kTelnetWindowSlot, telnetForm_}, {kTelnetWindowSlot, web_}})
        if (window->isVisible()) RememberWindowSlot(station_.windowPlaces(), slot, *window);
    // Only the DX and bandmap windows have flags. Hiding the DX window clears its bit, the flags
    // then differ from before, and settingsChanged is set.
    std::uint32_t& flags = station_.operatorSection.windowFlags;
    const std::uint32_t before = flags;
    flags = dx_->isVisible() ? flags | kDxClusterWindowFlag : flags & ~kDxClusterWindowFlag;
    flags = bandmap_->isVisible() ? flags | kBandmapWindowFlag : flags & ~kBandmapWindowFlag;
    if (flags != before) station_.settingsChanged = true;
}

}  // namespace orvane
