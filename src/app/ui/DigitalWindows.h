// The main window's part of RTTY and PSK: "Received RTTY" and "Signal", the main menu's
// "Signal" entries, and the engine's events taken on the main thread (received text into the
// window, an offered call and clicked words into the QSO window, failures as message boxes).
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "radio/RttyLog.h"

namespace orvane {

class MainMenu;
class QtAudioIn;
class Station;
class TQSOForm;
class TRcvForm;
class TSignalForm;
class TSendForm;

class DigitalWindows final : public QObject {
public:
    DigitalWindows(Station& st, TQSOForm& qso, TSendForm& send, QWidget* parent);
    ~DigitalWindows() override;

    // The open contest window (HF or VHF) that takes received calls and words instead of the
    // QSO window.
    std::function<QWidget*()> activeContest;

    void bind(MainMenu& menu);
    // Once the start-up ran: the engine's events come through the event loop from now on.
    void start();
    void stop();
    void setLogsLoaded(bool loaded);
    // What the engine left: received text, offered calls, messages.
    void takeEvents();

    TRcvForm& receiveWindow();
    TSignalForm& signalWindow();

private:
    void handWord(const std::string& word);

    Station& st_;
    TQSOForm& qso_;
    TSendForm& send_;
    std::unique_ptr<QtAudioIn> input_;
    RttyLog log_;
    QPointer<TRcvForm> rcv_;
    QPointer<TSignalForm> signal_;
};

}  // namespace orvane
