/*
 * Runs the station network for one computer. Datagrams from the transport are checked against the
 * station key and decoded; once started, they are dispatched by type to status, record, key-block,
 * reservation, spot and text handling. The 100 ms Tick drives resends, the ageing of silent peers,
 * the status broadcast, synchronisation and the spot queue in an eight-step cycle. Peers sit in a
 * fixed table found by name, and a peer's position plus one names the synchronisation partner.
 * Start needs a station name from setStationName, since an empty name refuses to start and makes
 * send drop every message.
 */
#include "net/NetModule.h"

#include <algorithm>
#include <utility>

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "cluster/ClusterModule.h"
#include "log/QsoRecordOps.h"
#include "net/DatagramTransport.h"
#include "net/NetContestHooks.h"
#include "net/NetTiming.h"
#include "platform/Paths.h"

namespace orvane {

using namespace nettiming;

namespace netmsg {
// Used wherever an empty station name blocks a start, since setStationName leaves the name empty
// when it is over the limit.
std::string NameTooLong(int limit) {
    return "Error: Own computer name too long ( >" + std::to_string(limit) + " characters).\r\nNetwork not started.";
}
// Names the peer twice, once to stop its network and once to rename it, because its name gives the
// same identifier as ours.
std::string IdentifierInUse(std::string_view peer) {
    const std::string p(peer);
    return "Sorry, calculated PC identifier already in use.\r\nStop network on PC " + p +
           " immediately.\r\nPlease change slightly the name of PC " + p + "\r\nand then try again.";
}
}  // namespace netmsg



// Empty names and names over the capacity are refused before any character is looked at; e.g.
// "CQWW-23" passes, while a name holding a dot or slash fails.
bool IsPlainLogName(std::string_view name) {
    if (name.empty() || name.size() > kNetLogNameCapacity) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsAsciiDigit(c) || c == '_' || c == '-';
    });
}

NetModule::NetModule(NetServices services) : s_(services) {}

// Null is ignored and each hook is held at most once, so detaching removes it with a single erase.
void NetModule::attachContest(NetContestHooks* hooks) {
    if (hooks && std::find(contests_.begin(), contests_.end(), hooks) == contests_.end()) contests_.push_back(hooks);
}

// A waiting reservation is dropped once no window of the shared log is left, since no window would
// take the grant.
void NetModule::detachContest(NetContestHooks* hooks) {
    std::erase(contests_, hooks);
    if (reservationWaiting_ && !contest()) reservationWaiting_ = false;
}

// The first attached window whose stem is empty or equals the shared log name, ignoring case, is
// the one taking part.
NetContestHooks* NetModule::contest() const {
    for (NetContestHooks* c : contests_) {
        const std::string stem = c->stem();
        if (stem.empty() || EqualNoCase(stem, shared_)) return c;
    }
    return nullptr;
}

// Takes the log store out of network mode before this object, handed to it in Start as the sender,
// goes away.
NetModule::~NetModule() {
    if (running_) s_.logs.setNetwork(false);
}

// An overlong name becomes empty, which later refuses Start and silences send; the identifier
// comes from the upper-case name, so names differing only in case give the same one.
void NetModule::setStationName(std::string_view name) {
    name_ = name.size() > kMaxStationName ? std::string() : UpperText(name);
    id_ = NetIdentifier(name_);
    // Written into every new QSO, with or without the network: two stations logging apart
    // must not give their QSOs the same keys.
    s_.stationNumber = id_;
}

// Nothing leaves without a transport or a station name. Sender name and identifier are filled in
// here for every message, and the encoded bytes are signed before the broadcast; a message for one
// station is broadcast too, and the others drop it by destination.
void NetModule::send(NetMessage m, std::string_view destination) {
    if (!transport_ || name_.empty()) return;
    m.destination = std::string(destination);
    m.sender = name_;
    m.senderId = id_;
    const auto bytes = EncodeNetMessage(m);
    const auto signed_ = key_.Sign(bytes);
    transport_->broadcast(signed_);
}

