/*
 * Drives the race's on-screen display from the shared state in clGameData. mRestart puts the
 * widgets into their pre-race state; from then on onUpdate refreshes the gauge, markers, pause
 * button and score frame by frame. The first running frame fixes the distance against which the
 * rival's progress is measured. The countdown, tutorial and outcome calls come from outside and
 * change texts, colours and fades. Widget references are tested before use, so a scene may leave
 * some unset.
 */
#include "src/race/clInterface.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/util/clAuxFunctions.h"

const char* const clInterface::cPRAISES[cPRAISE_COUNT] = {"Impressive!", "Incredible!", "Fantastic!",
                                                          "Wonderful!",  "Awesome!",    "Well done!"};
const char* const clInterface::cENCOURAGEMENTS[cENCOURAGEMENT_COUNT] = {"So close!", "Pretty close!",
                                                                        "Almost!"};

namespace {
void setText(const engine::Ref<engine::TextMesh>& aText, const std::string& aValue) {
  // Assigns only a text that differs, which matters for the score, set again each frame.
  if (aText && aText->text != aValue) aText->text = aValue;
}
void setFadedOut(const engine::Ref<clMenuColorFader>& aFader) {
  if (aFader) aFader->SetFadedOut();
}
void fadeIn(const engine::Ref<clMenuColorFader>& aFader) {
  if (aFader) aFader->FadeIn(false);
}
void fadeOut(const engine::Ref<clMenuColorFader>& aFader) {
  if (aFader) aFader->FadeOut(false);
}
}  // namespace

void clInterface::onStart() { mRestart(); }

void clInterface::mRestart() {
  if (gaugeProgress) gaugeProgress->SetValue(0);
  setText(txtLevelCurrent, std::to_string(clGameData::pStage.pDisplay));
  setText(txtLevelNext, std::to_string(int64_t(clGameData::pStage.pDisplay) + 1));  // no overflow at the top
  setText(txtOutcomeBold, "");
  setText(txtOutcomeRegular, "");
  setFadedOut(faderOutcomeBold);
  setFadedOut(faderOutcomeRegular);
  setFadedOut(faderTutorial);
  setFadedOut(faderTutorialBase);
  if (srGoalFlag) {
    // Kept on the first restart only: LevelCompletedEvent recolours the flag, and a later restart
    // would otherwise take that colour for the original.
    if (!pFlagColorKept) pFlagColor = srGoalFlag->color;
    pFlagColorKept = true;
    srGoalFlag->color = pFlagColor;
  }
  if (srNextLevelBase) srNextLevelBase->color = colorLevelBaseDefault;
  // Also stops a "GO!" timer still running from the race before.
  ShowCountdown(-1);
  if (pauseButton) pauseButton->setActive(false);
  pPauseHidden = false;
  // Makes the next running frame count as a start, so the distance to the goal is measured anew.
  pWasRunning = false;
  pStartDistance = 0;
  mPlaceMarkers(0, 0);
  Show();
}

void clInterface::onUpdate() {
  UpdateTopPivotData();
  // Negative means that no "GO!" is showing. The timer uses unscaled time, so a changed time scale
  // does not stretch it.
  if (pGoTime >= 0) {
    pGoTime += engine::time().unscaledDeltaTime;
    if (pGoTime >= cGO_SHOWN_TIME) ShowCountdown(-1);
  }
}

// From a start distance of 200, a rival 50 away has made 0.75. One further away than 200 is held
// at 0, and a start distance of 0 gives 0 instead of a division by it.
float clInterface::mRivalProgress(float aStartDistance, float aDistance) {
  if (aStartDistance <= 0) return 0;
  return engine::mathf::clamp((aStartDistance - aDistance) / aStartDistance, 0.0f, 1.0f);
}

