/*
 * Keeps a picture as one tightly packed RGBA byte array and moves it between memory and files.
 * Loading goes from resource name to path to bytes and ends in decode; saving encodes the whole
 * PNG in memory before the file is written. Failures come back as an empty optional or false, and
 * the reason is passed on only when the caller gave an error string.
 */
#include "engine/platform/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
// The clamp keeps the product within 0 to 255, so the cast cannot wrap; 0.5 gives 127.5, which
// lround takes to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.0f)); }
}  // namespace

// A negative side becomes 0, which leaves an empty picture that valid() rejects.
Image::Image(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  pixels.resize(size_t(width) * height * 4);
  const uint8_t c[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (size_t i = 0; i < pixels.size(); i += 4) std::copy(c, c + 4, &pixels[i]);
}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint8_t* p = at(x, y);
  return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
  p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
}

void Image::flipVertically() {
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> tmp(row);
  // The middle row of an odd height stays put: with 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &pixels[size_t(y) * row];
    uint8_t* b = &pixels[size_t(height - 1 - y) * row];
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.begin(), tmp.end(), b);
  }
}

namespace image {

std::optional<Image> loadFile(const std::string& path, std::string* error) {
  auto bytes = files::readBytes(path);
  if (!bytes) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  return decode(*bytes, error);
}

std::optional<Image> loadResource(const std::string& resourcePath, std::string* error) {
  std::string file = resources::resolve(resourcePath, ".png");
  // The .png is tried first, so it wins when both exist.
  if (file.empty()) file = resources::resolve(resourcePath, ".jpg");
  if (file.empty()) {
    if (error) *error = "no picture '" + resourcePath + "' in the resource folders";
    return std::nullopt;
  }
  return loadFile(file, error);
}

std::vector<uint8_t> encodePng(const Image& img) {
  std::vector<uint8_t> out;
  if (!img.valid()) return out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(ctx);
        auto* d = static_cast<uint8_t*>(data);
        o->insert(o->end(), d, d + size);
      },
      &out, img.width, img.height, 4, img.pixels.data(), img.width * 4);
  return out;
}

bool savePng(const Image& img, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes = encodePng(img);
  if (bytes.empty()) {
    if (error) *error = "invalid picture";
    return false;
  }
  return files::writeAtomic(path, bytes, error);
}

}  // namespace image
}  // namespace engine
