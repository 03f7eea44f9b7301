#pragma once
// Text drawn in the world (in the object's xy plane, facing -z) with the game's font.
// `characterSize` is the height of one line in world units (times the object's scale);
// `fontSize` scales it further (in tenths: 10 keeps it); lines break at '\n'.
//
//   { "type": "TextMesh", "text": "Level 1", "characterSize": 0.5, "anchor": "MiddleCenter",
//     "alignment": "Center", "color": "#FFFFFF", "lineSpacing": 1 }
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  TextMesh() { skipFrameHooks(); }  // the render system reads it; no per-frame hooks
  std::string text;
  float characterSize = 1.0f;
  int fontSize = 10;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::white();

  void buildQuads(QuadBatch& batch) const override;
  Color drawColor() const { return block_.hasColor ? block_.color * color : color; }
  float lineHeight() const { return characterSize * (fontSize > 0 ? fontSize : 10) / 10.0f; }
  // Bounds of the laid-out text in the object's local xy plane.
  Rect localBounds() const;

  // The text as drawn: `text` passed through the translator, when the game set one (the
  // player's language: English texts in, the chosen language's out).
  const std::string& shownText() const { return translator_ ? translator_(text) : text; }
  using Translator = const std::string& (*)(const std::string&);
  static void setTranslator(Translator t) { translator_ = t; }

  // Laid-out glyphs, rebuilt by the drawing backend when the text or its settings change.
  struct LayoutCache {
    std::string key;
    std::vector<GlyphQuad> quads;
  };
  mutable LayoutCache layoutCache;

 private:
  // kept across resets: a pure function of the game's language index, which its own reset puts back
  inline static Translator translator_ = nullptr;
};

template <>
struct FieldCodec<TextAnchor> {
  static void read(FieldReader& r, TextAnchor& out);
};
template <>
struct FieldCodec<TextAlignment> {
  static void read(FieldReader& r, TextAlignment& out);
};

}  // namespace engine
