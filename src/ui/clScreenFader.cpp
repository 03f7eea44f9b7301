/*
 * Runs full-screen colour fades, keyed by their GUI depth, through one shared fader. Callers poll
 * mFade, which adds, re-targets or reports on the fade at that depth; onUpdate moves the alphas
 * and onGui draws them. A finished fade stays in the list and is still drawn at its end alpha
 * until it is killed, so a screen faded to black stays black. Once the list is empty the fader
 * gives up the static handle and destroys its object, and the next mFade call looks for or creates
 * another.
 */
#include "src/ui/clScreenFader.h"

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Gui.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

engine::Ref<clScreenFader> clScreenFader::pInstance;  // kept across resets: a weak handle

namespace {
constexpr float cPAUSED_STEP = 0.016f;  // a step while the game is paused
constexpr float cSAME_COLOR_SQR = 9.99999944e-11f;

clScreenFader* findFaderInScene() {
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return nullptr;
  for (engine::SceneObject* root : scene->roots())
    if (auto* f = root->getComponentInChildren<clScreenFader>()) return f;
  return nullptr;
}

float frequency(float aDuration) {
  // A negative duration is treated like zero.
  return aDuration > 0 ? 1.0f / aDuration : std::numeric_limits<float>::infinity();
}

bool finished(const clScreenFader::stFadeGUIAlpha& a) {
  // Equal begin and end would never pass the test below: such a fade is finished at once.
  if (a.pBegin == a.pEnd) return true;
  return (a.pBegin < a.pEnd && a.pCurrent >= a.pEnd) || (a.pBegin > a.pEnd && a.pCurrent <= a.pEnd);
}
}  // namespace

clScreenFader& clScreenFader::Instance() {
  if (!pInstance) pInstance = findFaderInScene();
  if (!pInstance) {
    engine::SceneObject* holder = engine::Scene::current()->createObject(cOBJECT_NAME);
    clScreenFader* fader = holder->addComponent<clScreenFader>();
    // onCreate may already have set the handle while the component was being added.
    if (!pInstance) pInstance = fader;
  }
  return *pInstance;
}

void clScreenFader::onCreate() {
  if (!pInstance) pInstance = this;
}

void clScreenFader::onDestroy() {
  if (pInstance == this) pInstance.reset();
}

void clScreenFader::onQuit() { pInstance.reset(); }

// The depth alone identifies a fade. New begin or end values restart it, while a changed colour or
// duration alone has no effect on an existing one. With aKillWhenDone the call that returns false
// also removes the fade, so the caller must stop there: the same call once more would start it
// over.
bool clScreenFader::mFade(int aGUIDepth, engine::Color aColor, float aAlphaBegin, float aAlphaEnd,
                          float aDuration, bool aKillWhenDone) {
  clScreenFader& self = Instance();
  for (stFade& fade : self.pFadeList) {
    if (fade.pGUI.pDepth != aGUIDepth) continue;
    if (fade.pGUI.pAlpha.pBegin != aAlphaBegin || fade.pGUI.pAlpha.pEnd != aAlphaEnd) {
      self.mUpdateFade(fade, aAlphaBegin, aAlphaEnd, aDuration);  // colour and current alpha kept
      return true;
    }
    if (fade.pSate == enFadeState::Fading) return true;
    if (fade.pSate == enFadeState::Done && aKillWhenDone) self.mDelFade(aGUIDepth);
    return false;
  }
  self.mAddFade(aGUIDepth, aColor, aAlphaBegin, aAlphaEnd, aDuration);
  return true;
}

void clScreenFader::mFadeKill(int aGUIDepth) {
  if (pInstance) pInstance->mDelFade(aGUIDepth);
}

engine::TexturePtr clScreenFader::mGetTexture(engine::Color aColor) {
  // One texture is kept per colour, so repeated fades to black share it.
  for (const stTexture& t : pTextureList) {
    const float dr = t.pColor.r - aColor.r, dg = t.pColor.g - aColor.g;
    const float db = t.pColor.b - aColor.b, da = t.pColor.a - aColor.a;
    if (dr * dr + dg * dg + db * db + da * da < cSAME_COLOR_SQR) return t.pT2D;
  }
  engine::TexturePtr texture = engine::Texture::solid(aColor, cTEXTURE_WIDTH, cTEXTURE_HEIGHT);
  pTextureList.push_back({aColor, texture});
  return texture;
}

