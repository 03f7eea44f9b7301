/*
 * Records overlay drawing into one process-wide list while a pass is open, then hands it back
 * sorted. beginPass() empties the list and resets depth and tint; drawTexture() and label() copy
 * the depth and tint current at the call into their item, so a later setDepth() or setColor()
 * affects only what follows. Outside a pass both drop what they are given.
 */
#include "engine/render/Gui.h"

#include <algorithm>

#include "engine/scene/ProcessState.h"

namespace engine::gui {
namespace {
struct PassState {
  bool open = false;
  int depth = 0;
  Color tint = Color::white();
  std::vector<Item> items;
};
PassState& st() {
  static PassState s;
  return s;
}
}  // namespace
QUORVANE_PROCESS_STATE(s) { st() = PassState{}; }

void setDepth(int d) { st().depth = d; }
int depth() { return st().depth; }
void setColor(Color c) { st().tint = c; }
Color color() { return st().tint; }

void drawTexture(Rect rect, const TexturePtr& texture) {
  if (!st().open || !texture) return;
  st().items.push_back({st().depth, rect, texture, st().tint, {}, 0, TextAnchor::UpperLeft});
}

void label(Rect rect, const std::string& text, float px, TextAnchor anchor) {
  if (!st().open || text.empty() || px <= 0) return;
  st().items.push_back({st().depth, rect, nullptr, st().tint, text, px, anchor});
}

void beginPass() {
  PassState& s = st();
  s.open = true;
  s.items.clear();
  s.depth = 0;
  s.tint = Color::white();
}

std::vector<Item> endPass() {
  PassState& s = st();
  s.open = false;
  std::vector<Item> out = std::move(s.items);
  s.items.clear();
  // The larger depth goes first, so that a smaller one is painted over it; the sort is stable, so
  // items of equal depth keep their call order.
  std::stable_sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  return out;
}

bool inPass() { return st().open; }

}  // namespace engine::gui
