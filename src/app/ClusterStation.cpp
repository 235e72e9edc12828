/*
 * Builds the callbacks through which the cluster judges spots and bandmap rows. They read the
 * country data, the award statistics, the worked index and the open contests. Every lambda
 * captures the Station by reference, so the station must outlive each SpotJudge and BandmapJudge
 * made here. StoredClusterSettings and ApplyClusterSettings both derive the TNC device from the
 * port map and the COM port. ApplyClusterSettings compares the spot path before overwriting the
 * kept settings, to decide on a restart.
 */
#include "app/ClusterStation.h"

#include "app/InterfaceSettings.h"
#include "app/RadioStation.h"
#include "app/Station.h"
#include "cluster/ClusterSettingsCodec.h"
#include "radio/PortMap.h"
#include "app/TFileLoad.h"
#include "awards/WorkedStatistics.h"
#include "base/Bands.h"
#include "base/GreatCircle.h"
#include "base/Locator.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "contest/ContestModule.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {
// Indexed by the mode class cls, 0 to 2; both arrays keep the same order so one cls picks the
// matching log mode and contest mode.
constexpr int kClassModes[3] = {ModeIndex(Mode::Cw), ModeIndex(Mode::Ssb), ModeIndex(Mode::Rtty)};
constexpr int kClassContestModes[3] = {kContestModeCw, kContestModeFone, kContestModeRtty};
}  // namespace

SpotJudge ClusterJudgeOf(Station& st) {
    SpotJudge j;
    // Reads the loader each time it is called, so a loader set later is seen.
    j.logLoaded = [&st] { return st.loader && st.loader->logsLoaded(); };
    j.resolve = [&st](std::string_view call) {
        SpotCountry out;
        // The shared pointer holds the country data for the whole resolution even if the station
        // replaces it meanwhile.
        std::shared_ptr<CountryData> data = st.countryData;
        if (!data || !data->loaded()) return out;
        std::shared_ptr<const CountryTables> tables = data->tables();
        CountryResult r;
        ResolveCall(*tables, call, "", r, 0);
        out.status = r.status;
        out.entry = r.entry;
        // A continent of 0 becomes -1, as in OwnSpotStation, so spot and own station compare
        // alike.
        out.continent = r.continent == 0 ? -1 : r.continent;
        out.prefix = r.prefix;
        return out;
    };
    // Scans every band and class: workedAnywhere and confirmedAnywhere look at all cells, while
    // workedHere holds the worked count of the asked cell only; a card or LoTW confirmation both
    // count.
    j.entity = [&st](int entry, int band, int cls) {
        EntityStanding e;
        WorkedStatistics& stats = st.statistics();
        for (int b = 0; b < kStatBands; ++b)
            for (int c = 0; c < kStatClasses; ++c) {
                StatCell cell = stats.cell(entry, b, c);
                if (cell.worked > 0) e.workedAnywhere = true;
                if (cell.card > 0 || cell.lotw > 0) e.confirmedAnywhere = true;
                if (b == band && c == cls) {
                    e.workedHere = cell.worked;
                    e.confirmedHere = cell.card > 0 || cell.lotw > 0;
                }
            }
        return e;
    };
    // True as soon as one worked entry of the call matches both band and mode class.
    j.callWorked = [&st](std::string_view call, int band, int cls) {
        for (const WorkedEntry& e : st.worked().CollectWorked(call, false))
            if (e.band() == band && e.rstClass() == cls) return true;
        return false;
    };
    // Worked or confirmed on any band and class of the reference.
    j.iota = [&st](const IotaRef& ref) {
        IotaStanding s;
        for (int b = 0; b < kStatBands; ++b)
            for (int c = 0; c < kStatClasses; ++c) {
                IotaCell cell = st.statistics().iota(ref.continent, ref.number, b, c);
                if (cell.worked > 0) s.worked = true;
                if (cell.confirmed > 0) s.confirmed = true;
            }
        return s;
    };
    // The frequency is ignored; the first open contest that allows the band and mode and has no
    // duplicate of the call there returns true.
    j.newMultiplier = [&st](std::string_view call, std::int64_t, int band, int cls) {
        for (const std::unique_ptr<OpenContest>& c : st.contest().open()) {
            const ContestSelection& sel = c->selection;
            if (sel.band != kAllContestBands && BandOfContestBand(sel.band) != band) continue;
            if (sel.mode != kContestModeMixed && sel.mode != kClassContestModes[cls]) continue;
            if (!c->session.isDuplicate(call, band, kClassModes[cls])) return true;
        }
        return false;
    };
    return j;
}

