/*
 * Each press moves the engine's render scale one step along a cycle, redraws the caption from the
 * scale now in force, and then saves the setting.
 */
#include "src/ui/clOptRenderScale.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/RenderScale.h"
#include "src/core/clGameData.h"
#include "src/profile/clLocStrings.h"
#include "src/ui/clNotificationCenter.h"

float clOptRenderScale::mNextChoice(float aFixed) {
  const auto& choices = engine::RenderScale::kFixedChoices;
  // Zero or less stands for automatic, whose successor is the first fixed scale.
  if (aFixed <= 0) return choices.front();
  // Compared with a tolerance, as floats need not match exactly. With choices 1, 0.85 and 0.71, a
  // scale of 0.85 matches at i = 1 and gives 0.71; 0.71 is last, is not tested, and falls through
  // to 0.
  for (size_t i = 0; i + 1 < choices.size(); ++i)
    if (std::fabs(aFixed - choices[i]) < 0.005f) return choices[i + 1];
  return 0;  // after the smallest (or a scale the list does not have): automatic
}

std::string clOptRenderScale::mCaption(float aFixed) {
  std::string value = engine::renderScaleLabel(aFixed);
  for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
  return clLocStrings::mFormat("picture: %s", value);
}

void clOptRenderScale::mShowCaption() {
  mShownLanguage = clGameData::pLocalization.pLanguageIdx;
  if (txtValue) txtValue->text = mCaption(engine::renderScale().fixed());
}

void clOptRenderScale::onStart() {
  clNotificationCenter::AddObserver(this, NTF::BTN_RENDER_SCALE);
  mShowCaption();
}

void clOptRenderScale::onUpdate() {
  if (clGameData::pLocalization.pLanguageIdx != mShownLanguage) mShowCaption();
}

void clOptRenderScale::onDestroy() { clNotificationCenter::RemoveObserver(this, NTF::BTN_RENDER_SCALE); }

void clOptRenderScale::NTF_BTN_RENDER_SCALE() {
  engine::RenderScale& rs = engine::renderScale();
  rs.setFixed(mNextChoice(rs.fixed()));
  mShowCaption();
  std::string error;
  // A failed save is only logged: the new scale stays set for this run.
  if (!engine::saveRenderScaleSetting(&error))
    engine::log("WARNING: the picture setting was not kept for the next start: " + error);
}
