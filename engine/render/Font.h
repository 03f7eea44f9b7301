#pragma once
// The game's font: DejaVu Sans baked once into a texture atlas with stb_truetype (Latin-1), and
// the layout of text into quads (lines, alignment, anchor).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
  Vector2 min, max;      // in layout units (one line is 1 tall), y up
  Vector2 uvMin, uvMax;  // texture coordinates, v up
};

// The resource path of the game's font file (a .ttf found through the resource roots).
inline constexpr const char* kStandardFontResource = "Fonts/DejaVuSans";

class Font {
 public:
  // The shared DejaVu Sans atlas; null (logged once) when the font file is missing.
  static Font* standard();
  // Starts baking standard()'s atlas on a second thread (a few milliseconds), to be taken by
  // its first call; the file is found here, on the calling thread. Nothing when it is baked or
  // baking already, or when the file is missing (standard() then says so).
  static void bakeStandardAhead();
  static std::unique_ptr<Font> fromFile(const std::string& path, float pixelHeight = 36.0f);

  const TexturePtr& texture() const { return texture_; }
  // Quads for the text with lines one unit apart times lineSpacing, placed by the anchor
  // around the origin. Returns the bounds of the laid-out text.
  Rect layout(std::string_view utf8, TextAnchor anchor, TextAlignment alignment, float lineSpacing,
              std::vector<GlyphQuad>& out) const;
  // Width of one line of text in layout units.
  float lineWidth(std::string_view utf8) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels (top-left origin)
    float xoff, yoff, xoff2, yoff2, advance;
  };
  TexturePtr texture_;
  std::vector<Glyph> glyphs_;  // code points 32..255
  float pixelHeight_ = 48, ascent_ = 0, descent_ = 0;
  int atlasW_ = 0, atlasH_ = 0;
  const Glyph* glyph(unsigned cp) const;
};

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<unsigned> decodeUtf8(std::string_view s);

}  // namespace engine
