#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

namespace engine {

void (*Texture::releaseHook)(uint32_t, uint32_t) = nullptr;

Texture::Texture(Image image, FilterMode filter) : image_(std::move(image)), filter_(filter) {
  // An invalid picture becomes one white pixel, so a new texture has pixels to read and tinting
  // still works.
  if (!image_.valid()) image_ = Image(1, 1, Color::white());
}

Texture::~Texture() {
  // A zero handle means there is nothing to release; the generation is passed along with the
  // handle to the hook.
  if (gpuHandle && releaseHook) releaseHook(gpuHandle, gpuGeneration);
}

TexturePtr Texture::solid(Color c, int w, int h) { return std::make_shared<Texture>(Image(w, h, c)); }

TexturePtr Texture::white() {
  static TexturePtr t = solid(Color::white());  // kept across resets: the same in every test
  return t;
}

namespace {
// Pictures by resource path: what a path names depends on the resource folders, which a test
// sets up its own way.
std::map<std::string, std::weak_ptr<Texture>> loaded;
}  // namespace
QUORVANE_PROCESS_STATE(loaded) { loaded.clear(); }

TexturePtr Texture::load(const std::string& path) {
  if (auto t = loaded[path].lock()) return t;
  std::string error;
  auto img = image::loadResource(path, &error);
  if (!img) {
    log("ERROR: texture '" + path + "': " + error);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(std::move(*img));
  loaded[path] = t;
  return t;
}

// ---- sprites ----------------------------------------------------------------------------------

SpritePtr Sprite::fromTexture(TexturePtr tex, float ppu, Vector2 pivot) {
  if (!tex) return nullptr;
  auto s = std::make_shared<Sprite>();
  // Must come before the move below, which leaves tex null.
  s->rect = Rect(0, 0, float(tex->width()), float(tex->height()));
  s->texture = std::move(tex);
  s->pivot = pivot;
  s->pixelsPerUnit = ppu > 0 ? ppu : 100.0f;
  return s;
}

namespace {
// Signed distance (in pixels, negative inside) of a point to each shape, in a size x size box.
float shapeDistance(SpriteShape shape, float x, float y, float size) {
  const float c = size * 0.5f;
  const float px = x - c, py = y - c;
  const float r = c - 1.0f;
  switch (shape) {
    case SpriteShape::Square:
      return std::max(std::fabs(px), std::fabs(py)) - r;
    case SpriteShape::Circle:
    case SpriteShape::SoftDot:
      return std::sqrt(px * px + py * py) - r;
    case SpriteShape::Ring: {
      float d = std::sqrt(px * px + py * py);
      return std::fabs(d - r * 0.8f) - r * 0.2f;
    }
    case SpriteShape::ThinRing: {  // a band a twelfth of the radius wide, at its rim
      float d = std::sqrt(px * px + py * py);
      return std::fabs(d - r * (23.0f / 24.0f)) - r / 24.0f;
    }
    case SpriteShape::RoundedRect: {
      float rad = size * 0.2f;
      float qx = std::fabs(px) - (r - rad), qy = std::fabs(py) - (r - rad);
      float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - rad;
    }
    case SpriteShape::Diamond:
      return (std::fabs(px) + std::fabs(py)) * 0.70710678f - r * 0.70710678f;
    case SpriteShape::Triangle: {
      // Pointing up; y grows upwards in sprite space.
      float k = std::sqrt(3.0f);
      float qx = std::fabs(px), qy = py + r * 0.25f;
      float d1 = (k * qx + qy) * 0.5f - r * 0.75f;
      return std::max(d1, -qy - r * 0.5f);
    }
    case SpriteShape::Star:
      return 0;  // covered by starCoverage
  }
  return 0;
}
// Coverage of a five-pointed star (point up) by 4 x 4 samples of the pixel.
float starCoverage(float x, float y, float size) {
  float pts[10][2];
  const float c = size * 0.5f, R = c - 1.0f, r = R * 0.45f;
  for (int i = 0; i < 10; ++i) {
    float a = mathf::kPi / 2 + i * mathf::kPi / 5;
    float rr = i % 2 ? r : R;
    pts[i][0] = c + rr * std::cos(a);
    pts[i][1] = c + rr * std::sin(a) - R * 0.08f;
  }
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      float px = x - 0.5f + (sx + 0.5f) / 4, py = y - 0.5f + (sy + 0.5f) / 4;
      bool in = false;
      for (int i = 0, j = 9; i < 10; j = i++) {
        if ((pts[i][1] > py) != (pts[j][1] > py) &&
            px < (pts[j][0] - pts[i][0]) * (py - pts[i][1]) / (pts[j][1] - pts[i][1]) + pts[i][0])
          in = !in;
      }
      inside += in;
    }
  return inside / 16.0f;
}
}  // namespace

namespace {
// Generated shapes share one atlas texture, so that sprites of different shapes draw together.
// It starts small and doubles (up to kMaxSize) when a shape does not fit. Shapes are packed in
// shelves from the bottom left, and sprite rectangles count from the bottom left too, so growing
// (new space on the right and at the top) leaves every rectangle handed out where it was.
struct ShapeAtlas {
  static constexpr int kStartSize = 256, kMaxSize = 512;
  int size = kStartSize;
  TexturePtr texture = std::make_shared<Texture>(Image(kStartSize, kStartSize, Color::clear()));
  int x = 0, y = 0, rowHeight = 0;  // shelf packing from the bottom left
  void grow() {
    const int old = size;
    size *= 2;
    Image bigger(size, size, Color::clear());
    const Image& src = texture->image();
    // Image rows run from the top: the old picture becomes the bottom-left quarter.
    for (int r = 0; r < old; ++r)
      std::copy(src.at(0, r), src.at(0, r) + size_t(old) * 4,
                &bigger.pixels[size_t(r + size - old) * size * 4]);
    // Replaces the picture inside the same Texture, so sprites that already hold the pointer see
    // the grown atlas. src refers to the old picture and must not be used after this.
    texture->editImage() = std::move(bigger);
  }
  // Places a picture; false when it does not fit any more.
  bool place(const Image& img, Rect& rectOut) {
    // Empty pixels to the right of and above each picture, so that filtering at its edge does not
    // pick up a neighbour.
    const int pad = 2;
    if (img.width + pad > kMaxSize || img.height + pad > kMaxSize) return false;
    // Works on copies, so a failed try leaves the shelf as it was. With 64-pixel shapes (66 with
    // padding) a 256 atlas holds three shelves of three; the tenth fits neither there nor on a
    // fourth shelf, the atlas grows to 512, and the retry puts it at x = 198 on the third shelf.
    for (;;) {
      int px = x, py = y, ph = rowHeight;
      if (px + img.width + pad > size) {  // next shelf
        px = 0;
        py += ph;
        ph = 0;
      }
      if (py + img.height + pad <= size && px + img.width + pad <= size) {
        x = px, y = py, rowHeight = ph;
        break;
      }
      if (size >= kMaxSize) return false;
      grow();
    }
    Image& dst = texture->editImage();
    // Turns the bottom-up y into a top-down row: a 64-pixel picture at y = 0 in a 256 atlas fills
    // rows 192 to 255.
    const int top = size - y - img.height;  // image row of the picture's top
    for (int r = 0; r < img.height; ++r)
      std::copy(img.at(0, r), img.at(0, r) + size_t(img.width) * 4,
                &dst.pixels[(size_t(top + r) * size + x) * 4]);
    rectOut = Rect(float(x), float(y), float(img.width), float(img.height));
    x += img.width + pad;
    rowHeight = std::max(rowHeight, img.height + pad);
    return true;
  }
};
ShapeAtlas& shapeAtlas() {
  static ShapeAtlas a;  // kept across resets: drawn shapes, the same in every test
  return a;
}
}  // namespace

namespace {
// The part of the picture's width and height, from each side, outside its middle of opaque
// white: the rectangle left after the fewest equal rings of texels come off, all of it white,
// less one more texel so that a bilinear read there touches white texels only. Negative when
// nothing is left.
Vector2 solidMiddle(const Image& img) {
  auto white = [&](int x, int y) {
    const uint8_t* p = img.at(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
  };
  const int rings = (std::min(img.width, img.height) + 1) / 2;
  int k = rings;  // the rings from k on, inwards, are all white
  while (k > 0) {
    const int r = k - 1, x0 = r, y0 = r, x1 = img.width - 1 - r, y1 = img.height - 1 - r;
    bool all = true;
    for (int x = x0; x <= x1 && all; ++x) all = white(x, y0) && white(x, y1);
    for (int y = y0; y <= y1 && all; ++y) all = white(x0, y) && white(x1, y);
    if (!all) break;
    k = r;
  }
  const float fx = float(k + 1) / float(img.width), fy = float(k + 1) / float(img.height);
  if (k == rings || fx >= 0.5f || fy >= 0.5f) return {-1, -1};
  return {fx, fy};
}
}  // namespace

SpritePtr Sprite::shape(SpriteShape s, int size, float ppu) {
  size = std::clamp(size, 4, 1024);
  static std::map<std::tuple<int, int, float>, SpritePtr> cache;  // kept across resets: as the atlas
  auto key = std::make_tuple(static_cast<int>(s), size, ppu);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Image img(size, size, Color::clear());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = x + 0.5f, fy = (size - 1 - y) + 0.5f;  // image rows run from the top
      float a;
      if (s == SpriteShape::Star) {
        a = starCoverage(fx, fy, float(size));
      } else if (s == SpriteShape::SoftDot) {
        float d =
            std::sqrt((fx - size * 0.5f) * (fx - size * 0.5f) + (fy - size * 0.5f) * (fy - size * 0.5f));
        float t = mathf::clamp01(1.0f - d / (size * 0.5f));
        a = t * t;
      } else {
        a = mathf::clamp01(0.5f - shapeDistance(s, fx, fy, float(size)));
      }
      img.setPixel(x, y, Color(1, 1, 1, a));
    }
  const Vector2 middle = solidMiddle(img);
  SpritePtr sp;
  Rect where;
  if (shapeAtlas().place(img, where)) {
    sp = std::make_shared<Sprite>();
    sp->texture = shapeAtlas().texture;
    sp->rect = where;
    sp->pixelsPerUnit = ppu > 0 ? ppu : 64.0f;
  } else {
    sp = fromTexture(std::make_shared<Texture>(std::move(img)), ppu);
  }
  sp->solidInset = middle;
  cache[key] = sp;
  return sp;
}

SpritePtr Sprite::load(const std::string& path, float ppu, Vector2 pivot) {
  TexturePtr t = Texture::load(path);
  return t ? fromTexture(t, ppu, pivot) : nullptr;
}

bool spriteShapeFromName(std::string_view n, SpriteShape& out) {
  static const std::pair<const char*, SpriteShape> names[] = {
      {"square", SpriteShape::Square},           {"circle", SpriteShape::Circle},
      {"roundedRect", SpriteShape::RoundedRect}, {"ring", SpriteShape::Ring},
      {"triangle", SpriteShape::Triangle},       {"star", SpriteShape::Star},
      {"diamond", SpriteShape::Diamond},         {"softDot", SpriteShape::SoftDot},
      {"thinRing", SpriteShape::ThinRing}};
  for (auto& [name, s] : names)
    if (n == name) {
      out = s;
      return true;
    }
  return false;
}

void FieldCodec<SpritePtr>::read(FieldReader& r, SpritePtr& out) {
  std::string text;
  // Zero stands for "not given"; the default depends on the kind of sprite and is chosen below.
  float ppu = 0;
  Vector2 pivot{0.5f, 0.5f};
  int size = 64;
  std::string shapeName, png;
  if (r.isNull()) {
    out = nullptr;
    return;
  }
  if (r.isString()) {
    r.read(text);
    if (text.rfind("shape:", 0) == 0)
      shapeName = text.substr(6);
    else
      png = text;
  } else if (r.isObject()) {
    for (const std::string& k : r.keys()) {
      FieldReader m = r.member(k);
      if (k == "shape")
        m.read(shapeName);
      else if (k == "png")
        m.read(png);
      else if (k == "size")
        FieldCodec<int>::read(m, size);
      else if (k == "pixelsPerUnit")
        FieldCodec<float>::read(m, ppu);
      else if (k == "pivot")
        FieldCodec<Vector2>::read(m, pivot);
      else
        m.fail("unknown sprite setting '" + k + "'");
    }
  } else {
    r.fail("expected a sprite: a PNG resource path, \"shape:NAME\" or an object");
    return;
  }
  // A shape wins when both a shape and a png are given.
  if (!shapeName.empty()) {
    SpriteShape s;
    if (!spriteShapeFromName(shapeName, s)) {
      r.fail("unknown sprite shape '" + shapeName + "'");
      return;
    }
    // By default as many pixels per unit as the shape has pixels: 64 over 64 makes it one unit
    // wide.
    out = Sprite::shape(s, size, ppu > 0 ? ppu : float(size));
    if (pivot.x != 0.5f || pivot.y != 0.5f) {
      // The cached sprite is shared by all users of this shape, so another pivot needs a copy; the
      // copy still points into the same atlas.
      out = std::make_shared<Sprite>(*out);
      out->pivot = pivot;
    }
    return;
  }
  if (png.empty()) {
    r.fail("a sprite needs a shape or a png");
    return;
  }
  out = Sprite::load(png, ppu > 0 ? ppu : 100.0f, pivot);
  if (!out) r.fail("no picture '" + png + "' in the resource folders");
}

void FieldCodec<TexturePtr>::read(FieldReader& r, TexturePtr& out) {
  std::string text;
  if (r.isNull()) {
    out = nullptr;
    return;
  }
  if (!r.read(text)) return;
  // Colours are tried first: only text that does not parse as one is taken as a resource path.
  if (auto c = Color::fromHex(text)) {
    out = Texture::solid(*c);
    return;
  }
  out = Texture::load(text);
  if (!out) r.fail("no picture '" + text + "' in the resource folders");
}

}  // namespace engine
