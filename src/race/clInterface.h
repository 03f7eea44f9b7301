#pragma once
// The race's heads-up display: a top bar with the current and the next level number and the
// goal flag, a progress gauge from start to goal with a marker for each racer, the score, the
// countdown before the start, a pause button, two outcome lines that fade in at the end of a
// race, and a tutorial hint. The race engine creates it from "Game/Interface" and calls it at
// the countdown, the finish line, at victory or defeat and when the race is over. The gauge's
// end (the next level's marker and the flag) lights up only for a victory.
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
  // Where each racer is on the gauge: markers moved along the gauge's length (top bar space).
  engine::Ref<engine::Transform> markerPlayer;
  engine::Ref<engine::Transform> markerRival;
  float gaugeStartX = 0;
  float gaugeLength = 1;
  // The countdown's number ("3", "2", "1", "GO!") in the middle of the screen.
  engine::Ref<engine::TextMesh> txtCountdown;
  engine::Ref<engine::SceneObject> pauseButton;  // shown while the race runs
  static constexpr float cGO_SHOWN_TIME = 0.8f;  // seconds "GO!" stays

  void UpdateTopPivotData();  // gauge from the progress while the race runs; score always
  void Show();                // top bar springs in
  void Hide();                // top bar springs out
  void LevelFinishLine();     // the next-level marker and the flag take their completed colours
  void LevelCompletedEvent();
  void LevelFailedEvent();
  void ShowTutorial();
  void HideTutorial();
  // aNumber > 0 shows it, 0 shows "GO!" (which goes by itself), < 0 hides the countdown.
  void ShowCountdown(int aNumber);
  // The gauge's markers, from the racers' progress (0 start, 1 goal).
  void mPlaceMarkers(float aPlayer, float aRival);
  // The pause button is hidden while the race is paused (the pause card's buttons are in front).
  void mShowPauseButton(bool aShown);
  // Sets the interface up for a new race (first frame, or a kept interface for the next race).
  void mRestart();
  // How far along the course the rival is, 0..1, from its distance to the goal.
  static float mRivalProgress(float aStartDistance, float aDistance);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void mShowOutcome(const std::string& aBold, const std::string& aRegular);
  float pGoTime = -1;        // real seconds "GO!" has been shown; -1 when not shown
  float pStartDistance = 0;  // the goal's distance from the start line
  bool pWasRunning = false;
  bool pPauseHidden = false;
  engine::Color pFlagColor = engine::Color::white();  // the flag's colour before a victory
  bool pFlagColorKept = false;
};
