/*
 * Packs references to the station's services, tables and settings into the service struct of each
 * subsystem, so each subsystem sees only the part of the station it uses. Every function reads the
 * station at the moment it is called. The ADIF import adds its country lookups only when a loaded
 * country file is present. The contest entry sets its station values field by field after the base
 * fields.
 */
#include "app/StationServices.h"

#include "app/Station.h"
#include "country/CountryData.h"
#include "exchange/CountryLookups.h"

namespace orvane {

OldLogServices OldLogServicesOf(Station& st) {
    return {st.fs(), st.messages(), st.startup(), st.logs(), st.workingDirectory, st.stationNumber, &st.progress()};
}

OwnNotesServices OwnNotesServicesOf(Station& st) {
    return {st.fs(), st.messages(), st.workingDirectory, st.lists()};
}

QsoEntryServices QsoEntryServicesOf(Station& st) {
    // op is a reference, so the nested group takes its values from the active operator's section,
    // not from the chief's saved one.
    OperatorSection& op = st.operatorSection;
    return {st.fs(),
            st.messages(),
            st.clock(),
            st.logs(),
            st.worked(),
            st.lists(),
            st.countryData,
            st.names,
            st.stationNumber,
            st.workingDirectory,
            {op.qsoOptions, op.qsoBand, op.qsoMode, op.powerW, st.settings.lastFrequency, st.operatorName,
             st.switches.simpleZero, op.workedSearch}};
}

LogEditServices LogEditServicesOf(Station& st) {
    return {st.logs(),   st.messages(),           st.clock(),       st.lists(),
            st.countryData, st.operatorSection.powerW, st.operatorName, st.stationNumber, &st.worked()};
}

GroupModifyServices GroupModifyServicesOf(Station& st) {
    return {st.logs(), st.fs(), st.messages(), st.progress()};
}

AdifImportServices AdifImportServicesOf(Station& station) {
    AdifImportServices services{station.logs(), station.fs(), station.messages(), station.progress(),
                                station.worked(), {}, {}};
    // Each lambda captures its own shared_ptr, keeping the country data alive as long as the
    // services. When there is no country file, or it is not loaded, the three lookups stay empty.
    if (std::shared_ptr<const CountryData> country = station.countryData; country && country->loaded()) {
        services.entityOfDxcc = [country](int dxcc) { return EntityOfDxcc(*country, dxcc); };
        services.resolveCall = [country](const std::string& call) { return ResolveCallCountry(*country, call); };
        services.dxccOfPrefix = [country](std::string_view prefix) { return DxccOfPrefix(*country, prefix); };
    }
    return services;
}

AdifImportResult ImportAdif(Station& station, const std::string& path, const AdifImportOptions& options,
                            AdifImportUi& ui) {
    // The services are built anew for each import, so the country lookups match the country file
    // loaded at that moment.
    return ImportAdif(AdifImportServicesOf(station), path, options, ui);
}

ContestEntryServices ContestEntryServicesOf(Station& station, const CountryTables& tables) {
    ContestEntryServices s{station.messages(), station.clock(), station.logs(), tables, station.ownCall,
                           station.operatorName};
    s.powerW = station.operatorSection.powerW;
    s.ownLocator = station.operatorSection.ownLocator;
    // The network number is copied in here so the contest entry stamps its QSOs the way the log
    // store stamps appends.
    s.stationNumber = station.stationNumber;
    s.autoChangeTrx = station.contestAutoChangeTrx;
    return s;
}

}  // namespace orvane
