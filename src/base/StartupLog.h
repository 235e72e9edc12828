// The lines of the "Start Up Messages" window: level 0 remark, 1 warning, 2 error.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace orvane {

struct StartupLine {
    int level = 0;
    std::string text;
};

class StartupLog {
public:
    virtual ~StartupLog() = default;
    virtual void add(int level, std::string text) = 0;
};

// Keeps the lines for whoever shows them; the highest level decides the window's colour.
class StartupLines final : public StartupLog {
public:
    void add(int level, std::string text) override {
        std::lock_guard lock(mutex_);
        if (level > highest_) highest_ = level;
        lines_.push_back({level, std::move(text)});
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