// Only the first failure reaches the user; nothing here resets the flag, so later failures stay
// silent.
void NetModule::TransportFailed() {
    if (transportFailTold_) return;
    transportFailTold_ = true;
    s_.messages.error(netmsg::kNoSocket);
}

// Checks run in this order: key tag, decoding, own echo, destination. Failures are counted only
// while running, and each raises the revision so the window shows the new counts.
void NetModule::Receive(std::span<const std::uint8_t> datagram) {
    const auto message = key_.Verify(datagram);
    if (!message) {
        if (running_) {
            ++counters_.unauthenticated;
            changed();
        }
        return;
    }
    NetMessage m;
    if (DecodeNetMessage(*message, m) != NetDecodeResult::Ok) {
        if (running_) {
            ++counters_.handled;
            ++counters_.faults;
            counters_.bytes += message->size();
            changed();
        }
        return;
    }
    // Own broadcasts come back through the transport and are dropped by sender name; with no own
    // name every message is dropped.
    if (name_.empty() || EqualNoCase(m.sender, name_)) return;
    if (m.destination != kNetToAll && !EqualNoCase(m.destination, name_)) return;
    if (!running_) {
        // Stand-alone, only the shared log of the others is learnt, and only a plain name.
        if (m.type == nettype::kStatus && IsPlainLogName(m.text)) learnt_ = UpperText(m.text);
        return;
    }
    handle(m, message->size());
}

// Linear search over the fixed table, skipping free entries; -1 when unknown, so callers add one
// to compare with partner_.
int NetModule::findPeer(std::string_view name) const {
    for (int i = 0; i < kMaxNetPeers; ++i)
        if (!peers_[static_cast<std::size_t>(i)].name.empty() && EqualNoCase(peers_[static_cast<std::size_t>(i)].name, name))
            return i;
    return -1;
}

int NetModule::ownHighest() const { return s_.logs.keyTable().highestIndex(); }

// Counts every decoded message meant for this station, then dispatches by type. Spots, texts,
// records, block and QSO requests are taken only from known peers, i.e. stations whose status
// named the same shared log. The fault rate is recomputed after each message, e.g. 3 faults in 200
// handled give 300 / 200 = 1 percent.
void NetModule::handle(const NetMessage& m, std::size_t length) {
    ++counters_.handled;
    counters_.bytes += length;
    const int peer = findPeer(m.sender);
    switch (m.type) {
        case nettype::kFault: ++counters_.faults; break;
        case nettype::kStatus: handleStatus(m); break;
        case nettype::kSpot:
            if (peer >= 0) (void)s_.cluster.AddSpotLine(m.text, SpotOrigin::Network);
            break;
        case nettype::kText:
            if (peer >= 0) {
                peers_[static_cast<std::size_t>(peer)].message = m.text;
                changed();
            }
            break;
        case nettype::kNewQso:
        case nettype::kQsoAnswer:
            if (peer >= 0) handleRecord(m);
            break;
        case nettype::kBlockRequest: {
            if (peer < 0) break;
            NetMessage answer;
            answer.type = nettype::kKeyBlock;
            answer.number = m.number;
            const QsoKeyTable& keys = s_.logs.keyTable();
            const int highest = keys.highestIndex();
            // Slots outside 0..highest keep their default entry, so a request near the end of the
            // table gets a partly filled block.
            for (int k = 0; k < kKeyBlockPairs; ++k) {
                // A first index from the datagram: only what lies within the table is read.
                const std::int64_t i = std::int64_t{m.number} + k;
                if (i >= 0 && i <= highest) answer.pairs[static_cast<std::size_t>(k)] = keys.at(static_cast<int>(i));
            }
            send(answer, m.sender);
            break;
        }
        case nettype::kKeyBlock:
            // Only the current synchronisation partner's block is used; blocks from any other peer
            // are ignored.
            if (peer >= 0 && partner_ == peer + 1) handleKeyBlock(m);
            break;
        case nettype::kQsoRequest: {
            if (peer < 0) break;
            // The request carries a QSO key, looked up in the own table; an unknown key or a
            // record that cannot be read gets no answer.
            const int index = s_.logs.keyTable().indexOf(m.number);
            QsoRecord rec;
            bool present = false;
            if (index < 0 || !s_.logs.ReadQsoQuiet(rec, shared_ + ".ORV", index, present)) break;
            NetMessage answer;
            answer.type = nettype::kQsoAnswer;
            answer.record = EncodeQsoRecord(rec);
            send(answer, m.sender);
            break;
        }
        case nettype::kReserve:
        case nettype::kRelease:
        case nettype::kRefused: handleReservation(m); break;
        // Never sent by a station: one on the wire is forged and must not open a box.
        case nettype::kNoSocket: ++counters_.faults; break;
        default: break;
    }
    gauges_.faultRate = counters_.handled ? static_cast<int>(counters_.faults * 100 / counters_.handled) : 0;
}

