// The printer of the "&Printer" settings entry: the name kept in the settings and the printer
// the program prints to, chosen at start-up among the installed ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class Station;

inline constexpr std::string_view kNoPrinterInstalled = "No printer installed.";

// The printers of this computer, as the platform names them (Windows-1252 bytes).
struct InstalledPrinters {
    std::vector<std::string> names;
    std::string systemDefault;  // empty when the platform names none
};

// The printer to print to: the configured one when installed, else the system's default, else
// the first installed one; empty when none is installed. A name longer than the settings keep
// is stored cut, so a cut name still finds the one printer it was cut from.
std::string SelectPrinter(std::string_view configured, const InstalledPrinters& installed);

// Start-up step 18: selects the printer; "No printer installed." (level 0) when there is none.
void SelectStartupPrinter(Station& station, const InstalledPrinters& installed);

// The printer chosen in the set-up dialog: kept in the settings (cut to 50 characters) to be
// saved at the end, and selected as at start-up. An empty name stands for the system's default.
void SetPrinter(Station& station, std::string_view name, const InstalledPrinters& installed);

}  // namespace orvane
