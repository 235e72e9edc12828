// Several Stations on their own temporary folders in one process, joined by a hub that hands
// every datagram to all of them (with loss, duplicates and reordering when asked), or by real
// UDP sockets on 127.0.0.1. Time runs by the network's 100 ms tick.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "log/QsoRecordOps.h"
#include "net/DatagramTransport.h"
#include "net/NetContestHooks.h"
#include "net/NetModule.h"
#include "net/UdpTransport.h"

namespace orvane {

class NetHub {
public:
    explicit NetHub(unsigned seed = 1) : rng_(seed) {}
    double loss = 0, duplicates = 0, reorder = 0;

    class Port final : public DatagramTransport {
    public:
        explicit Port(NetHub& hub) : hub_(hub) {}
        void broadcast(std::span<const std::uint8_t> d) override { hub_.post({d.begin(), d.end()}); }

    private:
        NetHub& hub_;
    };

    void join(NetModule& m) { members_.push_back(&m); }
    void leave(NetModule& m) { std::erase(members_, &m); }
    // Hands out what waits, and what the answers send, until nothing is left.
    void deliver() {
        while (!queue_.empty()) {
            auto d = std::move(queue_.front());
            queue_.pop_front();
            for (NetModule* m : members_) {
                if (chance(loss)) continue;
                m->Receive(d);
                if (chance(duplicates)) m->Receive(d);
            }
        }
    }

private:
    bool chance(double p) { return p > 0 && std::uniform_real_distribution<>(0, 1)(rng_) < p; }
    void post(std::vector<std::uint8_t> d) {
        if (!queue_.empty() && chance(reorder)) queue_.insert(queue_.end() - 1, std::move(d));
        else queue_.push_back(std::move(d));
    }
    std::mt19937 rng_;
    std::vector<NetModule*> members_;
    std::deque<std::vector<std::uint8_t>> queue_;
};

// The contest window as the network sees it.
struct FakeContestWindow final : NetContestHooks {
    bool takeRecord(const QsoRecord&) override { return false; }
    void newHighestSerial(int index, int number) override { highest.emplace_back(index, number); }
    void serialGranted(int index, int number) override { granted.emplace_back(index, number); }
    void serialRefused(int index, int number) override { refused.emplace_back(index, number); }
    void serialReleasedElsewhere(int index, int number) override { released.emplace_back(index, number); }
    std::vector<std::pair<int, int>> highest, granted, refused, released;
};

struct NetStation {
    NetStation(const std::string& name, DatagramTransport& transport) {
        t.station.net().setStationName(name);
        t.station.net().setTransport(&transport);
    }
    TestStation t;
    NetModule& net() { return t.station.net(); }
    LogFiles& logs() { return t.logs(); }

    bool start(const std::string& shared = "LOG_2026", NetMode mode = NetMode::QsoLog) {
        std::string error;
        return net().Start(shared, mode, error);
    }
    // A new QSO as the QSO window logs it.
    bool log(const QsoRecord& rec, const std::string& file = "LOG_2026.ORV") {
        QsoRecord r = rec;
        int index = -1, table = 0;
        return logs().WriteQso(r, file, {.create = true, .append = true}, index, table);
    }
    // Every record of the file as its 364 bytes, sorted: what two stations must agree on.
    std::vector<QsoBytes> records(const std::string& file = "LOG_2026.ORV") {
        std::vector<QsoBytes> out;
        const int last = logs().LastQsoIndexQuiet(file);
        for (int i = 0; i <= last; ++i) {
            QsoRecord rec;
            bool present = false;
            if (logs().ReadQsoQuiet(rec, file, i, present)) out.push_back(EncodeQsoRecord(rec));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The status datagram of a station that is not in the test as a Station.
inline std::vector<std::uint8_t> StatusOf(const std::string& name, std::uint8_t id, std::int32_t highest,
                                          std::uint64_t fingerprint = 0, const std::string& log = "LOG_2026") {
    NetMessage m;
    m.type = nettype::kStatus;
    m.sender = name;
    m.senderId = id;
    m.text = log;
    m.number = highest;
    m.fingerprint = fingerprint;
    return EncodeNetMessage(m);
}

// A QSO that no other of the series shares a key with.
inline QsoRecord NthQso(int n, const std::string& call = "DL1ABC") {
    return QsoRecordBuilder().call(call + std::to_string(n % 10)).time(n / 60 % 24, n % 60).band(2 + n % 5 * 2);
}

}  // namespace orvane
