#pragma once
// What lives as long as the process rather than a scene (launch options, the clock, the template
// cache, the game's data and references, a "said it once" flag...), and the way each goes back to
// how a fresh process has it. A test run builds many scenes in one process; resetting between
// tests keeps one test from seeing what another left behind.
//
// Each piece of such state registers its reset where it is defined, naming the variables it
// puts back:
//
//   namespace {
//   bool toldSilent = false;
//   }
//   QUORVANE_PROCESS_STATE(toldSilent) { toldSilent = false; }
//
// State that must outlive the resets says why on its line or the line above
// ("// kept across resets: ids are never reused"). A test (tools/check_process_state.py) finds
// statics and globals in engine/, src/ and app/ that do neither.
namespace engine {

// Puts back every piece of process-wide state the program holds (every registered reset).
void resetProcessState();

// One registered reset; QUORVANE_PROCESS_STATE makes them.
class ProcessStateReset {
 public:
  ProcessStateReset(const char* names, void (*reset)());
};

}  // namespace engine

#define QUORVANE_PROCESS_STATE_JOIN2(a, b) a##b
#define QUORVANE_PROCESS_STATE_JOIN(a, b) QUORVANE_PROCESS_STATE_JOIN2(a, b)
#define QUORVANE_PROCESS_STATE(...)                                                      \
  static void QUORVANE_PROCESS_STATE_JOIN(quorvaneProcessStateReset, __LINE__)();        \
  [[maybe_unused]] static const ::engine::ProcessStateReset QUORVANE_PROCESS_STATE_JOIN( \
      quorvaneProcessStateEntry, __LINE__)(                                              \
      #__VA_ARGS__, &QUORVANE_PROCESS_STATE_JOIN(quorvaneProcessStateReset, __LINE__));  \
  static void QUORVANE_PROCESS_STATE_JOIN(quorvaneProcessStateReset, __LINE__)()
