/*
 * Drives the tutorial cards from the per-frame update. When a Tutorial race begins, the record of
 * shown stages is cleared and stage 0 goes up; whenever no card is up after that, the playfield's
 * items are searched for a kind not shown yet. Putting up a stage hides the others, restarts the
 * timer and marks it as seen, which is what stops a kind from showing twice in one race.
 */
#include "src/ui/clTutorial.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clItem.h"

engine::Ref<clTutorial> clTutorial::instance;  // kept across resets: a weak handle

void clTutorial::onStart() {
  activeStage = -1;
  for (auto& stage : stages)
    if (stage) stage->setActive(false);
  // Must be as long as stages: mItemInView checks an item's id against stages.size() and then
  // indexes pSeen with it.
  pSeen.assign(stages.size(), false);
}

// With -1 no index matches, so all cards are hidden and nothing is marked as seen.
void clTutorial::mShowStage(int aStage) {
  for (int i = 0; i < int(stages.size()); ++i)
    if (stages[size_t(i)]) stages[size_t(i)]->setActive(i == aStage);
  activeStage = aStage;
  pShownTime = 0;
  if (aStage >= 0 && aStage < int(pSeen.size())) {
    pSeen[size_t(aStage)] = true;
    engine::log("Tutorial: stage " + std::to_string(aStage));
  }
}

int clTutorial::mItemInView(engine::Vector3 aFrom, engine::Vector3 aGoal) const {
  engine::Transform* folder = clGameRefs::pPlayfield
                                  ? clGameRefs::pPlayfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_ITEM)
                                  : nullptr;
  if (!folder) return -1;
  engine::Vector3 ahead = aGoal - aFrom;
  const float length = ahead.magnitude();
  if (length <= 0) return -1;
  ahead = ahead / length;
  for (int i = 0; i < folder->childCount(); ++i) {
    engine::Transform* t = folder->child(i);
    if (!t || !t->object().activeInHierarchy()) continue;
    const clItem* item = t->object().getComponent<clItem>();
    if (!item || item->pID < 1 || item->pID >= int(stages.size())) continue;
    if (pSeen[size_t(item->pID)]) continue;
    // Distance along the line to the goal, sideways offset ignored: an item 10 ahead and 5 to the
    // side counts as 10, one behind is negative. The first match in child order is returned, not
    // the nearest.
    const float along = engine::Vector3::dot(t->position() - aFrom, ahead);
    if (along > 0 && along < cSEE_DISTANCE) return item->pID;
  }
  return -1;
}

void clTutorial::onUpdate() {
  const bool tutorial = clGameData::pGame.pMode == clGameData::enGameMode::Tutorial;
  const bool running = clGameData::pGame.pRunning && tutorial;
  // True just on the frame the race starts; pWasRunning is updated below, after this test.
  if (running && !pWasRunning) {
    pSeen.assign(stages.size(), false);
    mShowStage(0);
  }
  pWasRunning = running;
  if (!running) {
    if (activeStage >= 0) mShowStage(-1);
    return;
  }
  // The cards step aside while the race is paused (the pause card is in front).
  const bool paused = engine::time().timeScale == 0;
  // Equal flags mean the card is in the wrong state (up while paused, or down while running), so
  // setActive is called on a change and not every frame.
  if (activeStage >= 0 && stages[size_t(activeStage)] && stages[size_t(activeStage)]->activeSelf() == paused)
    stages[size_t(activeStage)]->setActive(!paused);
  pShownTime += engine::time().deltaTime;
  const float stay = activeStage == 0 ? cSTEER_TIME : cCARD_TIME;
  if (activeStage >= 0 && pShownTime < stay) return;
  if (activeStage >= 0) mShowStage(-1);
  const int kind = mItemInView(clGameData::pPlayer.pPosition, clGameData::pStage.pTargetGoal);
  if (kind > 0) mShowStage(kind);
}

void clTutorial::HideAndDestroy() {
  if (!instance) return;
  engine::destroy(&instance->object(), 0.1f);
  // Forgotten at once, though the object lives 0.1 s longer, so a second call in that time does
  // nothing.
  instance.reset();
}