void clScreenFader::mAddFade(int aGUIDepth, engine::Color aColor, float aAlphaBegin, float aAlphaEnd,
                             float aDuration) {
  stFade fade;
  fade.pEnabled = true;
  fade.pSate = enFadeState::Fading;
  fade.pDuration = aDuration;
  fade.pFrequency = frequency(aDuration);
  fade.pTime = 0;
  fade.pTexture = mGetTexture(aColor);
  fade.pGUI.pDepth = aGUIDepth;
  fade.pGUI.pAlpha = {aAlphaBegin, aAlphaBegin, aAlphaEnd};
  pFadeList.push_back(fade);
}

// The current alpha is left alone here, but the next onUpdate computes it afresh from the new
// begin value. To go on without a jump, the caller passes the alpha on screen as aAlphaBegin.
void clScreenFader::mUpdateFade(stFade& aFade, float aAlphaBegin, float aAlphaEnd, float aDuration) {
  aFade.pGUI.pAlpha.pBegin = aAlphaBegin;
  aFade.pGUI.pAlpha.pEnd = aAlphaEnd;
  aFade.pTime = 0;
  aFade.pEnabled = true;
  aFade.pSate = enFadeState::Fading;
  aFade.pDuration = aDuration;
  aFade.pFrequency = frequency(aDuration);
}

void clScreenFader::mDelFade(int aGUIDepth) {
  for (auto it = pFadeList.rbegin(); it != pFadeList.rend(); ++it) {
    if (it->pGUI.pDepth == aGUIDepth) {
      // A reverse iterator's base() is one element further on, hence the step before it; the
      // return matters because the erase invalidates the iterator.
      pFadeList.erase(std::next(it).base());
      return;
    }
  }
}

void clScreenFader::onUpdate() {
  if (!pEnabled) return;
  const engine::Time& t = engine::time();
  // Fades have to go on while the game is paused, so a time scale of 0 gets a fixed step.
  const float step = t.timeScale == 0 ? cPAUSED_STEP : t.deltaTime;
  for (stFade& fade : pFadeList) {
    if (!fade.pEnabled) continue;
    // A zero duration (infinite frequency) finishes at once instead of making 0 x infinity.
    fade.pTime = std::isinf(fade.pFrequency) ? 1.0f : fade.pTime + fade.pFrequency * step;
    stFadeGUIAlpha& a = fade.pGUI.pAlpha;
    // With a duration of 0.5 the frequency is 2, so 0.1 s adds 0.2 to pTime and a fade from 0 to 1
    // stands at 0.2.
    a.pCurrent = engine::mathf::lerp(a.pBegin, a.pEnd, fade.pTime);
    if (finished(a)) {
      fade.pEnabled = false;
      fade.pSate = enFadeState::Done;
      // Ends on the exact value, whatever the last step came to.
      a.pCurrent = a.pEnd;
    }
  }
  if (pFadeList.empty()) {
    if (pInstance == this) pInstance.reset();
    engine::destroy(&object());
  }
}

void clScreenFader::onGui() {
  const engine::Rect screen(0, 0, static_cast<float>(engine::Input::screenWidth()),
                            static_cast<float>(engine::Input::screenHeight()));
  for (const stFade& fade : pFadeList) {
    if (fade.pGUI.pAlpha.pCurrent <= 0) continue;
    engine::gui::setDepth(fade.pGUI.pDepth);
    // The colour is in the texture; the white tint adds only the opacity.
    engine::gui::setColor(engine::Color(1, 1, 1, fade.pGUI.pAlpha.pCurrent));
    engine::gui::drawTexture(screen, fade.pTexture);
    engine::gui::setColor(engine::Color::white());
  }
  // Depth and colour are shared GUI state, so both are put back for whatever draws next.
  engine::gui::setDepth(0);
}
