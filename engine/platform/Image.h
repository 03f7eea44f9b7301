#pragma once
// Pictures in memory: 8-bit RGBA pixels, rows from the top. Decoding of PNG files (libpng) and
// JPEG files (libjpeg-turbo), encoding of PNG files (stb_image_write).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA, first row at the top

  Image() = default;
  Image(int w, int h, Color fill = Color::clear());
  bool valid() const { return width > 0 && height > 0 && pixels.size() == size_t(width) * height * 4; }
  // Pixel access; (0, 0) is the top-left pixel.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
  void flipVertically();
};

namespace image {
// The largest picture decoded: 64 MB of pixels, no side longer than 8192.
constexpr int kMaxPictureSide = 8192;
constexpr uint64_t kMaxPicturePixels = uint64_t(4096) * 4096;
// Decodes PNG or JPEG bytes (told apart by their signature); nothing, and *error says why, for
// other formats, damaged data or a picture beyond the bounds.
std::optional<Image> decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
// The same within tighter bounds (a picture from the network that is shown small).
struct Limits {
  int maxSide = kMaxPictureSide;
  uint64_t maxPixels = kMaxPicturePixels;
};
std::optional<Image> decode(const std::vector<uint8_t>& bytes, const Limits& limits,
                            std::string* error = nullptr);
std::optional<Image> loadFile(const std::string& path, std::string* error = nullptr);
// A picture from the resource folders ("Sandbox/Star" names resources/Sandbox/Star.png).
std::optional<Image> loadResource(const std::string& resourcePath, std::string* error = nullptr);
// PNG file bytes of the picture; empty for an invalid picture.
std::vector<uint8_t> encodePng(const Image& img);
// Writes a PNG file safely (temporary file and rename). False, with *error, on failure.
bool savePng(const Image& img, const std::string& path, std::string* error = nullptr);
}  // namespace image

}  // namespace engine
