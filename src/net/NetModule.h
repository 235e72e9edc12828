// The station network: several computers of one station share one log (the yearly log or one
// contest file). Each keeps its own copy; datagrams spread new QSOs, bring a computer that
// missed some up to date, keep contest serial numbers in step, forward spots and carry short
// operator texts. Held by the Station; everything runs on the main thread: the transport hands
// in each datagram, a 100 ms timer calls tick().
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "log/LogFiles.h"
#include "net/NetMessage.h"
#include "net/StationKey.h"

namespace orvane {

class Clock;
class ClusterModule;
class DatagramTransport;
class FileSystem;
class Messages;
class NetContestHooks;

namespace netmsg {
inline constexpr std::string_view kNoSocket = "Error: Open of Mailslot failed. Network not available.";
inline constexpr std::string_view kYearChanged = "Year changed. Restart network manual.";
std::string NameTooLong(int limit);
std::string IdentifierInUse(std::string_view peer);
}  // namespace netmsg

inline constexpr int kMaxNetPeers = 20;
inline constexpr std::size_t kMaxStationName = 18;
inline constexpr std::size_t kSpotQueueLimit = 100;
inline constexpr std::uint16_t kDefaultNetPort = 7373;

struct NetServices {
    FileSystem& fs;
    LogFiles& logs;
    Messages& messages;
    const Clock& clock;
    ClusterModule& cluster;
    // The station's network number, which the log store writes into every new QSO.
    std::uint8_t& stationNumber;
};

struct NetPeer {
    std::string name;  // empty: a free entry
    std::uint8_t id = 0;
    std::int64_t heardTick = 0;
    std::int32_t highest = -1;
    std::uint64_t fingerprint = 0;
    std::int64_t frequencyHz = 0;
    std::uint16_t rate = 0;
    std::int32_t clockDifference = 0;  // seconds, its clock minus ours
    std::string message;
};

enum class NetMode { QsoLog, Contest };

struct NetCounters {
    std::uint64_t handled = 0;
    std::uint64_t faults = 0;        // bad length or type, bad field, bad record
    std::uint64_t unauthenticated = 0;  // without a valid station key tag
    std::uint64_t bytes = 0;         // since the last status broadcast
};

struct NetGauges {
    int faultRate = 0;  // percent
    int dataRate = 0;
    int deficit = 0;    // percent
    bool deficitActive = false;  // aqua while catching up, lime otherwise
};

class NetModule final : public NetworkSender {
public:
    explicit NetModule(NetServices services);
    ~NetModule() override;

    // The station name: the host name or its override, upper case; longer than 18 characters
    // leaves it empty. Sets the identifier and the station number of new QSOs.
    void setStationName(std::string_view name);
    const std::string& stationName() const { return name_; }
    std::uint8_t identifier() const { return id_; }
    void setStationKey(std::string passphrase) { key_ = StationKey(std::move(passphrase)); }
    bool keySet() const { return key_.set(); }
    void setTransport(DatagramTransport* transport) { transport_ = transport; }

    // A datagram as received; the own ones coming back are dropped here.
    void Receive(std::span<const std::uint8_t> datagram);
    // The transport could not be opened: told once.
    void TransportFailed();
    // The 100 ms timer.
    void Tick();

    // Starts on the shared log (its name without ".ORV"): the key table is built from the file.
    // False with the reason in error (the name empty or no plain file name).
    bool Start(const std::string& sharedName, NetMode mode, std::string& error);
    void Stop();
    bool running() const { return running_; }
    NetMode mode() const { return mode_; }
    const std::string& sharedName() const { return shared_; }
    // The shared log name learnt from the status of another station while stand-alone.
    const std::string& learntName() const { return learnt_; }

    // The open contest windows; the one of the shared file takes part (null when none is open).
    void attachContest(NetContestHooks* hooks);
    void detachContest(NetContestHooks* hooks);
    NetContestHooks* contest() const;
    // Serial numbers of the contest window: granted after 500 ms without a refusal.
    void ReserveSerialNumber(int number, int index);
    void ReleaseSerialNumber(int number, int index);
    std::uint32_t highestSerial(int index) const;

