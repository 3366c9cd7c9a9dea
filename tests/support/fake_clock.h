#pragma once

#include "shared/time/clock.h"

// A clock that stands still until a test moves it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(Instant start = Instant{}) : _now(start) {}

    Instant now() const override { return _now; }
    void set(Instant instant) { _now = instant; }
    void advance(std::chrono::microseconds by) { _now += by; }

private:
    Instant _now;
};
