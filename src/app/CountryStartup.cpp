/*
 * Runs the country-file start step. It installs the delivered file and builds shared country data
 * from the station's services, then imports the file. Only when the import succeeds does it hand
 * the data to the station and install log hooks over it.
 */
#include "app/CountryStartup.h"

#include <memory>

#include "base/StartupLog.h"
#include "app/Station.h"
#include "country/CountryData.h"
#include "country/CountryFileParser.h"
#include "country/CountryImport.h"
#include "country/CountryLogHooks.h"
#include "country/CountryMessages.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

bool LoadCountryFile(Station& st) {
    InstallDeliveredCountryFile(st.fs(), st.startup(), st.programDirectory, st.workingDirectory);
    auto data = std::make_shared<CountryData>(st.fs(), st.messages(), st.startup(), st.progress(), st.workingDirectory);
    data->setOwnStation(st.ownCall);
    // On failure the station's country data and hooks are left as they were.
    if (!ImportCountryFile(*data)) return false;
    st.countryData = data;
    st.setCountryHooks(std::make_unique<CountryLogHooks>(data));
    return true;
}

}  // namespace orvane
