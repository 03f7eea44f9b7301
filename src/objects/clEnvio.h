#pragma once
// Components of the course that are not level elements: the scenery (clEnvio), the animated
// water surface (clWater) and a diagnostic spinning cube (clCube).
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

class clEnvio : public engine::Component {
 public:
  static constexpr float cMOUNTAINS_MOVE_SPEED = 1.5f;
  static constexpr float cLAND_MOVE_SPEED = 1.2f;
  enum class enPrgCtrl { Null = 0, Process = 1 };

  bool pEnabled = false;
  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  engine::Transform* pTransform = nullptr;
  engine::Ref<engine::Transform> pMountains;  // the mountain layer (template)
  engine::Ref<engine::Transform> pLand;       // the land layer (template)

  void mEnabled(bool aEnabled);

 protected:
  void onCreate() override { pTransform = &transform(); }
};

class clWater : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> pRenderer;  // the water surface (template)
  void mReset() {}
};

class clCube : public engine::Component {
 public:
  float pAngle = 0;
  engine::Transform* pTransform = nullptr;

 protected:
  void onCreate() override { pTransform = &transform(); }
  void onUpdate() override;
};
