/*
 * Builds the station's tables and subsystems in one fixed order and wires them together. The log
 * store is given a forwarder to the country hooks rather than the hooks themselves. The worked
 * tables, the contest module and the cluster are registered as the store's observers, so every QSO
 * change reaches them. The cluster sends its spots through the network module, which is created
 * after it and reached through a lambda that captures this. The destructor tears down the loader
 * and the network before the members they use.
 */
#include "app/Station.h"

#include "radio/RadioModule.h"

#include "app/ClusterStation.h"
#include "app/SettingsFile.h"
#include "cluster/ClusterModule.h"
#include "awards/WorkedStatistics.h"
#include "contest/ContestModule.h"
#include "country/ReferenceLists.h"
#include "net/NetModule.h"
#include "app/TFileLoad.h"
#include "platform/Paths.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedTables.h"

namespace orvane {

namespace {
// The log store keeps a reference to the hooks; they are swapped behind a stable forwarder so
// that loading the country data later changes what the log store sees.
class ForwardingHooks final : public CountryHooks {
public:
    // Holds a reference to the owning unique_ptr, not to the object it points to, so a later
    // replacement of country_ is seen on the next call.
    explicit ForwardingHooks(const std::unique_ptr<CountryHooks>& target) : target_(target) {}
    void replacePrefix(CountedString<7>& country) const override { target_->replacePrefix(country); }
    std::string waeCountry(const QsoRecord& rec) const override { return target_->waeCountry(rec); }

private:
    const std::unique_ptr<CountryHooks>& target_;
};
}  // namespace

Station::Station(StationServices services)
    : s_(services),
      systemLog_(services.fs),
      country_(std::make_unique<NullCountryHooks>()),
      forwarder_(std::make_unique<ForwardingHooks>(country_)),
      logs_({services.fs, services.messages, services.clock, services.progress, *forwarder_,
             criticalSection_, stationNumber}),
      worked_(std::make_unique<WorkedIndex>(services.messages)),
      statistics_(std::make_unique<WorkedStatistics>()),
      lists_(std::make_unique<ReferenceLists>(services.messages)),
      workedTables_(std::make_unique<WorkedTables>(*worked_, *statistics_, services.messages)),
      contest_(std::make_unique<ContestModule>(ContestServices{services.fs, services.messages, logs_, stationNumber})) {
    logs_.addObserver(*workedTables_);
    logs_.addObserver(*contest_);
    // The spot sender dereferences net_, which is only set two lines further on, so it may be
    // called only once the constructor has finished.
    cluster_ = std::make_unique<ClusterModule>(ClusterServices{services.fs, services.clock, workingDirectory,
                                                               ClusterJudgeOf(*this), [this] { return OwnSpotStation(*this); },
                                                               [this](const std::string& line) { net_->QueueSpot(line); }});
    logs_.addObserver(*cluster_);
    net_ = std::make_unique<NetModule>(NetServices{services.fs, logs_, services.messages, services.clock, *cluster_, stationNumber});
    radio_ = std::make_unique<RadioModule>(RadioServices{[this](const std::string& line) { systemLog_.write(0, line); }, {}});
}

// The loader goes first: it writes into the tables below it; the network leaves the log store
// before the store goes.
Station::~Station() {
    loader.reset();
    net_.reset();
}

void Station::setCountryHooks(std::unique_ptr<CountryHooks> hooks) {
    // A null argument falls back to the null hooks, so country_ never holds null and country() can
    // dereference it without a check.
    country_ = hooks ? std::move(hooks) : std::make_unique<NullCountryHooks>();
}

void Station::setWorkingDirectory(const std::string& dir) {
    // WithSlash keeps the rule that workingDirectory ends with "/". The log store and the cluster
    // are given the same normalized path.
    workingDirectory = WithSlash(dir);
    logs_.setDataDirectory(workingDirectory);
    cluster_->setWorkingDirectory(workingDirectory);
}

// The lambdas read the log names, the operator list and the operator name at each call, not when
// the services are built, so they follow later changes. They hold this, so the services must not
// outlive the station.
PeriodDialogServices Station::periodDialogServices() {
    return {messages(), clock(), [this] { return logs().table().names(); },
            [this] { return ListOperators(fs(), workingDirectory); }, [this] { return operatorName; }};
}

}  // namespace orvane
