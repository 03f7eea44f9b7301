#pragma once
// Starts the game, one load step per frame, on the first scene's "Loader" object beside the
// splash ("SplashScreen"), the menu camera and the "MenuManager" object: it builds the course
// ("Game/Course") on the frame after the first picture, creates the long-lived
// managers from their templates under "Managers/" (and the playfield) and registers each in
// clGameRefs, lets the sound manager load its audio over several frames, warms up three particle
// effects, then fades to black, removes the splash, calls the game manager's mStart and destroys
// its own object.
//
//   { "name": "Loader", "components": [ { "type": "clLoader" } ] }
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

class clLoader : public engine::Component {
 public:
  static constexpr int cLOAD_STEP_COUNT = 10;
  static constexpr int cFONT_SIZE_DEFAULT = 60;  // not used by the sequence
  static constexpr int cFADE_DEPTH = -10;
  static constexpr float cFADE_TIME = 0.5f;
  // The splash is a child of the first scene's root, found by its name.
  inline static const std::string cSPLASH_PATH = "SplashScreen";
  // The river and its scenery, built on the frame after the first picture.
  inline static const std::string cCOURSE_TEMPLATE = "Game/Course";

  enum class enPrgCtrl : int { Null = 0, Login = 1, Title = 2 };
  enum class enTitleCtrl : int { Null = 0, FadeIn = 1, Load = 2, FadeOut = 3 };
  struct stLoadStep {
    int pInner = 0;  // frames spent in the current multi-frame step
    int pOuter = 0;  // the current load step 0..9, 10 once all are done
  };

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  enTitleCtrl pTitleCtrl = enTitleCtrl::Null;
  stLoadStep pLoadStep;
  // The main camera's culling mask while the splash covers the whole picture: it draws nothing
  // under it (the first picture needs none of the driver's mesh code), and gets it back when
  // the splash goes.
  engine::Ref<engine::Camera> pCoveredCamera;
  uint32_t pCoveredMask = 0;
  float pLogoTime = 0, pLoginTime = 0;  // not used by the sequence
  int pAR = 0;                          // not used by the sequence

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void mCreateSoundManager();
  void mCreateCourse();
  void mCreateProfileManager();
  void mCreatePlayfield();
  void mCreateAdManager();
  void mCreateNewsManager();  // with a catalogue address only (--news-url)
  void mCreateAssetManager();
  void mCreateLevelManager();
  void mCreateGameManager();
  void mFireParticles();
  void mFireParticle(const std::string& aParticle);
  void mLoad();
  void mTitle();
};
