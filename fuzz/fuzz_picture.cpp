// Pictures from anywhere: PNG and JPEG decode within the bounds, everything else is refused.
#include "engine/platform/Image.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto img = engine::image::decode(std::vector<uint8_t>(data, data + size), &error);
  if (img && (!img->valid() || uint64_t(img->width) * img->height > engine::image::kMaxPicturePixels))
    __builtin_trap();
  if (!img && error.empty()) __builtin_trap();
  return 0;
}
