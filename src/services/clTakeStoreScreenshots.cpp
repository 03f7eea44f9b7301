/*
 * Turns a key release into a numbered PNG: take the next number, capture the frame, enlarge it,
 * write it. The number is static, so instances share one sequence.
 */
#include "src/services/clTakeStoreScreenshots.h"

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSetup.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "src/util/clAuxFunctions.h"

int32_t clTakeStoreScreenshots::DEBUG_storeScreenshotID = 0;
QUORVANE_PROCESS_STATE(DEBUG_storeScreenshotID) { clTakeStoreScreenshots::DEBUG_storeScreenshotID = 0; }

std::string clTakeStoreScreenshots::mFileName(int32_t aID) {
  return (aID <= 9 ? "screen_0" : "screen_") + std::to_string(aID) + ".png";
}

engine::Image clTakeStoreScreenshots::mScaleUp(const engine::Image& aImage, int aFactor) {
  engine::Image out(aImage.width * aFactor, aImage.height * aFactor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Integer division repeats source pixels: at factor 3, output columns 0 to 2 read column 0,
      // and 3 to 5 read column 1.
      const uint8_t* src = aImage.at(x / aFactor, y / aFactor);
      // The cast widens the product before it is multiplied, so a large picture's offset does not
      // overflow int.
      uint8_t* dst = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
      for (int k = 0; k < 4; ++k) dst[k] = src[k];
    }
  return out;
}

void clTakeStoreScreenshots::onLateUpdate() {
  if (!engine::Input::getKeyUp(engine::KeyCode::A)) return;
  // Counted before the capture, so the first file is 1 and a failed capture leaves a gap.
  DEBUG_storeScreenshotID += 1;
  const std::string folder = clAuxFunctions::mGetApplicationSavePath() + "screenshots/";
  const std::string path = folder + mFileName(DEBUG_storeScreenshotID);
  engine::RenderSystem* rs = object().scene().system<engine::RenderSystem>();
  std::optional<engine::Image> shot = rs ? rs->capture() : std::nullopt;
  if (!shot || !shot->valid()) {
    engine::log("WARNING: clTakeStoreScreenshots: nothing drawn to capture for " + path);
    return;
  }
  std::error_code ec;
  // With an error_code a failure does not throw, and an existing folder is no error.
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (!engine::image::savePng(mScaleUp(*shot, cSCALE), path, &error))
    engine::log("WARNING: clTakeStoreScreenshots: " + error);
}
