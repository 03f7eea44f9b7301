#pragma once
// Textures (pictures the GPU draws with) and sprites (a rectangle of a texture with a pivot and
// a size in world units). Pixels stay on the CPU side; the drawing backend uploads a texture on
// first use and again whenever it is marked changed.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/platform/Image.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  explicit Texture(Image image, FilterMode filter = FilterMode::Bilinear);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // ---- making textures ----------------------------------------------------------------------
  static std::shared_ptr<Texture> solid(Color c, int width = 4, int height = 4);
  // A PNG or JPEG from the resource folders, cached by path; empty (and logged) when missing.
  static std::shared_ptr<Texture> load(const std::string& resourcePath);
  static std::shared_ptr<Texture> white();  // shared 4x4 white texture

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  // Changes the pixels; the next draw uploads them.
  Image& editImage() {
    ++version_;
    return image_;
  }
  void setPixels(const Image& img) {
    image_ = img;
    ++version_;
  }
  FilterMode filter() const { return filter_; }
  void setFilter(FilterMode f) {
    filter_ = f;
    ++version_;
  }

  // ---- backend bookkeeping ------------------------------------------------------------------
  uint32_t gpuHandle = 0;      // set by the drawing backend
  uint32_t gpuGeneration = 0;  // which GL context the handle belongs to
  uint64_t gpuVersion = 0;     // version last uploaded
  uint64_t version() const { return version_; }
  // The backend installs this to free GPU handles of textures that die.
  static void (*releaseHook)(uint32_t handle, uint32_t generation);

 private:
  Image image_;
  FilterMode filter_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// Generated sprite shapes, drawn white with soft (anti-aliased) edges so a colour tints them.
enum class SpriteShape { Square, Circle, RoundedRect, Ring, Triangle, Star, Diamond, SoftDot, ThinRing };

struct Sprite {
  TexturePtr texture;
  Rect rect;                     // pixels of the texture, origin bottom left
  Vector2 pivot = {0.5f, 0.5f};  // in the rect, 0..1
  float pixelsPerUnit = 100.0f;
  // The middle of the rectangle whose every texel is opaque white, as the part of the rectangle's
  // width and height left out on each side; negative when there is none. A quad's middle drawn
  // from there is its tint alone, with or without the texture read.
  Vector2 solidInset{-1, -1};

  Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  // A sprite covering a whole texture.
  static std::shared_ptr<Sprite> fromTexture(TexturePtr tex, float pixelsPerUnit = 100.0f,
                                             Vector2 pivot = {0.5f, 0.5f});
  // A generated shape of size x size pixels (cached), a world unit across by default.
  static std::shared_ptr<Sprite> shape(SpriteShape s, int size = 64, float pixelsPerUnit = 64.0f);
  // A PNG from the resources (cached by path and settings); empty when missing.
  static std::shared_ptr<Sprite> load(const std::string& resourcePath, float pixelsPerUnit = 100.0f,
                                      Vector2 pivot = {0.5f, 0.5f});
};

using SpritePtr = std::shared_ptr<Sprite>;

// Parses a shape name ("circle", "roundedRect", ...); false for an unknown name.
bool spriteShapeFromName(std::string_view name, SpriteShape& out);

// In templates:
//   "sprite": "Sandbox/Star"                       a PNG resource, 100 pixels per unit
//   "sprite": "shape:circle"                       a generated shape, one unit across
//   "sprite": { "shape": "ring", "size": 128, "pixelsPerUnit": 64 }
//   "sprite": { "png": "Sandbox/Star", "pixelsPerUnit": 50, "pivot": [0.5, 0] }
template <>
struct FieldCodec<SpritePtr> {
  static void read(FieldReader& r, SpritePtr& out);
};
//   "texture": "Sandbox/Water" (a PNG resource) or "#RRGGBB" (a solid colour)
template <>
struct FieldCodec<TexturePtr> {
  static void read(FieldReader& r, TexturePtr& out);
};

}  // namespace engine