void NetModule::handleStatus(const NetMessage& m) {
    // Only the stations of the same shared log take part: another log's QSOs would land in ours.
    int peer = findPeer(m.sender);
    // A known peer that switched to another log is forgotten, and a synchronisation with it is
    // ended first.
    if (!EqualNoCase(m.text, shared_)) {
        if (peer >= 0) {
            if (partner_ == peer + 1) clearSync();
            peers_[static_cast<std::size_t>(peer)] = NetPeer{};
            changed();
        }
        return;
    }
    // Whole seconds, the peer's clock minus ours, taken from the stamp in the status.
    const std::int32_t diff = static_cast<std::int32_t>(StampSeconds(m.clock) - StampSeconds(NowStamp(s_.clock)));
    if (peer >= 0) {
        NetPeer& p = peers_[static_cast<std::size_t>(peer)];
        p.heardTick = tick_;
        p.highest = m.number;
        p.fingerprint = m.fingerprint;
        // Only a new frequency or rate, or a drift of six seconds or more from the shown
        // difference, raises the revision; heard tick, highest index and fingerprint update
        // silently.
        if (p.frequencyHz != m.frequencyHz || p.rate != m.rate || std::abs(diff - p.clockDifference) >= 6) {
            p.frequencyHz = m.frequencyHz;
            p.rate = m.rate;
            p.clockDifference = diff;
            changed();
        }
    } else if (m.senderId == id_) {
        if (tick_ - collisionToldTick_ >= kCollisionRepeatTicks) {
            collisionToldTick_ = tick_;
            s_.messages.error(netmsg::IdentifierInUse(m.sender));
        }
        return;
    } else {
        // A new peer takes the first free entry; with every entry taken, the sender stays unknown
        // and its records are ignored.
        auto free = std::find_if(peers_.begin(), peers_.end(), [](const NetPeer& p) { return p.name.empty(); });
        if (free == peers_.end()) return;
        *free = NetPeer{UpperText(m.sender), m.senderId, tick_, m.number, m.fingerprint, m.frequencyHz, m.rate, 0, {}};
        changed();
    }
    // Serial numbers are learnt only in contest mode and not while a release runs, so an older
    // status cannot raise a just-lowered number again.
    if (mode_ == NetMode::QsoLog || releaseTicks_ > 0) return;
    for (int i = 0; i < kNetSerialIndexes; ++i) {
        const std::uint32_t n = m.serials[static_cast<std::size_t>(i)];
        // Numbers only rise here, and each rise is passed to the window of the shared file.
        if (n > serials_[static_cast<std::size_t>(i)]) {
            serials_[static_cast<std::size_t>(i)] = n;
            if (auto* c = contest()) c->newHighestSerial(i, static_cast<int>(n));
        }
    }
}

