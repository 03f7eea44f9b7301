#pragma once
// The results after a victory: a score tally that counts the race's score up from zero and the
// best up from the best before the race, one after the other, each with a scale bang; continue
// (Next: the main menu with the next stage; Enter) and retry (the stage just won; R).
//
//   { "type": "clSubVictory", "pMainPivot": "@Main:clMenuPositionComponent", "pHeader":
//   "@Main/Header:TextMesh",
//     "pDataDesc": ["@Main/ScoreLabel:TextMesh", "@Main/BestLabel:TextMesh"],
//     "pDataValues": ["@Main/Score:TextMesh", "@Main/Best:TextMesh"] }
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/TextMesh.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clSubMenu.h"

class clSubVictory : public clSubMenu {
 public:
  static constexpr int DV_LEVEL_SCORE = 0;
  static constexpr int DV_TOTAL_SCORE = 1;
  static constexpr int DATA_FIELD_COUNT = 2;
  static constexpr int STATE_WAIT_STOP_MOVING = 0;
  static constexpr int STATE_SETUP_NEXT_BANG_FIELD = 1;
  static constexpr int STATE_BANG_FIELD = 2;
  static constexpr int STATE_BANG_OVER = 30;
  static constexpr int STATE_IDLE = 40;
  static constexpr int INCREMENT_STEPS_PER_FIELD = 10;
  static constexpr float INCREMENT_DELAY_PER_STEP = 0.032f;
  static constexpr float cWAIT_AT_MOST = 0.6f;  // seconds the tally waits for the card to settle
  struct stScore {
    int32_t pPrevious = 0;
    int32_t pBest = 0;
  };

  engine::Ref<clMenuPositionComponent> pMainPivot;
  engine::Ref<engine::TextMesh> pHeader;
  std::vector<engine::Ref<engine::TextMesh>> pDataDesc;    // entries may be empty
  std::vector<engine::Ref<engine::TextMesh>> pDataValues;  // entries may be empty
  stScore pScore;
  int currentState = STATE_WAIT_STOP_MOVING;
  int currentFieldIndex = -1;
  std::array<int32_t, DATA_FIELD_COUNT> dataTargetValues{};
  std::array<int32_t, DATA_FIELD_COUNT> dataBufferValues{};
  int32_t currentFieldIncrementAmmount = 0;
  float incrementElapsedTime = 0;
  bool soundCounterFlipState = false;
  float elapsedTime = 0;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;
  void NTF_GO_MENU_BTN() { NTF_NEXT_BTN(); }
  void NTF_NEXT_BTN();
  void NTF_TRY_AGAIN_BTN();
  bool willExit = false;  // a button was pressed
  void ResetValueFields();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void mSetupNextField();
  void mStepField();
  engine::TextMesh* mText(const std::vector<engine::Ref<engine::TextMesh>>& aList, int aIndex) const;
};
