#pragma once
// A development tool placed in a scene: releasing the key "a" saves a numbered screenshot at
// three times the screen's resolution to <save folder>/screenshots/screen_01.png, screen_02.png ...
#include <cstdint>
#include <string>

#include "engine/platform/Image.h"
#include "engine/scene/Component.h"

class clTakeStoreScreenshots : public engine::Component {
 public:
  static int32_t DEBUG_storeScreenshotID;
  static constexpr int cSCALE = 3;

  // "screen_0" + n for n up to 9, else "screen_" + n; then ".png".
  static std::string mFileName(int32_t aID);
  // The picture scaled up by a whole factor (each pixel becomes a factor x factor block).
  static engine::Image mScaleUp(const engine::Image& aImage, int aFactor);

 protected:
  void onLateUpdate() override;
};
