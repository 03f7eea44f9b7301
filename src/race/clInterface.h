#pragma once
// The race's heads-up display: a top bar with the current and the next level number and the
// goal flag, a progress gauge from start to goal, the score, two outcome lines that fade in at
// the end of a race, and a tutorial hint. The race engine creates it from "Game/Interface" and
// calls it at the finish line, at victory or defeat and when the race is over.
//
//   { "type": "clInterface", "pivotTop": "@Top:clMenuPositionComponent",
//     "txtLevelCurrent": "@Top/LevelCurrent/Text:TextMesh", ... }   (every field below)
#include <string>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "src/ui/clMenuColorFader.h"
#include "src/ui/clMenuGauge.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clProfitInformer.h"

class clInterface : public engine::Component {
 public:
  // Fixed English praise and encouragement of the outcome lines.
  static constexpr int cPRAISE_COUNT = 6;
  static constexpr int cENCOURAGEMENT_COUNT = 3;
  static const char* const cPRAISES[cPRAISE_COUNT];
  static const char* const cENCOURAGEMENTS[cENCOURAGEMENT_COUNT];
  inline static const std::string cTEXT_COMPLETED = "Level completed!";
  inline static const std::string cTEXT_FAILED = "Try again!";

  engine::Ref<clMenuPositionComponent> pivotTop;
  engine::Ref<engine::TextMesh> txtLevelCurrent;
  engine::Ref<engine::TextMesh> txtLevelNext;
  engine::Ref<engine::TextMesh> txtPoints;
  engine::Color colorLevelBaseDefault = engine::Color::white();
  engine::Color colorLevelBaseCompleted = engine::Color::white();
  engine::Color colorLevelTextCompleted = engine::Color::white();
  engine::Ref<engine::SpriteRenderer> srNextLevelBase;
  engine::Ref<engine::SpriteRenderer> srGoalFlag;
  engine::Ref<clMenuGauge> gaugeProgress;
  engine::Ref<clProfitInformer> profitInformer;
  engine::Ref<engine::TextMesh> txtOutcomeBold;
  engine::Ref<engine::TextMesh> txtOutcomeRegular;
  engine::Ref<clMenuColorFader> faderOutcomeBold;
  engine::Ref<clMenuColorFader> faderOutcomeRegular;
  engine::Ref<clMenuColorFader> faderTutorial;
  engine::Ref<clMenuColorFader> faderTutorialBase;

  void UpdateTopPivotData();  // gauge from the progress while the race runs; score always
  void Show();                // top bar springs in
  void Hide();                // top bar springs out
  void LevelFinishLine();     // the next-level marker and the flag take their completed colours
  void LevelCompletedEvent();
  void LevelFailedEvent();
  void ShowTutorial();
  void HideTutorial();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void mShowOutcome(const std::string& aBold, const std::string& aRegular);
};
