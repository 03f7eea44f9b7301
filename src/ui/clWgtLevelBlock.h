#pragma once
// A numbered level block: shows its id counted from one.
//
//   { "type": "clWgtLevelBlock", "id": 0, "txtID": "@Number:TextMesh", "txtScore": "@Score:TextMesh",
//     "baseSprite": "@:SpriteRenderer", "lockSprite": "@Lock:SpriteRenderer" }
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

class clWgtLevelBlock : public engine::Component {
 public:
  int id = 0;
  engine::Ref<engine::TextMesh> txtID;
  engine::Ref<engine::TextMesh> txtScore;
  engine::Ref<engine::SpriteRenderer> baseSprite;
  engine::Ref<engine::SpriteRenderer> lockSprite;

 protected:
  void onStart() override;
};
