#pragma once
// The in-race tutorial: cards over the race that follows the tutorial menu (the game mode is
// Tutorial). Stage 0, "drag to steer", shows as the race starts; then the first time each kind
// of item comes into view ahead of the player its card shows for a moment (stage = item id:
// 1 coin, 2 x2 pickup, 3 board, 4 cake, 5 tomato, 6 boost). The race never waits for a card.
// In any other race the overlay stays hidden; it lives on the race interface, which is kept
// from race to race, so it hides itself rather than going away.
//
//   { "type": "clTutorial", "stages": ["@Steer", "@Coin", "@X2", "@Board", "@Cake", "@Tomato", "@Boost"] }
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

class clTutorial : public engine::Component {
 public:
  static constexpr float cSTEER_TIME = 4.0f;     // seconds the steering card stays
  static constexpr float cCARD_TIME = 2.6f;      // seconds an item's card stays
  static constexpr float cSEE_DISTANCE = 24.0f;  // an item this far ahead is in view

  static engine::Ref<clTutorial> instance;
  std::vector<engine::Ref<engine::SceneObject>> stages;
  int activeStage = -1;
  float pShownTime = 0;     // seconds the active stage has been up
  std::vector<bool> pSeen;  // stages already shown this race
  bool pWasRunning = false;

  // Destroys the live overlay 0.1 s later and forgets it; nothing when there is none.
  static void HideAndDestroy();
  // The first unseen item kind within view ahead of aFrom (towards aGoal), or -1.
  int mItemInView(engine::Vector3 aFrom, engine::Vector3 aGoal) const;
  void mShowStage(int aStage);

 protected:
  void onCreate() override { instance = this; }
  void onStart() override;
  void onUpdate() override;
};
