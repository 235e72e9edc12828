// The main window's menu tree as one table: caption (with "&" for the access key), object
// name and parent of every entry, with the rules that enable it. Entries whose function is
// built are bound to it; the others stay in the tree, disabled, saying they are not available
// yet, so that each function only has to bind its entry when it arrives.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace orvane {

namespace menuflag {
inline constexpr unsigned kSubmenu = 1;        // has entries of its own
inline constexpr unsigned kNeedsLogs = 2;      // disabled until the loader has read all logs
inline constexpr unsigned kNotQslOnly = 4;     // disabled in the QSL-only mode
inline constexpr unsigned kThreadsOnly = 8;    // visible only with the switch "-THREADS"
inline constexpr unsigned kRecordFolder = 16;  // enabled when the folder "RECORD" exists
inline constexpr unsigned kCheckable = 32;     // shows the state of its function
// Disabled while the network runs: the entry changes or rewrites logs that the network keeps
// in step by record index and key.
inline constexpr unsigned kNotNetwork = 64;
}  // namespace menuflag

struct MainMenuEntry {
    const char* caption;
    const char* name;    // object name; a submenu's name ends in "Menu", an action's in "Click"
    const char* parent;  // "" for the menu bar
    unsigned flags = 0;
};

inline constexpr const char* kNotAvailableYet = "Not available yet.";

// The whole tree, parents before their entries, in menu order.
const std::vector<MainMenuEntry>& MainMenuTable();

class MainMenu final : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(QMenuBar& bar);
    // The start-up switches "-ONLYQSL"/"-QSL" and "-THREADS", known once the start-up read them.
    void setSwitches(bool qslOnly, bool threads);

    // Makes the entry available and calls f when it is chosen.
    void bind(const QString& name, std::function<void()> f);
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    bool bound(const QString& name) const { return handlers_.count(name) != 0; }

    void setLogsLoaded(bool loaded);
    bool logsLoaded() const { return logsLoaded_; }
    // The network sets it when it starts and stops: the entries that change or rewrite logs are
    // disabled meanwhile, and the network's entry reads "Stop" instead of "Start".
    void setNetworkOn(bool on);
    bool networkOn() const { return networkOn_; }
    // Checked on opening the "Help" menu.
    void setRecordFolder(bool exists);
    // Whether the rules (load, network, QSL-only, folder) allow the entry, built or not.
    bool allowed(const QString& name) const;

private:
    void refresh();

    struct Item {
        MainMenuEntry entry;
        QAction* action;
        QMenu* menu;
    };
    std::vector<Item> items_;
    std::map<QString, std::size_t> byName_;
    std::map<QString, std::function<void()>> handlers_;
    bool qslOnly_ = false;
    bool logsLoaded_ = false;
    bool recordFolder_ = false;
    bool networkOn_ = false;
};

}  // namespace orvane
