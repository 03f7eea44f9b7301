#include "src/race/clRaceTally.h"

#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "src/race/clRaceScene.h"

std::string clRaceTally::mSummary() const {
  int wins = 0;
  for (const auto& [stage, count] : pStages) wins += count.pWins;
  char line[160];
  std::snprintf(line, sizeof line, "races: %d, wins: %d (%.0f%%), mean race time: %.2f s", pRaces, wins,
                pRaces > 0 ? 100.0 * wins / pRaces : 0.0, pRaces > 0 ? double(pTotalTime) / pRaces : 0.0);
  std::string out = line;
  for (const auto& [stage, count] : pStages) {
    std::snprintf(line, sizeof line, "\nstage %d: %d of %d won, mean race time %.2f s", stage, count.pWins,
                  count.pRaces, count.pRaces > 0 ? double(count.pTime) / count.pRaces : 0.0);
    out += line;
  }
  return out;
}

void clRaceTally::mRecord(int aStage, bool aWon, float aRaceTime) {
  ++pRaces;
  pTotalTime += aRaceTime;
  stStageCount& s = pStages[aStage];
  ++s.pRaces;
  s.pTime += aRaceTime;
  if (aWon) ++s.pWins;
  if (pRaceLimit > 0 && pRaces >= pRaceLimit && !pPrinted) {
    pPrinted = true;
    std::printf("%s\n", mSummary().c_str());
    std::fflush(stdout);
    engine::log("clRaceTally: " + std::to_string(pRaces) + " races played");
    if (engine::Scene* scene = engine::Scene::current()) scene->quit();
  }
}

void clRaceTally::onStart() {
  clRaceScene* scene = getComponent<clRaceScene>();
  if (!scene) {
    engine::log("WARNING: clRaceTally -> no race scene to listen to");
    return;
  }
  scene->pOnRaceOver = [this](const clRaceScene::stRaceRecord& aRecord) {
    mRecord(aRecord.pStage, aRecord.pWon, aRecord.pTime);
  };
}
