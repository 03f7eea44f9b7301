#pragma once
// Product art for the shop screen: a sprite for a locked product, one sprite per product and each
// product's main colour. Configured data; the shop draws its products as racer looks instead.
//
//   { "type": "clStoreAtlasContainer", "playerLocked": "shape:circle", "spritesArray": [...],
//     "playerMainColor": ["#FFD23F", ...] }
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

class clStoreAtlasContainer : public engine::Component {
 public:
  static engine::Ref<clStoreAtlasContainer> instance;
  engine::SpritePtr playerLocked;
  std::vector<engine::SpritePtr> spritesArray;
  std::vector<engine::Color> playerMainColor;

 protected:
  void onCreate() override { instance = this; }
};
