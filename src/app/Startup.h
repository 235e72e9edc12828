// The start-up sequence, run once when the main window is on screen. Each step is a place
// where the subsystem it names plugs in; fatal steps end the program after their message.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/PrinterChoice.h"

namespace orvane {

class Station;
struct FileLoadEvent;

// What the sequence needs of the window layer.
class StartupUi {
public:
    virtual ~StartupUi() = default;
    virtual void setCaption(const std::string& caption) = 0;
    // The directory chooser; nullopt when cancelled.
    virtual std::optional<std::string> chooseDirectory(const std::string& title, const std::string& start) = 0;
    virtual void setStatusTexts(const std::string& date, const std::string& time, const std::string& network) = 0;
    // Settings could not be loaded: the messages window stays open.
    virtual void keepMessagesOpen() = 0;
    // Called on the loader's thread: the window queues it to the main thread (HandleLoaderEvent
    // there) and never waits for it, since the shutdown waits for the loader.
    virtual void loaderEvent(const FileLoadEvent& event) { (void)event; }
    // A first start: the own station's settings are entered (the own call at least).
    virtual void openOwnStationSettings() {}
    // The printers of this computer (start-up step 18).
    virtual InstalledPrinters installedPrinters() { return {}; }
};

// Exit: a fatal case ended the start (exit code 1). Finished: the program did what was asked
// and ends normally, as after the switch help (exit code 0).
enum class StartupResult { Running, Exit, Finished };

// "Orvane 6.18  - CALL" (the version suffix is empty), " - OPERATOR" when one is set.
std::string MainCaption(const Station& station);

// The folder used when the command line names none: $ORVANE_HOME, else ~/Orvane.
std::string DefaultWorkingDirectory();

StartupResult RunStartup(Station& station, StartupUi& ui, const std::vector<std::string>& args,
                         const std::string& programDirectory);

// Shutdown in its order; nothing is saved after a fatal start.
void RunShutdown(Station& station);

// The main thread's part of a loader event: the counts as start-up lines, the box of the
// collected log errors (OK and Ignore; Ignore ends further boxes) and a memory error.
void HandleLoaderEvent(Station& station, const FileLoadEvent& event, bool& errorsIgnored);

}  // namespace orvane
