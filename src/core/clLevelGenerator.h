#pragma once
// Builds one stage's course from the level definitions: every item, hazard and prop element
// becomes a pooled course object placed by the asset manager, and every checkpoint element adds
// a point to its checkpoint node in clGameData (whose nodes start empty for each stage built).
// The race engine and the course viewer both build their courses through here, so what the
// viewer shows is what the race plays.
#include "engine/math/Vector.h"

class clLevelGenerator {
 public:
  struct stResult {
    int pPlaced = 0;             // course objects created or reused
    bool pGoalFound = false;     // the stage has a goal item
    engine::Vector3 pGoal;       // where the goal item stands
    float pEnemySpeedBonus = 0;  // the stage's rival element: extra top speed for the rival
  };

  // The most elements a stage may hold (the level packer refuses more).
  static constexpr int cMAX_ELEMENTS = 100000;
  static constexpr float cMAX_ENEMY_SPEED_BONUS = 3.0f;

  // Walks the elements of stage index aStage in order. A stage index outside the definitions,
  // or missing managers, place nothing. A checkpoint whose node id is below 0 or not below the
  // stage's element count is skipped with an ERROR line; a behaviour outside the enumeration is
  // logged and the nearest one used. A rival element (kind 5) places nothing: its behaviour is
  // the rival's extra top speed on the stage in hundredths of a unit per second (negative
  // slows it), within +-cMAX_ENEMY_SPEED_BONUS.
  static stResult mGenerateLevel(int aStage);
};
