/*
 * Shows the race result by counting each score field up to its target, one field after another.
 * onStart prepares the targets and starting values, then onUpdate runs one state per update: wait
 * for the card, set up a field, step it until it reaches its target, and go idle when no field is
 * left. The buttons do not wait for the count, and willExit lets only the first press through.
 */
#include "src/ui/clSubVictory.h"

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/core/clRaceOutcome.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clMenuScaler.h"
#include "src/ui/clNotificationCenter.h"
#include "src/util/clAuxFunctions.h"

void clSubVictory::SpringInComponents() {
  if (pMainPivot) pMainPivot->SpringToShowingPosition(0);
  AttachShadow();
}

void clSubVictory::SpringOutComponents() {
  if (pMainPivot) pMainPivot->SpringToHiddenPosition(0);
  RemoveShadow();
}

void clSubVictory::RegisterObservers() {
  mAddObservers({&NTF::GO_MENU_BTN, &NTF::NEXT_BTN, &NTF::TRY_AGAIN_BTN});
}
void clSubVictory::UnRegisterObservers() {
  mRemoveObservers({&NTF::GO_MENU_BTN, &NTF::NEXT_BTN, &NTF::TRY_AGAIN_BTN});
}

engine::TextMesh* clSubVictory::mText(const std::vector<engine::Ref<engine::TextMesh>>& aList,
                                      int aIndex) const {
  // An index outside the list gives null, so a template may provide fewer texts than there are
  // fields; callers test for it.
  return aIndex >= 0 && aIndex < static_cast<int>(aList.size()) ? aList[aIndex].get() : nullptr;
}

void clSubVictory::ResetValueFields() {
  for (int i = 0; i < DATA_FIELD_COUNT; ++i) {
    dataBufferValues[i] = 0;
    if (engine::TextMesh* t = mText(pDataValues, i)) t->text = "0";
  }
}

void clSubVictory::NTF_NEXT_BTN() {
  if (willExit) return;
  willExit = true;
  if (clMenuManager* manager = clMenuManager::GetInstance()) manager->RequestClearMenu();
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventResultsBtContinue();
}

void clSubVictory::NTF_TRY_AGAIN_BTN() {
  if (willExit) return;
  willExit = true;
  if (clMenuManager* manager = clMenuManager::GetInstance()) manager->RequestClearMenu();
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventResultsBtRetry();
}

void clSubVictory::onStart() {
  elapsedTime = 0;
  willExit = false;
  // The best before this race and after it, from the race just taken.
  if (clRaceOutcome::pHasLast) pScore = {clRaceOutcome::pLast.pBestBefore, clRaceOutcome::pLast.pBest};
  // Positions here are the field indices that also address dataBufferValues and the text lists, so
  // the order must match them.
  dataTargetValues = {clGameData::pProperties.pScore, pScore.pBest};
  ResetValueFields();
  // Must follow ResetValueFields, which would zero it. This field counts from the old best instead
  // of from 0; if the best did not change, its first step already reaches the target.
  dataBufferValues[DV_TOTAL_SCORE] = pScore.pPrevious;
  if (engine::TextMesh* t = mText(pDataValues, DV_TOTAL_SCORE))
    t->text = clAuxFunctions::mFormatValue(pScore.pPrevious);
  currentState = STATE_WAIT_STOP_MOVING;
}

namespace {
clMenuScaler* scalerOf(engine::TextMesh* t) { return t ? t->getComponent<clMenuScaler>() : nullptr; }
}  // namespace

void clSubVictory::mSetupNextField() {
  // onUpdate sets the index to -1 before the first call, so this lands on field 0. Fields with a
  // target of 0 are then passed over, keeping the text onStart gave them.
  ++currentFieldIndex;
  int skips = 0;
  while (currentFieldIndex < DATA_FIELD_COUNT && dataTargetValues[currentFieldIndex] == 0) {
    if (++skips > 500) {
      engine::log("WARNING: Loop prevent trigger! Something is wrong...");
      break;
    }
    ++currentFieldIndex;
  }
  if (currentFieldIndex >= DATA_FIELD_COUNT) {
    currentState = STATE_BANG_OVER;
    return;
  }
  for (engine::TextMesh* t : {mText(pDataDesc, currentFieldIndex), mText(pDataValues, currentFieldIndex)})
    if (clMenuScaler* s = scalerOf(t)) s->ScaleIn(false);
  const int32_t target = dataTargetValues[currentFieldIndex];
  // Integer division would give 0 for a target below the step count and the field would never
  // finish, hence the minimum of 1. If the step count were 20, a target of 205 would add 10 per
  // step: 200 after twenty steps, then 210, cut to 205 on the next.
  currentFieldIncrementAmmount = target < INCREMENT_STEPS_PER_FIELD ? 1 : target / INCREMENT_STEPS_PER_FIELD;
  incrementElapsedTime = 0;
  currentState = STATE_BANG_FIELD;
}

void clSubVictory::mStepField() {
  incrementElapsedTime += engine::time().deltaTime;
  if (incrementElapsedTime <= INCREMENT_DELAY_PER_STEP) return;
  // The excess time is dropped, so a long frame still makes only one step.
  incrementElapsedTime = 0;
  soundCounterFlipState = !soundCounterFlipState;
  const int i = currentFieldIndex;
  dataBufferValues[i] += currentFieldIncrementAmmount;
  // Clamped, because the last increment can overshoot. The text is written after this, so the
  // field ends on the exact target.
  if (dataBufferValues[i] >= dataTargetValues[i]) {
    dataBufferValues[i] = dataTargetValues[i];
    if (clMenuScaler* s = scalerOf(mText(pDataDesc, i))) s->ScaleOut(false);
    if (clMenuScaler* s = scalerOf(mText(pDataValues, i))) s->SetScaledOut();
    currentState = STATE_SETUP_NEXT_BANG_FIELD;
  }
  if (engine::TextMesh* t = mText(pDataValues, i))
    t->text = clAuxFunctions::mFormatValue(dataBufferValues[i]);
}

void clSubVictory::onUpdate() {
  switch (currentState) {
    case STATE_WAIT_STOP_MOVING:
      // The spring's last wobble takes a while to die down: the count starts once the card is
      // in place, at the latest after cWAIT_AT_MOST.
      elapsedTime += engine::time().unscaledDeltaTime;
      // A missing pivot counts as in place, so the count starts at once.
      if (pMainPivot && !pMainPivot->IsIdle() && elapsedTime < cWAIT_AT_MOST) break;
      currentFieldIndex = -1;
      currentState = STATE_SETUP_NEXT_BANG_FIELD;
      break;
    case STATE_SETUP_NEXT_BANG_FIELD:
      mSetupNextField();
      break;
    case STATE_BANG_FIELD:
      mStepField();
      break;
    case STATE_BANG_OVER:
      currentState = STATE_IDLE;
      break;
    default:
      break;
  }
}
