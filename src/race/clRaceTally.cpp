/*
 * Adds up finished races and frame times and turns both into a text report. Races arrive through
 * mRecord, which also notes the template counts at the end of the first one; frames are measured
 * on their own in onUpdate. When the race limit is reached, mRecord prints the summary and the
 * performance figures once and asks the scene to quit.
 */
#include "src/race/clRaceTally.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#if defined(__linux__)
#include <sys/resource.h>
#endif

#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

std::string clRaceTally::mSummary() const {
  int wins = 0;
  float longest = 0;
  // The overall wins and longest time are derived from the stage entries, so they agree with the
  // stage lines below.
  for (const auto& [stage, count] : pStages) {
    wins += count.pWins;
    longest = std::max(longest, count.pLongest);
  }
  char line[160];
  std::snprintf(line, sizeof line, "races: %d, wins: %d (%.0f%%), mean race time: %.2f s, longest %.2f s",
                pRaces, wins, pRaces > 0 ? 100.0 * wins / pRaces : 0.0,
                pRaces > 0 ? double(pTotalTime) / pRaces : 0.0, double(longest));
  // Copied out because the same buffer is written again for each stage. The map gives the stages
  // in ascending order.
  std::string out = line;
  for (const auto& [stage, count] : pStages) {
    std::snprintf(line, sizeof line,
                  "\nstage %d: %d of %d won (%.0f%%), mean race time %.2f s, longest %.2f s", stage,
                  count.pWins, count.pRaces, count.pRaces > 0 ? 100.0 * count.pWins / count.pRaces : 0.0,
                  count.pRaces > 0 ? double(count.pTime) / count.pRaces : 0.0, double(count.pLongest));
    out += line;
  }
  return out;
}

void clRaceTally::mRecord(int aStage, bool aWon, float aRaceTime) {
  ++pRaces;
  pTotalTime += aRaceTime;
  // The first race on a stage creates its entry here with zero counts.
  stStageCount& s = pStages[aStage];
  ++s.pRaces;
  s.pTime += aRaceTime;
  s.pLongest = std::max(s.pLongest, aRaceTime);
  if (aWon) ++s.pWins;
  if (!pFirstRaceDone) {
    pFirstRaceDone = true;
    pAfterFirstRace = engine::instantiationCounts();
  }
  // The race just finished is already counted, so with a limit of 3 the third call prints.
  // pPrinted keeps a further race, ending before the program does, from printing again.
  if (pRaceLimit > 0 && pRaces >= pRaceLimit && !pPrinted) {
    pPrinted = true;
    std::printf("%s\n%s\n", mSummary().c_str(), mPerformance().c_str());
    std::fflush(stdout);
    engine::log("clRaceTally: " + std::to_string(pRaces) + " races played");
    if (engine::Scene* scene = engine::Scene::current()) scene->quit();
  }
}

// Frames are timed on the wall clock from one update to the next: in a window that is the
// frame as the player sees it; headless it is the work of one frame.
void clRaceTally::onUpdate() {
  // A steady clock does not jump when the system time is changed.
  const auto now = std::chrono::steady_clock::now();
  ++pFrames;
  if (pFrames == 1) pFirstFrame = now;
  const float sinceStart = std::chrono::duration<float>(now - pFirstFrame).count();
  const float frame = std::chrono::duration<float>(now - pLastFrame).count();
  pLastFrame = now;
  // Set before the return below, so the wall time includes the first second.
  pWallTime = sinceStart;
  // The difference is the moment the frame began: one running from 0.9 s to 1.3 s is left out
  // whole. The first frame has no earlier one to measure from, so its length must not be used.
  if (pFrames == 1 || sinceStart - frame < 1.0f) return;  // the first second loads and warms up
  ++pPacedFrames;
  pPacedTime += frame;
  pLongestFrame = std::max(pLongestFrame, frame);
  if (frame > 0.025f) ++pSlowFrames;
}

std::string clRaceTally::mPerformance() const {
  char line[200];
  std::snprintf(
      line, sizeof line,
      "frames: %d; after the first second: %.1f frames per second, longest frame %.1f ms, %d over 25 ms",
      pFrames, pPacedTime > 0 ? double(pPacedFrames) / double(pPacedTime) : 0.0,
      double(pLongestFrame) * 1000.0, pSlowFrames);
  std::string out = line;
#if defined(__linux__)
  rusage use{};
  if (getrusage(RUSAGE_SELF, &use) == 0) {
    // User and system time together, with the microseconds scaled to seconds: 3 s of it over 2 s
    // of wall time prints as 1.50 cores.
    const double cpu = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                       double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
    const double wall = double(pWallTime);
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024.
    std::snprintf(line, sizeof line,
                  "\ncpu: %.2f s over %.2f s of wall time (%.2f cores), peak memory %.1f MB", cpu, wall,
                  wall > 0 ? cpu / wall : 0.0, double(use.ru_maxrss) / 1024.0);
    out += line;
  }
#endif
  int64_t later = 0;
  std::string which;
  for (const auto& [label, count] : engine::instantiationCounts()) {
    auto it = pAfterFirstRace.find(label);
    // A template first used after the snapshot counts in full; one at 3 then and 5 now adds 2.
    const int64_t extra = count - (it == pAfterFirstRace.end() ? 0 : it->second);
    // Before a first race has ended the snapshot is empty, and every template would pass as a
    // later one.
    if (extra <= 0 || !pFirstRaceDone) continue;
    later += extra;
    which += " " + label + " x" + std::to_string(extra);
  }
  out += "\ntemplates instantiated after the first race: " + std::to_string(later) + which;
  return out;
}