void clInterface::UpdateTopPivotData() {
  const bool running = clGameData::pGame.pRunning;
  // True on the first running frame alone. The player's distance is the scale for the rival too,
  // so a rival starting further back stays at 0 until it comes within that distance.
  if (running && !pWasRunning)
    pStartDistance = engine::Vector3::distance(clGameData::pPlayer.pPosition, clGameData::pStage.pTargetGoal);
  // The button pauses through the game's flow: where there is none (the development race
  // scene), nothing could pause, so it is not shown.
  const bool pausable = running && !pPauseHidden && clGameRefs::pGameManager;
  if (pauseButton && pauseButton->activeSelf() != pausable) pauseButton->setActive(pausable);
  // Must follow the start test above, which compares this frame with the one before.
  pWasRunning = running;
  // Outside a running race the gauge and markers keep their last places, while the score below is
  // still refreshed.
  if (running) {
    if (gaugeProgress) gaugeProgress->SetValue(clGameData::pStage.pProgress);
    const clGameData::stRacer& rival = clGameData::pRacers[clGameData::cENEMY_RACER_ID];
    // A rival that has reached the goal counts as 1 whatever its distance, since it need not stand
    // exactly on the goal point.
    const float rivalProgress =
        rival.pReachGoal
            ? 1.0f
            : mRivalProgress(pStartDistance, engine::Vector3::distance(clGameData::pEnemy.pPosition,
                                                                       clGameData::pStage.pTargetGoal));
    mPlaceMarkers(clGameData::pStage.pProgress, rivalProgress);
  }
  setText(txtPoints, clAuxFunctions::mFormatValue(clGameData::pProperties.pScore));
}

void clInterface::mPlaceMarkers(float aPlayer, float aRival) {
  auto place = [this](const engine::Ref<engine::Transform>& aMarker, float aProgress) {
    if (!aMarker) return;
    engine::Vector3 p = aMarker->localPosition();
    // Only x changes, so a marker keeps its own height and depth. Progress 0.5 puts it half of
    // gaugeLength beyond gaugeStartX.
    p.x = gaugeStartX + gaugeLength * engine::mathf::clamp(aProgress, 0.0f, 1.0f);
    aMarker->setLocalPosition(p);
  };
  place(markerRival, aRival);
  place(markerPlayer, aPlayer);
}

// Hiding acts at once. Showing merely lifts the hold, and the next UpdateTopPivotData brings the
// button back if the race can be paused.
void clInterface::mShowPauseButton(bool aShown) {
  pPauseHidden = !aShown;
  if (pauseButton && !aShown) pauseButton->setActive(false);
}

// A positive number is shown as it is, 0 shows "GO!" and starts the timer that onUpdate ends, and
// a negative number hides the text.
void clInterface::ShowCountdown(int aNumber) {
  pGoTime = aNumber == 0 ? 0.0f : -1.0f;
  if (!txtCountdown) return;
  txtCountdown->object().setActive(aNumber >= 0);
  if (aNumber >= 0) txtCountdown->text = aNumber > 0 ? std::to_string(aNumber) : "GO!";
}

void clInterface::Show() {
  if (pivotTop) pivotTop->SpringToShowingPosition(0);
}

// The race is over: the top bar goes, and the outcome lines make way for the results.
void clInterface::Hide() {
  if (pivotTop) pivotTop->SpringToHiddenPosition(0);
  fadeOut(faderOutcomeBold);
  fadeOut(faderOutcomeRegular);
}

// The player reached the goal: whether the gauge's end lights up waits for the outcome.
void clInterface::LevelFinishLine() {}

// Both colours set here last until mRestart puts the earlier ones back.
void clInterface::LevelCompletedEvent() {
  if (srNextLevelBase) srNextLevelBase->color = colorLevelBaseCompleted;
  if (srGoalFlag) srGoalFlag->color = colorLevelTextCompleted;
  mShowOutcome(cPRAISES[engine::random::range(0, cPRAISE_COUNT)], cTEXT_COMPLETED);
}

void clInterface::LevelFailedEvent() {
  mShowOutcome(cENCOURAGEMENTS[engine::random::range(0, cENCOURAGEMENT_COUNT)], cTEXT_FAILED);
}

// After mRestart both lines are empty and faded out, so the texts are set before the fade makes
// them visible.
void clInterface::mShowOutcome(const std::string& aBold, const std::string& aRegular) {
  setText(txtOutcomeBold, aBold);
  setText(txtOutcomeRegular, aRegular);
  fadeIn(faderOutcomeBold);
  fadeIn(faderOutcomeRegular);
}

// The tutorial and its base fade as a pair; HideTutorial fades them out again, while mRestart
// removes them at once.
void clInterface::ShowTutorial() {
  fadeIn(faderTutorial);
  fadeIn(faderTutorialBase);
}

void clInterface::HideTutorial() {
  fadeOut(faderTutorial);
  fadeOut(faderTutorialBase);
}