    void setOwnFrequency(std::int64_t hz) { frequencyHz_ = hz; }
    void setOwnRate(int perHour) { rate_ = static_cast<std::uint16_t>(std::clamp(perHour, 0, 65535)); }
    // A spot line for the other stations; the oldest goes when 100 wait.
    void QueueSpot(std::string_view line);
    // An operator text to all (empty destination) or one station.
    void SendText(std::string_view text, std::string_view destination = {});

    // A QSO of another station into the shared log: replaces an older version of it or is
    // appended; false when the log holds it as new already or it could not be written.
    bool TakeIntoSharedLog(const QsoRecord& rec);

    // NetworkSender: the log store's written record of the shared log.
    void sendQso(const QsoBytes& record) override;

    const std::array<NetPeer, kMaxNetPeers>& peers() const { return peers_; }
    const NetCounters& counters() const { return counters_; }
    const NetGauges& gauges() const { return gauges_; }
    // Raised whenever the window has something new to show.
    std::uint64_t revision() const { return revision_; }
    int partner() const { return partner_; }  // peer index + 1, 0 none

private:
    void handle(const NetMessage& m, std::size_t length);
    void handleStatus(const NetMessage& m);
    void handleRecord(const NetMessage& m);
    void handleKeyBlock(const NetMessage& m);
    void handleReservation(const NetMessage& m);
    void sendReservation(std::uint8_t type, int number, int index, std::string_view destination = kNetToAll);
    void send(NetMessage m, std::string_view destination = kNetToAll);
    void broadcastStatus();
    void synchronise();
    void continueBlock();
    void requestBlock(int first);
    void endPass();
    void clearSync();
    void ageing();
    void rebuildKeys();
    int findPeer(std::string_view name) const;
    int ownHighest() const;
    void changed() { ++revision_; }

    NetServices s_;
    DatagramTransport* transport_ = nullptr;
    std::vector<NetContestHooks*> contests_;
    StationKey key_;
    std::string name_;
    std::uint8_t id_ = 1;
    bool running_ = false;
    NetMode mode_ = NetMode::QsoLog;
    std::string shared_;
    std::string learnt_;
    bool transportFailTold_ = false;

    std::array<NetPeer, kMaxNetPeers> peers_{};
    std::array<std::uint32_t, kNetSerialIndexes> serials_{};
    std::int64_t frequencyHz_ = 0;
    std::uint16_t rate_ = 0;
    std::deque<std::string> spots_;
    std::vector<QsoBytes> repeats_;  // new QSOs sent again at the next tick

    // The time of the network in 100 ms ticks: it stands while the timer stands, so a stalled
    // program does not count its peers silent.
    std::int64_t tick_ = 0;
    int step_ = 0;
    std::int64_t collisionToldTick_ = -1000;

    // Synchronisation with one partner at a time.
    int partner_ = 0;
    std::int32_t partnerHighest_ = -1;
    std::int32_t lastReceived_ = -1;
    std::int32_t blockFirst_ = 0;
    std::int32_t nextEntry_ = 0;
    int retry_ = 0;
    int resends_ = 0;  // of the pending request; after 3 the entry is skipped
    enum class Pending { None, Block, Qso } pending_ = Pending::None;
    std::int32_t pendingKey_ = 0;
    int equalPasses_ = 0;
    std::array<QsoKeyEntry, kKeyBlockPairs> block_{};

    // Serial numbers: the own reservation waiting for its 500 ms, a release in progress.
    bool reservationWaiting_ = false;
    int reservedNumber_ = 0, reservedIndex_ = 0;
    int reservationTicks_ = 0;
    int releaseTicks_ = 0;  // > 0: a release in progress
    // The numbers granted to this station lately, per index: a reservation of one of them from
    // a station that missed ours is refused.
    std::array<std::deque<int>, kNetSerialIndexes> granted_{};

    NetCounters counters_;
    NetGauges gauges_;
    std::uint64_t revision_ = 0;
};

// Whether a shared log name from a datagram may become a file name: 1 to 8 letters, digits,
// "_" or "-", so that nothing outside the working folder is ever named.
bool IsPlainLogName(std::string_view name);

}  // namespace orvane
