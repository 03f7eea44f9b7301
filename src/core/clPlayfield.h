#pragma once
// The root under which course objects, racers, projectiles and particles are grouped, one
// folder per element kind. Lives on the template "Playfield".
//
//   { "type": "clPlayfield", "pFolder": { "pPlatforms": "@Platforms", "pPlayers": "@Players", ... } }
#include "engine/resources/FieldCodec.h"
#include "engine/scene/SceneObject.h"

class clPlayfield : public engine::Component {
 public:
  struct clTransform {
    engine::Ref<engine::Transform> pPlatforms, pPlayers, pEnemies, pHazards, pItems, pProps, pProjectiles,
        pParticles;
  };

  engine::Transform* pTransform = nullptr;
  clTransform pFolder;

  // The folder of an element kind (0 player, 1 platform, 2 item, 4 hazard, 5 rival, 6 prop,
  // 100 projectile, 101 particle); null for any other kind.
  engine::Transform* mGetParentFolder(int aType) const;
  void mEnabled(bool aEnabled);
  // Destroys every object under the particle folder.
  void mReset();

 protected:
  void onCreate() override;
};

template <>
struct engine::FieldCodec<clPlayfield::clTransform> {
  static void read(FieldReader& r, clPlayfield::clTransform& out);
};
