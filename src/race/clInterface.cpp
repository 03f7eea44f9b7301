#include "src/race/clInterface.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "src/core/clGameData.h"
#include "src/util/clAuxFunctions.h"

const char* const clInterface::cPRAISES[cPRAISE_COUNT] = {"Impressive!", "Incredible!", "Fantastic!",
                                                          "Wonderful!",  "Awesome!",    "Well done!"};
const char* const clInterface::cENCOURAGEMENTS[cENCOURAGEMENT_COUNT] = {"So close!", "Pretty close!",
                                                                        "Almost!"};

namespace {
void setText(const engine::Ref<engine::TextMesh>& aText, const std::string& aValue) {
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

void clInterface::onStart() {
  if (gaugeProgress) gaugeProgress->SetValue(0);
  setText(txtLevelCurrent, std::to_string(clGameData::pStage.pDisplay));
  setText(txtLevelNext, std::to_string(int64_t(clGameData::pStage.pDisplay) + 1));  // no overflow at the top
  setText(txtOutcomeBold, "");
  setText(txtOutcomeRegular, "");
  setFadedOut(faderOutcomeBold);
  setFadedOut(faderOutcomeRegular);
  setFadedOut(faderTutorial);
  setFadedOut(faderTutorialBase);
  Show();
}

void clInterface::onUpdate() { UpdateTopPivotData(); }

void clInterface::UpdateTopPivotData() {
  if (clGameData::pGame.pRunning && gaugeProgress) gaugeProgress->SetValue(clGameData::pStage.pProgress);
  setText(txtPoints, clAuxFunctions::mFormatValue(clGameData::pProperties.pScore));
}

void clInterface::Show() {
  if (pivotTop) pivotTop->SpringToShowingPosition(0);
}

void clInterface::Hide() {
  if (pivotTop) pivotTop->SpringToHiddenPosition(0);
}

void clInterface::LevelFinishLine() {
  if (srNextLevelBase) srNextLevelBase->color = colorLevelBaseCompleted;
  if (srGoalFlag) srGoalFlag->color = colorLevelTextCompleted;
}

void clInterface::LevelCompletedEvent() {
  mShowOutcome(cPRAISES[engine::random::range(0, cPRAISE_COUNT)], cTEXT_COMPLETED);
}

void clInterface::LevelFailedEvent() {
  mShowOutcome(cENCOURAGEMENTS[engine::random::range(0, cENCOURAGEMENT_COUNT)], cTEXT_FAILED);
}

void clInterface::mShowOutcome(const std::string& aBold, const std::string& aRegular) {
  setText(txtOutcomeBold, aBold);
  setText(txtOutcomeRegular, aRegular);
  fadeIn(faderOutcomeBold);
  fadeIn(faderOutcomeRegular);
}

void clInterface::ShowTutorial() {
  fadeIn(faderTutorial);
  fadeIn(faderTutorialBase);
}

void clInterface::HideTutorial() {
  fadeOut(faderTutorial);
  fadeOut(faderTutorialBase);
}
