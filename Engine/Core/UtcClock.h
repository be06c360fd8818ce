#pragma once
// Wall-clock source: seconds since 1970-01-01 00:00 UTC, with fraction.
// Injectable so tests can jump wall-clock time.
namespace eng {

class UtcClock {
public:
    virtual ~UtcClock() = default;
    virtual double NowSeconds() const = 0;
};

// The machine's clock.
class SystemUtcClock final : public UtcClock {
public:
    double NowSeconds() const override;
};

// A clock that only moves when told to (tests, simulations).
class FakeUtcClock final : public UtcClock {
public:
    // 2026-01-01 00:00:00 UTC unless told otherwise.
    explicit FakeUtcClock(double startSeconds = 1767225600.0) : _now(startSeconds) {}
    double NowSeconds() const override { return _now; }
    void Set(double seconds) { _now = seconds; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now;
};

}  // namespace eng
