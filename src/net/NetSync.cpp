// The synchronisation of the shared log with one partner at a time: the partner's key table
// walked block by block, every QSO it holds newer asked for, lost requests sent again and
// given up after a few, and the own key table built from the shared log.
#include <algorithm>
#include <climits>

#include "log/QsoRecordOps.h"
#include "log/RecordFileReader.h"
#include "net/NetModule.h"
#include "net/NetTiming.h"
#include "platform/Paths.h"

namespace orvane {

using namespace nettiming;

void NetModule::handleKeyBlock(const NetMessage& m) {
    if (pending_ != Pending::Block || m.number != lastReceived_ + 1) return;
    block_ = m.pairs;
    blockFirst_ = m.number;
    nextEntry_ = m.number;
    lastReceived_ += kKeyBlockPairs;
    pending_ = Pending::None;
    retry_ = 0;
    resends_ = 0;
    continueBlock();
}

void NetModule::continueBlock() {
    if (partner_ == 0) return;
    const QsoKeyTable& keys = s_.logs.keyTable();
    for (; nextEntry_ <= lastReceived_; ++nextEntry_) {
        const QsoKeyEntry e = block_[static_cast<std::size_t>(nextEntry_ - blockFirst_)];
        if (e.key == 0) continue;
        const int own = keys.indexOf(e.key);
        if (own >= 0 && keys.at(own).stamp >= e.stamp) continue;
        NetMessage request;
        request.type = nettype::kQsoRequest;
        request.number = e.key;
        pending_ = Pending::Qso;
        pendingKey_ = e.key;
        retry_ = kRetries;
        send(request, peers_[static_cast<std::size_t>(partner_ - 1)].name);
        return;
    }
    if (lastReceived_ >= partnerHighest_) {
        endPass();
        return;
    }
    requestBlock(lastReceived_ + 1);
}

void NetModule::requestBlock(int first) {
    NetMessage request;
    request.type = nettype::kBlockRequest;
    request.number = first;
    pending_ = Pending::Block;
    retry_ = kRetries;
    send(request, peers_[static_cast<std::size_t>(partner_ - 1)].name);
}

void NetModule::endPass() {
    const bool equal = partnerHighest_ == ownHighest();
    clearSync();
    if (!equal) return;
    // Equal lengths but a different fingerprint again and again: the table may have gone astray
    // from the file; built anew from it.
    if (++equalPasses_ >= 4) {
        equalPasses_ = 0;
        rebuildKeys();
    }
}

void NetModule::clearSync() {
    partner_ = 0;
    pending_ = Pending::None;
    retry_ = resends_ = 0;
    lastReceived_ = -1;
}

void NetModule::synchronise() {
    if (partner_ != 0) {
        if (retry_ > 0) {
            --retry_;
            return;
        }
        // The request or its answer was lost: sent again, a few times, then given up, so that a
        // key the partner no longer holds cannot stop the synchronisation for good.
        if (++resends_ > kResends) {
            resends_ = 0;
            if (pending_ == Pending::Qso) {
                pending_ = Pending::None;
                ++nextEntry_;
                continueBlock();
            } else {
                clearSync();
            }
            return;
        }
        if (pending_ == Pending::Block) {
            requestBlock(lastReceived_ + 1);
        } else {
            pending_ = Pending::None;
            continueBlock();
        }
        return;
    }
    const int own = ownHighest();
    const std::uint64_t ownPrint = s_.logs.keyTable().fingerprint();
    int byHighest = -1, byPrint = -1;
    for (int i = 0; i < kMaxNetPeers; ++i) {
        const NetPeer& p = peers_[static_cast<std::size_t>(i)];
        if (p.name.empty()) continue;
        if (byHighest < 0 || p.highest > peers_[static_cast<std::size_t>(byHighest)].highest) byHighest = i;
        if (p.fingerprint != ownPrint && (byPrint < 0 || p.fingerprint > peers_[static_cast<std::size_t>(byPrint)].fingerprint))
            byPrint = i;
    }
    int chosen = -1;
    if (byHighest >= 0 && peers_[static_cast<std::size_t>(byHighest)].highest > own) chosen = byHighest;
    else if (byPrint >= 0 && own >= peers_[static_cast<std::size_t>(byHighest)].highest &&
             peers_[static_cast<std::size_t>(byPrint)].fingerprint > ownPrint)
        chosen = byPrint;
    if (chosen < 0) {
        gauges_.deficitActive = false;
        gauges_.deficit = 0;
        if (byHighest >= 0) equalPasses_ = 0;
        return;
    }
    partner_ = chosen + 1;
    const NetPeer& p = peers_[static_cast<std::size_t>(chosen)];
    partnerHighest_ = p.highest;
    gauges_.deficitActive = true;
    gauges_.deficit = p.highest > own ? static_cast<int>(std::max<std::int64_t>(
                                            2, (std::int64_t{p.highest} - own) * 100 / (std::int64_t{p.highest} + 1)))
                                      : 0;
    lastReceived_ = -1;
    resends_ = 0;
    requestBlock(0);
    changed();
}

void NetModule::rebuildKeys() {
    QsoKeyTable& keys = s_.logs.keyTable();
    keys.clear();
    const std::string file = shared_ + ".ORV";
    const int table = s_.logs.FindLogFile(file);
    std::vector<std::pair<int, QsoRecord>> rewrite;
    {
        // Every record gets its key, one the record checks would skip too: a QSO the table
        // lacks is asked for and appended again.
        RecordFileReader reader(s_.fs);
        if (!reader.open(ResolveNoCase(s_.fs, s_.logs.dataDirectory(), file)).ok()) return;
        const auto count = static_cast<int>(std::min<std::uint64_t>(reader.records(), INT32_MAX));
        keys.reserve(count);
        QsoRecord rec;
        for (int index = 0; index < count && reader.read(static_cast<std::uint64_t>(index), rec); ++index) {
            bool changedRecord = false;
            if (rec.versionMajor < 6) {
                const auto unique = static_cast<std::uint8_t>(index % 30 * 2);
                changedRecord = rec.stampSecond != unique;
                rec.stampSecond = unique;
            }
            const std::int32_t key = QsoKey(rec);
            if (changedRecord || keys.contains(key)) rewrite.emplace_back(index, rec);
            else keys.store(index, key, rec.stamp);
        }
    }
    // A key met twice: the later QSO's uniqueness byte is raised and the record rewritten, so
    // that every station computes the key the table holds.
    for (auto& [index, rec] : rewrite) {
        QsoRecord old;
        bool present = false;
        if (s_.logs.ReadQsoQuiet(old, file, index, present) && present) s_.logs.AnnounceRemoved(old, table, index);
        int at = index, t = table;
        (void)s_.logs.WriteQso(rec, file, {.keepStamps = true}, at, t);
    }
}

}  // namespace orvane
