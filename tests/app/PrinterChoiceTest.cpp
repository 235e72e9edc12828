// The printer of the settings: which installed printer is printed to, and what the settings
// keep of a chosen one.
#include <gtest/gtest.h>

#include "TestStation.h"
#include "app/PrinterChoice.h"

namespace orvane {
namespace {

const std::string kLong50 = "Department printer on the second floor, room 2.14 ";  // 50 characters

TEST(PrinterChoice, ConfiguredWhenInstalledElseTheDefaultElseTheFirst) {
    ASSERT_EQ(kLong50.size(), 50u);
    const InstalledPrinters office{{"Office", "Laser", kLong50 + "(colour)"}, "Office"};
    struct Case {
        const char* name;
        std::string configured;
        InstalledPrinters installed;
        std::string expected;
    } const cases[] = {
        {"configured and installed", "Laser", office, "Laser"},
        {"configured gone: the default", "Plotter", office, "Office"},
        {"none configured: the default", "", office, "Office"},
        {"names are compared exactly", "laser", office, "Office"},
        {"no default named: the first", "Plotter", {{"Laser", "Office"}, ""}, "Laser"},
        {"a default that is not in the list", "", {{"Laser"}, "Gone"}, "Laser"},
        {"none installed", "Laser", {{}, ""}, ""},
        // The settings keep 50 characters: the cut name still finds its printer...
        {"cut name finds its printer", kLong50, office, kLong50 + "(colour)"},
        // ...unless two printers share those 50 characters.
        {"cut name of two printers", kLong50, {{kLong50 + "A", kLong50 + "B"}, "x"}, kLong50 + "A"},
        // A shorter name is no cut name: never completed.
        {"short name is not completed", "Las", office, "Office"},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectPrinter(c.configured, c.installed), c.expected) << c.name;
}

TEST(PrinterChoice, ChosenPrinterIsKeptCutAndSavedOnlyWhenItChanged) {
    TestStation t;
    const InstalledPrinters installed{{"Office", kLong50 + "(colour)"}, "Office"};
    SetPrinter(t.station, "Office", installed);
    EXPECT_EQ(t.station.printer, "Office");
    EXPECT_EQ(t.station.settings.printerName, "Office");
    EXPECT_TRUE(t.station.settingsChanged);

    t.station.settingsChanged = false;
    SetPrinter(t.station, "Office", installed);
    EXPECT_FALSE(t.station.settingsChanged);

    SetPrinter(t.station, kLong50 + "(colour)", installed);
    EXPECT_EQ(t.station.printer, kLong50 + "(colour)");
    EXPECT_EQ(t.station.settings.printerName, kLong50);
    EXPECT_TRUE(t.station.settingsChanged);

    // No printer named: the system's default is printed to, and the settings keep no name.
    SetPrinter(t.station, "", installed);
    EXPECT_EQ(t.station.printer, "Office");
    EXPECT_EQ(t.station.settings.printerName, "");
}

}  // namespace
}  // namespace orvane
