#include "contest/AdifContestImport.h"

#include <map>

#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "contest/ContestScoring.h"
#include "contest/ContestStem.h"
#include "contest/EntityZones.h"
#include "country/ResolveCall.h"
#include "exchange/AdifEncoding.h"

namespace orvane {

namespace {

std::string FieldOf(const std::vector<AdifField>& fields, std::string_view name) {
    for (const AdifField& f : fields)
        if (f.name == name) return UpperText(TrimBlanks(f.value));
    return {};
}

template <typename Bits>
std::uint8_t OnlyZone(const Bits& zones) {
    if (zones.count() != 1) return 0;
    for (std::size_t z = 0; z < zones.size(); ++z)
        if (zones.test(z)) return static_cast<std::uint8_t>(z);
    return 0;
}

}  // namespace

AdifContestRead ReadAdifContests(std::string_view text, const AdifReadContext& context,
                                 const std::function<AdifErrorAnswer(const std::string&)>& onError) {
    AdifContestRead result;
    Utf8Detector detector;
    detector.feed(text);
    AdifReader reader(context);
    reader.setUtf8(detector.utf8());
    std::map<std::string, std::size_t> groupOf;
    bool ask = true;
    std::size_t pos = 0;
    QsoRecord rec;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string line(text.substr(pos, end - pos));
        std::string_view lineEnd = last ? std::string_view() : std::string_view("\n");
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            if (!last) lineEnd = "\r\n";
        }
        pos = end + 1;
        bool error = false;
        while (reader.ReadAdifRecord(line, false, rec, error, lineEnd)) {
            lineEnd = {};
            if (error) {
                if (ask) {
                    const AdifErrorAnswer a = onError(AdifInputErrorQuestion(line));
                    if (a == AdifErrorAnswer::Abort) {
                        result.aborted = true;
                        result.groups.clear();
                        return result;
                    }
                    if (a == AdifErrorAnswer::SkipAll) ask = false;
                }
                result.skipped.push_back(line);
            } else {
                const std::vector<AdifField>& fields = reader.fields();
                std::string key = FieldOf(fields, "CONTEST_ID");
                if (key.empty() || key == "NO EVENT") key = std::string(kNoContestGroup);
                auto [it, added] = groupOf.emplace(key, result.groups.size());
                if (added) {
                    AdifContestGroup g;
                    g.key = key;
                    g.ownCall = FieldOf(fields, "STATION_CALLSIGN");
                    if (g.ownCall.empty()) g.ownCall = FieldOf(fields, "OPERATOR");
                    g.ownLocator = FieldOf(fields, "MY_GRIDSQUARE");
                    result.groups.push_back(std::move(g));
                }
                // Contest loggers write the whole exchange into the string fields.
                if (std::string srx = FieldOf(fields, "SRX_STRING"); !srx.empty()) rec.rcvdNr.assign(srx.substr(0, 19));
                if (std::string stx = FieldOf(fields, "STX_STRING"); !stx.empty()) rec.sentNr.assign(stx.substr(0, 19));
                result.groups[it->second].records.push_back(rec);
            }
            line.clear();
            error = false;
        }
        if (last) break;
    }
    return result;
}