bool NetModule::TakeIntoSharedLog(const QsoRecord& rec) {
    QsoKeyTable& keys = s_.logs.keyTable();
    const std::int32_t key = QsoKey(rec);
    int index = keys.indexOf(key);
    const std::string file = shared_ + ".ORV";
    // An existing entry as new as the record or newer leaves the log unchanged; an older one is
    // announced as removed and overwritten at its index, while an unknown key is appended.
    int table = s_.logs.FindLogFile(file);
    if (index >= 0) {
        if (keys.at(index).stamp >= rec.stamp) return false;
        QsoRecord old;
        bool present = false;
        if (s_.logs.ReadQsoQuiet(old, file, index, present) && present) s_.logs.AnnounceRemoved(old, table, index);
    }
    QsoRecord copy = rec;
    // keepStamps writes the sender's stamp, which later copies of this QSO are compared against.
    const WriteOptions options{.create = true, .keepStamps = true, .append = index < 0};
    return s_.logs.WriteQso(copy, file, options, index, table);
}

void NetModule::handleRecord(const NetMessage& m) {
    QsoRecord rec = DecodeQsoRecord(m.record);
    QsoRecord checked = rec;
    // The checksum is no guard against a forged record: the ranges are checked as well, on a
    // copy, so that what is written is the sender's record byte for byte.
    if (!RecordChecksumOk(rec) || !ValidateQsoRecord(checked, false).ok) {
        ++counters_.faults;
    } else {
        // In contest mode the window of the shared file takes the record; otherwise, or with no
        // such window, it goes straight into the shared log.
        if (auto* c = contest(); mode_ == NetMode::Contest && c) (void)c->takeRecord(rec);
        else (void)TakeIntoSharedLog(rec);
    }
    // A new QSO ends here; only the answer to the pending request moves the synchronisation on.
    if (m.type != nettype::kQsoAnswer) return;
    // A late answer after the pass ended, or one to an earlier request, continues nothing.
    if (partner_ == 0 || findPeer(m.sender) + 1 != partner_ || pending_ != Pending::Qso || QsoKey(rec) != pendingKey_)
        return;
    // Clears the resend counting and moves to the next table entry before the block continues.
    retry_ = 0;
    resends_ = 0;
    pending_ = Pending::None;
    ++nextEntry_;
    const std::int64_t ph = peers_[static_cast<std::size_t>(partner_ - 1)].highest;
    // Deficit in percent of the partner's highest index, at least two keys' worth: partner 999 and
    // own 899 give 100 * 100 / 1000 = 10; caught up, 2 * 100 / 1000 = 0.
    gauges_.deficit = static_cast<int>(std::max<std::int64_t>(2, ph - ownHighest()) * 100 / std::max<std::int64_t>(1, ph + 1));
    continueBlock();
}

// Peers silent for more than kSilentTicks of network time are freed; a partner among them first
// ends its synchronisation, since partner_ holds its index.
void NetModule::ageing() {
    for (int i = 0; i < kMaxNetPeers; ++i) {
        NetPeer& p = peers_[static_cast<std::size_t>(i)];
        if (p.name.empty() || tick_ - p.heardTick <= kSilentTicks) continue;
        if (partner_ == i + 1) clearSync();
        p = NetPeer{};
        changed();
    }
}

// Receivers use the shared log name to decide membership, the highest index and fingerprint to
// judge whether to synchronise, and the serials to raise their own.
void NetModule::broadcastStatus() {
    NetMessage m;
    m.type = nettype::kStatus;
    m.text = shared_;
    m.number = ownHighest();
    m.fingerprint = s_.logs.keyTable().fingerprint();
    m.frequencyHz = frequencyHz_;
    m.rate = rate_;
    m.serials = serials_;
    m.clock = NowStamp(s_.clock);
    send(m);
}

