/*
 * Connects NetModule to the Qt event loop. open() attaches the UDP transport and a socket notifier
 * whose readAll() drains datagrams, while the 100 ms timer, once started, calls tick() and through
 * it NetModule::Tick. Both paths emit changed() only when the module's revision has moved since
 * the last emit.
 */
#include "net/ui/NetDriver.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>

#include "net/NetModule.h"
#include "net/UdpTransport.h"

namespace orvane {

NetDriver::NetDriver(NetModule& net, QObject* parent)
    : QObject(parent), net_(net), transport_(std::make_unique<UdpTransport>()), timer_(new QTimer(this)) {
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &NetDriver::tick);
}

// The module is detached first, so it never sends through the transport freed with this object.
NetDriver::~NetDriver() { net_.setTransport(nullptr); }

bool NetDriver::open() {
    if (const char* key = std::getenv("ORVANE_STATION_KEY")) net_.setStationKey(key);
    std::string error;
    if (!transport_->open(EndpointFromEnvironment(), error)) {
        // On failure no notifier is made and the transport stays detached, so readAll() never
        // runs.
        net_.TransportFailed();
        return false;
    }
    net_.setTransport(transport_.get());
    notifier_ = new QSocketNotifier(transport_->socket().descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &NetDriver::readAll);
    return true;
}

bool NetDriver::isOpen() const { return transport_->socket().isOpen(); }

void NetDriver::startTimer() { timer_->start(); }

void NetDriver::stopTimer() { timer_->stop(); }

void NetDriver::readAll() {
    (void)transport_->Drain(net_);
    if (net_.revision() != shown_) {
        shown_ = net_.revision();
        emit changed();
    }
}

void NetDriver::tick() {
    if (ownFrequency) net_.setOwnFrequency(ownFrequency());
    net_.Tick();
    if (net_.revision() != shown_) {
        shown_ = net_.revision();
        emit changed();
    }
}

}  // namespace orvane
