// A whole headless `--autoplay` race of an early stage, as a separate process: start-up, the
// course build, the race with the steering bot, the outcome, the summary and the exit (target:
// under one second of wall time). Runs the game binary built beside the benchmarks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#ifndef QUORVANE_BINARY
#define QUORVANE_BINARY "quorvane"
#endif

namespace {

// Runs one command; its exit status, and its output in aOutput.
int run(const std::string& aCommand, std::string& aOutput) {
  aOutput.clear();
  FILE* p = ::popen((aCommand + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) aOutput.append(buf, n);
  int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_AutoplayRaceProcess(benchmark::State& state) {
  const int stage = int(state.range(0));
  const std::string dir = "/tmp/quorvane-bench-race-process";
  const std::string cmd = std::string(QUORVANE_BINARY) + " --headless --autoplay --races 1 --stage " +
                          std::to_string(stage) + " --data-dir " + dir;
  std::string out;
  int wins = 0, races = 0;
  for (auto _ : state) {
    std::remove((dir + "/profiles.dat").c_str());  // each run starts from a fresh profile
    auto t0 = std::chrono::steady_clock::now();
    int rc = run(cmd, out);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (rc != 0 || out.find("races: 1,") == std::string::npos) {
      state.SkipWithError(
          ("the race did not finish: " + out.substr(out.size() > 600 ? out.size() - 600 : 0)).c_str());
      return;
    }
    ++races;
    if (out.find("wins: 1 ") != std::string::npos) ++wins;
  }
  state.counters["bot_wins"] = wins;
  state.counters["races"] = races;
}
BENCHMARK(BM_AutoplayRaceProcess)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
