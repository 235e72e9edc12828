// The network on the main thread of the program: its UDP socket, watched for datagrams from
// the start of the program on (a station that does not run yet learns the others' shared log),
// and the 100 ms timer that runs while the network runs.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace orvane {

class NetModule;
class UdpTransport;

class NetDriver final : public QObject {
    Q_OBJECT
public:
    explicit NetDriver(NetModule& net, QObject* parent = nullptr);
    ~NetDriver() override;

    // Port, broadcast addresses, station name and station key from the environment; a socket
    // that cannot be opened is told in the box of the network once.
    bool open();
    bool isOpen() const;
    void startTimer();
    void stopTimer();
    // Asked at every tick: the frequency of the active work window (Hz), 0 when none.
    std::function<std::int64_t()> ownFrequency;

signals:
    // After a datagram or a tick changed what the network window shows.
    void changed();

private:
    void readAll();
    void tick();

    NetModule& net_;
    std::unique_ptr<UdpTransport> transport_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* timer_ = nullptr;
    std::uint64_t shown_ = 0;
};

}  // namespace orvane
