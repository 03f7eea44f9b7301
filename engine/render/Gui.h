#pragma once
// The overlay pass: what components draw from their onGui hook, over every camera's picture.
// Rectangles are in screen pixels with the origin at the TOP left (the debug GUI's convention).
// Items with a smaller depth are drawn over items with a larger one; the debug GUI (Dear ImGui,
// which onGui hooks may call directly) is drawn at depth 0, after depth-0 items.
//
//   void onGui() override {
//     engine::gui::setDepth(-10);
//     engine::gui::setColor(Color(1, 1, 1, alpha));
//     engine::gui::drawTexture(Rect(0, 0, Input::screenWidth(), Input::screenHeight()), texture);
//     engine::gui::setColor(Color::white());
//   }
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine::gui {

void setDepth(int depth);
int depth();
void setColor(Color tint);  // multiplies what is drawn next
Color color();
void drawTexture(Rect rect, const TexturePtr& texture);
// Text of the game's font, `pixelHeight` pixels per line, placed in the rectangle by the anchor.
void label(Rect rect, const std::string& text, float pixelHeight, TextAnchor anchor = TextAnchor::UpperLeft);

struct Item {
  int depth = 0;
  Rect rect;
  TexturePtr texture;
  Color tint;
  std::string text;  // a label when not empty
  float pixelHeight = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
};
// The drawing backend's side: the items recorded since beginPass, in the order drawn.
void beginPass();
std::vector<Item> endPass();
bool inPass();

}  // namespace engine::gui
