/*
 * Chooses a printer from the installed list through a fixed order of fallbacks and records the
 * user's choice in the settings. Start-up and the set-up dialog both go through SelectPrinter, so
 * they fall back the same way.
 */
#include "app/PrinterChoice.h"

#include <algorithm>

#include "app/Settings.h"
#include "base/StartupLog.h"
#include "app/Station.h"

namespace orvane {

namespace {

bool Installed(const InstalledPrinters& installed, std::string_view name) {
    return std::find(installed.names.begin(), installed.names.end(), name) != installed.names.end();
}

}  // namespace

std::string SelectPrinter(std::string_view configured, const InstalledPrinters& installed) {
    if (installed.names.empty()) return {};
    if (!configured.empty()) {
        if (Installed(installed, configured)) return std::string(configured);
        // Only a name exactly kPrinterNameMax long may have been cut when stored, so only then
        // does a longer installed name that begins with it count.
        if (configured.size() == kPrinterNameMax) {
            // Only an unambiguous completion: two printers sharing the first 50 characters
            // leave the choice to the default rather than to chance.
            const std::string* match = nullptr;
            int count = 0;
            for (const std::string& name : installed.names)
                if (name.size() > kPrinterNameMax && name.starts_with(configured)) {
                    match = &name;
                    ++count;
                }
            if (count == 1) return *match;
        }
    }
    // The system default is used only when it also appears in the installed list.
    if (!installed.systemDefault.empty() && Installed(installed, installed.systemDefault))
        return installed.systemDefault;
    // Not empty here, because an empty list returned at the top.
    return installed.names.front();
}

void SelectStartupPrinter(Station& st, const InstalledPrinters& installed) {
    st.printer = SelectPrinter(st.settings.printerName, installed);
    // st.printer is still assigned, empty, before the remark is added.
    if (installed.names.empty()) st.startup().add(StartupLevel::Remark, std::string(kNoPrinterInstalled));
}

void SetPrinter(Station& st, std::string_view name, const InstalledPrinters& installed) {
    // Only the stored copy is cut. The selection uses the full name, so an exact match wins over
    // any completion.
    const std::string kept(name.substr(0, kPrinterNameMax));
    st.printer = SelectPrinter(name, installed);
    // Choosing the stored name again leaves settingsChanged untouched.
    if (kept == st.settings.printerName) return;
    st.settings.printerName = kept;
    st.settingsChanged = true;
}

}  // namespace orvane