std::optional<ContestSelection> ImportSelection(const ContestDescriptor& contest, const std::vector<QsoRecord>& records,
                                                int wantedMode, int wantedBand, std::string& reason) {
    if (records.empty()) {
        reason = "The log holds no QSO.";
        return std::nullopt;
    }
    if (contest.isCheckLog()) {
        reason = "A check log has no contest to score by: choose the contest.";
        return std::nullopt;
    }
    int mode = wantedMode;
    if (mode < 0) {
        int cls = -1;
        for (const QsoRecord& r : records) {
            const int c = ContestModeClass(r.mode);
            if (cls < 0) cls = c;
            else if (cls != c) cls = kContestModeMixed;
        }
        mode = cls < 0 ? kContestModeMixed : cls;
    }
    if (!contest.hasMode(mode)) {
        if (contest.hasMode(kContestModeMixed)) mode = kContestModeMixed;
        else
            for (int m = 0; m < kContestModeCount; ++m)
                if (contest.hasMode(m)) {
                    mode = m;
                    break;
                }
    }
    int band = kAllContestBands;
    if (wantedBand >= 0 && contest.bandSelectable && contest.hasBand(wantedBand)) {
        bool allOnIt = true;
        for (const QsoRecord& r : records) allOnIt = allOnIt && ContestBandOfBand(r.band) == wantedBand;
        if (allOnIt) band = wantedBand;
    }
    if (band == kAllContestBands && !contest.hasBand(kAllContestBands)) {
        for (int b = 0; b < kContestBandCount - 1; ++b)
            if (contest.hasBand(b)) {
                band = b;
                break;
            }
        if (!contest.bandSelectable && contest.bands != (1u << band)) band = kAllContestBands;
    }
    const QsoDate first = records.front().date;
    if (first.year < 1951 || first.year > 2050) {
        reason = "Wrong year " + std::to_string(first.year) + " of the first QSO.";
        return std::nullopt;
    }
    int period = 0;
    if (contest.periods) {
        // The period the first QSO's month names, else the first period the contest has.
        if (first.month >= 1 && first.month <= 12 && !(*contest.periods)[first.month - 1u].empty()) period = first.month;
        for (int slot = 1; period == 0 && slot <= 12; ++slot)
            if (!(*contest.periods)[static_cast<std::size_t>(slot - 1)].empty()) period = slot;
    }
    ContestSelection s;
    s.descriptor = &contest;
    s.mode = mode;
    s.band = band;
    s.numbering = kNumberingPrivate;
    s.realTime = false;
    s.stem = ComposeStem(StemCode(contest, period), first.year, mode, band, kNumberingPrivate);
    return s;
}

OwnStation OwnStationOfGroup(const AdifContestGroup& group, const ContestDescriptor& contest,
                             const CountryTables& tables, std::string_view fallbackCall) {
    OwnStation own;
    own.call = group.ownCall.empty() ? UpperText(TrimBlanks(fallbackCall)) : group.ownCall;
    ResolveCall(tables, own.call, "", own.country, contest.countryList, nullptr);
    if (IsValidLocator(group.ownLocator)) {
        own.locator = group.ownLocator;
        own.positionKnown = LocatorToPosition(own.locator, own.longitude, own.latitude);
    }
    return own;
}

std::vector<QsoRecord> AdifContestRecords(const AdifContestGroup& group, const ContestDescriptor& contest,
                                          const OwnStation& own, const CountryTables& tables, long& uncertain) {
    uncertain = 0;
    ContestScorer scorer(CheckContext{&contest, own});
    const EntityZones zones(tables);
    const bool vhf = IsVhf(contest);
    std::vector<QsoRecord> out;
    out.reserve(group.records.size());
    for (QsoRecord r : group.records) {
        CountryResult worked;
        ResolveCall(tables, r.callSign.view(), r.locator.view(), worked, contest.countryList, nullptr);
        zones.widen(worked);
        const bool certain = (worked.status == kResolved || worked.status == kResolvedPortable) && !worked.prefix.empty();
        if (certain) {
            r.country.assign(worked.prefix);
            r.continent = worked.continent;
            if (r.cq == 0) r.cq = OnlyZone(worked.cqZones);
            if (r.itu == 0) r.itu = OnlyZone(worked.ituZones);
        } else if (r.country.view().empty()) {
            ++uncertain;
            r.continent = r.cq = r.itu = 0;
        }
        r.countryState = r.country.view().empty() ? 1 : 0;
        r.remarks.assign("");
        r.ordinary = 0;
        if (vhf && TrimBlanks(r.rcvdNr.view()).size() <= 4 && TrimBlanks(r.locator.view()).size() == 6)
            r.rcvdNr.assign(std::string(TrimBlanks(r.rcvdNr.view())) + " " + std::string(TrimBlanks(r.locator.view())));
        r.points = 0;
        r.contMult1.assign("");
        r.contMult2.assign("");
        (void)scorer.add(r, worked);
        out.push_back(r);
    }
    return out;
}

}  // namespace orvane