// Network time advances only while running. The reservation countdown grants the waiting number
// when it reaches zero; before that, the reservation is sent again on odd remaining counts.
void NetModule::Tick() {
    if (!running_) return;
    ++tick_;
    if (reservationTicks_ > 0 && --reservationTicks_ == 0) {
        if (reservationWaiting_) {
            reservationWaiting_ = false;
            // Up to 50 granted numbers are kept per index, so that a late reservation of one of
            // them from another station can be refused.
            auto& mine = granted_[static_cast<std::size_t>(reservedIndex_)];
            mine.push_back(reservedNumber_);
            if (mine.size() > 50) mine.pop_front();
            if (auto* c = contest()) c->serialGranted(reservedIndex_, reservedNumber_);
        }
    } else if (reservationWaiting_ && reservationTicks_ % 2 == 1) {
        // Said again twice within the 500 ms: one lost datagram must not give two stations
        // the same number.
        sendReservation(nettype::kReserve, reservedNumber_, reservedIndex_);
    }
    if (releaseTicks_ > 0) --releaseTicks_;
    // std::exchange empties the repeat list before sending, so each new QSO is repeated only once.
    for (const QsoBytes& record : std::exchange(repeats_, {})) {
        NetMessage m;
        m.type = nettype::kNewQso;
        m.record = record;
        send(m);
    }
    // Each of the eight steps runs once per cycle: the status step and the sync step have their
    // own work, and every other step sends at most one queued spot.
    switch (step_) {
        case kStatusStep:
            ageing();
            broadcastStatus();
            // Data rate from the bytes since the last status, at least 2 with any traffic: 50
            // bytes give 2 and 5000 give 50.
            gauges_.dataRate = counters_.bytes ? static_cast<int>(std::max<std::uint64_t>(2, counters_.bytes / 100)) : 0;
            counters_.bytes = 0;
            changed();
            break;
        case kSyncStep: synchronise(); break;
        default:
            if (!spots_.empty()) {
                NetMessage m;
                m.type = nettype::kSpot;
                m.text = spots_.front().substr(0, kNetSpotCapacity);
                spots_.pop_front();
                send(m);
            }
            break;
    }
    step_ = (step_ + 1) % 8;
}

void NetModule::QueueSpot(std::string_view line) {
    if (!running_) return;
    if (spots_.size() >= kSpotQueueLimit) spots_.pop_front();
    spots_.emplace_back(line);
}

void NetModule::SendText(std::string_view text, std::string_view destination) {
    if (!running_) return;
    NetMessage m;
    m.type = nettype::kText;
    m.text = std::string(text.substr(0, kNetTextCapacity));
    send(m, destination.empty() ? kNetToAll : destination);
}

void NetModule::sendQso(const QsoBytes& record) {
    if (!running_) return;
    NetMessage m;
    m.type = nettype::kNewQso;
    m.record = record;
    send(m);
    // Sent once more at the next tick: a station that lost the first need not wait for the
    // synchronisation; one that got both keeps the first (same key and stamp).
    if (repeats_.size() < kSpotQueueLimit) repeats_.push_back(record);
}

// Refuses with an error text and touches no state when the name is empty or the shared name is not
// plain. Otherwise it resets peers, counters and synchronisation, hands the log store this sender
// and the upper-case name, and rebuilds the key table. Serials and queues are not reset here; Stop
// clears them.
bool NetModule::Start(const std::string& sharedName, NetMode mode, std::string& error) {
    if (name_.empty()) {
        error = netmsg::NameTooLong(static_cast<int>(kMaxStationName));
        return false;
    }
    if (!IsPlainLogName(sharedName)) {
        error = "Invalid shared log name " + sharedName + ".";
        return false;
    }
    peers_.fill(NetPeer{});
    running_ = true;
    mode_ = mode;
    shared_ = UpperText(sharedName);
    counters_ = {};
    gauges_ = {};
    clearSync();
    equalPasses_ = 0;
    step_ = 0;
    s_.logs.setNetwork(true, shared_, this);
    rebuildKeys();
    changed();
    return true;
}

// A second call does nothing; the log store leaves network mode before the state is cleared.
void NetModule::Stop() {
    if (!running_) return;
    running_ = false;
    s_.logs.setNetwork(false);
    shared_.clear();
    learnt_.clear();
    counters_ = {};
    gauges_ = {};
    clearSync();
    serials_.fill(0);
    spots_.clear();
    repeats_.clear();
    reservationWaiting_ = false;
    reservationTicks_ = releaseTicks_ = 0;
    for (auto& g : granted_) g.clear();
    peers_.fill(NetPeer{});
    changed();
}

}  // namespace orvane
