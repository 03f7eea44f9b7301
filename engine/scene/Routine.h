#pragma once
// Resumable routines: a function object that does one step of work each time it is called and
// says how long to wait before the next call. The frame loop resumes routines after the
// per-frame hooks, on the main thread. A routine's first step runs at once when it starts.
//
//   startRoutine([this, step = 0]() mutable -> Wait {
//     if (step++ == 0) { fadeOut(); return Wait::seconds(0.5f); }
//     finish(); return Wait::done();
//   });
#include <cstdint>
#include <functional>

namespace engine {

struct Wait {
  enum class Kind { NextFrame, Seconds, RealSeconds, Done };
  Kind kind = Kind::NextFrame;
  float seconds = 0;

  static Wait nextFrame() { return {Kind::NextFrame, 0}; }
  static Wait forSeconds(float s) { return {Kind::Seconds, s}; }          // scaled time
  static Wait forRealSeconds(float s) { return {Kind::RealSeconds, s}; }  // ignores time scale
  static Wait done() { return {Kind::Done, 0}; }
};

using Routine = std::function<Wait()>;
using RoutineId = uint64_t;

}  // namespace engine
