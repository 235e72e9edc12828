// The lines of the "Start Up Messages" window: remarks, warnings and errors.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace orvane {

enum class StartupLevel : int { Remark = 0, Warning = 1, Error = 2 };

struct StartupLine {
    int level = 0;
    std::string text;
};

class StartupLog {
public:
    virtual ~StartupLog() = default;
    virtual void add(StartupLevel level, std::string text) = 0;
};

// Keeps the lines for whoever shows them; the highest level decides the window's colour.
class StartupLines final : public StartupLog {
public:
    void add(StartupLevel level, std::string text) override {
        std::lock_guard lock(mutex_);
        const int value = static_cast<int>(level);
        if (value > highest_) highest_ = value;
        lines_.push_back({value, std::move(text)});
    }
    std::vector<StartupLine> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int highestLevel() const {
        std::lock_guard lock(mutex_);
        return highest_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<StartupLine> lines_;  // guarded by mutex_
    int highest_ = -1;                // guarded by mutex_
};

}  // namespace orvane
