#pragma once
// Where time comes from. The frame loop, the random reseeding and timers read the installed
// clock, so a test or a seeded run can make them repeatable by installing a manual clock.
#include <cstdint>
#include <optional>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary start, monotonic.
  virtual double seconds() const = 0;
  // A value that changes between calls, used to reseed the random generator.
  virtual uint64_t seedTicks() = 0;
};

// Real time. Unseeded, seedTicks mixes the time with the system's entropy; given a seed (a
// window run with --seed), seedTicks is the seeded sequence of a ManualClock instead.
class SystemClock final : public Clock {
 public:
  SystemClock();
  explicit SystemClock(std::optional<uint64_t> seed);
  double seconds() const override;
  uint64_t seedTicks() override;

 private:
  double start_;
  std::optional<uint64_t> seed_;
  uint64_t draws_ = 0;
};

// Advances only when told; seedTicks derives from a fixed seed and a counter.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(uint64_t seed = 1) : seed_(seed) {}
  double seconds() const override { return now_; }
  uint64_t seedTicks() override { return seed_ * 0x9E3779B97F4A7C15ull + (++draws_); }
  void advance(double dt) { now_ += dt; }
  void set(double t) { now_ = t; }

 private:
  double now_ = 0;
  uint64_t seed_;
  uint64_t draws_ = 0;
};

// The process-wide clock (a SystemClock unless replaced). Not owned by the caller.
Clock& clock();
// Installs a clock; nullptr restores the system clock. The caller keeps it alive.
void setClock(Clock* c);

}  // namespace engine
