#pragma once
// Covers the advertisement banner's place; one second after it starts it moves its cover down
// on tall screens, then stops updating.
//
//   { "type": "clAdsCover", "adsCover": "@Cover" }
#include "engine/scene/SceneObject.h"

class clAdsCover : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> adsCover;
  float elapsedTime = 0;

 protected:
  void onUpdate() override;
};
