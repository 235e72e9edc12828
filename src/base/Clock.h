// UTC now. The system clock in the program, a settable one in tests (midnight, year change).
#pragma once

#include "base/DateTime.h"

namespace orvane {

class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    UtcTime now() const override;
};

}  // namespace orvane
