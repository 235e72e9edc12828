// Long work shows the progress window; the smallest part of it, the hourglass, is here.
#pragma once

namespace orvane {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void busy(bool on) = 0;  // hourglass cursor while a copy or a scan runs
};

class NullProgress final : public Progress {
public:
    void busy(bool) override {}
};

}  // namespace orvane
