#pragma once
// Full-screen coloured overlays whose opacity moves from a begin to an end value over a
// duration, one per overlay depth. Callers repeat the same mFade call every frame and go on when
// it returns false. The fader creates itself on first use ("ScreenFader") and destroys itself
// once no fade is left.
//
//   while (clScreenFader::mFade(-10, engine::Color::black(), 0, 1, 0.5f, false)) wait a frame;
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

class clScreenFader : public engine::Component {
 public:
  static constexpr int cTEXTURE_WIDTH = 128;
  static constexpr int cTEXTURE_HEIGHT = 128;
  static constexpr int cTEXTURE_SIZE = cTEXTURE_WIDTH * cTEXTURE_HEIGHT;
  inline static const char* const cOBJECT_NAME = "ScreenFader";

  enum class enFadeState : int { Null = 0, Fading = 1, Done = 2 };

  struct stTexture {
    engine::Color pColor;
    engine::TexturePtr pT2D;
  };
  struct stFadeGUIAlpha {
    float pBegin = 0;
    float pCurrent = 0;
    float pEnd = 0;
  };
  struct stFadeGUI {
    int pDepth = 0;
    stFadeGUIAlpha pAlpha;
  };
  struct stFade {
    bool pEnabled = false;
    enFadeState pSate = enFadeState::Null;
    float pDuration = 0;
    float pFrequency = 0;  // 1 / pDuration
    float pTime = 0;       // 0 at the start, 1 or more at the end
    engine::TexturePtr pTexture;
    stFadeGUI pGUI;
  };

  bool pEnabled = false;
  std::vector<stFade> pFadeList;
  std::vector<stTexture> pTextureList;
  static engine::Ref<clScreenFader> pInstance;

  // The live fader, created when there is none.
  static clScreenFader& Instance();
  // True while the fade at that depth runs (also on the call that starts or re-targets it),
  // false once it has finished; a finished fade is removed here when aKillWhenDone.
  static bool mFade(int aGUIDepth, engine::Color aColor, float aAlphaBegin, float aAlphaEnd, float aDuration,
                    bool aKillWhenDone);
  static void mFadeKill(int aGUIDepth);

  engine::TexturePtr mGetTexture(engine::Color aColor);
  void mAddFade(int aGUIDepth, engine::Color aColor, float aAlphaBegin, float aAlphaEnd, float aDuration);
  void mUpdateFade(stFade& aFade, float aAlphaBegin, float aAlphaEnd, float aDuration);
  void mDelFade(int aGUIDepth);

 protected:
  void onCreate() override;
  void onStart() override { pEnabled = true; }
  void onUpdate() override;
  void onGui() override;
  void onDestroy() override;
  void onQuit() override;
};