SpotOwnStation OwnSpotStation(Station& st) {
    SpotOwnStation own;
    own.call = UpperText(TrimBlanks(st.ownCall));
    const OwnCountryRecord& c = st.operatorSection.country;
    own.continent = c.continent == 0 ? -1 : c.continent;
    own.prefix = c.prefix;
    // The entry is looked up only for a non-empty prefix; otherwise it keeps its default.
    if (!own.prefix.empty()) own.entry = st.statistics().EntryOfCountry(own.prefix);
    return own;
}

BandmapJudge QsoBandmapJudge(Station& st) {
    return [&st](const BandmapRow& row, int band, int cls) {
        RowJudgement j;
        j.status = RowStatus::Workable;
        for (const WorkedEntry& e : st.worked().CollectWorked(row.call, false))
            if (e.band() == band && e.rstClass() == cls) j.status = RowStatus::Worked;
        int position = 0;
        const std::string upper = UpperText(row.text);
        double lon = 0, lat = 0;
        if (FindLocatorInText(upper, position) &&
            LocatorToPosition(std::string_view(upper).substr(static_cast<std::size_t>(position - 1), 6), lon, lat)) {
            double km = 0, bearing = 0;
            GreatCircle(lon, lat, st.ownLongitude, st.ownLatitude, km, bearing);
            // The degree sign as stored texts have it (Windows-1252).
            j.info1 = std::to_string(static_cast<int>(bearing + 0.5) % 360) + "\xB0 ";
        }
        return j;
    };
}

ClusterSettings StoredClusterSettings(Station& st) {
    ClusterSettings s = DecodeClusterSettings(st.settings.kept);
    // Port 0 means no port, so the device stays empty.
    s.tncDevice = s.comPort > 0 ? DeviceOfComPort(LoadPortMap(st), s.comPort) : std::string();
    return s;
}

namespace {
// What decides the spot path: a change of any of it restarts the cluster.
bool SamePath(const ClusterSettings& a, const ClusterSettings& b) {
    return a.type == b.type && a.comPort == b.comPort && a.tncDevice == b.tncDevice && a.serial == b.serial &&
           a.fileName == b.fileName && a.logFile == b.logFile;
}
}  // namespace

std::string ApplyClusterSettings(Station& st, ClusterSettings s) {
    ClusterModule& cluster = st.cluster();
    // The device is derived again here, so a changed port map for the same port also counts as a
    // change of the spot path.
    s.tncDevice = s.comPort > 0 ? DeviceOfComPort(LoadPortMap(st), s.comPort) : std::string();
    // Compared before the kept settings are overwritten below.
    const bool changed = !SamePath(cluster.settings(), s);
    std::string problem;
    // A cluster log switched on must be writable; else it stays off.
    if (s.logFile && !cluster.settings().logFile) {
        // The kept settings take the path before the open is tried; a failed open stores logFile
        // as false and returns the message.
        cluster.settings().fileName = s.fileName;  // the log's path
        if (!cluster.OpenLog()) {
            s.logFile = false;
            problem = std::string(clustermsg::kLogOpenFailed);
        }
    }
    // The filters, the watch list and the telnet switches are the DX windows' own.
    ClusterSettings& kept = cluster.settings();
    kept.type = s.type;
    kept.comPort = s.comPort;
    kept.tncDevice = s.tncDevice;
    kept.serial = s.serial;
    kept.fileName = s.fileName;
    kept.logFile = s.logFile;
    // The settings are encoded every time, but settingsChanged is set only when the spot path
    // changed.
    EncodeClusterSettings(kept, st.settings.kept);
    if (changed) st.settingsChanged = true;
    // A TNC without a port stops the cluster even when nothing changed.
    if (s.type == ClusterType::Tnc && s.comPort == 0) {
        cluster.StopDxCluster();
        return std::string(interfacemsg::kClusterNeedsPort);
    }
    // With an unchanged path the running cluster is left alone.
    if (!changed) return problem;
    cluster.StopDxCluster();
    // Under the QSL-only switch, or the no-packet switch with a TNC, the cluster stays stopped
    // after a change.
    if (st.switches.onlyQsl || (st.switches.noPacket && s.type == ClusterType::Tnc)) return problem;
    std::string error;
    // Only a return of 1 counts as a failure; it is written to the system log with the error text.
    if (cluster.StartDxCluster(error) == 1) {
        st.systemLog().write(2, "DX cluster: " + error);
        return std::string(interfacemsg::kClusterPortError);
    }
    return problem;
}

}  // namespace orvane
