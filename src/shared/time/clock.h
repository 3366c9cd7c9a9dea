#pragma once

#include <chrono>

// A point in time with the microsecond precision that ids and time stamps need.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

// The one source of "now", injectable so tests can fix the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Instant now() const = 0;
};

class SystemClock final : public Clock {
public:
    Instant now() const override
    {
        return std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now());
    }
};
