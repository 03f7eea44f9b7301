#pragma once
// The race camera. It holds the menu pose while menus are shown and, during a race, chases the
// player's racer with a smoothed follow whose catch-up grows with time. The camera stands ahead
// of the racers (towards -z, where they paddle) and looks back along +z, so the racers come
// towards the viewer and show their faces. It also offers a camera shake, and registers itself
// in clGameRefs.pMainCamera.
//
//   { "type": "clMainCamera", "pDistZ": -27.4, "pAR": 0.75 }   on an object with a Camera
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

class clMainCamera : public engine::Component {
 public:
  enum class enPrgCtrl : int { Null = 0, Idle = 1, Move = 2, Follow = 3 };

  struct stShake {
    bool pEnabled = false;
    int pType = 0;  // 1 position shake, 2 position and rotation shake
    float pDelay = 0;
    float pDecay = 0;  // intensity lost per shaking frame
    float pIntensity = 0;
    engine::Vector3 pOriginalPos;
    engine::Quaternion pOriginalRot = engine::Quaternion::identity();
  };
  struct stViewSize {
    float pWidth = 0;
    float pHeight = 0;
    void mSetCurrent(float aOrthographicSize, float aAspectRatio) {
      pHeight = 2 * aOrthographicSize;
      pWidth = 2 * aOrthographicSize * aAspectRatio;
    }
  };
  struct stAperture {
    float pFront = 0, pBack = 0, pTop = 0, pBottom = 0;
  };

  static constexpr engine::Vector3 cDEFAULT_MAIN_MENU_POSITION = {0, 22.76f, -27.4f};
  static constexpr engine::Vector3 cDEFAULT_MAIN_MENU_ROTATION = {45, 0, 0};
  // The follow swings sideways with the racer only this far from the river's middle (world
  // units), so that the river fills the view even with the racer against a bank; and never so
  // little that the racer leaves the middle part of the view (this share of its width kept
  // clear on each side).
  static constexpr float cSWING_LIMIT_X = 4.0f;
  static constexpr float cRACER_VIEW_MARGIN = 0.15f;
  static constexpr float cVIEW_AHEAD = 10.0f;  // the racer's line this far ahead stays in view too
  static constexpr float cAHEAD_VIEW_MARGIN = 0.05f;

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  bool pEnabled = false;
  engine::Transform* pTransform = nullptr;
  stShake pShake;
  engine::Vector3 pOffset;  // spare
  float pPlayerPosY = 0;
  float pSpeedTime = 0;  // seconds since the follow began; drives the catch-up
  stViewSize pViewSize;
  engine::Ref<engine::Camera> pCamera;
  float pAR = 0;  // aspect ratio the camera was laid out for (template setting)
  engine::Ref<engine::SceneObject> pPlayerLookAt;
  engine::Ref<engine::SceneObject> pPlayerPosition;
  float pDistZ = -27.4f;  // z of the camera relative to the player's racer during a race

  void mResetToMenu();  // menu pose, follow time 0, Idle
  void mSetCtrlToFollow();
  void mSetCtrlToIdle();
  void mResetToGame();
  void mSetCtrlToMove();  // holds the camera where it is
  void mAssignObjects(engine::SceneObject* aLookAt, engine::SceneObject* aPosition);
  // Starts a shake unless one is running.
  void mSetShake(int aType, float aIntensity, float aDecay, float aDelay);
  void mSetShake(int aType, float aDelay) { mSetShake(aType, 0.3f, 0.02f, aDelay); }

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;

 private:
  void mFollow();
  void mKeepRacerInView(engine::Vector3 aRacer);
  void mKeepInView(engine::Vector3 aPoint, float aMargin);
  void mShake();
  void mShakeReset();
};
